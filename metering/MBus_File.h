#pragma once
// "M_Bus.xml", the project's M-Bus network file: written by the network editor and by the scan,
// read by the editor. Its elements, its attributes, the forms of their values and what a reader
// takes when one is missing; the editor reads and writes a node and a variable by the lists
// below, and the scan writes its results with the same names.
//
// Shape: the root is the document's first node, the version comment follows it at document
// level, every child element of the root is a node and every child element of a node is a
// variable. All values are attributes; elements carry no text. No XML declaration.

#include <QString>
#include <array>
#include <variant>

#include "MBus_Lists.h"
#include "MBus_Network.h"
#include "PageFile.h"

// The open project's "M_Bus.xml".
extern QString File_M_Bus;

namespace MBus_File {

// Root "M-Bus_Network", comment "SW_VERSION = 1.002"; readable by its owner only, since it holds
// the nodes' keys.
extern const PageFile File;

// The most bytes the file may have, for the editor's writer, the scan's and every reader. It fits
// the largest network the checks let a user build: each Modbus register from 1 to 59999 carries
// one value, and the most bytes a register can bring is a wireless node of its own with one
// variable, about 1,270 bytes as written with the widest values and texts of 32 characters:
// 59,999 such pairs make 76 MB. The bound leaves a quarter more, for longer texts.
inline constexpr qint64 Max_File_Bytes = 96LL * 1024 * 1024;

inline const QString Node = QStringLiteral("Nodo");
inline const QString Variable = QStringLiteral("Variabile");

// Flags are written "1" and "0".
inline const QString Set = QStringLiteral("1");
inline const QString Clear = QStringLiteral("0");
inline const QString& flag(bool set) {
  return set ? Set : Clear;
}

// The forms of a value, each with the member of the record it fills. Numbers are written in
// decimal and read with the old integer syntax (blanks, sign, decimal, or hexadecimal after "$",
// "x", "0x"); a missing attribute, or a number that is none, takes the attribute's default.
template <class Record>
struct Flag {  // read as an integer: set by 1
  bool Record::*member;
};
template <class Record>
struct Exact_Flag {  // set by the exact text "1" only
  bool Record::*member;
};
template <class Record>
struct Number {
  qint32 Record::*member;
};
template <class Record>
struct Required {  // a number without default: a record without it is a defect of the file
  qint32 Record::*member;
};
template <class Record, class Field>
struct Low_Bits {  // a number kept in the low bits of a byte or 16-bit field, as the old fields did
  Field Record::*member;
};
template <class Record>
struct Unsigned {  // 0 to 4294967295, else the default
  quint32 Record::*member;
};
template <class Record>
struct Text {  // kept as typed; empty when missing
  QString Record::*member;
};
template <class Record>
struct Key_Bytes {  // sixteen texts under sixteen names in a row, one byte of the key each
  std::array<QString, 16> Record::*member;
};

// Written out for compilers without deduction for aggregates (clang before 17).
template <class Record>
Flag(bool Record::*) -> Flag<Record>;
template <class Record>
Exact_Flag(bool Record::*) -> Exact_Flag<Record>;
template <class Record>
Number(qint32 Record::*) -> Number<Record>;
template <class Record>
Required(qint32 Record::*) -> Required<Record>;
template <class Record, class Field>
Low_Bits(Field Record::*) -> Low_Bits<Record, Field>;
template <class Record>
Unsigned(quint32 Record::*) -> Unsigned<Record>;
template <class Record>
Text(QString Record::*) -> Text<Record>;
template <class Record>
Key_Bytes(std::array<QString, 16> Record::*) -> Key_Bytes<Record>;

// An attribute: its name, the form of its value with the member it fills, its read default.
template <class... Forms>
struct Attribute {
  const QString* name;  // the first of sixteen for Key_Bytes
  std::variant<Forms...> form;
  int fallback = 0;  // read default of a number or a flag read as an integer
};

// Attributes of "Nodo".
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
inline const std::array<QString, 16> wMBus_Keys = [] {
  std::array<QString, 16> names;
  for (int k = 1; k <= int(names.size()); ++k)
    names[k - 1] = QStringLiteral("wMBus_Key_") + QString::number(k);
  return names;
}();
// "wMBus_Key_1" to "wMBus_Key_16".
inline const QString& wMBus_Key(int byte) {
  return wMBus_Keys[byte - 1];
}
inline const QString wMBus_Enable_RSSI = QStringLiteral("wMBus_Enable_RSSI");
inline const QString wMBus_RSSI = QStringLiteral("wMBus_RSSI");

// The scan's address form: with an integer "ID", "Node_ID_Type" says which address it is and
// the other address is the default; "ID_Primary" and "ID_Secondary" then count for nothing. The
// editor never writes it.
inline const QString ID = QStringLiteral("ID");
inline constexpr int Default_ID = 1;

// Written by the scan for the converter, not read by the editor, which drops them on save.
inline const QString Secondary_address = QStringLiteral("Secondary_address");
inline const QString NS_VarType = QStringLiteral("NS_VarType");
inline const QString IN_VarType = QStringLiteral("IN_VarType");

// A node as the editor writes and reads it, in the order written.
using Attribute =
    MBus_File::Attribute<Flag<TNodo>, Number<TNodo>, Low_Bits<TNodo, quint8>, Text<TNodo>, Key_Bytes<TNodo>>;
inline constexpr Attribute Attributes[] = {
    {&Node_Enable, Flag{&TNodo::Enable}, 1},
    {&ID_Primary, Number{&TNodo::Node_Pri}, Default_ID},
    {&ID_Secondary, Number{&TNodo::Node_Sec}, Default_ID},
    {&Descrizione, Text{&TNodo::Description}},
    {&Send_SND_NKE, Flag{&TNodo::Send_SNK}},
    {&Reset_App, Flag{&TNodo::Reset_App}},
    {&Enable_Node_State, Flag{&TNodo::Enable_NS}},
    {&Node_State, Number{&TNodo::Node_State}},
    {&Enable_Ident_Num, Flag{&TNodo::Enable_IN}},
    {&Ident_Num, Number{&TNodo::Ident_Num}},
    {&BCDtoINT_IN, Flag{&TNodo::BCDtoINT_IN}},
    {&Swap_IN, Number{&TNodo::Swap_Ident}},
    {&Node_ID_Type, Low_Bits{&TNodo::Node_ID_Type}},
    {&Var_List_Type, Low_Bits{&TNodo::Var_List_Type}},
    {&Cut_After, Low_Bits{&TNodo::Cut_After}},
    {&Enable_Manufacturer_Specific_Data, Flag{&TNodo::Enable_MS}},
    {&Manufacturer_Specific_Data, Number{&TNodo::Manufacturer_Spec}},
    {&MSD_Length, Low_Bits{&TNodo::MSD_Length}},
    {&MSD_Offset, Low_Bits{&TNodo::MSD_Offset}},
    {&Enable_Access_Number, Flag{&TNodo::Enable_AN}},
    {&Access_Number, Number{&TNodo::Access_Number}},
    {&MBus_Type, Low_Bits{&TNodo::MBus_Type}, MBus_Lists::MBus_Type_Wired},
    {&wMBus_ManID, Text{&TNodo::wMBus_ManID}},
    {&wMBus_Add, Text{&TNodo::wMBus_Add}},
    {&wMBus_Ver, Text{&TNodo::wMBus_Ver}},
    {&wMBus_DevType, Text{&TNodo::wMBus_DevType}},
    {&wMBus_En_Key, Flag{&TNodo::wMBus_En_Key}},
    {&wMBus_Keys[0], Key_Bytes{&TNodo::wMBus_Key}},
    {&wMBus_Enable_RSSI, Flag{&TNodo::Enable_RSSI}},
    {&wMBus_RSSI, Number{&TNodo::RSSI}},
};
}  // namespace Nodo

