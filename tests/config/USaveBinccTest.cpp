// The device images bank1.bin and bank2.bin as the bank compiler builds and saves them.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamWriter>
#include <QtEndian>

#include "ConfigForms.h"
#include "LoRaWAN_File.h"
#include "Modbus_File.h"
#include "Paths.h"
#include "TestSupport.h"
#include "UComon.h"
#include "ULanguage.h"
#include "USaveBincc.h"

namespace {

using Attributes = std::vector<std::pair<QString, QString>>;
using Rows = std::vector<Attributes>;

// The cast keeps bytes from 0x80 up positive. Where char is signed, 0xFF would otherwise compare
// as -1. None of these readers checks the offset, so it must lie inside the image.
quint8 byteAt(QByteArrayView image, int offset) {
  return quint8(image[offset]);
}
// Numbers in the images are little-endian whatever the host is, and the conversion also copes with
// odd addresses.
quint16 u16At(QByteArrayView image, int offset) {
  return qFromLittleEndian<quint16>(image.data() + offset);
}
quint32 u32At(QByteArrayView image, int offset) {
  return qFromLittleEndian<quint32>(image.data() + offset);
}
// Gives a copy and not a view, so the result stays as it is when a later compile changes the
// image.
QByteArray bytesAt(QByteArrayView image, int offset, int count) {
  return image.sliced(offset, count).toByteArray();
}

// bank2.bin record offsets.
int uplinkRecord(int n) {
  // 256 records of 12 bytes fill the space from 1024 up to 4096 exactly, where the downlink table
  // begins. One record too many would write into it.
  return 1024 + 12 * n;
}
int downlinkRecord(int n) {
  // 256 records end at 7168, below the start of the Modbus table at 8192.
  return 4096 + 12 * n;
}
int modbusRecord(int n) {
  // 1024 records of 32 bytes end at 40960, which is the size of the image, so the table runs to
  // its last byte.
  return 8192 + 32 * n;
}

// An empty list still writes the group element, so a file can hold a group without rules as well
// as lack the group.
void writeRows(QXmlStreamWriter& xml, const QString& group, const Rows& rows) {
  xml.writeStartElement(group);
  for (const Attributes& row : rows) {
    xml.writeStartElement(QStringLiteral("row"));
    for (const auto& [name, value] : row) xml.writeAttribute(name, value);
    xml.writeEndElement();
  }
  xml.writeEndElement();
}

// The groups are written in the order given, which lets a test put them the other way round. The
// root is the first node, with no XML declaration before it, because a rule file that starts with
// anything else is refused.
QByteArray ruleFile(const QString& root, const QString& group1, const Rows& rows1, const QString& group2,
                    const Rows& rows2) {
  QByteArray bytes;
  QXmlStreamWriter xml(&bytes);
  xml.writeStartElement(root);
  writeRows(xml, group1, rows1);
  writeRows(xml, group2, rows2);
  xml.writeEndElement();
  xml.writeComment(QStringLiteral("SW_VERSION = 1.008"));
  return bytes;
}

// Writes just the elements named by the test. Settings that are left out take the defaults for a
// missing element, which differ in places from the values used when there is no file at all.
QByteArray parGenFile(const Attributes& elements) {
  QByteArray bytes;
  QXmlStreamWriter xml(&bytes);
  xml.writeStartElement(QStringLiteral("Par_Gen"));
  for (const auto& [name, value] : elements) xml.writeTextElement(name, value);
  xml.writeEndElement();
  xml.writeComment(QStringLiteral("SW_VERSION = 1.008"));
  return bytes;
}

// The row with some attributes changed or added.
Attributes with(Attributes row, const Attributes& changes) {
  // Replaces the value where the name exists and appends it otherwise, so a name occurs once and
  // the XML stays valid. The row is a copy, so the caller's row does not change.
  for (const auto& change : changes) {
    auto it = std::find_if(row.begin(), row.end(), [&](const auto& a) { return a.first == change.first; });
    if (it != row.end())
      it->second = change.second;
    else
      row.push_back(change);
  }
  return row;
}

// The smallest enabled rule. Triggers, time and FPort are absent, so their defaults apply unless a
// test adds them. Downlink rows are made with it too.
Attributes uplink(const QString& startByte, const QString& numByte, const Attributes& more = {}) {
  return with({{"Enable", "Y"}, {"StartByte", startByte}, {"NumByte", numByte}}, more);
}

// All attributes are filled in, because several of them stop the compile when they are missing. A
// test then changes the one it is about.
Attributes readRule(const QString& type, const QString& nPoint, const Attributes& more = {}) {
  Attributes row{{"Enable", "Y"},    {"IP_Address", "192.168.1.125"},
                 {"Port", "502"},    {"Slave_ID", "1"},
                 {"Type", type},     {"Address", "100"},
                 {"NPoint", nPoint}, {"PollTime", "1000"},
                 {"MaxError", "0"},  {"Position", "0"},
                 {"Bit", "0"},       {"Swap", "N"},
                 {"SwapWord", "N"},  {"Index_Topic", "-1"},
                 {"Mnemonic", ""}};
  return with(row, more);
}

// Address, slave and port differ from zero, so a field written to the wrong place shows up in the
// record.
Attributes writeRule(const QString& type, const QString& nPoint, const Attributes& more = {}) {
  Attributes row{
      {"Enable", "Y"},   {"IP_Address", "10.0.0.2"}, {"Port", "502"},   {"Slave_ID", "2"}, {"Type", type},
      {"Address", "7"},  {"NPoint", nPoint},         {"PollTime", "0"}, {"OnChange", "N"}, {"OnCMD", "N"},
      {"MaxError", "0"}, {"Position", "0"},          {"Bit", "0"},      {"Swap", "N"},     {"SwapWord", "N"},
      {"Mnemonic", ""}};
  return with(row, more);
}

// Takes the attribute away altogether, which is another case than leaving it with an empty value.
Attributes without(Attributes row, const QString& name) {
  std::erase_if(row, [&](const auto& a) { return a.first == name; });
  return row;
}

// A test writes the XML files it needs, compiles, and reads the two images in memory at fixed
// offsets; saving is a separate step that writes them into the bin folder of the project. The
// paths are globals shared with the compiler, so SetUp points them into a new directory and
// TearDown clears them. A file that a test does not write does not exist, and its part of the
// images then keeps the reset values.
class BankCompiler : public ::testing::Test {
 protected:
  // The texts are loaded first, since the tests compare whole error messages. The paths are set,
  // but none of the three files is created here.
  void SetUp() override {
    Set_Default_Texts(registeredTexts(kConfigForms));
    Load_Text_Table();
    ASSERT_TRUE(project_.isValid());
    Project_Dir = project_.path();
    File_ParGen = project_.filePath("ParGen.xml");
    File_LoRaWAN_SetAccess = project_.filePath("LoRaWAN_SetAccess.xml");
    File_ModbusTCPM_SetAccess = project_.filePath("ModbusTCPM_SetAccess.xml");
  }
  void TearDown() override {
    Project_Dir.clear();
    File_ParGen.clear();
    File_LoRaWAN_SetAccess.clear();
    File_ModbusTCPM_SetAccess.clear();
  }

