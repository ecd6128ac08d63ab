#pragma once
// "SNMP_Trap.xml", the SNMP agent's variables: written by the SNMP agent page, read by the MIB
// writer too.
//
// Shape: the root "SNMP_Trap", the groups "SNMP_Trap_Read" and "SNMP_Trap_Write" (either may be
// missing), in each only the elements "row" are variables, all values attributes, the comment
// "SW_VERSION = 1.000" after the root.

#include <QString>
#include <vector>

#include "PageFile.h"

// The open project's "SNMP_Trap.xml".
extern QString File_SNMP_Trap;

namespace SNMP_Trap_File {

extern const PageFile File;
inline constexpr PageGroup Read{"SNMP_Trap_Read", "row", true, true};
inline constexpr PageGroup Write{"SNMP_Trap_Write", "row", true, true};

// The attributes of a variable, in the order the page writes them; a write variable has no
// triggers, no Time and no IP_Address.
inline constexpr char Enable[] = "Enable";
inline constexpr char Community_Name[] = "Community_Name";
inline constexpr char Type[] = "Type";
inline constexpr char On_Change[] = "On_Change";
inline constexpr char On_Command[] = "On_Command";
inline constexpr char On_Timer[] = "On_Timer";
inline constexpr char Time[] = "Time";
inline constexpr char Position[] = "Position";
inline constexpr char Bit[] = "Bit";
inline constexpr char NumBits[] = "NumBits";
inline constexpr char Description[] = "Description";
inline constexpr char IP_Address[] = "IP_Address";
inline constexpr char Conversion[] = "Conversion";
inline constexpr char Mnemonic[] = "Mnemonic";

// A variable as the MIB writer takes it. Enable and Type are compared upper-cased but not
// trimmed, as the page numbers its rows.
struct Variable {
  bool enabled = false;  // Enable is "Y"
  bool isInt = false;    // Type is "INT"
  QString description;   // as it stands; empty when missing
};

struct Variables {
  std::vector<Variable> read, write;
};

// The variables of the open project's file, in file order; none where there is no file.
platform::Result<Variables> read();

}  // namespace SNMP_Trap_File
