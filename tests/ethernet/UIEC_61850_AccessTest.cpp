// The IEC 61850 client page on an open project in a temporary folder: the catalog, the tree and
// the picking of rows, the byte rule and the checks, the page file.

#include "UIEC_61850_Access.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTabWidget>
#include <QTreeView>

#include "Error.h"
#include "EthernetForms.h"
#include "TestSupport.h"
#include "UComon.h"

using platform::ModalResult;
using platform::MsgAnswer;

// Stands in the global namespace with QString because GoogleTest looks the overload up by the
// argument's namespace.
void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

namespace {

const QString Question =
    QStringLiteral("File already exists in catalog directory. Do you want to overwrite file?");

// One IED "name" with a dataset DS of three members (Ind1, `second`, Ind3) published by "gcb", a
// dataset Empty without members, and the measured value AnIn.mag.f.
QByteArray scl(const QByteArray& name, const QByteArray& second = "Ind2") {
  // Every member is the stVal of a data object of GGIO. The type G declares Ind1 to Ind4, so
  // `second` can be switched from Ind2 to Ind4 and the dataset still names an object that exists.
  const auto fcda = [](const QByteArray& dobj) {
    return "<FCDA ldInst=\"LD\" lnClass=\"GGIO\" doName=\"" + dobj + "\" daName=\"stVal\" fc=\"ST\"/>";
  };
  return "<SCL xmlns=\"http://www.iec.ch/61850/2003/SCL\"><IED name=\"" + name +
         "\"><AccessPoint name=\"AP\"><Server><LDevice inst=\"LD\"><LN0 lnClass=\"LLN0\" lnType=\"L0\" "
         "inst=\"\">"
         "<DataSet name=\"DS\">" +
         fcda("Ind1") + fcda(second) + fcda("Ind3") +
         "</DataSet><DataSet name=\"Empty\"/><GSEControl name=\"gcb\" datSet=\"DS\"/></LN0>"
         "<LN lnClass=\"GGIO\" inst=\"1\" lnType=\"G\"/></LDevice></Server></AccessPoint></IED>"
         "<DataTypeTemplates><LNodeType id=\"L0\"/><LNodeType id=\"G\"><DO name=\"Ind1\" type=\"SPS\"/>"
         "<DO name=\"Ind2\" type=\"SPS\"/><DO name=\"Ind3\" type=\"SPS\"/><DO name=\"Ind4\" type=\"SPS\"/>"
         "<DO name=\"AnIn\" type=\"MV\"/></LNodeType>"
         "<DOType id=\"SPS\"><DA name=\"stVal\" bType=\"BOOLEAN\" fc=\"ST\"/></DOType>"
         "<DOType id=\"MV\"><DA name=\"mag\" bType=\"Struct\" type=\"AV\" fc=\"MX\"/></DOType>"
         "<DAType id=\"AV\"><BDA name=\"f\" bType=\"FLOAT32\"/></DAType></DataTypeTemplates></SCL>";
}

// Gives each test its own project folder, a second folder for the files the user picks, and a page
// whose messages and file dialogs are recorded and answered by the test. The helpers act as the
// user does: they set the current row or node and then call the page's click handler themselves.
class IecClientPage : public testing::Test {
 protected:
  IecClientPage() {
    // This body runs after the members are built, so the page exists before the texts and paths
    // are set. The tests therefore call FormShow or showModal themselves, and may still change the
    // project folder or write the page file before that.
    Set_Default_Texts(registeredTexts(kEthernetForms));
    Load_Text_Table();
    Project_Dir = dir.path();
    File_IEC_61850_Client = dir.filePath("IEC_61850_Client.xml");
  }
  ~IecClientPage() override {
    // Both paths are global and would otherwise outlast the temporary folder they point into.
    Project_Dir.clear();
    File_IEC_61850_Client.clear();
  }

