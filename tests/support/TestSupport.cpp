/*
 * Puts scripted handlers in place of message boxes, file dialogs and modal loops, and offers tests
 * their folders, files and tree rows. Each recorder's constructor keeps the handler it replaces
 * and its destructor puts that one back, so recorders may nest but must end in the reverse order
 * of their making, as locals do. A handler first logs the call, then takes the front of its answer
 * queue, so answers must be queued before the step that needs them.
 */
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QFile>
#include <QFileInfo>

#include "Paths.h"

#ifdef Q_OS_LINUX
#include <sys/mount.h>

#include <cerrno>
#endif

MessageRecorder::MessageRecorder() {
  previous_ = platform::setMessageHandler(
      [this](platform::MsgKind kind, const QString& text, platform::MsgButtons buttons) {
        messages_.push_back({kind, text, buttons});
        // A box with only an OK button takes nothing from the queue. With Cancel queued, such a
        // box gets Ok and the next question still gets Cancel.
        if (buttons == platform::MsgButtons::Ok) return platform::MsgAnswer::Ok;
        if (answers_.empty()) return default_;
        const platform::MsgAnswer a = answers_.front();
        answers_.pop_front();
        return a;
      });
}

MessageRecorder::~MessageRecorder() {
  platform::setMessageHandler(std::move(previous_));
}

QStringList MessageRecorder::texts() const {
  QStringList result;
  for (const Message& m : messages_) result << m.text;
  return result;
}

QString MessageRecorder::onlyText() const {
  EXPECT_EQ(messages_.size(), 1u) << texts().join(u" | ").toStdString();
  // A failed count does not stop the test: after two messages the last one is returned, after none
  // an empty text.
  return messages_.empty() ? QString() : messages_.back().text;
}

FileDialogRecorder::FileDialogRecorder() {
  previous_ = platform::setFileDialogHandler([this](const platform::FileDialogRequest& request) {
    requests_.push_back(request);
    if (answers_.empty()) {
      ADD_FAILURE() << "file dialog without an answer: " << request.filter.toStdString();
      return std::optional<QString>();
    }
    const Answer a = answers_.front();
    answers_.pop_front();
    if (a.cancelled) return std::optional<QString>();
    // As the real dialog does with a name typed without an extension.
    if (!request.defaultSuffix.isEmpty() && QFileInfo(a.path).suffix().isEmpty())
      return std::optional<QString>(a.path + u'.' + request.defaultSuffix);
    return std::optional<QString>(a.path);
  });
}

FileDialogRecorder::~FileDialogRecorder() {
  platform::setFileDialogHandler(std::move(previous_));
}

platform::FileDialogRequest FileDialogRecorder::onlyRequest() const {
  EXPECT_EQ(requests_.size(), 1u);
  return requests_.empty() ? platform::FileDialogRequest() : requests_.back();
}

FormAnswerer::FormAnswerer() {
  previous_ = platform::setModalHandler([this](platform::Form& form) {
    // Only the pointer is kept, so an entry of shown() may be used only while its form lives.
    shown_.push_back(&form);
    if (answers_.empty()) {
      ADD_FAILURE() << "form shown without an answer: " << form.metaObject()->className();
      return platform::ModalResult::Cancel;
    }
    // The answer leaves the queue before it runs, so that a form it opens in turn gets the next
    // answer and not this one again.
    const Answer a = std::move(answers_.front());
    answers_.pop_front();
    return a(form);
  });
}

FormAnswerer::~FormAnswerer() {
  platform::setModalHandler(std::move(previous_));
}

platform::ModalResult FormAnswerer::wrongForm(platform::Form& form) {
  ADD_FAILURE() << "unexpected form shown: " << form.metaObject()->className();
  return platform::ModalResult::Cancel;
}

TempBaseDir::TempBaseDir() {
  platform::setBaseDirForTests(dir_.path());
}
TempBaseDir::~TempBaseDir() {
  platform::setBaseDirForTests({});
}

QModelIndex treeRow(const QAbstractItemView& tree, int row) {
  return tree.model()->index(row, 0);
}

QModelIndex treeRow(const QModelIndex& parent, int row) {
  // An invalid parent has no model and gives an invalid index, so lookups can be chained without a
  // check at each level.
  return parent.model() ? parent.model()->index(row, 0, parent) : QModelIndex();
}

QStringList treeTexts(const QModelIndex& parent) {
  QStringList texts;
  for (int row = 0; parent.model() && row < parent.model()->rowCount(parent); ++row)
    texts << treeRow(parent, row).data().toString();
  return texts;
}

QByteArray readFileBytes(const QString& path) {
  QFile f(path);
  // A file that cannot be opened reads as empty, just like an empty file.
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

void writeFileBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  // The assertion leaves only this function: the test is marked failed, but its caller goes on.
  // Missing parent folders are not made.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  f.write(bytes);
}

QString testDataPath(const QString& name) {
  return QStringLiteral(VELTANOR_TEST_DATA "/") + name;
}

QString testProgramPath(const QString& name) {
  return QStringLiteral(VELTANOR_TEST_PROGRAMS "/") + name;
}

QString corporaPath(const QString& name) {
  return QStringLiteral(VELTANOR_CORPORA "/") + name;
}

std::string corporaAbsence() {
  return QFileInfo(QStringLiteral(VELTANOR_CORPORA)).isDir() ? std::string() : VELTANOR_CORPORA_ABSENT;
}

SmallFileSystem::SmallFileSystem() {
#ifdef Q_OS_LINUX
  // The mount covers the temporary folder itself, so path() and file() are the same with or
  // without it.
  if (::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0, "size=256k") == 0) {
    mounted_ = true;
    return;
  }
  skipReason_ =
      QStringLiteral("a small tmpfs cannot be mounted here (needs root): ") + qt_error_string(errno);
#else
  skipReason_ = QStringLiteral("a small tmpfs is mounted on Linux only");
#endif
}

SmallFileSystem::~SmallFileSystem() {
#ifdef Q_OS_LINUX
  // This runs before dir_ is destroyed, so the folder is no longer a mount point when it is
  // removed. MNT_DETACH lets the unmount succeed even with a file still open there.
  if (mounted_) ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
#endif
}

// Call this only when mounted() is true: it writes until a write fails, on whatever disk holds the
// folder.
void SmallFileSystem::fill(qint64 roomLeft) {
  QFile filler(file(QStringLiteral("filler")));
  // Unbuffered, so that a full disk shows in the result of write() itself and ends the loops.
  if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return;
  const QByteArray block(4096, 'f');
  while (filler.write(block) == block.size()) {
  }
  // The last bytes that fit less than a block.
  while (filler.write(block.constData(), 1) == 1) {
  }
  // A filler of 262144 bytes with roomLeft 4096 is cut to 258048; a roomLeft beyond its size
  // empties it.
  if (roomLeft > 0) filler.resize(qMax<qint64>(0, filler.size() - roomLeft));
}
