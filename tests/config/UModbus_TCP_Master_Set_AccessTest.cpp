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
// A valid register rule of each grid, from column 1.
const QStringList readRule{
    "Y", "192.168.1.10", "502", "1", "Holding Register", "0", "10", "1000", "0", "0", "0", "N", "N",
    "",  "Boiler"};
const QStringList writeRule{
    "Y", "192.168.1.11", "502", "2", "Holding Register", "100", "4", "0", "N", "Y", "3", "20", "", "N",
    "Y", "Valve"};

using Cells = std::vector<std::pair<int, const char*>>;  // column, text

struct ModbusTcpRules : ::testing::Test {
  DefaultTextTable texts{kConfigForms};
  TempBaseDir dir;
  MessageRecorder messages;
  Page page;

  void SetUp() override {
    File_ModbusTCPM_SetAccess = dir.file(QStringLiteral("ModbusTCPM_SetAccess.xml"));
    show();
  }
  void TearDown() override { File_ModbusTCPM_SetAccess.clear(); }

  void show() { showPage(page, messages); }
  QString pressOk() { return ::pressOk(page, messages); }
  QByteArray file() const { return readFileBytes(File_ModbusTCPM_SetAccess); }
};

QString readError(const char* message, const char* tail = "") {
  return QStringLiteral("Error row 1!! [Modbus Read] ") + QString::fromUtf8(message) +
         QString::fromUtf8(tail);
}
QString writeError(const char* message, const char* tail = "") {
  return QStringLiteral("Error row 1!! [Modbus Write] ") + QString::fromUtf8(message) +
         QString::fromUtf8(tail);
}
}  // namespace

TEST_F(ModbusTcpRules, ShowingResetsBothGridsAndFillsThePositionLists) {
  for (platform::ColumnGrid* grid : {page.ACG_Modbus_Read, page.ACG_Modbus_Write}) {
    EXPECT_EQ(grid->rowCount(), 513);
    EXPECT_EQ(grid->cell(0, 1), QStringLiteral("1"));
    EXPECT_EQ(grid->cell(0, 512), QStringLiteral("512"));
    EXPECT_EQ(grid->cell(1, 512), QStringLiteral("Y"));
    EXPECT_TRUE(grid->cell(2, 512).isEmpty());
  }
  EXPECT_TRUE(page.ACG_Modbus_Read->isColumnHidden(14));
  const QStringList positions = page.ACG_Modbus_Read->columnItems(10);
  EXPECT_EQ(positions.size(), 1500);
  EXPECT_EQ(positions.last(), QStringLiteral("1499"));
  EXPECT_EQ(page.ACG_Modbus_Write->columnItems(12).size(), 1500);
  EXPECT_EQ(page.ACG_Modbus_Write->columnItems(13).size(), 8);
  EXPECT_EQ(page.ACG_Modbus_Read->columnItems(5).size(), 4);
  EXPECT_EQ(page.ACG_Modbus_Write->columnItems(5),
            (QStringList{QStringLiteral("Coil Status"), QStringLiteral("Holding Register")}));
  EXPECT_EQ(page.PageControl1->currentWidget(), page.TS_Modbus_Read);
}

