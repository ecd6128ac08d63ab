#pragma once
// The KNX rules page: the telegrams the converter exchanges with a KNX installation (source and
// destination address, service, priority, conversion, when each is sent and which bytes or bits
// of the exchange array it carries), kept in "KNX_SetAccess.xml".

#include "ULanguage.h"
#include "URule_Page.h"

// The open project's "KNX_SetAccess.xml", this page's file.
extern QString File_KNX_SetAccess;

class TFKNXAccess : public RulePage {
  Q_OBJECT
 public:
  explicit TFKNXAccess(QWidget* parent = nullptr);
  static DefaultTextBlock defaultTexts();
  static const PageFile File;

  bool Controllo_dati();

  const SheetGrid ACG_KNX_in_Write;
  int Max_Num_Byte = 1500;  // bytes of the exchange array the rules address

 protected:
  void prepareShow() override;
  bool checkRules() override { return Controllo_dati(); }
};
