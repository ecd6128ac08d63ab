/*
 * Drives the TFSetAccess page the way a user would: rules go into its read and write grids by
 * column name, OK is pressed, and the message or the saved file is compared. The page finds its
 * file through the global File_ModbusM_SetAccess, which the fixture sets before the page is first
 * shown. Showing the page loads the grids from that file, so a second show brings back what was
 * last saved. Grid row 0 holds the headings and rules start at row 1, while ComboItem_Topic counts
 * from 0, so row 512 belongs to entry 511.
 */
#include <gtest/gtest.h>

#include <QTabWidget>

#include "ConfigForms.h"
#include "Modbus_File.h"
#include "RulePageTesting.h"
#include "UComon.h"
#include "USetAccess.h"

using platform::ModalResult;
using platform::MsgAnswer;

namespace {
// A valid register rule of each grid.
const NamedCells readRule{{"Enable", "Y"},     {"Slave_ID", "1"}, {"Type", "Holding Register"},
                          {"Address", "0"},    {"NPoint", "10"},  {"PollTime", "1000"},
                          {"MaxError", "0"},   {"Position", "0"}, {"Bit", ""},
                          {"Swap", "N"},       {"SwapWord", "N"}, {"Index_Topic", ""},
                          {"Mnemonic", "Tank"}};
// PollTime 0 is accepted here but refused for a read rule. Eight coils starting at bit 0 fill
// exactly one byte, the one at position 20. There is no Index_Topic cell, as the write section of
// the saved file has no such attribute.
const NamedCells writeRule{
    {"Enable", "Y"},   {"Slave_ID", "2"}, {"Type", "Coil Status"}, {"Address", "10"},    {"NPoint", "8"},
    {"PollTime", "0"}, {"OnChange", "Y"}, {"OnCMD", "N"},          {"MaxError", "0"},    {"Position", "20"},
    {"Bit", "0"},      {"Swap", "N"},     {"SwapWord", "N"},       {"Mnemonic", "Relay"}};

// Members are built in the order declared and destroyed in reverse, so the texts, the directory
// and the recorder exist before the page and outlive it. Keep the page last.
struct SerialModbusRules : ::testing::Test {
  DefaultTextTable texts{kConfigForms};
  TempBaseDir dir;
  MessageRecorder messages;
  TFSetAccess page;

  // The path has to be set before the page is shown, because showing is what loads the file.
  void SetUp() override {
    File_ModbusM_SetAccess = dir.file(QStringLiteral("ModbusM_SetAccess.xml"));
    show();
  }
  // The path is a global that would otherwise carry over into later tests. This runs before the
  // members, and with them the directory, are destroyed.
  void TearDown() override { File_ModbusM_SetAccess.clear(); }

  void show() { showPage(page, messages); }
  // Returns the error text, or an empty string when the page saved. The leading :: is needed
  // because this member hides the free function of the same name.
  QString pressOk() { return ::pressOk(page, messages); }
  QByteArray file() const { return readFileBytes(File_ModbusM_SetAccess); }
};
}  // namespace

TEST_F(SerialModbusRules, ShowingResetsTheGridsAndHidesTheTopic) {
  // One heading row plus 512 rule rows.
  EXPECT_EQ(page.ACG_Modbus_Read->rowCount(), 513);
  EXPECT_EQ(page.ACG_Modbus_Write->rowCount(), 513);
  // The grid takes the column first, then the row: column 0 carries the row number.
  EXPECT_EQ(page.ACG_Modbus_Write->cell(0, 512), QStringLiteral("512"));
  // An unused row already shows Enable as Y. That alone does not make it a rule: the save test
  // below fills one row per grid and finds just that row in the file.
  EXPECT_EQ(cell(page.ACG_Modbus_Write, "Enable", 512), QStringLiteral("Y"));
  EXPECT_TRUE(page.ACG_Modbus_Read->isColumnHidden(page.ACG_Modbus_Read.sheet().column("Index_Topic")));
  // One item for each allowed position, 0 to 1499, the same range the checks below enforce.
  EXPECT_EQ(page.ACG_Modbus_Read->columnItems(page.ACG_Modbus_Read.sheet().column("Position")).size(), 1500);
  EXPECT_EQ(page.ACG_Modbus_Write->columnItems(page.ACG_Modbus_Write.sheet().column("Position")).size(),
            1500);
  // -1 stands for a row without a chosen topic.
  EXPECT_EQ(page.ComboItem_Topic[0], -1);
  EXPECT_EQ(page.windowTitle(), QStringLiteral("Set Modbus Access"));
  EXPECT_EQ(cell(page.ACG_Modbus_Read, "SwapWord", 0), QStringLiteral("SwapWord"));
  // The write grid does hold its hint texts; the next test shows that they are not offered as
  // tooltips.
  EXPECT_EQ(
      page.ACG_Modbus_Write->headerHint(page.ACG_Modbus_Write.sheet().column("OnChange")),
      QStringLiteral("Enable or Disable the Possibility to Send the Write Modbus Reques when Data Change"));
}