TEST_F(ModbusTcpRules, ReadRuleChecks) {
  struct Case {
    Cells cells;
    QString error;  // empty: saves
  };
  const Case cases[] = {
      {{}, {}},
      {{{10, "1498"}, {7, "1"}}, {}},
      {{{10, "1499"}, {7, "1"}}, readError("Too many bytes to save starting from the Position indicate")},
      {{{5, "Coil Status"}, {10, "1499"}, {7, "8"}, {11, "0"}}, {}},
      {{{5, "Input Status"}, {10, "1499"}, {7, "9"}, {11, "0"}},
       readError("Too many bytes to save starting from the Position indicate")},
      {{{5, "Coil Status"}, {10, "1499"}, {7, "8"}, {11, "1"}},
       readError("Too many bytes to save starting from the Position indicate")},
      {{{7, "125"}}, {}},
      {{{7, "126"}}, readError("NPoint must be between 1 and ", "125")},
      {{{7, "0"}}, readError("NPoint must be between 1 and ", "125")},
      {{{5, "Input Status"}, {7, "2000"}}, {}},
      {{{5, "Input Status"}, {7, "2001"}}, readError("NPoint must be between 1 and ", "2000")},
      {{{8, "0"}}, readError("Poll Time must be between 1 and 100000000")},
      {{{8, "100000000"}}, {}},
      {{{2, "192.168.1"}}, readError("Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)")},
      {{{2, "1.2.3.4.5"}}, readError("Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)")},
      {{{2, "1.2.3.256"}}, readError("Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)")},
      {{{2, "10.0.a.1"}}, readError("Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)")},
      {{{2, "10.0.0.1 "}}, readError("Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)")},
      {{{2, " 10. 0.0.1"}}, {}},
      {{{3, "65536"}}, readError("Port must be between 0 and 65535")},
      {{{3, "0"}}, {}},
      {{{4, "0"}}, readError("Slave ID must be between 1 and 247")},
      {{{4, "248"}}, readError("Slave ID must be between 1 and 247")},
      {{{5, ""}},
       readError("Type must be Coil Status or Input Status or Holding Register or Input Register")},
      {{{5, "   "}},
       readError("Type must be Coil Status or Input Status or Holding Register or Input Register")},
      {{{5, "Output Register"}},
       readError("Type must be Coil Status or Input Status or Holding Register or Input Register")},
      {{{5, "holding register"}}, {}},
      {{{6, "65536"}}, readError("Address must be between 0 and 65535")},
      {{{9, "-1"}}, readError("Max Error must be between 0 and 100000000")},
      {{{10, ""}}, readError("Position must be between 0 and ", "1499")},
      {{{5, "Coil Status"}, {11, ""}}, readError("Bit must be between 0 and 7")},
      {{{5, "Coil Status"}, {11, "8"}}, readError("Bit must be between 0 and 7")},
      {{{5, "Coil Status"}, {11, "x"}}, readError("Bit must be between 0 and 7")},
      {{{5, "Coil Status"}, {11, "7"}}, {}},
      {{{11, ""}}, {}},  // a register rule has no start bit
      {{{1, " Y "}, {4, "0"}}, readError("Slave ID must be between 1 and 247")},
      // the bank compiler takes "y" as enabled, so the check does too
      {{{1, "y"}, {4, "0"}}, readError("Slave ID must be between 1 and 247")},
      {{{1, "N"}, {3, "x"}, {5, "?"}}, {}},
  };
  for (const Case& c : cases) {
    show();
    setRow(page.ACG_Modbus_Read, 1, readRule);
    for (const auto& [column, text] : c.cells)
      page.ACG_Modbus_Read->setCell(column, 1, QString::fromUtf8(text));
    EXPECT_EQ(pressOk(), c.error) << (c.cells.empty() ? "" : c.cells.front().second);
  }
}

TEST_F(ModbusTcpRules, WriteRuleChecks) {
  struct Case {
    Cells cells;
    QString error;
  };
  const Case cases[] = {
      {{}, {}},
      {{{8, "0"}}, {}},  // Poll Time 0 is allowed on writes
      {{{7, "123"}}, {}},
      {{{7, "124"}}, writeError("NPoint must be between 1 and ", "123")},
      {{{5, "Coil Status"}, {7, "1968"}, {12, "0"}, {13, "0"}}, {}},
      {{{5, "Coil Status"}, {7, "1969"}, {13, "0"}}, writeError("NPoint must be between 1 and ", "1968")},
      {{{5, "Input Register"}}, writeError("Type must be Coil Status or Holding Register")},
      {{{2, "1.2.3"}}, writeError("Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)")},
      {{{3, "-1"}}, writeError("Port must be between 0 and 65535")},
      {{{4, "248"}}, writeError("Slave ID must be between 1 and 247")},
      {{{6, "x"}}, writeError("Address must be between 0 and 65535")},
      {{{8, "-5"}}, writeError("Poll Time must be between 0 and 100000000")},
      {{{11, "100000001"}}, writeError("Max Error must be between 0 and 100000000")},
      {{{12, "1500"}}, writeError("Position must be between 0 and ", "1499")},
      {{{5, "Coil Status"}, {13, ""}}, writeError("Bit must be between 0 and 7")},
      {{{12, "1492"}}, {}},
      {{{12, "1493"}}, writeError("Too many bytes to read starting from the Position indicate")},
  };
  for (const Case& c : cases) {
    show();
    setRow(page.ACG_Modbus_Write, 1, writeRule);
    for (const auto& [column, text] : c.cells)
      page.ACG_Modbus_Write->setCell(column, 1, QString::fromUtf8(text));
    EXPECT_EQ(pressOk(), c.error) << (c.cells.empty() ? "" : c.cells.front().second);
  }
}

