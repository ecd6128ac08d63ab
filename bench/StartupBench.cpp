// Start-up as the user waits for it: the program's whole start-up in a process of its own
// (libraries, application, text table, folders, settings file, every form, the main window
// shown) against a hello-world form of the same size shown by the same kind of process, as a
// ratio in the same run. And the part of it that is the program's own: every form created, in
// this process.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <optional>

#include "Default_Texts.h"
#include "Paths.h"
#include "UVeltanoreFirmWare.h"

namespace {
struct Shown {
  double seconds = 0;  // from the start of the process to its window shown
  QByteArray line;     // what it printed then
};

// Runs one of the benchmark's programs beside this one until it says its window is shown.
std::optional<Shown> runUntilShown(const QString& name, const QStringList& arguments) {
  QProcess process;
  QElapsedTimer clock;
  clock.start();
  process.start(QCoreApplication::applicationDirPath() + u'/' + name, arguments);
  if (!process.waitForStarted()) return std::nullopt;
  while (!process.canReadLine())
    if (!process.waitForReadyRead(30000)) return std::nullopt;
  Shown shown{clock.nsecsElapsed() / 1e9, process.readLine().trimmed()};
  process.waitForFinished();
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return std::nullopt;
  return shown;
}
}  // namespace

static void StartupAgainstHelloForm(benchmark::State& state) {
  QTemporaryDir base;
  // The first start makes the folders and the settings file; the measured ones find them.
  const std::optional<Shown> first = runUntilShown(QStringLiteral("StartupRun"), {base.path()});
  if (!first) return state.SkipWithError("StartupRun failed");
  const QStringList size = QString::fromLatin1(first->line).split(u' ');
  double program = 0;
  double hello = 0;
  for (auto _ : state) {
    const std::optional<Shown> h = runUntilShown(QStringLiteral("HelloForm"), size);
    const std::optional<Shown> p = runUntilShown(QStringLiteral("StartupRun"), {base.path()});
    if (!h || !p) return state.SkipWithError("a start-up failed");
    hello += h->seconds;
    program += p->seconds;
    state.SetIterationTime(p->seconds);
  }
  const double runs = double(state.iterations());
  state.counters["hello_ms"] = hello / runs * 1000;
  state.counters["program_ms"] = program / runs * 1000;
  state.counters["ratio"] = program / hello;
}
BENCHMARK(StartupAgainstHelloForm)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

static void CreateAllForms(benchmark::State& state) {
  QTemporaryDir base;
  platform::setBaseDirForTests(base.path());
  Set_Default_Texts(All_Default_Texts());
  for (auto _ : state) {
    std::optional<FormRegistry> forms;
    forms.emplace();
    benchmark::DoNotOptimize(createForms(*forms));
    state.PauseTiming();  // freeing the forms is not start-up
    forms.reset();
    state.ResumeTiming();
  }
  platform::setBaseDirForTests({});
}
BENCHMARK(CreateAllForms)->Unit(benchmark::kMillisecond);
