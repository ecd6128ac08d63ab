/*
 * Implements AES-128 block encryption and decryption on lookup tables built at compile time, and
 * on top of them a CMAC over a stream and CBC decryption from one stream to another. A key is
 * first expanded into 44 words; encryption and CMAC take that schedule as it is, while decryption
 * needs the inverted form from AesDecryptKeySchedule. Each group of four bytes is packed into a
 * word with its first byte lowest, and tables, rounds and key expansion all rely on that order.
 * The WithKey variants expand the key, run the stream function and wipe the schedule afterwards.
 */
#include "ElAES.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// --- constant tables, computed at compile time from the field arithmetic of FIPS-197 ---------

constexpr quint8 xtime(quint8 b) {
  // Doubles a field element. When the top bit is shifted out, 0x1B folds it back in: 0x40 becomes
  // 0x80, and 0x80 becomes 0x1B.
  return quint8((b << 1) ^ ((b & 0x80) ? 0x1B : 0));
}

// Adds up the doublings of a that match the set bits of b, with XOR as addition. For gmul(3, 3)
// the product is 3, then 3 ^ 6 = 5. The loop ends once b has no bits left, after at most eight
// passes.
constexpr quint8 gmul(quint8 a, quint8 b) {
  quint8 product = 0;
  for (; b; b >>= 1, a = xtime(a))
    if (b & 1) product ^= a;
  return product;
}

constexpr std::array<quint8, 256> makeSbox() {
  // Powers of the generator 3 give the multiplicative inverses (0 has none and maps to 0).
  std::array<quint8, 256> exp{}, log{};
  quint8 p = 1;
  // The powers of 3 run through all 255 nonzero values and then return to 1. Stopping at 255 keeps
  // log[1] at 0 instead of overwriting it.
  for (int i = 0; i < 255; ++i, p = gmul(p, 3)) {
    exp[i] = p;
    log[p] = quint8(i);
  }
  std::array<quint8, 256> box{};
  for (int x = 0; x < 256; ++x) {
    // The inverse of 3^n is 3^(255 - n). The modulo is for x = 1, whose log is 0: index 255 lies
    // outside the cycle and wraps to exp[0] = 1.
    const quint8 inverse = x ? exp[(255 - log[x]) % 255] : 0;
    quint8 s = inverse;
    // XORs the inverse with its rotations by 1 to 4 bits. For x = 1 that is 1 ^ 2 ^ 4 ^ 8 ^ 16 =
    // 0x1F, and the 0x63 below makes it 0x7C.
    for (int shift = 1; shift <= 4; ++shift) s ^= quint8((inverse << shift) | (inverse >> (8 - shift)));
    box[x] = quint8(s ^ 0x63);
  }
  return box;
}

constexpr std::array<quint8, 256> kSbox = makeSbox();

constexpr std::array<quint8, 256> makeInvSbox() {
  std::array<quint8, 256> box{};
  // The S-box is a permutation, so each entry is set exactly once; box[0x63] becomes 0 because
  // kSbox[0] is 0x63.
  for (int x = 0; x < 256; ++x) box[kSbox[x]] = quint8(x);
  return box;
}

constexpr std::array<quint8, 256> kInvSbox = makeInvSbox();

// Row 0 of a column sits in the lowest byte: word(1, 2, 3, 4) is 0x04030201. Rotating left by 8
// therefore moves each byte down one row, which the round macros use to serve four rows from one
// table.
constexpr quint32 word(quint8 b0, quint8 b1, quint8 b2, quint8 b3) {
  return quint32(b0) | quint32(b1) << 8 | quint32(b2) << 16 | quint32(b3) << 24;
}

// SubBytes and MixColumns of a byte in row 0; the other rows are this word rotated.
constexpr std::array<quint32, 256> makeEncTable() {
  std::array<quint32, 256> table{};
  for (int x = 0; x < 256; ++x) {
    const quint8 s = kSbox[x];
    // For x = 0 the S-box gives 0x63, its double is 0xC6 and its triple 0xA5, so the entry is
    // 0xA56363C6.
    table[x] = word(gmul(s, 2), s, s, gmul(s, 3));
  }
  return table;
}

