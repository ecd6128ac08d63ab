/*
 * Binds the XML file's name, root and version comment to its path variable.
 */
#include "IEC_61850_Client_File.h"

QString File_IEC_61850_Client;

namespace IEC_61850_Client_File {
const PageFile File{"IEC_61850_Client.xml", &File_IEC_61850_Client, "IEC_68850_Client", "SW_VERSION = 1.000"};
}  // namespace IEC_61850_Client_File
