#pragma once
// The CANopen SDO client page: the read requests whose answer bytes the converter puts into its
// exchange array and the write requests it sends from it, kept in "SDO_Client_CANopen.xml"
// (SDO_File.h).

#include "CanopenPage.h"
#include "ULanguage.h"

class TFSet_SDO_Client_Access : public CanopenPage {
  Q_OBJECT
 public:
  explicit TFSet_SDO_Client_Access(QWidget* parent = nullptr);
  static DefaultTextBlock defaultTexts();

  bool Controllo_dati() override;

  QWidget* const TS_SDO_Read;
  QWidget* const TS_SDO_Write;
};
