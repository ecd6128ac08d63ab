/*
 * Tests the SNMP manager request page from its table to its XML file. The fixture sets the global
 * path and shows the page; tests then fill rows, press OK and compare the error text or the saved
 * bytes. OK looks at the single rows first, then at duplicates between rows, then at the total
 * size of the texts, and reports the first fault it meets, so a test for a later stage needs rows
 * that pass the earlier ones. Showing the page again loads what was last saved.
 */
#include "EthernetForms.h"
#include "USNMPManagerAccess.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>

#include "RulePageTesting.h"
#include "UComon.h"

using platform::MsgAnswer;
using Page = TFSNMPManagerAccess;

namespace {
// A valid enabled version 1 request.
const NamedCells v1Request{{"Enable", "Y"},
                           {"IP_Address", "192.168.1.20"},
                           {"Version", "1"},
                           {"Community_String", "Public"},
                           {"OID", "1.3.6.1.2.1.1.5.0"},
                           {"Type", "String"},
                           {"Mode", "Get"},
                           {"On_Change", "N"},
                           {"On_Command", "N"},
                           {"On_Timer", "N"},
                           {"Time", ""},
                           {"Position", "0"},
                           {"Number_Bytes", "16"},
                           {"ConvertFrom", "None"},
                           {"Cancel", "N"},
                           {"User", ""},
                           {"Auth_Pass", ""},
                           {"Priv_Pass", ""},
                           {"Security_Level", ""},
                           {"Auth_Mode", ""},
                           {"Priv_Mode", ""},
                           {"Mnemonic", "sysName"}};

// The same as a version 3 request with authentication and privacy.
NamedCells v3Request() {
  // With the level Auth Priv both modes are required, so this is the strictest base: RequestChecks
  // lowers the level or blanks a mode to see which requirement falls away.
  return v1Request.with({{"Version", "3"},
                         {"User", "admin"},
                         {"Auth_Pass", "authpass1"},
                         {"Priv_Pass", "privpass1"},
                         {"Security_Level", "Auth Priv"},
                         {"Auth_Mode", "SHA"},
                         {"Priv_Mode", "AES"}});
}

// The page comes last so that it is built after the texts, the folder and the recorder and is
// destroyed before them.
struct SnmpManager : ::testing::Test {
  DefaultTextTable texts{kEthernetForms};
  TempBaseDir dir;
  MessageRecorder messages;
  Page page;

  void SetUp() override {
    // Set before show(), which loads the requests from this path.
    File_SNMP_Manager = dir.file(QStringLiteral("SNMP_Manager.xml"));
    show();
  }
  void TearDown() override { File_SNMP_Manager.clear(); }

  void show() { showPage(page, messages); }
  QString pressOk() { return ::pressOk(page, messages); }
  // Rows first to first + count - 1, each with its own address 10.0.<row / 256>.<row % 256>.
  void setRequests(const NamedCells& request, int first, int count) {
    for (int r = first; r < first + count; ++r) {
      setRow(page.ACG_SNMP, r, request);
      setCell(page.ACG_SNMP, "IP_Address", r, QStringLiteral("10.0.%1.%2").arg(r / 256).arg(r % 256));
    }
  }
};
}  // namespace

TEST_F(SnmpManager, ShowingClearsTheGridAndTheTextsComeFromTheBlock) {
  // Leaves a value in the last row for the second show() to clear.
  setCell(page.ACG_SNMP, "OID", 512, QStringLiteral("1.3"));
  show();
  const SheetGrid& grid = page.ACG_SNMP;
  // A request has 22 cells, and column 0 holds the row number.
  EXPECT_EQ(grid->columnCount(), 23);
  EXPECT_EQ(grid->rowCount(), 513);
  EXPECT_EQ(grid->cell(0, 512), QStringLiteral("512"));
  EXPECT_EQ(cell(grid, "Enable", 512), QStringLiteral("Y"));
  EXPECT_TRUE(cell(grid, "OID", 512).isEmpty());
  EXPECT_EQ(grid->columnItems(grid.sheet().column("Position")).size(), 1440);
  EXPECT_EQ(grid->columnItems(grid.sheet().column("Security_Level")),
            (QStringList{"NoAuth NoPriv", "Auth NoPriv", "Auth Priv"}));
  // The two password columns are edited masked; User is looked at as well to show that the
  // neighbouring column is not.
  EXPECT_EQ(grid->columnEditor(grid.sheet().column("Auth_Pass")), platform::CellEditor::Masked);
  EXPECT_EQ(grid->columnEditor(grid.sheet().column("Priv_Pass")), platform::CellEditor::Masked);
  EXPECT_EQ(grid->columnEditor(grid.sheet().column("User")), platform::CellEditor::Plain);
  EXPECT_EQ(page.size(), QSize(1230, 337));
  EXPECT_EQ(page.windowTitle(), QStringLiteral("Set SNMP Manager Access"));
  EXPECT_EQ(cell(grid, "ConvertFrom", 0), QStringLiteral("Conversion"));
  EXPECT_EQ(grid->headerHint(grid.sheet().column("Priv_Mode")),
            QStringLiteral("Select the Privacy Mode (only if Security Level is set to \"Auth Priv\""));
  EXPECT_EQ(page.Btn_OK->toolTip(),
            QStringLiteral("Confirm and Save the current configuration of SNMP Manager Request"));

  // Column first, then row, so the question must name row 9.
  grid->setCurrentCell(2, 9);
  messages.answer(MsgAnswer::No);
  page.Btn_DelRowClick();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Are you sure to delete the Row number 9"));
}

