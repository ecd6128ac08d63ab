// The general parameters page: its creation at start-up (all 36 panels), and one opening and
// save of "ParGen.xml".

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
