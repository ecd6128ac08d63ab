#pragma once
// The M-Bus network page: a tree of nodes and variables on the left, a node page and a variable
// page on the right. Each showing rebuilds the network from "M_Bus.xml"; the page changes it one
// node or one variable at a time, each checked when added or changed, copies and pastes nodes
// and variables through the new node ID dialog, imports another network file at once, and
// writes "M_Bus.xml" on OK without further checks.
//
// The tree shows the lists themselves: a row gives its node or variable, whose place in the lists
// the checks are told (Selection).

#include <QPersistentModelIndex>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "Controls.h"
#include "FormFrame.h"
#include "MBus_Checks.h"
#include "MBus_File.h"
#include "MBus_Network.h"
#include "ULanguage.h"

class QGroupBox;
class QMenu;
class QAction;
class QTabWidget;
class QTreeView;
class TFNewIDNode;
namespace platform {
template <class Record>
class RecordTree;
}

// A row of the network's tree: its root (the network), a node or a variable.
using MBusTreeRecord = std::variant<std::monostate, TNodi*, TNodo*, TVariabile*>;

class TFMeter_Bus : public FramedForm {
  Q_OBJECT
 public:
  explicit TFMeter_Bus(QWidget* parent = nullptr);
  static DefaultTextBlock defaultTexts();

  void FormShow() override;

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
  QPersistentModelIndex NODE_ORIG;     // the root's row, "M-Bus Network"
  QPersistentModelIndex NODE_ID;       // the row of the selection's node
  QPersistentModelIndex SELECT_NODE;   // the selected node's or variable's row
  MBus_Selection Selection;            // IND_NODO, IND_VAR
  std::optional<TVariabile> Copy_Var;  // the clipboards, kept for the whole run
  std::optional<TNodo> Copy_Node;
  bool Is_Change = false;

  // Tree and pages.
  QTreeView* TW = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QAction* CopyVariable1 = nullptr;
  QAction* PasteVariable1 = nullptr;
  QAction* CopyNode1 = nullptr;
  QAction* PasteNode1 = nullptr;
  QAction* DeleteItem1 = nullptr;
  QTabWidget* AdvPageControl1 = nullptr;
  QWidget* AdvTabSheet1 = nullptr;  // nodes
  QWidget* AdvTabSheet2 = nullptr;  // variables
  // The frame's Btn_ImportNet beside OK and Cancel, and LbButton1 ("SCAN DEVICE") and LbButton3
  // ("SCAN VARIABLES"), never shown.

  // Node page, common head.
  QCheckBox* CB_Node_En = nullptr;
  QLabel* Label2 = nullptr;
  platform::Edit* E_New_Node_Desc = nullptr;
  QLabel* L_MBus_Type = nullptr;
  platform::ComboBox* CB_MBus_Type = nullptr;
  // Node on wires.
  QWidget* wiredColumn = nullptr;
  QRadioButton* RB_ID_Primary = nullptr;
  platform::Edit* E_New_Node_ID_Pri = nullptr;
  QRadioButton* RB_ID_Secondary = nullptr;
  platform::Edit* E_New_Node_ID_Sec = nullptr;
  QCheckBox* CB_Node_State = nullptr;
  platform::Edit* E_Node_State = nullptr;
  QCheckBox* CB_Ident_Num = nullptr;
  platform::Edit* E_Iden = nullptr;
  QCheckBox* CB_BCDtoINT_IN = nullptr;
  QLabel* Label17 = nullptr;
  platform::ComboBox* CB_Swap_IN = nullptr;
  QCheckBox* CB_SND_NKE = nullptr;
  QCheckBox* CB_Reset_App = nullptr;
  QLabel* Label20 = nullptr;
  platform::ComboBox* CB_Var_Type = nullptr;
  QLabel* Label1 = nullptr;
  platform::ComboBox* CB_Cut_After = nullptr;
  QLabel* Label25 = nullptr;
  // Wireless node.
  QWidget* P_wMBus_Node = nullptr;
  QLabel* Label29 = nullptr;
  platform::Edit* E_wMBus_ManID = nullptr;
  QLabel* Label30 = nullptr;
  platform::Edit* E_wMBus_Add = nullptr;
  QLabel* Label31 = nullptr;
  platform::Edit* E_wMBus_Ver = nullptr;
  QLabel* Label32 = nullptr;
  platform::Edit* E_wMBus_DevType = nullptr;
  QCheckBox* CB_wMBus_EnKey = nullptr;
  std::array<QLabel*, 16> L_wMBus_K{};          // "Key 1" to "Key 16"
  std::array<platform::Edit*, 16> E_wMBus_K{};  // E_wMBus_K1 to E_wMBus_K16, shown masked
  QCheckBox* CB_wMBus_Node_State = nullptr;
  platform::Edit* E_wMBus_NodeState = nullptr;
  QCheckBox* CB_wMBus_Ident_Num = nullptr;
  platform::Edit* E_wMBus_Ident = nullptr;
  QCheckBox* CB_wMBus_RSSI = nullptr;
  platform::Edit* E_wMBus_RSSI = nullptr;
  QCheckBox* CB_wMBus_Access_Number = nullptr;
  platform::Edit* E_wMBus_Access_Number = nullptr;
  QCheckBox* CB_wMBus_Conv_BCD = nullptr;
  QLabel* Label51 = nullptr;
  platform::ComboBox* CB_wMBus_Swap_Ident = nullptr;
  QLabel* Label52 = nullptr;
  platform::ComboBox* CB_wMBus_VarList = nullptr;
  // Both kinds.
  QCheckBox* CB_Manu_Spec_Data = nullptr;
  platform::Edit* E_Manu_Spec_Data = nullptr;
  QLabel* Label27 = nullptr;
  platform::Edit* E_MSD_Length = nullptr;
  QLabel* Label28 = nullptr;
  platform::Edit* E_MSD_Offset = nullptr;
  QCheckBox* CB_Access_Number = nullptr;  // node on wires only
  platform::Edit* E_Access_Number = nullptr;
  QPushButton* btn_Add_Node = nullptr;

