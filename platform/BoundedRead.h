#pragma once
// Reading a file that the user or another program can put where the program looks: only a
// regular file is read, and only up to a bound fit for its kind. A folder, a pipe, a device or
// a larger file is reported, never read, so nothing can hang the program or fill its memory.

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

// Bounds of the kinds of file. The program's own writers keep to them too (WholeFile.h), so it
// never saves a file that it would then refuse to open.
inline constexpr qint64 kMaxSettingsFileBytes = 1024 * 1024;      // "ParGen.xml", the settings file
inline constexpr qint64 kMaxPageFileBytes = 8 * 1024 * 1024;      // page files; the M-Bus network has its own
inline constexpr qint64 kMaxLanguageFileBytes = 8 * 1024 * 1024;  // 6400 texts, UTF-16 included

struct BoundedRead {
  bool exists = false;              // something is there, whatever it is
  std::optional<QByteArray> bytes;  // the whole file, when it could be read
  QString error;                    // why it could not; empty when it does not exist
};

BoundedRead readBounded(const QString& path, qint64 maxBytes);

}  // namespace platform
