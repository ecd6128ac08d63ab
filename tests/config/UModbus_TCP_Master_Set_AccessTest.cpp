/*
 * Drives the Modbus TCP master page through its two rule grids, one for reads and one for writes,
 * and checks what OK accepts, what it reports and what it puts on disk. A test fills rows by
 * column name, presses OK and compares the returned message text, where an empty text stands for a
 * save without a message. The page finds its file through the global File_ModbusTCPM_SetAccess, so
 * the path has to be set before the page is shown, and showing it again reloads the grids from
 * that file. Tests of the file itself compare raw bytes, so a change of attribute order or spacing
 * fails them.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QTabWidget>

#include "ConfigForms.h"
#include "Modbus_File.h"
#include "RulePageTesting.h"
#include "UComon.h"
#include "UModbus_TCP_Master_Set_Access.h"

using platform::ModalResult;
using platform::MsgAnswer;
using Page = TFModbus_TCP_Master_Set_Access;

namespace {
// A valid register rule of each grid.
const NamedCells readRule{{"Enable", "Y"},
                          {"IP_Address", "192.168.1.10"},
                          {"Port", "502"},
                          {"Slave_ID", "1"},
                          {"Type", "Holding Register"},
                          {"Address", "0"},
                          {"NPoint", "10"},
                          {"PollTime", "1000"},
                          {"MaxError", "0"},
                          {"Position", "0"},
                          {"Bit", "0"},
                          {"Swap", "N"},
                          {"SwapWord", "N"},
                          {"Index_Topic", ""},
                          {"Mnemonic", "Boiler"}};
// Passes the write checks as it stands: Poll Time 0 is allowed on this grid, and Bit may stay
// empty because a register rule has no start bit. Its 4 registers take 2 bytes apiece, so from
// Position 20 they cover bytes 20 to 27.
const NamedCells writeRule{{"Enable", "Y"},
                           {"IP_Address", "192.168.1.11"},
                           {"Port", "502"},
                           {"Slave_ID", "2"},
                           {"Type", "Holding Register"},
                           {"Address", "100"},
                           {"NPoint", "4"},
                           {"PollTime", "0"},
                           {"OnChange", "N"},
                           {"OnCMD", "Y"},
                           {"MaxError", "3"},
                           {"Position", "20"},
                           {"Bit", ""},
                           {"Swap", "N"},
                           {"SwapWord", "Y"},
                           {"Mnemonic", "Valve"}};

// Members are built from top to bottom and destroyed in reverse, so the text table, the folder and
// the recorder exist before the page and outlive it. Keep page last when adding members.
struct ModbusTcpRules : ::testing::Test {
  DefaultTextTable texts{kConfigForms};
  TempBaseDir dir;
  MessageRecorder messages;
  Page page;

  void SetUp() override {
    // The path comes before show(), because showing reads the file it names. With no file there
    // yet, the page opens with its default grids.
    File_ModbusTCPM_SetAccess = dir.file(QStringLiteral("ModbusTCPM_SetAccess.xml"));
    show();
  }
  // The path is a global that outlives the fixture; clearing it keeps a later test from using this
  // test's folder.
  void TearDown() override { File_ModbusTCPM_SetAccess.clear(); }

  // Shows the same page object again, which drops unsaved grid edits and loads whatever the file
  // holds now.
  void show() { showPage(page, messages); }
  // The :: selects the free helper. Without it the name lookup would stop at this member, which
  // takes no arguments, and the call would not compile.
  QString pressOk() { return ::pressOk(page, messages); }
  QByteArray file() const { return readFileBytes(File_ModbusTCPM_SetAccess); }
};

// Builds the full text for an error in row 1 of the read grid. The tail takes a limit that closes
// the message: "NPoint must be between 1 and " with "125" gives "... between 1 and 125".
QString readError(const char* message, const char* tail = "") {
  return QStringLiteral("Error row 1!! [Modbus Read] ") + QString::fromUtf8(message) +
         QString::fromUtf8(tail);
}
// Same as readError but with the write grid's tag, which is how a test tells which grid refused
// the rule.
QString writeError(const char* message, const char* tail = "") {
  return QStringLiteral("Error row 1!! [Modbus Write] ") + QString::fromUtf8(message) +
         QString::fromUtf8(tail);
}
}  // namespace

// Runs on the state SetUp leaves: a page shown without a file.
TEST_F(ModbusTcpRules, ShowingResetsBothGridsAndFillsThePositionLists) {
  for (const SheetGrid& grid : {page.ACG_Modbus_Read, page.ACG_Modbus_Write}) {
    // Row 0 holds the headings, so 513 rows leave 512 for rules, and column 0 numbers them from 1
    // to 512.
    EXPECT_EQ(grid->rowCount(), 513);
    EXPECT_EQ(grid->cell(0, 1), QStringLiteral("1"));
    EXPECT_EQ(grid->cell(0, 512), QStringLiteral("512"));
    // Looks at the last row, since the default has to reach the end of the grid and not just the
    // first rows.
    EXPECT_EQ(cell(grid, "Enable", 512), QStringLiteral("Y"));
    // The address stays empty because an empty address marks the end of the rules; a default here
    // would turn blank rows into rules to check and save.
    EXPECT_TRUE(cell(grid, "IP_Address", 512).isEmpty());
  }
  // The user does not see this column, yet its attribute is part of the saved read rows.
  EXPECT_TRUE(page.ACG_Modbus_Read->isColumnHidden(page.ACG_Modbus_Read.sheet().column("Index_Topic")));
  const QStringList positions =
      page.ACG_Modbus_Read->columnItems(page.ACG_Modbus_Read.sheet().column("Position"));
  // One item per byte position, 0 to 1499; the end-of-area checks in the rule tests rest on this
  // same size.
  EXPECT_EQ(positions.size(), 1500);
  EXPECT_EQ(positions.last(), QStringLiteral("1499"));
  EXPECT_EQ(page.ACG_Modbus_Write->columnItems(page.ACG_Modbus_Write.sheet().column("Position")).size(),
            1500);
  EXPECT_EQ(page.ACG_Modbus_Write->columnItems(page.ACG_Modbus_Write.sheet().column("Bit")).size(), 8);
  EXPECT_EQ(page.ACG_Modbus_Read->columnItems(page.ACG_Modbus_Read.sheet().column("Type")).size(), 4);
  // Writes offer two of the four types, as the two input types cannot be written.
  EXPECT_EQ(page.ACG_Modbus_Write->columnItems(page.ACG_Modbus_Write.sheet().column("Type")),
            (QStringList{QStringLiteral("Coil Status"), QStringLiteral("Holding Register")}));
  EXPECT_EQ(page.PageControl1->currentWidget(), page.TS_Modbus_Read);
}

// Lays a few cells over the valid readRule in row 1, so an expected error comes from the cells the
// case names.
TEST_F(ModbusTcpRules, ReadRuleChecks) {
  struct Case {
    NamedCells cells;
    QString error;  // empty: saves
  };
  // The limits sit on both sides of an edge. A register takes 2 bytes: at Position 1498 one
  // register fills bytes 1498 and 1499 and fits, at 1499 it does not. Bits are packed: at 1499
  // with Bit 0, 8 points fill the last byte, while 9 points, or 8 starting at Bit 1, spill into
  // byte 1500. NPoint ends at 125 for registers and 2000 for bits. A row with Enable "N" is not
  // checked at all, whatever its cells hold.
  const Case cases[] = {
      {{}, {}},
      {{{"Position", "1498"}, {"NPoint", "1"}}, {}},
      {{{"Position", "1499"}, {"NPoint", "1"}},
       readError("Too many bytes to save starting from the Position indicate")},
      {{{"Type", "Coil Status"}, {"Position", "1499"}, {"NPoint", "8"}, {"Bit", "0"}}, {}},
      {{{"Type", "Input Status"}, {"Position", "1499"}, {"NPoint", "9"}, {"Bit", "0"}},
       readError("Too many bytes to save starting from the Position indicate")},
      {{{"Type", "Coil Status"}, {"Position", "1499"}, {"NPoint", "8"}, {"Bit", "1"}},
       readError("Too many bytes to save starting from the Position indicate")},
      {{{"NPoint", "125"}}, {}},
      {{{"NPoint", "126"}}, readError("NPoint must be between 1 and ", "125")},
      {{{"NPoint", "0"}}, readError("NPoint must be between 1 and ", "125")},
      {{{"Type", "Input Status"}, {"NPoint", "2000"}}, {}},
      {{{"Type", "Input Status"}, {"NPoint", "2001"}}, readError("NPoint must be between 1 and ", "2000")},
      {{{"PollTime", "0"}}, readError("Poll Time must be between 1 and 100000000")},
      {{{"PollTime", "100000000"}}, {}},
      {{{"IP_Address", "192.168.1"}},
       readError("Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)")},
      {{{"IP_Address", "1.2.3.4.5"}},
       readError("Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)")},
      {{{"IP_Address", "1.2.3.256"}},
       readError("Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)")},
      {{{"IP_Address", "10.0.a.1"}},
       readError("Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)")},
      {{{"IP_Address", "10.0.0.1 "}},
       readError("Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)")},
      {{{"IP_Address", " 10. 0.0.1"}}, {}},
      {{{"Port", "65536"}}, readError("Port must be between 0 and 65535")},
      {{{"Port", "0"}}, {}},
      {{{"Slave_ID", "0"}}, readError("Slave ID must be between 1 and 247")},
      {{{"Slave_ID", "248"}}, readError("Slave ID must be between 1 and 247")},
      {{{"Type", ""}},
       readError("Type must be Coil Status or Input Status or Holding Register or Input Register")},
      {{{"Type", "   "}},
       readError("Type must be Coil Status or Input Status or Holding Register or Input Register")},
      {{{"Type", "Output Register"}},
       readError("Type must be Coil Status or Input Status or Holding Register or Input Register")},
      {{{"Type", "holding register"}}, {}},
      {{{"Address", "65536"}}, readError("Address must be between 0 and 65535")},
      {{{"MaxError", "-1"}}, readError("Max Error must be between 0 and 100000000")},
      {{{"Position", ""}}, readError("Position must be between 0 and ", "1499")},
      {{{"Type", "Coil Status"}, {"Bit", ""}}, readError("Bit must be between 0 and 7")},
      {{{"Type", "Coil Status"}, {"Bit", "8"}}, readError("Bit must be between 0 and 7")},
      {{{"Type", "Coil Status"}, {"Bit", "x"}}, readError("Bit must be between 0 and 7")},
      {{{"Type", "Coil Status"}, {"Bit", "7"}}, {}},
      {{{"Bit", ""}}, {}},  // a register rule has no start bit
      {{{"Enable", " Y "}, {"Slave_ID", "0"}}, readError("Slave ID must be between 1 and 247")},
      // the bank compiler takes "y" as enabled, so the check does too
      {{{"Enable", "y"}, {"Slave_ID", "0"}}, readError("Slave ID must be between 1 and 247")},
      {{{"Enable", "N"}, {"Port", "x"}, {"Type", "?"}}, {}},
  };
  for (const Case& c : cases) {
    // Reloads the page, which may now hold the row an earlier passing case saved. The full
    // readRule below overwrites every cell the cases touch, so nothing carries over.
    show();
    setRow(page.ACG_Modbus_Read, 1, readRule);
    // Changes just the named cells and leaves the rest of readRule in place; the first case, with
    // no cells, saves readRule as it is.
    setRow(page.ACG_Modbus_Read, 1, c.cells);
    // The cells are printed on a mismatch, because the cases share this one line.
    EXPECT_EQ(pressOk(), c.error) << c.cells.text();
  }
}

// Works like the read checks, with the write grid's own limits and message tag. The read grid has
// no rules here, so it cannot report first.
TEST_F(ModbusTcpRules, WriteRuleChecks) {
  struct Case {
    NamedCells cells;
    QString error;
  };
  // NPoint ends at 123 for registers and 1968 for coils, both lower than for reads. The last two
  // cases use writeRule's 4 registers, which are 8 bytes: from 1492 they end at byte 1499 and fit,
  // from 1493 they would need byte 1500.
  const Case cases[] = {
      {{}, {}},
      {{{"PollTime", "0"}}, {}},  // Poll Time 0 is allowed on writes
      {{{"NPoint", "123"}}, {}},
      {{{"NPoint", "124"}}, writeError("NPoint must be between 1 and ", "123")},
      {{{"Type", "Coil Status"}, {"NPoint", "1968"}, {"Position", "0"}, {"Bit", "0"}}, {}},
      {{{"Type", "Coil Status"}, {"NPoint", "1969"}, {"Bit", "0"}},
       writeError("NPoint must be between 1 and ", "1968")},
      {{{"Type", "Input Register"}}, writeError("Type must be Coil Status or Holding Register")},
      {{{"IP_Address", "1.2.3"}},
       writeError("Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)")},
      {{{"Port", "-1"}}, writeError("Port must be between 0 and 65535")},
      {{{"Slave_ID", "248"}}, writeError("Slave ID must be between 1 and 247")},
      {{{"Address", "x"}}, writeError("Address must be between 0 and 65535")},
      {{{"PollTime", "-5"}}, writeError("Poll Time must be between 0 and 100000000")},
      {{{"MaxError", "100000001"}}, writeError("Max Error must be between 0 and 100000000")},
      {{{"Position", "1500"}}, writeError("Position must be between 0 and ", "1499")},
      {{{"Type", "Coil Status"}, {"Bit", ""}}, writeError("Bit must be between 0 and 7")},
      {{{"Position", "1492"}}, {}},
      {{{"Position", "1493"}}, writeError("Too many bytes to read starting from the Position indicate")},
  };
  for (const Case& c : cases) {
    show();
    // The complete base rule replaces any row that a passing case before this one saved and show()
    // loaded again.
    setRow(page.ACG_Modbus_Write, 1, writeRule);
    setRow(page.ACG_Modbus_Write, 1, c.cells);
    EXPECT_EQ(pressOk(), c.error) << c.cells.text();
  }
}

// Both grids hold a bad Slave ID, but one message is expected: the check stops at its first error.
// The bad read rule is in row 2 after a valid one, so the number in the text has to be the grid
// row.
TEST_F(ModbusTcpRules, TheReadGridIsCheckedFirstAndErrorsNameTheGridRow) {
  setRow(page.ACG_Modbus_Read, 1, readRule);
  setRow(page.ACG_Modbus_Read, 2, readRule);
  setCell(page.ACG_Modbus_Read, "Slave_ID", 2, QStringLiteral("0"));
  setRow(page.ACG_Modbus_Write, 1, writeRule);
  setCell(page.ACG_Modbus_Write, "Slave_ID", 1, QStringLiteral("0"));
  EXPECT_EQ(pressOk(), QStringLiteral("Error row 2!! [Modbus Read] Slave ID must be between 1 and 247"));
}

// Index_Topic is empty in the grid and goes out as "-1". The disabled write rule is saved too,
// although its address is no address, and the cells it leaves unset become empty attributes.
TEST_F(ModbusTcpRules, SavingWritesTheFileLayoutWithIndexTopicMinusOne) {
  setRow(page.ACG_Modbus_Read, 1, readRule);
  setRow(page.ACG_Modbus_Write, 1, writeRule);
  setRow(page.ACG_Modbus_Write, 2, {{"Enable", "N"}, {"IP_Address", "not checked"}});
  EXPECT_EQ(pressOk(), QString());
  // The whole file is compared, including the indents and the version comment after the root,
  // which ends without a newline.
  EXPECT_EQ(
      file(),
      "<PROFINET_Master_to_Modbus_TCP_Master>\n"
      "  <Modbus_Read>\n"
      "    <row Enable=\"Y\" IP_Address=\"192.168.1.10\" Port=\"502\" Slave_ID=\"1\" Type=\"Holding "
      "Register\" "
      "Address=\"0\" NPoint=\"10\" PollTime=\"1000\" MaxError=\"0\" Position=\"0\" Bit=\"0\" Swap=\"N\" "
      "SwapWord=\"N\" Index_Topic=\"-1\" Mnemonic=\"Boiler\"/>\n"
      "  </Modbus_Read>\n"
      "  <Modbus_Write>\n"
      "    <row Enable=\"Y\" IP_Address=\"192.168.1.11\" Port=\"502\" Slave_ID=\"2\" Type=\"Holding "
      "Register\" "
      "Address=\"100\" NPoint=\"4\" PollTime=\"0\" OnChange=\"N\" OnCMD=\"Y\" MaxError=\"3\" Position=\"20\" "
      "Bit=\"\" Swap=\"N\" SwapWord=\"Y\" Mnemonic=\"Valve\"/>\n"
      "    <row Enable=\"N\" IP_Address=\"not checked\" Port=\"\" Slave_ID=\"\" Type=\"\" Address=\"\" "
      "NPoint=\"\" "
      "PollTime=\"\" OnChange=\"\" OnCMD=\"\" MaxError=\"\" Position=\"\" Bit=\"\" Swap=\"\" SwapWord=\"\" "
      "Mnemonic=\"\"/>\n"
      "  </Modbus_Write>\n"
      "</PROFINET_Master_to_Modbus_TCP_Master>\n"
      "<!--SW_VERSION = 1.008-->");
}

// Loads a file and saves it untouched; the bytes have to come back the same, escapes and odd
// values included.
TEST_F(ModbusTcpRules, FileToGridToFileKeepsEveryAttributeByteForByte) {
  // The first row is disabled, so values such as Position 99999 pass unchecked and must not be
  // tidied up. The second is enabled and has to pass: 16 coils from bit 7 of byte 1497 need 7 + 16
  // = 23 bits, which is 3 bytes, 1497 to 1499, and just fits. The Mnemonic mixes markup
  // characters, a euro sign and a tab, which must be written with the same escapes.
  const QByteArray saved =
      "<PROFINET_Master_to_Modbus_TCP_Master>\n"
      "  <Modbus_Read>\n"
      "    <row Enable=\"N\" IP_Address=\" 10.1.1.1 \" Port=\"$1F6\" Slave_ID=\"x\" Type=\"odd type\" "
      "Address=\"\" "
      "NPoint=\"-3\" PollTime=\"0\" MaxError=\"\" Position=\"99999\" Bit=\"9\" Swap=\"\" SwapWord=\"y\" "
      "Index_Topic=\"-1\" Mnemonic=\"&lt;Pump &amp; &quot;fan&quot;&gt; \xE2\x82\xAC&#9;\"/>\n"
      "    <row Enable=\"Y\" IP_Address=\"192.168.1.10\" Port=\"502\" Slave_ID=\"1\" Type=\"Coil Status\" "
      "Address=\"0\" NPoint=\"16\" PollTime=\"500\" MaxError=\"0\" Position=\"1497\" Bit=\"7\" Swap=\"N\" "
      "SwapWord=\"N\" Index_Topic=\"-1\" Mnemonic=\"\"/>\n"
      "  </Modbus_Read>\n"
      "  <Modbus_Write/>\n"
      "</PROFINET_Master_to_Modbus_TCP_Master>\n"
      "<!--SW_VERSION = 1.008-->";
  writeFileBytes(File_ModbusTCPM_SetAccess, saved);
  show();
  // The spaces around the address stay in the cell; trimming them on loading would change the
  // saved bytes.
  EXPECT_EQ(cell(page.ACG_Modbus_Read, "IP_Address", 1), QStringLiteral(" 10.1.1.1 "));
  // The "-1" of the file is shown as an empty cell and turned back into "-1" on saving.
  EXPECT_TRUE(cell(page.ACG_Modbus_Read, "Index_Topic", 1).isEmpty());
  EXPECT_EQ(pressOk(), QString());
  EXPECT_EQ(file(), saved);
}

// The rows lack Enable, Swap and SwapWord, and the write row lacks OnCMD as well.
TEST_F(ModbusTcpRules, MissingOptionalAttributesTakeTheirDefaults) {
  writeFileBytes(
      File_ModbusTCPM_SetAccess,
      "<PROFINET_Master_to_Modbus_TCP_Master><Modbus_Read>"
      "<row IP_Address=\"1.1.1.1\" Port=\"1\" Slave_ID=\"1\" Type=\"Coil Status\" Address=\"0\" "
      "NPoint=\"1\" PollTime=\"1\" MaxError=\"0\" Position=\"0\" Bit=\"0\" Index_Topic=\"3\" Mnemonic=\"\"/>"
      "</Modbus_Read><Modbus_Write>"
      "<row IP_Address=\"1.1.1.1\" Port=\"1\" Slave_ID=\"1\" Type=\"Coil Status\" Address=\"0\" "
      "NPoint=\"1\" PollTime=\"1\" OnChange=\"Y\" MaxError=\"0\" Position=\"0\" Bit=\"0\" Mnemonic=\"\"/>"
      "</Modbus_Write></PROFINET_Master_to_Modbus_TCP_Master>");
  show();
  EXPECT_EQ(page.ACG_Modbus_Read->cell(0, 1), QStringLiteral("1"));
  // Enable "Y" and the two "N" values come from the defaults; the other cells are the row's own
  // attributes.
  EXPECT_TRUE(onlyCells(page.ACG_Modbus_Read, 1,
                        {{"Enable", "Y"},
                         {"IP_Address", "1.1.1.1"},
                         {"Port", "1"},
                         {"Slave_ID", "1"},
                         {"Type", "Coil Status"},
                         {"Address", "0"},
                         {"NPoint", "1"},
                         {"PollTime", "1"},
                         {"MaxError", "0"},
                         {"Position", "0"},
                         {"Bit", "0"},
                         {"Swap", "N"},
                         {"SwapWord", "N"}}));
  EXPECT_EQ(cell(page.ACG_Modbus_Write, "Enable", 1), QStringLiteral("Y"));
  // OnCMD exists on the write grid alone, so its default needs its own check.
  EXPECT_EQ(cell(page.ACG_Modbus_Write, "OnCMD", 1), QStringLiteral("N"));
  EXPECT_EQ(cell(page.ACG_Modbus_Write, "Swap", 1), QStringLiteral("N"));
  EXPECT_EQ(cell(page.ACG_Modbus_Write, "SwapWord", 1), QStringLiteral("N"));
}

// Port has no default, so a row without it makes the whole load fail. The message names the row,
// the grid and the attribute, and the file stays as it was.
TEST_F(ModbusTcpRules, ARowWithoutARequiredAttributeKeepsThePageClosed) {
  const QByteArray broken =
      "<PROFINET_Master_to_Modbus_TCP_Master><Modbus_Read>"
      "<row IP_Address=\"1.1.1.1\" Slave_ID=\"1\" Type=\"Coil Status\" Address=\"0\" NPoint=\"1\" "
      "PollTime=\"1\" "
      "MaxError=\"0\" Position=\"0\" Bit=\"0\" Mnemonic=\"\"/>"
      "</Modbus_Read><Modbus_Write/></PROFINET_Master_to_Modbus_TCP_Master>";
  writeFileBytes(File_ModbusTCPM_SetAccess, broken);
  // Leaves just the message of the load below for onlyText().
  messages.clear();
  page.FormShow();
  EXPECT_TRUE(
      messages.onlyText().endsWith(QStringLiteral("Row 1 of \"Modbus_Read\" has no attribute \"Port\".")));
  // The failed load ends the page with Cancel, so the user cannot press OK and save grids that
  // were not loaded.
  EXPECT_EQ(page.modalResult(), ModalResult::Cancel);
  EXPECT_EQ(file(), broken);
}

// The first row with an empty address ends the list, even when filled rows follow it.
TEST_F(ModbusTcpRules, RowsAfterAnEmptyIpAddressAreNeitherCheckedNorSaved) {
  setRow(page.ACG_Modbus_Read, 1, readRule);
  setRow(page.ACG_Modbus_Read, 3, readRule);
  setCell(page.ACG_Modbus_Read, "Slave_ID", 3, QStringLiteral("0"));  // would fail
  // An address of spaces counts as empty, so the list ends at row 2 and the bad Slave ID in row 3
  // is not reached.
  setCell(page.ACG_Modbus_Read, "IP_Address", 2, QStringLiteral("  "));
  // The answer is set before OK is pressed, because the page asks its question during the save.
  messages.answer(MsgAnswer::Yes);
  EXPECT_EQ(pressOk(), QStringLiteral("The first empty row of \"Modbus Read\" is row 2.\n") + Text(1106));
  EXPECT_EQ(page.modalResult(), ModalResult::Ok);
  // Row 3 is dropped from the file, not just skipped by the checks.
  EXPECT_EQ(file().count("<row "), 1);
  show();
  EXPECT_TRUE(cell(page.ACG_Modbus_Read, "IP_Address", 3).isEmpty());
}

// Edits live in the grid until OK, so Cancel has nothing to undo on disk.
TEST_F(ModbusTcpRules, CancelKeepsTheFileAndTheNextShowingReloadsIt) {
  setRow(page.ACG_Modbus_Read, 1, readRule);
  EXPECT_EQ(pressOk(), QString());
  const QByteArray saved = file();
  show();
  setCell(page.ACG_Modbus_Read, "Mnemonic", 1, QStringLiteral("changed"));
  page.Btn_CancelClick();
  EXPECT_EQ(page.modalResult(), ModalResult::Cancel);
  EXPECT_EQ(file(), saved);
  // Reads the saved file again, which replaces the cancelled text still in the cell.
  show();
  EXPECT_EQ(cell(page.ACG_Modbus_Read, "Mnemonic", 1), QStringLiteral("Boiler"));
}

// A copied row belongs to the grid it came from, as the two grids have different columns.
TEST_F(ModbusTcpRules, ACopiedReadRowCannotBePastedIntoTheWriteGrid) {
  setRow(page.ACG_Modbus_Read, 1, readRule);
  // The column comes first and the row second, so this selects row 1.
  page.ACG_Modbus_Read->setCurrentCell(2, 1);
  page.Btn_CopyRowClick();
  // The row buttons act on the grid of the tab in front, so the tab is changed before pasting.
  page.PageControl1->setCurrentWidget(page.TS_Modbus_Write);
  page.ACG_Modbus_Write->setCurrentCell(2, 1);
  page.Btn_PasteRowClick();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Error!!! Copy a valid row before Paste it"));
  messages.clear();
  // With No nothing is deleted; the question alone shows which row the button would take.
  messages.answer(MsgAnswer::No);
  page.Btn_DelRowClick();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Are you sure to delete the Row number 1"));
}

// The result is inverted: Check_IP_Address returns true for an address that is not valid.
TEST_F(ModbusTcpRules, CheckIpAddress) {
  struct Case {
    const char* text;
    bool invalid;
  };
  // An address needs exactly four parts of 0 to 255. Leading zeros and spaces before a part are
  // accepted, but a space after the last part, an empty part, a sign or "$" is refused. The
  // eleven-digit part does not fit a 32-bit integer and has to fail, not wrap into the range.
  for (const Case& c :
       {Case{"192.168.1.125", false}, Case{"0.0.0.0", false}, Case{"255.255.255.255", false},
        Case{" 1.2.3.4", false}, Case{"1. 2.3. 4", false}, Case{"001.2.3.4", false}, Case{"", true},
        Case{"1.2.3", true}, Case{"1.2.3.4.5", true}, Case{"1.2.3.", true}, Case{"1..3.4", true},
        Case{"1.2.3.4 ", true}, Case{"256.1.1.1", true}, Case{"a.b.c.d", true}, Case{"-1.2.3.4", true},
        Case{"$1.2.3.4", true}, Case{"1.2.3.99999999999", true}}) {
    EXPECT_EQ(Page::Check_IP_Address(QString::fromUtf8(c.text)), c.invalid) << c.text;
  }
}

// Row 0 of a grid holds the headings, so cell() with row 0 returns the text shown for a column
// key, such as "Swap Word" for SwapWord.
TEST_F(ModbusTcpRules, TextsOfThePage) {
  EXPECT_EQ(page.windowTitle(), QStringLiteral("Set Modbus TCP Master Access"));
  EXPECT_EQ(page.Btn_CopyRow->text(), QStringLiteral("Copy Row"));
  EXPECT_EQ(page.Btn_PasteRow->toolTip(), QStringLiteral("Paste the Copied Fields in the Selected Row"));
  EXPECT_EQ(page.PageControl1->tabText(1), QStringLiteral("Modbus Write"));
  EXPECT_EQ(cell(page.ACG_Modbus_Read, "SwapWord", 0), QStringLiteral("Swap Word"));
  EXPECT_EQ(page.ACG_Modbus_Read->headerHint(page.ACG_Modbus_Read.sheet().column("Mnemonic")),
            QStringLiteral("Insert the Description of Modbus Rule"));
  EXPECT_EQ(page.ACG_Modbus_Write->headerHint(page.ACG_Modbus_Write.sheet().column("Bit")),
            QStringLiteral("Insert the Start Bit to Read Data, only for Status"));
  EXPECT_EQ(cell(page.ACG_Modbus_Write, "Mnemonic", 0), QStringLiteral("Mnemonic"));
  EXPECT_EQ(page.ACG_Modbus_Write->columnWidth(page.ACG_Modbus_Write.sheet().column("Mnemonic")), 150);
}
