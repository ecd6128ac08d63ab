// The bank compiler: the input is the general parameters and both rule files at once; any
// input compiles or gives an error, and a compile fills both images exactly.

#include <cstdlib>

#include "FuzzSupport.h"
#include "LoRaWAN_File.h"
#include "Modbus_File.h"
#include "UComon.h"
#include "USaveBincc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString path = fuzz::inputFile(QStringLiteral("project.xml"), data, size);
  File_ParGen = path;
  File_LoRaWAN_SetAccess = path;
  File_ModbusTCPM_SetAccess = path;
  if (!Compile_Banks() && (bank1Image().size() != Bank1_Size || bank2Image().size() != Bank2_Size))
    std::abort();
  return 0;
}
