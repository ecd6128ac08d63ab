#pragma once
// Shared helpers of the tests.

#include <QModelIndex>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FileDialogs.h"
#include "Form.h"
#include "Messages.h"

class QAbstractItemView;

// Records every message box and answers questions from a queue (Yes when the queue is empty
// unless another default is set). Installed for the life of the object.
class MessageRecorder {
 public:
  struct Message {
    platform::MsgKind kind;
    QString text;
    platform::MsgButtons buttons;
  };

  MessageRecorder();
  ~MessageRecorder();
  MessageRecorder(const MessageRecorder&) = delete;
  MessageRecorder& operator=(const MessageRecorder&) = delete;

  void answer(platform::MsgAnswer a) { answers_.push_back(a); }
  void setDefaultAnswer(platform::MsgAnswer a) { default_ = a; }

  const std::vector<Message>& messages() const { return messages_; }
  QStringList texts() const;
  // The text of the only message shown; fails the test when there was not exactly one.
  QString onlyText() const;
  void clear() { messages_.clear(); }

 private:
  std::vector<Message> messages_;
  std::deque<platform::MsgAnswer> answers_;
  platform::MsgAnswer default_ = platform::MsgAnswer::Yes;
  platform::MessageHandler previous_;
};

// Records every open and save dialog and answers each from a queue: a path, or a cancel. A
// dialog with no answer left fails the test and is cancelled. Installed for the life of the
// object.
class FileDialogRecorder {
 public:
  FileDialogRecorder();
  ~FileDialogRecorder();
  FileDialogRecorder(const FileDialogRecorder&) = delete;
  FileDialogRecorder& operator=(const FileDialogRecorder&) = delete;

  // The path chosen; a name without an extension gets the request's default one, as in the dialog.
  void answer(const QString& path) { answers_.push_back({false, path}); }
  void cancel() { answers_.push_back({true, {}}); }

  const std::vector<platform::FileDialogRequest>& requests() const { return requests_; }
  // The only dialog shown; fails the test when there was not exactly one.
  platform::FileDialogRequest onlyRequest() const;

 private:
  std::vector<platform::FileDialogRequest> requests_;
  struct Answer {
    bool cancelled;
    QString path;
  };
  std::deque<Answer> answers_;
  platform::FileDialogHandler previous_;
};

// Stands in for the dialog loop of every form shown modally: each showing, after the form's
// FormShow, runs the next answer from the queue, which acts on the form as the user would and
// returns its result. A showing with no answer left fails the test and is cancelled. Installed
// for the life of the object.
class FormAnswerer {
 public:
  using Answer = std::function<platform::ModalResult(platform::Form&)>;

  FormAnswerer();
  ~FormAnswerer();
  FormAnswerer(const FormAnswerer&) = delete;
  FormAnswerer& operator=(const FormAnswerer&) = delete;

  void answer(Answer a) { answers_.push_back(std::move(a)); }
  // An answer for a form of type F; the test fails when the form shown is another.
  template <class F>
  void answerAs(std::function<platform::ModalResult(F&)> a) {
    answer([a = std::move(a)](platform::Form& form) {
      F* f = dynamic_cast<F*>(&form);
      if (!f) return wrongForm(form);
      return a(*f);
    });
  }

  const std::vector<platform::Form*>& shown() const { return shown_; }

 private:
  static platform::ModalResult wrongForm(platform::Form& form);

  std::vector<platform::Form*> shown_;
  std::deque<Answer> answers_;
  platform::ModalHandler previous_;
};

// A temporary folder that stands in for the executable's folder for the life of the object.
class TempBaseDir {
 public:
  TempBaseDir();
  ~TempBaseDir();
  QString path() const { return dir_.path(); }
  QString file(const QString& name) const { return dir_.filePath(name); }

 private:
  QTemporaryDir dir_;
};

QByteArray readFileBytes(const QString& path);
void writeFileBytes(const QString& path, const QByteArray& bytes);

// A row of a tree view, as a test reaches it: the top row `row`, or the row `row` below `parent`;
// none beyond the rows.
QModelIndex treeRow(const QAbstractItemView& tree, int row);
QModelIndex treeRow(const QModelIndex& parent, int row);
// The texts of the rows below `parent`.
QStringList treeTexts(const QModelIndex& parent);
QString testDataPath(const QString& name);
// Folder of the helper programs that tests start as child processes.
QString testProgramPath(const QString& name);

// A public sample file or folder, read in place from the folder the build names in
// VELTANOR_CORPORA: the samples are not in the repository, so a fresh clone may lack them.
QString corporaPath(const QString& name);
// Why the public sample files cannot be read here; empty when their folder is there.
std::string corporaAbsence();

// Where a test needs the samples (at its top, in its fixture's SetUp, or after the checks that
// need none): skips it, saying where the samples were looked for, when they are absent.
#define SKIP_WITHOUT_CORPORA()                                                                      \
  do {                                                                                              \
    if (const std::string absence_ = corporaAbsence(); !absence_.empty()) GTEST_SKIP() << absence_; \
  } while (false)

// A small tmpfs mounted for the life of the object, for tests of a full disk. Mounting needs
// root (CI runs as root); elsewhere `skipReason()` says why there is none.
class SmallFileSystem {
 public:
  SmallFileSystem();
  ~SmallFileSystem();
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;

  bool mounted() const { return mounted_; }
  QString skipReason() const { return skipReason_; }
  QString path() const { return dir_.path(); }
  QString file(const QString& name) const { return dir_.filePath(name); }
  // Takes every free byte but about `roomLeft` (rounded to whole pages), so that the next
  // write of more fails.
  void fill(qint64 roomLeft = 0);

 private:
  QTemporaryDir dir_;
  bool mounted_ = false;
  QString skipReason_;
};
