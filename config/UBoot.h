#pragma once
// The update dialog: asks for the converter's address and what to write, checks with ICMP
// echoes that the converter answers, writes the update tool's parameter file
// "Ethernet_Update.xml" beside the executable and runs "Ethernet_Update.exe".

#include <QString>
#include <optional>

#include "Controls.h"
#include "Error.h"
#include "FormFrame.h"
#include "ULanguage.h"

class QFrame;
class QTableWidget;

class TFBoot : public FramedForm {
  Q_OBJECT
 public:
  explicit TFBoot(QWidget* parent = nullptr);

  static DefaultTextBlock defaultTexts();

  // 1: update over Ethernet (UDP); 0: serial mode. Set by the opener before showing.
  int Form_Type = 0;
  // Result of the last echo: 0 none yet, 1 answered, 2 not answered.
  int ping_res = 0;

  void FormShow() override;
  void Btn_UpdateClick();
  // True when the converter answered the last echo of the check.
  bool Send_Ping();
  // Writes "Ethernet_Update.xml" from the current entries; the file error when it could not.
  platform::Error Compile_XML_Parameter_New_Boot();
  void Btn_COM_ListClick();

  // The address as typed: the four edits joined by ".".
  QString ipAddressText() const;

  // Null until the first showing.
  QFrame* P_IP_Address = nullptr;
  QLabel* L_IP_Address = nullptr;
  platform::Edit* E_IP1 = nullptr;
  platform::Edit* E_IP2 = nullptr;
  platform::Edit* E_IP3 = nullptr;
  platform::Edit* E_IP4 = nullptr;
  QFrame* P_Options = nullptr;
  QLabel* L_Update_Option = nullptr;
  platform::ComboBox* CB_Update_Options = nullptr;
  QCheckBox* CB_Update_Option_Read_Back = nullptr;
  QFrame* P_Serial = nullptr;
  QLabel* L_COM_Port = nullptr;
  platform::ComboBox* CB_COM_Port = nullptr;
  QPushButton* Btn_COM_List = nullptr;
  QFrame* P_Eth_Search = nullptr;
  QLabel* L_List_Device = nullptr;
  QPushButton* Btn_Search = nullptr;
  QTableWidget* ACG_List_Devices = nullptr;
  QCheckBox* findAllDevices = nullptr;
  QPushButton* Btn_Update = nullptr;

 private:
  // Made at the first showing; the texts are applied at each showing, for the mode the opener chose.
  void buildContent() override;
  void frameBuilt() override;
  void textsApplied() override;
  void KeyPress(platform::Edit* edit, QChar& key);
  void PingReply(bool answered);
  void update_ComPort();
  void layOutPanels(std::initializer_list<QFrame*> panels);
  void storeChoices();
  void runUpdateTool();
};
