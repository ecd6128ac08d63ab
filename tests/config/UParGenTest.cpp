// The general parameters page: loading "ParGen.xml" with its defaults and fallbacks, saving,
// the checks, the LoRaWAN data rates and payload limits, and the typing rules.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <set>

#include "ConfigForms.h"
#include "Paths.h"
#include "TestSupport.h"
#include "UComon.h"
#include "ULanguage.h"
#include "UParGen.h"
#include "XmlFile.h"

namespace {

// File_ParGen is the global path the page loads from and saves to, and the fixture points it into
// a folder of its own. The form starts without controls: they are made by the first FormShow or by
// ensureBuilt, so a test calls one of these before it touches a control.
class ParGenPage : public ::testing::Test {
 protected:
  // Runs once for the suite, so the text table is shared by its tests. A test that changes
  // Text_Table has to call Load_Text_Table again, or the tests after it see its texts.
  static void SetUpTestSuite() {
    Set_Default_Texts(registeredTexts(kConfigForms));
    Load_Text_Table();
  }
  // No file is created here. A test that shows the page without writing one sees a new project.
  void SetUp() override { File_ParGen = dir.filePath(QStringLiteral("ParGen.xml")); }
  void TearDown() override { File_ParGen.clear(); }

  // A "ParGen.xml" holding the given elements in this order.
  void writeParGen(const QList<std::pair<QString, QString>>& elements) {
    QByteArray xml = "<Par_Gen>";
    // The texts are escaped, so a value with "<" or "&" still gives a file that can be parsed. The
    // order is kept, as some tests compare it with the saved order.
    for (const auto& [name, text] : elements)
      xml += "<" + name.toUtf8() + ">" + text.toHtmlEscaped().toUtf8() + "</" + name.toUtf8() + ">";
    // Puts the version comment after the root and everything on one line, as the page does when it
    // saves.
    writeFileBytes(File_ParGen, xml + "</Par_Gen><!--SW_VERSION = 1.008-->");
  }

  // The elements of the saved file, in order.
  QList<std::pair<QString, QString>> savedElements() {
    QList<std::pair<QString, QString>> result;
    const platform::XmlReadResult file = platform::readXmlFile(File_ParGen);
    // A missing or unreadable file gives an empty list, so the caller's comparison fails without a
    // null pointer being followed.
    if (!file.document || !file.document->root()) return result;
    // Elements with the same name would be listed one by one, so a duplicate shows up in a
    // comparison.
    for (const platform::XmlNode* e : file.document->root()->elements()) result.append({e->name, e->text()});
    return result;
  }

  // What a control shows: an edit's text, a list's selected item, "1"/"0" for a check box.
  QString shown(const char* name) {
    // At most one of the casts below fits. An unknown name gives a null pointer, which passes
    // through them all and ends in the reported failure.
    QWidget* c = form.findControl(QLatin1String(name));
    if (auto* e = qobject_cast<QLineEdit*>(c)) return e->text();
    if (auto* b = qobject_cast<QComboBox*>(c)) return b->currentText();
    if (auto* k = qobject_cast<QCheckBox*>(c))
      return k->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    ADD_FAILURE() << "no control " << name;
    return {};
  }

  // The user picks an item: the page's change handler runs.
  static void pick(QComboBox* box, const QString& text) {
    // The item has to match character by character, because bands differ in whether a tab or
    // spaces follow the data rate.
    const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // ASSERT leaves this function only; the calling test goes on with the old selection.
    ASSERT_GE(index, 0) << text.toStdString();
    // Qt signals a changed index only when it differs from the current one, so picking the item
    // already selected would not run the handler.
    box->setCurrentIndex(index);
  }

