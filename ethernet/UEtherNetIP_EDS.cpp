/*
 * Lists the connections decoded from an EDS file and lets the user select one of them. The caller
 * sets EDS_FileName and shows the form; FormShow then fills List_Conn and Identity, and
 * ShowDatainGrid puts one row per connection into the grid. Grid row k belongs to List_Conn[k -
 * 1], which is how selectedConnection finds the record after OK. If there is no connection to
 * list, the timer TClose reports it and cancels the form.
 */
#include "UEtherNetIP_EDS.h"

#include <QFileInfo>

#include "Clock.h"
#include "ColumnGrid.h"
#include "Controls.h"
#include "GridTable.h"
#include "Messages.h"
#include "TextBindings.h"
#include "UComon.h"

using platform::ColumnGrid;
using enum platform::CellEditor;

namespace {
constexpr int Width = 1150;
constexpr int Height = 337;
constexpr int PanelHeight = 41;

constexpr DefaultText kTexts[] = {
    {4200, "EtherNet/IP EDS Decode - Select the Connection to use"},
    {4201, "Select the Connection To use"},
    {4202, "OK"},
    {4203, "Cancel"},
    {4204, "Confirm the Connection to use with the EtherNet/IP Device"},
    {4205, "Exit without select any EtherNet/IP Device Connection"},
    {4206, "Connection"},
    {4207, "Connection Name"},
    {4208, "Help String"},
    {4209, "Instance O > T"},
    {4210, "Conn. Point O > T"},
    {4211, "Instance T > O"},
    {4212, "Conn. Point T > O"},
    {4213, "Dim Header O > T"},
    {4214, "Dim Header T > O"},
    {4215, "Error!! No Valid Connection found"},
};

using enum TextTarget;
const FormFrame kFrame{nullptr,
                       {Width, Height},
                       {PanelHeight, {8, 8, 120, 25}, {136, 8, Width - 144, 25}},
                       {PanelHeight, {{"Btn_OK", {8, 8, 110, 25}}, {"Btn_Cancel", {126, 8, 110, 25}}}, false},
                       {{nullptr, Title, 4200},
                        {"L_SW_Desc", Caption, 4201},
                        {"Btn_OK", Caption, 4202},
                        {"Btn_Cancel", Caption, 4203},
                        {"Btn_OK", Hint, 4204},
                        {"Btn_Cancel", Hint, 4205}}};
constexpr char Connection[] = "Connection";
// One row per connection, nothing typed: the user picks a row. The connection columns are named
// as the scanner's adapter grid names them, which takes them over.
const GridTable Connections{.name = "ACG",
                            .columns = {
                                {4206, Plain, 100, Connection},
                                {4207, Plain, 200, "ConnectionName"},
                                {4208, Plain, 300, "HelpString"},
                                {4209, Plain, 90, "Instance_O_T"},
                                {4210, Plain, 95, "Connection_Point_O_T"},
                                {4211, Plain, 90, "Instance_T_O"},
                                {4212, Plain, 95, "Connection_Point_T_O"},
                                {4213, Plain, 90, "Dim_Header_O_T"},
                                {4214, Plain, 90, "Dim_Header_T_O"},
                            }};

// A header format as the page's Dim Header cells take it: its default value reads "Default".
QString headerText(int value, int byDefault) {
  // The default depends on the direction: O > T passes 4 and T > O passes 0. A value of 0
  // therefore reads "0" for O > T but "Default" for T > O.
  return value == byDefault ? QStringLiteral("Default") : QString::number(value);
}
}  // namespace

DefaultTextBlock TFEtherNEtIP_EDS::defaultTexts() {
  return kTexts;
}

TFEtherNEtIP_EDS::TFEtherNEtIP_EDS(QWidget* parent)
    : FramedForm(kFrame, parent), TClose(new platform::Timer(this)), ACG(Connections) {
  TClose->setInterval(10);
  TClose->onTimer = [this] { TCloseTimer(); };
}

