/*
 * Compiles the project's general parameters and its LoRaWAN and Modbus TCP rules into two binary
 * images, and saves them as bank1.bin and bank2.bin. Compile_Banks() resets the working data at
 * file scope, fills it from the parameters, then from the two rule files, and writes the images
 * only when all of that has succeeded. The order matters: LoRaWAN rules depend on a setting read
 * with the parameters, and the checksum of bank 1 covers the Modbus rule count. The first failure
 * ends the compile and comes back as a BankError. The steps share their data, so one compile must
 * end before another starts.
 */
#include "USaveBincc.h"

#include <QDir>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QtEndian>
#include <array>

#include "LoRaWAN_File.h"
#include "Modbus_File.h"
#include "OldText.h"
#include "PageFileRead.h"
#include "ParGenSettings.h"
#include "Paths.h"
#include "UComon.h"
#include "ULanguage.h"
#include "WholeFile.h"
#include "XmlFile.h"

using platform::XmlNode;

namespace {

// Texts of the update dialog's block that the compiler shows.
constexpr int Text_Table_Overflow = 1038;
constexpr int Text_Project_Not_Valid = 18;

// --- the parameter block, laid out as bank1.bin ------------------------------------------------

namespace bank1 {
// Byte offsets into Param_Block. The width of a value comes from the put call that uses the
// offset, so a new one must leave room for its neighbours: the times at 32 and 36 take four bytes
// each, and Own_IP follows at 40.
constexpr int Modbus_TimeOut = 32;
constexpr int Modbus_Cyclic = 36;
constexpr int Own_IP = 40;
constexpr int Subnet_Mask = 44;
constexpr int Gateway = 48;
constexpr int Modbus_Rule_Count = 72;
constexpr int Modbus_Table_Address = 196;
constexpr int DHCP_Flags = 1256;
constexpr int Device_Name = 1300;
constexpr int Device_Name_Chars = 31;  // the 32nd byte stays 0
constexpr int Secondary_DNS = 1340;
constexpr int Primary_DNS = 1420;
constexpr int Bank2_Address = 1628;
constexpr int Version = 1644;
constexpr int Version_Size = 8;
constexpr int Checksum = 2044;
}  // namespace bank1

// Working copy of bank 1, filled by offset and copied to the image by Store_Bank1(). The put
// helpers check no bounds: offset plus width must stay within Bank1_Size.
std::array<quint8, Bank1_Size> Param_Block;

// Low byte first whatever the host's byte order: 10000 is 0x2710 and is stored as 0x10, 0x27.
void put16(int offset, quint16 value) {
  qToLittleEndian(value, Param_Block.data() + offset);
}
void put32(int offset, quint32 value) {
  qToLittleEndian(value, Param_Block.data() + offset);
}
void putOctets(int offset, std::array<quint8, 4> octets) {
  std::copy(octets.begin(), octets.end(), Param_Block.begin() + offset);
}

// --- the LoRaWAN settings and the rule tables of bank2.bin -------------------------------------

constexpr int LoRa_Settings_Size = 88;
// Counted from the start of bank 2. The addresses stored for the tables are built from these
// offsets, and the Store functions must place the tables to match.
constexpr int Uplink_Table_Offset = 1024;
constexpr int Downlink_Table_Offset = 4096;
constexpr int Modbus_Table_Offset = 8192;
constexpr int LoRa_Record_Size = 12;

template <int N>
using Bytes = std::array<quint8, N>;

// The fields stand in the order Store_LoRa_Bank() writes them. They are written one by one, so
// padding inside the struct does not reach the file. A new field must be written there too and
// counted in LoRa_Settings_Size.
struct LoRaSettings {
  quint8 region = 0;
  quint8 networkType = 0;
  quint8 activation = 0;
  quint8 dataRate = 0;
  Bytes<4> devAddr{};
  Bytes<8> joinEui{};
  Bytes<16> nwkSKey{};
  Bytes<16> appSKey{};
  Bytes<16> appKey{};
  quint8 adaptiveDataRate = 0;
  quint8 confirmed = 0;
  quint8 payloadSize = 0;
  quint8 fportVariable = 0;
  quint32 transmitInterval = 0;
  quint32 uplinkTableAddress = 0;
  quint32 downlinkTableAddress = 0;
  quint16 uplinkCount = 0;
  quint16 downlinkCount = 0;
  quint8 subBand = 0;
  quint8 lnCheck = 0;
};

struct LoRaRule {
  quint16 startByte = 0;
  quint16 numByte = 0;
  quint8 triggers = 0;
  quint8 fport = 0;
  quint32 time = 0;
};

// Takes 32 bytes in bank 2. A rule left at its defaults is all zeros, which is how unused places
// of the table are stored.
struct ModbusTcpRule {
  quint16 position = 0;
  quint16 startBit = 0;
  quint32 pollTime = 0;
  quint8 slaveId = 0;
  quint8 functionCode = 0;
  quint16 address = 0;
  quint16 nPoint = 0;
  quint16 port = 0;
  quint32 ipAddress = 0;
  quint16 indexTopic = 0;
  quint32 maxError = 0;
  quint8 dataBytes = 0;
  quint8 flags = 0;
};

LoRaSettings LoRa;
std::array<LoRaRule, LoRa_Uplink_Table_Size> Uplink_Rules;
std::array<LoRaRule, LoRa_Downlink_Table_Size> Downlink_Rules;
std::array<ModbusTcpRule, Modbus_TCP_Table_Size> Modbus_TCP_Rules;
int Modbus_TCP_Rule_Count = 0;

namespace trigger {
// Bits that combine: a rule with On_Change and On_Timer has 1 | 4 = 5.
constexpr quint8 On_Change = 1, On_CMD = 2, On_Timer = 4;
}
namespace modbusFlag {
// Not the bits of the LoRaWAN triggers: On_CMD is 2 there and 16 here. On_Change with Swap_Word
// gives 1 | 8 = 9.
constexpr quint8 On_Change = 1, Swap = 4, Swap_Word = 8, On_CMD = 16;
}

// --- the images ----------------------------------------------------------------------------------

constexpr int Bank_Buffer_Size = 131072;

// length alone says how much of data counts. Emptying an image sets it to 0 and leaves the old
// bytes behind it.
struct BankImage {
  std::array<char, Bank_Buffer_Size> data{};
  int length = 0;
};
BankImage Bank1_Image;
BankImage Bank2_Image;

// Appends little-endian fields to an image.
class ImageWriter {
 public:
  // Writing goes on from the image's current length, so a second writer on the same image
  // continues where the first stopped. The two Store functions of bank 2 rely on this.
  explicit ImageWriter(BankImage& image) : image_(image) {}
  void u8(quint8 value) { append(&value, 1); }
  void u16(quint16 value) { appendLittleEndian(value); }
  void u32(quint32 value) { appendLittleEndian(value); }
  template <std::size_t N>
  void bytes(const std::array<quint8, N>& field) {
    append(field.data(), int(N));
  }
  // count must not be negative: nothing would be filled, yet length would move back and later
  // fields would overwrite earlier ones.
  void zeros(int count) {
    Q_ASSERT(image_.length + count <= Bank_Buffer_Size);
    std::fill_n(image_.data.begin() + image_.length, count, '\0');
    image_.length += count;
  }

