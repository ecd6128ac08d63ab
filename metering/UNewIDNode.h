#pragma once
// The new node ID dialog: the M-Bus network page shows it when a copied node or variable is
// pasted, so that the copy gets a new node address and new Modbus registers, checked against
// the network before the page inserts it. Its fields keep what was typed in them from one
// showing to the next; the page overwrites those it fills. They are made at the first showing,
// or when the page first fills them.

#include "ColumnGrid.h"
#include "Controls.h"
#include "FormFrame.h"
#include "GridTable.h"
#include "MBus_Network.h"
#include "ULanguage.h"

class TFNewIDNode : public FramedForm {
  Q_OBJECT
 public:
  // Form_Type: what is pasted.
  static constexpr int Paste_Wired_Node = 1;
  static constexpr int Paste_Variable = 2;
  static constexpr int Paste_Wireless_Node = 3;
  // The three grid rows of each variable, in order.
  static constexpr int Register_Row = 0;
  static constexpr int Re_Scale_Row = 1;
  static constexpr int Time_Point_Row = 2;

  explicit TFNewIDNode(QWidget* parent = nullptr);
  static DefaultTextBlock defaultTexts();

  void FormShow() override;
  void LbButton2Click();  // OK: the checks, then the dialog closes with OK
  void Btn_CancelClick();

  // One group of three rows per variable: its register and its time point register from the
  // copy, the "Modbus Re Scale" cell as it last was.
  void setVariables(const std::vector<TVariabile>& variables);
  // The number in the "Index" column of a row of a group (valid after OK).
  int groupRegister(int group, int row) const;

  int Form_Type = Paste_Wired_Node;
  const TNodi* Network = nullptr;  // the page's network, which the copy must not clash with

  QWidget* Panel1 = nullptr;
  QRadioButton* RB_ID_Primary = nullptr;
  platform::Edit* E_New_Node_ID_Pri = nullptr;
  QRadioButton* RB_ID_Secondary = nullptr;
  platform::Edit* E_New_Node_ID_Sec = nullptr;
  QLabel* L_wMBus_Add = nullptr;
  platform::Edit* E_wMBus_Add = nullptr;
  QLabel* Label2 = nullptr;
  platform::Edit* E_MR_NodeState = nullptr;
  QLabel* Label3 = nullptr;
  platform::Edit* E_MR_IdentNum = nullptr;
  QLabel* L_wMBus_RSSI = nullptr;
  platform::Edit* E_wMBus_RSSI = nullptr;
  QLabel* Label4 = nullptr;
  TableGrid ASG_MR_Var;

 private:
  void buildContent() override;
  void frameBuilt() override;
  void layOut();
  int groupCount() const { return (ASG_MR_Var->rowCount() - 1) / 3; }
  bool nodeFieldsAreNumbers() const;

  // The address label's caption, texted at creation only: it keeps the language of start-up.
  const QString addressCaption_;
};
