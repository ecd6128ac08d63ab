/*
 * Describes the serial Modbus master page as data and hands it to the shared RulePage, which owns
 * the widgets this class refers to. Two column tables bind grid cells to file attributes, one for
 * read rules and one for write rules, and the numeric ids lead to the default texts further down.
 * The only state added here is the topic item remembered for each read row, shared by the Topic
 * codec, the item-chosen callback and the reset in prepareShow. Checking goes through
 * Controllo_dati, which runs the read rows before the write rows.
 */
#include "USetAccess.h"

#include "ModbusRules.h"
#include "Modbus_File.h"
#include "OldText.h"
#include "UComon.h"

// The page names the file's attributes through its description.
using namespace Modbus_File;

namespace {
using enum platform::CellEditor;

// Feeds the Position lists of both grids and the limits that prepareShow gives to the row checks,
// so the positions offered and the positions accepted stay in step. The header repeats 1500 as the
// initial value of NByte_IN and NByte_OUT.
constexpr int ModbusArea = 1500;  // bytes of the input and of the output area

// The Topic cell holds the topic's name; the file holds its index, and nothing while the
// column is hidden. The item last chosen in the row decides between equal topics.
TFSetAccess& pageOf(const CodecCell& cell) {
  // The cast is unchecked: it holds only while the codec is used by grids of a TFSetAccess page,
  // as ReadRules is here.
  return static_cast<TFSetAccess&>(cell.page);
}
// The first function turns file text into cell text, the second turns the cell back into file
// text. Both use row - 1 as the slot without a range check, so they need data rows 1 to 512; row 0
// has no slot.
const CellCodec TopicIndex{
    [](const CodecCell& cell, const std::optional<QString>& text) -> QString {
      // A missing attribute gives an empty cell and leaves the remembered item as it was, which is
      // -1 after prepareShow.
      if (!text) return {};
      TFSetAccess& page = pageOf(cell);
      const int index = platform::toIntOr(*text, -1);
      // The index is kept beside the name because the name alone can be ambiguous. With topics A,
      // B, A, a stored 2 shows "A" and is written back as 2; without the slot it would come back
      // as 0.
      page.ComboItem_Topic[cell.row - 1] = index;
      return page.Get_Topic_From_Index(index);
    },
    [](const CodecCell& cell) -> QString {
      const platform::ColumnGrid& grid = *cell.sheet.grid();
      // An empty result here differs from "-1", which is what a visible column yields for a name
      // that is not in the list.
      if (grid.isColumnHidden(cell.column)) return {};
      const int chosen = pageOf(cell).ComboItem_Topic[cell.row - 1];
      return QString::number(pageOf(cell).Get_Index_From_Topic(grid.cell(cell.column, cell.row), chosen));
    },
};

// clang-format off
const RuleGrid ReadRules{
    .name = "ACG_Modbus_Read",
    .tab = "TS_Modbus_Read",
    .tabCaption = 3014,
    .group = Modbus_File::Read,
    .key = Slave_ID,
    .rows = 513,
    .enable = RuleEnable::UpperY,
    .columns = {
        // header, editor, width, attribute, hint, when the attribute is missing, items
        {3016, Numbering, 40},
        {3017, CheckYN, 50, Enable, 3043, orDefault("Y")},
        {3018, Plain, 60, Slave_ID, 3044, required},
        {3019, ComboList, 115, Type, 3045, required, modbusReadTypes()},
        {3020, Plain, 60, Address, 3046, required},
        {3021, Plain, 64, NPoint, 3047, required},
        {3022, Plain, 64, PollTime, 3048, required},
        {3023, Plain, 64, MaxError, 3049, required},
        RuleColumn{3024, ComboList, 61, Position, 3050, required}.positions(ModbusArea),
        {3025, ComboList, 64, Bit, 3051, required, startBitItems()},
        {3026, CheckYN, 40, Swap, 3052, orDefault("N")},
        {3090, CheckYN, 80, SwapWord, 3092, orDefault("N")},
        RuleColumn{3042, ComboList, 120, Index_Topic, 3053}.hidden().codec(TopicIndex),
        {3027, Plain, 120, Mnemonic, 3054, required},
    }};

// Differs from the read table in having OnChange and OnCMD and no Topic column, so write rows need
// no codec and no remembered item. Both tables use the same attribute names; the group keeps their
// rules apart in the file.
const RuleGrid WriteRules{
    .name = "ACG_Modbus_Write",
    .tab = "TS_Modbus_Write",
    .tabCaption = 3015,
    .group = Modbus_File::Write,
    .key = Slave_ID,
    .rows = 513,
    .enable = RuleEnable::UpperY,
    .headerHints = false,  // kept in the hint list, not shown on this grid
    .columns = {
        // header, editor, width, attribute, hint, when the attribute is missing, items
        {3028, Numbering, 40},
        {3029, CheckYN, 50, Enable, 3055, orDefault("Y")},
        {3030, Plain, 60, Slave_ID, 3056, required},
        {3031, ComboList, 115, Type, 3057, required, modbusWriteTypes()},
        {3032, Plain, 60, Address, 3058, required},
        {3033, Plain, 64, NPoint, 3059, required},
        {3034, Plain, 64, PollTime, 3060, required},
        {3035, CheckYN, 68, OnChange, 3061, required},
        {3036, CheckYN, 56, OnCMD, 3062, orDefault("N")},
        {3037, Plain, 64, MaxError, 3063, required},
        RuleColumn{3038, ComboList, 64, Position, 3064, required}.positions(ModbusArea),
        {3039, ComboList, 64, Bit, 3065, required, startBitItems()},
        {3040, CheckYN, 40, Swap, 3066, orDefault("N")},
        {3091, CheckYN, 80, SwapWord, 3093, orDefault("N")},
        {3041, Plain, 113, Mnemonic, 3067, required},
    }};
// clang-format on

// The message of each check, in their order: Slave ID, Type, Address, NPoint, Poll Time, Max
// Error, Position, Start Bit, too many bytes.
const ModbusRule ReadRule{modbusReadRule(), 3069, 3070, 3071, 3072, 3073, 3074, 3075, 3076, 3077};
// The ids are positional, so their order must follow the list of checks above. The write rules
// have their own range, 3079 to 3087, because their texts name the other grid and differ in
// limits, such as a Poll Time that may be 0.
const ModbusRule WriteRule{modbusWriteRule(), 3079, 3080, 3081, 3082, 3083, 3084, 3085, 3086, 3087};

// Each button pairs a caption id with a hint id: {3002, 3008} is "OK" with "Confirm and save the
// Modbus Master Set Access List". The grids are held by address, which works because both tables
// are constants that live as long as the program.
const RulePageSetup Page{
    .clientSize = {1040, 337},
    .pageControl = "PageControl1",
    .caption = 3000,
    .description = 3001,
    .buttons = {{{3002, 3008}, {3003, 3009}, {3004, 3010}, {3005, 3011}, {3006, 3012}, {3007, 3013}}},
    .deleteQuestion = 3088,
    .errorPrefix = 3068,
    .file = &Modbus_File::Serial,
    .grids = {&ReadRules, &WriteRules},
};

// Every id used by the grids, checks and page setup above has its default here, so a new column
// needs its header and hint added too. Texts such as 3068, 3072 and 3088 stop where a number
// belongs and keep their trailing space for it.
constexpr DefaultText kTexts[] = {
    {3000, "Set Modbus Access"},
    {3001, "Set Modbus Access"},
    {3002, "OK"},
    {3003, "Cancel"},
    {3004, "Delete Row"},
    {3005, "Insert Row"},
    {3006, "Copy Row"},
    {3007, "Paste Row"},
    {3008, "Confirm and save the Modbus Master Set Access List"},
    {3009, "Exit without save the Modbus Master Set Access List"},
    {3010, "Delete the Selected Row in the table"},
    {3011, "Insert a Row in the Table"},
    {3012, "Copy all Fields of the Selected Row"},
    {3013, "Paste the Copied Fields in the Selected Row"},
    {3014, "Modbus Read"},
    {3015, "Modbus Write"},
    {3016, "N"},
    {3017, "Enable"},
    {3018, "Slave ID"},
    {3019, "Type"},
    {3020, "Address"},
    {3021, "NPoint"},
    {3022, "Poll Time"},
    {3023, "Max Error"},
    {3024, "Position"},
    {3025, "Start Bit"},
    {3026, "Swap"},
    {3027, "Mnemonic"},
    {3028, "N"},
    {3029, "Enable"},
    {3030, "Slave ID"},
    {3031, "Type"},
    {3032, "Address"},
    {3033, "NPoint"},
    {3034, "Poll Time"},
    {3035, "On Change"},
    {3036, "On CMD"},
    {3037, "Max Error"},
    {3038, "Position"},
    {3039, "Start Bit"},
    {3040, "Swap"},
    {3041, "Mnemonic"},
    {3042, "Topic"},
    {3043, "Enable or Disable the Modbus Rule"},
    {3044, "Insert the Slave ID of Modbus Slave"},
    {3045, "Select the Type of Modbus Register/Status"},
    {3046, "Insert the Address of Modbus Register/Status"},
    {3047, "Insert the Number of Point"},
    {3048, "Insert the Time between two requests, expressed in milliseconds"},
    {3049, "Insert the Max Error to Block the Poll, Zero to disable it"},
    {3050, "Insert the Index of Internal Data Array"},
    {3051, "Insert the start Bit to save data, only for Status"},
    {3052, "Enable or Disable the Swap of Data"},
    {3053, "Select the Topic from the List"},
    {3054, "Insert the Description of Modbus Rule"},
    {3055, "Enable or Disable the Modbus Rule"},
    {3056, "Insert the Slave ID of Modbus Slave"},
    {3057, "Select the Type of Modbus Register/Status"},
    {3058, "Insert the Address of Modbus Register/Status"},
    {3059, "Insert the Number of Point"},
    {3060, "Insert the Time between two requests, expressed in milliseconds"},
    {3061, "Enable or Disable the Possibility to Send the Write Modbus Reques when Data Change"},
    {3062, "Enable or Disable the Possibility to Send the Write Modbus Reques when Arrive a Commnad"},
    {3063, "Insert the Max Error to Block the Poll, Zero to disable it"},
    {3064, "Insert the Index of Internal Data Array"},
    {3065, "Insert the start Bit to Read Data, only for Status"},
    {3066, "Enable or Disable the Swap of Data"},
    {3067, "Insert the Description of Modbus Rule"},
    {3068, "Error row "},
    {3069, "!! [Modbus Read] Slave ID must be between 1 and 247"},
    {3070, "!! [Modbus Read] Type must be Coil Status or Input Status or Holding Register or Input Register"},
    {3071, "!! [Modbus Read] Address must be between 0 and 65535"},
    {3072, "!! [Modbus Read] NPoint must be between 1 and "},
    {3073, "!! [Modbus Read] Poll Time must be between 1 and 100000000"},
    {3074, "!! [Modbus Read] Max Error must be between 0 and 100000000"},
    {3075, "!! [Modbus Read] Position must be between 0 and "},
    {3076, "!! [Modbus Read] Bit must be between 0 and 7"},
    {3077, "!! [Modbus Read] Too many bytes to save starting from the Position indicate"},
    {3079, "!! [Modbus Write] Slave ID must be between 1 and 247"},
    {3080, "!! [Modbus Write] Type must be Coil Status or Holding Register"},
    {3081, "!! [Modbus Write] Address must be between 0 and 65535"},
    {3082, "!! [Modbus Write] NPoint must be between 1 and "},
    {3083, "!! [Modbus Write] Poll Time must be between 0 and 100000000"},
    {3084, "!! [Modbus Write] Max Error must be between 0 and 100000000"},
    {3085, "!! [Modbus Write] Position must be between 0 and "},
    {3086, "!! [Modbus Write] Bit must be between 0 and 7"},
    {3087, "!! [Modbus Write] Too many bytes to read starting from the Position indicate"},
    {3088, "Are you sure to delete the Row number "},
    {3090, "SwapWord"},
    {3091, "SwapWord"},
    {3092, "Enable or Disable the Swap Word of Data"},
    {3093, "Enable or Disable the Swap Word of Data"},
};
}  // namespace

