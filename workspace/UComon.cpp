#include "UComon.h"

#include <QSerialPortInfo>
#include <QUuid>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <span>

#include "CodePage.h"
#include "OldText.h"

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <string>
#endif

const TVendor_Identity& Vendor_Identity() {
  static const TVendor_Identity identity = [] {
    TVendor_Identity v;
    v.Name = QStringLiteral("Veltanor");
    v.Contact = {QStringLiteral("Veltanor"), QStringLiteral("https://www.example.com")};
    v.Web_Text = QStringLiteral("www.example.com");
    v.Home_Page = QStringLiteral("https://www.example.com/");
    v.Download_Page = QStringLiteral("https://www.example.com/download");
    v.Version_Page = QStringLiteral("https://www.example.com/version");
    v.Logo = QStringLiteral(":/images/logo.png");
    v.PROFIBUS_Ident = 0x0E70;
    v.PROFINET_Vendor_ID = 0x0176;
    v.PROFINET_Device_ID = 0x0001;
    v.SNMP_Enterprise = 99999;
    v.SNMP_Enterprise_Node = QStringLiteral("veltanor");
    return v;
  }();
  return identity;
}

QString Exe_Dir;
QString Master_Dir;
QString Projects_Dir;
QString Language_Dir;

QString Project_Name;
QString Project_Dir;

QString File_ParGen;

QString Last_IP_Address = QStringLiteral("192.168.2.205");
int Last_Update_Option = 0;
bool Update_Read_Back = true;
QString Language_Name = QStringLiteral("English");
bool Opt_Enable_Internet = false;
bool Opt_Enable_Update = false;
bool Opt_Jump_Field_Tables = false;
bool Opt_Double_Click_Auto_Size = false;
QString Last_EDE_Dir;

QStringList Row_Clipboard;
std::vector<bool> Row_Clipboard_CheckBox;

QStringList MIB_Read_Desc;
QStringList MIB_Write_Desc;

// --- address and number helpers ---------------------------------------------------------------

namespace {

std::optional<quint8> octet(const QString& text) {
  const int value = platform::toIntOr(text, -1);
  if (value < 0 || value > 255) return std::nullopt;
  return quint8(value);
}

// Moves the text before the first `sep` of `rest`, trimmed, into `part` and keeps the trimmed
// text after it in `rest`. False, with nothing changed, when `rest` holds no `sep`.
bool takeTrimmedPart(QString& rest, QChar sep, QString& part) {
  const qsizetype at = rest.indexOf(sep);
  if (at < 0) return false;
  part = platform::trim(rest.left(at));
  rest = platform::trim(rest.mid(at + 1));
  return true;
}

// The text before the first `sep` of `rest` as it stands (all of it when there is none); `rest`
// keeps what follows the separator.
QString takePart(QString& rest, QChar sep) {
  const qsizetype at = rest.indexOf(sep);
  QString part = at < 0 ? rest : rest.left(at);
  rest = at < 0 ? QString() : rest.mid(at + 1);
  return part;
}

}  // namespace

bool Parse_IP_Text(const QString& text, QString& o1, QString& o2, QString& o3, QString& o4) {
  QString rest = platform::trim(text);
  if (!takeTrimmedPart(rest, u'.', o1) || !takeTrimmedPart(rest, u'.', o2) ||
      !takeTrimmedPart(rest, u'.', o3))
    return false;
  o4 = rest;
  return octet(o1) && octet(o2) && octet(o3) && octet(o4);
}

bool Parse_IP_Bytes(const QString& text, quint8& b1, quint8& b2, quint8& b3, quint8& b4) {
  if (text.isEmpty()) return true;
  QString rest = text;
  bool error = false;
  for (quint8* byte : {&b1, &b2, &b3}) {
    const std::optional<quint8> value = octet(takePart(rest, u'.'));
    *byte = value.value_or(0);
    error |= !value;
  }
  const std::optional<quint8> last = octet(rest);
  b4 = last.value_or(0);
  return error || !last;
}