TEST_F(SnmpManager, RequestChecks) {
  // 1 + 63 * 2 + 1 = 128 characters, the longest OID accepted; one more digit makes 129. The last
  // number is then 11 or 111, far below the limit for a single number, so the length alone
  // decides.
  const QString longest = QStringLiteral("1") + QStringLiteral(".1").repeated(63) + u'1';  // 128
  struct Case {
    bool v3;
    NamedCells cells;
    const char* error;  // empty: saves
  };
  // Neighbouring values mark the limits: 4294967295 is $FFFFFFFF and passes, 4294967296 does not.
  // Time is examined when On_Timer is on, so "x" passes with N, while " Y" still counts as on
  // because the flag is trimmed.
  const Case cases[] = {
      {false, {}, ""},
      {true, {}, ""},
      {false,
       {{"IP_Address", "192.168.1"}},
       "!! IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
      {false, {{"OID", ".1.3"}}, "!! OID string cannot start with a \".\""},
      {false, {{"OID", "1.3."}}, "!! OID string cannot finish with a \".\""},
      {false, {{"OID", "1..3"}}, "!! OID string cannot contains two or more consecutive \".\""},
      {false, {{"OID", "1.3a"}}, "!! OID string can contains only number and \".\""},
      {false, {{"OID", " 1.3"}}, "!! OID string can contains only number and \".\""},  // not trimmed
      {false, {{"OID", ""}}, "!! OID string can contains only number and \".\""},
      {false, {{"OID", longest + u'1'}}, "!! OID string is too much length"},
      {false, {{"OID", longest}}, ""},
      {false,
       {{"OID", "1.4294967296"}},
       "!! OID string cannot contains number major of $FFFFFFFF between two \".\""},
      {false, {{"OID", "1.4294967295"}}, ""},
      {false, {{"On_Timer", "Y"}, {"Time", "100000000"}}, ""},
      {false, {{"On_Timer", "Y"}, {"Time", "100000001"}}, "!! Time must be between 1 and 100000000 ms"},
      {false, {{"On_Timer", " Y"}, {"Time", "0"}}, "!! Time must be between 1 and 100000000 ms"},
      {false, {{"On_Timer", "N"}, {"Time", "x"}}, ""},
      {false, {{"Number_Bytes", "0"}}, ""},
      {false, {{"Number_Bytes", "1024"}}, ""},
      {false, {{"Number_Bytes", "1025"}}, "!! Number bytes must be between 0 and 1024"},
      {false, {{"Number_Bytes", ""}}, "!! Number bytes must be between 0 and 1024"},
      {false, {{"ConvertFrom", ""}}, "!! Conversion not selected"},
      // Version 1 and 2 ignore the SNMPv3 cells; a version that is no number is not 3.
      {false, {{"Version", "2"}, {"Security_Level", "Auth Priv"}}, ""},
      {true, {{"Version", " 3"}, {"Auth_Mode", ""}}, "!! Auth Mode must be selected"},
      {true, {{"Version", "3 "}, {"Auth_Mode", ""}}, ""},
      {true, {{"Security_Level", "Auth NoPriv"}, {"Auth_Mode", ""}}, "!! Auth Mode must be selected"},
      {true, {{"Security_Level", "Auth NoPriv"}, {"Priv_Mode", ""}}, ""},
      {true, {{"Priv_Mode", ""}}, "!! Priv Mode must be selected"},
      {true,
       {{"Security_Level", ""}, {"Priv_Mode", ""}},
       "!! Priv Mode must be selected"},  // no level: as Auth Priv
      {true, {{"Security_Level", "NoAuth NoPriv"}, {"Auth_Mode", ""}, {"Priv_Mode", ""}}, ""},
      {true, {{"Auth_Pass", ""}, {"Priv_Pass", ""}}, ""},  // no password length is required
      {false,
       {{"Enable", " Y "}, {"IP_Address", "x"}},
       "!! IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
      {false, {{"Enable", "y"}, {"IP_Address", "x"}}, ""},  // only "Y" enables
  };
  for (const Case& c : cases) {
    show();
    // The base row is written whole because show() may have loaded the row that an earlier passing
    // case saved; the second setRow then changes just the cells the case names.
    setRow(page.ACG_SNMP, 1, c.v3 ? v3Request() : v1Request);
    setRow(page.ACG_SNMP, 1, c.cells);
    const QString error = *c.error ? QStringLiteral("Error row 1") + QString::fromUtf8(c.error) : QString();
    EXPECT_EQ(pressOk(), error) << c.cells.text();
  }
}

TEST_F(SnmpManager, TheSameAddressVersionAndOidTwiceIsRefusedAtTheFirstPairInRowOrder) {
  // Cells put over row 3 and the error they must give. Mode differs in the first case and the rows
  // still collide, so Mode is no part of the key; the second shows that spaces around the address
  // are ignored. Another version or address is enough to tell two requests apart.
  const struct {
    NamedCells row3;
    const char* error;
  } cases[] = {
      {{{"IP_Address", "192.168.1.20"}, {"Mode", "Set"}},
       "Error in rows 1 and 3!! Same IP Address, Version and OID used"},
      {{{"IP_Address", " 192.168.1.20 "}, {"Version", "1"}},
       "Error in rows 1 and 3!! Same IP Address, Version and OID used"},
      {{{"IP_Address", "192.168.1.20"}, {"Version", "2"}}, ""},
      {{{"IP_Address", "192.168.1.21"}}, ""},
      {{{"IP_Address", "192.168.1.20"}, {"Enable", "N"}}, ""},  // a disabled row takes no part
  };
  for (const auto& c : cases) {
    show();
    setRow(page.ACG_SNMP, 1, v1Request);
    setRequests(v1Request, 2, 3);
    // Rows 2 and 4 match each other too; rows 1 and 3 come first.
    setCell(page.ACG_SNMP, "IP_Address", 4, cell(page.ACG_SNMP, "IP_Address", 2));
    // A case that must save cannot keep the pair of rows 2 and 4, so row 4 gets an address of its
    // own.
    if (!*c.error) setCell(page.ACG_SNMP, "IP_Address", 4, QStringLiteral("10.9.9.9"));
    setRow(page.ACG_SNMP, 3, c.row3);
    EXPECT_EQ(pressOk(), QString::fromUtf8(c.error)) << c.row3.text();
  }
  show();
  setRequests(v1Request, 1, 4);
  // Rows 2 and 4 match again, but the empty address in row 3 ends the list before row 4 is
  // compared. One question about the empty row takes the place of the duplicate error.
  setCell(page.ACG_SNMP, "IP_Address", 4, cell(page.ACG_SNMP, "IP_Address", 2));
  setCell(page.ACG_SNMP, "IP_Address", 3, QString());  // the end: rows 3 and 4 are no requests
  messages.answer(MsgAnswer::Yes);
  page.Btn_OKClick();
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("The first empty row is row 3.\n") + Text(1106)});
}

