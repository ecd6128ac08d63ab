// The M-Bus network page: showing the file as a tree and as the two pages, adding, changing and
// deleting nodes and variables, OK and Cancel, and importing another network file.

#include <gtest/gtest.h>

#include <QDir>
#include <QGroupBox>
#include <QTemporaryDir>
#include <QTreeView>

#include "Error.h"
#include "FileDialogs.h"
#include "MBus_File_Names.h"
#include "MeteringForms.h"
#include "TestSupport.h"
#include "UComon.h"
#include "UMeter_Bus.h"
#include "UNewIDNode.h"
#include "WholeFile.h"

namespace {

// A wired node addressed by its secondary address in the scan's form, a wireless node with a
// key, and a node whose variables are found by position.
const char* const Network_File = R"(<M-Bus_Network>
<Nodo ID="12345678" Node_ID_Type="1" Descrizione="Heat" Cut_After="2" Node_State="10">
  <Variabile Enable="1" Desc="Energy" Type="65535" Fun_Field="0" Dim="255" VIFE="255" PositionData="20"/>
</Nodo>
<Nodo MBus_Type="0" Descrizione="Radio" wMBus_Add="0x12345678" wMBus_En_Key="1" wMBus_Key_1="0x1F" wMBus_Key_16="255" wMBus_RSSI="30">
  <Variabile Enable="1" Desc="Volume" Type="2" Fun_Field="0" Dim="2" PositionData="40"/>
</Nodo>
<Nodo Descrizione="Positional" ID_Primary="3" Var_List_Type="1">
  <Variabile Enable="1" Desc="Flow" Type="8" Fun_Field="1" Dim="2" Unit="3" StoNumber="4294967295" Tariff="7" VIFE="151" PositionData="50" Position="4"/>
</Nodo>
</M-Bus_Network><!--SW_VERSION = 1.002-->)";

// Gives each test its own temporary folder, page and dialog, and points the global paths
// Project_Dir and File_M_Bus into that folder. SetUp does not show the page: a test first calls
// show(), then drives the page through select() and the button methods, and reads the outcome from
// tree(), saved() and the recorded messages.
class MBusPage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Set_Default_Texts(registeredTexts(kMeteringForms));
    Load_Text_Table();
  }
  void SetUp() override {
    Project_Dir = dir.path();
    File_M_Bus = dir.filePath(QStringLiteral("M_Bus.xml"));
    page.FNewIDNode = &dialog;
  }
  void TearDown() override {
    // The paths and the handler are global and outlive the fixture, so a path into the deleted
    // folder or a leftover dialog answer would reach the next test.
    Project_Dir.clear();
    File_M_Bus.clear();
    platform::setFileDialogHandler({});
  }

  // With nullptr no file is written, so in a fresh folder the page opens on an empty network,
  // which must not count as an error. A failed ASSERT here leaves only show(), not the test that
  // called it.
  void show(const char* file = Network_File) {
    if (file) writeFileBytes(File_M_Bus, file);
    messages.clear();
    page.FormShow();
    ASSERT_TRUE(messages.messages().empty()) << messages.texts().join(u'|').toStdString();
    ASSERT_EQ(page.modalResult(), platform::ModalResult::None);
  }
  // Selects the node (and variable) of these indexes; -1 selects the root.
  void select(int node, int variable = -1) {
    // Walks down from the root, so variable has a meaning only together with a node: select(0, 0)
    // is the first variable of the first node, but select(-1, 0) would land on the first node
    // itself.
    QModelIndex item = page.NODE_ORIG;
    if (node >= 0) item = treeRow(item, node);
    if (variable >= 0) item = treeRow(item, variable);
    page.TW->setCurrentIndex(item);
  }
  QStringList tree() const {
    QStringList texts;
    for (int n = 0; n < page.TW->model()->rowCount(page.NODE_ORIG); ++n) {
      texts << treeRow(page.NODE_ORIG, n).data().toString();
      for (const QString& variable : treeTexts(treeRow(page.NODE_ORIG, n)))
        texts << QStringLiteral("  ") + variable;
    }
    return texts;
  }
  // Reads back through Read_MBus_Network, using File_M_Bus as it stands at the call. The result is
  // dereferenced at once, so the file must be one that reads.
  TNodi saved() const { return *Read_MBus_Network(File_M_Bus); }
  void answerOpenDialog(const QString& path) {
    // The path is captured by value because the handler stays installed after this call returns,
    // until another one replaces it or TearDown clears it.
    platform::setFileDialogHandler([path](const platform::FileDialogRequest& r) -> std::optional<QString> {
      EXPECT_EQ(r.filter, QStringLiteral("XML File (*.xml)|*.xml"));
      return path;
    });
  }

  QTemporaryDir dir;
  MessageRecorder messages;
  TFMeter_Bus page;
  TFNewIDNode dialog;
};

