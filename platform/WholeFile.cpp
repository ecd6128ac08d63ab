#include "WholeFile.h"

#include <QSaveFile>

namespace platform {

Error writeWholeFile(const QString& path, QByteArrayView bytes) {
  QSaveFile file(path);
  if (file.open(QIODevice::WriteOnly) && file.write(bytes.data(), bytes.size()) == bytes.size() &&
      file.commit())
    return {};
  return cannotWrite(path, file.errorString());
}

}  // namespace platform
