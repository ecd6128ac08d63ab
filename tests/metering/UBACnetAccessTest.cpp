/*
 * Drives the page that edits BACnet read and write rules: a test fills grid rows starting from a
 * rule that passes, changes a few cells, presses OK and compares the message shown. ClientRules
 * points two global file names into a temporary folder, and its show() writes the network kind to
 * disk before the page opens, because the kind decides the address column and its checks.
 * ClientImport builds on it with prepared answers for the file dialog and the import dialog, which
 * must be set before the import button is clicked. Its tests follow a public example file into
 * both grids.
 */
#include <gtest/gtest.h>

#include <QFileInfo>

#include "Controls.h"
#include "MeteringForms.h"
#include "RulePageTesting.h"
#include "UBACnetAccess.h"
#include "UComon.h"
#include "UImportEDEFile.h"

namespace {
// The page is declared last, so it is built after the texts, the folder and the recorder and
// destroyed before them.
struct ClientRules : ::testing::Test {
  DefaultTextTable texts{kMeteringForms};
  TempBaseDir dir;
  MessageRecorder messages;
  TFBACnetAccess page;

  void SetUp() override {
    // These names are globals that the page reads. Only the names are set here; neither file
    // exists until a test or the page writes it.
    File_ParGen = dir.file(QStringLiteral("ParGen.xml"));
    File_BACnet_Master_Access = dir.file(QStringLiteral("BACnet_Master_Access.xml"));
  }
  void TearDown() override {
    // The folder disappears with the fixture, so the globals are emptied to keep a later test from
    // pointing into a deleted folder.
    File_ParGen.clear();
    File_BACnet_Master_Access.clear();
  }
  // Writes the kind first, because the page takes it from this file when it is shown. A test can
  // call this repeatedly to switch the kind on the same page object.
  void show(int kind = 0) {
    writeFileBytes(File_ParGen, "<Par_Gen><BACnet_Master_Type>" + QByteArray::number(kind) +
                                    "</BACnet_Master_Type></Par_Gen>");
    showPage(page, messages);
  }
  // The leading :: is needed: inside the class the member's own name hides the shared helper, and
  // the call with two arguments would not compile. An empty result means that OK had nothing to
  // report.
  QString pressOk() { return ::pressOk(page, messages); }
  // A rule of each grid that passes every check.
  static NamedCells readRule() {
    // Names all 18 columns a read row is saved with. Filling row 1 from it therefore replaces what
    // an earlier accepted case may have saved there.
    return {{"Enable", "Y"},
            {"IP_Address_Slave_ID", "192.168.0.10"},
            {"Object_Type", "Analog Input"},
            {"Instance", "1"},
            {"Property", "Present Value (85)"},
            {"NumByte", "4"},
            {"Enable_Destination", "N"},
            {"Destination_Network", ""},
            {"Destination_Length", ""},
            {"Destination_Address", ""},
            {"PollTime", "1000"},
            {"MaxError", "0"},
            {"Position", "0"},
            {"StartBit", "0"},
            {"Swap", "N"},
            {"FloatToInt", "N"},
            {"MultiplicationFactor", ""},
            {"Mnemonic", "T"}};
  }
  // Has Data_Type, Priority, OnChange and OnTimer beyond the read columns, and IntToFloat in place
  // of FloatToInt. "Real" has to go with "Analog Output": a known object type fixes the data type
  // it accepts.
  static NamedCells writeRule() {
    return {{"Enable", "Y"},
            {"IP_Address_Slave_ID", "192.168.0.10"},
            {"Object_Type", "Analog Output"},
            {"Data_Type", "Real"},
            {"Instance", "1"},
            {"Property", "Present Value (85)"},
            {"Priority", "0"},
            {"NumByte", "4"},
            {"Enable_Destination", "N"},
            {"Destination_Network", ""},
            {"Destination_Length", ""},
            {"Destination_Address", ""},
            {"OnChange", "N"},
            {"OnTimer", "N"},
            {"PollTime", "1000"},
            {"MaxError", "0"},
            {"Position", "0"},
            {"StartBit", "0"},
            {"Swap", "N"},
            {"IntToFloat", "N"},
            {"MultiplicationFactor", ""},
            {"Mnemonic", "V"}};
  }
};
}  // namespace

