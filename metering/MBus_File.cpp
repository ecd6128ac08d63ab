/*
 * The file record holds File_M_Bus by address, so both are defined together.
 */
#include "MBus_File.h"

QString File_M_Bus;

namespace MBus_File {
const PageFile File{"M_Bus.xml", &File_M_Bus, "M-Bus_Network", "SW_VERSION = 1.002", true};
}  // namespace MBus_File
