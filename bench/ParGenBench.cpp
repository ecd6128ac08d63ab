// The general parameters page: its creation at start-up, its first showing (where its 36 panels
// are made), and one opening and save of "ParGen.xml".

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "Default_Texts.h"
#include "UComon.h"
#include "ULanguage.h"
#include "UParGen.h"

static void CreateParGenPage(benchmark::State& state) {
  Set_Default_Texts(All_Default_Texts());
  Load_Text_Table();
  for (auto _ : state) {
    TFParGen form;
    benchmark::DoNotOptimize(&form);
  }
}
BENCHMARK(CreateParGenPage)->Unit(benchmark::kMillisecond);

// What the first opening of the page pays: its controls are made then.
static void FirstShowingOfParGenPage(benchmark::State& state) {
  Set_Default_Texts(All_Default_Texts());
  Load_Text_Table();
  QTemporaryDir dir;
  File_ParGen = dir.filePath(QStringLiteral("ParGen.xml"));
  for (auto _ : state) {
    TFParGen form;
    form.FormShow();
    benchmark::DoNotOptimize(&form);
  }
  File_ParGen.clear();
}
BENCHMARK(FirstShowingOfParGenPage)->Unit(benchmark::kMillisecond);

static void ShowAndSaveParGenPage(benchmark::State& state) {
  Set_Default_Texts(All_Default_Texts());
  Load_Text_Table();
  QTemporaryDir dir;
  File_ParGen = dir.filePath(QStringLiteral("ParGen.xml"));
  TFParGen form;
  form.FormShow();
  form.Btn_OKClick();
  for (auto _ : state) {
    form.FormShow();
    form.Btn_OKClick();
  }
  File_ParGen.clear();
}
BENCHMARK(ShowAndSaveParGenPage)->Unit(benchmark::kMicrosecond);
