#include "TextFile.h"

#include <QStringDecoder>

#include "BoundedRead.h"
#include "CodePage.h"

namespace platform {

QString decodeText(QByteArrayView bytes) {
  auto starts = [&](std::initializer_list<unsigned char> bom) {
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
template <class OnLine>
void scanLines(QStringView text, OnLine&& onLine) {
  qsizetype start = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text.at(i);
    if (c != u'\r' && c != u'\n') continue;
    onLine(text.sliced(start, i - start));
    if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') ++i;
    start = i + 1;
  }
  if (start < n) onLine(text.sliced(start));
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

std::optional<QString> readText(const QString& path, qint64 maxBytes) {
  const BoundedRead file = readBounded(path, maxBytes);
  if (!file.bytes) return std::nullopt;
  return decodeText(*file.bytes);
}

}  // namespace platform
