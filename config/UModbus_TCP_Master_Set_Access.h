#pragma once
// The Modbus TCP master rules page: read rules (which slave registers or status bits are polled
// into the input area) and write rules (which registers or coils are written from the output
// area), kept in "ModbusTCPM_SetAccess.xml".

#include "ULanguage.h"
#include "URule_Page.h"

class TFModbus_TCP_Master_Set_Access : public RulePage {
  Q_OBJECT
 public:
  explicit TFModbus_TCP_Master_Set_Access(QWidget* parent = nullptr);
  static DefaultTextBlock defaultTexts();

  bool Controllo_dati();
  // True when the text is NOT a dotted IPv4 address of four decimal parts 0 to 255 (leading
  // blanks of a part are accepted, nothing after its digits).
  static bool Check_IP_Address(const QString& text);
  int Get_Index_From_Topic(const QString& topic) const;
  QString Get_Topic_From_Index(int index) const;

  QTabWidget* const PageControl1;
  QWidget* const TS_Modbus_Read;
  QWidget* const TS_Modbus_Write;
  const SheetGrid ACG_Modbus_Read;
  const SheetGrid ACG_Modbus_Write;

  QStringList List_Publish_Topic;  // topics a read rule may name; none on this page
  int NByte_IN = 1500;             // bytes of the input area that read rules fill
  int NByte_OUT = 1500;            // bytes of the output area that write rules send

 protected:
  void prepareShow() override;
  bool checkRules() override { return Controllo_dati(); }
};
