/*
 * Tests how the agent page file becomes a MIB module. Read_SNMP_Agent_Variables fills global
 * description lists and integer flags from the enabled rows, mibFileBytes turns such entries and a
 * vendor identity into the module's text, Write_MIB_File checks the names and writes the globals
 * to a file, and Create_MIB_File runs the whole path behind a save dialog. Expected modules are
 * compared byte for byte, and where smilint and the base modules are present the output is
 * compiled too.
 */
#include "EthernetForms.h"
#include "SNMP_Trap_File.h"
#include "USNMP_MIB.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "GeneratorTesting.h"

namespace {

// A fixed identity keeps the golden files independent of the one in the build. The contact varies
// because its number of lines decides where the quote closes.
TVendor_Identity vendor(const QStringList& contact) {
  TVendor_Identity v;
  v.Name = QStringLiteral("Veltanor");
  v.Contact = contact;
  v.SNMP_Enterprise = 54321;
  v.SNMP_Enterprise_Node = QStringLiteral("veltanor");
  return v;
}

// In TMIB_Entries the description and the flag with the same index belong together; a true flag
// stands for the type Int.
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
  // Without this check an expected file that gave no bytes would show up as a confusing difference
  // instead of being named.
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
  // The degree sign is the single byte B0 in this code page; UTF-8 would write C2 B0 and the
  // search would fail. mibFileBytes does not judge names: this description starts with a capital,
  // which Write_MIB_File refuses.
  const QByteArray bytes =
      mibFileBytes({{QStringLiteral("Temperatur\u00B0")}, {false}}, {}, vendor({QString()}));
  EXPECT_TRUE(bytes.contains("DESCRIPTION \"Temperatur\xB0\" ::= { bufferinval 1 }\r\n"));
  EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
  EXPECT_TRUE(bytes.endsWith("\r\nEND\r\n"));
}

// --- the agent page file ---

// Sets the lists as Read_SNMP_Agent_Variables leaves them.
void setLists(const TMIB_Entries& read, const TMIB_Entries& write) {
  // The flags are copied up to the length given, so flags behind it keep older values.
  MIB_Read_Desc = read.Desc;
  MIB_Write_Desc = write.Desc;
  for (size_t k = 0; k < read.Is_Int.size(); ++k) MIB_Read_Is_Int[k] = read.Is_Int[k];
  for (size_t k = 0; k < write.Is_Int.size(); ++k) MIB_Write_Is_Int[k] = write.Is_Int[k];
}

// temp/empty/level as Int/String/Int, a disabled row between them, "int" and "y" in lower case;
// write rows: setpoint enabled, one with no Enable. The attributes the MIB does not use are
// left out.
const QByteArray kPageFile = R"(<SNMP_Trap>
  <SNMP_Trap_Read>
    <row Enable="Y" Community_Name="public" Type="Int" Description="temp"/>
    <row Enable="N" Community_Name="public" Type="Int" Description="off"/>
    <row Enable="y" Community_Name="public" Type="String" Description=""/>
    <row Enable="Y" Community_Name="public" Type="int" Description="level"/>
  </SNMP_Trap_Read>
  <SNMP_Trap_Write>
    <row Enable="Y" Community_Name="private" Type="String" Description="setpoint"/>
    <row Community_Name="private" Type="Int" Description="noenable"/>
  </SNMP_Trap_Write>
</SNMP_Trap>
<!--SW_VERSION = 1.000-->
)";

class MibCommand : public testing::Test {
 protected:
  // The member project is already built when the constructor body runs, although it is declared
  // further down, so its folder can be used here.
  MibCommand() { File_SNMP_Trap = project.file(QStringLiteral("SNMP_Trap.xml")); }
  // The body runs before the members are destroyed, so the path is cleared while project still
  // exists.
  ~MibCommand() override { File_SNMP_Trap.clear(); }

  void pageFile(const QByteArray& xml) const { writeFileBytes(File_SNMP_Trap, xml); }
  QString target() const { return project.file(QStringLiteral("plant.mib")); }

  TempProject project{kEthernetForms};
  MessageRecorder messages;
  FileDialogRecorder dialogs;
};

TEST_F(MibCommand, EnabledRowsAreNumberedInFileOrderWithTheirIntFlags) {
  pageFile(kPageFile);
  // Entries left by an earlier run must be replaced, not added to.
  setLists({{"stale"}, {true}}, {{"stale"}, {true}});
  ASSERT_FALSE(Read_SNMP_Agent_Variables());
  // The disabled row leaves no gap: level is the fourth row and becomes entry 3. The "y" in the
  // third row enables it, unlike on the S7 and SNMP manager pages.
  EXPECT_EQ(MIB_Read_Desc, (QStringList{"temp", "", "level"}));
  EXPECT_EQ(mibReadEntries().Is_Int, (std::vector<bool>{true, false, true}));
  // The second write row has no Enable and is left out, so a missing Enable does not mean Y here.
  EXPECT_EQ(MIB_Write_Desc, QStringList{"setpoint"});
  EXPECT_EQ(mibWriteEntries().Is_Int, std::vector<bool>{false});
}

