/*
 * Describes the variables page as tables, namely its grid, its buttons and its default texts, and
 * adds the rules a row must meet. The numbers in the grid and page tables are keys into kTexts,
 * and the attribute names tie the columns to the XML file. The constructor hands the description
 * to RulePage, and checkRules leads back to Controllo_dati, which reads the cells by those
 * attribute names. The upper limit for positions comes from NByte_IN, which prepareShow sets.
 */
#include "UIEC61850_Variables.h"

#include "OldText.h"
#include "UComon.h"

QString File_IEC61850_Variables;
const PageFile TFIEC61850_Variables::File{"IEC61850_Variables.xml", &File_IEC61850_Variables,
                                          "IEC61850_Variables", "SW_VERSION = 1.000"};

namespace {
using enum platform::CellEditor;

// Controllo_dati compares the type with the literal "Digital (Bit)", so that item and the
// comparison must change together.
const QStringList Types{"Int", "Float", "Digital (Bit)"};
const QStringList StartBits{"0", "1", "2", "3", "4", "5", "6", "7"};
const QStringList Conversions{"None", "Int to Float", "Float to Int"};
// The column is a ComboEdit, so a number can be typed in place of this one item.
const QStringList Factors{"None"};

// clang-format off
const RuleGrid Variables{
    .name = "ACG",
    .tab = nullptr,
    .tabCaption = 0,
    .group = {nullptr},
    .key = "Name",
    .rows = 51,
    .columns = {
        // header, editor, width, attribute, hint, when the attribute is missing, items
        {5014, Numbering, 35},
        {5015, CheckYN, 50, "Enable", 5022, orDefault("Y")},
        {5016, Plain, 160, "Name", 5023},
        {5017, ComboList, 90, "Type", 5024, {}, Types},
        {5018, Plain, 55, "Length", 5025},
        {5019, CheckYN, 65, "ReadOnly", 5026, orDefault("N")},
        {5020, Plain, 60, "Position", 5027},
        {5032, ComboList, 60, "StartBit", 5035, {}, StartBits},
        {5033, ComboList, 100, "Conversion", 5036, {}, Conversions},
        {5034, ComboEdit, 85, "MultiplicationFactor", 5037, {}, Factors},
        {5042, CheckYN, 45, "Swap", 5044, orDefault("N")},
        {5043, CheckYN, 70, "SwapWord", 5045, orDefault("N")},
        {5021, Plain, 220, "Mnemonic", 5028},
    }};
// clang-format on

const RulePageSetup Page{
    .clientSize = {1155, 337},
    .pageControl = nullptr,
    .caption = 5000,
    .description = 5001,
    .buttons = {{{5002, 5008}, {5003, 5009}, {5004, 5010}, {5005, 5011}, {5006, 5012}, {5007, 5013}}},
    .deleteQuestion = 5031,
    .errorPrefix = 5029,
    .file = &TFIEC61850_Variables::File,
    .grids = {&Variables},
};

// Text 5030 ends in "and " because the check appends the upper limit to it, and 5029 and 5031
// likewise end where a row number follows.
constexpr DefaultText kTexts[] = {
    {5000, "Set Variables Access for IEC61850"},
    {5001, "Set Variables Access for IEC61850"},
    {5002, "OK"},
    {5003, "Cancel"},
    {5004, "Delete Row"},
    {5005, "Insert Row"},
    {5006, "Copy Row"},
    {5007, "Paste Row"},
    {5008, "Confirm and save the Variables List of IEC61850"},
    {5009, "Exit without save the Variables List of IEC61850"},
    {5010, "Delete the Selected Row in the table"},
    {5011, "Insert a Row in the Table"},
    {5012, "Copy all Fields of the Selected Row"},
    {5013, "Paste the Copied Fields in the Selected Row"},
    {5014, "N"},
    {5015, "Enable"},
    {5016, "Name"},
    {5017, "Type"},
    {5018, "Length"},
    {5019, "Read Only"},
    {5020, "Position"},
    {5021, "Mnemonic"},
    {5022, "Enable/Disable the Row with IEC61850 Variable"},
    {5023, "Insert the Name of IEC61850 Variable"},
    {5024, "Select teh Type of IEC61850 Variable (Int or Float)"},
    {5025, "Insert the Length in Byte of IEC61850 Variable (Fixed to 4)"},
    {5026, "Select if the IEC61850 Variable is in Only Read"},
    {5027, "Insert the Index of Internal Data Array"},
    {5028, "Insert the Description of IEC61850 Variable"},
    {5029, "Error row "},
    {5030, "!! Position must be between 0 and "},
    {5031, "Are you sure to delete the Row number "},
    {5032, "Start Bit"},
    {5033, "Conversion"},
    {5034, "Molt. Factor"},
    {5035, "Select the bit to set in the Internal Data Array (Valid only for Digital (Bit))"},
    {5036, "Select the conversion of data"},
    {5037, "Insert the multiplication factor"},
    {5038, "!! Start Bit must be Selected "},
    {5039, "!! Conversion must be Selected "},
    {5040, "!! Molt. Factor must be a valid Float"},
    {5041, "!! Length must be between 1 and 4"},
    {5042, "Swap"},
    {5043, "Swap Word"},
    {5044, "Enable/Disable the possibility to swap the Byte"},
    {5045, "Enable/Disable the possibility to swap the Word"},
};
}  // namespace

DefaultTextBlock TFIEC61850_Variables::defaultTexts() {
  return kTexts;
}

// The base is built from Page before the member ACG, so the grid described by Variables exists
// when it is asked for.
TFIEC61850_Variables::TFIEC61850_Variables(QWidget* parent) : RulePage(Page, parent), ACG(grid(Variables)) {}

bool TFIEC61850_Variables::Controllo_dati() {
  const QChar separator = Get_Decimal_Separator();
  return checkRows(Variables, [&](RowCheck& r) {
    r.range("Length", 1, 4, 5041);
    // The limit appears in the test and again in the message, so both must use the same
    // expression: with 1438 bytes the last position is 1437.
    r.range("Position", 0, NByte_IN - 1, {5030, QString::number(NByte_IN - 1)});
    // A start bit is demanded for bit variables only; for the other types it may stay empty.
    if (r.text("Type") == u"Digital (Bit)") r.require(!r.trimmed("StartBit").isEmpty(), 5038);
    // "None" is a choice of its own here, so an empty cell means that nothing was chosen.
    r.require(!r.trimmed("Conversion").isEmpty(), 5039);
    // Receives the parsed number, which is not used further; only whether the text can be parsed
    // matters.
    float factor = 0;
    const QString& text = r.text("MultiplicationFactor");
    // "None" is accepted in any case and with blanks around it, and is tested first so that the
    // word is not parsed as a number.
    r.require(platform::asciiUpper(platform::trim(text)) == u"NONE" || Text_To_Float(text, separator, factor),
              5040);
  });
}
