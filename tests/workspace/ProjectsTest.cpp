/*
 * Checks how projects are made and opened, through the dialogs and their effect on the global
 * project name, folder and file paths. Some tests go through the main window: they set run.user,
 * the user's part in the dialog, and then click the main button, since the dialog is over when
 * that click returns. Others call FormShow and press OK on the form directly, which leaves the
 * main window out. Folders are made before the dialog is shown, because showing it is what reads
 * the list.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include "ProgramRun.h"
#include "UComon.h"
#include "UNew_Project.h"
#include "UOpenConf.h"

using platform::ModalResult;

namespace {
// Holds a program run that is started anew for each test, so the folders and the open project of
// one test do not reach the next.
class Projects : public ::testing::Test {
 protected:
  void SetUp() override { run.start(); }

  void makeFolder(const QString& name) { ASSERT_TRUE(QDir(Projects_Dir).mkpath(name)); }
  TFNew_Project& newProject() { return run.form<TFNew_Project>(FormId::FNew_Project); }
  TFOpenConf& openConf() { return run.form<TFOpenConf>(FormId::FOpenConf); }
  // Shows the open dialog through the main window; the user picks nothing and presses OK.
  void openWithOk() {
    // The row is left as the dialog set it when shown, so this tests the preselection together
    // with OK.
    run.user = [this](platform::Form&) { openConf().Btn_OK->click(); };
    run.main().Btn_Click(run.main().Btn_Open);
  }

  ProgramRun run;
};
}  // namespace

TEST_F(Projects, NewProjectMakesItsFolderWithBinAndOpensIt) {
  // Set before the click below, which does not return until this has acted on the dialog.
  run.user = [this](platform::Form&) {
    newProject().E_New_Proj->setText(QStringLiteral("Plant A"));
    newProject().Btn_OK->click();
  };
  run.main().Btn_Click(run.main().Btn_New);

  const QString folder = Projects_Dir + QStringLiteral("/Plant A");
  EXPECT_EQ(newProject().modalResult(), ModalResult::Ok);
  EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/bin")).isDir());
  EXPECT_EQ(Project_Name, QStringLiteral("Plant A"));
  EXPECT_EQ(Project_Dir, folder);
  // The paths of the page files follow the project folder at once, though no such file exists yet.
  EXPECT_EQ(File_ParGen, folder + QStringLiteral("/ParGen.xml"));
  EXPECT_EQ(File_SNMP_Trap, folder + QStringLiteral("/SNMP_Trap.xml"));
  EXPECT_EQ(run.main().L_Name_Conf->text(), QStringLiteral("Opened Configuration of the Converter : "));
  EXPECT_EQ(run.main().L_Name_Conf_L2->text(), QStringLiteral("Plant A"));
  EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 0) << "no page file is made";
}

TEST_F(Projects, EnterInTheNameFieldIsOk) {
  newProject().FormShow();
  QTest::keyClicks(newProject().E_New_Proj, QStringLiteral("Typed"));
  // Return goes to the name field, not to the button, so OK has to be reached from there.
  QTest::keyClick(newProject().E_New_Proj, Qt::Key_Return);
  EXPECT_EQ(newProject().modalResult(), ModalResult::Ok);
  EXPECT_EQ(Project_Name, QStringLiteral("Typed"));
  EXPECT_TRUE(QFileInfo(Projects_Dir + QStringLiteral("/Typed/bin")).isDir());
}

TEST_F(Projects, NameThatIsNotOneFolderNameIsRefusedAndNothingIsMade) {
  // Listed beforehand and compared at the end, so that a folder made outside the projects folder,
  // as "../Outside" could be, is noticed too.
  const QStringList before = QDir(run.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
  // An empty name, names that climb or stay in place, both path separators, characters Windows
  // forbids in file names, control characters, and a final dot or blank, which Windows drops.
  for (const QString& name :
       {QString(), QStringLiteral("../Outside"), QStringLiteral(".."), QStringLiteral("."),
        QStringLiteral("a/b"), QStringLiteral("a\\b"), QStringLiteral("x:y"), QStringLiteral("what?"),
        QStringLiteral("a*b"), QStringLiteral("<p>"), QStringLiteral("a|b"), QStringLiteral("q\"t"),
        QStringLiteral("line\nbreak"), QStringLiteral("tab\t"), QStringLiteral("dot."),
        QStringLiteral("blank ")}) {
    SCOPED_TRACE(name.toStdString());
    // A new recorder for each name, so that onlyText() counts the messages of this name alone.
    MessageRecorder messages;
    newProject().FormShow();
    newProject().E_New_Proj->setText(name);
    newProject().Btn_OKClick();
    EXPECT_EQ(messages.onlyText(), QStringLiteral("Error! Name Project is not valid"));
    EXPECT_EQ(newProject().modalResult(), ModalResult::None) << "the dialog stays open";
  }
  EXPECT_EQ(QDir(Projects_Dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
  EXPECT_EQ(QDir(run.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
  EXPECT_EQ(Project_Dir, QString());
}

TEST_F(Projects, NameOfAnExistingFolderInAnyCaseIsRefused) {
  makeFolder(QStringLiteral("Plant"));
  MessageRecorder messages;
  newProject().FormShow();
  // On a file system that tells case apart, "PLANT" could be made beside "Plant", so the refusal
  // cannot rest on the making of the folder failing.
  newProject().E_New_Proj->setText(QStringLiteral("PLANT"));
  newProject().Btn_OKClick();
  EXPECT_EQ(messages.onlyText(),
            QStringLiteral("Error! Name project is not valid because directory already exists"));
  // The one entry, in its old spelling, shows that no second folder was made.
  EXPECT_EQ(QDir(Projects_Dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("Plant")});
  EXPECT_EQ(Project_Name, QString());
}

TEST_F(Projects, FolderThatCannotBeMadeIsReported) {
  // A plain file holds the name in another letter case. The message expected is neither the one
  // for an existing folder nor the one for a bad name, which writes "Project" with a capital.
  writeFileBytes(Projects_Dir + QStringLiteral("/taken"), "a file, not a folder");
  MessageRecorder messages;
  newProject().FormShow();
  newProject().E_New_Proj->setText(QStringLiteral("Taken"));
  newProject().Btn_OKClick();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Error! Name project is not valid"));
  EXPECT_EQ(Project_Dir, QString());
}

TEST_F(Projects, OpenDialogListsFoldersOnlyInSortedOrder) {
  // Made out of order, so that the sorted list cannot come from the order of making.
  for (const char* name : {"beta", "Alpha", "gamma"}) makeFolder(QString::fromLatin1(name));
  writeFileBytes(Projects_Dir + QStringLiteral("/a_file.xml"), "x");
  openConf().FormShow();
  const QStringList expected{QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("gamma")};
  EXPECT_EQ(openConf().SL, expected);
  // Stops on a wrong count, as item(2) is null in a shorter list.
  ASSERT_EQ(openConf().ListBox1->count(), 3);
  EXPECT_EQ(openConf().ListBox1->item(2)->text(), QStringLiteral("gamma"));
}

TEST_F(Projects, WithNoProjectOpenOkOpensTheFirstListedFolder) {
  // "Second" is made first, yet "First" must be opened: the first row goes by the sorted list.
  makeFolder(QStringLiteral("Second"));
  makeFolder(QStringLiteral("First"));
  openWithOk();
  EXPECT_EQ(openConf().ListBox1->currentRow(), 0);
  EXPECT_EQ(Project_Name, QStringLiteral("First"));
  EXPECT_EQ(Project_Dir, Projects_Dir + QStringLiteral("/First"));
  EXPECT_EQ(File_ModbusTCPM_SetAccess, Project_Dir + QStringLiteral("/ModbusTCPM_SetAccess.xml"));
  EXPECT_EQ(run.main().L_Name_Conf_L2->text(), QStringLiteral("First"));
}

TEST_F(Projects, OpenDialogPreselectsTheOpenProjectInAnyCase) {
  makeFolder(QStringLiteral("Alpha"));
  makeFolder(QStringLiteral("Beta"));
  Project_Dir = Projects_Dir + QStringLiteral("/BETA");  // as written by another letter case
  openConf().FormShow();
  // The list is Alpha, Beta, so "BETA" matches row 1; without a match on letter case alone the
  // wrong row would be chosen.
  EXPECT_EQ(openConf().ListBox1->currentRow(), 1);
  // The name is taken as the folder spells it, not as Project_Dir does.
  EXPECT_EQ(openConf().Name_Conf, QStringLiteral("Beta"));
  EXPECT_EQ(openConf().Search_Open_Conf(QStringLiteral("alpha")), 0);
  // A name that is not listed gives -1, which cannot be mistaken for row 0.
  EXPECT_EQ(openConf().Search_Open_Conf(QStringLiteral("Gamma")), -1);
}

TEST_F(Projects, ClickOnAnEntryChoosesIt) {
  makeFolder(QStringLiteral("One"));
  makeFolder(QStringLiteral("Two"));
  run.user = [this](platform::Form&) {
    // Row 1 is "Two"; with no project open, row 0 would be chosen without this step.
    openConf().ListBox1->setCurrentRow(1);
    openConf().Btn_OK->click();
  };
  run.main().Btn_Click(run.main().Btn_Open);
  EXPECT_EQ(Project_Name, QStringLiteral("Two"));
}

TEST_F(Projects, OkWithNothingToOpenKeepsTheOpenProject) {
  makeFolder(QStringLiteral("Current"));
  openWithOk();
  // The rest means something only with a project open, so the test stops here if there is none.
  ASSERT_EQ(Project_Name, QStringLiteral("Current"));

  // The folder goes while the dialog is open.
  run.user = [this](platform::Form&) {
    // The list was read when the dialog was shown, so the entry is still there and chosen while
    // its folder is gone.
    QDir(Projects_Dir + QStringLiteral("/Current")).removeRecursively();
    openConf().Btn_OK->click();
  };
  run.main().Btn_Click(run.main().Btn_Open);
  // OK was pressed, but the result is Cancel, and the name and folder keep their values.
  EXPECT_EQ(openConf().modalResult(), ModalResult::Cancel);
  EXPECT_EQ(Project_Name, QStringLiteral("Current"));
  EXPECT_EQ(Project_Dir, Projects_Dir + QStringLiteral("/Current"));

  // Now the list is empty: OK still opens nothing, though a name was chosen before.
  openWithOk();
  EXPECT_EQ(openConf().ListBox1->count(), 0);
  EXPECT_EQ(openConf().modalResult(), ModalResult::Cancel);
  EXPECT_EQ(Project_Name, QStringLiteral("Current"));
}

TEST_F(Projects, CancelChangesNothing) {
  makeFolder(QStringLiteral("Other"));
  run.user = [this](platform::Form&) { openConf().Btn_Cancel->click(); };
  run.main().Btn_Click(run.main().Btn_Open);
  run.user = [this](platform::Form&) {
    // A valid name, so that only Cancel can be the reason that no folder is made.
    newProject().E_New_Proj->setText(QStringLiteral("Never"));
    newProject().Btn_Cancel->click();
  };
  run.main().Btn_Click(run.main().Btn_New);
  // No project was open before, so the name of either dialog would show here if Cancel had let it
  // through.
  EXPECT_EQ(Project_Dir, QString());
  EXPECT_EQ(File_ParGen, QString());
  EXPECT_FALSE(QFileInfo::exists(Projects_Dir + QStringLiteral("/Never")));
  EXPECT_EQ(run.main().L_Name_Conf->text(), QStringLiteral("None Configuration Opened "));
}
