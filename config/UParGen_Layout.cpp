// The layout of the general parameters page: which panels a model shows, in which order and
// with which numbers (Order_TAB_Panels_), which panel routines run (RePosition_Objects_), and
// how each panel arranges its rows for the current choices (RePosition_Object_).

#include <QCheckBox>
#include <QLabel>
#include <cstring>

#include "UParGen.h"

namespace {
// A panel with the text number of its caption and its layout routine.
struct PanelKind {
  platform::CategoryPanel* TFParGen::*panel;
  int caption;
  void (TFParGen::*layout)();
};

constexpr PanelKind kEthernet_Connection{&TFParGen::CP_Ethernet_Connection, 2906,
                                         &TFParGen::RePosition_Object_Ethernet_Connection};
constexpr PanelKind kLoRa{&TFParGen::CP_LoRa, 406, &TFParGen::RePosition_Object_LoRa};
constexpr PanelKind kModbus_TCP_Master{&TFParGen::CP_Modbus_TCP_Master, 674,
                                       &TFParGen::RePosition_Object_Modbus_TCP_Master};
constexpr PanelKind kModbus_Slave{&TFParGen::CP_Modbus_Slave, 423, &TFParGen::RePosition_Object_Modbus_Slave};
constexpr PanelKind kModbus_Master{&TFParGen::CP_Modbus_Master, 658,
                                   &TFParGen::RePosition_Object_Modbus_Master};
constexpr PanelKind kModbus_TCP_Slave{&TFParGen::CP_Modbus_TCP_Slave, 709,
                                      &TFParGen::RePosition_Object_Modbus_TCP_Slave};
constexpr PanelKind kEthernet{&TFParGen::CP_Ethernet, 436, &TFParGen::RePosition_Object_Ethernet};
constexpr PanelKind kSerial{&TFParGen::CP_Serial, 741, &TFParGen::RePosition_Object_Serial};
constexpr PanelKind kMBus{&TFParGen::CP_MBus, 631, &TFParGen::RePosition_Object_MBus};
constexpr PanelKind kwMBus{&TFParGen::CP_wMBus, 644, &TFParGen::RePosition_Object_wMBus};
constexpr PanelKind kBACnet_Master{&TFParGen::CP_BACnet_Master, 505,
                                   &TFParGen::RePosition_Object_BACnet_Master};
constexpr PanelKind kBACnet_Slave{&TFParGen::CP_BACnet_Slave, 546, &TFParGen::RePosition_Object_BACnet_Slave};
constexpr PanelKind kCAN{&TFParGen::CP_CAN, 751, &TFParGen::RePosition_Object_CAN};
constexpr PanelKind kCANopen{&TFParGen::CP_CANopen, 754, &TFParGen::RePosition_Object_CANopen};
constexpr PanelKind kDeviceNet_Master{&TFParGen::CP_DeviceNet_Master, 769,
                                      &TFParGen::RePosition_Object_DeviceNet_Master};
constexpr PanelKind kDeviceNet_Slave{&TFParGen::CP_DeviceNet_Slave, 775,
                                     &TFParGen::RePosition_Object_DeviceNet_Slave};
constexpr PanelKind kDMX{&TFParGen::CP_DMX, 787, &TFParGen::RePosition_Object_DMX};
constexpr PanelKind kEtherNetIP_Master{&TFParGen::CP_EtherNetIP_Master, 793,
                                       &TFParGen::RePosition_Object_EtherNetIP_Master};
constexpr PanelKind kEtherNetIP{&TFParGen::CP_EtherNetIP, 824, &TFParGen::RePosition_Object_EtherNetIP};
constexpr PanelKind kJ1939{&TFParGen::CP_J1939, 866, &TFParGen::RePosition_Object_J1939};
constexpr PanelKind kKNX{&TFParGen::CP_KNX, 877, &TFParGen::RePosition_Object_KNX};
constexpr PanelKind kNMEA2000{&TFParGen::CP_NMEA2000, 883, &TFParGen::RePosition_Object_NMEA2000};
constexpr PanelKind kPROFIBUS{&TFParGen::CP_PROFIBUS, 891, &TFParGen::RePosition_Object_PROFIBUS};
constexpr PanelKind kPROFINET{&TFParGen::CP_PROFINET, 903, &TFParGen::RePosition_Object_PROFINET};
constexpr PanelKind kIEC61850_Client{&TFParGen::CP_IEC61850_Client, 947,
                                     &TFParGen::RePosition_Object_IEC61850_Client};
constexpr PanelKind kIEC61850_Server{&TFParGen::CP_IEC61850_Server, 2500,
                                     &TFParGen::RePosition_Object_IEC61850_Server};
constexpr PanelKind kTLS_Server{&TFParGen::CP_TLS_Server, 2544, &TFParGen::RePosition_Object_TLS_Server};
constexpr PanelKind kNTP{&TFParGen::CP_NTP, 2557, &TFParGen::RePosition_Object_NTP};
constexpr PanelKind kMQTT{&TFParGen::CP_MQTT, 2563, &TFParGen::RePosition_Object_MQTT};
constexpr PanelKind kTLS{&TFParGen::CP_TLS, 2692, &TFParGen::RePosition_Object_TLS};
constexpr PanelKind kOPC_UA_Client{&TFParGen::CP_OPC_UA_Client, 2707,
                                   &TFParGen::RePosition_Object_OPC_UA_Client};
constexpr PanelKind kOPC_UA_Server{&TFParGen::CP_OPC_UA_Server, 2746,
                                   &TFParGen::RePosition_Object_OPC_UA_Server};
constexpr PanelKind kS7_Protocol{&TFParGen::CP_S7_Protocol, 2784, &TFParGen::RePosition_Object_S7_Protocol};
constexpr PanelKind kSNMP_Manager{&TFParGen::CP_SNMP_Manager, 2813,
                                  &TFParGen::RePosition_Object_SNMP_Manager};
constexpr PanelKind kSNMP_Agent{&TFParGen::CP_SNMP_Agent, 2843, &TFParGen::RePosition_Object_SNMP_Agent};
}  // namespace

