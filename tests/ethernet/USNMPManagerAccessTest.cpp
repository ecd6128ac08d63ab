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
// A valid enabled version 1 request, from column 1.
const QStringList v1Request{"Y",
                            "192.168.1.20",
                            "1",
                            "Public",
                            "1.3.6.1.2.1.1.5.0",
                            "String",
                            "Get",
                            "N",
                            "N",
                            "N",
                            "",
                            "0",
                            "16",
                            "None",
                            "N",
                            "",
                            "",
                            "",
                            "",
                            "",
                            "",
                            "sysName"};

// The same as a version 3 request with authentication and privacy.
QStringList v3Request() {
  QStringList r = v1Request;
  r[2] = QStringLiteral("3");
  r[15] = QStringLiteral("admin");
  r[16] = QStringLiteral("authpass1");
  r[17] = QStringLiteral("privpass1");
  r[18] = QStringLiteral("Auth Priv");
  r[19] = QStringLiteral("SHA");
  r[20] = QStringLiteral("AES");
  return r;
}

using Cells = std::vector<std::pair<int, QString>>;  // column, text

struct SnmpManager : ::testing::Test {
  DefaultTextTable texts{kEthernetForms};
  TempBaseDir dir;
  MessageRecorder messages;
  Page page;

  void SetUp() override {
    File_SNMP_Manager = dir.file(QStringLiteral("SNMP_Manager.xml"));
    show();
  }
  void TearDown() override { File_SNMP_Manager.clear(); }

  void show() { showPage(page, messages); }
  QString pressOk() { return ::pressOk(page, messages); }
  // Rows first to first + count - 1, each with its own address 10.0.<row / 256>.<row % 256>.
  void setRequests(const QStringList& request, int first, int count) {
    for (int r = first; r < first + count; ++r) {
      setRow(page.ACG_SNMP, r, request);
      page.ACG_SNMP->setCell(2, r, QStringLiteral("10.0.%1.%2").arg(r / 256).arg(r % 256));
    }
  }
};
}  // namespace

TEST_F(SnmpManager, ShowingClearsTheGridAndTheTextsComeFromTheBlock) {
  page.ACG_SNMP->setCell(5, 512, QStringLiteral("1.3"));
  show();
  platform::ColumnGrid* grid = page.ACG_SNMP;
  EXPECT_EQ(grid->columnCount(), 23);
  EXPECT_EQ(grid->rowCount(), 513);
  EXPECT_EQ(grid->cell(0, 512), QStringLiteral("512"));
  EXPECT_EQ(grid->cell(1, 512), QStringLiteral("Y"));
  EXPECT_TRUE(grid->cell(5, 512).isEmpty());
  EXPECT_EQ(grid->columnItems(12).size(), 1440);
  EXPECT_EQ(grid->columnItems(19), (QStringList{"NoAuth NoPriv", "Auth NoPriv", "Auth Priv"}));
  EXPECT_EQ(grid->columnEditor(17), platform::CellEditor::Masked);
  EXPECT_EQ(grid->columnEditor(18), platform::CellEditor::Masked);
  EXPECT_EQ(grid->columnEditor(16), platform::CellEditor::Plain);
  EXPECT_EQ(page.size(), QSize(1230, 337));
  EXPECT_EQ(page.windowTitle(), QStringLiteral("Set SNMP Manager Access"));
  EXPECT_EQ(grid->cell(14, 0), QStringLiteral("Conversion"));
  EXPECT_EQ(grid->headerHint(21),
            QStringLiteral("Select the Privacy Mode (only if Security Level is set to \"Auth Priv\""));
  EXPECT_EQ(page.Btn_OK->toolTip(),
            QStringLiteral("Confirm and Save the current configuration of SNMP Manager Request"));

  grid->setCurrentCell(2, 9);
  messages.answer(MsgAnswer::No);
  page.Btn_DelRowClick();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Are you sure to delete the Row number 9"));
}

