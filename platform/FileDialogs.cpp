#include "FileDialogs.h"

#include <QApplication>
#include <QFileDialog>

namespace platform {
namespace {
FileDialogHandler& handler() {
  static FileDialogHandler h;
  return h;
}

// Characters Qt accepts in the pattern list of a name filter; anything else (a blank, which
// separates patterns there, brackets of the description, letters beyond ASCII) matches as "?".
bool isPlainPatternChar(QChar c) {
  return c.unicode() < 128 && (c.isLetterOrNumber() || QStringView(u"_.,*?+#-@{}/!<>$%&=^~:").contains(c));
}

std::optional<QString> showRealDialog(const FileDialogRequest& request) {
  QFileDialog dialog(QApplication::activeWindow(), QString(), request.initialFolder);
  const bool save = request.kind == FileDialogKind::Save;
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setNameFilters(qtNameFilters(request.filter));
  if (!request.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(request.defaultSuffix);
  if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

// The suffix without the "*." or "." the pages write before it.
QString bareSuffix(QString suffix) {
  while (suffix.startsWith(u'*') || suffix.startsWith(u'.')) suffix.remove(0, 1);
  return suffix;
}
}  // namespace

std::optional<QString> fileDialog(const FileDialogRequest& request) {
  FileDialogRequest normal = request;
  normal.defaultSuffix = bareSuffix(request.defaultSuffix);
  if (handler()) return handler()(normal);
  return showRealDialog(normal);
}

FileDialogHandler setFileDialogHandler(FileDialogHandler h) {
  FileDialogHandler previous = std::move(handler());
  handler() = std::move(h);
  return previous;
}

std::vector<FileFilter> parseFileFilter(const QString& filter) {
  std::vector<FileFilter> result;
  const QStringList parts = filter.split(u'|');
  for (qsizetype i = 0; i < parts.size(); i += 2) {
    const QString patterns = i + 1 < parts.size() ? parts[i + 1] : QString();
    if (parts[i].isEmpty() && patterns.trimmed().isEmpty()) continue;  // a trailing "|"
    FileFilter entry{parts[i], {}};
    for (const QString& pattern : patterns.split(u';'))
      if (const QString p = pattern.trimmed(); !p.isEmpty()) entry.patterns << p;
    result.push_back(std::move(entry));
  }
  return result;
}

QString caseBlindPattern(const QString& pattern) {
  // "*.*" was "every file" on the old platform, also names without a dot.
  if (pattern == u"*.*") return QStringLiteral("*");
  QString result;
  result.reserve(pattern.size() * 2);
  for (const QChar c : pattern) {
    if (!isPlainPatternChar(c))
      result += u'?';
    else if (c.isLetter() && c.toLower() != c.toUpper())
      result += u'[' + QString(c.toLower()) + c.toUpper() + u']';
    else
      result += c;
  }
  return result;
}

QStringList qtNameFilters(const QString& filter) {
  QStringList result;
  for (const FileFilter& entry : parseFileFilter(filter)) {
    QStringList patterns;
    for (const QString& p : entry.patterns) patterns << caseBlindPattern(p);
    if (patterns.isEmpty()) patterns << QStringLiteral("*");
    // The dialog shows the description only; the last bracket holds what it matches.
    result << entry.description + QStringLiteral(" (") + patterns.join(u' ') + u')';
  }
  return result;
}

}  // namespace platform
