/*
 * Runs one browse of the server in `Server` and lists the variables found, with a read and a write
 * tick for each. Showing the dialog clears the old results and starts a short timer; its single
 * tick does the browse, stores the results in List_Var and fills the table. List_Var and the table
 * stay in step: result i stands in table row i + 1, below the header. The choice lives only in the
 * table's ticks, which the page asks for by result index through isReadTicked and isWriteTicked.
 */
#include "UOPC_UA_Scan_Server.h"

#include "Controls.h"
#include "Messages.h"
#include "TextBindings.h"
#include "UComon.h"

using platform::place;

namespace {
using enum platform::CellEditor;

// The numbers are the link to the rest of the code: the frame's text bindings, the table's headers
// and the messages of Timer_ScanTimer refer to these texts by them.
constexpr DefaultText kTexts[] = {
    {5700, "Scan Server OPC UA"},
    {5701, "Scan Server OPC UA"},
    {5702, "OK"},
    {5703, "Cancel"},
    {5704, "Select All R"},
    {5705, "Clear All R"},
    {5706, "Confirm and save the Variables List of OPC UA Server"},
    {5707, "Exit without save the Variables List of OPC UA Server"},
    {5710, "N"},
    {5711, "Read"},
    {5712, "Display Name"},
    {5713, "Node Type"},
    {5714, "Node Identifier"},
    {5715, "Data Type"},
    {5716, "Name Space Index"},
    {5723, "WAITING FOR SCAN..."},
    {5724, "Write"},
    {5726, "Select All W"},
    {5727, "Clear All W"},
    // A message box is never blank; a language file may still word them otherwise.
    {5730, "Error!! The OPC UA browse library cannot be loaded"},
    {5731, "Error!! The OPC UA browse library lacks the expected functions"},
    {5732, "No variables found: the OPC UA server could not be browsed or has no variables"},
};

// The table gets what the title and the button bar leave of the height: 337 - 56 - 48 = 233.
constexpr int Width = 1035;
constexpr int Height = 337;
constexpr int TitleHeight = 56;
constexpr int ButtonBarHeight = 48;

using enum TextTarget;
// The control names are keys: the text bindings below and the lookups in frameBuilt use the same
// strings, so a button has to be renamed in all of them together.
const FormFrame kFrame{
    "FOPC_UA_Scan_Server",
    {Width, Height},
    {TitleHeight, {12, 6, 400, 20}, {12, 28, 400, 20}},
    {ButtonBarHeight,
     {{"Btn_OK", {12, 10, 100, 28}},
      {"Btn_Cancel", {120, 10, 100, 28}},
      {"Btn_SelectAllRead", {480, 10, 125, 28}, clicked<&TFOPC_UA_Scan_Server::Btn_SelectAllReadClick>},
      {"Btn_ClearAllRead", {615, 10, 125, 28}, clicked<&TFOPC_UA_Scan_Server::Btn_ClearAllReadClick>},
      {"Btn_SelectAllWrite", {750, 10, 125, 28}, clicked<&TFOPC_UA_Scan_Server::Btn_SelectAllWriteClick>},
      {"Btn_ClearAllWrite", {885, 10, 125, 28}, clicked<&TFOPC_UA_Scan_Server::Btn_ClearAllWriteClick>}},
     false},
    {{nullptr, Title, 5700},
     {"L_SW_Desc", Caption, 5701},
     {"Btn_OK", Caption, 5702},
     {"Btn_OK", Hint, 5706},
     {"Btn_Cancel", Caption, 5703},
     {"Btn_Cancel", Hint, 5707},
     {"Btn_SelectAllRead", Caption, 5704},
     {"Btn_SelectAllRead", Hint, 5708},
     {"Btn_ClearAllRead", Caption, 5705},
     {"Btn_ClearAllRead", Hint, 5709},
     {"Btn_SelectAllWrite", Caption, 5726},
     {"Btn_SelectAllWrite", Hint, 5728},
     {"Btn_ClearAllWrite", Caption, 5727},
     {"Btn_ClearAllWrite", Hint, 5729},
     {"LWaiting", Caption, 5723}}};

// Column names of the table. The button handlers in the header pass the same words to tickAll as
// literals, so they must stay equal.
constexpr char Read[] = "Read";
constexpr char Write[] = "Write";

// clang-format off
const RuleGrid Results{
    .name = "ACG_OPC_UA_Scan_Var",
    .tab = nullptr,
    .tabCaption = 0,
    .group = {nullptr},
    .key = "DisplayName",
    .end = RuleEnd::EveryRow,
    .rows = 2,
    .enable = RuleEnable::NoEnable,
    .headerHints = false,
    .columns = {
        // header, editor, width, name
        {5710, Numbering, 40},
        {5711, CheckYN, 50, Read},
        {5724, CheckYN, 50, Write},
        {5712, Plain, 210, "DisplayName"},
        {5713, Plain, 90, "NodeType"},
        {5714, Plain, 300, "NodeID"},
        {5715, Plain, 90, "DataType"},
        {5716, Plain, 120, "NameSpaceIndex"},
        RuleColumn{0, Plain, 80, "Access"}.titled("Read/Write"),
    }};
// clang-format on

const QString Y = QStringLiteral("Y");
const QString N = QStringLiteral("N");

// Level 0 is shown like level 3, as readable and writable, which matches the ticks
// Show_Variables_List sets for it.
QString accessText(uint8_t level) {
  switch (level) {
    case 1:
      return QStringLiteral("Read");
    case 2:
      return QStringLiteral("Write");
    default:
      return QStringLiteral("Read/Write");
  }
}

// A data type the page cannot name would silently become "Boolean": such a result is listed but
// cannot be picked.
bool isKnownType(int32_t dataType) {
  // The range is that of the type codes TOPC_UA_Variable::VarType can name, and has to follow it
  // when types are added.
  return dataType >= 0 && dataType <= 14;
}

}  // namespace

