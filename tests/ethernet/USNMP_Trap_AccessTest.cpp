#include "EthernetForms.h"
#include "SNMP_Trap_File.h"
#include "USNMP_Trap_Access.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabWidget>

#include "RulePageTesting.h"
#include "UComon.h"
#include "USNMP_MIB.h"

using platform::MsgAnswer;
using Page = TFSNMP_Trap_Access;

namespace {
// A valid enabled variable of each grid.
const NamedCells readVariable{{"Enable", "Y"},
                              {"Community_Name", "public"},
                              {"Type", "Int"},
                              {"On_Change", "N"},
                              {"On_Command", "N"},
                              {"On_Timer", "N"},
                              {"Time", ""},
                              {"Position", "0"},
                              {"Bit", "0"},
                              {"NumBits", "16"},
                              {"Description", "temp"},
                              {"IP_Address", "192.168.1.10"},
                              {"Conversion", "None"},
                              {"Mnemonic", "Room"}};
const NamedCells writeVariable{{"Enable", "Y"},
                               {"Community_Name", "private"},
                               {"Type", "Int"},
                               {"Position", "0"},
                               {"Bit", "0"},
                               {"NumBits", "16"},
                               {"Description", "setpoint"},
                               {"Conversion", "None"},
                               {"Mnemonic", "Valve"}};

struct SnmpAgent : ::testing::Test {
  DefaultTextTable texts{kEthernetForms};
  TempBaseDir dir;
  MessageRecorder messages;
  Page page;

  void SetUp() override {
    File_SNMP_Trap = dir.file(QStringLiteral("SNMP_Trap.xml"));
    show();
  }
  void TearDown() override { File_SNMP_Trap.clear(); }

  void show() { showPage(page, messages); }
  QString pressOk() { return ::pressOk(page, messages); }
  QByteArray file() const { return readFileBytes(File_SNMP_Trap); }
  // Rows first to first + count - 1, each described "v<row>".
  static void setVariables(const SheetGrid& grid, const NamedCells& variable, int first, int count) {
    for (int r = first; r < first + count; ++r) {
      setRow(grid, r, variable);
      setCell(grid, "Description", r, QStringLiteral("v%1").arg(r));
    }
  }
  static QStringList numbers(platform::ColumnGrid* grid, int rows) {
    QStringList n;
    for (int r = 1; r <= rows; ++r) n << grid->cell(0, r);
    return n;
  }
  // The user ticks or unticks the Enable box of a row.
  static void clickEnable(const SheetGrid& grid, int row) {
    setCell(grid, "Enable", row,
            cell(grid, "Enable", row) == u"Y" ? QStringLiteral("N") : QStringLiteral("Y"));
    grid->onCheckBoxClick(grid.sheet().column("Enable"), row);
  }
};
}  // namespace

TEST_F(SnmpAgent, ShowingClearsBothGridsAndTheTextsComeFromTheBlock) {
  setCell(page.ACG_SNMP_Write, "NumBits", 256, QStringLiteral("3"));
  page.PageControl1->setCurrentIndex(1);
  show();
  EXPECT_EQ(page.PageControl1->currentWidget(), page.TS_SNMP_Read);
  EXPECT_EQ(page.ACG_SNMP_Read->columnCount(), 15);
  EXPECT_EQ(page.ACG_SNMP_Write->columnCount(), 10);
  // Cleared: the cell typed into before this showing, and the read grid's cell in the same place.
  for (const auto& [grid, filled] :
       {std::pair{page.ACG_SNMP_Read, "On_Timer"}, std::pair{page.ACG_SNMP_Write, "NumBits"}}) {
    EXPECT_EQ(grid->rowCount(), 257);
    EXPECT_EQ(grid->cell(0, 256), QStringLiteral("256"));
    EXPECT_EQ(cell(grid, "Enable", 256), QStringLiteral("Y"));
    EXPECT_TRUE(cell(grid, filled, 256).isEmpty());
    EXPECT_EQ(grid->columnMaxLength(grid.sheet().column("Community_Name")), 15);
    EXPECT_EQ(grid->columnItems(grid.sheet().column("Community_Name")), (QStringList{"Public", "Private"}));
  }
  EXPECT_EQ(page.ACG_SNMP_Read->columnMaxLength(page.ACG_SNMP_Read.sheet().column("Description")), 15);
  EXPECT_EQ(page.ACG_SNMP_Write->columnMaxLength(page.ACG_SNMP_Write.sheet().column("Description")), 15);
  EXPECT_EQ(page.NByte_IN, 1440);
  EXPECT_EQ(page.ACG_SNMP_Read->columnItems(page.ACG_SNMP_Read.sheet().column("Position")).size(), 1440);
  EXPECT_EQ(page.ACG_SNMP_Write->columnItems(page.ACG_SNMP_Write.sheet().column("Position")).last(),
            QStringLiteral("1439"));
  EXPECT_EQ(page.ACG_SNMP_Read->columnItems(page.ACG_SNMP_Read.sheet().column("Bit")).last(),
            QStringLiteral("7"));
  EXPECT_EQ(page.ACG_SNMP_Write->columnItems(page.ACG_SNMP_Write.sheet().column("Conversion")).size(), 11);
  EXPECT_EQ(page.size(), QSize(1256, 337));
  EXPECT_EQ(page.windowTitle(), QStringLiteral("Set SNMP Trap Access"));
  EXPECT_EQ(page.PageControl1->tabText(1), QStringLiteral("SNMP Write"));
  EXPECT_EQ(cell(page.ACG_SNMP_Read, "Conversion", 0), QStringLiteral("Conversion"));
  EXPECT_EQ(page.ACG_SNMP_Write->headerHint(page.ACG_SNMP_Write.sheet().column("Bit")),
            QStringLiteral("Insert the Start Bit of Array where to Write the data"));
  EXPECT_EQ(page.ACG_SNMP_Read->headerHint(page.ACG_SNMP_Read.sheet().column("Conversion")),
            QStringLiteral("Select the Data Conversion from Float to Int"));
  EXPECT_EQ(page.Btn_PasteRow->toolTip(), QStringLiteral("Paste the Copied Fields in the Selected Row"));

  page.PageControl1->setCurrentIndex(1);
  page.ACG_SNMP_Write->setCurrentCell(2, 7);
  messages.answer(MsgAnswer::No);
  page.Btn_DelRowClick();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Are you sure to delete the Row number 7"));
}

