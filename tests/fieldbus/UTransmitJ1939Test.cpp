/*
 * Drives the page that lists the J1939 frames to send. The tests pin down its texts, the checks
 * and their order, where the list ends, and how a file is loaded and saved, including files that
 * give the kind of sending in one T_Type attribute instead of three flags. Most start from one
 * valid frame and overwrite single cells. OK returns the message shown, empty when the list was
 * accepted without one, and show loads the file again.
 */
#include <gtest/gtest.h>

#include <QPushButton>

#include "FramePageTesting.h"
#include "UComon.h"
#include "UTransmitJ1939.h"

using platform::ModalResult;
using platform::MsgAnswer;

namespace {
using J1939Send = FramePageTest<TFTransmitJ1939, &File_J1939_Send_Frames>;

// A frame that passes the checks. On_Timer is Y so that SendTimer is checked as well; with any
// other value used in the cases below it would be ignored.
const NamedCells frame{
    {"Priority", "6"},    {"DP", "0"},           {"PGN", "65265"},        {"SA", "0"},
    {"TP_NByte", "8"},    {"On_Request", "N"},   {"On_Data_Change", "N"}, {"On_Timer", "Y"},
    {"SendTimer", "100"}, {"Mnemonic", "Cruise"}};

// Wraps finished row lines in the root element and the version comment. The rows must bring their
// own indentation and line ends, because the result is compared byte for byte.
QByteArray sendFile(const QByteArray& rows) {
  return "<Transmit_J1939>\n" + rows + "</Transmit_J1939>\n<!--SW_VERSION = 1.000-->";
}
}  // namespace

TEST_F(J1939Send, ShowingClearsEveryRowAndTheTextsComeFromItsBlock) {
  EXPECT_EQ(page.sga->rowCount(), 513);
  EXPECT_EQ(page.sga->cell(0, 1), QStringLiteral("1"));
  // Unlike a page that presets a flag, this one leaves a cleared row without any text.
  EXPECT_TRUE(onlyCells(page.sga, 1, {}));
  EXPECT_EQ(page.size(), QSize(800, 337));
  EXPECT_EQ(page.NUM_BYTE_OUT, 512);
  EXPECT_EQ(page.sga->columnItems(page.sga.sheet().column("DP")), (QStringList{"0", "1"}));
  EXPECT_EQ(page.windowTitle(), QStringLiteral("Transmit J1939 Frames"));
  EXPECT_EQ(page.Btn_Cancel->toolTip(), QStringLiteral("Exit without save the 1939 Transmit Frames List"));
  EXPECT_EQ(cell(page.sga, "TP_NByte", 0), QStringLiteral("N Bytes"));
  EXPECT_EQ(page.sga->headerHint(page.sga.sheet().column("Priority")),
            QStringLiteral("Select the Priority of J1939 Frame, from 0 to 7"));
  EXPECT_EQ(page.sga->headerHint(page.sga.sheet().column("On_Request")),
            QStringLiteral(
                "Enable or Disable the Possibility to Send the J1939 Frame When Arrive a Request Frame"));
  // Column 3, row 7. The answer No ends the deletion at the question, so the test sees which row
  // the page would take without changing the grid.
  page.sga->setCurrentCell(3, 7);
  messages.answer(MsgAnswer::No);
  page.Btn_DelRowClick();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Are you sure to delete the Row number 7"));
}

