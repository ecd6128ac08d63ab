#pragma once
// The dialog that adds or modifies the connection settings of one OPC UA server for the client
// page. It holds no server: the page fills its fields, shows it and reads them back after OK.

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>

#include "Controls.h"
#include "FormFrame.h"
#include "ULanguage.h"

class TFOPC_UA_Add_Server : public FramedForm {
  Q_OBJECT
 public:
  explicit TFOPC_UA_Add_Server(QWidget* parent = nullptr);
  static DefaultTextBlock defaultTexts();

  void FormShow() override;
  // Lays the fields out for the chosen authorization and sizes the dialog to them.
  void Change_Fields();
  // The security policy is "None" and locked while the security type is "None".
  void Check_Authorization();
  // The checks of OK; false after showing the first failure.
  bool Controlla_Dati();
  void Btn_OKClick();

  // Modify mode: a private key is stored for the server. The dialog never shows it; an empty box
  // then keeps it and passes the key check.
  void setKeyStored(bool stored);
  bool keyStored() const { return keyStored_; }

  int FormType = 1;  // 1 add, 2 modify

  // The controls, made at the first showing.
  QCheckBox* CB_OPC_UA_Server_Enable = nullptr;
  QLabel* L_Server_Add = nullptr;
  platform::Edit* E_Server_Add = nullptr;
  QLabel* L_Auth = nullptr;
  platform::ComboBox* CB_Auth = nullptr;
  QLabel* L_User = nullptr;
  platform::Edit* E_User = nullptr;
  QLabel* L_Pass = nullptr;
  platform::Edit* E_Pass = nullptr;
  QLabel* L_Certificate = nullptr;
  QPlainTextEdit* RE_Certificate = nullptr;
  QLabel* L_Priv_Key = nullptr;
  QPlainTextEdit* RE_Priv_Key = nullptr;
  QLabel* L_Sec_Type = nullptr;
  platform::ComboBox* CB_Sec_Type = nullptr;
  QLabel* L_Sec_Policy = nullptr;
  platform::ComboBox* CB_Sec_Policy = nullptr;
  QLabel* L_Mnemonic = nullptr;
  platform::Edit* E_Mnemonic = nullptr;

 private:
  void buildContent() override;
  void frameBuilt() override;
  bool keyStored_ = false;
};
