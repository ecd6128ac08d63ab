// Runs the tests inside a QApplication on the offscreen platform. A message box that a test
// did not expect fails that test instead of waiting for a click.

#include <gtest/gtest.h>

#include <QApplication>

#include "Messages.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  platform::setMessageHandler([](platform::MsgKind, const QString& text, platform::MsgButtons) {
    ADD_FAILURE() << "unexpected message box: " << text.toStdString();
    return platform::MsgAnswer::Cancel;
  });
  return RUN_ALL_TESTS();
}
