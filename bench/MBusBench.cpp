// The M-Bus network page: showing and OK with a network of 250 nodes of 20 variables each, each
// against a plain QXmlStreamReader pass over the same file in the same run, and one clash walk
// of ADD VARIABLE over that network. Then the file at its bound: showing the largest network the
// checks allow, and reading the file of the most nodes the reader takes. Last the Scan & Decode
// window showing the results of a wired scan of 250 meters of 20 records each.

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

#include "Default_Texts.h"
#include "MBus_Checks.h"
#include "MBus_File_Names.h"
#include "MBus_Network.h"
#include "Messages.h"
#include "PlainRead.h"
#include "UComon.h"
#include "ULanguage.h"
#include "UMeter_Bus.h"
#include "UScanDecode.h"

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

// Every register from 1 to 59999 carries one value, each a wireless node of its own with one
// variable, with the widest values the checks let through and texts of 32 characters.
TNodi largestNetwork() {
  TNodi nodes(59999);
  for (int n = 0; n < int(nodes.size()); ++n) {
    TNodo& node = nodes[n];
    node.Enable = true;
    node.Description = QStringLiteral("Wireless meter %1").arg(n, 17, 10, QLatin1Char('0'));
    node.MBus_Type = MBus_Lists::MBus_Type_Wireless;
    node.Node_Sec = 99999999;
    node.Cut_After = 249;
    node.Manufacturer_Spec = 1536;
    node.MSD_Length = 241;
    node.MSD_Offset = 0;
    node.wMBus_ManID = QStringLiteral("0xFFFF");
    node.wMBus_Add = QStringLiteral("0xFFFFFFFF");
    node.wMBus_Ver = node.wMBus_DevType = QStringLiteral("0xFF");
    node.wMBus_Key.fill(QStringLiteral("0xFF"));
    TVariabile& variable = node.Var_List.emplace_back();
    variable.Enable = true;
    variable.Description = QStringLiteral("Volume %1").arg(n, 25, 10, QLatin1Char('0'));
    variable.VIF_ASCII = QString(32, u'V');
    variable.Type_Of_Data = 21;
    variable.Function_Field = 3;
    variable.Dimension = 7;
    variable.Unita = 10;
    variable.PositionData = n + 1;
    variable.Storage_Number = 4294967295u;
    variable.Tariff = 0xFFFFF;
    variable.VIFE = 151;
    variable.Length = 191;
    variable.TP_Mod_Year = 59995;
    variable.Position = 512;
    variable.Post_Operation = 12;
  }
  return nodes;
}

struct BigNetworkProject {
  platform::MessageHandler previousHandler;
  QTemporaryDir folder;
  std::unique_ptr<TFMeter_Bus> page;
  bool ready = false;
  std::size_t nodes = 0;

  explicit BigNetworkProject(const TNodi& network = bigNetwork()) : nodes(network.size()) {
    previousHandler =
        platform::setMessageHandler([](platform::MsgKind, const QString&, platform::MsgButtons) {
          ++messagesShown;
          return platform::MsgAnswer::No;
        });
    Set_Default_Texts(All_Default_Texts());
    Load_Text_Table();
    File_M_Bus = folder.filePath(QStringLiteral("M_Bus.xml"));
    ready = !Write_MBus_Network(File_M_Bus, network);
    page = std::make_unique<TFMeter_Bus>();
    page->ensureBuilt();  // the rounds time the showing, not the first making of the controls
  }
  ~BigNetworkProject() {
    platform::setMessageHandler(std::move(previousHandler));
    File_M_Bus.clear();
  }
};

void reportAgainstPlainRead(benchmark::State& state, qint64 pageNs, qint64 plainNs) {
  state.counters["plain_read_us"] = benchmark::Counter(double(plainNs) / 1000 / double(state.iterations()));
  state.counters["ratio_to_plain_read"] = double(pageNs) / double(plainNs);
}

