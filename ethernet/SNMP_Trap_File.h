#pragma once
// "SNMP_Trap.xml": the SNMP agent page's file, read by the MIB writer too.

#include "PageFile.h"

// The open project's "SNMP_Trap.xml".
extern QString File_SNMP_Trap;

namespace SNMP_Trap_File {
extern const PageFile File;
}  // namespace SNMP_Trap_File
