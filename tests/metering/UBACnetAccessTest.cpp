#include <gtest/gtest.h>

#include <QFileInfo>

#include "Controls.h"
#include "MeteringForms.h"
#include "RulePageTesting.h"
#include "UBACnetAccess.h"
#include "UComon.h"
#include "UImportEDEFile.h"

namespace {
struct ClientRules : ::testing::Test {
  DefaultTextTable texts{kMeteringForms};
  TempBaseDir dir;
  MessageRecorder messages;
  TFBACnetAccess page;

  void SetUp() override {
    File_ParGen = dir.file(QStringLiteral("ParGen.xml"));
    File_BACnet_Master_Access = dir.file(QStringLiteral("BACnet_Master_Access.xml"));
  }
  void TearDown() override {
    File_ParGen.clear();
    File_BACnet_Master_Access.clear();
  }
  void show(int kind = 0) {
    writeFileBytes(File_ParGen, "<Par_Gen><BACnet_Master_Type>" + QByteArray::number(kind) +
                                    "</BACnet_Master_Type></Par_Gen>");
    showPage(page, messages);
  }
  QString pressOk() { return ::pressOk(page, messages); }
  // A read rule that passes every check; `changes` replace cells by column (1 based).
  QStringList readRule() const {
    return {"Y",
            "192.168.0.10",
            "Analog Input",
            "1",
            "Present Value (85)",
            "4",
            "N",
            "",
            "",
            "",
            "1000",
            "0",
            "0",
            "0",
            "N",
            "N",
            "",
            "T"};
  }
  QStringList writeRule() const {
    return {"Y",
            "192.168.0.10",
            "Analog Output",
            "Real",
            "1",
            "Present Value (85)",
            "0",
            "4",
            "N",
            "",
            "",
            "",
            "N",
            "N",
            "1000",
            "0",
            "0",
            "0",
            "N",
            "N",
            "",
            "V"};
  }
  static QStringList with(QStringList rule, std::initializer_list<std::pair<int, const char*>> changes) {
    for (const auto& [column, text] : changes) rule[column - 1] = QString::fromUtf8(text);
    return rule;
  }
};
}  // namespace

TEST_F(ClientRules, ReadRuleChecks) {
  const QString prefix = QStringLiteral("Error in Read, row 1");
  const struct {
    std::initializer_list<std::pair<int, const char*>> changes;
    const char* error;
  } cases[] = {
      {{}, ""},
      {{{2, "192.168.0"}}, "!! IP Address is not correct"},
      {{{3, "Analog"}}, "!! Object Type is not correct. Select one from the list"},
      {{{3, " multi-state input "}, {5, "Number of States (74)"}}, ""},
      {{{3, "128"}}, ""},
      {{{3, "1024"}}, "!! Object Type is not correct. Select one from the list"},
      {{{4, "4294967295"}}, ""},
      {{{4, "4294967296"}}, "!! Instance must be between 0 and 4294967295"},
      {{{4, "-1"}}, "!! Instance must be between 0 and 4294967295"},
      {{{4, ""}}, "!! Instance must be between 0 and 4294967295"},
      {{{5, "Units (117)"}}, ""},
      {{{3, "Binary Input"}, {5, "Units (117)"}}, "!! Property is not correct. Select one from the list"},
      {{{5, "Scale (187)"}}, "!! Property is not correct. Select one from the list"},
      {{{5, "512"}}, ""},
      {{{5, "511"}}, "!! Property is not correct. Select one from the list"},
      {{{6, "256"}}, "!! NByte must be between 0 and 255"},
      {{{11, "100000001"}}, "!! Poll Time must be between 0 and 100000000 ms"},
      {{{12, "65535"}}, ""},
      {{{12, "65536"}}, "!! Max Err must be between 0 and 655535"},
      {{{16, "Y"}, {17, "1.5"}}, ""},
      {{{16, "Y"}, {17, "1,5"}}, ""},
      {{{16, "y"}, {17, "x"}}, "!! Molt. Factor must be a valid Float"},
      {{{16, "N"}, {17, "x"}}, ""},
  };
  for (const auto& c : cases) {
    show();
    setRow(page.ACG1, 1, with(readRule(), c.changes));
    const QString expected = *c.error ? prefix + QString::fromUtf8(c.error) : QString();
    EXPECT_EQ(pressOk(), expected) << page.ACG1->cell(3, 1).toStdString() << " " << c.error;
  }
}

