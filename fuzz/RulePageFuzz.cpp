// Loading a rule page from its file: the input is the page file of both rule pages (and the
// general parameters the LoRaWAN page reads), shown as the user opens them.

#include "Default_Texts.h"
#include "FuzzSupport.h"
#include "UComon.h"
#include "ULoRa_Set_Access.h"
#include "UModbus_TCP_Master_Set_Access.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ensureApplication();
  static TFLoRa_Set_Access* loRa = [] {
    Set_Default_Texts(All_Default_Texts());
    Load_Text_Table();
    return new TFLoRa_Set_Access;
  }();
  static auto* modbus = new TFModbus_TCP_Master_Set_Access;
  const QString path = fuzz::inputFile(QStringLiteral("page.xml"), data, size);
  File_ParGen = path;
  File_LoRaWAN_SetAccess = path;
  File_ModbusTCPM_SetAccess = path;
  loRa->FormShow();
  modbus->FormShow();
  return 0;
}
