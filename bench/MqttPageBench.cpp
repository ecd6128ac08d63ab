// The MQTT topics page with all 1024 publish topics filled: showing it and pressing OK, each
// against a plain QXmlStreamReader pass over the same file in the same run; and creating the
// page with its template dialog as the program does at start-up.

#include <benchmark/benchmark.h>

#include <memory>

#include "FullRulePage.h"
#include "UComon.h"
#include "UMQTT_Set_Topic.h"
#include "UTopicTemplate.h"

namespace {
// Topic, Retained, QoS, Data Type, Dimension, Position, IP Address, Input Template, Template,
// OnChange, OnCMD, OnTimer, Time(ms), Channel, Swap, Swap Word, Mnemonic.
const QStringList publishTopic{"plant/boiler/temperature",
                               "N",
                               "1",
                               "Float",
                               "4",
                               "1496",
                               "",
                               "",
                               "{\"value\": $VALUE$, \"unit\": \"C\"}",
                               "Y",
                               "",
                               "Y",
                               "60000",
                               "",
                               "N",
                               "N",
                               "Boiler flow temperature"};

struct FullMqttPage : FullRulePage<TFMQTT_Set_Topic> {
  FullMqttPage()
      : FullRulePage(File_MQTT_Set_Topic, "MQTT_Set_Topic.xml", &TFMQTT_Set_Topic::ACG_Pub, publishTopic) {}
};
}  // namespace

static void MqttPageShowFull(benchmark::State& state) {
  FullMqttPage().measureShow(state, &TFMQTT_Set_Topic::ACG_Pub, publishTopic.last());
}
BENCHMARK(MqttPageShowFull)->Unit(benchmark::kMicrosecond);

static void MqttPageCheckAndSaveFull(benchmark::State& state) {
  FullMqttPage().measureSave(state);
}
BENCHMARK(MqttPageCheckAndSaveFull)->Unit(benchmark::kMicrosecond);

static void CreateTheMqttPageAndItsDialog(benchmark::State& state) {
  Set_Default_Texts(All_Default_Texts());
  Load_Text_Table();
  for (auto _ : state) {
    auto page = std::make_unique<TFMQTT_Set_Topic>();
    auto dialog = std::make_unique<TFTopicTemplate>();
    state.PauseTiming();
    page.reset();
    dialog.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(CreateTheMqttPageAndItsDialog)->Unit(benchmark::kMillisecond);
