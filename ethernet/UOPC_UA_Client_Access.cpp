/*
 * Edits a list of OPC UA servers and, for each server, the variables read from it and written to
 * it. FormShow reads the file into OPC_UA_Server_List, the working copy behind both halves of the
 * page: the server grid above and the two variable tables below. The tables hold one server's
 * variables at a time, that of Ind_Server, and storeTables copies edits back into the list. It has
 * to run before the list is used or changed and before the tables are refilled, because
 * Show_OPC_UA_Var_List overwrites them from the list. Adding, modifying, deleting, scanning and
 * automatic positions work on the list in memory, and Btn_OKClick checks it and writes it to the
 * file.
 */
#include "UOPC_UA_Client_Access.h"

#include <QVBoxLayout>
#include <algorithm>

#include "Messages.h"
#include "OldText.h"
#include "TextBindings.h"
#include "UComon.h"
#include "UOPC_UA_Add_Server.h"
#include "UOPC_UA_Scan_Server.h"

using platform::ColumnGrid;
using platform::place;

namespace {
using enum platform::CellEditor;

// Default wording by text number; the grids, the frame and the checks refer to these numbers. In
// the check messages the first %d is the server, the second the variable and the third, where
// there is one, the highest position allowed.
constexpr DefaultText kTexts[] = {
    {5400, "OCP UA Client Access"},
    {5401, "OCP UA Client Access"},
    {5402, "OPC UA Server List"},
    {5403, "Add"},
    {5404, "Modify"},
    {5405, "Delete"},
    {5406, "Scan"},
    {5407, "Insert a new OPC UA Server"},
    {5408, "Modify an existent OPC UA Server"},
    {5409, "Delete a OPC UA Server"},
    {5410, "Scan the Variables of a OPC UA Server"},
    {5411, "N"},
    {5412, "Enable"},
    {5413, "Server Address"},
    {5414, "Authorization"},
    {5415, "User"},
    {5416, "Password"},
    {5417, "Certificate"},
    {5418, "Private Key"},
    {5419, "Security Type"},
    {5420, "Security Policy"},
    {5421, "Mnemonic"},
    {5422, "Enable/Disable the OPC UA Server"},
    {5423, "URL of OPC UA Server address"},
    {5424, "Authorization of OPC UA Server"},
    {5425, "Username for access to OPC UA Server"},
    {5426, "Password for access to OPC UA Server"},
    {5427, "Certificate of OPC UA Server"},
    {5428, "Private Key of OPC UA Server"},
    {5429, "Security Type of OPC UA Server"},
    {5430, "Security Type of OPC UA Server"},
    {5431, "Description of OPC UA Server"},
    {5432, "OPC UA Variables List"},
    {5433, "OK"},
    {5434, "Cancel"},
    {5435, "Delete Row"},
    {5436, "Insert Row"},
    {5437, "Copy Row"},
    {5438, "Paste Row"},
    {5439, "Confirm and save the OPC UA Servers List"},
    {5440, "Exit without save the OPC UA Servers List"},
    {5445, "N"},
    {5446, "Enable"},
    {5447, "Display Name"},
    {5448, "Node Type"},
    {5449, "Node ID"},
    {5450, "Var Type"},
    {5451, "Name Space Index"},
    {5452, "Time (ms)"},
    {5453, "Position"},
    {5454, "Mnemonic"},
    {5455, "Enable/Disable the OPC UA Variable"},
    {5456, "Insert the Display Name of OPC UA Variable"},
    {5457, "Select the Node Type of OPC UA Variable"},
    {5458, "Insert the Node ID of OPC UA Variable"},
    {5459, "Select the Type of OPC UA Variable"},
    {5460, "Insert the Name Space Index of OPC UA Variable"},
    {5461, "Insert the Time in Milliseconds"},
    {5462, "Insert the Index of Internal Data Array"},
    {5463, "Insert a Description of OPC UA Variable"},
    {5464, "N"},
    {5465, "Enable"},
    {5466, "Display Name"},
    {5467, "Node Type"},
    {5468, "Node ID"},
    {5469, "Var Type"},
    {5470, "Name Space Index"},
    {5471, "On Change"},
    {5472, "On CMD"},
    {5473, "On Timer"},
    {5474, "Time (ms)"},
    {5475, "Position"},
    {5476, "Mnemonic"},
    {5477, "Enable/Disable the OPC UA Variable"},
    {5478, "Insert the Display Name of OPC UA Variable"},
    {5479, "Select the Node Type of OPC UA Variable"},
    {5480, "Insert the Node ID of OPC UA Variable"},
    {5481, "Select the Type of OPC UA Variable"},
    {5482, "Insert the Name Space Index of OPC UA Variable"},
    {5483, "Enable/Disable the Possibility to Write the OPC UA Variable on Command"},
    {5484, "Enable/Disable the Possibility to Write the OPC UA Variable on Data Change"},
    {5485, "Enable/Disable the Possibility to Write the OPC UA Variable on Timer"},
    {5486, "Insert the Time Expressed in Milliseconds Between Two OPC UA Variable Write"},
    {5487, "Insert the Index of Internal Data Array"},
    {5488, "Insert a description of OPC UA Variable"},
    {5489, "Do you really want to delete the selected OPC UA Server?"},
    {5490, "Error!! Select one Server OPC UA before use the Scan operation"},
    {5491, "Do you want to append the new variables in Read?"},
    {5492, "Do you want to append the new variables in Write?"},
    {5493, "Are you sure to delete the Row number "},
    {5494,
     "With this operation all the positions for this Server OPC UA will be overwritten. Do you want to "
     "continue?"},
    {5497, "Error in Server Number %d in Read Variable %d!! Time cannot be empty"},
    {5498, "Error in Server Number %d in Read Variable %d!! Time must be major to 0"},
    {5499, "Error in Server Number %d in Read Variable %d!! Position cannot be empty"},
    {5500, "Error in Server Number %d in Read Variable %d!! Position must be between 0 and %d"},
    {5501, "Error in Server Number %d in Write Variable %d!! Time cannot be empty"},
    {5502, "Error in Server Number %d in Write Variable %d!! Time must be major to 0"},
    {5503, "Error in Server Number %d in Write Variable %d!! Position cannot be empty"},
    {5504, "Error in Server Number %d in Write Variable %d!! Position must be between 0 and %d"},
    // The named columns' headers, hints and checks, so that none of them is blank; a language
    // file may still word them otherwise.
    {5505, "Swap"},
    {5506, "Swap Word"},
    {5507, "Swap the Bytes of the OPC UA Variable"},
    {5508, "Swap the Words of the OPC UA Variable"},
    {5509, "Swap"},
    {5510, "Swap Word"},
    {5511, "Swap the Bytes of the OPC UA Variable"},
    {5512, "Swap the Words of the OPC UA Variable"},
    {5513, "Var/Array"},
    {5514, "Start"},
    {5515, "Length"},
    {5516, "Select Variable or Array"},
    {5517, "Insert the Start of the String or Array"},
    {5518, "Insert the Length of the String or Array"},
    {5519, "Error in Server Number %d in Read Variable %d!! Var/Array cannot be empty"},
    {5520, "Error in Server Number %d in Read Variable %d!! Start must be major or equal to 0"},
    {5521, "Error in Server Number %d in Read Variable %d!! Length must be major or equal to 0"},
    {5522, "Error in Server Number %d in Read Variable %d!! A String or ByteString cannot be an Array"},
    {5523, "Error in Server Number %d in Read Variable %d!! Array Start must be major or equal to 0"},
    {5524, "Error in Server Number %d in Read Variable %d!! Array Length must be major or equal to 0"},
    {5525, "Swap All"},
    {5526, "Swap All the Bytes of the OPC UA Variable"},
    {5527, "Swap All"},
    {5528, "Swap All the Bytes of the OPC UA Variable"},
    {5529, "Start Bit"},
    {5530, "Select the Start Bit of OPC UA Variable"},
    {5531, "Start Bit"},
    {5532, "Select the Start Bit of OPC UA Variable"},
    {5533, "Error in Server Number %d in Read Variable %d!! Start Bit cannot be empty"},
    {5534, "Error in Server Number %d in Read Variable %d!! Start Bit must be between 0 and 7"},
    {5535, "Error in Server Number %d in Write Variable %d!! Start Bit cannot be empty"},
    {5536, "Error in Server Number %d in Write Variable %d!! Start Bit must be between 0 and 7"},
    {5537, "Variables not added, the list holds at most 1024: "},
};

using enum TextTarget;
constexpr int Width = 1150;
constexpr int Height = 660;
constexpr int TitleHeight = 50;
constexpr int Bar = 44;

// The buttons along the bottom from the left, 118 apart.
constexpr QRect barButton(int k) {
  // The step of 118 is the width of 110 plus a gap of 8. The seventh button, k = 6, starts at 8 +
  // 708 = 716 and ends at 826, well inside the page width of 1150. Vertically 8 + 28 + 8 fills the
  // bar height of 44.
  return {8 + 118 * k, 8, 110, 28};
}

using Page = TFOPC_UA_Client_Access;
// The names tie the parts together: frameBuilt looks up the row buttons by the names given here,
// and the text list also names widgets that buildContent creates, such as Btn_Add_Server. Renaming
// one means changing it in both places. Btn_AutoPosition has its caption written here and no entry
// in the text list.
const FormFrame kFrame{
    "FOPC_UA_Client_Access",
    {Width, Height},
    {TitleHeight, {12, 6, 500, 20}, {12, 26, 500, 20}},
    {Bar,
     {{"Btn_OK", barButton(0), clicked<&Page::Btn_OKClick>},
      {"Btn_Cancel", barButton(1), clicked<&Page::Btn_CancelClick>},
      {"Btn_DelRow", barButton(2), clicked<&Page::Btn_DelRowClick>},
      {"Btn_InsRow", barButton(3), clicked<&Page::Btn_InsRowClick>},
      {"Btn_CopyRow", barButton(4), clicked<&Page::Btn_CopyRowClick>},
      {"Btn_PasteRow", barButton(5), clicked<&Page::Btn_PasteRowClick>},
      {"Btn_AutoPosition", barButton(6), clicked<&Page::Btn_AutoPositionClick>, "Auto Pos"}},
     false},
    {{nullptr, Title, 5400},
     {"L_SW_Desc", Caption, 5401},
     {"L_Server_List_Title", Caption, 5402},
     {"Btn_Add_Server", Caption, 5403},
     {"Btn_Add_Server", Hint, 5407},
     {"Btn_Modify_Server", Caption, 5404},
     {"Btn_Modify_Server", Hint, 5408},
     {"Btn_Delete_Server", Caption, 5405},
     {"Btn_Delete_Server", Hint, 5409},
     {"Btn_Scan_Server", Caption, 5406},
     {"Btn_Scan_Server", Hint, 5410},
     {"L_Variables_List_Title", Caption, 5432},
     {"Btn_OK", Caption, 5433},
     {"Btn_OK", Hint, 5439},
     {"Btn_Cancel", Caption, 5434},
     {"Btn_Cancel", Hint, 5440},
     {"Btn_DelRow", Caption, 5435},
     {"Btn_DelRow", Hint, 5441},
     {"Btn_InsRow", Caption, 5436},
     {"Btn_InsRow", Hint, 5442},
     {"Btn_CopyRow", Caption, 5437},
     {"Btn_CopyRow", Hint, 5443},
     {"Btn_PasteRow", Caption, 5438},
     {"Btn_PasteRow", Hint, 5444}}};

const QStringList NodeTypes{"Numeric", "String", "Guid", "ByteString"};
// The spelling matters: GetLenVarType and isTextType look these names up. A type added here also
// needs a length there, or it takes 0 bytes and the variable placed after it gets the same
// position.
const QStringList VarTypes{"Boolean", "Int8",  "UInt8",  "Int16",  "UInt16",   "Int32", "UInt32",    "Int64",
                           "UInt64",  "Float", "Double", "String", "DateTime", "Guid",  "ByteString"};
// readCheck recognises an array by the second word, so changing it here means changing it there
// too.
const QStringList VarArrays{"Variable", "Array"};
const QStringList StartBits{"0", "1", "2", "3", "4", "5", "6", "7"};

// The most variables a table shows. The grids ask for one row more, for the header, so row r holds
// the variable with index r - 1.
constexpr int VariableRows = 1024;

// clang-format off
const RuleGrid Servers{
    .name = "ACG_OPC_UA_Server",
    .tab = nullptr,
    .tabCaption = 0,
    .group = {nullptr},
    .key = "ServerAddress",
    .end = RuleEnd::EveryRow,
    .rows = 2,
    .enable = RuleEnable::NoEnable,
    .columns = {
        // header, editor, width, name, hint
        {5411, Numbering, 30},
        {5412, CheckYN, 50, "Enable", 5422},
        {5413, Plain, 200, "ServerAddress", 5423},
        {5414, Plain, 140, "Authorization", 5424},
        {5415, Plain, 90, "UserName", 5425},
        {5416, Masked, 80, "Password", 5426},
        {5417, Plain, 110, "Certificate", 5427},
        {5418, Masked, 80, "PrivateKey", 5428},
        {5419, Plain, 110, "SecurityType", 5429},
        {5420, Plain, 150, "SecurityPolicy", 5430},
        {5421, Plain, 100, "Mnemonic", 5431},
    }};

// The rows end at the first Display Name that holds no character at all.
const RuleGrid Read_Variables{
    .name = "ACG_OPC_UA_Var_R",
    .tab = "TS_OPC_UA_Var_Read",
    .tabCaption = 0,
    .group = {nullptr},
    .key = "DisplayName",
    .end = RuleEnd::FirstEmptyKey,
    .rows = VariableRows + 1,
    .columns = {
        {5445, Numbering, 36},
        {5446, CheckYN, 50, "Enable", 5455},
        {5447, Plain, 150, "DisplayName", 5456},
        {5448, ComboList, 85, "NodeType", 5457, {}, NodeTypes},
        {5449, Plain, 150, "NodeID", 5458},
        {5450, ComboList, 85, "VarType", 5459, {}, VarTypes},
        {5451, Plain, 100, "NameSpaceIndex", 5460},
        {5513, ComboList, 70, "VarArray", 5516, {}, VarArrays},
        {5514, Plain, 50, "Start", 5517},
        {5515, Plain, 50, "Length", 5518},
        {5452, Plain, 70, "Time", 5461},
        {5453, Plain, 60, "Position", 5462},
        {5529, ComboList, 55, "StartBit", 5530, {}, StartBits},
        {5505, CheckYN, 45, "Swap", 5507},
        {5506, CheckYN, 75, "Swap_Word", 5508},
        {5525, CheckYN, 65, "Swap_All", 5526},
        {5454, Plain, 150, "Mnemonic", 5463},
    }};

// Differs from the read table in having OnChange, OnCMD and OnTimer where that one has VarArray,
// Start and Length. The column names are the keys by which Show_OPC_UA_Var_List fills the cells
// and storeSheet reads them, so all three have to agree.
const RuleGrid Write_Variables{
    .name = "ACG_OPC_UA_Var_W",
    .tab = "TS_OPC_UA_Var_Write",
    .tabCaption = 0,
    .group = {nullptr},
    .key = "DisplayName",
    .end = RuleEnd::FirstEmptyKey,
    .rows = VariableRows + 1,
    .columns = {
        {5464, Numbering, 36},
        {5465, CheckYN, 50, "Enable", 5477},
        {5466, Plain, 150, "DisplayName", 5478},
        {5467, ComboList, 85, "NodeType", 5479, {}, NodeTypes},
        {5468, Plain, 150, "NodeID", 5480},
        {5469, ComboList, 85, "VarType", 5481, {}, VarTypes},
        {5470, Plain, 100, "NameSpaceIndex", 5482},
        {5471, CheckYN, 70, "OnChange", 5484},
        {5472, CheckYN, 60, "OnCMD", 5483},
        {5473, CheckYN, 65, "OnTimer", 5485},
        {5474, Plain, 70, "Time", 5486},
        {5475, Plain, 60, "Position", 5487},
        {5531, ComboList, 55, "StartBit", 5532, {}, StartBits},
        {5509, CheckYN, 45, "Swap", 5511},
        {5510, CheckYN, 75, "Swap_Word", 5512},
        {5527, CheckYN, 65, "Swap_All", 5528},
        {5476, Plain, 150, "Mnemonic", 5488},
    }};
// clang-format on

const RowMessage DeleteRowQuestion{5493};

// The text of a ticked cell. Reading back compares with exactly this, so an empty cell or any
// other text counts as off.
const QString Y = QStringLiteral("Y");
const QString N = QStringLiteral("N");

QString yn(bool on) {
  return on ? Y : N;
}

// Blanks alone count as empty, so a Position of two spaces is reported as empty and not as out of
// range.
bool isBlank(const QString& text) {
  return platform::trim(text).isEmpty();
}

// The fallback stands in for text that gives no number. The checks pass -1, which lies below each
// lower limit and so fails; endOf and storeSheet pass 0, so such text counts as zero there.
int numberOr(const QString& text, int fallback) {
  return platform::toIntOr(text, fallback);
}

// For these types readCheck wants Start and Length even when the variable is not an array, and
// refuses them as arrays. The comparison is exact, unlike the one in GetLenVarType, which ignores
// case.
bool isTextType(const QString& type) {
  return type == u"String" || type == u"ByteString";
}

}  // namespace

