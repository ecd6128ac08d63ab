/*
 * Checks the page that edits the rules for received CAN frames, from the freshly cleared grid to
 * the saved file. Rows are put into the grid, OK is pressed, and the result is judged by the
 * message shown or by the bytes written to File_CAN_Rec_Frames. Showing the page again reads that
 * file back, which is how loaded defaults and dropped rows become visible. Page, message recorder
 * and file are shared through the fixture, so the answer to a question has to be set before the
 * button that asks it is pressed.
 */
#include <gtest/gtest.h>

#include <QPushButton>

#include "CanPageTesting.h"
#include "UComon.h"
#include "UReceiveCAN.h"

using platform::MsgAnswer;

namespace {
using CanReceive = CanPageTest<TFReceiveCAN, &TFReceiveCAN::ACG_CAN_Receive, &File_CAN_Rec_Frames>;

// Both texts must equal the entries of the CAN_Type list, because the identifier range is chosen
// by comparing the text of the cell. A changed label would move frames to the other range.
const QString A11 = QStringLiteral("2.0A (11 bits)");
const QString B29 = QStringLiteral("2.0B (29 bits)");

// Builds an enabled rule that passes the checks as long as the identifier fits the format, so a
// test alters just the cells it is about. Dimension 8 puts all eight byte cells under the check; a
// smaller one leaves the later bytes unchecked.
NamedCells frame(const QString& cobId, const QString& type = A11, const QString& dim = QStringLiteral("8")) {
  return {{"Enable", "Y"}, {"COBID", cobId}, {"CAN_Type", type}, {"Dim", dim},          {"TimeOut", "100"},
          {"Byte1", "0"},  {"Byte2", "1"},   {"Byte3", "2"},     {"Byte4", "3"},        {"Byte5", "4"},
          {"Byte6", "5"},  {"Byte7", "6"},   {"Byte8", "7"},     {"Mnemonic", "Engine"}};
}
}  // namespace

TEST_F(CanReceive, ShowingClearsEveryRuleAndOffersTheTwoFormatsAndTheBytePositions) {
  // Row 0 holds the headings and column 0 the row numbers, so 513 by 15 cells leave 512 rules of
  // 14 cells.
  EXPECT_EQ(grid()->rowCount(), 513);
  EXPECT_EQ(grid()->columnCount(), 15);
  EXPECT_EQ(grid()->cell(0, 512), QStringLiteral("512"));
  EXPECT_TRUE(onlyCells(grid(), 512, {{"Enable", "Y"}}));
  EXPECT_EQ(page.size(), QSize(1010, 337));
  EXPECT_EQ(page.MAX_Byte, 2000);
  EXPECT_EQ(grid()->columnItems(grid().sheet().column("CAN_Type")), (QStringList{A11, B29}));
  for (const char* byte : {"Byte1", "Byte2", "Byte3", "Byte4", "Byte5", "Byte6", "Byte7", "Byte8"}) {
    const QStringList items = grid()->columnItems(grid().sheet().column(byte));
    // The list is None followed by 0 to MAX_Byte - 1, which makes 2001 entries for 2000 positions.
    // ASSERT stops the test here on a wrong size, so the indexing below cannot run past a short
    // list.
    ASSERT_EQ(items.size(), 2001);
    EXPECT_EQ(items.first(), QStringLiteral("None"));
    EXPECT_EQ(items[1], QStringLiteral("0"));
    EXPECT_EQ(items.last(), QStringLiteral("1999"));
  }
  EXPECT_EQ(page.windowTitle(), QStringLiteral("Receive CAN Frames Set Access"));
  EXPECT_EQ(cell(grid(), "Byte8", 0), QStringLiteral("Byte8"));
  EXPECT_EQ(grid()->headerHint(grid().sheet().column("TimeOut")),
            QStringLiteral("Insert the TimeOut in milliseconds of data for each CAN "
                           "frames, insert 0 do disable the function"));
  EXPECT_EQ(grid()->headerHint(grid().sheet().column("Mnemonic")),
            QStringLiteral("Insert a description of the CAN Frame"));
  EXPECT_EQ(page.Btn_OK->toolTip(), QStringLiteral("Confirm and save the Receive CAN Frames List"));

  EXPECT_FALSE(grid()->onClickCell) << "no click handler";
  // The column comes first and the row second, so this selects row 9, the number the question must
  // name. The answer No keeps the row.
  grid()->setCurrentCell(2, 9);
  messages.answer(MsgAnswer::No);
  page.Btn_DelRowClick();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Are you sure to delete the Row number 9"));
  page.Btn_InsRowClick();
  EXPECT_EQ(cell(grid(), "Enable", 9), QStringLiteral("Y"));
}

