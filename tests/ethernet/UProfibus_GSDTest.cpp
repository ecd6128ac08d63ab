/*
 * Tests the making of the GSD file, from the byte counts in the communication settings to the file
 * on disk. `gsdSizes` turns the settings into two counts, `gsdFileBytes` turns the counts and a
 * vendor into the text, and `Create_GSD_File` joins them with the save dialog and the messages.
 * The first two are tested directly, against hand-written files and small tables; the command runs
 * in a temporary project with recorded dialogs and messages, whose answers have to be set before
 * the call.
 */
#include "EthernetForms.h"
#include "UProfibus_GSD.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "GeneratorTesting.h"
#include "ParGenSettings.h"

namespace {

// Byte counts of one module set-up and the hand-written file it must give.
struct GoldenCase {
  int input;
  int output;
  const char* file;
};

class GsdGolden : public testing::TestWithParam<GoldenCase> {};

TEST_P(GsdGolden, FileMatchesTheHandWrittenFileByteForByte) {
  const GoldenCase& c = GetParam();
  const QByteArray expected = readFileBytes(testDataPath(QString::fromLatin1(c.file)));
  // A file that is missing or cannot be read would otherwise only show up as a long mismatch
  // against nothing.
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

// The names are seen from the other side: `PROFINET_NB_OUT` gives the input bytes and
// `PROFINET_NB_IN` the output bytes, so settings of 10 in and 100 out become 100 input and 10
// output bytes.
TEST(GsdSizes, InputsComeFromNbOutAndOutputsFromNbInZeroWhenMissingOrNoInteger) {
  struct Case {
    const char* parGen;
    int input;
    int output;
  };
  // A leading blank and a hexadecimal "$" are accepted, so " $40" gives 64. A trailing blank makes
  // "12 " no integer and gives 0. A negative number is an integer and passes through as -3.
  const Case cases[] = {
      {"<Par_Gen><PROFINET_NB_IN>10</PROFINET_NB_IN><PROFINET_NB_OUT>100</PROFINET_NB_OUT></Par_Gen>", 100,
       10},
      {"<Par_Gen><PROFINET_NB_OUT> $40</PROFINET_NB_OUT></Par_Gen>", 64, 0},
      {"<Par_Gen><PROFINET_NB_IN>12 </PROFINET_NB_IN><PROFINET_NB_OUT>x</PROFINET_NB_OUT></Par_Gen>", 0, 0},
      {"<Par_Gen><PROFINET_NB_IN>-3</PROFINET_NB_IN><PROFINET_NB_OUT/></Par_Gen>", 0, -3},
      {"<Par_Gen/>", 0, 0},
  };
  const TempProject project{kEthernetForms};
  for (const Case& c : cases) {
    // The settings are written anew for each case, and a fresh `ParGenSettings` is made after that
    // so the values come from this case.
    project.parGen(c.parGen);
    const TGSD_Sizes sizes = gsdSizes(ParGenSettings());
    EXPECT_EQ(sizes.Input_Bytes, c.input) << c.parGen;
    EXPECT_EQ(sizes.Output_Bytes, c.output) << c.parGen;
  }
}

// Splits the file at its line feeds and cuts one character, the carriage return, from each line. A
// line that ended in a line feed alone would lose its last real character.
QList<QByteArray> lines(const QByteArray& file) {
  QList<QByteArray> result = file.split('\n');
  result.removeLast();  // after the last CR LF
  for (QByteArray& line : result) line.chop(1);
  return result;
}

TEST(GsdHeader, LongVendorTextsGoOnOverFurtherBoxLinesAndForeignCharactersBecomeQuestionMarks) {
  TVendor_Identity vendor = Vendor_Identity();
  // A box line has room for 71 characters of text. The name has 73 and needs two lines; the first
  // contact has 142 and fills exactly two, with no empty third.
  vendor.Name = QString(71, u'N') + QStringLiteral("ab");
  vendor.Contact = {QString(142, u'c'), QStringLiteral("Zürich € Ω"), QString()};
  // The vendor block starts at the fifth line. Two lines for the name and two, one and one for the
  // contacts make six.
  const QList<QByteArray> header = lines(gsdFileBytes({}, vendor)).mid(4, 6);

  // Lines without the "Vendor:" label are indented by its width of 11 characters, which keeps the
  // texts in one column.
  const QByteArray blankLead(11, ' ');
  // The file uses one byte per character: the u umlaut becomes FC and the euro sign 80. The omega
  // has no byte there and becomes a question mark.
  const QList<QByteArray> values = {" Vendor:   " + QByteArray(71, 'N'), blankLead + "ab",
                                    blankLead + QByteArray(71, 'c'),     blankLead + QByteArray(71, 'c'),
                                    blankLead + "Z\xFCrich \x80 ?",      blankLead};
  // The loop takes both lists by the same index, so their sizes have to match first.
  ASSERT_EQ(header.size(), values.size());
  for (int i = 0; i < header.size(); ++i) {
    // Two characters in front, 82 inside and the closing star make 85. The 82 are the 11 of the
    // lead and the 71 of the text.
    EXPECT_EQ(header[i].size(), 85) << i;
    EXPECT_EQ(header[i], ";*" + values[i] + QByteArray(82 - values[i].size(), ' ') + '*') << i;
  }
  // The line after the six is a blank box line, so the block has not run on any further.
  EXPECT_EQ(lines(gsdFileBytes({}, vendor))[10], ";*" + QByteArray(82, ' ') + '*');
}

// The file cannot escape anything: the build's vendor must fit it as it is.
TEST(GsdHeader, TheBuildsVendorFitsTheFileUnchanged) {
  const TVendor_Identity& vendor = Vendor_Identity();
  // Accepts printable ASCII that fits on one box line, so nothing is replaced by a question mark
  // or wrapped.
  auto fits = [](const QString& text) {
    for (const QChar c : text)
      if (c.unicode() < 32 || c.unicode() > 126) return false;
    return text.size() <= 71;
  };
  EXPECT_TRUE(fits(vendor.Name));
  EXPECT_FALSE(vendor.Name.contains(u'"') || vendor.Name.contains(u'@'));
  for (const QString& line : vendor.Contact) EXPECT_TRUE(fits(line)) << line.toStdString();
}

const QString kGsdFilter = QStringLiteral("Generic Station Description (*.gsd)|*.gsd");
const QByteArray kParGen100In10Out =
    "<Par_Gen><PROFINET_NB_IN>10</PROFINET_NB_IN><PROFINET_NB_OUT>100</PROFINET_NB_OUT></Par_Gen>";

class GsdCommand : public testing::Test {
 protected:
  // Lists files alone, without folders, so a test can tell that nothing was written beside those
  // it made itself.
  QStringList filesInProject() const { return QDir(Project_Dir).entryList(QDir::Files); }

  TempProject project{kEthernetForms};
  MessageRecorder messages;
  FileDialogRecorder dialogs;
};

TEST_F(GsdCommand, WithoutParGenOnlyText1104IsShown) {
  Create_GSD_File();
  EXPECT_EQ(
      messages.onlyText(),
      QStringLiteral("Error! Please set the Set Communication Parameter before to create the GSD file"));
  EXPECT_EQ(messages.messages().front().kind, platform::MsgKind::Error);
  EXPECT_TRUE(dialogs.requests().empty());
}

TEST_F(GsdCommand, AParGenThatCannotBeParsedShowsTheReadersMessageAndWritesNothing) {
  // The closing tag of the inner element is missing, which makes the XML malformed.
  project.parGen("<Par_Gen><PROFINET_NB_IN>10</Par_Gen>");
  Create_GSD_File();
  // The text built with an empty reason is the fixed beginning of the message; the parser's own
  // reason may follow it.
  EXPECT_TRUE(messages.onlyText().startsWith(platform::cannotReadText(File_ParGen, {})));
  EXPECT_TRUE(dialogs.requests().empty());
  EXPECT_EQ(filesInProject(), QStringList{QStringLiteral("ParGen.xml")});
}

TEST_F(GsdCommand, TheDialogOpensInTheProjectAndGsdIsAddedUnlessTheNameEndsWithItInAnyCase) {
  project.parGen(kParGen100In10Out);
  const struct {
    const char* chosen;
    const char* written;
  } cases[] = {{"Plant.GSD", "Plant.GSD"}, {"plant", "plant.gsd"}, {"plant.gsd.bak", "plant.gsd.bak.gsd"}};
  // The suffix is added by the command, not by the dialog, which is asked for none.
  // "plant.gsd.bak" contains it but does not end with it, so it gets a second one.
  for (const auto& c : cases) {
    dialogs.answer(project.file(QString::fromLatin1(c.chosen)));
    Create_GSD_File();
    EXPECT_EQ(readFileBytes(project.file(QString::fromLatin1(c.written))),
              gsdFileBytes({100, 10}, Vendor_Identity()))
        << c.chosen;
  }
  EXPECT_TRUE(messages.messages().empty());
  // `ParGen.xml` and the three written files. "Plant.GSD" and "plant.gsd" count as two because the
  // file system tells case apart.
  EXPECT_EQ(filesInProject().size(), 4);
  for (const platform::FileDialogRequest& request : dialogs.requests()) {
    EXPECT_EQ(request.kind, platform::FileDialogKind::Save);
    EXPECT_EQ(request.initialFolder, Project_Dir);
    EXPECT_EQ(request.filter, kGsdFilter);
    EXPECT_EQ(request.fileName, QString());
    EXPECT_EQ(request.defaultSuffix, QString());
  }
}

TEST_F(GsdCommand, AnExistingFileIsReplacedOnlyAfterYesToText1103) {
  project.parGen(kParGen100In10Out);
  const QString path = project.file(QStringLiteral("plant.gsd"));
  writeFileBytes(path, "old");

  // Two ways to leave the old file alone: No to the question, and cancelling the dialog.
  // Cancelling asks nothing, so a single question is recorded after both calls.
  messages.answer(platform::MsgAnswer::No);
  dialogs.answer(path);
  Create_GSD_File();
  EXPECT_EQ(readFileBytes(path), "old");
  dialogs.cancel();
  Create_GSD_File();
  EXPECT_EQ(readFileBytes(path), "old");
  EXPECT_EQ(messages.texts(),
            QStringList{QStringLiteral("File already exists! Do you want to overwrite the file?")});
  EXPECT_EQ(messages.messages().front().buttons, platform::MsgButtons::YesNo);

  messages.answer(platform::MsgAnswer::Yes);
  dialogs.answer(path);
  Create_GSD_File();
  EXPECT_EQ(readFileBytes(path), gsdFileBytes({100, 10}, Vendor_Identity()));
}

TEST_F(GsdCommand, AFileThatCannotBeWrittenShowsThePathAndTheReason) {
  project.parGen(kParGen100In10Out);
  // The folder does not exist, so the file cannot be opened for writing.
  const QString path = project.file(QStringLiteral("no folder/plant.gsd"));
  dialogs.answer(path);
  Create_GSD_File();
  EXPECT_TRUE(messages.onlyText().startsWith(platform::cannotWriteText(path, {})))
      << messages.onlyText().toStdString();
  // Longer than the text with an empty reason, which shows that a reason was added.
  EXPECT_GT(messages.onlyText().size(), platform::cannotWriteText(path, {}).size());
  EXPECT_FALSE(QFileInfo::exists(path));
}

}  // namespace
