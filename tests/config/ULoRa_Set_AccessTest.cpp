/*
 * Checks the LoRaWAN rule page from the files it reads to the file it writes. The general
 * parameters supply the payload size, which limits the bytes of a rule, and the FPort mode, which
 * sets the number of rows and whether FPort is visible and checked. Each test puts files in a
 * temporary folder, shows the page, edits grid cells and presses OK, then compares the message or
 * the saved bytes. The parameter file has to exist before the page is shown, because the page
 * takes both values at that moment. Grid row 0 holds the headers, so rules start at row 1.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QTabWidget>

#include "ConfigForms.h"
#include "LoRaWAN_File.h"
#include "RulePageTesting.h"
#include "UComon.h"
#include "ULoRa_Set_Access.h"

using platform::ModalResult;
using platform::MsgAnswer;

namespace {
// The texts, the folder and the message recorder are declared before the page, so they exist when
// it is constructed and are destroyed after it.
struct LoRaRules : ::testing::Test {
  DefaultTextTable texts{kConfigForms};
  TempBaseDir dir;
  MessageRecorder messages;
  TFLoRa_Set_Access page;

  // Only the paths are set; neither file exists yet, so a test that writes none sees the page as
  // it is without any saved data.
  void SetUp() override {
    File_ParGen = dir.file(QStringLiteral("ParGen.xml"));
    File_LoRaWAN_SetAccess = dir.file(QStringLiteral("LoRaWAN_SetAccess.xml"));
  }
  void TearDown() override {
    File_ParGen.clear();
    File_LoRaWAN_SetAccess.clear();
  }

  // Both values go into the XML as given, without escaping, so tests can pass blanks or other
  // number notations but no markup characters.
  void writeParGen(const QByteArray& payloadSize, const QByteArray& fport = "FIXED") {
    writeFileBytes(File_ParGen, "<Par_Gen><LoRa_Payload_Size>" + payloadSize +
                                    "</LoRa_Payload_Size><LoRa_FPort>" + fport +
                                    "</LoRa_FPort></Par_Gen><!--SW_VERSION = 1.008-->");
  }
  // Shows the page with this payload size and FPort mode and expects no message.
  void show(const QByteArray& payloadSize = "51", const QByteArray& fport = "FIXED") {
    // Written before the showing because the page reads it then. A second show() with other values
    // therefore switches the mode of the same page object.
    writeParGen(payloadSize, fport);
    showPage(page, messages);
  }
  // Presses OK and gives the error shown, or an empty text when the page saved and closed.
  QString pressOk() { return ::pressOk(page, messages); }
};
}  // namespace

TEST_F(LoRaRules, WithoutGeneralParametersThePageWarnsAndEveryEnabledRuleFailsTheByteCount) {
  page.FormShow();
  EXPECT_EQ(messages.onlyText(),
            QStringLiteral("Warning!! Max Payload Size not Set Up. Set it in \"Set Communication\" section"));
  EXPECT_EQ(messages.messages()[0].kind, platform::MsgKind::Warning);
  EXPECT_EQ(page.modalResult(), ModalResult::None);
  EXPECT_EQ(page.MaxPayloadSize, 0);
  EXPECT_TRUE(page.FPortFixed);
  // With a size of 0 the limit becomes 0 - 2 = -2. The range from 0 to -2 is empty, so even 0
  // bytes is refused.
  setRow(page.ACG_LoRa_Uplink, 1, {{"Enable", "Y"}, {"StartByte", "0"}, {"NumByte", "0"}});
  EXPECT_EQ(pressOk(), QStringLiteral("Error row 1!! [LoraWAN Uplink] Number Byte must be between 0 and -2"));
}

TEST_F(LoRaRules, FixedFPortModeHidesFPortAndGives256RulesNumberedFromZero) {
  // The blanks and the small letters test that the mode is recognised regardless of case and
  // surrounding blanks.
  show("51", " fixed ");
  for (const SheetGrid& grid : {page.ACG_LoRa_Uplink, page.ACG_LoRa_Downlink}) {
    // 256 rules plus the header row. Column 0 shows the row number less 1, so row 256 is labelled
    // 255.
    EXPECT_EQ(grid->rowCount(), 257);
    EXPECT_EQ(grid->cell(0, 1), QStringLiteral("0"));
    EXPECT_EQ(grid->cell(0, 256), QStringLiteral("255"));
    EXPECT_EQ(cell(grid, "Enable", 256), QStringLiteral("Y"));
  }
  EXPECT_TRUE(page.ACG_LoRa_Uplink->isColumnHidden(page.ACG_LoRa_Uplink.sheet().column("FPort")));
  EXPECT_TRUE(page.ACG_LoRa_Downlink->isColumnHidden(page.ACG_LoRa_Downlink.sheet().column("FPort")));
  EXPECT_EQ(page.PC_LoRa->currentWidget(), page.TS_LoRa_Uplink);
}

// The grid has 223 rules here, which with the header makes 224 rows, the last labelled 222.
TEST_F(LoRaRules, VariableFPortModeShowsFPortAndGives223Rules) {
  show("51", " variable\t");
  EXPECT_FALSE(page.FPortFixed);
  EXPECT_EQ(page.ACG_LoRa_Uplink->rowCount(), 224);
  EXPECT_EQ(page.ACG_LoRa_Downlink->rowCount(), 224);
  EXPECT_FALSE(page.ACG_LoRa_Uplink->isColumnHidden(page.ACG_LoRa_Uplink.sheet().column("FPort")));
  EXPECT_FALSE(page.ACG_LoRa_Downlink->isColumnHidden(page.ACG_LoRa_Downlink.sheet().column("FPort")));
  EXPECT_EQ(page.ACG_LoRa_Uplink->cell(0, 223), QStringLiteral("222"));
}

// Row 250 exists among the 257 rows of the fixed mode but not among the 224 of the variable one.
// Shrinking and growing the grid must not bring back the old text. Cancel keeps it out of the
// file, so it could only come from the grid itself.
TEST_F(LoRaRules, RowsThatASmallerRowCountHidComeBackCleared) {
  show();
  setCell(page.ACG_LoRa_Uplink, "Mnemonic", 250, QStringLiteral("stale"));
  page.Btn_CancelClick();
  show("51", "VARIABLE");
  show("51", "FIXED");
  EXPECT_EQ(page.ACG_LoRa_Uplink->cell(0, 250), QStringLiteral("249"));
  EXPECT_EQ(cell(page.ACG_LoRa_Uplink, "Enable", 250), QStringLiteral("Y"));
  EXPECT_TRUE(cell(page.ACG_LoRa_Uplink, "Mnemonic", 250).isEmpty());
}

TEST_F(LoRaRules, UplinkAndDownlinkChecks) {
  struct Case {
    const char* fport;  // FPort mode
    // False puts the cells into the downlink grid, which has no timer columns.
    bool uplink;
    NamedCells cells;
    const char* error;  // null: saves
  };
  // A payload of 51 gives the limit 51 - 2 = 49 bytes, hence the pair 49 and 50; the pairs
  // 1536/1537, 29/30 and 86400/86401 probe the other limits in the same way. A blank before a
  // number is accepted, one after it is refused. "$10" passes as a StartByte, so the error names
  // NumByte, the next cell checked. Time counts only when OnTimer is on, and FPort only in the
  // variable mode.
  const Case cases[] = {
      {"FIXED", true, {{"Enable", "Y"}, {"StartByte", "0"}, {"NumByte", "49"}}, nullptr},
      {"FIXED",
       true,
       {{"Enable", "Y"}, {"StartByte", "0"}, {"NumByte", "50"}},
       "Error row 1!! [LoraWAN Uplink] Number Byte must be between 0 and 49"},
      {"FIXED", true, {{"Enable", "Y"}, {"StartByte", "1536"}, {"NumByte", "0"}}, nullptr},
      {"FIXED",
       true,
       {{"Enable", "Y"}, {"StartByte", "1537"}, {"NumByte", "0"}},
       "Error row 1!! [LoraWAN Uplink] Start Byte must be between 0 and 1536"},
      {"FIXED", true, {{"Enable", "Y"}, {"StartByte", " 7"}, {"NumByte", "0"}}, nullptr},
      {"FIXED",
       true,
       {{"Enable", "Y"}, {"StartByte", "7 "}, {"NumByte", "0"}},
       "Error row 1!! [LoraWAN Uplink] Start Byte must be between 0 and 1536"},
      {"FIXED",
       true,
       {{"Enable", "Y"}, {"StartByte", "$10"}, {"NumByte", "-1"}},
       "Error row 1!! [LoraWAN Uplink] Number Byte must be between 0 and 49"},
      {"FIXED",
       true,
       {{"Enable", "Y"},
        {"StartByte", "0"},
        {"NumByte", "1"},
        {"OnChange", ""},
        {"OnCMD", ""},
        {"OnTimer", "Y"},
        {"Time", "29"}},
       "Error row 1!! [LoraWAN Uplink] Time (s) must be between 30 and 86400"},
      {"FIXED",
       true,
       {{"Enable", "Y"},
        {"StartByte", "0"},
        {"NumByte", "1"},
        {"OnChange", ""},
        {"OnCMD", ""},
        {"OnTimer", "Y"},
        {"Time", "30"}},
       nullptr},
      {"FIXED",
       true,
       {{"Enable", "Y"},
        {"StartByte", "0"},
        {"NumByte", "1"},
        {"OnChange", ""},
        {"OnCMD", ""},
        {"OnTimer", " Y"},
        {"Time", "86400"}},
       nullptr},
      {"FIXED",
       true,
       {{"Enable", "Y"},
        {"StartByte", "0"},
        {"NumByte", "1"},
        {"OnChange", ""},
        {"OnCMD", ""},
        {"OnTimer", "Y"},
        {"Time", "86401"}},
       "Error row 1!! [LoraWAN Uplink] Time (s) must be between 30 and 86400"},
      {"FIXED",
       true,
       {{"Enable", "Y"},
        {"StartByte", "0"},
        {"NumByte", "1"},
        {"OnChange", ""},
        {"OnCMD", ""},
        {"OnTimer", "N"},
        {"Time", "0"}},
       nullptr},
      {"FIXED",
       true,
       {{"Enable", "Y"},
        {"StartByte", "0"},
        {"NumByte", "1"},
        {"OnChange", ""},
        {"OnCMD", ""},
        {"OnTimer", ""},
        {"Time", ""},
        {"FPort", "0"}},
       nullptr},  // FPort hidden: not checked
      {"FIXED", true, {{"Enable", "N"}, {"StartByte", "5000"}, {"NumByte", "999"}}, nullptr},
      // the bank compiler takes "y" as enabled, so the check does too
      {"FIXED",
       true,
       {{"Enable", " y"}, {"StartByte", "1537"}, {"NumByte", "0"}},
       "Error row 1!! [LoraWAN Uplink] Start Byte must be between 0 and 1536"},
      {"FIXED", true, {{"Enable", ""}, {"StartByte", "5000"}}, nullptr},  // a file row without Enable
      {"VARIABLE",
       true,
       {{"Enable", "Y"},
        {"StartByte", "0"},
        {"NumByte", "1"},
        {"OnChange", ""},
        {"OnCMD", ""},
        {"OnTimer", ""},
        {"Time", ""},
        {"FPort", "0"}},
       "Error row 1!! [LoraWAN Uplink] FPort must be between 1 and 223"},
      {"VARIABLE",
       true,
       {{"Enable", "Y"},
        {"StartByte", "0"},
        {"NumByte", "1"},
        {"OnChange", ""},
        {"OnCMD", ""},
        {"OnTimer", ""},
        {"Time", ""},
        {"FPort", "223"}},
       nullptr},
      {"VARIABLE",
       true,
       {{"Enable", "Y"},
        {"StartByte", "0"},
        {"NumByte", "1"},
        {"OnChange", ""},
        {"OnCMD", ""},
        {"OnTimer", ""},
        {"Time", ""},
        {"FPort", "224"}},
       "Error row 1!! [LoraWAN Uplink] FPort must be between 1 and 223"},
      {"FIXED",
       false,
       {{"Enable", "Y"}, {"StartByte", "1537"}, {"NumByte", "0"}},
       "Error row 1!! [LoraWAN Downlink] Start Byte must be between 0 and 1536"},
      {"FIXED",
       false,
       {{"Enable", "Y"}, {"StartByte", "0"}, {"NumByte", "50"}},
       "Error row 1!! [LoraWAN Downlink] Number Byte must be between 0 and 49"},
      {"FIXED", false, {{"Enable", "Y"}, {"StartByte", "0"}, {"NumByte", "49"}, {"FPort", "0"}}, nullptr},
      {"VARIABLE",
       false,
       {{"Enable", "Y"}, {"StartByte", "0"}, {"NumByte", "49"}, {"FPort", "0"}},
       "Error row 1!! [LoraWAN Downlink] FPort must be between 1 and 223"},
      {"VARIABLE", false, {{"Enable", "Y"}, {"StartByte", "0"}, {"NumByte", "49"}, {"FPort", "1"}}, nullptr},
  };
  for (const Case& c : cases) {
    // Every case shows the page anew. The file of a case that saved is still there for the next
    // one, so the timer and FPort cases set the cells they depend on themselves.
    show("51", c.fport);
    setRow(c.uplink ? page.ACG_LoRa_Uplink : page.ACG_LoRa_Downlink, 1, c.cells);
    // A null error expects the empty text that pressOk gives after saving. The cells are printed
    // on failure because the cases have no names.
    EXPECT_EQ(pressOk(), c.error ? QString::fromUtf8(c.error) : QString()) << c.cells.text();
  }
}

// Row 2 carries the label 1 in column 0, but the message must give the grid row, here 2.
TEST_F(LoRaRules, TheErrorNamesTheGridRowWhileColumnNCountsFromZero) {
  show();
  setRow(page.ACG_LoRa_Uplink, 1, {{"Enable", "Y"}, {"StartByte", "0"}, {"NumByte", "1"}});
  setRow(page.ACG_LoRa_Uplink, 2, {{"Enable", "Y"}, {"StartByte", "0"}, {"NumByte", "60"}});
  EXPECT_EQ(page.ACG_LoRa_Uplink->cell(0, 2), QStringLiteral("1"));
  EXPECT_EQ(pressOk(), QStringLiteral("Error row 2!! [LoraWAN Uplink] Number Byte must be between 0 and 49"));
}

// Hiding FPort affects only the view and the check: its out-of-range 0 is still written. Cells
// never filled become empty attributes, the disabled rule is kept, and the ampersand is escaped.
// Row 3 has no StartByte and ends the group.
TEST_F(LoRaRules, SavingWritesBothGroupsWithEveryColumnIncludingTheHiddenFPort) {
  show();
  setRow(page.ACG_LoRa_Uplink, 1,
         {{"Enable", "Y"},
          {"StartByte", "0"},
          {"NumByte", "10"},
          {"OnChange", "Y"},
          {"OnCMD", "N"},
          {"OnTimer", "Y"},
          {"Time", "60"},
          {"FPort", "0"},
          {"Mnemonic", "Temperature & more"}});
  setRow(page.ACG_LoRa_Uplink, 2, {{"Enable", "N"}, {"StartByte", "5000"}});
  setRow(page.ACG_LoRa_Downlink, 1,
         {{"Enable", "Y"}, {"StartByte", "100"}, {"NumByte", "2"}, {"FPort", "7"}, {"Mnemonic", "Relay"}});
  EXPECT_EQ(pressOk(), QString());
  EXPECT_EQ(
      readFileBytes(File_LoRaWAN_SetAccess),
      "<LoRaWAN_Set_Access>\n"
      "  <LoRaWAN_Uplink>\n"
      "    <row Enable=\"Y\" StartByte=\"0\" NumByte=\"10\" OnChange=\"Y\" OnCMD=\"N\" OnTimer=\"Y\" "
      "Time=\"60\" "
      "FPort=\"0\" Mnemonic=\"Temperature &amp; more\"/>\n"
      "    <row Enable=\"N\" StartByte=\"5000\" NumByte=\"\" OnChange=\"\" OnCMD=\"\" OnTimer=\"\" Time=\"\" "
      "FPort=\"\" Mnemonic=\"\"/>\n"
      "  </LoRaWAN_Uplink>\n"
      "  <LoRaWAN_Downlink>\n"
      "    <row Enable=\"Y\" StartByte=\"100\" NumByte=\"2\" FPort=\"7\" Mnemonic=\"Relay\"/>\n"
      "  </LoRaWAN_Downlink>\n"
      "</LoRaWAN_Set_Access>\n"
      "<!--SW_VERSION = 1.008-->");
}

TEST_F(LoRaRules, APayloadSizeFarBelowZeroRefusesEveryByteCount) {
  // Both notations stand for the lowest 32-bit number. Taking 2 from it must give -2147483650; a
  // 32-bit result would wrap round to 2147483646 and let 100000 bytes through.
  for (const QByteArray size : {"-2147483648", "$80000000"}) {
    show(size);
    setRow(page.ACG_LoRa_Uplink, 1, {{"Enable", "Y"}, {"StartByte", "0"}, {"NumByte", "100000"}});
    EXPECT_EQ(pressOk(),
              QStringLiteral("Error row 1!! [LoraWAN Uplink] Number Byte must be between 0 and -2147483650"))
        << size.constData();
    // Zero is tried as well, since it is the smallest count a rule can have and still lies above
    // the limit.
    setCell(page.ACG_LoRa_Uplink, "NumByte", 1, QStringLiteral("0"));
    EXPECT_NE(pressOk(), QString()) << size.constData();
  }
}

// A group that is absent from the file is no error. Its grid starts with the defaults, Enable Y
// and the rest empty, and saving adds the group as an empty element.
TEST_F(LoRaRules, AFileLackingOneGroupLoadsTheOtherAndOpensWithThatGridReset) {
  writeFileBytes(File_LoRaWAN_SetAccess,
                 "<LoRaWAN_Set_Access><LoRaWAN_Downlink><row Enable=\"Y\" StartByte=\"9\" NumByte=\"1\"/>"
                 "</LoRaWAN_Downlink></LoRaWAN_Set_Access><!--SW_VERSION = 1.008-->");
  show();
  EXPECT_EQ(page.modalResult(), ModalResult::None);
  EXPECT_EQ(cell(page.ACG_LoRa_Downlink, "StartByte", 1), QStringLiteral("9"));
  EXPECT_EQ(cell(page.ACG_LoRa_Uplink, "Enable", 1), QStringLiteral("Y"));
  EXPECT_TRUE(cell(page.ACG_LoRa_Uplink, "StartByte", 1).isEmpty());
  EXPECT_EQ(pressOk(), QString());
  EXPECT_TRUE(readFileBytes(File_LoRaWAN_SetAccess).contains("<LoRaWAN_Uplink/>"));
}

// New rows have Enable set to Y, yet a row without a StartByte is not a rule, so nothing is
// checked or written for it. Both groups must still appear in the file.
TEST_F(LoRaRules, AnEmptyPageSavesTwoEmptyGroups) {
  show();
  EXPECT_EQ(pressOk(), QString());
  EXPECT_EQ(readFileBytes(File_LoRaWAN_SetAccess),
            "<LoRaWAN_Set_Access>\n  <LoRaWAN_Uplink/>\n  <LoRaWAN_Downlink/>\n</LoRaWAN_Set_Access>\n"
            "<!--SW_VERSION = 1.008-->");
}

TEST_F(LoRaRules, ARuleTypedBelowAnEmptyStartByteIsLostOnlyAfterAsking) {
  show();
  setRow(page.ACG_LoRa_Uplink, 1, {{"Enable", "Y"}, {"StartByte", "0"}, {"NumByte", "1"}});
  // Rows 2 to 9 are empty. Saving ends at the first of them, so this rule would be dropped, and
  // the page asks before doing that.
  setRow(page.ACG_LoRa_Uplink, 10, {{"Enable", "Y"}, {"StartByte", "0"}, {"NumByte", "1"}});
  // After No the page stays open and no file is made, so the rule can still be moved up.
  messages.answer(MsgAnswer::No);
  EXPECT_EQ(pressOk(), QStringLiteral("The first empty row of \"LoRaWAN Uplink\" is row 2.\n") + Text(1106));
  EXPECT_EQ(page.modalResult(), ModalResult::None);
  EXPECT_FALSE(QFile::exists(File_LoRaWAN_SetAccess));
  messages.clear();
  page.Btn_OKClick();  // Yes
  EXPECT_EQ(page.modalResult(), ModalResult::Ok);
  // Reloads from the saved file, which shows that row 1 was kept and row 10 was not.
  page.FormShow();
  EXPECT_EQ(cell(page.ACG_LoRa_Uplink, "StartByte", 1), QStringLiteral("0"));
  EXPECT_TRUE(cell(page.ACG_LoRa_Uplink, "StartByte", 10).isEmpty());
}

// The cells keep the text of the file, not a number parsed from it, so " 12", "$0A" and "0x3C"
// come back unchanged. The enabled rules still pass the checks, as the hexadecimal values are 10
// bytes and 60 seconds. FPort 300 and -1 go unchecked in the fixed mode, and the "x" belongs to a
// disabled rule.
TEST_F(LoRaRules, FileToGridToFileKeepsEveryAttributeByteForByte) {
  const QByteArray file =
      "<LoRaWAN_Set_Access>\n"
      "  <LoRaWAN_Uplink>\n"
      "    <row Enable=\"Y\" StartByte=\" 12\" NumByte=\"$0A\" OnChange=\"\" OnCMD=\"N\" OnTimer=\"Y\" "
      "Time=\"0x3C\" "
      "FPort=\"300\" Mnemonic=\" caf\xC3\xA9 &lt;1&gt; &amp; &quot;2&quot; 'three'&#9;&#10;\"/>\n"
      "    <row Enable=\"N\" StartByte=\"x\" NumByte=\"\" OnChange=\"Y\" OnCMD=\"Y\" OnTimer=\"N\" Time=\"\" "
      "FPort=\"\" "
      "Mnemonic=\"\"/>\n"
      "  </LoRaWAN_Uplink>\n"
      "  <LoRaWAN_Downlink>\n"
      "    <row Enable=\"Y\" StartByte=\"1536\" NumByte=\"0\" FPort=\"-1\" Mnemonic=\"end  \"/>\n"
      "  </LoRaWAN_Downlink>\n"
      "</LoRaWAN_Set_Access>\n"
      "<!--SW_VERSION = 1.008-->";
  writeFileBytes(File_LoRaWAN_SetAccess, file);
  show();
  // The tab and the line feed are character references in the file. Written raw, an XML parser
  // would turn them into blanks within an attribute, so saving has to produce the references
  // again.
  EXPECT_EQ(cell(page.ACG_LoRa_Uplink, "Mnemonic", 1), QStringLiteral(" café <1> & \"2\" 'three'\t\n"));
  EXPECT_EQ(pressOk(), QString());
  EXPECT_EQ(readFileBytes(File_LoRaWAN_SetAccess), file);
}

// The default Y applies to new rows only. A row read from the file without Enable gets an empty
// cell, which counts as disabled.
TEST_F(LoRaRules, AFileRowWithoutEnableIsDisabledAndOtherMissingAttributesAreEmpty) {
  writeFileBytes(File_LoRaWAN_SetAccess,
                 "<LoRaWAN_Set_Access><LoRaWAN_Uplink><row StartByte=\"3\"/></LoRaWAN_Uplink>"
                 "<LoRaWAN_Downlink/></LoRaWAN_Set_Access>");
  show();
  EXPECT_TRUE(cell(page.ACG_LoRa_Uplink, "Enable", 1).isEmpty());
  EXPECT_EQ(cell(page.ACG_LoRa_Uplink, "StartByte", 1), QStringLiteral("3"));
  EXPECT_TRUE(cell(page.ACG_LoRa_Uplink, "OnTimer", 1).isEmpty());
  EXPECT_EQ(pressOk(), QString()) << "a disabled rule is not checked";
}

TEST_F(LoRaRules, AFileWithMoreRulesThanTheVariableModeHoldsLoadsWhatFitsSaysSoAndAsksBeforeDroppingTheRest) {
  QByteArray rows;
  // StartByte equals the index in the file, so grid row 223 must hold 222, the last rule that
  // fits.
  for (int i = 0; i < 256; ++i) rows += "<row Enable=\"N\" StartByte=\"" + QByteArray::number(i) + "\"/>";
  const QByteArray file = "<LoRaWAN_Set_Access><LoRaWAN_Uplink>" + rows +
                          "</LoRaWAN_Uplink><LoRaWAN_Downlink/></LoRaWAN_Set_Access>";
  writeFileBytes(File_LoRaWAN_SetAccess, file);
  writeParGen("51", "VARIABLE");
  // FormShow is called directly because show() expects no message, and here the warning is what is
  // tested.
  page.FormShow();
  EXPECT_EQ(
      messages.onlyText(),
      QStringLiteral("The file holds more rows than the table: the rows beyond the table are not shown."));
  EXPECT_EQ(messages.messages()[0].kind, platform::MsgKind::Warning);
  EXPECT_EQ(page.ACG_LoRa_Uplink->rowCount(), 224);
  EXPECT_EQ(cell(page.ACG_LoRa_Uplink, "StartByte", 223), QStringLiteral("222"));

  messages.clear();
  // Saving would lose 256 - 223 = 33 rules, so the page asks first. No must leave both the page
  // open and the file untouched.
  messages.answer(MsgAnswer::No);
  page.Btn_OKClick();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("The rows of the file beyond the table will not be saved. "
                                                "Do you want to save without them?"));
  EXPECT_EQ(messages.messages()[0].kind, platform::MsgKind::Confirmation);
  EXPECT_EQ(page.modalResult(), ModalResult::None);
  EXPECT_EQ(readFileBytes(File_LoRaWAN_SetAccess), file);

  messages.clear();
  page.Btn_OKClick();  // Yes
  EXPECT_EQ(page.modalResult(), ModalResult::Ok);
  // Only the rules in the grid are written, so the file now has 223 rows.
  EXPECT_EQ(readFileBytes(File_LoRaWAN_SetAccess).count("<row "), 223);
}

TEST_F(LoRaRules, RowButtonsActOnTheShownTabAndARowOfTheOtherGridCannotBePasted) {
  show();
  setRow(page.ACG_LoRa_Downlink, 3,
         {{"Enable", "Y"}, {"StartByte", "8"}, {"NumByte", "2"}, {"Mnemonic", "Relay"}});
  page.PC_LoRa->setCurrentWidget(page.TS_LoRa_Downlink);
  // The column comes first and the row second, as in cell(); this selects row 3, which is copied
  // and then pasted into row 1.
  page.ACG_LoRa_Downlink->setCurrentCell(2, 3);
  page.Btn_CopyRowClick();
  page.ACG_LoRa_Downlink->setCurrentCell(2, 1);
  page.Btn_PasteRowClick();
  EXPECT_EQ(cell(page.ACG_LoRa_Downlink, "Mnemonic", 1), QStringLiteral("Relay"));

  page.PC_LoRa->setCurrentWidget(page.TS_LoRa_Uplink);
  page.ACG_LoRa_Uplink->setCurrentCell(2, 4);
  // A row has been copied, but from the downlink grid, whose columns differ. For the uplink grid
  // it does not count as a valid row.
  page.Btn_PasteRowClick();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Error!!! Copy a valid row before Paste it"));

  messages.clear();
  page.ACG_LoRa_Uplink->setCurrentCell(3, 4);
  // The answer No keeps the row; only the question and the row number it names are tested.
  messages.answer(MsgAnswer::No);
  page.Btn_DelRowClick();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Are you sure to delete the Row number 4"));

  setCell(page.ACG_LoRa_Uplink, "StartByte", 4, QStringLiteral("9"));
  // A fresh row with Enable Y takes the place of row 4, and the former row 4 with its StartByte 9
  // moves down to row 5.
  page.Btn_InsRowClick();
  EXPECT_EQ(cell(page.ACG_LoRa_Uplink, "Enable", 4), QStringLiteral("Y"));
  EXPECT_TRUE(cell(page.ACG_LoRa_Uplink, "StartByte", 4).isEmpty());
  EXPECT_EQ(cell(page.ACG_LoRa_Uplink, "StartByte", 5), QStringLiteral("9"));
}

// The fixed mode hides FPort, which comes before Mnemonic. If headers or hints were assigned by
// visible position, Mnemonic would get those of its neighbour.
TEST_F(LoRaRules, HeadersAndHintsFollowTheRealColumnWhateverIsHidden) {
  show();
  EXPECT_EQ(page.windowTitle(), QStringLiteral("Set LoRaWAN Access"));
  EXPECT_EQ(page.PC_LoRa->tabText(1), QStringLiteral("LoRaWAN Downlink"));
  EXPECT_EQ(cell(page.ACG_LoRa_Uplink, "FPort", 0), QStringLiteral("FPort"));
  EXPECT_EQ(cell(page.ACG_LoRa_Uplink, "Mnemonic", 0), QStringLiteral("Mnemonic"));
  EXPECT_EQ(page.ACG_LoRa_Uplink->headerHint(page.ACG_LoRa_Uplink.sheet().column("Mnemonic")),
            QStringLiteral("Insert a description of the LoRaWAN Uplink Rule"));
  EXPECT_EQ(page.ACG_LoRa_Downlink->headerHint(page.ACG_LoRa_Downlink.sheet().column("FPort")),
            QStringLiteral("Port Field (1-223)"));
  // Column 0 holds the row labels and has no hint.
  EXPECT_TRUE(page.ACG_LoRa_Uplink->headerHint(0).isEmpty());
  EXPECT_EQ(page.Btn_PasteRow->toolTip(), QStringLiteral("Paste the Copied Fields in the Selected Row"));
  EXPECT_EQ(page.ACG_LoRa_Downlink->columnWidth(page.ACG_LoRa_Downlink.sheet().column("Mnemonic")), 550);
}
