#pragma once
// The start-register dialog of the Scan & Decode window: the first Modbus register of the
// meters a scan adds to an existing M-Bus network file.

#include "Controls.h"
#include "FormFrame.h"
#include "ULanguage.h"

class TFScanModbusStart : public FramedForm {
  Q_OBJECT
 public:
  explicit TFScanModbusStart(QWidget* parent = nullptr);
  static DefaultTextBlock defaultTexts();

  void Btn_OKClick();  // 1 to 65535 is kept in StartModAdd and closes with OK

  QLabel* L_StartModAdd = nullptr;
  platform::Edit* E_StartModAdd = nullptr;

  int StartModAdd = 1;

 private:
  void buildContent() override;
};