// A model's panels after "1. Ethernet Connection" and "2. LoRaWAN", each with its layout
// routine. The Ethernet panel of the BACnet models is shown only for MS/TP.
struct ParGenModelLayout {
  const char* code;
  std::array<const PanelKind*, 4> panels;
  const char* ethernetOnlyUnless = nullptr;  // list whose item 0 hides CP_Ethernet
};

namespace {
constexpr ParGenModelLayout kModels[] = {
    {"52R21", {&kModbus_Master, &kEthernet}},
    {"52R22", {&kModbus_Slave, &kEthernet}},
    {"52R23", {&kModbus_TCP_Master}},
    {"52R24", {&kModbus_TCP_Slave}},
    {"52R25", {&kSerial, &kEthernet}},
    {"52R35", {&kMBus, &kwMBus, &kEthernet}},
    {"52R36", {&kBACnet_Master, &kEthernet}, "CB_BACnet_Master_Type"},
    {"52R37", {&kBACnet_Slave, &kEthernet}, "CB_BACnet_Slave_Type"},
    {"52R38", {&kEthernet}},
    {"52R39", {&kCAN, &kEthernet}},
    {"52R40", {&kCANopen, &kEthernet}},
    {"52R41", {&kDeviceNet_Master, &kEthernet}},
    {"52R42", {&kDeviceNet_Slave, &kEthernet}},
    {"52R43", {&kDMX, &kEthernet}},
    {"52R44", {&kEtherNetIP_Master}},
    {"52R45", {&kEtherNetIP}},
    {"52R46", {&kJ1939, &kEthernet}},
    {"52R47", {&kKNX, &kEthernet}},
    {"52R49", {&kNMEA2000, &kEthernet}},
    {"52R51", {&kPROFIBUS, &kEthernet}},
    {"52R53", {&kPROFINET}},
    {"52R54", {&kIEC61850_Client}},
    {"52R55", {&kIEC61850_Server, &kTLS_Server, &kNTP}},
    {"52R56", {&kMQTT, &kEthernet, &kTLS, &kNTP}},
    {"52R57", {&kOPC_UA_Client, &kNTP}},
    {"52R58", {&kOPC_UA_Server, &kNTP}},
    {"52R59", {&kS7_Protocol}},
    {"52R60", {&kSNMP_Manager}},
    {"52R61", {&kSNMP_Agent}},
};

const ParGenModelLayout& modelLayout(const char* code) {
  for (const ParGenModelLayout& model : kModels)
    if (std::strcmp(model.code, code) == 0) return model;
  qFatal("no layout for model %s", code);
}

constexpr int kRowPitch = 28;

void moveTop(QWidget* control, int top) {
  control->move(control->x(), top);
}

// A label at `top` with its box 3 above, both shown.
void placeRow(QWidget* label, QWidget* box, int top) {
  moveTop(label, top);
  moveTop(box, top - 3);
  label->show();
  box->show();
}
}  // namespace

// --- the build's model -----------------------------------------------------------------------

void TFParGen::Order_TAB_Panels() {
  Order_TAB_Panels_52R23();
}
void TFParGen::Move_GroupBoxs() {
  RePosition_Objects_52R23();
}

// --- the family's models ---------------------------------------------------------------------

void TFParGen::orderTabPanels(const ParGenModelLayout& model) {
  std::vector<const PanelKind*> list{&kEthernet_Connection, &kLoRa};
  for (const PanelKind* kind : model.panels)
    if (kind) list.push_back(kind);
  int top = 0;
  for (size_t k = 0; k < list.size(); ++k) {
    platform::CategoryPanel* panel = this->*(list[k]->panel);
    panel->setVisible(list[k] != &kEthernet || ethernetShown(model));
    panel->setTop(top);
    top += panel->panelHeight();
    panel->setCaption(QStringLiteral("%1. ").arg(k + 1) + headingTexts_.value(list[k]->caption));
    panel->setTabIndex(int(k));
  }
}

void TFParGen::takeHeadingTexts() {
  const auto take = [this](const PanelKind* kind) {
    headingTexts_.insert(kind->caption, Text(kind->caption));
  };
  take(&kEthernet_Connection);
  take(&kLoRa);
  for (const ParGenModelLayout& model : kModels)
    for (const PanelKind* kind : model.panels)
      if (kind) take(kind);
}

void TFParGen::repositionObjects(const ParGenModelLayout& model) {
  RePosition_Object_Ethernet_Connection();
  RePosition_Object_LoRa();
  for (const PanelKind* kind : model.panels)
    if (kind) (this->*(kind->layout))();
  if (model.ethernetOnlyUnless) CP_Ethernet->setVisible(ethernetShown(model));
}

bool TFParGen::ethernetShown(const ParGenModelLayout& model) const {
  if (!model.ethernetOnlyUnless) return true;
  return findControl<platform::ComboBox>(QLatin1String(model.ethernetOnlyUnless))->currentIndex() != 0;
}