  QString catalog(const QString& name = {}) const { return dir.filePath("ICD_Catalog/" + name); }
  // An SCL file outside the project, as the user picks it.
  QString source(const QString& name, const QByteArray& bytes) {
    const QString path = sources.filePath(name);
    writeFileBytes(path, bytes);
    return path;
  }
  void add(const QString& path) {
    // The answer is queued first because the click opens the file dialog at once.
    dialogs.answer(path);
    page.Btn_Add_IEC_DeviceClick();
  }
  QStringList listed() const {
    QStringList names;
    for (int i = 0; i < page.LB_IEC_Devices->count(); ++i) names << page.LB_IEC_Devices->item(i)->text();
    return names;
  }
  void chooseDevice(int k) {
    page.LB_IEC_Devices->setCurrentRow(k);
    page.LB_IEC_DevicesClick();
  }
  void click(const QModelIndex& node) {
    page.TV_IEC_Device->setCurrentIndex(node);
    page.TV_IEC_DeviceClick();
  }
  // The indexes follow the order in scl(): the LN0 element comes first in the logical device, the
  // GGIO node second. The references hold only as long as the device stays in List_IEC_Dev.
  TIEC_LN& node0(int device) { return *page.List_IEC_Dev.at(device)->List_LDevice.at(0)->List_LN.at(0); }
  TIEC_LN& ggio(int device) { return *page.List_IEC_Dev.at(device)->List_LDevice.at(0)->List_LN.at(1); }
  // Looks for "f" directly from the data object, although it is nested below "mag".
  TIEC_DA& anInF(int device) { return *ggio(device).Find_DO(u"AnIn")->Find_DA(u"f"); }
  // Picks the leaf AnIn.mag.f of device k into the variables grid.
  void pickAttribute(int k) {
    // The tree shows one device at a time, so the device must be chosen before a node of it can be
    // clicked.
    chooseDevice(k);
    click(page.TreeNode(&anInF(k)));
    page.Btn_AddVarClick();
  }
  void pickDataSet(int k, int dataSet = 0) {
    chooseDevice(k);
    // Dataset 0 is DS with its three members, 1 is Empty.
    click(page.TreeNode(node0(k).List_DataSet.at(dataSet).get()));
    page.Btn_AddVarClick();
  }
  QStringList column(const platform::ColumnGrid* grid, int c) const {
    QStringList cells;
    // Starts at row 1 because row 0 holds the headers, so the first entry of the result is grid
    // row 1.
    for (int r = 1; r < grid->rowCount(); ++r) cells << grid->cell(c, r);
    return cells;
  }
  void setRow(int row, const QStringList& cells) {
    // The grid grows when the row is not there yet. Cell 0 of the list goes to column 1, since
    // column 0 holds the row number.
    if (page.ACG_DA->rowCount() <= row) page.ACG_DA->setRowCount(row + 1);
    for (int c = 0; c < cells.size(); ++c) page.ACG_DA->setCell(c + 1, row, cells[c]);
  }

