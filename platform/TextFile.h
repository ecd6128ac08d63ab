#pragma once
// Reading text files the way the system's text lists did: a byte-order mark selects
// UTF-8 or UTF-16 (little or big endian), any other file is Windows-1252; lines end
// with CR, LF or CR LF.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace platform {

QString decodeText(QByteArrayView bytes);
// Hands each line of `text` to `onLine` in order, without a list of them all.
void forEachLine(QStringView text, const std::function<void(QStringView line)>& onLine);
QStringList splitLines(const QString& text);
// The lines of `text` as views into it, for lists too long to copy line by line.
std::vector<QStringView> lineViews(QStringView text);

// The decoded text of a regular file of at most `maxBytes`, or nothing when it cannot be read
// (missing, no rights, not a regular file, too large); then `error`, where given, says why (empty
// when the file does not exist).
std::optional<QString> readText(const QString& path, qint64 maxBytes, QString* error = nullptr);

}  // namespace platform