// Attributes of "Variabile".
namespace Variabile {
inline const QString Enable = QStringLiteral("Enable");
inline const QString Desc = QStringLiteral("Desc");
inline const QString Type = QStringLiteral("Type");
inline const QString Fun_Field = QStringLiteral("Fun_Field");
inline const QString Dim = QStringLiteral("Dim");
inline const QString Unit = QStringLiteral("Unit");
inline const QString PositionData = QStringLiteral("PositionData");
inline const QString StoNumber = QStringLiteral("StoNumber");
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

// Written by the scan for the converter, not read by the editor, which drops them on save.
inline const QString BACnet_EngUnits = QStringLiteral("BACnet_EngUnits");
inline const QString BACnet_DataType = QStringLiteral("BACnet_DataType");
inline const QString ModScale = QStringLiteral("ModScale");
inline const QString SWAP = QStringLiteral("SWAP");

// A variable as the editor writes and reads it, in the order written.
using Attribute = MBus_File::Attribute<Exact_Flag<TVariabile>, Required<TVariabile>, Number<TVariabile>,
                                       Low_Bits<TVariabile, quint8>, Low_Bits<TVariabile, quint16>,
                                       Unsigned<TVariabile>, Text<TVariabile>>;
inline constexpr Attribute Attributes[] = {
    {&Enable, Exact_Flag{&TVariabile::Enable}},
    {&Desc, Text{&TVariabile::Description}},
    {&Type, Required{&TVariabile::Type_Of_Data}},
    {&Fun_Field, Required{&TVariabile::Function_Field}},
    {&Dim, Required{&TVariabile::Dimension}},
    {&Unit, Number{&TVariabile::Unita}},
    {&PositionData, Number{&TVariabile::PositionData}},
    {&StoNumber, Unsigned{&TVariabile::Storage_Number}},
    {&Tariff, Number{&TVariabile::Tariff}},
    {&VIFE, Low_Bits{&TVariabile::VIFE}},
    {&BCDtoINT, Exact_Flag{&TVariabile::BCDtoINT}},
    {&VIF_ASCII, Text{&TVariabile::VIF_ASCII}},
    {&Length, Number{&TVariabile::Length}},
    {&Conv_Float, Exact_Flag{&TVariabile::Conv_Float}},
    {&Force_Int32, Exact_Flag{&TVariabile::Force_Int32}},
    {&TP_Mod_Regs, Exact_Flag{&TVariabile::TP_Mod_Regs}},
    {&TP_Mod_Year, Number{&TVariabile::TP_Mod_Year}},
    {&Position, Low_Bits{&TVariabile::Position}, 1},
    {&Post_Operation, Low_Bits{&TVariabile::Post_Operation}},
};
}  // namespace Variabile

}  // namespace MBus_File
