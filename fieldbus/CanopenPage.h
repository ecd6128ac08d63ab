#pragma once
// What the CANopen PDO and SDO pages share: a grid on each of two tabs of PageControl1, each grid
// addressing the 1500 positions of the exchange array, set at every showing.

#include "URule_Page.h"

class CanopenPage : public RulePage {
  Q_OBJECT
 public:
  virtual bool Controllo_dati() = 0;
  void Btn_OK_Click() { Btn_OKClick(); }
  void Btn_DelRow_Click() { Btn_DelRowClick(); }

  const SheetGrid sga;
  const SheetGrid sgb;
  int PROFINET_NByte_IN = 0;   // array positions the first grid's addresses reach
  int PROFINET_NByte_OUT = 0;  // and the second's

 protected:
  CanopenPage(const RulePageSetup& setup, const RuleGrid& first, const RuleGrid& second, QWidget* parent)
      : RulePage(setup, parent), sga(grid(first)), sgb(grid(second)) {}

  void prepareShow() override {
    PROFINET_NByte_IN = 1500;
    PROFINET_NByte_OUT = 1500;
  }
  bool checkRules() final { return Controllo_dati(); }
};
