// The wireless scan against the simulated converter: Telit and RadioCrafts set-up, key loading,
// the refusals of a key, telegrams decoded while receiving and the datagrams that are none.

#include <gtest/gtest.h>

#include "ScanTesting.h"

namespace {
using Radio = ConverterSimulator::Radio;
constexpr quint16 Wireless_Port = 10001;

// The port is the one the scanner uses in wireless scans; the last test occupies it to make the
// scan fail.
ConverterSimulator::Options module(Radio radio) {
  return {Wireless_Port, radio};
}

const TAESKey128 Key = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                        0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};

// A meter as the decoder lists it.
void addSlave(ScanRig& rig, quint16 manufacturer, qint32 address, quint8 version, quint8 type) {
  auto slave = std::make_unique<TSlave_wMBus>();
  slave->ALA_Manufacturer = manufacturer;
  slave->ALA_Address = address;
  slave->ALA_Version = version;
  slave->ALA_DeviceType = type;
  // The slave is complete before the lock is taken, and the lock is held until the function
  // returns. The worker uses the same list, so it may be touched only while locked.
  auto locked = rig.scan->Lock_Slaves();
  locked.wireless().push_back(std::move(slave));
}

// OMS security mode 5 inside a short extended link layer, and its key.
const QByteArray Mode5 = QByteArray::fromHex(
    "314493157856341233038C202A7A2A0020255923C95AAA26D1B2E7493B013EC4A6F6D3529B520EDFF0EA6DEFC99D6D69EBF3");
const TAESKey128 Mode5Key = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,
                             0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x11};

// The commands in the order they must be sent, from "+++", which opens the configuration, to
// "ATO", which returns to receiving. The narrow modes leave out registers 421, 442 and 454.
QStringList telitSetUp(const QString& mode, const QString& channel, bool narrow) {
  QStringList c{"+++", "ATR", "ATS400=" + mode, "ATS401=0", "ATS402=191", "ATS420=" + channel};
  if (!narrow) c << "ATS421=0";
  c << "ATS422=3"
    << "ATS430=5"
    << "ATS431=5"
    << "ATS440=0"
    << "ATS441=0";
  if (!narrow) c << "ATS442=0";
  c << "ATS452=0"
    << "ATS453=0";
  if (!narrow) c << "ATS454=0";
  return c << "ATO";
}
}  // namespace

TEST(WirelessScan, TelitSetUpSendsTheRegistersOfItsMode) {
  struct Case {
    qint32 mode;
    bool narrow;
  };
  for (const Case c : {Case{1, false}, Case{15, true}, Case{17, true}}) {
    SCOPED_TRACE(c.mode);
    ScanRig rig(module(Radio::Telit));
    ASSERT_TRUE(rig.startWireless(c.mode, 4));
    // In state 134 the set-up is done and the module receives. The tests come back to it after
    // each key.
    ASSERT_TRUE(rig.runToStep(134));
    EXPECT_EQ(rig.scan->FResult, 1);
    EXPECT_EQ(rig.sim.telitCommands(), telitSetUp(QString::number(c.mode), "4", c.narrow));
    EXPECT_TRUE(rig.sim.radioReceiving());
    rig.scan->Stop_Scan();
    ASSERT_TRUE(rig.runToEnd());
    EXPECT_FALSE(rig.sim.inConfigurationMode());
  }
}

TEST(WirelessScan, TelitKeyGoesIntoTheAddressAndKeyRegistersAndBackToReceiving) {
  ScanRig rig(module(Radio::Telit));
  ASSERT_TRUE(rig.startWireless(5));
  ASSERT_TRUE(rig.runToStep(134));
  addSlave(rig, 0x2C2D, 0x12345678, 1, 7);
  // Remembers how many commands the set-up took, so that only those of the key are compared.
  const auto before = rig.sim.telitCommands().size();
  ASSERT_TRUE(rig.scan->Insert_Wireless_Key(0, Key));
  ASSERT_TRUE(rig.runToStep(134));
  // Manufacturer and address go in one byte per register, lowest first: 0x2C2D gives 45 and 44,
  // and 0x12345678 gives 120, 86, 52 and 18. Version and type follow.
  QStringList expected{"+++",       "ATS461=45", "ATS462=44", "ATS463=120", "ATS464=86",
                       "ATS465=52", "ATS466=18", "ATS467=1",  "ATS468=7"};
  // The sixteen key bytes fill registers 470 to 485, in order and as decimal numbers.
  for (int k = 0; k < 16; ++k) expected << QStringLiteral("ATS%1=%2").arg(470 + k).arg(Key[std::size_t(k)]);
  expected << "ATS460=5"
           << "ATO";
  EXPECT_EQ(rig.sim.telitCommands().mid(before), expected);
  EXPECT_TRUE(rig.sim.radioReceiving());
  auto locked = rig.scan->Lock_Slaves();
  EXPECT_TRUE(locked.wireless()[0]->Enable_Key);
  EXPECT_EQ(locked.wireless()[0]->Key, Key);
}

