/*
 * Defines the SDO server and client files and reads the server's objects into one list; a read
 * error is returned without the objects gathered before it.
 */
#include "SDO_File.h"

QString File_SDO_Server_CANopen;
QString File_SDO_Client_CANopen;

namespace SDO_File {

const PageFile Server{"SDO_Server_CANopen.xml", &File_SDO_Server_CANopen, "SDO_Server_CANopen",
                      "SW_VERSION = 1.000"};
const PageFile Client{"SDO_Client_CANopen.xml", &File_SDO_Client_CANopen, "SDO_Client_CANopen",
                      "SW_VERSION = 1.000"};

platform::Result<std::vector<Object>> readServer() {
  std::vector<Object> objects;
  // The group number is the place in this list, so Read must stay first for the read flag to hold.
  const platform::Error error = forEachPageRow(Server, {&Read, &Write}, [&](int group, const PageRow& row) {
    objects.push_back({group == 0, row.number(Index), row.number(SubIndex), row.number(NByte)});
  });
  if (error) return error;
  return objects;
}

}  // namespace SDO_File
