// Start-up as the main block runs it: the main window (text table, folders, settings file) and
// every form of the program, created once, in a folder standing in for the executable's.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <optional>

#include "Default_Texts.h"
#include "Paths.h"
#include "UVeltanoreFirmWare.h"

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