 private:
  template <class T>
  void appendLittleEndian(T value) {
    quint8 raw[sizeof(T)];
    qToLittleEndian(value, raw);
    append(raw, sizeof(T));
  }
  void append(const void* source, int count) {
    // Ordinary release builds leave Q_ASSERT out, so the table sizes themselves must keep an image
    // within its buffer.
    Q_ASSERT(image_.length + count <= Bank_Buffer_Size);
    std::memcpy(image_.data.data() + image_.length, source, count);
    image_.length += count;
  }
  BankImage& image_;
};

// --- reading the page files ----------------------------------------------------------------------

QString notAnInteger(const QString& text) {
  return QStringLiteral("'%1' is not a valid integer value").arg(text);
}

// The settings of "ParGen.xml" as the compiler takes them.
class ParGenReader {
 public:
  // Keeps a reference, so the settings must outlive the reader, as they do in Compile_Par_Gen().
  explicit ParGenReader(const ParGenSettings& settings) : settings_(settings) {}
  template <class E>
  QString text(const E& element) const {
    return settings_.text(element);
  }
  quint8 byte(const ParGen::Setting& setting) const { return quint8(settings_.integer(setting)); }
  // An element whose missing text the compiler decides itself.
  quint8 byte(const ParGen::Element& element, int fallback) const {
    return quint8(settings_.integer(element, fallback));
  }
  bool isOne(const ParGen::Setting& setting) const { return text(setting) == u"1"; }
  // Trimmed and in upper case, so a text compared with the result must itself be written in upper
  // case.
  QString word(const ParGen::Setting& setting) const {
    return platform::asciiUpper(platform::trim(text(setting)));
  }
  int integer(const ParGen::Setting& setting) const { return settings_.integer(setting); }
  int integer(const ParGen::Element& element, int fallback) const {
    return settings_.integer(element, fallback);
  }

