#pragma once
// The key dialog of the Scan & Decode window: the AES-128 key of one encrypted wireless meter,
// typed as 32 hexadecimal digits. The key is shown in clear only while it is typed, and leaves
// the edit when the dialog closes: the window takes it once with takeKey().

#include "Controls.h"
#include "FormFrame.h"
#include "ULanguage.h"

class TFInsertKeyWireless : public FramedForm {
  Q_OBJECT
 public:
  explicit TFInsertKeyWireless(QWidget* parent = nullptr);
  static DefaultTextBlock defaultTexts();

  void FormShow() override;
  void Btn_OKClick();  // the checks, then the dialog closes with OK
  void Btn_CancelClick();

  // The key accepted by the last OK, once; empty after that.
  QString takeKey();

  QFrame* Panel1 = nullptr;
  QLabel* L_InsKey = nullptr;
  platform::Edit* E_Key = nullptr;

 private:
  void buildContent() override;
  void frameBuilt() override;

  QString accepted_;
};
