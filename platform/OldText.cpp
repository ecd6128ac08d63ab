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

std::optional<int> toInt(const QString& text) {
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
  if (i == n) return std::nullopt;

  quint64 value = 0;
  const quint64 limit = hex ? 0xFFFFFFFFull : (negative ? 2147483648ull : 2147483647ull);
  for (; i < n; ++i) {
    const char16_t c = text.at(i).unicode();
    int digit;
    if (c >= u'0' && c <= u'9')
      digit = c - u'0';
    else if (hex && c >= u'a' && c <= u'f')
      digit = c - u'a' + 10;
    else if (hex && c >= u'A' && c <= u'F')
      digit = c - u'A' + 10;
    else
      return std::nullopt;
    value = value * (hex ? 16 : 10) + digit;
    if (value > limit) return std::nullopt;
  }
  const auto bits = static_cast<quint32>(value);
  const auto result = static_cast<qint32>(negative ? 0u - bits : bits);
  return result;
}

int toIntOr(const QString& text, int fallback) {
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
    if (x >= u'a' && x <= u'z') x -= 32;
    if (y >= u'a' && y <= u'z') y -= 32;
    if (x != y) return false;
  }
  return true;
}

}  // namespace platform