TEST_F(ClientRules, WriteRuleChecks) {
  const QString prefix = QStringLiteral("Error in Write, row 1");
  const struct {
    std::initializer_list<std::pair<int, const char*>> changes;
    const char* error;
  } cases[] = {
      {{}, ""},
      {{{3, "Analog Input"}}, "!! Object Type is not correct. Select one from the list"},
      {{{3, "Positive Integer Value"}}, "!! Data Type is not correct. Aspected Data Type is Unsigned Int"},
      {{{3, "Life Safety Point"}}, "!! Data Type is not correct"},
      {{{3, "Life Safety Point"}, {6, "600"}}, ""},
      {{{3, "300"}, {4, "Octet String"}}, ""},
      {{{6, "Units (117)"}}, "!! Property is not correct. Select one from the list"},
      {{{7, "17"}}, "!! Priority must be between 0 and 16"},
      {{{3, "Binary Output"}, {4, "Boolean"}, {6, "600"}, {8, "0"}}, ""},
      {{{3, "Binary Output"}, {4, "Boolean"}, {6, "600"}, {8, "1"}}, ""},
      {{{3, "Binary Output"}, {4, "Boolean"}, {6, "600"}, {8, "2"}}, "!! NByte must be between 0 and 1"},
      {{{8, "5"}}, "!! NByte must be between 0 and 4"},
      {{{14, "Y"}, {15, "-1"}}, "!! Poll Time must be between 0 and 100000000"},
      {{{14, "N"}, {15, "-1"}}, ""},
      {{{16, "65536"}}, "!! Max Err must be between 0 and 655535"},
      {{{20, "Y"}, {21, ""}}, "!! Molt. Factor must be a valid Float"},
  };
  for (const auto& c : cases) {
    show();
    setRow(page.ACG2, 1, with(writeRule(), c.changes));
    const QString expected = *c.error ? prefix + QString::fromUtf8(c.error) : QString();
    EXPECT_EQ(pressOk(), expected) << c.error;
  }
}

TEST_F(ClientRules, DestinationForms) {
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
    setRow(page.ACG1, 1, with(readRule(), {{7, "Y"}, {8, "5"}, {9, c.length}, {10, c.address}}));
    const QString expected =
        *c.error ? QStringLiteral("Error in Read, row 1") + QString::fromUtf8(c.error) : QString();
    EXPECT_EQ(pressOk(), expected) << c.length << " " << c.address;
  }
  show();
  setRow(page.ACG2, 1, with(writeRule(), {{9, "y"}, {10, "0"}, {11, "1"}, {12, "1"}}));
  EXPECT_EQ(pressOk(),
            QStringLiteral("Error in Write, row 1!! Destination Network must be between 1 and 65535"));
}

TEST_F(ClientRules, NetworkKindDecidesTheAddressColumnAndTheKey) {
  show(1);
  EXPECT_EQ(page.ACG1->cell(2, 0), QStringLiteral("Slave ID"));
  EXPECT_EQ(page.ACG2->cell(2, 0), QStringLiteral("Slave ID"));
  setRow(page.ACG1, 1, with(readRule(), {{2, "255"}}));
  EXPECT_EQ(pressOk(), QStringLiteral("Error in Read, row 1!! Slave ID must be between 0 and 254"));

  show(5);
  EXPECT_TRUE(page.ACG1->isColumnHidden(2));
  EXPECT_TRUE(page.ACG2->isColumnHidden(2));
  setRow(page.ACG1, 1, with(readRule(), {{2, ""}}));
  setRow(page.ACG1, 3, with(readRule(), {{4, "x"}}));  // after a row without an Object Type
  messages.clear();
  page.Btn_OKClick();
  ASSERT_EQ(messages.messages().size(), 1u) << "only the question about the rows after the end";
  EXPECT_EQ(messages.messages()[0].kind, platform::MsgKind::Confirmation);
  EXPECT_EQ(page.modalResult(), platform::ModalResult::Ok);
  EXPECT_EQ(page.App_BACnet_Type, 5);

  show(0);
  EXPECT_FALSE(page.ACG1->isColumnHidden(2));
  EXPECT_EQ(page.ACG1->cell(2, 0), QStringLiteral("IP Address"));
  setRow(page.ACG1, 1, with(readRule(), {{1, "N"}, {3, ""}, {4, ""}}));
  setRow(page.ACG1, 2, with(readRule(), {{1, "y"}, {4, ""}}));
  setRow(page.ACG1, 3, with(readRule(), {{1, ""}, {4, ""}}));
  EXPECT_EQ(pressOk(), QString()) << "rules not enabled with exactly Y are not checked";
}