  void parGen(const Attributes& elements) { writeFileBytes(File_ParGen, parGenFile(elements)); }
  void loRaRules(const Rows& up, const Rows& down = {}) {
    writeFileBytes(File_LoRaWAN_SetAccess,
                   ruleFile("LoRaWAN_Set_Access", "LoRaWAN_Uplink", up, "LoRaWAN_Downlink", down));
  }
  // Calling this again replaces the whole file, both groups, so no rule of an earlier call is left
  // for the next compile.
  void modbusRules(const Rows& read, const Rows& write = {}) {
    writeFileBytes(File_ModbusTCPM_SetAccess, ruleFile("PROFINET_Master_to_Modbus_TCP_Master", "Modbus_Read",
                                                       read, "Modbus_Write", write));
  }
  // Both sizes are fixed, whatever the number of rules, so the readers can use any offset of the
  // layout afterwards. A failed assertion leaves this helper but not the test that called it.
  void compile() {
    const BankError error = Compile_Banks();
    ASSERT_FALSE(error) << error->toStdString();
    ASSERT_EQ(bank1Image().size(), 2048);
    ASSERT_EQ(bank2Image().size(), 40960);
  }
  // Uses an expectation because the fatal kind of assertion cannot be used in a function that
  // returns a value.
  QString compileError() {
    const BankError error = Compile_Banks();
    EXPECT_TRUE(error);
    return error.message();
  }

  QTemporaryDir project_;
};

// --- bank1.bin and the LoRaWAN settings ----------------------------------------------------------

TEST_F(BankCompiler, EmptyProjectHoldsOnlyResetValuesAndChecksum3506) {
  // No file has been written, so what is compared is the pure reset state.
  compile();
  const QByteArrayView b1 = bank1Image();
  // The whole image is built and compared, not single fields, so a stray byte anywhere between the
  // known ones fails as well.
  QByteArray expected(2048, '\0');
  auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, expected.data() + at); };
  auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, expected.data() + at); };
  put32(0, 250000);
  put32(4, 250000);
  put32(12, 9600);
  // Addresses are stored here in the order they are written: 192, 168, 2, 205. They are placed as
  // bytes and not through the little-endian helpers.
  expected.replace(40, 4, QByteArray("\xC0\xA8\x02\xCD", 4));
  expected.replace(44, 4, QByteArray("\xFF\xFF\xFF\x00", 4));
  expected.replace(48, 4, QByteArray("\xFF\xFF\xFF\xFF", 4));
  put16(52, 10000);
  put16(54, 10001);
  put16(56, 10001);
  put32(196, 0x82000);
  expected.replace(436, 8, QByteArray(8, '\x08'));
  put32(1628, 0x80000);
  // The last word in use is the sum of all bytes before it. The two 250000 give 710, 9600 gives
  // 165, the three addresses 2352, the three ports 167 and the rest 40 + 64 + 8, together 3506 or
  // 0x0DB2, stored with the low byte first.
  expected.replace(2044, 4, QByteArray("\xB2\x0D\x00\x00", 4));
  EXPECT_EQ(b1.toByteArray(), expected);

  // Some of these values hold just for a project without a parameter file. The data rate at 3 is 6
  // here but 0 when the file names none in the expected form, and the sub-band at 84 is 0 here but
  // 1 with a file.
  QByteArray expected2(40960, '\0');
  expected2[3] = 6;
  expected2[66] = 1;
  expected2[68] = 1;
  qToLittleEndian<quint32>(0x80400, expected2.data() + 72);
  qToLittleEndian<quint32>(0x81000, expected2.data() + 76);
  expected2[85] = 5;
  EXPECT_EQ(bank2Image().toByteArray(), expected2);
}

