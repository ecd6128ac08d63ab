/*
 * Presents the OPC UA server variables as an editable table that is described by data: the grid,
 * its columns and the page around it are constants from which RulePage is built. Choosing a type,
 * loading a row and pasting a row all lead to VarSetLength, the first directly and the other two
 * through takeTypeLock, which puts back the cells that must survive it. Columns are looked up by
 * attribute name, and cells are addressed by column first, then row. Controllo_dati, reached
 * through checkRules, tests the positions.
 */
#include "UOPC_UA_Server_Access.h"

#include "UComon.h"

QString File_OPC_UA_Server;
// Hands over the address of File_OPC_UA_Server rather than its text, because the variable is still
// empty while the statics are being initialised.
const PageFile TFOPC_UA_Server_Access::File{"OPC_UA_Server.xml", &File_OPC_UA_Server, "OPC_UA_Server",
                                            "SW_VERSION = 1.001"};

namespace {
using enum platform::CellEditor;

// lengthOf matches these texts letter for letter, so a type added or renamed here needs the same
// spelling there; otherwise its Length cell is neither filled nor locked.
const QStringList Types{"Boolean", "Signed Byte", "Byte",  "Int16",  "UInt16", "Int32",     "UInt32",
                        "Int64",   "UInt64",      "Float", "Double", "String", "ByteString"};
// VarSetLength puts the last entry into an empty R/W cell, so appending another entry here would
// change that default.
const QStringList Accesses{"Read Only", "Read/Write"};

constexpr int PositionEnd = 2000;  // positions 0 to 1999 of the exchange memory

// clang-format off
const RuleGrid Variables{
    .name = "ASG",
    .tab = nullptr,
    .tabCaption = 0,
    .group = {"OPC_UA_Server_Variables"},
    .key = "Type",
    .checks = RuleChecks::PastTheEnd,
    .rows = 251,
    .checkBoxRows = true,
    .headerHints = false,
    .columns = {
        // header, editor, width, attribute, hint, when the attribute is missing, items
        {5814, Numbering, 35},
        {5815, Tick, 50, "Enable"},
        {5816, ComboList, 100, "Type", 0, {}, Types},
        {5817, Plain, 70, "Position"},
        {5818, Plain, 60, "Length"},
        {5819, Plain, 350, "Name"},
        {5829, ComboList, 90, "ReadWrite", 0, {}, Accesses},
        {5820, Plain, 420, "Mnemonic"},
    }};
// clang-format on

const RulePageSetup Page{
    .clientSize = {1200, 337},
    .pageControl = nullptr,
    .caption = 5800,
    .description = 5801,
    .buttons = {{{5802, 5808}, {5803, 5809}, {5804, 5810}, {5805, 5811}, {5806, 5812}, {5807, 5813}}},
    .deleteQuestion = formatted(5828),
    .errorPrefix = 0,
    .file = &TFOPC_UA_Server_Access::File,
    .grids = {&Variables},
};

constexpr DefaultText kTexts[] = {
    {5800, "Definition of OPC UA Server Variables"},
    {5801, "Definition of OPC UA Server Variables"},
    {5802, "OK"},
    {5803, "Cancel"},
    {5804, "Delete Row"},
    {5805, "Insert Row"},
    {5806, "Copy Row"},
    {5807, "Paste Row"},
    {5808, "Confirm and save the SNMP Trap List"},
    {5809, "Exit without save the SNMP Trap List"},
    {5810, "Delete the selected Row in the table"},
    {5811, "Insert a Row in the Table"},
    {5812, "Copy all Fields of the Selected Row"},
    {5813, "Paste the Copied Fields in the Selected Row"},
    {5814, "N"},
    {5815, "Enable"},
    {5816, "Type"},
    {5817, "Position"},
    {5818, "Length"},
    {5819, "Name"},
    {5820, "Mnemonic"},
    {5827, "Error row %d!! Position Must be Between 0 and %d"},
    {5828, "Are you sure to delete the Row number %d"},
    {5829, "R/W"},
};

// The Length cell a type gives: its size and whether it is locked; no size for a text that is
// no type.
struct TypeLength {
  const char* length;
  bool locked;
};
std::optional<TypeLength> lengthOf(const QString& type) {
  struct Sized {
    QStringList types;
    TypeLength length;
  };
  static const Sized sizes[] = {
      {{"Boolean", "Signed Byte", "Byte"}, {"1", true}}, {{"Int16", "UInt16"}, {"2", true}},
      {{"Int32", "UInt32", "Float"}, {"4", true}},       {{"Int64", "UInt64", "Double"}, {"8", true}},
      {{"String", "ByteString"}, {"10", false}},
  };
  for (const Sized& sized : sizes)
    if (sized.types.contains(type)) return sized.length;
  // No size makes VarSetLength leave the text and the lock of the Length cell alone, for example
  // while the Type cell is empty.
  return std::nullopt;
}
}  // namespace