TEST_F(ClientRules, ReadRuleChecks) {
  const QString prefix = QStringLiteral("Error in Read, row 1");
  // Object types match whatever their case and outer blanks, and may also be plain numbers: 128
  // passes, 1024 does not. The property is judged together with the type, so "Units (117)" suits
  // an Analog Input but not a Binary Input. A numeric property passes at 512 and fails at 511. The
  // factor counts only when the conversion flag is on, where "y" works like "Y" and a comma serves
  // as the decimal sign.
  const struct {
    NamedCells changes;
    const char* error;
  } cases[] = {
      {{}, ""},
      {{{"IP_Address_Slave_ID", "192.168.0"}}, "!! IP Address is not correct"},
      {{{"Object_Type", "Analog"}}, "!! Object Type is not correct. Select one from the list"},
      {{{"Object_Type", " multi-state input "}, {"Property", "Number of States (74)"}}, ""},
      {{{"Object_Type", "128"}}, ""},
      {{{"Object_Type", "1024"}}, "!! Object Type is not correct. Select one from the list"},
      {{{"Instance", "4294967295"}}, ""},
      {{{"Instance", "4294967296"}}, "!! Instance must be between 0 and 4294967295"},
      {{{"Instance", "-1"}}, "!! Instance must be between 0 and 4294967295"},
      {{{"Instance", ""}}, "!! Instance must be between 0 and 4294967295"},
      {{{"Property", "Units (117)"}}, ""},
      {{{"Object_Type", "Binary Input"}, {"Property", "Units (117)"}},
       "!! Property is not correct. Select one from the list"},
      {{{"Property", "Scale (187)"}}, "!! Property is not correct. Select one from the list"},
      {{{"Property", "512"}}, ""},
      {{{"Property", "511"}}, "!! Property is not correct. Select one from the list"},
      {{{"NumByte", "256"}}, "!! NByte must be between 0 and 255"},
      {{{"PollTime", "100000001"}}, "!! Poll Time must be between 0 and 100000000 ms"},
      {{{"MaxError", "65535"}}, ""},
      {{{"MaxError", "65536"}}, "!! Max Err must be between 0 and 655535"},
      {{{"FloatToInt", "Y"}, {"MultiplicationFactor", "1.5"}}, ""},
      {{{"FloatToInt", "Y"}, {"MultiplicationFactor", "1,5"}}, ""},
      {{{"FloatToInt", "y"}, {"MultiplicationFactor", "x"}}, "!! Molt. Factor must be a valid Float"},
      {{{"FloatToInt", "N"}, {"MultiplicationFactor", "x"}}, ""},
  };
  for (const auto& c : cases) {
    show();
    // Starts from the passing rule and changes only the cells of this case, so an error can be put
    // down to them alone.
    setRow(page.ACG1, 1, readRule().with(c.changes));
    // A passing case expects an entirely empty text, so the prefix is added only where there is an
    // error.
    const QString expected = *c.error ? prefix + QString::fromUtf8(c.error) : QString();
    EXPECT_EQ(pressOk(), expected) << cell(page.ACG1, "Object_Type", 1).toStdString() << " " << c.error;
  }
}

TEST_F(ClientRules, WriteRuleChecks) {
  const QString prefix = QStringLiteral("Error in Write, row 1");
  // The data type is checked against the object type: "Positive Integer Value" wants an unsigned
  // integer while the base rule has "Real". With property 600 a Life Safety Point passes although
  // its type was refused before. The data type also sets the largest NByte, 1 for Boolean and 4
  // for Real. The poll time counts only while OnTimer is on, so -1 passes with "N".
  const struct {
    NamedCells changes;
    const char* error;
  } cases[] = {
      {{}, ""},
      {{{"Object_Type", "Analog Input"}}, "!! Object Type is not correct. Select one from the list"},
      {{{"Object_Type", "Positive Integer Value"}},
       "!! Data Type is not correct. Aspected Data Type is Unsigned Int"},
      {{{"Object_Type", "Life Safety Point"}}, "!! Data Type is not correct"},
      {{{"Object_Type", "Life Safety Point"}, {"Property", "600"}}, ""},
      {{{"Object_Type", "300"}, {"Data_Type", "Octet String"}}, ""},
      {{{"Property", "Units (117)"}}, "!! Property is not correct. Select one from the list"},
      {{{"Priority", "17"}}, "!! Priority must be between 0 and 16"},
      {{{"Object_Type", "Binary Output"}, {"Data_Type", "Boolean"}, {"Property", "600"}, {"NumByte", "0"}},
       ""},
      {{{"Object_Type", "Binary Output"}, {"Data_Type", "Boolean"}, {"Property", "600"}, {"NumByte", "1"}},
       ""},
      {{{"Object_Type", "Binary Output"}, {"Data_Type", "Boolean"}, {"Property", "600"}, {"NumByte", "2"}},
       "!! NByte must be between 0 and 1"},
      {{{"NumByte", "5"}}, "!! NByte must be between 0 and 4"},
      {{{"OnTimer", "Y"}, {"PollTime", "-1"}}, "!! Poll Time must be between 0 and 100000000"},
      {{{"OnTimer", "N"}, {"PollTime", "-1"}}, ""},
      {{{"MaxError", "65536"}}, "!! Max Err must be between 0 and 655535"},
      {{{"IntToFloat", "Y"}, {"MultiplicationFactor", ""}}, "!! Molt. Factor must be a valid Float"},
  };
  for (const auto& c : cases) {
    show();
    setRow(page.ACG2, 1, writeRule().with(c.changes));
    const QString expected = *c.error ? prefix + QString::fromUtf8(c.error) : QString();
    EXPECT_EQ(pressOk(), expected) << c.error;
  }
}

