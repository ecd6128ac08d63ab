/*
 * Tests how the bytes of DeviceNet slaves are mapped to positions, first through Check_Data alone
 * and then through the page. The page reads two files: the slave list, which sets the slaves and
 * their byte counts, and the mapping file, whose entries belong to the slaves by their order. Its
 * byte grids show one slave at a time, so edits must be carried over when another slave is
 * clicked. OK checks the outputs for double use before it writes the mapping.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTabWidget>

#include "BoundedRead.h"
#include "DNet_File.h"
#include "FieldbusForms.h"
#include "Paths.h"
#include "RulePageTesting.h"
#include "UComon.h"
#include "UDefOffset.h"
#include "WholeFile.h"

namespace {
// The number of output bytes follows from the list, so the two always agree; the two input bytes
// play no part in the cases that use this.
TSlave_DN slave(quint8 id, const QStringList& outputs) {
  TSlave_DN s(id, 2, quint16(outputs.size()));
  s.SL_ByteOUT = outputs;
  return s;
}
}  // namespace

TEST(DeviceNetOffsetCheck, AnOutputPositionUsedTwiceNamesBothBytes) {
  DefaultTextTable texts{kFieldbusForms};
  // One table serves all the calls below, so each call must give its result whatever the call
  // before left in it.
  TCheck_Byte_Offset check;
  struct Case {
    std::vector<TSlave_DN> slaves;
    const char* error;  // the line after the first; null: passes
  };
  // Bytes are counted from 0 within a slave: the third text of slave 5 is Byte 2. In the second
  // case $20 and 32 are the same position in two spellings, and both bytes belong to one slave.
  // The third case repeats 1440, -5, x, None and the empty text without an error, since they name
  // no position from 0 to 1439.
  Case cases[] = {
      {{slave(3, {"10", "None"}), slave(4, {"11"}), slave(5, {"None", "", "10"})},
       "( First ID = 3 Byte = 0, Second ID = 5 Byte = 2)"},
      {{slave(7, {"$20", "None", "32"})}, "( First ID = 7 Byte = 0, Second ID = 7 Byte = 2)"},
      {{slave(1, {"0", "1439"}), slave(2, {"1440", "1440", "-5", "-5", "x", "x", "None", "None", "", " 1"})},
       nullptr},
  };
  for (Case& c : cases) {
    const QString shown = Check_Data(c.slaves, check);
    EXPECT_EQ(shown, c.error
                         ? "Error in ByteOUT! The same byte of LoRaWAN is used in two bytes DeviceNet.\n\r" +
                               QString::fromUtf8(c.error)
                         : QString());
  }
  // Three input bytes over two slaves all use position 5. This passes, and the table still holds
  // the ID -1 there, so inputs leave no mark in it.
  std::vector<TSlave_DN> inputs{TSlave_DN(1, 2, 0), TSlave_DN(2, 1, 0)};
  inputs[0].SL_ByteIN = {"5", "5"};
  inputs[1].SL_ByteIN = {"5"};
  EXPECT_EQ(Check_Data(inputs, check), QString()) << "inputs may share a position";
  EXPECT_EQ(check[5].ID, -1);
}

namespace {
struct DeviceNetOffsets : ::testing::Test {
  DefaultTextTable texts{kFieldbusForms};
  TempBaseDir dir;
  MessageRecorder messages;
  TFDefOffset page;

  // Only the paths are set here. The page is not shown yet, because each test first writes the
  // files that the showing reads.
  void SetUp() override {
    File_DNETM_Net = dir.file(QStringLiteral("DNETM_Net.xml"));
    File_DNETM_DefOff = dir.file(QStringLiteral("DNETM_DefOff.xml"));
  }
  // The paths are globals, so they are emptied to keep the next test out of this temporary folder.
  void TearDown() override {
    File_DNETM_Net.clear();
    File_DNETM_DefOff.clear();
  }
  // The slave list file of these ID, NB_IN, NB_OUT texts.
  void slaves(std::initializer_list<std::array<const char*, 3>> rows) {
    QByteArray bytes = "<DNET_Net>";
    // The mnemonic is built from the ID, so slave 3 gets m3 and a test can tell the rows apart.
    // The texts are not checked here, which lets a test write an invalid list.
    for (const auto& [id, in, out] : rows)
      bytes += "<row ID=\"" + QByteArray(id) + "\" NB_IN=\"" + in + "\" NB_OUT=\"" + out + "\" Mnemonic=\"m" +
               id + "\"/>";
    writeFileBytes(File_DNETM_Net, bytes + "</DNET_Net>");
  }
  void show() {
    // Old messages are dropped so that a test sees only those of this showing and what follows it.
    messages.clear();
    page.FormShow();
  }
  // Reading starts below the header in row 0, so a grid with nothing but its header gives an empty
  // list.
  QStringList column(const platform::ColumnGrid* grid, int c) const {
    QStringList cells;
    for (int r = 1; r < grid->rowCount(); ++r) cells << grid->cell(c, r);
    return cells;
  }
  QByteArray offsets() const { return readFileBytes(File_DNETM_DefOff); }
};
}  // namespace

TEST_F(DeviceNetOffsets, ShowingListsTheSlavesAndTheFirstSlavesBytesNumberedFromZero) {
  slaves({{"3", "2", "1"}, {"5", "0", "3"}});
  show();
  EXPECT_TRUE(messages.messages().empty());
  EXPECT_EQ(page.size(), QSize(482, 610));
  EXPECT_EQ(page.windowTitle(), QStringLiteral("Define Offset"));
  EXPECT_EQ(page.PageControl1->currentWidget(), page.TabSheet1);
  EXPECT_EQ(page.ACG_DN_Slaves->rowCount(), 3);
  EXPECT_EQ(page.ACG_DN_Slaves->cell(3, 0), QStringLiteral("Mnemonic"));
  EXPECT_EQ(column(page.ACG_DN_Slaves, 0), (QStringList{"3", "5"}));
  EXPECT_EQ(column(page.ACG_DN_Slaves, 3), (QStringList{"m3", "m5"}));
  // Slave_Before_Select counts from 0, while ACG_DN_SlavesClick takes the grid row, where the
  // first slave is row 1.
  EXPECT_EQ(page.Slave_Before_Select, 0);
  EXPECT_EQ(page.MAX_BYTE_IN, 1440);
  EXPECT_EQ(column(page.ACG_ByteIN, 0), (QStringList{"0", "1"}));
  EXPECT_EQ(column(page.ACG_ByteIN, 1), (QStringList{"None", "None"}));
  EXPECT_EQ(page.ACG_ByteOUT->rowCount(), 2);
  EXPECT_EQ(page.ACG_ByteOUT->columnItems(1).size(), 1441);
  EXPECT_EQ(page.ACG_ByteIN->cell(1, 0), QStringLiteral("Offset"));

  // Row 2 is slave 5, with no inputs and three outputs.
  page.ACG_DN_SlavesClick(2);
  EXPECT_EQ(page.ACG_ByteIN->rowCount(), 1) << "a slave without inputs shows the header only";
  EXPECT_EQ(column(page.ACG_ByteOUT, 0), (QStringList{"0", "1", "2"}));
  // Neither click lands on a slave, so the selection stays at index 1 and the output grid keeps
  // its header and three rows.
  page.ACG_DN_SlavesClick(0);  // the header
  page.ACG_DN_SlavesClick(3);  // below the slaves
  EXPECT_EQ(page.Slave_Before_Select, 1);
  EXPECT_EQ(page.ACG_ByteOUT->rowCount(), 4);
}

TEST_F(DeviceNetOffsets, EditsSurviveSlaveSwitchesAndAreSavedPerSlaveInListOrder) {
  slaves({{"3", "1", "1"}, {"5", "0", "2"}});
  show();
  // Input and output byte 0 of slave 3 both get position 10 below; only two outputs on one
  // position would be an error.
  page.ACG_ByteIN->setCell(1, 1, QStringLiteral("10"));
  page.ACG_ByteIN->setCell(2, 1, QStringLiteral("Speed & <dir>"));
  page.ACG_ByteOUT->setCell(1, 1, QStringLiteral("10"));
  // The same two grids now show slave 5, so the texts typed for slave 3 have to be stored before
  // they are replaced.
  page.ACG_DN_SlavesClick(2);
  page.ACG_ByteOUT->setCell(1, 2, QStringLiteral("11"));
  page.ACG_DN_SlavesClick(1);
  EXPECT_EQ(page.ACG_ByteIN->cell(2, 1), QStringLiteral("Speed & <dir>"));
  // Slave 5 is on show when OK is pressed, so the file must join its grid with the stored bytes of
  // slave 3.
  page.ACG_DN_SlavesClick(2);
  page.bitbtn1Click();
  ASSERT_EQ(page.modalResult(), platform::ModalResult::Ok) << messages.texts().join(u'|').toStdString();
  // An entry has no slave ID; its place in the file is the only link to the slave list. Bytes
  // never edited are written as None, and a slave without inputs still gets an empty ByteIN.
  const QByteArray saved =
      "<Define_Offset>\n"
      "  <Nodo_DNET>\n"
      "    <ByteIN>\n"
      "      <row Offset=\"10\" Mnemonic=\"Speed &amp; &lt;dir&gt;\"/>\n"
      "    </ByteIN>\n"
      "    <ByteOUT>\n"
      "      <row Offset=\"10\" Mnemonic=\"\"/>\n"
      "    </ByteOUT>\n"
      "  </Nodo_DNET>\n"
      "  <Nodo_DNET>\n"
      "    <ByteIN/>\n"
      "    <ByteOUT>\n"
      "      <row Offset=\"None\" Mnemonic=\"\"/>\n"
      "      <row Offset=\"11\" Mnemonic=\"\"/>\n"
      "    </ByteOUT>\n"
      "  </Nodo_DNET>\n"
      "</Define_Offset>\n"
      "<!--SW_VERSION = 1.000-->";
  EXPECT_EQ(offsets().toStdString(), saved.toStdString());

  show();  // the file comes back as it was saved
  page.bitbtn1Click();
  EXPECT_EQ(offsets().toStdString(), saved.toStdString());
}

TEST_F(DeviceNetOffsets, ADuplicateOutputIsReportedAndNothingIsWritten) {
  slaves({{"3", "0", "1"}, {"5", "0", "3"}});
  show();
  page.ACG_ByteOUT->setCell(1, 1, QStringLiteral("10"));
  page.ACG_DN_SlavesClick(2);
  // The second use of position 10 is typed into the grid on show and no other slave is clicked
  // afterwards, so OK itself must take it in before checking. Grid row 3 is Byte 2 in the message.
  page.ACG_ByteOUT->setCell(1, 3, QStringLiteral("10"));
  page.bitbtn1Click();
  EXPECT_EQ(messages.onlyText(),
            QStringLiteral("Error in ByteOUT! The same byte of LoRaWAN is used in two bytes DeviceNet.\n\r"
                           "( First ID = 3 Byte = 0, Second ID = 5 Byte = 2)"));
  EXPECT_EQ(page.modalResult(), platform::ModalResult::None);
  EXPECT_FALSE(QFile::exists(File_DNETM_DefOff));
}

TEST_F(DeviceNetOffsets, SavedMappingsFollowThePositionAndTheByteCountsOfTheSlaveList) {
  // Three entries meet a list of two slaves. The first entry has three inputs where the list now
  // says two, and one output where it says two; the third entry has no slave left.
  writeFileBytes(
      File_DNETM_DefOff,
      "<Define_Offset>"
      "<Nodo_DNET><ByteIN><row Offset=\"1\" Mnemonic=\"a\"/><row Offset=\"2\"/><row Offset=\"3\"/></ByteIN>"
      "<ByteOUT><row Offset=\"1440\" Mnemonic=\"far\"/></ByteOUT></Nodo_DNET>"
      "<Nodo_DNET><ByteOUT><row Mnemonic=\"b\"/></ByteOUT></Nodo_DNET>"
      "<Nodo_DNET><ByteIN><row Offset=\"9\"/></ByteIN></Nodo_DNET>"
      "</Define_Offset>");
  slaves({{"7", "2", "2"}, {"8", "1", "1"}});  // the first shrank on inputs and grew on outputs
  show();
  EXPECT_EQ(column(page.ACG_ByteIN, 1), (QStringList{"1", "2"}));
  EXPECT_EQ(column(page.ACG_ByteIN, 2), (QStringList{"a", ""}));
  EXPECT_EQ(column(page.ACG_ByteOUT, 1), (QStringList{"1440", "None"}));
  page.ACG_DN_SlavesClick(2);
  EXPECT_EQ(column(page.ACG_ByteIN, 1), (QStringList{"None"})) << "no ByteIN";
  EXPECT_EQ(column(page.ACG_ByteOUT, 1), (QStringList{"None"})) << "no Offset";
  EXPECT_EQ(column(page.ACG_ByteOUT, 2), (QStringList{"b"}));
  page.bitbtn1Click();
  ASSERT_EQ(page.modalResult(), platform::ModalResult::Ok);
  // The six rows are two inputs and two outputs of the first slave plus one of each of the second.
  // The third input and the third entry are gone from the file.
  EXPECT_EQ(offsets().count("<row "), 6);
  EXPECT_TRUE(offsets().contains("<row Offset=\"1440\" Mnemonic=\"far\"/>")) << "saved as it stands";
}

TEST_F(DeviceNetOffsets, WithoutASlaveListTheGridsAreEmptyAndOkWritesAnEmptyFile) {
  show();
  EXPECT_EQ(page.ACG_DN_Slaves->rowCount(), 1);
  EXPECT_EQ(page.ACG_ByteIN->rowCount(), 1);
  EXPECT_EQ(page.ACG_ByteOUT->rowCount(), 1);
  page.ACG_DN_SlavesClick(1);
  // The value -1 stands for no slave selected; the click on row 1 finds no slave there and must
  // not change it.
  EXPECT_EQ(page.Slave_Before_Select, -1);
  page.bitbtn1Click();
  EXPECT_EQ(offsets(), "<Define_Offset/>\n<!--SW_VERSION = 1.000-->");
}

TEST_F(DeviceNetOffsets, AFileThatCannotBeWrittenGivesTheFileWriteErrorAndThePageStaysOpen) {
  // The folder in this path does not exist, so opening the file for writing fails.
  File_DNETM_DefOff = dir.file(QStringLiteral("gone/DNETM_DefOff.xml"));
  show();
  page.bitbtn1Click();
  // The text is built with an empty reason and compared as a beginning only, because the reason
  // added after it depends on the system.
  EXPECT_TRUE(messages.onlyText().startsWith(platform::cannotWriteText(File_DNETM_DefOff, {})))
      << messages.onlyText().toStdString();
  EXPECT_EQ(page.modalResult(), platform::ModalResult::None);
  EXPECT_FALSE(QFile::exists(File_DNETM_DefOff));
}

// Two slaves of the largest size make more rows than a page file may hold: OK says so rather
// than write a file that could not be opened again.
TEST_F(DeviceNetOffsets, OkNeverWritesAFileTooLargeToOpenAgain) {
  // Two slaves with 65535 inputs and 65535 outputs each make 262140 rows. At 39 bytes for an unset
  // row, as the page indents it, that is about 10 million bytes.
  slaves({{"1", "65535", "65535"}, {"2", "65535", "65535"}});
  // A small valid file is put in place first, so the last check can show that the refused save
  // left it alone.
  writeFileBytes(File_DNETM_DefOff, "<Define_Offset/>");
  show();
  page.bitbtn1Click();
  EXPECT_EQ(messages.onlyText().toStdString(),
            platform::cannotWriteText(File_DNETM_DefOff,
                                      platform::tooLargeToOpenAgainText(platform::kMaxPageFileBytes))
                .toStdString());
  EXPECT_EQ(page.modalResult(), platform::ModalResult::None);
  EXPECT_EQ(offsets(), "<Define_Offset/>");
}

TEST_F(DeviceNetOffsets, FilesThatAreNotUnderstoodKeepThePageClosed) {
  struct Case {
    std::initializer_list<std::array<const char*, 3>> rows;
    const char* error;
  };
  // The message counts slaves from row 1 and names the first value out of range. A blank ID is
  // refused like one that is too large.
  const Case cases[] = {
      {{{"1", "1", "1"}, {"64", "1", "1"}}, "Row 2: ID must be a whole number from 0 to 63."},
      {{{" ", "1", "1"}}, "Row 1: ID must be a whole number from 0 to 63."},
      {{{"0", "65536", "1"}}, "Row 1: NB_IN must be a whole number from 0 to 65535."},
      {{{"0", "1", "x"}}, "Row 1: NB_OUT must be a whole number from 0 to 65535."},
  };
  for (const Case& c : cases) {
    slaves(c.rows);
    show();
    EXPECT_EQ(messages.onlyText(),
              platform::cannotReadText(dir.file(QStringLiteral("DNETM_Net.xml")), QLatin1String(c.error)));
    // A list that cannot be read closes the page as if it were cancelled, with only the header in
    // the slave grid, so there is nothing that OK could save over the file.
    EXPECT_EQ(page.modalResult(), platform::ModalResult::Cancel);
    EXPECT_EQ(page.ACG_DN_Slaves->rowCount(), 1);
  }
  // Now the slave list is good and the mapping file breaks off inside an element. One message is
  // expected, about the mapping file, and its bytes must stay as they were.
  slaves({{"1", "1", "1"}});
  writeFileBytes(File_DNETM_DefOff, "<Define_Offset><Nodo_DNET>");
  show();
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_TRUE(messages.onlyText().startsWith(platform::cannotReadText(File_DNETM_DefOff, {})));
  EXPECT_EQ(page.modalResult(), platform::ModalResult::Cancel);
  EXPECT_EQ(readFileBytes(File_DNETM_DefOff), "<Define_Offset><Nodo_DNET>");
}

TEST_F(DeviceNetOffsets, ScreenshotAtThePageSize) {
  slaves({{"3", "4", "2"}, {"5", "8", "8"}});
  show();
  page.ACG_ByteIN->setCell(1, 1, QStringLiteral("0"));
  page.ACG_ByteIN->setCell(2, 1, QStringLiteral("Status"));
  EXPECT_EQ(savePageScreenshot(page, QStringLiteral("DeviceNetOffsetsPage.png")).size(), QSize(482, 610));
}