  std::array<quint8, 4> octets(const ParGen::Octets<ParGen::Setting>& address) const {
    std::array<quint8, 4> result{};
    for (int i = 0; i < 4; ++i) result[i] = byte(address[i]);
    return result;
  }

 private:
  const ParGenSettings& settings_;
};

// The attributes of one rule row. Required numbers that are missing or not integers record the
// first conversion error; the caller checks error() after the row.
class RuleReader {
 public:
  // Made anew for each row, since error_ is never cleared. The row is held by reference and must
  // outlive the reader.
  explicit RuleReader(const PageRow& row) : row_(row) {}

  QString text(const char* name) const { return row_.text(name); }  // empty when missing
  bool enabled() const { return isEnabledRule(text(Modbus_File::Enable)); }
  int number(const char* name, int fallback) const { return row_.numberOr(name, fallback); }
  int required(const char* name) { return requiredInteger(text(name)); }
  // A flag is set by "Y" in any case, but blanks around it count.
  bool flag(const char* name) const {
    const QString t = text(name);
    return t.size() == 1 && (t.front() == u'Y' || t.front() == u'y');
  }
  QString upper(const char* name) const { return platform::asciiUpper(text(name)); }
  // a.b.c.d as the number a·2^24 + b·2^16 + c·2^8 + d; each part required.
  quint32 ipAddress(const char* name);
  const BankError& error() const { return error_; }

 private:
  // The first failure is kept and 0 stands in for the number, so the rest of the row still
  // compiles. The order of the required() calls in a rule thus decides which error is reported.
  int requiredInteger(const QString& text) {
    const std::optional<int> value = platform::toInt(text);
    if (!value && !error_) error_ = notAnInteger(text);
    return value.value_or(0);
  }

  const PageRow& row_;
  BankError error_;
};

quint32 RuleReader::ipAddress(const char* name) {
  QString rest = text(name);
  quint32 address = 0;
  for (int octet = 0; octet < 3; ++octet) {
    // With no dot left, dot is -1: the part is empty and records an error, and mid(0) leaves rest
    // as it was. "10.0.0" fails this way on the third turn.
    const qsizetype dot = rest.indexOf(u'.');
    const QString part = dot < 0 ? QString() : rest.left(dot);
    rest = platform::trim(rest.mid(dot + 1));
    address = (address << 8) | quint8(requiredInteger(platform::trim(part)));
  }
  const qsizetype dot = rest.indexOf(u'.');
  const QString last = dot < 0 ? rest : rest.mid(dot + 1);
  return (address << 8) | quint8(requiredInteger(platform::trim(last)));
}

QString tableOverflow(int tableSize, QLatin1StringView group) {
  return Text(Text_Table_Overflow) + QString::number(tableSize) + QStringLiteral(" [%1]").arg(group);
}

// --- Compile_Banks steps -------------------------------------------------------------------------

void Reset_Bank1_Data() {
  // What the later steps do not replace goes into bank 1 as set here. Clearing the whole block
  // also removes the last compile's device name and DNS addresses, which are written only in part
  // or under a condition.
  Param_Block.fill(0);
  put32(0, 250000);
  put32(4, 250000);
  put32(8, 0);
  put32(12, 9600);
  putOctets(bank1::Own_IP, {192, 168, 2, 205});
  putOctets(bank1::Subnet_Mask, {255, 255, 255, 0});
  putOctets(bank1::Gateway, {255, 255, 255, 255});
  put16(52, 10000);
  put16(54, 10001);
  put16(56, 10001);
  std::fill_n(Param_Block.begin() + 436, 8, quint8(8));
}

void Reset_LoRa_Data() {
  // All four non-zero values reach bank 2 when there is no ParGen.xml. With one, only the payload
  // size and transmit interval still serve, as fallbacks; the data rate and LNCHECK are
  // overwritten.
  LoRa = LoRaSettings{};
  LoRa.dataRate = 6;
  LoRa.payloadSize = 1;
  LoRa.transmitInterval = 1;
  LoRa.lnCheck = 5;
  Uplink_Rules.fill({});
  Downlink_Rules.fill({});
}

void Reset_Modbus_TCP_Rules() {
  Modbus_TCP_Rules.fill({});
  Modbus_TCP_Rule_Count = 0;
}

void Set_Bank_SW_Version() {
  // The field is always eight bytes: a shorter version is followed by zeros, a longer one is cut,
  // and one of exactly eight characters has no closing zero.
  std::fill_n(Param_Block.begin() + bank1::Version, bank1::Version_Size, quint8(0));
  const QByteArray version = SW_Version.toLatin1().left(bank1::Version_Size);
  std::copy(version.begin(), version.end(), Param_Block.begin() + bank1::Version);
}

// Expects the band as word() gives it, trimmed and in upper case. An empty or unknown band gives
// 0, the same code as AS923.
quint8 Get_LoRa_Region(const QString& band) {
  static const std::pair<const char16_t*, quint8> regions[] = {
      {u"AS923", 0}, {u"AU915", 1}, {u"EU868", 5},       {u"KR920", 6},
      {u"IN865", 7}, {u"US915", 8}, {u"US915-HYBRID", 9}};
  for (const auto& [name, code] : regions)
    if (band == name) return code;
  return 0;
}

quint8 Get_LoRa_Network_Type(const QString& type) {
  return type == u"PUBLIC" ? 1 : 0;
}
quint8 Get_LoRa_Activation(const QString& method) {
  return method == u"OVER-THE-AIR ACTIVATION [OTAA]" ? 1 : 0;
}
// The caller passes the text as the file has it, not through word(), so only this exact spelling
// gives 1.
quint8 Get_LoRa_Confirmed(const QString& type) {
  return type == u"Confirmed" ? 1 : 0;
}

// The number before the first "-" of a data-rate text such as "5\t- LoRa: SF7/125kHz 5470 [bit/s]".
quint8 dataRateNumber(const QString& text) {
  // In the example, "5" and a tab stand before the dash; trimming leaves "5". Text without a dash,
  // or without a number before it, gives 0.
  const qsizetype dash = text.indexOf(u'-');
  if (dash < 0) return 0;
  return quint8(platform::toIntOr(platform::trim(text.left(dash)), 0));
}

// Zeros go on the left, so short input keeps its value as a number. Longer text comes back whole.
QString Pad_Hex_String(const QString& text, int digits) {
  return text.size() < digits ? QString(digits - text.size(), u'0') + text : text;
}

int hexDigit(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u >= u'a' && u <= u'f') return u - u'a' + 10;
  if (u >= u'A' && u <= u'F') return u - u'A' + 10;
  return -1;
}

