/*
 * Binds the XML file's name and root to its path variable.
 */
#include "OPC_UA_Client_File.h"

QString File_OPC_UA_Client;

namespace OPC_UA_Client_File {
const PageFile File{"OPC_UA_Client.xml", &File_OPC_UA_Client, "OPC_UA_Client", nullptr, true};
}  // namespace OPC_UA_Client_File
