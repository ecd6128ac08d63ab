// The start-up baseline: a hello-world form of the given size, shown by a process like the
// program's, ended once it is shown (and says so).
//   HelloForm <width> <height>

#include <QApplication>
#include <QLabel>
#include <cstdio>

#include "Form.h"
#include "ShownWindow.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  platform::Form form;
  const int width = argc > 2 ? QByteArray(argv[1]).toInt() : 694;
  const int height = argc > 2 ? QByteArray(argv[2]).toInt() : 440;
  form.resize(width, height);
  auto* label = new QLabel(QStringLiteral("Hello, world"), &form);
  label->move(16, 16);
  form.show();
  waitUntilShown(form);
  std::printf("shown\n");
  std::fflush(stdout);
  return 0;
}