TEST_F(ClientRules, DestinationForms) {
  // The length decides how the address is read. 1 takes a number up to 255, and 2 takes one from 1
  // to 65535. 6 takes an IP address with its port, 4 + 2 bytes. "m3" takes exactly three bytes
  // separated by commas. In "10,20,30,300" there is both a byte too many and a byte out of range,
  // and the range is what gets reported.
  const struct {
    const char* length;
    const char* address;
    const char* error;
  } cases[] = {
      {"1", "255", ""},
      {"1", "256", "!! Destination Address must be between 0 and 255"},
      {"2", "0", "!! Destination Address must be between 1 and 65535"},
      {"2", "65535", ""},
      {"6", "192.168.0.15:47808", ""},
      {"6", "192.168.0.15",
       "!! Destination Address must be in correct form, IP Address plus Port (ex. 192.168.0.15:47808)"},
      {"3", "1", "!! Destination Lenght must be 1 or 2 or 6"},
      {" m3 ", "10,20,30", ""},
      {"m3", "10, 20, 30", ""},
      {"m3", "10,20", "!! Destination Address has too few bytes"},
      {"m3", "10,20,30,40", "!! Destination Address has too many bytes"},
      {"m3", "10,300", "!! Bytes of Destination Address must be between 0 and 255"},
      {"m3", "10,20,30,300", "!! Bytes of Destination Address must be between 0 and 255"},
      {"m3", " ", "!! Destination Address has too few bytes"},
      {"M9", "1", "!! Destination Length is Wrong, choose one in List"},
      {"X", "1", "!! Destination Length is Wrong, choose one in List"},
  };
  for (const auto& c : cases) {
    show();
    // Network 5 is valid, so only the length and the address of the case can cause an error.
    setRow(page.ACG1, 1,
           readRule().with({{"Enable_Destination", "Y"},
                            {"Destination_Network", "5"},
                            {"Destination_Length", c.length},
                            {"Destination_Address", c.address}}));
    const QString expected =
        *c.error ? QStringLiteral("Error in Read, row 1") + QString::fromUtf8(c.error) : QString();
    EXPECT_EQ(pressOk(), expected) << c.length << " " << c.address;
  }
  // The write grid runs the same kind of check. A small "y" is enough to switch the destination
  // on, and network 0 lies just below the range.
  show();
  setRow(page.ACG2, 1,
         writeRule().with({{"Enable_Destination", "y"},
                           {"Destination_Network", "0"},
                           {"Destination_Length", "1"},
                           {"Destination_Address", "1"}}));
  EXPECT_EQ(pressOk(),
            QStringLiteral("Error in Write, row 1!! Destination Network must be between 1 and 65535"));
}