// clang-format off
void TFParGen::Order_TAB_Panels_52R21() { orderTabPanels(modelLayout("52R21")); }
void TFParGen::Order_TAB_Panels_52R22() { orderTabPanels(modelLayout("52R22")); }
void TFParGen::Order_TAB_Panels_52R23() { orderTabPanels(modelLayout("52R23")); }
void TFParGen::Order_TAB_Panels_52R24() { orderTabPanels(modelLayout("52R24")); }
void TFParGen::Order_TAB_Panels_52R25() { orderTabPanels(modelLayout("52R25")); }
void TFParGen::Order_TAB_Panels_52R35() { orderTabPanels(modelLayout("52R35")); }
void TFParGen::Order_TAB_Panels_52R36() { orderTabPanels(modelLayout("52R36")); }
void TFParGen::Order_TAB_Panels_52R37() { orderTabPanels(modelLayout("52R37")); }
void TFParGen::Order_TAB_Panels_52R38() { orderTabPanels(modelLayout("52R38")); }
void TFParGen::Order_TAB_Panels_52R39() { orderTabPanels(modelLayout("52R39")); }
void TFParGen::Order_TAB_Panels_52R40() { orderTabPanels(modelLayout("52R40")); }
void TFParGen::Order_TAB_Panels_52R41() { orderTabPanels(modelLayout("52R41")); }
void TFParGen::Order_TAB_Panels_52R42() { orderTabPanels(modelLayout("52R42")); }
void TFParGen::Order_TAB_Panels_52R43() { orderTabPanels(modelLayout("52R43")); }
void TFParGen::Order_TAB_Panels_52R44() { orderTabPanels(modelLayout("52R44")); }
void TFParGen::Order_TAB_Panels_52R45() { orderTabPanels(modelLayout("52R45")); }
void TFParGen::Order_TAB_Panels_52R46() { orderTabPanels(modelLayout("52R46")); }
void TFParGen::Order_TAB_Panels_52R47() { orderTabPanels(modelLayout("52R47")); }
void TFParGen::Order_TAB_Panels_52R49() { orderTabPanels(modelLayout("52R49")); }
void TFParGen::Order_TAB_Panels_52R51() { orderTabPanels(modelLayout("52R51")); }
void TFParGen::Order_TAB_Panels_52R53() { orderTabPanels(modelLayout("52R53")); }
void TFParGen::Order_TAB_Panels_52R54() { orderTabPanels(modelLayout("52R54")); }
void TFParGen::Order_TAB_Panels_52R55() { orderTabPanels(modelLayout("52R55")); }
void TFParGen::Order_TAB_Panels_52R56() { orderTabPanels(modelLayout("52R56")); }
void TFParGen::Order_TAB_Panels_52R57() { orderTabPanels(modelLayout("52R57")); }
void TFParGen::Order_TAB_Panels_52R58() { orderTabPanels(modelLayout("52R58")); }
void TFParGen::Order_TAB_Panels_52R59() { orderTabPanels(modelLayout("52R59")); }
void TFParGen::Order_TAB_Panels_52R60() { orderTabPanels(modelLayout("52R60")); }
void TFParGen::Order_TAB_Panels_52R61() { orderTabPanels(modelLayout("52R61")); }

void TFParGen::RePosition_Objects_52R21() { repositionObjects(modelLayout("52R21")); }
void TFParGen::RePosition_Objects_52R22() { repositionObjects(modelLayout("52R22")); }
void TFParGen::RePosition_Objects_52R23() { repositionObjects(modelLayout("52R23")); }
void TFParGen::RePosition_Objects_52R24() { repositionObjects(modelLayout("52R24")); }
void TFParGen::RePosition_Objects_52R25() { repositionObjects(modelLayout("52R25")); }
void TFParGen::RePosition_Objects_52R35() { repositionObjects(modelLayout("52R35")); }
void TFParGen::RePosition_Objects_52R36() { repositionObjects(modelLayout("52R36")); }
void TFParGen::RePosition_Objects_52R37() { repositionObjects(modelLayout("52R37")); }
void TFParGen::RePosition_Objects_52R38() { repositionObjects(modelLayout("52R38")); }
void TFParGen::RePosition_Objects_52R39() { repositionObjects(modelLayout("52R39")); }
void TFParGen::RePosition_Objects_52R40() { repositionObjects(modelLayout("52R40")); }
void TFParGen::RePosition_Objects_52R41() { repositionObjects(modelLayout("52R41")); }
void TFParGen::RePosition_Objects_52R42() { repositionObjects(modelLayout("52R42")); }
void TFParGen::RePosition_Objects_52R43() { repositionObjects(modelLayout("52R43")); }
void TFParGen::RePosition_Objects_52R44() { repositionObjects(modelLayout("52R44")); }
void TFParGen::RePosition_Objects_52R45() { repositionObjects(modelLayout("52R45")); }
void TFParGen::RePosition_Objects_52R46() { repositionObjects(modelLayout("52R46")); }
void TFParGen::RePosition_Objects_52R47() { repositionObjects(modelLayout("52R47")); }
void TFParGen::RePosition_Objects_52R49() { repositionObjects(modelLayout("52R49")); }
void TFParGen::RePosition_Objects_52R51() { repositionObjects(modelLayout("52R51")); }
void TFParGen::RePosition_Objects_52R53() { repositionObjects(modelLayout("52R53")); }
void TFParGen::RePosition_Objects_52R54() { repositionObjects(modelLayout("52R54")); }
void TFParGen::RePosition_Objects_52R55() { repositionObjects(modelLayout("52R55")); }
void TFParGen::RePosition_Objects_52R56() { repositionObjects(modelLayout("52R56")); }
void TFParGen::RePosition_Objects_52R57() { repositionObjects(modelLayout("52R57")); }
void TFParGen::RePosition_Objects_52R58() { repositionObjects(modelLayout("52R58")); }
void TFParGen::RePosition_Objects_52R59() { repositionObjects(modelLayout("52R59")); }
void TFParGen::RePosition_Objects_52R60() { repositionObjects(modelLayout("52R60")); }
void TFParGen::RePosition_Objects_52R61() { repositionObjects(modelLayout("52R61")); }
// clang-format on

