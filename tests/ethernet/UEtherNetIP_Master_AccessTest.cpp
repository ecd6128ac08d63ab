// The EtherNet/IP scanner page: its checks and totals, the target configuration kept per row
// (in the page file, with the row buttons, from an EDS import, through the data segment editor).

#include "EthernetForms.h"
#include "UEtherNetIP_Master_Access.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include "Paths.h"
#include "RulePageTesting.h"
#include "UComon.h"
#include "UEtherNetIP_Data_Seg.h"
#include "UEtherNetIP_EDS.h"

using platform::ModalResult;

namespace {

// Built before main() runs, whether or not the corpora are there; the tests skip before they use
// it.
const QString SampleEds = corporaPath(QStringLiteral("eds-ethernetip/opener_sample_app.eds"));

// A valid adapter.
NamedCells adapter(const char* ip, const char* inputs = "10") {
  // Both ticks for the byte lists are "N", so their empty cells pass the checks. The outputs are
  // fixed at 10 bytes, which matters for the totals; a test overrides single cells with setCell()
  // or with().
  return {{"Enable", "Y"},
          {"IP_Address", ip},
          {"Start_Input", "0"},
          {"Num_Input", inputs},
          {"Start_Output", "0"},
          {"Num_Output", "10"},
          {"Time_Poll", "100"},
          {"Instance_T_O", "1"},
          {"Connection_Point_T_O", "100"},
          {"Instance_O_T", "1"},
          {"Connection_Point_O_T", "101"},
          {"Dim_Header_T_O", "Default"},
          {"Dim_Header_O_T", "Default"},
          {"EnableElectronicKey", "N"},
          {"ElectronicKey", ""},
          {"EnableDataSegment", "N"},
          {"DataSegment", ""},
          {"ResetData", "N"},
          {"Mnemonic", "slave"}};
}

// Puts commas between the items and none at the end: "0x00" three times gives "0x00,0x00,0x00".
QString repeated(const char* item, int count) {
  QStringList items;
  for (int i = 0; i < count; ++i) items << QString::fromLatin1(item);
  return items.join(u',');
}

// What the page writes for a row with a configuration: one parameter with two choices and one
// without any.
const QByteArray pageFile =
    "<EtherNetIP_Master_Access>\n"
    "  <row Enable=\"Y\" IP_Address=\"192.168.1.10\" Start_Input=\"0\" Num_Input=\"10\" Start_Output=\"0\" "
    "Num_Output=\"10\" Time_Poll=\"100\" Instance_T_O=\"1\" Connection_Point_T_O=\"100\" Instance_O_T=\"1\" "
    "Connection_Point_O_T=\"101\" Dim_Header_T_O=\"Default\" Dim_Header_O_T=\"Default\" "
    "EnableElectronicKey=\"N\" "
    "ElectronicKey=\"\" EnableDataSegment=\"Y\" DataSegment=\"0x01,0x00,0x00,0x00\" ResetData=\"N\" "
    "Mnemonic=\"first\">\n"
    "    <TargetCong FileName=\"/eds/a.eds\" Size=\"4\" Format=\"Assem100\" AO_Name=\"Config\" "
    "AO_SizeBit=\"32\">\n"
    "      <ParamObjects>\n"
    "        <ParamObject BitSize=\"8\" ParamName=\"Param1\" Name=\"Mode\" DataSizeByte=\"1\" "
    "DataType=\"198\" "
    "Min=\"0\" Max=\"2\" Default=\"0\" Value=\"1\" Enum=\"1\">\n"
    "          <EnumList>\n"
    "            <Enum Value=\"0\" Description=\"Off\"/>\n"
    "            <Enum Value=\"1\" Description=\"On &amp; fast\"/>\n"
    "          </EnumList>\n"
    "        </ParamObject>\n"
    "        <ParamObject BitSize=\"24\" ParamName=\"Param2\" Name=\"Limit\" DataSizeByte=\"3\" "
    "DataType=\"200\" "
    "Min=\"-5000000000\" Max=\"5000000000\" Default=\"0\" Value=\"0\" Enum=\"0\">\n"
    "          <EnumList/>\n"
    "        </ParamObject>\n"
    "      </ParamObjects>\n"
    "    </TargetCong>\n"
    "  </row>\n"
    "  <row Enable=\"N\" IP_Address=\"192.168.1.11\" Start_Input=\"\" Num_Input=\"\" Start_Output=\"\" "
    "Num_Output=\"\" Time_Poll=\"\" Instance_T_O=\"\" Connection_Point_T_O=\"\" Instance_O_T=\"\" "
    "Connection_Point_O_T=\"\" Dim_Header_T_O=\"Default\" Dim_Header_O_T=\"Default\" "
    "EnableElectronicKey=\"N\" "
    "ElectronicKey=\"\" EnableDataSegment=\"N\" DataSegment=\"\" ResetData=\"N\" Mnemonic=\"\"/>\n"
    "</EtherNetIP_Master_Access>\n"
    "<!--SW_VERSION = 1.000-->";

// The page is declared last, so it is destroyed first, before the chooser and the editor it points
// to. Files lie in a temporary folder, and messages, file dialogs and modal forms are answered by
// the recorders instead of a user.
struct ScannerPageTest : ::testing::Test {
  DefaultTextTable texts{kEthernetForms};
  TempBaseDir dir;
  MessageRecorder messages;
  FileDialogRecorder dialogs;
  FormAnswerer forms;
  TFEtherNEtIP_EDS chooser;
  TFEtherNetIP_Data_Seg editor;
  TFEtherNetIP_Master_Access page;

