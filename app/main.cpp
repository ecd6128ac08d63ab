/*
 * Runs the program's event loop, with the form registry destroyed before the QApplication.
 */
#include <QApplication>

#include "UVeltanoreFirmWare.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  FormRegistry forms;
  startProgram(forms);
  return app.exec();
}