  QTemporaryDir dir;
  QTemporaryDir sources;
  MessageRecorder messages;
  FileDialogRecorder dialogs;
  TFIEC_61850_Access page;
};

// A valid variables row of basic type `type` from its Index to its Mnemonic.
QStringList validRow(const QString& type, const QString& start = "", const QString& bytes = "") {
  // The cell at index k ends up in grid column k + 1: the IP address, at index 6, is column 7, and
  // the mnemonic, at index 17, is column 18. The checks further down use these column numbers.
  return {"0",
          type,
          "MX",
          "IED0LD/GGIO1.AnIn.mag.f",
          start,
          bytes,
          "192.168.1.10",
          "102",
          "N",
          "N",
          "N",
          "",
          "0",
          "0",
          "Read",
          "None",
          "none",
          "x"};
}

TEST_F(IecClientPage, AddingCopiesIntoTheCatalogAndAsksBeforeReplacingACopy) {
  page.FormShow();
  const QString first = source("a.icd", scl("A"));
  add(first);
  EXPECT_TRUE(messages.messages().empty());
  EXPECT_EQ(readFileBytes(catalog("a.icd")), scl("A"));
  EXPECT_EQ(
      dialogs.onlyRequest().filter,
      "SCL Files (*.scd, *.ssd, *.sed, *.icd, *.iid, *.cid)|*.scd; *.ssd; *.sed; *.icd; *.iid; *.cid;|Any "
      "File (*.*)|*.*");
  EXPECT_EQ(listed(), QStringList{"A"});

  // The same name again: Cancel changes nothing, No keeps the copy, Yes replaces it.
  writeFileBytes(first, scl("A2"));
  // Cancel leaves the list as it was: the file is neither copied nor decoded.
  messages.answer(MsgAnswer::Cancel);
  add(first);
  EXPECT_EQ(listed(), QStringList{"A"});
  // No still adds a device, but decodes the copy already in the catalog. That is why a second "A"
  // appears although the chosen file now holds "A2".
  messages.answer(MsgAnswer::No);
  add(first);
  EXPECT_EQ(listed(), (QStringList{"A", "A"}));
  messages.answer(MsgAnswer::Yes);
  add(first);
  EXPECT_EQ(listed(), (QStringList{"A", "A", "A2"}));
  ASSERT_EQ(messages.messages().size(), 3u);
  EXPECT_EQ(messages.messages()[0].text, Question);
  EXPECT_EQ(messages.messages()[0].buttons, platform::MsgButtons::YesNoCancel);

  // The catalog's own copy is decoded as it is: no question, no copy onto itself.
  messages.clear();
  add(catalog("a.icd"));
  EXPECT_TRUE(messages.messages().empty());
  EXPECT_EQ(listed().last(), "A2");
  // The device keeps the bare file name, not the path, and the page file stores it that way too.
  EXPECT_EQ(page.List_IEC_Dev.back()->FileName, "a.icd");
}

TEST_F(IecClientPage, AFailedCopyOrARejectedFileAddsNothing) {
  page.FormShow();
  // The folder carries the name of the copy, so the overwrite question comes first and the write
  // then fails after Yes: two messages in all.
  QDir().mkpath(catalog("b.icd"));  // a folder where the copy must go
  messages.answer(MsgAnswer::Yes);
  add(source("b.icd", scl("B")));
  ASSERT_EQ(messages.messages().size(), 2u);
  EXPECT_TRUE(messages.messages()[1].text.startsWith(platform::cannotWriteText(catalog("b.icd"), {})));
  EXPECT_TRUE(page.List_IEC_Dev.empty());

  messages.clear();
  // Cut after 100 characters, the text is no complete document. The copy itself succeeds and the
  // decoding fails, so the message names the file in the catalog and not the one picked.
  add(source("c.icd", scl("C").left(100)));
  EXPECT_EQ(messages.onlyText(),
            platform::cannotReadText(catalog("c.icd"), "Premature end of document. (line 1, column 100)"));
  EXPECT_TRUE(page.List_IEC_Dev.empty());
  EXPECT_TRUE(listed().isEmpty());
}

// A small file stays in the write buffer until the commit: on a full disk the good copy must
// stay, and the message must be the write's, with the system's reason.
TEST_F(IecClientPage, OnAFullDiskReplacingACopyKeepsTheOldOne) {
  SmallFileSystem disk;
  if (!disk.mounted()) GTEST_SKIP() << disk.skipReason().toStdString();
  // Moves the project onto the small disk before FormShow; the fixture had set it to the ordinary
  // folder.
  Project_Dir = disk.path();
  page.FormShow();
  const QString chosen = source("a.icd", scl("A"));
  add(chosen);
  const QString copy = disk.file("ICD_Catalog/a.icd");
  ASSERT_EQ(readFileBytes(copy), scl("A"));
  // The disk is filled only now, because the first copy above still needed room.
  disk.fill();

  writeFileBytes(chosen, scl("A2"));
  messages.clear();
  messages.answer(MsgAnswer::Yes);
  add(chosen);
  ASSERT_EQ(messages.messages().size(), 2u);
  EXPECT_EQ(messages.messages()[1].text, platform::cannotWriteText(copy, "No space left on device"));
  EXPECT_EQ(readFileBytes(copy), scl("A"));
  EXPECT_EQ(listed(), QStringList{"A"});
  // The failed write must leave no half-written or temporary file beside the old copy.
  EXPECT_EQ(QDir(disk.file("ICD_Catalog")).entryList(QDir::Files), QStringList{"a.icd"});
}

TEST_F(IecClientPage, TheTreeShowsTheChosenDeviceAndOnlyLeavesAndDataSetsCanBePicked) {
  page.FormShow();
  add(source("a.icd", scl("A")));
  add(source("b.icd", scl("B")));
  // The second device is chosen so that a tree that always showed the first would be noticed.
  chooseDevice(1);
  const QModelIndex root = treeRow(*page.TV_IEC_Device, 0);
  ASSERT_EQ(page.TV_IEC_Device->model()->rowCount(), 1);
  EXPECT_EQ(root.data().toString(), "B");
  EXPECT_EQ(root, page.NODE_ORIG);
  const QModelIndex ln0 = treeRow(treeRow(root, 0), 0);
  EXPECT_EQ(ln0.data().toString(), "LLN0");
  const QModelIndex ggioNode = treeRow(treeRow(root, 0), 1);
  EXPECT_EQ(ggioNode.data().toString(), "GGIO1");
  TIEC_DA& f = anInF(1);
  TIEC_DA& mag = *ggio(1).Find_DO(u"AnIn")->Find_DA(u"mag");
  // The image number tells the kind of node: 0 device, 1 logical device, 2 logical node, 3 data
  // object, 4 attribute, 5 dataset. The tree is open down to the logical nodes, so their data
  // objects are visible but closed.
  struct Case {
    QModelIndex node;
    int image;
    QColor colour;
    bool expanded;
  } cases[] = {
      {root, 0, Qt::black, true},
      {treeRow(root, 0), 1, Qt::black, true},
      {ggioNode, 2, Qt::black, true},
      {page.TreeNode(ggio(1).Find_DO(u"AnIn")), 3, Qt::blue, false},
      {page.TreeNode(&mag), 4, Qt::black, false},
      {treeRow(ln0, 0), 5, QColor(0, 128, 0), false},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.node.isValid());
    EXPECT_EQ(page.imageIndex(c.node), c.image) << c.node.data().toString().toStdString();
    EXPECT_EQ(c.node.data(Qt::ForegroundRole).value<QBrush>().color(), c.colour) << c.image;
    EXPECT_EQ(page.TV_IEC_Device->isExpanded(c.node), c.expanded) << c.image;
  }