// --- helpers of the panel routines -----------------------------------------------------------

QWidget* TFParGen::control(const char* name) const {
  QWidget* c = controls_.value(QLatin1String(name));
  if (!c) qFatal("no control %s on the general parameters page", name);
  return c;
}

const TFParGen::AddressRow& TFParGen::row(const QString& octetStem) const {
  const auto it = rows_.constFind(octetStem);
  if (it == rows_.cend()) qFatal("no address row %s", qPrintable(octetStem));
  return *it;
}

void TFParGen::showControls(std::initializer_list<const char*> names, bool visible) const {
  for (const char* name : names) control(name)->setVisible(visible);
}

// Height rule of every panel: the lowest visible control's bottom, the header and 12 below.
void TFParGen::setPanelHeightFrom(platform::CategoryPanel* panel, const QWidget* lowest) const {
  panel->setPanelHeight(lowest->y() + lowest->height() + CPG->headerHeight() + 12);
}

void TFParGen::setPanelHeightFrom(platform::CategoryPanel* panel, const char* lowest) const {
  setPanelHeightFrom(panel, control(lowest));
}

// With DHCP for the cable the converter takes its wired address from the server, so the
// address rows of the panel <stem> cannot be typed; the gateway box decides nothing itself.
void TFParGen::applyCableDhcp(const char* stem, bool gatewayBoxToo) const {
  const bool enabled = !CB_EthConn_En_DHCP_Cable->isChecked();
  const QString s = QLatin1String(stem);
  for (const char* suffix : {"_IP", "_SM", "_GAT"}) row(s + QLatin1String(suffix)).setOctetsEnabled(enabled);
  if (gatewayBoxToo) row(s + QStringLiteral("_GAT")).head->setEnabled(enabled);
}

void TFParGen::AddressRow::setVisible(bool visible) const {
  head->setVisible(visible);
  for (platform::Edit* octet : octets) octet->setVisible(visible);
  for (QLabel* dot : dots) dot->setVisible(visible);
}

void TFParGen::AddressRow::setOctetsEnabled(bool enabled) const {
  for (platform::Edit* octet : octets) octet->setEnabled(enabled);
}

void TFParGen::AddressRow::placeAt(int top, int octetOffset, int dotOffset) const {
  moveTop(head, top);
  for (platform::Edit* octet : octets) moveTop(octet, top + octetOffset);
  for (QLabel* dot : dots) moveTop(dot, top + dotOffset);
  setVisible(true);
}

// --- the panels of model 52R23 ---------------------------------------------------------------

void TFParGen::RePosition_Object_Ethernet_Connection() {
  CB_EthConn_En_DHCP_WiFi->setEnabled(false);  // the page never offers DHCP for Wi-Fi
  setPanelHeightFrom(CP_Ethernet_Connection, E_EthConn_Sec_DNS_IP4);
}

void TFParGen::RePosition_Object_LoRa() {
  int y = CB_LoRa_RF_Band->y() + kRowPitch;
  const int band = CB_LoRa_RF_Band->currentIndex();
  const bool subBand = band == 1 || band == 5 || band == 6;  // AU915, US915, US915-Hybrid
  L_LoRa_FrequencySubBand->setVisible(subBand);
  CB_LoRa_FrequencySubBand->setVisible(subBand);
  if (subBand) {
    placeRow(L_LoRa_FrequencySubBand, CB_LoRa_FrequencySubBand, y);
    y += kRowPitch;
  }
  placeRow(L_LoRa_Network_Type, CB_LoRa_Network_Type, y);
  moveTop(CB_LoRa_Adaptive_DataRate, y + 28);
  placeRow(L_LoRa_DataRate, CB_LoRa_DataRate, y + 56);
  placeRow(L_LoRa_Transmission_Type, CB_LoRa_Transmission_Type, y + 84);
  placeRow(L_LoRa_Payload_Size, E_LoRa_Payload_Size, y + 112);
  placeRow(L_LoRa_JoinEUI, E_LoRa_JoinEUI, y + 140);
  placeRow(L_LoRa_Activation_Method, CB_LoRa_Activation_Method, y + 168);

  const bool personalization = CB_LoRa_Activation_Method->currentIndex() == 0;
  for (QWidget* c :
       {static_cast<QWidget*>(L_LoRa_Device_Address), static_cast<QWidget*>(E_LoRa_Device_Address),
        static_cast<QWidget*>(L_LoRa_Network_Session_Key), static_cast<QWidget*>(E_LoRa_Network_Session_Key),
        static_cast<QWidget*>(L_LoRa_Application_Session_Key),
        static_cast<QWidget*>(E_LoRa_Application_Session_Key)})
    c->setVisible(personalization);
  L_LoRa_Application_Key->setVisible(!personalization);
  E_LoRa_Application_Key->setVisible(!personalization);
  int z;
  if (personalization) {
    placeRow(L_LoRa_Device_Address, E_LoRa_Device_Address, y + 196);
    placeRow(L_LoRa_Network_Session_Key, E_LoRa_Network_Session_Key, y + 224);
    placeRow(L_LoRa_Application_Session_Key, E_LoRa_Application_Session_Key, y + 252);
    z = y + 280;
  } else {
    placeRow(L_LoRa_Application_Key, E_LoRa_Application_Key, y + 196);
    z = y + 224;
  }
  placeRow(L_LoRa_FPort, CB_LoRa_FPort, z);
  placeRow(L_LoRa_LNCHECK, E_LoRa_LNCHECK, z + 28);
  setPanelHeightFrom(CP_LoRa, L_LoRa_LNCHECK);
}

