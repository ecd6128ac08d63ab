/*
 * Runs a dialog with one grid row per meter and two check boxes. A caller fills the grid through
 * setMeters, shows the dialog, and after OK reads the numbers back with startRegisters and the
 * boxes directly. The grid's columns and the check behind OK both work from the one description
 * Starts, so cell names and rules stay together. Btn_OKClick closes the dialog only when
 * Check_Data passes.
 */
#include "UModbusStartAdd_SD.h"

#include "GridTable.h"
#include "OldText.h"
#include "RuleSheet.h"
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

namespace {
using enum TextTarget;
const FormFrame kFrame{"FModbusStartAdd_SD",
                       {511, 336},
                       {0, {8, 6, 495, 20}, {8, 28, 495, 20}, {}, {}},
                       {0,
                        {{"Btn_OK", {160, 298, 90, 28}, clicked<&TFModbusStartAdd_SD::Btn_OKClick>},
                         {"Btn_Cancel", {260, 298, 90, 28}}},
                        false},
                       {{nullptr, Title, 2400},
                        {"L_SW_Desc", Caption, 2401},
                        {"CB_En_NodeState", Caption, 2402},
                        {"CB_En_IndNum", Caption, 2403},
                        {"Btn_OK", Caption, 2406},
                        {"Btn_Cancel", Caption, 2407}}};
}  // namespace

TFModbusStartAdd_SD::TFModbusStartAdd_SD(QWidget* parent) : FramedForm(kFrame, parent), sga(Starts) {
  // The controls are built at once and not at the first showing, because the scan window fills the
  // grid before it shows the dialog, and reads the boxes and registers on saving even when the
  // dialog was never shown.
  ensureBuilt();
}

void TFModbusStartAdd_SD::buildContent() {
  CB_En_NodeState = place<QCheckBox>(this, "CB_En_NodeState", QRect(8, 56, 240, 20));
  CB_En_IndNum = place<QCheckBox>(this, "CB_En_IndNum", QRect(256, 56, 247, 20));
  sga.take(place<platform::ColumnGrid>(this, "sga", QRect(8, 84, 495, 204)));
  sga->setRowCount(Starts.rows);
}

void TFModbusStartAdd_SD::textsApplied() {
  sga.applyTexts();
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
  // Row 0 is the header, so entry 0 comes from row 1 and the result keeps the order of the list
  // given to setMeters.
  for (int r = 1; r < sga->rowCount(); ++r) registers.push_back(platform::toIntOr(sga.cell(Start, r), 1));
  return registers;
}

bool TFModbusStartAdd_SD::Check_Data() {
  // The test for empty comes before the range, so that an empty cell gets its own text 2409, while
  // "0" or "60000" gets 2410.
  return checkGridRows(*sga, Starts, 2408, [](RowCheck& r) {
    r.require(!r.text(Start).isEmpty(), 2409);
    r.range(Start, 1, 59999, 2410);
  });
}

void TFModbusStartAdd_SD::Btn_OKClick() {
  if (Check_Data()) closeWith(platform::ModalResult::Ok);
}
