/*
 * Checks how the text of an EDS file becomes connection records and an electronic key. Single
 * entries built by entry() go straight to DecodeConnStr, with one varied part per case, while
 * read() splits literal file text into lines and hands them to Read_EDS_Connections, which finds
 * the sections, joins entries and decodes them. The path cases run as a parameterised suite. The
 * reader test on the sample adapter needs the corpora and is skipped without them.
 */
#include "EdsConnections.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "TextFile.h"

// GoogleTest finds this by argument-dependent lookup, so it must stand in the global namespace
// beside QString and not in the unnamed one below. Failures then show the text in quotes.
void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

namespace {

// A connection entry with the given parameters, path and configuration fields.
QString entry(const QString& path, const QString& parameters = QStringLiteral("0x44640405"),
              const QString& config = QStringLiteral(","), const QString& name = QStringLiteral("\"C\"")) {
  // Writes fifteen fields: trigger, parameters, eight empty ones, then configuration size and
  // format, which the single "," of the default leaves empty, name, help and path. The arg() with
  // several texts replaces them in one pass, so a percent sign inside one is not taken for a place
  // marker.
  return QStringLiteral("0x84010002,%1,,,,,,,,,%2,%3,\"\",\"%4\";").arg(parameters, config, name, path);
}

// For a path that does not decode, the four numbers are not compared and stand at 0.
struct PathCase {
  const char* path;
  bool decodes;
  std::uint32_t instanceOT, connPointOT, instanceTO, connPointTO;
};

class ConnectionPath : public testing::TestWithParam<PathCase> {};

TEST_P(ConnectionPath, GivesInstancesAndConnectionPoints) {
  const PathCase& c = GetParam();
  const std::optional<TConnData> conn = DecodeConnStr(entry(QString::fromLatin1(c.path)));
  ASSERT_EQ(conn.has_value(), c.decodes) << c.path;
  // The assertion above has settled that conn is empty here; reading it further would be
  // undefined.
  if (!c.decodes) return;
  EXPECT_EQ(conn->InstanceOT, c.instanceOT);
  EXPECT_EQ(conn->ConnPointOT, c.connPointOT);
  EXPECT_EQ(conn->InstanceTO, c.instanceTO);
  EXPECT_EQ(conn->ConnPointTO, c.connPointTO);
}

// In the first case 20 04 is the class, 24 66 the instance 0x66 = 102, and the two 2C segments
// give 101 for O > T, then 100 for T > O. Codes 25 and 2D carry a pad byte and a 16-bit
// little-endian value, so 25 00 96 00 is 150; 26 carries 32 bits. An instance placed between the
// two points changes the T > O side alone, and without any instance both are 1.
INSTANTIATE_TEST_SUITE_P(
    Paths, ConnectionPath,
    testing::Values(PathCase{"20 04 24 66 2C 65 2C 64", true, 102, 101, 102, 100},
                    PathCase{"20 04 2C 65 2C 64", true, 1, 101, 1, 100},  // no instance segment
                    PathCase{"20 04 24 66 2C 65", false, 0, 0, 0, 0},     // one connection point
                    PathCase{"20 04 25 00 96 00 2C 65 2C 64", true, 150, 101, 150, 100},
                    PathCase{"20 04 24 2C 2C 65 2C 64", true, 44, 101, 44, 100},  // value never a code
                    PathCase{"20 04 24 66 2C 65 24 67 2C 64", true, 102, 101, 103, 100},
                    PathCase{"21 00 04 00 24 66 2C 65 2C 64", true, 102, 101, 102, 100},
                    PathCase{"22 00 04 00 00 00 24 66 2C 65 2C 64", true, 102, 101, 102, 100},
                    PathCase{"20 04 26 00 01 02 03 04 2C 65 2D 00 34 12", true, 0x04030201, 101, 0x04030201,
                             0x1234},
                    PathCase{"20 04 24 66 2C 65 2C", false, 0, 0, 0, 0},  // a code without its value
                    PathCase{"20 04 24 66 2C", false, 0, 0, 0, 0},        // fewer than 6 bytes
                    PathCase{"24 66 2C 65 2C 64", false, 0, 0, 0, 0},     // no class segment
                    PathCase{"20 04 0x24 66 2C 65 2C 64 100", true, 1, 101, 1, 100},  // pieces skipped
                    PathCase{"\"20 04\" 24 66 2C 65 2C 64", true, 102, 101, 102, 100}));

TEST(ConnectionPath, PiecesBeyondTheBufferAreDropped) {
  QString path = QStringLiteral("20 04 24 66 2C 65");
  // The path starts with 6 bytes, so this fills the buffer to exactly kEdsPathBytes.
  for (int i = 6; i < kEdsPathBytes; ++i) path += QStringLiteral(" 00");
  // The second connection point lies beyond the buffer.
  ASSERT_FALSE(DecodeConnStr(entry(path + QStringLiteral(" 2C 64"))));
  // Takes off two pieces of " 00", three characters each, which makes room for the two bytes of
  // the second connection point.
  path.chop(6);
  const std::optional<TConnData> conn = DecodeConnStr(entry(path + QStringLiteral(" 2C 64")));
  ASSERT_TRUE(conn);
  EXPECT_EQ(conn->ConnPointTO, 100u);
}

TEST(ConnectionEntry, HeaderFormatsAndTextFields) {
  // In 0x00003500 the hex digit 5 is the O > T header format and the digit 3 before it the T > O
  // one. Blanks around a field are trimmed, while the quotes and the separators inside them stay.
  std::optional<TConnData> conn = DecodeConnStr(
      entry(QStringLiteral("20 04 24 66 2C 65 2C 64"), QStringLiteral("0x00003500"),
            QStringLiteral(" 10 , Assem151 "), QStringLiteral(" \"Owner, with; separators\" ")));
  ASSERT_TRUE(conn);
  EXPECT_EQ(conn->DimHeaderOT, 5);
  EXPECT_EQ(conn->DimHeaderTO, 3);
  EXPECT_EQ(conn->TargetConfSize, QStringLiteral("10"));
  EXPECT_EQ(conn->TargetConfFormat, QStringLiteral("Assem151"));
  EXPECT_EQ(conn->ConnName, QStringLiteral("\"Owner, with; separators\""));
  EXPECT_EQ(conn->HelpStr, QStringLiteral("\"\""));

  // Parameters that are not a number do not refuse the entry; both formats become 7.
  conn = DecodeConnStr(entry(QStringLiteral("20 04 24 66 2C 65 2C 64"), QStringLiteral("fast")));
  ASSERT_TRUE(conn);
  EXPECT_EQ(conn->DimHeaderOT, 7);
  EXPECT_EQ(conn->DimHeaderTO, 7);

  // Fourteen fields, one fewer than entry() writes, so there is no path to decode.
  EXPECT_FALSE(DecodeConnStr(QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12,13,14;")));
}

TEST(SplitEdsFields, SeparatorsOutsideQuotesOnly) {
  // An empty field between two commas counts, but a comma at the very end opens no further field.
  // Blanks and quotes are left for the caller.
  EXPECT_EQ(Split_EDS_Fields(u"a,,b;"), (QStringList{"a", "", "b"}));
  EXPECT_EQ(Split_EDS_Fields(u"\"x,y;z\",2"), (QStringList{"\"x,y;z\"", "2"}));
  EXPECT_EQ(Split_EDS_Fields(u" a , b,"), (QStringList{" a ", " b"}));
}

EdsConnections read(const char* text) {
  return Read_EDS_Connections(platform::splitLines(QString::fromLatin1(text)));
}

TEST(EdsReader, IdentityKeysNeedOneBlankBeforeTheirSign) {
  // Keys match in either case, as PRODTYPE shows. "PRODTYPE =12" loses the 1 behind the sign and
  // leaves 2. The second section's name also begins with "Device", so its MinRev would turn up as
  // 9 if names were compared by their beginning.
  const EdsConnections eds = read(
      "[Device]\n"
      "  VendCode = 65535;  $ vendor\n"
      "  PRODTYPE =12;\n"
      "  ProdCode=7;\n"
      "  MajRev = 0x130;\n"
      "  MinRev = 4\n"
      "[Device Classification]\n"
      "  MinRev = 9;\n");
  EXPECT_EQ(eds.identity.VendCode, 65535);
  EXPECT_EQ(eds.identity.ProdType, 2);   // the character behind "=" is skipped unseen
  EXPECT_EQ(eds.identity.ProdCode, 0);   // not recognised
  EXPECT_EQ(eds.identity.MajRev, 0x30);  // truncated to its width
  EXPECT_EQ(eds.identity.MinRev, 0);     // no ";": no value, and the next section is not read
}

TEST(EdsReader, EntriesOverSeveralLinesWithComments) {
  // Connection1 is gathered line by line up to its ";", with the text from "$" on cut away. Its
  // help line would make sixteen fields; without it there are fifteen and the path is in place.
  // Connection3 has too few fields, Connection5 loses its end at the "$" inside the quotes, and
  // Connection4 lies in another section, which leaves two entries.
  const EdsConnections eds = read(
      "[Connection Manager]\n"
      "  Object_Name = \"Connection Manager Object\";\n"
      "  Connection1 =\n"
      "    0x84010002,   $ trigger\n"
      "    0x44640405,   $ parameters\n"
      "    ,,,,,,,,      $ RPIs and sizes\n"
      "    ,Assem1,      $ configuration\n"
      "    \"Owner\",\n"
      "    \"help = text\",\n"
      "    \"a\",\n"
      "    \"20 04 24 66 2C 65 2C 64\";\n"
      "  MaxInst = 1;\n"
      "  Connection2 = 0x84010002,0x44640405,,,,,,,,,,,\"Second\",\"\",\"20 04 2C 65 2C 64\";\n"
      "  Connection3 = broken;\n"
      "  Connection5 = 0x84010002,0x44640405,,,,,,,,,,,\"Cost $5\",\"\",\"20 04 2C 65 2C 64\";\n"
      "[Port]\n"
      "  Connection4 = 0x84010002,0x44640405,,,,,,,,,,,\"Outside\",\"\",\"20 04 2C 65 2C 64\";\n");
  ASSERT_EQ(eds.List_Conn.size(), 2u);
  const TConnData& first = eds.List_Conn[0];
  EXPECT_EQ(first.ConnIndex, 1);
  EXPECT_EQ(first.TargetConfFormat, QStringLiteral("Assem1"));
  // The help line holding "=" was left out, so the fields behind it moved up.
  EXPECT_EQ(first.ConnName, QStringLiteral("\"Owner\""));
  EXPECT_EQ(first.HelpStr, QStringLiteral("\"a\""));
  EXPECT_EQ(first.ConnPointTO, 100u);
  EXPECT_EQ(eds.List_Conn[1].ConnIndex, 2);
  EXPECT_EQ(eds.List_Conn[1].ConnName, QStringLiteral("\"Second\""));
}

TEST(EdsReader, PublicSampleAdapter) {
  SKIP_WITHOUT_CORPORA();
  const platform::Result<QStringList> lines =
      Read_EDS_Lines(corporaPath(QStringLiteral("eds-ethernetip/opener_sample_app.eds")));
  ASSERT_TRUE(lines);
  const EdsConnections eds = Read_EDS_Connections(*lines);
  // Vendor 1, type 12 and product code 65001 = 0xFDE9 are written low byte first; the major
  // revision 2 becomes 0x82.
  EXPECT_EQ(Electronic_Key_Text(eds.identity),
            QStringLiteral("0x01, 0x00, 0x0C, 0x00, 0xE9, 0xFD, 0x82, 0x03"));
  ASSERT_GE(eds.List_Conn.size(), 3u);

  const TConnData& owner = eds.List_Conn[0];
  EXPECT_EQ(owner.ConnName, QStringLiteral("\"Exlusive Owner\""));
  EXPECT_EQ(owner.InstanceOT, 151u);
  EXPECT_EQ(owner.ConnPointOT, 150u);
  EXPECT_EQ(owner.InstanceTO, 151u);
  EXPECT_EQ(owner.ConnPointTO, 100u);
  EXPECT_EQ(owner.DimHeaderOT, 4);
  EXPECT_EQ(owner.DimHeaderTO, 0);
  EXPECT_EQ(owner.TargetConfSize, QString());
  EXPECT_EQ(owner.TargetConfFormat, QStringLiteral("Assem151"));

  const TConnData& input = eds.List_Conn[1];
  EXPECT_EQ(input.ConnName, QStringLiteral("\"Input Only\""));
  EXPECT_EQ(input.DimHeaderOT, 3);
  EXPECT_EQ(input.ConnPointOT, 152u);
  EXPECT_EQ(eds.List_Conn[2].ConnName, QStringLiteral("\"Listen Only\""));
  EXPECT_EQ(eds.List_Conn[2].ConnPointOT, 153u);
}

TEST(ElectronicKey, RevisionCarriesTheCompatibilityBit) {
  // The values are vendor, type, product code, major and minor revision. The first three take two
  // bytes, low byte first, and 0x80 goes onto the major revision, so 3 reads 0x83.
  EXPECT_EQ(Electronic_Key_Text({1, 12, 2, 3, 4}),
            QStringLiteral("0x01, 0x00, 0x0C, 0x00, 0x02, 0x00, 0x83, 0x04"));
  EXPECT_EQ(Electronic_Key_Text({0x1234, 0, 0, 200, 0}),
            QStringLiteral("0x34, 0x12, 0x00, 0x00, 0x00, 0x00, 0x148, 0x00"));
}

}  // namespace
