#pragma once
// The connection chooser of the EtherNet/IP scanner page: it reads the EDS file the page names,
// lists the I/O connections it can decode and lets the user pick one. The page then takes the
// chosen row's texts, the record and the identity.

#include <QString>
#include <vector>

#include "EdsConnections.h"
#include "FormFrame.h"
#include "GridTable.h"
#include "ULanguage.h"

namespace platform {
class Timer;
}  // namespace platform

class TFEtherNEtIP_EDS : public FramedForm {
  Q_OBJECT
 public:
  explicit TFEtherNEtIP_EDS(QWidget* parent = nullptr);
  static DefaultTextBlock defaultTexts();

  void FormShow() override;
  void ShowDatainGrid();
  void TCloseTimer();

  // The record of the selected grid row; null when no row is selected.
  const TConnData* selectedConnection() const;

  QString EDS_FileName;  // set by the caller before showing
  std::vector<TConnData> List_Conn;
  EdsIdentity Identity;  // VendCode, ProdType, ProdCode, MajRev, MinRev

  platform::Timer* TClose;

  // The controls, made at the first showing.
  TableGrid ACG;

 private:
  void buildContent() override;
  void textsApplied() override;
};