TEST_F(MBusPage, ShowingBuildsTheTreeAndSelectionFillsBothPages) {
  show();
  EXPECT_EQ(page.NODE_ORIG.data().toString(), QStringLiteral("M-Bus Network"));
  // The first node has Node_ID_Type 1 and is labelled with its ID attribute, the third has no such
  // type and is labelled with ID_Primary 3, and the wireless one shows its wMBus_Add text as
  // written in the file.
  EXPECT_EQ(tree(),
            QStringList({"ID 12345678 - Heat", "  VAR - Energy", "wM-Bus Node - Address 0x12345678 - Radio",
                         "  VAR - Volume", "ID 3 - Positional", "  VAR - Flow"}));
  EXPECT_EQ(page.Selection.IND_NODO, -1);
  EXPECT_FALSE(page.Is_Change);

  select(0);
  // The button for the selected kind of item turns to MODIFY while the other keeps adding, so the
  // same click method changes or adds depending on the selection.
  EXPECT_EQ(page.btn_Add_Node->text(), QStringLiteral("MODIFY NODE"));
  EXPECT_EQ(page.btn_Add_Var->text(), QStringLiteral("ADD VARIABLE"));
  EXPECT_TRUE(page.RB_ID_Secondary->isChecked());
  EXPECT_EQ(page.E_New_Node_ID_Sec->text(), QStringLiteral("12345678"));
  // Cut_After holds the index of the list item, not its text: the first item is "1", so the 2 in
  // the file shows as "3".
  EXPECT_EQ(page.CB_Cut_After->currentText(), QStringLiteral("3"));
  EXPECT_EQ(page.E_Node_State->text(), QStringLiteral("10"));
  EXPECT_EQ(page.E_wMBus_NodeState->text(), QStringLiteral("10"));
  EXPECT_EQ(page.AdvPageControl1->currentWidget(), page.AdvTabSheet1);

  // A scan's values outside the lists show no item, and "255" shows "Not Selected".
  select(0, 0);
  EXPECT_EQ(page.btn_Add_Node->text(), QStringLiteral("ADD NODE"));
  EXPECT_EQ(page.btn_Add_Var->text(), QStringLiteral("MODIFY VARIABLE"));
  EXPECT_EQ(page.CB_Var_ToD->currentIndex(), -1);
  EXPECT_EQ(page.CB_Var_Dim->currentIndex(), -1);
  EXPECT_EQ(page.CB_VIFE->currentText(), QStringLiteral("Not Selected"));
  EXPECT_EQ(page.AdvPageControl1->currentWidget(), page.AdvTabSheet2);

  // The wireless node's key, byte by byte, shown masked.
  select(1, 0);
  // Selecting a variable also loads the fields of its node, here the wireless ones, and the
  // wireless panel takes the place of the wired column.
  EXPECT_FALSE(page.P_wMBus_Node->isHidden());
  EXPECT_TRUE(page.wiredColumn->isHidden());
  EXPECT_EQ(page.E_wMBus_K[0]->text(), QStringLiteral("0x1F"));
  // The file numbers the key bytes from 1 and the edits count from 0, so wMBus_Key_16 is edit 15.
  // The texts come through as written, "0x1F" and "255", and the absent wMBus_Key_2 leaves edit 1
  // empty.
  EXPECT_EQ(page.E_wMBus_K[15]->text(), QStringLiteral("255"));
  EXPECT_EQ(page.E_wMBus_K[1]->text(), QString());
  EXPECT_EQ(page.E_wMBus_K[0]->echoMode(), QLineEdit::Password);
  EXPECT_EQ(page.E_wMBus_RSSI->text(), QStringLiteral("30"));

  select(-1);
  EXPECT_EQ(page.Selection.IND_NODO, -1);
  EXPECT_EQ(page.btn_Add_Node->text(), QStringLiteral("ADD NODE"));
  EXPECT_EQ(page.AdvPageControl1->currentWidget(), page.AdvTabSheet2);  // the page in front stays
}