DefaultTextBlock TFOPC_UA_Scan_Server::defaultTexts() {
  return kTexts;
}

TFOPC_UA_Scan_Server::TFOPC_UA_Scan_Server(QWidget* parent)
    : FramedForm(kFrame, parent), results_(std::make_unique<GridSheet>(Results)) {
  Timer_Scan = new platform::Timer(this);
  // The interval gives the dialog time to appear before the browse, which keeps the timer's
  // handler busy until it returns. FormShow switches the timer on.
  Timer_Scan->setInterval(100);
  Timer_Scan->onTimer = [this] { Timer_ScanTimer(); };
}

TFOPC_UA_Scan_Server::~TFOPC_UA_Scan_Server() = default;

void TFOPC_UA_Scan_Server::buildContent() {
  LWaiting = place<QLabel>(P_Title, "LWaiting", QRect(440, 8, 580, 40));
  QFont large = LWaiting->font();
  large.setPointSize(18);
  large.setBold(true);
  LWaiting->setFont(large);
  // Hidden until FormShow knows whether there is a server to browse.
  LWaiting->hide();

  // Show_Variables_List works through this pointer, so it must be set before frameBuilt makes the
  // first call.
  ACG_OPC_UA_Scan_Var = results_->grid();
  results_->tab()->setParent(this);
  results_->tab()->setGeometry(0, TitleHeight, Width, Height - TitleHeight - ButtonBarHeight);
}

void TFOPC_UA_Scan_Server::frameBuilt() {
  Btn_SelectAllRead = frameButton("Btn_SelectAllRead");
  Btn_ClearAllRead = frameButton("Btn_ClearAllRead");
  Btn_SelectAllWrite = frameButton("Btn_SelectAllWrite");
  Btn_ClearAllWrite = frameButton("Btn_ClearAllWrite");
  Show_Variables_List();
}

void TFOPC_UA_Scan_Server::textsApplied() {
  results_->applyTexts();
}

// Every showing starts empty: the results of another server are never offered.
void TFOPC_UA_Scan_Server::FormShow() {
  // The base call has to come first: the controls exist only from the first showing on, and the
  // lines below use the table and the label.
  Form::FormShow();
  List_Var.clear();
  Show_Variables_List();
  // Without an address no browse is started, and the table stays empty with no waiting text.
  LWaiting->setVisible(Server.hasAddress());
  Timer_Scan->setEnabled(Server.hasAddress());
}

