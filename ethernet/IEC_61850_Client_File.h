#pragma once
// "IEC_61850_Client.xml", the IEC 61850 client's catalog and picks: read and written by the
// IEC 61850 client page alone.
//
// Shape: the root "IEC_68850_Client" (spelled so), the comment "SW_VERSION = 1.000" after it, and
// under the root the groups below, each of which may be missing. All values are attributes, read
// as texts (empty when missing) and written as the page holds them.

#include "PageFile.h"

// The open project's "IEC_61850_Client.xml".
extern QString File_IEC_61850_Client;

namespace IEC_61850_Client_File {

extern const PageFile File;

// The catalog's devices in their order, a device's number being its place: every child element
// of the group is one, written "ICD_File".
inline constexpr PageGroup List_ICD_Files{"List_ICD_Files", "ICD_File", false, true};
// The variables grid's rows: every child element of the group is one, written "DA_Item".
inline constexpr PageGroup List_DA_Selected{"List_DA_Selected", "DA_Item", false, true};
// The dataset grid's rows: only the elements "DataSet_Item".
inline constexpr PageGroup List_DataSet_Selected{"List_DataSet_Selected", "DataSet_Item", true, true};
// Under a dataset row, the mappings of its members in the dataset's order: only the elements
// "DataSet_DA_Item".
inline constexpr PageGroup DataSet_List_DAs{"DataSet_List_DAs", "DataSet_DA_Item", true, true};

// The attributes of a device.
inline constexpr char Name[] = "Name";
inline constexpr char FileName[] = "FileName";  // in the project's catalog folder

// The attributes of a variables row, in the order written. A dataset row has Index, Reference,
// GooseName, EnGoose, IPAddress, Port, Time and Mnemonic; a member mapping bType, Reference,
// Position, StartBit, Convertion, MoltFact and Mnemonic.
inline constexpr char Index[] = "Index";  // the device's number
inline constexpr char bType[] = "bType";
inline constexpr char fc[] = "fc";
inline constexpr char Reference[] = "Reference";
inline constexpr char StartByte[] = "StartByte";
inline constexpr char NumByte[] = "NumByte";
inline constexpr char IPAddress[] = "IPAddress";
inline constexpr char Port[] = "Port";
inline constexpr char OnChange[] = "OnChange";
inline constexpr char OnCMD[] = "OnCMD";
inline constexpr char OnTimer[] = "OnTimer";
inline constexpr char Time[] = "Time";
inline constexpr char Position[] = "Position";
inline constexpr char StartBit[] = "StartBit";
inline constexpr char ReadWrite[] = "ReadWrite";
inline constexpr char Convertion[] = "Convertion";  // spelled so
inline constexpr char MoltFact[] = "MoltFact";      // spelled so
inline constexpr char Mnemonic[] = "Mnemonic";
// Of a dataset row only.
inline constexpr char GooseName[] = "GooseName";
inline constexpr char EnGoose[] = "EnGoose";

}  // namespace IEC_61850_Client_File
