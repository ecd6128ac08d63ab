// The KNX page with all 1024 rules filled: showing it and pressing OK, each against a plain
// QXmlStreamReader pass over the same file in the same run.

#include "FullRulePage.h"
#include "UComon.h"
#include "UKNXAccess.h"

namespace {
const QStringList rule{"Y",    "1.1.20", "1/2/3", "Write", "Normal", "Int to Float",
                       "0,5",  "N",      "N",     "N",     "Y",      "Y",
                       "1000", "1200",   "No",    "4",     "0",      "Room temperature"};

struct FullKnxPage : FullRulePage<TFKNXAccess> {
  FullKnxPage()
      : FullRulePage(File_KNX_SetAccess, "KNX_SetAccess.xml", &TFKNXAccess::ACG_KNX_in_Write, rule) {}
};
}  // namespace

static void KnxPageShowFull(benchmark::State& state) {
  FullKnxPage().measureShow(state, &TFKNXAccess::ACG_KNX_in_Write, rule.last());
}
BENCHMARK(KnxPageShowFull)->Unit(benchmark::kMicrosecond);

static void KnxPageCheckAndSaveFull(benchmark::State& state) {
  FullKnxPage().measureSave(state);
}
BENCHMARK(KnxPageCheckAndSaveFull)->Unit(benchmark::kMicrosecond);
