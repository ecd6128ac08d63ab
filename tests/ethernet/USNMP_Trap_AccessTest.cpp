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
// A valid enabled variable of each grid, from column 1.
const QStringList readVariable{"Y",  "public", "Int",          "N",    "N",   "N", "", "0", "0",
                               "16", "temp",   "192.168.1.10", "None", "Room"};
const QStringList writeVariable{"Y", "private", "Int", "0", "0", "16", "setpoint", "None", "Valve"};

using Cells = std::vector<std::pair<int, const char*>>;  // column, text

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
  static void setVariables(platform::ColumnGrid* grid, const QStringList& variable, int first, int count) {
    const int description = grid->columnCount() == 15 ? 11 : 7;
    for (int r = first; r < first + count; ++r) {
      setRow(grid, r, variable);
      grid->setCell(description, r, QStringLiteral("v%1").arg(r));
    }
  }
  static QStringList numbers(platform::ColumnGrid* grid, int rows) {
    QStringList n;
    for (int r = 1; r <= rows; ++r) n << grid->cell(0, r);
    return n;
  }
  // The user ticks or unticks the Enable box of a row.
  static void clickEnable(platform::ColumnGrid* grid, int row) {
    grid->setCell(1, row, grid->cell(1, row) == u"Y" ? QStringLiteral("N") : QStringLiteral("Y"));
    grid->onCheckBoxClick(1, row);
  }
};
}  // namespace

