// "OPC_UA_Client.xml" as the OPC UA client page meets it: what the reader takes whole is written,
// and what was written must read back and write again byte for byte.

#include <QFile>
#include <cstdlib>

#include "FuzzSupport.h"
#include "UOPC_UA_Client_Model.h"

namespace {
QByteArray fileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ensureApplication();
  const platform::Result<TOPC_UA_Server_List> read = Parse_OPC_UA_Client(fuzz::bytes(data, size));
  if (!read) return 0;
  const QString path = fuzz::inputFile(QStringLiteral("OPC_UA_Client.xml"), data, size);
  if (Write_OPC_UA_Client(path, *read)) std::abort();
  const QByteArray written = fileBytes(path);
  const platform::Result<TOPC_UA_Server_List> again = Parse_OPC_UA_Client(written);
  if (!again || Write_OPC_UA_Client(path, *again) || fileBytes(path) != written) std::abort();
  return 0;
}
