/*
 * Checks how the XML settings file is read into global settings and written back from them. The
 * fixture points Exe_Dir at its own temporary folder and fills the globals with stale values, so a
 * value that a read fails to set shows up. Tests then store XML there, call readSettingsFile and
 * compare the globals, or set the globals, call writeSettingsFile and look at the bytes. A missing
 * group or leaf falls back on its own, while an unacceptable document resets everything.
 */
#include <gtest/gtest.h>

#include "SettingsFile.h"
#include "TestSupport.h"
#include "UComon.h"

namespace {
struct Values {
  QString project, ip, language;
  bool internet, update, jump, autoSize;
};

// The braces fill Values by position, so this order must match its members; two swapped flags
// would still compile, as all four are bool.
Values current() {
  return {
      Project_Name,          Last_IP_Address,           Language_Name, Opt_Enable_Internet, Opt_Enable_Update,
      Opt_Jump_Field_Tables, Opt_Double_Click_Auto_Size};
}

void expectValues(const Values& v, const Values& expected) {
  EXPECT_EQ(v.project, expected.project);
  EXPECT_EQ(v.ip, expected.ip);
  EXPECT_EQ(v.language, expected.language);
  EXPECT_EQ(v.internet, expected.internet);
  EXPECT_EQ(v.update, expected.update);
  EXPECT_EQ(v.jump, expected.jump);
  EXPECT_EQ(v.autoSize, expected.autoSize);
}

const Values kDefaults{
    QString(), QStringLiteral("192.168.2.205"), QStringLiteral("English"), false, false, false, false};

const QByteArray kFull =
    "<Conf_Settings><lastproj><projectname>Plant A</projectname></lastproj>"
    "<lastipadd><ipaddress>10.1.2.3</ipaddress></lastipadd><lastlang><language>Deutsch</language></lastlang>"
    "<lastinternet><enable_internet>1</enable_internet><enable_update>1</enable_update>"
    "<enable_jump_field_tables>1</enable_jump_field_tables><Double_Click_Auto_Size>1</Double_Click_Auto_Size>"
    "</lastinternet></Conf_Settings>";

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    Exe_Dir = base.path();
    // Values a previous read would leave, so that each case shows what it sets.
    Project_Name = QStringLiteral("stale");
    Last_IP_Address = QStringLiteral("stale");
    Language_Name = QStringLiteral("stale");
    // True is the opposite of the flags' default, so a flag the reader leaves alone cannot pass
    // for one reset to false.
    Opt_Enable_Internet = Opt_Enable_Update = Opt_Jump_Field_Tables = Opt_Double_Click_Auto_Size = true;
  }
  void read(const QByteArray& bytes) {
    writeFileBytes(base.file(QStringLiteral("Veltanor.xml")), bytes);
    readSettingsFile();
  }
  TempBaseDir base;
};
}  // namespace

TEST_F(SettingsFile, MissingFileGivesTheDefaults) {
  readSettingsFile();
  expectValues(current(), kDefaults);
}

TEST_F(SettingsFile, EveryValueIsReadFromItsGroup) {
  read(kFull);
  expectValues(current(), {QStringLiteral("Plant A"), QStringLiteral("10.1.2.3"), QStringLiteral("Deutsch"),
                           true, true, true, true});
}

// Rejection is all or nothing: half of kFull still holds complete project, address and language
// groups, yet none of their values may survive.
TEST_F(SettingsFile, FileThatIsNotARootFirstDocumentGivesTheDefaults) {
  const QByteArray cases[] = {
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + kFull,  // the declaration is the first node
      "<!-- saved -->" + kFull,                              // so is a comment
      kFull.left(kFull.size() / 2),                          // not well-formed
      "",
      "\xff\xfe\x00garbage",
  };
  for (const QByteArray& bytes : cases) {
    // The loop stays within one fixture, so the stale values are restored by hand; otherwise
    // defaults left by the previous case would hide a read that sets nothing.
    SetUp();
    read(bytes);
    SCOPED_TRACE(bytes.toStdString());
    expectValues(current(), kDefaults);
  }
}

