#pragma once
// The M-Bus network page: a tree of nodes and variables on the left, a node page and a variable
// page on the right. Each showing rebuilds the network from "M_Bus.xml"; the page changes it one
// node or one variable at a time, each checked when added or changed, copies and pastes nodes
// and variables through the new node ID dialog, imports another network file at once, and
// writes "M_Bus.xml" on OK without further checks.
//
// The tree's items stand in the order of the lists: the page finds a node or a variable by the
// position of its item.

#include <QTreeWidget>
#include <optional>
#include <vector>

#include "Controls.h"
#include "Form.h"
#include "MBus_Checks.h"
#include "MBus_Network.h"
#include "ULanguage.h"

class QGroupBox;
class QMenu;
class QAction;
class QTabWidget;
class TFNewIDNode;

class TFMeter_Bus : public platform::Form {
  Q_OBJECT
 public:
  explicit TFMeter_Bus(QWidget* parent = nullptr);
  static DefaultTextBlock defaultTexts();

  void FormShow() override;
  void Set_Lang();

  // Handlers.
  void TWClick();  // also the tree's change of selection (TWChange)
  void btn_Add_NodeClick();
  void btn_Add_VarClick();
  void CB_MBus_TypeChange();
  void CB_Var_ToDChange();  // also the change of CB_VIFE
  void CB_Var_DimChange();
  void E_TP_YearChange();
  void btn_Delete_ItemClick();  // the popup's "Delete Item" (DeleteItem1Click)
  void LbButton2Click();        // OK
  void LbButton4Click();        // Cancel
  void CopyVariable1Click();
  void PasteVariable1Click();
  void CopyNode1Click();
  void PasteNode1Click();
  void Btn_ImportNetClick();

  // Routines.
  void Aggiorna_Label();
  void Sposta_Oggetti_Var(int varListType);
  void Nodes_Move_Elements();
  void Select_Width_ComboBox(platform::ComboBox* box, int extra);

  // The dialog that gives a pasted copy its new address and registers (set by the main block).
  TFNewIDNode* FNewIDNode = nullptr;

  // State.
  TNodi Nodi_List;
  QTreeWidgetItem* NODE_ORIG = nullptr;    // the root, "M-Bus Network"
  QTreeWidgetItem* NODE_ID = nullptr;      // the item of the selection's node
  QTreeWidgetItem* SELECT_NODE = nullptr;  // the selected node or variable item
  MBus_Selection Selection;                // IND_NODO, IND_VAR
  std::optional<TVariabile> Copy_Var;      // the clipboards, kept for the whole run
  std::optional<TNodo> Copy_Node;
  bool Is_Change = false;

  // Frame.
  QWidget* P_Title;
  QLabel* L_SW_Code;
  QLabel* L_SW_Desc;
  QTreeWidget* TW;
  QMenu* PopupMenu1;
  QAction* CopyVariable1;
  QAction* PasteVariable1;
  QAction* CopyNode1;
  QAction* PasteNode1;
  QAction* DeleteItem1;
  QTabWidget* AdvPageControl1;
  QWidget* AdvTabSheet1;  // nodes
  QWidget* AdvTabSheet2;  // variables
  QWidget* P_Button;
  QPushButton* Btn_OK;
  QPushButton* Btn_Cancel;
  QPushButton* Btn_ImportNet;
  QPushButton* LbButton1;  // "SCAN DEVICE", never shown
  QPushButton* LbButton3;  // "SCAN VARIABLES", never shown

