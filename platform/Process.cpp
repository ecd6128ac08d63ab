#include "Process.h"

#include <QProcess>

#include "Clock.h"

namespace platform {

namespace {

// QProcess ends its program when destroyed, but a program we stop waiting for must go on by
// itself. The QProcess is kept until the program ends, so that it is still reaped then; one
// whose program outlives us is never freed, on purpose.
void leaveRunning(std::unique_ptr<QProcess> process) {
  QProcess* orphan = process.release();
  QObject::connect(orphan, &QProcess::finished, orphan, &QObject::deleteLater);
}

// Only waitFor... lets QProcess see that its program ended without running an event loop.
bool stillRuns(QProcess& process) {
  if (process.state() == QProcess::NotRunning) return false;
  process.waitForFinished(0);
  return process.state() != QProcess::NotRunning;
}

}  // namespace

ProcessRunner::ProcessRunner() = default;

ProcessRunner::~ProcessRunner() {
  if (isRunning()) leaveRunning(std::move(process_));
}

bool ProcessRunner::start(const QString& program, const QStringList& arguments, const QString& workingDir) {
  if (isRunning()) leaveRunning(std::move(process_));
  error_.clear();
  process_ = std::make_unique<QProcess>();
  // Nobody reads the program's output or writes its input: pipes would fill up and block it.
  process_->setProcessChannelMode(QProcess::ForwardedChannels);
  process_->setStandardInputFile(QProcess::nullDevice());
  if (!workingDir.isEmpty()) process_->setWorkingDirectory(workingDir);
  process_->start(program, arguments);
  if (process_->waitForStarted()) return true;
  error_ = process_->errorString();
  process_.reset();
  return false;
}

bool ProcessRunner::isRunning() const {
  return process_ && stillRuns(*process_);
}

std::optional<int> ProcessRunner::exitCode() const {
  if (!process_ || isRunning()) return std::nullopt;
  return process_->exitCode();
}

qint64 ProcessRunner::processId() const {
  return isRunning() ? process_->processId() : 0;
}

bool ProcessRunner::waitPolling(int pollMs, int timeoutMs) {
  if (!process_) return false;
  const qint64 deadline = clock().nowMs() + timeoutMs;
  while (isRunning()) {
    if (clock().nowMs() >= deadline) return false;
    clock().sleepMs(pollMs);
  }
  return true;
}

}  // namespace platform
