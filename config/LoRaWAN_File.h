#pragma once
// "LoRaWAN_SetAccess.xml", the project's LoRaWAN rules: written by the LoRaWAN rules page, read
// by the bank compiler and by the main window's payload check.
//
// Shape: the root "LoRaWAN_Set_Access", the groups "LoRaWAN_Uplink" and "LoRaWAN_Downlink"
// (either may be missing), every child element of a group a rule, all values attributes, the
// comment "SW_VERSION = 1.008" after the root.

#include <optional>
#include <vector>

#include "PageFile.h"

// The open project's "LoRaWAN_SetAccess.xml".
extern QString File_LoRaWAN_SetAccess;

namespace LoRaWAN_File {

extern const PageFile File;
inline constexpr PageGroup Uplink{"LoRaWAN_Uplink", "row", false, true};
inline constexpr PageGroup Downlink{"LoRaWAN_Downlink", "row", false, true};

// The attributes of a rule, in the order the page writes them; a downlink rule has no triggers
// and no Time.
inline constexpr char Enable[] = "Enable";
inline constexpr char StartByte[] = "StartByte";
inline constexpr char NumByte[] = "NumByte";
inline constexpr char OnChange[] = "OnChange";
inline constexpr char OnCMD[] = "OnCMD";
inline constexpr char OnTimer[] = "OnTimer";
inline constexpr char Time[] = "Time";
inline constexpr char FPort[] = "FPort";
inline constexpr char Mnemonic[] = "Mnemonic";

// A rule as the compiler and the checks take it. Numbers are the old platform's integers, nothing
// where the attribute is missing or no number; each reader says what it takes then.
struct Rule {
  bool enabled = false;  // Enable, trimmed and upper-cased, is "Y"
  std::optional<int> startByte, numByte, time, fport;
  // A trigger is set by "Y" in any case, without blanks around it.
  bool onChange = false, onCMD = false, onTimer = false;
};

struct Rules {
  std::vector<Rule> uplink, downlink;
};

// The rules of the open project's file, in file order; none where there is no file.
platform::Result<Rules> read();

}  // namespace LoRaWAN_File
