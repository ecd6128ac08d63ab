#pragma once
// "BACnet_Slave_SetAccess.xml", the converter's BACnet server objects: written by the BACnet
// server objects page, read by the EDE export too.
//
// Shape: the root "BACnet_to_Modbus", the groups "BACnet_in_Read" and "BACnet_in_Write" (either
// may be missing), every child element of a group an object for the page, all values
// attributes, the comment "SW_VERSION = 1.000" after the root.

#include <vector>

#include "PageFile.h"

// The open project's "BACnet_Slave_SetAccess.xml".
extern QString File_BACnet_Slave_SetAccess;

namespace BACnet_Slave_File {

extern const PageFile File;
inline constexpr PageGroup In_Read{"BACnet_in_Read", "row", false, true};
inline constexpr PageGroup In_Write{"BACnet_in_Write", "row", false, true};

// The attributes of an object, in the order the page writes them.
inline constexpr char Data_Type[] = "Data_Type";
inline constexpr char Eng_Unit[] = "Eng_Unit";
inline constexpr char Position[] = "Position";
inline constexpr char Bit[] = "Bit";
inline constexpr char Length[] = "Length";
inline constexpr char Swap[] = "Swap";
inline constexpr char Mnemonic[] = "Mnemonic";

// An object as the EDE export takes it: the texts as they stand, empty where missing.
struct Object {
  QString dataType, engUnit, mnemonic;
};

struct Objects {
  std::vector<Object> read, write;
};

// The objects of the open project's file, in file order; none where there is no file. Only the
// "row" elements of a group are objects here, where the page takes every child element.
platform::Result<Objects> read();

}  // namespace BACnet_Slave_File
