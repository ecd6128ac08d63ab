/*
 * Runs the new-project dialog against a temporary folder tree, once through the main window and
 * otherwise by driving the form directly. An accepted name must give a folder with a bin subfolder
 * and move the global project name and folder to it; a refused one must give a single message and
 * leave the globals empty. The tests that drive the form call FormShow before they enter the name,
 * and where a message is expected its recorder exists before OK.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include "ProjectsTesting.h"
#include "SNMP_Trap_File.h"

using platform::ModalResult;

TEST_F(Projects, NewProjectMakesItsFolderWithBinAndOpensIt) {
  // The callback plays the user while the modal dialog is up, so it has to be set before Btn_Click
  // opens the dialog.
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
  EXPECT_EQ(File_ParGen, folder + QStringLiteral("/ParGen.xml"));
  EXPECT_EQ(File_SNMP_Trap, folder + QStringLiteral("/SNMP_Trap.xml"));
  EXPECT_EQ(run.main().L_Name_Conf->text(), QStringLiteral("Opened Configuration of the Converter : "));
  EXPECT_EQ(run.main().L_Name_Conf_L2->text(), QStringLiteral("Plant A"));
  EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 0) << "no page file is made";
}

TEST_F(Projects, EnterInTheNameFieldIsOk) {
  newProject().FormShow();
  QTest::keyClicks(newProject().E_New_Proj, QStringLiteral("Typed"));
  QTest::keyClick(newProject().E_New_Proj, Qt::Key_Return);
  EXPECT_EQ(newProject().modalResult(), ModalResult::Ok);
  EXPECT_EQ(Project_Name, QStringLiteral("Typed"));
  EXPECT_TRUE(QFileInfo(Projects_Dir + QStringLiteral("/Typed/bin")).isDir());
}

TEST_F(Projects, NameThatIsNotOneFolderNameIsRefusedAndNothingIsMade) {
  const QStringList before = QDir(run.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
  // The list holds the empty name, path steps, separators, characters that Windows forbids in file
  // names, control characters, and a trailing dot or blank, which Windows drops from a name.
  for (const QString& name :
       {QString(), QStringLiteral("../Outside"), QStringLiteral(".."), QStringLiteral("."),
        QStringLiteral("a/b"), QStringLiteral("a\\b"), QStringLiteral("x:y"), QStringLiteral("what?"),
        QStringLiteral("a*b"), QStringLiteral("<p>"), QStringLiteral("a|b"), QStringLiteral("q\"t"),
        QStringLiteral("line\nbreak"), QStringLiteral("tab\t"), QStringLiteral("dot."),
        QStringLiteral("blank ")}) {
    SCOPED_TRACE(name.toStdString());
    // A fresh recorder for each name, because onlyText() expects exactly one message and would
    // otherwise also see those of the earlier names.
    MessageRecorder messages;
    newProject().FormShow();
    newProject().E_New_Proj->setText(name);
    newProject().Btn_OKClick();
    EXPECT_EQ(messages.onlyText(), QStringLiteral("Error! Name Project is not valid"));
    EXPECT_EQ(newProject().modalResult(), ModalResult::None) << "the dialog stays open";
  }
  EXPECT_EQ(QDir(Projects_Dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
  // The parent folder is compared too: "../Outside" would land beside Projects_Dir, where the
  // check above cannot see it.
  EXPECT_EQ(QDir(run.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
  EXPECT_EQ(Project_Dir, QString());
}

TEST_F(Projects, NameOfAnExistingFolderInAnyCaseIsRefused) {
  makeFolder(QStringLiteral("Plant"));
  MessageRecorder messages;
  newProject().FormShow();
  // On a file system that tells cases apart, making "PLANT" beside "Plant" would succeed, so the
  // refusal must come from a comparison that ignores case.
  newProject().E_New_Proj->setText(QStringLiteral("PLANT"));
  newProject().Btn_OKClick();
  EXPECT_EQ(messages.onlyText(),
            QStringLiteral("Error! Name project is not valid because directory already exists"));
  EXPECT_EQ(QDir(Projects_Dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("Plant")});
  EXPECT_EQ(Project_Name, QString());
}

TEST_F(Projects, FolderThatCannotBeMadeIsReported) {
  writeFileBytes(Projects_Dir + QStringLiteral("/taken"), "a file, not a folder");
  MessageRecorder messages;
  newProject().FormShow();
  newProject().E_New_Proj->setText(QStringLiteral("Taken"));
  newProject().Btn_OKClick();
  // This text differs from the bad-name message just in the small p of "project", and from the
  // existing-folder message in giving no reason, so the exact string tells which refusal ran.
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Error! Name project is not valid"));
  EXPECT_EQ(Project_Dir, QString());
}
