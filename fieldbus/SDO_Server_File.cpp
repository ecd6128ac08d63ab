/*
 * Binds the SDO server page's file name, root and comment to the project path.
 */
#include "SDO_Server_File.h"

QString File_SDO_Server_CANopen;

namespace SDO_Server_File {
const PageFile File{"SDO_Server_CANopen.xml", &File_SDO_Server_CANopen, "SDO_Server_CANopen",
                    "SW_VERSION = 1.000"};
}  // namespace SDO_Server_File