void TFParGen::RePosition_Object_Modbus_TCP_Master() {
  setPanelHeightFrom(CP_Modbus_TCP_Master, E_ModbusTCPMaster_CyclicDelay);
  applyCableDhcp("ModbusTCPMaster", true);
}

// --- the panels whose rows stay where the form puts them -------------------------------------

void TFParGen::RePosition_Object_Modbus_Slave() {
  setPanelHeightFrom(CP_Modbus_Slave, "CB_ModbusSlave_ReadInput");
}
void TFParGen::RePosition_Object_Modbus_Master() {
  setPanelHeightFrom(CP_Modbus_Master, "E_ModbusMaster_CyclicDelay");
}
void TFParGen::RePosition_Object_Modbus_TCP_Slave() {
  setPanelHeightFrom(CP_Modbus_TCP_Slave, "CB_ModbusTCPSlave_ReadInput");
  applyCableDhcp("ModbusTCPSlave", true);
}
void TFParGen::RePosition_Object_Serial() {
  setPanelHeightFrom(CP_Serial, "CB_Serial_StopBits");
}
void TFParGen::RePosition_Object_CAN() {
  setPanelHeightFrom(CP_CAN, "CB_CAN_Baudrate");
}
void TFParGen::RePosition_Object_CANopen() {
  setPanelHeightFrom(CP_CANopen, "E_CANopen_SDO_Timeout");
}
void TFParGen::RePosition_Object_DeviceNet_Master() {
  setPanelHeightFrom(CP_DeviceNet_Master, "CB_DeviceNet_Master_Baudrate");
}
void TFParGen::RePosition_Object_DeviceNet_Slave() {
  setPanelHeightFrom(CP_DeviceNet_Slave, "E_DeviceNet_Slave_NumByteOut");
}
void TFParGen::RePosition_Object_DMX() {
  setPanelHeightFrom(CP_DMX, "E_DMX_ChannelNum");
}
void TFParGen::RePosition_Object_EtherNetIP_Master() {
  setPanelHeightFrom(CP_EtherNetIP_Master, "E_EtherNetIP_Master_Port");
  applyCableDhcp("EtherNetIP_Master", false);
}
void TFParGen::RePosition_Object_EtherNetIP() {
  setPanelHeightFrom(CP_EtherNetIP, "E_EtherNetIP_NByte_Out");
  applyCableDhcp("EtherNetIP", false);
}
void TFParGen::RePosition_Object_J1939() {
  setPanelHeightFrom(CP_J1939, "E_J1939_ID_Device");
}
void TFParGen::RePosition_Object_KNX() {
  setPanelHeightFrom(CP_KNX, "E_KNX_IDDevice");
}
void TFParGen::RePosition_Object_NMEA2000() {
  setPanelHeightFrom(CP_NMEA2000, "CB_NMEA2000_Peer_To_Peer");
}
void TFParGen::RePosition_Object_PROFIBUS() {
  setPanelHeightFrom(CP_PROFIBUS, "E_PROFIBUS_NByte_Out");
}
void TFParGen::RePosition_Object_IEC61850_Client() {
  setPanelHeightFrom(CP_IEC61850_Client, "E_IEC61850_Client_AppID");
  applyCableDhcp("IEC61850_Client", false);
}
void TFParGen::RePosition_Object_IEC61850_Server() {
  setPanelHeightFrom(CP_IEC61850_Server, "E_IEC61850_Server_Password");
  applyCableDhcp("IEC61850_Server", false);
}
void TFParGen::RePosition_Object_NTP() {
  setPanelHeightFrom(CP_NTP, "E_NTP_Poll_Time");
}
void TFParGen::RePosition_Object_OPC_UA_Client() {
  setPanelHeightFrom(CP_OPC_UA_Client, "E_OPC_UA_Client_GAT4");
  applyCableDhcp("OPC_UA_Client", false);
}
void TFParGen::RePosition_Object_OPC_UA_Server() {
  setPanelHeightFrom(CP_OPC_UA_Server, "E_OPC_UA_Server_Port");
  applyCableDhcp("OPC_UA_Server", false);
}
void TFParGen::RePosition_Object_S7_Protocol() {
  setPanelHeightFrom(CP_S7_Protocol, "E_S7_Protocol_GAT4");
  applyCableDhcp("S7_Protocol", false);
}
void TFParGen::RePosition_Object_SNMP_Manager() {
  setPanelHeightFrom(CP_SNMP_Manager, "E_SNMP_Manager_NameStation");
  applyCableDhcp("SNMP_Manager", false);
}

// --- the panels whose rows depend on choices -------------------------------------------------

void TFParGen::RePosition_Object_Ethernet() {
  showControls({"L_Ethernet_TCP_Port", "E_Ethernet_TCP_Port", "L_Ethernet_UDP_Port", "E_Ethernet_UDP_Port"},
               false);
  setPanelHeightFrom(CP_Ethernet, "E_Ethernet_GAT4");
  applyCableDhcp("Ethernet", true);
}

void TFParGen::RePosition_Object_PROFINET() {
  showControls({"CB_PROFINET_Diagnostic", "E_PROFINET_Diagnostic"}, false);
  setPanelHeightFrom(CP_PROFINET, "E_PROFINET_NByte_Out");
  applyCableDhcp("PROFINET", false);
}