// Gives the bytes a variable of the type takes up when positions are worked out. The type name
// alone decides: String and ByteString count as 20 whatever the Length column says. Case is
// ignored, and an unknown or empty name gives 0.
int GetLenVarType(const QString& type) {
  static const std::pair<const char*, int> Lengths[] = {
      {"Boolean", 1}, {"Int8", 1},     {"UInt8", 1}, {"Int16", 2},   {"UInt16", 2},
      {"Int32", 4},   {"UInt32", 4},   {"Float", 4}, {"Int64", 8},   {"UInt64", 8},
      {"Double", 8},  {"DateTime", 8}, {"Guid", 16}, {"String", 20}, {"ByteString", 20},
  };
  for (const auto& [name, bytes] : Lengths)
    if (platform::sameTextAscii(type, QLatin1StringView(name))) return bytes;
  return 0;
}

DefaultTextBlock TFOPC_UA_Client_Access::defaultTexts() {
  return kTexts;
}

// The three sheets belong to the form and are made before any of its content, because buildContent
// takes its grids and tabs from them.
TFOPC_UA_Client_Access::TFOPC_UA_Client_Access(QWidget* parent)
    : FramedForm(kFrame, parent, platform::FormKind::Page),
      servers_(std::make_unique<GridSheet>(Servers, false)),
      read_(std::make_unique<GridSheet>(Read_Variables)),
      write_(std::make_unique<GridSheet>(Write_Variables)) {}

