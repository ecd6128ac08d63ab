// Runs the tests inside a QApplication on the offscreen platform. A message box, a file dialog
// or a dialog loop that a test did not expect fails that test instead of waiting for a click.

#include <gtest/gtest.h>

#include <QApplication>

#include "FileDialogs.h"
#include "Form.h"
#include "Messages.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  platform::setMessageHandler([](platform::MsgKind, const QString& text, platform::MsgButtons) {
    ADD_FAILURE() << "unexpected message box: " << text.toStdString();
    return platform::MsgAnswer::Cancel;
  });
  platform::setFileDialogHandler([](const platform::FileDialogRequest& request) {
    ADD_FAILURE() << "unexpected file dialog: " << request.filter.toStdString();
    return std::optional<QString>();
  });
  platform::setModalHandler([](platform::Form& form) {
    ADD_FAILURE() << "unexpected dialog loop: " << form.metaObject()->className();
    return platform::ModalResult::Cancel;
  });
  return RUN_ALL_TESTS();
}