TEST_F(ClientRules, WithoutTheNetworkKindThePageSaysSoAndWorksAsBacnetIp) {
  page.FormShow();
  EXPECT_EQ(messages.onlyText(),
            QStringLiteral("Select the BACnet Type in the \"Set Communication\" section"));
  EXPECT_EQ(page.App_BACnet_Type, 0);
  messages.clear();
  writeFileBytes(File_ParGen, "<Par_Gen><BACnet_Master_Type>x</BACnet_Master_Type></Par_Gen>");
  page.FormShow();
  EXPECT_TRUE(messages.messages().empty());
  EXPECT_EQ(page.App_BACnet_Type, 0);
}

TEST_F(ClientRules, LoadsMissingAttributesWithTheirDefaultsAndSavesTheCellsAsTheyStand) {
  writeFileBytes(File_BACnet_Master_Access,
                 "<BACnet_Master_Access><BACnet_Read>"
                 "<row IP_Address_Slave_ID=\"10.0.0.1\" Swap=\"\" Mnemonic=\" a \"/>"
                 "</BACnet_Read></BACnet_Master_Access><!--SW_VERSION = 1.006-->");
  show();
  EXPECT_EQ(page.ACG1->cell(1, 1), QStringLiteral("Y"));
  EXPECT_EQ(page.ACG1->cell(7, 1), QStringLiteral("N"));
  EXPECT_TRUE(page.ACG1->cell(15, 1).isEmpty()) << "a present but empty attribute stays empty";
  EXPECT_EQ(page.ACG1->cell(16, 1), QStringLiteral("N"));
  EXPECT_EQ(page.ACG2->cell(1, 1), QStringLiteral("Y")) << "the missing write group loads no rules";
  page.ACG1->setCell(1, 1, QStringLiteral("N"));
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
    page.ACG1->setCell(3, 2, QString::fromLatin1(c.type));
    page.ACG1->setCell(5, 2, QString::fromLatin1(c.property));
    EXPECT_EQ(page.ACG1->cellHint(6, 2), QString::fromLatin1(c.hint)) << c.type << " " << c.property;
  }
  EXPECT_TRUE(page.ACG1->cellHint(5, 2).isEmpty()) << "only the NByte cell";
  page.ACG2->setCell(3, 2, QStringLiteral("Analog Output"));
  page.ACG2->setCell(6, 2, QStringLiteral("Present Value (85)"));
  EXPECT_TRUE(page.ACG2->cellHint(8, 2).isEmpty());
}

namespace {
struct ClientImport : ClientRules {
  TFImportEDEFile dialog;
  FileDialogRecorder dialogs;
  FormAnswerer answers;
  void SetUp() override {
    SKIP_WITHOUT_CORPORA();
    ClientRules::SetUp();
    page.FImportEDEFile = &dialog;
    Last_EDE_Dir.clear();
  }
  void import(const QString& file, const QString& address,
              const std::function<void(TFImportEDEFile&)>& choose = {}) {
    dialogs.answer(file);
    answers.answerAs<TFImportEDEFile>([=](TFImportEDEFile& d) {
      d.E_ID_IP->setText(address);
      if (choose) choose(d);
      d.Btn_OKClick();
      return d.modalResult();
    });
    page.Btn_Import_CSVClick();
  }
  static QString example() { return corporaPath(QStringLiteral("ede/EDE_2_2_example_EDE.csv")); }
  QStringList column(platform::ColumnGrid* grid, int c, int rows) const {
    QStringList cells;
    for (int r = 1; r <= rows; ++r) cells << grid->cell(c, r);
    return cells;
  }
};
}  // namespace

TEST_F(ClientImport, PublicExampleBecomesSixReadRulesAndOneWriteRule) {
  show();
  import(example(), QStringLiteral("192.168.0.20"));
  EXPECT_EQ(dialogs.onlyRequest().filter, QStringLiteral("BACnet EDE File (*.csv)|*.csv"));
  EXPECT_EQ(column(page.ACG1, 13, 7), QStringList({"0", "4", "8", "12", "13", "17", ""}));
  EXPECT_EQ(column(page.ACG1, 3, 6), QStringList({"Analog Input", "Analog Output", "Analog Value",
                                                  "Binary Input", "Multi-State Output", "Analog Input"}));
  QStringList row1;
  for (int c = 1; c <= 18; ++c) row1 << page.ACG1->cell(c, 1);
  EXPECT_EQ(row1, QStringList({"Y", "192.168.0.20", "Analog Input", "4123", "Present Value (85)", "4", "N",
                               "", "", "", "1000", "0", "0", "0", "N", "", "",
                               "RoomTemperature - This is a Room Temperature"}));
  QStringList write1;
  for (int c = 1; c <= 22; ++c) write1 << page.ACG2->cell(c, 1);
  EXPECT_EQ(write1, QStringList({"Y",
                                 "192.168.0.20",
                                 "Analog Output",
                                 "Real",
                                 "1234",
                                 "Present Value (85)",
                                 "0",
                                 "4",
                                 "N",
                                 "",
                                 "",
                                 "",
                                 "N",
                                 "N",
                                 "1000",
                                 "0",
                                 "0",
                                 "0",
                                 "N",
                                 "",
                                 "",
                                 "Damper - Damper in Duct 2"}));
  EXPECT_TRUE(page.ACG2->cell(2, 2).isEmpty());
  EXPECT_EQ(Last_EDE_Dir, QFileInfo(example()).absolutePath());
  EXPECT_EQ(pressOk(), QString()) << "imported rules pass the checks";
}