TEST(WirelessScan, RadioCraftsSetUpErasesSixtyThreePositionsAndConfiguresTheMode) {
  ScanRig rig(module(Radio::RadioCrafts));
  ASSERT_TRUE(rig.startWireless(5));
  ASSERT_TRUE(rig.runToStep(320));
  EXPECT_EQ(rig.scan->FResult, 1);
  EXPECT_EQ(rig.sim.radioCraftsConfig().toHex().toUpper(),
            "03010400050112011617"
            "3A013D023701");
  // Positions count from 1, so the list runs from 1 to 63.
  std::vector<int> positions(63);
  std::iota(positions.begin(), positions.end(), 1);
  EXPECT_EQ(rig.sim.erasedPositions(), positions);
  EXPECT_EQ(rig.sim.radioCraftsCommands().back(), "X");
  EXPECT_TRUE(rig.sim.radioReceiving());

  addSlave(rig, 0x2C2D, 0x12345678, 1, 7);
  ASSERT_TRUE(rig.scan->Insert_Wireless_Key(0, Key));
  ASSERT_TRUE(rig.runToStep(320));
  const auto table = rig.sim.keyTable();
  ASSERT_EQ(table.count(1), 1u);
  // This module takes the address before the manufacturer, each lowest byte first; the Telit
  // registers have the manufacturer first.
  EXPECT_EQ(table.at(1).address.toHex().toUpper(), "785634122D2C0107");
  EXPECT_EQ(table.at(1).key, QByteArray(reinterpret_cast<const char*>(Key.data()), 16));
  EXPECT_TRUE(rig.sim.radioReceiving());
}

TEST(WirelessScan, KeysAreRefusedWhenTheTableIsFullOrTheModuleIsNotReceiving) {
  ScanRig rig(module(Radio::RadioCrafts), false);
  ASSERT_TRUE(rig.startWireless(1));
  EXPECT_FALSE(rig.scan->Insert_Wireless_Key(0, Key));  // no slave, not receiving
  ASSERT_TRUE(rig.stepTo(320));
  // One slave more than the key table has places. The addresses differ, so each slave needs a
  // place of its own.
  for (int i = 0; i < 65; ++i) addSlave(rig, 0x1111, i, 1, 7);
  for (int i = 0; i < 64; ++i) {
    ASSERT_TRUE(rig.scan->Insert_Wireless_Key(i, Key)) << i;
    // One step starts the loading, so the next call meets a busy module. The scan has to be back
    // in state 320 before another key is accepted.
    rig.step();
    EXPECT_FALSE(rig.scan->Insert_Wireless_Key(64, Key));  // a key is being loaded
    ASSERT_TRUE(rig.stepTo(320));
  }
  EXPECT_FALSE(rig.scan->Insert_Wireless_Key(64, Key));  // the 65th
  {
    auto locked = rig.scan->Lock_Slaves();
    EXPECT_FALSE(locked.wireless()[64]->Enable_Key);
    EXPECT_EQ(locked.wireless()[64]->RadioCrafts_Ind_Tab_Decript, -1);
    // Places count from 1 while the list counts from 0, so slave 63 has place 64. A slave without
    // a place has -1, and the refusal left it so.
    EXPECT_EQ(locked.wireless()[63]->RadioCrafts_Ind_Tab_Decript, 64);
  }
  // A slave that has its place keeps it.
  TAESKey128 other = Key;
  other[0] = 0x42;
  // The table is full, yet this is accepted: slave 2 already owns place 3, and its key is
  // overwritten there. The size stays at 64.
  ASSERT_TRUE(rig.scan->Insert_Wireless_Key(2, other));
  ASSERT_TRUE(rig.stepTo(320));
  EXPECT_EQ(rig.sim.keyTable().at(3).key[0], char(0x42));
  EXPECT_EQ(rig.sim.keyTable().size(), 64u);
}

