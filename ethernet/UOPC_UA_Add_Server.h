#pragma once
// The dialog that adds or modifies the connection settings of one OPC UA server for the client
// page. It holds no server: the page fills its fields, shows it and reads them back after OK.

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "Controls.h"
#include "Form.h"
#include "ULanguage.h"

class TFOPC_UA_Add_Server : public platform::Form {
  Q_OBJECT
 public:
  explicit TFOPC_UA_Add_Server(QWidget* parent = nullptr);
  static DefaultTextBlock defaultTexts();

  void FormShow() override;
  void Set_Lang();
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

  QFrame* P_Title;
  QLabel* L_SW_Code;
  QLabel* L_SW_Desc;
  QCheckBox* CB_OPC_UA_Server_Enable;
  QLabel* L_Server_Add;
  platform::Edit* E_Server_Add;
  QLabel* L_Auth;
  platform::ComboBox* CB_Auth;
  QLabel* L_User;
  platform::Edit* E_User;
  QLabel* L_Pass;
  platform::Edit* E_Pass;
  QLabel* L_Certificate;
  QPlainTextEdit* RE_Certificate;
  QLabel* L_Priv_Key;
  QPlainTextEdit* RE_Priv_Key;
  QLabel* L_Sec_Type;
  platform::ComboBox* CB_Sec_Type;
  QLabel* L_Sec_Policy;
  platform::ComboBox* CB_Sec_Policy;
  QLabel* L_Mnemonic;
  platform::Edit* E_Mnemonic;
  QFrame* P_Button;
  QPushButton* Btn_OK;
  QPushButton* Btn_Cancel;

 private:
  bool keyStored_ = false;
};