void TFParGen::RePosition_Object_MBus() {
  const bool present =
      findControl<platform::ComboBox>(QStringLiteral("CB_MBus_OnWire_Present"))->currentIndex() != 0;
  showControls({"L_MBus_Baud", "CB_MBus_Baud", "L_MBus_Parity", "CB_MBus_Parity", "L_MBus_Cyclic_Delay",
                "E_MBus_Cyclic_Delay", "L_MBus_NodeState", "E_MBus_NodeState", "CB_MBus_FixCField",
                "CB_MBus_SelectCField"},
               present);
  setPanelHeightFrom(CP_MBus, present ? "CB_MBus_SelectCField" : "CB_MBus_OnWire_Present");
}

void TFParGen::RePosition_Object_wMBus() {
  const bool present =
      findControl<platform::ComboBox>(QStringLiteral("CB_wMBus_Wireless_Present"))->currentIndex() != 0;
  showControls({"L_wMBus_Mode", "CB_wMBus_Mode", "L_wMBus_Radio_Channel", "CB_wMBus_Radio_Channel"}, present);
  setPanelHeightFrom(CP_wMBus, present ? "CB_wMBus_Radio_Channel" : "CB_wMBus_Wireless_Present");
}

// The controls of one BACnet panel: its type list, its BACnet/IP rows (besides the address
// rows) and its MS/TP rows in their order.
struct ParGenBACnetPanel {
  const char* type;
  const char* addressStem;
  std::initializer_list<const char*> ipControls;
  std::initializer_list<std::pair<const char*, const char*>> mstpRows;
};

namespace {
const ParGenBACnetPanel kBACnetMaster{
    "CB_BACnet_Master_Type",
    "BACnet_IP_Master",
    {"L_BACnet_IP_Master_Port", "E_BACnet_IP_Master_Port", "L_BACnet_IP_Master_Device_Name",
     "E_BACnet_IP_Master_Device_Name", "L_BACnet_IP_Master_Device_Identifier",
     "E_BACnet_IP_Master_Device_Identifier", "L_BACnet_IP_Master_TimeOut_Polling",
     "E_BACnet_IP_Master_TimeOut_Polling"},
    {{"L_BACnet_MSTP_Master_Baudrate", "CB_BACnet_MSTP_Master_Baudrate"},
     {"L_BACnet_MSTP_Master_Parity", "CB_BACnet_MSTP_Master_Parity"},
     {"L_BACnet_MSTP_Master_Device_Name", "E_BACnet_MSTP_Master_Device_Name"},
     {"L_BACnet_MSTP_Master_MAC_Address", "E_BACnet_MSTP_Master_MAC_Address"},
     {"L_BACnet_MSTP_Master_Max_Master", "E_BACnet_MSTP_Master_Max_Master"},
     {"L_BACnet_MSTP_Master_Max_Info_Frame", "E_BACnet_MSTP_Master_Max_Info_Frame"},
     {"L_BACnet_MSTP_Master_Device_Instance", "E_BACnet_MSTP_Master_Device_Instance"}},
};

const ParGenBACnetPanel kBACnetSlave{
    "CB_BACnet_Slave_Type",
    "BACnet_IP_Slave",
    {"L_BACnet_IP_Slave_Port", "E_BACnet_IP_Slave_Port", "L_BACnet_IP_Slave_Device_Name",
     "E_BACnet_IP_Slave_Device_Name", "L_BACnet_IP_Slave_Device_Identifier",
     "E_BACnet_IP_Slave_Device_Identifier"},
    {{"L_BACnet_MSTP_Slave_Baudrate", "CB_BACnet_MSTP_Slave_Baudrate"},
     {"L_BACnet_MSTP_Slave_Parity", "CB_BACnet_MSTP_Slave_Parity"},
     {"L_BACnet_MSTP_Slave_Device_Name", "E_BACnet_MSTP_Slave_Device_Name"},
     {"L_BACnet_MSTP_Slave_MAC_Address", "E_BACnet_MSTP_Slave_MAC_Address"},
     {"L_BACnet_MSTP_Slave_Max_Master", "E_BACnet_MSTP_Slave_Max_Master"},
     {"L_BACnet_MSTP_Slave_Max_Info_Frame", "E_BACnet_MSTP_Slave_Max_Info_Frame"},
     {"L_BACnet_MSTP_Slave_Device_Instance", "E_BACnet_MSTP_Slave_Device_Instance"},
     {"L_BACnet_MSTP_Slave_Network", "E_BACnet_MSTP_Slave_Network"}},
};
}  // namespace

// Shows the BACnet/IP or the MS/TP rows of a BACnet panel; true for MS/TP. The MS/TP rows take
// the places from the IP address row down.
bool TFParGen::arrangeBACnet(const ParGenBACnetPanel& p) {
  const bool mstp = findControl<platform::ComboBox>(QLatin1String(p.type))->currentIndex() != 0;
  const QString stem = QLatin1String(p.addressStem);
  for (const char* suffix : {"_IP", "_SM", "_GAT"}) row(stem + QLatin1String(suffix)).setVisible(!mstp);
  for (const char* name : p.ipControls) control(name)->setVisible(!mstp);
  const QWidget* ipLabel = row(stem + QStringLiteral("_IP")).head;
  int top = ipLabel->y();
  for (const auto& [label, box] : p.mstpRows) {
    if (mstp)
      placeRow(control(label), control(box), top);
    else
      showControls({label, box}, false);
    top += kRowPitch;
  }
  if (!mstp) applyCableDhcp(p.addressStem, false);
  return mstp;
}