TFOPC_UA_Client_Access::~TFOPC_UA_Client_Access() = default;

// Builds the server list above and the variable tabs below, and connects the signals last.
// QTabWidget reports a change of the current tab when its first tab is added, and with this order
// that does not reach storeTables while the page is half built.
void TFOPC_UA_Client_Access::buildContent() {
  Splitter = place<QSplitter>(this, "Splitter", QRect(0, TitleHeight, Width, Height - TitleHeight - Bar),
                              Qt::Vertical);
  // Created without a parent because Splitter->addWidget takes it over further down; the same goes
  // for the lower half.
  auto* upper = new QWidget;
  auto* upperLayout = new QVBoxLayout(upper);
  L_Server_List_Title = place<QLabel>(upper, "L_Server_List_Title", {});
  upperLayout->addWidget(L_Server_List_Title);
  ACG_OPC_UA_Server = servers_->grid();
  // A server is chosen as a whole row and one at a time, as the actions below work on a single
  // server, the one of the current row.
  ACG_OPC_UA_Server->setSelectionBehavior(QAbstractItemView::SelectRows);
  ACG_OPC_UA_Server->setSelectionMode(QAbstractItemView::SingleSelection);
  upperLayout->addWidget(servers_->tab(), 1);
  auto* serverBar = new QWidget(upper);
  auto* serverButtons = new QHBoxLayout(serverBar);
  serverButtons->setContentsMargins(0, 0, 0, 0);
  // Holds the addresses of the member pointers, since the buttons do not exist until the loop
  // creates them. The handlers table further down can hold the pointers themselves, but has to
  // come after this loop.
  const std::pair<QPushButton**, const char*> serverButtonNames[] = {
      {&Btn_Add_Server, "Btn_Add_Server"},
      {&Btn_Modify_Server, "Btn_Modify_Server"},
      {&Btn_Delete_Server, "Btn_Delete_Server"},
      {&Btn_Scan_Server, "Btn_Scan_Server"}};
  // In a QDialog, Enter presses an auto-default button. Switching that off keeps a stray Enter
  // from starting an action such as Delete.
  for (const auto& [button, name] : serverButtonNames) {
    *button = place<QPushButton>(serverBar, name, {});
    (*button)->setAutoDefault(false);
    serverButtons->addWidget(*button);
  }
  serverButtons->addStretch();
  upperLayout->addWidget(serverBar);
  Splitter->addWidget(upper);

  auto* lower = new QWidget;
  auto* lowerLayout = new QVBoxLayout(lower);
  L_Variables_List_Title = place<QLabel>(lower, "L_Variables_List_Title", {});
  lowerLayout->addWidget(L_Variables_List_Title);
  PC_OPC_UA_Vars = place<QTabWidget>(lower, "PC_OPC_UA_Vars", {});
  TS_OPC_UA_Var_Read = read_->tab();
  TS_OPC_UA_Var_Write = write_->tab();
  ACG_OPC_UA_Var_R = read_->grid();
  ACG_OPC_UA_Var_W = write_->grid();
  PC_OPC_UA_Vars->addTab(TS_OPC_UA_Var_Read, QStringLiteral("Variables in Read"));
  PC_OPC_UA_Vars->addTab(TS_OPC_UA_Var_Write, QStringLiteral("Variables in Write"));
  lowerLayout->addWidget(PC_OPC_UA_Vars, 1);
  Splitter->addWidget(lower);
  // Adds up to the splitter's height: 660 less 50 for the title and 44 for the bar is 566, shared
  // as 200 and 366.
  Splitter->setSizes({200, 366});

  const std::pair<QPushButton*, void (TFOPC_UA_Client_Access::*)()> handlers[] = {
      {Btn_Add_Server, &TFOPC_UA_Client_Access::Add_Server},
      {Btn_Modify_Server, &TFOPC_UA_Client_Access::Modify_Server},
      {Btn_Delete_Server, &TFOPC_UA_Client_Access::Delete_Server},
      {Btn_Scan_Server, &TFOPC_UA_Client_Access::Scan_Server},
  };
  for (const auto& [button, handler] : handlers) connect(button, &QPushButton::clicked, this, handler);

  // The tables are stored before the other tab is shown, and before another server is chosen.
  connect(PC_OPC_UA_Vars, &QTabWidget::currentChanged, this, [this] { storeTables(); });
  // The row change is used instead of a click, so moving with the keyboard switches servers as
  // well. While filling_ is set the code itself is moving the row, and reacting would reload the
  // tables in the middle of a refill.
  connect(ACG_OPC_UA_Server->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            if (!filling_) ACG_OPC_UA_ServerClickCell(current.column(), current.row());
          });
  // A double click modifies or adds, depending on the row.
  servers_->doubleClicked = [this](int column, int row) { ACG_OPC_UA_ServerDblClickCell(column, row); };
  for (ColumnGrid* grid : {ACG_OPC_UA_Var_R, ACG_OPC_UA_Var_W})
    connect(grid->model(), &QAbstractItemModel::dataChanged, this, [this] {
      // The model also reports cells that the code fills in, so only changes made outside a fill
      // count as edits. Without this test, merely showing a server would mark it as edited.
      if (!filling_) tablesEdited_ = true;
    });
  // Both sheets share one handler, which tells them apart through shownSheet, since the row
  // buttons act on the tab in front. Copy changes no row, so it has nothing to store; the other
  // buttons go on to storeTables.
  read_->afterRowButton = write_->afterRowButton = [this](GridSheet::RowButton button, int) {
    if (button == GridSheet::RowButton::Copy) {
      // A row copied from one table pastes only into the same table.
      (&shownSheet() == read_.get() ? write_ : read_)->setCopied(false);
      return;
    }
    storeTables();
  };
}

