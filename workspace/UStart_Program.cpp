/*
 * A failed start gives the runner's error text; normal end and timeout both return nullopt.
 */
#include "UStart_Program.h"

#include "Process.h"

std::optional<QString> Start_Program(const QString& NomeSW, const QStringList& Parameter) {
  platform::ProcessRunner runner;
  if (!runner.start(NomeSW, Parameter)) return runner.errorString();
  runner.waitPolling(Start_Program_Poll_Ms, Start_Program_Timeout_Ms);
  return std::nullopt;
}
