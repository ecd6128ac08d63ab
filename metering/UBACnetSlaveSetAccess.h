#pragma once
// The BACnet server objects page: the objects the converter offers to BACnet clients, each bound
// to bytes of the exchange memory ("BACnet in Read": clients read them, "BACnet in Write": clients
// write them), kept in "BACnet_Slave_SetAccess.xml" and published by the EDE export.

#include "ULanguage.h"
#include "URule_Page.h"

class TFBACnet_Eng_Unit;

class TFBACnetSlaveSetAccess : public RulePage {
  Q_OBJECT
 public:
  explicit TFBACnetSlaveSetAccess(QWidget* parent = nullptr);
  static DefaultTextBlock defaultTexts();

  bool Controllo_dati();
  void bitbtn1Click() { Btn_OKClick(); }
  // A double click on an Eng. Unit cell: the picker, opened for the cell's code.
  void ACG_BACnet_in_ReadDblClickCell(int column, int row);
  void ACG_BACnet_in_WriteDblClickCell(int column, int row);
  // A Data Type chosen in the write grid presets the row's Length.
  void ACG_BACnet_in_WriteComboChange(int column, int row);

  QTabWidget* const PageControl1;
  QWidget* const TS_BACnet_in_Read;
  QWidget* const TS_BACnet_in_Write;
  const SheetGrid ACG_BACnet_in_Read;
  const SheetGrid ACG_BACnet_in_Write;

  TFBACnet_Eng_Unit* FBACnet_Eng_Unit = nullptr;  // this page's engineering-unit picker

  bool Desc_Lenght = false;  // the 32-character option: half as many objects
  int NByte_IN = 1500;
  int NByte_OUT = 1500;

 protected:
  void prepareShow() override;
  bool checkRules() override { return Controllo_dati(); }

 private:
  void pickEngUnit(platform::ColumnGrid* grid, int column, int row);
  int objectLimit() const { return Desc_Lenght ? 1000 : 2000; }
};
