/*
 * Turns a file's bytes into text and text into lines. readText takes the bytes from readBounded
 * and gives them to decodeText, which picks the encoding by the leading bytes. The line functions
 * share scanLines and differ in what they do with its views: forEachLine and lineViews pass on
 * views into the caller's text, which must outlive them, while splitLines copies.
 */
#include "TextFile.h"

#include <QStringDecoder>
#include <algorithm>

#include "BoundedRead.h"
#include "CodePage.h"

namespace platform {

QString decodeText(QByteArrayView bytes) {
  auto starts = [&](std::initializer_list<unsigned char> bom) {
    // Keeps the loop below from reading past the end of input shorter than the mark.
    if (bytes.size() < qsizetype(bom.size())) return false;
    qsizetype i = 0;
    for (unsigned char b : bom)
      if (static_cast<unsigned char>(bytes[i++]) != b) return false;
    return true;
  };
  auto decodeWith = [&](QStringConverter::Encoding encoding, qsizetype skip) {
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    return QString(decoder(bytes.sliced(skip)));
  };
  if (starts({0xEF, 0xBB, 0xBF})) return decodeWith(QStringConverter::Utf8, 3);
  if (starts({0xFF, 0xFE})) return decodeWith(QStringConverter::Utf16LE, 2);
  if (starts({0xFE, 0xFF})) return decodeWith(QStringConverter::Utf16BE, 2);
  return decodeWindows1252(bytes);
}

namespace {
// Each kind of line end is found by Qt's fast search and looked for again only once passed: a
// file mostly holds one kind, and the other's search runs once to the end.
template <class OnLine>
void scanLines(QStringView text, OnLine&& onLine) {
  const qsizetype n = text.size();
  qsizetype nextCr = -1;
  qsizetype nextLf = -1;
  auto next = [&](qsizetype& found, char16_t end, qsizetype from) {
    if (found >= from) return;
    found = text.indexOf(QChar(end), from);
    // Storing n marks this line end as used up, so later calls return at the test above.
    if (found < 0) found = n;
  };
  qsizetype start = 0;
  while (start < n) {
    next(nextCr, u'\r', start);
    next(nextLf, u'\n', start);
    const qsizetype end = std::min(nextCr, nextLf);
    onLine(text.sliced(start, end - start));
    start = end + 1;
    // For "a\r\nb", end is 1 and start becomes 2, then 3, so CR LF gives no empty line between. A
    // line end that closes the text adds no empty last line.
    if (end < n && text.at(end) == u'\r' && start < n && text.at(start) == u'\n') ++start;
  }
}
}  // namespace

void forEachLine(QStringView text, const std::function<void(QStringView line)>& onLine) {
  scanLines(text, onLine);
}

std::vector<QStringView> lineViews(QStringView text) {
  std::vector<QStringView> lines;
  scanLines(text, [&](QStringView line) { lines.push_back(line); });
  return lines;
}

QStringList splitLines(const QString& text) {
  QStringList lines;
  scanLines(text, [&](QStringView line) { lines.append(line.toString()); });
  return lines;
}

std::optional<QString> readText(const QString& path, qint64 maxBytes, QString* error) {
  const BoundedRead file = readBounded(path, maxBytes);
  if (error) *error = file.error;
  if (!file.bytes) return std::nullopt;
  return decodeText(*file.bytes);
}

}  // namespace platform
