// The new node ID dialog and the page's copy and paste: the dialog's modes, its ranges and
// clash checks, and what a completed paste adds to the network.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTreeView>
#include <functional>

#include "Form.h"
#include "MeteringForms.h"
#include "TestSupport.h"
#include "UComon.h"
#include "UMeter_Bus.h"
#include "UNewIDNode.h"

namespace {

// The registers 10, 11, 20, 30, 40, 41, 42 and 100 and the primary addresses 5 and 7 are in use
// here, so the tests know which values are taken.
const char* const Network_File = R"(<M-Bus_Network>
<Nodo Descrizione="Heat" ID_Primary="5" Node_State="10" Ident_Num="11">
  <Variabile Enable="1" Desc="Energy" Type="20" Fun_Field="0" Dim="2" PositionData="20" TP_Mod_Regs="1" TP_Mod_Year="100"/>
  <Variabile Enable="1" Desc="Power" Type="6" Fun_Field="0" Dim="2" PositionData="30"/>
</Nodo>
<Nodo MBus_Type="0" Descrizione="Radio" ID_Primary="7" wMBus_Add="0x11223344" Node_State="40" Ident_Num="41" wMBus_RSSI="42"/>
</M-Bus_Network>)";

// Stands in for the dialog loop while it lives: `act` plays the user on the dialog.
class DialogUser {
 public:
  // The cast holds as long as the new node ID dialog is the one form shown while a DialogUser
  // lives. The handler captures this, so the object must stay where it was built. The page gets
  // back the modalResult that the dialog has after act, so act has to press OK or Cancel to
  // produce one.
  explicit DialogUser(std::function<void(TFNewIDNode&)> act) {
    previous_ = platform::setModalHandler([act = std::move(act), this](platform::Form& form) {
      ++showings;
      act(static_cast<TFNewIDNode&>(form));
      return form.modalResult();
    });
  }
  ~DialogUser() { platform::setModalHandler(std::move(previous_)); }
  int showings = 0;

 private:
  platform::ModalHandler previous_;
};

// Opens the page on Network_File before each test and hands it the dialog that its pastes show. A
// test selects an item, copies it, then pastes with a DialogUser alive, whose act fills the dialog
// through setIndex() and pressOk().
class Paste : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Set_Default_Texts(registeredTexts(kMeteringForms));
    Load_Text_Table();
  }
  void SetUp() override {
    File_M_Bus = dir.filePath(QStringLiteral("M_Bus.xml"));
    writeFileBytes(File_M_Bus, Network_File);
    page.FNewIDNode = &dialog;
    page.FormShow();
    ASSERT_TRUE(messages.messages().empty());
  }
  void TearDown() override { File_M_Bus.clear(); }

  void select(int node, int variable = -1) {
    const QModelIndex item = treeRow(page.NODE_ORIG, node);
    page.TW->setCurrentIndex(variable >= 0 ? treeRow(item, variable) : item);
  }
  // Column 1 holds the values and row 0 the heading. Each variable takes three rows, register,
  // re-scale and time point, so the second variable's register is in row 4.
  void setIndex(int row, const char* text) { dialog.ASG_MR_Var->setCell(1, row, QString::fromLatin1(text)); }
  // Presses OK in the dialog; the messages it shows, joined.
  QString pressOk() {
    // Cleared first, so an empty result means that this press was accepted.
    messages.clear();
    dialog.LbButton2Click();
    return messages.texts().join(u'|');
  }

  QTemporaryDir dir;
  MessageRecorder messages;
  TFMeter_Bus page;
  TFNewIDNode dialog;
};

