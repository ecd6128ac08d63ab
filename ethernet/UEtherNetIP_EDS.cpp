#include "UEtherNetIP_EDS.h"

#include <QFileInfo>
#include <array>

#include "Clock.h"
#include "ColumnGrid.h"
#include "Controls.h"
#include "Messages.h"
#include "TextBindings.h"
#include "UComon.h"

using platform::ColumnGrid;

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
constexpr int FirstHeader = 4206;
constexpr std::array<int, 9> ColumnWidths{100, 200, 300, 90, 95, 90, 95, 90, 90};

// A header format as the page's Dim Header cells take it: its default value reads "Default".
QString headerText(int value, int byDefault) {
  return value == byDefault ? QStringLiteral("Default") : QString::number(value);
}
}  // namespace

DefaultTextBlock TFEtherNEtIP_EDS::defaultTexts() {
  return kTexts;
}

TFEtherNEtIP_EDS::TFEtherNEtIP_EDS(QWidget* parent)
    : FramedForm(kFrame, parent), TClose(new platform::Timer(this)) {
  TClose->setInterval(10);
  TClose->onTimer = [this] { TCloseTimer(); };
}

void TFEtherNEtIP_EDS::buildContent() {
  ACG = platform::place<ColumnGrid>(this, "ACG", QRect(0, PanelHeight, Width, Height - 2 * PanelHeight));
  ACG->setColumnCount(int(ColumnWidths.size()));
  ACG->setRowCount(2);
  for (int c = 0; c < int(ColumnWidths.size()); ++c) {
    ACG->setColumnEditor(c, platform::CellEditor::Plain);  // no fixed column
    ACG->setColumnWidth(c, ColumnWidths[c]);
  }
  ACG->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ACG->setSelectionBehavior(QAbstractItemView::SelectRows);
  ACG->setSelectionMode(QAbstractItemView::SingleSelection);
}

void TFEtherNEtIP_EDS::textsApplied() {
  ColumnGrid::BulkUpdate bulk(*ACG);
  for (int c = 0; c < ACG->columnCount(); ++c) ACG->setCell(c, 0, Text(FirstHeader + c));
}

void TFEtherNEtIP_EDS::FormShow() {
  platform::Form::FormShow();
  List_Conn.clear();
  Identity = {};
  if (QFileInfo::exists(EDS_FileName)) {
    const platform::Result<QStringList> lines = Read_EDS_Lines(EDS_FileName);
    // A file that cannot be read is not one without connections: the user is told why instead.
    if (!lines) {
      platform::showError(*lines.error());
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
  ACG->setRowCount(2);
  for (int c = 0; c < ACG->columnCount(); ++c) ACG->setCell(c, 1, QString());
  if (List_Conn.empty()) {
    TClose->setEnabled(true);
    return;
  }
  ACG->setRowCount(int(List_Conn.size()) + 1);
  for (int k = 1; k <= int(List_Conn.size()); ++k) {
    const TConnData& conn = List_Conn[k - 1];
    const QString cells[] = {
        QStringLiteral("Connection") + QString::number(k),
        conn.ConnName,
        conn.HelpStr,
        QString::number(conn.InstanceOT),
        QString::number(conn.ConnPointOT),
        QString::number(conn.InstanceTO),
        QString::number(conn.ConnPointTO),
        headerText(conn.DimHeaderOT, 4),
        headerText(conn.DimHeaderTO, 0),
    };
    for (int c = 0; c < int(std::size(cells)); ++c) ACG->setCell(c, k, cells[c]);
  }
  ACG->setCurrentCell(0, 1);
  ACG->selectRow(1);
}

void TFEtherNEtIP_EDS::TCloseTimer() {
  TClose->setEnabled(false);
  platform::showError(Text(4215));
  closeWith(platform::ModalResult::Cancel);
}

const TConnData* TFEtherNEtIP_EDS::selectedConnection() const {
  const int row = ACG->currentRow();
  if (row < 1 || row > int(List_Conn.size())) return nullptr;
  return &List_Conn[row - 1];
}