void TFParGen::RePosition_Object_BACnet_Master() {
  const bool mstp = arrangeBACnet(kBACnetMaster);
  setPanelHeightFrom(CP_BACnet_Master,
                     mstp ? "E_BACnet_MSTP_Master_Device_Instance" : "E_BACnet_IP_Master_TimeOut_Polling");
}

void TFParGen::RePosition_Object_BACnet_Slave() {
  const bool mstp = arrangeBACnet(kBACnetSlave);
  QWidget* desc = control("CB_BACnet_Slave_Desc_32_Chars");
  moveTop(desc,
          control(mstp ? "L_BACnet_MSTP_Slave_Network" : "L_BACnet_IP_Slave_Device_Identifier")->y() + 28);
  desc->show();
  setPanelHeightFrom(CP_BACnet_Slave, desc);
}

void TFParGen::RePosition_Object_TLS_Server() {
  const bool enabled = findControl<QCheckBox>(QStringLiteral("CB_TLS_Server_Enable"))->isChecked();
  showControls({"L_TLS_Server_Key", "E_TLS_Server_Key", "L_TLS_Server_Key_Pass", "E_TLS_Server_Key_Pass",
                "L_TLS_Server_Server_Cert", "E_TLS_Server_Server_Cert", "L_TLS_Server_Root_Cert",
                "E_TLS_Server_Root_Cert", "CB_TLS_Server_En_Known_Cert"},
               enabled);
  setPanelHeightFrom(CP_TLS_Server, enabled ? "CB_TLS_Server_En_Known_Cert" : "CB_TLS_Server_Enable");
}

void TFParGen::RePosition_Object_MQTT() {
  int y;
  const bool will = findControl<QCheckBox>(QStringLiteral("CB_MQTT_WillFlag"))->isChecked();
  showControls({"L_MQTT_Will_TopicName", "E_MQTT_Will_TopicName", "L_MQTT_Will_Message",
                "E_MQTT_Will_Message", "CB_MQTT_Will_Retained", "L_MQTT_Will_QoS", "CB_MQTT_Will_QoS"},
               will);
  y = will ? control("L_MQTT_Will_QoS")->y() + 28 : control("L_MQTT_Will_TopicName")->y();

  auto* publish = findControl<QCheckBox>(QStringLiteral("CB_MQTT_PublishTopicConnection"));
  moveTop(publish, y);
  y += kRowPitch;
  if (publish->isChecked()) {
    placeRow(control("L_MQTT_Connection_TopicName"), control("E_MQTT_Connection_TopicName"), y);
    placeRow(control("L_MQTT_Connection_Message"), control("E_MQTT_Connection_Message"), y + 28);
    moveTop(control("CB_MQTT_Connection_Retained"), y + 56);
    control("CB_MQTT_Connection_Retained")->show();
    y += 84;
  } else {
    showControls({"L_MQTT_Connection_TopicName", "E_MQTT_Connection_TopicName", "L_MQTT_Connection_Message",
                  "E_MQTT_Connection_Message", "CB_MQTT_Connection_Retained"},
                 false);
  }
  placeRow(control("L_MQTT_Username"), control("E_MQTT_Username"), y);
  placeRow(control("L_MQTT_Password"), control("E_MQTT_Password"), y + 28);
  showControls({"L_MQTT_ASync_Send_Time", "E_MQTT_ASync_Send_Time"}, false);
  setPanelHeightFrom(CP_MQTT, "E_MQTT_Password");
}

void TFParGen::RePosition_Object_TLS() {
  const auto* enable = findControl<QCheckBox>(QStringLiteral("CB_TLS_Enable"));
  const char* const serverRow[] = {"L_TLS_Server_Cert", "E_TLS_Server_Cert"};
  const char* const clientRows[][2] = {{"L_TLS_Client_Cert", "E_TLS_Client_Cert"},
                                       {"L_TLS_Client_Cert_Key", "E_TLS_Client_Cert_Key"},
                                       {"L_TLS_Client_Cert_Key_Pass", "E_TLS_Client_Cert_Key_Pass"}};
  auto* serverAuth = findControl<QCheckBox>(QStringLiteral("CB_TLS_En_Server_Auth"));
  auto* clientAuth = findControl<QCheckBox>(QStringLiteral("CB_TLS_En_Client_Auth"));
  auto showClientRows = [&](bool visible) {
    for (const auto& r : clientRows) showControls({r[0], r[1]}, visible);
  };
  if (!enable->isChecked()) {
    serverAuth->hide();
    showControls({serverRow[0], serverRow[1]}, false);
    clientAuth->hide();
    showClientRows(false);
    setPanelHeightFrom(CP_TLS, "CB_TLS_Enable");
    return;
  }
  serverAuth->show();
  int y;
  showControls({serverRow[0], serverRow[1]}, serverAuth->isChecked());
  y = serverAuth->isChecked() ? control("E_TLS_Server_Cert")->y() + 28 : serverAuth->y() + 28;
  moveTop(clientAuth, y);
  clientAuth->show();
  y += kRowPitch;
  if (clientAuth->isChecked()) {
    for (const auto& r : clientRows) {
      placeRow(control(r[0]), control(r[1]), y);
      y += kRowPitch;
    }
    setPanelHeightFrom(CP_TLS, "E_TLS_Client_Cert_Key_Pass");
  } else {
    showClientRows(false);
    setPanelHeightFrom(CP_TLS, clientAuth);
  }
}