// Pairs of hexadecimal digits from the left, one byte each, into a field of N bytes. A pair that
// is not hexadecimal gives 0; digits beyond the field are not used.
template <std::size_t N>
void Hex_To_LoRa_Bytes(const QString& text, std::array<quint8, N>& field) {
  // At least 2 * N digits after padding, so at() stays in range. In a field of 4 bytes, "ABC"
  // becomes "00000ABC" and gives 00 00 0A BC.
  const QString digits = Pad_Hex_String(text, int(2 * N));
  for (std::size_t i = 0; i < N; ++i) {
    const int high = hexDigit(digits.at(2 * i));
    const int low = hexDigit(digits.at(2 * i + 1));
    field[i] = high < 0 || low < 0 ? 0 : quint8(high * 16 + low);
  }
}

// A payload size or transmit interval that is missing, or no number, keeps its reset value.
void Compile_LoRa_Settings(const ParGenReader& parGen) {
  LoRa.region = Get_LoRa_Region(parGen.word(ParGen::LoRa_RF_Band));
  LoRa.networkType = Get_LoRa_Network_Type(parGen.word(ParGen::LoRa_Network_Type));
  LoRa.adaptiveDataRate = parGen.byte(ParGen::LoRa_Adaptive_DataRate);
  LoRa.dataRate = dataRateNumber(parGen.text(ParGen::LoRa_DataRate));
  LoRa.confirmed = Get_LoRa_Confirmed(parGen.text(ParGen::LoRa_Transmission_Type));
  LoRa.payloadSize = parGen.byte(ParGen::LoRa_Payload_Size, LoRa.payloadSize);
  Hex_To_LoRa_Bytes(parGen.text(ParGen::LoRa_JoinEUI), LoRa.joinEui);
  LoRa.transmitInterval = quint32(parGen.integer(ParGen::LoRa_Transmit_Interval, int(LoRa.transmitInterval)));
  LoRa.activation = Get_LoRa_Activation(parGen.word(ParGen::LoRa_Activation_Method));
  // Only the keys of the chosen activation are read. The others stay zero from the reset, even
  // where the file has them; the JoinEUI is stored for both methods.
  if (LoRa.activation == 1) {
    Hex_To_LoRa_Bytes(parGen.text(ParGen::LoRa_Application_Key), LoRa.appKey);
  } else {
    Hex_To_LoRa_Bytes(parGen.text(ParGen::LoRa_Device_Address), LoRa.devAddr);
    Hex_To_LoRa_Bytes(parGen.text(ParGen::LoRa_Network_Session_Key), LoRa.nwkSKey);
    Hex_To_LoRa_Bytes(parGen.text(ParGen::LoRa_Application_Session_Key), LoRa.appSKey);
  }
  // Must be set before the rules are compiled: loRaRule() looks at it for each port.
  if (parGen.word(ParGen::LoRa_FPort) == u"VARIABLE") LoRa.fportVariable = 1;
  LoRa.subBand = parGen.byte(ParGen::LoRa_Frequency_SubBand);
  LoRa.lnCheck = parGen.byte(ParGen::LoRa_LNCHECK);
}

