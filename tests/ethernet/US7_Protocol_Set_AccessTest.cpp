/*
 * Drives the S7 access page through its tables, buttons and XML file and compares the messages and
 * saved bytes with fixed expectations. The fixture points the global File_S7_Protocol at a
 * temporary folder and shows the page; a test then fills rows, presses OK and looks at the error
 * text or the file. Showing loads that file and a successful OK writes it, so a test that shows
 * the page again starts from what it last saved.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "EthernetForms.h"
#include "RulePageTesting.h"
#include "UComon.h"
#include "US7_Protocol_Set_Access.h"

using platform::MsgAnswer;
using Page = TFS7_Protocol_Set_Access;

namespace {
// A valid request of each table.
const NamedCells readRequest{{"Enable", "Y"},      {"PLC_Address", "192.168.1.10"},
                             {"PLC_Port", "102"},  {"PLC_Type", "S71200"},
                             {"Rack", "0"},        {"Slot", "1"},
                             {"Data_Type", "Int"}, {"Data_Identifier", "DB"},
                             {"DB_Number", "1"},   {"PLC_Area", "Flags (M) (Merker)"},
                             {"PLC_Add", "10"},    {"PLC_Bit", "0"},
                             {"PollTime", "1000"}, {"Position", "0"},
                             {"Bit", "0"},         {"Swap", "N"},
                             {"SwapWord", "N"},    {"Mnemonic", "Temp"}};
// The write table has OnChange and OnCMD on top of the read columns. PollTime 0 is valid here,
// while a read row needs at least 1.
const NamedCells writeRequest =
    readRequest.with({{"PollTime", "0"}, {"OnChange", "Y"}, {"OnCMD", "N"}, {"Mnemonic", "Out"}});

// Members are built from top to bottom and destroyed in reverse, so the texts, the folder and the
// recorder exist before the page and outlive it. Keep page last.
struct S7Rules : ::testing::Test {
  DefaultTextTable texts{kEthernetForms};
  TempBaseDir dir;
  MessageRecorder messages;
  Page page;

  void SetUp() override {
    // The path must be set before show(), because showing the page is what reads the file.
    File_S7_Protocol = dir.file(QStringLiteral("S7_Protocol.xml"));
    show();
  }
  // The path is a global, so it is cleared to keep a later test from reaching into this test's
  // folder.
  void TearDown() override { File_S7_Protocol.clear(); }

  void show() { showPage(page, messages); }
  // The :: is needed: inside the fixture the plain name finds this member, which takes no
  // arguments, and the call would not compile.
  QString pressOk() { return ::pressOk(page, messages); }
  QByteArray file() const { return readFileBytes(File_S7_Protocol); }
  // Rows first to first + count - 1 of a table, each with its own address 10.0.0.<row>.
  void setRequests(const SheetGrid& grid, const NamedCells& request, int first, int count) {
    // The request goes in before the address, because it carries a PLC_Address of its own that
    // would otherwise overwrite the one made from the row. Rows above 255 would give an invalid
    // address.
    for (int r = first; r < first + count; ++r) {
      setRow(grid, r, request);
      setCell(grid, "PLC_Address", r, QStringLiteral("10.0.0.%1").arg(r));
    }
  }
};
}  // namespace

TEST_F(S7Rules, ShowingClearsBothTablesAndTheTextsComeFromTheBlock) {
  // A leftover in the last row and the second tab in front give the next show() something to undo.
  setCell(page.ACG_S7_Write, "Rack", 512, QStringLiteral("3"));
  page.PageControl1->setCurrentIndex(1);
  show();
  EXPECT_EQ(page.PageControl1->currentWidget(), page.TS_S7_Read);
  // Column 0 holds the row number, so the 18 cells of a read request make 19 columns, and the two
  // extra write cells make 21.
  EXPECT_EQ(page.ACG_S7_Read->columnCount(), 19);
  EXPECT_EQ(page.ACG_S7_Write->columnCount(), 21);
  for (const SheetGrid& grid : {page.ACG_S7_Read, page.ACG_S7_Write}) {
    // Row 0 is the header, which leaves rows 1 to 512 for requests. A cleared row keeps its number
    // and an Enable of Y.
    EXPECT_EQ(grid->rowCount(), 513);
    EXPECT_EQ(grid->cell(0, 512), QStringLiteral("512"));
    EXPECT_EQ(cell(grid, "Enable", 512), QStringLiteral("Y"));
    EXPECT_TRUE(cell(grid, "Rack", 512).isEmpty());
  }
  // Position offers one item per byte, 0 to NByte_IN - 1, so 1500 items end at 1499. RequestChecks
  // meets the same limit: 1499 saves and 1500 is refused.
  EXPECT_EQ(page.NByte_IN, 1500);
  EXPECT_EQ(page.ACG_S7_Read->columnItems(page.ACG_S7_Read.sheet().column("Position")).size(), 1500);
  EXPECT_EQ(page.ACG_S7_Write->columnItems(page.ACG_S7_Write.sheet().column("Position")).last(),
            QStringLiteral("1499"));
  EXPECT_EQ(page.ACG_S7_Read->columnItems(page.ACG_S7_Read.sheet().column("PLC_Type")).size(), 6);
  EXPECT_EQ(page.ACG_S7_Read->columnItems(page.ACG_S7_Read.sheet().column("PLC_Area")).last(),
            QStringLiteral("Flags (M) (Merker)"));
  EXPECT_EQ(page.size(), QSize(1350, 337));
  EXPECT_EQ(page.windowTitle(), QStringLiteral("S7comm Access"));
  EXPECT_EQ(page.PageControl1->tabText(1), QStringLiteral("S7comm Write"));
  EXPECT_EQ(cell(page.ACG_S7_Write, "OnChange", 0), QStringLiteral("On Change"));
  EXPECT_EQ(cell(page.ACG_S7_Write, "Rack", 0), QStringLiteral("Rack"));
  EXPECT_EQ(page.ACG_S7_Read->headerHint(page.ACG_S7_Read.sheet().column("Slot")),
            QStringLiteral("Insert the Slot number (0..31)"));
  EXPECT_EQ(
      page.ACG_S7_Write->headerHint(page.ACG_S7_Write.sheet().column("OnCMD")),
      QStringLiteral("Enable or Disable the Possibility to Send the Write S7 Request when Arrive a Commnad"));
  EXPECT_EQ(page.Btn_OK->toolTip(), QStringLiteral("Confirm and save the S7comm Set Access List"));

  // The arguments are column, then row, so the question has to name row 7. The answer is set
  // before the click because the question is asked during it.
  page.ACG_S7_Read->setCurrentCell(2, 7);
  messages.answer(MsgAnswer::No);
  page.Btn_DelRowClick();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Are you sure to delete the Row number 7"));
}

TEST_F(S7Rules, RequestChecks) {
  struct Case {
    bool write;
    NamedCells cells;
    const char* error;  // empty: saves
  };
  // The two empty cell lists come first to show that the base requests save, so a later error is
  // due to the changed cells. Number ranges are tried at or just past their ends, such as Slot 31
  // and 32.
  const Case cases[] = {
      {false, {}, ""},
      {true, {}, ""},
      {false,
       {{"PLC_Address", "192.168.1"}},
       "!! [S7comm Read] PLC Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
      {true,
       {{"PLC_Address", "1.2.3.256"}},
       "!! [S7comm Write] PLC Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
      {false, {{"PLC_Port", "65536"}}, "!! [S7comm Read] PLC Port must be between 0 and 65535"},
      {false, {{"PLC_Type", " "}}, "!! [S7comm Read] PLC Type cannot be empty"},
      {false, {{"Rack", "3"}, {"Slot", "31"}}, ""},
      {false, {{"Rack", "4"}}, "!! [S7comm Read] Rack must be between 0 and 3"},
      {true, {{"Rack", "4"}}, "!! [S7comm Write] Rack must be between 0 and 3"},
      {false, {{"Rack", ""}}, "!! [S7comm Read] Rack must be between 0 and 3"},
      {false, {{"Slot", "32"}}, "!! [S7comm Read] Slot must be between 0 and 31"},
      {true, {{"Slot", "32"}}, "!! [S7comm Write] Slot must be between 0 and 31"},
      {false, {{"Data_Type", ""}}, "!! [S7comm Read] Data Type cannot be empty"},
      {true, {{"Data_Identifier", ""}}, "!! [S7comm Write] Data Identifier cannot be empty"},
      {false, {{"DB_Number", "65536"}}, "!! [S7comm Read] DB Number must be between 0 and 65535"},
      {true, {{"PLC_Area", ""}}, "!! [S7comm Write] PLC Area cannot be empty"},
      {false, {{"PLC_Add", "-1"}}, "!! [S7comm Read] PLC Address must be between 0 and 65535"},
      {true, {{"PLC_Bit", ""}}, "!! [S7comm Write] PLC Bit cannot be empty"},
      {false, {{"PollTime", "0"}}, "!! [S7comm Read] Poll Time must be between 1 and 100000000"},
      {false, {{"PollTime", "100000000"}}, ""},
      {true, {{"PollTime", "100000001"}}, "!! [S7comm Write] Poll Time must be between 0 and 100000000"},
      {false, {{"Position", "1499"}}, ""},
      {false, {{"Position", "1500"}}, "!! [S7comm Read] Position must be between 0 and 1499"},
      {true, {{"Position", "1500"}}, "!! [S7comm Write] Position must be between 0 and 1499"},
      {false, {{"Bit", ""}}, "!! [S7comm Read] Start Bit cannot be empty"},
      {true, {{"Bit", ""}}, "!! [S7comm Write] Start Bit cannot be empty"},
      {true,
       {{"OnChange", ""}, {"OnCMD", ""}, {"Swap", ""}, {"Mnemonic", ""}},
       ""},                                               // check boxes and Mnemonic are free
      {false, {{"Enable", "y"}, {"PLC_Port", "x"}}, ""},  // only "Y" enables
      {false,
       {{"Enable", " Y "}, {"PLC_Port", "x"}},
       "!! [S7comm Read] PLC Port must be between 0 and 65535"},
  };
  for (const Case& c : cases) {
    show();
    const SheetGrid& grid = c.write ? page.ACG_S7_Write : page.ACG_S7_Read;
    // A case that saves leaves its file for the next show() to load, so row 1 gets the full base
    // request again before the case's own cells go over it.
    setRow(grid, 1, c.write ? writeRequest : readRequest);
    setRow(grid, 1, c.cells);
    const QString error = *c.error ? QStringLiteral("Error row 1") + QString::fromUtf8(c.error) : QString();
    EXPECT_EQ(pressOk(), error) << c.cells.text();
  }
}

TEST_F(S7Rules, BothTablesShareTenConnections) {
  setRequests(page.ACG_S7_Read, readRequest, 1, 11);
  EXPECT_EQ(pressOk(), QStringLiteral("Error row 11!! [S7comm Read] Device support 10 connection"));

  show();
  setRequests(page.ACG_S7_Read, readRequest, 1, 10);
  setRow(page.ACG_S7_Write, 1, writeRequest);  // an eleventh pair
  EXPECT_EQ(pressOk(), QStringLiteral("Error row 1!! [S7comm Write] Device support 10 connection"));

  show();
  setRequests(page.ACG_S7_Read, readRequest, 1, 10);
  setRequests(page.ACG_S7_Write, writeRequest, 1, 10);  // the same ten pairs
  setCell(page.ACG_S7_Read, "Enable", 11, QStringLiteral("N"));
  setCell(page.ACG_S7_Read, "PLC_Address", 11, QStringLiteral("no address"));  // disabled: not examined
  EXPECT_EQ(pressOk(), QString());

  // The save just made holds ten read requests. Without removing it, show() would load them again,
  // row 10 would survive the nine new rows, and the error would come at write row 1 already.
  QFile::remove(File_S7_Protocol);
  show();
  setRequests(page.ACG_S7_Read, readRequest, 1, 9);
  setRow(page.ACG_S7_Write, 1, writeRequest);
  setRow(page.ACG_S7_Write, 2, writeRequest);
  setCell(page.ACG_S7_Write, "PLC_Port", 2, QStringLiteral("103"));  // another port, another connection
  EXPECT_EQ(pressOk(), QStringLiteral("Error row 2!! [S7comm Write] Device support 10 connection"));
}

TEST_F(S7Rules, FileToTablesToFileKeepsEveryCellByteForByte) {
  // The second read row is disabled and holds values the checks would refuse, such as Rack 9, so
  // it shows that a disabled row is kept as it stands. The first has an ampersand and quotes in
  // Mnemonic, which must come back escaped.
  const QByteArray saved =
      "<S7_Protocol>\n"
      "  <S7_Protocol_Read>\n"
      "    <row Enable=\"Y\" PLC_Address=\"192.168.1.10\" PLC_Port=\"102\" PLC_Type=\"S71200\" Rack=\"0\" "
      "Slot=\"1\" Data_Type=\"Int\" Data_Identifier=\"DB\" DB_Number=\"1\" PLC_Area=\"Inputs (I)\" "
      "PLC_Add=\"10\" PLC_Bit=\"0\" PollTime=\"1000\" Position=\"0\" Bit=\"0\" Swap=\"N\" SwapWord=\"Y\" "
      "Mnemonic=\"T &amp; &quot;p&quot;\"/>\n"
      "    <row Enable=\"N\" PLC_Address=\"x\" PLC_Port=\"\" PLC_Type=\"\" Rack=\"9\" Slot=\"\" "
      "Data_Type=\"\" "
      "Data_Identifier=\"\" DB_Number=\"\" PLC_Area=\"\" PLC_Add=\"\" PLC_Bit=\"\" PollTime=\"\" "
      "Position=\"\" "
      "Bit=\"\" Swap=\"\" SwapWord=\"\" Mnemonic=\"\"/>\n"
      "  </S7_Protocol_Read>\n"
      "  <S7_Protocol_Write>\n"
      "    <row Enable=\"Y\" PLC_Address=\"192.168.1.10\" PLC_Port=\"102\" PLC_Type=\"S7300\" Rack=\"0\" "
      "Slot=\"2\" Data_Type=\"Real\" Data_Identifier=\"DB\" DB_Number=\"3\" PLC_Area=\"Output (Q)\" "
      "PLC_Add=\"4\" PLC_Bit=\"7\" PollTime=\"0\" OnChange=\"Y\" OnCMD=\"N\" Position=\"1499\" Bit=\"7\" "
      "Swap=\"Y\" SwapWord=\"N\" Mnemonic=\"Out\"/>\n"
      "  </S7_Protocol_Write>\n"
      "</S7_Protocol>\n"
      "<!--SW_VERSION = 1.002-->";
  writeFileBytes(File_S7_Protocol, saved);
  show();
  // Shows that the file reached the table before OK writes it back.
  EXPECT_EQ(cell(page.ACG_S7_Write, "Position", 1), QStringLiteral("1499"));
  EXPECT_EQ(pressOk(), QString());
  EXPECT_EQ(file(), saved);
}

TEST_F(S7Rules, AFileWithoutRackAndSlotLoadsZeroAndOneWithoutAGroupLoadsNoRows) {
  writeFileBytes(
      File_S7_Protocol,
      "<S7_Protocol><S7_Protocol_Read><row PLC_Address=\"1.2.3.4\" PLC_Port=\"102\" PLC_Type=\"S7300\" "
      "Data_Type=\"Int\" Data_Identifier=\"DB\" DB_Number=\"1\" PLC_Area=\"Inputs (I)\" PLC_Add=\"0\" "
      "PLC_Bit=\"0\" PollTime=\"100\" Position=\"0\" Bit=\"0\" Swap=\"N\" SwapWord=\"N\" "
      "Mnemonic=\"\"/></S7_Protocol_Read></S7_Protocol>");
  show();
  // Enable defaults to Y, and Rack and Slot to 0. With these defaults the row passes the checks on
  // OK; an empty Rack would be refused.
  EXPECT_EQ(cell(page.ACG_S7_Read, "Enable", 1), QStringLiteral("Y"));
  EXPECT_EQ(cell(page.ACG_S7_Read, "Rack", 1), QStringLiteral("0"));
  EXPECT_EQ(cell(page.ACG_S7_Read, "Slot", 1), QStringLiteral("0"));
  EXPECT_TRUE(cell(page.ACG_S7_Write, "PLC_Address", 1).isEmpty());
  EXPECT_EQ(pressOk(), QString());
  EXPECT_TRUE(file().contains("<S7_Protocol_Write/>"));
}

TEST_F(S7Rules, ARequestWithoutARequiredAttributeIsReportedAndThePageStaysClosed) {
  writeFileBytes(
      File_S7_Protocol,
      "<S7_Protocol><S7_Protocol_Read><row PLC_Address=\"1.2.3.4\"/></S7_Protocol_Read></S7_Protocol>");
  // Drops what the earlier show() may have recorded, so that onlyText() sees just the load error.
  // PLC_Port has no default, unlike Rack and Slot, so loading fails on it.
  messages.clear();
  page.FormShow();
  EXPECT_TRUE(messages.onlyText().endsWith(QStringLiteral("has no attribute \"PLC_Port\".")));
  EXPECT_EQ(page.modalResult(), platform::ModalResult::Cancel);
}

TEST_F(S7Rules, ARowCopiedOnOneTabCannotBePastedOnTheOther) {
  // The two tables have different columns, so a copied row belongs to one of them, and pasting it
  // on the other is answered with text 1102.
  setRow(page.ACG_S7_Read, 1, readRequest);
  page.ACG_S7_Read->setCurrentCell(2, 1);
  page.Btn_CopyRowClick();
  page.PageControl1->setCurrentIndex(1);
  page.ACG_S7_Write->setCurrentCell(2, 1);
  messages.clear();
  page.Btn_PasteRowClick();
  EXPECT_EQ(messages.onlyText(), Text(1102));

  // The last copy now comes from the write tab. The read copy made earlier must no longer count,
  // or the paste on row 2 would go through.
  page.Btn_CopyRowClick();
  page.PageControl1->setCurrentIndex(0);
  page.ACG_S7_Read->setCurrentCell(2, 2);
  messages.clear();
  page.Btn_PasteRowClick();
  EXPECT_EQ(messages.onlyText(), Text(1102)) << "copying on the write tab cleared the read flag";
}