  // The folder is declared before the form, so it is removed after the form is gone.
  QTemporaryDir dir;
  TFParGen form;
};

// The tab after the digit is part of the item's text; with spaces in its place the item would not
// be found.
const QString kAS923Rate6 = QStringLiteral("6\t- LoRa: SF7/250kHz 11000 [bit/s]");
const QString kABP = QStringLiteral("Activation by Personalization [ABP]");

// A missing file means a new project: it gets defaults and no error message. AS923 starts at data
// rate 6 here, whose payload limit is 230, while a file that lacks the data rate starts at rate 0.
TEST_F(ParGenPage, NewProjectShowsTheDefaults) {
  MessageRecorder messages;
  // The recorder exists before this call, so a message raised while loading would be caught and
  // fail the last check.
  form.FormShow();
  const std::pair<const char*, QString> expected[] = {
      {"E_EthConn_Device_Name", ""},
      {"CB_EthConn_En_DHCP_Cable", "0"},
      {"CB_EthConn_En_DHCP_WiFi", "0"},
      {"CB_EthConn_Enable_DNS", "0"},
      {"E_EthConn_Pri_DNS_IP1", "8"},
      {"E_EthConn_Pri_DNS_IP4", "8"},
      {"E_EthConn_Sec_DNS_IP1", "8"},
      {"E_EthConn_Sec_DNS_IP2", "8"},
      {"E_EthConn_Sec_DNS_IP3", "4"},
      {"E_EthConn_Sec_DNS_IP4", "4"},
      {"CB_LoRa_RF_Band", "AS923"},
      {"CB_LoRa_DataRate", kAS923Rate6},
      {"E_LoRa_Payload_Size", "230"},
      {"CB_LoRa_Network_Type", "Private"},
      {"CB_LoRa_Adaptive_DataRate", "0"},
      {"CB_LoRa_Transmission_Type", "Unconfirmed"},
      {"CB_LoRa_Activation_Method", kABP},
      {"E_LoRa_Device_Address", ""},
      {"E_LoRa_JoinEUI", ""},
      {"E_LoRa_Application_Key", ""},
      {"CB_LoRa_FPort", "Fixed"},
      {"CB_LoRa_FrequencySubBand", "1"},
      {"E_LoRa_LNCHECK", "5"},
      {"E_ModbusTCPMaster_IP1", "192"},
      {"E_ModbusTCPMaster_IP4", "5"},
      {"E_ModbusTCPMaster_SM3", "255"},
      {"E_ModbusTCPMaster_SM4", "0"},
      {"E_ModbusTCPMaster_GAT4", "1"},
      {"CB_ModbusTCPMaster_En_GAT", "0"},
      {"E_ModbusTCPMaster_TimeOut", "1000"},
      {"E_ModbusTCPMaster_CyclicDelay", "100"},
  };
  for (const auto& [name, text] : expected) EXPECT_EQ(shown(name), text) << name;
  EXPECT_TRUE(messages.texts().isEmpty());
}

// Checks the raw bytes first and the parsed elements afterwards, so both the outer layout and the
// order are fixed.
TEST_F(ParGenPage, SaveWritesTheFortyTwoElementsInOrderWithTheCommentAfterTheRoot) {
  form.FormShow();
  form.Btn_OKClick();
  EXPECT_EQ(form.modalResult(), platform::ModalResult::Ok);
  const QByteArray bytes = readFileBytes(File_ParGen);
  EXPECT_TRUE(bytes.startsWith("<Par_Gen><Eth_Conn_Device_Name>")) << bytes.left(60).toStdString();
  EXPECT_TRUE(bytes.endsWith("</Par_Gen><!--SW_VERSION = 1.008-->")) << bytes.right(60).toStdString();
  // The file is one long line, unlike the indented rule files.
  EXPECT_FALSE(bytes.contains('\n'));

  // The positions in this list serve as indexes in several tests: 0 is the device name, 12 the
  // band, 15 the data rate, 17 the payload size, 19 to 21 the address, the JoinEUI and the network
  // session key, 26 the LNCHECK value. A new element in the middle shifts them.
  const QStringList order = {"Eth_Conn_Device_Name",
                             "Eth_Conn_DHCP_Cable",
                             "Eth_Conn_DHCP_WiFi",
                             "Eth_Conn_Enable_DNS",
                             "Eth_Conn_Primary_DNS1",
                             "Eth_Conn_Primary_DNS2",
                             "Eth_Conn_Primary_DNS3",
                             "Eth_Conn_Primary_DNS4",
                             "Eth_Conn_Secondary_DNS1",
                             "Eth_Conn_Secondary_DNS2",
                             "Eth_Conn_Secondary_DNS3",
                             "Eth_Conn_Secondary_DNS4",
                             "LoRa_RF_Band",
                             "LoRa_Network_Type",
                             "LoRa_Adaptive_DataRate",
                             "LoRa_DataRate",
                             "LoRa_Transmission_Type",
                             "LoRa_Payload_Size",
                             "LoRa_Activation_Method",
                             "LoRa_Device_Address",
                             "LoRa_JoinEUI",
                             "LoRa_Network_Session_Key",
                             "LoRa_Application_Session_Key",
                             "LoRa_Application_Key",
                             "LoRa_FPort",
                             "LoRa_Frequency_SubBand",
                             "LoRa_LNCHECK",
                             "Modbus_TCP_Master_IP1",
                             "Modbus_TCP_Master_IP2",
                             "Modbus_TCP_Master_IP3",
                             "Modbus_TCP_Master_IP4",
                             "Modbus_TCP_Master_SM1",
                             "Modbus_TCP_Master_SM2",
                             "Modbus_TCP_Master_SM3",
                             "Modbus_TCP_Master_SM4",
                             "Modbus_TCP_Master_GAT1",
                             "Modbus_TCP_Master_GAT2",
                             "Modbus_TCP_Master_GAT3",
                             "Modbus_TCP_Master_GAT4",
                             "Modbus_TCP_Master_EN_GAT",
                             "Modbus_TCP_Master_TimeOut",
                             "Modbus_TCP_Master_Cyclic"};
  const auto saved = savedElements();
  QStringList names;
  for (const auto& e : saved) names << e.first;
  EXPECT_EQ(names, order);
  EXPECT_EQ(saved[12].second, QStringLiteral("AS923"));
  EXPECT_EQ(saved[15].second, kAS923Rate6);  // the tab survives the file
  EXPECT_EQ(saved[17].second, QStringLiteral("230"));
  // An unticked check box is saved as "0", not left out.
  EXPECT_EQ(saved[1].second, QStringLiteral("0"));
}

// Loads a file with many values that differ from the defaults and saves it at once. What comes
// back changed is what the page does not read, computes itself or fills in.
TEST_F(ParGenPage, SaveWithoutChangesRewritesTheStoredValues) {
  // Holds 42 elements, but not the expected 42: LoRa_LNCHECK is absent and BACnet_Type is one too
  // many.
  QList<std::pair<QString, QString>> stored = {
      {"Eth_Conn_Device_Name", "plant-7"},
      {"Eth_Conn_DHCP_Cable", "0"},
      {"Eth_Conn_DHCP_WiFi", "1"},  // never read: saved as "0"
      {"Eth_Conn_Enable_DNS", "1"},
      {"Eth_Conn_Primary_DNS1", "1"},
      {"Eth_Conn_Primary_DNS2", "1"},
      {"Eth_Conn_Primary_DNS3", "1"},
      {"Eth_Conn_Primary_DNS4", "1"},
      {"Eth_Conn_Secondary_DNS1", "9"},
      {"Eth_Conn_Secondary_DNS2", "9"},
      {"Eth_Conn_Secondary_DNS3", "9"},
      {"Eth_Conn_Secondary_DNS4", "9"},
      {"LoRa_RF_Band", "AU915"},
      {"LoRa_Network_Type", "Public"},
      {"LoRa_Adaptive_DataRate", "1"},
      {"LoRa_DataRate", "9  - LoRa: SF11/500kHz 1760 [bit/s]"},
      {"LoRa_Transmission_Type", "Confirmed"},
      {"LoRa_Payload_Size", "999"},  // replaced by the table value
      {"LoRa_Activation_Method", "Over-the-Air Activation [OTAA]"},
      {"LoRa_Device_Address", "26011BDA"},
      {"LoRa_JoinEUI", "70B3D57ED0000001"},
      {"LoRa_Network_Session_Key", "000102030405060708090A0B0C0D0E0F"},
      {"LoRa_Application_Session_Key", "101112131415161718191A1B1C1D1E1F"},
      {"LoRa_Application_Key", "202122232425262728292A2B2C2D2E2F"},
      {"LoRa_FPort", "Variable"},
      {"LoRa_Frequency_SubBand", "2"},
      // LoRa_LNCHECK missing: saved with its default
      {"Modbus_TCP_Master_IP1", "010"},  // kept as typed, not normalised
      {"Modbus_TCP_Master_IP2", "1"},
      {"Modbus_TCP_Master_IP3", "2"},
      {"Modbus_TCP_Master_IP4", "3"},
      {"Modbus_TCP_Master_SM1", "255"},
      {"Modbus_TCP_Master_SM2", "255"},
      {"Modbus_TCP_Master_SM3", "0"},
      {"Modbus_TCP_Master_SM4", "0"},
      {"Modbus_TCP_Master_GAT1", "10"},
      {"Modbus_TCP_Master_GAT2", "1"},
      {"Modbus_TCP_Master_GAT3", "2"},
      {"Modbus_TCP_Master_GAT4", "254"},
      {"Modbus_TCP_Master_EN_GAT", "1"},
      {"Modbus_TCP_Master_TimeOut", "2500"},
      {"Modbus_TCP_Master_Cyclic", "50"},
      {"BACnet_Type", "1"},  // not this build's: dropped
  };
  writeParGen(stored);
  form.FormShow();
  form.Btn_OKClick();
  ASSERT_EQ(form.modalResult(), platform::ModalResult::Ok);

  // The expected list is the stored one with four changes. The order of the steps matters:
  // positions 2 and 17 are changed before the insertion, and removing the last element shifts
  // nothing.
  auto expected = stored;
  expected.removeLast();
  expected[2].second = QStringLiteral("0");
  // AU915 at data rate 9 allows 109 bytes, which replaces the stored 999.
  expected[17].second = QStringLiteral("109");
  // Position 26 lies between the sub-band and the first Modbus octet, where the page writes this
  // element.
  expected.insert(26, {QStringLiteral("LoRa_LNCHECK"), QStringLiteral("5")});
  EXPECT_EQ(savedElements(), expected);
}

// The file holds the session and application keys as plain text, so access is limited by its
// permissions, while the edits hide the keys on the screen.
TEST_F(ParGenPage, SavedFileIsReadableByItsOwnerOnlyAndKeysAreMasked) {
  form.FormShow();
  form.Btn_OKClick();
  // The read and write bits of the group and of others; the check below wants none of them set.
  const QFileDevice::Permissions others =
      QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
  EXPECT_FALSE(QFile::permissions(File_ParGen) & others);
  EXPECT_TRUE(QFile::permissions(File_ParGen) & QFileDevice::ReadOwner);
  for (platform::Edit* key :
       {form.E_LoRa_Network_Session_Key, form.E_LoRa_Application_Session_Key, form.E_LoRa_Application_Key})
    EXPECT_EQ(key->echoMode(), QLineEdit::Password) << key->objectName().toStdString();
  // The address, the JoinEUI and the LNCHECK value are no keys and stay legible.
  for (platform::Edit* identifier : {form.E_LoRa_Device_Address, form.E_LoRa_JoinEUI, form.E_LoRa_LNCHECK})
    EXPECT_EQ(identifier->echoMode(), QLineEdit::Normal) << identifier->objectName().toStdString();
}

// A failed save must leave the earlier settings whole, so the old bytes are compared after the
// error.
TEST_F(ParGenPage, OkOnAFullDiskShowsTheErrorAndKeepsTheOldFile) {
  SmallFileSystem disk;
  // Where the small disk cannot be mounted the test is skipped, with the reason, and not failed.
  if (!disk.mounted()) GTEST_SKIP() << disk.skipReason().toStdString();
  File_ParGen = disk.file(QStringLiteral("ParGen.xml"));
  // The old file is written before the disk is filled, while there is still room for it.
  writeParGen({{QStringLiteral("Eth_Conn_Device_Name"), QStringLiteral("Plant")}});
  const QByteArray old = readFileBytes(File_ParGen);
  disk.fill();
  MessageRecorder messages;
  form.FormShow();
  form.Btn_OKClick();
  // Compares the start of the message only, as a reason that depends on the system can follow it.
  EXPECT_TRUE(messages.onlyText().startsWith(platform::cannotWriteText(File_ParGen, {})))
      << messages.onlyText().toStdString();
  EXPECT_EQ(readFileBytes(File_ParGen), old);
  // A result of None means the page was not closed, so the user can free some space and press OK
  // again.
  EXPECT_EQ(form.modalResult(), platform::ModalResult::None) << "the page stays open";
}

// A file the reader takes can grow when written again: each ">" of a text goes out as "&gt;".
// OK then says the file would be too large to open again, and keeps the old one.
TEST_F(ParGenPage, OkNeverWritesAFileTooLargeToOpenAgain) {
  // Nine texts of 32000 characters make about 288000 bytes. On saving, each ">" becomes the four
  // bytes of "&gt;", so the same texts need about 1152000 bytes, over the limit. The DNS texts are
  // no valid octets, but the checks pass over them because DNS is off by default.
  QList<std::pair<QString, QString>> elements;
  for (const char* name : {"Eth_Conn_Device_Name", "Eth_Conn_Primary_DNS1", "Eth_Conn_Primary_DNS2",
                           "Eth_Conn_Primary_DNS3", "Eth_Conn_Primary_DNS4", "Eth_Conn_Secondary_DNS1",
                           "Eth_Conn_Secondary_DNS2", "Eth_Conn_Secondary_DNS3", "Eth_Conn_Secondary_DNS4"})
    elements.append({QString::fromLatin1(name), QString(32000, u'>')});
  // Built by hand, because writeParGen would escape each ">" and the file would be too large from
  // the start.
  QByteArray xml = "<Par_Gen>";
  for (const auto& [name, text] : elements)
    xml += "<" + name.toUtf8() + ">" + text.toUtf8() + "</" + name.toUtf8() + ">";
  xml += "</Par_Gen>";
  // Guards the premise of the test: the file has to be small enough to be read, or the save would
  // not be what fails.
  ASSERT_LT(xml.size(), platform::kMaxSettingsFileBytes);
  writeFileBytes(File_ParGen, xml);
  MessageRecorder messages;
  form.FormShow();
  // The load went through without a message, so the single message expected below comes from OK.
  ASSERT_TRUE(messages.messages().empty()) << messages.onlyText().toStdString();
  form.Btn_OKClick();
  EXPECT_EQ(messages.onlyText().toStdString(),
            platform::cannotWriteText(File_ParGen,
                                      platform::tooLargeToOpenAgainText(platform::kMaxSettingsFileBytes))
                .toStdString());
  // The size is refused before the old file is replaced, so its bytes are unchanged.
  EXPECT_EQ(readFileBytes(File_ParGen), xml);
  EXPECT_EQ(form.modalResult(), platform::ModalResult::None);
}

// Covers files that are readable but incomplete or hold values that are not in the lists.
TEST_F(ParGenPage, FileFallbacks) {
  // Both texts are longer than the edits let a user type, 31 and 32 characters, and have to be
  // shown whole.
  const QString longName(40, u'n');
  const QString longKey(40, u'A');
  // A case looks at one control, so a file appears several times when it affects several of them.
  struct Case {
    QList<std::pair<QString, QString>> file;
    const char* control;
    QString shows;
  };
  // Items are matched without regard to case, but a trailing space counts: "eu868" selects EU868,
  // while "EU868 " selects nothing, which leaves the data rate empty and the payload at 0. A data
  // rate not in the band's list falls back to the band's first one. The US915 case at rate 3 shows
  // 242, not the 11 of the first rate, so its lower-case text was found. The payload stored in the
  // file is ignored in favour of the limit that goes with the data rate.
  const Case cases[] = {
      // without LoRa_DataRate: the stored band's first data rate, not item 6
      {{{"LoRa_RF_Band", "EU868"}}, "CB_LoRa_DataRate", "0 -\tLoRa: SF12/125kHz 250 [bit/s]"},
      {{{"LoRa_RF_Band", "EU868"}}, "E_LoRa_Payload_Size", "51"},
      {{{"LoRa_RF_Band", "eu868"}}, "CB_LoRa_RF_Band", "EU868"},
      {{{"LoRa_RF_Band", "EU868 "}}, "CB_LoRa_RF_Band", ""},
      {{{"LoRa_RF_Band", "EU868 "}}, "E_LoRa_Payload_Size", "0"},
      {{{"LoRa_RF_Band", "EU868 "}}, "CB_LoRa_DataRate", ""},
      {{}, "CB_LoRa_RF_Band", "AS923"},
      {{}, "CB_LoRa_DataRate", "0\t- LoRa: SF12/125kHz 250 [bit/s]"},
      // spaces where the band's item has a tab: not in the list
      {{{"LoRa_RF_Band", "EU868"}, {"LoRa_DataRate", "0 - LoRa: SF12/125kHz 250 [bit/s]"}},
       "CB_LoRa_DataRate",
       "0 -\tLoRa: SF12/125kHz 250 [bit/s]"},
      {{{"LoRa_RF_Band", "US915"}, {"LoRa_DataRate", "3  -\tlora: sf7/125khz 5470 [bit/s]"}},
       "E_LoRa_Payload_Size",
       "242"},
      {{{"LoRa_Payload_Size", "999"}}, "E_LoRa_Payload_Size", "59"},
      {{{"LoRa_Network_Type", "public"}}, "CB_LoRa_Network_Type", "Public"},
      {{{"LoRa_Network_Type", "Other"}}, "CB_LoRa_Network_Type", ""},
      {{{"LoRa_Activation_Method", ""}}, "CB_LoRa_Activation_Method", ""},
      {{{"LoRa_LNCHECK", ""}}, "E_LoRa_LNCHECK", ""},
      {{{"Eth_Conn_DHCP_WiFi", "1"}}, "CB_EthConn_En_DHCP_WiFi", "0"},
      {{{"Eth_Conn_DHCP_Cable", "1"}}, "CB_EthConn_En_DHCP_Cable", "1"},
      {{{"Eth_Conn_Device_Name", longName}}, "E_EthConn_Device_Name", longName},
      {{{"LoRa_Application_Key", longKey}}, "E_LoRa_Application_Key", longKey},
      {{{"LoRa_Device_Address", "abc"}}, "E_LoRa_Device_Address", "ABC"},
  };
  for (const Case& c : cases) {
    writeParGen(c.file);
    // The same form is shown for all cases, so a value left over from the case before would fail
    // the next one.
    form.FormShow();
    EXPECT_EQ(shown(c.control), c.shows)
        << c.control << " " << (c.file.isEmpty() ? "" : c.file[0].second.toStdString());
  }
}

// An element that contains another element has no plain text of its own, so the octet takes its
// default 192 and not the inner 7.
TEST_F(ParGenPage, ElementHoldingElementsCountsAsMissing) {
  writeFileBytes(
      File_ParGen,
      "<Par_Gen><Modbus_TCP_Master_IP1><x>7</x></Modbus_TCP_Master_IP1><LoRa_FPort>Variable</LoRa_FPort>"
      "<LoRa_FPort>Fixed</LoRa_FPort></Par_Gen>");
  form.FormShow();
  EXPECT_EQ(shown("E_ModbusTCPMaster_IP1"), QStringLiteral("192"));
  EXPECT_EQ(shown("CB_LoRa_FPort"), QStringLiteral("Variable"));  // the first element of the name
}

// The typing limits must not cut values on the way from the file to the edit and back.
TEST_F(ParGenPage, LongTextsFromTheFileAreSavedWhole) {
  const QString longKey(40, u'B');
  // 40 characters against a typing limit of 32, and 35 against 31.
  writeParGen({{"LoRa_Network_Session_Key", longKey}, {"Eth_Conn_Device_Name", QString(35, u'x')}});
  form.FormShow();
  form.Btn_OKClick();
  const auto saved = savedElements();
  // Asserted, because the indexes below would run past the end of a shorter list.
  ASSERT_EQ(saved.size(), 42);
  EXPECT_EQ(saved[21].second, longKey);
  EXPECT_EQ(saved[0].second, QString(35, u'x'));
}

// Goes through the whole path of a damaged file: the error on loading, the question on OK, the
// refusal and the replacement.
TEST_F(ParGenPage, UnreadableFileShowsAnErrorKeepsTheDefaultsAndIsNotOverwritten) {
  // The band element is complete; the damage comes after it.
  const QByteArray broken = "<Par_Gen><LoRa_RF_Band>EU868</LoRa_RF_Band><Eth_Conn_Device_Name>x</Par_Gen";
  writeFileBytes(File_ParGen, broken);
  // Makes the controls without loading anything, so a value can be put into one before the page is
  // first shown.
  form.ensureBuilt();
  // A value that is neither the default nor in the file; it shows whether a failed load resets the
  // controls.
  form.E_ModbusTCPMaster_IP1->setText(QStringLiteral("77"));
  {
    // The inner block ends this recorder before the next one is made, so the messages of loading
    // and saving are counted apart.
    MessageRecorder messages;
    form.FormShow();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].kind, platform::MsgKind::Error);
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("ParGen.xml")));
  }
  // The band stands before the damage in the file and is still not taken: a file that fails to
  // parse changes no control.
  EXPECT_EQ(shown("CB_LoRa_RF_Band"), QStringLiteral("AS923"));
  EXPECT_EQ(shown("E_ModbusTCPMaster_IP1"), QStringLiteral("192"));
  EXPECT_EQ(readFileBytes(File_ParGen), broken);
  // OK asks before it replaces the file: No keeps it and the page open, Yes replaces it.
  MessageRecorder messages;
  // One No is set for the first OK. The second OK has no answer of its own and goes on as Yes.
  messages.answer(platform::MsgAnswer::No);
  form.Btn_OKClick();
  EXPECT_EQ(messages.onlyText(),
            "The file could not be read. Do you want to replace it with the values shown?");
  EXPECT_EQ(readFileBytes(File_ParGen), broken);
  // After No the page stays open, so the values shown are not lost.
  EXPECT_EQ(form.modalResult(), platform::ModalResult::None);
  form.Btn_OKClick();
  EXPECT_EQ(savedElements().size(), 42);
  EXPECT_EQ(form.modalResult(), platform::ModalResult::Ok);
}

