// Start-up cost of the texts: building the table from the defaults, and overlaying a language
// file that sets every number.

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "Default_Texts.h"
#include "ULanguage.h"

static void LoadTextTable(benchmark::State& state) {
  // The defaults are set once, before the timed loop, so an iteration measures the table being
  // built and nothing else.
  Set_Default_Texts(All_Default_Texts());
  for (auto _ : state) {
    Load_Text_Table();
    benchmark::DoNotOptimize(Text_Table.size());
  }
}
BENCHMARK(LoadTextTable)->Unit(benchmark::kMicrosecond);

static void LoadFullLanguageFile(benchmark::State& state) {
  Set_Default_Texts(All_Default_Texts());
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("Full.lng"));
  // The file starts with the UTF-8 byte order mark, and each line after it carries a number, a
  // text and a trailing comment, so the reader has every part to deal with.
  QByteArray file("\xEF\xBB\xBF");
  for (int n = 0; n < Text_Table_Size; ++n)
    file += "STR" + QByteArray::number(n) + " = Translated text number " + QByteArray::number(n) +
            "   /#/ a comment\r\n";
  QFile out(path);
  if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size()) state.SkipWithError("cannot write");
  out.close();
  for (auto _ : state) {
    // The table is rebuilt before each overlay, so this time includes what LoadTextTable measures.
    Load_Text_Table();
    Load_Language_File(path);
    benchmark::DoNotOptimize(Text_Table.size());
  }
}
BENCHMARK(LoadFullLanguageFile)->Unit(benchmark::kMicrosecond);
