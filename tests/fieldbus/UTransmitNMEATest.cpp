/*
 * Drives the page that lists the NMEA 2000 frames to send. It follows the same pattern as the
 * other frame pages: change cells of a valid frame or load a file, press OK, then compare the
 * message or the saved bytes. The tests stress what is particular to this page, such as the range
 * of source addresses, a size of 0 being accepted, and no default size for a frame that has none.
 */
#include <gtest/gtest.h>

#include <QPushButton>

#include "FramePageTesting.h"
#include "UComon.h"
#include "UTransmitNMEA.h"

using platform::MsgAnswer;

namespace {
using NmeaSend = FramePageTest<TFTransmitNMEA, &File_NMEA_Send_Frames>;

// A frame that passes the checks, sent on a timer so that SendTimer is checked too. PGN 127488 is
// 0x1F200, the same number that the file test writes as $1F200.
const NamedCells frame{{"Priority", "2"},
                       {"PGN", "127488"},
                       {"SA", "0"},
                       {"FP", "N"},
                       {"TP_NByte", "8"},
                       {"On_Request", "N"},
                       {"On_Data_Change", "N"},
                       {"On_Timer", "Y"},
                       {"SendTimer", "100"},
                       {"Mnemonic", "Rapid"}};
}  // namespace

TEST_F(NmeaSend, ShowingClearsEveryRowAndTheTextsComeFromItsBlock) {
  // 62 frames and the title row 0. The last row is looked at, so a clearing that stops one row
  // early would show.
  EXPECT_EQ(page.sga->rowCount(), 63);
  EXPECT_EQ(page.sga->cell(0, 62), QStringLiteral("62"));
  EXPECT_TRUE(onlyCells(page.sga, 62, {}));
  EXPECT_EQ(page.size(), QSize(810, 337));
  EXPECT_EQ(page.NUM_BYTE_OUT, 512);
  EXPECT_EQ(page.windowTitle(), QStringLiteral("Transmit NMEA 2000 Frames"));
  EXPECT_EQ(page.Btn_OK->toolTip(), QStringLiteral("Confirm and save the J1939 Receive Frames List"));
  EXPECT_EQ(cell(page.sga, "TP_NByte", 0), QStringLiteral("Num Byte"));
  EXPECT_EQ(page.sga->headerHint(page.sga.sheet().column("SendTimer")),
            QStringLiteral("Insert the Time in Milliseconds between the NMEA 2000 Frames"));
  // Column 1, row 2. The answer No leaves the grid as it is, and the question must name the row,
  // not the column.
  page.sga->setCurrentCell(1, 2);
  messages.answer(MsgAnswer::No);
  page.Btn_DelRowClick();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Are you sure to delete the Row number 2"));
}

TEST_F(NmeaSend, RuleChecks) {
  // Each case lists the changed cells and the expected text. The highest source address is 239,
  // and 240 is refused. TP_NByte may be 0 but not empty, so the page tells a size of zero from a
  // missing one. SendTimer 0 is refused for a timed frame and ignored when On_Timer is N.
  checkCases(
      *this, frame,
      {
          {{}, ""},
          {{{"Priority", "-1"}}, "Error in row 1!! Priority must be between 0 and 7"},
          {{{"PGN", "x"}}, "Error in row 1!! PGN must be between 0x00000 and 0x1FFFF"},
          {{{"PGN", "0x1FFFF"}}, ""},
          {{{"SA", "239"}}, ""},
          {{{"SA", "240"}}, "Error in row 1!! Source Address must be between 0 and 239"},
          {{{"TP_NByte", "0"}}, ""},
          {{{"TP_NByte", "513"}}, "Error in row 1!! Num Byte must be between 0 and 512"},
          {{{"TP_NByte", ""}}, "Error in row 1!! Num Byte must be between 0 and 512"},
          {{{"SendTimer", "0"}}, "Error in row 1!! Send Timer must be between 1 and 65535 ms"},
          {{{"On_Timer", "N"}, {"SendTimer", "0"}}, ""},
          {{{"FP", "Y"}, {"On_Request", "x"}, {"On_Data_Change", "?"}}, ""},  // no rule for these flags
      });
}

TEST_F(NmeaSend, TheChecksEndAtTheFirstRowWithoutAPgnAndTheFileAtTheFirstWithoutAPriority) {
  checkSendRulesEnds(*this, frame);
}

TEST_F(NmeaSend, TheBudgetCountsEveryRow) {
  setRows(1, 2, frame);
  // 256 and 256 make exactly 512, which is still accepted.
  setCell(page.sga, "TP_NByte", 1, QStringLiteral("256"));
  setCell(page.sga, "TP_NByte", 2, QStringLiteral("256"));
  EXPECT_EQ(pressOk(), QString());
  // Brings back the two saved rows, so changing row 2 to 257 gives 513 in all, one byte over the
  // limit.
  show();
  setCell(page.sga, "TP_NByte", 2, QStringLiteral("257"));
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
  EXPECT_EQ(cell(page.sga, "TP_NByte", 1), QString()) << "no whole-frame default on this page";
  // An empty size would be refused on OK, so the cell gets a 0 before saving.
  setCell(page.sga, "TP_NByte", 1, QStringLiteral("0"));
  EXPECT_EQ(pressOk(), QString());
  // The expected file differs from the loaded one in that single attribute. The replacement works
  // on a copy, because QByteArray::replace changes the array it is called on and saved is const.
  EXPECT_EQ(file(), QByteArray(saved).replace("TP_NByte=\"\"", "TP_NByte=\"0\""));
}

TEST_F(NmeaSend, MissingAttributesShowTheirDefaults) {
  writeFile("<Receive_NMEA_2000><row Priority=\"1\" PGN=\"2\"/></Receive_NMEA_2000>");
  show();
  EXPECT_EQ(page.sga->cell(0, 1), QStringLiteral("1"));
  // The four flags become N. SA, TP_NByte and SendTimer are not in the list, so they must stay
  // empty when the file lacks them.
  EXPECT_TRUE(onlyCells(page.sga, 1,
                        {{"Priority", "1"},
                         {"PGN", "2"},
                         {"FP", "N"},
                         {"On_Request", "N"},
                         {"On_Data_Change", "N"},
                         {"On_Timer", "N"}}));
}

TEST_F(NmeaSend, Screenshot) {
  setRows(1, 3, frame);
  setCell(page.sga, "FP", 3, QStringLiteral("Y"));
  EXPECT_EQ(savePageScreenshot(page, QStringLiteral("NmeaSendPage.png")).size(), QSize(810, 337));
}