TEST_F(ClientImport, AppendsAfterTheRulesOnThePage) {
  show();
  setRow(page.ACG1, 1, with(readRule(), {{6, "4"}, {13, "0"}}));
  setRow(page.ACG1, 2, with(readRule(), {{6, "4"}, {13, "4"}}));
  setRow(page.ACG1, 3, with(readRule(), {{6, "1"}, {13, "8"}}));
  import(example(), QStringLiteral("10.0.0.1"), [](TFImportEDEFile& d) {
    d.Btn_Unselect_AllClick();
  d.List_EDE_Var[3].import = true;
});
EXPECT_EQ(page.ACG1->cell(3, 4), QStringLiteral("Binary Input"));
EXPECT_EQ(page.ACG1->cell(13, 4), QStringLiteral("9"));
EXPECT_TRUE(page.ACG1->cell(2, 5).isEmpty());
EXPECT_TRUE(page.ACG2->cell(2, 1).isEmpty());
}

TEST_F(ClientImport, KindOtherFindsTheFreeRowByObjectType) {
  show(7);
  setRow(page.ACG1, 1, with(readRule(), {{2, ""}, {6, "4"}, {13, "100"}}));
  import(example(), QString(), [](TFImportEDEFile& d) {
    d.Btn_Unselect_AllClick();
  d.List_EDE_Var[0].import = true;
});
EXPECT_EQ(page.ACG1->cell(13, 1), QStringLiteral("100")) << "the rule is kept";
EXPECT_EQ(page.ACG1->cell(3, 2), QStringLiteral("Analog Input"));
EXPECT_EQ(page.ACG1->cell(13, 2), QStringLiteral("104"));
}

TEST_F(ClientImport, ObjectsThatDoNotFitAreLeftOutWithOneError) {
  show();
  for (int r = 1; r <= 510; ++r)
    setRow(page.ACG1, r, with(readRule(), {{6, "2"}, {13, QByteArray::number(2 * (r - 1)).constData()}}));
  setRow(page.ACG1, 1, with(readRule(), {{6, "4"}, {13, "1430"}}));  // ends at 1434
  import(example(), QStringLiteral("10.0.0.1"));
  EXPECT_EQ(messages.onlyText(),
            QStringLiteral("Error!! Not all the objects could be imported: no room left"));
  EXPECT_EQ(page.ACG1->cell(3, 511), QStringLiteral("Analog Input"));
  EXPECT_EQ(page.ACG1->cell(13, 511), QStringLiteral("1434"));
  EXPECT_EQ(page.ACG1->cell(3, 512), QStringLiteral("Binary Input")) << "the next one that fits: 1 byte";
  EXPECT_EQ(page.ACG1->cell(13, 512), QStringLiteral("1438"));
  EXPECT_EQ(page.ACG2->cell(3, 1), QStringLiteral("Analog Output")) << "the write grid has room";
}

TEST_F(ClientImport, CancelledDialogsChangeNothingButTheFolderIsKept) {
  show();
  dialogs.cancel();
  page.Btn_Import_CSVClick();
  EXPECT_TRUE(Last_EDE_Dir.isEmpty());
  dialogs.answer(example());
  answers.answer([](platform::Form&) { return platform::ModalResult::Cancel; });
  page.Btn_Import_CSVClick();
  EXPECT_TRUE(page.ACG1->cell(2, 1).isEmpty());
  EXPECT_EQ(Last_EDE_Dir, QFileInfo(example()).absolutePath());
  dialogs.answer(dir.file(QStringLiteral("gone.csv")));
  page.Btn_Import_CSVClick();
  EXPECT_EQ(answers.shown().size(), 1u) << "a file that is gone shows no dialog";
  EXPECT_EQ(Last_EDE_Dir, dir.path());
  dialogs.cancel();
  page.Btn_Import_CSVClick();
  EXPECT_EQ(dialogs.requests().back().initialFolder, dir.path());
}
