#include "USNMP_MIB.h"

#include <gtest/gtest.h>

#include "GeneratorTesting.h"

namespace {

TVendor_Identity vendor(const QStringList& contact) {
  TVendor_Identity v;
  v.Name = QStringLiteral("Veltanor");
  v.Contact = contact;
  v.SNMP_Enterprise = 54321;
  v.SNMP_Enterprise_Node = QStringLiteral("veltanor");
  return v;
}

struct GoldenCase {
  TMIB_Entries read;
  TMIB_Entries write;
  QStringList contact;
  const char* file;
};

class MibGolden : public testing::TestWithParam<GoldenCase> {};

TEST_P(MibGolden, ModuleMatchesTheHandWrittenFileByteForByte) {
  const GoldenCase& c = GetParam();
  const QByteArray expected = readFileBytes(testDataPath(QString::fromLatin1(c.file)));
  ASSERT_FALSE(expected.isEmpty()) << c.file;
  EXPECT_EQ(mibFileBytes(c.read, c.write, vendor(c.contact)), expected) << c.file;
}

// temp/empty/level with Int, String, Int: the empty description is named by its number, each
// read row gives a trap, the write row none; a one-line contact opens and closes the quote.
// No page file: empty lists, and a four-line contact closes the quote on its last line.
INSTANTIATE_TEST_SUITE_P(
    Entries, MibGolden,
    testing::Values(GoldenCase{{{QStringLiteral("temp"), QString(), QStringLiteral("level")},
                                {true, false, true}},
                               {{QStringLiteral("setpoint")}, {false}},
                               {QStringLiteral("sales@example.com")},
                               "MIB_three_read_one_write.mib"},
                    GoldenCase{{},
                               {},
                               {QStringLiteral("Via Roma 1"), QStringLiteral("20100 Milano (MI)"),
                                QStringLiteral("Italy"), QStringLiteral("sales@example.com")},
                               "MIB_no_page_file.mib"}),
    goldenFileTestName<GoldenCase>);

TEST(MibText, DescriptionsAreWrittenInTheWindowsCodePage) {
  const QByteArray bytes =
      mibFileBytes({{QStringLiteral("Temperatur\u00B0")}, {false}}, {}, vendor({QString()}));
  EXPECT_TRUE(bytes.contains("DESCRIPTION \"Temperatur\xB0\" ::= { bufferinval 1 }\r\n"));
  EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
  EXPECT_TRUE(bytes.endsWith("\r\nEND\r\n"));
}

}  // namespace