TEST_F(SnmpManager, TheDeviceBudgetIsCheckedLastOverTheSnmpV3Requests) {
  // 512 requests keep 61 + 16 + 10 + 10 characters each, over the 47104 the converter holds.
  NamedCells request = v3Request().with(
      {{"OID", QStringLiteral("1") + QStringLiteral(".1").repeated(29) + u'1'}, {"User", "user567890abcde"}});
  // The four texts count one more than their length: the OID has 1 + 29 * 2 + 1 = 60 characters,
  // the user 15 and the passwords 9 each. That is 97 a row, and 512 * 97 = 49664 is over 47104.
  setRequests(request, 1, 512);
  EXPECT_EQ(pressOk(),
            QStringLiteral(
                "Error!! Too many charaters used for Community Name / User, OID, AuthPass and PrivPass"));
  setCell(page.ACG_SNMP, "IP_Address", 512,
          cell(page.ACG_SNMP, "IP_Address", 1));  // a duplicate is reported first
  EXPECT_EQ(pressOk(), QStringLiteral("Error in rows 1 and 512!! Same IP Address, Version and OID used"));
  // Row 512 now takes part in three faults at once: the total, the duplicate and the byte count.
  // The message names the one from the earliest stage.
  setCell(page.ACG_SNMP, "Number_Bytes", 512, QStringLiteral("2000"));  // and a row check before that
  EXPECT_EQ(pressOk(), QStringLiteral("Error row 512!! Number bytes must be between 0 and 1024"));

  // Without privacy the privacy password does not count: 87 characters each.
  show();
  request = request.with("Security_Level", "Auth NoPriv");
  // 512 * 87 = 44544 fits in 47104. Rewriting the rows also removes the duplicate address and the
  // bad byte count that row 512 had.
  setRequests(request, 1, 512);
  EXPECT_EQ(pressOk(), QString());
}

