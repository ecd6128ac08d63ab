/*
 * Ties each Modbus rules file to its path variable, root element and version comment, which is
 * 1.008 for TCP and 1.002 for serial.
 */
#include "Modbus_File.h"

#include "UComon.h"

QString File_ModbusTCPM_SetAccess;
QString File_ModbusM_SetAccess;

namespace Modbus_File {

const PageFile TCP{"ModbusTCPM_SetAccess.xml", &File_ModbusTCPM_SetAccess,
                   "PROFINET_Master_to_Modbus_TCP_Master", "SW_VERSION = 1.008"};
const PageFile Serial{"ModbusM_SetAccess.xml", &File_ModbusM_SetAccess, "EtherNetIP_to_Modbus",
                      "SW_VERSION = 1.002"};

}  // namespace Modbus_File