TEST_F(Paste, EachModeLaysOutItsFields) {
  struct Case {
    int mode;
    const char* caption;
    const char* title;
    bool panel, address, wireless;
  } cases[] = {
      {1, "New Node ID", "Select the ID of the New Node", true, true, false},
      {2, "New Variable", "Select the new Registers for the Variable", false, false, false},
      {3, "New Node ID", "Select the ID of the New Node", true, false, true},
  };
  for (const Case& c : cases) {
    dialog.Form_Type = c.mode;
    dialog.FormShow();
    EXPECT_EQ(dialog.windowTitle(), QString::fromLatin1(c.caption)) << c.mode;
    EXPECT_EQ(dialog.L_SW_Desc->text(), QString::fromLatin1(c.title)) << c.mode;
    // isHidden() reads the widget's own state, so the layout can be checked without the dialog
    // being on screen.
    EXPECT_EQ(!dialog.Panel1->isHidden(), c.panel) << c.mode;
    EXPECT_EQ(!dialog.RB_ID_Primary->isHidden(), c.address) << c.mode;
    EXPECT_EQ(!dialog.E_wMBus_Add->isHidden(), c.wireless) << c.mode;
    EXPECT_EQ(!dialog.E_wMBus_RSSI->isHidden(), c.wireless) << c.mode;
    EXPECT_EQ(!dialog.E_MR_NodeState->isHidden(), c.panel) << c.mode;
  }
}

TEST_F(Paste, APastedVariableGetsTheDialogsRegistersAtTheEndOfTheSelectedNode) {
  select(0, 1);
  page.CopyVariable1Click();
  EXPECT_TRUE(page.PasteVariable1->isEnabled());
  // Edits the original after the copy, to tell a copied value from a link to it: the paste must
  // say "Power" while the clash message names the node's present text.
  page.Nodi_List[0].Var_List[1].Description = QStringLiteral("changed after the copy");

  select(1);
  DialogUser user([this](TFNewIDNode& d) {
    EXPECT_EQ(d.Form_Type, TFNewIDNode::Paste_Variable);
    EXPECT_EQ(d.ASG_MR_Var->rowCount(), 4);
    EXPECT_EQ(d.ASG_MR_Var->cell(0, 1), QStringLiteral("Modbus Register"));
    EXPECT_EQ(d.ASG_MR_Var->cell(0, 2), QStringLiteral("Modbus Re Scale"));
    EXPECT_EQ(d.ASG_MR_Var->cell(0, 3), QStringLiteral("Time Point Register"));
    EXPECT_EQ(d.ASG_MR_Var->cell(1, 1), QStringLiteral("30"));
    EXPECT_EQ(d.ASG_MR_Var->cell(2, 1), QStringLiteral("Power"));
    // At the first paste the re-scale cell is empty.
    EXPECT_EQ(pressOk(), QStringLiteral("Error!! ModBus Register Scale must be between 0 and 59999"));
    // Register 30 was taken at the press above too but was not reported: the clash check waits
    // until the ranges are right.
    setIndex(2, "0");
    EXPECT_EQ(pressOk(), QStringLiteral("Error!! ModBus Register already use in the Node \"Heat\", Variable "
                                        "\"changed after the copy\" (Modbus Register)"));
    // 59999 is the top of the range and free, so it is accepted. The time point value 59995 ends
    // up in TP_Mod_Year.
    setIndex(1, "59999");
    setIndex(3, "59995");
    EXPECT_EQ(pressOk(), QString());
  });
  page.PasteVariable1Click();
  EXPECT_EQ(user.showings, 1);
  ASSERT_EQ(page.Nodi_List[1].Var_List.size(), 1u);
  const TVariabile& pasted = page.Nodi_List[1].Var_List[0];
  EXPECT_EQ(pasted.Description, QStringLiteral("Power"));  // the copy as it was
  EXPECT_EQ(pasted.PositionData, 59999);
  EXPECT_EQ(pasted.TP_Mod_Year, 59995);
  EXPECT_EQ(treeRow(treeRow(page.NODE_ORIG, 1), 0).data().toString(), QStringLiteral("VAR - Power"));
  EXPECT_TRUE(page.Is_Change);

  // The re-scale cell keeps what it last held.
  dialog.setVariables({pasted});
  EXPECT_EQ(dialog.ASG_MR_Var->cell(1, 2), QStringLiteral("0"));
}

