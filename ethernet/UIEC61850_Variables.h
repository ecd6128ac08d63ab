#pragma once
// The IEC 61850 server variables page: up to 50 named variables that the converter offers as an
// IEC 61850 server, each tied to a place in its internal data array, with type, length, access
// and conversion, kept in "IEC61850_Variables.xml".

#include "ULanguage.h"
#include "URule_Page.h"

// The open project's "IEC61850_Variables.xml", this page's file.
extern QString File_IEC61850_Variables;

class TFIEC61850_Variables : public RulePage {
  Q_OBJECT
 public:
  explicit TFIEC61850_Variables(QWidget* parent = nullptr);
  static DefaultTextBlock defaultTexts();
  static const PageFile File;

  bool Controllo_dati();

  const SheetGrid ACG;
  int NByte_IN = 1438;  // bytes of the internal data array

 protected:
  void prepareShow() override { NByte_IN = 1438; }
  bool checkRules() override { return Controllo_dati(); }
};
