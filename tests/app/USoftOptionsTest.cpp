/*
 * Exercises the options dialog: the paged list of languages with their flags, the ticks that
 * depend on one another, the language switch and the update check on demand. Each test starts the
 * program in a temporary folder, puts language files or option globals in place and then calls
 * FormShow, which reads both. Ticks and the chosen language reach the globals at OK, while a
 * language switch changes the texts of the forms at once. The update checks talk to a local
 * version server whose address is set through setVersionPageForTests.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

#include "ProgramRun.h"
#include "UAbout.h"
#include "UComon.h"
#include "UNew_Project.h"
#include "USoftOptions.h"

using platform::ModalResult;

namespace {
class Options : public ::testing::Test {
 protected:
  void SetUp() override { run.start(); }
  // The address set for tests outlives the fixture, so it is taken back here, where it also
  // happens after a failed assertion.
  void TearDown() override { setVersionPageForTests({}); }

  TFSoftOptions& options() { return run.form<TFSoftOptions>(FormId::FSoftOptions); }
  // A file without lines is enough for a language to be listed; lines are needed just where a test
  // looks at the switched texts.
  void language(const QString& name, const QByteArray& lines = {}) {
    writeFileBytes(Language_Dir + u'/' + name + QStringLiteral(".lng"), lines);
  }
  // Writes BMP data whatever the file name says. The size of 16 by 12 lets a test recognise this
  // picture in a flag slot.
  void picture(const QString& fileName) {
    QImage image(16, 12, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(Language_Dir + u'/' + fileName, "BMP"));
  }
  QStringList shownSlotLabels() {
    QStringList labels;
    // isHidden() tells the label's own state, so it gives the right answer even when the dialog
    // itself is not on the screen, where isVisible() would be false throughout.
    for (QLabel* label : options().L_L)
      if (!label->isHidden()) labels << label->text();
    return labels;
  }

  ProgramRun run;
};

// The byte pair \xc2\xb6 marks both ends of a text whose outer blanks count: "Sprache : " keeps
// its last blank and becomes "Sprache : Deutsch". When adding lines, mind that a \x escape runs on
// over following hex digits, so a text that begins with 0-9 or A-F needs a new literal after the
// escape.
const QByteArray kDeutsch =
    "\xef\xbb\xbf"  // UTF-8
    "STR15 = Neue Konfiguration\r\n"
    "STR100 = Neue Konfiguration anlegen\r\n"
    "STR300 = Einstellungen\r\n"
    "STR304 = \xc2\xb6Sprache : \xc2\xb6\r\n"
    "STR305 = \xc2\xb6Seite \xc2\xb6\r\n"
    "STR306 = \xc2\xb6 von \xc2\xb6\r\n";
}  // namespace

TEST_F(Options, ThirteenLanguagesMakeThreePages) {
  // The names come unsorted and in mixed case, since a plain character sort would put the capitals
  // first. With six slots to a page, 13 names fill 6 + 6 + 1, which makes three pages.
  for (const char* name : {"M", "b", "C", "d", "E", "f", "G", "h", "I", "j", "K", "l", "A"})
    language(QString::fromLatin1(name));
  TFSoftOptions& o = options();
  o.FormShow();
  EXPECT_EQ(o.SL_Languages.size(), 13);
  EXPECT_EQ(shownSlotLabels(), QStringLiteral("A b C d E f").split(u' '));
  EXPECT_EQ(o.L_Page_Lang->text(), QStringLiteral("Page 1 / 3"));
  EXPECT_TRUE(o.Btn_Prev->isHidden());
  EXPECT_FALSE(o.Btn_Next->isHidden());

  o.Btn_Next->click();
  EXPECT_EQ(shownSlotLabels(), QStringLiteral("G h I j K l").split(u' '));
  EXPECT_FALSE(o.Btn_Prev->isHidden());
  o.Btn_Next->click();
  EXPECT_EQ(shownSlotLabels(), QStringList{QStringLiteral("M")});
  EXPECT_EQ(o.L_Page_Lang->text(), QStringLiteral("Page 3 / 3"));
  EXPECT_TRUE(o.Btn_Next->isHidden());
  // The handler is called directly because the button is hidden by now; its argument tells the
  // direction.
  o.Btn_NextClick(o.Btn_Next);  // past the last page: stays
  EXPECT_EQ(o.Show_Page, 3);
  // One step more than there are pages to go back: 3 to 2, 2 to 1, then 1 stays 1.
  for (int i = 0; i < 3; ++i) o.Btn_NextClick(o.Btn_Prev);
  EXPECT_EQ(o.Show_Page, 1);
  EXPECT_EQ(o.L_Sel_Lang->text(), QStringLiteral("Selected Language : English"));
}

TEST_F(Options, NoLanguageFileShowsNoSlotOnPageOneOfZero) {
  writeFileBytes(Language_Dir + QStringLiteral("/readme.txt"), "not a language");
  options().FormShow();
  EXPECT_EQ(shownSlotLabels(), QStringList());
  // The count of pages is 0 while Show_Page still starts at 1, and the click below must not move
  // it.
  EXPECT_EQ(options().L_Page_Lang->text(), QStringLiteral("Page 1 / 0"));
  EXPECT_FALSE(options().Btn_Next->isHidden());
  options().Btn_Next->click();
  EXPECT_EQ(options().Show_Page, 1);
}

TEST_F(Options, OnlyPlainWritableFilesAreLanguages) {
  language(QStringLiteral("Open"));
  // A name with a leading dot is a hidden file on Unix, which a default QDir listing leaves out;
  // it has to be listed here.
  language(QStringLiteral(".Hidden"));
  language(QStringLiteral("Locked"));
  ASSERT_TRUE(
      QFile::setPermissions(Language_Dir + QStringLiteral("/Locked.lng"),
                            QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
  ASSERT_TRUE(QDir(Language_Dir).mkdir(QStringLiteral("Folder.lng")));
#ifdef Q_OS_UNIX
  // Opening a named pipe to read waits until something opens it to write, so taking this entry for
  // a language file could hang the dialog.
  ASSERT_EQ(mkfifo(QFile::encodeName(Language_Dir + QStringLiteral("/Pipe.lng")).constData(), 0644), 0);
#endif
  options().FormShow();
  EXPECT_EQ(options().SL_Languages, (QStringList{QStringLiteral(".Hidden.lng"), QStringLiteral("Open.lng")}));
}

TEST_F(Options, FlagIsTheLanguagesPictureElseTheDefaultFlagElseNone) {
  language(QStringLiteral("Deutsch"));
  language(QStringLiteral("English"));
  language(QStringLiteral("Italiano"));
  picture(QStringLiteral("deutsch.BMP"));  // found in any letter case
  options().FormShow();
  // Slots follow the sorted names: 0 is Deutsch, 1 English, 2 Italiano.
  EXPECT_FALSE(options().I_L[0]->isHidden());
  EXPECT_TRUE(options().I_L[1]->isHidden()) << "no flag and no default flag";
  EXPECT_FALSE(options().L_L[1]->isHidden()) << "the label stays";

  picture(QStringLiteral("DefaultFlag.bmp"));
  writeFileBytes(Language_Dir + QStringLiteral("/Italiano.bmp"), "not a picture");
  // Pictures are looked up again at each showing, so the default flag added since the first one is
  // found now.
  options().FormShow();
  EXPECT_FALSE(options().I_L[1]->isHidden());
  EXPECT_FALSE(options().I_L[2]->isHidden()) << "a broken flag gives the default flag";
  EXPECT_EQ(options().I_L[2]->pixmap().size(), QSize(16, 12));
}

TEST_F(Options, DependentControlsFollowTheTicksAndADisabledUpdateKeepsItsTick) {
  Opt_Enable_Internet = false;
  Opt_Enable_Update = true;
  TFSoftOptions& o = options();
  o.FormShow();
  EXPECT_FALSE(o.CB_Update->isEnabled());
  EXPECT_TRUE(o.CB_Update->isChecked());
  EXPECT_FALSE(o.Btn_Check_Update->isEnabled());

  // setChecked() emits toggled() but not clicked(), so the dependent controls must hang on
  // toggled() to follow a change made by code.
  o.CB_En_Con->setChecked(true);  // from code, like a click
  EXPECT_TRUE(o.CB_Update->isEnabled());
  EXPECT_TRUE(o.Btn_Check_Update->isEnabled());
  o.CB_Update->setChecked(false);
  EXPECT_FALSE(o.Btn_Check_Update->isEnabled());
  o.CB_Update->setChecked(true);
  // CB_Update is disabled again but stays ticked, which is why Opt_Enable_Update is still true
  // after OK although the connection is off.
  o.CB_En_Con->setChecked(false);
  EXPECT_FALSE(o.CB_Update->isEnabled());
  EXPECT_FALSE(o.Btn_Check_Update->isEnabled());

  o.CB_Soft_Set_Jump_Table->setChecked(true);
  o.Btn_OK->click();
  EXPECT_EQ(o.modalResult(), ModalResult::Ok);
  EXPECT_FALSE(Opt_Enable_Internet);
  EXPECT_TRUE(Opt_Enable_Update);
  EXPECT_TRUE(Opt_Jump_Field_Tables);
  EXPECT_FALSE(Opt_Double_Click_Auto_Size);
}

TEST_F(Options, FormShowTicksTheBoxesFromTheOptions) {
  Opt_Enable_Internet = true;
  Opt_Enable_Update = true;
  Opt_Double_Click_Auto_Size = true;
  options().FormShow();
  EXPECT_TRUE(options().CB_Update->isEnabled());
  EXPECT_TRUE(options().Btn_Check_Update->isEnabled());
  EXPECT_TRUE(options().CB_DoubleClick_Auto_Size->isChecked());
  EXPECT_FALSE(options().CB_Soft_Set_Jump_Table->isChecked());
  EXPECT_EQ(options().PC_Options->currentWidget(), options().TS_Language);
  EXPECT_TRUE(options().LL_Check_Update->isHidden());
}

TEST_F(Options, LanguageSwitchIsInForceAtOnceAndRecordedOnlyOnOk) {
  // Six names that sort before "Deutsch" fill the first page, so that it comes into slot 0 of page
  // 2.
  for (const char* name : {"A1", "A2", "A3", "A4", "A5", "A6"}) language(QString::fromLatin1(name));
  language(QStringLiteral("Deutsch"), kDeutsch);
  // Both shown before the switch: one follows it, the other keeps its fixed texts.
  run.form<TFNew_Project>(FormId::FNew_Project).ensureBuilt();
  run.form<TFAbout>(FormId::FAbout).ensureBuilt();
  TFSoftOptions& o = options();
  o.FormShow();
  o.Btn_Next->click();
  ASSERT_EQ(o.L_L[0]->text(), QStringLiteral("Deutsch"));

  MessageRecorder messages;
  // This No serves the next question; the later clicks on a language get the recorder's default
  // answer, Yes.
  messages.answer(platform::MsgAnswer::No);
  o.LangClick(o.I_L[0]);
  EXPECT_EQ(messages.onlyText(),
            QStringLiteral("Do you want to change the Language from English to Deutsch?"));
  EXPECT_EQ(run.main().Btn_New->text(), QStringLiteral("New Configuration"));

  messages.clear();
  o.LangClick(o.L_L[0]);
  EXPECT_EQ(messages.onlyText(),
            QStringLiteral("Do you want to change the Language from English to Deutsch?"));
  EXPECT_EQ(run.main().Btn_New->text(), QStringLiteral("Neue Konfiguration"));
  EXPECT_EQ(run.form<TFNew_Project>(FormId::FNew_Project).windowTitle(),
            QStringLiteral("Neue Konfiguration anlegen"));
  EXPECT_EQ(o.windowTitle(), QStringLiteral("Einstellungen"));
  EXPECT_EQ(o.L_Sel_Lang->text(), QStringLiteral("Sprache : Deutsch"));
  EXPECT_EQ(o.L_Page_Lang->text(), QStringLiteral("Seite 2 von 2"));
  // The about box was built before the switch as well, but keeps its start-up texts.
  EXPECT_EQ(run.form<TFAbout>(FormId::FAbout).Label6->text(), QStringLiteral("Software Code : "));
  EXPECT_EQ(Language_Name, QStringLiteral("English")) << "not recorded before OK";

  o.Btn_Cancel->click();
  EXPECT_EQ(Language_Name, QStringLiteral("English"));
  EXPECT_EQ(run.main().Btn_New->text(), QStringLiteral("Neue Konfiguration")) << "the texts stay switched";

  o.FormShow();
  // Cancel left Language_Name at English, and a new showing starts from that recorded name even
  // though the forms are showing German texts.
  EXPECT_EQ(o.Language_In_Use, QStringLiteral("English"));
  o.Btn_Next->click();
  messages.clear();
  o.LangClick(o.L_L[0]);
  o.Btn_OK->click();
  EXPECT_EQ(Language_Name, QStringLiteral("Deutsch"));
}

TEST_F(Options, ChoosingTheLanguageInUseStillAsksAndReloads) {
  language(QStringLiteral("English"), "STR15 = Fresh Configuration\r\n");
  MessageRecorder messages;
  options().FormShow();
  // The answer is Yes by default, and the file is read again although its language is already in
  // use: the button takes the new STR15.
  options().LangClick(options().L_L[0]);
  EXPECT_EQ(messages.onlyText(),
            QStringLiteral("Do you want to change the Language from English to English?"));
  EXPECT_EQ(run.main().Btn_New->text(), QStringLiteral("Fresh Configuration"));
}

TEST_F(Options, CheckOnDemandShowsTheLinkOrNoUpdate) {
  VersionServer server("VER. 1.009");
  setVersionPageForTests(server.url());
  options().FormShow();
  // Calling the handler runs the check whatever the enabled state of the button, as click() does
  // nothing on a disabled one.
  options().Btn_Check_UpdateClick();
  EXPECT_FALSE(options().LL_Check_Update->isHidden());
  EXPECT_EQ(options().LL_Check_Update->text(),
            QStringLiteral("<a href=\"https://www.example.com/download#HD52R23\">"
                           "New Version Available. Click Here for more Details</a>"));
  // The same page with 1.008 offers no update, so 1.009 above counted as newer than the running
  // program.
  server.setReply("VER. 1.008");
  options().Btn_Check_UpdateClick();
  EXPECT_EQ(options().LL_Check_Update->text(), QStringLiteral("No Update Available"));
}
