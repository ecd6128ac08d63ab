// Runs the benchmarks inside a QApplication on the offscreen platform.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "Messages.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // A message box would wait for a click that never comes: a benchmark that shows one has failed.
  platform::setMessageHandler([](platform::MsgKind, const QString& text, platform::MsgButtons) {
    std::fprintf(stderr, "benchmark stopped by a message: %s\n", qPrintable(text));
    std::exit(1);
    return platform::MsgAnswer::Ok;
  });
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
