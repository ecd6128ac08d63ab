#pragma once
// The CAN receive page: the frames the converter takes from the CAN bus (identifier, format, data
// length, data time-out) and where each of their bytes goes in the exchange memory, kept in
// "CAN_Rec_Frames.xml".

#include "ULanguage.h"
#include "URule_Page.h"

// The open project's "CAN_Rec_Frames.xml", this page's file.
extern QString File_CAN_Rec_Frames;

class TFReceiveCAN : public RulePage {
  Q_OBJECT
 public:
  explicit TFReceiveCAN(QWidget* parent = nullptr);
  static DefaultTextBlock defaultTexts();
  static const PageFile File;

  bool Controllo_dati();

  const SheetGrid ACG_CAN_Receive;
  int MAX_Byte = 0;  // exchange-memory positions the byte columns address

 protected:
  void prepareShow() override;
  bool checkRules() override { return Controllo_dati(); }
};
