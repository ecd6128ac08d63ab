#include "USNMP_Trap_Access.h"

#include "SNMP_Trap_File.h"

#include <QSet>

#include "Messages.h"
#include "OldText.h"
#include "UComon.h"

// The page names the file's groups and attributes through its description.
using namespace SNMP_Trap_File;

namespace {
using enum platform::CellEditor;

constexpr int SnmpArray = 1440;  // bytes of the input and of the output array
constexpr int GridRows = 257;    // 256 variables under the header

const QStringList Communities{"Public", "Private"};
const QStringList Types{"Int", "String"};
const QStringList Conversions{"None",         "Float",      "Float * 10",  "Float * 100",
                              "Float * 1000", "Float / 10", "Float / 100", "Float / 1000",
                              "Int * 10",     "Int * 100",  "Int * 1000"};

// clang-format off
const RuleGrid SNMP_Read{
    .name = "ACG_SNMP_Read",
    .tab = "TS_SNMP_Read",
    .tabCaption = 6208,
    .group = SNMP_Trap_File::Read,
    .key = Community_Name,
    .rows = GridRows,
    .enable = RuleEnable::UpperY,
    .columns = {
        // header, editor, width, attribute, hint, when the attribute is missing, items
        {6216, Numbering, 35},
        {6217, CheckYN, 50, Enable, 6239, orDefault("Y")},
        RuleColumn{6218, ComboEdit, 110, Community_Name, 6240, {}, Communities}.limit(15),
        {6219, ComboList, 60, Type, 6241, {}, Types},
        {6220, CheckYN, 70, On_Change, 6242, orDefault("N")},
        {6221, CheckYN, 60, On_Command, 6243, orDefault("N")},
        {6222, CheckYN, 65, On_Timer, 6244, orDefault("N")},
        {6223, Plain, 80, Time, 6245},
        RuleColumn{6224, ComboList, 60, Position, 6246}.positions(SnmpArray),
        RuleColumn{6225, ComboList, 60, Bit, 6247}.positions(8),
        {6226, Plain, 100, NumBits, 6248},
        RuleColumn{6227, Plain, 110, Description, 6249}.limit(15),
        {6228, Plain, 105, IP_Address, 6250},
        {6281, ComboList, 90, Conversion, 6283, orDefault("None"), Conversions},
        {6229, Plain, 180, Mnemonic, 6251},
    }};

const RuleGrid SNMP_Write{
    .name = "ACG_SNMP_Write",
    .tab = "TS_SNMP_Write",
    .tabCaption = 6209,
    .group = SNMP_Trap_File::Write,
    .key = Community_Name,
    .rows = GridRows,
    .enable = RuleEnable::UpperY,
    .columns = {
        // header, editor, width, attribute, hint, when the attribute is missing, items
        {6230, Numbering, 35},
        {6231, CheckYN, 50, Enable, 6252, orDefault("Y")},
        RuleColumn{6232, ComboEdit, 110, Community_Name, 6253, {}, Communities}.limit(15),
        {6233, ComboList, 60, Type, 6254, {}, Types},
        RuleColumn{6234, ComboList, 60, Position, 6255}.positions(SnmpArray),
        RuleColumn{6235, ComboList, 60, Bit, 6256}.positions(8),
        {6236, Plain, 100, NumBits, 6257},
        RuleColumn{6237, Plain, 110, Description, 6258}.limit(15),
        {6282, ComboList, 90, Conversion, 6284, orDefault("None"), Conversions},
        {6238, Plain, 180, Mnemonic, 6259},
    }};
// clang-format on

const RulePageSetup Page{
    .clientSize = {1256, 337},
    .pageControl = "PageControl1",
    .caption = 6200,
    .description = 6201,
    .buttons = {{{6202, 6210}, {6203, 6211}, {6204, 6212}, {6205, 6213}, {6206, 6214}, {6207, 6215}}},
    .deleteQuestion = 6275,
    .errorPrefix = 6260,
    .file = &SNMP_Trap_File::File,
    .grids = {&SNMP_Read, &SNMP_Write},
};

// The message of each check of one grid, in their order; 0 where the grid has no such check.
struct VariableRule {
  int community, type, time, position, bit, stringBit, intBits, stringBytes, description, ipAddress,
      conversion;
};
constexpr VariableRule ReadRule{6276, 6261, 6262, 6263, 6264, 6265, 6266, 6267, 6277, 6268, 6285};
constexpr VariableRule WriteRule{6278, 6269, 0, 6270, 6271, 6272, 6273, 6274, 6279, 0, 6286};

constexpr int DescriptionsNotAllDifferent = 6280;

constexpr DefaultText kTexts[] = {
    {6200, "Set SNMP Trap Access"},
    {6201, "Set SNMP Trap Access"},
    {6202, "OK"},
    {6203, "Cancel"},
    {6204, "Delete Row"},
    {6205, "Insert Row"},
    {6206, "Copy Row"},
    {6207, "Paste Row"},
    {6208, "SNMP Read"},
    {6209, "SNMP Write"},
    {6210, "Confirm and save the SNMP Trap List"},
    {6211, "Exit without save the SNMP Trap List"},
    {6212, "Delete the selected Row in the table"},
    {6213, "Insert a Row in the Table"},
    {6214, "Copy all Fields of the Selected Row"},
    {6215, "Paste the Copied Fields in the Selected Row"},
    {6216, "N"},
    {6217, "Enable"},
    {6218, "Community Name"},
    {6219, "Type"},
    {6220, "On Change"},
    {6221, "On CMD"},
    {6222, "On Timer"},
    {6223, "Time (ms)"},
    {6224, "Position"},
    {6225, "Start Bit"},
    {6226, "Num Bits/Bytes"},
    {6227, "Description"},
    {6228, "IP Address"},
    {6229, "Mnemonic"},
    {6230, "N"},
    {6231, "Enable"},
    {6232, "Community Name"},
    {6233, "Type"},
    {6234, "Position"},
    {6235, "Start Bit"},
    {6236, "Num Bits/Bytes"},
    {6237, "Description"},
    {6238, "Mnemonic"},
    {6239, "Enable/Disable the Row with the SNMP Trap Request"},
    {6240, "Insert the Community Name for the SNMP Trap (Max 15 characters)"},
    {6241, "Insert the Type of SNMP Trap (Int or String)"},
    {6242, "Enable/Disable the possibility to Send the SNMP Trap when a Data Change Value"},
    {6243, "Enable/Disable the possibility to Send the SNMP Trap when a Command Arrive"},
    {6244, "Enable/Disable the possibility to Send the SNMP Trap cyclically on Timer"},
    {6245, "Insert the Time in Milliseconds between two SNMP Trap"},
    {6246, "Insert the Index of Internal Data Array"},
    {6247, "Insert the Start Bit of Array where to Read the data"},
    {6248, "Insert the Number of Bits of SNMP Trap"},
    {6249, "Insert the Description for the SNMP Trap (Max 15 characters)"},
    {6250, "Insert the IP Address destination of SNMP Trap"},
    {6251, "Insert a Description of SNMP Trap"},
    {6252, "Enable/Disable the Row with the SNMP Trap Request"},
    {6253, "Insert the Community Name for the SNMP Trap (Max 15 characters)"},
    {6254, "Insert the Type of SNMP Trap (Int or String)"},
    {6255, "Insert the Index of Internal Data Array"},
    {6256, "Insert the Start Bit of Array where to Write the data"},
    {6257, "Insert the Number of Bits of SNMP Trap"},
    {6258, "Insert the Description for the SNMP Trap (Max 15 characters)"},
    {6259, "Insert a Description of SNMP Trap"},
    {6260, "Error row "},
    {6261, "!! [SNMP Read] Type must be selected"},
    {6262, "!! [SNMP Read] Time must be between 1 and 1000000000 ms"},
    {6263, "!! [SNMP Read] Position must be selected"},
    {6264, "!! [SNMP Read] Start Bit must be selected"},
    {6265, "!! [SNMP Read] Start Bit must be 0 if Type is String"},
    {6266, "!! [SNMP Read] Num Bits/Bytes must be between 1 and 64 bits"},
    {6267, "!! [SNMP Read] Num Bits/Bytes must be between 1 and 16 bytes"},
    {6268, "!! [SNMP Read] IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
    {6269, "!! [SNMP Write] Type must be selected"},
    {6270, "!! [SNMP Write] Position must be selected"},
    {6271, "!! [SNMP Write] Start Bit must be selected"},
    {6272, "!! [SNMP Write] Start Bit must be 0 if Type is String"},
    {6273, "!! [SNMP Write] Num Bits/Bytes must be between 1 and 64 bits"},
    {6274, "!! [SNMP Write] Num Bits/Bytes must be between 1 and 16 bytes"},
    {6275, "Are you sure to delete the Row number "},
    {6276,
     "!! [SNMP Read] Community Name is not correct (allowed characters are \"a\"..\"z\", \"A\"..\"Z\" "
     "and \"0\"..\"9\")"},
    {6277,
     "!! [SNMP Read] Description is not correct (allowed characters are \"a\"..\"z\", \"A\"..\"Z\" and "
     "\"0\"..\"9\"). First character must be a letter and must be lowercase"},
    {6278,
     "!! [SNMP Write] Community Name is not correct (allowed characters are \"a\"..\"z\", \"A\"..\"Z\" "
     "and \"0\"..\"9\")"},
    {6279,
     "!! [SNMP Write] Descrtiption is not correct (allowed characters are \"a\"..\"z\", \"A\"..\"Z\" and "
     "\"0\"..\"9\"). First character must be a letter and must be lowercase"},
    {6280, "Error!! The Descriptions must be all differents"},
    {6281, "Conversion"},
    {6282, "Conversion"},
    {6283, "Select the Data Conversion from Float to Int"},
    {6284, "Select the Data Conversion from Int to Float"},
    {6285, "!! [SNMP Read] Conversion must be selected"},
    {6286, "!! [SNMP Write] Conversion must be selected"},
};

bool isAsciiLetterOrDigit(QChar c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

bool isIpAddress(const QString& text) {
  QString o1, o2, o3, o4;
  return Parse_IP_Text(text, o1, o2, o3, o4);
}

bool isInt(const QString& type) {
  return platform::asciiUpper(type) == u"INT";
}

// The checks of one enabled variable in their order; its description joins `descriptions`.
void checkVariable(RowCheck& r, const VariableRule& m, QStringList& descriptions) {
  r.require(!TFSNMP_Trap_Access::Check_Error_CommName_Desc(r.text(Community_Name), 0), m.community);
  r.require(!r.trimmed(Type).isEmpty(), m.type);
  if (m.time && platform::asciiUpper(r.text(On_Timer)) == u"Y") r.range(Time, 1, 1000000000, m.time);
  r.require(!r.trimmed(Position).isEmpty(), m.position);
  r.require(!r.trimmed(Bit).isEmpty(), m.bit);
  const bool integer = isInt(r.text(Type));
  r.require(integer || r.trimmed(Bit) == u"0", m.stringBit);
  if (integer)
    r.range(NumBits, 1, 64, m.intBits);
  else
    r.range(NumBits, 1, 16, m.stringBytes);
  r.require(!TFSNMP_Trap_Access::Check_Error_CommName_Desc(r.text(Description), 1), m.description);
  if (r.failed()) return;
  descriptions << r.text(Description);
  if (m.ipAddress) r.require(isIpAddress(r.text(IP_Address)), m.ipAddress);
  r.require(!r.trimmed(Conversion).isEmpty(), m.conversion);
}
}  // namespace

DefaultTextBlock TFSNMP_Trap_Access::defaultTexts() {
  return kTexts;
}

TFSNMP_Trap_Access::TFSNMP_Trap_Access(QWidget* parent)
    : RulePage(Page, parent),
      PageControl1(pageControl),
      TS_SNMP_Read(tab(SNMP_Read)),
      TS_SNMP_Write(tab(SNMP_Write)),
      ACG_SNMP_Read(grid(SNMP_Read)),
      ACG_SNMP_Write(grid(SNMP_Write)) {
  for (const RuleGrid* table : {&SNMP_Read, &SNMP_Write}) {
    RuleSheet& s = sheet(*table);
    s.checkBoxClicked = [&s](int column, int) {
      if (column == s.column(Enable)) Index_Row_Build(s);
    };
    // Rows moved by a row button keep showing their MIB number.
    s.afterRowButton = [&s](RuleSheet::RowButton, int) { Index_Row_Build(s); };
  }
}

void TFSNMP_Trap_Access::prepareShow() {
  NByte_IN = SnmpArray;
  NByte_OUT = SnmpArray;
}

void TFSNMP_Trap_Access::loaded() {
  Index_Row_Build(ACG_SNMP_Read.sheet());
  Index_Row_Build(ACG_SNMP_Write.sheet());
}

bool TFSNMP_Trap_Access::Check_Error_CommName_Desc(const QString& text, int mode) {
  if (text.isEmpty()) return false;
  if (mode == 1 && (text[0] < u'a' || text[0] > u'z')) return true;
  return !std::all_of(text.begin(), text.end(), isAsciiLetterOrDigit);
}

void TFSNMP_Trap_Access::Index_Row_Build(const GridSheet& sheet) {
  platform::ColumnGrid& grid = *sheet.grid();
  platform::ColumnGrid::BulkUpdate bulk(grid);
  const int enable = sheet.column(Enable);
  int number = 0;
  for (int r = 1; r < grid.rowCount(); ++r)
    grid.setCell(0, r,
                 platform::asciiUpper(grid.cell(enable, r)) == u"Y" ? QString::number(++number) : QString());
}

bool TFSNMP_Trap_Access::Controllo_dati() {
  SL_Check_Desc.clear();
  if (!checkRows(SNMP_Read, [&](RowCheck& r) { checkVariable(r, ReadRule, SL_Check_Desc); }) ||
      !checkRows(SNMP_Write, [&](RowCheck& r) { checkVariable(r, WriteRule, SL_Check_Desc); }))
    return false;
  // Each description names its object in the MIB; empty ones count as equal too.
  const QSet<QString> distinct(SL_Check_Desc.begin(), SL_Check_Desc.end());
  if (distinct.size() == SL_Check_Desc.size()) return true;
  platform::showError(Text(DescriptionsNotAllDifferent));
  return false;
}
