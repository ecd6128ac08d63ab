#pragma once
// The general parameters page ("Set Communication"): the converter's Ethernet connection,
// LoRaWAN radio and Modbus TCP master settings, stored in "ParGen.xml".
//
// The form carries the category panels of every model of the family; the build's model
// decides which of them are shown and how they are laid out (Order_TAB_Panels, Move_GroupBoxs).
// The panels of the other models are built, hidden, and neither loaded nor saved.
//
// Every control, panel and model is described once, in UParGen_Table.cpp; the other units do
// what the table says, by subject: UParGen.cpp (showing, saving, checks, the LoRaWAN radio
// rules), UParGen_Panels.cpp (building the panels, the change and key handlers),
// UParGen_Layout.cpp (the per-model and per-panel layout routines), UParGen_Texts.cpp (default
// texts and the panels' texts).

#include <QHash>
#include <array>
#include <optional>
#include <vector>

#include "CategoryPanelGroup.h"
#include "Controls.h"
#include "FormFrame.h"
#include "TextBindings.h"
#include "ULanguage.h"

class QLabel;
class QCheckBox;
struct ParGenControl;
struct ParGenPanel;
struct ParGenModelLayout;

// The models of the family, with their layout routines.
#define TFPARGEN_MODELS(X)                            \
  X(Order_TAB_Panels_52R21, RePosition_Objects_52R21) \
  X(Order_TAB_Panels_52R22, RePosition_Objects_52R22) \
  X(Order_TAB_Panels_52R23, RePosition_Objects_52R23) \
  X(Order_TAB_Panels_52R24, RePosition_Objects_52R24) \
  X(Order_TAB_Panels_52R25, RePosition_Objects_52R25) \
  X(Order_TAB_Panels_52R35, RePosition_Objects_52R35) \
  X(Order_TAB_Panels_52R36, RePosition_Objects_52R36) \
  X(Order_TAB_Panels_52R37, RePosition_Objects_52R37) \
  X(Order_TAB_Panels_52R38, RePosition_Objects_52R38) \
  X(Order_TAB_Panels_52R39, RePosition_Objects_52R39) \
  X(Order_TAB_Panels_52R40, RePosition_Objects_52R40) \
  X(Order_TAB_Panels_52R41, RePosition_Objects_52R41) \
  X(Order_TAB_Panels_52R42, RePosition_Objects_52R42) \
  X(Order_TAB_Panels_52R43, RePosition_Objects_52R43) \
  X(Order_TAB_Panels_52R44, RePosition_Objects_52R44) \
  X(Order_TAB_Panels_52R45, RePosition_Objects_52R45) \
  X(Order_TAB_Panels_52R46, RePosition_Objects_52R46) \
  X(Order_TAB_Panels_52R47, RePosition_Objects_52R47) \
  X(Order_TAB_Panels_52R49, RePosition_Objects_52R49) \
  X(Order_TAB_Panels_52R51, RePosition_Objects_52R51) \
  X(Order_TAB_Panels_52R53, RePosition_Objects_52R53) \
  X(Order_TAB_Panels_52R54, RePosition_Objects_52R54) \
  X(Order_TAB_Panels_52R55, RePosition_Objects_52R55) \
  X(Order_TAB_Panels_52R56, RePosition_Objects_52R56) \
  X(Order_TAB_Panels_52R57, RePosition_Objects_52R57) \
  X(Order_TAB_Panels_52R58, RePosition_Objects_52R58) \
  X(Order_TAB_Panels_52R59, RePosition_Objects_52R59) \
  X(Order_TAB_Panels_52R60, RePosition_Objects_52R60) \
  X(Order_TAB_Panels_52R61, RePosition_Objects_52R61)

class TFParGen : public FramedForm {
  Q_OBJECT
 public:
  explicit TFParGen(QWidget* parent = nullptr);

  static DefaultTextBlock defaultTexts();

