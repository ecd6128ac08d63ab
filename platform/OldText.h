#pragma once
// Text and number semantics of the platform the system was designed on.
// Use these wherever the system trims, converts or compares the way that platform did;
// QString::trimmed() and QString::toInt() behave differently.

#include <QString>
#include <optional>

namespace platform {

// Drops every character of code 32 or below at both ends, nothing else.
QString trim(const QString& text);

// Integer conversion: leading blanks, an optional sign, then decimal digits or hexadecimal
// digits after "$", "x", "X", "0x" or "0X". Anything after the digits (a trailing blank too)
// makes a non-number. Decimal must fit a signed 32-bit integer; hexadecimal may use all
// 32 bits and is taken as a signed value ("$FFFFFFFF" is -1).
std::optional<int> toInt(QStringView text);

// The same conversion for 64-bit integers.
std::optional<qint64> toInt64(QStringView text);

// toInt(), or `fallback` for a non-number.
int toIntOr(QStringView text, int fallback);

// ASCII-only case folding: letters a-z and A-Z are folded, every other character is kept.
QString asciiUpper(const QString& text);
QString asciiLower(const QString& text);
bool sameTextAscii(const QString& a, const QString& b);

}  // namespace platform
