#pragma once
// The general parameters page ("Set Communication"): the converter's Ethernet connection,
// LoRaWAN radio and Modbus TCP master settings, stored in "ParGen.xml".
//
// The form carries the category panels of every model of the family; the build's model
// decides which of them are shown and how they are laid out (Order_TAB_Panels, Move_GroupBoxs).
// The panels of the other models are built, hidden, and neither loaded nor saved.
//
// The page's code is spread over units by subject: UParGen.cpp (showing, saving, checks, the
// LoRaWAN radio rules), UParGen_Panels.cpp (building the panels), UParGen_Layout.cpp (the
// per-model and per-panel layout routines), UParGen_Texts.cpp (default texts and Set_Lang).

#include <QHash>
#include <array>
#include <optional>
#include <vector>

#include "CategoryPanelGroup.h"
#include "Controls.h"
#include "Form.h"
#include "ULanguage.h"

class QLabel;
class QCheckBox;
class QPushButton;
struct ParGenModelLayout;
struct ParGenBACnetPanel;

class TFParGen : public platform::Form {
  Q_OBJECT
 public:
  explicit TFParGen(QWidget* parent = nullptr);

  static DefaultTextBlock defaultTexts();

  // --- page operations --------------------------------------------------------------------
  void FormShow() override;
  void Btn_OKClick();
  bool Controllo_Dati();
  void Set_Lang();

  // --- LoRaWAN radio ----------------------------------------------------------------------
  void Change_LoRa_DataRate();
  int Find_Max_PayLoad() const;
  void Set_Max_Payload_Size();

  // --- handlers ---------------------------------------------------------------------------
  void On_Change(QObject* Sender);
  void On_Click(QObject* Sender);
  void KeyPress(platform::Edit* Sender, QChar& Key);    // octet edits: "." jumps to the next one
  void OnKeyPress(platform::Edit* Sender, QChar& Key);  // LoRaWAN edits: hexadecimal, upper case

  // --- layout: the build's model ----------------------------------------------------------
  void Order_TAB_Panels();
  void Move_GroupBoxs();

  // --- layout: the variants of every model of the family ----------------------------------
  void Order_TAB_Panels_52R21();
  void Order_TAB_Panels_52R22();
  void Order_TAB_Panels_52R23();
  void Order_TAB_Panels_52R24();
  void Order_TAB_Panels_52R25();
  void Order_TAB_Panels_52R35();
  void Order_TAB_Panels_52R36();
  void Order_TAB_Panels_52R37();
  void Order_TAB_Panels_52R38();
  void Order_TAB_Panels_52R39();
  void Order_TAB_Panels_52R40();
  void Order_TAB_Panels_52R41();
  void Order_TAB_Panels_52R42();
  void Order_TAB_Panels_52R43();
  void Order_TAB_Panels_52R44();
  void Order_TAB_Panels_52R45();
  void Order_TAB_Panels_52R46();
  void Order_TAB_Panels_52R47();
  void Order_TAB_Panels_52R49();
  void Order_TAB_Panels_52R51();
  void Order_TAB_Panels_52R53();
  void Order_TAB_Panels_52R54();
  void Order_TAB_Panels_52R55();
  void Order_TAB_Panels_52R56();
  void Order_TAB_Panels_52R57();
  void Order_TAB_Panels_52R58();
  void Order_TAB_Panels_52R59();
  void Order_TAB_Panels_52R60();
  void Order_TAB_Panels_52R61();

  void RePosition_Objects_52R21();
  void RePosition_Objects_52R22();
  void RePosition_Objects_52R23();
  void RePosition_Objects_52R24();
  void RePosition_Objects_52R25();
  void RePosition_Objects_52R35();
  void RePosition_Objects_52R36();
  void RePosition_Objects_52R37();
  void RePosition_Objects_52R38();
  void RePosition_Objects_52R39();
  void RePosition_Objects_52R40();
  void RePosition_Objects_52R41();
  void RePosition_Objects_52R42();
  void RePosition_Objects_52R43();
  void RePosition_Objects_52R44();
  void RePosition_Objects_52R45();
  void RePosition_Objects_52R46();
  void RePosition_Objects_52R47();
  void RePosition_Objects_52R49();
  void RePosition_Objects_52R51();
  void RePosition_Objects_52R53();
  void RePosition_Objects_52R54();
  void RePosition_Objects_52R55();
  void RePosition_Objects_52R56();
  void RePosition_Objects_52R57();
  void RePosition_Objects_52R58();
  void RePosition_Objects_52R59();
  void RePosition_Objects_52R60();
  void RePosition_Objects_52R61();