  // --- page operations --------------------------------------------------------------------
  void FormShow() override;
  void Btn_OKClick();
  bool Controllo_Dati();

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
  // Each model's Order_TAB_Panels_ and RePosition_Objects_ routine runs its row of the model
  // table (UParGen_Table.cpp).
#define TFPARGEN_DECLARE(order, reposition) \
  void order();                             \
  void reposition();
  TFPARGEN_MODELS(TFPARGEN_DECLARE)
#undef TFPARGEN_DECLARE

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
  platform::CategoryPanelGroup* CPG = nullptr;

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
  // The file shown could not be read as settings: OK replaces it only when the user agrees.
  bool askBeforeReplacing_ = false;

  // A row of four octet edits with the "." labels between them, headed by a label or a
  // check box.
  struct AddressRow {
    QWidget* head = nullptr;
    std::array<platform::Edit*, 4> octets{};
    std::array<QLabel*, 3> dots{};
    void setVisible(bool visible) const;
    // Head at `top`, octets `octetOffset` and dots `dotOffset` from it.
    void placeAt(int top, int octetOffset, int dotOffset) const;
  };
  // A line of a panel: the label or check box that heads it and every control of the line, each
  // with its offset from the head's top as built.
  struct Line {
    const ParGenControl* head;
    std::vector<std::pair<QWidget*, int>> controls;
    std::vector<QWidget*> offWithCableDhcp;
  };
  struct PanelLines {
    const ParGenPanel* panel = nullptr;
    std::vector<Line> lines;
    std::vector<std::pair<QWidget*, TextBinding>> texts;  // as built
  };
  // An element of "ParGen.xml" and the control that shows it.
  struct FileControl {
    QStringView element;
    QStringView fallback;
    QWidget* control;
    const ParGenControl* entry;
    int octet;  // of an address; else 0
  };

  // --- creation ---------------------------------------------------------------------------
  // Every panel's caption text in the language in force at creation: the numbered headings are
  // composed from these and keep that language until restart.
  void takeHeadingTexts();
  // The controls, made at the first showing: the frame and the panel group, then the panels.
  void buildContent() override;
  void frameBuilt() override;
  void textsApplied() override;
  class Builder;
  void buildPanels();
  void connectHandlers();
  void connectChanges();
  void connectKeys();
  void registerControl(QWidget* control, const ParGenControl* entry);
  void bindFile();
  void bindTexts();

  // --- layout helpers ---------------------------------------------------------------------
  const AddressRow& row(const QString& octetStem) const;
  QWidget* control(const char* name) const;
  void showControls(std::initializer_list<const char*> names, bool visible) const;
  void setPanelHeightFrom(platform::CategoryPanel* panel, const QWidget* lowest) const;
  void setPanelHeightFrom(platform::CategoryPanel* panel, const char* lowest) const;
  void orderTabPanels(const ParGenModelLayout& model);
  void repositionObjects(const ParGenModelLayout& model);
  bool ethernetShown(const ParGenModelLayout& model) const;
  // Shows the panel's lines as its choices say, stacks them where the panel says so, applies
  // the cable's DHCP and sets the panel's height.
  void layOut(platform::CategoryPanel* panel);

  // --- file -------------------------------------------------------------------------------
  void selectDataRate(const std::optional<QString>& stored, bool fromFile);

  QHash<QString, QWidget*> controls_;
  std::vector<QWidget*> controlOrder_;  // as built
  QHash<const QObject*, const ParGenControl*> entries_;
  QHash<int, QString> headingTexts_;  // by text number
  QHash<QString, AddressRow> rows_;
  QHash<platform::Edit*, platform::Edit*> octetChain_;
  QHash<const platform::CategoryPanel*, PanelLines> lines_;
  std::vector<FileControl> file_;                        // in file order
  std::vector<std::pair<QWidget*, TextBinding>> texts_;  // the panels', in the order they apply
};
