#pragma once
// The CANopen PDO page: the receive PDOs whose bytes the converter writes into its exchange array
// and the transmit PDOs it fills from it, kept in "PDO_CANopen.xml" (read by the EDS generator).

#include "ULanguage.h"
#include "URule_Page.h"

class TFSet_PDO_Access : public RulePage {
  Q_OBJECT
 public:
  explicit TFSet_PDO_Access(QWidget* parent = nullptr);
  static DefaultTextBlock defaultTexts();

  bool Controllo_dati();
  void Btn_OK_Click() { Btn_OKClick(); }
  void Btn_DelRow_Click() { Btn_DelRowClick(); }

  QWidget* const TS_Receive_PDO;
  QWidget* const TS_Transmit_PDO;
  platform::ColumnGrid* const sga;
  platform::ColumnGrid* const sgb;
  int PROFINET_NByte_IN = 0;   // array positions the receive addresses reach
  int PROFINET_NByte_OUT = 0;  // and the transmit ones

 protected:
  void prepareShow() override;
  bool checkRules() override { return Controllo_dati(); }
};
