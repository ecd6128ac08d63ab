#pragma once
// The one whole-file writer: every file the program writes goes to a temporary file beside its
// place, which replaces the old file only when every byte has reached the disk. A failed write
// never leaves a half file and never loses the old one.

#include <QByteArrayView>
#include <QIODevice>
#include <QSaveFile>
#include <QString>
#include <initializer_list>
#include <limits>

#include "Error.h"

namespace platform {

inline constexpr qint64 kNoSizeBound = std::numeric_limits<qint64>::max();

// A device for writing one file whole. Write to it between the constructor and commit(); nothing
// reaches `path` before a commit that succeeds. A file whose reader refuses more than `maxBytes`
// is refused before it passes them, so the program never saves what it cannot open again.
class WholeFileWriter : public QIODevice {
 public:
  enum class Access { Default, OwnerOnly };
  // OwnerOnly: readable and writable by its owner alone, from the first byte on.
  explicit WholeFileWriter(const QString& path, Access access = Access::Default,
                           qint64 maxBytes = kNoSizeBound);
  ~WholeFileWriter() override;
  WholeFileWriter(const WholeFileWriter&) = delete;
  WholeFileWriter& operator=(const WholeFileWriter&) = delete;

  bool isSequential() const override { return true; }

  // Every byte written so far is on the disk (the step before renaming); false says why in
  // errorString().
  bool reachDisk();
  // Puts the file in place; false leaves the old file as it was, and errorString() says why.
  [[nodiscard]] bool commit();
  // Gives up the file: nothing is written and `reason` says why.
  void abandon(const QString& reason) { fail(reason); }
  QString path() const { return path_; }
  // The file-write error with the path and the reason, after a failure.
  Error failure() const { return cannotWrite(path_, error_); }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override;

 private:
  bool fail(const QString& reason);

  QString path_;
  QSaveFile file_;
  qint64 maxBytes_;
  qint64 written_ = 0;
  bool onDisk_ = false;
  QString error_;  // the first failure's reason; empty while all is well
};

// The text for a file that would be larger than its reader takes.
QString tooLargeToOpenAgainText(qint64 maxBytes);

// Makes `bytes` the whole file at `path`, or changes nothing. The failure is the file-write
// error with the path and the system's reason.
Error writeWholeFile(const QString& path, QByteArrayView bytes, bool ownerOnly = false,
                     qint64 maxBytes = kNoSizeBound);

// Files that belong together are written as one: every temporary file is written and on the disk
// before the first one is renamed, so a failure leaves the old files together as they were.
struct FileBytes {
  QString path;
  QByteArrayView bytes;
};
Error writeWholeFiles(std::initializer_list<FileBytes> files);

// Copies the regular file `source` to `target` whole, or changes nothing.
Error copyWholeFile(const QString& source, const QString& target, qint64 maxBytes = kNoSizeBound);

}  // namespace platform
