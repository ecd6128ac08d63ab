/*
 * Checks the conversions between OPC UA codes and their display texts, the text form of a node id,
 * and two SNMP checks. The option tables are tested in both directions through shared function
 * pointer types. What an unknown input gives differs by converter: the last entry of the table, an
 * empty text or code 0, so the tests cover values just outside each range as well as the listed
 * ones.
 */
#include <gtest/gtest.h>

#include <QString>

#include "UComon.h"

namespace {

using Converter = QString (*)(int);
using Reader = int (*)(const QString&);

// Bundles a pair of opposite converters with their texts, so that one loop can test all three
// options. The index in texts is the code, which makes the order of the entries part of the
// expectation.
struct Column {
  const char* name;
  Converter toText;
  Reader toCode;
  std::vector<const char*> texts;  // by code; the last one also stands for everything not listed
};

TEST(OpcUaConverters, AuthorizationSecurityModeAndPolicyRoundTrip) {
  const Column columns[] = {
      {"auth",
       OPC_UA_Auth_To_Text,
       OPC_UA_Text_To_Auth,
       {"Anonymous", "Username and Password", "Certificate"}},
      {"mode",
       OPC_UA_Security_Type_To_Text,
       OPC_UA_Text_To_Security_Type,
       {"None", "Sign", "Sign and Encrypt"}},
      {"policy",
       OPC_UA_Security_Policy_To_Text,
       OPC_UA_Text_To_Security_Policy,
       {"None", "Basic 128 RSA 15", "Basic 256", "Basic 256 SHA 256", "AES 128 SHA 256 RSA OAEP",
        "AES 256 SHA 256 RSA PSS"}},
  };
  for (const Column& c : columns) {
    const int last = int(c.texts.size()) - 1;
    for (int code = 0; code <= last; ++code) {
      EXPECT_EQ(c.toText(code), QString::fromLatin1(c.texts[code])) << c.name << " " << code;
      EXPECT_EQ(c.toCode(QString::fromLatin1(c.texts[code])), code) << c.name << " " << code;
    }
    // Anything unknown becomes the last entry and not the first: code -1 or the text "none" gives
    // Certificate for auth and its code 2, so a slip in case or blanks silently selects another
    // option.
    for (int code : {-1, last + 1, 1000})
      EXPECT_EQ(c.toText(code), QString::fromLatin1(c.texts[last])) << c.name << " " << code;
    // Texts are compared exactly: case and blanks count.
    for (const char* text : {"none", " None", "None ", "anonymous", "basic 256", "", "x"})
      EXPECT_EQ(c.toCode(QString::fromLatin1(text)), last) << c.name << " '" << text << "'";
  }
}

// The codes have gaps, and 1, 2 and 6 give empty text. In the other direction an unknown text
// becomes 0, the code for Numeric, so " Guid" with its blank turns into a numeric id without any
// error.
TEST(OpcUaConverters, NodeTypeTextsIgnoreCaseButNotBlanks) {
  const std::pair<int, const char*> types[] = {{0, "Numeric"}, {3, "String"}, {4, "Guid"}, {5, "ByteString"}};
  for (const auto& [code, text] : types) {
    EXPECT_EQ(OPC_UA_Node_Type_To_Text(code), QString::fromLatin1(text));
    EXPECT_EQ(OPC_UA_Text_To_Node_Type(QString::fromLatin1(text)), code);
  }
  for (int code : {-1, 1, 2, 6}) EXPECT_EQ(OPC_UA_Node_Type_To_Text(code), QString()) << code;
  EXPECT_EQ(OPC_UA_Text_To_Node_Type(QStringLiteral("guid")), 4);
  EXPECT_EQ(OPC_UA_Text_To_Node_Type(QStringLiteral("bYTEsTRING")), 5);
  EXPECT_EQ(OPC_UA_Text_To_Node_Type(QStringLiteral(" Guid")), 0);
  EXPECT_EQ(OPC_UA_Text_To_Node_Type(QStringLiteral("Opaque")), 0);
}

TEST(OpcUaConverters, DataTypeTextsFollowTheBuiltInTypes) {
  const char* texts[] = {"Boolean", "Int8",  "UInt8",  "Int16",  "UInt16",   "Int32", "UInt32",    "Int64",
                         "UInt64",  "Float", "Double", "String", "DateTime", "Guid",  "ByteString"};
  for (int code = 0; code < 15; ++code)
    EXPECT_EQ(OPC_UA_Var_Type_To_Text(code), QString::fromLatin1(texts[code]));
  // Outside 0 to 14 the result is empty; no last entry steps in as it does for the security
  // options.
  EXPECT_EQ(OPC_UA_Var_Type_To_Text(-1), QString());
  EXPECT_EQ(OPC_UA_Var_Type_To_Text(15), QString());
}

TEST(OpcUaConverters, NodeIdTextByIdentifierKind) {
  // Zeroing the struct sets identifierType to 0, the numeric kind. The largest 32-bit value then
  // shows that the number is treated as unsigned; as signed it would print -1.
  opcua_structure node{};
  node.numeric = 4294967295u;
  EXPECT_EQ(OPC_UA_Node_Id_To_Text(node), QStringLiteral("4294967295"));

  node.identifierType = 3;
  node.stringname = "Plant.Temp\xE9";  // Windows-1252, as the library hands it over
  node.stringLength = 2;               // the length field is not used
  EXPECT_EQ(OPC_UA_Node_Id_To_Text(node), QStringLiteral("Plant.Temp\u00e9"));
  // A null pointer has to give empty text for both pointer kinds, string and byteString.
  node.stringname = nullptr;
  EXPECT_EQ(OPC_UA_Node_Id_To_Text(node), QString());

  node.identifierType = 5;
  // The byte string already arrives as text and is passed on unchanged.
  node.byteString = "AQID";
  EXPECT_EQ(OPC_UA_Node_Id_To_Text(node), QStringLiteral("AQID"));
  node.byteString = nullptr;
  EXPECT_EQ(OPC_UA_Node_Id_To_Text(node), QString());

  // The first three fields are padded with zeros to 8, 4 and 4 upper-case hex digits, so 0x0001
  // becomes 0001. The eight bytes of guide4 follow in array order, split after the second: 0A0B,
  // then 0C0D0E0F1011.
  node.identifierType = 4;
  node.guide1 = 0x0123ABCD;
  node.guide2 = 0x0001;
  node.guide3 = 0x00FF;
  const uint8_t last[8] = {0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11};
  std::copy(std::begin(last), std::end(last), node.guide4);
  EXPECT_EQ(OPC_UA_Node_Id_To_Text(node), QStringLiteral("0123ABCD-0001-00FF-0A0B-0C0D0E0F1011"));

  // The numeric field still holds 4294967295 here, so empty text shows that kinds 1 and 2 are not
  // treated as numeric.
  for (uint16_t kind : {1, 2, 6}) {
    node.identifierType = kind;
    EXPECT_EQ(OPC_UA_Node_Id_To_Text(node), QString()) << kind;
  }
}

// The code names the first rule broken, so several faults in one text reveal the order: 129
// letters give 1 for length before 2 for characters, ".1..3" gives 3 before 5, and "1..3." gives 4
// before 5. A number is judged by value and not by digits: 0004294967295 passes, 4294967296 does
// not.
TEST(SnmpChecks, OidRulesApplyInTheirOrder) {
  const QString longest = QStringLiteral("12") + QStringLiteral(".1").repeated(63);  // 128 characters
  struct Case {
    QString text;
    int result;
  } cases[] = {
      {QStringLiteral("1.3.6.1.2.1.1.5.0"), 0},
      {QStringLiteral("0"), 0},
      {QStringLiteral("1.3.4294967295"), 0},
      {QStringLiteral("1.3.0004294967295"), 0},
      {longest, 0},
      {longest + QStringLiteral("1"), 1},
      {QStringLiteral("a").repeated(129), 1},
      {QStringLiteral("1.3.a"), 2},
      {QStringLiteral("1 .3"), 2},
      {QStringLiteral("1.-3"), 2},
      {QStringLiteral("1.3\u0663"), 2},  // a digit of another script
      {QString(), 2},
      {QStringLiteral(".1.3"), 3},
      {QStringLiteral("."), 3},
      {QStringLiteral(".1..3"), 3},
      {QStringLiteral("1.3."), 4},
      {QStringLiteral("1..3."), 4},
      {QStringLiteral("1..3"), 5},
      {QStringLiteral("1.3.4294967296"), 6},
      {QStringLiteral("4294967296"), 6},
      {QStringLiteral("1.99999999999999999999999"), 6},  // too long for 64 bits
  };
  for (const Case& c : cases) EXPECT_EQ(Check_SNMP_OID(c.text), c.result) << c.text.toStdString();
}

// Blank text gives -1, which keeps it apart from 0, the result for unknown text as well as for
// NOAUTH NOPRIV. Only the ends are trimmed, so "AUTH  PRIV" with two inner blanks drops to 0.
TEST(SnmpChecks, SecurityLevelIsTrimmedAndUpperCased) {
  const std::pair<const char*, int> cases[] = {
      {" auth priv ", 3}, {"AUTH PRIV", 3},     {"Auth NoPriv", 1}, {"AUTH NOPRIV", 1}, {"", -1},
      {" \t ", -1},       {"NOAUTH NOPRIV", 0}, {"AUTHPRIV", 0},    {"AUTH  PRIV", 0},
  };
  for (const auto& [text, level] : cases)
    EXPECT_EQ(Get_SNMP_Security_Level(QString::fromLatin1(text)), level) << text;
}

}  // namespace
