#pragma once
// The baseline the page and compiler benchmarks are measured against: a plain QXmlStreamReader
// pass that reads every token and every attribute of the files, and nothing more.

#include <benchmark/benchmark.h>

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
