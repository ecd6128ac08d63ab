#include <QApplication>

#include "Default_Texts.h"
#include "UVeltanoreFirmWare.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  Set_Default_Texts(All_Default_Texts());
  FormRegistry forms;
  TFVeltanoreFirmWare* window = createForms(forms);
  window->show();
  return app.exec();
}