TEST_F(MibCommand, DescriptionsAreTakenAsTheyStandAndAMissingTypeIsNoInt) {
  // Case is ignored but spaces are not: " Int" is no integer type and " Y" does not enable, so the
  // third row is dropped. The second row has neither Type nor Description and still gives an
  // entry.
  pageFile(R"(<SNMP_Trap><SNMP_Trap_Read><row Enable="Y" Type=" Int" Description=" temp "/>)"
           R"(<row Enable="Y"/><row Enable=" Y" Type="Int" Description="x"/></SNMP_Trap_Read></SNMP_Trap>)");
  ASSERT_FALSE(Read_SNMP_Agent_Variables());
  EXPECT_EQ(MIB_Read_Desc, (QStringList{" temp ", ""}));
  EXPECT_EQ(mibReadEntries().Is_Int, (std::vector<bool>{false, false}));
  EXPECT_TRUE(MIB_Write_Desc.isEmpty());
}

TEST_F(MibCommand, AGroupGivesItsFirst256EnabledRows) {
  QByteArray rows;
  for (int r = 1; r <= 300; ++r)
    rows += "<row Enable=\"Y\" Type=\"Int\" Description=\"v" + QByteArray::number(r) + "\"/>";
  pageFile("<SNMP_Trap><SNMP_Trap_Write>" + rows + "</SNMP_Trap_Write></SNMP_Trap>");
  ASSERT_FALSE(Read_SNMP_Agent_Variables());
  EXPECT_TRUE(MIB_Read_Desc.isEmpty());
  // Asserted because last() needs a list that is not empty. Of the 300 rows, the 44 after v256 are
  // dropped.
  ASSERT_EQ(MIB_Write_Desc.size(), 256);
  EXPECT_EQ(MIB_Write_Desc.last(), QStringLiteral("v256"));
}

TEST_F(MibCommand, TheDialogOpensInTheProjectAndTheModuleIsWrittenFromThePageFile) {
  pageFile(kPageFile);
  // The answer is set first because the dialog opens inside Create_MIB_File.
  dialogs.answer(target());
  Create_MIB_File();
  EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u'|').toStdString();
  const platform::FileDialogRequest request = dialogs.onlyRequest();
  EXPECT_EQ(request.kind, platform::FileDialogKind::Save);
  EXPECT_EQ(request.initialFolder, Project_Dir);
  EXPECT_EQ(request.filter, QStringLiteral("Management Information Base (*.mib)|*.mib"));
  EXPECT_EQ(request.defaultSuffix, QStringLiteral("mib"));
  // The entries equal those of the first golden case, but the vendor here is the build's own, so
  // the expected file is another one.
  EXPECT_EQ(readFileBytes(target()), readFileBytes(testDataPath(QStringLiteral("MIB_build_vendor.mib"))));
}

TEST_F(MibCommand, WithoutAPageFileTheModuleHasNoVariablesAndCancelWritesNothing) {
  dialogs.cancel();
  Create_MIB_File();
  // This test creates no page file, so after the cancel the project folder must still be empty.
  EXPECT_TRUE(QDir(Project_Dir).isEmpty());

  dialogs.answer(target());
  Create_MIB_File();
  const QByteArray bytes = readFileBytes(target());
  // With no entries, bufferout follows bufferinval directly, and END follows trapsval.
  EXPECT_TRUE(bytes.contains(" bufferinval OBJECT IDENTIFIER::= { bufferin 9 }\r\nbufferout OBJECT"));
  EXPECT_TRUE(bytes.endsWith(" trapsval OBJECT IDENTIFIER::= { traps 1 }\r\nEND\r\n"));
}

TEST_F(MibCommand, AnExistingFileIsReplacedOnlyAfterYesToText1105) {
  pageFile(kPageFile);
  writeFileBytes(target(), "old");
  messages.answer(platform::MsgAnswer::No);
  dialogs.answer(target());
  Create_MIB_File();
  EXPECT_EQ(readFileBytes(target()), "old");
  EXPECT_EQ(messages.onlyText(), QStringLiteral("File already exists. Do you want to overwrite?"));
  EXPECT_EQ(messages.messages().front().buttons, platform::MsgButtons::YesNo);

  // This run sets no new answer and relies on the recorder to agree. The check for a single
  // message has to come before it, since the question is asked again.
  dialogs.answer(target());
  Create_MIB_File();
  EXPECT_EQ(readFileBytes(target()), readFileBytes(testDataPath(QStringLiteral("MIB_build_vendor.mib"))));
}

