/*
 * Converts between hex text and bytes for the tests: text becomes a vector or a fixed array, and a
 * byte container becomes upper-case hex that compares and prints well.
 */
#pragma once
// Bytes written as hex in the tests: blanks are ignored.

#include <QByteArray>
#include <QtGlobal>

#include <array>
#include <vector>

inline std::vector<quint8> hexBytes(const char* hex) {
  const QByteArray bytes = QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
  return std::vector<quint8>(bytes.begin(), bytes.end());
}

template <std::size_t N>
std::array<quint8, N> hexArray(const char* hex) {
  // Starts as zeros, so text shorter than N bytes leaves zeros at the end, and bytes beyond N are
  // dropped.
  std::array<quint8, N> out{};
  const std::vector<quint8> bytes = hexBytes(hex);
  for (std::size_t i = 0; i < N && i < bytes.size(); ++i) out[i] = bytes[i];
  return out;
}

template <typename Bytes>
QByteArray toHex(const Bytes& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())).toHex().toUpper();
}
