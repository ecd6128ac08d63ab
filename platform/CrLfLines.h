#pragma once
// The text of a file that a generator builds line by line: every line, the last one too, ends
// with CR LF, as the description files of the Windows tools that read them do.

#include <QByteArray>
#include <QByteArrayView>
#include <initializer_list>

namespace platform {

class CrLfLines {
 public:
  void add(QByteArrayView line = {}) {
    bytes_ += line;
    bytes_ += "\r\n";
  }
  void add(std::initializer_list<const char*> lines) {
    for (const char* line : lines) add(QByteArrayView(line));
  }
  void blank(int count = 1) {
    for (int i = 0; i < count; ++i) add();
  }
  QByteArray take() { return std::move(bytes_); }

 private:
  QByteArray bytes_;
};

}  // namespace platform
