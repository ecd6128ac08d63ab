// The M-Bus network page: showing and OK with a network of 250 nodes of 20 variables each, each
// against a plain QXmlStreamReader pass over the same file in the same run, and one clash walk
// of ADD VARIABLE over that network.

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <memory>

#include "Default_Texts.h"
#include "MBus_Checks.h"
#include "Messages.h"
#include "PlainRead.h"
#include "UComon.h"
#include "ULanguage.h"
#include "UMeter_Bus.h"

namespace {
int messagesShown = 0;  // any message box spoils a measurement

constexpr int Nodes = 250;
constexpr int Variables = 20;

TNodi bigNetwork() {
  TNodi nodes(Nodes);
  for (int n = 0; n < Nodes; ++n) {
    TNodo& node = nodes[n];
    node.Enable = true;
    node.Description = QStringLiteral("Heat meter %1").arg(n);
    node.MBus_Type = MBus_Lists::MBus_Type_Wired;
    node.Node_Pri = n % 251;
    node.Node_Sec = 10000000 + n;
    node.Node_ID_Type = 1;
    node.Node_State = 60000;  // registers of the nodes stay out of the variables' way
    node.Ident_Num = 60001;
    node.wMBus_Key.fill(QStringLiteral("0"));
    node.Var_List.resize(Variables);
    for (int v = 0; v < Variables; ++v) {
      TVariabile& variable = node.Var_List[v];
      variable.Enable = true;
      variable.Description = QStringLiteral("Energy %1").arg(v);
      variable.Type_Of_Data = v % 26;
      variable.Dimension = 2;
      variable.PositionData = 2 + n * Variables + v;
      variable.Storage_Number = 4294967295u;
      variable.Position = quint16(v + 1);
    }
  }
  return nodes;
}

struct BigNetworkProject {
  QTemporaryDir folder;
  std::unique_ptr<TFMeter_Bus> page;
  bool ready = false;

  BigNetworkProject() {
    platform::setMessageHandler([](platform::MsgKind, const QString&, platform::MsgButtons) {
      ++messagesShown;
      return platform::MsgAnswer::No;
    });
    Set_Default_Texts(All_Default_Texts());
    Load_Text_Table();
    File_M_Bus = folder.filePath(QStringLiteral("M_Bus.xml"));
    ready = !Write_MBus_Network(File_M_Bus, bigNetwork());
    page = std::make_unique<TFMeter_Bus>();
    page->ensureBuilt();  // the rounds time the showing, not the first making of the controls
  }
  ~BigNetworkProject() {
    platform::setMessageHandler({});
    File_M_Bus.clear();
  }
};

void reportAgainstPlainRead(benchmark::State& state, qint64 pageNs, qint64 plainNs) {
  state.counters["plain_read_us"] = benchmark::Counter(double(plainNs) / 1000 / double(state.iterations()));
  state.counters["ratio_to_plain_read"] = double(pageNs) / double(plainNs);
}
}  // namespace

static void MBusPageShowBigNetwork(benchmark::State& state) {
  BigNetworkProject project;
  if (!project.ready) return state.SkipWithError("cannot write the network file");
  qint64 pageNs = 0, plainNs = 0;
  QElapsedTimer timer;
  for (auto _ : state) {
    timer.start();
    project.page->FormShow();
    pageNs += timer.nsecsElapsed();

    state.PauseTiming();
    if (messagesShown || project.page->Nodi_List.size() != std::size_t(Nodes))
      state.SkipWithError("not loaded");
    timer.start();
    plainRead({File_M_Bus});
    plainNs += timer.nsecsElapsed();
    state.ResumeTiming();
  }
  reportAgainstPlainRead(state, pageNs, plainNs);
}
BENCHMARK(MBusPageShowBigNetwork)->Unit(benchmark::kMillisecond);

// OK writes the file and empties the page, so each round shows the page again first (not timed).
static void MBusPageOkBigNetwork(benchmark::State& state) {
  BigNetworkProject project;
  if (!project.ready) return state.SkipWithError("cannot write the network file");
  qint64 pageNs = 0, plainNs = 0;
  QElapsedTimer timer;
  for (auto _ : state) {
    state.PauseTiming();
    project.page->FormShow();
    state.ResumeTiming();
    timer.start();
    project.page->LbButton2Click();
    pageNs += timer.nsecsElapsed();

    state.PauseTiming();
    if (messagesShown || project.page->modalResult() != platform::ModalResult::Ok)
      state.SkipWithError("not saved");
    timer.start();
    plainRead({File_M_Bus});
    plainNs += timer.nsecsElapsed();
    state.ResumeTiming();
  }
  reportAgainstPlainRead(state, pageNs, plainNs);
}
BENCHMARK(MBusPageOkBigNetwork)->Unit(benchmark::kMillisecond);

// The walk ADD VARIABLE runs for a register that clashes with nothing: every node and variable.
static void MBusAddVariableClashWalk(benchmark::State& state) {
  Set_Default_Texts(All_Default_Texts());
  Load_Text_Table();
  const TNodi nodes = bigNetwork();
  const MBus_Selection selection{0, -1};
  const MBus_Checks checks(nodes, selection);
  for (auto _ : state) benchmark::DoNotOptimize(checks.Check_Registers(1, 0, 59990, true));
}
BENCHMARK(MBusAddVariableClashWalk)->Unit(benchmark::kMicrosecond);
