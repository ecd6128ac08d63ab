#include "TextFile.h"

#include <QFile>
#include <QStringDecoder>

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

QStringList splitLines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text.at(i);
    if (c != u'\r' && c != u'\n') continue;
    lines.append(text.mid(start, i - start));
    if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') ++i;
    start = i + 1;
  }
  if (start < n) lines.append(text.mid(start));
  return lines;
}

std::optional<QStringList> readTextLines(const QString& path, qint64 maxBytes) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  if (file.size() > maxBytes) return std::nullopt;
  const QByteArray bytes = file.read(maxBytes + 1);
  if (file.error() != QFileDevice::NoError || bytes.size() > maxBytes) return std::nullopt;
  return splitLines(decodeText(bytes));
}

}  // namespace platform
