// The OPC UA client page with four servers of 1024 read and 1024 write variables each: showing it
// (the file read whole, the first server's tables filled) and pressing OK (every variable checked,
// the file written), each against a plain QXmlStreamReader pass over the same file in the same
// run.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "Default_Texts.h"
#include "PlainRead.h"
#include "UComon.h"
#include "UOPC_UA_Client_Access.h"

namespace {

// Read and write variables differ only in the three trigger flags; the index makes the name and
// node ID unique within one list.
TOPC_UA_Variable fullVariable(int i, bool write) {
  TOPC_UA_Variable v;
  v.Enable = true;
  v.DispalyName = QStringLiteral("Line 4 temperature %1").arg(i);
  v.setNodeType(QStringLiteral("String"));
  v.setNodeID(QStringLiteral("ns=2;s=Plant.Line4.Temperature%1").arg(i));
  v.setVarType(QStringLiteral("Float"));
  v.nameSpaceIndex = 2;
  v.VarArray = QStringLiteral("Variable");
  v.Start = v.Len = QStringLiteral("0");
  v.OnChange = v.OnCMD = v.OnTimer = write ? QStringLiteral("Y") : QStringLiteral("N");
  v.Time = QStringLiteral("1000");
  // The index stays below 1024 here, so the remainder is the index itself and the positions run
  // from 0 to 1023.
  v.Position = QString::number(i % 1500);
  v.Mnemonic = QStringLiteral("Measured at the outlet");
  return v;
}

struct FullClientPage {
  FullClientPage() {
    Set_Default_Texts(All_Default_Texts());
    Load_Text_Table();
    // The path is a global, so it has to be set before the write below and before a benchmark
    // shows the page.
    File_OPC_UA_Client = dir.filePath(QStringLiteral("OPC_UA_Client.xml"));
    TOPC_UA_Server_List servers(4);
    for (TOPC_UA_Server& s : servers) {
      s.Enable = true;
      s.ServerAddress = QStringLiteral("opc.tcp://127.0.0.1:4840");
      s.Authorization = QStringLiteral("Anonymous");
      s.SecurityType = s.SecurityPolicy = QStringLiteral("None");
      for (int i = 0; i < 1024; ++i) {
        s.Var_List_R.push_back(fullVariable(i, false));
        s.Var_List_W.push_back(fullVariable(i, true));
      }
    }
    // A true result means the write failed. The constructor has no benchmark state to report
    // through, so it ends the whole run.
    if (Write_OPC_UA_Client(File_OPC_UA_Client, servers)) std::abort();
  }
  // The body runs before the members are destroyed, so the global path is cleared before the
  // temporary folder goes.
  ~FullClientPage() { File_OPC_UA_Client.clear(); }

  QTemporaryDir dir;
  TFOPC_UA_Client_Access page;
};

}  // namespace

static void OpcUaClientPageShowFull(benchmark::State& state) {
  FullClientPage full;
  measureAgainstPlain(
      state, [&] { full.page.FormShow(); },
      [&]() -> const char* {
        // An empty cell in row 1024, the last of the 1024 write variables, fails the round.
        return full.page.ACG_OPC_UA_Var_W->cell(2, 1024).isEmpty() ? "the tables were not filled" : nullptr;
      },
      [&] { plainRead({File_OPC_UA_Client}); });
}
BENCHMARK(OpcUaClientPageShowFull)->Unit(benchmark::kMicrosecond);

static void OpcUaClientPageCheckAndSaveFull(benchmark::State& state) {
  FullClientPage full;
  // Shown once, outside the timing: each round presses OK again on the same page without reloading
  // it, and the plain read then takes the file at that path.
  full.page.FormShow();
  measureAgainstPlain(
      state, [&] { full.page.Btn_OKClick(); },
      [&]() -> const char* {
        return full.page.modalResult() == platform::ModalResult::Ok ? nullptr : "OK did not save";
      },
      [&] { plainRead({File_OPC_UA_Client}); });
}
BENCHMARK(OpcUaClientPageCheckAndSaveFull)->Unit(benchmark::kMicrosecond);