void TFOPC_UA_Scan_Server::Timer_ScanTimer() {
  using Outcome = OPC_UA_Browse::Outcome;
  // Switched off before anything else, so that the timer cannot fire again during the browse or
  // while a message is open.
  Timer_Scan->setEnabled(false);
  OPC_UA_Browse browse = Browse_OPC_UA_Server(Server.record());
  // Both failures concern the library itself and end here, with List_Var still empty from
  // FormShow.
  if (browse.outcome == Outcome::NotLoaded) return platform::showError(Text(5730));
  if (browse.outcome == Outcome::MissingExport) return platform::showError(Text(5731));
  List_Var = std::move(browse.results);
  LWaiting->hide();
  Show_Variables_List();
  // An empty list does not tell a server that could not be browsed from one without variables, so
  // the message names both. It comes after the table has been redrawn.
  if (List_Var.empty()) platform::showWarning(Text(5732));
}

void TFOPC_UA_Scan_Server::Show_Variables_List() {
  platform::ColumnGrid& grid = *ACG_OPC_UA_Scan_Var;
  // At least one row is kept below the header: no results give 2 rows in all, three results give
  // 4.
  const int rows = std::max(int(List_Var.size()), 1);
  platform::ColumnGrid::BulkUpdate bulk(grid);
  grid.setRowCount(1);  // no cell of an earlier list stays
  grid.setRowCount(rows + 1);
  grid.numberRows();
  for (int i = 0; i < int(List_Var.size()); ++i) {
    const int r = i + 1;
    const opcua_structure& record = List_Var[i].record;
    const uint8_t access = record.accessLevel;
    // Without a known type both ticks start as "N" and are locked below, so the result can be seen
    // but not chosen.
    const bool known = isKnownType(record.dataType);
    // Bit 1 of the access level means readable and bit 2 writable; 0 is taken as both. Level 1
    // ticks only Read, level 2 only Write, and levels 0 and 3 tick both.
    results_->setCell(Read, r, known && (access == 0 || (access & 1)) ? Y : N);
    results_->setCell(Write, r, known && (access == 0 || (access & 2)) ? Y : N);
    const std::pair<const char*, QString> shown[] = {
        {"DisplayName", List_Var[i].displayName},
        {"NodeType", OPC_UA_Node_Type_To_Text(record.identifierType)},
        {"NodeID", nodeIdText(List_Var[i])},
        {"DataType", OPC_UA_Var_Type_To_Text(record.dataType)},
        {"NameSpaceIndex", QString::number(record.nameSpaceIndex)},
        {"Access", accessText(access)},
    };
    for (const auto& [column, text] : shown) results_->setCell(column, r, text);
    // Only the ticks carry a choice back to the page.
    for (const auto& [column, text] : shown) grid.setCellReadOnly(results_->column(column), r, true);
    // Set for known types too, so that each row's lock follows its own result. tickAll relies on
    // this lock.
    grid.setCellReadOnly(results_->column(Read), r, !known);
    grid.setCellReadOnly(results_->column(Write), r, !known);
  }
}

// Locked cells are skipped, so selecting all cannot pick a result of unknown type. The loop runs
// over the results and not the table rows, which leaves the blank row of an empty list alone.
void TFOPC_UA_Scan_Server::tickAll(const char* column, bool ticked) {
  const int c = results_->column(column);
  for (int i = 0; i < int(List_Var.size()); ++i)
    if (!ACG_OPC_UA_Scan_Var->isCellReadOnly(c, i + 1)) results_->setCell(column, i + 1, ticked ? Y : N);
}

// Reads the cell and not the access level, so changes made by the user count. The index must be
// one of List_Var; 0 is the row below the header.
bool TFOPC_UA_Scan_Server::isReadTicked(int index) const {
  return results_->cell(Read, index + 1) == Y;
}

bool TFOPC_UA_Scan_Server::isWriteTicked(int index) const {
  return results_->cell(Write, index + 1) == Y;
}