  // The structured "mag" picks nothing, its leaf "f" a row with the full reference.
  click(page.TreeNode(&mag));
  page.Btn_AddVarClick();
  // Two rows are the headers and the one blank row that an empty table keeps.
  EXPECT_EQ(page.ACG_DA->rowCount(), 2);
  EXPECT_EQ(page.ACG_DA->cell(1, 1), "");
  click(page.TreeNode(&f));
  page.Btn_AddVarClick();
  // The blank row is filled rather than a new one added, as the single entry of column 9 shows
  // below. Column 1 is the zero-based number of the device, so B is 1, and a FLOAT32 takes 4 bytes
  // from byte 0.
  EXPECT_EQ(page.ACG_DA->cell(1, 1), "1");
  EXPECT_EQ(page.ACG_DA->cell(2, 1), "FLOAT32");
  EXPECT_EQ(page.ACG_DA->cell(3, 1), "MX");
  EXPECT_EQ(page.ACG_DA->cell(4, 1), "BLD/GGIO1.AnIn.mag.f");
  EXPECT_EQ(page.ACG_DA->cell(5, 1), "0");
  EXPECT_EQ(page.ACG_DA->cell(6, 1), "4");
  EXPECT_EQ(column(page.ACG_DA, 9), QStringList{"N"});
  EXPECT_EQ(page.PC_DA_DataSet->currentWidget(), page.TS_DA);

  // A dataset of device A selected, then device B chosen: nothing to add.
  chooseDevice(0);
  // The selection is remembered in Selected_IEC_DS; choosing another device must make it useless,
  // or a dataset of A would be added under the number of B.
  click(page.TreeNode(node0(0).List_DataSet[0].get()));
  EXPECT_EQ(page.Selected_IEC_DS, node0(0).List_DataSet[0].get());
  chooseDevice(1);
  page.Btn_AddVarClick();
  EXPECT_EQ(page.ACG_DataSet->cell(1, 1), "");
}

// The dataset and member grids show their own headers, which no language changes.
TEST_F(IecClientPage, DataSetAndMemberGridsShowTheirHeaders) {
  page.FormShow();
  const auto headers = [](const platform::ColumnGrid* grid) {
    QStringList texts;
    for (int c = 0; c < grid->columnCount(); ++c)
      texts << grid->model()->headerData(c, Qt::Horizontal).toString();
    return texts;
  };
  EXPECT_EQ(headers(page.ACG_DataSet), (QStringList{"N", "Index", "Reference", "Goose Name", "En. Goose",
                                                    "IP Address", "Port", "Time (ms)", "Mnemonic"}));
  EXPECT_EQ(headers(page.ACG_DS_Vars), (QStringList{"N", "bType", "Reference", "Position", "Start Bit",
                                                    "Convertion", "Mult Fact", "Mnemonic"}));
}