// InvSubBytes and InvMixColumns of a byte in row 0.
constexpr std::array<quint32, 256> makeDecTable() {
  std::array<quint32, 256> table{};
  for (int x = 0; x < 256; ++x) {
    const quint8 s = kInvSbox[x];
    table[x] = word(gmul(s, 14), gmul(s, 9), gmul(s, 13), gmul(s, 11));
  }
  return table;
}

// MixColumns is linear, so a whole output column is the XOR of four table entries, one for each
// input byte, and the round key.
constexpr std::array<quint32, 256> kEnc = makeEncTable();
constexpr std::array<quint32, 256> kDec = makeDecTable();

inline quint8 byteOf(quint32 w, int n) {
  return quint8(w >> (8 * n));
}

inline quint32 loadWord(const quint8* p) {
  return word(p[0], p[1], p[2], p[3]);
}

inline void storeWord(quint32 w, quint8* p) {
  p[0] = byteOf(w, 0);
  p[1] = byteOf(w, 1);
  p[2] = byteOf(w, 2);
  p[3] = byteOf(w, 3);
}

// One full encryption round on columns s0..s3 into t0..t3 with round key rk.
#define ENC_ROUND(t0, t1, t2, t3, s0, s1, s2, s3, rk)                                                 \
  t0 = kEnc[byteOf(s0, 0)] ^ std::rotl(kEnc[byteOf(s1, 1)], 8) ^ std::rotl(kEnc[byteOf(s2, 2)], 16) ^ \
       std::rotl(kEnc[byteOf(s3, 3)], 24) ^ (rk)[0];                                                  \
  t1 = kEnc[byteOf(s1, 0)] ^ std::rotl(kEnc[byteOf(s2, 1)], 8) ^ std::rotl(kEnc[byteOf(s3, 2)], 16) ^ \
       std::rotl(kEnc[byteOf(s0, 3)], 24) ^ (rk)[1];                                                  \
  t2 = kEnc[byteOf(s2, 0)] ^ std::rotl(kEnc[byteOf(s3, 1)], 8) ^ std::rotl(kEnc[byteOf(s0, 2)], 16) ^ \
       std::rotl(kEnc[byteOf(s1, 3)], 24) ^ (rk)[2];                                                  \
  t3 = kEnc[byteOf(s3, 0)] ^ std::rotl(kEnc[byteOf(s0, 1)], 8) ^ std::rotl(kEnc[byteOf(s1, 2)], 16) ^ \
       std::rotl(kEnc[byteOf(s2, 3)], 24) ^ (rk)[3];

// One full decryption round of the equivalent inverse cipher.
#define DEC_ROUND(t0, t1, t2, t3, s0, s1, s2, s3, rk)                                                 \
  t0 = kDec[byteOf(s0, 0)] ^ std::rotl(kDec[byteOf(s3, 1)], 8) ^ std::rotl(kDec[byteOf(s2, 2)], 16) ^ \
       std::rotl(kDec[byteOf(s1, 3)], 24) ^ (rk)[0];                                                  \
  t1 = kDec[byteOf(s1, 0)] ^ std::rotl(kDec[byteOf(s0, 1)], 8) ^ std::rotl(kDec[byteOf(s3, 2)], 16) ^ \
       std::rotl(kDec[byteOf(s2, 3)], 24) ^ (rk)[1];                                                  \
  t2 = kDec[byteOf(s2, 0)] ^ std::rotl(kDec[byteOf(s1, 1)], 8) ^ std::rotl(kDec[byteOf(s0, 2)], 16) ^ \
       std::rotl(kDec[byteOf(s3, 3)], 24) ^ (rk)[2];                                                  \
  t3 = kDec[byteOf(s3, 0)] ^ std::rotl(kDec[byteOf(s2, 1)], 8) ^ std::rotl(kDec[byteOf(s1, 2)], 16) ^ \
       std::rotl(kDec[byteOf(s0, 3)], 24) ^ (rk)[3];