TEST_F(SerialModbusRules, OnlyTheReadGridShowsItsHeaderHints) {
  // Asks the model for the tooltip role, which is what the view displays, instead of headerHint,
  // which returns the text even where it is not shown. An invalid variant means no tooltip.
  const auto shownHint = [](const SheetGrid& grid, const char* column) {
    return grid->model()->headerData(grid.sheet().column(column), Qt::Horizontal, Qt::ToolTipRole);
  };
  EXPECT_EQ(shownHint(page.ACG_Modbus_Read, "Mnemonic").toString(),
            QStringLiteral("Insert the Description of Modbus Rule"));
  EXPECT_FALSE(shownHint(page.ACG_Modbus_Write, "Mnemonic").isValid());
  EXPECT_FALSE(shownHint(page.ACG_Modbus_Write, "OnChange").isValid());
}

TEST_F(SerialModbusRules, ChecksUseThisPagesColumnsAndTexts) {
  struct Case {
    bool read;
    NamedCells cells;
    const char* error;  // null: saves
  };
  // Each case changes a valid rule just enough to break one check or touch a limit. A holding
  // register takes two bytes, so one register at position 1498 ends exactly at 1500 and saves,
  // while at 1499 it runs one byte over. Eight coils from bit 1 spill into a second byte, so
  // position 1499 is refused for them too. An empty Bit passes for a holding register but not for
  // coils. Rows whose Enable is N or empty are not checked, so Slave_ID 999 saves.
  const Case cases[] = {
      {true, {}, nullptr},
      {true, {{"Slave_ID", "0"}}, "Error row 1!! [Modbus Read] Slave ID must be between 1 and 247"},
      {true,
       {{"Type", ""}},
       "Error row 1!! [Modbus Read] Type must be Coil Status or Input Status or Holding Register or Input "
       "Register"},
      {true, {{"NPoint", "126"}}, "Error row 1!! [Modbus Read] NPoint must be between 1 and 125"},
      {true,
       {{"Type", "Input Status"}, {"NPoint", "2001"}, {"Bit", "0"}},
       "Error row 1!! [Modbus Read] NPoint must be between 1 and 2000"},
      {true, {{"PollTime", "0"}}, "Error row 1!! [Modbus Read] Poll Time must be between 1 and 100000000"},
      {true, {{"MaxError", "x"}}, "Error row 1!! [Modbus Read] Max Error must be between 0 and 100000000"},
      {true, {{"Position", "1500"}}, "Error row 1!! [Modbus Read] Position must be between 0 and 1499"},
      {true, {{"Type", "Coil Status"}}, "Error row 1!! [Modbus Read] Bit must be between 0 and 7"},
      {true, {{"Position", "1498"}, {"NPoint", "1"}}, nullptr},
      {true,
       {{"Position", "1499"}, {"NPoint", "1"}},
       "Error row 1!! [Modbus Read] Too many bytes to save starting from the Position indicate"},
      {false, {}, nullptr},
      {false,
       {{"Type", "Input Status"}},
       "Error row 1!! [Modbus Write] Type must be Coil Status or Holding Register"},
      {false, {{"NPoint", "1969"}}, "Error row 1!! [Modbus Write] NPoint must be between 1 and 1968"},
      {false,
       {{"Type", "Holding Register"}, {"NPoint", "124"}},
       "Error row 1!! [Modbus Write] NPoint must be between 1 and 123"},
      {false, {{"PollTime", "-1"}}, "Error row 1!! [Modbus Write] Poll Time must be between 0 and 100000000"},
      {false, {{"MaxError", ""}}, "Error row 1!! [Modbus Write] Max Error must be between 0 and 100000000"},
      {false, {{"Position", "-1"}}, "Error row 1!! [Modbus Write] Position must be between 0 and 1499"},
      {false, {{"Bit", "8"}}, "Error row 1!! [Modbus Write] Bit must be between 0 and 7"},
      {false,
       {{"Position", "1499"}, {"Bit", "1"}},
       "Error row 1!! [Modbus Write] Too many bytes to read starting from the Position indicate"},
      {false, {{"Enable", "N"}, {"Slave_ID", "999"}}, nullptr},
      {false, {{"Enable", ""}, {"Slave_ID", "999"}}, nullptr},
  };
  for (const Case& c : cases) {
    // Throws away the edits of the case before. A case that saved has left its rule in the file,
    // so that rule is loaded again here; in the grid under test row 1 is overwritten next, and in
    // the other grid it does no harm because it passed the checks.
    show();
    const SheetGrid& grid = c.read ? page.ACG_Modbus_Read : page.ACG_Modbus_Write;
    setRow(grid, 1, c.read ? readRule : writeRule);
    // Overlays only the cells named by the case; the others keep the values of the valid rule.
    setRow(grid, 1, c.cells);
    EXPECT_EQ(pressOk(), c.error ? QString::fromUtf8(c.error) : QString()) << c.read << " " << c.cells.text();
  }
}

