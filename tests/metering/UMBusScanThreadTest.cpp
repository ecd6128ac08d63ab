// The scan worker against the converter simulator: wired primary and secondary scans, the
// converter's refusals and silences, stop and abort, the answer mailbox's rules, and the end of
// the worker.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QThread>

#include "ScanTesting.h"
#include "XmlFile.h"

namespace {
using Meter = ConverterSimulator::Meter;
using Report = ScanRig::Report;

// One 32-bit energy record (DIF 04, VIF 03: Wh), and the same followed by 0x1F: more follows.
const QByteArray Energy = QByteArray::fromHex("0403D2040000");
const QByteArray EnergyMore = QByteArray::fromHex("0403D20400001F");

// The defaults give a slave that answers with one closing frame. 0x2C2D is 11309, which the scan
// report test expects to see as "KAM (11309)".
Meter meter(quint8 primary, quint32 id, std::vector<QByteArray> frames = {Energy},
            quint16 manufacturer = 0x2C2D) {
  Meter m;
  m.primary = primary;
  m.identification = id;
  m.frames = std::move(frames);
  m.manufacturer = manufacturer;
  return m;
}

// Recognises the five-byte short frame that asks a meter for its data. The mask 0xDF clears bit
// 0x20, the frame count bit, so both 0x5B and 0x7B match: 0x7B & 0xDF is 0x5B. Comparing without
// the mask would miss every second request of a continued read.
bool isReqUd2(const QByteArray& r, quint8 address) {
  return r.size() == 5 && quint8(r[0]) == 0x10 && (quint8(r[1]) & 0xDF) == 0x5B && quint8(r[2]) == address;
}
// The address is captured by value, so the predicate stays usable after this call has returned and
// the simulator can keep it.
auto reqUd2To(quint8 address) {
  return [address](const QByteArray& r) { return isReqUd2(r, address); };
}
// Compares whole datagrams, so a command with anything appended is not counted.
int count(const std::vector<QByteArray>& log, const QByteArray& what) {
  return int(std::count(log.begin(), log.end(), what));
}
// The select masks sent, as their four identification bytes.
QStringList selects(const std::vector<QByteArray>& log) {
  QStringList masks;
  for (const QByteArray& r : log)
    if (r.size() == 17 && quint8(r[6]) == 0x52) masks << QString::fromLatin1(r.mid(7, 4).toHex().toUpper());
  return masks;
}
// Keeps the reports of kind 2 whose third value is 1, which means a slave answered. The second
// value is then its address: the primary one, or the eight identification digits read as a
// hexadecimal number.
std::vector<Report> found(const std::vector<Report>& reports) {
  std::vector<Report> f;
  for (const Report& r : reports)
    if (std::get<0>(r) == 2 && std::get<2>(r) == 1) f.push_back(r);
  return f;
}
}  // namespace

