/*
 * Pins down the text helpers: trimming, conversion to 32-bit and 64-bit integers, and case folding
 * limited to ASCII. The conversions return an optional that is empty when the text is not
 * acceptable as a whole, and toIntOr puts a given value in its place.
 */
#include <gtest/gtest.h>

#include "OldText.h"

using platform::toInt;

TEST(OldText, TrimDropsControlCharactersAndBlanksOnly) {
  EXPECT_EQ(platform::trim(QStringLiteral(" \t\r\n x y \x01")), QStringLiteral("x y"));
  // The no-break space counts as an ordinary character here, whereas QString::trimmed would remove
  // it.
  const QString nbsp = QString(QChar(0xA0)) + QStringLiteral("x");
  EXPECT_EQ(platform::trim(nbsp), nbsp);
  EXPECT_EQ(platform::trim(QStringLiteral("   ")), QString());
}

TEST(OldText, IntegerConversionFollowsTheOldRules) {
  // Leading blanks are skipped, but a trailing blank or a leading tab is refused. Hex digits fill
  // the 32 bits as a pattern, so $FFFFFFFF is -1, while decimal text must lie within the signed
  // range. A sign may precede the prefix: -$10 is -16.
  struct Case {
    const char* text;
    std::optional<int> value;
  } cases[] = {
      {"0", 0},
      {"-0", 0},
      {"+7", 7},
      {" 7", 7},
      {"7 ", {}},
      {"", {}},
      {" ", {}},
      {"-", {}},
      {"$FF", 255},
      {"$ff", 255},
      {"xFF", 255},
      {"0x1F", 31},
      {"0X1f", 31},
      {"-$10", -16},
      {"$", {}},
      {"0x", {}},
      {"$FFFFFFFF", -1},
      {"$100000000", {}},
      {"2147483647", 2147483647},
      {"2147483648", {}},
      {"-2147483648", -2147483647 - 1},
      {"12a", {}},
      {"1.5", {}},
      {"\t7", {}},
      {"007", 7},
      {"123456789", 123456789},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(toInt(QString::fromLatin1(c.text)), c.value) << c.text;
    // -99 is not among the expected values, so the fallback cannot be mistaken for a result.
    EXPECT_EQ(platform::toIntOr(QString::fromLatin1(c.text), -99), c.value.value_or(-99)) << c.text;
  }
}

// Here $FFFFFFFF stays positive, because only bit 63 carries the sign; sixteen F digits give -1
// and a seventeenth digit is refused.
TEST(OldText, SixtyFourBitConversionFollowsTheSameRules) {
  struct Case {
    const char* text;
    std::optional<qint64> value;
  } cases[] = {
      {"4294967295", 4294967295ll},
      {"4294967296", 4294967296ll},
      {" -1", -1},
      {"", {}},
      {"1 ", {}},
      {"$FFFFFFFF", 4294967295ll},
      {"$FFFFFFFFFFFFFFFF", -1},
      {"$10000000000000000", {}},
      {"9223372036854775807", 9223372036854775807ll},
      {"9223372036854775808", {}},
      {"-9223372036854775808", -9223372036854775807ll - 1},
      {"99999999999999999999", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::toInt64(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(OldText, AsciiCaseFoldingLeavesOtherLettersAlone) {
  EXPECT_EQ(platform::asciiUpper(QStringLiteral("abz\u00e9")), QStringLiteral("ABZ\u00e9"));
  EXPECT_TRUE(platform::sameTextAscii(QStringLiteral("Project1"), QStringLiteral("pROJECT1")));
  EXPECT_FALSE(platform::sameTextAscii(QStringLiteral("\u00e9"), QStringLiteral("\u00c9")));
}
