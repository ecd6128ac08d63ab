#pragma once
// The names of "M_Bus.xml", the project's M-Bus network file: its elements, its attributes,
// the forms of their values and what a reader takes when one is missing. The network editor
// reads and writes the file with these names, and the scan writes its results with them too.
//
// Shape: the root "M-Bus_Network" is the document's first node, the comment
// "SW_VERSION = 1.002" follows it at document level, every child element of the root is a node
// and every child element of a node is a variable. All values are attributes; elements carry no
// text. No XML declaration.

#include <QString>

namespace MBus_File {

// The most bytes the file may have, for the editor's writer, the scan's and every reader. It fits
// the largest network the checks let a user build: each Modbus register from 1 to 59999 carries
// one value, and the most bytes a register can bring is a wireless node of its own with one
// variable, about 1,270 bytes as written with the widest values and texts of 32 characters:
// 59,999 such pairs make 76 MB. The bound leaves a quarter more, for longer texts.
inline constexpr qint64 Max_File_Bytes = 96LL * 1024 * 1024;

inline const QString Root = QStringLiteral("M-Bus_Network");
inline const QString Version_Comment = QStringLiteral("SW_VERSION = 1.002");
inline const QString Node = QStringLiteral("Nodo");
inline const QString Variable = QStringLiteral("Variabile");

// Value forms. Flags are written "1" and "0"; a node's flags are read as integers, a variable's
// are set by the exact text "1" only. Numbers are written in decimal and read with the old
// integer syntax (blanks, sign, decimal, or hexadecimal after "$", "x", "0x"). Texts are kept
// as typed.
inline const QString Set = QStringLiteral("1");
inline const QString Clear = QStringLiteral("0");

// Attributes of "Nodo", in the order the editor writes them.
namespace Nodo {
inline const QString Node_Enable = QStringLiteral("Node_Enable");
inline const QString ID_Primary = QStringLiteral("ID_Primary");
inline const QString ID_Secondary = QStringLiteral("ID_Secondary");
inline const QString Descrizione = QStringLiteral("Descrizione");
inline const QString Send_SND_NKE = QStringLiteral("Send_SND_NKE");
inline const QString Reset_App = QStringLiteral("Reset_App");
inline const QString Enable_Node_State = QStringLiteral("Enable_Node_State");
inline const QString Node_State = QStringLiteral("Node_State");
inline const QString Enable_Ident_Num = QStringLiteral("Enable_Ident_Num");
inline const QString Ident_Num = QStringLiteral("Ident_Num");
inline const QString BCDtoINT_IN = QStringLiteral("BCDtoINT_IN");
inline const QString Swap_IN = QStringLiteral("Swap_IN");
inline const QString Node_ID_Type = QStringLiteral("Node_ID_Type");
inline const QString Var_List_Type = QStringLiteral("Var_List_Type");
inline const QString Cut_After = QStringLiteral("Cut_After");
inline const QString Enable_Manufacturer_Specific_Data = QStringLiteral("Enable_Manufacturer_Specific_Data");
inline const QString Manufacturer_Specific_Data = QStringLiteral("Manufacturer_Specific_Data");
inline const QString MSD_Length = QStringLiteral("MSD_Length");
inline const QString MSD_Offset = QStringLiteral("MSD_Offset");
inline const QString Enable_Access_Number = QStringLiteral("Enable_Access_Number");
inline const QString Access_Number = QStringLiteral("Access_Number");
inline const QString MBus_Type = QStringLiteral("MBus_Type");
inline const QString wMBus_ManID = QStringLiteral("wMBus_ManID");
inline const QString wMBus_Add = QStringLiteral("wMBus_Add");
inline const QString wMBus_Ver = QStringLiteral("wMBus_Ver");
inline const QString wMBus_DevType = QStringLiteral("wMBus_DevType");
inline const QString wMBus_En_Key = QStringLiteral("wMBus_En_Key");
// "wMBus_Key_1" to "wMBus_Key_16", one byte of the key each.
inline QString wMBus_Key(int byte) {
  return QStringLiteral("wMBus_Key_") + QString::number(byte);
}
inline const QString wMBus_Enable_RSSI = QStringLiteral("wMBus_Enable_RSSI");
inline const QString wMBus_RSSI = QStringLiteral("wMBus_RSSI");

// The scan's address form: with an integer "ID", "Node_ID_Type" says which address it is and
// the other address is 1; "ID_Primary" and "ID_Secondary" are then not read. The editor never
// writes it.
inline const QString ID = QStringLiteral("ID");

// Read defaults that are not 0 or empty.
inline constexpr int Default_Enable = 1;
inline constexpr int Default_ID = 1;         // ID_Primary, ID_Secondary, and the address "ID" leaves
inline constexpr int Default_MBus_Type = 1;  // a node on wires
}  // namespace Nodo

// Attributes of "Variabile", in the order the editor writes them.
namespace Variabile {
inline const QString Enable = QStringLiteral("Enable");
inline const QString Desc = QStringLiteral("Desc");
inline const QString Type = QStringLiteral("Type");            // required
inline const QString Fun_Field = QStringLiteral("Fun_Field");  // required
inline const QString Dim = QStringLiteral("Dim");              // required
inline const QString Unit = QStringLiteral("Unit");
inline const QString PositionData = QStringLiteral("PositionData");
inline const QString StoNumber = QStringLiteral("StoNumber");  // unsigned 32-bit
inline const QString Tariff = QStringLiteral("Tariff");
inline const QString VIFE = QStringLiteral("VIFE");
inline const QString BCDtoINT = QStringLiteral("BCDtoINT");
inline const QString VIF_ASCII = QStringLiteral("VIF_ASCII");
inline const QString Length = QStringLiteral("Length");
inline const QString Conv_Float = QStringLiteral("Conv_Float");
inline const QString Force_Int32 = QStringLiteral("Force_Int32");
inline const QString TP_Mod_Regs = QStringLiteral("TP_Mod_Regs");
inline const QString TP_Mod_Year = QStringLiteral("TP_Mod_Year");
inline const QString Position = QStringLiteral("Position");
inline const QString Post_Operation = QStringLiteral("Post_Operation");

// Read defaults that are not 0 or empty.
inline constexpr int Default_Position = 1;
}  // namespace Variabile

}  // namespace MBus_File
