#pragma once
// "SDO_Server_CANopen.xml": the CANopen SDO server page's file, read by the EDS generator too.

#include "PageFile.h"

// The open project's "SDO_Server_CANopen.xml".
extern QString File_SDO_Server_CANopen;

namespace SDO_Server_File {
extern const PageFile File;
}  // namespace SDO_Server_File
