/*
 * Converts between Windows-1252 bytes and UTF-16 text, one byte per code unit, so lengths match.
 * Both directions use kHigh, and any byte decoded and encoded again comes back unchanged.
 */
#include "CodePage.h"

#include <array>

namespace platform {
namespace {
// 0x80-0x9F, where Windows-1252 differs from Latin-1; 0 marks the five unassigned codes,
// which decode to the C1 control of the same number, as Windows does.
constexpr std::array<char16_t, 32> kHigh = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t decodeByte(unsigned char b) {
  if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0) return kHigh[b - 0x80];
  return b;
}

char encodeChar(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return char(c);
  for (std::size_t i = 0; i < kHigh.size(); ++i) {
    if (kHigh[i] == c) return char(0x80 + i);
    // An unassigned code returns to its own byte: U+0081 meets the 0 in slot 1 and gives 0x81, but
    // U+0080 meets the euro sign in slot 0 and ends as "?".
    if (kHigh[i] == 0 && c == 0x80 + i) return char(c);
  }
  return '?';
}
}  // namespace

QString decodeWindows1252(QByteArrayView bytes) {
  QString text(bytes.size(), Qt::Uninitialized);
  QChar* out = text.data();
  for (qsizetype i = 0; i < bytes.size(); ++i)
    out[i] = QChar(decodeByte(static_cast<unsigned char>(bytes[i])));
  return text;
}

QByteArray encodeWindows1252(QStringView text) {
  QByteArray bytes(text.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < text.size(); ++i) bytes[i] = encodeChar(text[i].unicode());
  return bytes;
}

}  // namespace platform
