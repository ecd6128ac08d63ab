/*
 * Asks the user for one Modbus register number. kFrame describes the fixed labels and buttons,
 * with their positions and text numbers, and buildContent adds the caption and the edit field.
 * Btn_OKClick closes the form with an Ok result only after storing an accepted number in
 * StartModAdd.
 */
#include "UScanModbusStart.h"

#include "Messages.h"
#include "OldText.h"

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

namespace {
using enum TextTarget;
const FormFrame kFrame{"FScanModbusStart",
                       {331, 162},
                       {0, {8, 6, 315, 20}, {8, 28, 315, 20}, {}, {}},
                       {0,
                        {{"Btn_OK", {80, 124, 80, 28}, clicked<&TFScanModbusStart::Btn_OKClick>},
                         {"Btn_Cancel", {170, 124, 80, 28}}},
                        false},
                       {{nullptr, Title, 2200},
                        {"L_SW_Code", LabelCaption, 2201},
                        {"L_SW_Desc", Caption, 2202},
                        {"L_StartModAdd", Caption, 2203},
                        {"Btn_OK", Caption, 2204},
                        {"Btn_Cancel", Caption, 2205}}};
}  // namespace

TFScanModbusStart::TFScanModbusStart(QWidget* parent) : FramedForm(kFrame, parent) {
  // Called here and not left to the base constructor: a virtual call made while FramedForm is
  // still being constructed could not reach this class's buildContent.
  ensureBuilt();
}

void TFScanModbusStart::buildContent() {
  L_StartModAdd = place<QLabel>(this, "L_StartModAdd", QRect(8, 62, 315, 18));
  E_StartModAdd = place<platform::Edit>(this, "E_StartModAdd", QRect(8, 84, 120, 23));
}

void TFScanModbusStart::Btn_OKClick() {
  // Text that is no number becomes -1 and so fails the same test as 0 or 70000: message 2206
  // shows, StartModAdd keeps its value and the dialog stays open.
  const int value = platform::toIntOr(E_StartModAdd->text(), -1);
  if (value < 1 || value > 65535) return platform::showError(Text(2206));
  StartModAdd = value;
  closeWith(platform::ModalResult::Ok);
}