// The text must be exactly "1"; even " 1" with a leading blank counts as false.
TEST_F(SettingsFile, FlagIsTrueOnlyForOne) {
  read(
      "<Conf_Settings><lastinternet><enable_internet>true</enable_internet><enable_update>yes</enable_update>"
      "<enable_jump_field_tables> "
      "1</enable_jump_field_tables><Double_Click_Auto_Size>1</Double_Click_Auto_Size>"
      "</lastinternet></Conf_Settings>");
  EXPECT_FALSE(Opt_Enable_Internet);
  EXPECT_FALSE(Opt_Enable_Update);
  EXPECT_FALSE(Opt_Jump_Field_Tables);
  EXPECT_TRUE(Opt_Double_Click_Auto_Size);
}

// Here lastipadd exists but has no ipaddress leaf, so the address takes its default, and the
// absent lastinternet group turns the four flags false, while P1 and Italiano are kept.
TEST_F(SettingsFile, MissingGroupOrLeafGivesOnlyItsDefaults) {
  read(
      "<Conf_Settings><lastproj><projectname>P1</projectname></lastproj>"
      "<lastipadd><address>10.0.0.9</address></lastipadd><lastlang><language>Italiano</language></lastlang>"
      "</Conf_Settings>");
  expectValues(current(), {QStringLiteral("P1"), QStringLiteral("192.168.2.205"), QStringLiteral("Italiano"),
                           false, false, false, false});
}

TEST_F(SettingsFile, ElementNamesAreCaseSensitive) {
  read("<Conf_Settings><LastProj><projectname>P1</projectname></LastProj></Conf_Settings>");
  EXPECT_EQ(Project_Name, QString());
}

// An element that is present but empty, in either notation, counts as a given value, so the
// address does not become 192.168.2.205.
TEST_F(SettingsFile, EmptyValueIsEmptyNotTheDefault) {
  read(
      "<Conf_Settings><lastproj><projectname/></lastproj><lastipadd><ipaddress></ipaddress></lastipadd>"
      "</Conf_Settings>");
  EXPECT_EQ(Project_Name, QString());
  EXPECT_EQ(Last_IP_Address, QString());
}

// One name feeds both settings to show their different fallbacks: no project, but English as
// language. Separators, a colon, a control character or a trailing point disqualify a name.
TEST_F(SettingsFile, NameThatLeadsOutOfItsFolderCountsAsMissing) {
  for (const char* name : {"../outside", "..", "a/b", "a\\b", "x:y", "tab\there", "dot."}) {
    SCOPED_TRACE(name);
    read("<Conf_Settings><lastproj><projectname>" + QByteArray(name) +
         "</projectname></lastproj><lastlang><language>" + QByteArray(name) +
         "</language></lastlang></Conf_Settings>");
    EXPECT_EQ(Project_Name, QString());
    EXPECT_EQ(Language_Name, QStringLiteral("English"));
  }
}

// Whole bytes are compared, so the missing line breaks and the 1 or 0 of a flag are fixed too. No
// XML declaration may be written, since readSettingsFile gives just the defaults for a document
// that starts with one.
TEST_F(SettingsFile, WrittenFileHoldsExactlyTheSettingsInOrder) {
  Project_Name = QStringLiteral("Plant & Co");
  Last_IP_Address = QStringLiteral("10.1.2.3");
  Language_Name = QStringLiteral("Deutsch");
  Opt_Enable_Internet = true;
  Opt_Enable_Update = false;
  Opt_Jump_Field_Tables = true;
  Opt_Double_Click_Auto_Size = false;
  ASSERT_TRUE(writeSettingsFile());
  EXPECT_EQ(readFileBytes(base.file(QStringLiteral("Veltanor.xml"))),
            QByteArray("<Conf_Settings><lastproj><projectname>Plant &amp; Co</projectname></lastproj>"
                       "<lastipadd><ipaddress>10.1.2.3</ipaddress></lastipadd>"
                       "<lastlang><language>Deutsch</language></lastlang>"
                       "<lastinternet><enable_internet>1</enable_internet><enable_update>0</enable_update>"
                       "<enable_jump_field_tables>1</enable_jump_field_tables>"
                       "<Double_Click_Auto_Size>0</Double_Click_Auto_Size></lastinternet></Conf_Settings>"));
}

TEST_F(SettingsFile, WrittenValuesReadBackUnchanged) {
  read(kFull);
  const Values written = current();
  Project_Name.clear();  // no project is remembered as no project
  ASSERT_TRUE(writeSettingsFile());
  // Overwrites the globals but keeps the folder and its file, so the values compared below must
  // come from the file.
  SetUp();
  readSettingsFile();
  expectValues(current(), {QString(), written.ip, written.language, true, true, true, true});
}
