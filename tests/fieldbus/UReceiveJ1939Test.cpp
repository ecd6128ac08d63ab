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

// Data Page, PGN, Source Address, TP, Start Byte, N Byte, Cancel Data, On Request, Time, Mnemonic.
const Cells single{"0", "65265", "0", "N", "", "", "N", "N", "1000", "Engine"};
const Cells transport{"1", "60416", "17", "Y", "0", "100", "Y", "N", "1000", "Long"};

constexpr char tooMany[] = "Error!! Too many bytes of data, the max number is 1440";
}  // namespace

TEST_F(J1939Receive, ShowingClearsEveryRowAndTheTextsComeFromItsBlock) {
  page.sga->setCell(4, 512, QStringLiteral("Y"));
  show();
  EXPECT_EQ(page.pageControl, nullptr);
  EXPECT_EQ(page.sga->rowCount(), 513);
  EXPECT_EQ(page.sga->columnCount(), 11);
  EXPECT_EQ(row(512), (QStringList{"512", "", "", "", "", "", "", "", "", "", ""}));
  EXPECT_EQ(page.size(), QSize(876, 337));
  EXPECT_EQ(page.NUM_BYTE_IN, 1440);
  EXPECT_EQ(page.sga->columnItems(1), (QStringList{"0", "1"}));
  EXPECT_EQ(page.windowTitle(), QStringLiteral("Receive J1939 Frames"));
  EXPECT_EQ(page.L_SW_Desc->text(), QStringLiteral("Receive J1939 Frames"));
  EXPECT_EQ(page.Btn_Cancel->toolTip(), QStringLiteral("Exit without save the 1939 Receive Frames List"));
  EXPECT_EQ(page.sga->cell(9, 0), QStringLiteral("Time(ms)"));
  EXPECT_EQ(page.sga->headerHint(1), QStringLiteral("Select the Data Page of J1939 Frame, 0 or 1"));
  EXPECT_EQ(page.sga->headerHint(10), QStringLiteral("Insert a description of the CAN Frame"));

  setRow(page.sga, 3, single);
  page.sga->setCurrentCell(2, 3);
  messages.answer(MsgAnswer::No);
  page.Btn_DelRowClick();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Are you sure to delete the Row number 3"));
  page.Btn_InsRowClick();
  EXPECT_EQ(row(3), (QStringList{"3", "", "", "", "", "", "", "", "", "", ""})) << "no Enable to tick";
  EXPECT_EQ(page.sga->cell(2, 4), QStringLiteral("65265"));
}

TEST_F(J1939Receive, RuleChecks) {
  checkCases(
      *this, single,
      {
          {{}, ""},
          {{{1, ""}, {2, "x"}}, "Error in row 1!! Data Page must be 0 or 1"},
          {{{2, "65535"}}, ""},
          {{{2, "0xFEF1"}}, ""},
          {{{2, "$FEF1"}}, ""},
          {{{2, "65536"}}, "Error in row 1!! PGN must be between 0x0000 and 0xFFFF"},
          {{{2, "FEF1"}}, "Error in row 1!! PGN must be between 0x0000 and 0xFFFF"},
          {{{3, "239"}}, ""},
          {{{3, "240"}}, "Error in row 1!! Source Address must be between 0 and 239"},
          // single frame
          {{{5, "2"}, {6, "6"}}, ""},
          {{{5, " "}, {6, ""}}, ""},
          {{{5, "3"}, {6, "6"}}, "Error in row 1!! The Number Bytes plus Start Byte must be minor of 9"},
          {{{5, "0"}, {6, "4"}}, "Error in row 1!! The Start Byte must be between 1 and 8"},
          {{{5, "1"}, {6, "9"}}, "Error in row 1!! The Number Bytes must be between 1 and 8"},
          {{{5, "2"}, {6, ""}}, "Error in row 1!! Start Byte and Number Bytes must be both compiled"},
          {{{5, ""}, {6, "2"}}, "Error in row 1!! Start Byte and Number Bytes must be both compiled"},
          // transport protocol
          {{{4, "Y"}, {5, "1780"}, {6, "5"}}, ""},
          {{{4, "Y"}, {5, "1780"}, {6, "6"}},
           "Error in row 1!! Start Byte plus Number Bytes must be between 0 and 1785"},
          {{{4, "Y"}, {5, "0"}, {6, "-1"}},
           "Error in row 1!! Start Byte plus Number Bytes must be between 0 and 1785"},
          {{{4, "Y"}, {5, "1785"}, {6, "2147483647"}},
           "Error in row 1!! Start Byte plus Number Bytes must be between 0 and 1785"},
          {{{4, "Y"}, {5, "1786"}, {6, "0"}}, "Error in row 1!! Start Byte must be between 0 and 1785"},
          {{{4, "Y"}, {5, ""}, {6, ""}}, "Error in row 1!! Start Byte must be between 0 and 1785"},
          // on request
          {{{8, "Y"}, {9, "2"}}, ""},
          {{{8, "Y"}, {9, "10000000"}}, ""},
          {{{8, "Y"}, {9, "1"}}, "Error in row 1!! Time(ms) must be between 0 and 10000000"},
          {{{8, "Y"}, {9, "10000001"}}, "Error in row 1!! Time(ms) must be between 0 and 10000000"},
          {{{8, "N"}, {9, "0"}}, ""},
      });
}

