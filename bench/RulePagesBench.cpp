// The rule pages: showing and saving the Modbus TCP master page with all 512 read and 512 write
// rules filled, each against a plain QXmlStreamReader pass over the same file in the same run,
// and creating the rule pages as the program does at start-up.

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <memory>

#include "Default_Texts.h"
#include "Messages.h"
#include "Modbus_File.h"
#include "PlainRead.h"
#include "UComon.h"
#include "ULanguage.h"
#include "ULoRa_Set_Access.h"
#include "UModbus_TCP_Master_Set_Access.h"
#include "UReceiveJ1939.h"
#include "UReceiveNMEA.h"
#include "USetAccess.h"
#include "UTransmitJ1939.h"
#include "UTransmitNMEA.h"

namespace {
int messagesShown = 0;  // any message box spoils a measurement

const QStringList readRule{"Y",
                           "192.168.1.125",
                           "502",
                           "1",
                           "Holding Register",
                           "40001",
                           "10",
                           "1000",
                           "0",
                           "10",
                           "0",
                           "N",
                           "N",
                           "",
                           "Energy meter registers"};
const QStringList writeRule{
    "Y", "192.168.1.126", "502", "2", "Coil Status", "12", "8", "0", "Y", "N", "0", "20", "0", "N",
    "N", "Relay outputs"};

void fill(platform::ColumnGrid* grid, const QStringList& rule) {
  platform::ColumnGrid::BulkUpdate bulk(*grid);
  for (int r = 1; r < grid->rowCount(); ++r)
    for (int c = 1; c <= rule.size(); ++c) grid->setCell(c, r, rule[c - 1]);
}

// A project whose Modbus TCP master file holds 512 read and 512 write rules, written by the page.
struct FullModbusProject {
  platform::MessageHandler previousHandler;
  QTemporaryDir folder;
  std::unique_ptr<TFModbus_TCP_Master_Set_Access> page;
  bool ready = false;

  FullModbusProject() {
    previousHandler =
        platform::setMessageHandler([](platform::MsgKind, const QString&, platform::MsgButtons) {
          ++messagesShown;
          return platform::MsgAnswer::No;
        });
    Set_Default_Texts(All_Default_Texts());
    Load_Text_Table();
    File_ModbusTCPM_SetAccess = folder.filePath(QStringLiteral("ModbusTCPM_SetAccess.xml"));
    page = std::make_unique<TFModbus_TCP_Master_Set_Access>();
    page->FormShow();
    fill(page->ACG_Modbus_Read, readRule);
    fill(page->ACG_Modbus_Write, writeRule);
    page->Btn_OKClick();
    ready = messagesShown == 0 && page->modalResult() == platform::ModalResult::Ok;
  }
  ~FullModbusProject() {
    platform::setMessageHandler(std::move(previousHandler));
    File_ModbusTCPM_SetAccess.clear();
  }
};

}  // namespace

// Times `step` on the full page and, in the same run, a plain read of its file.
template <class Step, class Done>
void measureAgainstPlainRead(benchmark::State& state, Step step, Done done) {
  FullModbusProject project;
  if (!project.ready) return state.SkipWithError("cannot write the full page file");
  measureAgainstPlain(
      state, [&] { step(*project.page); }, [&] { return done(*project.page); },
      [] { plainRead({File_ModbusTCPM_SetAccess}); });
}

static void ModbusTcpPageShowFull(benchmark::State& state) {
  measureAgainstPlainRead(
      state, [](TFModbus_TCP_Master_Set_Access& page) { page.FormShow(); },
      [](TFModbus_TCP_Master_Set_Access& page) -> const char* {
        const bool loaded = messagesShown == 0 && page.ACG_Modbus_Write->cell(16, 512) == writeRule.last();
        return loaded ? nullptr : "not loaded";
      });
}
BENCHMARK(ModbusTcpPageShowFull)->Unit(benchmark::kMicrosecond);

static void ModbusTcpPageCheckAndSaveFull(benchmark::State& state) {
  measureAgainstPlainRead(
      state, [](TFModbus_TCP_Master_Set_Access& page) { page.Btn_OKClick(); },
      [](TFModbus_TCP_Master_Set_Access&) -> const char* {
        return messagesShown == 0 ? nullptr : "not saved";
      });
}
BENCHMARK(ModbusTcpPageCheckAndSaveFull)->Unit(benchmark::kMicrosecond);

static void CreateTheThreeRulePages(benchmark::State& state) {
  Set_Default_Texts(All_Default_Texts());
  Load_Text_Table();
  for (auto _ : state) {
    auto lora = std::make_unique<TFLoRa_Set_Access>();
    auto modbusTcp = std::make_unique<TFModbus_TCP_Master_Set_Access>();
    auto modbusSerial = std::make_unique<TFSetAccess>();
    state.PauseTiming();
    lora.reset();
    modbusTcp.reset();
    modbusSerial.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(CreateTheThreeRulePages)->Unit(benchmark::kMillisecond);

// The J1939 and NMEA 2000 pages: one grid each, two of them with 512 rows.
static void CreateTheFourFramePages(benchmark::State& state) {
  Set_Default_Texts(All_Default_Texts());
  Load_Text_Table();
  for (auto _ : state) {
    auto j1939Receive = std::make_unique<TFReceiveJ1939>();
    auto j1939Send = std::make_unique<TFTransmitJ1939>();
    auto nmeaReceive = std::make_unique<TFReceiveNMEA>();
    auto nmeaSend = std::make_unique<TFTransmitNMEA>();
    state.PauseTiming();
    j1939Receive.reset();
    j1939Send.reset();
    nmeaReceive.reset();
    nmeaSend.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(CreateTheFourFramePages)->Unit(benchmark::kMillisecond);
