#pragma once
// The DMX default values: one value 0..255 and a description per channel, kept in
// "DMX_Default_Values.xml"; the channel count comes from "ParGen.xml" at each showing.

#include "ULanguage.h"
#include "URule_Page.h"

// The open project's "DMX_Default_Values.xml", this page's file.
extern QString File_DMX_Default_Values;

class TFDMXDefVal : public RulePage {
  Q_OBJECT
 public:
  explicit TFDMXDefVal(QWidget* parent = nullptr);
  static DefaultTextBlock defaultTexts();
  static const PageFile File;

  bool Controllo_dati();

  const SheetGrid ACG_DMX_Def_Val;

 protected:
  void prepareShow() override;
  bool checkRules() override { return Controllo_dati(); }
};

// DMX_Num_Channels of the open project's "ParGen.xml"; 512, a whole universe, when the file, the
// setting or a count of 1 to 512 is missing.
int dmxChannelCount();
