#pragma once
// The CANopen SDO client page: the read requests whose answer bytes the converter puts into its
// exchange array and the write requests it sends from it, kept in "SDO_Client_CANopen.xml".

#include "CanopenPage.h"
#include "ULanguage.h"

// The open project's "SDO_Client_CANopen.xml", this page's file.
extern QString File_SDO_Client_CANopen;

class TFSet_SDO_Client_Access : public CanopenPage {
  Q_OBJECT
 public:
  explicit TFSet_SDO_Client_Access(QWidget* parent = nullptr);
  static DefaultTextBlock defaultTexts();
  static const PageFile File;

  bool Controllo_dati() override;

  QWidget* const TS_SDO_Read;
  QWidget* const TS_SDO_Write;
};
