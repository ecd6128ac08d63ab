#pragma once
// Reading text files the way the system's text lists did: a byte-order mark selects
// UTF-8 or UTF-16 (little or big endian), any other file is Windows-1252; lines end
// with CR, LF or CR LF.

#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

// Files larger than this are refused rather than read into memory.
inline constexpr qint64 kMaxTextFileBytes = 64 * 1024 * 1024;

QString decodeText(QByteArrayView bytes);
QStringList splitLines(const QString& text);

// The lines of the file, or nothing when it cannot be read (missing, no rights, too large).
std::optional<QStringList> readTextLines(const QString& path, qint64 maxBytes = kMaxTextFileBytes);

}  // namespace platform
