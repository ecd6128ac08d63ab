// Wireless telegrams, wired long frames, the small conversions and the notifications.

#include "UMBusScanDecode.h"

#include <stdexcept>

#include "DecoderFixture.h"

namespace {

// OMS security mode 5 example (short transport header, AES-128-CBC).
const char* const kMode5 =
    "2E4493157856341233037A2A0020255923C95AAA26D1B2E7493B013EC4A6F6D3529B520EDFF0EA6DEFC99D6D69EBF3";
// The same inside a short extended link layer (CC 0x20, ACC 0x2A).
const char* const kMode5Ell =
    "314493157856341233038C202A7A2A0020255923C95AAA26D1B2E7493B013EC4A6F6D3529B520EDFF0EA6DEFC99D6D69EBF3";
const TAESKey128 kMode5Key = hexArray<16>("01E6C4E56CC175FDF273C3671635070E");

// OMS security mode 7 example: short extended link layer, AFL with counter and 8-byte MAC.
const char* const kMode7 =
    "434493157856341233038C2075900F002C25B30A000021924D4F2FB66E017A75002007109058475F4BC91DF878B80A1B0F98B6"
    "29024AAC727942BFC549233C0140829B93";
const TAESKey128 kMode7Key = hexArray<16>("00CF3BA3E3CC6CC2887CA4115725F521");
// Index of the first of the 8 MAC bytes in the example: 10 link-layer bytes, 3 of the extended
// link layer, then the AFL's CI, its length, two control bytes, the MCL and 4 counter bytes, so
// 10+3+2+2+1+4 = 22. The MAC ends at 29 and the CI 0x7A follows at 30.
constexpr std::size_t kMode7MacAt = 22;

struct Reading {
  QString volume, time, errorFlags;
};

// Picks records by their exact description text. A text stays empty when the slave has no such
// record, and the last one wins when a description occurs twice.
Reading readingOf(const TSlave_wMBus& s) {
  Reading r;
  for (const auto& v : s.List_Var) {
    if (v->Desc_Type_Data == "Volume m3") r.volume = v->ValueStr;
    if (v->Desc_Type_Data == "Time Point Date and Time (Type F)") r.time = v->ValueStr;
    if (v->Desc_Type_Data == "Error Flag (Binary)") r.errorFlags = v->ValueStr;
  }
  return r;
}

class WirelessTelegrams : public DecoderTest {
 protected:
  // The first telegram makes the slave; the key is entered afterwards, as in the window.
  void enterKey(const char* firstTelegram, const TAESKey128& key) {
    // slave() reads entry 0 of the list, so a telegram has to come in before a key can be set.
    // This one is received without a key; a test sends another to see it decrypted.
    receive(telit(firstTelegram));
    slave().Key = key;
    slave().Enable_Key = true;
  }
};

TEST_F(WirelessTelegrams, NewMeterMakesASlaveAndNotifiesItsIndex) {
  std::vector<std::pair<int, TSlave_wMBus*>> calls;
  decoder.UpdateListWirelessSlave = [&](int index, TSlave_wMBus* s) { calls.emplace_back(index, s); };
  // After the 10 link-layer bytes and the short header (7A 55 00 0000) come two records. In 04 13
  // 89E20100 the value is least significant byte first: 0x0001E289 = 123529 litres, shown as
  // 123.529 m3.
  receive(telit("1844AE4C4455223368077A55000000041389E20100023B0000"));

  ASSERT_EQ(wireless.size(), 1u);
  const TSlave_wMBus& s = slave();
  EXPECT_TRUE(decoder.New_Frame_Wireless);
  EXPECT_EQ(s.Message_Type, 0x44);
  EXPECT_EQ(s.ALA_Manufacturer, 0x4CAE);
  // Three 5-bit groups, each counted from A = 1: 0x4CAE splits into 19, 5 and 14, which are S, E
  // and N.
  EXPECT_EQ(s.ALA_Manu_str, "SEN");
  EXPECT_EQ(s.ALA_Address, 0x33225544);
  EXPECT_EQ(s.ALA_Version, 0x68);
  EXPECT_EQ(s.ALA_DeviceType, 0x07);
  EXPECT_EQ(s.LLA_Address, 0x33225544);
  EXPECT_EQ(s.RadioCrafts_Ind_Tab_Decript, -1);
  EXPECT_TRUE(s.Enable);
  EXPECT_FALSE(s.Enable_Key);
  EXPECT_FALSE(s.Cripted);
  // Whole days plus the time of day as a fraction: 09:26:53 is 34013 of 86400 seconds, about
  // 0.3937. The fixed clock makes this exact value possible.
  EXPECT_DOUBLE_EQ(s.DateTime, 46095 + (9 * 3600 + 26 * 60 + 53) / 86400.0);
  ASSERT_EQ(s.List_Var.size(), 2u);
  EXPECT_EQ(s.List_Var[0]->ValueStr, "123.529");
  EXPECT_EQ(calls, (std::vector<std::pair<int, TSlave_wMBus*>>{{0, &slave()}}));

  // The same meter with a value one litre higher. It must land in the slave already listed, with
  // its records replaced and not appended, and the notice must come again. 123530 litres lose the
  // trailing zero in the text.
  receive(telit("1844AE4C4455223368077A560000000413 8AE20100 023B0000"));
  ASSERT_EQ(wireless.size(), 1u);
  ASSERT_EQ(s.List_Var.size(), 2u);
  EXPECT_EQ(s.List_Var[0]->ValueStr, "123.53");
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(WirelessTelegrams, SignalStrengthFollowsTheRadioModule) {
  receive(telit("1844AE4C4455223368077A55000000041389E20100023B0000", 80));
  EXPECT_EQ(slave().RSSI, -82);
  // Length byte 0x18 announces 24 bytes, so the telegram takes 25 and the 26th, 0xA0, is the
  // signal strength. The fixture's telit() is bypassed because it would add two trailer bytes.
  std::vector<quint8> radioCrafts = hexBytes("1844AE4C4455223368077A55000000041389E20100023B0000A0");
  receive(radioCrafts, rmRadioCrafts);
  EXPECT_EQ(slave().RSSI, -47);
  EXPECT_EQ(slave().List_Var.size(), 2u);  // one trailer byte: the records end before it
}

TEST_F(WirelessTelegrams, LibraryModeNotifiesTheIndexAlone) {
  decoder.From_DLL = true;
  TSlave_wMBus dummy;
  // Starts as a non-null pointer, so that the null expected below proves the callback ran and was
  // handed null.
  TSlave_wMBus* seen = &dummy;
  decoder.UpdateListWirelessSlave = [&](int, TSlave_wMBus* s) { seen = s; };
  receive(telit(kMode5));
  EXPECT_EQ(seen, nullptr);
}

TEST_F(WirelessTelegrams, TheApplicationLayerAddressIdentifiesTheMeter) {
  // Long transport header: two link-layer addresses, one meter behind them.
  receive(telit("1E44AE4C11111111010772 44552233AE4C6807 55000000 2F2F041389E20100"));
  receive(telit("1E44AE4C22222222020772 44552233AE4C6807 56000000 2F2F04138AE20100"));
  ASSERT_EQ(wireless.size(), 1u);
  EXPECT_EQ(slave().ALA_Address, 0x33225544);
  // The link-layer address keeps the value of the telegram that made the slave; the second
  // telegram, sent from 22222222, does not overwrite it.
  EXPECT_EQ(slave().LLA_Address, 0x11111111);
  // The volume is the last record of the telegram, so back() finds it whether or not the 2F
  // fillers before it have entries of their own.
  EXPECT_EQ(slave().List_Var.back()->ValueStr, "123.53");
}

TEST_F(WirelessTelegrams, UnknownOrUnreadableStructuresAreMarkedEncrypted) {
  for (const char* hex : {"1E44AE4C111111110107782F2F041389E20100",                         // CI 0x78 alone
                          "1E44AE4C11111111010772 44552233AE4C6807 55000000 041389E20100",  // 0x72, no filler
                          "1E44AE4C11111111010786FF4455223368077A550000",                   // unknown CI
                          kMode5}) {                                                        // mode 5, no ELL
    // Some of these telegrams share one address, so each starts with an empty list; otherwise
    // slave() could show what an earlier one left. The length byte stays 0x1E even in the shorter
    // ones, and a slave is made all the same.
    wireless.clear();
    receive(telit(hex));
    ASSERT_EQ(wireless.size(), 1u) << hex;
    EXPECT_TRUE(slave().Cripted) << hex;
    EXPECT_TRUE(slave().List_Var.empty()) << hex;
  }
  // Extended link layer with CI 0x8E or 0x8F, identified as by a long header, never decoded.
  for (const char* hex : {"1E44AE4C1111111101078E 44552233AE4C6807 2F2F041389E20100",
                          "1E44AE4C1111111101078F 44552233AE4C6807 2F2F041389E20100"}) {
    wireless.clear();
    receive(telit(hex));
    ASSERT_EQ(wireless.size(), 1u);
    EXPECT_EQ(slave().ALA_Address, 0x33225544);
    EXPECT_TRUE(slave().Cripted);
    EXPECT_TRUE(slave().List_Var.empty());
  }
}

TEST_F(WirelessTelegrams, Mode5InsideTheExtendedLinkLayerIsDecryptedWithTheKey) {
  enterKey(kMode5Ell, kMode5Key);
  EXPECT_TRUE(slave().Cripted);
  EXPECT_TRUE(slave().List_Var.empty());

  // telit() builds a fresh block for each call. That matters because decryption writes the plain
  // text back into the block it is given.
  receive(telit(kMode5Ell));
  EXPECT_FALSE(slave().Cripted);
  const Reading r = readingOf(slave());
  EXPECT_EQ(r.volume, "28504.27");
  EXPECT_EQ(r.time, "31/05/08 23:50");
  EXPECT_EQ(r.errorFlags, "0");
}

TEST_F(WirelessTelegrams, ValuesUseTheRegionalDecimalSeparator) {
  // The locale has to be set before the telegram arrives: ValueStr is a finished text made while
  // decoding, not formatted when read.
  decoder.Locale = QLocale(QLocale::Italian, QLocale::Italy);
  enterKey(kMode5Ell, kMode5Key);
  receive(telit(kMode5Ell));
  EXPECT_EQ(readingOf(slave()).volume, "28504,27");
}

TEST_F(WirelessTelegrams, Mode5WithAWrongKeyStaysEncrypted) {
  TAESKey128 wrong = kMode5Key;
  // A single wrong bit among the 128 is enough. The meter must then show as encrypted with no
  // records, not with values read from garbage.
  wrong[15] ^= 1;
  enterKey(kMode5Ell, wrong);
  receive(telit(kMode5Ell));
  EXPECT_TRUE(slave().Cripted);
  EXPECT_TRUE(slave().List_Var.empty());
}

TEST_F(WirelessTelegrams, Mode7IsDecryptedWhenItsMacVerifies) {
  enterKey(kMode7, kMode7Key);
  EXPECT_TRUE(slave().Cripted);

  receive(telit(kMode7));
  EXPECT_FALSE(slave().Cripted);
  const Reading r = readingOf(slave());
  EXPECT_EQ(r.volume, "28504.27");
  EXPECT_EQ(r.time, "31/05/08 23:50");
  EXPECT_EQ(r.errorFlags, "0");
}

TEST_F(WirelessTelegrams, Mode7WithAWrongMacOrKeyLeavesTheMeterAsItWas) {
  enterKey(kMode7, kMode7Key);
  receive(telit(kMode7, 80));
  // The state after one good decoding is noted here. The rejected telegrams come a minute later
  // and with signal strength 100 instead of 80, so that any update of time or signal would show.
  const std::size_t records = slave().List_Var.size();
  ASSERT_GT(records, 0u);
  const TVariable_MBus* firstRecord = slave().List_Var[0].get();
  const double decodedAt = slave().DateTime;
  now = now.addSecs(60);

  int notices = 0;
  decoder.UpdateListWirelessSlave = [&](int, TSlave_wMBus*) { ++notices; };
  std::vector<quint8> flipped = telit(kMode7, 100);
  // Flips one bit in the fourth MAC byte. The key and the cipher text are still right, so only the
  // MAC comparison can turn this telegram down.
  flipped[kMode7MacAt + 3] ^= 0x01;
  receive(flipped);

  TAESKey128 wrong = kMode7Key;
  wrong[0] ^= 0x80;
  slave().Key = wrong;
  std::vector<quint8> wrongKey = telit(kMode7, 100);
  receive(wrongKey);

  // A rejected telegram still notifies the window, once each, although nothing in the slave
  // changed.
  EXPECT_EQ(notices, 2);
  EXPECT_FALSE(slave().Cripted);
  EXPECT_EQ(slave().RSSI, -82);
  EXPECT_EQ(slave().DateTime, decodedAt);
  ASSERT_EQ(slave().List_Var.size(), records);
  // Comparing the pointer shows that the records were left alone, not thrown away and rebuilt with
  // equal values.
  EXPECT_EQ(slave().List_Var[0].get(), firstRecord);
  EXPECT_EQ(toHex(wrongKey), toHex(telit(kMode7, 100)));  // nothing written back
}

// Encrypts and signs a mode 7 telegram as a meter would, to build variants of the example.
std::vector<quint8> sealMode7(std::vector<quint8> t, std::size_t encryptedAt,
                              const std::vector<quint8>& plain) {
  // Derives a key for this one telegram as the CMAC of a 16-byte block under the meter's key. The
  // block holds the constant at 0, the counter at 1 to 4 and the identification at 5 to 8; bytes 9
  // to 15 keep the 0x07 filling. Constant 0x00 gives the encryption key, 0x01 the MAC key.
  const auto derived = [&](quint8 constant) {
    std::vector<quint8> block(16, 0x07);
    block[0] = constant;
    std::copy_n(t.begin() + 18, 4, block.begin() + 1);  // message counter
    std::copy_n(t.begin() + 4, 4, block.begin() + 5);   // link-layer identification
    MemoryStream stream(block);
    TAESBlock key;
    AesCmacStreamWithKey(stream, 16, kMode7Key, key);
    return key;
  };
  TAESExpandedKey128 schedule;
  AesKeySchedule(derived(0x00), schedule);
  // CBC with a start vector of zeros: chain holds the previous cipher block, is XORed with the
  // next plain block and is then encrypted in place.
  TAESBlock chain{};
  // Whole blocks are read, so the plain text must be a multiple of 16 bytes long, and the telegram
  // must have as much room from encryptedAt on; 32 bytes make two rounds.
  for (std::size_t at = 0; at < plain.size(); at += 16) {
    for (std::size_t i = 0; i < 16; ++i) chain[i] ^= plain[at + i];
    AesEncryptBlock(chain, schedule, chain);
    std::copy(chain.begin(), chain.end(), t.begin() + std::ptrdiff_t(encryptedAt + at));
  }
  std::vector<quint8> authenticated = {t[17], t[18], t[19], t[20], t[21]};  // MCL, MCR
  // From the CI at 30 to the end, cipher text included, so the encryption above has to come first.
  // A module trailer must not be on the telegram yet, or it would be signed too.
  authenticated.insert(authenticated.end(), t.begin() + 30, t.end());
  MemoryStream stream(authenticated);
  TAESBlock mac;
  AesCmacStreamWithKey(stream, quint32(authenticated.size()), derived(0x01), mac);
  // The CMAC has 16 bytes; the telegram carries only the first 8, at 22 to 29.
  std::copy_n(mac.begin(), 8, t.begin() + kMode7MacAt);
  return t;
}

TEST_F(WirelessTelegrams, Mode7WithFourMoreHeaderBytesIsDecodedFromWhereTheCipherStarts) {
  // The example's plain text, as the decoder writes it back.
  enterKey(kMode7, kMode7Key);
  std::vector<quint8> decrypted = telit(kMode7);
  // Called directly and not through receive(), which takes its block by value: the plain text
  // would be written into that copy and lost here.
  decoder.decodeWirelessTelegram(decrypted, rmTelit);
  // The example's cipher text is two blocks, 36 to 67; the two trailer bytes follow at 68. The
  // 0x2F checked next shows that decryption really took place.
  const std::vector<quint8> plain(decrypted.begin() + 36, decrypted.begin() + 68);
  ASSERT_EQ(plain[0], 0x2F);
  ASSERT_EQ(toHex(sealMode7(hexBytes(kMode7), 36, plain)),
            toHex(hexBytes(kMode7)));  // the helper seals as the meter did

  // Bit 5 of the configuration's high byte: four bytes follow the configuration extension.
  std::vector<quint8> t = hexBytes(kMode7);
  // The length byte grows from 0x43 to 0x47, and the configuration's high byte turns from 0x07
  // into 0x27. Header changes and the insertion come before sealing, because the MAC covers the
  // bytes from 30 on. The cipher text now starts at 40 instead of 36.
  t[0] += 4;
  t[34] |= 0x20;
  t.insert(t.begin() + 36, {0xA1, 0xA2, 0xA3, 0xA4});
  const std::vector<quint8> sealed = sealMode7(t, 40, plain);
  // Drops the records of the plain example decoded above, so the readings checked below can only
  // come from the new telegram. The key stays.
  slave().Cancel_Var();
  receive(telit(reinterpret_cast<const char*>(toHex(sealed).constData())));

  EXPECT_FALSE(slave().Cripted);
  const Reading r = readingOf(slave());
  EXPECT_EQ(r.volume, "28504.27");
  EXPECT_EQ(r.time, "31/05/08 23:50");
}
TEST_F(WirelessTelegrams, Mode7WithoutAMessageCounterIsNotDecrypted) {
  // Control field without the counter flag; the AFL length shrinks by the counter's four bytes.
  std::vector<quint8> block = telit(kMode7);
  // The counter stood at 18 to 21, behind the bytes changed next, so their indices still hold. The
  // length goes from 0x43 to 0x3F, the AFL length from 15 to 11, and control byte 0x2C becomes
  // 0x24. Without a counter the telegram's keys cannot be derived, so even the right key must
  // leave it encrypted.
  block.erase(block.begin() + 18, block.begin() + 22);
  block[0] -= 4;
  block[14] -= 4;
  block[16] &= ~0x08;
  receive(block);
  slave().Key = kMode7Key;
  slave().Enable_Key = true;
  receive(block);
  EXPECT_TRUE(slave().Cripted);
  EXPECT_TRUE(slave().List_Var.empty());
}

TEST_F(WirelessTelegrams, ShortBlocksAndEveryPrefixReadNothingPastTheirEnd) {
  // Headers announcing far more than they carry: AFL length 255, 15 encrypted blocks.
  std::vector<std::vector<quint8>> blocks = {telit(kMode5Ell), telit(kMode7), telit(kMode5)};
  std::vector<quint8> longAfl = telit(kMode7);
  longAfl[14] = 0xFF;
  std::vector<quint8> manyBlocks = telit(kMode5Ell);
  // The low configuration byte of the short header, whose upper four bits count the encrypted
  // blocks: 0x20 means two, 0xF0 means fifteen, or 240 bytes that are not there.
  manyBlocks[16] = 0xF0;
  blocks.push_back(longAfl);
  blocks.push_back(manyBlocks);
  for (const auto& full : blocks) {
    for (TRadioModule module : {rmTelit, rmRadioCrafts}) {
      for (std::size_t n = 0; n <= full.size(); ++n) {
        for (bool key : {false, true}) {
          // Slaves made by earlier prefixes are given the key or lose it, so each prefix runs both
          // with and without decryption. The mode 7 key also serves the mode 5 telegrams; a wrong
          // key still takes that path.
          for (auto& s : wireless) {
            s->Key = key ? kMode7Key : TAESKey128{};
            s->Enable_Key = key;
          }
          // No result is checked here: the test fails through an exception or a sanitizer report
          // on a read past the copy.
          receive(std::vector<quint8>(full.begin(), full.begin() + std::ptrdiff_t(n)), module);
        }
      }
    }
  }
  // A block too short for its header and address makes no slave.
  wireless.clear();
  // The link-layer header fills 10 bytes, so up to that length the CI at index 10 is missing.
  for (std::size_t length = 0; length <= 10; ++length) receive(std::vector<quint8>(length, 0x7A));
  // CI 0x72 calls for 8 address bytes, but only 4 follow, and 6 even if the trailer were counted
  // in.
  receive(telit("1E44AE4C1111111101077212345678"));
  EXPECT_TRUE(wireless.empty());
}

TEST(ReceiveRule, AWholeTelegramIsItsLengthByteAndTheModuleTrailer) {
  // Length byte 2 means 3 bytes of telegram. With Telit two trailer bytes make it 5; with
  // RadioCrafts it is whole at 3. The size must match exactly, so a byte too many is refused like
  // a byte too few.
  EXPECT_TRUE(isWholeTelegram(hexBytes("02 44 93 00 00"), rmTelit));
  EXPECT_FALSE(isWholeTelegram(hexBytes("02 44 93 00"), rmTelit));
  EXPECT_TRUE(isWholeTelegram(hexBytes("02 44 93"), rmRadioCrafts));
  EXPECT_FALSE(isWholeTelegram(hexBytes("02 44 93 00 00"), rmRadioCrafts));
  EXPECT_FALSE(isWholeTelegram({}, rmTelit));
}

// --- wired long frames ------------------------------------------------------------------------

class WiredFrames : public DecoderTest {};

// A long frame with a 4-byte volume and an 8-digit BCD fabrication number; 0x1F announces more.
std::vector<quint8> wiredFrame(bool moreFollows) {
  std::vector<quint8> frame = hexBytes(
      "68 00 00 68 08 05 72 78 56 34 12 43 04 01 07 2A 00 00 00"
      "04 13 D2 04 00 00 0C 78 21 43 65 87");
  if (moreFollows) frame.push_back(0x1F);
  // Set while neither checksum nor stop byte is on the frame: the length counts from the control
  // field at index 4 to the last data byte. Without the 0x1F that is 31 - 4 = 27.
  frame[1] = frame[2] = quint8(frame.size() - 4);
  quint8 sum = 0;
  // Sums the same bytes that the length counts; quint8 keeps the sum modulo 256.
  for (std::size_t i = 4; i < frame.size(); ++i) sum += frame[i];
  frame.push_back(sum);
  frame.push_back(0x16);
  return frame;
}

TEST_F(WiredFrames, FirstFrameMakesTheSlaveAndLaterFramesAppendRecords) {
  bool last = false;
  // Index -1 asks for a new slave and the call returns its index; passing that index back, as
  // further below, adds records to the same slave.
  const int index = decoder.addWiredFrame(wiredFrame(true), -1, last);
  ASSERT_EQ(index, 0);
  EXPECT_FALSE(last);
  const TSlave_MBus& s = *wired[0];
  EXPECT_EQ(s.Primary_Addresss, 5);
  EXPECT_EQ(s.Secondary_Addresss, "12345678");
  EXPECT_EQ(s.Manufacture, 0x0443);
  EXPECT_EQ(s.descManufacture, "ABC");
  EXPECT_EQ(s.Version, 1);
  EXPECT_EQ(s.Medium, 7);
  EXPECT_EQ(s.descmedium, "Water");
  EXPECT_EQ(s.Status, 0);
  EXPECT_TRUE(s.description.isEmpty());
  ASSERT_EQ(s.List_Var.size(), 2u);
  EXPECT_EQ(s.List_Var[0]->ValueStr, "1.234");
  // BCD digits come in pairs, lowest pair first: 21 43 65 87 reads 87654321.
  EXPECT_EQ(s.List_Var[1]->ValueStr, "87654321");

  EXPECT_EQ(decoder.addWiredFrame(wiredFrame(false), index, last), index);
  EXPECT_TRUE(last);
  EXPECT_EQ(wired.size(), 1u);
  EXPECT_EQ(s.List_Var.size(), 4u);
}

TEST_F(WiredFrames, AnswerBufferIsReadUpToItsLength) {
  const std::vector<quint8> frame = wiredFrame(false);
  std::copy(frame.begin(), frame.end(), decoder.Ans_Array.begin());
  // 0x04 would start a 4-byte integer record if the walk ran on past Ans_Len.
  decoder.Ans_Array[frame.size()] = 0x04;  // a stale byte past the answer
  decoder.Ans_Len = qint32(frame.size());
  bool last = false;
  EXPECT_EQ(decoder.Add_MBus_Slave_Frame(-1, last), 0);
  EXPECT_EQ(wired[0]->List_Var.size(), 2u);
}

TEST_F(WiredFrames, FramesShorterThanTheHeaderAreDropped) {
  const std::vector<quint8> frame = wiredFrame(false);
  // 21 bytes is the smallest frame: 19 up to the end of the fixed header, then checksum and stop
  // byte. The frame of exactly that size below makes a slave without records.
  for (std::size_t n = 0; n < 21; ++n) {
    bool last = false;
    EXPECT_EQ(decoder.addWiredFrame(std::vector<quint8>(frame.begin(), frame.begin() + std::ptrdiff_t(n)), -1,
                                    last),
              -1);
    // last went in as false, so the call itself reports that no further frame is to be expected.
    EXPECT_TRUE(last);
  }
  EXPECT_TRUE(wired.empty());
  bool last = false;
  EXPECT_EQ(decoder.addWiredFrame(hexBytes("68 0F 0F 68 08 05 72 78 56 34 12 43 04 01 07 2A 00 00 00 00 16"),
                                  -1, last),
            0);
  EXPECT_TRUE(wired[0]->List_Var.empty());
}

// --- conversions and notifications -----------------------------------------------------------

TEST(Conversions, ManufacturerLettersAndMediumNames) {
  EXPECT_EQ(MBusScanDecoding::Trova_Man(0x0443), "ABC");
  EXPECT_EQ(MBusScanDecoding::Trova_Man(0x0420), "A??");
  EXPECT_EQ(MBusScanDecoding::Trova_Man(0), "???");
  EXPECT_EQ(MBusScanDecoding::Trova_Man(0x4CAE), "SEN");
  EXPECT_EQ(MBusScanDecoding::Trova_Man(0xFFFF), "???");
  // The argument is a character code, a 5-bit group plus 64. 64 stands for an empty group and
  // gives a question mark; 90 is the last letter.
  EXPECT_EQ(MBusScanDecoding::Manufacturer_Letter(64), "?");
  EXPECT_EQ(MBusScanDecoding::Manufacturer_Letter(90), "Z");

  EXPECT_EQ(MBusScanDecoding::Medium_Name(0), "Other");
  EXPECT_EQ(MBusScanDecoding::Medium_Name(8), "Heat Cost Allocator.");
  // Names are compared to the character, including the blank at the end here and the full stop
  // above. Codes without a name of their own, such as 16 and 255, give "Other".
  EXPECT_EQ(MBusScanDecoding::Medium_Name(12), "Heat (inlet) ");
  EXPECT_EQ(MBusScanDecoding::Medium_Name(16), "Other");
  EXPECT_EQ(MBusScanDecoding::Medium_Name(25), "A/D Converter");
  EXPECT_EQ(MBusScanDecoding::Medium_Name(255), "Other");
}

TEST(Conversions, HexTextToBytes) {
  EXPECT_EQ(MBusScanDecoding::Hex_Text_To_Bytes("00ff7A"), QByteArray::fromHex("00ff7a"));
  // Empty text is a valid result of no bytes, distinct from the failure reported for an odd digit
  // count or a character that is no hex digit. A sign is refused too, though number parsing would
  // often accept it.
  EXPECT_EQ(MBusScanDecoding::Hex_Text_To_Bytes(""), QByteArray());
  EXPECT_FALSE(MBusScanDecoding::Hex_Text_To_Bytes("0"));
  EXPECT_FALSE(MBusScanDecoding::Hex_Text_To_Bytes("0G"));
  EXPECT_FALSE(MBusScanDecoding::Hex_Text_To_Bytes("+1"));
}

TEST_F(DecoderTest, SlaveListNoticeSwallowsWhatTheWindowThrows) {
  std::vector<int> seen;
  decoder.Update_Slave_List = [&](qint32 e, qint32 v, qint32 f, qint32 k) {
    seen = {e, v, f, k};
    // Thrown after the arguments are noted, so the test sees both that the window was called and
    // that its exception goes no further than Notify_Slave_List.
    throw std::runtime_error("window gone");
  };
  EXPECT_NO_THROW(decoder.Notify_Slave_List(2, 17, 1, 1));
  EXPECT_EQ(seen, (std::vector<int>{2, 17, 1, 1}));
  decoder.Update_Slave_List = nullptr;
  EXPECT_NO_THROW(decoder.Notify_Slave_List(3, 0, 0, 2));
}

TEST(ScanRecords, CreationValuesAndKeyWipe) {
  TVariable_MBus v;
  EXPECT_EQ(v.vifvalue, -1);
  EXPECT_TRUE(v.Enable);
  EXPECT_FALSE(v.Real_Wireless_Var);
  EXPECT_TRUE(v.DIF.isEmpty() && v.ValueStr.isEmpty() && v.Desc_Type_Data.isEmpty());

  TSlave_wMBus s;
  s.Key = kMode7Key;
  s.List_Var.push_back(std::make_unique<TVariable_MBus>());
  // Cancel_Var drops the records but keeps the key, so the next telegram of the meter can still be
  // decrypted; Destry is what clears the key.
  s.Cancel_Var();
  EXPECT_TRUE(s.List_Var.empty());
  EXPECT_EQ(toHex(s.Key), toHex(kMode7Key));
  s.Destry();
  EXPECT_EQ(toHex(s.Key), toHex(TAESKey128{}));
}

TEST(ScanRecords, TheProgramWideListsAreMadeEmpty) {
  createScanResultLists();
  // The lists are reached through pointers, so they are checked for null before the lines below
  // follow them.
  ASSERT_TRUE(List_Slave_MBus && List_Slave_wMBus);
  EXPECT_TRUE(List_Slave_MBus->empty());
  EXPECT_TRUE(List_Slave_wMBus->empty());
}

}  // namespace

namespace {

TEST(LocalClock, GivesThePcsLocalDateAndTime) {
  const QDateTime before = QDateTime::currentDateTime();
  const QDateTime noted = localNow();
  // Rebuilt from date and time alone, so both sides are compared as local time. Two seconds of
  // slack allow for the clock moving on between the two calls.
  EXPECT_LE(std::abs(before.secsTo(QDateTime(noted.date(), noted.time()))), 2);
}

}  // namespace
