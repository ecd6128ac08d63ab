// Loading a page from its file: the input is the page file of every page here (and the general
// parameters the LoRaWAN and DMX pages read, and the slave list the offsets page reads), shown as
// the user opens them; and the SNMP agent variables the MIB module is made of.

#include "DNet_File.h"
#include "Default_Texts.h"
#include "FuzzSupport.h"
#include "LoRaWAN_File.h"
#include "Modbus_File.h"
#include "PDO_File.h"
#include "SDO_File.h"
#include "SNMP_Trap_File.h"
#include "UComon.h"
#include "UDMXDefVal.h"
#include "UDNet.h"
#include "UDefOffset.h"
#include "UEtherNetIP_Master_Access.h"
#include "ULoRa_Set_Access.h"
#include "UModbus_TCP_Master_Set_Access.h"
#include "UReceiveCAN.h"
#include "UReceiveJ1939.h"
#include "UReceiveNMEA.h"
#include "USNMPManagerAccess.h"
#include "USNMP_MIB.h"
#include "USNMP_Trap_Access.h"
#include "USet_PDO_Access.h"
#include "USet_SDO_Client_Access.h"
#include "USet_SDO_Server_Access.h"
#include "UTransmitCAN.h"
#include "UTransmitJ1939.h"
#include "UTransmitNMEA.h"

// The pages are created on the first input and reused for later ones, so each FormShow has to load
// over whatever state the previous input left in the form. The target compares no results of its
// own: a run fails only when the code it drives crashes or is stopped.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ensureApplication();
  // Function statics are initialised in the order they stand, so the default texts and the text
  // table are in place before this first form and the ones below it are constructed.
  static TFLoRa_Set_Access* loRa = [] {
    Set_Default_Texts(All_Default_Texts());
    Load_Text_Table();
    return new TFLoRa_Set_Access;
  }();
  static auto* modbus = new TFModbus_TCP_Master_Set_Access;
  static auto* scanner = new TFEtherNetIP_Master_Access;
  // FormShow is called through the common base, which lets one array hold unrelated page types. A
  // page added here also needs its file variable pointed at the input below.
  static platform::Form* const framePages[] = {new TFReceiveJ1939,
                                               new TFTransmitJ1939,
                                               new TFReceiveNMEA,
                                               new TFTransmitNMEA,
                                               new TFReceiveCAN,
                                               new TFTransmitCAN,
                                               new TFDNet,
                                               new TFDefOffset,
                                               new TFDMXDefVal,
                                               new TFSet_PDO_Access,
                                               new TFSet_SDO_Client_Access,
                                               new TFSet_SDO_Server_Access,
                                               new TFSNMP_Trap_Access,
                                               new TFSNMPManagerAccess};
  const QString path = fuzz::inputFile(QStringLiteral("page.xml"), data, size);
  File_ParGen = path;
  File_LoRaWAN_SetAccess = path;
  File_ModbusTCPM_SetAccess = path;
  File_EtherNetIP_Master_Rules = path;
  for (QString* file :
       {&File_J1939_Rec_Frames, &File_J1939_Send_Frames, &File_NMEA_Rec_Frames, &File_NMEA_Send_Frames,
        &File_CAN_Rec_Frames, &File_CAN_Send_Frames, &File_DNETM_Net, &File_DNETM_DefOff,
        &File_DMX_Default_Values, &File_PDO_CANopen, &File_SDO_Client_CANopen, &File_SDO_Server_CANopen,
        &File_SNMP_Trap, &File_SNMP_Manager})
    *file = path;
  // The paths above have to be set before this point, because showing a page is what loads its
  // file. A message or dialog raised by a load is answered by the handlers from ensureApplication.
  loRa->FormShow();
  modbus->FormShow();
  scanner->FormShow();
  for (platform::Form* page : framePages) page->FormShow();
  if (!Read_SNMP_Agent_Variables()) {
    const TMIB_Entries read = mibReadEntries();
    const TMIB_Entries write = mibWriteEntries();
    // The bytes are built only when the name check reports nothing, and the result is dropped,
    // since building it is the whole test.
    if (!unusableMibName(read, write, Vendor_Identity())) mibFileBytes(read, write, Vendor_Identity());
  }
  return 0;
}
