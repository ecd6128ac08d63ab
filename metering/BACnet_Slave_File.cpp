#include "BACnet_Slave_File.h"

QString File_BACnet_Slave_SetAccess;

namespace BACnet_Slave_File {
const PageFile File{"BACnet_Slave_SetAccess.xml", &File_BACnet_Slave_SetAccess, "BACnet_to_Modbus",
                    "SW_VERSION = 1.000"};
}  // namespace BACnet_Slave_File
