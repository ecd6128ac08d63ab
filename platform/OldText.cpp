/*
 * Trims text, converts it to integers and folds ASCII letters by plain character codes, without
 * any locale. The 32-bit and 64-bit conversions share one parser that works on unsigned values and
 * turns them into signed ones at the end; toIntOr handles short digit texts itself and leaves the
 * others to that parser.
 */
#include "OldText.h"

namespace platform {

QString trim(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text.at(begin).unicode() <= 32) ++begin;
  while (end > begin && text.at(end - 1).unicode() <= 32) --end;
  if (begin == 0 && end == text.size()) return text;
  return text.mid(begin, end - begin);
}

namespace {
// The conversion for integers of `bits` bits (32 or 64).
std::optional<qint64> toSigned(QStringView text, int bits) {
  const qsizetype n = text.size();
  qsizetype i = 0;
  while (i < n && text.at(i) == u' ') ++i;
  bool negative = false;
  if (i < n && (text.at(i) == u'-' || text.at(i) == u'+')) {
    negative = text.at(i) == u'-';
    ++i;
  }
  bool hex = false;
  if (i < n && text.at(i) == u'$') {
    hex = true;
    ++i;
  } else if (i < n && (text.at(i) == u'x' || text.at(i) == u'X')) {
    hex = true;
    ++i;
  } else if (i + 1 < n && text.at(i) == u'0' && (text.at(i + 1) == u'x' || text.at(i + 1) == u'X')) {
    hex = true;
    i += 2;
  }
  // Empty or blank text, and a sign or prefix with no digits after it, are non-numbers.
  if (i == n) return std::nullopt;

  // Shifting a 64-bit value by 64 is undefined in C++, so that width gets its mask without a
  // shift.
  const quint64 top = bits == 64 ? ~0ull : (1ull << bits) - 1;  // every bit set
  const quint64 signedMax = top >> 1;
  // For 32 bits this is 4294967295 in hexadecimal, 2147483648 after a minus and 2147483647
  // otherwise.
  const quint64 limit = hex ? top : (negative ? signedMax + 1 : signedMax);
  const unsigned base = hex ? 16 : 10;
  // The largest value that takes one more digit, and the largest digit it takes: no division
  // per digit.
  const quint64 lastBefore = hex ? limit / 16 : limit / 10;
  const unsigned lastDigit = unsigned(hex ? limit % 16 : limit % 10);
  quint64 value = 0;
  for (; i < n; ++i) {
    const char16_t c = text.at(i).unicode();
    unsigned digit;
    if (c >= u'0' && c <= u'9')
      digit = c - u'0';
    else if (hex && c >= u'a' && c <= u'f')
      digit = c - u'a' + 10;
    else if (hex && c >= u'A' && c <= u'F')
      digit = c - u'A' + 10;
    else
      return std::nullopt;
    // Tested before multiplying, so value never passes limit or wraps. For "2147483648", value is
    // 214748364, equal to lastBefore, and the digit 8 exceeds lastDigit 7.
    if (value > lastBefore || (value == lastBefore && digit > lastDigit)) return std::nullopt;
    value = value * base + digit;
  }
  // Unsigned negation wraps and the mask cuts it to the width: "-5" in 32 bits becomes 4294967291.
  // That is above signedMax, so subtracting top and 1 brings back -5.
  if (negative) value = 0ull - value;
  value &= top;
  // Back to a signed value of `bits` bits: hexadecimal may set the sign bit.
  if (value > signedMax) return qint64(value - top - 1);
  return qint64(value);
}
}  // namespace

std::optional<int> toInt(QStringView text) {
  const std::optional<qint64> value = toSigned(text, 32);
  if (!value) return std::nullopt;
  return int(*value);
}

std::optional<qint64> toInt64(QStringView text) {
  return toSigned(text, 64);
}

int toIntOr(QStringView text, int fallback) {
  // Most texts read are a few plain digits, which cannot overflow: read at once.
  if (!text.isEmpty() && text.size() <= 9) {
    int value = 0;
    for (const QChar c : text) {
      // A character below '0' wraps to a huge unsigned number, so one comparison catches signs,
      // blanks and letters alike; toInt then reads the whole text from its start.
      const unsigned digit = unsigned(c.unicode()) - u'0';
      if (digit > 9) return toInt(text).value_or(fallback);
      value = value * 10 + int(digit);
    }
    return value;
  }
  return toInt(text).value_or(fallback);
}

namespace {
QString foldAscii(const QString& text, char16_t from, char16_t to, int shift) {
  QString result = text;
  for (QChar& c : result) {
    const char16_t u = c.unicode();
    if (u >= from && u <= to) c = QChar(char16_t(u + shift));
  }
  return result;
}
}  // namespace

QString asciiUpper(const QString& text) {
  return foldAscii(text, u'a', u'z', 'A' - 'a');
}
QString asciiLower(const QString& text) {
  return foldAscii(text, u'A', u'Z', 'a' - 'A');
}

bool sameTextAscii(const QString& a, const QString& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i) {
    char16_t x = a.at(i).unicode(), y = b.at(i).unicode();
    // Lower case moves up to upper case, 'a' (97) to 'A' (65), in local copies, so no folded
    // strings are built.
    if (x >= u'a' && x <= u'z') x -= 32;
    if (y >= u'a' && y <= u'z') y -= 32;
    if (x != y) return false;
  }
  return true;
}

}  // namespace platform