TEST_F(SerialModbusRules, SavingWritesTheSerialLayoutWithAnEmptyIndexTopic) {
  setRow(page.ACG_Modbus_Read, 1, readRule);
  setRow(page.ACG_Modbus_Write, 1, writeRule);
  EXPECT_EQ(pressOk(), QString());
  // Compared byte for byte, so attribute order, indentation and the closing version comment are
  // all part of the format. Empty cells are written as empty attributes, and the hidden
  // Index_Topic is still written for read rules.
  EXPECT_EQ(
      file(),
      "<EtherNetIP_to_Modbus>\n"
      "  <Modbus_Read>\n"
      "    <row Enable=\"Y\" Slave_ID=\"1\" Type=\"Holding Register\" Address=\"0\" NPoint=\"10\" "
      "PollTime=\"1000\" "
      "MaxError=\"0\" Position=\"0\" Bit=\"\" Swap=\"N\" SwapWord=\"N\" Index_Topic=\"\" "
      "Mnemonic=\"Tank\"/>\n"
      "  </Modbus_Read>\n"
      "  <Modbus_Write>\n"
      "    <row Enable=\"Y\" Slave_ID=\"2\" Type=\"Coil Status\" Address=\"10\" NPoint=\"8\" PollTime=\"0\" "
      "OnChange=\"Y\" OnCMD=\"N\" MaxError=\"0\" Position=\"20\" Bit=\"0\" Swap=\"N\" SwapWord=\"N\" "
      "Mnemonic=\"Relay\"/>\n"
      "  </Modbus_Write>\n"
      "</EtherNetIP_to_Modbus>\n"
      "<!--SW_VERSION = 1.002-->");

  show();  // and back again, byte for byte
  EXPECT_EQ(cell(page.ACG_Modbus_Write, "Mnemonic", 1), QStringLiteral("Relay"));
  const QByteArray saved = file();
  EXPECT_EQ(pressOk(), QString());
  EXPECT_EQ(file(), saved);
}

