/*
 * Checks how the open-project dialog lists the folders of Projects_Dir, which entry it preselects,
 * and what OK and Cancel do to the global project name and folder. The folders are made before the
 * dialog is shown, since FormShow fills the list from disk. Tests through the main window set
 * run.user first and then press the button; the others call FormShow and read the form's fields.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "Modbus_File.h"
#include "ProjectsTesting.h"

using platform::ModalResult;

TEST_F(Projects, OpenDialogListsFoldersOnlyInSortedOrder) {
  // Made out of order, so that the expected order cannot simply be the order of creation.
  for (const char* name : {"beta", "Alpha", "gamma"}) makeFolder(QString::fromLatin1(name));
  writeFileBytes(Projects_Dir + QStringLiteral("/a_file.xml"), "x");
  openConf().FormShow();
  const QStringList expected{QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("gamma")};
  EXPECT_EQ(openConf().SL, expected);
  ASSERT_EQ(openConf().ListBox1->count(), 3);
  EXPECT_EQ(openConf().ListBox1->item(2)->text(), QStringLiteral("gamma"));
}

TEST_F(Projects, WithNoProjectOpenOkOpensTheFirstListedFolder) {
  makeFolder(QStringLiteral("Second"));
  makeFolder(QStringLiteral("First"));
  openWithOk();
  // "Second" was made first, but "First" sorts before it and so has row 0, the row that OK takes
  // when no project is open to preselect.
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
  // "BETA" matches the folder "Beta" at row 1, and Name_Conf takes the spelling of the folder, not
  // that of Project_Dir.
  EXPECT_EQ(openConf().ListBox1->currentRow(), 1);
  EXPECT_EQ(openConf().Name_Conf, QStringLiteral("Beta"));
  EXPECT_EQ(openConf().Search_Open_Conf(QStringLiteral("alpha")), 0);
  // A name that is not in the list gives -1, which cannot be mistaken for row 0.
  EXPECT_EQ(openConf().Search_Open_Conf(QStringLiteral("Gamma")), -1);
}

TEST_F(Projects, ClickOnAnEntryChoosesIt) {
  makeFolder(QStringLiteral("One"));
  makeFolder(QStringLiteral("Two"));
  run.user = [this](platform::Form&) {
    // Row 1 is "Two", because "One" sorts before it; row 0 would be opened without this choice.
    openConf().ListBox1->setCurrentRow(1);
    openConf().Btn_OK->click();
  };
  run.main().Btn_Click(run.main().Btn_Open);
  EXPECT_EQ(Project_Name, QStringLiteral("Two"));
}

TEST_F(Projects, OkWithNothingToOpenKeepsTheOpenProject) {
  makeFolder(QStringLiteral("Current"));
  openWithOk();
  ASSERT_EQ(Project_Name, QStringLiteral("Current"));

  // The folder goes while the dialog is open.
  run.user = [this](platform::Form&) {
    // The list was filled when the dialog opened and still shows "Current", so OK has to look at
    // the disk again. It then ends the dialog with Cancel, and the main window leaves the globals
    // as they were.
    QDir(Projects_Dir + QStringLiteral("/Current")).removeRecursively();
    openConf().Btn_OK->click();
  };
  run.main().Btn_Click(run.main().Btn_Open);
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
  // Replaces the callback of the open dialog, so the next click must lead to the new-project
  // dialog.
  run.user = [this](platform::Form&) {
    newProject().E_New_Proj->setText(QStringLiteral("Never"));
    newProject().Btn_Cancel->click();
  };
  run.main().Btn_Click(run.main().Btn_New);
  EXPECT_EQ(Project_Dir, QString());
  EXPECT_EQ(File_ParGen, QString());
  EXPECT_FALSE(QFileInfo::exists(Projects_Dir + QStringLiteral("/Never")));
  EXPECT_EQ(run.main().L_Name_Conf->text(), QStringLiteral("None Configuration Opened "));
}
