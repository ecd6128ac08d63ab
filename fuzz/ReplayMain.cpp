// Runs a fuzz target over files outside the fuzzer, as ctest does in every build with the inputs
// that once failed: each argument is a file or a folder of files; a missing folder holds none.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "FuzzSupport.h"

namespace {
int replay(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
    return 1;
  }
  const QByteArray input = file.readAll();
  std::printf("%s\n", qPrintable(path));
  std::fflush(stdout);
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.constData()), size_t(input.size()));
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  int failures = 0;
  int inputs = 1;
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(""), 0);
  for (int i = 1; i < argc; ++i) {
    const QString arg = QString::fromLocal8Bit(argv[i]);
    if (!QFileInfo::exists(arg)) continue;
    if (!QFileInfo(arg).isDir()) {
      failures += replay(arg);
      ++inputs;
      continue;
    }
    for (const QFileInfo& entry : QDir(arg).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
      failures += replay(entry.filePath());
      ++inputs;
    }
  }
  std::printf("%d inputs replayed\n", inputs);
  return failures == 0 ? 0 : 1;
}