void TFEtherNEtIP_EDS::buildContent() {
  ACG.take(platform::place<ColumnGrid>(this, "ACG", QRect(0, PanelHeight, Width, Height - 2 * PanelHeight)));
  ACG->setRowCount(2);
  // Cells cannot be edited and a click selects a whole row, as the row is the only thing the user
  // chooses here.
  ACG->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ACG->setSelectionBehavior(QAbstractItemView::SelectRows);
  ACG->setSelectionMode(QAbstractItemView::SingleSelection);
}

void TFEtherNEtIP_EDS::textsApplied() {
  ACG.applyTexts();
}

void TFEtherNEtIP_EDS::FormShow() {
  platform::Form::FormShow();
  // The form can be shown again for another file, so the results of the previous one must go
  // first; the paths below do not all assign them.
  List_Conn.clear();
  Identity = {};
  // A file that does not exist leaves the list empty and so ends in the same message as a file
  // without connections.
  if (QFileInfo::exists(EDS_FileName)) {
    const platform::Result<QStringList> lines = Read_EDS_Lines(EDS_FileName);
    // A file that cannot be read is not one without connections: the user is told why instead.
    if (!lines) {
      platform::showError(*lines.error());
      // Returning before ShowDatainGrid keeps the timer from being started, so the user does not
      // also get the message that no connection was found.
      return closeWith(platform::ModalResult::Cancel);
    }
    EdsConnections read = Read_EDS_Connections(*lines);
    List_Conn = std::move(read.List_Conn);
    Identity = read.identity;
  }
  ShowDatainGrid();
}

void TFEtherNEtIP_EDS::ShowDatainGrid() {
  ColumnGrid::BulkUpdate bulk(*ACG);
  // Back to the header and one blank row, so that nothing of an earlier list is left when the new
  // one is empty.
  ACG->setRowCount(2);
  for (int c = 0; c < ACG->columnCount(); ++c) ACG->setCell(c, 1, QString());
  if (List_Conn.empty()) {
    // The message and the closing are left to TCloseTimer, so FormShow can finish first.
    TClose->setEnabled(true);
    return;
  }
  ACG.setDataRows(int(List_Conn.size()));
  for (int k = 1; k <= int(List_Conn.size()); ++k) {
    const TConnData& conn = List_Conn[k - 1];
    const std::pair<const char*, QString> cells[] = {
        {Connection, QStringLiteral("Connection") + QString::number(k)},
        {"ConnectionName", conn.ConnName},
        {"HelpString", conn.HelpStr},
        {"Instance_O_T", QString::number(conn.InstanceOT)},
        {"Connection_Point_O_T", QString::number(conn.ConnPointOT)},
        {"Instance_T_O", QString::number(conn.InstanceTO)},
        {"Connection_Point_T_O", QString::number(conn.ConnPointTO)},
        {"Dim_Header_O_T", headerText(conn.DimHeaderOT, 4)},
        {"Dim_Header_T_O", headerText(conn.DimHeaderTO, 0)},
    };
    for (const auto& [column, text] : cells) ACG.setCell(column, k, text);
  }
  // The first connection is preselected, so OK without a click takes it. selectedConnection goes
  // by the current row, which this line sets; selectRow marks the whole row as selected.
  ACG->setCurrentCell(ACG.column(Connection), 1);
  ACG->selectRow(1);
}

void TFEtherNEtIP_EDS::TCloseTimer() {
  // Stopped before the message is shown, since another tick while it is open would bring it up a
  // second time.
  TClose->setEnabled(false);
  platform::showError(Text(4215));
  closeWith(platform::ModalResult::Cancel);
}

const TConnData* TFEtherNEtIP_EDS::selectedConnection() const {
  const int row = ACG->currentRow();
  // With an empty list the blank row 1 can still be current, and the upper bound then gives null.
  // The returned pointer refers into List_Conn and is valid only until the next FormShow clears
  // that list.
  if (row < 1 || row > int(List_Conn.size())) return nullptr;
  return &List_Conn[row - 1];
}