// The frame creates the bar's buttons from kFrame, so their pointers can be fetched only once it
// is built.
void TFOPC_UA_Client_Access::frameBuilt() {
  Btn_DelRow = frameButton("Btn_DelRow");
  Btn_InsRow = frameButton("Btn_InsRow");
  Btn_CopyRow = frameButton("Btn_CopyRow");
  Btn_PasteRow = frameButton("Btn_PasteRow");
  Btn_AutoPosition = frameButton("Btn_AutoPosition");
}

// The column headers and hints have their text numbers in the RuleGrid tables and not in kFrame's
// list, so each sheet has to be told separately.
void TFOPC_UA_Client_Access::textsApplied() {
  for (GridSheet* sheet : {servers_.get(), read_.get(), write_.get()}) sheet->applyTexts();
}

// --- showing ----------------------------------------------------------------------------------

void TFOPC_UA_Client_Access::FormShow() {
  Form::FormShow();
  PC_OPC_UA_Vars->setCurrentIndex(0);
  for (GridSheet* sheet : {servers_.get(), read_.get(), write_.get()}) sheet->prepare();
  OPC_UA_Server_List.clear();
  // No server owns the tables yet. storeTables returns at once on -1, so edits left from an
  // earlier showing cannot end up in the list about to be read.
  Ind_Server = -1;
  // A file that cannot be read whole is not opened: a save would replace what was not read.
  platform::Result<TOPC_UA_Server_List> read = Read_OPC_UA_Client(File_OPC_UA_Client);
  if (!read) {
    platform::showError(*read.error());
    return closeWith(platform::ModalResult::Cancel);
  }
  // From here on the list in memory is what the page works with; the file is not touched again
  // until OK.
  OPC_UA_Server_List = std::move(*read);
  // True if a list is longer than its table: 1024 variables still fit, 1025 do not. The warning
  // waits until the page is filled, so the user sees the server list behind it.
  const bool beyondTables =
      std::any_of(OPC_UA_Server_List.begin(), OPC_UA_Server_List.end(), [](const TOPC_UA_Server& s) {
        return s.Var_List_R.size() > VariableRows || s.Var_List_W.size() > VariableRows;
      });
  Show_OPC_UA_Server_List();
  // Needed because the list keeps the row that was current before, which may come from an earlier
  // showing. With no servers, row 1 is the blank row and selectedServer gives -1.
  selectServerRow(1);
  Show_OPC_UA_Var_List();
  if (beyondTables) platform::showWarning(Text(1123));
}