TEST_F(J1939Receive, TheByteBudgetRunsOverTheRowsAndIsReportedWithoutARowNumber) {
  setRows(1, 180, single);  // 8 bytes each
  EXPECT_EQ(pressOk(), QString());

  showEmpty();
  setRows(1, 181, single);
  page.sga->setCell(8, 181, QStringLiteral("Y"));
  page.sga->setCell(9, 181, QStringLiteral("1"));  // checked after the budget
  EXPECT_EQ(pressOk(), QString::fromUtf8(tooMany));

  // A captured part of a single frame counts N Byte plus 8.
  showEmpty();
  setRow(page.sga, 1, transport);
  page.sga->setCell(6, 1, QStringLiteral("1426"));
  setRow(page.sga, 2, single);
  page.sga->setCell(5, 2, QStringLiteral("2"));
  page.sga->setCell(6, 2, QStringLiteral("6"));
  EXPECT_EQ(pressOk(), QString());
  show();  // the rows just saved
  page.sga->setCell(6, 1, QStringLiteral("1427"));
  EXPECT_EQ(pressOk(), QString::fromUtf8(tooMany));
}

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
  EXPECT_EQ(page.sga->cell(2, 1), QStringLiteral("$FEF1"));
  EXPECT_EQ(pressOk(), QString());
  EXPECT_EQ(file(), saved);
}

TEST_F(J1939Receive, MissingAttributesShowTheirDefaults) {
  writeFile("<Receive_J1939><row DP=\"0\" PGN=\"1\" SA=\"2\" Mnemonic=\"m\"/></Receive_J1939>");
  show();
  EXPECT_EQ(row(1), (QStringList{"1", "0", "1", "2", "N", "", "", "N", "N", "1000", "m"}));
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
  page.sga->setCell(2, 2, QStringLiteral(" "));
  setRow(page.sga, 3, single);
  page.sga->setCell(3, 3, QStringLiteral("999"));  // would fail
  messages.answer(MsgAnswer::Yes);
  EXPECT_EQ(pressOk(), QStringLiteral("The first empty row is row 2.\n") + Text(1106));
  EXPECT_EQ(page.modalResult(), ModalResult::Ok);
  EXPECT_EQ(file().count("<row "), 1);
  show();
  EXPECT_TRUE(page.sga->cell(3, 3).isEmpty());
}

TEST_F(J1939Receive, AFileThatIsNoXmlIsReportedAndThePageStaysClosed) {
  writeFile("not xml");
  messages.clear();
  page.FormShow();
  EXPECT_TRUE(messages.onlyText().startsWith(platform::cannotReadText(File_J1939_Rec_Frames, {})));
  EXPECT_EQ(page.modalResult(), ModalResult::Cancel);
  EXPECT_EQ(file(), "not xml");
}

TEST_F(J1939Receive, Screenshot) {
  setRows(1, 3, single);
  setRow(page.sga, 2, transport);
  EXPECT_EQ(savePageScreenshot(page, QStringLiteral("J1939ReceivePage.png")).size(), QSize(876, 337));
}