TEST(WiredScan, PrimaryScanReportsEveryAddressOnTheWindowThreadInOrder) {
  ScanRig rig;
  rig.sim.addMeter(meter(7, 0x31234567));
  std::vector<Report> reports;
  bool offThread = false;
  // Start_Scan is called directly here, not through startWired, because the test needs its own
  // callback to look at the thread each report arrives on.
  ASSERT_TRUE(rig.scan->Start_Scan(saPrimaryAddress, shEthernet, rig.sim.ip(), 2400, 1, false, false, 1,
                                   false, 0, false, -1, [&](qint32 e, qint32 v, qint32 f, qint32 k) {
                                     // The flag is only ever raised, so a single report from
                                     // another thread fails the test even if later ones arrive
                                     // correctly.
                                     offThread |= QThread::currentThread() != qApp->thread();
                                     reports.emplace_back(e, v, f, k);
                                   }));
  ASSERT_TRUE(rig.runToEnd());
  EXPECT_FALSE(offThread);
  EXPECT_EQ(rig.scan->FResult, 1);
  // One opening report of kind 1, one of kind 2 for each address from 0 to 250, and one closing
  // report of kind 3. The last value is 1 in all of them for a primary scan; the secondary scan
  // gives 2.
  ASSERT_EQ(reports.size(), 1u + 251u + 1u);
  EXPECT_EQ(reports.front(), Report(1, 0, 0, 1));
  for (int address = 0; address <= 250; ++address)
    EXPECT_EQ(reports[std::size_t(1 + address)], Report(2, address, address == 7 ? 1 : 0, 1));
  EXPECT_EQ(reports.back(), Report(3, 0, 0, 1));

  ASSERT_EQ(rig.wired.size(), 1u);
  EXPECT_EQ(rig.wired[0]->Primary_Addresss, 7);
  // The identification is binary-coded decimal, so the digits of 0x31234567 appear unchanged in
  // the text.
  EXPECT_EQ(rig.wired[0]->Secondary_Addresss, "31234567");
  EXPECT_EQ(rig.wired[0]->List_Var.size(), 1u);
  EXPECT_FALSE(rig.sim.inAnalyzerMode());
  EXPECT_EQ(rig.sim.badFrames(), 0);
  ASSERT_EQ(rig.sim.serialParameters().size(), 1u);
  // The line speed travels highest byte first: 00000960 is 2400, the value given to Start_Scan.
  EXPECT_EQ(rig.sim.serialParameters()[0], QByteArray("Tarvex_S_M:") + QByteArray::fromHex("000009602C02"));
}

TEST(WiredScan, ContinuedFramesAreReadUpToCutAfterWithTheFrameCountBitAlternating) {
  struct Case {
    qint32 cutAfter;
    std::size_t frames;
  };
  // Cut_After limits the frames read from one slave. 3 and 1 stop the read while the meter still
  // has more, 0 still reads one frame, and 9 ends at 4 because the fourth frame has no closing
  // 0x1F.
  for (const Case c : {Case{3, 3}, Case{1, 1}, Case{0, 1}, Case{9, 4}}) {
    SCOPED_TRACE(c.cutAfter);
    ScanRig rig;
    rig.sim.addMeter(meter(3, 0x12, {EnergyMore, EnergyMore, EnergyMore, Energy}));
    ASSERT_TRUE(rig.startWired(saPrimaryAddress, c.cutAfter));
    ASSERT_TRUE(rig.runToEnd());
    ASSERT_EQ(rig.wired.size(), 1u);
    EXPECT_EQ(rig.wired[0]->List_Var.size(), c.frames);
    QStringList cFields;
    for (const QByteArray& r : rig.sim.received())
      if (isReqUd2(r, 3)) cFields << QString::number(quint8(r[1]), 16).toUpper();
    // The first request has the frame count bit set (7B) and each further one flips it. A meter
    // takes an unchanged bit as a request to repeat the last frame, so without the flip the same
    // records would be read twice.
    const QStringList alternating{"7B", "5B", "7B", "5B"};
    EXPECT_EQ(cFields, alternating.mid(0, qsizetype(c.frames)));
    // However many frames were read, the slave is reported once.
    EXPECT_EQ(found(rig.reports), std::vector<Report>{Report(2, 3, 1, 1)});
  }
}