TEST_F(BankCompiler, ParGenFillsTheParameterBlock) {
  // Mixes good values with odd ones, each for a rule of its own: a name that is too long, an octet
  // above 255, text in place of a number, a number with a dollar sign and one with blanks around
  // it. Octets that are not listed test the defaults.
  parGen({{"Eth_Conn_Device_Name", QString(40, u'N')},
          {"Eth_Conn_DHCP_Cable", "1"},
          {"Eth_Conn_DHCP_WiFi", "0"},
          {"Eth_Conn_Enable_DNS", "1"},
          {"Eth_Conn_Primary_DNS1", "1"},
          {"Eth_Conn_Primary_DNS2", "2"},
          {"Eth_Conn_Primary_DNS3", "300"},
          {"Eth_Conn_Secondary_DNS4", "abc"},
          {"Modbus_TCP_Master_IP2", "$10"},
          {"Modbus_TCP_Master_IP4", "7"},
          {"Modbus_TCP_Master_SM4", "128"},
          {"Modbus_TCP_Master_GAT1", "10"},
          {"Modbus_TCP_Master_EN_GAT", "1"},
          {"Modbus_TCP_Master_TimeOut", "2500"},
          {"Modbus_TCP_Master_Cyclic", " 50 "}});
  compile();
  const QByteArrayView b1 = bank1Image();
  EXPECT_EQ(u32At(b1, 32), 2500u);
  EXPECT_EQ(u32At(b1, 36), 100u) << "a trailing blank makes a non-number: the default";
  // The dollar sign marks a hexadecimal number, so $10 is stored as 0x10, which is 16.
  EXPECT_EQ(bytesAt(b1, 40, 4), QByteArray("\xC0\x10\x00\x07", 4)) << "IP1 and IP3 take the element defaults";
  EXPECT_EQ(bytesAt(b1, 44, 4), QByteArray("\xFF\xFF\xFF\x80", 4));
  // Only the first gateway octet is in the file; the other three are the defaults 168, 0 and 1.
  EXPECT_EQ(bytesAt(b1, 48, 4), QByteArray("\x0A\xA8\x00\x01", 4));
  EXPECT_EQ(u32At(b1, 420), 19200u);
  EXPECT_EQ(byteAt(b1, 435), 1);
  EXPECT_EQ(byteAt(b1, 441), 8);
  // The word is 1 for DHCP on the cable; the next test expects 2 for DHCP on the wireless side.
  EXPECT_EQ(u16At(b1, 1256), 1);
  EXPECT_EQ(bytesAt(b1, 1300, 32), QByteArray(31, 'N') + QByteArray(1, '\0')) << "the name is cut to 31";
  EXPECT_EQ(bytesAt(b1, 1340, 4), QByteArray("\x08\x08\x04\x04", 4))
      << "secondary DNS, not-a-number defaults";
  // 300 does not fit into a byte and keeps its low eight bits: 300 - 256 = 44, or 0x2C. It is not
  // treated as invalid, which would have given the default.
  EXPECT_EQ(bytesAt(b1, 1420, 4), QByteArray("\x01\x02\x2C\x08", 4)) << "octet 300 gives 44";
  EXPECT_EQ(bytesAt(b1, 1644, 8), QByteArray("1.008\0\0\0", 8));
  // Adds up the image again independently of the compiler. The sum leaves out the checksum field
  // itself, which begins at 2044.
  quint32 sum = 0;
  for (int i = 0; i < 2044; ++i) sum += byteAt(b1, i);
  EXPECT_EQ(u32At(b1, 2044), sum);
}

TEST_F(BankCompiler, GatewayAndDnsNeedTheirEnableFlagExactlyOne) {
  // None of these is exactly the text 1. The flag with a leading blank counts as off too, so the
  // text is not trimmed before the comparison.
  for (const QString flag : {"0", "", " 1", "Y"}) {
    parGen({{"Eth_Conn_Enable_DNS", flag},
            {"Modbus_TCP_Master_EN_GAT", flag},
            {"Modbus_TCP_Master_GAT1", "10"},
            {"Eth_Conn_DHCP_WiFi", "1"}});
    compile();
    // Although an octet is given, the gateway field keeps the reset value of four times 0xFF,
    // while the DNS fields keep zeros.
    EXPECT_EQ(bytesAt(bank1Image(), 48, 4), QByteArray("\xFF\xFF\xFF\xFF", 4)) << flag.toStdString();
    EXPECT_EQ(bytesAt(bank1Image(), 1340, 4), QByteArray(4, '\0'));
    EXPECT_EQ(bytesAt(bank1Image(), 1420, 4), QByteArray(4, '\0'));
    EXPECT_EQ(u16At(bank1Image(), 1256), 2);
  }
  parGen({});
  compile();
  EXPECT_EQ(bytesAt(bank1Image(), 40, 4), QByteArray("\xC0\xA8\x00\x05", 4))
      << "defaults, not the reset value";
  EXPECT_EQ(bytesAt(bank1Image(), 48, 4), QByteArray("\xFF\xFF\xFF\xFF", 4));
}

TEST_F(BankCompiler, LoRaRegionFollowsTheBandTable) {
  // Blanks and tabs around the name and its case do not matter. A band that is not in the table
  // gives 0, the same code as AS923, so the code alone cannot tell the two apart.
  const std::pair<const char*, int> bands[] = {{"AS923", 0},           {"AU915", 1},        {"EU868", 5},
                                               {"KR920", 6},           {"IN865", 7},        {"US915", 8},
                                               {" US915-HYBRID\t", 9}, {"us915-hybrid", 9}, {"CN470", 0}};
  for (const auto& [band, code] : bands) {
    parGen({{"LoRa_RF_Band", band}});
    compile();
    EXPECT_EQ(byteAt(bank2Image(), 0), code) << band;
  }
}