void Compile_Ethernet_Connection(const ParGenReader& parGen) {
  const QString name = parGen.text(ParGen::Eth_Conn_Device_Name).left(bank1::Device_Name_Chars);
  for (qsizetype i = 0; i < name.size(); ++i)
    Param_Block[bank1::Device_Name + i] = quint8(name.at(i).unicode());

  // Bit 0 stands for cable and bit 1 for Wi-Fi; with both on, 3 is stored.
  quint16 dhcp = 0;
  if (parGen.isOne(ParGen::Eth_Conn_DHCP_Cable)) dhcp |= 1;
  if (parGen.isOne(ParGen::Eth_Conn_DHCP_WiFi)) dhcp |= 2;
  put16(bank1::DHCP_Flags, dhcp);

  if (parGen.isOne(ParGen::Eth_Conn_Enable_DNS)) {
    putOctets(bank1::Primary_DNS, parGen.octets(ParGen::Eth_Conn_Primary_DNS));
    putOctets(bank1::Secondary_DNS, parGen.octets(ParGen::Eth_Conn_Secondary_DNS));
  }
}

void Compile_Modbus_TCP_Master(const ParGenReader& parGen) {
  putOctets(bank1::Own_IP, parGen.octets(ParGen::Modbus_TCP_Master_IP));
  putOctets(bank1::Subnet_Mask, parGen.octets(ParGen::Modbus_TCP_Master_SM));
  putOctets(bank1::Gateway, parGen.octets(ParGen::Modbus_TCP_Master_GAT));
  if (!parGen.isOne(ParGen::Modbus_TCP_Master_EN_GAT)) putOctets(bank1::Gateway, {255, 255, 255, 255});
  put32(bank1::Modbus_TimeOut, quint32(parGen.integer(ParGen::Modbus_TCP_Master_TimeOut)));
  put32(bank1::Modbus_Cyclic, quint32(parGen.integer(ParGen::Modbus_TCP_Master_Cyclic)));
}

BankError Compile_Par_Gen() {
  const ParGenSettings settings;
  // An error from the settings stops the compile, but an absent file does not: the banks are then
  // built from the reset values, and the version bytes stay zero.
  if (BankError error = settings.error()) return error;
  if (!settings.exists()) return {};
  const ParGenReader parGen(settings);

  Set_Bank_SW_Version();
  Compile_Ethernet_Connection(parGen);
  Compile_LoRa_Settings(parGen);
  put32(420, 19200);
  Param_Block[429] = 0;
  Param_Block[435] = 1;
  Param_Block[441] = 8;
  Compile_Modbus_TCP_Master(parGen);
  return {};
}

LoRaRule loRaRule(const LoRaWAN_File::Rule& row) {
  LoRaRule rule;
  rule.startByte = quint16(row.startByte.value_or(0));
  rule.numByte = quint16(row.numByte.value_or(0));
  // With a fixed FPort each rule gets port 2, even if its row names another. With a variable one,
  // 2 is only the fallback.
  rule.fport = LoRa.fportVariable == 1 ? quint8(row.fport.value_or(2)) : 2;
  return rule;
}

// Adds what only uplink rules have. Downlink rules are compiled by loRaRule() directly and keep
// triggers and time at 0.
LoRaRule uplinkRule(const LoRaWAN_File::Rule& row) {
  LoRaRule rule = loRaRule(row);
  if (row.onChange) rule.triggers |= trigger::On_Change;
  if (row.onCMD) rule.triggers |= trigger::On_CMD;
  if (row.onTimer) rule.triggers |= trigger::On_Timer;
  rule.time = quint32(row.time.value_or(30));
  return rule;
}

// One LoRaWAN table filled with the enabled rules of its group, in file order; false when they
// are more than the table holds.
bool fillLoRaTable(std::array<LoRaRule, LoRa_Uplink_Table_Size>& table, quint16& count,
                   const std::vector<LoRaWAN_File::Rule>& rules,
                   LoRaRule (*compile)(const LoRaWAN_File::Rule&)) {
  for (const LoRaWAN_File::Rule& rule : rules) {
    if (!rule.enabled) continue;
    // Tested before storing: a table that is exactly full passes, and the first enabled rule
    // beyond it fails. Disabled rules take no place.
    if (count == table.size()) return false;
    table[count++] = compile(rule);
  }
  return true;
}
// fillLoRaTable() takes both tables through one array type, which works only while the sizes are
// equal.
static_assert(LoRa_Uplink_Table_Size == LoRa_Downlink_Table_Size);

