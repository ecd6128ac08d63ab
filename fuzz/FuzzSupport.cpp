#include "FuzzSupport.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include "FileDialogs.h"
#include "Form.h"
#include "Messages.h"

namespace fuzz {

void ensureApplication() {
  if (QApplication::instance()) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "fuzz";
  static char* argv[] = {name, nullptr};
  // Never destroyed: the forms of the targets live to the end of the process, after it.
  new QApplication(argc, argv);
  platform::setMessageHandler([](platform::MsgKind, const QString&, platform::MsgButtons buttons) {
    return buttons == platform::MsgButtons::Ok ? platform::MsgAnswer::Ok : platform::MsgAnswer::No;
  });
  platform::setFileDialogHandler([](const platform::FileDialogRequest&) { return std::optional<QString>(); });
  platform::setModalHandler([](platform::Form&) { return platform::ModalResult::Cancel; });
}

QString inputFile(const QString& name, const uint8_t* data, size_t size) {
  static QTemporaryDir folder;
  const QString path = folder.filePath(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes(data, size)) != qint64(size))
    std::abort();  // the run's own folder must take the input
  return path;
}

}  // namespace fuzz