// A combo that shows no item (index -1) leaves the stored value alone when the variable is
// modified, so 65535 and 255 survive. VIFE 255 differs: its combo does show an item, "Not
// Selected" at index 0, so 0 is saved.
TEST_F(MBusPage, ModifyWithoutANewChoiceKeepsValuesOutsideTheLists) {
  show();
  select(0, 0);
  page.E_New_Var_Desc->setText(QStringLiteral("Energy total"));
  page.btn_Add_VarClick();
  EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u'|').toStdString();
  EXPECT_EQ(treeRow(treeRow(page.NODE_ORIG, 0), 0).data().toString(), QStringLiteral("VAR - Energy total"));
  page.LbButton2Click();
  ASSERT_EQ(page.modalResult(), platform::ModalResult::Ok);
  const TVariabile v = saved().at(0).Var_List.at(0);
  EXPECT_EQ(v.Type_Of_Data, 65535);
  EXPECT_EQ(v.Dimension, 255);
  EXPECT_EQ(v.VIFE, 0);  // "Not Selected" is index 0
  EXPECT_EQ(v.Description, QStringLiteral("Energy total"));
}

// A node with Var_List_Type 1 finds its variables by position, so the page hides the fields that
// identify a variable otherwise. The hidden values must survive a modify, since the user could not
// see that they were lost.
TEST_F(MBusPage, ByPositionShowsItsFieldsAndKeepsTheHiddenOnes) {
  show();
  select(2, 0);
  EXPECT_FALSE(page.E_Position->isHidden());
  EXPECT_EQ(page.E_Position->text(), QStringLiteral("4"));
  for (QWidget* hidden :
       std::initializer_list<QWidget*>{page.CB_Var_ToD, page.E_VIF_ASCII, page.CB_Var_FF, page.CB_Var_Unit,
                                       page.E_Sto_Num, page.E_Tariff, page.CB_VIFE})
    EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
  EXPECT_TRUE(page.GroupBox4->isEnabled());

  page.E_Var_MR->setText(QStringLiteral("60"));
  page.btn_Add_VarClick();
  page.LbButton2Click();
  ASSERT_EQ(page.modalResult(), platform::ModalResult::Ok);
  const TVariabile v = saved().at(2).Var_List.at(0);
  EXPECT_EQ(v.PositionData, 60);
  EXPECT_EQ(v.Type_Of_Data, 8);
  EXPECT_EQ(v.Unita, 3);
  // The largest unsigned 32-bit number, which would not fit a signed 32-bit integer on its way
  // through the page.
  EXPECT_EQ(v.Storage_Number, 4294967295u);
  EXPECT_EQ(v.Tariff, 7);
  EXPECT_EQ(v.VIFE, 151);
  EXPECT_EQ(v.Function_Field, 1);
}

TEST_F(MBusPage, AddedNodeTakesThePageFieldsAndItsTypedAddress) {
  show(nullptr);
  page.E_New_Node_Desc->setText(QStringLiteral("Water"));
  // "$" marks hexadecimal here: $0A is stored as 10, while the tree label keeps the text as typed.
  page.E_New_Node_ID_Pri->setText(QStringLiteral("$0A"));
  page.btn_Add_NodeClick();
  EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u'|').toStdString();
  EXPECT_EQ(tree(), QStringList({"ID $0A - Water"}));
  EXPECT_TRUE(page.Is_Change);

  select(0);
  page.E_Var_MR->setText(QStringLiteral("100"));
  page.E_New_Var_Desc->setText(QStringLiteral("Flow"));
  page.btn_Add_VarClick();
  EXPECT_EQ(tree(), QStringList({"ID $0A - Water", "  VAR - Flow"}));

  page.LbButton2Click();
  const TNodi nodes = saved();
  ASSERT_EQ(nodes.size(), 1u);
  EXPECT_EQ(nodes[0].Node_Pri, 10);
  EXPECT_EQ(nodes[0].Node_Sec, 1);
  EXPECT_EQ(nodes[0].Cut_After, 0);  // the first item, "1"
  EXPECT_EQ(nodes[0].MBus_Type, 1);
  EXPECT_EQ(nodes[0].Var_List.at(0).PositionData, 100);
  EXPECT_EQ(nodes[0].Var_List.at(0).Position, 1);
  EXPECT_TRUE(nodes[0].Var_List.at(0).Enable);
}