BankError Compile_LoRaWAN_Access(quint32 base) {
  // Full addresses, base plus 1024 and base plus 4096. The counts restart at 0 because
  // fillLoRaTable() uses them as the next free index.
  LoRa.uplinkTableAddress = base + Uplink_Table_Offset;
  LoRa.downlinkTableAddress = base + Downlink_Table_Offset;
  LoRa.uplinkCount = 0;
  LoRa.downlinkCount = 0;

  const platform::Result<LoRaWAN_File::Rules> rules = LoRaWAN_File::read();
  if (!rules) return rules.error();
  if (!fillLoRaTable(Uplink_Rules, LoRa.uplinkCount, rules->uplink, uplinkRule))
    return tableOverflow(LoRa_Uplink_Table_Size, QLatin1StringView(LoRaWAN_File::Uplink.element));
  if (!fillLoRaTable(Downlink_Rules, LoRa.downlinkCount, rules->downlink, loRaRule))
    return tableOverflow(LoRa_Downlink_Table_Size, QLatin1StringView(LoRaWAN_File::Downlink.element));
  return {};
}

// Bits are packed eight to a byte and rounded up, registers take two bytes: 10 coils give 17 / 8 =
// 2, 10 registers give 20. The result fits its byte up to 2040 bits or 127 registers.
quint8 dataBytes(quint16 nPoint, bool bitRule) {
  return quint8(bitRule ? (nPoint + 7) / 8 : 2 * nPoint);
}

// The function codes are the Modbus read functions 1 to 4. A type that matches none leaves the
// code at 0, and its points are then counted as registers.
ModbusTcpRule modbusReadRule(RuleReader& row) {
  ModbusTcpRule rule;
  rule.ipAddress = row.ipAddress(Modbus_File::IP_Address);
  rule.port = quint16(row.number(Modbus_File::Port, 502));
  rule.slaveId = quint8(row.required(Modbus_File::Slave_ID));
  const QString type = row.upper(Modbus_File::Type);
  if (type == u"COIL STATUS")
    rule.functionCode = 1;
  else if (type == u"INPUT STATUS")
    rule.functionCode = 2;
  else if (type == u"HOLDING REGISTER")
    rule.functionCode = 3;
  else if (type == u"INPUT REGISTER")
    rule.functionCode = 4;
  rule.nPoint = quint16(row.required(Modbus_File::NPoint));
  rule.dataBytes = dataBytes(rule.nPoint, rule.functionCode == 1 || rule.functionCode == 2);
  rule.address = quint16(row.required(Modbus_File::Address));
  // A read rule must give its poll time and error limit but may leave out its position; for a
  // write rule it is the other way round.
  rule.pollTime = quint32(row.required(Modbus_File::PollTime));
  rule.maxError = quint32(row.required(Modbus_File::MaxError));
  rule.position = quint16(row.number(Modbus_File::Position, 0));
  rule.startBit = quint16(row.number(Modbus_File::Bit, 0));
  // Read rules take Swap exactly as written; SwapWord in any case.
  if (row.text(Modbus_File::Swap) == u"Y") rule.flags |= modbusFlag::Swap;
  if (row.flag(Modbus_File::SwapWord)) rule.flags |= modbusFlag::Swap_Word;
  rule.indexTopic = quint16(row.number(Modbus_File::Index_Topic, 0));
  return rule;
}

ModbusTcpRule modbusWriteRule(RuleReader& row) {
  ModbusTcpRule rule;
  rule.ipAddress = row.ipAddress(Modbus_File::IP_Address);
  rule.port = quint16(row.number(Modbus_File::Port, 502));
  rule.slaveId = quint8(row.required(Modbus_File::Slave_ID));
  // Read before the type is judged, because the function code depends on it: one coil or register
  // gives 5 or 6, other counts 15 or 16. Ten coils thus give code 15 and two data bytes.
  rule.nPoint = quint16(row.required(Modbus_File::NPoint));
  const QString type = row.upper(Modbus_File::Type);
  if (type == u"COIL STATUS")
    rule.functionCode = rule.nPoint == 1 ? 5 : 15;
  else if (type == u"HOLDING REGISTER")
    rule.functionCode = rule.nPoint == 1 ? 6 : 16;
  rule.dataBytes = dataBytes(rule.nPoint, rule.functionCode == 5 || rule.functionCode == 15);
  rule.address = quint16(row.required(Modbus_File::Address));
  rule.pollTime = quint32(row.number(Modbus_File::PollTime, 0));
  rule.maxError = quint32(row.number(Modbus_File::MaxError, 0));
  if (row.flag(Modbus_File::OnChange)) rule.flags |= modbusFlag::On_Change;
  if (row.flag(Modbus_File::OnCMD)) rule.flags |= modbusFlag::On_CMD;
  rule.position = quint16(row.required(Modbus_File::Position));
  rule.startBit = quint16(row.number(Modbus_File::Bit, 0));
  if (row.flag(Modbus_File::Swap)) rule.flags |= modbusFlag::Swap;
  if (row.flag(Modbus_File::SwapWord)) rule.flags |= modbusFlag::Swap_Word;
  return rule;
}

