/*
 * Builds and checks the two-grid page on which BACnet objects are tied to bytes of a read area and
 * a write area, one rule per row. Static tables describe the columns, the allowed lengths and the
 * message numbers, and the RulePage base turns them into widgets. prepareShow sets the area sizes
 * and the grid rows, so it has to run before Controllo_dati, which measures rules against those
 * sizes. While the user edits, a double click fetches an engineering unit from a dialog, and a
 * type chosen in the write grid presets its Length. Controllo_dati then passes both grids through
 * the shared checkObject and limits their combined number of rules.
 */
#include "UBACnetSlaveSetAccess.h"

#include "BACnet_Slave_File.h"

#include <optional>
#include <span>

#include "Controls.h"
#include "Messages.h"
#include "OldText.h"
#include "ParGenSettings.h"
#include "UBACnet_Eng_Unit.h"
#include "UComon.h"

namespace {
using enum platform::CellEditor;

constexpr int MaxRules = 2000;  // rule rows of each grid without the 32-character option

// These texts are both the items of the Data Type list and the keys that checkObject compares with
// case-sensitively, so a type renamed here must be renamed in kReadLengths and ReadRules too.
const QStringList kReadTypes = {
    "Analog Input",       "Analog Value",  "Binary Input",      "Binary Value",      "Positive Integer Value",
    "Large Analog Value", "Integer Value", "Multi State Input", "Multi State Value", "Life Safety Point",
    "Life Safety Zone",   "Access Door",   "Accumulator"};
// A type renamed here must also follow in kWriteLengths and WriteRules, and in presetLength, which
// holds the same names in upper case.
const QStringList kWriteTypes = {"Analog Out",    "Analog Value",           "Binary Out",
                                 "Binary Value",  "Positive Integer Value", "Large Analog Value",
                                 "Integer Value", "Multi State Output",     "Multi State Value",
                                 "Access Door"};

// clang-format off
std::vector<RuleColumn> objectColumns(int firstHeader, const QStringList& types) {
  // The eight captions take consecutive text numbers from firstHeader: 1516 gives 1516 to 1523 for
  // the read grid, 1524 gives 1524 to 1531 for the write grid. Both grids therefore share one
  // column order, which pickEngUnit relies on. Swap stays a hidden column, with "N" when the
  // attribute is missing.
  return {
      // header, editor, width, attribute, hint, when the attribute is missing, items
      {firstHeader, Numbering, 40},
      {firstHeader + 1, ComboList, 150, "Data_Type", 0, {}, types},
      {firstHeader + 2, Plain, 70, "Eng_Unit"},
      RuleColumn{firstHeader + 3, ComboList, 60, "Position"}.positions(1500),
      RuleColumn{firstHeader + 4, ComboList, 60, "Bit"}.positions(8),
      {firstHeader + 5, Plain, 60, "Length"},
      RuleColumn{firstHeader + 6, CheckYN, 40, "Swap", 0, orDefault("N")}.hidden(),
      {firstHeader + 7, Plain, 300, "Mnemonic"},
  };
}

// The extra row is the header, row 0; rules start at row 1. prepareShow replaces this row count
// with the limit in force.
const RuleGrid BACnet_in_Read{
    .name = "ACG_BACnet_in_Read",
    .tab = "TS_BACnet_in_Read",
    .tabCaption = 1508,
    .group = {.element = "BACnet_in_Read", .optional = true},
    .key = "Data_Type",
    .rows = MaxRules + 1,
    .enable = RuleEnable::NoEnable,
    .columns = objectColumns(1516, kReadTypes)};

const RuleGrid BACnet_in_Write{
    .name = "ACG_BACnet_in_Write",
    .tab = "TS_BACnet_in_Write",
    .tabCaption = 1509,
    .group = {.element = "BACnet_in_Write", .optional = true},
    .key = "Data_Type",
    .rows = MaxRules + 1,
    .enable = RuleEnable::NoEnable,
    .columns = objectColumns(1524, kWriteTypes)};
// clang-format on

const RulePageSetup Page{
    .clientSize = {764, 337},
    .pageControl = "PageControl1",
    .caption = 1500,
    .description = 1501,
    .buttons = {{{1502, 1510}, {1503, 1511}, {1504, 1512}, {1505, 1513}, {1506, 1514}, {1507, 1515}}},
    .deleteQuestion = 1560,
    .errorPrefix = 1532,
    .file = &BACnet_Slave_File::File,
    .grids = {&BACnet_in_Read, &BACnet_in_Write},
};

// The Length an object type allows, and the message when it does not; a type without a range
// takes any Length.
struct LengthRange {
  // Must equal the list text exactly, including case, or the range is silently never applied.
  const char* type;
  // Both bounds are inclusive and count bytes.
  int low;
  int high;
  // Number of the text in kTexts, which repeats the bounds in words; change the two together.
  int message;
};
constexpr LengthRange kReadLengths[] = {
    {"Analog Input", 1, 4, 1535},       {"Positive Integer Value", 1, 4, 1536},
    {"Large Analog Value", 1, 8, 1537}, {"Analog Value", 1, 4, 1538},
    {"Multi State Input", 1, 4, 1539},  {"Multi State Value", 1, 4, 1540},
    {"Life Safety Point", 1, 2, 1541},  {"Life Safety Zone", 1, 2, 1542},
    {"Access Door", 1, 1, 1543},        {"Accumulator", 1, 4, 1544},
};
constexpr LengthRange kWriteLengths[] = {
    {"Analog Out", 1, 4, 1549},         {"Analog Value", 1, 4, 1550},  {"Positive Integer Value", 1, 4, 1551},
    {"Large Analog Value", 1, 8, 1552}, {"Integer Value", 1, 4, 1553}, {"Multi State Output", 1, 4, 1554},
    {"Multi State Value", 1, 4, 1555},  {"Access Door", 1, 1, 1556},
};

// The messages of one grid's checks.
struct ObjectRules {
  // Text numbers: the first two go with the field ranges, bit with a missing Start Bit,
  // tooManyBytes with an object that runs past the end of its area.
  int engUnit, position, bit, tooManyBytes;
  const char* binaries[2];  // the types that take a bit instead of a Length
  // Only a view of the table, which must outlive it; the constexpr arrays above last for the whole
  // program.
  std::span<const LengthRange> lengths;
};
const ObjectRules ReadRules{1533, 1534, 1545, 1546, {"Binary Input", "Binary Value"}, kReadLengths};
const ObjectRules WriteRules{1547, 1548, 1557, 1558, {"Binary Out", "Binary Value"}, kWriteLengths};

// Checks one row against an area of areaBytes bytes, numbered from 0. With 1500 bytes, an object
// of Length 4 at Position 1496 ends at byte 1499 and passes; at 1498 it would end at 1501 and is
// refused, although the Position itself is in range.
void checkObject(RowCheck& r, const ObjectRules& rules, int areaBytes) {
  r.range("Eng_Unit", 0, 65535, rules.engUnit);
  // The highest Position is handed over with the message, whose text ends in "between 0 and ", so
  // it follows the area size instead of being fixed in the text.
  r.range("Position", 0, areaBytes - 1, {rules.position, QString::number(areaBytes - 1)});
  const QString& type = r.text("Data_Type");
  const int position = r.number("Position");
  int last = position;
  // A binary object occupies one bit of a single byte, so last stays at Position and the Length
  // cell is not looked at.
  if (type == QLatin1String(rules.binaries[0]) || type == QLatin1String(rules.binaries[1])) {
    r.require(!r.text("Bit").isEmpty(), rules.bit);
  } else {
    // An empty Length counts as 0, which falls below the lower bound of 1 in the range tables.
    const int length = platform::toIntOr(r.text("Length"), 0);
    for (const LengthRange& range : rules.lengths)
      if (type == QLatin1String(range.type))
        r.require(length >= range.low && length <= range.high, range.message);
    // Position is itself the first byte used, hence the minus one: Length 1 ends where it starts.
    last = position + length - 1;
  }
  r.require(last < areaBytes, rules.tooManyBytes);
}

// The Length a Data Type chosen in the write grid presets; none for a text not in the list.
std::optional<int> presetLength(const QString& type) {
  // Keys are in upper case because the chosen text is converted before the comparison; a key with
  // a small letter would never match. For the numeric types the preset is the largest Length that
  // kWriteLengths allows, such as 8 for a Large Analog Value.
  static const std::pair<const char*, int> lengths[] = {
      {"ANALOG OUT", 4},    {"ANALOG VALUE", 4},           {"BINARY OUT", 1},
      {"BINARY VALUE", 1},  {"POSITIVE INTEGER VALUE", 4}, {"LARGE ANALOG VALUE", 8},
      {"INTEGER VALUE", 4}, {"MULTI STATE OUTPUT", 4},     {"MULTI STATE VALUE", 4},
      {"ACCESS DOOR", 1},
  };
  const QString upper = platform::asciiUpper(type);
  for (const auto& [text, length] : lengths)
    if (upper == QLatin1String(text)) return length;
  // Tells the caller to leave the Length cell as it is.
  return std::nullopt;
}

// The numbers are the link to the tables above, which refer to texts by number alone. Texts 1534,
// 1548 and 1559 end in a space because a number is appended to them.
constexpr DefaultText kTexts[] = {
    {1500, "BACnet Set Access"},
    {1501, "BACnet Set Access"},
    {1502, "OK"},
    {1503, "Cancel"},
    {1504, "Delete Row"},
    {1505, "Insert Row"},
    {1506, "Copy Row"},
    {1507, "Paste Row"},
    {1508, "BACnet in Read"},
    {1509, "BACnet in Write"},
    {1510, "Confirm and save the BACnet Object List"},
    {1511, "Exit without save the BACnet Object List"},
    {1512, "Delete the selected Row in the table"},
    {1513, "Insert a Row in the Table"},
    {1514, "Copy all Fields of the Selected Row"},
    {1515, "Paste the Copied Fields in the Selected Row"},
    {1516, "N"},
    {1517, "Data Type"},
    {1518, "Eng. Unit"},
    {1519, "Position"},
    {1520, "Start Bit"},
    {1521, "Length"},
    {1522, "Swap"},
    {1523, "Mnemonic"},
    {1524, "N"},
    {1525, "Data Type"},
    {1526, "Eng. Unit"},
    {1527, "Position"},
    {1528, "Start Bit"},
    {1529, "Length"},
    {1530, "Swap"},
    {1531, "Mnemonic"},
    {1532, "Error row "},
    {1533, "!! [BACnet in Read] Eng. Unit must be between 0 and 65535"},
    {1534, "!! [BACnet in Read] Position must be between 0 and "},
    {1535, "!! [BACnet in Read] Length with variable \"Analog Input\" must be between 1 and 4"},
    {1536, "!! [BACnet in Read] Length with variable \"Positive Integer Value\" must be between 1 and 4"},
    {1537, "!! [BACnet in Read] Length with variable \"Large Analog Value\" must be between 1 and 8"},
    {1538, "!! [BACnet in Read] Length with variable \"Analog Value\" must be between 1 and 4"},
    {1539, "!! [BACnet in Read] Length with variable \"Multi State Input\" must be between 1 and 4"},
    {1540, "!! [BACnet in Read] Length with variable \"Multi State Value\" must be between 1 and 4"},
    {1541, "!! [BACnet in Read] Length with variable \"Life Safety Point\" must be 1 or 2"},
    {1542, "!! [BACnet in Read] Length with variable \"Life Safety Zone\" must be 1 or 2"},
    {1543, "!! [BACnet in Read] Length with variable \"Access Door\" must be equal to 1"},
    {1544, "!! [BACnet in Read] Length with variable \"Accumulator\" must be between 1 and 4"},
    {1545, "!! [BACnet in Read] Bit must be between 0 and 7"},
    {1546, "!! [BACnet in Read] Too many bytes to save starting from the Position indicate"},
    {1547, "!! [BACnet in Write] Eng. Unit must be between 0 and 65535"},
    {1548, "!! [BACnet in Write] Position must be between 0 and "},
    {1549, "!! [BACnet in Write] Length with variable \"Analog Out\" must be between 1 and 4"},
    {1550, "!! [BACnet in Write] Length with variable \"Analog Value\" must be between 1 and 4"},
    {1551, "!! [BACnet in Write] Length with variable \"Positive Integer Value\" must be between 1 and 4"},
    {1552, "!! [BACnet in Write] Length with variable \"Large Analog Value\" must be between 1 and 8"},
    {1553, "!! [BACnet in Write] Length with variable \"Integer Value\" must be between 1 and 4"},
    {1554, "!! [BACnet in Write] Length with variable \"Multi State Output\" must be between 1 and 4"},
    {1555, "!! [BACnet in Write] Length with variable \"Multi State Value\" must be between 1 and 4"},
    {1556, "!! [BACnet in Write] Length with variable \"Access Door\" must be equal to 1"},
    {1557, "!! [BACnet in Write] Bit must be between 0 and 7"},
    {1558, "!! [BACnet in Write] Too many bytes to save starting from the Position indicate"},
    {1559, "Error!! Too many Requests. Max requests "},
    {1560, "Are you sure to delete the Row number "},
};
}  // namespace

