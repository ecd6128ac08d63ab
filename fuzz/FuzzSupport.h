#pragma once
// What the fuzz targets share: an application for the targets that need widgets, with every
// message box, file dialog and dialog loop answered at once, and input files in a folder that
// lives for the whole run.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

// A QApplication on the offscreen platform, made at the first call. Message boxes are answered
// with No (or OK), file dialogs and dialog loops with Cancel, so a target never waits.
void ensureApplication();

// The input, not copied.
inline QByteArray bytes(const uint8_t* data, size_t size) {
  return QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Writes the input to the file `name` of the run's folder and returns its path.
QString inputFile(const QString& name, const uint8_t* data, size_t size);

}  // namespace fuzz
