/*
 * Turns the open project's LoRaWAN rules file into two lists of typed rules, leaving the walk over
 * groups and rows to forEachPageRow.
 */
#include "LoRaWAN_File.h"

#include "RuleTable.h"
#include "UComon.h"

QString File_LoRaWAN_SetAccess;

namespace LoRaWAN_File {

const PageFile File{"LoRaWAN_SetAccess.xml", &File_LoRaWAN_SetAccess, "LoRaWAN_Set_Access",
                    "SW_VERSION = 1.008"};

namespace {
bool isTrigger(const PageRow& row, const char* name) {
  // The text is compared untrimmed: "y" sets the trigger, " Y" and "Yes" do not.
  const QString t = row.text(name);
  return t.size() == 1 && (t.front() == u'Y' || t.front() == u'y');
}
}  // namespace

platform::Result<Rules> read() {
  Rules rules;
  const platform::Error error =
      forEachPageRow(File, {&Uplink, &Downlink}, [&](int group, const PageRow& row) {
        Rule rule;
        rule.enabled = isEnabledRule(row.text(Enable));
        rule.startByte = row.number(StartByte);
        rule.numByte = row.number(NumByte);
        rule.fport = row.number(FPort);
        // Group 0 is Uplink, the first in the list above; a downlink rule keeps the defaults in
        // these fields.
        if (group == 0) {
          rule.onChange = isTrigger(row, OnChange);
          rule.onCMD = isTrigger(row, OnCMD);
          rule.onTimer = isTrigger(row, OnTimer);
          rule.time = row.number(Time);
        }
        (group == 0 ? rules.uplink : rules.downlink).push_back(rule);
      });
  if (error) return error;
  return rules;
}

}  // namespace LoRaWAN_File
