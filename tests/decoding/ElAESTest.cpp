/*
 * Checks AES-128 block encryption, CBC stream decryption and CMAC against published example
 * values, and block decryption also against random round trips. The stream tests go beyond the
 * results: they pin down how a count and a start position are interpreted, where the source is
 * left afterwards, and what has been written when an error is raised. Memory streams stand in for
 * real ones, with a variant that cuts writes short or overstates its size.
 */
#include "ElAES.h"

#include <gtest/gtest.h>

#include <random>

#include "HexBytes.h"

namespace {

const TAESKey128 kFipsKey = hexArray<16>("009e604a6e419cd6a010ed980eea3d8a");
const TAESBlock kFipsPlain = hexArray<16>("00112233445566778899aabbccddeeff");
const TAESBlock kFipsCipher = hexArray<16>("69c4e0d86a7b0430d8cdb78070b4c55a");

// RFC 4493 and SP 800-38A share this key and the four blocks of their example message.
const TAESKey128 kRfcKey = hexArray<16>("2b3f4c92420bce57e3989dce43c2c7c5");
// Four blocks, 64 bytes in all. The space inside each line only separates two blocks.
const char* const kExampleMessage =
    "6bc1bee22e409f96e93d7e117393172a ae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52ef f69f2445df4f9b17ad2b417be66c3710";
// The message above encrypted in CBC mode with kRfcKey and kCbcIv.
const char* const kCbcCipher =
    "7649abac8119b246cee98e9b12e9197d 5086cb9b507219ee95db113a917678b2"
    "73bed6b8e3c1743b7116e69e22229516 3ff1caa1681fac09120eca307586e1a7";
const TAESBlock kCbcIv = hexArray<16>("009e604a6e419cd6a010ed980eea3d8a");

// A stream that accepts only `capacity` bytes, or claims more bytes than it can deliver.
class LimitedStream : public MemoryStream {
 public:
  using MemoryStream::MemoryStream;
  // Shared by all writes to the stream and used up as they go, not a limit per call.
  qint64 writeCapacity = 1 << 30;
  // A negative value means the real size is reported.
  qint64 claimedSize = -1;
  qint64 Size() const override { return claimedSize >= 0 ? claimedSize : MemoryStream::Size(); }
  // Past the capacity it writes less than asked and returns the smaller number, so the caller has
  // to compare the result with its count.
  qint64 Write(const quint8* buffer, qint64 count) override {
    const qint64 n = std::min(count, writeCapacity);
    writeCapacity -= n;
    return MemoryStream::Write(buffer, n);
  }
};

TEST(AesBlock, MatchesFips197ExampleBothWaysAlsoInPlace) {
  // Decryption needs a schedule of its own; the one made for encryption cannot be passed to
  // AesDecryptBlock.
  TAESExpandedKey128 enc, dec;
  AesKeySchedule(kFipsKey, enc);
  AesDecryptKeySchedule(kFipsKey, dec);

  TAESBlock out;
  AesEncryptBlock(kFipsPlain, enc, out);
  EXPECT_EQ(toHex(out), toHex(kFipsCipher));
  AesDecryptBlock(kFipsCipher, dec, out);
  EXPECT_EQ(toHex(out), toHex(kFipsPlain));

  // The same array is input and output, so the routines must not overwrite input they still need.
  TAESBlock block = kFipsPlain;
  AesEncryptBlock(block, enc, block);
  EXPECT_EQ(toHex(block), toHex(kFipsCipher));
  AesDecryptBlock(block, dec, block);
  EXPECT_EQ(toHex(block), toHex(kFipsPlain));
}

TEST(AesBlock, DecryptionUndoesEncryptionForAnyKey) {
  // The fixed seed repeats the same 200 keys and blocks on every run, so a failure can be
  // reproduced.
  std::mt19937 random(11);
  for (int round = 0; round < 200; ++round) {
    TAESKey128 key;
    TAESBlock plain;
    for (auto& b : key) b = quint8(random());
    for (auto& b : plain) b = quint8(random());
    TAESExpandedKey128 enc, dec = {};
    AesKeySchedule(key, enc);
    // The inversion works in place, so it is done on a copy and the encryption schedule stays
    // usable.
    dec = enc;
    AesInvertKeySchedule(dec);
    TAESBlock cipher, back;
    AesEncryptBlock(plain, enc, cipher);
    AesDecryptBlock(cipher, dec, back);
    ASSERT_EQ(toHex(back), toHex(plain));
  }
}

TEST(AesCbc, DecryptsTheSp800_38aExampleWhole) {
  MemoryStream source(hexBytes(kCbcCipher)), dest;
  AesCbcDecryptStreamWithKey(source, 64, kRfcKey, kCbcIv, dest);
  EXPECT_EQ(toHex(dest.bytes()), toHex(hexBytes(kExampleMessage)));
}

TEST(AesCbc, CountZeroDecryptsTheWholeSourceFromPositionZero) {
  MemoryStream source(hexBytes(kCbcCipher)), dest;
  // Must have no effect: a count of 0 goes back to the start instead of decrypting only the last
  // 16 bytes.
  source.SetPosition(48);
  AesCbcDecryptStreamWithKey(source, 0, kRfcKey, kCbcIv, dest);
  EXPECT_EQ(toHex(dest.bytes()), toHex(hexBytes(kExampleMessage)));
}

TEST(AesCbc, CountIsClampedToWhatRemainsAfterThePosition) {
  MemoryStream source(hexBytes(kCbcCipher)), dest;
  source.SetPosition(32);
  // The third block's predecessor is the IV now, so only the last block comes out right.
  AesCbcDecryptStreamWithKey(source, 1000, kRfcKey, hexArray<16>("73bed6b8e3c1743b7116e69e22229516"), dest);
  EXPECT_EQ(dest.bytes().size(), 32u);
  // 32 hex digits are the last 16 bytes.
  EXPECT_EQ(toHex(dest.bytes()).right(32), toHex(hexBytes(kExampleMessage)).right(32));
  EXPECT_EQ(source.Position(), 64);
}

TEST(AesCbc, PartialBlockRaisesBeforeAnythingIsReadOrWritten) {
  // The count is clamped first and checked for whole blocks afterwards: from position 40 only 24
  // of the 100 bytes remain, which is a block and a half. 17 and 15 are not multiples of 16 to
  // begin with.
  for (const auto& [position, count] : {std::pair{0, 17u}, {40, 100u}, {0, 15u}}) {
    MemoryStream source(hexBytes(kCbcCipher)), dest;
    source.SetPosition(position);
    try {
      AesCbcDecryptStreamWithKey(source, count, kRfcKey, kCbcIv, dest);
      ADD_FAILURE() << "no error for count " << count;
    } catch (const EAESError& e) {
      EXPECT_STREQ(e.what(), "Invalid buffer size for decryption");
    }
    EXPECT_EQ(source.Position(), position);
    EXPECT_TRUE(dest.bytes().empty());
  }
}

TEST(AesCbc, EmptySourceWritesNothing) {
  MemoryStream source, dest;
  AesCbcDecryptStreamWithKey(source, 0, kRfcKey, kCbcIv, dest);
  // The 32 bytes asked for are clamped to the 0 available, which is no error.
  AesCbcDecryptStreamWithKey(source, 32, kRfcKey, kCbcIv, dest);
  EXPECT_TRUE(dest.bytes().empty());
}

TEST(AesCbc, ShortWriteAndShortReadRaiseStreamErrorsKeepingWhatWasWritten) {
  MemoryStream source(hexBytes(kCbcCipher));
  LimitedStream dest;
  // Room for two blocks and half of the third, so 40 bytes, or 80 hex digits, remain in the
  // destination after the error.
  dest.writeCapacity = 40;
  try {
    AesCbcDecryptStreamWithKey(source, 0, kRfcKey, kCbcIv, dest);
    ADD_FAILURE() << "no write error";
  } catch (const EStreamError& e) {
    EXPECT_STREQ(e.what(), "Stream write error");
  }
  EXPECT_EQ(toHex(dest.bytes()), toHex(hexBytes(kExampleMessage)).left(80));

  LimitedStream lying(hexBytes(kCbcCipher));
  // 80 is a multiple of 16 and passes the size check, but only 64 bytes exist. The four real
  // blocks are decrypted and written before the fifth cannot be read.
  lying.claimedSize = 80;
  MemoryStream out;
  try {
    AesCbcDecryptStreamWithKey(lying, 0, kRfcKey, kCbcIv, out);
    ADD_FAILURE() << "no read error";
  } catch (const EStreamError& e) {
    EXPECT_STREQ(e.what(), "Stream read error");
  }
  EXPECT_EQ(out.bytes().size(), 64u);
}

TEST(AesCmac, SubkeysMatchRfc4493) {
  TAESExpandedKey128 schedule;
  AesKeySchedule(kRfcKey, schedule);
  TAESBlock k1, k2;
  CmacSubkeys(schedule, k1, k2);
  // K2 is K1 shifted left by one bit. The top bit of K1 is set, so 0x87 is also XORed into the
  // last byte: 0xDE becomes 0xBC and then 0x3B.
  EXPECT_EQ(toHex(k1), "FBEED618357133667C85E08F7236A8DE");
  EXPECT_EQ(toHex(k2), "F7DDAC306AE266CCF90BC11EE46D513B");
}

TEST(AesCmac, TagsMatchTheFourRfc4493Examples) {
  const std::vector<quint8> message = hexBytes(kExampleMessage);
  // The lengths cover an empty message, one whole block, a partial last block (40 is two blocks
  // and 8 bytes) and several whole blocks.
  const std::pair<quint32, const char*> cases[] = {{0, "BB1D6929E95937287FA37D129B756746"},
                                                   {16, "070A16B46B4D4144F79BDD9DD04A287C"},
                                                   {40, "DFA66747DE9AE63030CA32611497C827"},
                                                   {64, "51F0BEBF7E3B9D92FC49741779363CFE"}};
  for (const auto& [count, tag] : cases) {
    // The stream holds the whole message: CMAC must use only the first `count` bytes.
    MemoryStream stream(message);
    // An odd start position shows that the tag is computed from the beginning of the stream
    // regardless.
    stream.SetPosition(7);
    TAESBlock out;
    AesCmacStreamWithKey(stream, count, kRfcKey, out);
    EXPECT_EQ(toHex(out), tag) << count;
    // The source is left at the start of the last block: 40 bytes round up to 48, giving 32, and
    // 16 bytes give 0. A count of 0 needs its own case, as the formula would yield -16.
    EXPECT_EQ(stream.Position(), count == 0 ? 0 : (qint64(count) + 15) / 16 * 16 - 16) << count;
  }
}

TEST(AesCmac, PadBlockMarksTheEndAndCopiesAWholeBlock) {
  const TAESBlock block = hexArray<16>("0102030405060708090a0b0c0d0e0f10");
  TAESBlock out;
  // The 3 bytes are kept, a 0x80 byte follows and zeros fill the rest. With length 0 the marker
  // comes first, and with 16 there is no room for one, so the block is copied unchanged.
  CmacPadBlock(block, 3, out);
  EXPECT_EQ(toHex(out), "01020380000000000000000000000000");
  CmacPadBlock(block, 0, out);
  EXPECT_EQ(toHex(out), "80000000000000000000000000000000");
  CmacPadBlock(block, 16, out);
  EXPECT_EQ(toHex(out), toHex(block));

  // The top bit is dropped, and the high bit of the last byte carries into the one before it: 01
  // 81 becomes 03 02. Source and destination are the same array here.
  TAESBlock shifted = hexArray<16>("80000000000000000000000000000181");
  ShiftBlockLeft(shifted, shifted);
  EXPECT_EQ(toHex(shifted), "00000000000000000000000000000302");
}

}  // namespace
