/*
 * Tests the making of the PROFINET XML file, from the communication settings to the file in the
 * chosen folder. `profinetSettings` fills gaps in the settings with defaults, `gsdmlFileBytes`
 * writes the XML, and `Save_GSDML_File` puts it on disk under the name composed by the file name
 * dialog. The bytes are compared with hand-written files and also given to xmllint, which must be
 * installed. The command tests run in a temporary project, with a manual clock for the date in the
 * name and with dialog and message answers set before each call.
 */
#include "EthernetForms.h"
#include "UProfinetXML.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <QDir>
#include <QFileInfo>

#include "Clock.h"
#include "GeneratorTesting.h"
#include "ParGenSettings.h"
#include "UProfinetFileName.h"
#include "XmlFile.h"

namespace {

// xmllint's verdict on the bytes: empty when well-formed, else its complaint.
QString xmllintComplaint(const QByteArray& bytes) {
  // The directory and the file in it are removed on return, so xmllint has to be done by then.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("GSDML.xml"));
  writeFileBytes(path, bytes);
  QProcess lint;
  lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
  // False also when the program could not be started or took too long. The text returned makes the
  // test fail, so a machine without xmllint cannot pass by accident.
  if (!lint.waitForFinished()) return QStringLiteral("xmllint did not run: ") + lint.errorString();
  // A crash has no meaningful exit code, so the way the process ended is checked as well.
  if (lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0) return {};
  return QString::fromLocal8Bit(lint.readAllStandardError());
}

// One set of settings and the hand-written file it must give.
struct GoldenCase {
  const char* parGen;  // null: no "ParGen.xml"
  const char* file;
};

class GsdmlGolden : public testing::TestWithParam<GoldenCase> {};

TEST_P(GsdmlGolden, FileMatchesTheHandWrittenFileByteForByteAndIsWellFormed) {
  const GoldenCase& c = GetParam();
  const TempProject project{kEthernetForms};
  // With a null pointer the project has no settings file, and the defaults have to be used for
  // everything.
  if (c.parGen) project.parGen(c.parGen);
  const QByteArray bytes = gsdmlFileBytes(profinetSettings(ParGenSettings()), Vendor_Identity());
  const QByteArray expected = readFileBytes(testDataPath(QString::fromLatin1(c.file)));
  // Without this a missing expected file would only show as a mismatch against no bytes.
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
  // Here a missing value or one that is no integer becomes 1438. "12 " fails because of its
  // trailing blank, while "$10" is read as hexadecimal 16 and "-1" is kept as it is. As the
  // lengths cross over, the 16 from `PROFINET_NB_IN` is the output length. A station of blanks
  // alone becomes "SERIAL"; the blank inside "plant 4" stays.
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
  const TempProject project{kEthernetForms};
  for (const Case& c : cases) {
    project.parGen(c.parGen);
    const TPROFINET_Settings settings = profinetSettings(ParGenSettings());
    EXPECT_EQ(settings.Input_Length, c.input) << c.parGen;
    EXPECT_EQ(settings.Output_Length, c.output) << c.parGen;
    EXPECT_EQ(settings.Station_Name, QString::fromUtf8(c.station)) << c.parGen;
  }
}

TEST(GsdmlFile, NamesWithMarkupCharactersAreEscapedSoTheFileStaysWellFormed) {
  TPROFINET_Settings settings;
  // Holds all five characters that XML has an entity for.
  settings.Station_Name = QStringLiteral("a\"b<&'>");
  TVendor_Identity vendor = Vendor_Identity();
  vendor.Name = QStringLiteral("V&W \"GmbH\"");
  const QByteArray bytes = gsdmlFileBytes(settings, vendor);
  // Checked by an outside tool before the project's own parser is used, so that a parser more
  // lenient than the standard cannot hide a mistake.
  ASSERT_EQ(xmllintComplaint(bytes), QString());

  const auto document = platform::parseXml(bytes);
  ASSERT_TRUE(document);
  // A well-formed document has a single root element, so the loop finds that one whatever stands
  // before or after it.
  const platform::XmlNode* root = nullptr;  // past the declaration and the comment
  for (const platform::XmlNode& node : document->nodes)
    if (node.isElement()) root = &node;
  ASSERT_TRUE(root);
  const platform::XmlNode* dap = root->child(u"ProfileBody")
                                     ->child(u"ApplicationProcess")
                                     ->child(u"DeviceAccessPointList")
                                     ->child(u"DeviceAccessPointItem");
  ASSERT_TRUE(dap);
  // The parser undoes the escaping, so equality with the original text shows that nothing was lost
  // or escaped twice.
  EXPECT_EQ(dap->attribute(u"ImplementationType"), settings.Station_Name);
  EXPECT_EQ(dap->attribute(u"DNS_CompatibleName"), settings.Station_Name);
  EXPECT_EQ(dap->child(u"ModuleInfo")->child(u"VendorName")->attribute(u"Value"), vendor.Name);
}

// The dialog is only the source of the name here; the tests set its user part and call its OK
// handler directly.
class GsdmlCommand : public testing::Test {
 protected:
  QStringList filesIn(const QString& folder) const { return QDir(folder).entryList(QDir::Files); }
  QString dialogName() const { return dialog->Name_File_XML; }