TEST_F(MibCommand, APageFileThatCannotBeReadIsShownAndNothingIsWritten) {
  // The XML breaks off inside a group. An absent page file means empty lists, but one that cannot
  // be parsed is an error, and no module is written from it.
  pageFile("<SNMP_Trap><SNMP_Trap_Read>");
  dialogs.answer(target());
  Create_MIB_File();
  EXPECT_TRUE(messages.onlyText().startsWith(platform::cannotReadText(File_SNMP_Trap, {})));
  EXPECT_FALSE(QFileInfo::exists(target()));
  EXPECT_TRUE(MIB_Read_Desc.isEmpty());
}

TEST_F(MibCommand, AFileThatCannotBeWrittenShowsThePathAndTheReason) {
  const QString path = project.file(QStringLiteral("no folder/plant.mib"));
  dialogs.answer(path);
  Create_MIB_File();
  // The reason is left empty so that the comparison covers the text up to it, not the wording of
  // the reason itself.
  EXPECT_TRUE(messages.onlyText().startsWith(platform::cannotWriteText(path, {})));
  EXPECT_FALSE(QFileInfo::exists(path));
}

// --- smilint ---

// What smilint prints at its default level for the module in `bytes`, with the public base
// modules on its path; nothing when smilint is not installed or the base modules are absent.
std::optional<QString> smilintOutput(const QByteArray& bytes) {
  const QString smilint = QStandardPaths::findExecutable(QStringLiteral("smilint"));
  if (smilint.isEmpty() || !corporaAbsence().empty()) return std::nullopt;
  QTemporaryDir dir;
  const QString module = dir.filePath(QStringLiteral("GATEWAY.mib"));
  writeFileBytes(module, bytes);
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("SMIPATH"), corporaPath(QStringLiteral("mib")));
  process.setProcessEnvironment(environment);
  // Standard error is merged in, so a complaint on either stream makes the result differ from an
  // empty text.
  process.setProcessChannelMode(QProcess::MergedChannels);
  // The machine's smi.conf may raise the level; 3 is smilint's own default.
  process.start(smilint, {QStringLiteral("-l"), QStringLiteral("3"), module});
  // A failed start or a run past 30 seconds gives a text and not nullopt, so the caller's
  // comparison fails instead of being skipped.
  if (!process.waitForFinished(30000)) return QStringLiteral("smilint did not finish");
  return QString::fromLocal8Bit(process.readAll());
}

// A macro, because GTEST_SKIP returns from the function it stands in, and that has to be the test
// body. Use it before the output is dereferenced.
#define SKIP_WITHOUT_SMILINT(output) \
  if (!output) GTEST_SKIP() << "smilint is not installed (Debian package smitools)"

// --- names ---

TEST_F(MibCommand, ADescriptionThatCannotNameItsObjectIsRefusedWithText1107AndNoFile) {
  const QString sixtyFour = QStringLiteral("v") + QString(63, u'x');
  // Names must be unique without regard to case, over read rows, write rows and the names the
  // module makes itself. An empty description is named by its number, so {"", "bufferinval1"}
  // collides with entry 1, whereas a lone "bufferinval2" has no rival. Other cases break the form:
  // a lower-case letter first, then letters and digits, 64 characters at the longest.
  const struct {
    TMIB_Entries read, write;
    QString refused;  // empty: written
  } cases[] = {
      {{{"data"}, {false}}, {}, "data"},
      {{{"", "bufferinval1"}, {false, false}}, {}, "bufferinval1"},
      {{{"bufferinval2"}, {false}}, {}, ""},  // no empty description makes that name
      {{{"temp"}, {false}}, {{"", "bufferoutval1"}, {false, false}}, "bufferoutval1"},
      {{{"trapval1"}, {false}}, {}, "trapval1"},
      {{}, {{"trapval1"}, {false}}, ""},  // write rows make no traps
      {{{"veltanor"}, {false}}, {}, "veltanor"},
      {{}, {{"bufferinblk8"}, {false}}, "bufferinblk8"},
      {{}, {{"enterprises"}, {false}}, "enterprises"},
      {{{sixtyFour}, {false}}, {}, ""},
      {{{sixtyFour + u'x'}, {false}}, {}, sixtyFour + u'x'},
      {{{"te\"mp"}, {false}}, {}, "te\"mp"},
      {{{"Temp"}, {false}}, {}, "Temp"},
      {{{"9lives"}, {false}}, {}, "9lives"},
      {{{"temp-1"}, {false}}, {}, "temp-1"},
      {{{"temp"}, {false}}, {{"tEmp"}, {false}}, "tEmp"},
      {{{"temp", "temp"}, {false, false}}, {}, "temp"},
  };
  for (const auto& c : cases) {
    // Write_MIB_File takes its entries from these globals, not from arguments.
    setLists(c.read, c.write);
    const platform::Error error = Write_MIB_File(target());
    if (c.refused.isEmpty()) {
      // The part after << runs when the expectation fails, so error holds a text when it is
      // dereferenced.
      EXPECT_FALSE(error) << error->toStdString();
      // What is accepted compiles.
      if (const std::optional<QString> output = smilintOutput(readFileBytes(target()))) {
        EXPECT_EQ(*output, QString()) << c.read.Desc.join(u',').toStdString();
      }
      // Removed so that a refused case later in the list can show that it created no file.
      EXPECT_TRUE(QFile::remove(target()));
      continue;
    }
    EXPECT_EQ(
        error,
        platform::Error(QStringLiteral("Error! This description cannot be used as a name in the MIB file: ") +
                        c.refused));
    EXPECT_FALSE(QFileInfo::exists(target())) << c.refused.toStdString();
  }
  // Placed last so that the name checks also run where the base modules are absent.
  SKIP_WITHOUT_CORPORA();  // then nothing accepted was compiled
}