  void RePosition_Object_Ethernet_Connection();
  void RePosition_Object_LoRa();
  void RePosition_Object_Modbus_TCP_Master();
  void RePosition_Object_Modbus_Slave();
  void RePosition_Object_Modbus_Master();
  void RePosition_Object_Modbus_TCP_Slave();
  void RePosition_Object_Ethernet();
  void RePosition_Object_Serial();
  void RePosition_Object_MBus();
  void RePosition_Object_wMBus();
  void RePosition_Object_BACnet_Master();
  void RePosition_Object_BACnet_Slave();
  void RePosition_Object_CAN();
  void RePosition_Object_CANopen();
  void RePosition_Object_DeviceNet_Master();
  void RePosition_Object_DeviceNet_Slave();
  void RePosition_Object_DMX();
  void RePosition_Object_EtherNetIP_Master();
  void RePosition_Object_EtherNetIP();
  void RePosition_Object_J1939();
  void RePosition_Object_KNX();
  void RePosition_Object_NMEA2000();
  void RePosition_Object_PROFIBUS();
  void RePosition_Object_PROFINET();
  void RePosition_Object_IEC61850_Client();
  void RePosition_Object_IEC61850_Server();
  void RePosition_Object_TLS_Server();
  void RePosition_Object_NTP();
  void RePosition_Object_MQTT();
  void RePosition_Object_TLS();
  void RePosition_Object_WiFi();
  void RePosition_Object_OPC_UA_Client();
  void RePosition_Object_OPC_UA_Server();
  void RePosition_Object_S7_Protocol();
  void RePosition_Object_SNMP_Manager();
  void RePosition_Object_SNMP_Agent();

  // Any control of any panel by its name (null when there is none or it is of another kind).
  template <class T = QWidget>
  T* findControl(const QString& name) const {
    return qobject_cast<T*>(controls_.value(name));
  }

  // --- the form (its controls are null until the first showing) ---------------------------
  QWidget* P_Title = nullptr;
  QLabel* L_SW_Code = nullptr;
  QLabel* L_SW_Desc = nullptr;
  platform::CategoryPanelGroup* CPG = nullptr;
  QWidget* P_Button = nullptr;
  QPushButton* Btn_OK = nullptr;
  QPushButton* Btn_Cancel = nullptr;

  // --- the 36 category panels -------------------------------------------------------------
  platform::CategoryPanel* CP_Serial = nullptr;
  platform::CategoryPanel* CP_DeviceNet_Master = nullptr;
  platform::CategoryPanel* CP_SNMP_Manager = nullptr;
  platform::CategoryPanel* CP_EtherNetIP_Master = nullptr;
  platform::CategoryPanel* CP_SNMP_Agent = nullptr;
  platform::CategoryPanel* CP_S7_Protocol = nullptr;
  platform::CategoryPanel* CP_OPC_UA_Server = nullptr;
  platform::CategoryPanel* CP_OPC_UA_Client = nullptr;
  platform::CategoryPanel* CP_TLS = nullptr;
  platform::CategoryPanel* CP_WiFi = nullptr;
  platform::CategoryPanel* CP_MQTT = nullptr;
  platform::CategoryPanel* CP_NTP = nullptr;
  platform::CategoryPanel* CP_IEC61850_Client = nullptr;
  platform::CategoryPanel* CP_TLS_Server = nullptr;
  platform::CategoryPanel* CP_IEC61850_Server = nullptr;
  platform::CategoryPanel* CP_PROFINET = nullptr;
  platform::CategoryPanel* CP_KNX = nullptr;
  platform::CategoryPanel* CP_PROFIBUS = nullptr;
  platform::CategoryPanel* CP_NMEA2000 = nullptr;
  platform::CategoryPanel* CP_J1939 = nullptr;
  platform::CategoryPanel* CP_DMX = nullptr;
  platform::CategoryPanel* CP_DeviceNet_Slave = nullptr;
  platform::CategoryPanel* CP_EtherNetIP = nullptr;
  platform::CategoryPanel* CP_LoRa = nullptr;
  platform::CategoryPanel* CP_CANopen = nullptr;
  platform::CategoryPanel* CP_CAN = nullptr;
  platform::CategoryPanel* CP_Modbus_TCP_Slave = nullptr;
  platform::CategoryPanel* CP_Modbus_TCP_Master = nullptr;
  platform::CategoryPanel* CP_Modbus_Master = nullptr;
  platform::CategoryPanel* CP_Ethernet = nullptr;
  platform::CategoryPanel* CP_wMBus = nullptr;
  platform::CategoryPanel* CP_MBus = nullptr;
  platform::CategoryPanel* CP_BACnet_Master = nullptr;
  platform::CategoryPanel* CP_BACnet_Slave = nullptr;
  platform::CategoryPanel* CP_Modbus_Slave = nullptr;
  platform::CategoryPanel* CP_Ethernet_Connection = nullptr;

