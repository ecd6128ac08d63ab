#pragma once
// Files the program generates in one piece (device description files, images).

#include <QByteArrayView>
#include <QString>

#include "Error.h"

namespace platform {

// Makes `bytes` the whole file at `path`, or changes nothing: the bytes go to a temporary file
// beside it, which replaces the old file only when every write and the flush succeeded. The
// failure is the file-error text with the path and the reason.
Error writeWholeFile(const QString& path, QByteArrayView bytes);

}  // namespace platform
