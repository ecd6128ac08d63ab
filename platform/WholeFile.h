#pragma once
// Files the program generates in one piece (device description files, images).

#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

#include "Error.h"

namespace platform {

// Makes `bytes` the whole file at `path`, or changes nothing: the bytes go to a temporary file
// beside it, which replaces the old file only when every write and the flush succeeded. The
// failure is the file-error text with the path and the reason.
// `ownerOnly`: readable and writable by its owner alone, from the first byte on.
Error writeWholeFile(const QString& path, QByteArrayView bytes, bool ownerOnly = false);

// Commits `file` only once every byte written to it has reached the disk; on false, `error` says
// why and the old file is as it was. QSaveFile's own commit does not check the flush of its
// buffer, so on a full disk it would rename a cut-off file over the old one.
bool commitWhole(QSaveFile& file, QString& error);

}  // namespace platform