// Rebuilds the grid from the list and keeps the current row where it can. It leaves the variable
// tables alone, so a caller that may have changed which server is selected has to refresh them
// afterwards, as showServers does.
void TFOPC_UA_Client_Access::Show_OPC_UA_Server_List() {
  ColumnGrid& grid = *ACG_OPC_UA_Server;
  // Taken before the rows are cut down, which would lose it. The lower limit of 1 covers both no
  // current row and the header row.
  const int row = std::max(grid.currentRow(), 1);
  filling_ = true;
  {
    // The inner block ends the bulk update before the row is selected again.
    ColumnGrid::BulkUpdate bulk(grid);
    grid.setRowCount(1);  // no cell of a deleted server stays
    // Keeps at least one row under the header: an empty list gives max(0, 1) + 1 = 2 rows. A
    // double click on that blank row opens the dialog for a new server.
    grid.setRowCount(std::max(int(OPC_UA_Server_List.size()), 1) + 1);
    // Numbers the blank row of an empty list; otherwise the loop writes the same cell again.
    grid.setCell(0, 1, QStringLiteral("1"));
    for (int i = 0; i < int(OPC_UA_Server_List.size()); ++i) {
      const TOPC_UA_Server& s = OPC_UA_Server_List[i];
      const int r = i + 1;
      grid.setCell(0, r, QString::number(r));
      const std::pair<const char*, QString> cells[] = {{"Enable", yn(s.Enable)},
                                                       {"ServerAddress", s.ServerAddress},
                                                       {"Authorization", s.Authorization},
                                                       {"UserName", s.UserName},
                                                       {"Password", s.Password},
                                                       {"Certificate", s.Certificate},
                                                       {"PrivateKey", s.PrivateKey},
                                                       {"SecurityType", s.SecurityType},
                                                       {"SecurityPolicy", s.SecurityPolicy},
                                                       {"Mnemonic", s.Mnemonic}};
      for (const auto& [column, text] : cells) servers_->setCell(column, r, text);
    }
    // Servers are changed through the dialog, so these cells only display, and nothing has to be
    // read back from them.
    for (int r = 1; r < grid.rowCount(); ++r)
      for (int c = 1; c < grid.columnCount(); ++c) grid.setCellReadOnly(c, r, true);
  }
  // The limit matters after a deletion. With the last of three servers deleted, row was 3 and two
  // servers leave 3 rows in all, so min(3, 2) selects row 2, now the last server.
  selectServerRow(std::min(row, grid.rowCount() - 1));
  filling_ = false;
}

void TFOPC_UA_Client_Access::selectServerRow(int row) {
  // Puts the previous value back instead of clearing the flag, because Show_OPC_UA_Server_List
  // calls this in the middle of its own fill. The row-change handler stays silent here, so the
  // caller has to show the variables itself.
  const bool filling = std::exchange(filling_, true);
  // Both calls are needed: selectedServer goes by the current cell, while selectRow marks the
  // whole row for the user.
  ACG_OPC_UA_Server->setCurrentCell(servers_->column("Enable"), row);
  ACG_OPC_UA_Server->selectRow(row);
  filling_ = filling;
}

// Turns the grid row into a list index: with three servers, row 3 gives 2. The header, no row at
// all and the blank row of an empty list give -1, which callers have to test before indexing.
int TFOPC_UA_Client_Access::selectedServer() const {
  const int index = ACG_OPC_UA_Server->currentRow() - 1;
  return index >= 0 && index < int(OPC_UA_Server_List.size()) ? index : -1;
}

void TFOPC_UA_Client_Access::Erase_OPC_UA_Var_R_List() {
  read_->clear();
}

void TFOPC_UA_Client_Access::Erase_OPC_UA_Var_W_List() {
  write_->clear();
}

// Refills both tables from the selected server and makes it the owner of what they show. Cell
// contents not yet stored are lost, so storeTables has to run first. With no server selected both
// tables stay empty.
void TFOPC_UA_Client_Access::Show_OPC_UA_Var_List() {
  filling_ = true;
  Erase_OPC_UA_Var_R_List();
  Erase_OPC_UA_Var_W_List();
  // Remembers whose variables the tables hold. When another row is chosen, the grid is already on
  // the new server while this still names the old one, and that is how storeTables finds the right
  // target.
  Ind_Server = selectedServer();
  if (Ind_Server >= 0) {
    const TOPC_UA_Server& server = OPC_UA_Server_List[Ind_Server];
    // Both tables go through one loop, as most of their columns agree; the read flag selects the
    // three columns that differ.
    for (auto [sheet, list] :
         {std::pair{read_.get(), &server.Var_List_R}, {write_.get(), &server.Var_List_W}}) {
      const bool read = sheet == read_.get();
      ColumnGrid::BulkUpdate bulk(*sheet->grid());
      // Variables beyond the table are not shown but stay in the list; storeSheet decides what
      // becomes of them.
      const int rows = std::min(int(list->size()), VariableRows);
      for (int r = 1; r <= rows; ++r) {
        const TOPC_UA_Variable& v = (*list)[r - 1];
        sheet->setCell("Enable", r, yn(v.Enable));
        sheet->setCell("DisplayName", r, v.DispalyName);
        sheet->setCell("NodeType", r, v.NodeType());
        sheet->setCell("NodeID", r, v.NodeID());
        sheet->setCell("VarType", r, v.VarType());
        sheet->setCell("NameSpaceIndex", r, QString::number(v.nameSpaceIndex));
        if (read) {
          sheet->setCell("VarArray", r, v.VarArray);
          sheet->setCell("Start", r, v.Start);
          sheet->setCell("Length", r, v.Len);
        } else {
          sheet->setCell("OnChange", r, v.OnChange);
          sheet->setCell("OnCMD", r, v.OnCMD);
          sheet->setCell("OnTimer", r, v.OnTimer);
        }
        sheet->setCell("Time", r, v.Time);
        sheet->setCell("Position", r, v.Position);
        sheet->setCell("StartBit", r, v.StartBit);
        sheet->setCell("Swap", r, yn(v.Swap));
        sheet->setCell("Swap_Word", r, yn(v.Swap_Word));
        sheet->setCell("Swap_All", r, yn(v.Swap_All));
        sheet->setCell("Mnemonic", r, v.Mnemonic);
      }
    }
  }
  // The tables now match the list, so there is nothing to store until the user changes a cell.
  tablesEdited_ = false;
  filling_ = false;
}

// --- storing ----------------------------------------------------------------------------------