bool Parse_IP_Port(const QString& text, quint8& b1, quint8& b2, quint8& b3, quint8& b4, quint16& port) {
  b1 = b2 = b3 = b4 = 0;
  port = 0;
  QString rest = text;
  QString part1, part2, part3, part4;
  if (!takeTrimmedPart(rest, u'.', part1) || !octet(part1)) return false;
  if (!takeTrimmedPart(rest, u'.', part2) || !octet(part2)) return false;
  if (!takeTrimmedPart(rest, u'.', part3) || !octet(part3)) return false;
  if (!takeTrimmedPart(rest, u':', part4) || !octet(part4)) return false;
  const int portValue = platform::toIntOr(rest, -1);
  if (portValue < 0 || portValue > 65535) return false;
  b1 = *octet(part1);
  b2 = *octet(part2);
  b3 = *octet(part3);
  b4 = *octet(part4);
  port = quint16(portValue);
  return true;
}

#ifdef Q_OS_WIN
// Every Windows that runs this program is of the NT family, so ports up to COM256 are probed.
// A port that another program holds refuses the open with "access denied" but exists.
QStringList Get_COM_Port_List() {
  QStringList ports;
  for (int n = 1; n <= 256; ++n) {
    const std::wstring device = L"\\\\.\\COM" + std::to_wstring(n);
    const HANDLE handle =
        CreateFileW(device.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      CloseHandle(handle);
      ports << QString::number(n);
    } else if (GetLastError() == ERROR_ACCESS_DENIED) {
      ports << QString::number(n);
    }
  }
  return ports;
}
#else
// The system lists its serial devices whether or not a program holds them open; opening each
// one to find out would disturb the program that holds it.
QStringList Get_COM_Port_List() {
  QStringList ports;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) ports << info.portName();
  ports.removeDuplicates();
  // "ttyS2" before "ttyS10": by the name without its number, then by the number.
  const auto split = [](const QString& name) {
    qsizetype digits = name.size();
    while (digits > 0 && name.at(digits - 1).isDigit()) --digits;
    return std::pair(name.left(digits), name.mid(digits).toULongLong());
  };
  std::sort(ports.begin(), ports.end(),
            [&](const QString& a, const QString& b) { return split(a) < split(b); });
  return ports;
}
#endif

namespace {
QChar commaUnlessPoint(const QString& setting) {
  if (!setting.isEmpty() && (setting.at(0) == u',' || setting.at(0) == u'.')) return setting.at(0);
  return u',';
}
}  // namespace

QChar decimalSeparatorOf(const QLocale& locale) {
  return commaUnlessPoint(locale.decimalPoint());
}

QChar Get_Decimal_Separator() {
#ifdef Q_OS_WIN
  wchar_t setting[4] = {};  // the profile value holds at most three characters
  GetProfileStringW(L"Intl", L"sDecimal", L"", setting, 4);
  return commaUnlessPoint(QString::fromWCharArray(setting));
#else
  return decimalSeparatorOf(QLocale::system());
#endif
}

bool textToFloat(const QString& text, QChar sep, const QLocale& systemLocale, float& value) {
  QString number = text;
  if (sep == u'.')
    number.replace(u',', u'.');
  else
    number.replace(u'.', u',');
  // The separator argument decides: when the system's own separator differs (a caller's choice,
  // or a system separator other than "," and "."), the number is read by the C rules instead.
  QLocale locale = systemLocale;
  if (locale.decimalPoint() != QString(sep)) {
    locale = QLocale::c();
    number.replace(sep, u'.');
  }
  locale.setNumberOptions(QLocale::RejectGroupSeparator);
  bool ok = false;
  const float converted = locale.toFloat(number, &ok);
  // A factor of "inf" or "nan" would only poison what the device computes with it.
  if (!ok || !std::isfinite(converted)) {
    value = 1.0f;
    return false;
  }
  value = converted;
  return true;
}