TEST_F(ClientRules, NetworkKindDecidesTheAddressColumnAndTheKey) {
  // Kind 1 addresses devices by number. The same column serves both grids under the heading "Slave
  // ID", and 255 is one above its limit.
  show(1);
  EXPECT_EQ(cell(page.ACG1, "IP_Address_Slave_ID", 0), QStringLiteral("Slave ID"));
  EXPECT_EQ(cell(page.ACG2, "IP_Address_Slave_ID", 0), QStringLiteral("Slave ID"));
  setRow(page.ACG1, 1, readRule().with({{"IP_Address_Slave_ID", "255"}}));
  EXPECT_EQ(pressOk(), QStringLiteral("Error in Read, row 1!! Slave ID must be between 0 and 254"));

  // Kind 5 hides the address column, so an empty address is no error. The end of the rules is then
  // found by the Object Type instead.
  show(5);
  EXPECT_TRUE(page.ACG1->isColumnHidden(page.ACG1.sheet().column("IP_Address_Slave_ID")));
  EXPECT_TRUE(page.ACG2->isColumnHidden(page.ACG2.sheet().column("IP_Address_Slave_ID")));
  setRow(page.ACG1, 1, readRule().with({{"IP_Address_Slave_ID", ""}}));
  // Row 2 is left empty, so the rules end there. The "x" in row 3 would fail the Instance check if
  // that row were still examined.
  setRow(page.ACG1, 3, readRule().with({{"Instance", "x"}}));  // after a row without an Object Type
  messages.clear();
  // OK is clicked directly because the kind of message matters here: a question and not an error.
  // The dialog still closes with OK.
  page.Btn_OKClick();
  ASSERT_EQ(messages.messages().size(), 1u) << "only the question about the rows after the end";
  EXPECT_EQ(messages.messages()[0].kind, platform::MsgKind::Confirmation);
  EXPECT_EQ(page.modalResult(), platform::ModalResult::Ok);
  EXPECT_EQ(page.App_BACnet_Type, 5);

  // Returning to kind 0 on the same page object shows that the hidden column and its heading are
  // restored, not just set once.
  show(0);
  EXPECT_FALSE(page.ACG1->isColumnHidden(page.ACG1.sheet().column("IP_Address_Slave_ID")));
  EXPECT_EQ(cell(page.ACG1, "IP_Address_Slave_ID", 0), QStringLiteral("IP Address"));
  // The empty Instance in all three rows would fail the check. "N", a small "y" and an empty cell
  // each keep it from running, although other flags of a rule do accept the small letter.
  setRow(page.ACG1, 1, readRule().with({{"Enable", "N"}, {"Object_Type", ""}, {"Instance", ""}}));
  setRow(page.ACG1, 2, readRule().with({{"Enable", "y"}, {"Instance", ""}}));
  setRow(page.ACG1, 3, readRule().with({{"Enable", ""}, {"Instance", ""}}));
  EXPECT_EQ(pressOk(), QString()) << "rules not enabled with exactly Y are not checked";
}

TEST_F(ClientRules, WithoutTheNetworkKindThePageSaysSoAndWorksAsBacnetIp) {
  // Calls FormShow directly, because show() would create the file whose absence is tested here.
  page.FormShow();
  EXPECT_EQ(messages.onlyText(),
            QStringLiteral("Select the BACnet Type in the \"Set Communication\" section"));
  EXPECT_EQ(page.App_BACnet_Type, 0);
  messages.clear();
  // The entry now exists but is not a number. That also gives kind 0, this time without a message:
  // only a missing choice is reported.
  writeFileBytes(File_ParGen, "<Par_Gen><BACnet_Master_Type>x</BACnet_Master_Type></Par_Gen>");
  page.FormShow();
  EXPECT_TRUE(messages.messages().empty());
  EXPECT_EQ(page.App_BACnet_Type, 0);
}

