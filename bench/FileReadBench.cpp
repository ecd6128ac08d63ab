// Reading the files a user can put into a project: what a read costs in memory against the
// size of the file. Counters: `heap_per_file_byte`, the heap the result holds per byte of the
// file (the goal: a few at most for text, and as low as the tree allows for a page file).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QTemporaryDir>

#include "BoundedRead.h"
#include "TextFile.h"
#include "XmlFile.h"

namespace {
qint64 heapInUse() {
  return qint64(mallinfo2().uordblks);
}

void writeBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

// A page file of rules as the Modbus TCP master page writes them, close to the page-file bound.
QByteArray denseRuleFile(qint64 bytes) {
  const QByteArray row =
      "  <row Enable=\"Y\" IP_Address=\"192.168.1.125\" Port=\"502\" Slave_ID=\"1\" Function=\"Holding "
      "Register\" Address=\"40001\" NPoint=\"10\" PollTime=\"1000\" Position=\"0\" MaxError=\"10\"/>\n";
  QByteArray file = "<ModbusTCPM_SetAccess>\n <Modbus_Read>\n";
  while (file.size() + row.size() < bytes - 64) file += row;
  return file + " </Modbus_Read>\n</ModbusTCPM_SetAccess>\n";
}

void PageFileTree(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("ModbusTCPM_SetAccess.xml"));
  const QByteArray bytes = denseRuleFile(platform::kMaxPageFileBytes - 1024);
  writeBytes(path, bytes);
  qint64 held = 0;
  for (auto _ : state) {
    const qint64 before = heapInUse();
    platform::XmlReadResult read = platform::readXmlFile(path);
    held = heapInUse() - before;
    benchmark::DoNotOptimize(read.document);
  }
  state.counters["heap_per_file_byte"] = double(held) / double(bytes.size());
}
BENCHMARK(PageFileTree)->Unit(benchmark::kMillisecond);

void LanguageFileOfEmptyLines(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("Empty.lng"));
  const QByteArray bytes(platform::kMaxLanguageFileBytes, '\n');
  writeBytes(path, bytes);
  qint64 held = 0;
  for (auto _ : state) {
    const qint64 before = heapInUse();
    std::optional<QString> text = platform::readText(path, platform::kMaxLanguageFileBytes);
    qint64 lines = 0;
    platform::forEachLine(*text, [&](QStringView) { ++lines; });
    held = heapInUse() - before;
    benchmark::DoNotOptimize(lines);
  }
  state.counters["heap_per_file_byte"] = double(held) / double(bytes.size());
}
BENCHMARK(LanguageFileOfEmptyLines)->Unit(benchmark::kMillisecond);
}  // namespace