  TempProject project{kEthernetForms};
  MessageRecorder messages;
  FileDialogRecorder dialogs;
  platform::ScopedManualClock clock;
  // Made last, because members are initialized in the order they are declared and this one uses
  // the clock. The date has to be set before the dialog is constructed, which fixes it for the
  // name.
  std::unique_ptr<TFProfinetFileName> dialog = [this] {
    clock.setLocalNow(QDateTime(QDate(2026, 12, 24), QTime(9, 30)));
    auto made = std::make_unique<TFProfinetFileName>();
    made->ensureBuilt();  // the cases fill it without showing it
    return made;
  }();
};

// The name from the dialog goes into the folder chosen in the save dialog, whatever name was
// typed there; a user part that would lead out of that folder is refused before anything else.
TEST_F(GsdmlCommand, TheComposedNameIsWrittenIntoTheChosenFolder) {
  // A folder other than the project's shows that the file goes where the save dialog points,
  // although that dialog opens in the project.
  const QString other = project.file(QStringLiteral("other"));
  ASSERT_TRUE(QDir().mkdir(other));
  const struct {
    const char* user;
    const char* name;
  } cases[] = {
      {"", "GSDML-V2.25-Veltanor--20261224.xml"},
      {"_A", "GSDML-V2.25-Veltanor-_A-20261224.xml"},
      {"A", "GSDML-V2.25-Veltanor-_A-20261224.xml"},
      {" A ", "GSDML-V2.25-Veltanor-_ A -20261224.xml"},
  };
  for (const auto& c : cases) {
    dialog->E_XML_User->setText(QString::fromLatin1(c.user));
    dialog->Btn_OK_Click();
    const QString name = QString::fromLatin1(c.name);
    ASSERT_EQ(dialogName(), name);
    // Only the folder of this answer counts. "typed.xml" is dropped and the composed name takes
    // its place.
    dialogs.answer(other + QStringLiteral("/typed.xml"));
    Save_GSDML_File(name);
    const platform::FileDialogRequest request = dialogs.requests().back();
    EXPECT_EQ(request.kind, platform::FileDialogKind::Save);
    EXPECT_EQ(request.initialFolder, Project_Dir);
    // The pattern of the filter is the full name, not a wildcard, so the dialog lists no other XML
    // files.
    EXPECT_EQ(request.filter, QStringLiteral("PROFINET XML (*.xml)|") + name);
    EXPECT_EQ(request.fileName, name);
    // The project has no `ParGen.xml`, so the file must equal one made from default settings.
    EXPECT_EQ(readFileBytes(other + u'/' + name), gsdmlFileBytes({}, Vendor_Identity())) << c.user;
    // "_A" and "A" give the same name. A file left by the first would bring up the overwrite
    // question in the second, and the messages have to stay empty.
    QFile::remove(other + u'/' + name);
  }
  EXPECT_TRUE(messages.messages().empty());
  EXPECT_EQ(filesIn(other), QStringList());

  // The slash makes the name a path that leads out of the folder.
  dialog->E_XML_User->setText(QStringLiteral("../x"));
  dialog->Btn_OK_Click();
  Save_GSDML_File(dialogName());
  EXPECT_EQ(messages.onlyText(),
            platform::cannotWriteText(project.file(dialogName()),
                                      QStringLiteral("The name holds characters a file name cannot hold")));
  // Still one request for each earlier case: the name was refused before the save dialog opened.
  EXPECT_EQ(dialogs.requests().size(), std::size(cases));
  EXPECT_EQ(filesIn(Project_Dir), QStringList());
}

TEST_F(GsdmlCommand, AnExistingFileIsReplacedOnlyAfterYesToText4808) {
  const QString name = QStringLiteral("GSDML-V2.25-Veltanor--20261224.xml");
  const QString path = project.file(name);
  writeFileBytes(path, "old");

  // First No to the question, then a cancelled dialog. The old bytes stay both times, and only the
  // first call asks, so one text is recorded.
  messages.answer(platform::MsgAnswer::No);
  dialogs.answer(path);
  Save_GSDML_File(name);
  dialogs.cancel();
  Save_GSDML_File(name);
  EXPECT_EQ(readFileBytes(path), "old");
  EXPECT_EQ(messages.texts(),
            QStringList{QStringLiteral("File already exists! Do you want to overwrite the file?")});
  EXPECT_EQ(messages.messages().front().buttons, platform::MsgButtons::YesNo);

  // With Yes the old content is replaced as a whole, by a file made from default settings, since
  // the project has no `ParGen.xml`.
  messages.answer(platform::MsgAnswer::Yes);
  dialogs.answer(path);
  Save_GSDML_File(name);
  EXPECT_EQ(readFileBytes(path), gsdmlFileBytes({}, Vendor_Identity()));
}

TEST_F(GsdmlCommand, AParGenThatCannotBeParsedShowsTheReadersMessageAndWritesNothing) {
  // Neither element is closed, so the settings cannot be parsed.
  project.parGen("<Par_Gen><PROFINET_NB_IN>");
  const QString name = QStringLiteral("GSDML-V2.25-Veltanor--20261224.xml");
  // An answer is ready in case the save dialog opens. The test asks only that the reader's message
  // is shown and that no file joins `ParGen.xml`, not which of the two steps comes first.
  dialogs.answer(project.file(name));
  Save_GSDML_File(name);
  EXPECT_TRUE(messages.onlyText().startsWith(platform::cannotReadText(File_ParGen, {})))
      << messages.onlyText().toStdString();
  EXPECT_EQ(filesIn(Project_Dir), QStringList{QStringLiteral("ParGen.xml")});
}

}  // namespace
