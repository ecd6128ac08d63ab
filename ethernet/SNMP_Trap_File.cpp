#include "SNMP_Trap_File.h"

QString File_SNMP_Trap;

namespace SNMP_Trap_File {
const PageFile File{"SNMP_Trap.xml", &File_SNMP_Trap, "SNMP_Trap", "SW_VERSION = 1.000"};
}  // namespace SNMP_Trap_File
