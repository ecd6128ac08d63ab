#pragma once
// The start-register dialog of the Scan & Decode window: the first Modbus register of the
// meters a scan adds to an existing M-Bus network file.

#include "Controls.h"
#include "Form.h"
#include "ULanguage.h"

class TFScanModbusStart : public platform::Form {
  Q_OBJECT
 public:
  explicit TFScanModbusStart(QWidget* parent = nullptr);
  static DefaultTextBlock defaultTexts();

  void Set_Lang();
  void Btn_OKClick();  // 1 to 65535 is kept in StartModAdd and closes with OK

  QLabel* L_SW_Code;
  QLabel* L_SW_Desc;
  QLabel* L_StartModAdd;
  platform::Edit* E_StartModAdd;
  QPushButton* Btn_OK;
  QPushButton* Btn_Cancel;

  int StartModAdd = 1;
};
