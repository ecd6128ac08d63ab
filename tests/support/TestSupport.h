#pragma once
// Shared helpers of the tests.

#include <QString>
#include <QTemporaryDir>
#include <deque>
#include <vector>

#include "Messages.h"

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
QString testDataPath(const QString& name);
// Folder of the helper programs that tests start as child processes.
QString testProgramPath(const QString& name);