inline quint32 subWord(quint32 w) {
  return word(kSbox[byteOf(w, 0)], kSbox[byteOf(w, 1)], kSbox[byteOf(w, 2)], kSbox[byteOf(w, 3)]);
}

inline quint32 invSubWord(quint32 w) {
  return word(kInvSbox[byteOf(w, 0)], kInvSbox[byteOf(w, 1)], kInvSbox[byteOf(w, 2)], kInvSbox[byteOf(w, 3)]);
}

// InvMixColumns of one word: the decryption table holds it behind the inverse S-box.
inline quint32 invMixColumn(quint32 w) {
  // kDec applies the inverse S-box first, so passing each byte through kSbox beforehand cancels it
  // and leaves only the column mixing.
  return kDec[kSbox[byteOf(w, 0)]] ^ std::rotl(kDec[kSbox[byteOf(w, 1)]], 8) ^
         std::rotl(kDec[kSbox[byteOf(w, 2)]], 16) ^ std::rotl(kDec[kSbox[byteOf(w, 3)]], 24);
}

constexpr TAESBlock kZeroBlock{};

// Fewer than 16 bytes counts as a failure even at the end of the stream; the block may then be
// partly filled and must not be used.
void readBlockOrThrow(ByteStream& source, TAESBlock& block) {
  if (source.Read(block.data(), 16) < 16) throw EStreamError("Stream read error");
}

}  // namespace

// --- streams ---------------------------------------------------------------------------------

qint64 MemoryStream::Read(quint8* buffer, qint64 count) {
  // A position beyond the end leaves nothing available, so the read returns 0 and does not move. A
  // request larger than the rest is shortened, and callers have to look at the returned count.
  const qint64 available = std::max<qint64>(0, qint64(bytes_.size()) - position_);
  const qint64 n = std::clamp<qint64>(count, 0, available);
  if (n > 0) std::memcpy(buffer, bytes_.data() + position_, size_t(n));
  position_ += n;
  return n;
}

qint64 MemoryStream::Write(const quint8* buffer, qint64 count) {
  if (count <= 0 || position_ < 0) return 0;
  // Writing overwrites from the position and grows the buffer only past its end: with 10 bytes and
  // position 8, writing 4 replaces two bytes and extends the size to 12.
  const qint64 end = position_ + count;
  if (end > qint64(bytes_.size())) bytes_.resize(size_t(end));
  std::memcpy(bytes_.data() + position_, buffer, size_t(count));
  position_ = end;
  return count;
}

void MemoryStream::clear() {
  bytes_.clear();
  position_ = 0;
}

// --- block cipher ----------------------------------------------------------------------------

qint64 MinOf(qint64 a, qint64 b) {
  // The 64-bit parameters let a quint32 count be compared with a stream size without narrowing
  // either one.
  return a < b ? a : b;
}

// The first four words are the key itself; each later word is the one four places back XORed with
// its predecessor, which is transformed first at every fourth word. The result suits
// AesEncryptBlock, not AesDecryptBlock.
void AesKeySchedule(const TAESKey128& key, TAESExpandedKey128& expandedKey) {
  for (int i = 0; i < 4; ++i) expandedKey[i] = loadWord(key.data() + 4 * i);
  quint8 rcon = 0x01;
  for (int i = 4; i < 44; ++i) {
    quint32 t = expandedKey[i - 1];
    if (i % 4 == 0) {
      // The round constant belongs to the first byte of the word, which is the lowest here, so a
      // plain XOR puts it in place.
      t = subWord(std::rotr(t, 8)) ^ rcon;  // RotWord moves byte 1 into the lowest position
      // Ten constants are used, for i = 4 to 40. Doubling passes 0x80 at i = 32, and the field
      // reduction then gives 0x1B and 0x36.
      rcon = xtime(rcon);
    }
    expandedKey[i] = expandedKey[i - 4] ^ t;
  }
}

