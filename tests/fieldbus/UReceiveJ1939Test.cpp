/*
 * Checks the page that edits the rules for received J1939 frames: how the cleared grid looks,
 * which rows OK accepts and what reaches File_J1939_Rec_Frames. The rule checks start from one
 * valid row and change a few cells, while the file tests write XML, show the page, press OK and
 * compare bytes. Besides the checks on single rows, a budget of 1440 bytes is added up over the
 * rows, so a row can fail because of those above it. A blank PGN ends the list for checking and
 * saving alike.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "FramePageTesting.h"
#include "Paths.h"
#include "UComon.h"
#include "UReceiveJ1939.h"

using platform::ModalResult;
using platform::MsgAnswer;

namespace {
using J1939Receive = FramePageTest<TFReceiveJ1939, &File_J1939_Rec_Frames>;

// A valid rule without transport protocol. Leaving TP_Start and TP_NByte both blank takes the
// whole frame, which costs 8 bytes of the budget.
const NamedCells single{{"DP", "0"},           {"PGN", "65265"},   {"SA", "0"},
                        {"TP", "N"},           {"TP_Start", ""},   {"TP_NByte", ""},
                        {"Delete", "N"},       {"OnRequest", "N"}, {"OnReq_Time", "1000"},
                        {"Mnemonic", "Engine"}};
// A valid rule with transport protocol. Here TP_Start counts from 0 and both cells must be filled;
// the row costs its TP_NByte, here 100 bytes.
const NamedCells transport{{"DP", "1"},         {"PGN", "60416"},   {"SA", "17"},
                           {"TP", "Y"},         {"TP_Start", "0"},  {"TP_NByte", "100"},
                           {"Delete", "Y"},     {"OnRequest", "N"}, {"OnReq_Time", "1000"},
                           {"Mnemonic", "Long"}};

// The number in the text has to agree with NUM_BYTE_IN, which is checked below to be 1440.
constexpr char tooMany[] = "Error!! Too many bytes of data, the max number is 1440";
}  // namespace

TEST_F(J1939Receive, ShowingClearsEveryRowAndTheTextsComeFromItsBlock) {
  // Dirties the last row first, so the empty row 512 further down shows that showing the page
  // clears the grid to its end.
  setCell(page.sga, "TP", 512, QStringLiteral("Y"));
  show();
  // This page has a single grid and no tabs.
  EXPECT_EQ(page.pageControl, nullptr);
  EXPECT_EQ(page.sga->rowCount(), 513);
  EXPECT_EQ(page.sga->columnCount(), 11);
  EXPECT_EQ(page.sga->cell(0, 512), QStringLiteral("512"));
  EXPECT_TRUE(onlyCells(page.sga, 512, {}));
  EXPECT_EQ(page.size(), QSize(876, 337));
  EXPECT_EQ(page.NUM_BYTE_IN, 1440);
  EXPECT_EQ(page.sga->columnItems(page.sga.sheet().column("DP")), (QStringList{"0", "1"}));
  EXPECT_EQ(page.windowTitle(), QStringLiteral("Receive J1939 Frames"));
  EXPECT_EQ(page.L_SW_Desc->text(), QStringLiteral("Receive J1939 Frames"));
  EXPECT_EQ(page.Btn_Cancel->toolTip(), QStringLiteral("Exit without save the 1939 Receive Frames List"));
  EXPECT_EQ(cell(page.sga, "OnReq_Time", 0), QStringLiteral("Time(ms)"));
  EXPECT_EQ(page.sga->headerHint(page.sga.sheet().column("DP")),
            QStringLiteral("Select the Data Page of J1939 Frame, 0 or 1"));
  EXPECT_EQ(page.sga->headerHint(page.sga.sheet().column("Mnemonic")),
            QStringLiteral("Insert a description of the CAN Frame"));

  setRow(page.sga, 3, single);
  page.sga->setCurrentCell(2, 3);
  messages.answer(MsgAnswer::No);
  page.Btn_DelRowClick();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Are you sure to delete the Row number 3"));
  // The refused deletion left the rule in row 3. Inserting there pushes it down to row 4 and
  // leaves row 3 blank except for its number.
  page.Btn_InsRowClick();
  EXPECT_EQ(page.sga->cell(0, 3), QStringLiteral("3"));
  EXPECT_TRUE(onlyCells(page.sga, 3, {})) << "no Enable to tick";
  EXPECT_EQ(cell(page.sga, "PGN", 4), QStringLiteral("65265"));
}

// The cells are checked in a fixed order and the first fault is the one reported: with both DP and
// PGN wrong, the message is about DP. Hexadecimal needs a 0x or $ prefix, so "FEF1" is refused.
// For a single frame the two ranges are checked before the sum: 1 and 9 complain about the number
// of bytes, 3 and 6 about the sum of 9.
TEST_F(J1939Receive, RuleChecks) {
  // With transport protocol the sum may reach 1785, so 1780 + 5 passes and 1780 + 6 fails. The
  // case 1785 + 2147483647 gives 2147485432, more than a 32-bit int holds, and must still be
  // refused instead of wrapping to a negative number. OnReq_Time is looked at only when OnRequest
  // is Y, which is why 0 passes with N.
  checkCases(
      *this, single,
      {
          {{}, ""},
          {{{"DP", ""}, {"PGN", "x"}}, "Error in row 1!! Data Page must be 0 or 1"},
          {{{"PGN", "65535"}}, ""},
          {{{"PGN", "0xFEF1"}}, ""},
          {{{"PGN", "$FEF1"}}, ""},
          {{{"PGN", "65536"}}, "Error in row 1!! PGN must be between 0x0000 and 0xFFFF"},
          {{{"PGN", "FEF1"}}, "Error in row 1!! PGN must be between 0x0000 and 0xFFFF"},
          {{{"SA", "239"}}, ""},
          {{{"SA", "240"}}, "Error in row 1!! Source Address must be between 0 and 239"},
          // single frame
          {{{"TP_Start", "2"}, {"TP_NByte", "6"}}, ""},
          {{{"TP_Start", " "}, {"TP_NByte", ""}}, ""},
          {{{"TP_Start", "3"}, {"TP_NByte", "6"}},
           "Error in row 1!! The Number Bytes plus Start Byte must be minor of 9"},
          {{{"TP_Start", "0"}, {"TP_NByte", "4"}}, "Error in row 1!! The Start Byte must be between 1 and 8"},
          {{{"TP_Start", "1"}, {"TP_NByte", "9"}},
           "Error in row 1!! The Number Bytes must be between 1 and 8"},
          {{{"TP_Start", "2"}, {"TP_NByte", ""}},
           "Error in row 1!! Start Byte and Number Bytes must be both compiled"},
          {{{"TP_Start", ""}, {"TP_NByte", "2"}},
           "Error in row 1!! Start Byte and Number Bytes must be both compiled"},
          // transport protocol
          {{{"TP", "Y"}, {"TP_Start", "1780"}, {"TP_NByte", "5"}}, ""},
          {{{"TP", "Y"}, {"TP_Start", "1780"}, {"TP_NByte", "6"}},
           "Error in row 1!! Start Byte plus Number Bytes must be between 0 and 1785"},
          {{{"TP", "Y"}, {"TP_Start", "0"}, {"TP_NByte", "-1"}},
           "Error in row 1!! Start Byte plus Number Bytes must be between 0 and 1785"},
          {{{"TP", "Y"}, {"TP_Start", "1785"}, {"TP_NByte", "2147483647"}},
           "Error in row 1!! Start Byte plus Number Bytes must be between 0 and 1785"},
          {{{"TP", "Y"}, {"TP_Start", "1786"}, {"TP_NByte", "0"}},
           "Error in row 1!! Start Byte must be between 0 and 1785"},
          {{{"TP", "Y"}, {"TP_Start", ""}, {"TP_NByte", ""}},
           "Error in row 1!! Start Byte must be between 0 and 1785"},
          // on request
          {{{"OnRequest", "Y"}, {"OnReq_Time", "2"}}, ""},
          {{{"OnRequest", "Y"}, {"OnReq_Time", "10000000"}}, ""},
          {{{"OnRequest", "Y"}, {"OnReq_Time", "1"}},
           "Error in row 1!! Time(ms) must be between 0 and 10000000"},
          {{{"OnRequest", "Y"}, {"OnReq_Time", "10000001"}},
           "Error in row 1!! Time(ms) must be between 0 and 10000000"},
          {{{"OnRequest", "N"}, {"OnReq_Time", "0"}}, ""},
      });
}

TEST_F(J1939Receive, TheByteBudgetRunsOverTheRowsAndIsReportedWithoutARowNumber) {
  // 180 rows of 8 bytes make exactly 1440, so the limit itself is still allowed.
  setRows(1, 180, single);  // 8 bytes each
  EXPECT_EQ(pressOk(), QString());

  showEmpty();
  // One row more makes 1448. Row 181 also gets a time that is refused on its own, so the expected
  // text fixes which of the two checks comes first.
  setRows(1, 181, single);
  setCell(page.sga, "OnRequest", 181, QStringLiteral("Y"));
  setCell(page.sga, "OnReq_Time", 181, QStringLiteral("1"));  // checked after the budget
  EXPECT_EQ(pressOk(), QString::fromUtf8(tooMany));

  // A captured part of a single frame counts N Byte plus 8.
  showEmpty();
  setRow(page.sga, 1, transport);
  // Row 1 costs 1426 bytes and row 2 costs 6 + 8 = 14, together exactly 1440. With 1427 below, the
  // sum is 1441 and OK refuses.
  setCell(page.sga, "TP_NByte", 1, QStringLiteral("1426"));
  setRow(page.sga, 2, single);
  setCell(page.sga, "TP_Start", 2, QStringLiteral("2"));
  setCell(page.sga, "TP_NByte", 2, QStringLiteral("6"));
  EXPECT_EQ(pressOk(), QString());
  show();  // the rows just saved
  setCell(page.sga, "TP_NByte", 1, QStringLiteral("1427"));
  EXPECT_EQ(pressOk(), QString::fromUtf8(tooMany));
}

// Numbers are saved as the text that was typed. $FEF1 and 0xFEF1 both mean 65265, yet each keeps
// its own spelling, as does the blank in front of the source address 3.
TEST_F(J1939Receive, FileToGridToFileKeepsEveryCellByteForByte) {
  const QByteArray saved =
      "<Receive_J1939>\n"
      "  <row DP=\"0\" PGN=\"$FEF1\" SA=\"0x11\" TP=\"N\" TP_Start=\"\" TP_NByte=\"\" Delete=\"Y\" "
      "OnRequest=\"Y\" OnReq_Time=\"500\" Mnemonic=\"Cruise &amp; &quot;speed&quot;\"/>\n"
      "  <row DP=\"1\" PGN=\"0xFEF1\" SA=\" 3\" TP=\"Y\" TP_Start=\"10\" TP_NByte=\"20\" Delete=\"N\" "
      "OnRequest=\"N\" OnReq_Time=\"1000\" Mnemonic=\"\"/>\n"
      "</Receive_J1939>\n"
      "<!--SW_VERSION = 1.000-->";
  writeFile(saved);
  show();
  EXPECT_EQ(cell(page.sga, "PGN", 1), QStringLiteral("$FEF1"));
  EXPECT_EQ(pressOk(), QString());
  EXPECT_EQ(file(), saved);
}

// Absent flags load as N and an absent time as 1000, while TP_Start and TP_NByte stay blank.
// Saving then writes every attribute in column order, so a short file comes back completed.
TEST_F(J1939Receive, MissingAttributesShowTheirDefaults) {
  writeFile("<Receive_J1939><row DP=\"0\" PGN=\"1\" SA=\"2\" Mnemonic=\"m\"/></Receive_J1939>");
  show();
  EXPECT_EQ(page.sga->cell(0, 1), QStringLiteral("1"));
  EXPECT_TRUE(onlyCells(page.sga, 1,
                        {{"DP", "0"},
                         {"PGN", "1"},
                         {"SA", "2"},
                         {"TP", "N"},
                         {"Delete", "N"},
                         {"OnRequest", "N"},
                         {"OnReq_Time", "1000"},
                         {"Mnemonic", "m"}}));
  EXPECT_EQ(pressOk(), QString());
  EXPECT_EQ(
      file(),
      "<Receive_J1939>\n"
      "  <row DP=\"0\" PGN=\"1\" SA=\"2\" TP=\"N\" TP_Start=\"\" TP_NByte=\"\" Delete=\"N\" OnRequest=\"N\" "
      "OnReq_Time=\"1000\" Mnemonic=\"m\"/>\n"
      "</Receive_J1939>\n"
      "<!--SW_VERSION = 1.000-->");
}

TEST_F(J1939Receive, AnEmptyPgnEndsTheChecksAndTheFile) {
  setRow(page.sga, 1, single);
  setRow(page.sga, 2, single);
  // A PGN of blanks counts as empty, so row 2 ends the list although its other cells are filled.
  // The address 999 in row 3 is therefore not reported.
  setCell(page.sga, "PGN", 2, QStringLiteral(" "));
  setRow(page.sga, 3, single);
  setCell(page.sga, "SA", 3, QStringLiteral("999"));  // would fail
  // The question appears while OK is being handled, so its answer must be waiting beforehand. Yes
  // saves the rows above the empty one and closes the page.
  messages.answer(MsgAnswer::Yes);
  EXPECT_EQ(pressOk(), QStringLiteral("The first empty row is row 2.\n") + Text(1106));
  EXPECT_EQ(page.modalResult(), ModalResult::Ok);
  EXPECT_EQ(file().count("<row "), 1);
  show();
  EXPECT_TRUE(cell(page.sga, "SA", 3).isEmpty());
}

TEST_F(J1939Receive, AFileThatIsNoXmlIsReportedAndThePageStaysClosed) {
  writeFile("not xml");
  messages.clear();
  // FormShow is called directly because loading is expected to fail here. Only the beginning of
  // the message is compared, which leaves the detail after it open. The page ends with Cancel and
  // the unreadable file is left as it was.
  page.FormShow();
  EXPECT_TRUE(messages.onlyText().startsWith(platform::cannotReadText(File_J1939_Rec_Frames, {})));
  EXPECT_EQ(page.modalResult(), ModalResult::Cancel);
  EXPECT_EQ(file(), "not xml");
}

TEST_F(J1939Receive, Screenshot) {
  setRows(1, 3, single);
  // Replaces the middle row, so the picture shows both kinds of rule.
  setRow(page.sga, 2, transport);
  EXPECT_EQ(savePageScreenshot(page, QStringLiteral("J1939ReceivePage.png")).size(), QSize(876, 337));
}