// The page wants the root element as the first node of its file. With anything in front of it the
// file counts as foreign, even if the settings inside are well formed.
TEST_F(ParGenPage, AFileWhoseFirstNodeIsNoElementIsReportedAndReplacedOnlyWhenTheUserAgrees) {
  const QByteArray settings = "<Par_Gen><Eth_Conn_Device_Name>Plant</Eth_Conn_Device_Name></Par_Gen>";
  // The four heads are an XML declaration, the same after a byte order mark, a comment and a
  // document type.
  for (const QByteArray& head :
       {QByteArray("<?xml version=\"1.0\"?>"), QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\"?>"),
        QByteArray("<!-- settings -->"), QByteArray("<!DOCTYPE Par_Gen>")}) {
    writeFileBytes(File_ParGen, head + settings);
    MessageRecorder messages;
    form.FormShow();
    // This text tells the user that the file is left alone, which differs from the question OK
    // asks later.
    EXPECT_EQ(messages.onlyText(),
              "Error!!! The file is not a settings file this program can read; it is left as it is.\n" +
                  platform::nativePath(File_ParGen))
        << head.data();
    // The name in the file is "Plant"; an empty edit shows that nothing was taken from it.
    EXPECT_EQ(shown("E_EthConn_Device_Name"), QString()) << "the defaults are shown";
    messages.clear();
    // Set before OK, as the question comes up during the click.
    messages.answer(platform::MsgAnswer::No);
    form.Btn_OKClick();
    EXPECT_EQ(messages.onlyText(),
              "The file could not be read. Do you want to replace it with the values shown?");
    EXPECT_EQ(readFileBytes(File_ParGen), head + settings);
  }
  // The file of the last round is still in place, so this OK meets the same question again.
  MessageRecorder messages;
  form.Btn_OKClick();  // answered Yes
  EXPECT_EQ(savedElements().size(), 42);
  messages.clear();
  // Showing the page again reads the file it has just written, which is now its own, so the
  // following save needs no question.
  form.FormShow();
  form.Btn_OKClick();
  EXPECT_TRUE(messages.texts().isEmpty()) << "a file of this page is replaced without a question";
}

