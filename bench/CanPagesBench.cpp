// The CAN send page with all 512 rules filled: showing it and pressing OK, each against a plain
// QXmlStreamReader pass over the same file in the same run; and creating the CAN, DeviceNet and
// DMX pages as the program does at start-up.

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <memory>

#include "Default_Texts.h"
#include "Messages.h"
#include "PlainRead.h"
#include "UComon.h"
#include "UDMXDefVal.h"
#include "UDNet.h"
#include "UDefOffset.h"
#include "UReceiveCAN.h"
#include "UTransmitCAN.h"

namespace {
int messagesShown = 0;  // any message box spoils a measurement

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

// A project whose CAN send file holds 512 rules, written by the page.
struct FullSendProject {
  QTemporaryDir folder;
  std::unique_ptr<TFTransmitCAN> page;
  bool ready = false;

  FullSendProject() {
    platform::setMessageHandler([](platform::MsgKind, const QString&, platform::MsgButtons) {
      ++messagesShown;
      return platform::MsgAnswer::No;
    });
    Set_Default_Texts(All_Default_Texts());
    Load_Text_Table();
    File_CAN_Send_Frames = folder.filePath(QStringLiteral("CAN_Send_Frames.xml"));
    page = std::make_unique<TFTransmitCAN>();
    page->FormShow();
    platform::ColumnGrid& grid = *page->ACG_CAN_Transmit;
    {
      platform::ColumnGrid::BulkUpdate bulk(grid);
      for (int r = 1; r < grid.rowCount(); ++r)
        for (int c = 1; c <= sendRule.size(); ++c) grid.setCell(c, r, sendRule[c - 1]);
    }
    page->Btn_OKClick();
    ready = messagesShown == 0 && page->modalResult() == platform::ModalResult::Ok;
  }
  ~FullSendProject() {
    platform::setMessageHandler({});
    File_CAN_Send_Frames.clear();
  }
};

template <class Step, class Done>
void measureAgainstPlainRead(benchmark::State& state, Step step, Done done) {
  FullSendProject project;
  if (!project.ready) return state.SkipWithError("cannot write the full page file");
  measureAgainstPlain(
      state, [&] { step(*project.page); }, [&] { return done(*project.page); },
      [] { plainRead({File_CAN_Send_Frames}); });
}
}  // namespace

static void CanSendPageShowFull(benchmark::State& state) {
  measureAgainstPlainRead(
      state, [](TFTransmitCAN& page) { page.FormShow(); },
      [](TFTransmitCAN& page) -> const char* {
        const bool loaded = messagesShown == 0 && page.ACG_CAN_Transmit->cell(17, 512) == sendRule.last();
        return loaded ? nullptr : "not loaded";
      });
}
BENCHMARK(CanSendPageShowFull)->Unit(benchmark::kMicrosecond);

static void CanSendPageCheckAndSaveFull(benchmark::State& state) {
  measureAgainstPlainRead(
      state, [](TFTransmitCAN& page) { page.Btn_OKClick(); },
      [](TFTransmitCAN&) -> const char* { return messagesShown == 0 ? nullptr : "not saved"; });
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