DefaultTextBlock TFBACnetSlaveSetAccess::defaultTexts() {
  return kTexts;
}

// The members are taken from what the RulePage base has already built from Page, which works
// because a base class is constructed before the members.
TFBACnetSlaveSetAccess::TFBACnetSlaveSetAccess(QWidget* parent)
    : RulePage(Page, parent),
      PageControl1(pageControl),
      TS_BACnet_in_Read(tab(BACnet_in_Read)),
      TS_BACnet_in_Write(tab(BACnet_in_Write)),
      ACG_BACnet_in_Read(grid(BACnet_in_Read)),
      ACG_BACnet_in_Write(grid(BACnet_in_Write)) {
  sheet(BACnet_in_Read).doubleClicked = [this](int column, int row) {
    ACG_BACnet_in_ReadDblClickCell(column, row);
  };
  sheet(BACnet_in_Write).doubleClicked = [this](int column, int row) {
    ACG_BACnet_in_WriteDblClickCell(column, row);
  };
  // Only the write grid reacts to a chosen item; in the read grid the user enters the Length
  // unaided.
  sheet(BACnet_in_Write).itemChosen = [this](int column, int row, int) {
    ACG_BACnet_in_WriteComboChange(column, row);
  };
}

void TFBACnetSlaveSetAccess::prepareShow() {
  NByte_IN = 1500;
  NByte_OUT = 1500;
  // The option counts as on only for the exact text "1"; an empty or different value turns it off.
  Desc_Lenght = ParGenSettings().text(ParGen::BACnet_Desc_Chars_Limit) == u"1";
  // One row more than the limit, for the header.
  for (platform::ColumnGrid* grid : {ACG_BACnet_in_Read, ACG_BACnet_in_Write})
    grid->setRowCount(objectLimit() + 1);
}

