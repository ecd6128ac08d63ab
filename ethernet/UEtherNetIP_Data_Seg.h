#pragma once
// The data segment editor of the EtherNet/IP scanner page: the parameters of an adapter's
// configuration assembly, one row each, whose values the user types or picks from their named
// choices. It edits TC, a copy that the page made; the page takes the values back after OK.

#include "FormFrame.h"
#include "GridTable.h"
#include "UEtherNetIP_TargetConfig.h"
#include "ULanguage.h"

class TFEtherNetIP_Data_Seg : public FramedForm {
  Q_OBJECT
 public:
  explicit TFEtherNetIP_Data_Seg(QWidget* parent = nullptr);
  static DefaultTextBlock defaultTexts();

  void FormShow() override;
  // A choice was picked in `row`: its parameter takes the choice's value at once.
  void ASG_DataSegComboChange(int row, int item);
  // Every parameter without choices takes its typed value when all are within their limits;
  // otherwise the first one outside says so and nothing changes.
  bool Check_Value();
  void Btn_OKClick();

  TTargetConfig TC;  // the copy being edited

  // The controls, made at the first showing.
  TableGrid ASG_DataSeg;

 private:
  void buildContent() override;
  void textsApplied() override;
};