  // --- panel 1: Ethernet connection -------------------------------------------------------
  QLabel* L_EthConn_Device_Name = nullptr;
  platform::Edit* E_EthConn_Device_Name = nullptr;
  QCheckBox* CB_EthConn_En_DHCP_Cable = nullptr;
  QCheckBox* CB_EthConn_En_DHCP_WiFi = nullptr;
  QCheckBox* CB_EthConn_Enable_DNS = nullptr;
  QLabel* L_EthConn_Primary_DNS = nullptr;
  platform::Edit* E_EthConn_Pri_DNS_IP1 = nullptr;
  platform::Edit* E_EthConn_Pri_DNS_IP2 = nullptr;
  platform::Edit* E_EthConn_Pri_DNS_IP3 = nullptr;
  platform::Edit* E_EthConn_Pri_DNS_IP4 = nullptr;
  QLabel* L_EthConn_Secondary_DNS = nullptr;
  platform::Edit* E_EthConn_Sec_DNS_IP1 = nullptr;
  platform::Edit* E_EthConn_Sec_DNS_IP2 = nullptr;
  platform::Edit* E_EthConn_Sec_DNS_IP3 = nullptr;
  platform::Edit* E_EthConn_Sec_DNS_IP4 = nullptr;

  // --- panel 2: LoRaWAN -------------------------------------------------------------------
  QLabel* L_LoRa_RF_Band = nullptr;
  platform::ComboBox* CB_LoRa_RF_Band = nullptr;
  QLabel* L_LoRa_FrequencySubBand = nullptr;
  platform::ComboBox* CB_LoRa_FrequencySubBand = nullptr;
  QLabel* L_LoRa_Network_Type = nullptr;
  platform::ComboBox* CB_LoRa_Network_Type = nullptr;
  QCheckBox* CB_LoRa_Adaptive_DataRate = nullptr;
  QLabel* L_LoRa_DataRate = nullptr;
  platform::ComboBox* CB_LoRa_DataRate = nullptr;
  QLabel* L_LoRa_Transmission_Type = nullptr;
  platform::ComboBox* CB_LoRa_Transmission_Type = nullptr;
  QLabel* L_LoRa_Payload_Size = nullptr;
  platform::Edit* E_LoRa_Payload_Size = nullptr;
  QLabel* L_LoRa_JoinEUI = nullptr;
  platform::Edit* E_LoRa_JoinEUI = nullptr;
  QLabel* L_LoRa_Activation_Method = nullptr;
  platform::ComboBox* CB_LoRa_Activation_Method = nullptr;
  QLabel* L_LoRa_Device_Address = nullptr;
  platform::Edit* E_LoRa_Device_Address = nullptr;
  QLabel* L_LoRa_Network_Session_Key = nullptr;
  platform::Edit* E_LoRa_Network_Session_Key = nullptr;
  QLabel* L_LoRa_Application_Session_Key = nullptr;
  platform::Edit* E_LoRa_Application_Session_Key = nullptr;
  QLabel* L_LoRa_Application_Key = nullptr;
  platform::Edit* E_LoRa_Application_Key = nullptr;
  QLabel* L_LoRa_FPort = nullptr;
  platform::ComboBox* CB_LoRa_FPort = nullptr;
  QLabel* L_LoRa_LNCHECK = nullptr;
  platform::Edit* E_LoRa_LNCHECK = nullptr;