TEST_F(J1939Send, RuleChecks) {
  // Each case lists the cells to change in the valid frame, then the expected text. PGN 131071 is
  // 0x1FFFF and passes, and 131072 is one too many. SendTimer is limited to 1 to 65535, but only
  // while On_Timer is Y: with N or an empty flag even the text x is accepted.
  checkCases(*this, frame,
             {
                 {{}, ""},
                 {{{"Priority", "8"}}, "Error in row 1!! Priority must be between 0 and 7"},
                 {{{"Priority", "x"}}, "Error in row 1!! Priority must be between 0 and 7"},
                 {{{"DP", ""}}, "Error in row 1!! Data Page must be 0 or 1"},
                 {{{"PGN", "131071"}}, ""},
                 {{{"PGN", "131072"}}, "Error in row 1!! PGN must be between 0x00000 and 0x1FFFF"},
                 {{{"SA", "255"}}, ""},
                 {{{"SA", "256"}}, "Error in row 1!! Source Address must be between 0 and 255"},
                 {{{"TP_NByte", "0"}}, "Error in row 1!! Num Byte must be between 0 and 512"},
                 {{{"TP_NByte", "512"}}, ""},
                 {{{"TP_NByte", "513"}}, "Error in row 1!! Num Byte must be between 0 and 512"},
                 {{{"SendTimer", "0"}}, "Error in row 1!! Send Timer must be between 1 and 65535 ms"},
                 {{{"SendTimer", "65536"}}, "Error in row 1!! Send Timer must be between 1 and 65535 ms"},
                 {{{"On_Timer", "N"}, {"SendTimer", "0"}}, ""},
                 {{{"On_Timer", ""}, {"SendTimer", "x"}}, ""},
             });
}

TEST_F(J1939Send, ErrorsNameTheirRowAndTheBudgetNone) {
  // Three valid rows come first, so the message has to count up to the faulty row 4 and cannot
  // just name row 1.
  setRows(1, 3, frame);
  setRow(page.sga, 4, frame);
  setCell(page.sga, "TP_NByte", 4, QStringLiteral("0"));
  EXPECT_EQ(pressOk(), QStringLiteral("Error in row 4!! Num Byte must be between 0 and 512"));

  showEmpty();
  setRows(1, 2, frame);
  // Each row stays within the limit of 512 by itself, but together they ask for 600 bytes. The sum
  // belongs to no single row, so its message names none.
  setCell(page.sga, "TP_NByte", 1, QStringLiteral("300"));
  setCell(page.sga, "TP_NByte", 2, QStringLiteral("300"));
  setCell(page.sga, "SendTimer", 2, QStringLiteral("0"));  // checked after the budget
  EXPECT_EQ(pressOk(), QStringLiteral("Error!! Too many bytes of data, the max number is 512"));
}

TEST_F(J1939Send, TheChecksEndAtTheFirstRowWithoutAPgnAndTheFileAtTheFirstWithoutAPriority) {
  checkSendRulesEnds(*this, frame);

  // A row past the end of the file that holds data is named before it is dropped.
  showEmpty();
  // Rows 1 to 4 are complete. Row 5 has a blank Priority and an empty PGN, which ends both the
  // checks and the saved list, yet its Mnemonic still holds text that would be lost.
  setRows(1, 4, frame);
  setCell(page.sga, "Priority", 5, QStringLiteral(" "));
  setCell(page.sga, "PGN", 5, QStringLiteral(""));
  setCell(page.sga, "Mnemonic", 5, QStringLiteral("left over"));
  messages.answer(MsgAnswer::Yes);  // save without the rows after the end
  // The question names the first empty row, 5, before the standard text, and Yes goes on to save.
  EXPECT_EQ(pressOk(), QStringLiteral("The first empty row is row 5.\n") + Text(1106));
  EXPECT_EQ(page.modalResult(), ModalResult::Ok);
  // Counts the saved rows: four were written and the leftover fifth was dropped.
  EXPECT_EQ(file().count("<row "), 4);
}

TEST_F(J1939Send, FileToGridToFileKeepsEveryCellByteForByte) {
  // $FEF1 and 0x80 must keep their spelling instead of turning into decimal numbers. The second
  // frame is not sent on a timer, so its empty SendTimer passes. The sizes add up to 28 bytes,
  // well within the limit of 512.
  const QByteArray saved = sendFile(
      "  <row Priority=\"3\" DP=\"1\" PGN=\"$FEF1\" SA=\"0x80\" TP_NByte=\"20\" On_Request=\"Y\" "
      "On_Data_Change=\"N\" On_Timer=\"Y\" SendTimer=\"250\" Mnemonic=\"a &amp; b\"/>\n"
      "  <row Priority=\"0\" DP=\"0\" PGN=\"0\" SA=\"0\" TP_NByte=\"8\" On_Request=\"N\" "
      "On_Data_Change=\"Y\" "
      "On_Timer=\"N\" SendTimer=\"\" Mnemonic=\"\"/>\n");
  writeFile(saved);
  show();
  EXPECT_EQ(pressOk(), QString());
  EXPECT_EQ(file(), saved);
}