TEST_F(BankCompiler, LoRaSettingsComeFromParGen) {
  // First the activation by personalization. The application key is filled in as well, to show
  // that the keys of the method not chosen stay out of the image.
  parGen({{"LoRa_RF_Band", "EU868"},
          {"LoRa_Network_Type", " public "},
          {"LoRa_Adaptive_DataRate", "1"},
          {"LoRa_DataRate", "13 - LoRa: SF7/500kHz 21900 [bit/s]"},
          {"LoRa_Transmission_Type", "Confirmed"},
          {"LoRa_Payload_Size", "242"},
          {"LoRa_Activation_Method", "Activation by Personalization [ABP]"},
          {"LoRa_Device_Address", "1BDA"},
          {"LoRa_JoinEUI", "0102030405060708AABB"},
          {"LoRa_Network_Session_Key", "000102030405060708090A0B0C0D0E0F"},
          {"LoRa_Application_Session_Key", "G0ff"},
          {"LoRa_Application_Key", "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"},
          {"LoRa_FPort", "variable"},
          {"LoRa_Transmit_Interval", "600"},
          {"LoRa_LNCHECK", "10"}});
  compile();
  const QByteArrayView b2 = bank2Image();
  EXPECT_EQ(byteAt(b2, 0), 5);
  EXPECT_EQ(byteAt(b2, 1), 1);
  EXPECT_EQ(byteAt(b2, 2), 0);
  // The number before the dash is the data rate; the rest of the text is for the reader.
  EXPECT_EQ(byteAt(b2, 3), 13);
  // Short hexadecimal values are filled up with zeros on the left, so 1BDA becomes 00001BDA and
  // lands in the last two bytes of the field.
  EXPECT_EQ(bytesAt(b2, 4, 4), QByteArray("\x00\x00\x1B\xDA", 4));
  EXPECT_EQ(bytesAt(b2, 8, 8), QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08", 8))
      << "digits beyond the field unused";
  EXPECT_EQ(bytesAt(b2, 16, 16), QByteArray::fromHex("000102030405060708090A0B0C0D0E0F"));
  EXPECT_EQ(bytesAt(b2, 32, 16), QByteArray(14, '\0') + QByteArray("\x00\xFF", 2)) << "pair G0 is not hex";
  EXPECT_EQ(bytesAt(b2, 48, 16), QByteArray(16, '\0')) << "ABP leaves the AppKey 0";
  EXPECT_EQ(byteAt(b2, 64), 1);
  EXPECT_EQ(byteAt(b2, 65), 1);
  EXPECT_EQ(byteAt(b2, 66), 242);
  EXPECT_EQ(byteAt(b2, 67), 1);
  EXPECT_EQ(u32At(b2, 68), 600u);
  EXPECT_EQ(byteAt(b2, 84), 1) << "sub-band default with the file";
  EXPECT_EQ(byteAt(b2, 85), 10);

  // Now the other method, with the address and a session key filled in, which must both come out
  // as zeros although the compile before had put values there.
  parGen({{"LoRa_Activation_Method", "over-the-air activation [OTAA]"},
          {"LoRa_Device_Address", "1BDA"},
          {"LoRa_Network_Session_Key", "11"},
          {"LoRa_Application_Key", "123456789ABCDEF0123456789ABCDEF"},
          {"LoRa_Transmission_Type", "confirmed"},
          {"LoRa_DataRate", "7"},
          {"LoRa_Frequency_SubBand", "2"}});
  // The view taken after the first compile is used again below, so the test relies on the image
  // staying in the same memory over a second compile.
  compile();
  EXPECT_EQ(byteAt(b2, 2), 1);
  EXPECT_EQ(bytesAt(b2, 4, 4), QByteArray(4, '\0'));
  EXPECT_EQ(bytesAt(b2, 16, 32), QByteArray(32, '\0'));
  // With one zero in front, the 31 digits make 16 whole bytes; filling up on the right would have
  // shifted each digit by half a byte.
  EXPECT_EQ(bytesAt(b2, 48, 16), QByteArray::fromHex("0123456789ABCDEF0123456789ABCDEF"))
      << "31 digits padded";
  EXPECT_EQ(byteAt(b2, 65), 0) << "case counts";
  EXPECT_EQ(byteAt(b2, 3), 0) << "no dash, no data rate";
  EXPECT_EQ(u32At(b2, 68), 1u) << "the page never writes the interval";
  EXPECT_EQ(byteAt(b2, 84), 2);
}

TEST_F(BankCompiler, MalformedFilesStopTheCompileWithTheReadersMessage) {
  // One file at a time is broken, and removed at the end of the round, so the error in each round
  // comes from the file being tested.
  for (QString* file : {&File_ParGen, &File_LoRaWAN_SetAccess, &File_ModbusTCPM_SetAccess}) {
    writeFileBytes(*file, "<Par_Gen><open></Par_Gen>");
    const QString error = compileError();
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(*file))) << error.toStdString();
    // A failed compile must not leave the images of an earlier one, or half-built ones, where
    // saving could pick them up.
    EXPECT_TRUE(bank1Image().isEmpty() && bank2Image().isEmpty()) << "nothing left to save";
    QFile::remove(*file);
  }
}

// --- rule tables -----------------------------------------------------------------------------------