// Only the 2.0A text limits the identifier to 11 bits. It is compared without surrounding blanks
// but with its case, so "2.0a (11 bits)" and an empty type both fall through to the 29-bit range.
// In the identifier itself a leading blank is accepted and a trailing one is not: " 2047" passes,
// "2047 " fails.
TEST_F(CanReceive, IdentifierChecksFollowTheFrameFormat) {
  const char* const bits11 = "Error row 3!! CobID must be between 0 and 2047";
  const char* const bits29 = "Error row 3!! CobID must be between 0x00000000 and 0x1FFFFFFF";
  const NamedCells ok = frame(QStringLiteral("1"));
  // Two valid rows come before the one under test, so the expected row 3 proves that the message
  // carries the number of the failing row and not a fixed 1.
  checkCases(*this, {
                        {{ok, ok, frame("0x7FF")}, ""},
                        {{ok, ok, frame("$7FF")}, ""},
                        {{ok, ok, frame("2047")}, ""},
                        {{ok, ok, frame(" 2047")}, ""},
                        {{ok, ok, frame("0x800")}, bits11},
                        {{ok, ok, frame("2048")}, bits11},
                        {{ok, ok, frame("2047 ")}, bits11},
                        {{ok, ok, frame("-1")}, bits11},
                        {{ok, ok, frame("0x7FF", QStringLiteral(" 2.0A (11 bits)\t"))}, ""},
                        {{ok, ok, frame("0x800", QStringLiteral(" 2.0A (11 bits)\t"))}, bits11},
                        {{ok, ok, frame("0x1FFFFFFF", B29)}, ""},
                        {{ok, ok, frame("0x20000000", B29)}, bits29},
                        {{ok, ok, frame("0x1FFFFFFF", "")}, ""},
                        {{ok, ok, frame("0x1FFFFFFF", "2.0a (11 bits)")}, ""},
                        {{ok, ok, frame("x", "")}, bits29},
                    });
}

// Dimension decides how many byte cells are checked: with 3, a wrong Byte3 is reported and a wrong
// Byte4 passes. A blank byte counts like None, whereas a blank TimeOut is an error because it is
// not a number.
TEST_F(CanReceive, DimensionTimeOutAndByteChecks) {
  const NamedCells ok = frame(QStringLiteral("1"));
  checkCases(
      *this,
      {
          {{ok.with("Dim", "0")}, "Error row 1!! Dimension must be between 1 and 8"},
          {{ok.with("Dim", "9")}, "Error row 1!! Dimension must be between 1 and 8"},
          {{ok.with("TimeOut", "0")}, ""},
          {{ok.with("TimeOut", "100000000")}, ""},
          {{ok.with("TimeOut", "")}, "Error row 1!! TimeOut must be between 0 and 100000000 milliseconds"},
          {{ok.with("TimeOut", "100000001")},
           "Error row 1!! TimeOut must be between 0 and 100000000 milliseconds"},
          {{ok.with("Byte1", "None")}, ""},
          {{ok.with("Byte1", " ")}, ""},
          {{ok.with("Byte1", "1999")}, ""},
          {{ok.with("Byte1", "2000")}, "Error row 1!! Byte1 must be between 0 and 1999 or None"},
          {{ok.with("Byte8", "-1")}, "Error row 1!! Byte8 must be between 0 and 1999 or None"},
          {{ok, ok, ok, ok, ok, ok, ok.with("Byte4", "2000")},
           "Error row 7!! Byte4 must be between 0 and 1999 or None"},
          // Dimension 1 checks Byte1 only; the other bytes are saved as they are
          {{ok.with("Dim", "1").with("Byte2", "5000").with("Byte8", "x")}, ""},
          {{ok.with("Dim", "1").with("Byte1", "5000")},
           "Error row 1!! Byte1 must be between 0 and 1999 or None"},
          {{ok.with("Dim", "3").with("Byte3", "2000")},
           "Error row 1!! Byte3 must be between 0 and 1999 or None"},
          {{ok.with("Dim", "3").with("Byte4", "2000")}, ""},
      });
}