  // Node page, common head.
  QCheckBox* CB_Node_En;
  QLabel* Label2;
  platform::Edit* E_New_Node_Desc;
  QLabel* L_MBus_Type;
  platform::ComboBox* CB_MBus_Type;
  // Node on wires.
  QWidget* wiredColumn;
  QRadioButton* RB_ID_Primary;
  platform::Edit* E_New_Node_ID_Pri;
  QRadioButton* RB_ID_Secondary;
  platform::Edit* E_New_Node_ID_Sec;
  QCheckBox* CB_Node_State;
  platform::Edit* E_Node_State;
  QCheckBox* CB_Ident_Num;
  platform::Edit* E_Iden;
  QCheckBox* CB_BCDtoINT_IN;
  QLabel* Label17;
  platform::ComboBox* CB_Swap_IN;
  QCheckBox* CB_SND_NKE;
  QCheckBox* CB_Reset_App;
  QLabel* Label20;
  platform::ComboBox* CB_Var_Type;
  QLabel* Label1;
  platform::ComboBox* CB_Cut_After;
  QLabel* Label25;
  // Wireless node.
  QWidget* P_wMBus_Node;
  QLabel* Label29;
  platform::Edit* E_wMBus_ManID;
  QLabel* Label30;
  platform::Edit* E_wMBus_Add;
  QLabel* Label31;
  platform::Edit* E_wMBus_Ver;
  QLabel* Label32;
  platform::Edit* E_wMBus_DevType;
  QCheckBox* CB_wMBus_EnKey;
  std::array<QLabel*, 16> L_wMBus_K;          // "Key 1" to "Key 16"
  std::array<platform::Edit*, 16> E_wMBus_K;  // E_wMBus_K1 to E_wMBus_K16, shown masked
  QCheckBox* CB_wMBus_Node_State;
  platform::Edit* E_wMBus_NodeState;
  QCheckBox* CB_wMBus_Ident_Num;
  platform::Edit* E_wMBus_Ident;
  QCheckBox* CB_wMBus_RSSI;
  platform::Edit* E_wMBus_RSSI;
  QCheckBox* CB_wMBus_Access_Number;
  platform::Edit* E_wMBus_Access_Number;
  QCheckBox* CB_wMBus_Conv_BCD;
  QLabel* Label51;
  platform::ComboBox* CB_wMBus_Swap_Ident;
  QLabel* Label52;
  platform::ComboBox* CB_wMBus_VarList;
  // Both kinds.
  QCheckBox* CB_Manu_Spec_Data;
  platform::Edit* E_Manu_Spec_Data;
  QLabel* Label27;
  platform::Edit* E_MSD_Length;
  QLabel* Label28;
  platform::Edit* E_MSD_Offset;
  QCheckBox* CB_Access_Number;  // node on wires only
  platform::Edit* E_Access_Number;
  QPushButton* btn_Add_Node;

  // Variable page.
  QCheckBox* CB_Var_En;
  QLabel* Label3;
  platform::Edit* E_New_Var_Desc;
  QLabel* Label4;
  platform::ComboBox* CB_Var_ToD;
  QLabel* Label14;
  platform::Edit* E_VIF_ASCII;
  QLabel* Label6;
  platform::ComboBox* CB_Var_FF;
  QLabel* Label7;
  platform::ComboBox* CB_Var_Dim;
  QLabel* Label13;
  platform::Edit* E_Length;
  QLabel* Label9;
  platform::ComboBox* CB_Var_Unit;
  QLabel* Label10;
  platform::Edit* E_Sto_Num;
  QLabel* Label11;
  platform::Edit* E_Tariff;
  QLabel* Label12;
  platform::ComboBox* CB_VIFE;
  QLabel* Label8;
  platform::Edit* E_Var_MR;
  QGroupBox* GroupBox4;
  QCheckBox* CB_TP_MR;
  QLabel* Label18;
  platform::Edit* E_TP_Year;
  QLabel* Label19;
  platform::Edit* ST_TP_Month;
  QLabel* Label21;
  platform::Edit* ST_TP_Day;
  QLabel* Label22;
  platform::Edit* ST_TP_Hour;
  QLabel* Label23;
  platform::Edit* ST_TP_Min;
  QLabel* Label53;
  platform::Edit* ST_TP_Sec;
  QCheckBox* CB_BCDtoINT;
  QCheckBox* CB_Float;
  QCheckBox* CB_Force_Int32;
  QLabel* L_PostOpe;
  platform::ComboBox* CB_PostOpe;
  QLabel* Label24;
  platform::Edit* E_Position;
  QPushButton* btn_Add_Var;

 private:
  // One line of a page: up to three controls side by side.
  struct Line {
    QWidget* first;
    QWidget* second = nullptr;
    QWidget* third = nullptr;
  };

  void createFrame();
  void createNodePage();
  void createVariablePage();
  void connectHandlers();
  static int placeLines(const std::vector<Line>& lines, int top);

  MBus_Checks checks() const { return {Nodi_List, Selection}; }
  bool nodeSelected() const { return Selection.IND_NODO >= 0 && Selection.IND_VAR < 0; }
  bool variableSelected() const { return Selection.IND_VAR >= 0; }
  TNodo* selectedNode();

  void rebuildTree();
  QTreeWidgetItem* addNodeItem(const TNodo& node, const QString& text);
  static QString nodeText(const TNodo& node);
  static QString variableText(const TVariabile& variable);
  void updateButtonCaptions();
  void updatePasteItems();

  void showNode(const TNodo& node);
  void showVariable(const TVariabile& variable);
  void resetVariable();
  Node_Page_Texts nodeTexts() const;
  Variable_Page_Texts variableTexts() const;
  std::optional<TNodo> nodeFromPage(const TNodo& base) const;
  TVariabile variableFromPage(const TVariabile& base) const;
  QString typedAddress() const;

  bool nodeButtonModifies_ = false;
  bool variableButtonModifies_ = false;
};
