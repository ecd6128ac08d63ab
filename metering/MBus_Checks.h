#pragma once
// The checks that keep an M-Bus network consistent: those of the editor's node and variable
// pages, run when ADD or MODIFY is pressed, the two address-uniqueness checks and the Modbus
// register clash check that the variable page and the new node ID dialog call.
//
// The checks read the texts of the fields as the user typed them, so they see what will be
// stored. A text that is not an integer counts as -1 and fails every range. Each failure is
// shown in an error box with its text from the text table; a check answers false after the
// first failure unless said otherwise.

#include <QString>
#include <array>

#include "MBus_Network.h"

// The node page's fields, as typed, when ADD NODE or MODIFY NODE is pressed.
struct Node_Page_Texts {
  int MBus_Type = MBus_Lists::MBus_Type_Wired;  // index of CB_MBus_Type
  // A node on wires.
  bool Primary_Selected = true;  // RB_ID_Primary, else RB_ID_Secondary
  QString Node_ID_Pri;
  QString Node_ID_Sec;
  bool Node_State_Checked = false;
  QString Node_State;
  bool Ident_Num_Checked = false;
  QString Ident_Num;
  bool Access_Number_Checked = false;
  QString Access_Number;
  // A wireless node; its registers are tested whether or not their boxes are checked.
  QString wMBus_ManID;
  QString wMBus_Add;
  QString wMBus_Ver;
  QString wMBus_DevType;
  bool Key_Enabled = false;
  std::array<QString, 16> Key;
  QString wMBus_Node_State;
  QString wMBus_Ident;
  QString wMBus_RSSI;
  QString wMBus_Access_Number;
  // Both kinds.
  bool Manu_Spec_Checked = false;
  QString Manu_Spec_Data;
  QString MSD_Length;
  QString MSD_Offset;
};

// The variable page's fields, as typed, when ADD VARIABLE or MODIFY VARIABLE is pressed.
struct Variable_Page_Texts {
  QString Var_MR;  // Position Data, the variable's register
  QString Sto_Num;
  QString Tariff;
  int Dimension = 0;  // index of CB_Var_Dim
  QString Length;
  int Type_Of_Data = 0;     // index of CB_Var_ToD
  bool TP_Checked = false;  // CB_TP_MR
  QString TP_Year;
  QString Position;
};

// The node and variable that the editor's tree has selected: the node of the selection (-1 for
// none) and the selected variable in it (-1 when a node, the root or nothing is selected).
struct MBus_Selection {
  int IND_NODO = -1;
  int IND_VAR = -1;
};

class MBus_Checks {
 public:
  // Both must outlive the object; the checks see the network and the selection as they are.
  MBus_Checks(const TNodi& nodes, const MBus_Selection& selection) : nodes_(nodes), selection_(selection) {}

  bool Controllo_Dati_New_Nodo(const Node_Page_Texts& page) const;
  // New: true for ADD VARIABLE, false for MODIFY VARIABLE (the selected variable is then left
  // out of the clash check).
  bool Controllo_Dati_New_Var(const Variable_Page_Texts& page, bool New) const;

  // True when no other node uses the address of the kind (0 primary, 1 secondary), as the page
  // compares: the node being changed is skipped, the node of a selected variable is compared
  // whatever its type, every other node only when it is on wires.
  bool Check_Node_ID(qint64 address, int kind) const;
  // The same for the paste dialog: every node is compared.
  bool Check_Node_ID2(qint64 address, int kind) const;

  // Whether the variable register R, a second register S (0 for none) or the time point block
  // starting at T (0 for none) clashes with the registers of the enabled nodes and variables.
  // Shows the first clash met in network order and answers true then. New = false leaves out
  // the selected variable.
  bool Check_Registers(qint64 R, qint64 S, qint64 T, bool New) const;

 private:
  bool wirelessNodeChecks(const Node_Page_Texts& page) const;
  bool wiredNodeChecks(const Node_Page_Texts& page, bool& addressFree, qint64& nodeState,
                       qint64& identNum) const;
  bool manufacturerDataChecks(const Node_Page_Texts& page, qint64 nodeState, qint64 identNum,
                              qint64& manufacturer) const;
  bool clashesWithNode(const TNodo& node, qint64 R, qint64 S, qint64 T) const;
  bool clashesWithVariable(const TNodo& node, const TVariabile& variable, qint64 R, qint64 S, qint64 T) const;

  const TNodi& nodes_;
  const MBus_Selection& selection_;
};