// The array has static storage, so the block stays valid after the return even where it merely
// refers to the entries.
DefaultTextBlock TFSetAccess::defaultTexts() {
  return kTexts;
}

// The base class is constructed first from Page, so its page control, tabs and grids can already
// be looked up when the constant members are initialised. Those members are aliases under the
// page's own names, not further widgets.
TFSetAccess::TFSetAccess(QWidget* parent)
    : RulePage(Page, parent),
      PageControl1(pageControl),
      TS_Modbus_Read(tab(ReadRules)),
      TS_Modbus_Write(tab(WriteRules)),
      ACG_Modbus_Read(grid(ReadRules)),
      ACG_Modbus_Write(grid(WriteRules)) {
  // The array has no initialiser in the class, so its slots would hold indeterminate values until
  // this fill.
  ComboItem_Topic.fill(-1);
  // Only the read sheet is connected, since the write table has no Topic column.
  sheet(ReadRules).itemChosen = [this](int column, int row, int item) { ComboChange(column, row, item); };
}

// Forgets the items of an earlier showing, which could otherwise decide between equal topics in
// rows that now hold other rules. It has to come before rows are loaded: the codec stores their
// indices in the same array, and a later fill would erase them.
void TFSetAccess::prepareShow() {
  ComboItem_Topic.fill(-1);
  NByte_IN = ModbusArea;
  NByte_OUT = ModbusArea;
}