TEST_F(BankCompiler, OnlyEnabledUplinkRowsTakeRecordsInFileOrder) {
  // Two of the four uplink rows count: the lower case y with blanks around it and the plain Y. The
  // n and the missing attribute both mean disabled. Skipped rows leave no gap, so StartByte 7
  // comes directly after 3.
  loRaRules({uplink("1", "2", {{"Enable", "n"}}), uplink("3", "4", {{"Enable", " y "}}),
             without(uplink("5", "6"), "Enable"), uplink("7", "8", {{"Enable", "Y"}})},
            {uplink("9", "10", {{"Enable", "N"}}), uplink("11", "12")});
  compile();
  const QByteArrayView b2 = bank2Image();
  EXPECT_EQ(u16At(b2, 80), 2);
  EXPECT_EQ(u16At(b2, 82), 1);
  EXPECT_EQ(u16At(b2, uplinkRecord(0)), 3);
  EXPECT_EQ(u16At(b2, uplinkRecord(0) + 2), 4);
  EXPECT_EQ(u16At(b2, uplinkRecord(1)), 7);
  EXPECT_EQ(u16At(b2, downlinkRecord(0)), 11);
  // The full downlink record: start byte 11, length 12, then FPort 2 at offset 5. The trigger byte
  // and the time, which uplinks use, are zero.
  EXPECT_EQ(bytesAt(b2, downlinkRecord(0), 12),
            QByteArray("\x0B\x00\x0C\x00\x00\x02\x00\x00\x00\x00\x00\x00", 12));
}

TEST_F(BankCompiler, UplinkRecordCarriesTriggersTimeAndFPort) {
  // Covers all triggers set, unusable values and a number too large for its field, one rule for
  // each.
  loRaRules({uplink("1536", "49", {{"OnChange", "Y"}, {"OnCMD", "y"}, {"OnTimer", "y"}, {"Time", "86400"}}),
             uplink("0", "1", {{"OnTimer", " Y"}, {"Time", "abc"}, {"FPort", "9"}}), uplink("70000", "2")});
  compile();
  const QByteArrayView b2 = bank2Image();
  // 1536 is 0x0600 and 49 is 0x31, both with the low byte first. The three triggers together give
  // 7, the FPort is 2, and 86400 seconds is 0x00015180.
  EXPECT_EQ(bytesAt(b2, uplinkRecord(0), 12),
            QByteArray("\x00\x06\x31\x00\x07\x02\x00\x00\x80\x51\x01\x00", 12));
  EXPECT_EQ(byteAt(b2, uplinkRecord(1) + 4), 0) << "a leading blank is no flag";
  // Text that is not a number gives the default of 30, the same value as a missing time.
  EXPECT_EQ(u32At(b2, uplinkRecord(1) + 8), 30u);
  // The rule asks for FPort 9, but without the variable mode in the parameter file each rule gets
  // 2.
  EXPECT_EQ(byteAt(b2, uplinkRecord(1) + 5), 2) << "fixed FPort mode";
  // 70000 - 65536 = 4464 is what ends up in the field; the value is cut and not refused.
  EXPECT_EQ(u16At(b2, uplinkRecord(2)), quint16(70000)) << "low 16 bits";
  EXPECT_EQ(u32At(b2, uplinkRecord(2) + 8), 30u);
}

TEST_F(BankCompiler, VariableFPortModeTakesEachRulesFPort) {
  parGen({{"LoRa_FPort", "Variable"}});
  // A given 0 must stay 0 and not be taken for a missing value, which gives 2.
  loRaRules({uplink("0", "1", {{"FPort", "0"}}), uplink("0", "1")}, {uplink("0", "1", {{"FPort", "223"}})});
  compile();
  EXPECT_EQ(byteAt(bank2Image(), uplinkRecord(0) + 5), 0);
  EXPECT_EQ(byteAt(bank2Image(), uplinkRecord(1) + 5), 2);
  EXPECT_EQ(byteAt(bank2Image(), downlinkRecord(0) + 5), 223);
}

TEST_F(BankCompiler, GroupChildrenThatAreNotElementsAreNoRules) {
  // The comment and the loose text come before the row, so counting them as rules would move the
  // row away from record 0.
  writeFileBytes(File_LoRaWAN_SetAccess,
                 "<LoRaWAN_Set_Access><LoRaWAN_Uplink><!-- a note -->text<row Enable=\"Y\" StartByte=\"5\"/>"
                 "</LoRaWAN_Uplink></LoRaWAN_Set_Access>");
  compile();
  EXPECT_EQ(u16At(bank2Image(), 80), 1);
  EXPECT_EQ(u16At(bank2Image(), uplinkRecord(0)), 5);
  EXPECT_EQ(u16At(bank2Image(), 82), 0) << "a missing group gives no rules";
}

TEST_F(BankCompiler, RuleFilesAreReadLikeEveryPageFile) {
  // Both heads are valid XML, yet the first node is not an element. The compile has to stop,
  // because silently building an image without rules would lose the user's settings.
  for (const char* head : {"<!-- note -->", "<?xml version='1.0'?>"}) {
    writeFileBytes(File_LoRaWAN_SetAccess,
                   QByteArray(head) + "<R><LoRaWAN_Uplink><row Enable='Y'/></LoRaWAN_Uplink></R>");
    EXPECT_EQ(compileError(),
              "Error!!! The file is not a settings file this program can read; it is left as it is.\n" +
                  platform::nativePath(File_LoRaWAN_SetAccess))
        << "a file whose first node is no element is not compiled as one without rules";
  }
  // Each content has more matching elements than rules. A search through the whole document, or
  // one that adds up groups of the same name, would count too many.
  const std::pair<const char*, int> files[] = {
      {"<R><LoRaWAN_Uplink><row Enable='Y'/></LoRaWAN_Uplink><LoRaWAN_Uplink><row Enable='Y'/>"
       "<row Enable='Y'/></LoRaWAN_Uplink></R>",
       1},  // the first group of the name
      {"<R><X><LoRaWAN_Uplink><row Enable='Y'/></LoRaWAN_Uplink></X><LoRaWAN_Uplink><row Enable='Y'><row "
       "Enable='Y'/></row></LoRaWAN_Uplink></R>",
       1},  // groups are children of the root, rows children of the group
  };
  for (const auto& [content, rules] : files) {
    writeFileBytes(File_LoRaWAN_SetAccess, content);
    compile();
    EXPECT_EQ(u16At(bank2Image(), 80), rules) << content;
  }

  // The write group stands first in this file. The positions 9 and 8 tell the two rules apart in
  // the image.
  writeFileBytes(File_ModbusTCPM_SetAccess,
                 ruleFile("M", "Modbus_Write", {writeRule("Holding Register", "1", {{"Position", "9"}})},
                          "Modbus_Read", {readRule("Holding Register", "1", {{"Position", "8"}})}));
  compile();
  EXPECT_EQ(u16At(bank2Image(), modbusRecord(0)), 8) << "read rules come first whatever the file order";
  EXPECT_EQ(u16At(bank2Image(), modbusRecord(1)), 9);
}