TEST_F(SnmpManager, RequestChecks) {
  const QString longest = QStringLiteral("1") + QStringLiteral(".1").repeated(63) + u'1';  // 128
  struct Case {
    bool v3;
    Cells cells;
    const char* error;  // empty: saves
  };
  const Case cases[] = {
      {false, {}, ""},
      {true, {}, ""},
      {false, {{2, "192.168.1"}}, "!! IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
      {false, {{5, ".1.3"}}, "!! OID string cannot start with a \".\""},
      {false, {{5, "1.3."}}, "!! OID string cannot finish with a \".\""},
      {false, {{5, "1..3"}}, "!! OID string cannot contains two or more consecutive \".\""},
      {false, {{5, "1.3a"}}, "!! OID string can contains only number and \".\""},
      {false, {{5, " 1.3"}}, "!! OID string can contains only number and \".\""},  // not trimmed
      {false, {{5, ""}}, "!! OID string can contains only number and \".\""},
      {false, {{5, longest + u'1'}}, "!! OID string is too much length"},
      {false, {{5, longest}}, ""},
      {false,
       {{5, "1.4294967296"}},
       "!! OID string cannot contains number major of $FFFFFFFF between two \".\""},
      {false, {{5, "1.4294967295"}}, ""},
      {false, {{10, "Y"}, {11, "100000000"}}, ""},
      {false, {{10, "Y"}, {11, "100000001"}}, "!! Time must be between 1 and 100000000 ms"},
      {false, {{10, " Y"}, {11, "0"}}, "!! Time must be between 1 and 100000000 ms"},
      {false, {{10, "N"}, {11, "x"}}, ""},
      {false, {{13, "0"}}, ""},
      {false, {{13, "1024"}}, ""},
      {false, {{13, "1025"}}, "!! Number bytes must be between 0 and 1024"},
      {false, {{13, ""}}, "!! Number bytes must be between 0 and 1024"},
      {false, {{14, ""}}, "!! Conversion not selected"},
      // Version 1 and 2 ignore the SNMPv3 cells; a version that is no number is not 3.
      {false, {{3, "2"}, {19, "Auth Priv"}}, ""},
      {true, {{3, " 3"}, {20, ""}}, "!! Auth Mode must be selected"},
      {true, {{3, "3 "}, {20, ""}}, ""},
      {true, {{19, "Auth NoPriv"}, {20, ""}}, "!! Auth Mode must be selected"},
      {true, {{19, "Auth NoPriv"}, {21, ""}}, ""},
      {true, {{21, ""}}, "!! Priv Mode must be selected"},
      {true, {{19, ""}, {21, ""}}, "!! Priv Mode must be selected"},  // no level: as Auth Priv
      {true, {{19, "NoAuth NoPriv"}, {20, ""}, {21, ""}}, ""},
      {true, {{17, ""}, {18, ""}}, ""},  // no password length is required
      {false, {{1, " Y "}, {2, "x"}}, "!! IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
      {false, {{1, "y"}, {2, "x"}}, ""},  // only "Y" enables
  };
  for (const Case& c : cases) {
    show();
    setRow(page.ACG_SNMP, 1, c.v3 ? v3Request() : v1Request);
    for (const auto& [column, text] : c.cells) page.ACG_SNMP->setCell(column, 1, text);
    const QString error = *c.error ? QStringLiteral("Error row 1") + QString::fromUtf8(c.error) : QString();
    EXPECT_EQ(pressOk(), error) << (c.cells.empty() ? "" : c.cells.back().second.toStdString());
  }
}

TEST_F(SnmpManager, TheSameAddressVersionAndOidTwiceIsRefusedAtTheFirstPairInRowOrder) {
  const struct {
    Cells row3;
    const char* error;
  } cases[] = {
      {{{2, "192.168.1.20"}, {7, "Set"}}, "Error in rows 1 and 3!! Same IP Address, Version and OID used"},
      {{{2, " 192.168.1.20 "}, {3, "1"}}, "Error in rows 1 and 3!! Same IP Address, Version and OID used"},
      {{{2, "192.168.1.20"}, {3, "2"}}, ""},
      {{{2, "192.168.1.21"}}, ""},
      {{{2, "192.168.1.20"}, {1, "N"}}, ""},  // a disabled row takes no part
  };
  for (const auto& c : cases) {
    show();
    setRow(page.ACG_SNMP, 1, v1Request);
    setRequests(v1Request, 2, 3);
    // Rows 2 and 4 match each other too; rows 1 and 3 come first.
    page.ACG_SNMP->setCell(2, 4, page.ACG_SNMP->cell(2, 2));
    if (!*c.error) page.ACG_SNMP->setCell(2, 4, QStringLiteral("10.9.9.9"));
    for (const auto& [column, text] : c.row3) page.ACG_SNMP->setCell(column, 3, text);
    EXPECT_EQ(pressOk(), QString::fromUtf8(c.error)) << c.row3.front().second.toStdString();
  }
  show();
  setRequests(v1Request, 1, 4);
  page.ACG_SNMP->setCell(2, 4, page.ACG_SNMP->cell(2, 2));
  page.ACG_SNMP->setCell(2, 3, QString());  // the end: rows 3 and 4 are no requests
  messages.answer(MsgAnswer::Yes);
  page.Btn_OKClick();
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("The first empty row is row 3.\n") + Text(1106)});
}

