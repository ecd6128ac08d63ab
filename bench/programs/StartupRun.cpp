// The program's start-up as the main block runs it, in the folder given as the executable's,
// ended once the main window is shown; prints the window's size for the hello-world form.
//   StartupRun <folder>

#include <QApplication>
#include <cstdio>

#include "Paths.h"
#include "ShownWindow.h"
#include "UVeltanoreFirmWare.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc > 1) platform::setBaseDirForTests(QString::fromLocal8Bit(argv[1]));
  FormRegistry forms;
  TFVeltanoreFirmWare* main = startProgram(forms);
  waitUntilShown(*main);
  std::printf("%d %d\n", main->width(), main->height());
  std::fflush(stdout);
  return 0;
}
