#include "DNet_File.h"

QString File_DNETM_Net;

namespace DNet_File {
const PageFile File{"DNETM_Net.xml", &File_DNETM_Net, "DNET_Net", "SW_VERSION = 1.000"};
}  // namespace DNet_File
