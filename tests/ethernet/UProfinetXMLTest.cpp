#include "UProfinetXML.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "GoldenFile.h"
#include "TestSupport.h"
#include "XmlFile.h"

namespace {

std::optional<platform::XmlDocument> parGen(const char* xml) {
  auto document = platform::parseXml(xml);
  EXPECT_TRUE(document && document->root()) << xml;
  return document;
}

// xmllint's verdict on the bytes: empty when well-formed, else its complaint.
QString xmllintComplaint(const QByteArray& bytes) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("GSDML.xml"));
  writeFileBytes(path, bytes);
  QProcess lint;
  lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
  if (!lint.waitForFinished()) return QStringLiteral("xmllint did not run: ") + lint.errorString();
  if (lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0) return {};
  return QString::fromLocal8Bit(lint.readAllStandardError());
}

struct GoldenCase {
  const char* parGen;  // null: no "ParGen.xml"
  const char* file;
};

class GsdmlGolden : public testing::TestWithParam<GoldenCase> {};

TEST_P(GsdmlGolden, FileMatchesTheHandWrittenFileByteForByteAndIsWellFormed) {
  const GoldenCase& c = GetParam();
  const auto document = c.parGen ? parGen(c.parGen) : std::nullopt;
  const QByteArray bytes =
      gsdmlFileBytes(profinetSettings(document ? document->root() : nullptr), Vendor_Identity());
  const QByteArray expected = readFileBytes(testDataPath(QString::fromLatin1(c.file)));
  ASSERT_FALSE(expected.isEmpty()) << c.file;
  EXPECT_EQ(bytes, expected) << c.file;
  EXPECT_EQ(xmllintComplaint(bytes), QString());
}

// The input length (line 76) comes from PROFINET_NB_OUT, the output length (line 77) from
// PROFINET_NB_IN; a station name keeps its blanks.
INSTANTIATE_TEST_SUITE_P(
    Settings, GsdmlGolden,
    testing::Values(GoldenCase{nullptr, "GSDML_defaults.xml"},
                    GoldenCase{
                        "<Par_Gen><PROFINET_NB_IN>100</PROFINET_NB_IN><PROFINET_NB_OUT>200</PROFINET_NB_OUT>"
                        "</Par_Gen>",
                        "GSDML_in200_out100.xml"},
                    GoldenCase{"<Par_Gen><PROFINET_NAME_STA> plc-1 </PROFINET_NAME_STA></Par_Gen>",
                               "GSDML_station_plc-1.xml"}),
    goldenFileTestName<GoldenCase>);

TEST(ProfinetSettings, DefaultsStandInForMissingNonNumericAndBlankValues) {
  struct Case {
    const char* parGen;
    int input;
    int output;
    const char* station;
  };
  const Case cases[] = {
      {"<Par_Gen/>", 1438, 1438, "SERIAL"},
      {"<Par_Gen><PROFINET_NB_IN>12 </PROFINET_NB_IN><PROFINET_NB_OUT>ten</PROFINET_NB_OUT>"
       "<PROFINET_NAME_STA>   </PROFINET_NAME_STA></Par_Gen>",
       1438, 1438, "SERIAL"},
      {"<Par_Gen><PROFINET_NB_IN>$10</PROFINET_NB_IN><PROFINET_NB_OUT>-1</PROFINET_NB_OUT>"
       "<PROFINET_NAME_STA/></Par_Gen>",
       -1, 16, "SERIAL"},
      {"<Par_Gen><PROFINET_NAME_STA>plant 4</PROFINET_NAME_STA></Par_Gen>", 1438, 1438, "plant 4"},
  };
  for (const Case& c : cases) {
    const auto document = parGen(c.parGen);
    const TPROFINET_Settings settings = profinetSettings(document->root());
    EXPECT_EQ(settings.Input_Length, c.input) << c.parGen;
    EXPECT_EQ(settings.Output_Length, c.output) << c.parGen;
    EXPECT_EQ(settings.Station_Name, QString::fromUtf8(c.station)) << c.parGen;
  }
}

TEST(GsdmlFile, NamesWithMarkupCharactersAreEscapedSoTheFileStaysWellFormed) {
  TPROFINET_Settings settings;
  settings.Station_Name = QStringLiteral("a\"b<&'>");
  TVendor_Identity vendor = Vendor_Identity();
  vendor.Name = QStringLiteral("V&W \"GmbH\"");
  const QByteArray bytes = gsdmlFileBytes(settings, vendor);
  ASSERT_EQ(xmllintComplaint(bytes), QString());

  const auto document = platform::parseXml(bytes);
  ASSERT_TRUE(document);
  const platform::XmlNode* root = nullptr;  // past the declaration and the comment
  for (const platform::XmlNode& node : document->nodes)
    if (node.isElement()) root = &node;
  ASSERT_TRUE(root);
  const platform::XmlNode* dap = root->child(u"ProfileBody")
                                     ->child(u"ApplicationProcess")
                                     ->child(u"DeviceAccessPointList")
                                     ->child(u"DeviceAccessPointItem");
  ASSERT_TRUE(dap);
  EXPECT_EQ(dap->attribute(u"ImplementationType"), settings.Station_Name);
  EXPECT_EQ(dap->attribute(u"DNS_CompatibleName"), settings.Station_Name);
  EXPECT_EQ(dap->child(u"ModuleInfo")->child(u"VendorName")->attribute(u"Value"), vendor.Name);
}

}  // namespace
