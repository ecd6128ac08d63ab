#pragma once
// The CAN send page: the frames the converter sends on the CAN bus (identifier, format, data
// length, sent on change, on command or on a timer) and where each of their bytes comes from in
// the exchange memory, kept in "CAN_Send_Frames.xml".

#include "ULanguage.h"
#include "URule_Page.h"

// The open project's "CAN_Send_Frames.xml", this page's file.
extern QString File_CAN_Send_Frames;

class TFTransmitCAN : public RulePage {
  Q_OBJECT
 public:
  explicit TFTransmitCAN(QWidget* parent = nullptr);
  static DefaultTextBlock defaultTexts();
  static const PageFile File;

  bool Controllo_dati();

  const SheetGrid ACG_CAN_Transmit;
  int MAX_Byte = 0;  // exchange-memory positions the byte columns address

 protected:
  void prepareShow() override;
  bool checkRules() override { return Controllo_dati(); }
};