  // --- panel 3: Modbus TCP master ---------------------------------------------------------
  QLabel* L_ModbusTCPMaster_IP = nullptr;
  platform::Edit* E_ModbusTCPMaster_IP1 = nullptr;
  platform::Edit* E_ModbusTCPMaster_IP2 = nullptr;
  platform::Edit* E_ModbusTCPMaster_IP3 = nullptr;
  platform::Edit* E_ModbusTCPMaster_IP4 = nullptr;
  QLabel* L_ModbusTCPMaster_SM = nullptr;
  platform::Edit* E_ModbusTCPMaster_SM1 = nullptr;
  platform::Edit* E_ModbusTCPMaster_SM2 = nullptr;
  platform::Edit* E_ModbusTCPMaster_SM3 = nullptr;
  platform::Edit* E_ModbusTCPMaster_SM4 = nullptr;
  QCheckBox* CB_ModbusTCPMaster_En_GAT = nullptr;
  platform::Edit* E_ModbusTCPMaster_GAT1 = nullptr;
  platform::Edit* E_ModbusTCPMaster_GAT2 = nullptr;
  platform::Edit* E_ModbusTCPMaster_GAT3 = nullptr;
  platform::Edit* E_ModbusTCPMaster_GAT4 = nullptr;
  QLabel* L_ModbusTCPMaster_TimeOut = nullptr;
  platform::Edit* E_ModbusTCPMaster_TimeOut = nullptr;
  QLabel* L_ModbusTCPMaster_CyclicDelay = nullptr;
  platform::Edit* E_ModbusTCPMaster_CyclicDelay = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;  // FormResize: the width stays 460

 private:
  class Builder;

  // The file shown could not be read as settings: OK replaces it only when the user agrees.
  bool askBeforeReplacing_ = false;

  // A row of four octet edits with the "." labels between them, headed by a label or a
  // check box.
  struct AddressRow {
    QWidget* head = nullptr;
    std::array<platform::Edit*, 4> octets{};
    std::array<QLabel*, 3> dots{};
    void setVisible(bool visible) const;
    void setOctetsEnabled(bool enabled) const;
    // Head at `top`, octets `octetOffset` and dots `dotOffset` from it.
    void placeAt(int top, int octetOffset, int dotOffset) const;
  };

  // --- creation ---------------------------------------------------------------------------
  // Every panel's caption text in the language in force at creation: the numbered headings are
  // composed from these and keep that language until restart.
  void takeHeadingTexts();
  // The controls, made at the first showing.
  void buildControls();
  void buildForm();
  void buildPanels();
  void buildEthernetConnection();
  void buildLoRa();
  void buildModbusTCPMaster();
  void buildFamilyPanels();
  void connectHandlers();
  void connectControls();
  void registerControl(QWidget* control);

  // --- layout helpers ---------------------------------------------------------------------
  const AddressRow& row(const QString& octetStem) const;
  QWidget* control(const char* name) const;
  void showControls(std::initializer_list<const char*> names, bool visible) const;
  void setPanelHeightFrom(platform::CategoryPanel* panel, const QWidget* lowest) const;
  void setPanelHeightFrom(platform::CategoryPanel* panel, const char* lowest) const;
  void applyCableDhcp(const char* stem, bool gatewayBoxToo) const;
  void orderTabPanels(const ParGenModelLayout& model);
  void repositionObjects(const ParGenModelLayout& model);
  bool ethernetShown(const ParGenModelLayout& model) const;
  bool arrangeBACnet(const ParGenBACnetPanel& panel);

  // --- file -------------------------------------------------------------------------------
  struct Setting;
  std::vector<Setting> settings() const;
  void selectDataRate(const std::optional<QString>& stored, bool fromFile);

  QHash<QString, QWidget*> controls_;
  std::vector<QWidget*> controlOrder_;  // as built
  QHash<int, QString> headingTexts_;    // by text number
  QHash<QString, AddressRow> rows_;
  QHash<platform::Edit*, platform::Edit*> octetChain_;
};
