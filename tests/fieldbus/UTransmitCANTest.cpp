#include <gtest/gtest.h>

#include <QPushButton>

#include "CanPageTesting.h"
#include "UComon.h"
#include "UTransmitCAN.h"

namespace {
using CanTransmit = CanPageTest<TFTransmitCAN, &TFTransmitCAN::ACG_CAN_Transmit, &File_CAN_Send_Frames>;

// Enable, CobID, Type, Dimension, OnChange, OnCMD, OnTimer, Time, Byte1 .. Byte8, Mnemonic.
const QStringList timed{"Y", "0x181", "2.0A (11 bits)", "8",    "N", "N", "Y", "100", "0", "1", "2", "3", "4",
                        "5", "6",     "3399",           "Valve"};
}  // namespace

TEST_F(CanTransmit, ShowingClearsEveryRuleAndOffersTheBytePositions) {
  EXPECT_EQ(grid()->rowCount(), 513);
  EXPECT_EQ(grid()->columnCount(), 18);
  EXPECT_EQ(row(1), (QStringList{"1", "Y", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""}));
  EXPECT_EQ(page.size(), QSize(1100, 337));
  EXPECT_EQ(page.MAX_Byte, 3400);
  EXPECT_EQ(grid()->columnItems(9).size(), 3401);
  EXPECT_EQ(grid()->columnItems(16).last(), QStringLiteral("3399"));
  EXPECT_EQ(grid()->cell(6, 0), QStringLiteral("OnCMD"));
  EXPECT_EQ(grid()->cell(7, 0), QStringLiteral("OnTimer"));
  EXPECT_EQ(grid()->headerHint(6),
            QStringLiteral("Enable or Disable the possibility to send the CAN Frame by Command"));
  EXPECT_EQ(grid()->headerHint(7),
            QStringLiteral("Enable or Disable the possibility to send the CAN Frame on Timer"));
  EXPECT_EQ(grid()->columnEditor(6), platform::CellEditor::CheckYN);
  EXPECT_EQ(page.Btn_Cancel->toolTip(), QStringLiteral("Exit without save the Transmit CAN Frames List"));
}

TEST_F(CanTransmit, RuleChecks) {
  checkCases(*this, {
                        {{timed}, ""},
                        {{withCell(timed, 2, "0x800")}, "Error row 1!! CobID must be between 0 and 2047"},
                        {{withCell(withCell(timed, 2, "0x800"), 3, "")}, ""},
                        {{withCell(withCell(timed, 2, "536870912"), 3, "")},
                         "Error row 1!! CobID must be between 0x00000000 and 0x1FFFFFFF"},
                        {{withCell(timed, 4, "")}, "Error row 1!! Dimension must be between 1 and 8"},
                        {{withCell(timed, 8, "0")}, ""},
                        {{withCell(timed, 8, "")},
                         "Error row 1!! Time must be between 0 and 100000000 milliseconds"},
                        {{withCell(withCell(timed, 7, " y"), 8, "-1")},
                         "Error row 1!! Time must be between 0 and 100000000 milliseconds"},
                        {{withCell(withCell(timed, 7, "N"), 8, "whatever")}, ""},
                        {{timed, timed, timed, withCell(timed, 11, "3400")},
                         "Error row 4!! Byte3 must be between 0 and 3399 or None"},
                        {{withCell(withCell(timed, 4, "2"), 11, "3400")}, ""},
                        {{withCell(timed, 1, "n"), withCell(timed, 9, "None")}, ""},
                    });
}

TEST_F(CanTransmit, MissingAttributesLoadTheirDefaultsTheTimeOnlyOnATimedRule) {
  writeFile(pageFile("Transmit_Frames",
                     "<row COBID=\"1\"/><row COBID=\"2\" OnTimer=\"Y\"/><row COBID=\"3\" OnTimer=\" Y\"/>"));
  show();
  EXPECT_EQ(row(1), (QStringList{"1", "Y", "1", "2.0A (11 bits)", "", "Y", "N", "N", "", "", "", "", "", "",
                                 "", "", "", ""}));
  EXPECT_EQ(grid()->cell(8, 2), QStringLiteral("0"));
  EXPECT_EQ(grid()->cell(8, 3), QString());
}

TEST_F(CanTransmit, AwkwardTextsComeBackByteForByte) {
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
  for (int r = 1; r <= 3; ++r) setRow(grid(), r, withCell(timed, 2, QString::number(0x180 + r)));
  EXPECT_EQ(savePageScreenshot(page, QStringLiteral("CanTransmitPage.png")).size(), QSize(1100, 337));
}
