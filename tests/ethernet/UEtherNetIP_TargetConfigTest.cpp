/*
 * Checks the path from EDS text to configuration bytes. A small EDS text is split into lines, the
 * assembly named by Format is looked up and decoded, and its member parameters land in
 * ListParamObject, from which GetConfigStrData writes the hex string, padded to Size. Several
 * tests share kEds and a helper that keeps this order: set Format, look up, decode. The data
 * segment test builds members by hand to reach sizes and values the sample lacks, and the last
 * test decodes a sample EDS file from disk.
 */
#include "UEtherNetIP_TargetConfig.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "TextFile.h"

// GoogleTest finds this overload by argument-dependent lookup, so it must stand in the global
// namespace, where QString is; in the unnamed namespace below it would not be found.
void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

namespace {

QStringList lines(const char* text) {
  return platform::splitLines(QString::fromLatin1(text));
}

// Two parameters, one with a one-line enumeration, and assemblies that use them.
const char* const kEds =
    "[Params]\n"
    "  Param1 = 0,,,0x0000,0xC7,2,\"Speed\",\"\",\"\",0,2000,1000;\n"
    "  Param10 = 0,,,0x0000,0xC6,1,\"Other\",\"\",\"\",0,1,1;\n"
    "  Param2 =\n"
    "    0,,,0x0000,     $ reserved, path, descriptor\n"
    "    0xC6,1,         $ type, size\n"
    "    \"Mode\",\"\",\"\", $ name, units, help\n"
    "    0,1,5;          $ min, max, default\n"
    "  Enum2 = 0,\"Off\",1,\"On\";\n"
    "  Param4 = 0,,,0x0000,0xC3,2,\"Offset\",\"\",\"Range\n"
    "    [0..100]\",-100,100,-2;\n"
    "[Assembly]\n"
    "  Assem10 = \"Wrong\",\"\",8,,,,8,Param10;\n"
    "  Assem1 = \"Config\",\"\",24,0x0001,,,\n"
    "    16,Param1,\n"
    "    8, Param2;\n"
    "  Assem2 = \"Twice\",\"\",16,,,,8,Param2,8,Param2;\n"
    "  Assem3 = \"Missing\",\"\",8,,,,8,Param9;\n"
    "  Assem4 = \"Short\",\"\",16,,,,16,Param4;\n"
    "  Assem5 = \"Empty\",\"\",0,,,;\n";

// With error the caller judges the outcome; without it, an error fails the test here.
TTargetConfig decoded(const char* format, const char* size, std::optional<QString>* error = nullptr) {
  TTargetConfig config;
  config.Format = QString::fromLatin1(format);
  config.Size = QString::fromLatin1(size);
  const QStringList eds = lines(kEds);
  std::optional<QString> result = DecodeAssemblyObj(Find_Assembly_Object(config.Format, eds), eds, config);
  if (error)
    *error = result;
  else
    EXPECT_EQ(result, std::nullopt);
  return config;
}

TEST(AssemblyDecoding, MembersWithTheirParametersAndDataSegment) {
  const TTargetConfig config = decoded("Assem1", "4");
  EXPECT_EQ(config.AO_Name, QStringLiteral("Config"));
  EXPECT_EQ(config.AO_SizeBit, QStringLiteral("24"));
  ASSERT_EQ(config.ListParamObject.size(), 2u);
  const TTC_ParamObj& speed = config.ListParamObject[0];
  EXPECT_EQ(speed.Name, QStringLiteral("Speed"));
  EXPECT_EQ(speed.BitSize, QStringLiteral("16"));
  // 199 is the 0xC7 of the entry, so the type code is read as a hexadecimal number.
  EXPECT_EQ(speed.DataType, 199);
  EXPECT_EQ(speed.DataSizeByte, 2);
  EXPECT_EQ(speed.Max, 2000);
  EXPECT_EQ(speed.Value, 1000);
  EXPECT_FALSE(speed.Enum);
  // "8, Param2": the reference is trimmed; its entry spreads over lines with comments.
  const TTC_ParamObj& mode = config.ListParamObject[1];
  EXPECT_EQ(mode.ParamName, QStringLiteral("Param2"));
  EXPECT_EQ(mode.Default, 5);
  EXPECT_TRUE(mode.Enum);
  EXPECT_EQ(mode.EnumString, (QStringList{"Off", "On"}));
  // Speed is 1000 = 0x03E8 in two bytes, low byte first, so E8 and 03; Mode is 5 in one byte; the
  // fourth byte is padding up to Size 4.
  EXPECT_EQ(config.GetConfigStrData(), QStringLiteral("0xE8,0x03,0x05,0x00"));
}

// In kEds the line of Assem10 stands before that of Assem1, so a search by prefix alone would stop
// at "Wrong" first.
TEST(AssemblyDecoding, NameBoundariesPickTheRightEntries) {
  // Assem1 does not take the line of Assem10, nor Param1 that of Param10.
  const TTargetConfig config = decoded("Assem1", "");
  EXPECT_EQ(config.ListParamObject.at(0).Name, QStringLiteral("Speed"));
  EXPECT_EQ(decoded("Assem10", "").ListParamObject.at(0).Name, QStringLiteral("Other"));
}

TEST(AssemblyDecoding, SharedParameterKeepsEachChoiceOnce) {
  const TTargetConfig config = decoded("Assem2", "");
  ASSERT_EQ(config.ListParamObject.size(), 2u);
  for (const TTC_ParamObj& member : config.ListParamObject) {
    // Both members read the same Param2 entry; choices added once per reference to one shared list
    // would make four here.
    ASSERT_EQ(member.ListEnum.size(), 2u);
    EXPECT_EQ(member.ListEnum[1].Value, 1);
    EXPECT_EQ(member.ListEnum[1].Description, QStringLiteral("On"));
  }
}

TEST(AssemblyDecoding, MissingOrShortParameterIsAnError) {
  std::optional<QString> error;
  decoded("Assem3", "", &error);
  EXPECT_EQ(error, QStringLiteral("Error!! Parameter \"Param9\" missing or incomplete in the EDS file"));
  // "[0..100]" in the help text ends the section, so the entry stops short of its numbers.
  decoded("Assem4", "", &error);
  EXPECT_EQ(error, QStringLiteral("Error!! Parameter \"Param4\" missing or incomplete in the EDS file"));
}

TEST(AssemblyDecoding, FewFieldsOrNoEntryGiveNoMembers) {
  // Assem5 has an entry with too few fields, Assem7 none at all. Both decode without an error, and
  // not even the name "Empty" is taken over; Size 2 alone then gives two zero bytes.
  for (const char* format : {"Assem5", "Assem7"}) {
    const TTargetConfig config = decoded(format, "2");
    EXPECT_TRUE(config.ListParamObject.empty()) << format;
    EXPECT_EQ(config.AO_Name, QString());
    EXPECT_EQ(config.GetConfigStrData(), QStringLiteral("0x00,0x00"));
  }
}

TEST(DataSegment, BytesLowFirstPaddedToTheSize) {
  const auto member = [](int bytes, qint64 value) {
    TTC_ParamObj p;
    p.DataSizeByte = bytes;
    p.Value = value;
    return p;
  };
  struct Case {
    std::vector<TTC_ParamObj> members;
    const char* size;
    const char* text;
  };
  // 300 is 0x012C, so 2C comes before 01; 7 follows, and Size 4 adds one zero. Member sizes of 0
  // and -1 add no bytes. Past the eighth byte of the 64-bit value the sign goes on: FF for -2, 00
  // for the positive number.
  const Case cases[] = {
      {{member(2, 300), member(1, 7)}, "4", "0x2C,0x01,0x07,0x00"},
      {{member(2, -2)}, "", "0xFE,0xFF"},
      {{member(2, 0x1234), member(0, 9), member(-1, 9)}, "1", "0x34,0x12"},  // nothing cut
      {{member(1, 1)}, "3 ", "0x01"},                                        // size not a number
      {{member(10, -2)}, "", "0xFE,0xFF,0xFF,0xFF,0xFF,0xFF,0xFF,0xFF,0xFF,0xFF"},
      {{member(9, 0x0102030405060708)}, "", "0x08,0x07,0x06,0x05,0x04,0x03,0x02,0x01,0x00"},
      {{}, "", ""},
  };
  TTargetConfig huge;
  // Size and member both ask for two billion bytes, but the output stops at kMaxConfigBytes. Each
  // byte takes five characters, as in "0x00,", and the last has no comma, hence times 5 minus 1.
  huge.Size = QStringLiteral("2000000000");
  huge.ListParamObject = {member(2000000000, 1)};
  EXPECT_EQ(huge.GetConfigStrData().size(), kMaxConfigBytes * 5 - 1);
  for (const Case& c : cases) {
    TTargetConfig config;
    config.Size = QString::fromLatin1(c.size);
    config.ListParamObject = c.members;
    EXPECT_EQ(config.GetConfigStrData(), QString::fromLatin1(c.text));
  }
}

TEST(QuotedFields, QuotesRemovedAndSeparatorsInside) {
  EXPECT_EQ(Split_Quoted_Fields(QStringLiteral("\"Output Data\", 32")), (QStringList{"Output Data", " 32"}));
  // Inside quotes a comma is plain text and a doubled quote stands for one. The x right after the
  // closing quote starts a field of its own, and the comma at the end leaves an empty last field.
  EXPECT_EQ(Split_Quoted_Fields(QStringLiteral("\"a,\"\"b\"\"\"x,1,")),
            (QStringList{"a,\"b\"", "x", "1", ""}));
  // A quote that is not closed runs to the end of the text.
  EXPECT_EQ(Split_Quoted_Fields(QStringLiteral("1,\"open")), (QStringList{"1", "open"}));
}

TEST(EnumChoices, DescriptionsAndValuesBothWays) {
  TTC_ParamObj p = decoded("Assem1", "").ListParamObject.at(1);
  EXPECT_EQ(p.GetEnumString(), QString());  // 5 is no choice
  p.Value = 1;
  EXPECT_EQ(p.GetEnumString(), QStringLiteral("On"));
  EXPECT_EQ(p.SetValueFromEnum(QStringLiteral("Off")), 0);
  EXPECT_EQ(p.SetValueFromEnum(QStringLiteral("on")), 5);  // case counts: the default
}

TEST(TargetConf, CopyIsDeep) {
  const TTargetConfig original = decoded("Assem1", "4");
  TTargetConfig copy = CopyTargetConf(original);
  // Changes a value in a member and a text in the list nested inside it; a copy that shared either
  // level would alter the original too.
  copy.ListParamObject[1].Value = 1;
  copy.ListParamObject[1].ListEnum[0].Description = QStringLiteral("changed");
  EXPECT_EQ(original.ListParamObject[1].Value, 5);
  EXPECT_EQ(original.ListParamObject[1].ListEnum[0].Description, QStringLiteral("Off"));
}

TEST(TargetConf, PublicSampleConfigurationAssembly) {
  SKIP_WITHOUT_CORPORA();
  TTargetConfig config;
  config.FileName = corporaPath(QStringLiteral("eds-ethernetip/opener_sample_app.eds"));
  config.Format = QStringLiteral("Assem151");
  EXPECT_EQ(DecodeTargetConf(config), std::nullopt);
  EXPECT_EQ(config.AO_Name, QStringLiteral("Config Assembly"));
  ASSERT_EQ(config.ListParamObject.size(), 10u);
  for (const TTC_ParamObj& member : config.ListParamObject) {
    EXPECT_EQ(member.ParamName, QStringLiteral("Param3"));
    EXPECT_EQ(member.Name, QStringLiteral("Config Data"));
    EXPECT_EQ(member.DataSizeByte, 1);
  }
  EXPECT_EQ(config.GetConfigStrData(), QStringLiteral("0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00"));

  // A file that does not exist is no error here: there are no members, and the three zero bytes
  // come from Size alone.
  TTargetConfig missing;
  missing.FileName = corporaPath(QStringLiteral("eds-ethernetip/none.eds"));
  missing.Format = QStringLiteral("Assem151");
  missing.Size = QStringLiteral("3");
  EXPECT_EQ(DecodeTargetConf(missing), std::nullopt);
  EXPECT_EQ(missing.GetConfigStrData(), QStringLiteral("0x00,0x00,0x00"));
}

}  // namespace
