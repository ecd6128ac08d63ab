/*
 * Drives the CAN transmit page, a single grid of rules for sending frames. The tests cover the
 * cleared grid, the checks made on OK, the defaults used for attributes that a file leaves out,
 * and the saving of unusual texts without change. Loading goes through writeFile and show, saving
 * through pressOk and file.
 */
#include <gtest/gtest.h>

#include <QPushButton>

#include "CanPageTesting.h"
#include "UComon.h"
#include "UTransmitCAN.h"

namespace {
using CanTransmit = CanPageTest<TFTransmitCAN, &TFTransmitCAN::ACG_CAN_Transmit, &File_CAN_Send_Frames>;

// A rule that passes the checks with as many cells as possible under them: Dim 8 brings in the
// eight byte positions, and OnTimer Y brings in Time. Byte8 is the last position of the 3400
// bytes.
const NamedCells timed{{"Enable", "Y"},   {"COBID", "0x181"},   {"CAN_Type", "2.0A (11 bits)"},
                       {"Dim", "8"},      {"OnChange", "N"},    {"OnCMD", "N"},
                       {"OnTimer", "Y"},  {"Time", "100"},      {"Byte1", "0"},
                       {"Byte2", "1"},    {"Byte3", "2"},       {"Byte4", "3"},
                       {"Byte5", "4"},    {"Byte6", "5"},       {"Byte7", "6"},
                       {"Byte8", "3399"}, {"Mnemonic", "Valve"}};
}  // namespace

TEST_F(CanTransmit, ShowingClearsEveryRuleAndOffersTheBytePositions) {
  EXPECT_EQ(grid()->rowCount(), 513);
  EXPECT_EQ(grid()->columnCount(), 18);
  EXPECT_EQ(grid()->cell(0, 1), QStringLiteral("1"));
  // A cleared rule is not wholly blank: Enable starts as Y, and no other cell may hold text.
  EXPECT_TRUE(onlyCells(grid(), 1, {{"Enable", "Y"}}));
  EXPECT_EQ(page.size(), QSize(1100, 337));
  EXPECT_EQ(page.MAX_Byte, 3400);
  // The list has 3401 entries for the 3400 positions 0 to 3399, thus one entry that is not a
  // position. The last entry is 3399.
  EXPECT_EQ(grid()->columnItems(grid().sheet().column("Byte1")).size(), 3401);
  EXPECT_EQ(grid()->columnItems(grid().sheet().column("Byte8")).last(), QStringLiteral("3399"));
  EXPECT_EQ(cell(grid(), "OnCMD", 0), QStringLiteral("OnCMD"));
  EXPECT_EQ(cell(grid(), "OnTimer", 0), QStringLiteral("OnTimer"));
  EXPECT_EQ(grid()->headerHint(grid().sheet().column("OnCMD")),
            QStringLiteral("Enable or Disable the possibility to send the CAN Frame by Command"));
  EXPECT_EQ(grid()->headerHint(grid().sheet().column("OnTimer")),
            QStringLiteral("Enable or Disable the possibility to send the CAN Frame on Timer"));
  EXPECT_EQ(grid()->columnEditor(grid().sheet().column("OnCMD")), platform::CellEditor::CheckYN);
  EXPECT_EQ(page.Btn_Cancel->toolTip(), QStringLiteral("Exit without save the Transmit CAN Frames List"));
}