TEST_F(ClientRules, LoadsMissingAttributesWithTheirDefaultsAndSavesTheCellsAsTheyStand) {
  // The row leaves out most attributes, has one that is empty and one with outer blanks, and the
  // whole write group is absent. Flags that are absent get "Y" or "N"; the other absent ones
  // become empty cells.
  writeFileBytes(File_BACnet_Master_Access,
                 "<BACnet_Master_Access><BACnet_Read>"
                 "<row IP_Address_Slave_ID=\"10.0.0.1\" Swap=\"\" Mnemonic=\" a \"/>"
                 "</BACnet_Read></BACnet_Master_Access><!--SW_VERSION = 1.006-->");
  show();
  EXPECT_EQ(cell(page.ACG1, "Enable", 1), QStringLiteral("Y"));
  EXPECT_EQ(cell(page.ACG1, "Enable_Destination", 1), QStringLiteral("N"));
  EXPECT_TRUE(cell(page.ACG1, "Swap", 1).isEmpty()) << "a present but empty attribute stays empty";
  EXPECT_EQ(cell(page.ACG1, "FloatToInt", 1), QStringLiteral("N"));
  // The "Y" is no sign of a rule, since empty rows show it too. The save below writes the write
  // group without a row.
  EXPECT_EQ(cell(page.ACG2, "Enable", 1), QStringLiteral("Y")) << "the missing write group loads no rules";
  // The rule has no Object Type or Instance and would fail if it were enabled. With "N" the checks
  // pass it over and it can be saved.
  setCell(page.ACG1, "Enable", 1, QStringLiteral("N"));
  EXPECT_EQ(pressOk(), QString());
  EXPECT_EQ(
      readFileBytes(File_BACnet_Master_Access).replace("\n", "").replace("  ", ""),
      QByteArray(
          "<BACnet_Master_Access><BACnet_Read>"
          "<row Enable=\"N\" IP_Address_Slave_ID=\"10.0.0.1\" Object_Type=\"\" Instance=\"\" Property=\"\" "
          "NumByte=\"\" Enable_Destination=\"N\" Destination_Network=\"\" Destination_Length=\"\" "
          "Destination_Address=\"\" PollTime=\"\" MaxError=\"\" Position=\"\" StartBit=\"\" Swap=\"\" "
          "FloatToInt=\"N\" MultiplicationFactor=\"\" Mnemonic=\" a \"/>"
          "</BACnet_Read><BACnet_Write/></BACnet_Master_Access><!--SW_VERSION = 1.006-->"));
}

TEST_F(ClientRules, NByteHintOfReadRules) {
  show();
  // The hint needs a known pair of type and property: 117 gives "4" for an Analog Input and
  // nothing for a Binary Input. Letter case does not matter, and a number in place of either name
  // gives no hint.
  const struct {
    const char* type;
    const char* property;
    const char* hint;
  } cases[] = {
      {"Analog Value", "Present Value (85)", ""},
      {"Binary Input", "Present Value (85)", "1"},
      {"Large Analog Value", "present value (85)", "8"},
      {"Analog Input", "Units (117)", "4"},
      {"Binary Input", "Units (117)", ""},
      {"Accumulator", "PreScale (185)", "5"},
      {"Analog Input", "Object Type (79)", "2"},
      {"Analog Input", "600", ""},
      {"200", "Present Value (85)", ""},
      {"", "Present Value (85)", ""},
  };
  for (const auto& c : cases) {
    // Works on row 2, which holds no rule: the hint follows the two cells as they stand, without a
    // check or a save.
    setCell(page.ACG1, "Object_Type", 2, QString::fromLatin1(c.type));
    setCell(page.ACG1, "Property", 2, QString::fromLatin1(c.property));
    EXPECT_EQ(page.ACG1->cellHint(page.ACG1.sheet().column("NumByte"), 2), QString::fromLatin1(c.hint))
        << c.type << " " << c.property;
  }
  EXPECT_TRUE(page.ACG1->cellHint(page.ACG1.sheet().column("Property"), 2).isEmpty())
      << "only the NByte cell";
  // The write grid offers no hint for a pair of known names.
  setCell(page.ACG2, "Object_Type", 2, QStringLiteral("Analog Output"));
  setCell(page.ACG2, "Property", 2, QStringLiteral("Present Value (85)"));
  EXPECT_TRUE(page.ACG2->cellHint(page.ACG2.sheet().column("NumByte"), 2).isEmpty());
}

namespace {
// The import dialog and both answering helpers live as long as the test, so the page's pointer to
// the dialog stays valid through each click.
struct ClientImport : ClientRules {
  TFImportEDEFile dialog;
  FileDialogRecorder dialogs;
  FormAnswerer answers;
  void SetUp() override {
    SKIP_WITHOUT_CORPORA();
    ClientRules::SetUp();
    // The page opens the import dialog through this pointer, so it has to be set before the import
    // button is clicked.
    page.FImportEDEFile = &dialog;
    // A global that outlives a test and is not reset by TearDown. The cancel test relies on
    // finding it empty.
    Last_EDE_Dir.clear();
  }
  void import(const QString& file, const QString& address,
              const std::function<void(TFImportEDEFile&)>& choose = {}) {
    // Both answers are prepared before the click, because the file dialog and the import dialog
    // run inside it.
    dialogs.answer(file);
    // Captures by value, so the stored function keeps its own copies of the address and of the
    // choice. The choice runs before OK and can still change which objects are selected.
    answers.answerAs<TFImportEDEFile>([=](TFImportEDEFile& d) {
      d.E_ID_IP->setText(address);
      if (choose) choose(d);
      d.Btn_OKClick();
      return d.modalResult();
    });
    page.Btn_Import_CSVClick();
  }
  static QString example() { return corporaPath(QStringLiteral("ede/EDE_2_2_example_EDE.csv")); }
  static QStringList column(const SheetGrid& grid, const char* name, int rows) {
    QStringList cells;
    for (int r = 1; r <= rows; ++r) cells << cell(grid, name, r);
    return cells;
  }
};
}  // namespace

