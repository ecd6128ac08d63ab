// Converter commands, serial parameters, M-Bus link frames, answer tests and time-outs.

#include "UMBusLink.h"

#include <gtest/gtest.h>

#include <span>

#include "HexBytes.h"

using namespace MBusLink;

namespace {

// By default the frame count bit follows the counter passed to the builder. The two fixed values
// hold it whatever the counter says: 0 gives 5B or 53, 1 gives 7B or 73.
constexpr CField alternating{};
constexpr CField fixedZero{true, 0};
constexpr CField fixedOne{true, 1};
// -1 leaves a digit open and is sent as nibble F. The first entry is the highest digit, which
// travels in the high nibble of the fourth identity byte, hence FF FF FF 3F.
constexpr std::array<int, 8> onlyA3{3, -1, -1, -1, -1, -1, -1, -1};

QByteArray frame(const char* hex) {
  return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

TEST(MBusLinkFrames, BuildersGiveTheBytesOnTheWire) {
  struct Case {
    const char* what;
    QByteArray built;
    const char* hex;
  };
  // The checksum is the low byte of the sum from the C field on: 7B + FD = 178 gives 78. The fixed
  // cases use the counter for which the alternating bit would be the opposite. For the reset, -1
  // sends no extra byte while 0 sends one: the checksum stays C2, but the length grows from 3 to
  // 4.
  const Case cases[] = {
      {"REQ_UD2 first", Build_REQ_UD2(253, 0, alternating), "10 7B FD 78 16"},
      {"REQ_UD2 second", Build_REQ_UD2(253, 1, alternating), "10 5B FD 58 16"},
      {"REQ_UD2 third", Build_REQ_UD2(253, 2, alternating), "10 7B FD 78 16"},
      {"REQ_UD2 fixed 0", Build_REQ_UD2(253, 0, fixedZero), "10 5B FD 58 16"},
      {"REQ_UD2 fixed 1", Build_REQ_UD2(253, 1, fixedOne), "10 7B FD 78 16"},
      {"SND_NKE 0", Build_SND_NKE(0), "10 40 00 40 16"},
      {"SND_NKE 255 sum wraps", Build_SND_NKE(255), "10 40 FF 3F 16"},
      {"reset", Build_Application_Reset(255, -1, alternating), "68 03 03 68 73 FF 50 C2 16"},
      {"reset fixed C 0", Build_Application_Reset(255, -1, fixedZero), "68 03 03 68 53 FF 50 A2 16"},
      {"reset fixed C 1", Build_Application_Reset(255, -1, fixedOne), "68 03 03 68 73 FF 50 C2 16"},
      {"reset byte 0", Build_Application_Reset(255, 0, alternating), "68 04 04 68 73 FF 50 00 C2 16"},
      {"reset byte 0x10", Build_Application_Reset(1, 0x10, alternating), "68 04 04 68 73 01 50 10 D4 16"},
      {"select Index_A 3", Build_Select_Secondary(onlyA3, alternating),
       "68 0B 0B 68 73 FD 52 FF FF FF 3F FF FF FF FF FA 16"},
      {"select all digits", Build_Select_Secondary({1, 2, 3, 4, 5, 6, 7, 8}, fixedZero),
       "68 0B 0B 68 53 FD 52 78 56 34 12 FF FF FF FF B2 16"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.built.toHex(' ').toUpper(), QByteArray(c.hex)) << c.what;
}

TEST(MBusLinkFrames, SerialParametersCarryBaudAndWireParity) {
  struct Case {
    quint32 baud;
    int parity;
    const char* tail;
  };
  // The program's parity numbers differ from those on the wire: even is 1 here and 2 there, odd is
  // 2 here and 1 there. The baud rate is sent as four bytes, highest first, so 2400 becomes 00 00
  // 09 60.
  const Case cases[] = {
      {2400, 1, "00000960 2C 02"},   // even
      {2400, 2, "00000960 2C 01"},   // odd
      {38400, 0, "00009600 2C 00"},  // none
      {300, 1, "0000012C 2C 02"},
  };
  for (const Case& c : cases) {
    const auto bytes = Build_Serial_Parameters(c.baud, c.parity);
    // The first 11 bytes are a fixed text, compared apart from the binary tail.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(bytes.data()), 11), QByteArray("Tarvex_S_M:"));
    EXPECT_EQ(toHex(std::span(bytes).subspan(11)), frame(c.tail).toHex().toUpper())
        << c.baud << ' ' << c.parity;
  }
}

// A long frame of n bytes: header, C 08, A 01, CI 72, fillers, CS, 0x16.
QByteArray longFrameOf(int n, int lField) {
  // The L field is passed separately from n so that a test can make them disagree; a consistent
  // frame has n - 6, for example 16 for 22 bytes.
  QByteArray f(n, '\0');
  f[0] = f[3] = '\x68';
  f[1] = f[2] = char(lField);
  f[4] = '\x08';
  f[5] = '\x01';
  f[6] = '\x72';
  for (int i = 7; i < n - 2; ++i) f[i] = char(i);
  quint8 cs = 0;
  // Covers the C field up to the last filler, leaving out the four header bytes, the checksum and
  // the stop byte.
  for (int i = 4; i <= n - 3; ++i) cs = quint8(cs + quint8(f[i]));
  f[n - 2] = char(cs);
  f[n - 1] = '\x16';
  return f;
}

TEST(MBusLinkAnswers, RspUdNeedsHeaderStopChecksumAndMoreThan21Bytes) {
  // The pair marks the limit: both frames are consistent and differ only in length, and 21 bytes
  // is still too short.
  EXPECT_TRUE(isRSP_UD(longFrameOf(22, 16)));
  EXPECT_FALSE(isRSP_UD(longFrameOf(21, 15))) << "21 bytes with a right checksum";
  EXPECT_TRUE(isRSP_UD(longFrameOf(40, 7))) << "L disagreeing with the length";

  struct Broken {
    const char* what;
    int at;
    char value;
  };
  // Each case changes one byte of a frame that is otherwise accepted, so that byte alone must
  // cause the refusal. Clearing the filler at index 10 lowers the sum by 10 and no longer fits the
  // checksum.
  const Broken broken[] = {{"start", 0, '\x10'}, {"second start", 3, '\x10'}, {"L twice", 2, '\x11'},
                           {"stop", 29, '\x00'}, {"checksum", 28, '\x00'},    {"data", 10, '\x00'}};
  for (const Broken& b : broken) {
    QByteArray f = longFrameOf(30, 24);
    f[b.at] = b.value;
    EXPECT_FALSE(isRSP_UD(f)) << b.what;
  }
  EXPECT_FALSE(isRSP_UD(QByteArray()));
}

TEST(MBusLinkAnswers, AcknowledgeIsTheSingleE5) {
  EXPECT_TRUE(isAcknowledge(frame("E5")));
  EXPECT_FALSE(isAcknowledge(frame("E5 E5")));
  EXPECT_FALSE(isAcknowledge(frame("E6")));
  EXPECT_FALSE(isAcknowledge(QByteArray()));
}

// Replies must match in full: one missing or one extra character at the end is a mismatch. The
// RadioCrafts prompt is different, as there the first character decides and what follows is
// ignored.
TEST(MBusLinkAnswers, ConverterRepliesMatchExactly) {
  EXPECT_TRUE(isReply("\n\rAnalyzer_Mode Enabled!\n\r", Analyzer_Mode_Enabled));
  EXPECT_FALSE(isReply("\n\rAnalyzer_Mode Enabled!\n", Analyzer_Mode_Enabled));
  EXPECT_TRUE(isReply("\n\rDone!", Serial_Parameters_Done));
  EXPECT_EQ(QByteArray(No_Slave).size(), 10);
  EXPECT_FALSE(isReply("NO_SLAVE\n\r\n", No_Slave));
  EXPECT_TRUE(isRadioCraftsPrompt(">"));
  EXPECT_TRUE(isRadioCraftsPrompt(">OK"));
  EXPECT_FALSE(isRadioCraftsPrompt("OK>"));
  EXPECT_FALSE(isRadioCraftsPrompt(""));
}

TEST(MBusLinkTime, TimeOutsFollowTheBaudRateAndRemoteScan) {
  struct Case {
    int baud;
    bool remote;
    int shortMs, longMs, commandMs;
  };
  // The short times fit 450 ms plus 330 bit times, cut to whole milliseconds: at 2400 baud 137.5 +
  // 450 gives 587. Remote scan adds 10000 ms to all three, and the command time does not depend on
  // the baud rate.
  const Case cases[] = {
      {300, false, 1550, 11266, 1000},
      {2400, false, 587, 1802, 1000},
      {38400, false, 458, 534, 1000},
      {2400, true, 10587, 11802, 11000},
  };
  for (const Case& c : cases) {
    const int add = remoteTimeOut(c.remote);
    EXPECT_EQ(timeOutShort(c.baud, add), c.shortMs) << c.baud;
    EXPECT_EQ(timeOutLong(c.baud, add), c.longMs) << c.baud;
    EXPECT_EQ(timeOutCommand(add), c.commandMs) << c.baud;
  }
  EXPECT_EQ(timeOutRadioCraftsStep(0), 100);
  EXPECT_EQ(timeOutRadioCraftsFrame(10000), 10500);
}

TEST(MBusLinkTime, ExpiryCountsElapsedTicksAcrossTheWrap) {
  struct Case {
    quint32 start, timeOut, now;
    bool expired;
  };
  // The elapsed time is now minus start in unsigned 32-bit arithmetic and must exceed the
  // time-out: 587 of 587 ticks is not yet expired, 588 is. Across the wrap, 5 - 0xFFFFFF00 is 261,
  // which is past 100 but not past 1000. Comparing `now` with start + timeOut would get the first
  // case wrong, since 5 is below 0xFFFFFF64.
  const Case cases[] = {
      {0xFFFFFF00u, 100, 5, true},
      {1000, 587, 1587, false},
      {1000, 587, 1588, true},
      {0xFFFFFF00u, 1000, 5, false},  // deadline past the wrap, not yet reached
      {0xFFFFFF00u, 1000, 0x2E9, true},
      {0xFFFFFF00u, 100, 0xFFFFFF10u, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Time_Out_Expired(c.start, c.timeOut, c.now), c.expired)
        << c.start << ' ' << c.timeOut << ' ' << c.now;
}

}  // namespace