void AesEncryptBlock(const TAESBlock& in, const TAESExpandedKey128& key, TAESBlock& out) {
  const quint32* rk = key.data();
  // The whole input is loaded before anything is stored, so in and out may be the same block; the
  // CMAC chain depends on this.
  quint32 s0 = loadWord(&in[0]) ^ rk[0], s1 = loadWord(&in[4]) ^ rk[1];
  quint32 s2 = loadWord(&in[8]) ^ rk[2], s3 = loadWord(&in[12]) ^ rk[3];
  quint32 t0, t1, t2, t3;
  // The rounds swap the roles of s and t instead of copying. Nine is an odd number, so the state
  // ends in t, where the last round picks it up.
  ENC_ROUND(t0, t1, t2, t3, s0, s1, s2, s3, rk + 4)
  ENC_ROUND(s0, s1, s2, s3, t0, t1, t2, t3, rk + 8)
  ENC_ROUND(t0, t1, t2, t3, s0, s1, s2, s3, rk + 12)
  ENC_ROUND(s0, s1, s2, s3, t0, t1, t2, t3, rk + 16)
  ENC_ROUND(t0, t1, t2, t3, s0, s1, s2, s3, rk + 20)
  ENC_ROUND(s0, s1, s2, s3, t0, t1, t2, t3, rk + 24)
  ENC_ROUND(t0, t1, t2, t3, s0, s1, s2, s3, rk + 28)
  ENC_ROUND(s0, s1, s2, s3, t0, t1, t2, t3, rk + 32)
  ENC_ROUND(t0, t1, t2, t3, s0, s1, s2, s3, rk + 36)
  // Last round: SubBytes and ShiftRows only.
  s0 = word(kSbox[byteOf(t0, 0)], kSbox[byteOf(t1, 1)], kSbox[byteOf(t2, 2)], kSbox[byteOf(t3, 3)]) ^ rk[40];
  s1 = word(kSbox[byteOf(t1, 0)], kSbox[byteOf(t2, 1)], kSbox[byteOf(t3, 2)], kSbox[byteOf(t0, 3)]) ^ rk[41];
  s2 = word(kSbox[byteOf(t2, 0)], kSbox[byteOf(t3, 1)], kSbox[byteOf(t0, 2)], kSbox[byteOf(t1, 3)]) ^ rk[42];
  s3 = word(kSbox[byteOf(t3, 0)], kSbox[byteOf(t0, 1)], kSbox[byteOf(t1, 2)], kSbox[byteOf(t2, 3)]) ^ rk[43];
  storeWord(s0, &out[0]);
  storeWord(s1, &out[4]);
  storeWord(s2, &out[8]);
  storeWord(s3, &out[12]);
}

void AesInvertKeySchedule(TAESExpandedKey128& expandedKey) {
  // Decryption rounds add the key after InvMixColumns, so the inner round keys must go through the
  // same mixing. Words 0 to 3 and 40 to 43 meet no mixing step and stay as they are. Running this
  // twice on one schedule would spoil it.
  for (int i = 4; i < 40; ++i) expandedKey[i] = invMixColumn(expandedKey[i]);
}

void AesDecryptKeySchedule(const TAESKey128& key, TAESExpandedKey128& expandedKey) {
  AesKeySchedule(key, expandedKey);
  AesInvertKeySchedule(expandedKey);
}