TEST_F(SnmpManager, TheFileHoldsTheRowsUnderTheRootAndOnlyItsOwnerMayReadIt) {
  setRow(page.ACG_SNMP, 1, v3Request());
  // A disabled row is not examined, so its bad address does not stop the save, yet the row is
  // written, with its blank cells as empty attributes.
  setCell(page.ACG_SNMP, "Enable", 2, QStringLiteral("N"));
  setCell(page.ACG_SNMP, "IP_Address", 2, QStringLiteral("bad"));
  // The checks below read the saved file, so the test ends here if OK reported an error.
  ASSERT_EQ(pressOk(), QString());
  EXPECT_EQ(
      readFileBytes(File_SNMP_Manager),
      "<SNMP_Manager_Access>\n"
      "  <row Enable=\"Y\" IP_Address=\"192.168.1.20\" Version=\"3\" Community_String=\"Public\" "
      "OID=\"1.3.6.1.2.1.1.5.0\" Type=\"String\" Mode=\"Get\" On_Change=\"N\" On_Command=\"N\" "
      "On_Timer=\"N\" Time=\"\" Position=\"0\" Number_Bytes=\"16\" ConvertFrom=\"None\" Cancel=\"N\" "
      "User=\"admin\" Auth_Pass=\"authpass1\" Priv_Pass=\"privpass1\" Security_Level=\"Auth Priv\" "
      "Auth_Mode=\"SHA\" Priv_Mode=\"AES\" Mnemonic=\"sysName\"/>\n"
      "  <row Enable=\"N\" IP_Address=\"bad\" Version=\"\" Community_String=\"\" OID=\"\" Type=\"\" "
      "Mode=\"\" On_Change=\"\" On_Command=\"\" On_Timer=\"\" Time=\"\" Position=\"\" Number_Bytes=\"\" "
      "ConvertFrom=\"\" Cancel=\"\" User=\"\" Auth_Pass=\"\" Priv_Pass=\"\" Security_Level=\"\" "
      "Auth_Mode=\"\" Priv_Mode=\"\" Mnemonic=\"\"/>\n"
      "</SNMP_Manager_Access>\n"
      "<!--SW_VERSION = 1.000-->");
  // Auth_Pass and Priv_Pass stand in the file as entered, so neither the group nor others may have
  // read or write access.
  const QFileDevice::Permissions others =
      QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
  EXPECT_FALSE(QFile::permissions(File_SNMP_Manager) & others);
  // Backs up the check above, which an empty set of flags would also satisfy.
  EXPECT_TRUE(QFile::permissions(File_SNMP_Manager) & QFileDevice::ReadOwner);

  // Read back, with the defaults where an attribute is missing.
  writeFileBytes(
      File_SNMP_Manager,
      "<SNMP_Manager_Access><row IP_Address=\"1.2.3.4\" Auth_Pass=\"secret\"/></SNMP_Manager_Access>");
  // Loading applies no row checks: this row has no OID, which OK would refuse, and it still
  // reaches the table.
  show();
  EXPECT_EQ(page.ACG_SNMP->cell(0, 1), QStringLiteral("1"));
  // IP_Address and Auth_Pass come from the file. The other six are defaults: Enable Y, the four
  // flags N and ConvertFrom None.
  EXPECT_TRUE(onlyCells(page.ACG_SNMP, 1,
                        {{"Enable", "Y"},
                         {"IP_Address", "1.2.3.4"},
                         {"On_Change", "N"},
                         {"On_Command", "N"},
                         {"On_Timer", "N"},
                         {"ConvertFrom", "None"},
                         {"Cancel", "N"},
                         {"Auth_Pass", "secret"}}));
}