TEST_F(ParGenPage, FailedWriteIsReportedAndThePageStaysOpen) {
  // The folder does not exist, so the file cannot be created. Loading is no trouble, since a
  // missing file means a new project.
  File_ParGen = dir.filePath(QStringLiteral("missing-folder/ParGen.xml"));
  form.FormShow();
  // Made after the showing, so it counts the messages of the save alone.
  MessageRecorder messages;
  form.Btn_OKClick();
  EXPECT_EQ(messages.messages().size(), 1u);
  EXPECT_EQ(form.modalResult(), platform::ModalResult::None);
}

TEST_F(ParGenPage, CancelWritesNothing) {
  form.FormShow();
  // Goes through the button's click signal, so the test also covers its connection to the handler.
  form.Btn_Cancel->click();
  EXPECT_EQ(form.modalResult(), platform::ModalResult::Cancel);
  EXPECT_FALSE(QFile::exists(File_ParGen));
}

// One message is expected even when two values are bad, so the order of the checks is part of what
// is tested.
TEST_F(ParGenPage, ChecksRefuseTheFirstBadValueInOrder) {
  // The edits are applied from left to right; text is the number in the text table of the message
  // expected.
  struct Case {
    std::vector<std::pair<const char*, QString>> edits;
    int text;  // 0: passes
  };
  // An octet may be written as "$FF" (255) or "-0", and with a space in front but not behind.
  // LNCHECK is read as a decimal number from 5 to 60, so "A" fails although the field lets it be
  // typed. DNS and gateway octets count only while their check box is ticked. In the case with
  // both a bad delay and a bad first octet, the octet is reported (695), so the addresses are
  // checked before the delay (708). The case without a band gives 493, so the band comes first
  // among the LoRa values.
  const Case cases[] = {
      {{{"E_ModbusTCPMaster_IP1", "256"}}, 695},
      {{{"E_ModbusTCPMaster_IP1", "255"}}, 0},
      {{{"E_ModbusTCPMaster_IP2", "-0"}}, 0},
      {{{"E_ModbusTCPMaster_IP3", "$FF"}}, 0},
      {{{"E_ModbusTCPMaster_IP4", " 7"}}, 0},
      {{{"E_ModbusTCPMaster_IP4", "7 "}}, 698},
      {{{"E_ModbusTCPMaster_SM1", ""}}, 699},
      {{{"E_ModbusTCPMaster_SM4", "999"}}, 702},
      {{{"E_EthConn_Pri_DNS_IP1", "300"}}, 0},  // DNS off: not checked
      {{{"CB_EthConn_Enable_DNS", "1"}, {"E_EthConn_Pri_DNS_IP1", "300"}}, 2925},
      {{{"CB_EthConn_Enable_DNS", "1"}, {"E_EthConn_Sec_DNS_IP4", "x"}}, 2932},
      {{{"E_LoRa_LNCHECK", "4"}}, 2935},
      {{{"E_LoRa_LNCHECK", "5"}}, 0},
      {{{"E_LoRa_LNCHECK", "60"}}, 0},
      {{{"E_LoRa_LNCHECK", "61"}}, 2935},
      {{{"E_LoRa_LNCHECK", "A"}}, 2935},
      {{{"E_ModbusTCPMaster_GAT1", "abc"}}, 0},  // gateway off: not checked
      {{{"CB_ModbusTCPMaster_En_GAT", "1"}, {"E_ModbusTCPMaster_GAT3", "abc"}}, 705},
      {{{"E_ModbusTCPMaster_TimeOut", "100000"}}, 0},
      {{{"E_ModbusTCPMaster_TimeOut", "100001"}}, 707},
      {{{"E_ModbusTCPMaster_CyclicDelay", "10000"}}, 0},
      {{{"E_ModbusTCPMaster_CyclicDelay", "10001"}}, 708},
      {{{"E_ModbusTCPMaster_CyclicDelay", "10001"}, {"E_ModbusTCPMaster_IP1", "256"}}, 695},
      {{{"CB_LoRa_Network_Type", ""}}, 494},
      {{{"CB_LoRa_Transmission_Type", ""}, {"E_LoRa_LNCHECK", "0"}}, 496},
      {{{"CB_LoRa_DataRate", ""}}, 495},  // before the payload check
      {{{"CB_LoRa_RF_Band", ""}}, 493},
      {{{"CB_LoRa_Activation_Method", ""}}, 499},
  };
  for (const Case& c : cases) {
    // No case saves, so each showing starts again from the defaults of a new project.
    form.FormShow();
    for (const auto& [name, text] : c.edits) {
      // Handles the three kinds of control. For a list, an empty text is not found and gives index
      // -1, which clears the selection; that is how the list cases are made.
      QWidget* w = form.findControl(QLatin1String(name));
      if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(text);
      else if (auto* k = qobject_cast<QCheckBox*>(w))
        k->setChecked(text == u"1");
      else if (auto* b = qobject_cast<QComboBox*>(w))
        b->setCurrentIndex(b->findText(text));
    }
    MessageRecorder messages;
    const bool passed = form.Controllo_Dati();
    EXPECT_EQ(passed, c.text == 0) << c.edits[0].first << " " << c.edits[0].second.toStdString();
    // A passing case is judged by the return value alone; the texts are compared only where a
    // message number is given.
    if (c.text) {
      EXPECT_EQ(messages.onlyText(), Text(c.text));
      EXPECT_EQ(messages.messages()[0].kind, platform::MsgKind::Error);
    }
  }
}

