// The CAN send page with all 512 rules filled: showing it and pressing OK, each against a plain
// QXmlStreamReader pass over the same file in the same run; and creating the CAN, DeviceNet and
// DMX pages as the program does at start-up.

#include <benchmark/benchmark.h>

#include <memory>

#include "Default_Texts.h"
#include "FullRulePage.h"
#include "UComon.h"
#include "UDMXDefVal.h"
#include "UDNet.h"
#include "UDefOffset.h"
#include "UReceiveCAN.h"
#include "UTransmitCAN.h"

namespace {
// Enable, CobID, Type, Dimension, OnChange, OnCMD, OnTimer, Time, Byte1 .. Byte8, Mnemonic.
const QStringList sendRule{"Y",
                           "0x18FF1234",
                           "2.0B (29 bits)",
                           "8",
                           "Y",
                           "N",
                           "Y",
                           "1000",
                           "3392",
                           "3393",
                           "3394",
                           "3395",
                           "3396",
                           "3397",
                           "3398",
                           "3399",
                           "Engine speed and torque"};

struct FullSendPage : FullRulePage<TFTransmitCAN> {
  FullSendPage()
      : FullRulePage(File_CAN_Send_Frames, "CAN_Send_Frames.xml", &TFTransmitCAN::ACG_CAN_Transmit,
                     sendRule) {}
};
}  // namespace

static void CanSendPageShowFull(benchmark::State& state) {
  FullSendPage().measureShow(state, &TFTransmitCAN::ACG_CAN_Transmit, sendRule.last());
}
BENCHMARK(CanSendPageShowFull)->Unit(benchmark::kMicrosecond);

static void CanSendPageCheckAndSaveFull(benchmark::State& state) {
  FullSendPage().measureSave(state);
}
BENCHMARK(CanSendPageCheckAndSaveFull)->Unit(benchmark::kMicrosecond);

static void CreateTheCanDeviceNetAndDmxPages(benchmark::State& state) {
  Set_Default_Texts(All_Default_Texts());
  Load_Text_Table();
  for (auto _ : state) {
    auto receive = std::make_unique<TFReceiveCAN>();
    auto send = std::make_unique<TFTransmitCAN>();
    auto offsets = std::make_unique<TFDefOffset>();
    auto slaves = std::make_unique<TFDNet>();
    auto dmx = std::make_unique<TFDMXDefVal>();
    state.PauseTiming();
    receive.reset();
    send.reset();
    offsets.reset();
    slaves.reset();
    dmx.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(CreateTheCanDeviceNetAndDmxPages)->Unit(benchmark::kMillisecond);