TEST_F(SnmpAgent, ShowingClearsBothGridsAndTheTextsComeFromTheBlock) {
  page.ACG_SNMP_Write->setCell(6, 256, QStringLiteral("3"));
  page.PageControl1->setCurrentIndex(1);
  show();
  EXPECT_EQ(page.PageControl1->currentWidget(), page.TS_SNMP_Read);
  EXPECT_EQ(page.ACG_SNMP_Read->columnCount(), 15);
  EXPECT_EQ(page.ACG_SNMP_Write->columnCount(), 10);
  for (platform::ColumnGrid* grid : {page.ACG_SNMP_Read, page.ACG_SNMP_Write}) {
    EXPECT_EQ(grid->rowCount(), 257);
    EXPECT_EQ(grid->cell(0, 256), QStringLiteral("256"));
    EXPECT_EQ(grid->cell(1, 256), QStringLiteral("Y"));
    EXPECT_TRUE(grid->cell(6, 256).isEmpty());
    EXPECT_EQ(grid->columnMaxLength(2), 15);
    EXPECT_EQ(grid->columnItems(2), (QStringList{"Public", "Private"}));
  }
  EXPECT_EQ(page.ACG_SNMP_Read->columnMaxLength(11), 15);
  EXPECT_EQ(page.ACG_SNMP_Write->columnMaxLength(7), 15);
  EXPECT_EQ(page.NByte_IN, 1440);
  EXPECT_EQ(page.ACG_SNMP_Read->columnItems(8).size(), 1440);
  EXPECT_EQ(page.ACG_SNMP_Write->columnItems(4).last(), QStringLiteral("1439"));
  EXPECT_EQ(page.ACG_SNMP_Read->columnItems(9).last(), QStringLiteral("7"));
  EXPECT_EQ(page.ACG_SNMP_Write->columnItems(8).size(), 11);
  EXPECT_EQ(page.size(), QSize(1256, 337));
  EXPECT_EQ(page.windowTitle(), QStringLiteral("Set SNMP Trap Access"));
  EXPECT_EQ(page.PageControl1->tabText(1), QStringLiteral("SNMP Write"));
  EXPECT_EQ(page.ACG_SNMP_Read->cell(13, 0), QStringLiteral("Conversion"));
  EXPECT_EQ(page.ACG_SNMP_Write->headerHint(5),
            QStringLiteral("Insert the Start Bit of Array where to Write the data"));
  EXPECT_EQ(page.ACG_SNMP_Read->headerHint(13),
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
    Cells cells;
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
      {false, {{2, " public"}}, readCommunity},
      {false, {{2, "pub-lic"}}, readCommunity},
      {true,
       {{2, "priv ate"}},
       "!! [SNMP Write] Community Name is not correct (allowed characters are \"a\"..\"z\", \"A\"..\"Z\" and "
       "\"0\"..\"9\")"},
      {false, {{3, " "}}, "!! [SNMP Read] Type must be selected"},
      {true, {{3, ""}}, "!! [SNMP Write] Type must be selected"},
      {false, {{6, "Y"}, {7, "1000000000"}}, ""},
      {false, {{6, "y"}, {7, "0"}}, "!! [SNMP Read] Time must be between 1 and 1000000000 ms"},
      {false, {{6, "Y"}, {7, ""}}, "!! [SNMP Read] Time must be between 1 and 1000000000 ms"},
      {false, {{6, "Y"}, {7, "1000000001"}}, "!! [SNMP Read] Time must be between 1 and 1000000000 ms"},
      {false, {{6, "N"}, {7, "x"}}, ""},  // Time counts only on timer
      {false, {{8, ""}}, "!! [SNMP Read] Position must be selected"},
      {true, {{4, ""}}, "!! [SNMP Write] Position must be selected"},
      {false, {{9, ""}}, "!! [SNMP Read] Start Bit must be selected"},
      {true, {{5, " "}}, "!! [SNMP Write] Start Bit must be selected"},
      {false, {{3, "String"}, {9, "1"}}, "!! [SNMP Read] Start Bit must be 0 if Type is String"},
      {true, {{3, "String"}, {5, "7"}}, "!! [SNMP Write] Start Bit must be 0 if Type is String"},
      {false, {{9, "7"}, {10, "64"}}, ""},
      {false, {{3, "int"}, {10, "65"}}, "!! [SNMP Read] Num Bits/Bytes must be between 1 and 64 bits"},
      {true, {{6, "0"}}, "!! [SNMP Write] Num Bits/Bytes must be between 1 and 64 bits"},
      {false, {{3, "String"}, {10, "16"}}, ""},
      {false, {{3, "String"}, {10, "17"}}, "!! [SNMP Read] Num Bits/Bytes must be between 1 and 16 bytes"},
      {true, {{3, "String"}, {6, "17"}}, "!! [SNMP Write] Num Bits/Bytes must be between 1 and 16 bytes"},
      {false, {{11, "Temp"}}, readDescription},
      {false, {{11, "t_1"}}, readDescription},
      {false, {{11, "tEMP2"}}, ""},
      {true,
       {{7, "9out"}},
       "!! [SNMP Write] Descrtiption is not correct (allowed characters are \"a\"..\"z\", \"A\"..\"Z\" and "
       "\"0\"..\"9\"). First character must be a letter and must be lowercase"},
      {false, {{11, ""}}, ""},  // the MIB names it by its number
      {false,
       {{12, "192.168.1"}},
       "!! [SNMP Read] IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
      {false, {{3, "String"}, {13, ""}}, "!! [SNMP Read] Conversion must be selected"},
      {true, {{8, " "}}, "!! [SNMP Write] Conversion must be selected"},
      {false, {{1, "N"}, {3, ""}, {11, "Bad"}}, ""},  // a disabled row is not checked
  };
  for (const Case& c : cases) {
    show();
    platform::ColumnGrid* grid = c.write ? page.ACG_SNMP_Write : page.ACG_SNMP_Read;
    setRow(grid, 1, c.write ? writeVariable : readVariable);
    for (const auto& [column, text] : c.cells) grid->setCell(column, 1, QString::fromUtf8(text));
    const QString error = *c.error ? QStringLiteral("Error row 1") + QString::fromUtf8(c.error) : QString();
    EXPECT_EQ(pressOk(), error) << (c.write ? "write " : "read ")
                                << (c.cells.empty() ? "" : c.cells.back().second);
  }
}

TEST_F(SnmpAgent, ReadRowsAreCheckedBeforeWriteRowsAndTheFirstFailureIsShown) {
  setRow(page.ACG_SNMP_Write, 1, writeVariable);
  page.ACG_SNMP_Write->setCell(3, 1, QString());
  setVariables(page.ACG_SNMP_Read, readVariable, 1, 3);
  page.ACG_SNMP_Read->setCell(9, 3, QString());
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
    page.ACG_SNMP_Read->setCell(11, 2, QString::fromLatin1(c.read2));
    page.ACG_SNMP_Read->setCell(1, 3, QStringLiteral("N"));
    page.ACG_SNMP_Read->setCell(11, 3, QString::fromLatin1(c.disabledRead3));
    setRow(page.ACG_SNMP_Write, 1, writeVariable);
    page.ACG_SNMP_Write->setCell(7, 1, QString::fromLatin1(c.write1));
    EXPECT_EQ(pressOk(),
              c.passes ? QString() : QStringLiteral("Error!! The Descriptions must be all differents"))
        << c.read2 << " " << c.write1;
  }
}

