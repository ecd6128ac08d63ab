#include "UScanModbusStart.h"

#include "Messages.h"
#include "OldText.h"
#include "TextBindings.h"

using platform::place;

namespace {
constexpr DefaultText kTexts[] = {
    {2200, "Start Modbus Register"},
    {2201, "SCAN && DECODE"},
    {2202, "Insert the Start Modbus Register"},
    {2203, "Insert the Start Address for Modbus Registers"},
    {2204, "OK"},
    {2205, "Cancel"},
    {2206, "Error!! The Star Modbus Address must be between 1 and 65535"},
};
}  // namespace

DefaultTextBlock TFScanModbusStart::defaultTexts() {
  return kTexts;
}

TFScanModbusStart::TFScanModbusStart(QWidget* parent) : platform::Form(parent) {
  setObjectName(QStringLiteral("FScanModbusStart"));
  std::tie(L_SW_Code, L_SW_Desc) = placeTitleLabels(this, {8, 6, 315, 20}, {8, 28, 315, 20});
  L_StartModAdd = place<QLabel>(this, "L_StartModAdd", QRect(8, 62, 315, 18));
  E_StartModAdd = place<platform::Edit>(this, "E_StartModAdd", QRect(8, 84, 120, 23));
  std::tie(Btn_OK, Btn_Cancel) =
      placeOkCancel(this, {80, 124, 80, 28}, {170, 124, 80, 28}, [this] { Btn_OKClick(); });
  setClientSize(331, 162);
  Set_Lang();
}

void TFScanModbusStart::Set_Lang() {
  setWindowTitle(Text(2200));
  L_SW_Code->setText(platform::labelCaption(Text(2201)));
  L_SW_Desc->setText(Text(2202));
  L_StartModAdd->setText(Text(2203));
  Btn_OK->setText(Text(2204));
  Btn_Cancel->setText(Text(2205));
}

void TFScanModbusStart::Btn_OKClick() {
  const int value = platform::toIntOr(E_StartModAdd->text(), -1);
  if (value < 1 || value > 65535) return platform::showError(Text(2206));
  StartModAdd = value;
  closeWith(platform::ModalResult::Ok);
}