TEST_F(ModbusTcpRules, TheReadGridIsCheckedFirstAndErrorsNameTheGridRow) {
  setRow(page.ACG_Modbus_Read, 1, readRule);
  setRow(page.ACG_Modbus_Read, 2, readRule);
  page.ACG_Modbus_Read->setCell(4, 2, QStringLiteral("0"));
  setRow(page.ACG_Modbus_Write, 1, writeRule);
  page.ACG_Modbus_Write->setCell(4, 1, QStringLiteral("0"));
  EXPECT_EQ(pressOk(), QStringLiteral("Error row 2!! [Modbus Read] Slave ID must be between 1 and 247"));
}

TEST_F(ModbusTcpRules, SavingWritesTheFileLayoutWithIndexTopicMinusOne) {
  setRow(page.ACG_Modbus_Read, 1, readRule);
  setRow(page.ACG_Modbus_Write, 1, writeRule);
  setRow(page.ACG_Modbus_Write, 2,
         {"N", "not checked", "", "", "", "", "", "", "", "", "", "", "", "", "", ""});
  EXPECT_EQ(pressOk(), QString());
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

TEST_F(ModbusTcpRules, FileToGridToFileKeepsEveryAttributeByteForByte) {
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
  EXPECT_EQ(page.ACG_Modbus_Read->cell(2, 1), QStringLiteral(" 10.1.1.1 "));
  EXPECT_TRUE(page.ACG_Modbus_Read->cell(14, 1).isEmpty());
  EXPECT_EQ(pressOk(), QString());
  EXPECT_EQ(file(), saved);
}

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
  const QStringList read{"1", "Y", "1.1.1.1", "1", "1", "Coil Status", "0", "1",
                         "1", "0", "0",       "0", "N", "N",           "",  ""};
  for (int c = 0; c < 16; ++c) EXPECT_EQ(page.ACG_Modbus_Read->cell(c, 1), read[c]) << c;
  EXPECT_EQ(page.ACG_Modbus_Write->cell(1, 1), QStringLiteral("Y"));
  EXPECT_EQ(page.ACG_Modbus_Write->cell(10, 1), QStringLiteral("N"));
  EXPECT_EQ(page.ACG_Modbus_Write->cell(14, 1), QStringLiteral("N"));
  EXPECT_EQ(page.ACG_Modbus_Write->cell(15, 1), QStringLiteral("N"));
}

TEST_F(ModbusTcpRules, ARowWithoutARequiredAttributeKeepsThePageClosed) {
  const QByteArray broken =
      "<PROFINET_Master_to_Modbus_TCP_Master><Modbus_Read>"
      "<row IP_Address=\"1.1.1.1\" Slave_ID=\"1\" Type=\"Coil Status\" Address=\"0\" NPoint=\"1\" "
      "PollTime=\"1\" "
      "MaxError=\"0\" Position=\"0\" Bit=\"0\" Mnemonic=\"\"/>"
      "</Modbus_Read><Modbus_Write/></PROFINET_Master_to_Modbus_TCP_Master>";
  writeFileBytes(File_ModbusTCPM_SetAccess, broken);
  messages.clear();
  page.FormShow();
  EXPECT_TRUE(
      messages.onlyText().endsWith(QStringLiteral("Row 1 of \"Modbus_Read\" has no attribute \"Port\".")));
  EXPECT_EQ(page.modalResult(), ModalResult::Cancel);
  EXPECT_EQ(file(), broken);
}