  // Variable page.
  QCheckBox* CB_Var_En = nullptr;
  QLabel* Label3 = nullptr;
  platform::Edit* E_New_Var_Desc = nullptr;
  QLabel* Label4 = nullptr;
  platform::ComboBox* CB_Var_ToD = nullptr;
  QLabel* Label14 = nullptr;
  platform::Edit* E_VIF_ASCII = nullptr;
  QLabel* Label6 = nullptr;
  platform::ComboBox* CB_Var_FF = nullptr;
  QLabel* Label7 = nullptr;
  platform::ComboBox* CB_Var_Dim = nullptr;
  QLabel* Label13 = nullptr;
  platform::Edit* E_Length = nullptr;
  QLabel* Label9 = nullptr;
  platform::ComboBox* CB_Var_Unit = nullptr;
  QLabel* Label10 = nullptr;
  platform::Edit* E_Sto_Num = nullptr;
  QLabel* Label11 = nullptr;
  platform::Edit* E_Tariff = nullptr;
  QLabel* Label12 = nullptr;
  platform::ComboBox* CB_VIFE = nullptr;
  QLabel* Label8 = nullptr;
  platform::Edit* E_Var_MR = nullptr;
  QGroupBox* GroupBox4 = nullptr;
  QCheckBox* CB_TP_MR = nullptr;
  QLabel* Label18 = nullptr;
  platform::Edit* E_TP_Year = nullptr;
  QLabel* Label19 = nullptr;
  platform::Edit* ST_TP_Month = nullptr;
  QLabel* Label21 = nullptr;
  platform::Edit* ST_TP_Day = nullptr;
  QLabel* Label22 = nullptr;
  platform::Edit* ST_TP_Hour = nullptr;
  QLabel* Label23 = nullptr;
  platform::Edit* ST_TP_Min = nullptr;
  QLabel* Label53 = nullptr;
  platform::Edit* ST_TP_Sec = nullptr;
  QCheckBox* CB_BCDtoINT = nullptr;
  QCheckBox* CB_Float = nullptr;
  QCheckBox* CB_Force_Int32 = nullptr;
  QLabel* L_PostOpe = nullptr;
  platform::ComboBox* CB_PostOpe = nullptr;
  QLabel* Label24 = nullptr;
  platform::Edit* E_Position = nullptr;
  QPushButton* btn_Add_Var = nullptr;

 private:
  // One line of a page: up to three controls side by side.
  struct Line {
    QWidget* first;
    QWidget* second = nullptr;
    QWidget* third = nullptr;
  };

  void buildContent() override;
  void frameBuilt() override;
  void textsApplied() override;
  void createTreeAndTabs();
  void createNodePage();
  void createVariablePage();
  void connectHandlers();
  static int placeLines(const std::vector<Line>& lines, int top);

  MBus_Checks checks() const { return {Nodi_List, Selection}; }
  bool nodeSelected() const { return Selection.IND_NODO >= 0 && Selection.IND_VAR < 0; }
  bool variableSelected() const { return Selection.IND_VAR >= 0; }
  TNodo* selectedNode();

  // The tree shows the network from the top again once `change` has changed it.
  void rebuildTree(const std::function<void()>& change);
  void createTree();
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
  platform::RecordTree<MBusTreeRecord>* tree_ = nullptr;
  bool treeShown_ = false;  // the root stands from the showing to OK
};