namespace {
// The variables of the table's rows up to the first empty Display Name. A list longer than the
// table keeps its variables beyond it when the table is full.
void storeSheet(const GridSheet& sheet, std::vector<TOPC_UA_Variable>& list, bool read) {
  // Collected separately and swapped in at the end, because the old list is still needed for the
  // variables beyond the table. A gap ends the collection: with names in rows 1, 2 and 4 and none
  // in row 3, two variables are stored and row 4 is dropped.
  std::vector<TOPC_UA_Variable> stored;
  const std::vector<int> rows = sheet.ruleRows();
  for (int r : rows) {
    TOPC_UA_Variable v;
    v.Enable = sheet.cell("Enable", r) == Y;
    v.DispalyName = sheet.cell("DisplayName", r);
    v.setNodeType(sheet.cell("NodeType", r));
    v.setNodeID(sheet.cell("NodeID", r));
    v.setVarType(sheet.cell("VarType", r));
    // Kept as 16 bits: 65535 is the largest index stored as typed, 65537 becomes 1, and text that
    // gives no number becomes 0.
    v.nameSpaceIndex = uint16_t(numberOr(sheet.cell("NameSpaceIndex", r), 0));
    if (read) {
      // The read table has no such columns, so the three are set to off instead of being left
      // without a value.
      v.OnChange = v.OnCMD = v.OnTimer = N;
      v.VarArray = sheet.cell("VarArray", r);
      v.Start = sheet.cell("Start", r);
      v.Len = sheet.cell("Length", r);
    } else {
      v.OnChange = sheet.cell("OnChange", r);
      v.OnCMD = sheet.cell("OnCMD", r);
      v.OnTimer = sheet.cell("OnTimer", r);
    }
    v.Time = sheet.cell("Time", r);
    v.Position = sheet.cell("Position", r);
    v.StartBit = sheet.cell("StartBit", r);
    v.Swap = sheet.cell("Swap", r) == Y;
    v.Swap_Word = sheet.cell("Swap_Word", r) == Y;
    v.Swap_All = sheet.cell("Swap_All", r) == Y;
    v.Mnemonic = sheet.cell("Mnemonic", r);
    stored.push_back(std::move(v));
  }
  // With 1100 variables in the list and all 1024 rows in use, the last 76 are carried over
  // unchanged. With only 1023 rows in use, the new list is just those 1023.
  if (int(rows.size()) == VariableRows && list.size() > size_t(VariableRows))
    stored.insert(stored.end(), list.begin() + VariableRows, list.end());
  list = std::move(stored);
}
}  // namespace

void TFOPC_UA_Client_Access::Save_Variable_in_Read(TOPC_UA_Server& server) const {
  storeSheet(*read_, server.Var_List_R, true);
}

void TFOPC_UA_Client_Access::Save_Variable_in_Write(TOPC_UA_Server& server) const {
  storeSheet(*write_, server.Var_List_W, false);
}

// Writes to the server the tables were filled from, not to the one now selected. It does nothing
// without edits or an owner, so it can be called freely before any action. Both tables are stored
// together, as a single flag covers them.
void TFOPC_UA_Client_Access::storeTables() {
  if (!tablesEdited_ || Ind_Server < 0 || Ind_Server >= int(OPC_UA_Server_List.size())) return;
  Save_Variable_in_Read(OPC_UA_Server_List[Ind_Server]);
  Save_Variable_in_Write(OPC_UA_Server_List[Ind_Server]);
  tablesEdited_ = false;
}

// The order matters: the server grid settles the current row first, and the variable tables then
// take their server from it.
void TFOPC_UA_Client_Access::showServers() {
  Show_OPC_UA_Server_List();
  Show_OPC_UA_Var_List();
}

// Runs when the current row has already moved. storeTables comes first, while Ind_Server still
// names the previous server; refilling first would discard that server's edits.
void TFOPC_UA_Client_Access::ACG_OPC_UA_ServerClickCell(int, int row) {
  if (row < 1) return;
  storeTables();
  Show_OPC_UA_Var_List();
}

// The header stands for the selected server, so a double click there modifies it too. With an
// empty list row 1 is beyond the size of 0, so it adds a server.
void TFOPC_UA_Client_Access::ACG_OPC_UA_ServerDblClickCell(int, int row) {
  if (row == 0 || (row >= 1 && row <= int(OPC_UA_Server_List.size())))
    Modify_Server();
  else
    Add_Server();
}

// --- servers ----------------------------------------------------------------------------------

namespace {
// Overwrites each field from the dialog except, in one case, the key. The three combo boxes are
// stored as text, converted from their index, and serverToFields converts them back, so the two
// functions have to stay in step.
void fieldsToServer(const TFOPC_UA_Add_Server& dialog, TOPC_UA_Server& server) {
  server.Enable = dialog.CB_OPC_UA_Server_Enable->isChecked();
  server.ServerAddress = dialog.E_Server_Add->text();
  server.Authorization = OPC_UA_Auth_To_Text(dialog.CB_Auth->currentIndex());
  server.UserName = dialog.E_User->text();
  server.Password = dialog.E_Pass->text();
  server.Certificate = dialog.RE_Certificate->toPlainText();
  // The dialog never shows a stored key: an empty box keeps it.
  const QString key = dialog.RE_Priv_Key->toPlainText();
  // With a key stored and the box left empty, the old key stays; with none stored, the empty text
  // is taken. Typed text replaces the key in either case.
  if (!key.isEmpty() || !dialog.keyStored()) server.PrivateKey = key;
  server.SecurityType = OPC_UA_Security_Type_To_Text(dialog.CB_Sec_Type->currentIndex());
  server.SecurityPolicy = OPC_UA_Security_Policy_To_Text(dialog.CB_Sec_Policy->currentIndex());
  server.Mnemonic = dialog.E_Mnemonic->text();
}

void serverToFields(const TOPC_UA_Server& server, TFOPC_UA_Add_Server& dialog) {
  dialog.CB_OPC_UA_Server_Enable->setChecked(server.Enable);
  dialog.E_Server_Add->setText(server.ServerAddress);
  dialog.CB_Auth->setCurrentIndex(OPC_UA_Text_To_Auth(server.Authorization));
  dialog.E_User->setText(server.UserName);
  dialog.E_Pass->setText(server.Password);
  dialog.RE_Certificate->setPlainText(server.Certificate);
  // Text left in the box would count as a new key when the dialog is confirmed.
  dialog.RE_Priv_Key->clear();
  // Passes on only that a key exists. fieldsToServer asks for this again through keyStored to tell
  // an untouched box from a missing key.
  dialog.setKeyStored(!server.PrivateKey.isEmpty());
  dialog.CB_Sec_Type->setCurrentIndex(OPC_UA_Text_To_Security_Type(server.SecurityType));
  dialog.CB_Sec_Policy->setCurrentIndex(OPC_UA_Text_To_Security_Policy(server.SecurityPolicy));
  dialog.E_Mnemonic->setText(server.Mnemonic);
}

// Nothing of a password or a key stays in the dialog once it has closed.
void clearSecrets(TFOPC_UA_Add_Server& dialog) {
  dialog.E_Pass->clear();
  dialog.RE_Priv_Key->clear();
}
}  // namespace