TEST_F(ModbusTcpRules, RowsAfterAnEmptyIpAddressAreNeitherCheckedNorSaved) {
  setRow(page.ACG_Modbus_Read, 1, readRule);
  setRow(page.ACG_Modbus_Read, 3, readRule);
  page.ACG_Modbus_Read->setCell(4, 3, QStringLiteral("0"));  // would fail
  page.ACG_Modbus_Read->setCell(2, 2, QStringLiteral("  "));
  messages.answer(MsgAnswer::Yes);
  EXPECT_EQ(pressOk(), QStringLiteral("The first empty row of \"Modbus Read\" is row 2.\n") + Text(1106));
  EXPECT_EQ(page.modalResult(), ModalResult::Ok);
  EXPECT_EQ(file().count("<row "), 1);
  show();
  EXPECT_TRUE(page.ACG_Modbus_Read->cell(2, 3).isEmpty());
}

TEST_F(ModbusTcpRules, CancelKeepsTheFileAndTheNextShowingReloadsIt) {
  setRow(page.ACG_Modbus_Read, 1, readRule);
  EXPECT_EQ(pressOk(), QString());
  const QByteArray saved = file();
  show();
  page.ACG_Modbus_Read->setCell(15, 1, QStringLiteral("changed"));
  page.Btn_CancelClick();
  EXPECT_EQ(page.modalResult(), ModalResult::Cancel);
  EXPECT_EQ(file(), saved);
  show();
  EXPECT_EQ(page.ACG_Modbus_Read->cell(15, 1), QStringLiteral("Boiler"));
}

TEST_F(ModbusTcpRules, ACopiedReadRowCannotBePastedIntoTheWriteGrid) {
  setRow(page.ACG_Modbus_Read, 1, readRule);
  page.ACG_Modbus_Read->setCurrentCell(2, 1);
  page.Btn_CopyRowClick();
  page.PageControl1->setCurrentWidget(page.TS_Modbus_Write);
  page.ACG_Modbus_Write->setCurrentCell(2, 1);
  page.Btn_PasteRowClick();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Error!!! Copy a valid row before Paste it"));
  messages.clear();
  messages.answer(MsgAnswer::No);
  page.Btn_DelRowClick();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Are you sure to delete the Row number 1"));
}

TEST_F(ModbusTcpRules, CheckIpAddress) {
  struct Case {
    const char* text;
    bool invalid;
  };
  for (const Case& c :
       {Case{"192.168.1.125", false}, Case{"0.0.0.0", false}, Case{"255.255.255.255", false},
        Case{" 1.2.3.4", false}, Case{"1. 2.3. 4", false}, Case{"001.2.3.4", false}, Case{"", true},
        Case{"1.2.3", true}, Case{"1.2.3.4.5", true}, Case{"1.2.3.", true}, Case{"1..3.4", true},
        Case{"1.2.3.4 ", true}, Case{"256.1.1.1", true}, Case{"a.b.c.d", true}, Case{"-1.2.3.4", true},
        Case{"$1.2.3.4", true}, Case{"1.2.3.99999999999", true}}) {
    EXPECT_EQ(Page::Check_IP_Address(QString::fromUtf8(c.text)), c.invalid) << c.text;
  }
}

TEST_F(ModbusTcpRules, TextsOfThePage) {
  EXPECT_EQ(page.windowTitle(), QStringLiteral("Set Modbus TCP Master Access"));
  EXPECT_EQ(page.Btn_CopyRow->text(), QStringLiteral("Copy Row"));
  EXPECT_EQ(page.Btn_PasteRow->toolTip(), QStringLiteral("Paste the Copied Fields in the Selected Row"));
  EXPECT_EQ(page.PageControl1->tabText(1), QStringLiteral("Modbus Write"));
  EXPECT_EQ(page.ACG_Modbus_Read->cell(13, 0), QStringLiteral("Swap Word"));
  EXPECT_EQ(page.ACG_Modbus_Read->headerHint(15), QStringLiteral("Insert the Description of Modbus Rule"));
  EXPECT_EQ(page.ACG_Modbus_Write->headerHint(13),
            QStringLiteral("Insert the Start Bit to Read Data, only for Status"));
  EXPECT_EQ(page.ACG_Modbus_Write->cell(16, 0), QStringLiteral("Mnemonic"));
  EXPECT_EQ(page.ACG_Modbus_Write->columnWidth(16), 150);
}
