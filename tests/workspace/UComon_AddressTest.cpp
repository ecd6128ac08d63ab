/*
 * Pins down how text is turned into IP addresses, ports, decimal numbers and KNX addresses, along
 * with a few fixed values. Most tests run a table of texts through one function and compare its
 * result and outputs. Outputs are seeded with a marker such as 7 or "-" before the call, which
 * tells a written output from an untouched one. That matters because the functions treat their
 * outputs differently on failure: some keep the parts read so far, some write zeros and some write
 * nothing.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <array>
#include <optional>

#include "UComon.h"

namespace {

struct IpTextCase {
  const char* text;
  bool valid;
  // What the four outputs hold afterwards; "-" for an output left as it was.
  const char* parts[4];
};

// The text is cut at its first three points and the rest goes into the fourth part, so "1.2.3.4.5"
// ends in "4.5", which is no number. Parts are stored before they are judged, so a false result
// can still leave them filled. A part that lacks its closing point is not stored: "1.2.3" yields
// just "1" and "2".
TEST(AddressHelpers, ParseIpTextTrimsAndChecksFourOctets) {
  const IpTextCase cases[] = {
      {" 192 . 168 . 1 . 10 ", true, {"192", "168", "1", "10"}},
      {"$FF.0x10.x1.0", true, {"$FF", "0x10", "x1", "0"}},
      {"192.168.1.256", false, {"192", "168", "1", "256"}},
      {"1.2.3.4.5", false, {"1", "2", "3", "4.5"}},
      {"1.2.3", false, {"1", "2", "-", "-"}},
      {"1..3.4", false, {"1", "", "3", "4"}},
      {"-1.0.0.0", false, {"-1", "0", "0", "0"}},
      {"10.0.0.1x", false, {"10", "0", "0", "1x"}},
      {"abc", false, {"-", "-", "-", "-"}},
      {"", false, {"-", "-", "-", "-"}},
  };
  for (const IpTextCase& c : cases) {
    QString o[4] = {"-", "-", "-", "-"};
    EXPECT_EQ(Parse_IP_Text(QString::fromLatin1(c.text), o[0], o[1], o[2], o[3]), c.valid) << c.text;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(o[i], QString::fromLatin1(c.parts[i])) << c.text << " part " << i;
  }
}

// The flag has the opposite sense to the one in IpTextCase: true means that the text was bad.
struct IpBytesCase {
  const char* text;
  bool error;
  quint8 bytes[4];
};

TEST(AddressHelpers, ParseIpBytesWritesEveryByteAndFlagsBadParts) {
  const IpBytesCase cases[] = {
      {"192.168.1.10", false, {192, 168, 1, 10}},
      {" 10. 0. 0. 4", false, {10, 0, 0, 4}},  // leading blanks are part of the number syntax
      {"$FF.0.0.1", false, {255, 0, 0, 1}},
      {"10.0.300.4", true, {10, 0, 0, 4}},
      {"10.0.0", true, {10, 0, 0, 0}},
      {"10.0.0.4 ", true, {10, 0, 0, 0}},  // parts are not trimmed
      {"1.2.3.4.5", true, {1, 2, 3, 0}},
      {"1..3.4", true, {1, 0, 3, 4}},
      {"a", true, {0, 0, 0, 0}},
  };
  for (const IpBytesCase& c : cases) {
    quint8 b[4] = {7, 7, 7, 7};
    EXPECT_EQ(Parse_IP_Bytes(QString::fromLatin1(c.text), b[0], b[1], b[2], b[3]), c.error) << c.text;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(b[i], c.bytes[i]) << c.text << " byte " << i;
  }
}

// Empty text is the exception to the zero filling: the 7s survive, whereas "a" overwrites all four
// bytes with 0. A caller must not count on zeros after an error.
TEST(AddressHelpers, ParseIpBytesOfEmptyTextIsAnErrorThatWritesNothing) {
  quint8 b[4] = {7, 7, 7, 7};
  EXPECT_TRUE(Parse_IP_Bytes(QString(), b[0], b[1], b[2], b[3]));
  for (quint8 byte : b) EXPECT_EQ(byte, 7);
}

TEST(AddressHelpers, ParseIpPortWritesOnlyAWholeAddressWithPort) {
  struct Case {
    const char* text;
    // No value means that the text is rejected.
    std::optional<std::array<int, 5>> parsed;  // four bytes and the port
  } cases[] = {
      {"192.168.1.10:47808", {{192, 168, 1, 10, 47808}}},
      {" 192 . 168 . 1 . 10 : 80 ", {{192, 168, 1, 10, 80}}},
      {"0.0.0.0:0", {{0, 0, 0, 0, 0}}},
      {"1.2.3.4:$FFFF", {{1, 2, 3, 4, 65535}}},
      {"192.168.1.10", {}},
      {"1.2.3.4:65536", {}},
      {"1.2.3.4:-1", {}},
      {"1.2.3.4:", {}},
      {"1.2.3.256:80", {}},
      {"1.2.3.4.5:80", {}},
      {"1.2.3:80", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    quint8 b[4] = {7, 7, 7, 7};
    quint16 port = 7;
    const bool ok = Parse_IP_Port(QString::fromLatin1(c.text), b[0], b[1], b[2], b[3], port);
    const std::array<int, 5> expected = c.parsed.value_or(std::array<int, 5>{});
    EXPECT_EQ(ok, c.parsed.has_value()) << c.text;
    EXPECT_EQ((std::array<int, 5>{b[0], b[1], b[2], b[3], port}), expected) << c.text;
  }
}

TEST(AddressHelpers, DecimalSeparatorIsCommaUnlessTheLocaleUsesAPoint) {
  EXPECT_EQ(decimalSeparatorOf(QLocale(QLocale::German, QLocale::Germany)), u',');
  EXPECT_EQ(decimalSeparatorOf(QLocale(QLocale::English, QLocale::UnitedStates)), u'.');
  EXPECT_EQ(decimalSeparatorOf(QLocale::c()), u'.');
  // Arabic writes U+066B as its decimal separator.
  const QLocale arabic(QLocale::Arabic, QLocale::Egypt);
  // Both assertions guard the premise: if the locale data used a comma or a point for Arabic, the
  // last check would no longer show the fallback to a comma.
  ASSERT_NE(arabic.decimalPoint(), QStringLiteral(","));
  ASSERT_NE(arabic.decimalPoint(), QStringLiteral("."));
  EXPECT_EQ(decimalSeparatorOf(arabic), u',');
}

// Point and comma both count as the decimal separator, whichever one is passed. "1.000" is
// therefore 1, and "1.000,5" fails because it holds two separators. 1e39 fails because a float
// ends near 3.4e38.
TEST(AddressHelpers, TextToFloatReadsEitherSeparator) {
  const QLocale german(QLocale::German, QLocale::Germany);
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  const QLocale arabic(QLocale::Arabic, QLocale::Egypt);
  struct Case {
    const char* text;
    QChar sep;
    const QLocale* system;
    std::optional<float> value;
  } cases[] = {
      {"1.5", u',', &german, 1.5f},
      {"1,5", u',', &german, 1.5f},
      {" -0,25 ", u',', &german, -0.25f},
      {"1e3", u',', &german, 1000.0f},
      {"1.000", u',', &german, 1.0f},  // a point is the decimal separator, never a group separator
      {"1.000,5", u',', &german, {}},
      {"1,5", u'.', &english, 1.5f},
      {"1.5", u'.', &english, 1.5f},
      {"1,5", u'.', &german, 1.5f},  // the separator argument decides over the system's
      {"1.5", u',', &arabic, 1.5f},  // the system's separator is neither "," nor "."
      {"abc", u',', &german, {}},
      {"", u',', &german, {}},
      {"1e39", u'.', &english, {}},  // beyond single precision
      {"inf", u'.', &english, {}},
      {"nan", u'.', &english, {}},
  };
  for (const Case& c : cases) {
    float value = 7.0f;
    EXPECT_EQ(textToFloat(QString::fromLatin1(c.text), c.sep, *c.system, value), c.value.has_value())
        << c.text;
    // A failed conversion sets the output to 1, not 0 and not the seeded 7, so callers have to
    // look at the returned bool to tell it from a real 1.
    EXPECT_FLOAT_EQ(value, c.value.value_or(1.0f)) << c.text;
  }
}

// The separator comes from the machine running the test, so this has to hold under any regional
// setting.
TEST(AddressHelpers, TextToFloatWithTheSystemSeparatorReadsPointAndComma) {
  const QChar sep = Get_Decimal_Separator();
  for (const char* text : {"1.5", "1,5"}) {
    float value = 0;
    EXPECT_TRUE(Text_To_Float(QString::fromLatin1(text), sep, value)) << text;
    EXPECT_FLOAT_EQ(value, 1.5f) << text;
  }
}

// A result of 0 accepts the address and 1 rejects it. The limits make each form fill 16 bits:
// 31/2047 is 31 * 2048 + 2047 = 65535, the same as the highest single number. The zeroAllowed flag
// rescues just the dotted 0.0.0; "0", "0/0", "0/0/0" and empty text are refused even when it is
// set.
TEST(AddressHelpers, KnxAddressesFollowTheirKindsLimits) {
  struct Case {
    const char* text;
    bool group;
    bool zeroAllowed;
    int result;
  } cases[] = {
      // individual addresses: area.line.device
      {"1.1.20", false, false, 0},
      {" 1 . 1 . 20 ", false, false, 0},
      {"15.15.255", false, false, 0},
      {"$F.1.1", false, false, 0},
      {"16.0.1", false, false, 1},
      {"1.16.1", false, false, 1},
      {"15.15.256", false, false, 1},
      {"0.0.0", false, true, 0},
      {"0.0.0", false, false, 1},
      {"0.0.1", false, false, 0},
      {"1.1", false, true, 1},
      {"1.1.1.1", false, true, 1},
      {"1.a.1", false, true, 1},
      {"1/2", false, true, 1},
      // group addresses: main/sub and main/middle/sub
      {"31/2047", true, false, 0},
      {"4/1/20", true, false, 0},
      {"31/7/255", true, false, 0},
      {"0/1", true, false, 0},
      {" 1 / 2 ", true, false, 0},
      {"0/0", true, false, 1},
      {"0/0", true, true, 1},
      {"0/0/0", true, true, 1},
      {"32/1", true, false, 1},
      {"1/2048", true, false, 1},
      {"1/8/1", true, false, 1},
      {"1/7/256", true, false, 1},
      {"1/2/3/4", true, false, 1},
      {"1/x", true, false, 1},
      {"1.2", true, false, 1},
      // one number, for both kinds
      {"65535", false, false, 0},
      {"65535", true, false, 0},
      {"0", false, true, 1},
      {"0", true, true, 1},
      {"65536", true, false, 1},
      {"", false, true, 1},
      {"", true, true, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Check_KNX_Address(QString::fromLatin1(c.text), c.group, c.zeroAllowed), c.result)
        << c.text << (c.group ? " group" : " individual") << (c.zeroAllowed ? " zero allowed" : "");
}

// This sorts by notation and does not validate: empty text counts as a group address here,
// although Check_KNX_Address rejects it.
TEST(AddressHelpers, KnxGroupAddressIsAnyTextWithoutPoint) {
  EXPECT_TRUE(Is_KNX_Group_Address(QStringLiteral("1/2/3")));
  EXPECT_TRUE(Is_KNX_Group_Address(QStringLiteral("123")));
  EXPECT_TRUE(Is_KNX_Group_Address(QString()));
  EXPECT_FALSE(Is_KNX_Group_Address(QStringLiteral("1.1.1")));
}

TEST(AddressHelpers, PerBuildValuesSelectNoFamilyMemberLayout) {
  // Two far apart inputs give the same unit, which shows that the arguments have no influence on
  // these results.
  EXPECT_EQ(MBus_To_BACnet_Eng_Unit(0, 0), 95);
  EXPECT_EQ(MBus_To_BACnet_Eng_Unit(65535, 151), 95);
  EXPECT_EQ(Get_Scan_Form_Type(), 0);
  // The family member codes with their own layouts lie from 0 to 22.
  EXPECT_TRUE(Get_XML_Code_Dev() < 0 || Get_XML_Code_Dev() > 22);
}

}  // namespace