// Needs a schedule from AesDecryptKeySchedule and walks it backwards, from word 40 down to word 0.
// As in encryption, the input is fully loaded before the output is written.
void AesDecryptBlock(const TAESBlock& in, const TAESExpandedKey128& key, TAESBlock& out) {
  const quint32* rk = key.data();
  quint32 s0 = loadWord(&in[0]) ^ rk[40], s1 = loadWord(&in[4]) ^ rk[41];
  quint32 s2 = loadWord(&in[8]) ^ rk[42], s3 = loadWord(&in[12]) ^ rk[43];
  quint32 t0, t1, t2, t3;
  DEC_ROUND(t0, t1, t2, t3, s0, s1, s2, s3, rk + 36)
  DEC_ROUND(s0, s1, s2, s3, t0, t1, t2, t3, rk + 32)
  DEC_ROUND(t0, t1, t2, t3, s0, s1, s2, s3, rk + 28)
  DEC_ROUND(s0, s1, s2, s3, t0, t1, t2, t3, rk + 24)
  DEC_ROUND(t0, t1, t2, t3, s0, s1, s2, s3, rk + 20)
  DEC_ROUND(s0, s1, s2, s3, t0, t1, t2, t3, rk + 16)
  DEC_ROUND(t0, t1, t2, t3, s0, s1, s2, s3, rk + 12)
  DEC_ROUND(s0, s1, s2, s3, t0, t1, t2, t3, rk + 8)
  DEC_ROUND(t0, t1, t2, t3, s0, s1, s2, s3, rk + 4)
  // Last round: InvShiftRows and InvSubBytes only.
  s0 = invSubWord(word(byteOf(t0, 0), byteOf(t3, 1), byteOf(t2, 2), byteOf(t1, 3))) ^ rk[0];
  s1 = invSubWord(word(byteOf(t1, 0), byteOf(t0, 1), byteOf(t3, 2), byteOf(t2, 3))) ^ rk[1];
  s2 = invSubWord(word(byteOf(t2, 0), byteOf(t1, 1), byteOf(t0, 2), byteOf(t3, 3))) ^ rk[2];
  s3 = invSubWord(word(byteOf(t3, 0), byteOf(t2, 1), byteOf(t1, 2), byteOf(t0, 3))) ^ rk[3];
  storeWord(s0, &out[0]);
  storeWord(s1, &out[4]);
  storeWord(s2, &out[8]);
  storeWord(s3, &out[12]);
}

#undef ENC_ROUND
#undef DEC_ROUND

// --- CMAC ------------------------------------------------------------------------------------

void CmacPadBlock(const TAESBlock& block, int count, TAESBlock& out) {
  // A count of 0 gives 0x80 followed by fifteen zeros, and 16 copies the block without a marker.
  // The local buffer allows block and out to be the same.
  const int n = std::clamp(count, 0, 16);
  TAESBlock padded{};
  std::copy_n(block.begin(), n, padded.begin());
  if (n < 16) padded[n] = 0x80;
  out = padded;
}

void XorBlock(const TAESBlock& a, const TAESBlock& b, TAESBlock& c) {
  for (int i = 0; i < 16; ++i) c[i] = a[i] ^ b[i];
}

// Treats the block as one 128-bit number with byte 0 most significant. The top bit of byte 0 is
// lost, so a caller that needs it must read it first.
void ShiftBlockLeft(const TAESBlock& in, TAESBlock& out) {
  TAESBlock shifted;
  for (int i = 0; i < 15; ++i) shifted[i] = quint8(in[i] << 1 | in[i + 1] >> 7);
  shifted[15] = quint8(in[15] << 1);
  out = shifted;
}

void CmacSubkeys(const TAESExpandedKey128& key, TAESBlock& k1, TAESBlock& k2) {
  TAESBlock l;
  AesEncryptBlock(kZeroBlock, key, l);
  const auto doubled = [](const TAESBlock& in, TAESBlock& out) {
    // Taken before the shift, which drops this bit. When it was set, 0x87 reduces the doubled
    // value back into the 128-bit field.
    const bool carry = in[0] & 0x80;
    ShiftBlockLeft(in, out);
    if (carry) out[15] ^= 0x87;
  };
  // k1 is the encrypted zero block doubled once and k2 the same doubled twice, so the order of
  // these calls matters. The key must be an encryption schedule.
  doubled(l, k1);
  doubled(k1, k2);
  wipe(l);
}