TEST_F(ClientImport, PublicExampleBecomesSixReadRulesAndOneWriteRule) {
  show();
  import(example(), QStringLiteral("192.168.0.20"));
  EXPECT_EQ(dialogs.onlyRequest().filter, QStringLiteral("BACnet EDE File (*.csv)|*.csv"));
  // Each position is the previous one plus the previous size: 0, 4 and 8 for three objects of 4
  // bytes, 12 for the Binary Input of 1 byte, then 13, and 13 + 4 = 17. The empty seventh cell
  // shows that the list ends there.
  EXPECT_EQ(column(page.ACG1, "Position", 7), QStringList({"0", "4", "8", "12", "13", "17", ""}));
  EXPECT_EQ(column(page.ACG1, "Object_Type", 6),
            QStringList({"Analog Input", "Analog Output", "Analog Value", "Binary Input",
                         "Multi-State Output", "Analog Input"}));
  EXPECT_TRUE(onlyCells(page.ACG1, 1,
                        {{"Enable", "Y"},
                         {"IP_Address_Slave_ID", "192.168.0.20"},
                         {"Object_Type", "Analog Input"},
                         {"Instance", "4123"},
                         {"Property", "Present Value (85)"},
                         {"NumByte", "4"},
                         {"Enable_Destination", "N"},
                         {"PollTime", "1000"},
                         {"MaxError", "0"},
                         {"Position", "0"},
                         {"StartBit", "0"},
                         {"Swap", "N"},
                         {"Mnemonic", "RoomTemperature - This is a Room Temperature"}}));
  // Only the Analog Output becomes a write rule, and it is also read rule 2. Positions in this
  // grid are counted separately, so it starts at 0 here although the read rule sits at 4.
  EXPECT_TRUE(onlyCells(page.ACG2, 1,
                        {{"Enable", "Y"},
                         {"IP_Address_Slave_ID", "192.168.0.20"},
                         {"Object_Type", "Analog Output"},
                         {"Data_Type", "Real"},
                         {"Instance", "1234"},
                         {"Property", "Present Value (85)"},
                         {"Priority", "0"},
                         {"NumByte", "4"},
                         {"Enable_Destination", "N"},
                         {"OnChange", "N"},
                         {"OnTimer", "N"},
                         {"PollTime", "1000"},
                         {"MaxError", "0"},
                         {"Position", "0"},
                         {"StartBit", "0"},
                         {"Swap", "N"},
                         {"Mnemonic", "Damper - Damper in Duct 2"}}));
  EXPECT_TRUE(cell(page.ACG2, "IP_Address_Slave_ID", 2).isEmpty());
  EXPECT_EQ(Last_EDE_Dir, QFileInfo(example()).absolutePath());
  // The imported cells have to satisfy the same checks as typed ones, or the user could not leave
  // the page with OK.
  EXPECT_EQ(pressOk(), QString()) << "imported rules pass the checks";
}

TEST_F(ClientImport, AppendsAfterTheRulesOnThePage) {
  show();
  // Occupies bytes 0 to 8: 4 + 4 + 1. The imported object must therefore land in row 4 at position
  // 9.
  setRow(page.ACG1, 1, readRule().with({{"NumByte", "4"}, {"Position", "0"}}));
  setRow(page.ACG1, 2, readRule().with({{"NumByte", "4"}, {"Position", "4"}}));
  setRow(page.ACG1, 3, readRule().with({{"NumByte", "1"}, {"Position", "8"}}));
  import(example(), QStringLiteral("10.0.0.1"), [](TFImportEDEFile& d) {
    d.Btn_Unselect_AllClick();
  // Index 3 is the fourth object of the example, the Binary Input. With all others unselected, the
  // rows after it and the write grid stay empty.
  d.List_EDE_Var[3].import = true;
});
EXPECT_EQ(cell(page.ACG1, "Object_Type", 4), QStringLiteral("Binary Input"));
EXPECT_EQ(cell(page.ACG1, "Position", 4), QStringLiteral("9"));
EXPECT_TRUE(cell(page.ACG1, "IP_Address_Slave_ID", 5).isEmpty());
EXPECT_TRUE(cell(page.ACG2, "IP_Address_Slave_ID", 1).isEmpty());
}

