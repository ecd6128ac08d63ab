// Meanings of VIF and VIFE codes: quantity group, extension code, description, power of ten and
// the value text of one data record.

#include <cmath>
#include <cstring>

#include "UMBusScanDecode.h"

namespace {

// Marks rows whose result needs more than a scaled number. Decode_VIF's apply lambda handles the
// first three markers after None; Phase is handled in its VIFE loop, because that row consumes a
// second byte.
enum class Special {
  None,
  TimePoint,   // description and date/time text by the data field code
  Characters,  // the data as characters
  DateText,    // type G or F date by the data field code
  Phase,       // the next VIFE names a phase
};

// Means that no extension code has been found yet. Reserved rows carry it too, so a later
// combinable VIFE can still supply the code; Decode_VIF stores 0 if none does.
constexpr int kNoCode = -1;
// Lies far outside the real offsets in the tables, which run from -12 to 3, so it cannot be
// mistaken for one.
constexpr int kNoScale = -100;  // exponent marker: the value is not scaled

// One row of a table: codes first..last, the group or extension code, its description (one per
// code, or one for all), and the power of ten: 10^((code & mask) + offset).
struct Row {
  // Both ends are inclusive and must stay at or below 0x7F, since indexOf writes the row into a
  // 128-entry array at each code of the range.
  quint8 first;
  quint8 last;
  // Goes to type_data for a primary row and to Type_Data_Vife for an extension or combinable row.
  // Several rows may share a code, as the eight limit-exceed date rows do with 99, so it names a
  // group rather than one exact meaning.
  int code;
  // Entries a row does not list are null, which text() takes as a sign to use the first one. A row
  // with several texts must list them in code order from first.
  std::array<const char*, 8> texts;
  // Picks the low bits that carry the exponent. This works because scaled ranges start at a
  // multiple of their size: 0x13 in the row 0x10..0x17 gives 3, and with offset -6 the power is
  // -3.
  quint8 mask;
  int offset;
  Special special = Special::None;

