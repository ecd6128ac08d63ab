/*
 * Puts a fixed sentence, the native path and the caller's reason into one plain text, with a
 * newline before the reason.
 */
#include "Error.h"

#include "Paths.h"

namespace platform {

QString cannotReadText(const QString& path, const QString& reason) {
  return QStringLiteral("Error!!! Cannot read the file ") + nativePath(path) + u'\n' + reason;
}

QString cannotWriteText(const QString& path, const QString& reason) {
  return QStringLiteral("Error!!! Cannot write the file ") + nativePath(path) + u'\n' + reason;
}

}  // namespace platform
