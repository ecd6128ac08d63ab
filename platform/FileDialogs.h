#pragma once
// Every open and save dialog of the program goes through here, so tests can see what a dialog
// offers and answer it with a path or a cancel.
//
// Filters come in the form the pages were written with: pairs of description and patterns,
// separated by "|", patterns separated by ";" ("Generic Station Description (*.gsd)|*.gsd").
// A pattern matches file names in any letter case on every platform, as on the file system the
// files come from.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace platform {

enum class FileDialogKind { Open, Save };

struct FileDialogRequest {
  FileDialogKind kind = FileDialogKind::Open;
  QString initialFolder;
  QString filter;         // the "Description|patterns|..." form
  QString fileName;       // the proposed name; empty for none
  QString defaultSuffix;  // added to a name typed without one ("eds"); empty for none
};

// The chosen path, or nothing when the user cancelled. A save dialog never asks before an
// existing file is replaced: callers ask with their own texts.
std::optional<QString> fileDialog(const FileDialogRequest& request);

inline std::optional<QString> openFileDialog(const QString& initialFolder, const QString& filter) {
  return fileDialog({FileDialogKind::Open, initialFolder, filter, {}, {}});
}
inline std::optional<QString> saveFileDialog(const QString& initialFolder, const QString& filter,
                                             const QString& fileName = {},
                                             const QString& defaultSuffix = {}) {
  return fileDialog({FileDialogKind::Save, initialFolder, filter, fileName, defaultSuffix});
}

// Replaces the real dialogs (tests); returns the handler that was in force. An empty handler
// restores the real dialogs.
using FileDialogHandler = std::function<std::optional<QString>(const FileDialogRequest&)>;
FileDialogHandler setFileDialogHandler(FileDialogHandler handler);

// One entry of a filter: its description and its patterns, as written.
struct FileFilter {
  QString description;
  QStringList patterns;
};
std::vector<FileFilter> parseFileFilter(const QString& filter);

// A pattern that matches the same names in any letter case with a case-sensitive matcher:
// "*.gsd" becomes "*.[gG][sS][dD]".
QString caseBlindPattern(const QString& pattern);

// The name filters of a Qt file dialog for `filter`, one per entry, whose patterns match in any
// letter case and whose shown text is the entry's description.
QStringList qtNameFilters(const QString& filter);

}  // namespace platform
