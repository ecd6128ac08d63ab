#include <gtest/gtest.h>

#include "ScanTesting.h"

namespace {
using Meter = ConverterSimulator::Meter;

// One 32-bit energy record (DIF 04, VIF 03: Wh), and the same followed by 0x1F: more follows.
const QByteArray Energy = QByteArray::fromHex("0403D2040000");
const QByteArray EnergyMore = QByteArray::fromHex("0403D20400001F");

Meter meter(quint8 primary, quint32 id, std::vector<QByteArray> frames = {Energy}) {
  Meter m;
  m.primary = primary;
  m.identification = id;
  m.frames = std::move(frames);
  return m;
}
}  // namespace

TEST(WiredScan, PrimaryScanFindsTheMeterAndLeavesAnalyzerMode) {
  ScanRig rig;
  rig.sim.addMeter(meter(7, 0x31234567));
  ASSERT_TRUE(rig.startWired(saPrimaryAddress));
  ASSERT_TRUE(rig.runToEnd());
  EXPECT_EQ(rig.scan->FResult, 1);
  ASSERT_EQ(rig.wired.size(), 1u);
  EXPECT_EQ(rig.wired[0]->Primary_Addresss, 7);
  EXPECT_EQ(rig.wired[0]->Secondary_Addresss, "31234567");
  ASSERT_EQ(rig.reports.size(), 1u + 251u + 1u);
  EXPECT_EQ(rig.reports.front(), ScanRig::Report(1, 0, 0, 1));
  EXPECT_EQ(rig.reports[1 + 6], ScanRig::Report(2, 6, 0, 1));
  EXPECT_EQ(rig.reports[1 + 7], ScanRig::Report(2, 7, 1, 1));
  EXPECT_EQ(rig.reports.back(), ScanRig::Report(3, 0, 0, 1));
  EXPECT_FALSE(rig.sim.inAnalyzerMode());
  EXPECT_EQ(rig.sim.badFrames(), 0);
  ASSERT_EQ(rig.sim.serialParameters().size(), 1u);
  EXPECT_EQ(rig.sim.serialParameters()[0].right(4).toHex(), "09602c02");
}