void TFSetAccess::ComboChange(int column, int row, int itemIndex) {
  // Choices in other list columns, such as Type or Bit, arrive here as well and are ignored. Row 1
  // goes to slot 0 and row 512 to slot 511; the header row and rows beyond the array are dropped.
  if (column == sheet(ReadRules).column(Index_Topic) && row >= 1 && row <= int(ComboItem_Topic.size()))
    ComboItem_Topic[row - 1] = itemIndex;
}

// The && stops at the first failing grid, so write rows are not looked at until the read rows
// pass. The byte limits are captured by reference and thus read at the time of the check, not when
// the page was built.
bool TFSetAccess::Controllo_dati() {
  return checkRows(ReadRules, [&](RowCheck& r) { checkModbusRule(r, ReadRule, NByte_IN); }) &&
         checkRows(WriteRules, [&](RowCheck& r) { checkModbusRule(r, WriteRule, NByte_OUT); });
}

int TFSetAccess::Get_Index_From_Topic(const QString& topic, int itemIndex) const {
  // The remembered item counts only while it still names the same topic. If the list shrank or the
  // cell text changed, the name wins and the search below decides.
  if (itemIndex >= 0 && itemIndex < List_Publish_Topic.size() && List_Publish_Topic.at(itemIndex) == topic)
    return itemIndex;
  return int(List_Publish_Topic.indexOf(topic));
}

QString TFSetAccess::Get_Topic_From_Index(int index) const {
  // An index outside the list, including the -1 used for unreadable text, gives an empty name.
  // With an empty topic list that is the result for every index.
  return index >= 0 && index < List_Publish_Topic.size() ? List_Publish_Topic.at(index) : QString();
}
