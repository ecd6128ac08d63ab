/*
 * Drives the KNX rule page through its full cycle: a showing loads the file named by
 * File_KNX_SetAccess into the grid, the test types into cells, and OK either reports the first
 * failed check or writes the file. Row 0 holds the headings, so the first rule is in row 1. Most
 * cases start from one valid rule and change a few cells, so that a message can be traced to them.
 * The path is a global shared with the page and must be set before the first showing.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>

#include "ColumnGrid.h"
#include "MeteringForms.h"
#include "RulePageTesting.h"
#include "UComon.h"
#include "UKNXAccess.h"

using platform::MsgAnswer;

namespace {
// A rule that passes every check.
const NamedCells Rule{{"Enable", "Y"},
                      {"Source_Address", "1.1.20"},
                      {"Destination_Address", "1/2/3"},
                      {"APCI", "Write"},
                      {"Priority", "Normal"},
                      {"Format", "None"},
                      {"MultiplicationFactor", ""},
                      {"Extended", "N"},
                      {"ReTest", "N"},
                      {"On_Command", "N"},
                      {"On_Change", "N"},
                      {"On_Timer", "N"},
                      {"Poll_Time", ""},
                      {"Position", "0"},
                      {"Bit_Mode", "No"},
                      {"Length", "1"},
                      {"TimeOut", "0"},
                      {"Mnemonic", "Lamp"}};

// Reproduces the page's own layout to the byte, with its indentation and no line feed after the
// closing comment. It therefore serves both as input and as the expected output, and a change in
// how the page writes its file has to be made here too.
QByteArray pageFile(const QByteArray& rows) {
  return "<BACnet_to_KNX>\n  <KNX_in_Write>\n" + rows + "  </KNX_in_Write>\n</BACnet_to_KNX>\n" +
         "<!--SW_VERSION = 1.002-->";
}

struct KnxRules : ::testing::Test {
  DefaultTextTable texts{kMeteringForms};
  TempBaseDir dir;
  MessageRecorder messages;
  TFKNXAccess page;

  void SetUp() override { File_KNX_SetAccess = dir.file(QStringLiteral("KNX_SetAccess.xml")); }
  // The global outlives the fixture, so it is emptied to keep the path of this test's folder from
  // reaching the next test.
  void TearDown() override { File_KNX_SetAccess.clear(); }

  const SheetGrid& grid() const { return page.ACG_KNX_in_Write; }
  QByteArray file() const { return readFileBytes(File_KNX_SetAccess); }
  void writeFile(const QByteArray& bytes) const { writeFileBytes(File_KNX_SetAccess, bytes); }
  void show() { showPage(page, messages); }
  QStringList row(int r) const {  // every cell, in the order shown
    QStringList cells;
    for (int c = 0; c < grid()->columnCount(); ++c) cells << grid()->cell(c, r);
    return cells;
  }
  // Rows typed into an empty page, then OK: the message shown, or empty when the page saved.
  QString check(const std::vector<NamedCells>& rows) {
    // An earlier check may have saved its rows. Without removing the file, the showing would load
    // them again and they would mix with the rows typed here. Typing has to come after the
    // showing, which resets the grid.
    QFile::remove(File_KNX_SetAccess);
    show();
    for (size_t i = 0; i < rows.size(); ++i) setRow(grid(), int(i) + 1, rows[i]);
    return pressOk(page, messages);
  }
};

struct Case {
  NamedCells rule;
  const char* error;  // empty: the page saves
};
}  // namespace

TEST_F(KnxRules, ShowingClearsTheRulesAndLaysOutTheGrid) {
  writeFile(pageFile("    <row Source_Address=\"1.1.1\"/>\n"));
  show();
  page.FormShow();  // a second showing starts from the file again
  // One heading row and 1024 rules; one column for the row number and 18 for the attributes of a
  // rule.
  EXPECT_EQ(grid()->rowCount(), 1025);
  EXPECT_EQ(grid()->columnCount(), 19);
  EXPECT_EQ(page.size(), QSize(1250, 337));
  EXPECT_EQ(page.windowTitle(), QStringLiteral("KNX Set Access"));
  // The columns in the order the page shows them, so by position.
  const int widths[] = {40, 50, 70, 80, 60, 75, 110, 85, 68, 50, 52, 71, 62, 67, 55, 55, 55, 96, 96};
  for (int c = 0; c < 19; ++c) EXPECT_EQ(grid()->columnWidth(c), widths[c]) << c;
  EXPECT_EQ(grid()->cell(0, 1024), QStringLiteral("1024"));
  // An unused row already has Y in Enable, so that cell cannot tell whether a row is in use. The
  // source address does: saving stops at the first row where it is empty.
  EXPECT_TRUE(onlyCells(grid(), 1024, {{"Enable", "Y"}}));
  const QStringList headers{"N",        "Enable",   "Source Add",  "Dest/Group", "APCI",
                            "Priority", "Format",   "Mul. Factor", "Extended",   "ReTest",
                            "OnCMD",    "OnChange", "OnTimer",     "Poll Time",  "Position",
                            "Bit Mode", "Length",   "TimeOut",     "Mnemonic"};
  EXPECT_EQ(row(0), headers);
  EXPECT_EQ(grid()->headerHint(grid().sheet().column("MultiplicationFactor")),
            QStringLiteral("Insert the Multiplication Factor"));
  EXPECT_EQ(grid()->headerHint(grid().sheet().column("TimeOut")),
            QStringLiteral("Insert the Data TimeOut in milliseconds"));
  EXPECT_EQ(grid()->headerHint(grid().sheet().column("Mnemonic")),
            QStringLiteral("Insert a description of the KNX Message"));
  // The choices run from 0 to 1499, one for each byte of a buffer of Max_Num_Byte, 1500.
  const QStringList positions = grid()->columnItems(grid().sheet().column("Position"));
  ASSERT_EQ(positions.size(), 1500);
  EXPECT_EQ(positions.first(), QStringLiteral("0"));
  EXPECT_EQ(positions.last(), QStringLiteral("1499"));
  EXPECT_EQ(grid()->columnItems(grid().sheet().column("Bit_Mode")).first(), QStringLiteral("No"));
  EXPECT_EQ(grid()->columnItems(grid().sheet().column("Priority")),
            (QStringList{"System", "Urgent", "Normal", "Low"}));
  EXPECT_EQ(page.Btn_PasteRow->toolTip(), QStringLiteral("Paste the Copied Fields in the Selected Row"));
  EXPECT_EQ(page.Max_Num_Byte, 1500);

  // Column 2, row 1: the row buttons act on the current cell's row. With No as the answer the rule
  // must still be there; the second call goes through, and the blank row below moves up.
  grid()->setCurrentCell(2, 1);
  messages.answer(MsgAnswer::No);
  page.Btn_DelRowClick();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Are you sure to delete the Row number 1"));
  EXPECT_EQ(cell(grid(), "Source_Address", 1), QStringLiteral("1.1.1"));
  messages.clear();
  page.Btn_DelRowClick();
  EXPECT_EQ(cell(grid(), "Source_Address", 1), QString());
  // An inserted row gets the same preset as an unused one, with Y in Enable.
  page.Btn_InsRowClick();
  EXPECT_EQ(cell(grid(), "Enable", 1), QStringLiteral("Y"));
}

TEST_F(KnxRules, ChecksRunInOrderWithTheirMessages) {
  // An individual address has three parts with dots, the first at most 15: 16.1.1 is refused,
  // while 0.0.0 passes as a source.
  const char* source = "Error row 1!! [KNX in Write] Source Address must be a valid KNX Address (Ex. 1.1.20)";
  // A group address may have two parts, three parts or be a plain number, and zero is refused:
  // 1/2047 and 65535 pass, 0/0 and 0 do not. The main group ends below 32 and the middle one below
  // 8. A destination written with dots is judged as an individual address and gets the other
  // message, as 1.1.300 shows.
  const char* group =
      "Error row 1!! [KNX in Write] Destination Address must be a valid KNX Address (Ex. 230.240)";
  const char* individual =
      "Error row 1!! [KNX in Write] Destination Address must be a valid KNX Address (Ex. 1.1.20)";
  const char* apci =
      "Error row 1!! [KNX in Write] APCI must be between 0 and 1023 or use the value Read or Write";
  // Priority is compared with case, so normal is refused, whereas APCI accepts rEaD.
  const char* priority = "Error row 1!! [KNX in Write] Priority must be System or Urgent or Normal or Low";
  // The poll time counts only when On_Timer is on, in either case of the letter: 0 passes with N
  // and fails with Y or y.
  const char* poll = "Error row 1!! [KNX in Write] Poll Time must be between 1 and 100000000";
  // Without a bit mode the length is in bytes, at most 14, or 255 when Extended is on. With a bit
  // number it is in bits, so the limits are eight times as high: 14 * 8 = 112 and 255 * 8 = 2040.
  const char* length14 = "Error row 1!! [KNX in Write] Length must be between 1 and 14";
  const char* length112 = "Error row 1!! [KNX in Write] Length must be between 1 and 112";
  // The sum is taken in whole bytes. At position 1499 a length of 1 ends at 1500 and passes, while
  // 2 gives 1501. In bit mode the start bit counts too: bit 7 with 2 bits needs 9 bits, so two
  // bytes, and fails; bit 0 with 8 bits fits in one byte and passes.
  const char* beyond = "Error row 1!! [KNX in Write] Position plus Length must be minor or equal to 1500";
  const Case cases[] = {
      {Rule.with({{"Source_Address", " 1.1.20 "}}), ""},
      {Rule.with({{"Source_Address", "1/1/20"}}), source},
      {Rule.with({{"Source_Address", "0.0.0"}}), ""},
      {Rule.with({{"Source_Address", "16.1.1"}}), source},
      {Rule.with({{"Destination_Address", "1/2047"}}), ""},
      {Rule.with({{"Destination_Address", "0/0"}}), group},
      {Rule.with({{"Destination_Address", "32/1"}}), group},
      {Rule.with({{"Destination_Address", "1/8/1"}}), group},
      {Rule.with({{"Destination_Address", "1.1.300"}}), individual},
      {Rule.with({{"Destination_Address", "65535"}}), ""},
      {Rule.with({{"Destination_Address", "0"}}), group},
      {Rule.with({{"Destination_Address", ""}}), group},
      {Rule.with({{"APCI", "read"}}), ""},
      {Rule.with({{"APCI", "rEaD"}}), ""},
      {Rule.with({{"APCI", "1023"}}), ""},
      {Rule.with({{"APCI", "1024"}}), apci},
      {Rule.with({{"APCI", ""}}), apci},
      {Rule.with({{"Priority", "normal"}}), priority},
      {Rule.with({{"Priority", ""}}), priority},
      {Rule.with({{"Format", " "}}), "Error row 1!! [KNX in Write] Format is not correct"},
      {Rule.with({{"MultiplicationFactor", "abc"}}),
       "Error row 1!! [KNX in Write] Mul. Factor must be a valid Float"},
      {Rule.with({{"MultiplicationFactor", " "}}), ""},
      {Rule.with({{"Poll_Time", "0"}}), ""},
      {Rule.with({{"Poll_Time", "0"}, {"On_Timer", "Y"}}), poll},
      {Rule.with({{"Poll_Time", "0"}, {"On_Timer", "y"}}), poll},
      {Rule.with({{"Poll_Time", "100000000"}, {"On_Timer", "Y"}}), ""},
      {Rule.with({{"Position", "1500"}}), "Error row 1!! [KNX in Write] Position must be between 0 and 1499"},
      {Rule.with({{"Position", ""}}), "Error row 1!! [KNX in Write] Position must be between 0 and 1499"},
      {Rule.with({{"Bit_Mode", "8"}}),
       "Error row 1!! [KNX in Write] Bit Mode must be \"No\" or between 0 and 7"},
      {Rule.with({{"Bit_Mode", "no"}, {"Length", "14"}}), ""},
      {Rule.with({{"Length", "15"}}), length14},
      {Rule.with({{"Length", "0"}}), length14},
      {Rule.with({{"Length", "255"}, {"Extended", "Y"}}), ""},
      {Rule.with({{"Length", "256"}, {"Extended", "y"}}),
       "Error row 1!! [KNX in Write] Length must be between 1 and 255"},
      {Rule.with({{"Bit_Mode", "0"}, {"Length", "112"}}), ""},
      {Rule.with({{"Bit_Mode", "0"}, {"Length", "113"}}), length112},
      {Rule.with({{"Bit_Mode", "0"}, {"Length", "2040"}, {"Extended", "Y"}}), ""},
      {Rule.with({{"Position", "1499"}, {"Length", "1"}}), ""},
      {Rule.with({{"Position", "1499"}, {"Length", "2"}}), beyond},
      {Rule.with({{"Position", "1499"}, {"Bit_Mode", "7"}, {"Length", "2"}}), beyond},
      {Rule.with({{"Position", "1499"}, {"Bit_Mode", "0"}, {"Length", "8"}}), ""},
      {Rule.with({{"TimeOut", ""}}),
       "Error row 1!! [KNX in Write] TimeOut must be between 0 and 100000000 milliseconds"},
      {Rule.with({{"TimeOut", "100000000"}}), ""},
      // the first failing check is the one told
      {Rule.with({{"Source_Address", "x"}, {"Destination_Address", "x"}, {"TimeOut", ""}}), source},
      {Rule.with({{"APCI", "x"}, {"Priority", "x"}}), apci},
  };
  for (const Case& c : cases) EXPECT_EQ(check({c.rule}), QString::fromUtf8(c.error)) << c.rule.text();
  // The first rule is valid, so the message has to name row 2: the number is the failing rule's
  // row in the grid.
  EXPECT_EQ(check({Rule, Rule.with({{"Length", "15"}})}),
            QStringLiteral("Error row 2!! [KNX in Write] Length must be between 1 and 14"));
}

// "1,5" and "1.5" both read as long as the user's separator and the number format agree, which
// they do under any locale of the system; the reading itself is tested with pinned locales in
// the workspace tests.
TEST_F(KnxRules, MultiplicationFactorTakesEitherSeparator) {
  // Blanks around the number are accepted, and an empty factor is valid.
  for (const char* factor : {"", "1.5", "1,5", " 2 "})
    EXPECT_EQ(check({Rule.with({{"MultiplicationFactor", factor}})}), QString()) << factor;
}

TEST_F(KnxRules, OnlyAnExactYIsCheckedButEveryRuleUpToTheFirstEmptySourceIsSaved) {
  const NamedCells bad = Rule.with({{"Source_Address", "1/1/20"}});
  // Both rules have a source address that would be refused, but neither Enable cell holds a
  // capital Y, so the checks pass them by. This differs from On_Timer and Extended, where a small
  // y counts as on.
  EXPECT_EQ(check({bad.with({{"Enable", "y"}}), bad.with({{"Enable", "N"}})}), QString());
  // Rules that were not checked are still written, with their text as typed and with empty
  // attributes included.
  EXPECT_EQ(
      file(),
      pageFile("    <row Enable=\"y\" Source_Address=\"1/1/20\" Destination_Address=\"1/2/3\" APCI=\"Write\" "
               "Priority=\"Normal\" Format=\"None\" MultiplicationFactor=\"\" Extended=\"N\" ReTest=\"N\" "
               "On_Command=\"N\" On_Change=\"N\" On_Timer=\"N\" Poll_Time=\"\" Position=\"0\" "
               "Bit_Mode=\"No\" Length=\"1\" TimeOut=\"0\" Mnemonic=\"Lamp\"/>\n"
               "    <row Enable=\"N\" Source_Address=\"1/1/20\" Destination_Address=\"1/2/3\" APCI=\"Write\" "
               "Priority=\"Normal\" Format=\"None\" MultiplicationFactor=\"\" Extended=\"N\" ReTest=\"N\" "
               "On_Command=\"N\" On_Change=\"N\" On_Timer=\"N\" Poll_Time=\"\" Position=\"0\" "
               "Bit_Mode=\"No\" Length=\"1\" TimeOut=\"0\" Mnemonic=\"Lamp\"/>\n"));
  // Enable is trimmed before the comparison, so a Y between blanks counts as enabled and the bad
  // address is reported.
  EXPECT_EQ(
      check({bad.with({{"Enable", " Y "}})}),
      QStringLiteral("Error row 1!! [KNX in Write] Source Address must be a valid KNX Address (Ex. 1.1.20)"));
}

TEST_F(KnxRules, MissingAttributesLoadTheirDefaultsAndAnUnknownPriorityBecomesNormal) {
  // A default replaces an absent attribute, not an empty one: TimeOut becomes 0 in the first row,
  // where it is missing, but not in the second, where it is present and empty. Priority is the
  // exception, since an empty or unknown value also turns into Normal.
  writeFile(
      pageFile("    <row Source_Address=\"1.1.1\" Priority=\"normal\"/>\n"
               "    <row Enable=\"N\" Priority=\"Low\" Format=\"Swap16\" TimeOut=\"\"/>\n"
               "    <row Priority=\"\"/>\n"));
  show();
  EXPECT_EQ(grid()->cell(0, 1), QStringLiteral("1"));
  EXPECT_TRUE(onlyCells(grid(), 1,
                        {{"Enable", "Y"},
                         {"Source_Address", "1.1.1"},
                         {"Priority", "Normal"},
                         {"Format", "None"},
                         {"On_Command", "N"},
                         {"On_Timer", "N"},
                         {"TimeOut", "0"}}));
  // This row has no source address and is loaded all the same: an empty source ends the saving of
  // rules, not the loading.
  EXPECT_EQ(grid()->cell(0, 2), QStringLiteral("2"));
  EXPECT_TRUE(onlyCells(
      grid(), 2,
      {{"Enable", "N"}, {"Priority", "Low"}, {"Format", "Swap16"}, {"On_Command", "N"}, {"On_Timer", "N"}}));
  EXPECT_EQ(cell(grid(), "Priority", 3), QStringLiteral("Normal"));
}

TEST_F(KnxRules, FilesThePageDidNotWrite) {
  writeFile("<BACnet_to_KNX/>");
  show();
  EXPECT_EQ(cell(grid(), "Source_Address", 1), QString()) << "no group: an empty page";

  QByteArray rows;
  // 1100 rows are more than the 1024 the grid holds. The remainder keeps the last part of the
  // address within 0 to 255 and marks the rows: 1024 % 256 is 0, so 1.1.0 in the last row shows
  // that the first 1024 rows were kept in order.
  for (int r = 1; r <= 1100; ++r)
    rows += "    <row Source_Address=\"1.1." + QByteArray::number(r % 256) + "\"/>\n";
  writeFile(pageFile(rows));
  messages.clear();
  page.FormShow();
  EXPECT_EQ(
      messages.onlyText(),
      QStringLiteral("The file holds more rows than the table: the rows beyond the table are not shown."));
  EXPECT_EQ(cell(grid(), "Source_Address", 1024), QStringLiteral("1.1.0"));

  // A file that cannot be parsed must survive unchanged. The page reports it once and closes with
  // Cancel, so an empty grid cannot be saved over it.
  writeFile("not xml");
  messages.clear();
  page.FormShow();
  EXPECT_EQ(messages.messages().size(), 1u);
  EXPECT_EQ(page.modalResult(), platform::ModalResult::Cancel) << "closed at once, nothing saved";
  EXPECT_EQ(file(), QByteArray("not xml"));
}

TEST_F(KnxRules, SavedRulesComeBackByteForByte) {
  // The first rule is enabled and so has to pass the checks: bit 3 plus 2040 bits is 2043 bits, or
  // 256 bytes, and 1200 + 256 stays below 1500. The second holds an invalid source and many empty
  // cells, which is possible only because it is disabled. The blank before 1.1.20, the comma in
  // 0,25 and the escaped characters in the Mnemonic show that loading and saving leave the text as
  // it is.
  const QByteArray rows =
      "    <row Enable=\"Y\" Source_Address=\" 1.1.20\" Destination_Address=\"1/2047\" APCI=\"rEaD\" "
      "Priority=\"Urgent\" Format=\"Float16 to Int\" MultiplicationFactor=\"0,25\" Extended=\"Y\" "
      "ReTest=\"N\" "
      "On_Command=\"Y\" On_Change=\"N\" On_Timer=\"Y\" Poll_Time=\"1000\" Position=\"1200\" Bit_Mode=\"3\" "
      "Length=\"2040\" TimeOut=\"5000\" Mnemonic=\"a &amp; &lt;b&gt; &quot;c&quot;\"/>\n"
      "    <row Enable=\"N\" Source_Address=\"x\" Destination_Address=\"\" APCI=\"\" Priority=\"System\" "
      "Format=\"None\" MultiplicationFactor=\"\" Extended=\"\" ReTest=\"\" On_Command=\"N\" On_Change=\"\" "
      "On_Timer=\"N\" Poll_Time=\"\" Position=\"\" Bit_Mode=\"\" Length=\"\" TimeOut=\"\" Mnemonic=\"\"/>\n";
  writeFile(pageFile(rows));
  show();
  EXPECT_EQ(pressOk(page, messages), QString());
  EXPECT_EQ(file(), pageFile(rows));
}

TEST_F(KnxRules, ScreenshotAtThePageSize) {
  // The rows are typed after the showing, which would otherwise clear them. OK is not pressed, so
  // nothing is checked or saved.
  show();
  setRow(grid(), 1, Rule);
  setRow(grid(), 2,
         Rule.with({{"Source_Address", "1.1.21"}, {"APCI", "Read"}, {"Bit_Mode", "3"}, {"Length", "4"}}));
  setRow(grid(), 3,
         Rule.with(
             {{"Destination_Address", "2/1"}, {"Extended", "Y"}, {"On_Timer", "Y"}, {"Poll_Time", "1000"}}));
  EXPECT_EQ(savePageScreenshot(page, QStringLiteral("KnxPage.png")).size(), QSize(1250, 337));
}
