#pragma once
// The serial Modbus master rules page: the read and write rules of the Modbus TCP master page
// addressed by slave ID alone, kept in "ModbusM_SetAccess.xml".

#include <array>

#include "ULanguage.h"
#include "URule_Page.h"

class TFSetAccess : public RulePage {
  Q_OBJECT
 public:
  explicit TFSetAccess(QWidget* parent = nullptr);
  static DefaultTextBlock defaultTexts();

  void bitbtn1Click() { Btn_OKClick(); }
  void Btn_InsertRowClick() { Btn_InsRowClick(); }
  void ComboChange(int column, int row, int itemIndex);
  bool Controllo_dati();
  // The stored item index when it still names the topic, else the first entry equal to it, or -1.
  int Get_Index_From_Topic(const QString& topic, int itemIndex) const;
  QString Get_Topic_From_Index(int index) const;

  QTabWidget* const PageControl1;
  QWidget* const TS_Modbus_Read;
  QWidget* const TS_Modbus_Write;
  const SheetGrid ACG_Modbus_Read;
  const SheetGrid ACG_Modbus_Write;

  QStringList List_Publish_Topic;        // topics a read rule may name; none on this page
  std::array<int, 512> ComboItem_Topic;  // per read rule: the Topic item last chosen, -1 for none
  int NByte_IN = 1500;
  int NByte_OUT = 1500;

 protected:
  void prepareShow() override;
  bool checkRules() override { return Controllo_dati(); }
};
