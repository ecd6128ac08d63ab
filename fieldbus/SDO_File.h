#pragma once
// The CANopen SDO files. "SDO_Server_CANopen.xml" holds the objects of the SDO server page and is
// read by the EDS generator too; "SDO_Client_CANopen.xml" holds the requests of the SDO client
// page, whose rows name an object with the same attributes and add the device, the poll time and,
// on a write request, On_Change.
//
// Shape: the groups "SDO_Read" and "SDO_Write" under the root, each "row" element of a group an
// object or a request, all values attributes, the comment "SW_VERSION = 1.000" after the root.

#include <optional>
#include <vector>

#include "PageFile.h"

// The open project's "SDO_Server_CANopen.xml" and "SDO_Client_CANopen.xml".
extern QString File_SDO_Server_CANopen;
extern QString File_SDO_Client_CANopen;

namespace SDO_File {

extern const PageFile Server;
extern const PageFile Client;
inline constexpr PageGroup Read{.element = "SDO_Read", .onlyRowElements = true};
inline constexpr PageGroup Write{.element = "SDO_Write", .onlyRowElements = true};

// The attributes of a row, in the order the pages write them.
inline constexpr char Device_ID[] = "Device_ID";  // client only
inline constexpr char Index[] = "Index";
inline constexpr char SubIndex[] = "SubIndex";
inline constexpr char NByte[] = "NByte";
inline constexpr char Poll_Time[] = "Poll_Time";  // client only
inline constexpr char On_Change[] = "On_Change";  // client write requests only
inline constexpr char Address_B1[] = "Address_B1";
inline constexpr char Address_B2[] = "Address_B2";
inline constexpr char Address_B3[] = "Address_B3";
inline constexpr char Address_B4[] = "Address_B4";
inline constexpr char Mnemonic[] = "Mnemonic";

// The array positions of the object's bytes 1 to 4.
inline constexpr const char* Addresses[4] = {Address_B1, Address_B2, Address_B3, Address_B4};

// A server object as the EDS generator takes it. Numbers are the old platform's integers,
// nothing where the attribute is missing or no number.
struct Object {
  bool read = true;  // of Read, else of Write
  std::optional<int> index, subIndex, nByte;
};

// The objects of the open project's server file in file order, each group's where the group
// stands; none where there is no file.
platform::Result<std::vector<Object>> readServer();

}  // namespace SDO_File
