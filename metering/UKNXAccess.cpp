/*
 * Describes the KNX rules page as data and supplies the checks for its rows. In_Write ties each
 * grid column to an XML attribute, an editor and its caption and hint numbers, and Page joins that
 * grid to the page's captions and file. The constructor hands Page to RulePage, and the base
 * reaches back through the overrides prepareShow and checkRules. Controllo_dati then runs one
 * lambda over the rows, which reads cells by attribute name and reports a broken rule by its text
 * number in kTexts.
 */
#include "UKNXAccess.h"

#include "OldText.h"
#include "UComon.h"

QString File_KNX_SetAccess;
const PageFile TFKNXAccess::File{"KNX_SetAccess.xml", &File_KNX_SetAccess, "BACnet_to_KNX",
                                 "SW_VERSION = 1.002"};

namespace {
using enum platform::CellEditor;

constexpr int Rules = 1024;
// Feeds both the Position column of In_Write and, through prepareShow, the limits in
// checkDataPlace, so the list and the check stay in step.
constexpr int ExchangeBytes = 1500;

// Shared by the drop-down, the load codec and the check in Controllo_dati. Objects of this file
// are initialised in the order they are defined, so this list and KnownPriority must stay above
// In_Write, which reads them while it is built.
const QStringList Priorities{"System", "Urgent", "Normal", "Low"};

// A priority the page does not know is loaded as "Normal", the one every telegram may carry.
const CellCodec KnownPriority{
    [](const CodecCell&, const std::optional<QString>& text) {
      // The comparison minds case: "low" is unknown and becomes "Normal", as does a missing
      // attribute, which is tested first because an empty optional must not be dereferenced.
      return text && Priorities.contains(*text) ? *text : QStringLiteral("Normal");
    },
    [](const CodecCell& cell) { return cell.sheet.grid()->cell(cell.column, cell.row); },
};

// clang-format off
const RuleGrid In_Write{
    .name = "ACG_KNX_in_Write",
    .tab = nullptr,
    .tabCaption = 0,
    .group = {.element = "KNX_in_Write", .optional = true},
    .key = "Source_Address",
    .rows = Rules + 1,
    .enable = RuleEnable::ExactY,
    .columns = {
        // header, editor, width, attribute, hint, when the attribute is missing, items
        {4514, Numbering, 40},
        {4515, CheckYN, 50, "Enable", 4531, orDefault("Y")},
        {4516, Plain, 70, "Source_Address", 4532},
        {4517, Plain, 80, "Destination_Address", 4533},
        {4518, ComboEdit, 60, "APCI", 4534, {}, {"Read", "Write"}},
        RuleColumn{4519, ComboList, 75, "Priority", 4535, {}, Priorities}.codec(KnownPriority),
        {4520, ComboList, 110, "Format", 4536, orDefault("None"),
         {"None", "Swap16", "Swap32", "Swap All", "Int to Float", "Float to Int", "Float16 to Float32",
          "Float16 to Int"}},
        {4561, Plain, 85, "MultiplicationFactor", 4563},
        {4521, CheckYN, 68, "Extended", 4537},
        {4522, CheckYN, 50, "ReTest", 4538},
        {4523, CheckYN, 52, "On_Command", 4540, orDefault("N")},
        {4524, CheckYN, 71, "On_Change", 4541},
        {4525, CheckYN, 62, "On_Timer", 4542, orDefault("N")},
        {4526, Plain, 67, "Poll_Time", 4543},
        RuleColumn{4527, ComboList, 55, "Position", 4544}.positions(ExchangeBytes),
        {4528, ComboList, 55, "Bit_Mode", 4545, {}, {"No", "0", "1", "2", "3", "4", "5", "6", "7"}},
        {4529, Plain, 55, "Length", 4546},
        {4562, Plain, 96, "TimeOut", 4564, orDefault("0")},
        {4530, Plain, 96, "Mnemonic", 4547},
    }};
// clang-format on

const RulePageSetup Page{
    .clientSize = {1250, 337},
    .pageControl = nullptr,
    .caption = 4500,
    .description = 4501,
    .buttons = {{{4502, 4508}, {4503, 4509}, {4504, 4510}, {4505, 4511}, {4506, 4512}, {4507, 4513}}},
    .deleteQuestion = 4560,
    .errorPrefix = 4548,
    .file = &TFKNXAccess::File,
    .grids = {&In_Write},
};

// In_Write, Page and the checks refer to these numbers, so a number can't change here alone. Texts
// 4556, 4558 and 4559 end open because the checks hand over the limit along with the number.
constexpr DefaultText kTexts[] = {
    {4500, "KNX Set Access"},
    {4501, "KNX Set Access"},
    {4502, "OK"},
    {4503, "Cancel"},
    {4504, "Delete Row"},
    {4505, "Insert Row"},
    {4506, "Copy Row"},
    {4507, "Paste Row"},
    {4508, "Confirm and save the KNX Set Access List"},
    {4509, "Exit without save the KNX Set Access List"},
    {4510, "Delete the Selected Row in the table"},
    {4511, "Insert a Row in the Table"},
    {4512, "Copy all Fields of the Selected Row"},
    {4513, "Paste the Copied Fields in the Selected Row"},
    {4514, "N"},
    {4515, "Enable"},
    {4516, "Source Add"},
    {4517, "Dest/Group"},
    {4518, "APCI"},
    {4519, "Priority"},
    {4520, "Format"},
    {4521, "Extended"},
    {4522, "ReTest"},
    {4523, "OnCMD"},
    {4524, "OnChange"},
    {4525, "OnTimer"},
    {4526, "Poll Time"},
    {4527, "Position"},
    {4528, "Bit Mode"},
    {4529, "Length"},
    {4530, "Mnemonic"},
    {4531, "Enable/Disabel the KNX Rule"},
    {4532, "Insert the Phisical Address of KNX Device"},
    {4533, "Insert the Address of Variable"},
    {4534, "Select the Type of KNX Variable"},
    {4535, "Select the Priority of KNX Message"},
    {4536, "Select the Format of KNX Variable"},
    {4537, "Enable/Disable the Extended of KNX Variable"},
    {4538, "Enable/Disable the ReTest of KNX Variable"},
    {4540, "Enable/Disable the Possibility to Send the KNX Message on Command"},
    {4541, "Enable/Disable the Possibility to Send the KNX Message on Data Change"},
    {4542, "Enable/Disable the Possibility to Send the KNX Message on Timer"},
    {4543, "Insert the Time Expressed in Milliseconds Between Two KNX Messages"},
    {4544, "Insert the Index of Internal Data Array"},
    {4545, "Insert the Start Bit of Data of KNX Message"},
    {4546, "Insert the Length in Bytes of Data of KNX Message"},
    {4547, "Insert a description of the KNX Message"},
    {4548, "Error row "},
    {4549, "!! [KNX in Write] Source Address must be a valid KNX Address (Ex. 1.1.20)"},
    {4550, "!! [KNX in Write] Destination Address must be a valid KNX Address (Ex. 1.1.20)"},
    {4551, "!! [KNX in Write] Destination Address must be a valid KNX Address (Ex. 230.240)"},
    {4552, "!! [KNX in Write] APCI must be between 0 and 1023 or use the value Read or Write"},
    {4553, "!! [KNX in Write] Priority must be System or Urgent or Normal or Low"},
    {4554, "!! [KNX in Write] Format is not correct"},
    {4555, "!! [KNX in Write] Poll Time must be between 1 and 100000000"},
    {4556, "!! [KNX in Write] Position must be between 0 and "},
    {4557, "!! [KNX in Write] Bit Mode must be \"No\" or between 0 and 7"},
    {4558, "!! [KNX in Write] Length must be between 1 and "},
    {4559, "!! [KNX in Write] Position plus Length must be minor or equal to "},
    {4560, "Are you sure to delete the Row number "},
    {4561, "Mul. Factor"},
    {4562, "TimeOut"},
    {4563, "Insert the Multiplication Factor"},
    {4564, "Insert the Data TimeOut in milliseconds"},
    {4565, "!! [KNX in Write] Mul. Factor must be a valid Float"},
    {4566, "!! [KNX in Write] TimeOut must be between 0 and 100000000 milliseconds"},
};

// Zero from Check_KNX_Address counts as valid. The second argument is false here and true for the
// group addresses in checkDestination.
bool isIndividualAddress(const QString& text) {
  return Check_KNX_Address(text, false, true) == 0;
}

// The form of the typed text picks the rule, and with it the message: a group address answers with
// 4551, anything else is held to the individual form with 4550.
void checkDestination(RowCheck& r) {
  const QString destination = r.trimmed("Destination_Address");
  if (Is_KNX_Group_Address(destination))
    r.require(Check_KNX_Address(destination, true, true) == 0, 4551);
  else
    r.require(isIndividualAddress(destination), 4550);
}

// The column takes free text besides its two items, so a service may also be a number. "write"
// passes in any case of letters, while 1024 draws message 4552.
void checkApci(RowCheck& r) {
  const QString apci = platform::asciiUpper(r.text("APCI"));
  if (apci != u"READ" && apci != u"WRITE") r.range("APCI", 0, 1023, 4552);
}

// An empty cell counts as no, and a lower-case "y" as yes.
bool isY(const RowCheck& r, const char* column) {
  return platform::asciiUpper(r.text(column)) == u"Y";
}

// Bit Mode "No" carries whole bytes; a start bit 0 to 7 carries Length bits from that bit.
void checkDataPlace(RowCheck& r, int exchangeBytes) {
  // Positions count from zero, so with 1500 bytes the last one accepted is 1499, which is also the
  // number shown after message 4556.
  r.range("Position", 0, exchangeBytes - 1, {4556, QString::number(exchangeBytes - 1)});
  const bool byteMode = platform::asciiUpper(r.text("Bit_Mode")) == u"NO";
  if (!byteMode) r.range("Bit_Mode", 0, 7, 4557);
  const bool extended = isY(r, "Extended");
  // The bit limits are the byte limits times eight: 14 * 8 = 112, and 255 * 8 = 2040 when Extended
  // is Y.
  const int maxLength = byteMode ? (extended ? 255 : 14) : (extended ? 2040 : 112);
  r.range("Length", 1, maxLength, {4558, QString::number(maxLength)});
  // The sum below needs Position, Bit_Mode and Length to be numbers within range, so it is not
  // attempted for a row that has already failed.
  if (r.failed()) return;
  const int length = r.number("Length");
  // Bits are rounded up to whole bytes from the start bit. Length 4 from bit 6 gives (4 + 6 + 7) /
  // 8 = 2, as it crosses a byte border; length 8 from bit 0 gives 1.
  const int bytes = byteMode ? length : (length + r.number("Bit_Mode") + 7) / 8;
  // Position 1498 with 2 bytes ends exactly at 1500 and passes; 1499 with 2 bytes does not.
  r.require(r.number("Position") + bytes <= exchangeBytes, {4559, QString::number(exchangeBytes)});
}
}  // namespace

