/*
 * Starts a helper program through ProcessRunner and checks its exit code, error text and waiting,
 * and what becomes of the program when the runner lets go of it. The helper takes an exit code
 * and, optionally, how long to stay. The exit code is empty until waitPolling has seen the program
 * end. Tests that leave a program running note its process id while it runs and kill it
 * themselves.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>

#include "Clock.h"
#include "Process.h"
#include "TestSupport.h"

namespace {

const QString exitWith = testProgramPath(QStringLiteral("ExitWith"));
// Ten minutes, far longer than the tests wait, so a program still there has not simply finished.
constexpr int longSleepMs = 600000;

// A killed process keeps its /proc entry until its parent has reaped it, so a missing entry proves
// both.
bool processExists(qint64 pid) {
  return QFile::exists(QStringLiteral("/proc/%1").arg(pid));
}

// Kills a program a test left running and lets its QProcess reap it, so that nothing lingers.
void killAndReap(qint64 pid) {
  // kill() with 0 or a negative id would signal whole groups of processes.
  ASSERT_GT(pid, 0);
  ::kill(static_cast<pid_t>(pid), SIGKILL);
  QDeadlineTimer deadline(5000);
  // QProcess learns of the end of its child through the event loop, so events must be processed
  // for the reaping to happen.
  while (processExists(pid) && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  // Processing events by hand does not reliably carry out deleteLater, so pending deletions are
  // sent explicitly.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(processExists(pid));
}

}  // namespace

TEST(ProcessRunner, ReportsTheExitCodeOnceTheProgramEnded) {
  // 255 is the largest exit code that fits the eight bits Unix reports.
  for (int code : {0, 7, 255}) {
    platform::ProcessRunner runner;
    ASSERT_TRUE(runner.start(exitWith, {QString::number(code), QStringLiteral("20")}))
        << runner.errorString().toStdString();
    EXPECT_TRUE(runner.errorString().isEmpty());
    EXPECT_TRUE(runner.waitPolling(5, 10000));
    EXPECT_FALSE(runner.isRunning());
    EXPECT_EQ(runner.exitCode(), code);
    EXPECT_EQ(runner.processId(), 0);
  }
}

TEST(ProcessRunner, ProgramThatCannotStartIsReported) {
  QTemporaryDir dir;
  const QString notExecutable = dir.filePath(QStringLiteral("tool"));
  writeFileBytes(notExecutable, "#!/bin/sh\nexit 0\n");
  struct Case {
    const char* name;
    QString program;
  } cases[] = {
      {"missing file", dir.filePath(QStringLiteral("Ethernet_Update.exe"))},
      {"not executable", notExecutable},
      {"folder", dir.path()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::ProcessRunner runner;
    EXPECT_FALSE(runner.start(c.program));
    EXPECT_FALSE(runner.errorString().isEmpty());
    EXPECT_FALSE(runner.isRunning());
    EXPECT_EQ(runner.exitCode(), std::nullopt);
    EXPECT_FALSE(runner.waitPolling(10, 150000));
  }
}

TEST(ProcessRunner, ArgumentsReachTheProgramWithoutShellOrSplitting) {
  // Split into words, "4 2" would be the code 4; through a shell, "$((2+3))" would be 5. As one
  // argument each is no number, which the program answers with 254.
  for (const char* argument : {"4 2", "$((2+3))"}) {
    SCOPED_TRACE(argument);
    platform::ProcessRunner runner;
    ASSERT_TRUE(runner.start(exitWith, {QString::fromLatin1(argument)}));
    EXPECT_TRUE(runner.waitPolling(5, 10000));
    EXPECT_EQ(runner.exitCode(), 254);
  }
}

TEST(ProcessRunner, WaitGivesUpAtTheTimeOutAndLeavesTheProgramRunning) {
  platform::ProcessRunner runner;
  qint64 pid = 0;
  {
    // The wait runs on this clock, so 150000 ms pass without a real delay. The scope ends before
    // the second wait, which needs real time for the kill to take effect.
    platform::ScopedManualClock clock;
    ASSERT_TRUE(runner.start(exitWith, {QStringLiteral("0"), QString::number(longSleepMs)}));
    EXPECT_FALSE(runner.waitPolling(10, 150000));
    EXPECT_GE(clock.nowMs(), 150000);
    // With polls 10 ms apart, the wait must stop at the limit and not take one more step.
    EXPECT_LT(clock.nowMs(), 150010);
    EXPECT_TRUE(runner.isRunning());
    EXPECT_EQ(runner.exitCode(), std::nullopt);
    pid = runner.processId();
  }
  ASSERT_GT(pid, 0);
  ::kill(static_cast<pid_t>(pid), SIGKILL);
  EXPECT_TRUE(runner.waitPolling(1, 10000));
  EXPECT_FALSE(processExists(pid));
}

TEST(ProcessRunner, DestroyingTheRunnerLeavesTheProgramRunning) {
  qint64 pid = 0;
  {
    // A QProcess kills its program when destroyed, so the runner must not simply take its QProcess
    // down with it.
    platform::ProcessRunner runner;
    ASSERT_TRUE(runner.start(exitWith, {QStringLiteral("0"), QString::number(longSleepMs)}));
    pid = runner.processId();
  }
  EXPECT_TRUE(processExists(pid));
  killAndReap(pid);
}

TEST(ProcessRunner, StartingAgainLeavesTheFirstProgramRunning) {
  platform::ProcessRunner runner;
  ASSERT_TRUE(runner.start(exitWith, {QStringLiteral("0"), QString::number(longSleepMs)}));
  // Read before the second start, after which the runner reports on the new program.
  const qint64 first = runner.processId();
  ASSERT_TRUE(runner.start(exitWith, {QStringLiteral("5")}));
  EXPECT_TRUE(runner.waitPolling(5, 10000));
  EXPECT_EQ(runner.exitCode(), 5);
  EXPECT_TRUE(processExists(first));
  killAndReap(first);
}