void AesCmacStream(ByteStream& stream, quint32 count, const TAESExpandedKey128& key, TAESBlock& tag) {
  TAESBlock k1, k2;
  CmacSubkeys(key, k1, k2);
  // Widening before the addition keeps counts near the 32-bit limit from wrapping. A count of 40
  // gives 3 blocks with 8 bytes in the last; 32 gives 2 full ones. An empty message still takes
  // one block, made of padding alone.
  qint64 n = (qint64(count) + 15) / 16;
  bool lastComplete = count % 16 == 0;
  if (n == 0) {
    n = 1;
    lastComplete = false;
  }
  TAESBlock last{};
  // The last block is fetched and masked first, then the stream is rewound for the others. The
  // message therefore has to start at position 0, and the caller's position is not restored.
  stream.SetPosition((n - 1) * 16);
  stream.Read(last.data(), 16);
  TAESBlock m;
  if (lastComplete) {
    XorBlock(last, k1, m);
  } else {
    // The read above may have picked up bytes beyond count; only the first count % 16 are kept.
    // The different subkey separates a padded block from a full one with the same bytes.
    CmacPadBlock(last, int(count % 16), m);
    XorBlock(m, k2, m);
  }
  TAESBlock x{};
  stream.SetPosition(0);
  for (qint64 i = 0; i < n - 1; ++i) {
    TAESBlock b{};
    stream.Read(b.data(), 16);
    XorBlock(x, b, x);
    AesEncryptBlock(x, key, x);
  }
  XorBlock(x, m, x);
  AesEncryptBlock(x, key, tag);
  wipe(k1);
  wipe(k2);
}

void AesCmacStreamWithKey(ByteStream& stream, quint32 count, const TAESKey128& key, TAESBlock& tag) {
  TAESExpandedKey128 schedule;
  AesKeySchedule(key, schedule);
  AesCmacStream(stream, count, schedule, tag);
  wipe(schedule);
}

// --- CBC -------------------------------------------------------------------------------------

void AesCbcDecryptStream(ByteStream& source, quint32 count, const TAESExpandedKey128& key,
                         const TAESBlock& iv, ByteStream& dest) {
  qint64 remaining;
  // A count of 0 means the whole source from its start, whatever the position. Any other count
  // begins at the current position and is cut to what is left.
  if (count == 0) {
    source.SetPosition(0);
    remaining = source.Size();
  } else {
    remaining = std::max<qint64>(0, MinOf(count, source.Size() - source.Position()));
  }
  if (remaining == 0) return;
  // Checked before the first block, so a length that is not a multiple of 16 throws with nothing
  // written. A failure later in the loop leaves the blocks already decrypted in dest.
  if (remaining % 16 != 0) throw EAESError();

  TAESBlock v = iv;
  while (remaining >= 16) {
    TAESBlock c, p;
    readBlockOrThrow(source, c);
    AesDecryptBlock(c, key, p);
    XorBlock(p, v, p);
    if (dest.Write(p.data(), 16) < 16) throw EStreamError("Stream write error");
    // Each plain block is unmasked with the cipher block before it, so the cipher text is carried
    // forward, not p. Output has the length of the input; padding is not removed.
    v = c;
    remaining -= 16;
  }
}

void AesCbcDecryptStreamWithKey(ByteStream& source, quint32 count, const TAESKey128& key, const TAESBlock& iv,
                                ByteStream& dest) {
  TAESExpandedKey128 schedule;
  AesDecryptKeySchedule(key, schedule);
  // The expanded key is wiped on the error path too, and the exception then goes on to the caller
  // unchanged.
  try {
    AesCbcDecryptStream(source, count, schedule, iv, dest);
  } catch (...) {
    wipe(schedule);
    throw;
  }
  wipe(schedule);
}