DefaultTextBlock TFKNXAccess::defaultTexts() {
  return kTexts;
}

TFKNXAccess::TFKNXAccess(QWidget* parent) : RulePage(Page, parent), ACG_KNX_in_Write(grid(In_Write)) {}

// Puts the limit back before the page is shown, dropping any other value that was stored in the
// public Max_Num_Byte.
void TFKNXAccess::prepareShow() {
  Max_Num_Byte = ExchangeBytes;
}

bool TFKNXAccess::Controllo_dati() {
  // Fetched once for the whole run, so every row's factor is read with the same decimal separator.
  const QChar separator = Get_Decimal_Separator();
  return checkRows(In_Write, [&](RowCheck& r) {
    r.require(isIndividualAddress(r.trimmed("Source_Address")), 4549);
    checkDestination(r);
    checkApci(r);
    r.require(Priorities.contains(r.text("Priority")), 4553);
    r.require(!r.trimmed("Format").isEmpty(), 4554);
    float factor;
    // An empty factor is allowed. Otherwise only the success of the conversion counts; the
    // converted value is not used.
    r.require(r.trimmed("MultiplicationFactor").isEmpty() ||
                  Text_To_Float(r.text("MultiplicationFactor"), separator, factor),
              4565);
    // The poll time matters only to a rule sent on the timer, so other rows may leave it blank or
    // out of range.
    if (isY(r, "On_Timer")) r.range("Poll_Time", 1, 100000000, 4555);
    checkDataPlace(r, Max_Num_Byte);
    // Zero is accepted here, unlike in Poll_Time, and it is also the default In_Write gives when
    // the attribute is missing.
    r.range("TimeOut", 0, 100000000, 4566);
  });
}