TEST_F(Paste, CopyAndPasteRefusalsChangeNothing) {
  page.PasteVariable1Click();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Error! Copy a Variable before"));
  messages.clear();
  // No node is selected right after the showing, which gives another message than a selected node
  // without a selected variable does below.
  page.CopyVariable1Click();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Error! Select a Variable from a Node"));
  select(0);
  messages.clear();
  page.CopyVariable1Click();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Error! Select a Variable"));
  page.TW->setCurrentIndex(page.NODE_ORIG);
  messages.clear();
  page.CopyNode1Click();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Error! Select a Node"));
  EXPECT_FALSE(page.PasteNode1->isEnabled());
  EXPECT_FALSE(page.PasteVariable1->isEnabled());

  // A variable is copied first, so that the refusal below is about the missing target and not
  // about an empty clipboard.
  select(0, 0);
  page.CopyVariable1Click();
  page.TW->setCurrentIndex(page.NODE_ORIG);
  messages.clear();
  page.PasteVariable1Click();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Error! Select a Node where copy the Variable"));

  // A cancelled dialog pastes nothing.
  select(0);
  DialogUser user([](TFNewIDNode& d) { d.Btn_CancelClick(); });
  page.PasteVariable1Click();
  EXPECT_EQ(page.Nodi_List[0].Var_List.size(), 2u);
  // Cancel must leave this off as well, or closing the page would ask about a change that was not
  // made.
  EXPECT_FALSE(page.Is_Change);
}

TEST_F(Paste, AWiredNodeIsPastedAtTheEndWithTheDialogsAddressAndRegisters) {
  select(0, 0);  // a variable selected: its node is copied
  page.CopyNode1Click();
  page.Nodi_List[0].Description = QStringLiteral("changed after the copy");
  select(1);

  DialogUser user([this](TFNewIDNode& d) {
    EXPECT_EQ(d.Form_Type, TFNewIDNode::Paste_Wired_Node);
    // The dialog starts from the copy's own address and registers, which the original still uses,
    // so they clash until the user changes them.
    EXPECT_EQ(d.E_New_Node_ID_Pri->text(), QStringLiteral("5"));
    EXPECT_EQ(d.ASG_MR_Var->rowCount(), 7);
    // The address of any node of that kind is taken, a wireless one's too.
    d.E_New_Node_ID_Pri->setText(QStringLiteral("7"));
    setIndex(2, "0");
    setIndex(5, "0");
    // One press reports the address and both registers together, so the checks do not stop at the
    // first clash.
    EXPECT_EQ(pressOk(),
              QStringLiteral("Error!! ID Node is already used|"
                             "Error!! ModBus Register already use in the Node \"changed after the copy\", "
                             "Variable \"Energy\" (Modbus Register)|"
                             "Error!! ModBus Register already use in the Node \"changed after the copy\", "
                             "Variable \"Power\" (Modbus Register)"));
    EXPECT_EQ(d.modalResult(), platform::ModalResult::None);
    d.E_New_Node_ID_Pri->setText(QStringLiteral("8"));
    d.E_MR_NodeState->setText(QStringLiteral("x"));
    // Rows 1 and 4 are the two registers and row 3 is the first variable's time point, which may
    // be 0. Row 6 keeps what the dialog put there.
    setIndex(1, "200");
    setIndex(3, "0");
    setIndex(4, "300");
    EXPECT_EQ(pressOk(), QStringLiteral("Error!! Modbus Node State must be between 0 and 59999"));
    d.E_MR_NodeState->setText(QStringLiteral("500"));
    d.E_MR_IdentNum->setText(QStringLiteral("501"));
    EXPECT_EQ(pressOk(), QString());
  });
  page.PasteNode1Click();
  ASSERT_EQ(page.Nodi_List.size(), 3u);
  const TNodo& pasted = page.Nodi_List[2];
  EXPECT_EQ(pasted.Description, QStringLiteral("Heat"));
  EXPECT_EQ(pasted.Node_Pri, 8);
  EXPECT_EQ(pasted.Node_State, 500);
  EXPECT_EQ(pasted.Ident_Num, 501);
  ASSERT_EQ(pasted.Var_List.size(), 2u);
  EXPECT_EQ(pasted.Var_List[0].PositionData, 200);
  EXPECT_EQ(pasted.Var_List[0].TP_Mod_Year, 0);
  EXPECT_TRUE(pasted.Var_List[0].TP_Mod_Regs);  // kept from the copy
  EXPECT_EQ(pasted.Var_List[1].PositionData, 300);
  EXPECT_EQ(treeRow(page.NODE_ORIG, 2).data().toString(), QStringLiteral("ID 8 - Heat"));
  EXPECT_EQ(page.TW->model()->rowCount(treeRow(page.NODE_ORIG, 2)), 2);
}