// Each case starts from a page whose number fields are good and spoils one of them, showing that a
// field counts even when it is hidden or belongs to an address kind that is not chosen.
TEST_F(MBusPage, ATextThatIsNoNumberRefusesTheWholeNode) {
  struct Case {
    const char* what;
    void (*change)(TFMeter_Bus&);
    const char* message;
  } cases[] = {
      {"secondary address not selected", [](TFMeter_Bus& p) { p.E_New_Node_ID_Sec->setText("12a"); },
       "Error!! Secondary ID Node M-Bus must be between 0 and 99999999"},
      {"node state not mapped", [](TFMeter_Bus& p) { p.E_Node_State->setText(""); },
       "Error!! Modbus Node State must be between 0 and 1536"},
      {"wireless: the hidden wired address",
       [](TFMeter_Bus& p) {
         p.CB_MBus_Type->setCurrentIndex(0);
         // The wireless fields get a valid 0, so the hidden primary address "x" is the single
         // reason left to refuse the node.
         for (QLineEdit* e : {p.E_wMBus_ManID, p.E_wMBus_Add, p.E_wMBus_Ver, p.E_wMBus_DevType,
                              p.E_wMBus_NodeState, p.E_wMBus_Ident, p.E_wMBus_RSSI, p.E_wMBus_Access_Number})
           e->setText("0");
         p.E_New_Node_ID_Pri->setText("x");
       },
       "Error!! Primary ID Node M-Bus must be between 0 and 255"},
  };
  for (const Case& c : cases) {
    show(nullptr);
    // The page is reused from case to case, so the type goes back to wired and the number fields
    // to a valid 1 before the case spoils its own.
    page.CB_MBus_Type->setCurrentIndex(1);
    for (QLineEdit* e : {page.E_New_Node_ID_Pri, page.E_New_Node_ID_Sec, page.E_Node_State, page.E_Iden})
      e->setText(QStringLiteral("1"));
    c.change(page);
    messages.clear();
    page.btn_Add_NodeClick();
    EXPECT_EQ(messages.onlyText(), QString::fromUtf8(c.message)) << c.what;
    EXPECT_TRUE(page.Nodi_List.empty()) << c.what;
    EXPECT_EQ(page.TW->model()->rowCount(page.NODE_ORIG), 0) << c.what;
  }
}

TEST_F(MBusPage, AddingANodeWithTheAddressOfTheSelectedVariablesNodeFails) {
  show();
  select(1, 0);  // a variable of the wireless node, whose primary address is 1
  page.CB_MBus_Type->setCurrentIndex(1);
  page.RB_ID_Primary->setChecked(true);
  page.E_New_Node_ID_Pri->setText(QStringLiteral("1"));
  page.btn_Add_NodeClick();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Error!! ID Node is already used"));
  EXPECT_EQ(page.Nodi_List.size(), 3u);
}

// Cancel closes at once while nothing has changed. After a change it asks, and No leaves
// modalResult at None, so the page stays open with its edits for the steps that follow.
TEST_F(MBusPage, CancelAsksOnlyAfterAChangeAndNoKeepsThePageWithItsChanges) {
  show();
  page.LbButton4Click();
  EXPECT_TRUE(messages.messages().empty());
  EXPECT_EQ(page.modalResult(), platform::ModalResult::Cancel);

  show();
  select(-1);
  page.btn_Add_VarClick();  // adds nothing with the root selected, but counts as a change
  EXPECT_EQ(page.Nodi_List.at(0).Var_List.size(), 1u);
  messages.answer(platform::MsgAnswer::No);
  page.LbButton4Click();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Do you want to exit without saving changes?"));
  EXPECT_EQ(page.modalResult(), platform::ModalResult::None);

  // Delete Item with the root selected empties the network; OK writes it.
  messages.clear();
  // No answer is queued here and the deletion goes through, so the recorder lets an unanswered
  // question count as a yes. Later deletions rely on that too.
  page.btn_Delete_ItemClick();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Are you sure to want to cancel all Nodes?"));
  EXPECT_EQ(tree(), QStringList());
  page.LbButton2Click();
  EXPECT_EQ(page.modalResult(), platform::ModalResult::Ok);
  EXPECT_TRUE(saved().empty());
}

