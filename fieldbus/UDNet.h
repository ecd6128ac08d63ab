#pragma once
// The DeviceNet slave list: each slave's node address and how many bytes it delivers and takes,
// kept in "DNETM_Net.xml"; the byte offsets page reads the same list.

#include "ULanguage.h"
#include "URule_Page.h"

class TFDNet : public RulePage {
  Q_OBJECT
 public:
  explicit TFDNet(QWidget* parent = nullptr);
  static DefaultTextBlock defaultTexts();

  bool controllo_dati();
  void bitbtn1Click() { Btn_OKClick(); }
  void Btn_DelRow_Click() { Btn_DelRowClick(); }

  const SheetGrid ASG;

 protected:
  bool checkRules() override { return controllo_dati(); }
};