TEST_F(CanTransmit, RuleChecks) {
  // A case may hold several rows, and the message names the faulty one, as with row 4 here. The
  // COBID range depends on CAN_Type: 0x800 is 2048, too high for 11 bits, but passes with an empty
  // type, which gets the 29-bit range. There the first refused value is 536870912, or 0x20000000.
  // For the Time check OnTimer is read without regard to blanks or case, so " y" counts as on.
  // Byte positions past Dim are not checked.
  checkCases(*this, {
                        {{timed}, ""},
                        {{timed.with("COBID", "0x800")}, "Error row 1!! CobID must be between 0 and 2047"},
                        {{timed.with("COBID", "0x800").with("CAN_Type", "")}, ""},
                        {{timed.with("COBID", "536870912").with("CAN_Type", "")},
                         "Error row 1!! CobID must be between 0x00000000 and 0x1FFFFFFF"},
                        {{timed.with("Dim", "")}, "Error row 1!! Dimension must be between 1 and 8"},
                        {{timed.with("Time", "0")}, ""},
                        {{timed.with("Time", "")},
                         "Error row 1!! Time must be between 0 and 100000000 milliseconds"},
                        {{timed.with("OnTimer", " y").with("Time", "-1")},
                         "Error row 1!! Time must be between 0 and 100000000 milliseconds"},
                        {{timed.with("OnTimer", "N").with("Time", "whatever")}, ""},
                        {{timed, timed, timed, timed.with("Byte3", "3400")},
                         "Error row 4!! Byte3 must be between 0 and 3399 or None"},
                        {{timed.with("Dim", "2").with("Byte3", "3400")}, ""},
                        {{timed.with("Enable", "n"), timed.with("Byte1", "None")}, ""},
                    });
}

TEST_F(CanTransmit, MissingAttributesLoadTheirDefaultsTheTimeOnlyOnATimedRule) {
  // The three rules differ in OnTimer: missing, Y, and Y after a blank. Loading fills in a Time of
  // 0 for the exact Y alone, so the third rule keeps an empty Time.
  writeFile(pageFile("Transmit_Frames",
                     "<row COBID=\"1\"/><row COBID=\"2\" OnTimer=\"Y\"/><row COBID=\"3\" OnTimer=\" Y\"/>"));
  show();
  EXPECT_EQ(grid()->cell(0, 1), QStringLiteral("1"));
  // Dim, Time and the byte positions are not in the list, so they must stay empty when the file
  // lacks them.
  EXPECT_TRUE(onlyCells(grid(), 1,
                        {{"Enable", "Y"},
                         {"COBID", "1"},
                         {"CAN_Type", "2.0A (11 bits)"},
                         {"OnChange", "Y"},
                         {"OnCMD", "N"},
                         {"OnTimer", "N"}}));
  EXPECT_EQ(cell(grid(), "Time", 2), QStringLiteral("0"));
  EXPECT_EQ(cell(grid(), "Time", 3), QString());
}

TEST_F(CanTransmit, AwkwardTextsComeBackByteForByte) {
  // The first rule passes with an empty Dim because Enable is N, which keeps it out of the checks.
  // The second is enabled with Dim 1, so Byte1 is checked and the 9999 in Byte2 is not. Its COBID
  // is the highest for 29 bits.
  const QByteArray rows =
      "  <row Enable=\"N\" COBID=\" $7ff\" CAN_Type=\"\" Dim=\"\" OnChange=\"\" OnCMD=\"Y\" OnTimer=\"N\" "
      "Time=\"x \" Byte1=\"None\" Byte2=\"\" Byte3=\"  \" Byte4=\"3399\" Byte5=\"\" Byte6=\"\" Byte7=\"\" "
      "Byte8=\"None\" Mnemonic=\"&lt;&amp;&gt;\"/>\n"
      "  <row Enable=\"Y\" COBID=\"0x1FFFFFFF\" CAN_Type=\"2.0B (29 bits)\" Dim=\"1\" OnChange=\"Y\" "
      "OnCMD=\"N\" OnTimer=\"Y\" Time=\"0\" Byte1=\"0\" Byte2=\"9999\" Byte3=\"\" Byte4=\"\" Byte5=\"\" "
      "Byte6=\"\" Byte7=\"\" Byte8=\"\" Mnemonic=\" \"/>\n";
  writeFile(pageFile("Transmit_Frames", rows));
  show();
  EXPECT_EQ(pressOk(page, messages), QString());
  EXPECT_EQ(file(), pageFile("Transmit_Frames", rows));
}

TEST_F(CanTransmit, ScreenshotAtThePageSize) {
  // QString::number writes decimal, so the COBID cells hold 385, 386 and 387.
  for (int r = 1; r <= 3; ++r) setRow(grid(), r, timed.with("COBID", QString::number(0x180 + r)));
  EXPECT_EQ(savePageScreenshot(page, QStringLiteral("CanTransmitPage.png")).size(), QSize(1100, 337));
}
