#pragma once
// The fixed selection lists of the M-Bus network editor. A node or a variable stores the index
// of the chosen item, so the order of each list is part of "M_Bus.xml": index 0 is the first
// item. The item texts are shown as they stand and are not translated, except the two M-Bus
// types, which come from the text table.

#include <QStringList>

namespace MBus_Lists {

// Indexes with a meaning of their own.
inline constexpr int Type_Time_Point = 20;           // enables the time point block
inline constexpr int Type_VIF_ASCII = 21;            // enables the VIF text
inline constexpr int Dimension_Variable_Length = 7;  // enables the length, disables the float
inline constexpr int VIFE_None = 255;                // stored for no VIFE, shown as item 0
inline constexpr int MBus_Type_Wireless = 0;
inline constexpr int MBus_Type_Wired = 1;
inline constexpr int Var_List_By_Position = 1;
inline constexpr int Cut_After_Count = 250;  // items "1" to "250": index k means k + 1 frames

const QStringList& Type_Of_Data_Items();    // CB_Var_ToD, 26 items
const QStringList& Function_Field_Items();  // CB_Var_FF
const QStringList& Dimension_Items();       // CB_Var_Dim, in bits
const QStringList& Unit_Items();            // CB_Var_Unit, "0" to "10"
const QStringList& Post_Operation_Items();  // CB_PostOpe
const QStringList& VIFE_Items();            // CB_VIFE, 152 items
const QStringList& Swap_Ident_Items();      // CB_Swap_IN, CB_wMBus_Swap_Ident
const QStringList& Var_List_Items();        // CB_Var_Type, CB_wMBus_VarList
const QStringList& Cut_After_Items();       // CB_Cut_After
// CB_MBus_Type: texts 1751 "wM-Bus" and 1752 "M-Bus on wires" of the text table in force.
QStringList MBus_Type_Items();

// The list index that shows a stored VIFE: 255 shows "Not Selected".
inline int VIFE_Index(int stored) {
  return stored == VIFE_None ? 0 : stored;
}

}  // namespace MBus_Lists