TEST_F(SnmpManager, TheDeviceBudgetIsCheckedLastOverTheSnmpV3Requests) {
  // 512 requests keep 61 + 16 + 10 + 10 characters each, over the 47104 the converter holds.
  QStringList request = v3Request();
  request[4] = QStringLiteral("1") + QStringLiteral(".1").repeated(29) + u'1';
  request[15] = QStringLiteral("user567890abcde");
  setRequests(request, 1, 512);
  EXPECT_EQ(pressOk(),
            QStringLiteral(
                "Error!! Too many charaters used for Community Name / User, OID, AuthPass and PrivPass"));
  page.ACG_SNMP->setCell(2, 512, page.ACG_SNMP->cell(2, 1));  // a duplicate is reported first
  EXPECT_EQ(pressOk(), QStringLiteral("Error in rows 1 and 512!! Same IP Address, Version and OID used"));
  page.ACG_SNMP->setCell(13, 512, QStringLiteral("2000"));  // and a row check before that
  EXPECT_EQ(pressOk(), QStringLiteral("Error row 512!! Number bytes must be between 0 and 1024"));

  // Without privacy the privacy password does not count: 87 characters each.
  show();
  request[18] = QStringLiteral("Auth NoPriv");
  setRequests(request, 1, 512);
  EXPECT_EQ(pressOk(), QString());
}

TEST_F(SnmpManager, TheFileHoldsTheRowsUnderTheRootAndOnlyItsOwnerMayReadIt) {
  setRow(page.ACG_SNMP, 1, v3Request());
  page.ACG_SNMP->setCell(1, 2, QStringLiteral("N"));
  page.ACG_SNMP->setCell(2, 2, QStringLiteral("bad"));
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
  const QFileDevice::Permissions others =
      QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
  EXPECT_FALSE(QFile::permissions(File_SNMP_Manager) & others);
  EXPECT_TRUE(QFile::permissions(File_SNMP_Manager) & QFileDevice::ReadOwner);

  // Read back, with the defaults where an attribute is missing.
  writeFileBytes(
      File_SNMP_Manager,
      "<SNMP_Manager_Access><row IP_Address=\"1.2.3.4\" Auth_Pass=\"secret\"/></SNMP_Manager_Access>");
  show();
  const QStringList cells{"1", "Y", "1.2.3.4", "",  "", "",       "", "", "N", "N", "N", "",
                          "",  "",  "None",    "N", "", "secret", "", "", "",  "",  ""};
  for (int c = 0; c < 23; ++c) EXPECT_EQ(page.ACG_SNMP->cell(c, 1), cells[c]) << c;
}
