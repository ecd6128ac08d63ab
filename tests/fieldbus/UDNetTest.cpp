/*
 * Tests the page that lists up to 64 DeviceNet slaves, each with an ID, its numbers of input and
 * output bytes and a mnemonic. The shared fixture shows the page over a temporary file; the tests
 * then fill grid rows, press OK and look at the message shown or the bytes written. Rows count up
 * to the first empty one, and numbers are stored as the text that was typed.
 */
#include <gtest/gtest.h>

#include "CanPageTesting.h"
#include "DNet_File.h"
#include "UComon.h"
#include "UDNet.h"

using platform::MsgAnswer;

namespace {
using DeviceNetSlaves = CanPageTest<TFDNet, &TFDNet::ASG, &File_DNETM_Net>;
}  // namespace

TEST_F(DeviceNetSlaves, ShowingClearsSixtyFourSlavesWithoutEnableOrDefaults) {
  EXPECT_EQ(grid()->rowCount(), 65);
  EXPECT_EQ(grid()->cell(0, 64), QStringLiteral("64"));
  EXPECT_TRUE(onlyCells(grid(), 64, {}));
  EXPECT_EQ(page.size(), QSize(745, 337));
  EXPECT_EQ(cell(grid(), "ID", 0), QStringLiteral("ID Slave"));
  EXPECT_EQ(grid()->headerHint(grid().sheet().column("NB_OUT")),
            QStringLiteral("Insert the Output Number of Bytes of DeviceNet Slave"));
  // The row carries an ID alone; the attributes it lacks must show as empty cells, not as zeros.
  writeFile(pageFile("DNET_Net", "<row ID=\"3\"/>"));
  show();
  EXPECT_EQ(grid()->cell(0, 1), QStringLiteral("1"));
  EXPECT_TRUE(onlyCells(grid(), 1, {{"ID", "3"}}));

  // Inserting works on the current row: the slave with ID 3 moves down to row 2, while the numbers
  // in column 0 stay in place.
  grid()->setCurrentCell(2, 1);
  page.Btn_InsRowClick();
  EXPECT_EQ(grid()->cell(0, 1), QStringLiteral("1"));
  EXPECT_TRUE(onlyCells(grid(), 1, {})) << "an inserted slave is empty";
  EXPECT_EQ(cell(grid(), "ID", 2), QStringLiteral("3"));
  // Deleting asks first, so the answer has to be ready before the click.
  messages.answer(MsgAnswer::Yes);
  page.Btn_DelRow_Click();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Are you sure to delete the Row number 1"));
  EXPECT_EQ(cell(grid(), "ID", 1), QStringLiteral("3"));
}

TEST_F(DeviceNetSlaves, SlaveChecks) {
  // Each case lists the rows from row 1 on and the message expected. The limits are tried on both
  // sides: ID 63 passes and 64 fails, a byte count of 65535 passes and 65536 fails. $3F is 63, so
  // that row gets past the ID check and fails on its input bytes.
  checkCases(
      *this,
      {
          {{{{"ID", "0"}, {"NB_IN", "0"}, {"NB_OUT", "0"}},
            {{"ID", "63"}, {"NB_IN", "65535"}, {"NB_OUT", "65535"}}},
           ""},
          {{{{"ID", "0"}, {"NB_IN", "0"}, {"NB_OUT", "0"}}, {{"ID", "64"}, {"NB_IN", "0"}, {"NB_OUT", "0"}}},
           "Error in row 2!! ID must be 0 or 63"},
          {{{{"ID", "-1"}, {"NB_IN", "0"}, {"NB_OUT", "0"}}}, "Error in row 1!! ID must be 0 or 63"},
          {{{{"ID", " "}, {"NB_IN", "0"}, {"NB_OUT", "0"}}}, "Error in row 1!! ID must be 0 or 63"},
          {{{{"ID", "$3F"}, {"NB_IN", "65536"}, {"NB_OUT", "0"}}},
           "Error in row 1!! Number Byte IN must be 0 or 65535"},
          {{{{"ID", "1"}, {"NB_IN", ""}, {"NB_OUT", "0"}}},
           "Error in row 1!! Number Byte IN must be 0 or 65535"},
          {{{{"ID", "1"}, {"NB_IN", "1"}, {"NB_OUT", "65536"}}},
           "Error in row 1!! Number Byte OUT must be 0 or 65535"},
          {{{{"ID", "7"}, {"NB_IN", "1"}, {"NB_OUT", "1"}}, {{"ID", "7"}, {"NB_IN", "2"}, {"NB_OUT", "2"}}},
           ""},  // the same ID twice
      });
  // All 64 rows are in use and only the last is wrong, which shows that the check reaches the end
  // of the grid. The repeated ID 1 in the rows above is no error.
  std::vector<NamedCells> full(64, NamedCells{{"ID", "1"}, {"NB_IN", "2"}, {"NB_OUT", "3"}});
  full.back() = full.back().with("ID", "64");
  EXPECT_EQ(checkRows(full), QStringLiteral("Error in row 64!! ID must be 0 or 63"));
}

TEST_F(DeviceNetSlaves, AGapEndsTheCheckAndTheFile) {
  // With no rows this just leaves an empty page on show to fill in.
  checkRows({});
  setRow(grid(), 1, {{"ID", "1"}, {"NB_IN", "8"}, {"NB_OUT", "4"}, {"Mnemonic", "Drive"}});
  // Row 2 stays empty. Each value in row 3 would be refused if it were checked, so a page that
  // closes with Ok proves the check stopped at the gap.
  setRow(grid(), 3, {{"ID", "99"}, {"NB_IN", "x"}, {"NB_OUT", "x"}});
  messages.answer(MsgAnswer::Yes);  // save without the rows after the gap
  page.bitbtn1Click();
  EXPECT_EQ(page.modalResult(), platform::ModalResult::Ok);
  EXPECT_EQ(file(), pageFile("DNET_Net", "  <row ID=\"1\" NB_IN=\"8\" NB_OUT=\"4\" Mnemonic=\"Drive\"/>\n"));
}

TEST_F(DeviceNetSlaves, AwkwardTextsComeBackByteForByte) {
  // The numbers are valid but oddly written: 0x3f is 63 and $FFFF is 65535. Saving must keep these
  // spellings and the blanks around them, not rewrite them as plain decimals.
  const QByteArray rows =
      "  <row ID=\" 0x3f\" NB_IN=\"$FFFF\" NB_OUT=\"0\" Mnemonic=\"\"/>\n"
      "  <row ID=\"1\" NB_IN=\" 2\" NB_OUT=\"3\" Mnemonic=\" None &amp; &lt;x&gt; \"/>\n";
  writeFile(pageFile("DNET_Net", rows));
  show();
  EXPECT_EQ(pressOk(page, messages), QString());
  EXPECT_EQ(file(), pageFile("DNET_Net", rows));
}

TEST_F(DeviceNetSlaves, ScreenshotAtThePageSize) {
  setRow(grid(), 1, {{"ID", "1"}, {"NB_IN", "8"}, {"NB_OUT", "4"}, {"Mnemonic", "Drive"}});
  setRow(grid(), 2, {{"ID", "2"}, {"NB_IN", "16"}, {"NB_OUT", "0"}, {"Mnemonic", "Sensor block"}});
  EXPECT_EQ(savePageScreenshot(page, QStringLiteral("DeviceNetSlavesPage.png")).size(), QSize(745, 337));
}