TEST(WiredScan, SecondarySearchSelectsDigitByDigit) {
  struct Case {
    const char* what;
    std::vector<Meter> meters;
    std::vector<Report> found;
    QStringList firstSelects;
  };
  // A mask answered by one slave ends that branch: 3F finds it and the search goes on to 4F. When
  // two slaves answer together the search goes one digit deeper, from 3F to 30, 31 and so on. The
  // last pair differs only in manufacturer, so the collision lasts through all eight digits and
  // neither slave is listed.
  const std::vector<Case> cases{
      {"one slave starting with 3",
       {meter(1, 0x31234567)},
       {Report(2, 0x31234567, 1, 2)},
       {"FFFFFF0F", "FFFFFF1F", "FFFFFF2F", "FFFFFF3F", "FFFFFF4F"}},
      {"two split at the second digit",
       {meter(1, 0x31234567), meter(2, 0x35555555)},
       {Report(2, 0x31234567, 1, 2), Report(2, 0x35555555, 1, 2)},
       {"FFFFFF0F", "FFFFFF1F", "FFFFFF2F", "FFFFFF3F", "FFFFFF30", "FFFFFF31", "FFFFFF32"}},
      {"two sharing all eight digits",
       {meter(1, 0x31234567), meter(2, 0x31234567, {Energy}, 0x1111)},
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScanRig rig;
    for (const Meter& m : c.meters) rig.sim.addMeter(m);
    ASSERT_TRUE(rig.startWired(saSecondaryAddress));
    ASSERT_TRUE(rig.runToEnd());
    EXPECT_EQ(rig.scan->FResult, 1);
    EXPECT_EQ(rig.reports.front(), Report(1, 0, 0, 2));
    EXPECT_EQ(rig.reports.back(), Report(3, 0, 0, 2));
    EXPECT_EQ(found(rig.reports), c.found);
    EXPECT_EQ(rig.wired.size(), c.found.size());
    const QStringList sent = selects(rig.sim.received());
    // Only the opening masks are compared. The third case gives none, so this line checks nothing
    // there and the other expectations carry it.
    EXPECT_EQ(sent.mid(0, c.firstSelects.size()), c.firstSelects);
    // Whatever was found on the way, the search comes back up to the first digit and finishes with
    // 9.
    EXPECT_EQ(sent.back(), "FFFFFF9F");
    EXPECT_FALSE(rig.sim.inAnalyzerMode());
    EXPECT_EQ(rig.sim.badFrames(), 0);
  }
}

TEST(WiredScan, AConverterThatRefusesOrIsSilentEndsTheScanWithResultTwo) {
  {
    ScanRig rig;
    rig.sim.refuseAnalyzer("ERROR");
    ASSERT_TRUE(rig.startWired(saPrimaryAddress));
    ASSERT_TRUE(rig.runToEnd());
    EXPECT_EQ(rig.scan->FResult, 2);
    // Not even the opening report is sent, so a window that waits for it must look at FResult to
    // learn that the scan has ended.
    EXPECT_TRUE(rig.reports.empty());
    // The converter answers this closing command, so it is sent once. In the silent case below it
    // is sent three times before the scan gives up.
    EXPECT_EQ(count(rig.sim.received(), "Tarvex_Disable_Analyzer_Mode"), 1);
  }
  {
    ScanRig rig;
    rig.sim.silence([](const QByteArray&) { return true; });
    ASSERT_TRUE(rig.startWired(saSecondaryAddress));
    ASSERT_TRUE(rig.runToEnd());
    EXPECT_EQ(rig.scan->FResult, 2);
    EXPECT_EQ(count(rig.sim.received(), "Tarvex_Disable_Analyzer_Mode"), 3);
    // The enabling command is not repeated when it goes unanswered; only the closing one is.
    EXPECT_EQ(rig.sim.received().size(), 4u);  // enable, three disables
  }
}

TEST(WiredScan, StopAndAbortCloseTheAnalyzerModeAndReportAsTheirPhaseSays) {
  struct Case {
    const char* what;
    TScanType type;
    int at;  // state in which the request is made
    bool abort;
    std::optional<Report> last;
  };
  // A closing report comes only when a primary scan is stopped. An abort never gives one here, and
  // neither does a stop during the secondary search. States 9 and 109 lie in the probing and
  // search loops, and state 1 waits for the reply to the enabling command.
  const std::vector<Case> cases{
      {"stop while probing primary addresses", saPrimaryAddress, 9, false, Report(3, 0, 0, 1)},
      {"abort while probing primary addresses", saPrimaryAddress, 9, true, std::nullopt},
      {"abort while entering analyzer mode", saPrimaryAddress, 1, true, std::nullopt},
      {"stop during the secondary search", saSecondaryAddress, 109, false, std::nullopt},
      {"abort during the secondary search", saSecondaryAddress, 109, true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // With false as the second argument the test itself runs the steps, which lets it place the
    // request in an exact state.
    ScanRig rig(ConverterSimulator::Options(), false);
    ASSERT_TRUE(rig.startWired(c.type));
    ASSERT_TRUE(rig.stepTo(c.at));
    c.abort ? rig.scan->Abort_Scan() : rig.scan->Stop_Scan();
    // Every case has to pass through state 203. That is how the converter gets out of analyzer
    // mode, whichever way the scan was ended.
    ASSERT_TRUE(rig.stepTo(203));
    rig.step();
    EXPECT_FALSE(rig.scan->FInScan);
    // The abort request is cleared together with FInScan. If it were left set, it could reach into
    // the next scan.
    EXPECT_FALSE(rig.scan->FAbortScan);
    EXPECT_FALSE(rig.sim.inAnalyzerMode());
    rig.runUntil([] { return true; });
    if (c.last) {
      ASSERT_FALSE(rig.reports.empty());
      EXPECT_EQ(rig.reports.back(), *c.last);
    }
    // For cases without an expected last report, no report of kind 3 may appear at any position.
    // For the others the condition is true at once.
    for (const Report& r : rig.reports) EXPECT_TRUE(c.last || std::get<0>(r) != 3);
  }
}

// In the states waiting for a meter the answer wins over a time-out met in the same step; in
// those waiting for the converter's own replies the time-out wins.
TEST(WiredScan, AnAnswerAndATimeOutInOneStep) {
  {
    ScanRig rig(ConverterSimulator::Options(), false);
    rig.sim.addMeter(meter(0, 0x99));
    ASSERT_TRUE(rig.startWired(saPrimaryAddress));
    ASSERT_TRUE(rig.stepTo(10));
    // Both events are now waiting for the same step, which is the only way to see which of them is
    // looked at first.
    rig.settleAndJump(5000);  // the frame is in and its time-out long past
    rig.step();
    // The scan has moved on from the wait, and the report and list entry below show that it took
    // the frame with it.
    EXPECT_EQ(rig.scan->Step_Scan, 4);
    rig.runUntil([] { return true; });
    EXPECT_EQ(rig.reports.back(), Report(2, 0, 1, 1));
    EXPECT_EQ(rig.wired.size(), 1u);
  }
  {
    ScanRig rig(ConverterSimulator::Options(), false);
    ASSERT_TRUE(rig.startWired(saPrimaryAddress));
    ASSERT_TRUE(rig.stepTo(1));
    // The simulator is not silenced here, so its reply has time to arrive. The scan still ends
    // with result 2, because this state checks the clock first.
    rig.settleAndJump(5000);
    rig.step();
    EXPECT_EQ(rig.scan->FResult, 2);
    EXPECT_EQ(rig.scan->Step_Scan, 200);
  }
}

TEST(WiredScan, AReadThatTimesOutAfterAFrameListsTheSlaveFoundOnce) {
  ScanRig rig;
  // The second frame never comes.
  rig.sim.addMeter(meter(5, 0x77, {EnergyMore, Energy}));
  int requests = 0;
  // The counter moves only for requests to address 5, since && skips it for all others. The first
  // request gives 1 > 1, which is false, and is answered; from the second on the meter is silent,
  // retries included.
  rig.sim.silence([&requests](const QByteArray& r) { return isReqUd2(r, 5) && ++requests > 1; });
  ASSERT_TRUE(rig.startWired(saPrimaryAddress, 3));
  ASSERT_TRUE(rig.runToEnd());
  // The slave counts as found from its first frame. The later time-out must neither withdraw it
  // nor list it a second time.
  EXPECT_EQ(found(rig.reports), std::vector<Report>{Report(2, 5, 1, 1)});
  EXPECT_EQ(rig.wired.size(), 1u);
}

TEST(WiredScan, OnlyTheConvertersDatagramsThatFitTheMailboxCount) {
  ScanRig rig;
  rig.sim.addMeter(meter(7, 0x31234567));
  rig.sim.addMeter(meter(8, 0x31234568));
  // A stray sender offers a meter's frame before every answer; address 8's frame is oversize.
  QByteArray phantom = QByteArray::fromHex("68151568080972785634122D2C0107000000000403D2040000");
  quint8 cs = 0;
  // The checksum is the sum of the bytes after the four header bytes, modulo 256. The header
  // announces 0x15, and 21 bytes do follow it. The frame has to be well formed, so that only its
  // sender can be the reason for ignoring it.
  for (qsizetype i = 4; i < phantom.size(); ++i) cs = quint8(cs + quint8(phantom[i]));
  phantom.append(char(cs)).append(char(0x16));
  rig.sim.strayBeforeEachReply(phantom);
  // Address 8 does answer, but with more than the mailbox takes. It must then look like an address
  // without a meter, not like a slave with a cut frame.
  rig.sim.oversize(reqUd2To(8));
  ASSERT_TRUE(rig.startWired(saPrimaryAddress));
  ASSERT_TRUE(rig.runToEnd());
  EXPECT_EQ(rig.scan->FResult, 1);
  ASSERT_EQ(rig.wired.size(), 1u);
  EXPECT_EQ(rig.wired[0]->Primary_Addresss, 7);
  // If the stray frame were accepted, other addresses would show up here too, since it is sent
  // ahead of every reply.
  EXPECT_EQ(found(rig.reports), std::vector<Report>{Report(2, 7, 1, 1)});
}

TEST(ScanWorker, ASecondStartWhileScanningIsRefusedAndChangesNothing) {
  ScanRig rig(ConverterSimulator::Options(), false);
  ASSERT_TRUE(rig.startWired(saPrimaryAddress, 3));
  // The values compared below all differ from those of the running scan, so a refused call that
  // stored its arguments before checking would be noticed.
  EXPECT_FALSE(rig.scan->Start_Scan(saSecondaryAddress, shEthernet, "127.0.0.9", 300, 2, true, true, 7, true,
                                    1, true, 4, {}));
  // The refusal also holds across the two kinds of scan: a wireless start may not replace a wired
  // one.
  EXPECT_FALSE(rig.scan->Start_Scan_Wireless(shEthernet, "127.0.0.9", 2000, 5, 1, true, {}, false));
  EXPECT_EQ(rig.scan->ScanType, saPrimaryAddress);
  EXPECT_EQ(rig.scan->IP_Address, rig.sim.ip());
  EXPECT_EQ(rig.scan->Baudrate, 2400);
  EXPECT_EQ(rig.scan->Cut_After, 3);
  EXPECT_EQ(rig.scan->Add_TimeOut, 0);
  EXPECT_EQ(rig.scan->App_Reset_Byte, -1);
}

TEST(ScanWorker, EndingTheWorkerMidScanJoinsIt) {
  ScanRig rig;
  rig.sim.addMeter(meter(200, 0x1));
  ASSERT_TRUE(rig.startWired(saPrimaryAddress));
  // More than 20 reports puts the scan at about address 20. The meter at 200 is still far ahead,
  // so the scan cannot have ended by itself.
  ASSERT_TRUE(rig.runUntil([&] { return rig.reports.size() > 20; }));
  // The checks follow without any waiting, so the worker must have finished and released its
  // socket by the time this returns.
  rig.scan->requestExit();
  EXPECT_TRUE(rig.scan->FInScan);  // stopped where it was
  EXPECT_FALSE(rig.scan->Udp().isBound());
}

TEST(ScanWorker, ClosingTheWindowMidScanStillLeavesAnalyzerModeThenRests) {
  ScanRig rig;
  ASSERT_TRUE(rig.startWired(saPrimaryAddress));
  ASSERT_TRUE(rig.runUntil([&] { return rig.reports.size() > 3; }));
  // Two things are asked for at once: close the scan properly, then stop running steps. The order
  // matters, because a worker that rested first would leave the converter in analyzer mode.
  rig.scan->Abort_Scan_Then_Rest();
  ASSERT_TRUE(rig.runToEnd());
  EXPECT_FALSE(rig.sim.inAnalyzerMode());
  // Resting: a start now runs no step until the gate is set again.
  ASSERT_TRUE(rig.runUntil([&] { return !rig.scan->Run_Gate_Set(); }));
  ASSERT_TRUE(rig.startWired(saPrimaryAddress));
  // Counted after the start, so that any datagram sent in the following second shows up as a
  // difference.
  const auto heard = rig.sim.received().size();
  rig.clock.sleepMs(1000);
  EXPECT_EQ(rig.sim.received().size(), heard);
  // The start was accepted and waits in its first state.
  EXPECT_EQ(rig.scan->Step_Scan, 0);
}

TEST(WiredScan, RemoteScanWaitsTenSecondsLongerForTheConverter) {
  for (const bool remote : {false, true}) {
    SCOPED_TRACE(remote);
    ScanRig rig(ConverterSimulator::Options(), false);
    rig.sim.silence([](const QByteArray&) { return true; });
    ASSERT_TRUE(rig.scan->Start_Scan(saPrimaryAddress, shEthernet, rig.sim.ip(), 2400, 1, false, false, 1,
                                     false, 0, remote, -1, {}));
    rig.step();  // the analyzer command goes
    // Each step ends with a wait of 40 ms, so the command left 40 ms before the present time.
    const qint64 sent = rig.clock.nowMs() - 40;
    // The steps fall on multiples of 40 ms. At 1000 the time-out is reached but not passed, so the
    // scan gives up at 1040 and the clock shows 1080 after the wait. For the remote scan the same
    // count gives 11040 and 11080.
    ASSERT_TRUE(rig.stepTo(200));
    // Given up at the first step past the time-out; then the loop's 40 ms.
    EXPECT_EQ(rig.clock.nowMs() - sent, (remote ? 11000 : 1000) + 40 + 40);
    EXPECT_EQ(rig.scan->FResult, 2);
  }
}

TEST(WiredScan, TheScanReportListsTheSlavesAndTheirRecords) {
  QTemporaryDir dir;
  ScanRig rig;
  rig.sim.addMeter(meter(7, 0x31234567));
  // Set before the start, since the report is expected to be complete as soon as the scan has
  // ended.
  rig.scan->SaveXMLFile = dir.filePath("report.xml");
  ASSERT_TRUE(rig.startWired(saPrimaryAddress));
  ASSERT_TRUE(rig.runToEnd());
  const platform::XmlReadResult read = platform::readXmlFile(rig.scan->SaveXMLFile);
  ASSERT_TRUE(read.document);
  const platform::XmlNode& root = *read.document->root();
  EXPECT_EQ(root.name, "SCAN_M-Bus_Wired");
  ASSERT_EQ(root.elements().size(), 1u);
  const platform::XmlNode& node = *root.elements()[0];
  EXPECT_EQ(node.attribute(u"Primary_Address"), "7");
  EXPECT_EQ(node.attribute(u"Secondary_Address"), "31234567");
  // The number packs three letters of five bits each: 11309 is 11 * 1024 + 1 * 32 + 13, that is K,
  // A and M.
  EXPECT_EQ(node.attribute(u"Manufacturer"), "KAM (11309)");
  ASSERT_EQ(node.elements().size(), 1u);
  const platform::XmlNode& variable = *node.elements()[0];
  // Unit, storage number and tariff in that order, all zero for a plain DIF of 04.
  EXPECT_EQ(variable.attribute(u"UST"), "(U0S0T0)");
  EXPECT_EQ(variable.elements().size(), 12u);
  EXPECT_EQ(variable.child(u"VIF")->text(), "$03");
  EXPECT_EQ(variable.child(u"Storage_Number")->text(), "0");
}