TEST_F(Paste, AWirelessNodeWithoutVariablesIsCheckedForItsAddressAlone) {
  select(1);
  page.CopyNode1Click();
  DialogUser user([this](TFNewIDNode& d) {
    EXPECT_EQ(d.Form_Type, TFNewIDNode::Paste_Wireless_Node);
    // Without variables the grid keeps one blank row below its heading, and OK passes without a
    // complaint about its empty cells.
    EXPECT_EQ(d.ASG_MR_Var->rowCount(), 2);
    EXPECT_EQ(d.ASG_MR_Var->cell(0, 1), QString());
    EXPECT_EQ(d.E_wMBus_Add->text(), QStringLiteral("0x11223344"));
    // 2 to the power of 32, one above the largest 32-bit address, $FFFFFFFF, which is accepted
    // below.
    d.E_wMBus_Add->setText(QStringLiteral("4294967296"));
    EXPECT_EQ(pressOk(),
              QStringLiteral("Error!! Address for a Node wM-Bus must be between 0x00000000 and 0xFFFFFF"));
    d.E_wMBus_Add->setText(QStringLiteral("$FFFFFFFF"));
    d.E_wMBus_RSSI->setText(QStringLiteral("43"));
    EXPECT_EQ(pressOk(), QString());
  });
  page.PasteNode1Click();
  ASSERT_EQ(page.Nodi_List.size(), 3u);
  EXPECT_EQ(page.Nodi_List[2].wMBus_Add, QStringLiteral("$FFFFFFFF"));
  EXPECT_EQ(page.Nodi_List[2].RSSI, 43);
  // The primary address is carried over from the copy, so two nodes now share 7: a wireless node
  // is checked by its wireless address instead.
  EXPECT_EQ(page.Nodi_List[2].Node_Pri, 7);
  EXPECT_EQ(treeRow(page.NODE_ORIG, 2).data().toString(),
            QStringLiteral("wM-Bus Node - Address $FFFFFFFF - Radio"));
}

// The address label takes its text at creation only, the other labels at every language switch.
TEST_F(Paste, FirstShownAfterALanguageChangeTheAddressLabelKeepsItsTextOfCreation) {
  // The dialog was constructed before these lines but has not been shown, so a label with a new
  // text can only have taken it at the showing.
  Text_Table[2011] = QStringLiteral("Registro RSSI");
  Text_Table[2012] = QStringLiteral("Indirizzo wM-Bus");
  select(1);
  page.CopyNode1Click();
  DialogUser user([](TFNewIDNode& d) {
    EXPECT_EQ(d.L_wMBus_Add->text(), QStringLiteral("wM-Bus Address"));
    EXPECT_EQ(d.L_wMBus_RSSI->text(), QStringLiteral("Registro RSSI"));
  });
  page.PasteNode1Click();
  // Without this, a paste that never opened the dialog would pass, because the expectations sit
  // inside the user's lambda.
  EXPECT_EQ(user.showings, 1);
  // The table is global, so it is loaded again for the tests that follow.
  Load_Text_Table();
}

TEST_F(Paste, TheClipboardsOutliveTheShowing) {
  select(0);
  page.CopyNode1Click();
  page.LbButton4Click();
  // The file is emptied between the showings, so a Heat node in the clipboard can come only from
  // the earlier copy.
  writeFileBytes(File_M_Bus, "<M-Bus_Network/>");
  page.FormShow();
  EXPECT_TRUE(page.PasteNode1->isEnabled());
  EXPECT_FALSE(page.PasteVariable1->isEnabled());
  ASSERT_TRUE(page.Copy_Node);
  EXPECT_EQ(page.Copy_Node->Description, QStringLiteral("Heat"));
}

}  // namespace
