#pragma once
// Starting an external program without a shell, and waiting for it by polling.

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QProcess;

namespace platform {

class ProcessRunner {
 public:
  ProcessRunner();
  ~ProcessRunner();  // the program is left running when it still runs
  ProcessRunner(const ProcessRunner&) = delete;
  ProcessRunner& operator=(const ProcessRunner&) = delete;

  // Starts `program` with `arguments` (no shell, no word splitting) in `workingDir` (the current
  // folder when empty). False, with errorString(), when it cannot be started.
  bool start(const QString& program, const QStringList& arguments = {}, const QString& workingDir = {});
  bool isRunning() const;
  // The exit code once the program has ended.
  std::optional<int> exitCode() const;
  QString errorString() const { return error_; }
  // The running program's process id, 0 when none runs.
  qint64 processId() const;

  // Polls every `pollMs` (through platform::clock()) until the program ends or `timeoutMs` have
  // passed; true when it ended. The program is not stopped on time-out.
  bool waitPolling(int pollMs, int timeoutMs);

 private:
  std::unique_ptr<QProcess> process_;
  QString error_;
};

}  // namespace platform