// The tables are stored first because showServers refills them at the end, even when the dialog is
// cancelled.
void TFOPC_UA_Client_Access::Add_Server() {
  storeTables();
  TFOPC_UA_Add_Server& dialog = *FOPC_UA_Add_Server;
  // 1 is set for a new server, and Modify_Server sets 2 for an existing one.
  dialog.FormType = 1;
  if (dialog.showModal() == platform::ModalResult::Ok) {
    TOPC_UA_Server server;
    fieldsToServer(dialog, server);
    // Goes to the end, so the indexes of the other servers stay valid and the selected row does
    // not move. In an empty list the new server lands in row 1, which was already the current one.
    OPC_UA_Server_List.push_back(std::move(server));
  }
  // Has to follow fieldsToServer, which reads both boxes, and runs after Cancel as well.
  clearSecrets(dialog);
  showServers();
}

// The server is filled in before the dialog opens and written back only on OK, so Cancel leaves it
// as it was. Without a selected server nothing happens.
void TFOPC_UA_Client_Access::Modify_Server() {
  storeTables();
  const int index = selectedServer();
  if (index < 0) return;
  TFOPC_UA_Add_Server& dialog = *FOPC_UA_Add_Server;
  dialog.FormType = 2;
  dialog.ensureBuilt();  // its fields are filled before it shows
  serverToFields(OPC_UA_Server_List[index], dialog);
  if (dialog.showModal() == platform::ModalResult::Ok) fieldsToServer(dialog, OPC_UA_Server_List[index]);
  clearSecrets(dialog);
  showServers();
}

void TFOPC_UA_Client_Access::Delete_Server() {
  storeTables();
  const int index = selectedServer();
  if (index < 0) return;
  const platform::MsgAnswer answer =
      platform::messageBox(platform::MsgKind::Confirmation, Text(5489), platform::MsgButtons::YesNoCancel);
  if (answer != platform::MsgAnswer::Yes) return;
  // Servers below move up by one, so until showServers runs, Ind_Server may name a different
  // server. Nothing is written through it in between, because storeTables has already run and
  // cleared the edit flag.
  OPC_UA_Server_List.erase(OPC_UA_Server_List.begin() + index);
  showServers();
}

// --- scan -------------------------------------------------------------------------------------

void TFOPC_UA_Client_Access::Scan_Server() {
  // Scanned variables are added to the list and not to the tables, so the edits have to be in the
  // list before it grows.
  storeTables();
  const int index = selectedServer();
  if (index < 0) return platform::showError(Text(5490));
  TOPC_UA_Server& server = OPC_UA_Server_List[index];
  TFOPC_UA_Scan_Server& dialog = *FOPC_UA_Scan_Server;
  dialog.Server.set(server.ServerAddress, server.Authorization, server.UserName, server.Password,
                    server.Certificate, server.PrivateKey, server.SecurityType, server.SecurityPolicy);
  const bool ok = dialog.showModal() == platform::ModalResult::Ok;
  // Done before the answer is looked at, so a cancelled scan is cleared in the same way.
  dialog.Server.set({}, {}, {}, {}, {}, {}, {}, {});  // no secret stays in the dialog
  if (!ok) return;
  if (!dialog.List_Var.empty()) {
    // The two lists are asked about separately: Cancel for the read list leaves that one alone and
    // still goes on to the write list.
    addScanned(server.Var_List_R, true, 5491);
    addScanned(server.Var_List_W, false, 5492);
  }
  Show_OPC_UA_Var_List();
}

// The results ticked for the list, after the variables it holds (Yes), in place of them (No) or
// not at all (Cancel), as far as the table has room.
void TFOPC_UA_Client_Access::addScanned(std::vector<TOPC_UA_Variable>& list, bool read, int question) {
  // An empty list has nothing to keep or replace, so the question is skipped and the ticked
  // results go straight in.
  if (!list.empty()) {
    const platform::MsgAnswer answer = platform::messageBox(platform::MsgKind::Confirmation, Text(question),
                                                            platform::MsgButtons::YesNoCancel);
    if (answer == platform::MsgAnswer::Cancel) return;
    if (answer == platform::MsgAnswer::No) list.clear();
  }
  // Read after the dialog has closed, so the dialog has to keep its results and ticks until both
  // lists are done.
  const TFOPC_UA_Scan_Server& dialog = *FOPC_UA_Scan_Server;
  int leftOut = 0;
  for (int i = 0; i < int(dialog.List_Var.size()); ++i) {
    if (!(read ? dialog.isReadTicked(i) : dialog.isWriteTicked(i))) continue;
    if (list.size() >= size_t(VariableRows)) {
      // The loop goes on past a full list so that the warning gives the true number. With 1000
      // variables kept and 30 ticked, 24 are added and 6 are counted here.
      ++leftOut;
      continue;
    }
    list.push_back(Variable_From_Browse(dialog.List_Var[i]));
  }
  if (leftOut > 0) platform::showWarning(Text(5537) + QString::number(leftOut));
}

// --- row buttons ------------------------------------------------------------------------------

GridSheet& TFOPC_UA_Client_Access::shownSheet() const {
  // Compares the page widget and not the tab index, so the order of the tabs does not matter. Any
  // page other than Write, or none, counts as Read.
  return PC_OPC_UA_Vars->currentWidget() == TS_OPC_UA_Var_Write ? *write_ : *read_;
}

// The single way for all four row buttons into the shown sheet. The question is worded for Delete
// but passed each time, and the afterRowButton handler set in buildContent follows up on the
// action.
void TFOPC_UA_Client_Access::rowButton(GridSheet::RowButton button) {
  shownSheet().rowButton(button, DeleteRowQuestion);
}

void TFOPC_UA_Client_Access::Btn_DelRowClick() {
  rowButton(GridSheet::RowButton::Delete);
}
void TFOPC_UA_Client_Access::Btn_InsRowClick() {
  rowButton(GridSheet::RowButton::Insert);
}
void TFOPC_UA_Client_Access::Btn_CopyRowClick() {
  rowButton(GridSheet::RowButton::Copy);
}
void TFOPC_UA_Client_Access::Btn_PasteRowClick() {
  rowButton(GridSheet::RowButton::Paste);
}

// --- automatic positions ----------------------------------------------------------------------