  const char* text(quint8 c) const {
    // Ranges can be longer than the text array: 0x4C in the volts row 0x40..0x4F gives index 12,
    // so the bounds check below is what keeps the lookup inside its 8 entries.
    const std::size_t i = std::size_t(c - first);
    const char* own = i < texts.size() ? texts[i] : nullptr;
    // Still null when the row has no text at all, as with primary codes 0x6F, 0x7B and 0x7D, so
    // callers must allow for that on primary rows.
    return own ? own : texts[0];
  }
  // An unscaled row contributes 0, which lets the caller add up the exponents of all rows without
  // testing for the marker.
  int exponent(quint8 c) const { return offset == kNoScale ? 0 : (c & mask) + offset; }
};

// Short alias that keeps the table rows below readable.
constexpr int N = kNoScale;

// Must cover all codes 0x00 to 0x7F without a gap, because Decode_VIF dereferences the looked-up
// row without a null test. The rows 0x7B and 0x7D have no text of their own: they are what VIFs
// 0xFB and 0xFD become once bit 7 is removed, and the extension tables then supply the
// description.
constexpr Row kPrimary[] = {
    {0x00, 0x07, 0, {"Energy Wh"}, 7, -3},
    {0x08, 0x0F, 1, {"Energy J"}, 7, 0},
    {0x10, 0x17, 2, {"Volume m3"}, 7, -6},
    {0x18, 0x1F, 3, {"Mass kg"}, 7, -3},
    {0x20, 0x23, 4, {"On Time Seconds", "On Time Minutes", "On Time Hours", "On Time Days"}, 0, N},
    {0x24,
     0x27,
     5,
     {"Operating Time Seconds", "Operating Time Minutes", "Operating Time Hours", "Operating Time Days"},
     0,
     N},
    {0x28, 0x2F, 6, {"Power W"}, 7, -3},
    {0x30, 0x37, 7, {"Power J/h"}, 7, 0},
    {0x38, 0x3F, 8, {"Volume Flow m3/h"}, 7, -6},
    {0x40, 0x47, 9, {"Volume Flow ext. m3/min"}, 7, -7},
    {0x48, 0x4F, 10, {"Volume Flow ext. m3/s"}, 7, -9},
    {0x50, 0x57, 11, {"Mass Flow kg/h"}, 7, -3},
    {0x58, 0x5B, 12, {"Flow Temperature \u00B0C"}, 3, -3},
    {0x5C, 0x5F, 13, {"Return Temperature \u00B0C"}, 3, -3},
    {0x60, 0x63, 14, {"Temperature Difference K"}, 3, -3},
    {0x64, 0x67, 15, {"External Temperature \u00B0C"}, 3, -3},
    {0x68, 0x6B, 16, {"Pressure bar"}, 3, -3},
    {0x6C, 0x6D, 20, {nullptr}, 0, N, Special::TimePoint},
    {0x6E, 0x6E, 22, {"Units for H.C.A."}, 0, N},
    {0x6F, 0x6F, 65535, {nullptr}, 0, N},
    {0x70,
     0x73,
     17,
     {"Averaging Duration Seconds", "Averaging Duration Minutes", "Averaging Duration Hours",
      "Averaging Duration Days"},
     0,
     N},
    {0x74,
     0x77,
     18,
     {"Actuality Duration Seconds", "Actuality Duration Minutes", "Actuality Duration Hours",
      "Actuality Duration Days"},
     0,
     N},
    {0x78, 0x78, 23, {"Fabrication No"}, 0, N},
    {0x79, 0x79, 24, {"Identification"}, 0, N},
    {0x7A, 0x7A, 25, {"Bus Address"}, 0, N},
    {0x7B, 0x7B, 19, {nullptr}, 0, N},
    {0x7C, 0x7C, 21, {"Vif in following String"}, 0, N, Special::Characters},
    {0x7D, 0x7D, 19, {nullptr}, 0, N},
    {0x7E, 0x7E, 65535, {"Any VIF"}, 0, N},
    {0x7F, 0x7F, 65535, {"Manufacturer Specific"}, 0, N},
};

// Looked up with the first VIFE after VIF 0xFD. The text replaces the primary one and the
// exponents add up: VIFE 0x48 gives 8 - 9 = -1, so a raw 2301 becomes 230.1 volts.
constexpr Row kExtensionFD[] = {
    {0x00, 0x03, 1, {"Credit of (currency units)"}, 3, -3},
    {0x04, 0x07, 2, {"Debit of (currency units)"}, 3, -3},
    {0x08, 0x08, 3, {"Unique message Identification"}, 0, N},
    {0x09, 0x09, 4, {"Device Type"}, 0, N},
    {0x0A, 0x0A, 5, {"Manufacturer"}, 0, N},
    {0x0B, 0x0B, 6, {"Parameter Set Identification"}, 0, N},
    {0x0C, 0x0C, 7, {"Model Version"}, 0, N},
    {0x0D, 0x0D, 8, {"Hardware Version Number"}, 0, N},
    {0x0E, 0x0E, 9, {"Metrology (Firmware) Version Number"}, 0, N},
    {0x0F, 0x0F, 10, {"Other Software Version Number"}, 0, N},
    {0x10, 0x10, 11, {"Customer LOcation"}, 0, N},
    {0x11, 0x11, 12, {"Customer"}, 0, N},
    {0x12, 0x12, 13, {"Access Code User"}, 0, N},
    {0x13, 0x13, 14, {"Access Code Operator"}, 0, N},
    {0x14, 0x14, 15, {"Access Code System Operator"}, 0, N},
    {0x15, 0x15, 16, {"Access Code Developer"}, 0, N},
    {0x16, 0x16, 17, {"Password"}, 0, N},
    {0x17, 0x17, 18, {"Error Flag (Binary)"}, 0, N},
    {0x18, 0x18, 19, {"Error Mask"}, 0, N},
    {0x19, 0x19, 126, {"Security Key"}, 0, N},
    {0x1A, 0x1A, 20, {"Digital Output (Binary)"}, 0, N},
    {0x1B, 0x1B, 21, {"Digital Input (Binary)"}, 0, N},
    {0x1C, 0x1C, 22, {"Baudrate [Baud]"}, 0, N},
    {0x1D, 0x1D, 23, {"Responce Delay Time [Bit-Times]"}, 0, N},
    {0x1E, 0x1E, 24, {"Retry"}, 0, N},
    {0x1F, 0x1F, 127, {"Remote Control (Device Specific e.g. Gas Value)"}, 0, N},
    {0x20, 0x20, 25, {"First Storage Number for Cyclic Storage"}, 0, N},
    {0x21, 0x21, 26, {"Last Storage Number for Cyclic Storage"}, 0, N},
    {0x22, 0x22, 27, {"Size of Storage Block"}, 0, N},
    {0x23, 0x23, kNoCode, {"Reserved"}, 0, N},
    {0x24,
     0x27,
     28,
     {"Storage Interval Second(s)", "Storage Interval Minute(s)", "Storage Interval Hour(s)",
      "Storage Interval Day(s)"},
     0,
     N},
    {0x28, 0x28, 29, {"Storage Interval Month(s)"}, 0, N},
    {0x29, 0x29, 30, {"Storage Interval Year(s)"}, 0, N},
    {0x2A, 0x2A, 128, {"Operator Specific Data"}, 0, N},
    {0x2B, 0x2B, 129, {"Time Point Second (0 to 59)"}, 0, N},
    {0x2C,
     0x2F,
     31,
     {"Duration Since Last Readout Second(s)", "Duration Since Last Readout Minute(s)",
      "Duration Since Last Readout Hour(s)", "Duration Since Last Readout Day(s)"},
     0,
     N},
    {0x30, 0x30, 32, {"Start (Date/Time) of Tariff"}, 0, N},
    {0x31,
     0x33,
     33,
     {"Duration of Tariff Minute(s)", "Duration of Tariff Hour(s)", "Duration of Tariff Day(s)"},
     0,
     N},
    {0x34,
     0x37,
     34,
     {"Period of Tariff Second(s)", "Period of Tariff Minute(s)", "Period of Tariff Hour(s)",
      "Period of Tariff Day(s)"},
     0,
     N},
    {0x38, 0x38, 35, {"Period of Tariff Month(s)"}, 0, N},
    {0x39, 0x39, 36, {"Period of Tariff Year(s)"}, 0, N},
    {0x3A, 0x3A, 37, {"Dimensionless / No VIF"}, 0, N},
    {0x3B, 0x3B, 130, {"Data Container for Wireless M-Bus Protocol"}, 0, N},
    {0x3C,
     0x3F,
     131,
     {"Period of Nominal Data Transmissions Second(s)", "Period of Nominal Data Transmissions Minute(s)",
      "Period of Nominal Data Transmissions Hour(s)", "Period of Nominal Data Transmissions Day(s)"},
     0,
     N},
    {0x40, 0x4F, 38, {"Electric Units Volts"}, 15, -9},
    {0x50, 0x5F, 39, {"Electric Units A"}, 15, -12},
    {0x60, 0x60, 40, {"Reset Counter"}, 0, N},
    {0x61, 0x61, 41, {"Cumulation Counter"}, 0, N},
    {0x62, 0x62, 42, {"Control Signal"}, 0, N},
    {0x63, 0x63, 43, {"Day of Week"}, 0, N},
    {0x64, 0x64, 44, {"Week Number"}, 0, N},
    {0x65, 0x65, 45, {"Time Point of Day Change"}, 0, N},
    {0x66, 0x66, 46, {"State of Parameter Activation"}, 0, N},
    {0x67, 0x67, 47, {"Special Supplier Information"}, 0, N},
    {0x68,
     0x6B,
     48,
     {"Duration Since Last Cumulation Hour(s)", "Duration Since Last Cumulation Day(s)",
      "Duration Since Last Cumulation Month(s)", "Duration Since Last Cumulation Year(s)"},
     0,
     N},
    {0x6C,
     0x6F,
     49,
     {"Operating Time Battery Hour(s)", "Operating Time Battery Day(s)", "Operating Time Battery Month(s)",
      "Operating Time Battery Year(s)"},
     0,
     N},
    {0x70, 0x70, 50, {"Date and Time of Battery Change"}, 0, N},
    {0x71, 0x71, 132, {"RF Level Units: dBm"}, 0, N},
    {0x72, 0x72, 133, {"Daylight Savings (Beginning, Ending, Deviation) Data Type K"}, 0, N},
    {0x73, 0x73, 134, {"Listening Window Management Data Type L"}, 0, N},
    {0x74, 0x74, 135, {"Remaining Battery Life Time (Days)"}, 0, N},
    {0x75, 0x75, 136, {"Number Times the Meter Was Stopped"}, 0, N},
    {0x76, 0x7F, kNoCode, {"Reserved"}, 0, N},
};

// Looked up with the first VIFE after VIF 0xFB, in the same way as the table above. VIFE 0x00
// gives 0 - 1 = -1, so a raw 125 is 12.5 MWh, while 0x01 leaves the number as it is.
constexpr Row kExtensionFB[] = {
    {0x00, 0x01, 51, {"Energy MWh"}, 1, -1},
    {0x02, 0x03, 137, {"Reactive Energy kVARh"}, 1, 0},
    {0x04, 0x05, 138, {"Apparent Energy kVAh"}, 1, 0},
    {0x06, 0x07, kNoCode, {"Reserved"}, 0, N},
    {0x08, 0x09, 52, {"Energy GJ"}, 1, -1},
    {0x0A, 0x0B, kNoCode, {"Reserved"}, 0, N},
    {0x0C, 0x0F, 139, {"Energy MCal"}, 3, -1},
    {0x10, 0x11, 53, {"Volume m3"}, 1, 2},
    {0x12, 0x13, kNoCode, {"Reserved"}, 0, N},
    {0x14, 0x17, 140, {"Reactive Power kVAR"}, 3, -3},
    {0x18, 0x19, 54, {"Volume t"}, 1, 2},
    {0x1A, 0x1B, 141, {"Relative Humidity %"}, 1, -1},
    {0x1C, 0x1F, kNoCode, {"Reserved"}, 0, N},
    {0x20, 0x20, 142, {"Volume Feet 3"}, 0, N},
    {0x21, 0x21, 55, {"Volume 0,1 Feet 3"}, 0, N},
    {0x22, 0x22, 56, {"Volume 0,1 American Gallon"}, 0, N},
    {0x23, 0x23, 57, {"Volume 1 American Gallon"}, 0, N},
    {0x24, 0x24, 58, {"Volume Flow 0,001 American Gallon/min"}, 0, N},
    {0x25, 0x25, 59, {"Volume Flow 1 American Gallon/min"}, 0, N},
    {0x26, 0x26, 60, {"Volume Flow 1 American Gallon/h"}, 0, N},
    {0x27, 0x27, kNoCode, {"Reserved"}, 0, N},
    {0x28, 0x29, 61, {"Power MW"}, 1, -1},
    {0x2A, 0x2A, 143, {"Phase U-U (Volt. to Volt.)"}, 0, N},
    {0x2B, 0x2B, 144, {"Phase U-I (Volt. to Current)"}, 0, N},
    {0x2C, 0x2F, 145, {"Frequency Hz"}, 3, -3},
    {0x30, 0x31, 62, {"Power GJ/h"}, 1, -1},
    {0x32, 0x33, kNoCode, {"Reserved"}, 0, N},
    {0x34, 0x37, 146, {"Apparent Power kVA"}, 3, -3},
    {0x38, 0x57, kNoCode, {"Reserved"}, 0, N},
    {0x58, 0x5B, 63, {"Flow Temperature \u00B0F"}, 3, -3},
    {0x5C, 0x5F, 64, {"Return Temperature \u00B0F"}, 3, -3},
    {0x60, 0x63, 65, {"Temperature Difference \u00B0F"}, 3, -3},
    {0x64, 0x67, 66, {"External Temperature \u00B0F"}, 3, -3},
    {0x68, 0x6F, kNoCode, {"Reserved"}, 0, N},
    {0x70, 0x73, 67, {"Cold / Warm Temperature Limit \u00B0F"}, 3, -3},
    {0x74, 0x77, 68, {"Cold / Warm Temperature Limit \u00B0C"}, 3, -3},
    {0x78, 0x7F, 69, {"Cum. Max. of Active Power W"}, 7, -3},
};

// Looked up for each VIFE that qualifies the quantity already found. The texts start with a dash
// because they are appended to the description. Unlike the other tables this one has gaps, such as
// 0x08..0x0A and 0x3F, and the loop in Decode_VIF handles the resulting null rows.
constexpr Row kCombinable[] = {
    {0x00, 0x00, 108, {" - None"}, 0, N},
    {0x01, 0x01, 109, {" - Too Many DIFEs"}, 0, N},
    {0x02, 0x02, 110, {" - Storage Number not Implemented"}, 0, N},
    {0x03, 0x03, 111, {" - Unit Number not Implemented"}, 0, N},
    {0x04, 0x04, 112, {" - Tariff Number not Implemented"}, 0, N},
    {0x05, 0x05, 113, {" - Function not Implemented"}, 0, N},
    {0x06, 0x06, 114, {" - Data Class not Implemented"}, 0, N},
    {0x07, 0x07, 115, {" - Data Size not Implemented"}, 0, N},
    {0x0B, 0x0B, 116, {" - Too Many VIFEs"}, 0, N},
    {0x0C, 0x0C, 117, {" - Illegal VIF-Group"}, 0, N},
    {0x0D, 0x0D, 118, {" - Illegal VIF-Exponent"}, 0, N},
    {0x0E, 0x0E, 119, {" - VIF / DIF Mismatch"}, 0, N},
    {0x0F, 0x0F, 120, {" - Unimplemented Action"}, 0, N},
    {0x15, 0x15, 121, {" - No Data Available (Undefined Value)"}, 0, N},
    {0x16, 0x16, 122, {" - Data Overflow"}, 0, N},
    {0x17, 0x17, 123, {" - Data Underflow"}, 0, N},
    {0x18, 0x18, 124, {" - Data Error"}, 0, N},
    {0x1C, 0x1C, 125, {" - Premature End of Record"}, 0, N},
    {0x20, 0x20, 70, {" - Per Second"}, 0, N},
    {0x21, 0x21, 71, {" - Per Minute"}, 0, N},
    {0x22, 0x22, 72, {" - Per Hour"}, 0, N},
    {0x23, 0x23, 73, {" - Per Day"}, 0, N},
    {0x24, 0x24, 74, {" - Per Week"}, 0, N},
    {0x25, 0x25, 75, {" - Per Month"}, 0, N},
    {0x26, 0x26, 76, {" - Per Year"}, 0, N},
    {0x27, 0x27, 77, {" - Per Revolution / Measurement"}, 0, N},
    {0x28,
     0x29,
     78,
     {" - Increment per Input Pulse on Input Channel 0", " - Increment per Input Pulse on Input Channel 1"},
     0,
     N},
    {0x2A,
     0x2B,
     79,
     {" - Increment per Output Pulse on Output Channel 0",
      " - Increment per Output Pulse on Output Channel 1"},
     0,
     N},
    {0x2C, 0x2C, 80, {" - Per Liter"}, 0, N},
    {0x2D, 0x2D, 81, {" - Per m3"}, 0, N},
    {0x2E, 0x2E, 82, {" - Per kg"}, 0, N},
    {0x2F, 0x2F, 83, {" - Per K (Kelvin)"}, 0, N},
    {0x30, 0x30, 84, {" - Per kWh"}, 0, N},
    {0x31, 0x31, 85, {" - Per GJ"}, 0, N},
    {0x32, 0x32, 86, {" - Per kW"}, 0, N},
    {0x33, 0x33, 87, {" - Per (K*l)(Kelvin * Litre)"}, 0, N},
    {0x34, 0x34, 88, {" - Per V (Volt)"}, 0, N},
    {0x35, 0x35, 89, {" - Per (A) (Ampere)"}, 0, N},
    {0x36, 0x36, 90, {" - Multiplied by s"}, 0, N},
    {0x37, 0x37, 91, {" - Multiplied by s / V"}, 0, N},
    {0x38, 0x38, 92, {" - Multiplied by s / A"}, 0, N},
    {0x39, 0x39, 93, {" - Start Date (/Time) of"}, 0, N},
    {0x3A,
     0x3A,
     94,
     {" - VIF Contains Uncorrect Unit or Value at Metering Conditions Instead of Converted Unit"},
     0,
     N},
    {0x3B, 0x3B, 95, {" - Accumulation Only if Positive Contributions (Forward Flow Contribution)"}, 0, N},
    {0x3C, 0x3C, 96, {" - Accumulation of abs Value Only if Negative Contributions (Backward Flow)"}, 0, N},
    {0x3D, 0x3D, 147, {" - Reserved for Alternate non-metric Unit System (according to Annex C)"}, 0, N},
    {0x3E, 0x3E, 148, {" - Value at Base Conditions"}, 0, N},
    {0x40, 0x40, 97, {" - Lower Limit Value"}, 0, N},
    {0x41, 0x41, 98, {" - # of Exceeds of Lower Limit"}, 0, N},
    {0x42, 0x42, 99, {" - Date(/Time) of Begin of First Lower Limit Exceed"}, 0, N, Special::DateText},
    {0x43, 0x43, 99, {" - Date(/Time) of End of First Lower Limit Exceed"}, 0, N, Special::DateText},
    {0x46, 0x46, 99, {" - Date(/Time) of Begin of Last Lower Limit Exceed"}, 0, N, Special::DateText},
    {0x47, 0x47, 99, {" - Date(/Time) of End of Last Lower Limit Exceed"}, 0, N, Special::DateText},
    {0x48, 0x48, 97, {" - Upper Limit Value"}, 0, N},
    {0x49, 0x49, 98, {" - # of Exceeds of Upper Limit"}, 0, N},
    {0x4A, 0x4A, 99, {" - Date(/Time) of Begin of First Upper Limit Exceed"}, 0, N, Special::DateText},
    {0x4B, 0x4B, 99, {" - Date(/Time) of End of First Upper Limit Exceed"}, 0, N, Special::DateText},
    {0x4E, 0x4E, 99, {" - Date(/Time) of Begin of Last Upper Limit Exceed"}, 0, N, Special::DateText},
    {0x4F, 0x4F, 99, {" - Date(/Time) of End of Last Upper Limit Exceed"}, 0, N, Special::DateText},
    {0x50,
     0x53,
     100,
     {" - Duration 00 of First Lower Limit Exceed", " - Duration 01 of First Lower Limit Exceed",
      " - Duration 02 of First Lower Limit Exceed", " - Duration 03 of First Lower Limit Exceed"},
     0,
     N},
    {0x54,
     0x57,
     100,
     {" - Duration 00 of Last Lower Limit Exceed", " - Duration 01 of Last Lower Limit Exceed",
      " - Duration 02 of Last Lower Limit Exceed", " - Duration 03 of Last Lower Limit Exceed"},
     0,
     N},
    {0x58,
     0x5B,
     100,
     {" - Duration 00 of First Upper Limit Exceed", " - Duration 01 of First Upper Limit Exceed",
      " - Duration 02 of First Upper Limit Exceed", " - Duration 03 of First Upper Limit Exceed"},
     0,
     N},
    {0x5C,
     0x5F,
     100,
     {" - Duration 00 of Last Upper Limit Exceed", " - Duration 01 of Last Upper Limit Exceed",
      " - Duration 02 of Last Upper Limit Exceed", " - Duration 03 of Last Upper Limit Exceed"},
     0,
     N},
    {0x60,
     0x63,
     101,
     {" - Duration 00 of First", " - Duration 01 of First", " - Duration 02 of First",
      " - Duration 03 of First"},
     0,
     N},
    {0x64,
     0x67,
     101,
     {" - Duration 00 of Last", " - Duration 01 of Last", " - Duration 02 of Last", " - Duration 03 of Last"},
     0,
     N},
    {0x68, 0x68, 149, {" - Value During Lower Limit Exceed"}, 0, N},
    {0x69, 0x69, 150, {" - Leakage Values"}, 0, N},
    {0x6A, 0x6A, 102, {" - Date(/Time) of Begin of First"}, 0, N, Special::DateText},
    {0x6B, 0x6B, 102, {" - Date(/Time) of End of First"}, 0, N, Special::DateText},
    {0x6C, 0x6C, 149, {" - Value During Upper Limit Exceed"}, 0, N},
    {0x6D, 0x6D, 151, {" - Overflow Values"}, 0, N},
    {0x6E, 0x6E, 102, {" - Date(/Time) of Begin of Last"}, 0, N, Special::DateText},
    {0x6F, 0x6F, 102, {" - Date(/Time) of End of Last"}, 0, N, Special::DateText},
    {0x70,
     0x77,
     103,
     {" - Moltiplicative Correction Factor: 10^(-6)", " - Moltiplicative Correction Factor: 10^(-5)",
      " - Moltiplicative Correction Factor: 10^(-4)", " - Moltiplicative Correction Factor: 10^(-3)",
      " - Moltiplicative Correction Factor: 10^(-2)", " - Moltiplicative Correction Factor: 10^(-1)",
      " - Moltiplicative Correction Factor: 10^(0)", " - Moltiplicative Correction Factor: 10^(1)"},
     7,
     -6},
    {0x78,
     0x7B,
     104,
     {" - Additive Correction Constant: 10^(-3) * Unit of VIF",
      " - Additive Correction Constant: 10^(-2) * Unit of VIF",
      " - Additive Correction Constant: 10^(-1) * Unit of VIF",
      " - Additive Correction Constant: 10^(0) * Unit of VIF"},
     3,
     -3},
    {0x7C, 0x7C, kNoCode, {""}, 0, N, Special::Phase},
    {0x7D, 0x7D, 105, {" - Multiplicative Cerrection Factor: 10^(3)"}, 0, 3},
    {0x7E, 0x7E, 106, {" - Future Value"}, 0, N},
    {0x7F, 0x7F, 107, {" - Next VIFEs and Data of This Block Are Manufacturer Specific"}, 0, N},
};

// A 128-entry index over a table; codes the table does not list map to null.
using Index = std::array<const Row*, 128>;

// Expands the ranges so that a lookup costs one array access. The index keeps pointers into the
// table, so the table must outlive it, which the namespace-scope tables do. If two rows
// overlapped, the later one would win.
template <std::size_t Size>
Index indexOf(const Row (&rows)[Size]) {
  // The braces set every pointer to null, which is how an unlisted code is recognised.
  Index index{};
  for (const Row& row : rows)
    for (int c = row.first; c <= row.last; ++c) index[std::size_t(c)] = &row;
  return index;
}

// Taking the table as a template argument gives each table its own static index.
template <const auto& Rows>
const Index& indexOf() {
  // Built on the first call and reused afterwards; the language makes this initialisation happen
  // once even if threads race to it. The call with an argument selects the overload above, not
  // this function.
  static const Index index = indexOf(Rows);
  return index;
}

// Expects the code without its extension bit. An unknown code yields an empty text, so appending
// the result leaves the description unchanged.
const char* phaseText(quint8 code) {
  switch (code) {
    case 0x01:
      return " - At Phase L1";
    case 0x02:
      return " - At Phase L2";
    case 0x03:
      return " - At Phase L3";
    case 0x04:
      return " - At Neutral (N)";
    case 0x05:
      return " - Between Phase L1 and L2";
    case 0x06:
      return " - Between Phase L2 and L3";
    case 0x07:
      return " - Between Phase L3 and L1";
    case 0x10:
      return " - Accumulation of abs. Value for Both Positive and Negative Contribution (Absolute Count)";
    default:
      return "";
  }
}

// The names end in a space so that typeI can put the date directly behind them. Day 0 gives an
// empty text, and the date then stands alone.
const char* weekdayText(int day) {
  static const char* const kDays[] = {"",          "Monday ", "Tuesday ",  "Wednesday ",
                                      "Thursday ", "Friday ", "Saturday ", "Sunday "};
  // The mask limits the index to the eight entries whatever number is passed.
  return kDays[day & 7];
}

using Two = QString (*)(int);

// Date and time types of EN 13757-3: G (date), F (date and time), J (time), I (date and time
// with seconds and weekday).
QString typeG(const quint8* b, Two two) {
  // Day and month fill only the low bits of their bytes; the bits above them hold the year and
  // must be masked off.
  const int day = b[0] & 0x1F, month = b[1] & 0x0F;
  // The year is split: its low three bits are the top of the first byte, its high four bits the
  // top of the second. Bytes 0xEF 0x26 give day 15, month 6 and year 7 | (2 << 3) = 23.
  const int year = ((b[0] >> 5) & 0x07) | ((b[1] >> 4) << 3);
  return two(day) + QLatin1Char('/') + two(month) + QLatin1Char('/') + two(year);
}

// Reads four bytes: minute, hour, then the two date bytes. The masks drop the flag bits that share
// the bytes with minute and hour.
QString typeF(const quint8* b, Two two) {
  return typeG(b + 2, two) + QLatin1Char(' ') + two(b[1] & 0x1F) + QLatin1Char(':') + two(b[0] & 0x3F);
}

// Reads three bytes stored as second, minute, hour, and prints them in the opposite order.
QString typeJ(const quint8* b, Two two) {
  return two(b[2] & 0x1F) + QLatin1Char(':') + two(b[1] & 0x3F) + QLatin1Char(':') + two(b[0] & 0x3F);
}

// The first three bytes are a type J time whose hour byte also holds the weekday in its top three
// bits; typeJ masks those out. The date follows in bytes 3 and 4, and byte 5 is not read.
QString typeI(const quint8* b, Two two) {
  return QLatin1String(weekdayText(b[2] >> 5)) + typeG(b + 3, two) + QLatin1Char(' ') + typeJ(b, two);
}

// The width given by the data field decides the date type: 16 bits is G, 24 is J, 32 is F and 48
// is I. The cases must match the switch in Decode_VIF that builds the value text. Null tells the
// caller to leave the description alone.
const char* timePointText(int dataField) {
  switch (dataField) {
    case 0x2:
      return "Time Point Date (Type G)";
    case 0x4:
      return "Time Point Date and Time (Type F)";
    case 0x3:
      return "Time Point Extended Time Point (Type J)";
    case 0x6:
      return "Time Point Extended Date and Time Point (Type I)";
    default:
      return nullptr;
  }
}

// Widens a two's complement number of a width that has no native type. Bits above the given width
// must already be zero, so the callers mask first.
qint64 signExtended(quint64 value, int bits) {
  const quint64 sign = quint64(1) << (bits - 1);
  // Flipping the sign bit and subtracting it again leaves positive numbers alone and moves
  // negative ones below zero. With 24 bits, 0xFFFFFE becomes 0x7FFFFE, and minus 0x800000 that is
  // -2.
  return qint64((value ^ sign) - sign);
}

}  // namespace