void TFParGen::RePosition_Object_WiFi() {
  const int type = findControl<platform::ComboBox>(QStringLiteral("CB_WiFi_Type"))->currentIndex();
  if (type != 0 && type != 1) return;  // WiFi Direct keeps whatever layout it had
  int y = control("L_WiFi_Type")->y() + kRowPitch;
  auto labelRow = [&](const char* label, const char* box, int top) {
    placeRow(control(label), control(box), top);
  };
  auto hideRow = [&](const char* label, const char* box) { showControls({label, box}, false); };
  auto addressRowsAt = [&](int top) {
    row(QStringLiteral("WiFi_IP")).placeAt(top, -3, 0);
    row(QStringLiteral("WiFi_SM")).placeAt(top + 28, -3, 0);
    row(QStringLiteral("WiFi_GAT")).placeAt(top + 56, -3, 1);
    row(QStringLiteral("WiFi_DNS")).placeAt(top + 84, -3, 1);
  };
  auto* ipAuto = findControl<QCheckBox>(QStringLiteral("CB_WiFi_IP_Auto"));
  auto* dhcp = findControl<QCheckBox>(QStringLiteral("CB_WiFi_En_DHCP"));
  control("CB_WiFi_En_WPS")->hide();

  if (type == 0) {  // access point
    ipAuto->hide();
    addressRowsAt(y);
    labelRow("L_WiFi_Port", "E_WiFi_Port", y + 112);
    labelRow("L_WiFi_SSID", "E_WiFi_SSID", y + 140);
    labelRow("L_WiFi_Secure_Type", "CB_WiFi_Secure_Type", y + 168);
    y += 196;
    if (findControl<platform::ComboBox>(QStringLiteral("CB_WiFi_Secure_Type"))->currentIndex() != 0) {
      labelRow("L_WiFi_Password", "E_WiFi_Password", y);
      y += kRowPitch;
    } else {
      hideRow("L_WiFi_Password", "E_WiFi_Password");
    }
    moveTop(dhcp, y);
    dhcp->show();
    y += kRowPitch;
    if (dhcp->isChecked()) {
      row(QStringLiteral("WiFi_DHCP_First_IP")).placeAt(y, -3, 0);
      row(QStringLiteral("WiFi_DHCP_SM")).placeAt(y + 28, -3, 0);
      labelRow("L_WiFi_Lease_Time", "E_WiFi_Lease_Time", y + 56);
      y += 84;
    } else {
      row(QStringLiteral("WiFi_DHCP_First_IP")).setVisible(false);
      row(QStringLiteral("WiFi_DHCP_SM")).setVisible(false);
      hideRow("L_WiFi_Lease_Time", "E_WiFi_Lease_Time");
    }
    hideRow("L_WiFi_Name", "E_WiFi_Name");
    labelRow("L_WiFi_Max_Client", "CB_WiFi_Max_Client", y);
    labelRow("L_WiFi_Channel", "CB_WiFi_Channel", y + 28);
    setPanelHeightFrom(CP_WiFi, "CB_WiFi_Channel");
    return;
  }

  // client mode
  moveTop(ipAuto, y);
  ipAuto->show();
  y += kRowPitch;
  if (!ipAuto->isChecked()) {
    addressRowsAt(y);
    y += 112;
    hideRow("L_WiFi_Name", "E_WiFi_Name");
  } else {
    for (const char* stem : {"WiFi_IP", "WiFi_SM", "WiFi_GAT", "WiFi_DNS"})
      row(QLatin1String(stem)).setVisible(false);
    labelRow("L_WiFi_Name", "E_WiFi_Name", y);
    y += kRowPitch;
  }
  labelRow("L_WiFi_Port", "E_WiFi_Port", y);
  labelRow("L_WiFi_SSID", "E_WiFi_SSID", y + 28);
  hideRow("L_WiFi_Secure_Type", "CB_WiFi_Secure_Type");
  labelRow("L_WiFi_Password", "E_WiFi_Password", y + 56);
  dhcp->hide();
  row(QStringLiteral("WiFi_DHCP_First_IP")).setVisible(false);
  row(QStringLiteral("WiFi_DHCP_SM")).setVisible(false);
  showControls({"L_WiFi_Lease_Time", "E_WiFi_Lease_Time", "L_WiFi_Max_Client", "CB_WiFi_Max_Client",
                "L_WiFi_Channel", "CB_WiFi_Channel"},
               false);
  setPanelHeightFrom(CP_WiFi, "E_WiFi_Password");
}

void TFParGen::RePosition_Object_SNMP_Agent() {
  const bool version3 = findControl<QCheckBox>(QStringLiteral("CB_SNMP_Agent_Version3"))->isChecked();
  const int level =
      findControl<platform::ComboBox>(QStringLiteral("CB_SNMP_Agent_SecurityLevel"))->currentIndex();
  const bool authority = version3 && (level == 1 || level == 2);
  const bool privacy = version3 && level == 2;
  showControls(
      {"L_SNMP_Agent_User", "E_SNMP_Agent_User", "L_SNMP_Agent_SecurityLevel", "CB_SNMP_Agent_SecurityLevel"},
      version3);
  showControls({"L_SNMP_Agent_Authority", "E_SNMP_Agent_Authority", "L_SNMP_Agent_AuthorityMode",
                "CB_SNMP_Agent_AuthorityMode"},
               authority);
  showControls({"L_SNMP_Agent_Privacy", "E_SNMP_Agent_Privacy", "L_SNMP_Agent_PrivacyMode",
                "CB_SNMP_Agent_PrivacyMode"},
               privacy);
  const char* lowest = privacy     ? "CB_SNMP_Agent_PrivacyMode"
                       : authority ? "CB_SNMP_Agent_AuthorityMode"
                       : version3  ? "CB_SNMP_Agent_SecurityLevel"
                                   : "CB_SNMP_Agent_Version3";
  setPanelHeightFrom(CP_SNMP_Agent, lowest);
  applyCableDhcp("SNMP_Agent", false);
}