TEST_F(BankCompiler, EveryCompileStartsFromTheResetValues) {
  // The first compile changes as much as it can, so that anything not reset shows up in the
  // second.
  parGen({{"LoRa_FPort", "VARIABLE"}, {"LoRa_RF_Band", "US915"}});
  Rows ten(10, uplink("1", "1", {{"FPort", "5"}}));
  loRaRules(ten, ten);
  modbusRules({readRule("Holding Register", "1")});
  compile();
  // Runs at once: removes two of the files, shortens the third to three rules, compiles again and
  // hands back a copy of the image.
  const QByteArray compiledAfterReset = [&] {
    QFile::remove(File_ParGen);
    QFile::remove(File_ModbusTCPM_SetAccess);
    loRaRules(Rows(3, uplink("1", "1")));
    compile();
    return bank2Image().toByteArray();
  }();
  // Records 3 to 9 were filled by the first compile. Writing the three new records over the old
  // table without clearing it would leave them there.
  for (int n = 3; n < 256; ++n)
    ASSERT_EQ(bytesAt(compiledAfterReset, uplinkRecord(n), 12), QByteArray(12, '\0')) << n;
  EXPECT_EQ(bytesAt(compiledAfterReset, downlinkRecord(0), 12 * 256), QByteArray(12 * 256, '\0'));
  EXPECT_EQ(byteAt(compiledAfterReset, 0), 0);
  // With the parameters and Modbus rules gone, the first image is back at the checksum of an empty
  // project, so the rule count kept in it has been reset too.
  EXPECT_EQ(u32At(bank1Image(), 2044), 3506u);
}

TEST_F(BankCompiler, TablesNeverGrowPastTheirSize) {
  // Exactly full tables must still compile; the limit itself is allowed.
  loRaRules(Rows(256, uplink("1", "1")), Rows(256, uplink("2", "2")));
  // Read and write rules share one table, so 512 + 512 reaches its limit of 1024.
  modbusRules(Rows(512, readRule("Holding Register", "1")), Rows(512, writeRule("Holding Register", "1")));
  compile();
  EXPECT_EQ(u16At(bank2Image(), 80), 256);
  EXPECT_EQ(u16At(bank2Image(), 82), 256);
  EXPECT_EQ(u32At(bank1Image(), 72), 1024u);

  // Disabled rows do not count towards the limit: 256 enabled ones and one disabled pass. The
  // message therefore names the downlink group, which has 257.
  Rows plusDisabled(256, uplink("1", "1"));
  plusDisabled.push_back(uplink("1", "1", {{"Enable", "N"}}));
  loRaRules(plusDisabled, Rows(257, uplink("2", "2")));
  EXPECT_EQ(compileError().toStdString(),
            "Error!!! Too many enabled rules for the device, the maximum is 256 [LoRaWAN_Downlink]");

  // Empties the LoRaWAN rules, so the overflow from the step before cannot stop the compile ahead
  // of the Modbus check.
  loRaRules({});
  // Neither group is too long by itself, but 1000 + 25 = 1025 is one more than the shared table
  // holds. The message names the group in which the limit was passed.
  modbusRules(Rows(1000, readRule("Holding Register", "1")), Rows(25, writeRule("Holding Register", "1")));
  EXPECT_EQ(compileError().toStdString(),
            "Error!!! Too many enabled rules for the device, the maximum is 1024 [Modbus_Write]");
}

TEST_F(BankCompiler, ModbusReadRecordLayout) {
  // Large and unequal values are used so that swapped bytes or swapped fields cannot give the same
  // record. Blanks around the octets of the address are accepted, unlike blanks in the other
  // numbers.
  modbusRules({readRule("Holding Register", "10",
                        {{"IP_Address", " 192 . 168 .1.125"},
                         {"Port", "1502"},
                         {"Slave_ID", "247"},
                         {"Address", "40001"},
                         {"PollTime", "100000000"},
                         {"MaxError", "3"},
                         {"Position", "1499"},
                         {"Bit", "7"},
                         {"Swap", "Y"},
                         {"SwapWord", "y"},
                         {"OnChange", "Y"}})});
  compile();
  // The fields in record order, each number with its low byte first: 1499 is 0x05DB and becomes
  // DB05. The address is stored as one such number, so its octets appear reversed, unlike the
  // addresses in bank1.bin. In the last byte, swap is 4 and swap word 8, together 0C.
  const QByteArray expected = QByteArray::fromHex(
      "DB05"      // position 1499
      "0700"      // start bit
      "00E1F505"  // poll time 100000000
      "F7"
      "03"        // slave ID, function code
      "419C"      // address 40001
      "0A00"      // NPoint
      "DE05"      // port 1502
      "7D01A8C0"  // 192.168.1.125
      "FFFF"
      "0000"      // Index_Topic -1, zeros
      "03000000"  // max error
      "0000"
      "14"    // zeros, 20 data bytes
      "0C");  // swap and swap word; OnChange is not a read flag
  // Comparing hexadecimal text keeps a failure readable, as raw bytes would print badly.
  EXPECT_EQ(bytesAt(bank2Image(), modbusRecord(0), 32).toHex(), expected.toHex());
}

