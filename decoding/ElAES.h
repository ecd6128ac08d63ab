#pragma once
// AES-128 (FIPS-197) with the two stream operations the wireless M-Bus decoder needs: CBC
// decryption of one stream into another and AES-CMAC (RFC 4493) of a stream. Block encryption
// exists only for CMAC and the key schedule. Every routine uses only its arguments and constant
// tables, so any thread may call them at once.

#include <QtGlobal>

#include <array>
#include <span>
#include <stdexcept>
#include <vector>

using TAESKey128 = std::array<quint8, 16>;
using TAESBlock = std::array<quint8, 16>;
// Round keys 0 to 10, four words each; a word holds four consecutive key bytes, the first in
// the least significant position.
using TAESExpandedKey128 = std::array<quint32, 44>;

// The unit's own error: a count that is not a whole number of blocks.
class EAESError : public std::runtime_error {
 public:
  EAESError() : std::runtime_error("Invalid buffer size for decryption") {}
};

// A short read or write of a stream.
class EStreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The seekable byte stream the stream routines read from and write to.
class ByteStream {
 public:
  virtual ~ByteStream() = default;
  virtual qint64 Size() const = 0;
  virtual qint64 Position() const = 0;
  virtual void SetPosition(qint64 position) = 0;
  // Return the number of bytes actually moved.
  virtual qint64 Read(quint8* buffer, qint64 count) = 0;
  virtual qint64 Write(const quint8* buffer, qint64 count) = 0;
};

// A growable in-memory stream.
class MemoryStream : public ByteStream {
 public:
  MemoryStream() = default;
  explicit MemoryStream(std::span<const quint8> bytes) : bytes_(bytes.begin(), bytes.end()) {}

  qint64 Size() const override { return qint64(bytes_.size()); }
  qint64 Position() const override { return position_; }
  void SetPosition(qint64 position) override { position_ = position; }
  qint64 Read(quint8* buffer, qint64 count) override;
  qint64 Write(const quint8* buffer, qint64 count) override;

  const std::vector<quint8>& bytes() const { return bytes_; }
  // Clears the contents without giving back the memory, so a stream can be reused.
  void clear();

 private:
  std::vector<quint8> bytes_;
  qint64 position_ = 0;
};

// The smaller of two counts; 64-bit, so no stream size or unsigned count can overflow it.
qint64 MinOf(qint64 a, qint64 b);

void AesKeySchedule(const TAESKey128& key, TAESExpandedKey128& expandedKey);
void AesEncryptBlock(const TAESBlock& in, const TAESExpandedKey128& key, TAESBlock& out);
void AesInvertKeySchedule(TAESExpandedKey128& expandedKey);
void AesDecryptKeySchedule(const TAESKey128& key, TAESExpandedKey128& expandedKey);
void AesDecryptBlock(const TAESBlock& in, const TAESExpandedKey128& key, TAESBlock& out);

void CmacPadBlock(const TAESBlock& block, int count, TAESBlock& out);
void XorBlock(const TAESBlock& a, const TAESBlock& b, TAESBlock& c);
void ShiftBlockLeft(const TAESBlock& in, TAESBlock& out);
void CmacSubkeys(const TAESExpandedKey128& key, TAESBlock& k1, TAESBlock& k2);

void AesCmacStream(ByteStream& stream, quint32 count, const TAESExpandedKey128& key, TAESBlock& tag);
void AesCmacStreamWithKey(ByteStream& stream, quint32 count, const TAESKey128& key, TAESBlock& tag);

// Count 0 means the whole source from position 0; otherwise at most what remains after the
// current position. Raises EAESError before any read when that is not a whole number of
// blocks, EStreamError on a short read or write.
void AesCbcDecryptStream(ByteStream& source, quint32 count, const TAESExpandedKey128& key,
                         const TAESBlock& iv, ByteStream& dest);
void AesCbcDecryptStreamWithKey(ByteStream& source, quint32 count, const TAESKey128& key, const TAESBlock& iv,
                                ByteStream& dest);

// Overwrites key material so that it does not linger in memory.
template <typename T, std::size_t N>
void wipe(std::array<T, N>& secret) {
  volatile T* p = secret.data();
  for (std::size_t i = 0; i < N; ++i) p[i] = 0;
}