TEST_F(SnmpAgent, VariableChecks) {
  struct Case {
    bool write;
    NamedCells cells;
    const char* error;  // empty: saves
  };
  const char* readCommunity =
      "!! [SNMP Read] Community Name is not correct (allowed characters are \"a\"..\"z\", \"A\"..\"Z\" and "
      "\"0\"..\"9\")";
  const char* readDescription =
      "!! [SNMP Read] Description is not correct (allowed characters are \"a\"..\"z\", \"A\"..\"Z\" and "
      "\"0\"..\"9\"). First character must be a letter and must be lowercase";
  const Case cases[] = {
      {false, {}, ""},
      {true, {}, ""},
      {false, {{"Community_Name", " public"}}, readCommunity},
      {false, {{"Community_Name", "pub-lic"}}, readCommunity},
      {true,
       {{"Community_Name", "priv ate"}},
       "!! [SNMP Write] Community Name is not correct (allowed characters are \"a\"..\"z\", \"A\"..\"Z\" and "
       "\"0\"..\"9\")"},
      {false, {{"Type", " "}}, "!! [SNMP Read] Type must be selected"},
      {true, {{"Type", ""}}, "!! [SNMP Write] Type must be selected"},
      {false, {{"On_Timer", "Y"}, {"Time", "1000000000"}}, ""},
      {false, {{"On_Timer", "y"}, {"Time", "0"}}, "!! [SNMP Read] Time must be between 1 and 1000000000 ms"},
      {false, {{"On_Timer", "Y"}, {"Time", ""}}, "!! [SNMP Read] Time must be between 1 and 1000000000 ms"},
      {false,
       {{"On_Timer", "Y"}, {"Time", "1000000001"}},
       "!! [SNMP Read] Time must be between 1 and 1000000000 ms"},
      {false, {{"On_Timer", "N"}, {"Time", "x"}}, ""},  // Time counts only on timer
      {false, {{"Position", ""}}, "!! [SNMP Read] Position must be selected"},
      {true, {{"Position", ""}}, "!! [SNMP Write] Position must be selected"},
      {false, {{"Bit", ""}}, "!! [SNMP Read] Start Bit must be selected"},
      {true, {{"Bit", " "}}, "!! [SNMP Write] Start Bit must be selected"},
      {false, {{"Type", "String"}, {"Bit", "1"}}, "!! [SNMP Read] Start Bit must be 0 if Type is String"},
      {true, {{"Type", "String"}, {"Bit", "7"}}, "!! [SNMP Write] Start Bit must be 0 if Type is String"},
      {false, {{"Bit", "7"}, {"NumBits", "64"}}, ""},
      {false,
       {{"Type", "int"}, {"NumBits", "65"}},
       "!! [SNMP Read] Num Bits/Bytes must be between 1 and 64 bits"},
      {true, {{"NumBits", "0"}}, "!! [SNMP Write] Num Bits/Bytes must be between 1 and 64 bits"},
      {false, {{"Type", "String"}, {"NumBits", "16"}}, ""},
      {false,
       {{"Type", "String"}, {"NumBits", "17"}},
       "!! [SNMP Read] Num Bits/Bytes must be between 1 and 16 bytes"},
      {true,
       {{"Type", "String"}, {"NumBits", "17"}},
       "!! [SNMP Write] Num Bits/Bytes must be between 1 and 16 bytes"},
      {false, {{"Description", "Temp"}}, readDescription},
      {false, {{"Description", "t_1"}}, readDescription},
      {false, {{"Description", "tEMP2"}}, ""},
      {true,
       {{"Description", "9out"}},
       "!! [SNMP Write] Descrtiption is not correct (allowed characters are \"a\"..\"z\", \"A\"..\"Z\" and "
       "\"0\"..\"9\"). First character must be a letter and must be lowercase"},
      {false, {{"Description", ""}}, ""},  // the MIB names it by its number
      {false,
       {{"IP_Address", "192.168.1"}},
       "!! [SNMP Read] IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
      {false, {{"Type", "String"}, {"Conversion", ""}}, "!! [SNMP Read] Conversion must be selected"},
      {true, {{"Conversion", " "}}, "!! [SNMP Write] Conversion must be selected"},
      {false, {{"Enable", "N"}, {"Type", ""}, {"Description", "Bad"}}, ""},  // a disabled row is not checked
  };
  for (const Case& c : cases) {
    show();
    const SheetGrid& grid = c.write ? page.ACG_SNMP_Write : page.ACG_SNMP_Read;
    setRow(grid, 1, c.write ? writeVariable : readVariable);
    setRow(grid, 1, c.cells);
    const QString error = *c.error ? QStringLiteral("Error row 1") + QString::fromUtf8(c.error) : QString();
    EXPECT_EQ(pressOk(), error) << (c.write ? "write " : "read ") << c.cells.text();
  }
}

TEST_F(SnmpAgent, ReadRowsAreCheckedBeforeWriteRowsAndTheFirstFailureIsShown) {
  setRow(page.ACG_SNMP_Write, 1, writeVariable);
  setCell(page.ACG_SNMP_Write, "Type", 1, QString());
  setVariables(page.ACG_SNMP_Read, readVariable, 1, 3);
  setCell(page.ACG_SNMP_Read, "Bit", 3, QString());
  EXPECT_EQ(pressOk(), QStringLiteral("Error row 3!! [SNMP Read] Start Bit must be selected"));
}

TEST_F(SnmpAgent, DescriptionsOfEnabledRowsMustAllDifferAcrossBothGrids) {
  const struct {
    const char* read2;
    const char* write1;
    const char* disabledRead3;
    bool passes;
  } cases[] = {
      {"level", "setpoint", "level", true},  // a disabled row's description is not compared
      {"level", "temp", "x", false},         // read and write grids share the names
      {"level", "tEMP", "x", true},          // case counts
      {"", "", "x", false},                  // empty ones are equal too
      {"", "setpoint", "", true},
  };
  for (const auto& c : cases) {
    show();
    setRow(page.ACG_SNMP_Read, 1, readVariable);
    setRow(page.ACG_SNMP_Read, 2, readVariable);
    setRow(page.ACG_SNMP_Read, 3, readVariable);
    setCell(page.ACG_SNMP_Read, "Description", 2, QString::fromLatin1(c.read2));
    setCell(page.ACG_SNMP_Read, "Enable", 3, QStringLiteral("N"));
    setCell(page.ACG_SNMP_Read, "Description", 3, QString::fromLatin1(c.disabledRead3));
    setRow(page.ACG_SNMP_Write, 1, writeVariable);
    setCell(page.ACG_SNMP_Write, "Description", 1, QString::fromLatin1(c.write1));
    EXPECT_EQ(pressOk(),
              c.passes ? QString() : QStringLiteral("Error!! The Descriptions must be all differents"))
        << c.read2 << " " << c.write1;
  }
}

TEST_F(SnmpAgent, AnEmptyCommunityNameEndsTheCheckAndTheFileAndDisabledRowsAreSavedAsTheyAre) {
  setRow(page.ACG_SNMP_Read, 1, readVariable);
  setCell(page.ACG_SNMP_Read, "Enable", 1, QStringLiteral("N"));
  setCell(page.ACG_SNMP_Read, "Type", 1, QStringLiteral("Bad"));
  setRow(page.ACG_SNMP_Read, 3, readVariable);  // past the end
  setCell(page.ACG_SNMP_Read, "Type", 3, QString());
  setRow(page.ACG_SNMP_Write, 1, writeVariable);
  messages.answer(MsgAnswer::Yes);  // save without the rows past the end
  page.Btn_OKClick();
  EXPECT_EQ(messages.texts(),
            QStringList{QStringLiteral("The first empty row of \"SNMP Read\" is row 2.\n") + Text(1106)});
  EXPECT_EQ(file(),
            "<SNMP_Trap>\n"
            "  <SNMP_Trap_Read>\n"
            "    <row Enable=\"N\" Community_Name=\"public\" Type=\"Bad\" On_Change=\"N\" On_Command=\"N\" "
            "On_Timer=\"N\" Time=\"\" Position=\"0\" Bit=\"0\" NumBits=\"16\" Description=\"temp\" "
            "IP_Address=\"192.168.1.10\" Conversion=\"None\" Mnemonic=\"Room\"/>\n"
            "  </SNMP_Trap_Read>\n"
            "  <SNMP_Trap_Write>\n"
            "    <row Enable=\"Y\" Community_Name=\"private\" Type=\"Int\" Position=\"0\" Bit=\"0\" "
            "NumBits=\"16\" Description=\"setpoint\" Conversion=\"None\" Mnemonic=\"Valve\"/>\n"
            "  </SNMP_Trap_Write>\n"
            "</SNMP_Trap>\n"
            "<!--SW_VERSION = 1.000-->");
  EXPECT_EQ(page.modalResult(), platform::ModalResult::Ok);
}

TEST_F(SnmpAgent, MissingAttributesTakeTheirDefaultsAndAMissingGroupLoadsNoRows) {
  writeFileBytes(File_SNMP_Trap,
                 "<SNMP_Trap><SNMP_Trap_Write><row Community_Name=\"c\" Description=\"d\"/></SNMP_Trap_Write>"
                 "</SNMP_Trap>");
  show();
  EXPECT_EQ(page.ACG_SNMP_Write->cell(0, 1), QStringLiteral("1"));
  EXPECT_TRUE(
      onlyCells(page.ACG_SNMP_Write, 1,
                {{"Enable", "Y"}, {"Community_Name", "c"}, {"Description", "d"}, {"Conversion", "None"}}));
  EXPECT_TRUE(cell(page.ACG_SNMP_Read, "Community_Name", 1).isEmpty());
  EXPECT_EQ(cell(page.ACG_SNMP_Read, "Conversion", 1), QString());
}

// Column 0 shows the number under which the MIB publishes the row, whatever the user did since
// the page was shown.
TEST_F(SnmpAgent, ColumnNShowsEachEnabledRowsMibNumber) {
  writeFileBytes(File_SNMP_Trap,
                 "<SNMP_Trap><SNMP_Trap_Read>"
                 "<row Enable=\"Y\" Community_Name=\"a\"/><row Enable=\"N\" Community_Name=\"b\"/>"
                 "<row Enable=\"y\" Community_Name=\"c\"/></SNMP_Trap_Read></SNMP_Trap>");
  show();
  const SheetGrid& grid = page.ACG_SNMP_Read;
  EXPECT_EQ(numbers(grid, 5), (QStringList{"1", "", "2", "3", "4"}));

  clickEnable(grid, 1);
  EXPECT_EQ(numbers(grid, 4), (QStringList{"", "", "1", "2"}));
  grid->setCurrentCell(2, 1);
  page.Btn_InsRowClick();  // a new enabled row 1
  EXPECT_EQ(numbers(grid, 5), (QStringList{"1", "", "", "2", "3"}));
  grid->setCurrentCell(2, 2);
  page.Btn_DelRowClick();
  EXPECT_EQ(numbers(grid, 4), (QStringList{"1", "", "2", "3"}));
  setCell(page.ACG_SNMP_Write, "Enable", 2, QStringLiteral("N"));  // the other grid counts on its own
  clickEnable(page.ACG_SNMP_Write, 1);
  EXPECT_EQ(numbers(page.ACG_SNMP_Write, 3), (QStringList{"", "", "1"}));
  EXPECT_EQ(numbers(grid, 2), (QStringList{"1", ""}));

  // Saved, the MIB numbers the same rows the same way.
  show();
  setVariables(grid, readVariable, 1, 4);
  setCell(grid, "Enable", 2, QStringLiteral("N"));
  clickEnable(grid, 2);
  clickEnable(grid, 3);
  ASSERT_EQ(pressOk(), QString());
  ASSERT_FALSE(Read_SNMP_Agent_Variables());
  EXPECT_EQ(MIB_Read_Desc, (QStringList{"v1", "v2", "v4"}));
  EXPECT_EQ(numbers(grid, 4), (QStringList{"1", "2", "", "3"}));
}