TEST_F(MBusPage, TheTitleBarClosesWithCancelWithoutAsking) {
  show();
  page.btn_Add_NodeClick();
  messages.clear();
  // Qt calls reject() when the user closes a dialog's window. It gives Cancel without the question
  // that LbButton4Click asks, even after a click on Add Node.
  page.reject();
  EXPECT_TRUE(messages.messages().empty());
  EXPECT_EQ(page.modalResult(), platform::ModalResult::Cancel);
}

TEST_F(MBusPage, DeletingANodeOrAVariableAsksFirst) {
  show();
  select(0, 0);
  messages.answer(platform::MsgAnswer::No);
  page.btn_Delete_ItemClick();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Are you sure to want to cancel this Variable?"));
  EXPECT_EQ(page.Nodi_List[0].Var_List.size(), 1u);

  messages.clear();
  page.btn_Delete_ItemClick();
  EXPECT_TRUE(page.Nodi_List[0].Var_List.empty());
  EXPECT_EQ(page.TW->model()->rowCount(treeRow(page.NODE_ORIG, 0)), 0);

  select(1);
  messages.clear();
  page.btn_Delete_ItemClick();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Are you sure to want to cancel this Node?"));
  EXPECT_EQ(tree(), QStringList({"ID 12345678 - Heat", "ID 3 - Positional", "  VAR - Flow"}));
  EXPECT_EQ(page.Nodi_List.size(), 2u);
  // The nodes behind the deleted one move up, in the list as in the tree: the third node now has
  // index 1. The two must stay in step, since a tree row and a list index name the same node.
  EXPECT_EQ(page.Nodi_List[1].Description, QStringLiteral("Positional"));
  EXPECT_TRUE(page.Is_Change);
}

TEST_F(MBusPage, AFileThatCannotBeReadWholeClosesThePageUntouched) {
  const QByteArray bad = R"(<M-Bus_Network><Nodo><Variabile Type="0" Fun_Field="0"/></Nodo></M-Bus_Network>)";
  writeFileBytes(File_M_Bus, bad);
  // FormShow is called directly because show() asserts that no message appears.
  page.FormShow();
  EXPECT_EQ(messages.onlyText(), "Error!!! Cannot read the file " + QDir::toNativeSeparators(File_M_Bus) +
                                     "\nVariable 1 of node 1 has no number in \"Dim\".");
  EXPECT_EQ(page.modalResult(), platform::ModalResult::Cancel);
  EXPECT_EQ(readFileBytes(File_M_Bus), bad);
}

TEST_F(MBusPage, AFailedSaveIsReportedAndThePageStaysOpen) {
  show();
  // The path changes after the page has read its file, so reading succeeds and just the write
  // fails: the folder "missing" does not exist.
  File_M_Bus = dir.filePath(QStringLiteral("missing/M_Bus.xml"));
  page.LbButton2Click();
  EXPECT_TRUE(messages.onlyText().startsWith("Error!!! Cannot write the file " +
                                             QDir::toNativeSeparators(File_M_Bus)));
  EXPECT_EQ(page.modalResult(), platform::ModalResult::None);
  EXPECT_EQ(page.Nodi_List.size(), 3u);
}

// A file its reader would refuse is never written: OK says why, and the old file stays.
TEST_F(MBusPage, OkNeverWritesAFileThatCouldNotBeOpenedAgain) {
  show();
  TNodo node;
  node.Description = QString(100 * 1024, u'D');  // shared by every copy: little memory, many bytes
  // 1000 descriptions of 102,400 letters come to 102,400,000 bytes, which has to be above
  // Max_File_Bytes for the refusal. The list is filled directly, past the tree, because OK writes
  // the list.
  page.Nodi_List.assign(1000, node);
  page.LbButton2Click();
  EXPECT_EQ(
      messages.onlyText().toStdString(),
      platform::cannotWriteText(File_M_Bus, platform::tooLargeToOpenAgainText(MBus_File::Max_File_Bytes))
          .toStdString());
  EXPECT_EQ(page.modalResult(), platform::ModalResult::None);
  EXPECT_EQ(readFileBytes(File_M_Bus), Network_File);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"M_Bus.xml"}) << "no temporary file left";
}

