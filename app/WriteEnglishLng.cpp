// Build step: writes "LANGUAGE/English.lng" from the built-in default texts, so the file can
// never drift from them.

#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "BoundedRead.h"
#include "Default_Texts.h"
#include "WholeFile.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: WriteEnglishLng <path of English.lng>\n");
    return 2;
  }
  const QString path = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(QFileInfo(path).path());
  Set_Default_Texts(All_Default_Texts());
  // Bounded as the program reads it: a file it would refuse fails the build.
  if (const platform::Error error =
          platform::writeWholeFile(path, Default_Language_File(), false, platform::kMaxLanguageFileBytes)) {
    std::fprintf(stderr, "%s\n", qPrintable(*error));
    return 1;
  }
  return 0;
}
