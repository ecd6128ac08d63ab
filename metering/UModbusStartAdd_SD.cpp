#include "UModbusStartAdd_SD.h"

#include "GridTable.h"
#include "OldText.h"
#include "RuleSheet.h"
#include "TextBindings.h"
#include "UComon.h"

using platform::place;

namespace {
using enum platform::CellEditor;

constexpr char Meter[] = "MBus_ID";
constexpr char Start[] = "Modbus_Start";

const RuleGrid Starts{.name = "sga",
                      .tab = nullptr,
                      .tabCaption = 0,
                      .group = {nullptr},
                      .key = Meter,
                      .end = RuleEnd::EveryRow,
                      .rows = 31,
                      .enable = RuleEnable::NoEnable,
                      .columns = {
                          {2404, Fixed, 200, Meter},
                          {2405, Plain, 200, Start},
                      }};

constexpr DefaultText kTexts[] = {
    {2400, "Modbus Start Address"},
    {2401, "Modbus Start Address"},
    {2402, "Enable Node State"},
    {2403, "Enable Identification Number"},
    {2404, "M-Bus ID"},
    {2405, "Modbus Start Address"},
    {2406, "OK"},
    {2407, "Cancel"},
    {2408, "Error row "},
    {2409, "!! Modbus Start Address cannot be empty"},
    {2410, "!! Modbus Start Address must be between 1 and 59999"},
};
}  // namespace

DefaultTextBlock TFModbusStartAdd_SD::defaultTexts() {
  return kTexts;
}

TFModbusStartAdd_SD::TFModbusStartAdd_SD(QWidget* parent) : platform::Form(parent), sga(Starts) {
  setObjectName(QStringLiteral("FModbusStartAdd_SD"));
  std::tie(L_SW_Code, L_SW_Desc) = placeTitleLabels(this, {8, 6, 495, 20}, {8, 28, 495, 20});
  L_SW_Code->setText(SW_Code);
  CB_En_NodeState = place<QCheckBox>(this, "CB_En_NodeState", QRect(8, 56, 240, 20));
  CB_En_IndNum = place<QCheckBox>(this, "CB_En_IndNum", QRect(256, 56, 247, 20));
  sga.take(place<platform::ColumnGrid>(this, "sga", QRect(8, 84, 495, 204)));
  sga->setRowCount(Starts.rows);
  std::tie(Btn_OK, Btn_Cancel) =
      placeOkCancel(this, {160, 298, 90, 28}, {260, 298, 90, 28}, [this] { Btn_OKClick(); });
  setClientSize(511, 336);
  Set_Lang();
}

void TFModbusStartAdd_SD::Set_Lang() {
  setWindowTitle(Text(2400));
  L_SW_Desc->setText(Text(2401));
  CB_En_NodeState->setText(Text(2402));
  CB_En_IndNum->setText(Text(2403));
  sga.applyTexts();
  Btn_OK->setText(Text(2406));
  Btn_Cancel->setText(Text(2407));
}

void TFModbusStartAdd_SD::setMeters(const QStringList& meters) {
  platform::ColumnGrid::BulkUpdate bulk(*sga);
  sga.setDataRows(int(meters.size()));
  for (int r = 1; r <= meters.size(); ++r) {
    sga.setCell(Meter, r, meters[r - 1]);
    sga.setCell(Start, r, QStringLiteral("1"));
  }
}

std::vector<int> TFModbusStartAdd_SD::startRegisters() const {
  std::vector<int> registers;
  for (int r = 1; r < sga->rowCount(); ++r) registers.push_back(platform::toIntOr(sga.cell(Start, r), 1));
  return registers;
}

bool TFModbusStartAdd_SD::Check_Data() {
  return checkGridRows(*sga, Starts, 2408, [](RowCheck& r) {
    r.require(!r.text(Start).isEmpty(), 2409);
    r.range(Start, 1, 59999, 2410);
  });
}

void TFModbusStartAdd_SD::Btn_OKClick() {
  if (Check_Data()) closeWith(platform::ModalResult::Ok);
}
