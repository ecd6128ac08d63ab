#pragma once
// The program started in a temporary folder, with the new-project and open-project dialogs at
// hand.

#include <gtest/gtest.h>

#include <QDir>

#include "ProgramRun.h"
#include "UComon.h"
#include "UNew_Project.h"
#include "UOpenConf.h"

class Projects : public ::testing::Test {
 protected:
  void SetUp() override { run.start(); }

  void makeFolder(const QString& name) { ASSERT_TRUE(QDir(Projects_Dir).mkpath(name)); }
  TFNew_Project& newProject() { return run.form<TFNew_Project>(FormId::FNew_Project); }
  TFOpenConf& openConf() { return run.form<TFOpenConf>(FormId::FOpenConf); }
  // Shows the open dialog through the main window; the user picks nothing and presses OK.
  void openWithOk() {
    run.user = [this](platform::Form&) { openConf().Btn_OK->click(); };
    run.main().Btn_Click(run.main().Btn_Open);
  }

  ProgramRun run;
};