// The enabled rows of one Modbus group, compiled in file order, each with its conversion error.
// The read rules come first in the table whatever the order of the groups in the file, so the
// rows are gathered before they are stored; one more than the table holds is enough to tell.
struct ModbusGroupRows {
  ModbusTcpRule (*compile)(RuleReader&);
  std::vector<std::pair<ModbusTcpRule, BankError>> rows;

  void add(const PageRow& attributes) {
    RuleReader row(attributes);
    // The > lets in one row more than the table holds. With >= the overflow could not be noticed
    // later.
    if (!row.enabled() || rows.size() > std::size_t(Modbus_TCP_Table_Size)) return;
    const ModbusTcpRule rule = compile(row);
    // The error stays with its row instead of ending the reading, so errors are reported in table
    // order, read rules first, even if the file lists write rules first.
    rows.emplace_back(rule, row.error());
  }
};

BankError Compile_Modbus_TCP_Access() {
  Modbus_TCP_Rule_Count = 0;
  // Both arrays are indexed by the group number the callback receives, 0 for read and 1 for write,
  // so their order and that of the list passed to forEachPageRow must agree.
  ModbusGroupRows groupRows[] = {{modbusReadRule, {}}, {modbusWriteRule, {}}};
  const PageGroup* groups[] = {&Modbus_File::Read, &Modbus_File::Write};
  BankError error = forEachPageRow(Modbus_File::TCP, {groups[0], groups[1]},
                                   [&](int group, const PageRow& row) { groupRows[group].add(row); });
  for (int group = 0; group < 2 && !error; ++group) {
    for (const auto& [rule, ruleError] : groupRows[group].rows) {
      // Overflow is tested ahead of the row's own error, so the row just past a full table reports
      // the overflow even if it also holds a bad number. The message names the group of that row.
      if (Modbus_TCP_Rule_Count == Modbus_TCP_Table_Size)
        error = tableOverflow(Modbus_TCP_Table_Size, QLatin1StringView(groups[group]->element));
      else if (ruleError)
        error = ruleError;
      if (error) break;
      Modbus_TCP_Rules[Modbus_TCP_Rule_Count++] = rule;
    }
  }
  // The count belongs to bank 1 although the rules go to bank 2, so it must be in place before
  // Store_Bank1() adds up the checksum.
  put32(bank1::Modbus_Rule_Count, quint32(Modbus_TCP_Rule_Count));
  return error;
}

void Store_Bank1() {
  // A plain sum of bytes 0 to 2043, leaving out the checksum's own place. A later write to
  // Param_Block would not be covered, so this comes after all steps that fill it.
  quint32 sum = 0;
  for (int i = 0; i < bank1::Checksum; ++i) sum += Param_Block[i];
  put32(bank1::Checksum, sum);
  ImageWriter out(Bank1_Image);
  out.bytes(Param_Block);
}

void storeLoRaRule(ImageWriter& out, const LoRaRule& rule) {
  out.u16(rule.startByte);
  out.u16(rule.numByte);
  out.u8(rule.triggers);
  out.u8(rule.fport);
  // Bring the four-byte time to offset 8 and the record to 12 bytes.
  out.zeros(2);
  out.u32(rule.time);
}

