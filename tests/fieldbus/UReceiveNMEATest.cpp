/*
 * Checks the page that edits the rules for received NMEA 2000 frames, using the same fixture as
 * the J1939 page. Single rows are checked by changing cells of one valid rule, and files are
 * checked by loading, pressing OK and comparing bytes. The rules differ in having a fast packet
 * flag, a wider PGN range, no data page or request time, and a budget of 512 bytes.
 */
#include <gtest/gtest.h>

#include <QPushButton>

#include "FramePageTesting.h"
#include "UComon.h"
#include "UReceiveNMEA.h"

using platform::MsgAnswer;

namespace {
using NmeaReceive = FramePageTest<TFReceiveNMEA, &File_NMEA_Rec_Frames>;

// With both flags N and both TP cells blank, the rule takes a whole frame of 8 bytes.
const NamedCells single{{"PGN", "127488"}, {"SA", "0"},      {"TP", "N"},     {"FP", "N"},
                        {"TP_Start", ""},  {"TP_NByte", ""}, {"Delete", "N"}, {"Mnemonic", "Engine"}};

// The number has to agree with NUM_BYTE_IN, checked below to be 512.
constexpr char tooMany[] = "Error!! Too many bytes of data, the max number is 512";
}  // namespace

TEST_F(NmeaReceive, ShowingClearsEveryRowAndTheTextsComeFromItsBlock) {
  EXPECT_EQ(page.sga->rowCount(), 63);
  EXPECT_EQ(page.sga->cell(0, 62), QStringLiteral("62"));
  EXPECT_TRUE(onlyCells(page.sga, 62, {}));
  EXPECT_EQ(page.size(), QSize(810, 337));
  EXPECT_EQ(page.NUM_BYTE_IN, 512);
  EXPECT_EQ(page.windowTitle(), QStringLiteral("Receive NMEA 2000 Frames"));
  EXPECT_EQ(page.Btn_OK->toolTip(), QStringLiteral("Confirm and save the NMEA 2000 Receive Frames List"));
  EXPECT_EQ(cell(page.sga, "FP", 0), QStringLiteral("Fast Packet"));
  EXPECT_EQ(page.sga->headerHint(page.sga.sheet().column("FP")),
            QStringLiteral("Enable or Disable the Fast Packet Protocol for the NMEA 2000 Frame"));
  EXPECT_EQ(page.sga->headerHint(page.sga.sheet().column("Mnemonic")),
            QStringLiteral("Insert a description of the NMEA 2000 Frame"));
  // Selects the last of the 62 rows, to show that the buttons reach the end of the grid.
  page.sga->setCurrentCell(1, 62);
  messages.answer(MsgAnswer::No);
  page.Btn_DelRowClick();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Are you sure to delete the Row number 62"));
}

// The two flags choose the limits for start and length. Fast packet allows a sum up to 223, so 200
// + 23 passes and 200 + 24 fails. Transport protocol allows 1785 and wins when both flags are Y,
// which is why a start of 1000 passes there. A length of 513 fits that range but breaks the
// budget. For a single frame, 1 and 8 add up to 9 and are refused, so a whole frame is written by
// leaving both cells blank.
TEST_F(NmeaReceive, RuleChecks) {
  checkCases(
      *this, single,
      {
          {{}, ""},
          {{{"PGN", "131071"}}, ""},
          {{{"PGN", "0x1FFFF"}}, ""},
          {{{"PGN", "131072"}}, "Error in row 1!! PGN must be between 0x00000 and 0x1FFFF"},
          {{{"SA", "240"}}, "Error in row 1!! Source Address must be between 0 and 239"},
          // fast packet
          {{{"FP", "Y"}, {"TP_Start", "200"}, {"TP_NByte", "23"}}, ""},
          {{{"FP", "Y"}, {"TP_Start", "200"}, {"TP_NByte", "24"}},
           "Error in row 1!! Start Byte plus Number Bytes must be between 0 and 223"},
          {{{"FP", "Y"}, {"TP_Start", "224"}, {"TP_NByte", "0"}},
           "Error in row 1!! Start Byte must be between 0 and 223"},
          // transport protocol, also with fast packet
          {{{"TP", "Y"}, {"TP_Start", "1285"}, {"TP_NByte", "500"}}, ""},
          {{{"TP", "Y"}, {"FP", "Y"}, {"TP_Start", "1000"}, {"TP_NByte", "10"}}, ""},
          {{{"TP", "Y"}, {"FP", "Y"}, {"TP_Start", "1786"}, {"TP_NByte", "0"}},
           "Error in row 1!! Start Byte must be between 0 and 1785"},
          {{{"TP", "Y"}, {"TP_Start", "1286"}, {"TP_NByte", "500"}},
           "Error in row 1!! Start Byte plus Number Bytes must be between 0 and 1785"},
          {{{"TP", "Y"}, {"TP_Start", "0"}, {"TP_NByte", "513"}}, tooMany},
          // single frame
          {{{"TP_Start", "1"}, {"TP_NByte", "8"}},
           "Error in row 1!! The Number Bytes plus Start Byte must be minor of 9"},
          {{{"TP_Start", "9"}, {"TP_NByte", "1"}}, "Error in row 1!! The Start Byte must be between 1 and 8"},
          {{{"TP_Start", "1"}, {"TP_NByte", "0"}},
           "Error in row 1!! The Number Bytes must be between 1 and 8"},
          {{{"TP_Start", "1"}, {"TP_NByte", " "}},
           "Error in row 1!! Start Byte and Number Bytes must be both compiled"},
      });
}

TEST_F(NmeaReceive, EveryRowOfWholeFramesFitsTheBudget) {
  // Even a full grid of whole frames stays below 512, so the row count and not the budget is the
  // limit here.
  setRows(1, 62, single);  // 496 bytes
  EXPECT_EQ(pressOk(), QString());
  EXPECT_EQ(file().count("<row "), 62);
}

// The PGN keeps its spelling: $1F200 is 127488 but is not converted. The second row covers fast
// packet with a start of 0, which a single frame would refuse.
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
  // The attributes stand in a different order from the columns, so they must be found by name.
  // TP_Start and TP_NByte have no default and stay blank.
  writeFile("<Receive_NMEA_2000><row Mnemonic=\"m\" PGN=\"1\" SA=\"2\"/></Receive_NMEA_2000>");
  show();
  EXPECT_EQ(page.sga->cell(0, 1), QStringLiteral("1"));
  EXPECT_TRUE(
      onlyCells(page.sga, 1,
                {{"PGN", "1"}, {"SA", "2"}, {"TP", "N"}, {"FP", "N"}, {"Delete", "N"}, {"Mnemonic", "m"}}));
}

TEST_F(NmeaReceive, Screenshot) {
  setRows(1, 4, single);
  setCell(page.sga, "FP", 2, QStringLiteral("Y"));
  EXPECT_EQ(savePageScreenshot(page, QStringLiteral("NmeaReceivePage.png")).size(), QSize(810, 337));
}