TEST_F(SerialModbusRules, AFileWithMoreThan512RowsLoadsTheFirst512) {
  // Slave_ID repeats the row number, so a loaded row can be recognised. Enable is N because
  // numbers above 247 would otherwise fail the check on saving.
  QByteArray rows;
  for (int i = 1; i <= 520; ++i)
    rows += "<row Enable=\"N\" Slave_ID=\"" + QByteArray::number(i) +
            "\" Type=\"\" Address=\"\" NPoint=\"\" PollTime=\"\" MaxError=\"\" Position=\"\" Bit=\"\" "
            "Index_Topic=\"0\" Mnemonic=\"\"/>";
  writeFileBytes(File_ModbusM_SetAccess, "<EtherNetIP_to_Modbus><Modbus_Read>" + rows +
                                             "</Modbus_Read><Modbus_Write/></EtherNetIP_to_Modbus>");
  page.FormShow();
  EXPECT_EQ(
      messages.onlyText(),
      QStringLiteral("The file holds more rows than the table: the rows beyond the table are not shown."));
  EXPECT_EQ(cell(page.ACG_Modbus_Read, "Slave_ID", 512), QStringLiteral("512"));
  // Entry 511 belongs to grid row 512. The index 0 from the file is kept although the topic list
  // has no item for it, which is why the cell itself stays empty.
  EXPECT_EQ(page.ComboItem_Topic[511], 0) << "the stored index of the row";
  EXPECT_TRUE(cell(page.ACG_Modbus_Read, "Index_Topic", 512).isEmpty()) << "no topic of that index";
  messages.clear();
  page.Btn_OKClick();  // Yes, save without them
  EXPECT_EQ(page.modalResult(), platform::ModalResult::Ok);
  // Rows 513 to 520 are gone from the file after saving, and the empty write grid adds no rows of
  // its own.
  EXPECT_EQ(file().count("<row "), 512);
}

TEST_F(SerialModbusRules, RowButtonsUseThisPagesQuestion) {
  setRow(page.ACG_Modbus_Read, 1, readRule);
  // Column 3, row 1: the insertion pushes the rule from row 1 to row 2.
  page.ACG_Modbus_Read->setCurrentCell(3, 1);
  page.Btn_InsertRowClick();
  EXPECT_EQ(cell(page.ACG_Modbus_Read, "Enable", 1), QStringLiteral("Y"));
  EXPECT_EQ(cell(page.ACG_Modbus_Read, "Mnemonic", 2), QStringLiteral("Tank"));
  // The answer must be set beforehand, since the question is asked inside the click handler.
  messages.answer(MsgAnswer::Yes);
  page.Btn_DelRowClick();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Are you sure to delete the Row number 1"));
  // Deleting the inserted row moves the rule back up.
  EXPECT_EQ(cell(page.ACG_Modbus_Read, "Mnemonic", 1), QStringLiteral("Tank"));
}

TEST_F(SerialModbusRules, TopicIndexPrefersTheStoredItemWhileItStillNamesTheTopic) {
  // The duplicate "a" makes the stored index matter. Index 2 still names "a" and is kept; index 1
  // names "b" and 7 is past the end, so both fall back to the first match, 0. "c" is not in the
  // list and gives -1, even with a valid stored index.
  page.List_Publish_Topic = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a")};
  EXPECT_EQ(page.Get_Index_From_Topic(QStringLiteral("a"), 2), 2);
  EXPECT_EQ(page.Get_Index_From_Topic(QStringLiteral("a"), 1), 0);
  EXPECT_EQ(page.Get_Index_From_Topic(QStringLiteral("a"), 7), 0);
  EXPECT_EQ(page.Get_Index_From_Topic(QStringLiteral("c"), 0), -1);
  EXPECT_EQ(page.Get_Topic_From_Index(1), QStringLiteral("b"));
  EXPECT_TRUE(page.Get_Topic_From_Index(3).isEmpty());
  // Arguments are column, row and item. With the row number as column 0 and the order in which
  // read rules are saved, Index_Topic is column 12 and SwapWord column 11, so only the first call
  // stores its item, for row 5 in entry 4. The second leaves row 6 at -1.
  page.ComboChange(12, 5, 2);
  EXPECT_EQ(page.ComboItem_Topic[4], 2);
  page.ComboChange(11, 6, 2);
  EXPECT_EQ(page.ComboItem_Topic[5], -1);
}
