/*
 * Drives the page that edits the variables table of the IEC 61850 server, from showing it to the
 * XML file it saves. The fixture points the global file path at a temporary folder and shows the
 * page once before each test body. The tests then set cells by column name, press OK and compare
 * the recorded messages or the bytes of the file. To test loading, they write the file first and
 * show the page again, because showing is what reads it.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>

#include "EthernetForms.h"
#include "RulePageTesting.h"
#include "UComon.h"
#include "UIEC61850_Variables.h"

using platform::MsgAnswer;

namespace {
// A valid variable.
const NamedCells variable{{"Enable", "Y"},  {"Name", "Temp"},       {"Type", "Int"},
                          {"Length", "4"},  {"ReadOnly", "N"},      {"Position", "1437"},
                          {"StartBit", ""}, {"Conversion", "None"}, {"MultiplicationFactor", "None"},
                          {"Swap", "N"},    {"SwapWord", "N"},      {"Mnemonic", "Boiler"}};

// Members are built in this order and destroyed in reverse, so the default texts, the folder and
// the message recorder outlive the page.
struct IecServerVariables : ::testing::Test {
  DefaultTextTable texts{kEthernetForms};
  TempBaseDir dir;
  MessageRecorder messages;
  TFIEC61850_Variables page;

  void SetUp() override {
    File_IEC61850_Variables = dir.file(QStringLiteral("IEC61850_Variables.xml"));
    show();
  }
  // The path is global; left set, it would point later tests at a folder that goes away with dir.
  void TearDown() override { File_IEC61850_Variables.clear(); }

  void show() { showPage(page, messages); }
  QString pressOk() { return ::pressOk(page, messages); }
  QByteArray file() const { return readFileBytes(File_IEC61850_Variables); }
};
}  // namespace

TEST_F(IecServerVariables, ShowingClearsFiftyEnabledRows) {
  // A value left in the last row proves that the second showing clears the grid right down to row
  // 50.
  setCell(page.ACG, "Type", 50, QStringLiteral("Int"));
  show();
  // Row 0 holds the headers and column 0 the row numbers: 1 + 50 rows, and 1 + 12 columns for the
  // twelve cells of the valid variable.
  EXPECT_EQ(page.ACG->rowCount(), 51);
  EXPECT_EQ(page.ACG->columnCount(), 13);
  EXPECT_EQ(page.ACG->cell(0, 50), QStringLiteral("50"));
  EXPECT_EQ(cell(page.ACG, "Enable", 50), QStringLiteral("Y"));
  EXPECT_TRUE(cell(page.ACG, "Type", 50).isEmpty());
  // One more than 1437, the highest position the checks accept.
  EXPECT_EQ(page.NByte_IN, 1438);
  EXPECT_EQ(page.size(), QSize(1155, 337));
  EXPECT_EQ(page.windowTitle(), QStringLiteral("Set Variables Access for IEC61850"));
  EXPECT_EQ(cell(page.ACG, "MultiplicationFactor", 0), QStringLiteral("Molt. Factor"));
  EXPECT_EQ(page.ACG->columnEditor(page.ACG.sheet().column("MultiplicationFactor")),
            platform::CellEditor::ComboEdit);
  EXPECT_EQ(page.ACG->columnItems(page.ACG.sheet().column("Conversion")),
            (QStringList{"None", "Int to Float", "Float to Int"}));
  EXPECT_EQ(page.ACG->headerHint(page.ACG.sheet().column("Length")),
            QStringLiteral("Insert the Length in Byte of IEC61850 Variable (Fixed to 4)"));

  // The arguments are column, then row, so the question must name row 4. The answer is queued
  // before the click because the click asks at once.
  page.ACG->setCurrentCell(2, 4);
  messages.answer(MsgAnswer::No);
  page.Btn_DelRowClick();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Are you sure to delete the Row number 4"));
}

TEST_F(IecServerVariables, VariableChecks) {
  const bool commaSeparator = Get_Decimal_Separator() == u',';
  struct Case {
    NamedCells cells;
    const char* error;  // empty: saves
  };
  // Each case lists only the cells that differ from the valid variable, so an empty list is that
  // variable itself. Limits are tried from both sides: position 1437 passes in the valid variable,
  // 1438 fails here.
  const Case cases[] = {
      {{}, ""},
      {{{"Length", "1"}, {"Position", "0"}}, ""},
      {{{"Length", "0"}}, "!! Length must be between 1 and 4"},
      {{{"Length", "5"}}, "!! Length must be between 1 and 4"},
      {{{"Length", ""}}, "!! Length must be between 1 and 4"},
      {{{"Position", "1438"}}, "!! Position must be between 0 and 1437"},
      {{{"Position", "-1"}}, "!! Position must be between 0 and 1437"},
      {{{"Type", "Digital (Bit)"}}, "!! Start Bit must be Selected "},
      {{{"Type", "Digital (Bit)"}, {"StartBit", "7"}}, ""},
      {{{"Type", "Float"}, {"StartBit", " "}}, ""},
      {{{"Conversion", ""}}, "!! Conversion must be Selected "},
      {{{"Type", "Digital (Bit)"}, {"StartBit", "0"}, {"Conversion", " "}},
       "!! Conversion must be Selected "},
      {{{"MultiplicationFactor", " none "}}, ""},
      {{{"MultiplicationFactor", commaSeparator ? "2,5" : "2.5"}}, ""},
      {{{"MultiplicationFactor", "2,5"}}, ""},  // either separator is read as the user's
      {{{"MultiplicationFactor", "abc"}}, "!! Molt. Factor must be a valid Float"},
      {{{"MultiplicationFactor", ""}}, "!! Molt. Factor must be a valid Float"},
      {{{"Enable", "N"},
        {"Length", "9"},
        {"Position", "x"},
        {"Conversion", ""},
        {"MultiplicationFactor", "abc"}},
       ""},
      {{{"Enable", "y"}, {"Length", "9"}}, ""},  // only "Y" enables
  };
  for (const Case& c : cases) {
    // Showing the page again keeps cells of the previous case out of this one. The valid variable
    // must go in before the changes, or it would overwrite them.
    show();
    setRow(page.ACG, 1, variable);
    setRow(page.ACG, 1, c.cells);
    const QString error = *c.error ? QStringLiteral("Error row 1") + QString::fromUtf8(c.error) : QString();
    EXPECT_EQ(pressOk(), error) << c.cells.text();
  }
}

TEST_F(IecServerVariables, FileToGridToFileKeepsEveryCellByteForByte) {
  // The second row is disabled, so its empty length, position and conversion pass the checks. Its
  // name " x " is not empty, so the row is kept, and the blanks around the x must survive, as must
  // the escaped ampersand in the first row.
  const QByteArray saved =
      "<IEC61850_Variables>\n"
      "  <row Enable=\"Y\" Name=\"Temp\" Type=\"Digital (Bit)\" Length=\"1\" ReadOnly=\"Y\" Position=\"0\" "
      "StartBit=\"3\" Conversion=\"Int to Float\" MultiplicationFactor=\"0.5\" Swap=\"N\" SwapWord=\"Y\" "
      "Mnemonic=\"a &amp; b\"/>\n"
      "  <row Enable=\"N\" Name=\" x \" Type=\"\" Length=\"\" ReadOnly=\"N\" Position=\"\" StartBit=\"\" "
      "Conversion=\"\" MultiplicationFactor=\"\" Swap=\"N\" SwapWord=\"N\" Mnemonic=\"\"/>\n"
      "</IEC61850_Variables>\n"
      "<!--SW_VERSION = 1.000-->";
  writeFileBytes(File_IEC61850_Variables, saved);
  show();
  EXPECT_EQ(cell(page.ACG, "StartBit", 1), QStringLiteral("3"));
  EXPECT_EQ(pressOk(), QString());
  EXPECT_EQ(file(), saved);
}

TEST_F(IecServerVariables, MissingAttributesLoadTheirDefaults) {
  // Only the name is given: the four flags come up as Y or N, while the type stays empty.
  writeFileBytes(File_IEC61850_Variables, "<IEC61850_Variables><row Name=\"v\"/></IEC61850_Variables>");
  show();
  EXPECT_EQ(cell(page.ACG, "Enable", 1), QStringLiteral("Y"));
  EXPECT_EQ(cell(page.ACG, "ReadOnly", 1), QStringLiteral("N"));
  EXPECT_EQ(cell(page.ACG, "Swap", 1), QStringLiteral("N"));
  EXPECT_EQ(cell(page.ACG, "SwapWord", 1), QStringLiteral("N"));
  EXPECT_TRUE(cell(page.ACG, "Type", 1).isEmpty());
}

TEST_F(IecServerVariables, AnEmptyNameEndsTheChecksAndTheFile) {
  setRow(page.ACG, 1, variable);
  setRow(page.ACG, 3, variable);
  setCell(page.ACG, "Length", 3, QStringLiteral("9"));  // would fail
  // Yes accepts the question about the empty row 2. Row 1 alone is then written, so the filled row
  // 3 is gone at the next showing.
  messages.answer(MsgAnswer::Yes);
  EXPECT_EQ(pressOk(), QStringLiteral("The first empty row is row 2.\n") + Text(1106));
  EXPECT_EQ(file().count("<row "), 1);
  show();
  EXPECT_TRUE(cell(page.ACG, "Name", 3).isEmpty());
}
