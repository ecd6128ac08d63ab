#include "PDO_File.h"

QString File_PDO_CANopen;

namespace PDO_File {
const PageFile File{"PDO_CANopen.xml", &File_PDO_CANopen, "PDO_CANopen", "SW_VERSION = 1.000"};
}  // namespace PDO_File
