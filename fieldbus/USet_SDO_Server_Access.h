#pragma once
// The CANopen SDO server page: the objects 0x2000 to 0x5FFF that the converter offers its master,
// read from or written to its exchange array, kept in "SDO_Server_CANopen.xml" (read by the EDS
// generator).

#include "CanopenPage.h"
#include "ULanguage.h"

class TFSet_SDO_Server_Access : public CanopenPage {
  Q_OBJECT
 public:
  explicit TFSet_SDO_Server_Access(QWidget* parent = nullptr);
  static DefaultTextBlock defaultTexts();

  bool Controllo_dati() override;

  QWidget* const TS_SDO_Read;
  QWidget* const TS_SDO_Write;
};