bool Text_To_Float(const QString& text, QChar sep, float& value) {
  return textToFloat(text, sep, QLocale::system(), value);
}

namespace {

// The "sep"-separated parts of a KNX address, each trimmed and read as an integer (-1 when it
// is not one).
QList<int> knxParts(const QString& text, QChar sep) {
  QList<int> values;
  for (const QString& part : text.split(sep)) values << platform::toIntOr(platform::trim(part), -1);
  return values;
}

bool partsWithin(const QList<int>& values, std::initializer_list<int> maxima) {
  if (values.size() != qsizetype(maxima.size())) return false;
  return std::equal(values.begin(), values.end(), maxima.begin(),
                    [](int value, int maximum) { return value >= 0 && value <= maximum; });
}

bool allZero(const QList<int>& values) {
  return std::all_of(values.begin(), values.end(), [](int v) { return v == 0; });
}

// Either kind of address may also be given as one 16-bit number; 0 is never an address.
bool isPlainKnxNumber(int value) {
  return value >= 1 && value <= 65535;
}

bool isIndividualAddress(const QString& text, bool zeroAllowed) {
  if (text.contains(u'/')) return false;
  const QList<int> values = knxParts(text, u'.');
  if (values.size() == 1) return isPlainKnxNumber(values.first());
  // area.line.device; "1.1" names a line, not a device, and is refused.
  return partsWithin(values, {15, 15, 255}) && (zeroAllowed || !allZero(values));
}

bool isGroupAddress(const QString& text) {
  if (text.contains(u'.')) return false;
  const QList<int> values = knxParts(text, u'/');
  switch (values.size()) {
    case 1:
      return isPlainKnxNumber(values.first());
    case 2:
      return partsWithin(values, {31, 2047}) && !allZero(values);
    case 3:
      return partsWithin(values, {31, 7, 255}) && !allZero(values);
    default:
      return false;
  }
}

}  // namespace

int Check_KNX_Address(const QString& text, bool group, bool zeroAllowed) {
  const bool valid = group ? isGroupAddress(text) : isIndividualAddress(text, zeroAllowed);
  return valid ? 0 : 1;
}

bool Is_KNX_Group_Address(const QString& text) {
  return !text.contains(u'.');
}

// --- per-build values -------------------------------------------------------------------------

// The family converts every M-Bus record to BACnet with no units (95).
int MBus_To_BACnet_Eng_Unit(quint16, int) {
  return 95;
}

// This build has no family member code of its own; -1 is a code for which the Scan & Decode
// window and its M-Bus file have no special layout.
int Get_XML_Code_Dev() {
  return -1;
}

int Get_Scan_Form_Type() {
  return 0;
}

// --- OPC UA converters ------------------------------------------------------------------------

namespace {

// Code to text where the code is the position; a code not listed gives `missing`.
QString textAt(std::span<const QLatin1StringView> texts, int code, QLatin1StringView missing) {
  return QString(code >= 0 && code < qsizetype(texts.size()) ? texts[code] : missing);
}

// The columns below where the last entry also stands for every code and text not listed.
QString textOrLast(std::span<const QLatin1StringView> texts, int code) {
  return textAt(texts, code, texts.back());
}

int codeOrLast(std::span<const QLatin1StringView> texts, const QString& text) {
  const auto found = std::find(texts.begin(), texts.end(), text);
  return int((found == texts.end() ? texts.end() - 1 : found) - texts.begin());
}

using namespace Qt::Literals::StringLiterals;

constexpr QLatin1StringView Auth_Texts[] = {"Anonymous"_L1, "Username and Password"_L1, "Certificate"_L1};
constexpr QLatin1StringView Security_Type_Texts[] = {"None"_L1, "Sign"_L1, "Sign and Encrypt"_L1};
constexpr QLatin1StringView Security_Policy_Texts[] = {"None"_L1,
                                                       "Basic 128 RSA 15"_L1,
                                                       "Basic 256"_L1,
                                                       "Basic 256 SHA 256"_L1,
                                                       "AES 128 SHA 256 RSA OAEP"_L1,
                                                       "AES 256 SHA 256 RSA PSS"_L1};
constexpr QLatin1StringView Var_Type_Texts[] = {
    "Boolean"_L1, "Int8"_L1,  "UInt8"_L1,  "Int16"_L1,  "UInt16"_L1,   "Int32"_L1, "UInt32"_L1,    "Int64"_L1,
    "UInt64"_L1,  "Float"_L1, "Double"_L1, "String"_L1, "DateTime"_L1, "Guid"_L1,  "ByteString"_L1};

struct NodeType {
  int code;
  QLatin1StringView text;
};
constexpr NodeType Node_Types[] = {{0, "Numeric"_L1}, {3, "String"_L1}, {4, "Guid"_L1}, {5, "ByteString"_L1}};

QString libraryText(const char* text) {
  return text ? platform::decodeWindows1252(text) : QString();
}

}  // namespace

