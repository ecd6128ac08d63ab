#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>

#include "EthernetForms.h"
#include "RulePageTesting.h"
#include "UComon.h"
#include "UIEC61850_Variables.h"

using platform::MsgAnswer;

namespace {
// A valid variable, from column 1: Enable, Name, Type, Length, Read Only, Position, Start Bit,
// Conversion, Molt. Factor, Swap, Swap Word, Mnemonic.
const QStringList variable{"Y", "Temp", "Int", "4", "N", "1437", "", "None", "None", "N", "N", "Boiler"};

using Cells = std::vector<std::pair<int, const char*>>;  // column, text

struct IecServerVariables : ::testing::Test {
  DefaultTextTable texts{kEthernetForms};
  TempBaseDir dir;
  MessageRecorder messages;
  TFIEC61850_Variables page;

  void SetUp() override {
    File_IEC61850_Variables = dir.file(QStringLiteral("IEC61850_Variables.xml"));
    show();
  }
  void TearDown() override { File_IEC61850_Variables.clear(); }

  void show() { showPage(page, messages); }
  QString pressOk() { return ::pressOk(page, messages); }
  QByteArray file() const { return readFileBytes(File_IEC61850_Variables); }
};
}  // namespace

TEST_F(IecServerVariables, ShowingClearsFiftyEnabledRows) {
  page.ACG->setCell(3, 50, QStringLiteral("Int"));
  show();
  EXPECT_EQ(page.ACG->rowCount(), 51);
  EXPECT_EQ(page.ACG->columnCount(), 13);
  EXPECT_EQ(page.ACG->cell(0, 50), QStringLiteral("50"));
  EXPECT_EQ(page.ACG->cell(1, 50), QStringLiteral("Y"));
  EXPECT_TRUE(page.ACG->cell(3, 50).isEmpty());
  EXPECT_EQ(page.NByte_IN, 1438);
  EXPECT_EQ(page.size(), QSize(1155, 337));
  EXPECT_EQ(page.windowTitle(), QStringLiteral("Set Variables Access for IEC61850"));
  EXPECT_EQ(page.ACG->cell(9, 0), QStringLiteral("Molt. Factor"));
  EXPECT_EQ(page.ACG->columnEditor(9), platform::CellEditor::ComboEdit);
  EXPECT_EQ(page.ACG->columnItems(8), (QStringList{"None", "Int to Float", "Float to Int"}));
  EXPECT_EQ(page.ACG->headerHint(4),
            QStringLiteral("Insert the Length in Byte of IEC61850 Variable (Fixed to 4)"));

  page.ACG->setCurrentCell(2, 4);
  messages.answer(MsgAnswer::No);
  page.Btn_DelRowClick();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Are you sure to delete the Row number 4"));
}

TEST_F(IecServerVariables, VariableChecks) {
  const bool commaSeparator = Get_Decimal_Separator() == u',';
  struct Case {
    Cells cells;
    const char* error;  // empty: saves
  };
  const Case cases[] = {
      {{}, ""},
      {{{4, "1"}, {6, "0"}}, ""},
      {{{4, "0"}}, "!! Length must be between 1 and 4"},
      {{{4, "5"}}, "!! Length must be between 1 and 4"},
      {{{4, ""}}, "!! Length must be between 1 and 4"},
      {{{6, "1438"}}, "!! Position must be between 0 and 1437"},
      {{{6, "-1"}}, "!! Position must be between 0 and 1437"},
      {{{3, "Digital (Bit)"}}, "!! Start Bit must be Selected "},
      {{{3, "Digital (Bit)"}, {7, "7"}}, ""},
      {{{3, "Float"}, {7, " "}}, ""},
      {{{8, ""}}, "!! Conversion must be Selected "},
      {{{3, "Digital (Bit)"}, {7, "0"}, {8, " "}}, "!! Conversion must be Selected "},
      {{{9, " none "}}, ""},
      {{{9, commaSeparator ? "2,5" : "2.5"}}, ""},
      {{{9, "2,5"}}, ""},  // either separator is read as the user's
      {{{9, "abc"}}, "!! Molt. Factor must be a valid Float"},
      {{{9, ""}}, "!! Molt. Factor must be a valid Float"},
      {{{1, "N"}, {4, "9"}, {6, "x"}, {8, ""}, {9, "abc"}}, ""},
      {{{1, "y"}, {4, "9"}}, ""},  // only "Y" enables
  };
  for (const Case& c : cases) {
    show();
    setRow(page.ACG, 1, variable);
    for (const auto& [column, text] : c.cells) page.ACG->setCell(column, 1, QString::fromUtf8(text));
    const QString error = *c.error ? QStringLiteral("Error row 1") + QString::fromUtf8(c.error) : QString();
    EXPECT_EQ(pressOk(), error) << (c.cells.empty() ? "" : c.cells.front().second);
  }
}

TEST_F(IecServerVariables, FileToGridToFileKeepsEveryCellByteForByte) {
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
  EXPECT_EQ(page.ACG->cell(7, 1), QStringLiteral("3"));
  EXPECT_EQ(pressOk(), QString());
  EXPECT_EQ(file(), saved);
}

TEST_F(IecServerVariables, MissingAttributesLoadTheirDefaults) {
  writeFileBytes(File_IEC61850_Variables, "<IEC61850_Variables><row Name=\"v\"/></IEC61850_Variables>");
  show();
  EXPECT_EQ(page.ACG->cell(1, 1), QStringLiteral("Y"));
  EXPECT_EQ(page.ACG->cell(5, 1), QStringLiteral("N"));
  EXPECT_EQ(page.ACG->cell(10, 1), QStringLiteral("N"));
  EXPECT_EQ(page.ACG->cell(11, 1), QStringLiteral("N"));
  EXPECT_TRUE(page.ACG->cell(3, 1).isEmpty());
}

TEST_F(IecServerVariables, AnEmptyNameEndsTheChecksAndTheFile) {
  setRow(page.ACG, 1, variable);
  setRow(page.ACG, 3, variable);
  page.ACG->setCell(4, 3, QStringLiteral("9"));  // would fail
  messages.answer(MsgAnswer::Yes);
  EXPECT_EQ(pressOk(), QStringLiteral("The first empty row is row 2.\n") + Text(1106));
  EXPECT_EQ(file().count("<row "), 1);
  show();
  EXPECT_TRUE(page.ACG->cell(2, 3).isEmpty());
}