// The read grid is checked first, and if it fails the write grid is not examined, so the user
// deals with one grid at a time.
bool TFBACnetSlaveSetAccess::Controllo_dati() {
  if (!checkRows(BACnet_in_Read, [&](RowCheck& r) { checkObject(r, ReadRules, NByte_IN); }) ||
      !checkRows(BACnet_in_Write, [&](RowCheck& r) { checkObject(r, WriteRules, NByte_OUT); }))
    return false;
  // The limit applies to both grids together. With a limit of 2000, 1200 read rules and 900 write
  // rules make 2100 and are refused, even though each grid has room for its own.
  const size_t objects = sheet(BACnet_in_Read).ruleRows().size() + sheet(BACnet_in_Write).ruleRows().size();
  if (objects > size_t(objectLimit())) {
    platform::showError(Text(1559) + QString::number(objectLimit()));
    return false;
  }
  return true;
}

void TFBACnetSlaveSetAccess::ACG_BACnet_in_ReadDblClickCell(int column, int row) {
  pickEngUnit(ACG_BACnet_in_Read, column, row);
}

void TFBACnetSlaveSetAccess::ACG_BACnet_in_WriteDblClickCell(int column, int row) {
  pickEngUnit(ACG_BACnet_in_Write, column, row);
}

// Serves both grids. The column index is looked up in the read grid alone, which also holds for
// the write grid because objectColumns lays out both alike. Double clicks in another column, on
// the header row, or while the dialog does not exist are ignored.
void TFBACnetSlaveSetAccess::pickEngUnit(platform::ColumnGrid* grid, int column, int row) {
  if (column != sheet(BACnet_in_Read).column("Eng_Unit") || row < 1 || !FBACnet_Eng_Unit) return;
  const QString code = grid->cell(column, row);
  FBACnet_Eng_Unit->ensureBuilt();  // its fields are filled before it is shown
  FBACnet_Eng_Unit->E_Selected_EU->setText(code);
  // The fallback is -1 because 0 lies within the accepted codes, so an empty cell is not described
  // as unit 0.
  FBACnet_Eng_Unit->Label5->setText(QStringLiteral("-> ") + Desc_Unit(platform::toIntOr(code, -1)));
  // The cell changes only on OK; any other way of closing keeps the old code. The new text is not
  // checked here but by the range test in checkObject.
  if (FBACnet_Eng_Unit->showModal() == platform::ModalResult::Ok)
    grid->setCell(column, row, FBACnet_Eng_Unit->E_Selected_EU->text());
}

// Reacts to the Data Type column alone and overwrites a Length already typed: choosing "Access
// Door" after "Analog Out" turns 4 into 1. The user can still edit the preset afterwards.
void TFBACnetSlaveSetAccess::ACG_BACnet_in_WriteComboChange(int column, int row) {
  if (column != sheet(BACnet_in_Write).column("Data_Type")) return;
  if (const std::optional<int> length = presetLength(ACG_BACnet_in_Write->cell(column, row)))
    ACG_BACnet_in_Write->setCell(sheet(BACnet_in_Write).column("Length"), row, QString::number(*length));
}