TEST_F(ParGenPage, PayloadMessageCarriesTheLimit) {
  // The band without a data rate selects rate 0 and with it the limit 59. Without a file the page
  // would start at rate 6 and the limit would be 230.
  writeParGen({{"LoRa_RF_Band", "AS923"}});
  form.FormShow();
  // The edit is read-only for the user, but setText still changes it, which is how a value over
  // the limit gets in.
  form.E_LoRa_Payload_Size->setText(QStringLiteral("300"));
  MessageRecorder messages;
  EXPECT_FALSE(form.Controllo_Dati());
  // The limit replaces the %d of text 497.
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Error LoRa!! Payload Size must be between 1 and 59"));
}

// The checks run before the file is touched, so a refused value leaves no file behind, not even an
// empty one.
TEST_F(ParGenPage, FailedCheckWritesNothingAndKeepsThePageOpen) {
  form.FormShow();
  form.E_ModbusTCPMaster_TimeOut->setText(QStringLiteral("100001"));
  MessageRecorder messages;
  form.Btn_OKClick();
  EXPECT_EQ(messages.onlyText(), Text(707));
  EXPECT_EQ(form.modalResult(), platform::ModalResult::None);
  EXPECT_FALSE(QFile::exists(File_ParGen));
  // The refused value stays in the edit, so the user can correct it.
  EXPECT_EQ(form.E_ModbusTCPMaster_TimeOut->text(), QStringLiteral("100001"));
}