TEST_F(BankCompiler, ModbusWriteRecordLayout) {
  // Empty start bit and poll time are allowed in a write rule and give 0. Index_Topic is set to 5
  // to show that the field stays zero for this kind of rule.
  modbusRules({}, {writeRule("Coil Status", "16",
                             {{"IP_Address", "10.0.0.2"},
                              {"OnChange", "y"},
                              {"OnCMD", "Y"},
                              {"Swap", "y"},
                              {"Position", "12"},
                              {"Bit", ""},
                              {"PollTime", ""},
                              {"Index_Topic", "5"}})});
  compile();
  // The last byte adds up the three flags, 1 + 4 + 16 = 21 or 0x15. The function code is 15
  // because more than one coil is written.
  const QByteArray expected = QByteArray::fromHex(
      "0C00"
      "0000"      // position 12, empty start bit gives 0
      "00000000"  // poll time missing number: 0
      "02"
      "0F"  // slave 2, coils: 15
      "0700"
      "1000"
      "F601"
      "0200000A"  // 10.0.0.2
      "0000"
      "0000"  // Index_Topic of write rules is not read
      "00000000"
      "0000"
      "02"    // 16 coils in 2 bytes
      "15");  // on change, swap, on command
  EXPECT_EQ(bytesAt(bank2Image(), modbusRecord(0), 32).toHex(), expected.toHex());
}

TEST_F(BankCompiler, ModbusFunctionCodesAndDataBytes) {
  struct Case {
    bool write;
    const char* type;
    const char* nPoint;
    int functionCode;
    int dataBytes;
  };
  // Bits are packed eight to a byte and rounded up, so 9 or 10 inputs need 2 bytes and 8 coils
  // need 1. Registers take two bytes each, 125 of them 250. A type that does not fit the direction
  // gets code 0 and is counted like registers. Writing one item has another code than writing
  // several.
  const Case cases[] = {{false, "Holding Register", "10", 3, 20},
                        {false, "Coil Status", "10", 1, 2},
                        {false, "INPUT STATUS", "9", 2, 2},
                        {false, "input register", "125", 4, 250},
                        {false, "Coils", "3", 0, 6},
                        {true, "Coil Status", "1", 5, 1},
                        {true, "Coil Status", "8", 15, 1},
                        {true, "Holding Register", "1", 6, 2},
                        {true, "holding register", "123", 16, 246},
                        {true, "Input Register", "4", 0, 8}};
  for (const Case& c : cases) {
    // Each case rewrites the file with a single rule, so that rule is record 0 for reads and
    // writes alike.
    if (c.write)
      modbusRules({}, {writeRule(c.type, c.nPoint)});
    else
      modbusRules({readRule(c.type, c.nPoint)});
    compile();
    EXPECT_EQ(byteAt(bank2Image(), modbusRecord(0) + 9), c.functionCode) << c.type << " " << c.nPoint;
    EXPECT_EQ(byteAt(bank2Image(), modbusRecord(0) + 30), c.dataBytes) << c.type << " " << c.nPoint;
  }
}

TEST_F(BankCompiler, ReadSwapIsExactWriteSwapIgnoresCase) {
  // The same lower case letter is given to both kinds of rule. It sets the flag of value 4 in the
  // write record and nothing in the read record.
  modbusRules({readRule("Holding Register", "1", {{"Swap", "y"}})},
              {writeRule("Holding Register", "1", {{"Swap", "y"}})});
  compile();
  EXPECT_EQ(byteAt(bank2Image(), modbusRecord(0) + 31), 0);
  EXPECT_EQ(byteAt(bank2Image(), modbusRecord(1) + 31), 4);
}

TEST_F(BankCompiler, WriteRulesFollowTheReadRulesAndTheCountIsInBank1) {
  // Three of the four read rules are enabled, so the write rules start at record 3. The positions
  // 11 and 22 mark them.
  modbusRules({readRule("Holding Register", "1"), readRule("Holding Register", "1", {{"Enable", "N"}}),
               readRule("Holding Register", "1"), readRule("Holding Register", "1")},
              {writeRule("Holding Register", "1", {{"Position", "11"}}),
               writeRule("Coil Status", "1", {{"Position", "22"}})});
  compile();
  // The number of rules is kept in the other image, 3 reads and 2 writes together, so the two
  // images fit each other only as a pair.
  EXPECT_EQ(u32At(bank1Image(), 72), 5u);
  EXPECT_EQ(u16At(bank2Image(), modbusRecord(3)), 11);
  EXPECT_EQ(u16At(bank2Image(), modbusRecord(4)), 22);
  EXPECT_EQ(bytesAt(bank2Image(), modbusRecord(5), 32), QByteArray(32, '\0'));
}