// Reads n bytes of App_Data_Val as packed decimal, least significant byte first, two digits to a
// byte. With n = 2, bytes 0x34 0x12 give 1234. A count of 0 gives 0.
qint64 MBusScanDecoding::BCD_To_Int64(int n) const {
  // Keeps the loop inside the buffer for a negative or oversized count.
  n = std::clamp(n, 0, int(App_Data_Val.size()));
  quint64 value = 0, scale = 1;  // unsigned: wraps rather than overflows on long fields
  for (int i = 0; i < n; ++i) {
    const quint8 b = App_Data_Val[std::size_t(i)];
    value += (b & 0x0F) * scale;
    scale *= 10;
    // An F in the topmost digit is a minus sign, not a digit, so it is tested before that nibble
    // is added. Bytes 0x34 0xF2 give -234. In a lower byte the nibble has no such meaning, hence
    // the test for the last index.
    if (i == n - 1 && (b >> 4) == 0x0F) return qint64(0 - value);
    value += (b >> 4) * scale;
    scale *= 10;
  }
  return qint64(value);
}

// Formats with the digits and decimal sign of the configured locale. The options are changed on a
// local copy, so the member keeps its own.
QString MBusScanDecoding::valueText(long double value) const {
  QLocale locale = Locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  // Fifteen significant digits are what a double can hold for any decimal number, so a scaled
  // value such as 12.345 prints without binary rounding noise. The format switches to exponent
  // notation for very large or very small numbers.
  return locale.toString(double(value), 'g', 15);
}