// The payload size follows the band and the data rate. A change of band selects that band's first
// rate, and a change of rate looks up the limit again.
TEST_F(ParGenPage, BandAndDataRateSwitchesSetThePayloadLimit) {
  writeParGen({{"LoRa_RF_Band", "EU868"}, {"LoRa_DataRate", "5 -\tLoRa: SF7/125kHz 5470 [bit/s]"}});
  form.FormShow();
  EXPECT_EQ(shown("E_LoRa_Payload_Size"), QStringLiteral("222"));
  // The new band's first rate is selected, and the size falls from 222 to the 11 of US915 at rate
  // 0.
  pick(form.CB_LoRa_RF_Band, QStringLiteral("US915"));
  EXPECT_EQ(shown("CB_LoRa_DataRate"), QStringLiteral("0  -\tLoRa: SF10/125kHz 980 [bit/s]"));
  EXPECT_EQ(shown("E_LoRa_Payload_Size"), QStringLiteral("11"));

  pick(form.CB_LoRa_RF_Band, QStringLiteral("AU915"));
  EXPECT_EQ(shown("E_LoRa_Payload_Size"), QStringLiteral("51"));
  // The limit does not rise steadily with the rate: AU915 allows 33 at rate 8, less than the 51 at
  // rate 0.
  pick(form.CB_LoRa_DataRate, QStringLiteral("8  - LoRa: SF12/500kHz 980 [bit/s]"));
  EXPECT_EQ(shown("E_LoRa_Payload_Size"), QStringLiteral("33"));
  pick(form.CB_LoRa_DataRate, QStringLiteral("9  - LoRa: SF11/500kHz 1760 [bit/s]"));
  EXPECT_EQ(shown("E_LoRa_Payload_Size"), QStringLiteral("109"));

  // The items of this band have spaces where those of US915 have a tab, so the rate is picked with
  // its own spelling.
  pick(form.CB_LoRa_RF_Band, QStringLiteral("US915-Hybrid"));
  pick(form.CB_LoRa_DataRate, QStringLiteral("3  - LoRa: SF7/125kHz 5470 [bit/s]"));
  EXPECT_EQ(shown("E_LoRa_Payload_Size"), QStringLiteral("242"));

  const std::pair<const char*, const char*> firstRates[] = {
      {"AS923", "59"}, {"EU868", "51"}, {"KR920", "51"}, {"IN865", "51"}, {"US915-Hybrid", "11"}};
  // The loop starts on US915-Hybrid and ends there, so the band differs at every step and the
  // change handler runs each time.
  for (const auto& [band, limit] : firstRates) {
    pick(form.CB_LoRa_RF_Band, QLatin1String(band));
    EXPECT_EQ(form.CB_LoRa_DataRate->currentIndex(), 0);
    EXPECT_EQ(shown("E_LoRa_Payload_Size"), QLatin1String(limit)) << band;
  }
}

// Every band's data-rate items: their number, the shape of their start, and the largest
// payload for that data rate.
TEST_F(ParGenPage, DataRateListsAndPayloadTable) {
  // Marks a data rate the band does not offer. No payload is negative, so the mark cannot be
  // mistaken for one.
  const int x = -1;
  // The patterns tell tabs from spaces, because the item text is what the file stores and what is
  // compared when it is loaded. The pattern for two digits is empty for bands that have no rate
  // from 10 up.
  struct BandCase {
    const char* band;
    const char* shapeOneDigit;  // start of the item up to "LoRa" or "FSK", as a pattern
    const char* shapeTwoDigits;
    std::array<int, 14> payload;  // by data rate; x: no item
  };
  // The position in a list is not the data rate where a band leaves rates out. AU915 has no rate
  // 7, so its item 7 is rate 8 with 33 bytes; IN865 has no rate 6, so its item 6 is rate 7 with
  // 222.
  const BandCase cases[] = {
      {"AS923", "^\\d\\t- ", "", {59, 59, 59, 123, 230, 230, 230, 230, x, x, x, x, x, x}},
      {"AU915", "^\\d  - ", "^\\d\\d - ", {51, 51, 51, 115, 222, 222, 222, x, 33, 109, 222, 222, 222, 222}},
      {"EU868", "^[0-5] -\\t|^[67] - ", "", {51, 51, 51, 115, 222, 222, 222, 222, x, x, x, x, x, x}},
      {"KR920", "^0 - |^[1-9] -\\t", "", {51, 51, 51, 115, 222, 222, x, x, x, x, x, x, x, x}},
      {"IN865", "^0 - |^[1-9] -\\t", "", {51, 51, 51, 115, 222, 222, x, 222, x, x, x, x, x, x}},
      {"US915", "^\\d  -\\t", "^\\d\\d - ", {11, 53, 125, 242, 242, x, x, x, 33, 109, 222, 222, 222, 222}},
      {"US915-Hybrid",
       "^\\d  - ",
       "^\\d\\d - ",
       {11, 53, 125, 242, 242, x, x, x, 33, 109, 222, 222, 222, 222}},
  };
  form.FormShow();
  // Asserted, because the loop pairs the bands with the cases by position.
  ASSERT_EQ(form.CB_LoRa_RF_Band->count(), 7);
  for (int b = 0; b < 7; ++b) {
    const BandCase& c = cases[b];
    EXPECT_EQ(form.CB_LoRa_RF_Band->itemText(b), QLatin1String(c.band));
    // Selecting a band refills the data rate list, so the inner loop asks for its count afresh.
    // The first band is already selected, and its list is in place from the showing.
    form.CB_LoRa_RF_Band->setCurrentIndex(b);
    std::vector<int> rates;
    for (int i = 0; i < form.CB_LoRa_DataRate->count(); ++i) {
      form.CB_LoRa_DataRate->setCurrentIndex(i);
      const QString item = form.CB_LoRa_DataRate->currentText();
      // The number is followed by a tab in some bands and by a space in others, so the text is cut
      // at both: "6\t- LoRa: ..." gives "6\t-" at the first space and then "6" at the tab.
      const int dr = item.section(u' ', 0, 0).section(u'\t', 0, 0).toInt();
      rates.push_back(dr);
      const char* shape = dr < 10 ? c.shapeOneDigit : c.shapeTwoDigits;
      EXPECT_TRUE(item.contains(QRegularExpression(QString::fromLatin1(shape) + "(LoRa|FSK)")))
          << item.toStdString();
      EXPECT_TRUE(item.endsWith(QStringLiteral(" [bit/s]")));
      // The limit is looked up by the rate taken from the text, not by the position in the list.
      EXPECT_EQ(form.Find_Max_PayLoad(), c.payload[dr]) << c.band << " DR" << dr;
      // The edit was filled by the change of selection and has to agree with the direct call
      // above.
      EXPECT_EQ(shown("E_LoRa_Payload_Size"), QString::number(c.payload[dr]));
    }
    // Collects the rates that have a payload, in rising order. Comparing the two lists finds a
    // missing, extra or misplaced item, which the loop over the existing items would not.
    std::vector<int> expectedRates;
    for (int dr = 0; dr < 14; ++dr)
      if (c.payload[dr] != x) expectedRates.push_back(dr);
    EXPECT_EQ(rates, expectedRates) << c.band;
  }
  // With no data rate selected there is no limit to look up, and the result is 0.
  form.CB_LoRa_DataRate->setCurrentIndex(-1);
  EXPECT_EQ(form.Find_Max_PayLoad(), 0);
}

