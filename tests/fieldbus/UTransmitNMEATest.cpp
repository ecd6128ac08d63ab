#include <gtest/gtest.h>

#include <QPushButton>

#include "FramePageTesting.h"
#include "UComon.h"
#include "UTransmitNMEA.h"

using platform::MsgAnswer;

namespace {
using NmeaSend = FramePageTest<TFTransmitNMEA, &File_NMEA_Send_Frames>;

// Priority, PGN, Source Address, Fast Packet, Num Byte, Request, Data Change, On Timer, Send Timer,
// Mnemonic.
const Cells frame{"2", "127488", "0", "N", "8", "N", "N", "Y", "100", "Rapid"};
}  // namespace

TEST_F(NmeaSend, ShowingClearsEveryRowAndTheTextsComeFromItsBlock) {
  EXPECT_EQ(page.sga->rowCount(), 63);
  EXPECT_EQ(row(62), (QStringList{"62", "", "", "", "", "", "", "", "", "", ""}));
  EXPECT_EQ(page.size(), QSize(810, 337));
  EXPECT_EQ(page.NUM_BYTE_OUT, 512);
  EXPECT_EQ(page.windowTitle(), QStringLiteral("Transmit NMEA 2000 Frames"));
  EXPECT_EQ(page.Btn_OK->toolTip(), QStringLiteral("Confirm and save the J1939 Receive Frames List"));
  EXPECT_EQ(page.sga->cell(5, 0), QStringLiteral("Num Byte"));
  EXPECT_EQ(page.sga->headerHint(9),
            QStringLiteral("Insert the Time in Milliseconds between the NMEA 2000 Frames"));
  page.sga->setCurrentCell(1, 2);
  messages.answer(MsgAnswer::No);
  page.Btn_DelRowClick();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Are you sure to delete the Row number 2"));
}

TEST_F(NmeaSend, RuleChecks) {
  checkCases(*this, frame,
             {
                 {{}, ""},
                 {{{1, "-1"}}, "Error in row 1!! Priority must be between 0 and 7"},
                 {{{2, "x"}}, "Error in row 1!! PGN must be between 0x00000 and 0x1FFFF"},
                 {{{2, "0x1FFFF"}}, ""},
                 {{{3, "239"}}, ""},
                 {{{3, "240"}}, "Error in row 1!! Source Address must be between 0 and 239"},
                 {{{5, "0"}}, ""},
                 {{{5, "513"}}, "Error in row 1!! Num Byte must be between 0 and 512"},
                 {{{5, ""}}, "Error in row 1!! Num Byte must be between 0 and 512"},
                 {{{9, "0"}}, "Error in row 1!! Send Timer must be between 1 and 65535 ms"},
                 {{{8, "N"}, {9, "0"}}, ""},
                 {{{4, "Y"}, {6, "x"}, {7, "?"}}, ""},  // no rule for these flags
             });
}

TEST_F(NmeaSend, TheChecksEndAtTheFirstRowWithoutAPgnAndTheFileAtTheFirstWithoutAPriority) {
  checkSendRulesEnds(*this, frame, 2);
}

TEST_F(NmeaSend, TheBudgetCountsEveryRow) {
  setRows(1, 2, frame);
  page.sga->setCell(5, 1, QStringLiteral("256"));
  page.sga->setCell(5, 2, QStringLiteral("256"));
  EXPECT_EQ(pressOk(), QString());
  show();
  page.sga->setCell(5, 2, QStringLiteral("257"));
  EXPECT_EQ(pressOk(), QStringLiteral("Error!! Too many bytes of data, the max number is 512"));
}

TEST_F(NmeaSend, FileToGridToFileKeepsEveryCellByteForByte) {
  const QByteArray saved =
      "<Receive_NMEA_2000>\n"
      "  <row Priority=\"3\" PGN=\"$1F200\" SA=\"12\" FP=\"Y\" TP_NByte=\"\" On_Request=\"N\" "
      "On_Data_Change=\"Y\" On_Timer=\"N\" SendTimer=\"\" Mnemonic=\"Engine &quot;A&quot;\"/>\n"
      "</Receive_NMEA_2000>\n"
      "<!--SW_VERSION = 1.000-->";
  writeFile(saved);
  show();
  EXPECT_EQ(page.sga->cell(5, 1), QString()) << "no whole-frame default on this page";
  page.sga->setCell(5, 1, QStringLiteral("0"));
  EXPECT_EQ(pressOk(), QString());
  EXPECT_EQ(file(), QByteArray(saved).replace("TP_NByte=\"\"", "TP_NByte=\"0\""));
}

TEST_F(NmeaSend, MissingAttributesShowTheirDefaults) {
  writeFile("<Receive_NMEA_2000><row Priority=\"1\" PGN=\"2\"/></Receive_NMEA_2000>");
  show();
  EXPECT_EQ(row(1), (QStringList{"1", "1", "2", "", "N", "", "N", "N", "N", "", ""}));
}

TEST_F(NmeaSend, Screenshot) {
  setRows(1, 3, frame);
  page.sga->setCell(4, 3, QStringLiteral("Y"));
  EXPECT_EQ(savePageScreenshot(page, QStringLiteral("NmeaSendPage.png")).size(), QSize(810, 337));
}