namespace {
// Where the variables of the list end in the exchange memory: the largest position plus length.
int endOf(const std::vector<TOPC_UA_Variable>& list) {
  // The order of the variables does not matter. An Int32 at 10 ends at 14 and a Boolean at 20 ends
  // at 21, so the result is 21. An empty list gives 0, and disabled variables count too.
  int end = 0;
  for (const TOPC_UA_Variable& v : list)
    end = std::max(end, numberOr(v.Position, 0) + GetLenVarType(v.VarType()));
  return end;
}

// Packs the variables one after another in list order, with no gaps. Starting from 21, an Int16, a
// Double and a Boolean get positions 21, 23 and 31. Old positions are overwritten, and disabled
// variables get a place as well.
void placeFrom(std::vector<TOPC_UA_Variable>& list, int position) {
  for (TOPC_UA_Variable& v : list) {
    v.Position = QString::number(position);
    position += GetLenVarType(v.VarType());
  }
}
}  // namespace

// Continues after the server directly above in the list, with reading and writing counted
// separately. The first server starts at 0 for both. The index must belong to an existing server.
void TFOPC_UA_Client_Access::Start_Position(int server, int& SP_Read, int& SP_Write) const {
  SP_Read = SP_Write = 0;
  if (server <= 0) return;
  const TOPC_UA_Server& above = OPC_UA_Server_List[server - 1];
  SP_Read = endOf(above.Var_List_R);
  SP_Write = endOf(above.Var_List_W);
}

void TFOPC_UA_Client_Access::Btn_AutoPositionClick() {
  // Positions depend on the types, so a type just changed in the table has to be in the list
  // first.
  storeTables();
  const int index = selectedServer();
  // The test for a server comes first, so the question does not appear when there is nothing to
  // place.
  if (index < 0 || !platform::askYesNo(Text(5494))) return;
  int SP_Read = 0;
  int SP_Write = 0;
  Start_Position(index, SP_Read, SP_Write);
  // Only the selected server gets new positions. Servers below keep theirs, so after a change
  // higher up each of them has to be placed again, from top to bottom.
  placeFrom(OPC_UA_Server_List[index].Var_List_R, SP_Read);
  placeFrom(OPC_UA_Server_List[index].Var_List_W, SP_Write);
  Show_OPC_UA_Var_List();
}

// --- checks and OK ----------------------------------------------------------------------------

namespace {
// The highest position accepted, so 0 to 1499 pass. It is also the number shown as the upper limit
// in the messages.
constexpr int LastPosition = 1499;

// The first failing check of a variable: its text number, or 0 when all pass.
int readCheck(const TOPC_UA_Variable& v) {
  // Case and surrounding blanks do not matter here. Other text counts as a plain variable, and an
  // empty cell is caught by the first check.
  const bool array = platform::asciiUpper(platform::trim(v.VarArray)) == u"ARRAY";
  // Start and Length are checked for arrays and for text types. A plain Int16 passes with both
  // cells empty, while a plain String needs 0 or more in each.
  const bool textType = isTextType(v.VarType());
  const std::pair<bool, int> checks[] = {
      {isBlank(v.VarArray), 5519},
      {!array && textType && numberOr(v.Start, -1) < 0, 5520},
      {!array && textType && numberOr(v.Len, -1) < 0, 5521},
      {array && textType, 5522},
      {array && numberOr(v.Start, -1) < 0, 5523},
      {array && numberOr(v.Len, -1) < 0, 5524},
      {isBlank(v.Time), 5497},
      {numberOr(v.Time, -1) < 1, 5498},
      {isBlank(v.Position), 5499},
      {numberOr(v.Position, -1) < 0 || numberOr(v.Position, -1) > LastPosition, 5500},
      {isBlank(v.StartBit), 5533},
      {numberOr(v.StartBit, -1) < 0 || numberOr(v.StartBit, -1) > 7, 5534},
  };
  for (const auto& [failed, text] : checks)
    if (failed) return text;
  return 0;
}

int writeCheck(const TOPC_UA_Variable& v) {
  // Time matters only when the variable is written on a timer; otherwise the cell may stay empty.
  // Position and Start Bit are checked in either case.
  const bool timer = v.OnTimer == Y;
  const std::pair<bool, int> checks[] = {
      {timer && isBlank(v.Time), 5501},
      {timer && numberOr(v.Time, -1) < 1, 5502},
      {isBlank(v.Position), 5503},
      {numberOr(v.Position, -1) < 0 || numberOr(v.Position, -1) > LastPosition, 5504},
      {isBlank(v.StartBit), 5535},
      {numberOr(v.StartBit, -1) < 0 || numberOr(v.StartBit, -1) > 7, 5536},
  };
  for (const auto& [failed, text] : checks)
    if (failed) return text;
  return 0;
}

// The first failure of the list's enabled variables, shown with the server and variable numbers.
bool checkList(const std::vector<TOPC_UA_Variable>& list, int server, int (*check)(const TOPC_UA_Variable&)) {
  for (int i = 0; i < int(list.size()); ++i) {
    // A disabled variable may be incomplete and is still saved as it is.
    if (!list[i].Enable) continue;
    if (const int text = check(list[i])) {
      // Numbers count from 1, as in the tables: index 4 is reported as variable 5, and server
      // arrives already counted from 1. The limit is passed each time, though only the position
      // texts have a place for it.
      platform::showError(formatted(text, {i + 1, LastPosition}).shown(0, server));
      return false;
    }
  }
  return true;
}
}  // namespace

// Goes through all servers, not only the one shown, each with its read list before its write list.
// It stops at the first failure, so the user gets one message at a time. It sees only what is in
// the list, so storeTables has to come first.
bool TFOPC_UA_Client_Access::Controllo_Dati() const {
  for (int s = 0; s < int(OPC_UA_Server_List.size()); ++s) {
    const TOPC_UA_Server& server = OPC_UA_Server_List[s];
    if (!checkList(server.Var_List_R, s + 1, readCheck) || !checkList(server.Var_List_W, s + 1, writeCheck))
      return false;
  }
  return true;
}

// The steps depend on their order: edits go into the list, the list is checked, then it is
// written. If a check or the writing fails, the page stays open with its contents, so the user can
// correct them and press OK again.
void TFOPC_UA_Client_Access::Btn_OKClick() {
  storeTables();
  if (!Controllo_Dati()) return;
  if (const platform::Error error = Write_OPC_UA_Client(File_OPC_UA_Client, OPC_UA_Server_List))
    return platform::showError(*error);
  // Reached only once the file has been written, so an Ok result means the list was saved.
  closeWith(platform::ModalResult::Ok);
}

// Leaves the file as it was. The changes made in memory are dropped when FormShow next clears the
// list and reads the file again.
void TFOPC_UA_Client_Access::Btn_CancelClick() {
  closeWith(platform::ModalResult::Cancel);
}
