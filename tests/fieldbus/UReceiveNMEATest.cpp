#include <gtest/gtest.h>

#include <QPushButton>

#include "FramePageTesting.h"
#include "UComon.h"
#include "UReceiveNMEA.h"

using platform::MsgAnswer;

namespace {
using NmeaReceive = FramePageTest<TFReceiveNMEA, &File_NMEA_Rec_Frames>;

// PGN, Source Address, TP, FP, Start Byte, N Byte, Cancel Data, Mnemonic.
const Cells single{"127488", "0", "N", "N", "", "", "N", "Engine"};

constexpr char tooMany[] = "Error!! Too many bytes of data, the max number is 512";
}  // namespace

TEST_F(NmeaReceive, ShowingClearsEveryRowAndTheTextsComeFromItsBlock) {
  EXPECT_EQ(page.sga->rowCount(), 63);
  EXPECT_EQ(row(62), (QStringList{"62", "", "", "", "", "", "", "", ""}));
  EXPECT_EQ(page.size(), QSize(810, 337));
  EXPECT_EQ(page.NUM_BYTE_IN, 512);
  EXPECT_EQ(page.windowTitle(), QStringLiteral("Receive NMEA 2000 Frames"));
  EXPECT_EQ(page.Btn_OK->toolTip(), QStringLiteral("Confirm and save the NMEA 2000 Receive Frames List"));
  EXPECT_EQ(page.sga->cell(4, 0), QStringLiteral("Fast Packet"));
  EXPECT_EQ(page.sga->headerHint(4),
            QStringLiteral("Enable or Disable the Fast Packet Protocol for the NMEA 2000 Frame"));
  EXPECT_EQ(page.sga->headerHint(8), QStringLiteral("Insert a description of the NMEA 2000 Frame"));
  page.sga->setCurrentCell(1, 62);
  messages.answer(MsgAnswer::No);
  page.Btn_DelRowClick();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Are you sure to delete the Row number 62"));
}

TEST_F(NmeaReceive, RuleChecks) {
  checkCases(
      *this, single,
      {
          {{}, ""},
          {{{1, "131071"}}, ""},
          {{{1, "0x1FFFF"}}, ""},
          {{{1, "131072"}}, "Error in row 1!! PGN must be between 0x00000 and 0x1FFFF"},
          {{{2, "240"}}, "Error in row 1!! Source Address must be between 0 and 239"},
          // fast packet
          {{{4, "Y"}, {5, "200"}, {6, "23"}}, ""},
          {{{4, "Y"}, {5, "200"}, {6, "24"}},
           "Error in row 1!! Start Byte plus Number Bytes must be between 0 and 223"},
          {{{4, "Y"}, {5, "224"}, {6, "0"}}, "Error in row 1!! Start Byte must be between 0 and 223"},
          // transport protocol, also with fast packet
          {{{3, "Y"}, {5, "1285"}, {6, "500"}}, ""},
          {{{3, "Y"}, {4, "Y"}, {5, "1000"}, {6, "10"}}, ""},
          {{{3, "Y"}, {4, "Y"}, {5, "1786"}, {6, "0"}},
           "Error in row 1!! Start Byte must be between 0 and 1785"},
          {{{3, "Y"}, {5, "1286"}, {6, "500"}},
           "Error in row 1!! Start Byte plus Number Bytes must be between 0 and 1785"},
          {{{3, "Y"}, {5, "0"}, {6, "513"}}, tooMany},
          // single frame
          {{{5, "1"}, {6, "8"}}, "Error in row 1!! The Number Bytes plus Start Byte must be minor of 9"},
          {{{5, "9"}, {6, "1"}}, "Error in row 1!! The Start Byte must be between 1 and 8"},
          {{{5, "1"}, {6, "0"}}, "Error in row 1!! The Number Bytes must be between 1 and 8"},
          {{{5, "1"}, {6, " "}}, "Error in row 1!! Start Byte and Number Bytes must be both compiled"},
      });
}

TEST_F(NmeaReceive, EveryRowOfWholeFramesFitsTheBudget) {
  setRows(1, 62, single);  // 496 bytes
  EXPECT_EQ(pressOk(), QString());
  EXPECT_EQ(file().count("<row "), 62);
}

TEST_F(NmeaReceive, FileToGridToFileKeepsEveryCellByteForByte) {
  const QByteArray saved =
      "<Receive_NMEA_2000>\n"
      "  <row PGN=\"$1F200\" SA=\"12\" TP=\"N\" FP=\"N\" TP_Start=\"\" TP_NByte=\"\" Delete=\"N\" "
      "Mnemonic=\"Rapid\"/>\n"
      "  <row PGN=\"129029\" SA=\"0\" TP=\"N\" FP=\"Y\" TP_Start=\"0\" TP_NByte=\"43\" Delete=\"Y\" "
      "Mnemonic=\"GNSS &lt;fix&gt;\"/>\n"
      "</Receive_NMEA_2000>\n"
      "<!--SW_VERSION = 1.000-->";
  writeFile(saved);
  show();
  EXPECT_EQ(pressOk(), QString());
  EXPECT_EQ(file(), saved);
}

TEST_F(NmeaReceive, MissingFlagsShowN) {
  writeFile("<Receive_NMEA_2000><row Mnemonic=\"m\" PGN=\"1\" SA=\"2\"/></Receive_NMEA_2000>");
  show();
  EXPECT_EQ(row(1), (QStringList{"1", "1", "2", "N", "N", "", "", "N", "m"}));
}

TEST_F(NmeaReceive, Screenshot) {
  setRows(1, 4, single);
  page.sga->setCell(4, 2, QStringLiteral("Y"));
  EXPECT_EQ(savePageScreenshot(page, QStringLiteral("NmeaReceivePage.png")).size(), QSize(810, 337));
}
