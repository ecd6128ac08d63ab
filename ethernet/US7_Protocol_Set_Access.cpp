/*
 * Sets up a page with two tables of S7 requests and checks their rows. The column lists, grids and
 * page setup are constants made once at program start; the constructor hands them to RulePage,
 * from which it then fetches its tabs and grids. prepareShow sets the two memory sizes and fills
 * the Position lists from them. Controllo_dati runs one common set of checks over the read table
 * and then the write table, and Check_IP_Port counts the connections of both in one array, so
 * slots taken by read rows are no longer free for new pairs in write rows.
 */
#include "US7_Protocol_Set_Access.h"

#include "UComon.h"

QString File_S7_Protocol;
// Holds the address of File_S7_Protocol rather than a copy of its text, so a path assigned to that
// string later is seen through the pointer.
const PageFile TFS7_Protocol_Set_Access::File{"S7_Protocol.xml", &File_S7_Protocol, "S7_Protocol",
                                              "SW_VERSION = 1.002"};

namespace {
using enum platform::CellEditor;

// Valid positions are therefore 0 to 1499. The checks do not use this constant directly but take
// it from NByte_IN and NByte_OUT, which prepareShow sets.
constexpr int S7Memory = 1500;  // bytes of the input and of the output memory

// These lists must stay above S7_Read and S7_Write. Objects in one source file are constructed
// from top to bottom, and the grids read the lists during their own construction; placed lower,
// the lists would not exist yet at that moment.
const QStringList PlcTypes{"Logo0BA8", "S7200", "S7300", "S7400", "S71200", "S71500"};
const QStringList DataTypes{"Bit", "Byte", "Char", "Word", "Int", "DWord", "DInt", "Real"};
const QStringList DataIdentifiers{"OB", "DB", "SDB", "FC", "SFC", "FB", "SFB"};
const QStringList PlcAreas{"Direct peripheral access (P)", "Inputs (I)", "Output (Q)", "Flags (M) (Merker)"};
// Serves two columns in each table: "PLC_Bit" for the PLC side and "Bit" for the start bit on the
// converter's side.
const QStringList Bits{"0", "1", "2", "3", "4", "5", "6", "7"};

// Columns 1 to 13, the same in both tables: header and hint text numbers of each.
struct Numbers {
  // Each pair is {header, hint}. readColumns and writeColumns fill the members by position, so
  // their order here must match those brace lists; as they are all plain int pairs, the compiler
  // cannot notice a swap. In the read table {5917, 5944} lands in enable and {5923, 5950} in poll.
  int enable[2], address[2], port[2], type[2], rack[2], slot[2], dataType[2], dataId[2], db[2], area[2],
      add[2], bit[2], poll[2];
};

// Gives the numbering column and the 13 common ones, with `number` as the header text of the
// first. Both tables get the same attribute names, which is what lets Controllo_dati check them
// with one function. Enable, Rack and Slot carry a value for a missing attribute ("Y", "0", "0");
// the other attributes are marked required.
std::vector<RuleColumn> requestColumns(int number, const Numbers& n) {
  return {
      // header, editor, width, attribute, hint, when the attribute is missing, items
      {number, Numbering, 35},
      {n.enable[0], CheckYN, 45, "Enable", n.enable[1], orDefault("Y")},
      {n.address[0], Plain, 95, "PLC_Address", n.address[1], required},
      {n.port[0], Plain, 50, "PLC_Port", n.port[1], required},
      {n.type[0], ComboList, 70, "PLC_Type", n.type[1], required, PlcTypes},
      {n.rack[0], Plain, 40, "Rack", n.rack[1], orDefault("0")},
      {n.slot[0], Plain, 40, "Slot", n.slot[1], orDefault("0")},
      {n.dataType[0], ComboList, 60, "Data_Type", n.dataType[1], required, DataTypes},
      {n.dataId[0], ComboList, 60, "Data_Identifier", n.dataId[1], required, DataIdentifiers},
      {n.db[0], Plain, 55, "DB_Number", n.db[1], required},
      {n.area[0], ComboList, 150, "PLC_Area", n.area[1], required, PlcAreas},
      {n.add[0], Plain, 55, "PLC_Add", n.add[1], required},
      {n.bit[0], ComboList, 45, "PLC_Bit", n.bit[1], required, Bits},
      {n.poll[0], Plain, 60, "PollTime", n.poll[1], required},
  };
}

// The 14 common columns come first and five of the read table's own follow, 19 in all. The text
// numbers do not run in column order: rack and slot use 6013 and 6014 between 5920 and 5921, so a
// new column needs its numbers looked up in kTexts.
std::vector<RuleColumn> readColumns() {
  std::vector<RuleColumn> columns = requestColumns(5916, {{5917, 5944},
                                                          {5918, 5945},
                                                          {5919, 5946},
                                                          {5920, 5947},
                                                          {6013, 6017},
                                                          {6014, 6018},
                                                          {5921, 5948},
                                                          {5922, 5949},
                                                          {5989, 5997},
                                                          {5990, 5998},
                                                          {5991, 5999},
                                                          {5992, 6000},
                                                          {5923, 5950}});
  // "Position" has no items here because they depend on the memory size; prepareShow supplies
  // them.
  columns.insert(columns.end(), {
                                    {5924, ComboList, 60, "Position", 5951, required},
                                    {5925, ComboList, 50, "Bit", 5952, required, Bits},
                                    {5926, CheckYN, 40, "Swap", 5953, required},
                                    {5927, CheckYN, 65, "SwapWord", 5954, required},
                                    {5928, Plain, 150, "Mnemonic", 5955, required},
                                });
  return columns;
}

// Same build as readColumns with its own text numbers, and seven further columns instead of five,
// 21 in all.
std::vector<RuleColumn> writeColumns() {
  std::vector<RuleColumn> columns = requestColumns(5929, {{5930, 5956},
                                                          {5931, 5957},
                                                          {5932, 5958},
                                                          {5933, 5959},
                                                          {6015, 6019},
                                                          {6016, 6020},
                                                          {5934, 5960},
                                                          {5935, 5961},
                                                          {5993, 6001},
                                                          {5994, 6002},
                                                          {5995, 6003},
                                                          {5996, 6004},
                                                          {5936, 5962}});
  // OnChange and OnCMD exist only for writes and shift the columns behind them: "Position" is
  // column 14 in the read table but 16 here, counted from 0. That is why other code asks for a
  // column by its attribute name and not by a fixed index.
  columns.insert(columns.end(), {
                                    {5937, CheckYN, 65, "OnChange", 5963, required},
                                    {5938, CheckYN, 55, "OnCMD", 5964, required},
                                    {5939, ComboList, 60, "Position", 5965, required},
                                    {5940, ComboList, 50, "Bit", 5966, required, Bits},
                                    {5941, CheckYN, 40, "Swap", 5967, required},
                                    {5942, CheckYN, 65, "SwapWord", 5968, required},
                                    {5943, Plain, 110, "Mnemonic", 5969, required},
                                });
  return columns;
}

// This object also identifies the table: the constructor, prepareShow and Controllo_dati pass it
// to tab, grid, sheet and checkRows. Page stores its address, so it has to live as long as the
// page does.
const RuleGrid S7_Read{
    .name = "ACG_S7_Read",
    .tab = "TS_S7_Read",
    .tabCaption = 5914,
    .group = {.element = "S7_Protocol_Read", .optional = true},
    .key = "PLC_Address",
    .rows = 513,
    .columns = readColumns(),
};

// Differs from S7_Read in its names, caption, XML element and columns; both tables are kept in the
// same file under separate elements.
const RuleGrid S7_Write{
    .name = "ACG_S7_Write",
    .tab = "TS_S7_Write",
    .tabCaption = 5915,
    .group = {.element = "S7_Protocol_Write", .optional = true},
    .key = "PLC_Address",
    .rows = 513,
    .columns = writeColumns(),
};

// Each button pair is {caption, hint}, in the order OK, Cancel, Delete Row, Insert Row, Copy Row,
// Paste Row; {5902, 5908} is OK with its hint.
const RulePageSetup Page{
    .clientSize = {1350, 337},
    .pageControl = "PageControl1",
    .caption = 5900,
    .description = 5901,
    .buttons = {{{5902, 5908}, {5903, 5909}, {5904, 5910}, {5905, 5911}, {5906, 5912}, {5907, 5913}}},
    .deleteQuestion = 6025,
    .errorPrefix = 5970,
    .file = &TFS7_Protocol_Set_Access::File,
    .grids = {&S7_Read, &S7_Write},
};

// The message of each check of one table, in their order.
struct RequestRule {
  // The initialisers below are positional, so a member added or moved here must be added or moved
  // in both of them.
  int address, port, connections, plcType, rack, slot, dataType, dataIdentifier, dbNumber, plcArea, plcAdd,
      plcBit;
  // pollMin is the one member that is no text number: it is the lowest PollTime allowed.
  int pollMin, pollTime;
  int position, startBit;
};
// The 1 after 6008 is pollMin, so a read request with a PollTime of 0 is refused with text 5976.
constexpr RequestRule ReadRule{5971, 5972, 5987, 5973, 6021, 6022, 5974, 5975,
                               6005, 6006, 6007, 6008, 1,    5976, 5977, 5978};
// Here pollMin is 0, so a write request may have a PollTime of 0, and text 5984 names that lower
// limit.
constexpr RequestRule WriteRule{5979, 5980, 5988, 5981, 6023, 6024, 5982, 5983,
                                6009, 6010, 6011, 6012, 0,    5984, 5985, 5986};

// The limits quoted in these messages are repeated by hand from Controllo_dati and from the size
// of array_ip_Port, so a changed limit must be changed in both places. Texts 5977 and 5985 end in
// a blank because the highest position is supplied by the check.
constexpr DefaultText kTexts[] = {
    {5900, "S7comm Access"},
    {5901, "S7comm Access"},
    {5902, "OK"},
    {5903, "Cancel"},
    {5904, "Delete Row"},
    {5905, "Insert Row"},
    {5906, "Copy Row"},
    {5907, "Paste Row"},
    {5908, "Confirm and save the S7comm Set Access List"},
    {5909, "Exit without save the S7comm Set Access List"},
    {5910, "Delete the Selected Row in the table"},
    {5911, "Insert a Row in the Table"},
    {5912, "Copy all Fields of the Selected Row"},
    {5913, "Paste the Copied Fields in the Selected Row"},
    {5914, "S7comm Read"},
    {5915, "S7comm Write"},
    {5916, "N"},
    {5917, "Enable"},
    {5918, "PLC Address"},
    {5919, "PLC Port"},
    {5920, "PLC Type"},
    {5921, "Data Type"},
    {5922, "Data Identifier"},
    {5923, "Poll Time"},
    {5924, "Position"},
    {5925, "Start Bit"},
    {5926, "Swap"},
    {5927, "Swap Word"},
    {5928, "Mnemonic"},
    {5929, "N"},
    {5930, "Enable"},
    {5931, "PLC Address"},
    {5932, "PLC Port"},
    {5933, "PLC Type"},
    {5934, "Data Type"},
    {5935, "Data Identifier"},
    {5936, "Poll Time"},
    {5937, "On Change"},
    {5938, "On CMD"},
    {5939, "Position"},
    {5940, "Start Bit"},
    {5941, "Swap"},
    {5942, "Swap Word"},
    {5943, "Mnemonic"},
    {5944, "Enable or Disable the S7comm Rule"},
    {5945, "Insert the IP Address of PLC"},
    {5946, "Insert the Port of PLC"},
    {5947, "Select the Type of PLC"},
    {5948, "Select the Type of Data"},
    {5949, "Select the Data Identifier"},
    {5950, "Insert the Time between two requests, expressed in milliseconds"},
    {5951, "Insert the Index of Internal Data Array"},
    {5952, "Insert the Start Bit to save data, only for Status"},
    {5953, "Enable or Disable the Swap of Data"},
    {5954, "Enable or Disable the Swap Word of Data"},
    {5955, "Insert the Description of S7comm Rule"},
    {5956, "Enable or Disable the S7comm Rule"},
    {5957, "Insert the IP Address of PLC"},
    {5958, "Insert the Port of PLC"},
    {5959, "Select the Type of PLC"},
    {5960, "Select the Type of Data"},
    {5961, "Select the Data Identifier"},
    {5962, "Insert the Time between two requests, expressed in milliseconds"},
    {5963, "Enable or Disable the Possibility to Send the Write S7 Request when Data Change"},
    {5964, "Enable or Disable the Possibility to Send the Write S7 Request when Arrive a Commnad"},
    {5965, "Insert the Index of Internal Data Array"},
    {5966, "Insert the Start Bit to save data, only for Status"},
    {5967, "Enable or Disable the Swap of Data"},
    {5968, "Enable or Disable the Swap Word of Data"},
    {5969, "Insert the Description of S7comm Rule"},
    {5970, "Error row "},
    {5971, "!! [S7comm Read] PLC Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
    {5972, "!! [S7comm Read] PLC Port must be between 0 and 65535"},
    {5973, "!! [S7comm Read] PLC Type cannot be empty"},
    {5974, "!! [S7comm Read] Data Type cannot be empty"},
    {5975, "!! [S7comm Read] Data Identifier cannot be empty"},
    {5976, "!! [S7comm Read] Poll Time must be between 1 and 100000000"},
    {5977, "!! [S7comm Read] Position must be between 0 and "},
    {5978, "!! [S7comm Read] Start Bit cannot be empty"},
    {5979, "!! [S7comm Write] PLC Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
    {5980, "!! [S7comm Write] PLC Port must be between 0 and 65535"},
    {5981, "!! [S7comm Write] PLC Type cannot be empty"},
    {5982, "!! [S7comm Write] Data Type cannot be empty"},
    {5983, "!! [S7comm Write] Data Identifier cannot be empty"},
    {5984, "!! [S7comm Write] Poll Time must be between 0 and 100000000"},
    {5985, "!! [S7comm Write] Position must be between 0 and "},
    {5986, "!! [S7comm Write] Start Bit cannot be empty"},
    {5987, "!! [S7comm Read] Device support 10 connection"},
    {5988, "!! [S7comm Write] Device support 10 connection"},
    {5989, "DB Number"},
    {5990, "PLC Area"},
    {5991, "PLC Add"},
    {5992, "PLC Bit"},
    {5993, "DB Number"},
    {5994, "PLC Area"},
    {5995, "PLC Add"},
    {5996, "PLC Bit"},
    {5997, "Insert the DB Number"},
    {5998, "Select the PLC Area"},
    {5999, "Insert the PLC Address"},
    {6000, "Select the PLC Bit"},
    {6001, "Insert the DB Number"},
    {6002, "Select the PLC Area"},
    {6003, "Insert the PLC Address"},
    {6004, "Select the PLC Bit"},
    {6005, "!! [S7comm Read] DB Number must be between 0 and 65535"},
    {6006, "!! [S7comm Read] PLC Area cannot be empty"},
    {6007, "!! [S7comm Read] PLC Address must be between 0 and 65535"},
    {6008, "!! [S7comm Read] PLC Bit cannot be empty"},
    {6009, "!! [S7comm Write] DB Number must be between 0 and 65535"},
    {6010, "!! [S7comm Write] PLC Area cannot be empty"},
    {6011, "!! [S7comm Write] PLC Address must be between 0 and 65535"},
    {6012, "!! [S7comm Write] PLC Bit cannot be empty"},
    {6013, "Rack"},
    {6014, "Slot"},
    {6015, "Rack"},
    {6016, "Slot"},
    {6017, "Insert the Rack number (0..3)"},
    {6018, "Insert the Slot number (0..31)"},
    {6019, "Insert the Rack number (0..3)"},
    {6020, "Insert the Slot number (0..31)"},
    {6021, "!! [S7comm Read] Rack must be between 0 and 3"},
    {6022, "!! [S7comm Read] Slot must be between 0 and 31"},
    {6023, "!! [S7comm Write] Rack must be between 0 and 3"},
    {6024, "!! [S7comm Write] Slot must be between 0 and 31"},
    {6025, "Are you sure to delete the Row number "},
};
}  // namespace

DefaultTextBlock TFS7_Protocol_Set_Access::defaultTexts() {
  return kTexts;
}

// The base class is constructed before the members, so pageControl, tab and grid already work on
// the page built from Page when the members are set. The members are const and keep pointing at
// the same widgets for the life of the page.
TFS7_Protocol_Set_Access::TFS7_Protocol_Set_Access(QWidget* parent)
    : RulePage(Page, parent),
      PageControl1(pageControl),
      TS_S7_Read(tab(S7_Read)),
      TS_S7_Write(tab(S7_Write)),
      ACG_S7_Read(grid(S7_Read)),
      ACG_S7_Write(grid(S7_Write)) {}

// The sizes are set first because the Position lists are made from them. Controllo_dati takes its
// upper limit from the same two members, which keeps the list and the check in step.
void TFS7_Protocol_Set_Access::prepareShow() {
  NByte_IN = S7Memory;
  NByte_OUT = S7Memory;
  ACG_S7_Read->setColumnItems(sheet(S7_Read).column("Position"), positionItems(NByte_IN));
  ACG_S7_Write->setColumnItems(sheet(S7_Write).column("Position"), positionItems(NByte_OUT));
}

int TFS7_Protocol_Set_Access::Check_IP_Port(int ip1, int ip2, int ip3, int ip4, int port) {
  for (int slot = 0; slot < int(array_ip_Port.size()); ++slot) {
    // A reference, so that the assignment below changes the array itself and not a copy.
    TIPPort& s = array_ip_Port[slot];
    // Reaching a free slot proves that the pair is not stored yet, so it is entered here at once.
    // Octets parsed as quint8 lie between 0 and 255 and can never look like the -1 of a free slot.
    if (s.IP1 == -1) {
      s = {ip1, ip2, ip3, ip4, port};
      return slot;
    }
    if (s.IP1 == ip1 && s.IP2 == ip2 && s.IP3 == ip3 && s.IP4 == ip4 && s.Port == port) return slot;
  }
  return -1;
}

// Returns true only if both tables pass. With six different pairs in the read table, the write
// table may reuse those and add four more; a fifth new one fails with text 5988.
bool TFS7_Protocol_Set_Access::Controllo_dati() {
  // Writes default slots, whose IP1 is -1. Without this, pairs from an earlier check would still
  // take up connections after their rows were changed or deleted.
  array_ip_Port.fill({});
  // Makes the row check for one table out of its message numbers and memory size. The inner
  // function keeps `rule` by reference, which works because ReadRule and WriteRule exist for the
  // whole program; `memory` is copied because it is a parameter that ends with this call.
  const auto requests = [this](const RequestRule& rule, int memory) {
    return [this, &rule, memory](RowCheck& r) {
      quint8 ip[4] = {};
      // Parse_IP_Bytes tests true when the text is not an address, hence the negation. The octets
      // it fills in are used further down.
      r.require(!Parse_IP_Bytes(r.text("PLC_Address"), ip[0], ip[1], ip[2], ip[3]), rule.address);
      r.range("PLC_Port", 0, 65535, rule.port);
      // Only a valid address and port may claim a slot. A pair keeps its slot even if a later
      // check of the same row fails, which does no lasting harm since the next run starts from an
      // empty array.
      if (!r.failed())
        r.require(Check_IP_Port(ip[0], ip[1], ip[2], ip[3], r.number("PLC_Port")) != -1, rule.connections);
      r.require(!r.trimmed("PLC_Type").isEmpty(), rule.plcType);
      r.range("Rack", 0, 3, rule.rack);
      r.range("Slot", 0, 31, rule.slot);
      r.require(!r.trimmed("Data_Type").isEmpty(), rule.dataType);
      r.require(!r.trimmed("Data_Identifier").isEmpty(), rule.dataIdentifier);
      r.range("DB_Number", 0, 65535, rule.dbNumber);
      r.require(!r.trimmed("PLC_Area").isEmpty(), rule.plcArea);
      r.range("PLC_Add", 0, 65535, rule.plcAdd);
      r.require(!r.trimmed("PLC_Bit").isEmpty(), rule.plcBit);
      r.range("PollTime", rule.pollMin, 100000000, rule.pollTime);
      // The last position is one less than the size: 1500 bytes give 1499. The limit is passed
      // along as text because the message breaks off after "between 0 and ".
      r.range("Position", 0, memory - 1, {rule.position, QString::number(memory - 1)});
      r.require(!r.trimmed("Bit").isEmpty(), rule.startBit);
    };
  };
  // The && leaves the write table unchecked when the read table fails. The order also decides who
  // is told about too many connections, since read rows claim their slots first.
  return checkRows(S7_Read, requests(ReadRule, NByte_IN)) &&
         checkRows(S7_Write, requests(WriteRule, NByte_OUT));
}
