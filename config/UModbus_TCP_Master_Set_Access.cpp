/*
 * Describes the read and write grids of the Modbus TCP master as data and checks their rows before
 * they are accepted. Page hands both descriptions to RulePage, and the constructor looks up the
 * tabs and grids that belong to them. Controllo_dati tests the IP address and the port itself and
 * leaves the remaining fields to checkModbusRule, which gets the message numbers and the size of
 * the matching data area. A codec turns the hidden topic column from an index in the file into a
 * name in the cell and back, using the page's topic list.
 */
#include "UModbus_TCP_Master_Set_Access.h"

#include "ModbusRules.h"
#include "Modbus_File.h"
#include "OldText.h"
#include "UComon.h"

// The page names the file's attributes through its description.
using namespace Modbus_File;

namespace {
using enum platform::CellEditor;

// One constant serves both areas. It sets the Position lists of both grids, and prepareShow copies
// it into the limits used by the checks, so the positions offered and the positions accepted
// agree.
constexpr int ModbusArea = 1500;  // bytes of the input and of the output area

// The Topic cell holds the topic's name; the file holds its index in List_Publish_Topic.
TFModbus_TCP_Master_Set_Access& pageOf(const CodecCell& cell) {
  // The cast holds only while the codec is used by grids of this page; here only ReadRules has it.
  // Attaching it to a grid of another page class would make the cast invalid.
  return static_cast<TFModbus_TCP_Master_Set_Access&>(cell.page);
}
// The first function loads a cell and the second saves it. A missing attribute, or text that is no
// number, loads as an empty name, the latter by way of index -1. A name that is not in the list is
// saved as "-1", which loads as an empty name again, so an unknown topic survives the round trip
// as no topic.
const CellCodec TopicIndex{
    [](const CodecCell& cell, const std::optional<QString>& text) {
      return text ? pageOf(cell).Get_Topic_From_Index(platform::toIntOr(*text, -1)) : QString();
    },
    [](const CodecCell& cell) {
      return QString::number(
          pageOf(cell).Get_Index_From_Topic(cell.sheet.grid()->cell(cell.column, cell.row)));
    },
};

// clang-format off
const RuleGrid ReadRules{
    .name = "ACG_Modbus_Read",
    .tab = "TS_Modbus_Read",
    .tabCaption = 3106,
    .group = Modbus_File::Read,
    .key = IP_Address,
    .rows = 513,
    .enable = RuleEnable::UpperY,
    .columns = {
        // header, editor, width, attribute, hint, when the attribute is missing, items
        {3108, Numbering, 40},
        {3109, CheckYN, 50, Enable, 3169, orDefault("Y")},
        {3110, Plain, 101, IP_Address, 3170, required},
        {3111, Plain, 45, Port, 3171, required},
        {3112, Plain, 55, Slave_ID, 3172, required},
        {3113, ComboList, 100, Type, 3173, required, modbusReadTypes()},
        {3114, Plain, 55, Address, 3174, required},
        {3115, Plain, 45, NPoint, 3175, required},
        {3116, Plain, 60, PollTime, 3176, required},
        {3117, Plain, 64, MaxError, 3177, required},
        RuleColumn{3118, ComboList, 60, Position, 3178, required}.positions(ModbusArea),
        {3119, ComboList, 60, Bit, 3179, required, startBitItems()},
        {3120, CheckYN, 40, Swap, 3180, orDefault("N")},
        {3200, CheckYN, 80, SwapWord, 3202, orDefault("N")},
        RuleColumn{3162, ComboList, 120, Index_Topic, 3181}.hidden().codec(TopicIndex),
        {3121, Plain, 140, Mnemonic, 3182, required},
    }};

// Differs from the read grid in having OnChange and OnCMD and no topic column. When attributes are
// missing, OnChange is required while OnCMD falls back to "N", so the two flags are not
// interchangeable. The Swap Word texts, 3201 and 3203, lie outside the run of the other columns.
const RuleGrid WriteRules{
    .name = "ACG_Modbus_Write",
    .tab = "TS_Modbus_Write",
    .tabCaption = 3107,
    .group = Modbus_File::Write,
    .key = IP_Address,
    .rows = 513,
    .enable = RuleEnable::UpperY,
    .columns = {
        // header, editor, width, attribute, hint, when the attribute is missing, items
        {3122, Numbering, 40},
        {3123, CheckYN, 50, Enable, 3183, orDefault("Y")},
        {3124, Plain, 101, IP_Address, 3184, required},
        {3125, Plain, 45, Port, 3185, required},
        {3126, Plain, 55, Slave_ID, 3186, required},
        {3127, ComboList, 100, Type, 3187, required, modbusWriteTypes()},
        {3128, Plain, 55, Address, 3188, required},
        {3129, Plain, 45, NPoint, 3189, required},
        {3130, Plain, 60, PollTime, 3190, required},
        {3131, CheckYN, 66, OnChange, 3191, required},
        {3132, CheckYN, 56, OnCMD, 3192, orDefault("N")},
        {3133, Plain, 62, MaxError, 3193, required},
        RuleColumn{3134, ComboList, 55, Position, 3194, required}.positions(ModbusArea),
        {3135, ComboList, 55, Bit, 3195, required, startBitItems()},
        {3136, CheckYN, 40, Swap, 3196, orDefault("N")},
        {3201, CheckYN, 80, SwapWord, 3203, orDefault("N")},
        {3137, Plain, 150, Mnemonic, 3197, required},
    }};
// clang-format on

// The message of each check, in their order: Slave ID, Type, Address, NPoint, Poll Time, Max
// Error, Position, Start Bit, too many bytes.
const ModbusRule ReadRule{modbusReadRule(), 3141, 3142, 3143, 3144, 3199, 3146, 3147, 3148, 3149};
// These numbers run without a gap from 3152 to 3160, but the read rule takes its poll time message
// from 3199. One set therefore cannot be derived from the other by adding an offset.
const ModbusRule WriteRule{modbusWriteRule(), 3152, 3153, 3154, 3155, 3156, 3157, 3158, 3159, 3160};

// Each button pair is a caption number and a hint number. The last two buttons have 0 as caption,
// a number with no entry in the text table, and only their hints, 3167 and 3168, are listed there.
const RulePageSetup Page{
    .clientSize = {1150, 337},
    .pageControl = "PageControl1",
    .caption = 3100,
    .description = 3101,
    .buttons = {{{3102, 3163}, {3103, 3164}, {3104, 3165}, {3105, 3166}, {0, 3167}, {0, 3168}}},
    .deleteQuestion = 3161,
    .errorPrefix = 3138,
    .file = &Modbus_File::TCP,
    .grids = {&ReadRules, &WriteRules},
};

// Grids, buttons and checks refer to these texts by number, so a renumbered entry must be changed
// in those places as well. The NPoint and Position messages, such as 3144 and 3147, end after
// "and" with the upper limit left open.
constexpr DefaultText kTexts[] = {
    {3100, "Set Modbus TCP Master Access"},
    {3101, "Set Modbus TCP Master Access"},
    {3102, "OK"},
    {3103, "Cancel"},
    {3104, "Delete Row"},
    {3105, "Insert Row"},
    {3106, "Modbus Read"},
    {3107, "Modbus Write"},
    {3108, "N"},
    {3109, "Enable"},
    {3110, "Slave IP Address"},
    {3111, "Port"},
    {3112, "Slave ID"},
    {3113, "Type"},
    {3114, "Address"},
    {3115, "NPoint"},
    {3116, "Poll Time"},
    {3117, "Max Error"},
    {3118, "Position"},
    {3119, "Start Bit"},
    {3120, "Swap"},
    {3121, "Mnemonic"},
    {3122, "N"},
    {3123, "Enable"},
    {3124, "Slave IP Address"},
    {3125, "Port"},
    {3126, "Slave ID"},
    {3127, "Type"},
    {3128, "Address"},
    {3129, "NPoint"},
    {3130, "Poll Time"},
    {3131, "On Change"},
    {3132, "On CMD"},
    {3133, "Max Error"},
    {3134, "Position"},
    {3135, "Start Bit"},
    {3136, "Swap"},
    {3137, "Mnemonic"},
    {3138, "Error row "},
    {3139, "!! [Modbus Read] Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
    {3140, "!! [Modbus Read] Port must be between 0 and 65535"},
    {3141, "!! [Modbus Read] Slave ID must be between 1 and 247"},
    {3142, "!! [Modbus Read] Type must be Coil Status or Input Status or Holding Register or Input Register"},
    {3143, "!! [Modbus Read] Address must be between 0 and 65535"},
    {3144, "!! [Modbus Read] NPoint must be between 1 and "},
    {3146, "!! [Modbus Read] Max Error must be between 0 and 100000000"},
    {3147, "!! [Modbus Read] Position must be between 0 and "},
    {3148, "!! [Modbus Read] Bit must be between 0 and 7"},
    {3149, "!! [Modbus Read] Too many bytes to save starting from the Position indicate"},
    {3150, "!! [Modbus Write] Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
    {3151, "!! [Modbus Write] Port must be between 0 and 65535"},
    {3152, "!! [Modbus Write] Slave ID must be between 1 and 247"},
    {3153, "!! [Modbus Write] Type must be Coil Status or Holding Register"},
    {3154, "!! [Modbus Write] Address must be between 0 and 65535"},
    {3155, "!! [Modbus Write] NPoint must be between 1 and "},
    {3156, "!! [Modbus Write] Poll Time must be between 0 and 100000000"},
    {3157, "!! [Modbus Write] Max Error must be between 0 and 100000000"},
    {3158, "!! [Modbus Write] Position must be between 0 and "},
    {3159, "!! [Modbus Write] Bit must be between 0 and 7"},
    {3160, "!! [Modbus Write] Too many bytes to read starting from the Position indicate"},
    {3161, "Are you sure to delete the Row number "},
    {3162, "Topic"},
    {3163, "Confirm and save the Modbus Master Set Access List"},
    {3164, "Exit without save the Modbus Master Set Access List"},
    {3165, "Delete the Selected Row in the table"},
    {3166, "Insert a Row in the Table"},
    {3167, "Copy all Fields of the Selected Row"},
    {3168, "Paste the Copied Fields in the Selected Row"},
    {3169, "Enable or Disable the Modbus Rule"},
    {3170, "Insert the IP Address of Modbus TCP Slave"},
    {3171, "Insert the Communication Port for Modbus TCP Slave"},
    {3172, "Insert the Slave ID of Modbus TCP Slave"},
    {3173, "Select the Type of Modbus Register/Status"},
    {3174, "Insert the Address of Modbus Register/Status"},
    {3175, "Insert the Number of Point"},
    {3176, "Insert the Time between two requests, expressed in milliseconds"},
    {3177, "Insert the Max Error to Block the Poll, Zero to Disable it"},
    {3178, "Insert the Index of Internal Data Array"},
    {3179, "Insert the Start Bit to save data, only for Status"},
    {3180, "Enable or Disable the Swap of Data"},
    {3181, "Select the Topic from the List"},
    {3182, "Insert the Description of Modbus Rule"},
    {3183, "Enable or Disable the Modbus Rule"},
    {3184, "Insert the IP Address of Modbus TCP Slave"},
    {3185, "Insert the Communication Port for Modbus TCP Slave"},
    {3186, "Insert the Slave ID of Modbus Slave"},
    {3187, "Select the Type of Modbus Register/Status"},
    {3188, "Insert the Address of Modbus Register/Status"},
    {3189, "Insert the Number of Point"},
    {3190, "Insert the Time between two requests, expressed in milliseconds"},
    {3191, "Enable or Disable the Possibility to Send the Write Modbus Request when Data Change"},
    {3192, "Enable or Disable the Possibility to Send the Write Modbus Request when Arrive a Commnad"},
    {3193, "Insert the Max Error to Block the Poll, Zero to Disable it"},
    {3194, "Insert the Index of Internal Data Array"},
    {3195, "Insert the Start Bit to Read Data, only for Status"},
    {3196, "Enable or Disable the Swap of Data"},
    {3197, "Insert the Description of Modbus Rule"},
    {3199, "!! [Modbus Read] Poll Time must be between 1 and 100000000"},
    {3200, "Swap Word"},
    {3201, "Swap Word"},
    {3202, "Enable or Disable the Swap Word of Data"},
    {3203, "Enable or Disable the Swap Word of Data"},
};

// One part of a dotted address: leading blanks, then decimal digits only, 0 to 255.
bool isAddressPart(QStringView part) {
  // Only blanks in front are skipped. A blank after the digits reaches the digit test below and
  // fails, so " 12" passes and "12 " does not.
  qsizetype i = 0;
  while (i < part.size() && part[i] == u' ') ++i;
  // An empty part, or one made of blanks alone, has no digit and is refused; without this test it
  // would pass as 0.
  if (i == part.size()) return false;
  int value = 0;
  for (; i < part.size(); ++i) {
    if (part[i] < u'0' || part[i] > u'9') return false;
    // For "125" the value goes 1, 12, 125. Leading zeros are accepted, since "007" ends as 7.
    value = value * 10 + (part[i].unicode() - u'0');
    // Leaving inside the loop also prevents overflow: the value is at most 255 before the next
    // digit, so it never exceeds 2559 however long the text is.
    if (value > 255) return false;
  }
  return true;
}
}  // namespace

DefaultTextBlock TFModbus_TCP_Master_Set_Access::defaultTexts() {
  return kTexts;
}

// The base class is built before these members, so its tab() and grid() lookups are available
// here. The members are const pointers and get their values only in this list.
TFModbus_TCP_Master_Set_Access::TFModbus_TCP_Master_Set_Access(QWidget* parent)
    : RulePage(Page, parent),
      PageControl1(pageControl),
      TS_Modbus_Read(tab(ReadRules)),
      TS_Modbus_Write(tab(WriteRules)),
      ACG_Modbus_Read(grid(ReadRules)),
      ACG_Modbus_Write(grid(WriteRules)) {}

void TFModbus_TCP_Master_Set_Access::prepareShow() {
  // Both limits are set anew at each preparation, so a value assigned to them from outside
  // beforehand does not last into the checks.
  NByte_IN = ModbusArea;
  NByte_OUT = ModbusArea;
}

bool TFModbus_TCP_Master_Set_Access::Controllo_dati() {
  // The write rows are checked only after the read rows have passed, because && stops at the first
  // false result.
  return checkRows(ReadRules,
                   [&](RowCheck& r) {
                     // Check_IP_Address returns true for a bad address, so its result is negated
                     // to state what the row must fulfil.
                     r.require(!Check_IP_Address(r.text(IP_Address)), 3139);
                     r.range(Port, 0, 65535, 3140);
                     checkModbusRule(r, ReadRule, NByte_IN);
                   }) &&
         checkRows(WriteRules, [&](RowCheck& r) {
           r.require(!Check_IP_Address(r.text(IP_Address)), 3150);
           r.range(Port, 0, 65535, 3151);
           checkModbusRule(r, WriteRule, NByte_OUT);
         });
}

bool TFModbus_TCP_Master_Set_Access::Check_IP_Address(const QString& text) {
  QStringView rest = text;
  for (int part = 0; part < 3; ++part) {
    const qsizetype dot = rest.indexOf(u'.');
    // Fewer than three dots ends here: in "1.2.3" the third pass finds no dot in "3". The dot is
    // tested first because first() must not be called with -1.
    if (dot < 0 || !isAddressPart(rest.first(dot))) return true;
    rest = rest.sliced(dot + 1);
  }
  // Further dots are caught here as well: "1.2.3.4.5" leaves "4.5", whose dot is not a digit. An
  // empty end, as in "1.2.3.", is refused too.
  return !isAddressPart(rest);  // the fourth part is all that remains
}

int TFModbus_TCP_Master_Set_Access::Get_Index_From_Topic(const QString& topic) const {
  // Gives -1 for a topic that is not in the list. With duplicate names the first position is
  // returned, so a later duplicate's index would not survive loading and saving.
  return int(List_Publish_Topic.indexOf(topic));
}

QString TFModbus_TCP_Master_Set_Access::Get_Topic_From_Index(int index) const {
  // The range is tested before at() is called, because at() requires a valid index. An index
  // outside the list, -1 included, gives an empty name.
  return index >= 0 && index < List_Publish_Topic.size() ? List_Publish_Topic.at(index) : QString();
}