DefaultTextBlock TFOPC_UA_Server_Access::defaultTexts() {
  return kTexts;
}

TFOPC_UA_Server_Access::TFOPC_UA_Server_Access(QWidget* parent)
    : RulePage(Page, parent), ASG(grid(Variables)), VarType(Types), RWType(Accesses) {
  RuleSheet& variables = sheet(Variables);
  const int type = variables.column("Type");
  variables.itemChosen = [this, type](int column, int row, int) {
    // R/W is a pick list too, so the column is tested first; without the test, choosing an access
    // would reset the length typed for a String to 10.
    if (column == type) VarSetLength(ASG->cell(type, row), column, row);
  };
  // A loaded row takes the lock of its type; its Length and R/W stay as the file has them, even
  // when empty.
  variables.rowLoaded = [this](int row, const platform::XmlNode&) {
    takeTypeLock(row, {"Length", "ReadWrite"});
  };
  // A pasted row keeps its Length and takes the lock of its type.
  variables.afterRowButton = [this](RuleSheet::RowButton button, int row) {
    // ReadWrite is not kept here, unlike for a loaded row, so a pasted row with an empty R/W cell
    // gets "Read/Write".
    if (button == RuleSheet::RowButton::Paste) takeTypeLock(row, {"Length"});
  };
}

void TFOPC_UA_Server_Access::VarSetLength(const QString& type, int, int row) {
  const RuleSheet& variables = sheet(Variables);
  if (const std::optional<TypeLength> length = lengthOf(type)) {
    const int cell = variables.column("Length");
    ASG->setCell(cell, row, QString::fromLatin1(length->length));
    // The lock is set in both directions: a row changed from Int16 to String goes from a locked 2
    // to an editable 10, and back again.
    ASG->setCellReadOnly(cell, row, length->locked);
  }
  const int access = variables.column("ReadWrite");
  if (ASG->cell(access, row).isEmpty()) ASG->setCell(access, row, Accesses.last());
}

void TFOPC_UA_Server_Access::takeTypeLock(int row, std::initializer_list<const char*> kept) {
  const RuleSheet& variables = sheet(Variables);
  // The texts are copied before VarSetLength overwrites them. A String loaded with length 32 would
  // otherwise come back as 10.
  std::vector<std::pair<int, QString>> cells;
  for (const char* name : kept) {
    const int column = variables.column(name);
    cells.emplace_back(column, ASG->cell(column, row));
  }
  const int type = variables.column("Type");
  VarSetLength(ASG->cell(type, row), type, row);
  for (const auto& [column, text] : cells) ASG->setCell(column, row, text);
}

bool TFOPC_UA_Server_Access::Controllo_dati() {
  return checkRows(Variables, [](RowCheck& r) {
    // The test and the message share one bound, so 1999 passes, 2000 is refused and the user reads
    // the limit that was applied.
    r.range("Position", 0, PositionEnd - 1, formatted(5827, {PositionEnd - 1}));
  });
}