TEST(WirelessScan, TelegramsAreDecodedOnceTheirKeyIsLoaded) {
  ScanRig rig(module(Radio::Telit));
  ASSERT_TRUE(rig.startWireless(1));
  ASSERT_TRUE(rig.runToStep(134));
  // The length byte says 5 but only two bytes follow. Nothing may be heard from it, so the first
  // telegram to arrive below is the complete one.
  rig.sim.sendRaw(QByteArray::fromHex("054493"));  // shorter than its length byte says
  rig.sim.sendTelegram(Mode5);
  ASSERT_TRUE(rig.runUntil([&] { return rig.heard.size() == 1; }));
  EXPECT_EQ(rig.heard[0].first, 0);
  // A meter whose key is missing is still listed, with its address, so that a key can be given to
  // it by its index.
  EXPECT_TRUE(rig.heard[0].second.Cripted);
  EXPECT_EQ(rig.heard[0].second.ALA_Address, 0x12345678);

  ASSERT_TRUE(rig.scan->Insert_Wireless_Key(0, Mode5Key));
  ASSERT_TRUE(rig.runToStep(134));
  // The same bytes are sent again. They are recognised as the same slave and now give readable
  // records, because the key is stored with it.
  rig.sim.sendTelegram(Mode5);
  ASSERT_TRUE(rig.runUntil([&] { return rig.heard.size() == 2; }));
  const TwMBus_Slave_Snapshot& s = rig.heard[1].second;
  EXPECT_FALSE(s.Cripted);
  EXPECT_TRUE(s.Enable_Key);
  QString volume;
  for (const TVariable_MBus& v : s.List_Var)
    if (v.Desc_Type_Data == "Volume m3") volume = v.ValueStr;
  EXPECT_EQ(volume, "28504.27");
  rig.scan->Clear_Wireless_Slaves();
  // The lock is a temporary and is released at the end of this statement.
  EXPECT_TRUE(rig.scan->Lock_Slaves().wireless().empty());
}

TEST(WirelessScan, DatagramsThatAreNoAnswerAndNoTelegram) {
  ScanRig rig(module(Radio::Telit), false);
  // With "+++" unanswered the set-up stays in state 101, waiting for its reply.
  rig.sim.silence([](const QByteArray& r) { return r == "+++"; });
  ASSERT_TRUE(rig.startWireless(1));
  ASSERT_TRUE(rig.stepTo(101));
  // Shaped like a telegram (length byte 2, plus 3): a meter heard during set-up.
  rig.sim.sendRaw(QByteArray::fromHex("0244930000"));
  rig.step();
  // The datagram counts neither as the reply awaited nor as an error, so state and result are
  // unchanged.
  EXPECT_EQ(rig.scan->Step_Scan, 101);
  EXPECT_EQ(rig.scan->FResult, 1);
  // The closing states need their answers, so the simulator must speak again before the abort.
  rig.sim.silence({});
  rig.scan->Abort_Scan();
  ASSERT_TRUE(rig.stepTo(503));
  rig.step();
  EXPECT_FALSE(rig.scan->FInScan);
  EXPECT_EQ(rig.scan->FResult, 1);
  EXPECT_FALSE(rig.sim.inConfigurationMode());
}

TEST(WirelessScan, StopDuringTheSetUpGoesStraightToTheClosingStates) {
  ScanRig rig(module(Radio::Telit), false);
  ASSERT_TRUE(rig.startWireless(1));
  ASSERT_TRUE(rig.stepTo(110));
  rig.scan->Stop_Scan();
  rig.step();
  // One step is enough to leave the set-up: its remaining commands are skipped and the closing
  // begins at once.
  EXPECT_EQ(rig.scan->Step_Scan, 501);
  ASSERT_TRUE(rig.stepTo(503));
  rig.step();
  EXPECT_FALSE(rig.scan->FInScan);
  EXPECT_FALSE(rig.sim.inConfigurationMode());
}

TEST(WirelessScan, APortThatCannotBeBoundEndsTheScanWithResultTwo) {
  ScanRig rig(module(Radio::Telit));
  platform::UdpEndpoint taken;
  // Holds the scanner's address and port before the scan asks for them.
  ASSERT_TRUE(taken.bind(rig.sim.scannerAddress(), Wireless_Port, {}));
  // The start itself succeeds. The port is bound later by the worker, so the failure shows only in
  // FResult, and nothing has been sent to the converter.
  ASSERT_TRUE(rig.startWireless(1));
  ASSERT_TRUE(rig.runToEnd());
  EXPECT_EQ(rig.scan->FResult, 2);
  EXPECT_TRUE(rig.sim.received().empty());
}