// Of the typed characters, "g", "-", ":" and "z" are dropped, "a" becomes "A", and the space is
// let through, which leaves "A1F " with a space at the end.
TEST_F(ParGenPage, HexKeyFieldsTakeHexDigitsInUpperCase) {
  form.FormShow();
  for (platform::Edit* e : {form.E_LoRa_JoinEUI, form.E_LoRa_Application_Key, form.E_LoRa_LNCHECK}) {
    e->clear();
    // Typed one by one, so that each character passes the edit's filter; setText would not be
    // typing.
    for (QChar c : QStringLiteral("g-:a1F z")) e->typeChar(c);
    EXPECT_EQ(e->text(), QStringLiteral("A1F ")) << e->objectName().toStdString();
  }
  // Backspace has to get past the same filter; here it removes the space at the end.
  QTest::keyClick(form.E_LoRa_JoinEUI, Qt::Key_Backspace);
  EXPECT_EQ(form.E_LoRa_JoinEUI->text(), QStringLiteral("A1F"));
}

// Letters become upper case by whichever way they arrive: from the file, by insertion or by
// typing.
TEST_F(ParGenPage, KeyFieldsShowAndSaveTheirLettersInUpperCase) {
  const QString longEui = QStringLiteral("70b3d57ed0000001ff");  // longer than the edit takes
  writeParGen({{"LoRa_Device_Address", "26011bda"},
               {"LoRa_JoinEUI", longEui},
               {"LoRa_Application_Key", "0a0b"},
               {"LoRa_LNCHECK", "a"},
               {"Eth_Conn_Device_Name", "plant-a"}});
  form.FormShow();
  EXPECT_EQ(shown("E_LoRa_Device_Address"), QStringLiteral("26011BDA"));
  // All 18 characters are kept, although the user could type no more than 16.
  EXPECT_EQ(shown("E_LoRa_JoinEUI"), longEui.toUpper());
  EXPECT_EQ(shown("E_LoRa_Application_Key"), QStringLiteral("0A0B"));
  EXPECT_EQ(shown("E_LoRa_LNCHECK"), QStringLiteral("A"));
  EXPECT_EQ(shown("E_EthConn_Device_Name"), QStringLiteral("plant-a"));  // not an upper-case edit

  form.E_LoRa_Network_Session_Key->clear();
  form.E_LoRa_Network_Session_Key->insert(QStringLiteral("ff00"));  // as a paste
  EXPECT_EQ(form.E_LoRa_Network_Session_Key->text(), QStringLiteral("FF00"));

  // The "A" loaded from the file is not between 5 and 60, so OK would refuse the page without this
  // value.
  form.E_LoRa_LNCHECK->setText(QStringLiteral("5"));
  form.Btn_OKClick();
  ASSERT_EQ(form.modalResult(), platform::ModalResult::Ok);
  const auto saved = savedElements();
  ASSERT_EQ(saved.size(), 42);
  // Positions 19, 20 and 21 are the device address, the JoinEUI and the network session key in the
  // saved order.
  EXPECT_EQ(saved[19].second, QStringLiteral("26011BDA"));
  EXPECT_EQ(saved[20].second, longEui.toUpper());
  EXPECT_EQ(saved[21].second, QStringLiteral("FF00"));
}

// The limits bound typing only (the platform's edit); texts from the file stay whole (above).
TEST_F(ParGenPage, EditsCarryTheirTypingLimits) {
  // The limits are set when the controls are made, so no file has to be loaded.
  form.ensureBuilt();
  // Two hex digits make a byte, so 8, 16 and 32 digits are 4, 8 and 16 bytes.
  const std::pair<platform::Edit*, int> limits[] = {{form.E_EthConn_Device_Name, 31},
                                                    {form.E_LoRa_Device_Address, 8},
                                                    {form.E_LoRa_JoinEUI, 16},
                                                    {form.E_LoRa_Network_Session_Key, 32},
                                                    {form.E_LoRa_Application_Session_Key, 32},
                                                    {form.E_LoRa_Application_Key, 32},
                                                    {form.E_LoRa_LNCHECK, 32},
                                                    {form.E_ModbusTCPMaster_TimeOut, 0}};
  for (const auto& [edit, limit] : limits)
    EXPECT_EQ(edit->typingLimit(), limit) << edit->objectName().toStdString();
  // The size is worked out from the band and the data rate, so the user cannot type into it.
  EXPECT_EQ(form.E_LoRa_Payload_Size->isReadOnly(), true);
}

TEST_F(ParGenPage, DotJumpsToTheNextOctetAndNeverEntersOne) {
  form.FormShow();
  form.show();
  // Keyboard focus needs an active window; without one the key presses below would go nowhere.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  form.E_ModbusTCPMaster_IP1->setFocus();
  // The first key then replaces the default octet and is not added to it.
  form.E_ModbusTCPMaster_IP1->selectAll();
  // Each key goes to the widget that has the focus at that moment, since a dot moves it on. The
  // seven dots lead through the four address octets and the four of the mask. The fourth octet
  // goes from 5 to 7 and not to 57, so a jump also selects the old text.
  for (QChar c : QStringLiteral("192.168.0.7.255.255.255.0"))
    QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
  EXPECT_EQ(form.E_ModbusTCPMaster_IP1->text(), QStringLiteral("192"));
  EXPECT_EQ(form.E_ModbusTCPMaster_IP2->text(), QStringLiteral("168"));
  EXPECT_EQ(form.E_ModbusTCPMaster_IP3->text(), QStringLiteral("0"));
  EXPECT_EQ(form.E_ModbusTCPMaster_IP4->text(), QStringLiteral("7"));
  EXPECT_EQ(form.E_ModbusTCPMaster_SM4->text(), QStringLiteral("0"));
  EXPECT_EQ(QApplication::focusWidget(), form.E_ModbusTCPMaster_SM4);

  form.E_EthConn_Pri_DNS_IP4->setFocus();
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("."));
  // The last octet of the primary DNS leads on to the first of the secondary one.
  EXPECT_EQ(QApplication::focusWidget(), form.E_EthConn_Sec_DNS_IP1);
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
  EXPECT_EQ(form.E_EthConn_Sec_DNS_IP1->text(), QStringLiteral("1"));

  // a disabled next octet keeps the focus where it is
  form.CB_EthConn_En_DHCP_Cable->setChecked(true);
  // With DHCP ticked, the octet after this one is disabled, so the dot has nowhere to go. It is
  // still swallowed and the text stays "4".
  form.E_EthConn_Sec_DNS_IP4->setFocus();
  QTest::keyClicks(form.E_EthConn_Sec_DNS_IP4, QStringLiteral("."));
  EXPECT_EQ(QApplication::focusWidget(), form.E_EthConn_Sec_DNS_IP4);
  EXPECT_EQ(form.E_EthConn_Sec_DNS_IP4->text(), QStringLiteral("4"));
  form.hide();
}

