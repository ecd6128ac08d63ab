#pragma once
// "PDO_CANopen.xml", the project's CANopen PDOs: written by the CANopen PDO page, read by the EDS
// generator.
//
// Shape: the root "PDO_CANopen", the groups "Receive_PDO" and "Transmit_PDO", each "row" element
// of a group a PDO, all values attributes, the comment "SW_VERSION = 1.000" after the root.

#include <optional>
#include <vector>

#include "PageFile.h"

// The open project's "PDO_CANopen.xml".
extern QString File_PDO_CANopen;

namespace PDO_File {

extern const PageFile File;
inline constexpr PageGroup Receive{.element = "Receive_PDO", .onlyRowElements = true};
inline constexpr PageGroup Transmit{.element = "Transmit_PDO", .onlyRowElements = true};

// The attributes of a PDO, in the order the page writes them.
inline constexpr char COB_ID[] = "COB-ID";
inline constexpr char Dimension[] = "Dimension";
inline constexpr char Address_B1[] = "Address_B1";
inline constexpr char Address_B2[] = "Address_B2";
inline constexpr char Address_B3[] = "Address_B3";
inline constexpr char Address_B4[] = "Address_B4";
inline constexpr char Address_B5[] = "Address_B5";
inline constexpr char Address_B6[] = "Address_B6";
inline constexpr char Address_B7[] = "Address_B7";
inline constexpr char Address_B8[] = "Address_B8";
inline constexpr char TimeOut[] = "TimeOut";      // receive PDOs only
inline constexpr char Send_Time[] = "Send_Time";  // transmit PDOs only
inline constexpr char On_Change[] = "On_Change";  // transmit PDOs only
inline constexpr char Mnemonic[] = "Mnemonic";

// The array positions of data bytes 1 to 8.
inline constexpr const char* Addresses[8] = {Address_B1, Address_B2, Address_B3, Address_B4,
                                             Address_B5, Address_B6, Address_B7, Address_B8};

// A PDO as the EDS generator takes it. Numbers are the old platform's integers, nothing where the
// attribute is missing or no number.
struct Pdo {
  bool receive = true;  // of Receive, else of Transmit
  std::optional<int> cobId, dimension;
};

// The PDOs of the open project's file in file order, each group's where the group stands; none
// where there is no file.
platform::Result<std::vector<Pdo>> read();

}  // namespace PDO_File