// The number in App_Data_Val by the data field code, low byte first.
long double MBusScanDecoding::rawValue(quint8 dataField, quint8 lvar) const {
  // Eight bytes are read below whatever the field's width, so the buffer must hold at least that
  // many.
  const quint8* d = App_Data_Val.data();
  quint64 bits = 0;
  // Going from the highest byte down leaves d[0] in the lowest bits: 0x34 0x12 reads as 0x1234 in
  // the low 16 bits. Bytes beyond the field land higher up, and each narrower case cuts them off.
  for (int i = 7; i >= 0; --i) bits = bits << 8 | d[i];
  switch (dataField) {
    case 0x1:
      // The signed casts here and below make the top bit of the field its sign: 0xFF is -1.
      return qint8(d[0]);
    case 0x2:
      return qint16(bits & 0xFFFF);
    case 0x3:
      // 24 and 48 bits have no integer type to cast to, so the sign is extended by hand.
      return signExtended(bits & 0xFFFFFF, 24);
    case 0x4:
      return qint32(bits & 0xFFFFFFFF);
    case 0x5: {
      float f;
      const quint32 raw = quint32(bits);
      // Copies the bit pattern into the float. A cast would convert the integer's numeric value
      // instead.
      std::memcpy(&f, &raw, sizeof f);
      return f;
    }
    case 0x6:
      return signExtended(bits & 0xFFFFFFFFFFFF, 48);
    case 0x7:
      return qint64(bits);
    case 0x9:
      // The BCD codes pass their length in bytes, so 0x9 has two digits and 0xE twelve.
      return BCD_To_Int64(1);
    case 0xA:
      return BCD_To_Int64(2);
    case 0xB:
      return BCD_To_Int64(3);
    case 0xC:
      return BCD_To_Int64(4);
    case 0xE:
      return BCD_To_Int64(6);
    case 0xD:
      // For variable length data, lvar gives both sign and size: the 0xC0 range is positive BCD,
      // the 0xD0 range negative, and the distance from its start is the byte count. With 0xD2,
      // bytes 0x34 0x12 give -1234.
      if (lvar >= 0xC0 && lvar <= 0xC9) return BCD_To_Int64(lvar - 0xC0);
      if (lvar >= 0xD0 && lvar <= 0xD9) return -BCD_To_Int64(lvar - 0xD0);
      // Other variable length data, such as text, has no number here; its text is produced in
      // Decode_VIF.
      return 0;
    default:
      return 0;
  }
}