TEST_F(ClientImport, KindOtherFindsTheFreeRowByObjectType) {
  show(7);
  // The address is empty on purpose: judged by it, row 1 would look free and the import would
  // overwrite the rule. The next position is 100 + 4 = 104.
  setRow(page.ACG1, 1, readRule().with({{"IP_Address_Slave_ID", ""}, {"NumByte", "4"}, {"Position", "100"}}));
  import(example(), QString(), [](TFImportEDEFile& d) {
    d.Btn_Unselect_AllClick();
  d.List_EDE_Var[0].import = true;
});
EXPECT_EQ(cell(page.ACG1, "Position", 1), QStringLiteral("100")) << "the rule is kept";
EXPECT_EQ(cell(page.ACG1, "Object_Type", 2), QStringLiteral("Analog Input"));
EXPECT_EQ(cell(page.ACG1, "Position", 2), QStringLiteral("104"));
}

TEST_F(ClientImport, ObjectsThatDoNotFitAreLeftOutWithOneError) {
  show();
  // Fills 510 rows of 2 bytes, the last ending at 1018 + 2 = 1020. Row 1 is then moved so that it
  // ends later than all of them.
  for (int r = 1; r <= 510; ++r)
    setRow(page.ACG1, r, readRule().with({{"NumByte", "2"}, {"Position", QString::number(2 * (r - 1))}}));
  setRow(page.ACG1, 1, readRule().with({{"NumByte", "4"}, {"Position", "1430"}}));  // ends at 1434
  import(example(), QStringLiteral("10.0.0.1"));
  EXPECT_EQ(messages.onlyText(),
            QStringLiteral("Error!! Not all the objects could be imported: no room left"));
  EXPECT_EQ(cell(page.ACG1, "Object_Type", 511), QStringLiteral("Analog Input"));
  // The import continues after the highest end, 1434, and not after the end of the last row, 1020.
  EXPECT_EQ(cell(page.ACG1, "Position", 511), QStringLiteral("1434"));
  EXPECT_EQ(cell(page.ACG1, "Object_Type", 512), QStringLiteral("Binary Input"))
      << "the next one that fits: 1 byte";
  // From 1438 another object of 4 bytes would end at 1442 and is left out. The search goes on, and
  // the single byte ending at 1439 still fits.
  EXPECT_EQ(cell(page.ACG1, "Position", 512), QStringLiteral("1438"));
  EXPECT_EQ(cell(page.ACG2, "Object_Type", 1), QStringLiteral("Analog Output")) << "the write grid has room";
}

TEST_F(ClientImport, CancelledDialogsChangeNothingButTheFolderIsKept) {
  show();
  // Cancelling the file dialog stops before a file is known, so no folder is remembered.
  dialogs.cancel();
  page.Btn_Import_CSVClick();
  EXPECT_TRUE(Last_EDE_Dir.isEmpty());
  dialogs.answer(example());
  // Here a file was chosen and only the second dialog is cancelled: no rule is added, but the
  // folder is already stored.
  answers.answer([](platform::Form&) { return platform::ModalResult::Cancel; });
  page.Btn_Import_CSVClick();
  EXPECT_TRUE(cell(page.ACG1, "IP_Address_Slave_ID", 1).isEmpty());
  EXPECT_EQ(Last_EDE_Dir, QFileInfo(example()).absolutePath());
  // The count of shown dialogs stays at 1 from the step before. The folder moves on even though
  // the file does not exist.
  dialogs.answer(dir.file(QStringLiteral("gone.csv")));
  page.Btn_Import_CSVClick();
  EXPECT_EQ(answers.shown().size(), 1u) << "a file that is gone shows no dialog";
  EXPECT_EQ(Last_EDE_Dir, dir.path());
  dialogs.cancel();
  page.Btn_Import_CSVClick();
  // The remembered folder is where the next file dialog opens, even after a failed attempt.
  EXPECT_EQ(dialogs.requests().back().initialFolder, dir.path());
}
