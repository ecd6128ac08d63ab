#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "Paths.h"

MessageRecorder::MessageRecorder() {
  previous_ = platform::setMessageHandler(
      [this](platform::MsgKind kind, const QString& text, platform::MsgButtons buttons) {
        messages_.push_back({kind, text, buttons});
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
  return messages_.empty() ? QString() : messages_.back().text;
}

TempBaseDir::TempBaseDir() {
  platform::setBaseDirForTests(dir_.path());
}
TempBaseDir::~TempBaseDir() {
  platform::setBaseDirForTests({});
}

QByteArray readFileBytes(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

void writeFileBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  f.write(bytes);
}

QString testDataPath(const QString& name) {
  return QStringLiteral(VELTANOR_TEST_DATA "/") + name;
}

QString testProgramPath(const QString& name) {
  return QStringLiteral(VELTANOR_TEST_PROGRAMS "/") + name;
}