// The build's identity is written into every module: it must fit where it stands.
TEST(MibVendor, TheBuildsIdentityFitsTheModule) {
  const TVendor_Identity& vendor = Vendor_Identity();
  // Accepts the characters from space to 7E except the double quote, which would end the quoted
  // text in the module early.
  const auto fits = [](const QString& text) {
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c >= u' ' && c < QChar(0x7F) && c != u'"'; });
  };
  EXPECT_TRUE(fits(vendor.Name));
  // With no contact lines the loop below would check nothing and pass.
  ASSERT_FALSE(vendor.Contact.isEmpty());
  for (const QString& line : vendor.Contact) EXPECT_TRUE(fits(line)) << line.toStdString();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[a-z][A-Za-z0-9]{0,63}$"))
                  .match(vendor.SNMP_Enterprise_Node)
                  .hasMatch());
  EXPECT_GT(vendor.SNMP_Enterprise, 0u);
  // The node is defined in the same module as these names, so it may not repeat one of them.
  for (const char* fixed : {"identity", "gateway", "application", "data", "traps", "trapsval", "enterprises"})
    EXPECT_NE(vendor.SNMP_Enterprise_Node, QLatin1StringView(fixed));
}

TEST(MibSmilint, EveryModuleTheTestsWritePassesWithoutAWord) {
  SKIP_WITHOUT_CORPORA();
  // The last module has an empty description in both lists; the three files have none among their
  // write rows.
  const QList<QByteArray> modules{
      readFileBytes(testDataPath(QStringLiteral("MIB_three_read_one_write.mib"))),
      readFileBytes(testDataPath(QStringLiteral("MIB_no_page_file.mib"))),
      readFileBytes(testDataPath(QStringLiteral("MIB_build_vendor.mib"))),
      mibFileBytes({{"temp", "", "level"}, {true, false, true}}, {{"", "setpoint"}, {true, false}},
                   Vendor_Identity()),
  };
  for (const QByteArray& module : modules) {
    const std::optional<QString> output = smilintOutput(module);
    SKIP_WITHOUT_SMILINT(output);
    EXPECT_EQ(*output, QString()) << module.left(200).toStdString();
  }
}

// The trap lines with the SYNTAX and MAX-ACCESS of a variable, and NOTIFICATION-TYPE not
// imported, stop the compiler at each trap; a public module of the same shape passes.
TEST(MibSmilint, TrapsWrittenAsVariablesFailWhereOursPass) {
  SKIP_WITHOUT_CORPORA();
  // If neither replacement found its text, the module would stay valid, and the missing "syntax
  // error" would make the test fail.
  QByteArray asVariables = readFileBytes(testDataPath(QStringLiteral("MIB_three_read_one_write.mib")));
  asVariables.replace("MODULE-IDENTITY,OBJECT-TYPE,NOTIFICATION-TYPE", "MODULE-IDENTITY,OBJECT-TYPE");
  asVariables.replace("trapval1 NOTIFICATION-TYPE STATUS",
                      "trapval1 NOTIFICATION-TYPE SYNTAX INTEGER MAX-ACCESS read-only STATUS");
  const std::optional<QString> output = smilintOutput(asVariables);
  SKIP_WITHOUT_SMILINT(output);
  EXPECT_TRUE(output->contains(QStringLiteral("syntax error"))) << output->toStdString();

  // A public module passes with the same setup, so the failure above comes from the changed lines
  // and not from the search path. The result can be dereferenced because smilint and the base
  // modules were already found for output.
  const std::optional<QString> publicModule =
      smilintOutput(readFileBytes(corporaPath(QStringLiteral("mib/NET-SNMP-PERIODIC-NOTIFY-MIB.txt"))));
  EXPECT_EQ(*publicModule, QString());
}

}  // namespace