TEST_F(BankCompiler, RequiredModbusNumbersStopTheCompile) {
  struct Case {
    bool write;
    Attributes row;
    const char* message;
  };
  // Each row has one number that is missing, incomplete or not a number. The message quotes the
  // text that could not be read, and an address with two octets fails on the empty third one.
  const Case cases[] = {
      {false, without(readRule("Holding Register", "1"), "PollTime"), "'' is not a valid integer value"},
      {false, readRule("Holding Register", "1", {{"MaxError", "abc"}}), "'abc' is not a valid integer value"},
      {false, readRule("Holding Register", "1", {{"IP_Address", "192.168.x.1"}}),
       "'x' is not a valid integer value"},
      {false, readRule("Holding Register", "1", {{"IP_Address", "192.168"}}),
       "'' is not a valid integer value"},
      {true, without(writeRule("Holding Register", "1"), "Position"), "'' is not a valid integer value"},
      {true, writeRule("Holding Register", "1", {{"Slave_ID", "1 "}}), "'1 ' is not a valid integer value"},
  };
  for (const Case& c : cases) {
    if (c.write)
      modbusRules({}, {c.row});
    else
      modbusRules({c.row});
    EXPECT_EQ(compileError().toStdString(), c.message);
  }
  // Defaults where the attribute has one; disabled rows are never read.
  modbusRules({without(without(readRule("Holding Register", "1"), "Port"), "Position"),
               readRule("Holding Register", "", {{"Enable", "N"}})},
              {without(without(writeRule("Coil Status", "1"), "PollTime"), "MaxError")});
  compile();
  EXPECT_EQ(u16At(bank2Image(), modbusRecord(0) + 14), 502);
}

// --- the files -------------------------------------------------------------------------------------

TEST_F(BankCompiler, SaveWritesBothImagesIntoTheBinFolder) {
  loRaRules({uplink("1", "2")});
  compile();
  // The bin folder does not exist yet in the new project, so saving has to create it.
  ASSERT_FALSE(Save_Bank_Files());
  EXPECT_EQ(readFileBytes(project_.filePath("bin/bank1.bin")), bank1Image().toByteArray());
  EXPECT_EQ(readFileBytes(project_.filePath("bin/bank2.bin")), bank2Image().toByteArray());
  // A short old file shows that saving replaces the whole content, since the size afterwards must
  // be that of the image.
  writeFileBytes(project_.filePath("bin/bank2.bin"), "old");
  compile();
  ASSERT_FALSE(Save_Bank_Files());
  EXPECT_EQ(readFileBytes(project_.filePath("bin/bank2.bin")).size(), 40960);
}

TEST_F(BankCompiler, AnImageThatCannotBeWrittenIsAnError) {
  compile();
  // A folder of that name blocks the file without touching any permissions, so the test also works
  // for a user who may write everywhere.
  ASSERT_TRUE(QDir(project_.path()).mkpath("bin/bank1.bin"));  // a folder where the file should go
  const BankError error = Save_Bank_Files();
  ASSERT_TRUE(error);
  // Compares the beginning only, because the reason that follows comes from the system.
  EXPECT_TRUE(error->startsWith("Error!!! Cannot write the file " +
                                QDir::toNativeSeparators(project_.filePath("bin/bank1.bin"))))
      << error->toStdString();
  // The second image must not be written when the first one fails, or the folder would hold half
  // of a pair.
  EXPECT_FALSE(QFile::exists(project_.filePath("bin/bank2.bin")));

  Project_Dir.clear();
  // The images are still compiled at this point; what is missing is the place to write them.
  EXPECT_TRUE(Save_Bank_Files()) << "no project, no files";
}

// The two images are one pair: a disk with no room, or with room for bank1.bin alone, leaves the
// old pair whole, and the message gives the system's reason.
TEST_F(BankCompiler, OnAFullDiskTheOldImagesStayWholeAndTheErrorIsGiven) {
  // With no room at all the first image fails. 8192 bytes are enough for its 2048 but not for the
  // 40960 of the second, so the failure comes when the first has already been written somewhere.
  for (const qint64 roomLeft : {qint64(0), qint64(8192)}) {
    SCOPED_TRACE(roomLeft);
    SmallFileSystem disk;
    // A small disk cannot be mounted everywhere, and the test is then skipped with the reason and
    // not failed.
    if (!disk.mounted()) GTEST_SKIP() << disk.skipReason().toStdString();
    // Only the output moves to the small disk. The paths of the XML files still point into the
    // project directory, where none exist, so the compile needs no room on the disk.
    Project_Dir = disk.path();
    ASSERT_TRUE(QDir(disk.path()).mkdir("bin"));
    // The old files are short and easy to recognise, and they are written before the disk is
    // filled up.
    writeFileBytes(disk.file("bin/bank1.bin"), "old bank1");
    writeFileBytes(disk.file("bin/bank2.bin"), "old bank2");
    disk.fill(roomLeft);
    compile();
    const BankError error = Save_Bank_Files();
    ASSERT_TRUE(error);
    // The message must name the image that did not fit, which depends on the room left.
    const QString failed = disk.file(roomLeft ? "bin/bank2.bin" : "bin/bank1.bin");
    EXPECT_EQ(error->toStdString(),
              platform::cannotWriteText(failed, QStringLiteral("No space left on device")).toStdString());
    // The first image has to keep its old content even in the round where the new one would have
    // fitted; a new bank1.bin beside an old bank2.bin would not match.
    EXPECT_EQ(readFileBytes(disk.file("bin/bank1.bin")), "old bank1");
    EXPECT_EQ(readFileBytes(disk.file("bin/bank2.bin")), "old bank2");
    // Whatever was written on the way to the failure has to be removed again, or it would go on
    // taking up room on a disk that is already full. Sorting makes the comparison independent of
    // the order in the folder.
    QStringList left = QDir(disk.file("bin")).entryList(QDir::Files);
    left.sort();
    EXPECT_EQ(left, (QStringList{"bank1.bin", "bank2.bin"})) << "no temporary file left";
  }
}

}  // namespace
