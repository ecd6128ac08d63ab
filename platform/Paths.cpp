/*
 * Builds paths with "/" and looks up and lists folder entries without regard to ASCII letter case.
 * Lookups try the exact name first and read the folder only when that fails; childExists relies on
 * the same search, so both agree on what is there.
 */
#include "Paths.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "OldText.h"

namespace platform {
namespace {
QString& baseDirOverride() {
  static QString dir;
  return dir;
}
}  // namespace

QString baseDir() {
  if (!baseDirOverride().isEmpty()) return baseDirOverride();
  return QCoreApplication::applicationDirPath();
}

void setBaseDirForTests(const QString& dir) {
  baseDirOverride() = dir;
}

QString joinPath(const QString& dir, const QString& name) {
  if (dir.endsWith(u'/')) return dir + name;
  return dir + u'/' + name;
}

QString findChild(const QString& dir, const QString& name) {
  if (name.isEmpty()) return {};
  const QString exact = joinPath(dir, name);
  if (QFileInfo::exists(exact)) return exact;
  // The folder is read in name order, so among entries that differ only in case the first in that
  // order is taken.
  const QStringList entries =
      QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  for (const QString& entry : entries)
    if (sameTextAscii(entry, name)) return joinPath(dir, entry);
  return {};
}

bool childExists(const QString& dir, const QString& name) {
  return !findChild(dir, name).isEmpty();
}

QStringList listSorted(const QString& dir, QDir::Filters filters, const QStringList& nameFilters) {
  QDir folder(dir);
  folder.setNameFilters(nameFilters);
  // Left unsorted here because the order is made below.
  QStringList names = folder.entryList(filters | QDir::NoDotAndDotDot, QDir::NoSort);
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    // Folding to upper case puts "_" (95) after the letters (65 to 90), so "aab" comes before
    // "a_b". Names equal after folding are ordered by their exact text, which keeps the result
    // independent of the folder's own order.
    const int folded = QString::compare(asciiUpper(a), asciiUpper(b), Qt::CaseSensitive);
    return folded != 0 ? folded < 0 : a < b;
  });
  return names;
}

bool isPlainFileName(const QString& name) {
  if (name.isEmpty() || name == u"." || name == u"..") return false;
  for (const QChar c : name) {
    if (c.unicode() < 32) return false;
    if (QStringView(u"<>:\"/\\|?*").contains(c)) return false;
  }
  return !name.endsWith(u' ') && !name.endsWith(u'.');
}

QString nativePath(const QString& path) {
  return QDir::toNativeSeparators(path);
}

}  // namespace platform
