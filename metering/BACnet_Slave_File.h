#pragma once
// "BACnet_Slave_SetAccess.xml": the BACnet server objects page's file, read by the EDE export too.

#include "PageFile.h"

// The open project's "BACnet_Slave_SetAccess.xml".
extern QString File_BACnet_Slave_SetAccess;

namespace BACnet_Slave_File {
extern const PageFile File;
}  // namespace BACnet_Slave_File
