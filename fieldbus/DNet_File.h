#pragma once
// "DNETM_Net.xml": the DeviceNet slave list page's file, read by the byte offsets page too.

#include "PageFile.h"

// The open project's "DNETM_Net.xml".
extern QString File_DNETM_Net;

namespace DNet_File {
extern const PageFile File;
}  // namespace DNet_File
