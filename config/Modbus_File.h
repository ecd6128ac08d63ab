#pragma once
// The Modbus master rules files. "ModbusTCPM_SetAccess.xml" holds the rules of the Modbus TCP
// master page and is read by the bank compiler too; "ModbusM_SetAccess.xml" holds those of its
// serial twin, whose rules have the same attributes but for the slave's IP address and port (and
// the Topic, which only a read rule of TCP has).
//
// Shape: the groups "Modbus_Read" and "Modbus_Write" under the root, every child element of a
// group a rule, all values attributes, the comment "SW_VERSION = 1.008" after the root.

#include "PageFile.h"

// The open project's "ModbusTCPM_SetAccess.xml" and "ModbusM_SetAccess.xml".
extern QString File_ModbusTCPM_SetAccess;
extern QString File_ModbusM_SetAccess;

namespace Modbus_File {

extern const PageFile TCP;
extern const PageFile Serial;
inline constexpr PageGroup Read{"Modbus_Read"};
inline constexpr PageGroup Write{"Modbus_Write"};

// The attributes of a rule, in the order the pages write them.
inline constexpr char Enable[] = "Enable";
inline constexpr char IP_Address[] = "IP_Address";
inline constexpr char Port[] = "Port";
inline constexpr char Slave_ID[] = "Slave_ID";
inline constexpr char Type[] = "Type";
inline constexpr char Address[] = "Address";
inline constexpr char NPoint[] = "NPoint";
inline constexpr char PollTime[] = "PollTime";
inline constexpr char OnChange[] = "OnChange";  // write rules only
inline constexpr char OnCMD[] = "OnCMD";        // write rules only
inline constexpr char MaxError[] = "MaxError";
inline constexpr char Position[] = "Position";
inline constexpr char Bit[] = "Bit";
inline constexpr char Swap[] = "Swap";
inline constexpr char SwapWord[] = "SwapWord";
inline constexpr char Index_Topic[] = "Index_Topic";  // read rules only
inline constexpr char Mnemonic[] = "Mnemonic";

}  // namespace Modbus_File