  void SetUp() override {
    // A global that the page reads and writes. It has to be set before the first FormShow, or the
    // page would not work on the file of this test.
    File_EtherNetIP_Master_Rules = dir.file(QStringLiteral("EtherNetIP_Master_Rules.xml"));
    // The page gets plain pointers here; the fixture owns both forms.
    page.FEtherNEtIP_EDS = &chooser;
    page.FEtherNetIP_Data_Seg = &editor;
  }
  // The global outlives the fixture, and its path would otherwise lead into a folder that is
  // removed with the fixture.
  void TearDown() override { File_EtherNetIP_Master_Rules.clear(); }
  const SheetGrid& grid() const { return page.ACG; }
  // A configuration known by its AO_Name.
  static TTargetConfig named(const char* name) {
    // The name serves as a mark by which a test sees which row a configuration has ended up in.
    TTargetConfig config;
    config.AO_Name = QString::fromLatin1(name);
    return config;
  }
  // Gives "-" for a row without a configuration, which keeps it apart from one whose AO_Name is
  // empty.
  QString configName(int row) { return page.ArrTargetConf[row] ? page.ArrTargetConf[row]->AO_Name : "-"; }
  // Sets the answer in advance, so it has to be called before the click that opens the chooser.
  // The result is captured by value because the function runs after this call has returned.
  void answerChooser(ModalResult result) {
    forms.answerAs<TFEtherNEtIP_EDS>([result](TFEtherNEtIP_EDS&) { return result; });
  }
};

TEST_F(ScannerPageTest, FrameColumnsAndDefaults) {
  EXPECT_EQ(page.size(), QSize(1180, 337));
  EXPECT_EQ(grid()->columnCount(), 20);
  // One heading row and ten adapters.
  EXPECT_EQ(grid()->rowCount(), 11);
  EXPECT_EQ(page.Btn_Import_EDS->text(), QStringLiteral("Import EDS"));
  EXPECT_EQ(grid()->headerHint(grid().sheet().column("DataSegment")),
            QStringLiteral("Insert Data Segment bytes. Max 510 bytes"));
  EXPECT_EQ(grid()->columnItems(grid().sheet().column("Dim_Header_T_O")), QStringList{"Default"});
  // The row has an address and nothing else. Row 1 shows what stands in for attributes absent from
  // the file, row 2 what a row absent from the file looks like; the two differ, as "N" and
  // "Default" against "Y" and an empty cell.
  writeFileBytes(File_EtherNetIP_Master_Rules,
                 "<EtherNetIP_Master_Access><row IP_Address=\"1.2.3.4\"/></EtherNetIP_Master_Access>");
  showPage(page, messages);
  EXPECT_EQ(cell(grid(), "Enable", 1), QStringLiteral("N")) << "a missing Enable";
  EXPECT_EQ(cell(grid(), "Dim_Header_O_T", 1), QStringLiteral("Default"));
  EXPECT_EQ(cell(grid(), "Enable", 2), QStringLiteral("Y")) << "a cleared row";
  EXPECT_EQ(cell(grid(), "Dim_Header_O_T", 2), QString());
}

TEST_F(ScannerPageTest, ChecksInTheirOrderWithTheirMessages) {
  struct Case {
    const char* column;
    const char* text;
    const char* message;  // empty: saved
  };
  // One cell of a valid adapter is spoiled per case, so the message can come from that cell alone.
  // The word "Default" is accepted in any mix of capitals and with blanks around it; as a number 7
  // is the highest format, and an empty cell is refused.
  const Case cases[] = {
      {"IP_Address", "192.168.1.256",
       "Error row 1!! IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
      {"Num_Input", "65536", "Error row 1!! Num Input must be major or equal to 0"},
      {"Time_Poll", "0", "Error row 1!! Poll Time must be between 1 and 100000000"},
      {"Connection_Point_O_T", "x",
       "Error row 1!! Connection Point O > T must be between 0 and 65535. Default Value 101"},
      {"Dim_Header_T_O", " dEfAuLt ", ""},
      {"Dim_Header_T_O", "7", ""},
      {"Dim_Header_T_O", "", "Error row 1!! Dimension Header T > O must be between 0 and 7. Default Value 0"},
      {"Dim_Header_O_T", "8",
       "Error row 1!! Dimension Header O > T must be between 0 and 7. Default Value 4"},
  };
  for (const Case& c : cases) {
    // Starts anew for each case, since a saved case has ended the page and written the file, which
    // is read again here. Row 1 is then overwritten completely.
    page.FormShow();
    setRow(page.ACG, 1, adapter("192.168.1.10"));
    setCell(grid(), c.column, 1, QString::fromLatin1(c.text));
    EXPECT_EQ(pressOk(page, messages), QString::fromLatin1(c.message)) << c.column << " " << c.text;
  }

  struct Bytes {
    const char* enable;
    const char* list;  // the cell the tick enables
    const char* text;
    const char* message;
  };
  // One list at the limit of 510 bytes and one just above it.
  const QString segment510 = repeated("0x00", 510);
  const QString segment511 = repeated("1", 511);
  // A comma behind the last byte is accepted, so the first key counts as eight bytes. An empty
  // place between two commas is a wrong byte, as in "1,,2", and 256 is the first value too large
  // for a byte.
  const Bytes lists[] = {
      {"EnableElectronicKey", "ElectronicKey", "1, 0, 12, 0, 2, 0, 131, 4,", ""},
      {"EnableElectronicKey", "ElectronicKey", "1,0,12,0,2,0,131",
       "Error row 1!! Eletronic Key must contain 8 bytes"},
      {"EnableElectronicKey", "ElectronicKey", " ", "Error row 1!! Eletronic Key must contain 8 bytes"},
      {"EnableElectronicKey", "ElectronicKey", "1,0,12,0,2,0,256,4",
       "Error row 1!! Eletronic Key one or more bytes are wrong. Bytes must have a value "
       "between 0 and 255"},
      {"EnableDataSegment", "DataSegment", "", "Error row 1!! Data Segment must contain at least one byte"},
      {"EnableDataSegment", "DataSegment", "1,256",
       "Error row 1!! Data Segment one or more bytes are wrong. Bytes must have a value between 0 "
       "and 255"},
      {"EnableDataSegment", "DataSegment", "1,,2",
       "Error row 1!! Data Segment one or more bytes are wrong. Bytes must have a value between 0 "
       "and 255"},
  };
  for (const Bytes& b : lists) {
    page.FormShow();
    setRow(page.ACG, 1, adapter("192.168.1.10"));
    // Without this tick the list beside it is not checked, as the adapters of the first table show
    // with theirs empty.
    setCell(grid(), b.enable, 1, QStringLiteral("Y"));
    setCell(grid(), b.list, 1, QString::fromLatin1(b.text));
    EXPECT_EQ(pressOk(page, messages), QString::fromLatin1(b.message)) << b.text;
  }
  page.FormShow();
  setRow(page.ACG, 1, adapter("192.168.1.10"));
  setCell(grid(), "EnableDataSegment", 1, QStringLiteral("Y"));
  // The refused text stays in the grid, so the next press needs just the cell replaced and no new
  // FormShow.
  setCell(grid(), "DataSegment", 1, segment511);
  EXPECT_EQ(pressOk(page, messages), QStringLiteral("Error row 1!! Data Segment must at max 510 bytes"));
  setCell(grid(), "DataSegment", 1, segment510);
  EXPECT_EQ(pressOk(page, messages), QString());
  // The check functions return a number and not the message: 2 stands for too many bytes and -1
  // for a list that is in order.
  EXPECT_EQ(TFEtherNetIP_Master_Access::CheckBytesDataSegment(segment511), 2);
  EXPECT_EQ(TFEtherNetIP_Master_Access::CheckBytesElectronicKey(QStringLiteral("1,2,3,4,5,6,7,8")), -1);
}

TEST_F(ScannerPageTest, TotalsOfTheCheckedAdaptersAreBoundedBy1438) {
  page.FormShow();
  // 1000 and 439 give 1439 input bytes, one above the limit, though either adapter would pass by
  // itself.
  setRow(page.ACG, 1, adapter("192.168.1.10", "1000"));
  setRow(page.ACG, 2, adapter("192.168.1.11", "439"));
  EXPECT_EQ(pressOk(page, messages),
            QStringLiteral("Error!! The Total Number of Input Bytes must be between 0 and 1438"));
  // A small "n" disables the adapter as well, and the total falls to 1000.
  setCell(grid(), "Enable", 2, QStringLiteral("n"));
  EXPECT_EQ(pressOk(page, messages), QString()) << "a disabled adapter counts for nothing";
  page.FormShow();
  setRow(page.ACG, 1, adapter("192.168.1.10", "1000"));
  // Now the inputs come to exactly 1438 and pass, while the outputs are 10 and 1429, again one too
  // many. The message about the outputs thus shows that the input limit itself is allowed.
  setRow(page.ACG, 2, adapter("192.168.1.11", "438"));
  setCell(grid(), "Num_Output", 2, QStringLiteral("1429"));
  EXPECT_EQ(pressOk(page, messages),
            QStringLiteral("Error!! The Total Number of Output Bytes must be between 0 and 1438"));
}

TEST_F(ScannerPageTest, ChecksAndTheFileEndAtTheFirstEmptyAddress) {
  page.FormShow();
  setRow(page.ACG, 1, adapter("192.168.1.10"));
  // Row 2 stays empty. The address "bad" would be refused if the checks reached row 3, so the
  // question as the single message shows that they stopped before it.
  setRow(page.ACG, 3, adapter("bad"));
  // The answer has to be waiting before OK is pressed, as the question is asked during the press.
  messages.answer(platform::MsgAnswer::Yes);
  EXPECT_EQ(pressOk(page, messages),
            QStringLiteral(
                "The first empty row is row 2.\n"
                "The rows after the first empty row will not be saved. Do you want to save without them?"));
  EXPECT_EQ(page.modalResult(), ModalResult::Ok);
  EXPECT_EQ(readFileBytes(File_EtherNetIP_Master_Rules).count("<row "), 1);
}

// Only an enabled row without an address ends the checks: the rows below a disabled one are
// checked, and the file still ends at the first empty address.
TEST_F(ScannerPageTest, ADisabledRowWithoutAnAddressDoesNotEndTheChecks) {
  page.FormShow();
  // Row 2 is disabled and has no address, and row 3 has a poll time of 0, which is reported if the
  // checks go on past row 2.
  setRow(page.ACG, 1, adapter("192.168.1.10"));
  setCell(grid(), "Enable", 2, QStringLiteral("N"));
  setRow(page.ACG, 3, adapter("192.168.1.12").with("Time_Poll", "0"));
  EXPECT_EQ(pressOk(page, messages),
            QStringLiteral("Error row 3!! Poll Time must be between 1 and 100000000"));
  // The checks come before the writing, so a refused page leaves no file behind.
  EXPECT_FALSE(QFile::exists(File_EtherNetIP_Master_Rules));

  // With row 3 in order the checks pass, and the question about the first empty row follows.
  // Answering Yes saves row 1 and leaves out row 3, although it was checked and found valid.
  setRow(page.ACG, 3, adapter("192.168.1.12"));
  messages.answer(platform::MsgAnswer::Yes);
  EXPECT_EQ(pressOk(page, messages), QStringLiteral("The first empty row is row 2.\n") + Text(1106));
  EXPECT_EQ(readFileBytes(File_EtherNetIP_Master_Rules).count("<row "), 1);
}

TEST_F(ScannerPageTest, TargetConfigurationsComeBackByteForByte) {
  // The file is loaded, left unchanged and saved, so a lost attribute, another order or another
  // escape would show up as a difference.
  writeFileBytes(File_EtherNetIP_Master_Rules, pageFile);
  showPage(page, messages);
  ASSERT_TRUE(page.ArrTargetConf[1]);
  const TTargetConfig& config = *page.ArrTargetConf[1];
  ASSERT_EQ(config.ListParamObject.size(), 2u);
  // The file holds "&amp;", which is decoded on reading and has to be encoded again on saving.
  EXPECT_EQ(config.ListParamObject[0].EnumString, (QStringList{"Off", "On & fast"}));
  EXPECT_TRUE(config.ListParamObject[0].Enum);
  // This limit needs more than 32 bits.
  EXPECT_EQ(config.ListParamObject[1].Min, -5000000000);
  // Row 2 has no TargetCong element, so its place stays empty and does not get a blank
  // configuration.
  EXPECT_FALSE(page.ArrTargetConf[2]);
  EXPECT_EQ(pressOk(page, messages), QString());
  EXPECT_EQ(readFileBytes(File_EtherNetIP_Master_Rules).toStdString(), pageFile.toStdString());
}

TEST_F(ScannerPageTest, ATargetConfigurationThatCannotBeReadKeepsThePageClosed) {
  // In the first two entries the attribute is removed from the file, and the second text merely
  // describes the damage. In the last two it is the replacement: "2OO" is written with two letters
  // O, and "zero" is no number either.
  const std::pair<const char*, const char*> damages[] = {
      {" Min=\"-5000000000\"", "The attribute \"Min\" of \"ParamObject\" is missing."},
      {"Size=\"4\"", "The attribute \"Size\" of \"TargetCong\" is missing."},
      {"DataType=\"200\"", "DataType=\"2OO\""},
      {"<Enum Value=\"0\"", "<Enum Value=\"zero\""},
  };
  // With an empty reason this gives the part of the message that comes before the reason; the
  // reasons are appended below.
  const QString path = platform::cannotReadText(File_EtherNetIP_Master_Rules, {});
  const QString expected[] = {
      path + "The attribute \"Min\" of \"ParamObject\" is missing.",
      path + "The attribute \"Size\" of \"TargetCong\" is missing.",
      path + "The attribute \"DataType\" of \"ParamObject\" is not a number.",
      path + "The attribute \"Value\" of \"Enum\" is not a number.",
  };
  for (size_t i = 0; i < std::size(damages); ++i) {
    QByteArray damaged = pageFile;
    const bool replace = i >= 2;
    // This replaces each match, so the pattern has to be unique in the file. Size="4" is, because
    // the attribute BitSize="24" reads Size="24" at its end.
    damaged.replace(damages[i].first, replace ? QByteArray(damages[i].second) : QByteArray());
    writeFileBytes(File_EtherNetIP_Master_Rules, damaged);
    messages.clear();
    page.FormShow();
    EXPECT_EQ(messages.onlyText(), expected[i]);
    // FormShow itself ends the page, so there is no way to press OK and save the part that was
    // read over the file.
    EXPECT_EQ(page.modalResult(), ModalResult::Cancel);
  }
}

TEST_F(ScannerPageTest, ConfigurationsMoveWithTheRowsAndArePastedAsCopies) {
  writeFileBytes(File_EtherNetIP_Master_Rules, pageFile);
  showPage(page, messages);
  // Marks the last row, which has nowhere to go when a row is inserted above it.
  page.ArrTargetConf[10] = named("tenth");
  grid()->setCurrentCell(grid().sheet().column("IP_Address"), 1);
  // A row is inserted at row 1, and the old rows 1 to 9 move to 2 to 10 with their configurations.
  // The new row has none.
  page.Btn_InsRowClick();
  EXPECT_EQ(configName(1), "-");
  EXPECT_EQ(configName(2), "Config") << "the configuration moves with its row";
  EXPECT_EQ(configName(10), "-") << "the last row's configuration is lost";

  grid()->setCurrentCell(grid().sheet().column("IP_Address"), 2);
  // Copies row 2 and pastes it over the empty row 1, so both rows now hold "Config".
  page.Btn_CopyRowClick();
  grid()->setCurrentCell(grid().sheet().column("IP_Address"), 1);
  page.Btn_PasteRowClick();
  ASSERT_EQ(configName(1), "Config");
  // Changes the pasted configuration alone. If the two rows shared one object, row 2 would show 0
  // as well.
  page.ArrTargetConf[1]->ListParamObject[0].Value = 0;
  EXPECT_EQ(page.ArrTargetConf[2]->ListParamObject[0].Value, 1) << "each row has its own";

  // Deleting asks first, so the answer has to be ready before the click.
  messages.answer(platform::MsgAnswer::Yes);
  grid()->setCurrentCell(grid().sheet().column("IP_Address"), 1);
  page.Btn_DelRowClick();
  EXPECT_EQ(messages.texts().last(), QStringLiteral("Are you sure to delete the Row number 1"));
  EXPECT_EQ(configName(1), "Config");
  // The deleted row 1 held 0 and row 2 held 1, so the 1 shows that the row below moved up together
  // with its configuration.
  EXPECT_EQ(page.ArrTargetConf[1]->ListParamObject[0].Value, 1);
  EXPECT_EQ(configName(2), "-");
}

TEST_F(ScannerPageTest, ImportCopiesTheChosenConnectionAndDecodesItsConfiguration) {
  SKIP_WITHOUT_CORPORA();
  page.FormShow();
  // Row 1 is taken by its address and row 2 by a single instance. Row 3 has just a data segment
  // and an old configuration, which do not make it taken, so the import goes there and replaces
  // both.
  setRow(page.ACG, 1, adapter("192.168.1.10"));
  setCell(grid(), "Instance_T_O", 2, QStringLiteral("5"));  // not free either
  setCell(grid(), "DataSegment", 3, QStringLiteral("old"));
  page.ArrTargetConf[3] = named("old");
  dialogs.answer(SampleEds);
  // OK without moving the selection takes the first connection, which the chooser selects when it
  // is shown.
  answerChooser(ModalResult::Ok);
  page.Btn_Import_EDSClick();
  EXPECT_EQ(dialogs.onlyRequest().filter, QStringLiteral("EtherNet/IP EDS (*.eds)|*.eds"));
  EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u'|').toStdString();
  EXPECT_EQ(chooser.EDS_FileName, SampleEds);
  EXPECT_TRUE(hasCells(grid(), 3,
                       {{"Instance_T_O", "151"},
                        {"Connection_Point_T_O", "100"},
                        {"Instance_O_T", "151"},
                        {"Connection_Point_O_T", "150"},
                        {"Dim_Header_T_O", "Default"},
                        {"Dim_Header_O_T", "Default"}}));
  // The key comes from the identity of the file and not from the connection, so the second import
  // below gives the same one.
  EXPECT_EQ(cell(grid(), "ElectronicKey", 3),
            QStringLiteral("0x01, 0x00, 0x0C, 0x00, 0xE9, 0xFD, 0x82, 0x03"));
  // The format Assem151 leads to ten parameters of one byte each, and with all of them at 0 the
  // segment is ten times "0x00".
  EXPECT_EQ(cell(grid(), "DataSegment", 3), repeated("0x00", 10));
  ASSERT_TRUE(page.ArrTargetConf[3]);
  EXPECT_EQ(page.ArrTargetConf[3]->FileName, SampleEds);
  EXPECT_EQ(page.ArrTargetConf[3]->Format, QStringLiteral("Assem151"));
  ASSERT_EQ(page.ArrTargetConf[3]->ListParamObject.size(), 10u);
  EXPECT_EQ(page.ArrTargetConf[3]->ListParamObject[9].Name, QStringLiteral("Config Data"));
  EXPECT_EQ(cell(grid(), "IP_Address", 3), QString()) << "the address is left for the user";

  // The second connection names no configuration: the row keeps none.
  setCell(grid(), "IP_Address", 3, QStringLiteral("192.168.1.12"));
  setCell(grid(), "ElectronicKey", 4, QStringLiteral("kept"));
  // An empty configuration and a key alone do not make row 4 taken. The import must remove this
  // configuration, not just leave the place as it was.
  page.ArrTargetConf[4] = TTargetConfig{};
  dialogs.answer(SampleEds);
  // Moves the chooser to its second connection before OK, as a user would by clicking the row. Its
  // O > T format is 3 and not the default, so the number is what the cell shows.
  forms.answerAs<TFEtherNEtIP_EDS>([](TFEtherNEtIP_EDS& shown) {
    shown.ACG->setCurrentCell(0, 2);
    return ModalResult::Ok;
  });
  page.Btn_Import_EDSClick();
  EXPECT_EQ(cell(grid(), "Dim_Header_O_T", 4), QStringLiteral("3"));
  EXPECT_EQ(cell(grid(), "ElectronicKey", 4),
            QStringLiteral("0x01, 0x00, 0x0C, 0x00, 0xE9, 0xFD, 0x82, 0x03"));
  EXPECT_FALSE(page.ArrTargetConf[4]);
  EXPECT_EQ(cell(grid(), "DataSegment", 4), QString());
}

TEST_F(ScannerPageTest, AnImportEndsOnCancelAndSaysSoWhenNoRowIsFree) {
  page.FormShow();
  // A cancelled file dialog ends the import before the chooser is opened. This part reads no
  // sample file and therefore comes before the skip.
  dialogs.cancel();
  page.Btn_Import_EDSClick();
  EXPECT_TRUE(forms.shown().empty());
  SKIP_WITHOUT_CORPORA();
  dialogs.answer(SampleEds);
  // Now a file is chosen but the connection is not, and the row has to stay empty.
  answerChooser(ModalResult::Cancel);
  page.Btn_Import_EDSClick();
  EXPECT_EQ(cell(grid(), "Instance_T_O", 1), QString());

  // Fills the ten rows in turn with an address or an instance, as either of them makes a row
  // taken.
  for (int r = 1; r <= 10; ++r)
    setCell(grid(), r % 2 ? "IP_Address" : "Instance_T_O", r, QStringLiteral("1"));
  dialogs.answer(SampleEds);
  answerChooser(ModalResult::Ok);
  page.Btn_Import_EDSClick();
  EXPECT_EQ(messages.onlyText(),
            QStringLiteral("Error!! No free row in the table for the imported EtherNet/IP Slave"));
  // Row 1 has an address and no instance, so values written by the import in spite of the message
  // would show in this cell.
  EXPECT_EQ(cell(grid(), "Instance_O_T", 1), QString()) << "nothing changed";
}

TEST_F(ScannerPageTest, TheEditorWorksOnACopyWhoseValuesComeBackOnOk) {
  writeFileBytes(File_EtherNetIP_Master_Rules, pageFile);
  showPage(page, messages);
  // Both parameters are changed in the editor and then Cancel is returned, so neither the
  // configuration of the row nor its segment may follow.
  forms.answerAs<TFEtherNetIP_Data_Seg>([](TFEtherNetIP_Data_Seg& shown) {
    shown.ASG_DataSeg->setCell(4, 2, QStringLiteral("-2"));
    shown.ASG_DataSeg->onComboChange(4, 1, 0);  // "Off"
    return ModalResult::Cancel;
  });
  grid()->onDblClickCell(grid().sheet().column("DataSegment"), 1);
  EXPECT_EQ(page.ArrTargetConf[1]->ListParamObject[0].Value, 1) << "Cancel changes nothing";
  EXPECT_EQ(cell(grid(), "DataSegment", 1), QStringLiteral("0x01,0x00,0x00,0x00"));

  // The editor is opened again from the row's own configuration, so it shows "On & fast" and not
  // the abandoned choice. Btn_OKClick runs the editor's checks and takes over the values; its
  // modal result is passed on as a real dialog would do.
  forms.answerAs<TFEtherNetIP_Data_Seg>([](TFEtherNetIP_Data_Seg& shown) {
    EXPECT_EQ(shown.ASG_DataSeg->cell(4, 1), QStringLiteral("On & fast"));
    shown.ASG_DataSeg->setCell(4, 2, QStringLiteral("-2"));
    shown.ASG_DataSeg->onComboChange(4, 1, 0);
    shown.Btn_OKClick();
    return shown.modalResult();
  });
  grid()->onDblClickCell(grid().sheet().column("DataSegment"), 1);
  EXPECT_EQ(page.ArrTargetConf[1]->ListParamObject[0].Value, 0);
  EXPECT_EQ(page.ArrTargetConf[1]->ListParamObject[1].Value, -2);
  // Mode is one byte, 0x00. Limit is -2 in three bytes, in two's complement with the low byte
  // first: 0xFE, 0xFF, 0xFF.
  EXPECT_EQ(cell(grid(), "DataSegment", 1), QStringLiteral("0x00,0xFE,0xFF,0xFF"));
  EXPECT_TRUE(editor.TC.ListParamObject.empty()) << "the copy is released";

  grid()->onDblClickCell(grid().sheet().column("DataSegment"), 2);  // no configuration: no editor
  // The column matters as well: row 1 has a configuration, but its key cell opens no editor. The
  // count therefore stays at the two earlier showings.
  grid()->onDblClickCell(grid().sheet().column("ElectronicKey"), 1);
  EXPECT_EQ(forms.shown().size(), 2u);
}

}  // namespace