TEST_F(J1939Send, AnEmptyOrMissingNBytesShowsAWholeFrame) {
  // The three rows have TP_NByte missing, empty, and set to one blank. The first two are shown as
  // 8, while the blank is kept as it stands.
  writeFile(
      "<Transmit_J1939><row Priority=\"1\" DP=\"0\" PGN=\"1\" SA=\"1\" Mnemonic=\"missing\"/>"
      "<row Priority=\"1\" DP=\"0\" PGN=\"1\" SA=\"1\" TP_NByte=\"\"/>"
      "<row Priority=\"1\" DP=\"0\" PGN=\"1\" SA=\"1\" TP_NByte=\" \"/></Transmit_J1939>");
  show();
  EXPECT_EQ(page.sga->cell(0, 1), QStringLiteral("1"));
  // SendTimer is not in the list, so it gets no default and must stay empty, while the three flags
  // become N.
  EXPECT_TRUE(onlyCells(page.sga, 1,
                        {{"Priority", "1"},
                         {"DP", "0"},
                         {"PGN", "1"},
                         {"SA", "1"},
                         {"TP_NByte", "8"},
                         {"On_Request", "N"},
                         {"On_Data_Change", "N"},
                         {"On_Timer", "N"},
                         {"Mnemonic", "missing"}}));
  EXPECT_EQ(cell(page.sga, "TP_NByte", 2), QStringLiteral("8"));
  EXPECT_EQ(cell(page.sga, "TP_NByte", 3), QStringLiteral(" ")) << "a blank is no empty cell";
}

TEST_F(J1939Send, AnOlderSendTypeStandsForTheThreeFlagsAndIsNotWrittenBack) {
  struct Case {
    const char* type;
    QStringList flags;  // Request, Data Change, On Timer
  };
  // The file sets the three flags to Y each time, so any N in the grid shows that T_Type takes
  // precedence over them. Its text is compared without regard to case, but a leading blank counts:
  // " ON TIMER" does not turn the timer on.
  for (const Case& c : {Case{"on timer", {"N", "N", "Y"}}, Case{"On Data Change", {"N", "Y", "N"}},
                        Case{"ON REQUEST", {"N", "N", "N"}}, Case{" ON TIMER", {"N", "N", "N"}}}) {
    writeFile("<Transmit_J1939><row Priority=\"1\" DP=\"0\" PGN=\"1\" SA=\"1\" TP_NByte=\"8\" T_Type=\"" +
              QByteArray(c.type) +
              "\" On_Request=\"Y\" On_Data_Change=\"Y\" On_Timer=\"Y\" SendTimer=\"10\"/></Transmit_J1939>");
    show();
    EXPECT_EQ(cells(page.sga, 1, {"On_Request", "On_Data_Change", "On_Timer"}), c.flags) << c.type;
  }
  // Without the flags in the file, T_Type alone must give a timed frame. Saving then writes the
  // flags, the default size 8 and an empty Mnemonic, and leaves T_Type out.
  writeFile(
      "<Transmit_J1939><row Priority=\"1\" DP=\"0\" PGN=\"1\" SA=\"1\" T_Type=\"on timer\" "
      "SendTimer=\"10\"/></Transmit_J1939>");
  show();
  EXPECT_EQ(pressOk(), QString());
  EXPECT_EQ(file(),
            sendFile("  <row Priority=\"1\" DP=\"0\" PGN=\"1\" SA=\"1\" TP_NByte=\"8\" On_Request=\"N\" "
                     "On_Data_Change=\"N\" On_Timer=\"Y\" SendTimer=\"10\" Mnemonic=\"\"/>\n"));
}

TEST_F(J1939Send, Screenshot) {
  setRows(1, 3, frame);
  setCell(page.sga, "On_Timer", 2, QStringLiteral("N"));
  EXPECT_EQ(savePageScreenshot(page, QStringLiteral("J1939SendPage.png")).size(), QSize(800, 337));
}
