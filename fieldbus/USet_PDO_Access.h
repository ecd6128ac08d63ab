#pragma once
// The CANopen PDO page: the receive PDOs whose bytes the converter writes into its exchange array
// and the transmit PDOs it fills from it, kept in "PDO_CANopen.xml" (read by the EDS generator).

#include "CanopenPage.h"
#include "ULanguage.h"

class TFSet_PDO_Access : public CanopenPage {
  Q_OBJECT
 public:
  explicit TFSet_PDO_Access(QWidget* parent = nullptr);
  static DefaultTextBlock defaultTexts();

  bool Controllo_dati() override;

  QWidget* const TS_Receive_PDO;
  QWidget* const TS_Transmit_PDO;
};