TEST_F(IecClientPage, DataSetRowsCarryTheirMembersAndTheMemberGridFollowsTheCurrentRow) {
  page.FormShow();
  add(source("a.icd", scl("A")));
  pickDataSet(0);
  // Only DS is named by a GSEControl, so its row gets the Goose name "gcb" and Y, while the row of
  // Empty gets no name and N.
  pickDataSet(0, 1);
  EXPECT_EQ(page.PC_DA_DataSet->currentWidget(), page.TS_DataSet);
  EXPECT_EQ(column(page.ACG_DataSet, 2), (QStringList{"ALD/LLN0.DS", "ALD/LLN0.Empty"}));
  EXPECT_EQ(column(page.ACG_DataSet, 3), (QStringList{"gcb", ""}));
  EXPECT_EQ(column(page.ACG_DataSet, 4), (QStringList{"Y", "N"}));
  ASSERT_EQ(page.List_DataSet.size(), 2u);

  // A click on the number column selects that row of the grid clicked.
  page.ClickCell(page.ACG_DataSet, 0, 2);
  EXPECT_TRUE(page.ACG_DataSet->selectionModel()->isRowSelected(2, {}));
  EXPECT_FALSE(page.ACG_DA->selectionModel()->isRowSelected(2, {}));

  page.ACG_DataSet->setCurrentCell(2, 1);
  page.ClickCell(page.ACG_DataSet, 2, 1);
  EXPECT_EQ(column(page.ACG_DS_Vars, 2),
            (QStringList{"ALD/GGIO1.Ind1.stVal", "ALD/GGIO1.Ind2.stVal", "ALD/GGIO1.Ind3.stVal"}));
  page.ACG_DS_Vars->setCell(3, 2, "40");  // as an edit of Position of member 2
  // Grid row 2 is list index 1, and column 3 is Position. The edit goes straight into the dataset,
  // without waiting for OK.
  EXPECT_EQ(page.List_DataSet[0]->List_DAs[1].Position, "40");

  // The empty dataset resets the member grid to one empty row.
  page.ACG_DataSet->setCurrentCell(2, 2);
  EXPECT_EQ(column(page.ACG_DS_Vars, 2), QStringList{""});

  // Removing the first row: the member grid shows what is now current, and edits go there.
  page.ACG_DataSet->setCurrentCell(2, 1);
  page.Btn_RemoveVarClick();
  EXPECT_EQ(column(page.ACG_DataSet, 2), QStringList{"ALD/LLN0.Empty"});
  // The row of Empty has moved up from 2 to 1, and the remembered row must name its new place;
  // otherwise member edits would go to a dataset that is no longer there.
  EXPECT_EQ(page.DataSet_Row_Select, 1);
  EXPECT_EQ(column(page.ACG_DS_Vars, 2), QStringList{""});
  // The blank row of the member grid stands for no member. Editing it must neither create one nor
  // write past the end of the empty list.
  page.ACG_DS_Vars->setCell(3, 1, "7");
  EXPECT_TRUE(page.List_DataSet[0]->List_DAs.empty());

  // Removing the last dataset leaves one blank row, numbered 1 again, but no entry in
  // List_DataSet.
  page.Btn_RemoveVarClick();
  EXPECT_EQ(column(page.ACG_DataSet, 2), QStringList{""});
  EXPECT_EQ(page.ACG_DataSet->cell(0, 1), "1");
  EXPECT_TRUE(page.List_DataSet.empty());
}

TEST_F(IecClientPage, RemovingADeviceIsRefusedWhileRowsNameItAndLaterNumbersMoveDown) {
  page.FormShow();
  for (const char* name : {"a", "b", "c"}) add(source(QString(name) + ".icd", scl(name)));
  // Device 1 is used by one variable row, device 2 by a variable row and a dataset row, and device
  // 0 by none, so only device 0 can be removed.
  pickAttribute(1);
  pickAttribute(2);
  pickDataSet(2);

  for (int inUse : {1, 2}) {
    chooseDevice(inUse);
    page.Btn_Remove_IEC_DeviceClick();
    EXPECT_EQ(page.List_IEC_Dev.size(), 3u);
  }
  chooseDevice(0);
  page.Btn_Remove_IEC_DeviceClick();
  EXPECT_EQ(listed(), (QStringList{"b", "c"}));
  // With device 0 gone, the stored numbers 1 and 2 become 0 and 1, and the dataset row goes from 2
  // to 1. Rows left at their old numbers would point at the wrong device or past the end of the
  // list.
  EXPECT_EQ(column(page.ACG_DA, 1), (QStringList{"0", "1"}));
  EXPECT_EQ(column(page.ACG_DataSet, 1), QStringList{"1"});
  EXPECT_TRUE(messages.messages().empty());
  // The dataset row still finds its dataset by its new number.
  EXPECT_EQ(page.Get_DataSet(1, "cLD/LLN0.DS"), page.List_DataSet[0]->Select_DataSet);
}

