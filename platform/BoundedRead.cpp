#include "BoundedRead.h"

#include <QFile>
#include <QFileInfo>

namespace platform {

BoundedRead readBounded(const QString& path, qint64 maxBytes) {
  BoundedRead result;
  const QFileInfo info(path);  // a link counts as what it points at
  result.exists = info.exists();
  if (!result.exists) return result;
  if (!info.isFile()) {
    result.error = QStringLiteral("Not a regular file");
    return result;
  }
  if (info.size() > maxBytes) {
    result.error = QStringLiteral("File too large (more than %1 bytes)").arg(maxBytes);
    return result;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    result.error = file.errorString();
    return result;
  }
  // Read in pieces rather than by the stated size: the file may have grown since, and memory
  // must follow what is really there. The pieces go straight into the result: the first one,
  // one byte more than the stated size, normally reads the whole file and shows its end.
  QByteArray bytes;
  qint64 piece = qMin<qint64>(info.size() + 1, maxBytes + 1);
  while (bytes.size() <= maxBytes) {
    const qsizetype had = bytes.size();
    bytes.resize(had + qsizetype(piece));
    const qint64 got = file.read(bytes.data() + had, piece);
    bytes.resize(had + qsizetype(qMax<qint64>(got, 0)));
    if (got <= 0) break;
    piece = qMin<qint64>(1 << 20, maxBytes + 1 - bytes.size());
  }
  if (file.error() != QFileDevice::NoError) {
    result.error = file.errorString();
    return result;
  }
  if (bytes.size() > maxBytes) {
    result.error = QStringLiteral("File too large (more than %1 bytes)").arg(maxBytes);
    return result;
  }
  result.bytes = std::move(bytes);
  return result;
}

}  // namespace platform
