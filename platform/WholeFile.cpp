#include "WholeFile.h"

#include <QSaveFile>

namespace platform {

Error writeWholeFile(const QString& path, QByteArrayView bytes, bool ownerOnly) {
  QSaveFile file(path);
  QString error;
  if (!file.open(QIODevice::WriteOnly))
    error = file.errorString();
  else if (ownerOnly && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
    error = file.errorString();
  else if (file.write(bytes.data(), bytes.size()) != bytes.size())
    error = file.errorString();
  else if (commitWhole(file, error))
    return {};
  return cannotWrite(path, error);
}

bool commitWhole(QSaveFile& file, QString& error) {
  if (!file.flush() || file.error() != QFileDevice::NoError) {
    error = file.errorString();
    file.cancelWriting();
    return false;
  }
  if (file.commit()) return true;
  error = file.errorString();
  if (error.isEmpty()) error = QStringLiteral("Write error");
  return false;
}

}  // namespace platform
