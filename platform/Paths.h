#pragma once
// Paths inside the program are built with "/". The file system the system was designed on
// ignores letter case and lists folders in sorted order; the lookups here do the same on
// every platform.

#include <QDir>
#include <QString>
#include <QStringList>

namespace platform {

// The executable's folder, unless a test has set another one.
QString baseDir();
void setBaseDirForTests(const QString& dir);  // empty restores the executable's folder

QString joinPath(const QString& dir, const QString& name);

// Full path of the entry of `dir` named `name` regardless of ASCII letter case (an exact match
// wins), or an empty text when there is none.
QString findChild(const QString& dir, const QString& name);
bool childExists(const QString& dir, const QString& name);

// Names of the entries of `dir` of the given kind, sorted without regard to letter case.
QStringList listSorted(const QString& dir, QDir::Filters filters, const QStringList& nameFilters = {});

// True when `name` can be used as one file or folder name inside a folder on every platform:
// not empty, not "." or "..", no path separator, no control character, none of the characters
// Windows refuses (<>:"/\|?*), no trailing blank or dot.
bool isPlainFileName(const QString& name);

// The platform's native form, for paths written into files read by other programs.
QString nativePath(const QString& path);

}  // namespace platform
