#pragma once
// The M-Bus network of a project: an ordered list of nodes (meters on the M-Bus wires or
// wireless M-Bus meters), each with an ordered list of variables, and the file "M_Bus.xml" that
// keeps it. The classes belong to the network editor's unit UMeter_Bus; they stand apart from
// the page so that the checks, the new node ID dialog and the scan use them without widgets.
//
// The order of the lists is the order of the file and of the editor's tree; the checks name the
// node or the variable in hand by its index.
//
// Register footprint: the node state, identification number, RSSI and access number each take
// the one register their field names, as do the start of the manufacturer-specific data and a
// variable's value (its dimension does not widen it); a time point block takes six: year at
// TP_Mod_Year, then month, day, hour, minute and second.

#include <QString>
#include <array>
#include <vector>

#include "Error.h"
#include "MBus_Lists.h"

// One variable of a node. Every field starts at 0, false or empty.
struct TVariabile {
  bool Enable = false;  // only enabled variables take part in the register clash check
  QString Description;
  qint32 Type_Of_Data = 0;    // index into MBus_Lists::Type_Of_Data_Items()
  qint32 Function_Field = 0;  // index into MBus_Lists::Function_Field_Items()
  qint32 Dimension = 0;       // index into MBus_Lists::Dimension_Items()
  qint32 Unita = 0;           // unit number
  qint32 PositionData = 0;    // Modbus register that receives the value
  quint32 Storage_Number = 0;
  qint32 Tariff = 0;
  quint8 VIFE = 0;  // index into MBus_Lists::VIFE_Items(); 255 for none
  bool BCDtoINT = false;
  qint32 Length = 0;  // of a value whose dimension is "Variable Length"
  QString VIF_ASCII;  // of a variable whose type of data is "VIF is in ASCII"
  bool Conv_Float = false;
  bool Force_Int32 = false;
  bool TP_Mod_Regs = false;   // the time point value takes its own block of six registers
  qint32 TP_Mod_Year = 0;     // first register (year) of that block
  quint16 Position = 0;       // place in the node's answer, when variables are found "By Position"
  quint8 Post_Operation = 0;  // index into MBus_Lists::Post_Operation_Items()

  static constexpr int Time_Point_Registers = 6;
  // Whether `reg` lies in this variable's time point block (false when it has none).
  bool inTimePointBlock(qint64 reg) const {
    return TP_Mod_Regs && reg >= TP_Mod_Year && reg < qint64(TP_Mod_Year) + Time_Point_Registers;
  }

  friend bool operator==(const TVariabile&, const TVariabile&) = default;
};

// One M-Bus node. Every field starts at 0, false or empty; the node owns its variables.
struct TNodo {
  bool Enable = false;  // only enabled nodes take part in the register clash check
  QString Description;
  qint32 Node_Pri = 0;  // primary M-Bus address of a node on wires
  qint32 Node_Sec = 0;  // secondary M-Bus address of a node on wires
  bool Send_SNK = false;
  bool Reset_App = false;
  std::vector<TVariabile> Var_List;
  bool Enable_NS = false;
  qint32 Node_State = 0;  // register of the node state
  bool Enable_IN = false;
  qint32 Ident_Num = 0;  // register of the identification number
  bool BCDtoINT_IN = false;
  qint32 Swap_Ident = 0;     // index into MBus_Lists::Swap_Ident_Items()
  quint8 Node_ID_Type = 0;   // 0: addressed by Node_Pri, otherwise by Node_Sec
  quint8 Var_List_Type = 0;  // index into MBus_Lists::Var_List_Items()
  quint8 Cut_After = 0;      // frames read: Cut_After + 1
  bool Enable_MS = false;
  qint32 Manufacturer_Spec = 0;  // first register of the manufacturer-specific data
  quint8 MSD_Length = 0;
  quint8 MSD_Offset = 0;
  quint8 MBus_Type = 0;  // MBus_Lists::MBus_Type_Wireless or MBus_Type_Wired
  // A wireless node's identity and key, each as typed.
  QString wMBus_ManID;
  QString wMBus_Add;
  QString wMBus_Ver;
  QString wMBus_DevType;
  bool wMBus_En_Key = false;
  std::array<QString, 16> wMBus_Key;  // element k - 1 holds key byte k
  bool Enable_RSSI = false;
  qint32 RSSI = 0;  // register of the received signal strength
  bool Enable_AN = false;
  qint32 Access_Number = 0;  // register of the access number
  // The address as typed when the network page last added or changed the node, which its tree
  // shows until the page reads the file again; empty for a node read from the file. Never
  // written.
  QString shownAddress;

  bool isWireless() const { return MBus_Type == MBus_Lists::MBus_Type_Wireless; }
  bool bySecondary() const { return Node_ID_Type != 0; }
  // The address of kind 0 (primary) or 1 (secondary).
  qint32 address(int kind) const { return kind == 0 ? Node_Pri : Node_Sec; }

  friend bool operator==(const TNodo&, const TNodo&) = default;
};

using TNodi = std::vector<TNodo>;

// The network of the "M_Bus.xml" at `path`: empty when the file does not exist; the file error
// when it cannot be read whole (larger than MBus_File::Max_File_Bytes, not well-formed, not
// beginning with its root element, a variable without its type of data, function field or
// dimension, or more nodes and variables than could be saved again within the bound), so that
// nothing half read is ever saved over it.
platform::Result<TNodi> Read_MBus_Network(const QString& path);
// The same from the file's bytes; the error names the defect alone.
platform::Result<TNodi> Parse_MBus_Network(const QByteArray& bytes);

// Writes the network whole, or leaves the old file as it was; a network whose file would pass
// MBus_File::Max_File_Bytes is not written, so every file written can be opened again. The file
// is readable by its owner only, since it holds the nodes' keys.
platform::Error Write_MBus_Network(const QString& path, const TNodi& nodes);