TEST_F(ParGenPage, SecretsShowInClearOnlyWhileEdited) {
  form.FormShow();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  // Taking the focus is enough to show the key; nothing has to be typed first.
  form.E_LoRa_Network_Session_Key->setFocus();
  EXPECT_EQ(form.E_LoRa_Network_Session_Key->echoMode(), QLineEdit::Normal);
  QTest::keyClicks(form.E_LoRa_Network_Session_Key, QStringLiteral("ab"));
  // Moving to another edit takes the focus away, which masks the key again and leaves its text as
  // it was.
  form.E_LoRa_LNCHECK->setFocus();
  EXPECT_EQ(form.E_LoRa_Network_Session_Key->echoMode(), QLineEdit::Password);
  EXPECT_EQ(form.E_LoRa_Network_Session_Key->text(), QStringLiteral("AB"));
  form.hide();
}

// Set_Lang takes the texts from Text_Table again, but leaves the headings and the LoRa lists as
// they are.
TEST_F(ParGenPage, SetLangAppliesTextsButKeepsHeadingsAndLoRaLists) {
  form.FormShow();  // the controls are made at the first showing
  const QString heading = form.CP_LoRa->caption();
  EXPECT_EQ(heading, QStringLiteral("2. LoRaWAN"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Set Communication"));
  EXPECT_EQ(form.L_LoRa_LNCHECK->text(), QStringLiteral("LNCHECK every xx min"));
  EXPECT_EQ(form.E_LoRa_JoinEUI->toolTip(), Text(416));
  EXPECT_EQ(form.CB_ModbusTCPMaster_En_GAT->text(), QStringLiteral("Gateway"));
  EXPECT_EQ(form.Btn_OK->toolTip(), QStringLiteral("Confirm and Save the current configuration"));
  EXPECT_EQ(form.findControl(QStringLiteral("CB_WiFi_Type"))->toolTip(), QString());

  // A control without a member in the page is found by its name.
  auto* wifiType = form.findControl<QComboBox>(QStringLiteral("CB_WiFi_Type"));
  // Selects an item other than the first, so that the return to item 0 after Set_Lang can be seen.
  wifiType->setCurrentIndex(2);
  // Changing entries of the table stands in for another language.
  Text_Table[406] = QStringLiteral("LoRaWAN (de)");
  Text_Table[407] = QStringLiteral("Frequenzband");
  Text_Table[2593] = QStringLiteral("Zugangspunkt");
  form.Set_Lang();
  // Restores the shared table for the tests that follow. The page keeps the texts it has already
  // taken, so the checks below still see them.
  Load_Text_Table();
  EXPECT_EQ(form.L_LoRa_RF_Band->text(), QStringLiteral("Frequenzband"));
  // Entry 406 was changed, but the heading still shows the text it got when the page was created.
  EXPECT_EQ(form.CP_LoRa->caption(), heading);
  EXPECT_EQ(wifiType->currentIndex(), 0);
  EXPECT_EQ(wifiType->itemText(0), QStringLiteral("Zugangspunkt"));
  // Band names are fixed words that the file stores, so they must not change with the language.
  EXPECT_EQ(form.CB_LoRa_RF_Band->itemText(0), QStringLiteral("AS923"));
  EXPECT_EQ(form.findControl<QComboBox>(QStringLiteral("CB_WiFi_Channel"))->count(), 12);
}

// Creating the page is kept light: its controls are made when it is first shown, and later
// showings use them again.
TEST_F(ParGenPage, CreationMakesNoControlsAndTheFirstShowingMakesThemAllOnce) {
  EXPECT_TRUE(form.findChildren<QWidget*>().isEmpty());
  form.FormShow();
  EXPECT_EQ(form.CPG->panels().size(), 36u);
  auto* wifiType = form.findControl<QComboBox>(QStringLiteral("CB_WiFi_Type"));
  ASSERT_TRUE(wifiType);
  EXPECT_EQ(wifiType->itemText(0), Text(2593)) << "texted when built";
  EXPECT_TRUE(form.findControl<QLineEdit>(QStringLiteral("E_WiFi_Password"))->echoMode() ==
              QLineEdit::Password);
  form.FormShow();
  // Searches by object name, so a second build would show up as a second list with the same name.
  EXPECT_EQ(form.findChildren<QComboBox*>(QStringLiteral("CB_WiFi_Type")).size(), 1) << "built once";
}

// The headings take their text in the constructor and the labels at the first showing, so a change
// of language between the two leaves them different.
TEST_F(ParGenPage, HeadingsKeepTheLanguageOfCreationAndTheOtherTextsTakeTheOneOfTheFirstShowing) {
  Text_Table[406] = QStringLiteral("LoRaWAN (it)");
  // A page of its own, because the fixture's form was created before the table was changed.
  TFParGen page;
  Text_Table[406] = QStringLiteral("LoRaWAN (de)");  // the language switched before the first showing
  Text_Table[407] = QStringLiteral("Frequenzband");
  page.FormShow();
  // Puts the shared texts back once the page has taken its own.
  Load_Text_Table();
  // The number in front is added by the page; the table entry holds just the name.
  EXPECT_EQ(page.CP_LoRa->caption(), QStringLiteral("2. LoRaWAN (it)"));
  EXPECT_EQ(page.CP_Modbus_TCP_Master->caption(), QStringLiteral("3. Modbus TCP Master"));
  EXPECT_EQ(page.L_LoRa_RF_Band->text(), QStringLiteral("Frequenzband"));
}

// Stands outside the fixture, so it loads the text table itself before it reads from it.
TEST(ParGenTexts, BlockHoldsThePageTextsOnly) {
  std::set<int> numbers;
  for (const DefaultText& t : TFParGen::defaultTexts()) {
    EXPECT_TRUE((t.number >= 400 && t.number <= 999) || (t.number >= 2500 && t.number <= 2999)) << t.number;
    // insert() reports false in second when the number is already in the set, which finds a number
    // defined twice.
    EXPECT_TRUE(numbers.insert(t.number).second) << "twice: " << t.number;
  }
  Set_Default_Texts(registeredTexts(kConfigForms));
  Load_Text_Table();
  // These entries have unusual values: an empty text, a bare number and a single space, which has
  // to survive as it is.
  EXPECT_EQ(Text(2592), QString());
  EXPECT_EQ(Text(2665), QStringLiteral("11"));
  EXPECT_EQ(Text(501), QStringLiteral(" "));
  // The %d has to stay in the text, as the page puts the payload limit there.
  EXPECT_EQ(Text(497), QStringLiteral("Error LoRa!! Payload Size must be between 1 and %d"));
}

}  // namespace
