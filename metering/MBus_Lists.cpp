/*
 * Supplies the choices for the fields of a node and of a variable as lists of texts. The fixed
 * lists are built from literals or a run of numbers on the first call, kept in function-local
 * statics and handed out by const reference, so later calls cost nothing and the references stay
 * good until the program ends. The M-Bus type list is the exception: its texts come from the text
 * table and are fetched anew each time. Position carries meaning here, because the pages pass
 * choices such as the type of data and the dimension as an index, not as text.
 */
#include "MBus_Lists.h"

#include <initializer_list>

#include "ULanguage.h"

namespace MBus_Lists {
namespace {
// The literals are decoded as UTF-8 because some hold characters outside ASCII, such as "m³" and
// "°C"; this source must therefore stay in UTF-8. Read as Latin-1, the two bytes of "³" would turn
// into two characters.
QStringList fixedItems(std::initializer_list<const char*> texts) {
  QStringList items;
  items.reserve(qsizetype(texts.size()));
  for (const char* text : texts) items.append(QString::fromUtf8(text));
  return items;
}

// Both ends are included: 0 and 10 give eleven items, "0" to "10". A last below first gives an
// empty list.
QStringList numberItems(int first, int last) {
  QStringList items;
  for (int n = first; n <= last; ++n) items.append(QString::number(n));
  return items;
}
}  // namespace

// clang-format off
const QStringList& Type_Of_Data_Items() {
  // Positions run from 0, "Energy (Wh)", to 25, "Bus Address"; "Time Point" is 20. Inserting or
  // reordering items changes what an index already stored refers to, so a new item belongs at the
  // end. A comma left out between two literals would join them into one item and shift the rest
  // without a compiler error.
  static const QStringList items = fixedItems({
      "Energy (Wh)",
      "Energy (J)",
      "Volume (m³)",
      "Mass (Kg)",
      "On Time",
      "Operating Time",
      "Power (W)",
      "Power (J/h)",
      "Volume Flow (m³/h)",
      "Volume Flow Ext. (m³/min)",
      "Volume Flow Ext. (m³/s)",
      "Mass Flow (Kg/h)",
      "Flow Temperature (°C)",
      "Return Temperature (°C)",
      "Temperature Difference (K)",
      "External Temperature (°C)",
      "Pressure (bar)",
      "Averaging Duration ",
      "Actuality Duration",
      "Type of  Data in VIFE",
      "Time Point",
      "VIF is in ASCII",
      "Unit for H.C.A.",
      "Fabrication No",
      "(Enhanced) Identification",
      "Bus Address",
  });
  return items;
}

const QStringList& Function_Field_Items() {
  // Positions 0 to 3, in the order instantaneous, minimum, maximum, error state.
  static const QStringList items = fixedItems({
      "Instantaneous Value",
      "Minimun Value",
      "Maximum Value",
      "Value During Error State",
  });
  return items;
}

// The order is not by size: 24 and 48 come after 64, at positions 4 and 5, and "32 Real" is 6. An
// index can't be turned into a bit count by doubling from 8 beyond position 3.
const QStringList& Dimension_Items() {
  static const QStringList items = fixedItems({"8", "16", "32", "64", "24", "48", "32 Real", "Variable Length"});
  return items;
}

// Each item after "None" begins with a blank: 1 to 6 divide by a power of ten, 7 to 12 multiply.
const QStringList& Post_Operation_Items() {
  // The power of ten follows from the position: 3 is " : 1000", a division by 10^3, and 9 is " *
  // 1000", a multiplication by 10^(9 - 6).
  static const QStringList items = fixedItems({
      "None",
      " : 10", " : 100", " : 1000", " : 10000", " : 100000", " : 1000000",
      " * 10", " * 100", " * 1000", " * 10000", " * 100000", " * 1000000",
  });
  return items;
}

// Holds 152 items, positions 0 to 151, with "Not Selected" first. Texts are a poor key here:
// "Volume " at 53 and "Volume" at 142 differ only by the trailing blank, so trimming the texts
// would make a search by text stop at the first. "None" at 108 is an item of its own, distinct
// from "Not Selected".
const QStringList& VIFE_Items() {
  static const QStringList items = fixedItems({
      "Not Selected",
      "Credit of the nominal local legal currency units",
      "Debit of the nominal local legal currency units",
      "Access Number (transmission count)",
      "Medium (as in fixed header)",
      "Manufacturer (as in fixed header)",
      "Parameter set identification",
      "Model/Version",
      "Hardware Version #",
      "Firmware Version #",
      "Software Version #",
      "Customer Location",
      "Customer",
      "Access Code User",
      "Access Code Operator",
      "Access Code System Operator",
      "Access Code Developer",
      "Password",
      "Error flags (binary)",
      "Error mask",
      "Digital Output (binary)",
      "Digital Input (binary)",
      "Baudrate [Baud]",
      "response delay time [bittimes]",
      "Retry",
      "First storage # for cyclic storage",
      "Last storage # for cyclic storage",
      "Size of storage block",
      "Storage interval [sec(s)..day(s)]",
      "Storage interval month(s)",
      "Storage interval year(s)",
      "Duration since last readout[sec(s)..day(s)]",
      "Start (date/time) of tariff",
      "Duration of tariff (nn=01..11:min to day)",
      "Period of tariff [sec(s) to day(s)]",
      "Period of tariff months(s)",
      "Period of tariff year(s)",
      "dimensionless/ no VIF",
      "Volts ",
      "Ampere",
      "Reset counter",
      "Comulation counter",
      "Control signal",
      "Day of week",
      "Week number",
      "Time point of day change",
      "State of parameter activation",
      "Special supplier information",
      "Duration since last comulation [hour(s)..year(s)]",
      "Operation time battery [hour(s)..year(s)]",
      "Date and time of battery change",
      "Energy MWh",
      "Energy GJ",
      "Volume ",
      "Mass",
      "Volume 0,1 feet^3",
      "Volume 0,1 american gallon",
      "Volume 1 american gallon",
      "Volume flow 0,001 american gallon/min",
      "Volume flow 1 american gallon/min",
      "Volume flow 1 american gallon/h",
      "Power MW",
      "Power GJ/h",
      "Flow Temperature",
      "Return Temperature",
      "Temperature Difference",
      "External Temperature",
      "Cold/Warm Temperature Limit °F",
      "Cold/Worm Temperature Limit °C",
      "Cumul. count max power",
      "per second",
      "per minute",
      "per hour",
      "per day",
      "per week",
      "per month",
      "per year",
      "per revolution/measurement",
      "increment per input pulse on input channel",
      "increment per output pulse on output channel",
      "per liter",
      "per m^3",
      "per kg",
      "per K (Kelvin)",
      "per kWh",
      "per GJ",
      "per kW",
      "per (K*l)(Kelvin*liter) ",
      "per V (Volt)",
      "per A (Ampere)",
      "multiplied by sek",
      "multiplied by sek/V",
      "multiplied by sek/A",
      "start date(/time) of",
      "VIF contains uncorrected unit instead of corrected unit",
      "Accumulation only if positive contributions",
      "Accumulation of abs value only if negative contributions",
      "upper/lower limit value",
      "# of exceeds of lower/upper limit",
      "Date(/time) of begin/end of first/last lower/upper limit exceed",
      "Duration of limit exceed",
      "Duration of first/last",
      "Date(/time) of first/last begin/end",
      "Multiplicative currection factor",
      "Additive correction constant * unit of VIF (offset)",
      "Moltiplicative correction factor: 10^3",
      "future value",
      "next VIFE's and data of this block are manufacturer specific",
      "None",
      "Too many DIFE's",
      "Storage number not implemented",
      "Unit number not implemented",
      "Tariff number not implemented",
      "Function not implemented",
      "Data class not implemented",
      "Data size not implemented",
      "Too many VIFE's",
      "Illegal VIF-Group",
      "Illegal VIF-Exponent",
      "VIF/DIF mismatch",
      "Unimplemented action",
      "No data available (undefined value)",
      "Data overflow",
      "Data underflow",
      "Data error",
      "Premature end of record ",
      "Security Key",
      "Remote control (devicespecific e.g. gas valve)",
      "Operator specific data",
      "Time point second (0 to 59)",
      "Data container for wireless M-Bus protocol",
      "Period of nominal data transmissions [sec(s) to day(s)]",
      "RF level units: dBm",
      "Daylight savings (beginning, ending, deviation) data type K",
      "Listening window management data type L",
      "Remaining battery life time (days)",
      "Number times the meter was stopped",
      "Reactive energy",
      "Apparent energy",
      "Energy",
      "Reactive power",
      "Relative humidity",
      "Volume",
      "Phase U-U (volt. to volt.)",
      "Phase U-I (volt. to current)",
      "Frequency",
      "Apparent power",
      "Reserved for alternate non-metric unit system",
      "Value at base conditions",
      "Value during lower (u= 0), upper (u = 1) limit exceed",
      "Leakage values",
      "Overflow values",
  });
  return items;
}

// clang-format on

const QStringList& Unit_Items() {
  // Since the numbers start at 0, the position of an item equals the number it shows.
  static const QStringList items = numberItems(0, 10);
  return items;
}

const QStringList& Swap_Ident_Items() {
  static const QStringList items = fixedItems({"None", "Type 1"});
  return items;
}

const QStringList& Var_List_Items() {
  static const QStringList items = fixedItems({"By Type", "By Position"});
  return items;
}

// The numbers start at 1, so an item's position is one less than the number it shows: position 0
// reads "1", and the last one reads Cut_After_Count.
const QStringList& Cut_After_Items() {
  static const QStringList items = numberItems(1, Cut_After_Count);
  return items;
}

// Returned by value and not kept in a static, which would hold on to the texts of the first call
// even if the text table gave others later. The order matters as well, since the node page
// compares the index with MBus_Type_Wired.
QStringList MBus_Type_Items() {
  return {Text(1751), Text(1752)};
}

}  // namespace MBus_Lists