// Rounds of showing the page, each against a plain read of its file.
void showAgainstPlainRead(benchmark::State& state, BigNetworkProject& project) {
  if (!project.ready) return state.SkipWithError("cannot write the network file");
  qint64 pageNs = 0, plainNs = 0;
  QElapsedTimer timer;
  for (auto _ : state) {
    timer.start();
    project.page->FormShow();
    pageNs += timer.nsecsElapsed();

    state.PauseTiming();
    if (messagesShown || project.page->Nodi_List.size() != project.nodes) state.SkipWithError("not loaded");
    timer.start();
    plainRead({File_M_Bus});
    plainNs += timer.nsecsElapsed();
    state.ResumeTiming();
  }
  reportAgainstPlainRead(state, pageNs, plainNs);
}
}  // namespace

static void MBusPageShowBigNetwork(benchmark::State& state) {
  BigNetworkProject project;
  showAgainstPlainRead(state, project);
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

// The largest network the checks allow, as the page wrote it: the reader's and the tree's cost
// per node at the file's bound.
static void MBusPageShowLargestNetwork(benchmark::State& state) {
  BigNetworkProject project(largestNetwork());
  state.counters["file_MB"] = double(QFileInfo(File_M_Bus).size()) / 1e6;
  showAgainstPlainRead(state, project);
}
BENCHMARK(MBusPageShowLargestNetwork)->Unit(benchmark::kMillisecond)->Iterations(3);

// Empty nodes cost a whole node each in memory: the reader takes them only up to the count that
// could be saved again within the bound, and this file holds just that many.
static void MBusReadMostEmptyNodes(benchmark::State& state) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("M_Bus.xml"));
  QByteArray bytes = "<M-Bus_Network>";
  QByteArray node = "<Nodo/>";
  // The most nodes that pass: half the bound's worth of nodes, then halves of what is left.
  std::size_t count = 0;
  for (std::size_t step = std::size_t(MBus_File::Max_File_Bytes / 1000); step > 0; step /= 2) {
    QByteArray test = bytes + node.repeated(qsizetype(count + step)) + "</M-Bus_Network>";
    if (Parse_MBus_Network(test)) count += step;
  }
  bytes += node.repeated(qsizetype(count)) + "</M-Bus_Network>";
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
    return state.SkipWithError("cannot write the network file");
  file.close();
  state.counters["nodes"] = double(count);
  for (auto _ : state) {
    platform::Result<TNodi> read = Read_MBus_Network(path);
    if (!read || read->size() != count) state.SkipWithError("not read");
    benchmark::DoNotOptimize(read);
  }
}
BENCHMARK(MBusReadMostEmptyNodes)->Unit(benchmark::kMillisecond);

// The end of a wired scan: the window fills its tree from the results.
static void ScanWindowShowsWiredResults(benchmark::State& state) {
  if (!List_Slave_MBus || !List_Slave_wMBus) createScanResultLists();
  TFScanDecode window;
  window.FormShow();
  {
    auto locked = window.TR_ScanDecode->Lock_Slaves();
    for (int s = 0; s < Nodes; ++s) {
      auto& slave = *locked.wired().emplace_back(std::make_unique<TSlave_MBus>());
      slave.Primary_Addresss = quint16(s % 251);
      slave.Secondary_Addresss = QString::number(10000000 + s);
      slave.descManufacture = QStringLiteral("KAM");
      for (int v = 0; v < Variables; ++v) {
        auto& record = *slave.List_Var.emplace_back(std::make_unique<TVariable_MBus>());
        record.ValueStr = QString::number(1234 + v);
        record.Desc_Type_Data = QStringLiteral("Energy Wh");
        record.DataFieldStr = QStringLiteral("32 Bit Integer");
        record.FunctionFieldStr = QStringLiteral("Istantaneous value");
        record.DIF = QStringLiteral("$04");
        record.totdati = QStringLiteral("D2040000");
      }
    }
  }
  for (auto _ : state) window.T_InScanTimer();
  window.TR_ScanDecode->Clear_Wired_Slaves();
}
BENCHMARK(ScanWindowShowsWiredResults)->Unit(benchmark::kMillisecond);
