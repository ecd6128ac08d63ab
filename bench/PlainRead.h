#pragma once
// The baseline the page and compiler benchmarks are measured against: a plain QXmlStreamReader
// pass that reads every token and every attribute of the files, and nothing more.

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QXmlStreamReader>

inline void plainRead(const QStringList& paths) {
  for (const QString& path : paths) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    QXmlStreamReader xml(file.readAll());
    while (!xml.atEnd()) {
      if (xml.readNext() != QXmlStreamReader::StartElement) continue;
      for (const QXmlStreamAttribute& attribute : xml.attributes())
        benchmark::DoNotOptimize(attribute.value().size());
    }
  }
}

// Times `step` and, in the same run and outside its time, `plain`; `done` gives what went wrong
// with the step, or null. Reports the plain time and the ratio of the two.
template <class Step, class Done, class Plain>
void measureAgainstPlain(benchmark::State& state, Step step, Done done, Plain plain) {
  qint64 stepNs = 0;
  qint64 plainNs = 0;
  QElapsedTimer timer;
  for (auto _ : state) {
    timer.start();
    step();
    stepNs += timer.nsecsElapsed();

    state.PauseTiming();
    if (const char* error = done()) state.SkipWithError(error);
    timer.start();
    plain();
    plainNs += timer.nsecsElapsed();
    state.ResumeTiming();
  }
  state.counters["plain_read_us"] = benchmark::Counter(double(plainNs) / 1000 / double(state.iterations()));
  state.counters["ratio_to_plain_read"] = double(stepNs) / double(plainNs);
}