// Turns one record's VIF chain into codes, description and value text. App_Data_Val and
// App_Vife_Val must be filled first. The primary row is applied first, then the extension row if
// the VIF calls for one, then the combinable VIFEs in order; each adds to one exponent, and the
// number is scaled once at the end. The two codes are stored in any case, the texts only when
// Record_Texts is set.
void MBusScanDecoding::Decode_VIF(quint8 vif, quint8 firstVife, quint8 dataField, quint8 lvar, int nbyte,
                                  TVariable_MBus& record) {
  const quint8* d = App_Data_Val.data();
  long double value = rawValue(dataField, lvar);

  const bool texts = Record_Texts;
  QString description, special;
  bool hasSpecial = false;
  int exponent = 0;
  int extensionCode = kNoCode;
  // Shared by all three kinds of row. asDescription is true for primary and extension rows, whose
  // text replaces what is there, and false for combinable ones, whose text is appended.
  const auto apply = [&](const Row& row, quint8 code, bool asDescription) {
    exponent += row.exponent(code);
    if (!texts) return;
    if (row.special == Special::TimePoint) {
      hasSpecial = true;
      // The row has no text of its own: the same VIF means a date, a time or both, depending on
      // the data field.
      const char* text = timePointText(dataField);
      if (text) description = QLatin1String(text);
      switch (dataField) {
        case 0x2:
          special = typeG(d, Two_Digits);
          break;
        case 0x4:
          special = typeF(d, Two_Digits);
          break;
        case 0x3:
          special = typeJ(d, Two_Digits);
          break;
        case 0x6:
          special = typeI(d, Two_Digits);
          break;
        default:
          // With another data field there is no date to format, so the plain number is shown.
          hasSpecial = false;
          break;
      }
      return;
    }
    const char* text = row.text(code);
    if (asDescription)
      description = text ? QString::fromUtf8(text) : QString();
    else
      description += QString::fromUtf8(text);
    if (row.special == Special::Characters) {
      hasSpecial = true;
      // Latin-1 maps each byte to one character, so no byte sequence is invalid. The clamp turns a
      // negative count into an empty text and caps the length at 256.
      special = QString::fromLatin1(reinterpret_cast<const char*>(d), std::clamp(nbyte, 0, 256));
    } else if (row.special == Special::DateText) {
      // Only the 16 and 32 bit fields are read as dates here; with another width the flag is
      // cleared and the number is shown.
      hasSpecial = dataField == 0x2 || dataField == 0x4;
      special = dataField == 0x2 ? typeG(d, Two_Digits) : dataField == 0x4 ? typeF(d, Two_Digits) : QString();
    }
  };

  // Bit 7 only says that a VIFE follows; the tables are indexed by the seven bits below it.
  const quint8 primary = vif & 0x7F;
  const Row& primaryRow = *indexOf<kPrimary>()[primary];
  record.type_data = quint16(primaryRow.code);
  apply(primaryRow, primary, true);

  // Index in App_Vife_Val of the first combinable VIFE; -1 means there is none and keeps the loop
  // below from running.
  int firstCombinable = -1;
  if (vif == 0xFD || vif == 0xFB) {
    // The true VIF sits in this byte; its own bit 7 says whether combinable VIFEs follow.
    const quint8 code = firstVife & 0x7F;
    const Row* row = (vif == 0xFD ? indexOf<kExtensionFD>() : indexOf<kExtensionFB>())[code];
    if (row) {
      extensionCode = row->code;
      apply(*row, code, true);
    }
    // Entry 0 was the extension code just used, so the qualifiers start at 1.
    if (firstVife & 0x80) firstCombinable = 1;
  } else if ((vif & 0x80) && vif != 0xFE && vif != 0xFF) {
    // Here the first VIFE is already a qualifier. VIFs 0xFE and 0xFF are left out, so their VIFEs
    // are not looked up in the combinable table.
    firstCombinable = 0;
  }

  // The size test ends the walk when the last stored VIFE still announces another.
  for (int i = firstCombinable; i >= 0 && i < int(App_Vife_Val.size()); ++i) {
    const quint8 vife = App_Vife_Val[std::size_t(i)];
    const quint8 code = vife & 0x7F;
    const Row* row = indexOf<kCombinable>()[code];
    // The byte whose bit 7 decides whether the walk goes on. It changes when a phase prefix
    // consumes the byte after it.
    quint8 current = vife;
    if (!row) {
      if (texts) description = QStringLiteral(" - Reserved");
    } else if (row->special == Special::Phase) {
      if ((vife & 0x80) && i + 1 < int(App_Vife_Val.size())) {
        // The increment consumes the phase byte. Otherwise the next pass would look it up as a
        // qualifier of its own, and 0x01 would read as too many DIFEs instead of phase L1.
        current = App_Vife_Val[std::size_t(++i)];
        if (texts) description += QLatin1String(phaseText(current & 0x7F));
      }
    } else {
      // The first real code wins: an extension row's code is kept, and later qualifiers add only
      // text and exponent.
      if (extensionCode == kNoCode) extensionCode = row->code;
      apply(*row, code, false);
    }
    if (!(current & 0x80)) break;
  }

  record.Type_Data_Vife = extensionCode == kNoCode ? 0 : extensionCode;
  // Negative powers divide by 10^n, which is exact for small n, whereas 0.001 has no exact binary
  // form. A raw 12345 under VIF 0x13 has exponent -3 and becomes 12.345; with VIF 0x93 and VIFE
  // 0x73 the two -3 add up to -6.
  if (exponent > 0)
    value *= std::pow(10.0L, exponent);
  else if (exponent < 0)
    value /= std::pow(10.0L, -exponent);
  if (!texts) return;
  record.Desc_Type_Data = description;
  // A date or character text takes the place of the number, scaled or not.
  record.ValueStr = hasSpecial ? special : valueText(value);
}
