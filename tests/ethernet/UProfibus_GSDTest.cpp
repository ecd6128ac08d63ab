#include "UProfibus_GSD.h"

#include <gtest/gtest.h>

#include "GoldenFile.h"
#include "TestSupport.h"
#include "XmlFile.h"

namespace {

struct GoldenCase {
  int input;
  int output;
  const char* file;
};

class GsdGolden : public testing::TestWithParam<GoldenCase> {};

TEST_P(GsdGolden, FileMatchesTheHandWrittenFileByteForByte) {
  const GoldenCase& c = GetParam();
  const QByteArray expected = readFileBytes(testDataPath(QString::fromLatin1(c.file)));
  ASSERT_FALSE(expected.isEmpty()) << c.file;
  EXPECT_EQ(gsdFileBytes({c.input, c.output}, Vendor_Identity()), expected) << c.file;
}

// 100/10: two input modules and one output module; 0/10: the output module is number 1; 64 and
// 65: a full module and one of a single byte; 1438/1438: numbers past 9 in decimal and hex;
// 0/0 and a negative count: no modules, the Max lines as they are.
INSTANTIATE_TEST_SUITE_P(
    Counts, GsdGolden,
    testing::Values(GoldenCase{100, 10, "GSD_in100_out10.gsd"}, GoldenCase{0, 10, "GSD_in0_out10.gsd"},
                    GoldenCase{64, 0, "GSD_in64_out0.gsd"}, GoldenCase{65, 0, "GSD_in65_out0.gsd"},
                    GoldenCase{1438, 1438, "GSD_in1438_out1438.gsd"}, GoldenCase{0, 0, "GSD_in0_out0.gsd"},
                    GoldenCase{-5, 10, "GSD_in-5_out10.gsd"}),
    goldenFileTestName<GoldenCase>);

TEST(GsdSizes, InputsComeFromNbOutAndOutputsFromNbInZeroWhenMissingOrNoInteger) {
  struct Case {
    const char* parGen;
    int input;
    int output;
  };
  const Case cases[] = {
      {"<Par_Gen><PROFINET_NB_IN>10</PROFINET_NB_IN><PROFINET_NB_OUT>100</PROFINET_NB_OUT></Par_Gen>", 100,
       10},
      {"<Par_Gen><PROFINET_NB_OUT> $40</PROFINET_NB_OUT></Par_Gen>", 64, 0},
      {"<Par_Gen><PROFINET_NB_IN>12 </PROFINET_NB_IN><PROFINET_NB_OUT>x</PROFINET_NB_OUT></Par_Gen>", 0, 0},
      {"<Par_Gen><PROFINET_NB_IN>-3</PROFINET_NB_IN><PROFINET_NB_OUT/></Par_Gen>", 0, -3},
      {"<Par_Gen/>", 0, 0},
  };
  for (const Case& c : cases) {
    const auto document = platform::parseXml(c.parGen);
    ASSERT_TRUE(document && document->root()) << c.parGen;
    const TGSD_Sizes sizes = gsdSizes(*document->root());
    EXPECT_EQ(sizes.Input_Bytes, c.input) << c.parGen;
    EXPECT_EQ(sizes.Output_Bytes, c.output) << c.parGen;
  }
}

QList<QByteArray> lines(const QByteArray& file) {
  QList<QByteArray> result = file.split('\n');
  result.removeLast();  // after the last CR LF
  for (QByteArray& line : result) line.chop(1);
  return result;
}

TEST(GsdHeader, LongVendorTextsGoOnOverFurtherBoxLinesAndForeignCharactersBecomeQuestionMarks) {
  TVendor_Identity vendor = Vendor_Identity();
  vendor.Name = QString(71, u'N') + QStringLiteral("ab");
  vendor.Contact = {QString(142, u'c'), QStringLiteral("Zürich € Ω"), QString()};
  const QList<QByteArray> header = lines(gsdFileBytes({}, vendor)).mid(4, 6);

  const QByteArray blankLead(11, ' ');
  const QList<QByteArray> values = {" Vendor:   " + QByteArray(71, 'N'), blankLead + "ab",
                                    blankLead + QByteArray(71, 'c'),     blankLead + QByteArray(71, 'c'),
                                    blankLead + "Z\xFCrich \x80 ?",      blankLead};
  ASSERT_EQ(header.size(), values.size());
  for (int i = 0; i < header.size(); ++i) {
    EXPECT_EQ(header[i].size(), 85) << i;
    EXPECT_EQ(header[i], ";*" + values[i] + QByteArray(82 - values[i].size(), ' ') + '*') << i;
  }
  EXPECT_EQ(lines(gsdFileBytes({}, vendor))[10], ";*" + QByteArray(82, ' ') + '*');
}

// The file cannot escape anything: the build's vendor must fit it as it is.
TEST(GsdHeader, TheBuildsVendorFitsTheFileUnchanged) {
  const TVendor_Identity& vendor = Vendor_Identity();
  auto fits = [](const QString& text) {
    for (const QChar c : text)
      if (c.unicode() < 32 || c.unicode() > 126) return false;
    return text.size() <= 71;
  };
  EXPECT_TRUE(fits(vendor.Name));
  EXPECT_FALSE(vendor.Name.contains(u'"') || vendor.Name.contains(u'@'));
  for (const QString& line : vendor.Contact) EXPECT_TRUE(fits(line)) << line.toStdString();
}

}  // namespace