QString OPC_UA_Node_Type_To_Text(int identifierType) {
  for (const NodeType& type : Node_Types)
    if (type.code == identifierType) return type.text;
  return {};
}

int OPC_UA_Text_To_Node_Type(const QString& text) {
  for (const NodeType& type : Node_Types)
    if (platform::sameTextAscii(text, type.text)) return type.code;
  return 0;
}

QString OPC_UA_Node_Id_To_Text(const opcua_structure& node) {
  switch (node.identifierType) {
    case 0:
      return QString::number(node.numeric);
    case 3:
      return libraryText(node.stringname);
    case 4: {
      const uint8_t* b = node.guide4;
      const QUuid guid(node.guide1, node.guide2, node.guide3, b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7]);
      return guid.toString(QUuid::WithoutBraces).toUpper();
    }
    case 5:
      return libraryText(node.byteString);
    default:
      return {};
  }
}

QString OPC_UA_Var_Type_To_Text(int dataType) {
  return textAt(Var_Type_Texts, dataType, {});
}

QString OPC_UA_Auth_To_Text(int code) {
  return textOrLast(Auth_Texts, code);
}
int OPC_UA_Text_To_Auth(const QString& text) {
  return codeOrLast(Auth_Texts, text);
}

QString OPC_UA_Security_Type_To_Text(int code) {
  return textOrLast(Security_Type_Texts, code);
}
int OPC_UA_Text_To_Security_Type(const QString& text) {
  return codeOrLast(Security_Type_Texts, text);
}

QString OPC_UA_Security_Policy_To_Text(int code) {
  return textOrLast(Security_Policy_Texts, code);
}
int OPC_UA_Text_To_Security_Policy(const QString& text) {
  return codeOrLast(Security_Policy_Texts, text);
}

// --- SNMP -------------------------------------------------------------------------------------

int Check_SNMP_OID(const QString& text) {
  if (text.size() > 128) return 1;
  const bool digitsAndDots =
      std::all_of(text.begin(), text.end(), [](QChar c) { return c == u'.' || (c >= u'0' && c <= u'9'); });
  // An empty OID holds no number at all.
  if (!digitsAndDots || text.isEmpty()) return 2;
  if (text.startsWith(u'.')) return 3;
  if (text.endsWith(u'.')) return 4;
  if (text.contains(QStringLiteral(".."))) return 5;
  for (const QString& number : text.split(u'.')) {
    bool fits = false;  // a number too long for 64 bits is too large as well
    if (number.toULongLong(&fits) > 0xFFFFFFFFull || !fits) return 6;
  }
  return 0;
}

int Get_SNMP_Security_Level(const QString& text) {
  const QString level = platform::asciiUpper(platform::trim(text));
  if (level == QStringLiteral("AUTH NOPRIV")) return 1;
  if (level == QStringLiteral("AUTH PRIV")) return 3;
  if (level.isEmpty()) return -1;
  return 0;
}
