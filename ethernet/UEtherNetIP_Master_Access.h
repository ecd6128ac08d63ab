#pragma once
// The EtherNet/IP scanner rules page: up to ten adapters, one per row, with their part of the
// exchange memory, poll time, I/O connection, electronic key and configuration data segment,
// kept in "EtherNetIP_Master_Rules.xml". An adapter can be imported from its EDS file; the
// configuration assembly decoded from it is kept per row, saved under the row and edited in the
// data segment editor.

#include "RowChildren.h"
#include "UEtherNetIP_TargetConfig.h"
#include "ULanguage.h"
#include "URule_Page.h"

class TFEtherNEtIP_EDS;
class TFEtherNetIP_Data_Seg;

// The open project's "EtherNetIP_Master_Rules.xml", this page's file.
extern QString File_EtherNetIP_Master_Rules;

class TFEtherNetIP_Master_Access : public RulePage {
  Q_OBJECT
 public:
  explicit TFEtherNetIP_Master_Access(QWidget* parent = nullptr);
  static DefaultTextBlock defaultTexts();
  static const PageFile File;

  bool Controllo_dati();
  void Btn_Import_EDSClick();
  void DblClickCell(int column, int row);

  // 1 when an item is not 0 to 255, 2 when there are not 8 items; -1 for a valid key.
  static int CheckBytesElectronicKey(const QString& text);
  // 1 when an item is not 0 to 255, 2 when there are more than 510 items; -1 when valid.
  static int CheckBytesDataSegment(const QString& text);

  const SheetGrid ACG;
  QPushButton* const Btn_Import_EDS;
  // The target configuration of each row (slot of row i), as read, imported or edited.
  RowSlots<TTargetConfig> ArrTargetConf;
  int Num_Byte_In = 1438;
  int Num_Byte_Out = 1438;

  // This page's dialogs, given by the main block.
  TFEtherNEtIP_EDS* FEtherNEtIP_EDS = nullptr;
  TFEtherNetIP_Data_Seg* FEtherNetIP_Data_Seg = nullptr;

 protected:
  void prepareShow() override;
  bool checkRules() override { return Controllo_dati(); }
};
