// The CANopen EDS generator: the input is both page files it reads at once. Any input gives an
// error and no file, or the whole file, every line ended by CR LF.

#include <QFile>
#include <cstdlib>

#include "FuzzSupport.h"
#include "PDO_File.h"
#include "SDO_File.h"
#include "UComon.h"
#include "UEds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString path = fuzz::inputFile(QStringLiteral("page.xml"), data, size);
  File_PDO_CANopen = path;
  File_SDO_Server_CANopen = path;
  const QString eds = path + QStringLiteral(".eds");
  QFile::remove(eds);
  const bool failed = bool(Write_EDS_File(eds));
  QFile file(eds);
  if (failed) {
    if (file.exists()) std::abort();
    return 0;
  }
  if (!file.open(QIODevice::ReadOnly)) std::abort();
  const QByteArray text = file.readAll();
  if (!text.startsWith("[FileInfo]\r\n") || !text.endsWith("\r\n") || text.count('\n') != text.count("\r\n"))
    std::abort();
  return 0;
}