// Removing the device the tree shows shows the one the list then selects; the last device
// removed stays in the tree, its rows picking nothing, until another is chosen.
TEST_F(IecClientPage, ARemovedDeviceStaysInTheTreeUntilAnotherIsChosen) {
  page.FormShow();
  add(source("a.icd", scl("A")));
  add(source("b.icd", scl("B")));
  chooseDevice(0);
  page.Btn_Remove_IEC_DeviceClick();
  EXPECT_EQ(listed(), QStringList{"B"});
  EXPECT_EQ(treeRow(*page.TV_IEC_Device, 0).data().toString(), "B");

  chooseDevice(0);
  page.Btn_Remove_IEC_DeviceClick();
  EXPECT_TRUE(listed().isEmpty());
  const QModelIndex root = treeRow(*page.TV_IEC_Device, 0);
  EXPECT_EQ(root.data().toString(), "B");
  const QModelIndex ggioNode = treeRow(treeRow(root, 0), 1);
  EXPECT_TRUE(page.TV_IEC_Device->isExpanded(ggioNode));
  EXPECT_EQ(treeTexts(ggioNode), (QStringList{"Ind1", "Ind2", "Ind3", "Ind4", "AnIn"}));
  // Row 4 of GGIO1 is AnIn, its first child is mag, and the first child of mag is f.
  const QModelIndex f = treeRow(treeRow(treeRow(ggioNode, 4), 0), 0);
  EXPECT_EQ(f.data().toString(), "f");
  click(f);
  page.Btn_AddVarClick();
  // The leaf is still visible, but its device has left the list, so there is no device number to
  // put into a row.
  EXPECT_EQ(page.ACG_DA->cell(1, 1), "");

  add(source("c.icd", scl("C")));
  // Adding a device does not redraw the tree by itself in this test; it is the choice that is
  // checked to replace the old one.
  chooseDevice(0);
  EXPECT_EQ(treeRow(*page.TV_IEC_Device, 0).data().toString(), "C");
}

TEST_F(IecClientPage, TheByteRuleSetsKnownTypesOverStoredValues) {
  // The stored 9 is there to be overruled. FLOAT32 and Timestamp get start 0 and their own sizes,
  // 4 and 1; VisString64 keeps 9 and 9; Int64, stored without bytes, gets 0 and 8.
  writeFileBytes(File_IEC_61850_Client,
                 "<IEC_68850_Client><List_ICD_Files/><List_DA_Selected>"
                 "<DA_Item Index=\"0\" bType=\"FLOAT32\" StartByte=\"9\" NumByte=\"9\"/>"
                 "<DA_Item Index=\"0\" bType=\"Timestamp\" StartByte=\"9\" NumByte=\"9\"/>"
                 "<DA_Item Index=\"0\" bType=\"VisString64\" StartByte=\"9\" NumByte=\"9\"/>"
                 "<DA_Item Index=\"0\" bType=\"Int64\"/>"
                 "</List_DA_Selected></IEC_68850_Client>");
  page.FormShow();
  EXPECT_EQ(column(page.ACG_DA, 5), (QStringList{"0", "0", "9", "0"}));
  EXPECT_EQ(column(page.ACG_DA, 6), (QStringList{"4", "1", "9", "8"}));
  // Where the type fixes the bytes, the cells are locked; the start byte of the VisString64 in row
  // 3 stays open to the user.
  EXPECT_TRUE(page.ACG_DA->isCellReadOnly(5, 1));
  EXPECT_TRUE(page.ACG_DA->isCellReadOnly(6, 2));
  EXPECT_FALSE(page.ACG_DA->isCellReadOnly(5, 3));
  EXPECT_EQ(column(page.ACG_DA, 0), (QStringList{"1", "2", "3", "4"}));

  // Without the file the page shows one blank row. It has no type, so the lock on the start byte
  // must be lifted again, while the reference in column 4 stays read-only.
  QFile::remove(File_IEC_61850_Client);
  page.FormShow();
  EXPECT_FALSE(page.ACG_DA->isCellReadOnly(5, 1));
  EXPECT_TRUE(page.ACG_DA->isCellReadOnly(4, 1));
}

