#pragma once
// "PDO_CANopen.xml": the CANopen PDO page's file, read by the EDS generator too.

#include "PageFile.h"

// The open project's "PDO_CANopen.xml".
extern QString File_PDO_CANopen;

namespace PDO_File {
extern const PageFile File;
}  // namespace PDO_File
