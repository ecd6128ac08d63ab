#pragma once
// The per-meter start-register dialog of the Scan & Decode window: the window lists the meters
// found, the user gives each its first Modbus register and chooses the node state and
// identification number registers.

#include "ColumnGrid.h"
#include "Controls.h"
#include "FormFrame.h"
#include "GridTable.h"
#include "ULanguage.h"

class TFModbusStartAdd_SD : public FramedForm {
  Q_OBJECT
 public:
  explicit TFModbusStartAdd_SD(QWidget* parent = nullptr);
  static DefaultTextBlock defaultTexts();

  bool Check_Data();   // every row's start register, top-down; the first failure is shown
  void Btn_OKClick();  // Check_Data, then the dialog closes with OK

  // One row per meter after the header, each with start register "1".
  void setMeters(const QStringList& meters);
  // The start register of every data row, 1 where it is not a number.
  std::vector<int> startRegisters() const;

  QCheckBox* CB_En_NodeState = nullptr;
  QCheckBox* CB_En_IndNum = nullptr;
  TableGrid sga;

 private:
  void buildContent() override;
  void textsApplied() override;
};
