// The SNMP pages with their grids full (256 read variables, 512 SNMPv3 requests): showing them
// and pressing OK, each against a plain QXmlStreamReader pass over the same file in the same run;
// and the MIB module of the full agent page file.

#include "FullRulePage.h"
#include "SNMP_Trap_File.h"
#include "UComon.h"
#include "USNMPManagerAccess.h"
#include "USNMP_MIB.h"
#include "USNMP_Trap_Access.h"

namespace {
// Enable, Community Name, Type, On Change, On CMD, On Timer, Time, Position, Start Bit, Num
// Bits/Bytes, Description (made unique per row), IP Address, Conversion, Mnemonic.
const QStringList variable{"Y",          "public",
                           "Int",        "Y",
                           "N",          "Y",
                           "1000",       "100",
                           "0",          "32",
                           "v",          "192.168.1.10",
                           "Float * 10", "Boiler temperature"};

struct FullAgentPage : FullRulePage<TFSNMP_Trap_Access> {
  FullAgentPage()
      : FullRulePage(File_SNMP_Trap, "SNMP_Trap.xml", &TFSNMP_Trap_Access::ACG_SNMP_Read, variable,
                     [](platform::ColumnGrid& cells, int row) {
                       cells.setCell(11, row, QStringLiteral("temp%1").arg(row));
                     }) {}
};

// An SNMPv3 get with authentication and privacy, to its own address on each row.
const QStringList request{"Y",
                          "192.168.1.20",
                          "3",
                          "Public",
                          "1.3.6.1.2.1.1.5.0",
                          "String",
                          "Get",
                          "N",
                          "N",
                          "Y",
                          "1000",
                          "0",
                          "16",
                          "None",
                          "N",
                          "admin",
                          "authpass1",
                          "privpass1",
                          "Auth Priv",
                          "SHA",
                          "AES",
                          "System name"};

struct FullManagerPage : FullRulePage<TFSNMPManagerAccess> {
  FullManagerPage()
      : FullRulePage(File_SNMP_Manager, "SNMP_Manager.xml", &TFSNMPManagerAccess::ACG_SNMP, request,
                     [](platform::ColumnGrid& cells, int row) {
                       cells.setCell(2, row, QStringLiteral("10.0.%1.%2").arg(row / 256).arg(row % 256));
                     }) {}
};
}  // namespace

static void SnmpAgentPageShowFull(benchmark::State& state) {
  FullAgentPage().measureShow(state, &TFSNMP_Trap_Access::ACG_SNMP_Read, variable.last());
}
BENCHMARK(SnmpAgentPageShowFull)->Unit(benchmark::kMicrosecond);

static void SnmpAgentPageCheckAndSaveFull(benchmark::State& state) {
  FullAgentPage().measureSave(state);
}
BENCHMARK(SnmpAgentPageCheckAndSaveFull)->Unit(benchmark::kMicrosecond);

static void SnmpManagerPageShowFull(benchmark::State& state) {
  FullManagerPage().measureShow(state, &TFSNMPManagerAccess::ACG_SNMP, request.last());
}
BENCHMARK(SnmpManagerPageShowFull)->Unit(benchmark::kMicrosecond);

static void SnmpManagerPageCheckAndSaveFull(benchmark::State& state) {
  FullManagerPage().measureSave(state);
}
BENCHMARK(SnmpManagerPageCheckAndSaveFull)->Unit(benchmark::kMicrosecond);

// Reading the 256 enabled variables and writing their module, as the SNMP MIB button does once
// the file is chosen.
static void MibOfAFullAgentPage(benchmark::State& state) {
  FullAgentPage full;
  const QString module = full.folder.filePath(QStringLiteral("GATEWAY.mib"));
  full.measure(
      state,
      [&](TFSNMP_Trap_Access&) {
        if (Read_SNMP_Agent_Variables() || Write_MIB_File(module)) state.SkipWithError("no module written");
      },
      [](FullRulePage<TFSNMP_Trap_Access>&) -> const char* {
        return MIB_Read_Desc.size() == 256 ? nullptr : "variables not read";
      });
}
BENCHMARK(MibOfAFullAgentPage)->Unit(benchmark::kMicrosecond);