TEST_F(SnmpAgent, AnEmptyCommunityNameEndsTheCheckAndTheFileAndDisabledRowsAreSavedAsTheyAre) {
  setRow(page.ACG_SNMP_Read, 1, readVariable);
  page.ACG_SNMP_Read->setCell(1, 1, QStringLiteral("N"));
  page.ACG_SNMP_Read->setCell(3, 1, QStringLiteral("Bad"));
  setRow(page.ACG_SNMP_Read, 3, readVariable);  // past the end
  page.ACG_SNMP_Read->setCell(3, 3, QString());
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
  const QStringList cells{"1", "Y", "c", "", "", "", "", "d", "None", ""};
  for (int c = 0; c < 10; ++c) EXPECT_EQ(page.ACG_SNMP_Write->cell(c, 1), cells[c]) << c;
  EXPECT_TRUE(page.ACG_SNMP_Read->cell(2, 1).isEmpty());
  EXPECT_EQ(page.ACG_SNMP_Read->cell(13, 1), QString());
}

// Column 0 shows the number under which the MIB publishes the row, whatever the user did since
// the page was shown.
TEST_F(SnmpAgent, ColumnNShowsEachEnabledRowsMibNumber) {
  writeFileBytes(File_SNMP_Trap,
                 "<SNMP_Trap><SNMP_Trap_Read>"
                 "<row Enable=\"Y\" Community_Name=\"a\"/><row Enable=\"N\" Community_Name=\"b\"/>"
                 "<row Enable=\"y\" Community_Name=\"c\"/></SNMP_Trap_Read></SNMP_Trap>");
  show();
  platform::ColumnGrid* grid = page.ACG_SNMP_Read;
  EXPECT_EQ(numbers(grid, 5), (QStringList{"1", "", "2", "3", "4"}));

  clickEnable(grid, 1);
  EXPECT_EQ(numbers(grid, 4), (QStringList{"", "", "1", "2"}));
  grid->setCurrentCell(2, 1);
  page.Btn_InsRowClick();  // a new enabled row 1
  EXPECT_EQ(numbers(grid, 5), (QStringList{"1", "", "", "2", "3"}));
  grid->setCurrentCell(2, 2);
  page.Btn_DelRowClick();
  EXPECT_EQ(numbers(grid, 4), (QStringList{"1", "", "2", "3"}));
  page.ACG_SNMP_Write->setCell(1, 2, QStringLiteral("N"));  // the other grid counts on its own
  clickEnable(page.ACG_SNMP_Write, 1);
  EXPECT_EQ(numbers(page.ACG_SNMP_Write, 3), (QStringList{"", "", "1"}));
  EXPECT_EQ(numbers(grid, 2), (QStringList{"1", ""}));

  // Saved, the MIB numbers the same rows the same way.
  show();
  setVariables(grid, readVariable, 1, 4);
  grid->setCell(1, 2, QStringLiteral("N"));
  clickEnable(grid, 2);
  clickEnable(grid, 3);
  ASSERT_EQ(pressOk(), QString());
  ASSERT_FALSE(Read_SNMP_Agent_Variables());
  EXPECT_EQ(MIB_Read_Desc, (QStringList{"v1", "v2", "v4"}));
  EXPECT_EQ(numbers(grid, 4), (QStringList{"1", "2", "", "3"}));
}