void Store_LoRa_Bank() {
  ImageWriter out(Bank2_Image);
  out.u8(LoRa.region);
  out.u8(LoRa.networkType);
  out.u8(LoRa.activation);
  out.u8(LoRa.dataRate);
  out.bytes(LoRa.devAddr);
  out.bytes(LoRa.joinEui);
  out.bytes(LoRa.nwkSKey);
  out.bytes(LoRa.appSKey);
  out.bytes(LoRa.appKey);
  out.u8(LoRa.adaptiveDataRate);
  out.u8(LoRa.confirmed);
  out.u8(LoRa.payloadSize);
  out.u8(LoRa.fportVariable);
  out.u32(LoRa.transmitInterval);
  out.u32(LoRa.uplinkTableAddress);
  out.u32(LoRa.downlinkTableAddress);
  out.u16(LoRa.uplinkCount);
  out.u16(LoRa.downlinkCount);
  out.u8(LoRa.subBand);
  out.u8(LoRa.lnCheck);
  // The fields so far take 86 bytes; these two make 88, and the next call fills the 936 up to
  // offset 1024.
  out.zeros(2);
  out.zeros(Uplink_Table_Offset - LoRa_Settings_Size);
  for (const LoRaRule& rule : Uplink_Rules) storeLoRaRule(out, rule);
  // No padding separates the two tables: the uplink records must fill exactly 3072 bytes, 256 of
  // 12 each, for this one to start at 4096 as its stored address says.
  for (const LoRaRule& rule : Downlink_Rules) storeLoRaRule(out, rule);
  // With 256 records the downlink table ends at 7168, and 1024 zeros lead up to the Modbus table
  // at 8192.
  out.zeros(Modbus_Table_Offset - Downlink_Table_Offset - LoRa_Record_Size * LoRa_Downlink_Table_Size);
}

void Store_Modbus_TCP_Rules() {
  ImageWriter out(Bank2_Image);
  // Each place is written, used or not, so the size of the bank is fixed; the count in bank 1
  // tells how many are filled.
  for (const ModbusTcpRule& rule : Modbus_TCP_Rules) {
    out.u16(rule.position);
    out.u16(rule.startBit);
    out.u32(rule.pollTime);
    out.u8(rule.slaveId);
    out.u8(rule.functionCode);
    out.u16(rule.address);
    out.u16(rule.nPoint);
    out.u16(rule.port);
    out.u32(rule.ipAddress);
    out.u16(rule.indexTopic);
    // Fill bytes 22 and 23, so that maxError starts at 24.
    out.zeros(2);
    out.u32(rule.maxError);
    out.zeros(2);
    out.u8(rule.dataBytes);
    out.u8(rule.flags);
  }
}

}  // namespace

BankError Compile_Banks() {
  // Emptied first, so that a compile that stops leaves nothing that could be saved or sent.
  Bank1_Image.length = 0;
  Bank2_Image.length = 0;
  Reset_Bank1_Data();
  Reset_LoRa_Data();
  Reset_Modbus_TCP_Rules();
  if (BankError error = Compile_Par_Gen()) return error;
  // Set here and not in Compile_Par_Gen(), which returns early without a ParGen.xml: both
  // addresses reach bank 1 in either case.
  put32(bank1::Bank2_Address, Bank2_Base_Address);
  put32(bank1::Modbus_Table_Address, Bank2_Base_Address + Modbus_Table_Offset);
  if (BankError error = Compile_LoRaWAN_Access(Bank2_Base_Address)) return error;
  if (BankError error = Compile_Modbus_TCP_Access()) return error;
  Store_Bank1();
  // Must run before Store_Modbus_TCP_Rules(), which appends its records at the offset where this
  // one stops.
  Store_LoRa_Bank();
  Store_Modbus_TCP_Rules();
  Q_ASSERT(Bank1_Image.length == Bank1_Size && Bank2_Image.length == Bank2_Size);
  return {};
}

// Writes whatever the images hold, so call it only after Compile_Banks() has returned without an
// error.
BankError Save_Bank_Files() {
  // Without an open project the path would point at the file-system root.
  if (Project_Dir.isEmpty()) return Text(Text_Project_Not_Valid);
  const QString bin = platform::joinPath(Project_Dir, QStringLiteral("bin"));
  // Only the "bin" folder is made: a project folder that is gone is not made again.
  if (!QFileInfo(bin).isDir() && !QDir().mkdir(bin))
    return platform::cannotWrite(bin, QStringLiteral("The folder cannot be made"));
  // The converter loads the two as one configuration: a new bank1 beside an old bank2 is worse
  // than the old pair.
  return platform::writeWholeFiles({{platform::joinPath(bin, QStringLiteral("bank1.bin")), bank1Image()},
                                    {platform::joinPath(bin, QStringLiteral("bank2.bin")), bank2Image()}});
}

// A view into the static image, not a copy: the next Compile_Banks() changes what it shows. After
// a failed compile a new view is empty.
QByteArrayView bank1Image() {
  return QByteArrayView(Bank1_Image.data.data(), Bank1_Image.length);
}
QByteArrayView bank2Image() {
  return QByteArrayView(Bank2_Image.data.data(), Bank2_Image.length);
}