TEST_F(MBusPage, TheWideDropDownsOpenLeftwards) {
  page.ensureBuilt();
  EXPECT_GT(page.CB_VIFE->dropDownWidth(), page.CB_VIFE->width());
  page.show();
  page.CB_VIFE->showPopup();
  const QRect list = page.CB_VIFE->view()->window()->geometry();
  // Both right edges are taken in screen coordinates and must coincide, so a list 200 pixels wider
  // than its combo starts 200 pixels to the left of it.
  EXPECT_EQ(list.x() + list.width(), page.CB_VIFE->mapToGlobal(QPoint(page.CB_VIFE->width(), 0)).x())
      << list.x() << " " << list.width() << " " << page.CB_VIFE->mapToGlobal(QPoint(0, 0)).x();
  page.CB_VIFE->hidePopup();
  page.hide();
}

// --- import ---

TEST_F(MBusPage, ImportReplacesTheFileAtOnceAndCancelKeepsIt) {
  show();
  const QString other = dir.filePath(QStringLiteral("other.xml"));
  writeFileBytes(other, R"(<M-Bus_Network><Nodo Descrizione="Imported" ID_Primary="9"/></M-Bus_Network>)");
  answerOpenDialog(other);
  page.btn_Add_NodeClick();
  messages.clear();
  page.Btn_ImportNetClick();
  EXPECT_EQ(messages.onlyText(),
            QStringLiteral("Do you really want to overwrite the existing M-Bus Network?"));
  EXPECT_EQ(tree(), QStringList({"ID 9 - Imported"}));
  // The imported network is already in the file, so nothing is unsaved and Cancel below has no
  // reason to ask.
  EXPECT_FALSE(page.Is_Change);
  messages.clear();
  page.LbButton4Click();
  EXPECT_TRUE(messages.messages().empty());
  ASSERT_EQ(saved().size(), 1u);
  EXPECT_EQ(saved()[0].Description, QStringLiteral("Imported"));
}

TEST_F(MBusPage, AnImportThatCannotBeDoneLeavesTheOldFile) {
  show();
  const QByteArray old = readFileBytes(File_M_Bus);
  const QString notXml = dir.filePath(QStringLiteral("notes.xml"));
  writeFileBytes(notXml, "not a network");
  const QString noType = dir.filePath(QStringLiteral("partial.xml"));
  writeFileBytes(noType, R"(<M-Bus_Network><Nodo><Variabile Fun_Field="0" Dim="0"/></Nodo></M-Bus_Network>)");
  // One file is no network at all, the other is well formed but its variable has no Type. Both are
  // refused under the chosen file's name before the overwrite question, as a single message is
  // recorded.
  for (const QString& chosen : {notXml, noType}) {
    answerOpenDialog(chosen);
    messages.clear();
    page.Btn_ImportNetClick();
    EXPECT_TRUE(
        messages.onlyText().startsWith("Error!!! Cannot read the file " + QDir::toNativeSeparators(chosen)));
    EXPECT_EQ(readFileBytes(File_M_Bus), old);
  }
  EXPECT_EQ(page.Nodi_List.size(), 3u);

  // The project's own file changes nothing.
  answerOpenDialog(File_M_Bus);
  messages.clear();
  page.Btn_ImportNetClick();
  EXPECT_TRUE(messages.messages().empty());

  // A cancelled open dialog does nothing.
  platform::setFileDialogHandler([](const platform::FileDialogRequest&) { return std::optional<QString>(); });
  page.Btn_ImportNetClick();
  EXPECT_TRUE(messages.messages().empty());

  // A target that cannot be written: its path is a folder.
  const QString good = dir.filePath(QStringLiteral("good.xml"));
  writeFileBytes(good, "<M-Bus_Network/>");
  File_M_Bus = dir.filePath(QStringLiteral("folder"));
  ASSERT_TRUE(QDir().mkdir(File_M_Bus));
  answerOpenDialog(good);
  page.Btn_ImportNetClick();
  // The question comes first and the error second: the write is tried after the yes, and its
  // failure leaves both the folder and the three nodes on the page.
  ASSERT_EQ(messages.messages().size(), 2u);
  EXPECT_EQ(messages.texts()[0],
            QStringLiteral("Do you really want to overwrite the existing M-Bus Network?"));
  EXPECT_TRUE(messages.texts()[1].startsWith("Error!!! Cannot write the file"))
      << messages.texts()[1].toStdString();
  EXPECT_TRUE(QFileInfo(File_M_Bus).isDir());
  EXPECT_EQ(page.Nodi_List.size(), 3u);
}

}  // namespace
