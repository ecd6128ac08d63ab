#pragma once
// The one way the decoders look at received bytes: a view of exactly the block's length, where a
// byte, a field or a run that lies past the end is absent rather than read.

#include <QtGlobal>

#include <cstddef>
#include <optional>
#include <span>

class ByteReader {
 public:
  explicit ByteReader(std::span<const quint8> bytes, std::size_t position = 0)
      : bytes_(bytes), position_(position) {}

  std::span<const quint8> bytes() const { return bytes_; }
  std::size_t size() const { return bytes_.size(); }
  std::size_t position() const { return position_; }
  bool atEnd() const { return position_ >= bytes_.size(); }

  // True when `count` bytes from `index` lie inside the block.
  bool fits(std::size_t index, std::size_t count) const {
    return index <= bytes_.size() && count <= bytes_.size() - index;
  }

  std::optional<quint8> at(std::size_t index) const {
    if (index >= bytes_.size()) return std::nullopt;
    return bytes_[index];
  }
  bool is(std::size_t index, quint8 value) const { return index < bytes_.size() && bytes_[index] == value; }

  // An unsigned little-endian number of `count` (1 to 4) bytes from `index`.
  std::optional<quint32> littleEndian(std::size_t index, std::size_t count) const {
    if (!fits(index, count)) return std::nullopt;
    quint32 value = 0;
    for (std::size_t i = 0; i < count; ++i) value |= quint32(bytes_[index + i]) << (8 * i);
    return value;
  }

  std::optional<std::span<const quint8>> span(std::size_t index, std::size_t count) const {
    if (!fits(index, count)) return std::nullopt;
    return bytes_.subspan(index, count);
  }

  // Sequential reading from the current position; nothing moves when the bytes are absent.
  std::optional<quint8> next() {
    const std::optional<quint8> b = at(position_);
    if (b) ++position_;
    return b;
  }
  std::optional<std::span<const quint8>> take(std::size_t count) {
    const auto run = span(position_, count);
    if (run) position_ += count;
    return run;
  }
  bool skip(std::size_t count) { return take(count).has_value(); }

 private:
  std::span<const quint8> bytes_;
  std::size_t position_;
};