TEST_F(IecClientPage, ChecksRunInOrderOnRowsWithABasicTypeOnly) {
  // The byte range may end exactly at the size of the type: 200 + 55 = 255 passes and 200 + 56 =
  // 256 does not. Start 255 breaks its own range first, so the sum is not reported as well.
  // VisString64 passes even with letters, as its bytes are not checked.
  struct Case {
    QStringList row;
    const char* message;  // empty: passes
  } cases[] = {
      {validRow("VisString255", "200", "55"), ""},
      {validRow("VisString255", "200", "56"), "Error row 1!! Start Byte plus Num Byte must be minor of 255"},
      {validRow("VisString255", "255", "1"), "Error row 1!! Start Byte must be between 0 and 254"},
      {validRow("Octet64", "0", "64"), ""},
      {validRow("Octet64", "1", "64"), "Error row 1!! Start Byte plus Num Byte must be minor of 64"},
      {validRow("Octet64", "0", "65"), "Error row 1!! Num Byte must be between 1 and 64"},
      {validRow("VisString64", "x", "y"), ""},
  };
  for (const Case& c : cases) {
    page.FormShow();
    messages.clear();
    setRow(1, c.row);
    EXPECT_EQ(page.Controllo_dati(), QString(c.message).isEmpty()) << c.message;
    EXPECT_EQ(messages.texts().join(""), c.message);
  }

  // Each edit breaks or varies one cell of a valid FLOAT32 row. Column 12 is the time, which
  // passes as 0 because column 11 is N; column 17 takes "none" in either case and either decimal
  // separator, but not an empty text.
  struct Edit {
    int column;
    const char* text;
    const char* message;
  } edits[] = {
      {7, "192.168.1", "Error row 1!! IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
      {8, "65536", "Error row 1!! Port must be between 0 and 65535"},
      {12, "0", ""},  // the time counts only with On Timer
      {13, "1400", "Error row 1!! Position must be between 0 and 1399"},
      {17, "NONE", ""},
      {17, "1,5", ""},
      {17, "1.5", ""},
      {17, "", "Error row 1!! Mult. Factor must be a valid Float"},
  };
  for (const Edit& e : edits) {
    page.FormShow();
    messages.clear();
    setRow(1, validRow("FLOAT32"));
    page.ACG_DA->setCell(e.column, 1, e.text);
    page.Controllo_dati();
    EXPECT_EQ(messages.texts().join(""), e.message) << e.column << " " << e.text;
  }

  // On Timer: the time must be 1 to 100000000. A row without a basic type is skipped, the rows
  // below it still checked.
  page.FormShow();
  messages.clear();
  setRow(1, validRow("FLOAT32"));
  setRow(2, validRow(""));
  // This port would be refused in a row with a basic type; the only message must come from row 3.
  page.ACG_DA->setCell(8, 2, "bad");
  setRow(3, validRow("BOOLEAN"));
  page.ACG_DA->setCell(11, 3, "Y");
  page.ACG_DA->setCell(12, 3, "0");
  EXPECT_FALSE(page.Controllo_dati());
  EXPECT_EQ(messages.onlyText(), "Error row 3!! Time must be between 1 and 100000000 ms");
}

TEST_F(IecClientPage, SavedPageShowsAgainAndSavesTheSameBytes) {
  page.FormShow();
  add(source("a.icd", scl("A")));
  add(source("b.icd", scl("B")));
  // Device 1 for the variable and device 0 for the dataset, so that a saved number mixed up
  // between the two tables would show.
  pickAttribute(1);
  pickDataSet(0);
  page.ACG_DataSet->setCurrentCell(2, 1);
  page.ClickCell(page.ACG_DataSet, 2, 1);
  page.ACG_DS_Vars->setCell(3, 1, "10");
  page.ACG_DS_Vars->setCell(7, 3, "third");
  const QStringList row = validRow("FLOAT32", "0", "4");
  // Picking fills only the first columns. The rest, from the IP address on, comes from the valid
  // row so that the checks let OK through; column c takes the cell at index c - 1.
  for (int c = 7; c < 19; ++c) page.ACG_DA->setCell(c, 1, row[c - 1]);
  page.Btn_OKClick();
  ASSERT_TRUE(messages.messages().empty()) << messages.texts().join("\n").toStdString();
  ASSERT_EQ(page.modalResult(), ModalResult::Ok);
  const QByteArray saved = readFileBytes(File_IEC_61850_Client);
  EXPECT_TRUE(saved.startsWith(
      "<IEC_68850_Client>\n  <List_ICD_Files>\n    <ICD_File Name=\"A\" FileName=\"a.icd\"/>"))
      << saved.toStdString();
  // Only the position was edited in the first member, so its other settings are written as empty
  // attributes instead of being left out.
  EXPECT_TRUE(
      saved.contains("<DataSet_DA_Item bType=\"BOOLEAN\" Reference=\"ALD/GGIO1.Ind1.stVal\" "
                     "Position=\"10\" StartBit=\"\" Convertion=\"\" MoltFact=\"\" Mnemonic=\"\"/>"))
      << saved.toStdString();
  EXPECT_TRUE(saved.endsWith("</IEC_68850_Client>\n<!--SW_VERSION = 1.000-->")) << saved.toStdString();

  page.FormShow();
  EXPECT_EQ(listed(), (QStringList{"A", "B"}));
  EXPECT_EQ(page.List_DataSet.at(0)->List_DAs.at(2).Mnemonic, "third");
  // Saving straight after loading must give the same bytes, which shows that nothing is lost or
  // reordered on the way in or out.
  page.Btn_OKClick();
  EXPECT_EQ(readFileBytes(File_IEC_61850_Client), saved);

  // Emptied tables write their lists without children.
  page.FormShow();
  // Btn_RemoveVarClick works on the grid of the tab in front, so the tab is switched before each
  // removal.
  page.PC_DA_DataSet->setCurrentWidget(page.TS_DA);
  page.ACG_DA->setCurrentCell(2, 1);
  page.Btn_RemoveVarClick();
  page.PC_DA_DataSet->setCurrentWidget(page.TS_DataSet);
  page.ACG_DataSet->setCurrentCell(2, 1);
  page.Btn_RemoveVarClick();
  page.Btn_OKClick();
  const QByteArray empty = readFileBytes(File_IEC_61850_Client);
  EXPECT_TRUE(empty.contains("<List_DA_Selected/>\n  <List_DataSet_Selected/>")) << empty.toStdString();
}

TEST_F(IecClientPage, CatalogFilesThatAreGoneKeepTheirPlaceAndChangedDataSetsKeepTheMembersThatMatch) {
  page.FormShow();
  for (const char* name : {"a", "b", "c"}) add(source(QString(name) + ".icd", scl(name)));
  pickAttribute(2);
  pickDataSet(1);
  page.ACG_DataSet->setCurrentCell(2, 1);
  page.ClickCell(page.ACG_DataSet, 2, 1);
  // The positions 100, 200 and 300 tell later which members kept their settings.
  for (int m = 1; m <= 3; ++m) page.ACG_DS_Vars->setCell(3, m, QString::number(m * 100));
  for (int c = 7; c < 19; ++c) page.ACG_DA->setCell(c, 1, validRow("FLOAT32")[c - 1]);
  page.Btn_OKClick();
  ASSERT_EQ(page.modalResult(), ModalResult::Ok);
  const QByteArray saved = readFileBytes(File_IEC_61850_Client);

  // The first file deleted, the second's dataset changed in its second member.
  QFile::remove(catalog("a.icd"));
  // The new file has the members Ind1, Ind4 and Ind3. The settings of Ind2 find no match and are
  // dropped, Ind4 gets none, and 100 and 300 remain.
  writeFileBytes(catalog("b.icd"), scl("b", "Ind4"));
  page.FormShow();
  EXPECT_EQ(messages.onlyText(),
            "Error!! These SCL files of the catalog are missing or cannot be read: a.icd");
  // The missing file still holds place 0 under its stored name, with no logical devices. Dropping
  // it would shift b and c, and the device numbers stored in the rows would no longer fit.
  EXPECT_EQ(listed(), (QStringList{"a", "b", "c"}));
  EXPECT_TRUE(page.List_IEC_Dev[0]->List_LDevice.empty());
  ASSERT_EQ(page.List_DataSet.size(), 1u);
  const auto& mappings = page.List_DataSet[0]->List_DAs;
  ASSERT_EQ(mappings.size(), 2u);
  EXPECT_EQ(mappings[0].Position, "100");
  EXPECT_EQ(mappings[1].Position, "300");

  // A stored name that is no plain file name is not opened.
  QByteArray outside = saved;
  // The changed path leads back to the very file that exists in the catalog, so it is the form of
  // the name, not a missing file, that keeps it from being opened.
  outside.replace("FileName=\"c.icd\"", "FileName=\"../ICD_Catalog/c.icd\"");
  writeFileBytes(File_IEC_61850_Client, outside);
  messages.clear();
  page.FormShow();
  EXPECT_EQ(
      messages.onlyText(),
      "Error!! These SCL files of the catalog are missing or cannot be read: a.icd, ../ICD_Catalog/c.icd");
  EXPECT_TRUE(page.List_IEC_Dev[2]->List_LDevice.empty());

  // OK writes the catalog back as it was stored.
  writeFileBytes(File_IEC_61850_Client, saved);
  messages.clear();
  page.FormShow();
  // a.icd is still missing at this point; its entry must nevertheless be written again, ahead of
  // b.
  page.Btn_OKClick();
  EXPECT_TRUE(
      readFileBytes(File_IEC_61850_Client)
          .contains(
              "<ICD_File Name=\"a\" FileName=\"a.icd\"/>\n    <ICD_File Name=\"b\" FileName=\"b.icd\"/>"));
}

TEST_F(IecClientPage, APageFileThatIsNotXmlIsReportedAndThePageStaysClosed) {
  // The text breaks off with both elements open, so it cannot be parsed.
  writeFileBytes(File_IEC_61850_Client, "<IEC_68850_Client><List_ICD_Files>");
  // Goes through showModal instead of FormShow, because the result shows that the page did not
  // open: Cancel comes back without any button being pressed.
  EXPECT_EQ(page.showModal(), ModalResult::Cancel);
  EXPECT_TRUE(messages.onlyText().startsWith(platform::cannotReadText(File_IEC_61850_Client, {})));
}

}  // namespace