TEST_F(CanReceive, OnlyEnabledRulesAreCheckedAndAllAreSavedUpToTheFirstEmptyCobId) {
  const NamedCells bad = frame(QStringLiteral("5000"));
  // Enable is read without regard to case or surrounding blanks: " y" switches the checks on, "n"
  // leaves the identifier 5000 unreported.
  EXPECT_EQ(checkRows({bad.with("Enable", "n")}), QString());
  EXPECT_EQ(checkRows({bad.with("Enable", " y")}),
            QStringLiteral("Error row 1!! CobID must be between 0 and 2047"));

  checkRows({});
  // Being disabled, this row is saved although 5000 is above 2047. The enabled copy in row 3 would
  // be reported if the checks went past the blank identifier in row 2.
  setRow(grid(), 1, bad.with("Enable", "N"));
  setRow(grid(), 2, frame(QStringLiteral(" ")));  // the end of the rules
  setRow(grid(), 3, bad);
  messages.answer(MsgAnswer::Yes);  // save without the rows after the end
  page.Btn_OKClick();
  EXPECT_EQ(file(), pageFile("Receive_Frames",
                             "  <row Enable=\"N\" COBID=\"5000\" CAN_Type=\"2.0A (11 bits)\" Dim=\"8\" "
                             "TimeOut=\"100\" Byte1=\"0\" Byte2=\"1\" Byte3=\"2\" Byte4=\"3\" Byte5=\"4\" "
                             "Byte6=\"5\" Byte7=\"6\" Byte8=\"7\" Mnemonic=\"Engine\"/>\n"));
  // Showing the page reloads the grid from the file, so row 3 comes back empty because it was
  // never written.
  show();
  EXPECT_EQ(cell(grid(), "COBID", 3), QString()) << "gone from the file";
}

// A default replaces an attribute that is absent, not one that is empty. Row 1 has no TimeOut and
// shows 0; row 2 has TimeOut="" and stays blank.
TEST_F(CanReceive, MissingAttributesLoadTheirDefaults) {
  writeFile(
      pageFile("Receive_Frames", "<row COBID=\"0x10\"/><row Enable=\"N\" TimeOut=\"\" Byte1=\"None\"/>"));
  show();
  EXPECT_EQ(grid()->cell(0, 1), QStringLiteral("1"));
  EXPECT_TRUE(onlyCells(grid(), 1, {{"Enable", "Y"}, {"COBID", "0x10"}, {"TimeOut", "0"}}));
  EXPECT_EQ(grid()->cell(0, 2), QStringLiteral("2"));
  EXPECT_TRUE(onlyCells(grid(), 2, {{"Enable", "N"}, {"Byte1", "None"}}));
}

// Cells are kept as typed, without trimming or converting. Row 1 may hold any text because it is
// disabled. Row 2 is enabled, but its dimension of 2 ends the check after Byte2, so 5000 and abc
// get through.
TEST_F(CanReceive, AwkwardTextsComeBackByteForByte) {
  const QByteArray rows =
      "  <row Enable=\"N\" COBID=\" $1AbC \" CAN_Type=\"\" Dim=\"x\" TimeOut=\"\" Byte1=\"None\" Byte2=\"\" "
      "Byte3=\" 7\" Byte4=\"1999\" Byte5=\"None\" Byte6=\"\" Byte7=\"\" Byte8=\"\" Mnemonic=\"  a &amp; "
      "&lt;b&gt; &quot;c&quot; \"/>\n"
      "  <row Enable=\"Y\" COBID=\"0x7FF\" CAN_Type=\"2.0A (11 bits)\" Dim=\"2\" TimeOut=\"0\" Byte1=\"0\" "
      "Byte2=\"None\" Byte3=\"5000\" Byte4=\"abc\" Byte5=\"\" Byte6=\"\" Byte7=\"\" Byte8=\"\" "
      "Mnemonic=\"\"/>\n";
  writeFile(pageFile("Receive_Frames", rows));
  show();
  EXPECT_EQ(cell(grid(), "COBID", 1), QStringLiteral(" $1AbC "));
  EXPECT_EQ(pressOk(page, messages), QString());
  EXPECT_EQ(file(), pageFile("Receive_Frames", rows));
}

TEST_F(CanReceive, ScreenshotAtThePageSize) {
  for (int r = 1; r <= 3; ++r) setRow(grid(), r, frame(QString::number(0x100 + r)));
  // Replaces the third row of the loop to bring a 29-bit identifier, a shorter dimension and a
  // None into the picture.
  setRow(grid(), 3, frame(QStringLiteral("0x18FEF100"), B29, QStringLiteral("4")).with("Byte5", "None"));
  EXPECT_EQ(savePageScreenshot(page, QStringLiteral("CanReceivePage.png")).size(), QSize(1010, 337));
}
