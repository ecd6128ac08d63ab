// `cmake --install` into a prefix of the user's: the program and its LANGUAGE folder land there,
// and the program started there keeps its folders beside itself, outside the build tree.

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "TestSupport.h"

TEST(Install, TheInstalledProgramStartsInItsPrefixAndFindsEnglish) {
  QTemporaryDir prefix;
  QProcess install;
  install.start(QStringLiteral(VELTANOR_CMAKE),
                {QStringLiteral("--install"), QStringLiteral(VELTANOR_BUILD_DIR), QStringLiteral("--prefix"),
                 prefix.path()});
  ASSERT_TRUE(install.waitForFinished(120000));
  ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();
  const QString program = prefix.filePath(QStringLiteral("Veltanor"));
  ASSERT_TRUE(QFileInfo(program).isExecutable());
  EXPECT_EQ(readFileBytes(prefix.filePath(QStringLiteral("LANGUAGE/English.lng"))),
            readFileBytes(QStringLiteral(VELTANOR_ENGLISH_LNG)));

  // Started from elsewhere, it makes its folders beside itself; then it is closed.
  QProcess run;
  run.setWorkingDirectory(QDir::tempPath());
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  run.setProcessEnvironment(environment);
  run.start(program, {});
  ASSERT_TRUE(run.waitForStarted(20000));
  QElapsedTimer waited;
  waited.start();
  const QString projects = prefix.filePath(QStringLiteral("PROJECTS"));
  while (!QFileInfo(projects).isDir() && run.state() == QProcess::Running && waited.elapsed() < 20000)
    QThread::msleep(20);
  EXPECT_EQ(run.state(), QProcess::Running) << run.readAllStandardError().toStdString();
  for (const char* folder : {"MASTER", "PROJECTS", "LANGUAGE"})
    EXPECT_TRUE(QFileInfo(prefix.filePath(QString::fromLatin1(folder))).isDir()) << folder;
  run.terminate();
  if (!run.waitForFinished(10000)) {
    run.kill();
    run.waitForFinished(5000);
  }
}
