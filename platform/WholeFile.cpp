#include "WholeFile.h"

#include <QFile>
#include <memory>
#include <vector>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

#include <cerrno>

namespace platform {

namespace {
// QSaveFile syncs before its rename but ignores the answer; a file system that reports a full
// disk only here (delayed allocation, network shares) must stop the rename too.
bool syncToDisk(int handle, QString& error) {
  if (handle < 0) return true;
#ifdef Q_OS_WIN
  const bool synced = ::_commit(handle) == 0;
#else
  const bool synced = ::fsync(handle) == 0 || errno == EINVAL || errno == ENOTSUP;
#endif
  if (!synced) error = qt_error_string(errno);
  return synced;
}
}  // namespace

QString tooLargeToOpenAgainText(qint64 maxBytes) {
  return QStringLiteral("File too large (more than %1 bytes): it could not be opened again").arg(maxBytes);
}

WholeFileWriter::WholeFileWriter(const QString& path, Access access, qint64 maxBytes)
    : path_(path), file_(path), maxBytes_(maxBytes) {
  // Open as a device even when the file cannot be: writes then fail with the reason below.
  QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  if (!file_.open(QIODevice::WriteOnly)) {
    fail(file_.errorString());
    return;
  }
  // The rights go on the temporary file, which the commit renames into place; a file system
  // without such rights keeps the file all the same.
  if (access == Access::OwnerOnly) file_.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

WholeFileWriter::~WholeFileWriter() {
  if (file_.isOpen()) file_.cancelWriting();
}

bool WholeFileWriter::fail(const QString& reason) {
  if (error_.isEmpty()) {
    error_ = reason.isEmpty() ? QStringLiteral("Write error") : reason;
    setErrorString(error_);
  }
  file_.cancelWriting();
  return false;
}

qint64 WholeFileWriter::writeData(const char* data, qint64 size) {
  if (!error_.isEmpty()) return -1;
  if (size > maxBytes_ - written_) {
    fail(tooLargeToOpenAgainText(maxBytes_));
    return -1;
  }
  // A short write leaves the system's reason unsaid; writing the rest brings it out.
  for (qint64 done = 0; done < size;) {
    const qint64 wrote = file_.write(data + done, size - done);
    if (wrote <= 0) {
      fail(file_.errorString());
      return -1;
    }
    done += wrote;
  }
  written_ += size;
  onDisk_ = false;
  return size;
}

bool WholeFileWriter::reachDisk() {
  if (!error_.isEmpty()) return false;
  if (onDisk_) return true;
  // QSaveFile's own commit does not check the flush of its buffer: on a full disk it would
  // rename a cut-off file over the old one.
  if (!file_.flush() || file_.error() != QFileDevice::NoError) return fail(file_.errorString());
  QString error;
  if (!syncToDisk(file_.handle(), error)) return fail(error);
  onDisk_ = true;
  return true;
}

bool WholeFileWriter::commit() {
  if (!reachDisk()) return false;
  if (file_.commit()) return true;
  return fail(file_.errorString());
}

Error writeWholeFile(const QString& path, QByteArrayView bytes, bool ownerOnly, qint64 maxBytes) {
  WholeFileWriter file(
      path, ownerOnly ? WholeFileWriter::Access::OwnerOnly : WholeFileWriter::Access::Default, maxBytes);
  file.write(bytes.data(), bytes.size());
  if (!file.commit()) return file.failure();
  return {};
}

Error writeWholeFiles(std::initializer_list<FileBytes> files) {
  std::vector<std::unique_ptr<WholeFileWriter>> writers;
  for (const FileBytes& f : files) {
    WholeFileWriter& file = *writers.emplace_back(std::make_unique<WholeFileWriter>(f.path));
    file.write(f.bytes.data(), f.bytes.size());
    if (!file.reachDisk()) return file.failure();
  }
  for (const auto& file : writers)
    if (!file->commit()) return file->failure();
  return {};
}

Error copyWholeFile(const QString& source, const QString& target, qint64 maxBytes) {
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) return cannotRead(source, in.errorString());
  WholeFileWriter out(target, WholeFileWriter::Access::Default, maxBytes);
  QByteArray piece(1 << 20, Qt::Uninitialized);
  for (;;) {
    const qint64 got = in.read(piece.data(), piece.size());
    if (got < 0) return cannotRead(source, in.errorString());
    if (got == 0) break;
    if (out.write(piece.constData(), got) != got) return out.failure();
  }
  if (!out.commit()) return out.failure();
  return {};
}

}  // namespace platform
