// Building the 36 category panels of the general parameters page, each control at the place
// and size the form gives it. The layout routines (UParGen_Layout.cpp) move and hide them.

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>

#include "OldText.h"
#include "UParGen.h"

namespace {
constexpr int kLabelLeft = 14;
constexpr int kLabelWidth = 175;
constexpr int kBoxLeft = 191;
constexpr int kBoxWidth = 238;
constexpr int kCheckWidth = 415;
constexpr int kRowCheckWidth = 170;  // a check box with octet edits after it
constexpr int kLabelHeight = 13;
constexpr int kEditHeight = 21;
constexpr int kComboHeight = 22;
constexpr int kCheckHeight = 17;
constexpr int kRichHeight = 23;
constexpr int kOctetLefts[] = {191, 252, 313, 374};
constexpr int kOctetWidth = 55;
constexpr int kDotLefts[] = {247, 308, 369};
constexpr int kDotWidth = 5;

using Items = std::initializer_list<const char*>;
constexpr Items kSerialPorts = {"RS232", "RS485"};
constexpr Items kSerialBaudRates = {"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"};
constexpr Items kParities = {"NONE", "ODD", "EVEN"};
constexpr Items kStopBits = {"1 Stop Bits", "2 Stop Bits"};
constexpr Items kPresence = {"Not Present", "Present"};
constexpr Items kCANBaudRates = {"10K",  "20K",  "50K",  "62.5K", "100K",
                                 "125K", "250K", "500K", "800K",  "1000K"};
constexpr Items kDeviceNetBaudRates = {"125K", "250K", "500K"};
constexpr Items kBACnetTypes = {"BACnet/IP", "BACnet MS/TP"};
constexpr Items kMSTPBaudRates = {"9600", "19200", "38400", "57600", "76800", "115200"};

using Octets = std::array<const char*, 4>;
constexpr Octets kDesignOctets = {"192", "168", "0", "5"};

// An upper-case edit: its letters show and are stored in upper case however the text arrives
// (typed, pasted or loaded from the file).
void keepUpperCase(QLineEdit* edit) {
  QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
    const QString upper = platform::asciiUpper(text);
    if (upper == text) return;
    const int cursor = edit->cursorPosition();
    edit->setText(upper);
    edit->setCursorPosition(cursor);
  });
}

}  // namespace

// Places the controls of one panel on the grid of the page: rows 28 apart, labels at left 14,
// boxes at left 191 and 3 above their label, octet edits 55 wide with "." labels between them.
class TFParGen::Builder {
 public:
  Builder(TFParGen& form, platform::CategoryPanel* panel) : form_(form), client_(panel->client()) {}

  template <class T, class... Args>
  T* add(const QString& name, QRect geometry, Args&&... args) {
    T* control =
        platform::place<T>(client_, name.toLatin1().constData(), geometry, std::forward<Args>(args)...);
    form_.registerControl(control);
    return control;
  }

  QLabel* label(const QString& name, int top) {
    return add<QLabel>(name, QRect(kLabelLeft, top, kLabelWidth, kLabelHeight));
  }
  platform::Edit* edit(const QString& name, QRect geometry, const char* text = "", int limit = 0) {
    auto* e = add<platform::Edit>(name, geometry);
    e->setText(QString::fromUtf8(text));
    e->setTypingLimit(limit);
    return e;
  }
  platform::Edit* edit(const QString& name, int boxTop, const char* text = "", int limit = 0) {
    return edit(name, QRect(kBoxLeft, boxTop, kBoxWidth, kEditHeight), text, limit);
  }
  platform::ComboBox* combo(const QString& name, int boxTop, Items items, int index) {
    auto* box = add<platform::ComboBox>(name, QRect(kBoxLeft, boxTop, kBoxWidth, kComboHeight));
    for (const char* item : items) box->addItem(QString::fromUtf8(item));
    box->setCurrentIndex(index);
    return box;
  }
  QCheckBox* check(const QString& name, int top, int width = kCheckWidth, int left = kLabelLeft) {
    return add<QCheckBox>(name, QRect(left, top, width, kCheckHeight));
  }
  QPlainTextEdit* rich(const QString& name, int boxTop) {
    auto* r = add<QPlainTextEdit>(name, QRect(kBoxLeft, boxTop, kBoxWidth, kRichHeight));
    r->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    r->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return r;
  }

  // --- rows: label at `top`, its box 3 above -------------------------------------------------
  platform::Edit* textRow(const char* labelName, const char* editName, int top, const char* text = "",
                          int limit = 0) {
    label(labelName, top);
    return edit(editName, top - 3, text, limit);
  }
  platform::ComboBox* comboRow(const char* labelName, const char* comboName, int top, Items items,
                               int index) {
    label(labelName, top);
    return combo(comboName, top - 3, items, index);
  }
  QPlainTextEdit* richRow(const char* labelName, const char* richName, int top, int boxTop) {
    label(labelName, top);
    return rich(richName, boxTop);
  }

  // --- address rows; `stem` names the octet edits E_<stem>1 .. E_<stem>4 --------------------
  const AddressRow& address(QWidget* head, const QString& stem, int octetTop, int dotTop,
                            const Octets& texts = kDesignOctets) {
    AddressRow row;
    row.head = head;
    for (int i = 0; i < 4; ++i)
      row.octets[i] = edit(QStringLiteral("E_%1%2").arg(stem).arg(i + 1),
                           QRect(kOctetLefts[i], octetTop, kOctetWidth, kEditHeight), texts[i]);
    for (int i = 0; i < 3; ++i) {
      row.dots[i] = add<QLabel>(QStringLiteral("L_%1_Dot%2").arg(stem).arg(i + 1),
                                QRect(kDotLefts[i], dotTop, kDotWidth, kLabelHeight), QStringLiteral("."));
    }
    return form_.rows_[stem] = row;
  }
  const AddressRow& labelledAddress(const QString& labelName, const QString& stem, int top,
                                    const Octets& texts = kDesignOctets) {
    return address(label(labelName, top), stem, top - 3, top, texts);
  }
  const AddressRow& checkedAddress(const QString& checkName, const QString& stem, int top,
                                   const Octets& texts = kDesignOctets) {
    return address(check(checkName, top, kRowCheckWidth), stem, top - 2, top + 1, texts);
  }
  // IP address, subnet mask and gateway rows: L_<stem>_IP, L_<stem>_SM and the gateway box.
  void addressRows(const QString& stem, const QString& gateway, int top = 12) {
    labelledAddress(QStringLiteral("L_%1_IP").arg(stem), stem + QStringLiteral("_IP"), top);
    labelledAddress(QStringLiteral("L_%1_SM").arg(stem), stem + QStringLiteral("_SM"), top + 28);
    checkedAddress(gateway, stem + QStringLiteral("_GAT"), top + 56);
  }

 private:
  TFParGen& form_;
  QWidget* client_;
};

namespace {
void takeOctets(const std::array<platform::Edit*, 4>& octets, platform::Edit*& a, platform::Edit*& b,
                platform::Edit*& c, platform::Edit*& d) {
  a = octets[0];
  b = octets[1];
  c = octets[2];
  d = octets[3];
}
}  // namespace

void TFParGen::registerControl(QWidget* control) {
  controls_.insert(control->objectName(), control);
  controlOrder_.push_back(control);
}

void TFParGen::buildPanels() {
  // The group's order of the panels; the model's routines pick, order and number them.
  const std::pair<const char*, platform::CategoryPanel**> panels[] = {
      {"CP_Serial", &CP_Serial},
      {"CP_DeviceNet_Master", &CP_DeviceNet_Master},
      {"CP_SNMP_Manager", &CP_SNMP_Manager},
      {"CP_EtherNetIP_Master", &CP_EtherNetIP_Master},
      {"CP_SNMP_Agent", &CP_SNMP_Agent},
      {"CP_S7_Protocol", &CP_S7_Protocol},
      {"CP_OPC_UA_Server", &CP_OPC_UA_Server},
      {"CP_OPC_UA_Client", &CP_OPC_UA_Client},
      {"CP_TLS", &CP_TLS},
      {"CP_WiFi", &CP_WiFi},
      {"CP_MQTT", &CP_MQTT},
      {"CP_NTP", &CP_NTP},
      {"CP_IEC61850_Client", &CP_IEC61850_Client},
      {"CP_TLS_Server", &CP_TLS_Server},
      {"CP_IEC61850_Server", &CP_IEC61850_Server},
      {"CP_PROFINET", &CP_PROFINET},
      {"CP_KNX", &CP_KNX},
      {"CP_PROFIBUS", &CP_PROFIBUS},
      {"CP_NMEA2000", &CP_NMEA2000},
      {"CP_J1939", &CP_J1939},
      {"CP_DMX", &CP_DMX},
      {"CP_DeviceNet_Slave", &CP_DeviceNet_Slave},
      {"CP_EtherNetIP", &CP_EtherNetIP},
      {"CP_LoRa", &CP_LoRa},
      {"CP_CANopen", &CP_CANopen},
      {"CP_CAN", &CP_CAN},
      {"CP_Modbus_TCP_Slave", &CP_Modbus_TCP_Slave},
      {"CP_Modbus_TCP_Master", &CP_Modbus_TCP_Master},
      {"CP_Modbus_Master", &CP_Modbus_Master},
      {"CP_Ethernet", &CP_Ethernet},
      {"CP_wMBus", &CP_wMBus},
      {"CP_MBus", &CP_MBus},
      {"CP_BACnet_Master", &CP_BACnet_Master},
      {"CP_BACnet_Slave", &CP_BACnet_Slave},
      {"CP_Modbus_Slave", &CP_Modbus_Slave},
      {"CP_Ethernet_Connection", &CP_Ethernet_Connection},
  };
  for (const auto& [name, member] : panels) *member = CPG->addPanel(name);

  buildEthernetConnection();
  buildLoRa();
  buildModbusTCPMaster();
  buildFamilyPanels();
}

void TFParGen::buildEthernetConnection() {
  Builder b(*this, CP_Ethernet_Connection);
  L_EthConn_Device_Name = b.label("L_EthConn_Device_Name", 12);
  E_EthConn_Device_Name = b.edit("E_EthConn_Device_Name", 9, "", 31);
  CB_EthConn_En_DHCP_Cable = b.check("CB_EthConn_En_DHCP_Cable", 40);
  CB_EthConn_En_DHCP_WiFi = b.check("CB_EthConn_En_DHCP_WiFi", 68);
  CB_EthConn_Enable_DNS = b.check("CB_EthConn_Enable_DNS", 96);
  L_EthConn_Primary_DNS = b.label("L_EthConn_Primary_DNS", 124);
  takeOctets(b.address(L_EthConn_Primary_DNS, "EthConn_Pri_DNS_IP", 121, 124, {"8", "8", "8", "8"}).octets,
             E_EthConn_Pri_DNS_IP1, E_EthConn_Pri_DNS_IP2, E_EthConn_Pri_DNS_IP3, E_EthConn_Pri_DNS_IP4);
  L_EthConn_Secondary_DNS = b.label("L_EthConn_Secondary_DNS", 152);
  takeOctets(b.address(L_EthConn_Secondary_DNS, "EthConn_Sec_DNS_IP", 149, 152, {"8", "8", "4", "4"}).octets,
             E_EthConn_Sec_DNS_IP1, E_EthConn_Sec_DNS_IP2, E_EthConn_Sec_DNS_IP3, E_EthConn_Sec_DNS_IP4);
}

void TFParGen::buildLoRa() {
  // Placed as for personalization without a sub-band; RePosition_Object_LoRa sets the rows.
  Builder b(*this, CP_LoRa);
  L_LoRa_RF_Band = b.label("L_LoRa_RF_Band", 12);
  CB_LoRa_RF_Band = b.combo("CB_LoRa_RF_Band", 9,
                            {"AS923", "AU915", "EU868", "KR920", "IN865", "US915", "US915-Hybrid"}, 0);
  L_LoRa_FrequencySubBand = b.label("L_LoRa_FrequencySubBand", 37);
  CB_LoRa_FrequencySubBand =
      b.combo("CB_LoRa_FrequencySubBand", 34, {"1", "2", "3", "4", "5", "6", "7", "8"}, 0);
  L_LoRa_Network_Type = b.label("L_LoRa_Network_Type", 37);
  CB_LoRa_Network_Type = b.combo("CB_LoRa_Network_Type", 34, {"Private", "Public"}, 0);
  CB_LoRa_Adaptive_DataRate = b.check("CB_LoRa_Adaptive_DataRate", 65);
  L_LoRa_DataRate = b.label("L_LoRa_DataRate", 93);
  CB_LoRa_DataRate = b.combo("CB_LoRa_DataRate", 90, {}, -1);
  L_LoRa_Transmission_Type = b.label("L_LoRa_Transmission_Type", 121);
  CB_LoRa_Transmission_Type = b.combo("CB_LoRa_Transmission_Type", 118, {"Unconfirmed", "Confirmed"}, 0);
  L_LoRa_Payload_Size = b.label("L_LoRa_Payload_Size", 149);
  E_LoRa_Payload_Size = b.edit("E_LoRa_Payload_Size", 146);
  E_LoRa_Payload_Size->setReadOnly(true);
  L_LoRa_JoinEUI = b.label("L_LoRa_JoinEUI", 177);
  E_LoRa_JoinEUI = b.edit("E_LoRa_JoinEUI", 174, "", 16);
  L_LoRa_Activation_Method = b.label("L_LoRa_Activation_Method", 205);
  CB_LoRa_Activation_Method =
      b.combo("CB_LoRa_Activation_Method", 202,
              {"Activation by Personalization [ABP]", "Over-the-Air Activation [OTAA]"}, 0);
  L_LoRa_Device_Address = b.label("L_LoRa_Device_Address", 233);
  E_LoRa_Device_Address = b.edit("E_LoRa_Device_Address", 230, "", 8);
  L_LoRa_Network_Session_Key = b.label("L_LoRa_Network_Session_Key", 261);
  E_LoRa_Network_Session_Key = b.edit("E_LoRa_Network_Session_Key", 258, "", 32);
  L_LoRa_Application_Session_Key = b.label("L_LoRa_Application_Session_Key", 289);
  E_LoRa_Application_Session_Key = b.edit("E_LoRa_Application_Session_Key", 286, "", 32);
  L_LoRa_Application_Key = b.label("L_LoRa_Application_Key", 233);
  E_LoRa_Application_Key = b.edit("E_LoRa_Application_Key", 230, "", 32);
  L_LoRa_FPort = b.label("L_LoRa_FPort", 317);
  CB_LoRa_FPort = b.combo("CB_LoRa_FPort", 314, {"Fixed", "Variable"}, 0);
  L_LoRa_LNCHECK = b.label("L_LoRa_LNCHECK", 345);
  E_LoRa_LNCHECK = b.edit("E_LoRa_LNCHECK", 342, "5", 32);
  Change_LoRa_DataRate();
}

void TFParGen::buildModbusTCPMaster() {
  Builder b(*this, CP_Modbus_TCP_Master);
  L_ModbusTCPMaster_IP = b.label("L_ModbusTCPMaster_IP", 12);
  takeOctets(b.address(L_ModbusTCPMaster_IP, "ModbusTCPMaster_IP", 9, 12).octets, E_ModbusTCPMaster_IP1,
             E_ModbusTCPMaster_IP2, E_ModbusTCPMaster_IP3, E_ModbusTCPMaster_IP4);
  L_ModbusTCPMaster_SM = b.label("L_ModbusTCPMaster_SM", 40);
  takeOctets(b.address(L_ModbusTCPMaster_SM, "ModbusTCPMaster_SM", 37, 40, {"255", "255", "255", "0"}).octets,
             E_ModbusTCPMaster_SM1, E_ModbusTCPMaster_SM2, E_ModbusTCPMaster_SM3, E_ModbusTCPMaster_SM4);
  CB_ModbusTCPMaster_En_GAT = b.check("CB_ModbusTCPMaster_En_GAT", 68, kRowCheckWidth);
  takeOctets(
      b.address(CB_ModbusTCPMaster_En_GAT, "ModbusTCPMaster_GAT", 66, 69, {"192", "168", "0", "1"}).octets,
      E_ModbusTCPMaster_GAT1, E_ModbusTCPMaster_GAT2, E_ModbusTCPMaster_GAT3, E_ModbusTCPMaster_GAT4);
  L_ModbusTCPMaster_TimeOut = b.label("L_ModbusTCPMaster_TimeOut", 96);
  E_ModbusTCPMaster_TimeOut = b.edit("E_ModbusTCPMaster_TimeOut", 93, "1000");
  L_ModbusTCPMaster_CyclicDelay = b.label("L_ModbusTCPMaster_CyclicDelay", 124);
  E_ModbusTCPMaster_CyclicDelay = b.edit("E_ModbusTCPMaster_CyclicDelay", 121, "100");
}

// The panels of the family's other models, as the form builds them.
void TFParGen::buildFamilyPanels() {
  {
    Builder b(*this, CP_Modbus_Slave);
    b.comboRow("L_ModbusSlave_Serial", "CB_ModbusSlave_Serial", 12, kSerialPorts, 0);
    b.comboRow("L_ModbusSlave_Baudrate", "CB_ModbusSlave_Baudrate", 40, kSerialBaudRates, 7);
    b.comboRow("L_ModbusSlave_Parity", "CB_ModbusSlave_Parity", 68, kParities, 0);
    b.comboRow("L_ModbusSlave_StopBits", "CB_ModbusSlave_StopBits", 96, kStopBits, 0);
    b.textRow("L_ModbusSlave_IDDevice", "E_ModbusSlave_IDDevice", 124, "1");
    b.check("CB_ModbusSlave_ReadInput", 152);
  }
  {
    Builder b(*this, CP_Modbus_Master);
    b.comboRow("L_ModbusMaster_Serial", "CB_ModbusMaster_Serial", 12, kSerialPorts, 0);
    b.comboRow("L_ModbusMaster_Baudrate", "CB_ModbusMaster_Baudrate", 40, kSerialBaudRates, 7);
    b.comboRow("L_ModbusMaster_Parity", "CB_ModbusMaster_Parity", 68, kParities, 0);
    b.comboRow("L_ModbusMaster_StopBits", "CB_ModbusMaster_StopBits", 96, kStopBits, 0);
    b.textRow("L_ModbusMaster_TimeOut", "E_ModbusMaster_TimeOut", 124, "1000");
    b.textRow("L_ModbusMaster_CyclicDelay", "E_ModbusMaster_CyclicDelay", 152, "100");
  }
  {
    Builder b(*this, CP_Modbus_TCP_Slave);
    b.addressRows("ModbusTCPSlave", "CB_ModbusTCPSlave_En_GAT");
    b.textRow("L_ModbusTCPSlave_Port", "E_ModbusTCPSlave_Port", 96, "502");
    b.check("CB_ModbusTCPSlave_ReadInput", 124);
  }
  {
    Builder b(*this, CP_Ethernet);
    b.addressRows("Ethernet", "CB_Ethernet_En_GAT");
    b.textRow("L_Ethernet_TCP_Port", "E_Ethernet_TCP_Port", 96);
    b.textRow("L_Ethernet_UDP_Port", "E_Ethernet_UDP_Port", 124);
  }
  {
    Builder b(*this, CP_Serial);
    b.comboRow("L_Serial_Serial", "CB_Serial_Serial", 12, kSerialPorts, 0);
    b.comboRow("L_Serial_Baudrate", "CB_Serial_Baudrate", 40, kSerialBaudRates, 7);
    b.comboRow("L_Serial_Parity", "Cb_Serial_Parity", 68, kParities, 0);
    b.comboRow("L_Serial_StopBits", "CB_Serial_StopBits", 96, kStopBits, 0);
  }
  {
    Builder b(*this, CP_MBus);
    b.comboRow("L_MBus_OnWire_Present", "CB_MBus_OnWire_Present", 12, kPresence, 0);
    b.comboRow("L_MBus_Baud", "CB_MBus_Baud", 40,
               {"300", "600", "1200", "2400", "4800", "9600", "19200", "38400"}, 0);
    b.comboRow("L_MBus_Parity", "CB_MBus_Parity", 68, kParities, 2);
    b.textRow("L_MBus_Cyclic_Delay", "E_MBus_Cyclic_Delay", 96, "0");
    b.label("L_MBus_NodeState", 124);
    b.edit("E_MBus_NodeState", QRect(328, 121, 101, kEditHeight), "0");
    b.check("CB_MBus_FixCField", 152, 175);
    b.combo("CB_MBus_SelectCField", 149, {"0x5X", "0x7X"}, 0);
  }
  {
    Builder b(*this, CP_wMBus);
    b.comboRow("L_wMBus_Wireless_Present", "CB_wMBus_Wireless_Present", 12, kPresence, 0);
    b.comboRow("L_wMBus_Mode", "CB_wMBus_Mode", 40, {"S", "T", "N1", "N2", "C"}, 0);
    b.comboRow("L_wMBus_Radio_Channel", "CB_wMBus_Radio_Channel", 68,
               {"1a @ 4800 bps", "1b @ 4800 bps", "2a @ 2400 bps", "2b @ 2400 bps", "3a @ 4800 bps",
                "3b @ 4800 bps", "0 @ 19200 bps", "2a @ 4800 bps", "2b @ 4800 bps"},
               0);
  }
  {
    // MS/TP rows are placed by RePosition_Object_BACnet_Master.
    Builder b(*this, CP_BACnet_Master);
    b.comboRow("L_BACnet_Master_Type", "CB_BACnet_Master_Type", 12, kBACnetTypes, 0);
    b.addressRows("BACnet_IP_Master", "CB_BACnet_IP_Master_GAT", 40);
    b.textRow("L_BACnet_IP_Master_Port", "E_BACnet_IP_Master_Port", 124, "502");
    b.textRow("L_BACnet_IP_Master_Device_Name", "E_BACnet_IP_Master_Device_Name", 152, "devicename1", 15);
    b.textRow("L_BACnet_IP_Master_Device_Identifier", "E_BACnet_IP_Master_Device_Identifier", 180, "502");
    b.textRow("L_BACnet_IP_Master_TimeOut_Polling", "E_BACnet_IP_Master_TimeOut_Polling", 208, "2000");
    b.comboRow("L_BACnet_MSTP_Master_Baudrate", "CB_BACnet_MSTP_Master_Baudrate", 40, kMSTPBaudRates, 5);
    b.comboRow("L_BACnet_MSTP_Master_Parity", "CB_BACnet_MSTP_Master_Parity", 68, kParities, 0);
    b.textRow("L_BACnet_MSTP_Master_Device_Name", "E_BACnet_MSTP_Master_Device_Name", 96, "devicename1", 15);
    b.textRow("L_BACnet_MSTP_Master_MAC_Address", "E_BACnet_MSTP_Master_MAC_Address", 124, "502");
    b.textRow("L_BACnet_MSTP_Master_Max_Master", "E_BACnet_MSTP_Master_Max_Master", 152, "devicename1", 15);
    b.textRow("L_BACnet_MSTP_Master_Max_Info_Frame", "E_BACnet_MSTP_Master_Max_Info_Frame", 180, "502");
    b.textRow("L_BACnet_MSTP_Master_Device_Instance", "E_BACnet_MSTP_Master_Device_Instance", 208,
              "devicename1", 15);
  }
  {
    Builder b(*this, CP_BACnet_Slave);
    b.comboRow("L_BACnet_Slave_Type", "CB_BACnet_Slave_Type", 12, kBACnetTypes, 0);
    b.addressRows("BACnet_IP_Slave", "CB_BACnet_IP_Slave_GAT", 40);
    b.textRow("L_BACnet_IP_Slave_Port", "E_BACnet_IP_Slave_Port", 124, "502");
    b.textRow("L_BACnet_IP_Slave_Device_Name", "E_BACnet_IP_Slave_Device_Name", 152, "devicename1", 15);
    b.textRow("L_BACnet_IP_Slave_Device_Identifier", "E_BACnet_IP_Slave_Device_Identifier", 180, "502");
    b.comboRow("L_BACnet_MSTP_Slave_Baudrate", "CB_BACnet_MSTP_Slave_Baudrate", 40, kMSTPBaudRates, 5);
    b.comboRow("L_BACnet_MSTP_Slave_Parity", "CB_BACnet_MSTP_Slave_Parity", 68, kParities, 0);
    b.textRow("L_BACnet_MSTP_Slave_Device_Name", "E_BACnet_MSTP_Slave_Device_Name", 96, "devicename1", 15);
    b.textRow("L_BACnet_MSTP_Slave_MAC_Address", "E_BACnet_MSTP_Slave_MAC_Address", 124, "502");
    b.textRow("L_BACnet_MSTP_Slave_Max_Master", "E_BACnet_MSTP_Slave_Max_Master", 152, "devicename1", 15);
    b.textRow("L_BACnet_MSTP_Slave_Max_Info_Frame", "E_BACnet_MSTP_Slave_Max_Info_Frame", 180, "502");
    b.textRow("L_BACnet_MSTP_Slave_Device_Instance", "E_BACnet_MSTP_Slave_Device_Instance", 208,
              "devicename1", 15);
    b.textRow("L_BACnet_MSTP_Slave_Network", "E_BACnet_MSTP_Slave_Network", 236, "502");
    b.check("CB_BACnet_Slave_Desc_32_Chars", 208);
  }
  {
    Builder b(*this, CP_CAN);
    b.comboRow("L_CAN_Baudrate", "CB_CAN_Baudrate", 12, kCANBaudRates, 9);
  }
  {
    Builder b(*this, CP_CANopen);
    b.textRow("L_CANopen_IDDevice", "E_CANopen_IDDevice", 12);
    b.comboRow("L_CANopen_Baudrate", "CB_CANopen_Baudrate", 40,
               {"10K", "20K", "50K", "100K", "125K", "250K", "500K", "800K", "1000K", ""}, 8);
    b.check("CB_CANopen_SetOpe", 68);
    b.check("CB_CANopen_NetOpe", 96, 293);
    b.edit("E_CANopen_NetOpe_Delay", QRect(313, 94, 116, kEditHeight));
    b.label("L_CANopen_SDO_Timeout", 124);
    b.edit("E_CANopen_SDO_Timeout", QRect(252, 121, 177, kEditHeight), "1");
  }
  {
    Builder b(*this, CP_DeviceNet_Master);
    b.textRow("L_DeviceNet_Master_IDDevice", "E_DeviceNet_Master_IDDevice", 12);
    b.comboRow("L_DeviceNet_Master_Baudrate", "CB_DeviceNet_Master_Baudrate", 40, kDeviceNetBaudRates, 2);
  }
  {
    Builder b(*this, CP_DeviceNet_Slave);
    b.textRow("L_DeviceNet_Slave_IDDevice", "E_DeviceNet_Slave_IDDevice", 12, "0");
    b.comboRow("L_DeviceNet_Slave_Baudrate", "CB_DeviceNet_Slave_Baudrate", 40, kDeviceNetBaudRates, 2);
    b.textRow("L_DeviceNet_Slave_NumByteIn", "E_DeviceNet_Slave_NumByteIn", 68, "455");
    b.textRow("L_DeviceNet_Slave_NumByteOut", "E_DeviceNet_Slave_NumByteOut", 96, "455");
  }
  {
    Builder b(*this, CP_DMX);
    b.comboRow("L_DMX_DMX", "CB_DMX_DMX", 12, {"IN", "OUT"}, 1);
    b.textRow("L_DMX_ChannelNum", "E_DMX_ChannelNum", 40, "0");
  }
  {
    Builder b(*this, CP_EtherNetIP_Master);
    b.addressRows("EtherNetIP_Master", "CB_EtherNetIP_Master_GAT");
    b.textRow("L_EtherNetIP_Master_TunnelPort", "E_EtherNetIP_Master_Port", 96, "44818")->setEnabled(false);
  }
  {
    Builder b(*this, CP_EtherNetIP);
    b.addressRows("EtherNetIP", "CB_EtherNetIP_GAT");
    b.textRow("L_EtherNetIP_TunnelPort", "E_EtherNetIP_TunnelPort", 96, "44818")->setEnabled(false);
    b.textRow("L_EtherNetIP_NByte_In", "E_EtherNetIP_NByte_In", 124, "496");
    b.textRow("L_EtherNetIP_NByte_Out", "E_EtherNetIP_NByte_Out", 152, "496");
  }
  {
    Builder b(*this, CP_J1939);
    b.comboRow("L_J1939_Baudrate", "CB_J1939_Baudrate", 12, kCANBaudRates, 9);
    b.textRow("L_J1939_TimeOut", "E_J1939_TimeOut", 40, "0");
    b.check("CB_J1939_Enable_Peer_To_Peer", 68);
    b.textRow("L_J1939_ID_Device", "E_J1939_ID_Device", 96, "1");
  }
  {
    Builder b(*this, CP_KNX);
    b.comboRow("L_KNX_Type", "CB_KNX_Type", 12, {"KNX TP", "KNXnet/IP"}, 0)->setEnabled(false);
    b.textRow("L_KNX_IDDevice", "E_KNX_IDDevice", 40, "0");
  }
  {
    Builder b(*this, CP_NMEA2000);
    b.comboRow("L_NMEA2000_Baudrate", "CB_NMEA2000_Baudrate", 12, kCANBaudRates, 9);
    b.textRow("L_NMEA2000_TimeOut", "E_NMEA2000_TimeOut", 40, "0");
    b.check("CB_NMEA2000_Peer_To_Peer", 68);
  }
  {
    Builder b(*this, CP_PROFIBUS);
    b.textRow("L_PROFIBUS_IDDevice", "E_PROFIBUS_IDDevice", 12, "0");
    b.comboRow("L_PROFIBUS_Baudrate", "CB_PROFIBUS_Baudrate", 40, {"Auto Baudrate"}, 0)->setEnabled(false);
    b.textRow("L_PROFIBUS_NByte_In", "E_PROFIBUS_NByte_In", 68, "244");
    b.textRow("L_PROFIBUS_NByte_Out", "E_PROFIBUS_NByte_Out", 96, "244");
  }
  {
    Builder b(*this, CP_PROFINET);
    b.addressRows("PROFINET", "CB_PROFINET_GAT");
    b.textRow("L_PROFINET_TunnelPort", "E_PROFINET_TunnelPort", 96, "502");
    b.textRow("L_PROFINET_NameStation", "E_PROFINET_NameStation", 124, "devicename1", 15);
    b.textRow("L_PROFINET_NByte_In", "E_PROFINET_NByte_In", 152, "1438");
    b.textRow("L_PROFINET_NByte_Out", "E_PROFINET_NByte_Out", 180, "1438");
    b.check("CB_PROFINET_Diagnostic", 208, 175);
    b.edit("E_PROFINET_Diagnostic", 206, "0");
  }
  {
    Builder b(*this, CP_IEC61850_Client);
    b.addressRows("IEC61850_Client", "CB_IEC61850_Client_En_GAT");
    b.textRow("L_IEC61850_Client_VLAN", "E_IEC61850_Client_VLAN", 96, "0", 8);
    b.textRow("L_IEC61850_Client_AppID", "E_IEC61850_Client_AppID", 124, "0");
  }
  {
    Builder b(*this, CP_IEC61850_Server);
    b.addressRows("IEC61850_Server", "CB_IEC61850_Server_En_GAT");
    b.textRow("L_IEC61850_Server_Port", "E_IEC61850_Server_Port", 96, "102");
    b.textRow("L_IEC61850_Server_Password", "E_IEC61850_Server_Password", 124);
  }
  {
    Builder b(*this, CP_TLS_Server);
    b.check("CB_TLS_Server_Enable", 12);
    b.richRow("L_TLS_Server_Key", "E_TLS_Server_Key", 40, 37);
    b.textRow("L_TLS_Server_Key_Pass", "E_TLS_Server_Key_Pass", 68);
    b.richRow("L_TLS_Server_Server_Cert", "E_TLS_Server_Server_Cert", 96, 93);
    b.richRow("L_TLS_Server_Root_Cert", "E_TLS_Server_Root_Cert", 124, 121);
    b.check("CB_TLS_Server_En_Known_Cert", 152);
  }
  {
    Builder b(*this, CP_NTP);
    b.textRow("L_NTP_Server_URL", "E_NTP_Server_URL", 12);
    b.textRow("L_NTP_Poll_Time", "E_NTP_Poll_Time", 40);
  }
  {
    Builder b(*this, CP_MQTT);
    b.textRow("L_MQTT_Server", "E_MQTT_Server", 12);
    b.textRow("L_MQTT_Server_Port", "E_MQTT_Server_Port", 40, "1883");
    b.textRow("L_MQTT_Client_ID", "E_MQTT_Client_ID", 68);
    b.textRow("L_MQTT_Keep_Alive", "E_MQTT_Keep_Alive", 96);
    b.check("CB_MQTT_Clean_Session", 124);
    b.check("CB_MQTT_WillFlag", 152);
    b.textRow("L_MQTT_Will_TopicName", "E_MQTT_Will_TopicName", 180);
    b.textRow("L_MQTT_Will_Message", "E_MQTT_Will_Message", 208);
    b.check("CB_MQTT_Will_Retained", 236);
    b.comboRow("L_MQTT_Will_QoS", "CB_MQTT_Will_QoS", 264, {"0", "1", "2"}, 0);
    b.check("CB_MQTT_PublishTopicConnection", 292);
    b.textRow("L_MQTT_Connection_TopicName", "E_MQTT_Connection_TopicName", 320);
    b.textRow("L_MQTT_Connection_Message", "E_MQTT_Connection_Message", 348);
    b.check("CB_MQTT_Connection_Retained", 376);
    b.textRow("L_MQTT_Username", "E_MQTT_Username", 404);
    b.richRow("L_MQTT_Password", "E_MQTT_Password", 432, 429);
    b.edit("E_MQTT_Password__", 429)->hide();  // a spare of the form, never shown
    b.textRow("L_MQTT_ASync_Send_Time", "E_MQTT_ASync_Send_Time", 460);
  }
  {
    Builder b(*this, CP_WiFi);
    b.comboRow("L_WiFi_Type", "CB_WiFi_Type", 12, {"Access Point", "Client Mode", "WiFi Direct"}, 0);
    b.check("CB_WiFi_IP_Auto", 40);
    b.labelledAddress("L_WiFi_IP", "WiFi_IP", 68);
    b.labelledAddress("L_WiFi_SM", "WiFi_SM", 96);
    b.checkedAddress("CB_WiFi_En_Gat", "WiFi_GAT", 124);
    b.checkedAddress("CB_WiFi_En_DNS", "WiFi_DNS", 152);
    b.textRow("L_WiFi_Port", "E_WiFi_Port", 180);
    b.check("CB_WiFi_En_WPS", 208);
    b.textRow("L_WiFi_SSID", "E_WiFi_SSID", 236);
    b.textRow("L_WiFi_Password", "E_WiFi_Password", 264);
    b.comboRow("L_WiFi_Secure_Type", "CB_WiFi_Secure_Type", 292, {"Unsecured", "WPA", "WPA2", "WEP"}, 0);
    b.check("CB_WiFi_En_DHCP", 320);
    b.labelledAddress("L_WiFi_DHCP_First_IP", "WiFi_DHCP_First_IP", 348);
    b.labelledAddress("L_WiFi_DHCP_SM", "WiFi_DHCP_SM", 376);
    b.textRow("L_WiFi_Lease_Time", "E_WiFi_Lease_Time", 404);
    b.textRow("L_WiFi_Name", "E_WiFi_Name", 432);
    b.comboRow("L_WiFi_Max_Client", "CB_WiFi_Max_Client", 460,
               {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, 9);
    b.comboRow("L_WiFi_Channel", "CB_WiFi_Channel", 488,
               {"Auto Search", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}, 0);
  }
  {
    Builder b(*this, CP_TLS);
    b.check("CB_TLS_Enable", 12);
    b.check("CB_TLS_En_Server_Auth", 40);
    b.richRow("L_TLS_Server_Cert", "E_TLS_Server_Cert", 68, 63);
    b.check("CB_TLS_En_Client_Auth", 96);
    b.richRow("L_TLS_Client_Cert", "E_TLS_Client_Cert", 124, 119);
    b.richRow("L_TLS_Client_Cert_Key", "E_TLS_Client_Cert_Key", 152, 147);
    b.textRow("L_TLS_Client_Cert_Key_Pass", "E_TLS_Client_Cert_Key_Pass", 180);
  }
  {
    Builder b(*this, CP_OPC_UA_Client);
    b.addressRows("OPC_UA_Client", "CB_OPC_UA_Client_En_GAT");
  }
  {
    Builder b(*this, CP_OPC_UA_Server);
    b.addressRows("OPC_UA_Server", "CB_OPC_UA_Server_En_GAT");
    b.textRow("L_OPC_UA_Server_Port", "E_OPC_UA_Server_Port", 96, "4840");
  }
  {
    Builder b(*this, CP_S7_Protocol);
    b.addressRows("S7_Protocol", "CB_S7_Protocol_En_GAT");
  }
  {
    Builder b(*this, CP_SNMP_Manager);
    b.addressRows("SNMP_Manager", "CB_SNMP_Manager_GAT");
    b.textRow("L_SNMP_Manager_NameStation", "E_SNMP_Manager_NameStation", 96, "devicename1", 15);
  }
  {
    Builder b(*this, CP_SNMP_Agent);
    b.addressRows("SNMP_Agent", "CB_SNMP_Agent_GAT");
    b.textRow("L_SNMP_Agent_NameStation", "E_SNMP_Agent_NameStation", 96, "devicename1", 15);
    b.textRow("L_SNMP_Agent_Contact", "E_SNMP_Agent_Contact", 124, "", 16);
    b.textRow("L_SNMP_Agent_Location", "E_SNMP_Agent_Location", 152, "", 16);
    b.label("L_SNMP_Agent_Version", 180);
    int left = 191;
    for (const char* version : {"1", "2", "3"}) {
      b.check(QStringLiteral("CB_SNMP_Agent_Version%1").arg(QLatin1String(version)), 179, 75, left)
          ->setText(QLatin1String(version));
      left += 79;
    }
    b.textRow("L_SNMP_Agent_User", "E_SNMP_Agent_User", 208, "", 19);
    b.comboRow("L_SNMP_Agent_SecurityLevel", "CB_SNMP_Agent_SecurityLevel", 236,
               {"NoAuthority NoPrivacy", "Authority NoPrivacy", "Authority Privacy"}, 0);
    b.textRow("L_SNMP_Agent_Authority", "E_SNMP_Agent_Authority", 264, "", 15);
    b.comboRow("L_SNMP_Agent_AuthorityMode", "CB_SNMP_Agent_AuthorityMode", 292, {"MD5", "SHA"}, 0);
    b.textRow("L_SNMP_Agent_Privacy", "E_SNMP_Agent_Privacy", 320, "", 15);
    b.comboRow("L_SNMP_Agent_PrivacyMode", "CB_SNMP_Agent_PrivacyMode", 348, {"DES", "AES"}, 0);
  }
}

namespace {
// Check boxes whose click changes nothing on the page.
constexpr const char* kSilentCheckBoxes[] = {"CB_EtherNetIP_Master_GAT", "CB_IEC61850_Server_En_GAT",
                                             "CB_BACnet_IP_Master_GAT"};
// Keys and passwords: shown masked unless being edited. The device address and the JoinEUI are
// identifiers the engineer checks against the commissioning sheet, so they show in the clear.
constexpr const char* kSecrets[] = {
    "E_LoRa_Network_Session_Key", "E_LoRa_Application_Session_Key", "E_LoRa_Application_Key",
    "E_IEC61850_Server_Password", "E_TLS_Server_Key_Pass",          "E_WiFi_Password",
    "E_TLS_Client_Cert_Key_Pass", "E_SNMP_Agent_Authority",         "E_SNMP_Agent_Privacy",
    "E_MQTT_Password__",
};
}  // namespace

void TFParGen::connectHandlers() {
  connectControls();
  const std::initializer_list<std::initializer_list<platform::Edit*>> chains = {
      {E_EthConn_Pri_DNS_IP1, E_EthConn_Pri_DNS_IP2, E_EthConn_Pri_DNS_IP3, E_EthConn_Pri_DNS_IP4,
       E_EthConn_Sec_DNS_IP1, E_EthConn_Sec_DNS_IP2, E_EthConn_Sec_DNS_IP3, E_EthConn_Sec_DNS_IP4},
      {E_ModbusTCPMaster_IP1, E_ModbusTCPMaster_IP2, E_ModbusTCPMaster_IP3, E_ModbusTCPMaster_IP4,
       E_ModbusTCPMaster_SM1, E_ModbusTCPMaster_SM2, E_ModbusTCPMaster_SM3, E_ModbusTCPMaster_SM4,
       E_ModbusTCPMaster_GAT1, E_ModbusTCPMaster_GAT2, E_ModbusTCPMaster_GAT3, E_ModbusTCPMaster_GAT4}};
  for (const auto& chain : chains)
    for (auto it = chain.begin(); it + 1 != chain.end(); ++it) octetChain_.insert(*it, *(it + 1));

  for (platform::Edit* hex :
       {E_LoRa_JoinEUI, E_LoRa_Device_Address, E_LoRa_Network_Session_Key, E_LoRa_Application_Session_Key,
        E_LoRa_Application_Key, E_LoRa_Payload_Size, E_LoRa_LNCHECK})
    hex->onKeyPress = [this, hex](QChar& key) { OnKeyPress(hex, key); };
  for (platform::Edit* upper : {E_LoRa_JoinEUI, E_LoRa_Device_Address, E_LoRa_Network_Session_Key,
                                E_LoRa_Application_Session_Key, E_LoRa_Application_Key, E_LoRa_LNCHECK})
    keepUpperCase(upper);
}

// The change and click handlers, the octet keys and the masking of every control.
void TFParGen::connectControls() {
  for (QWidget* c : controlOrder_) {
    const QString name = c->objectName();
    if (auto* box = qobject_cast<platform::ComboBox*>(c)) {
      // Only the user's choices: selections made by the page itself are blocked where made.
      connect(box, &QComboBox::currentIndexChanged, this, [this, box] { On_Change(box); });
    } else if (auto* edit = qobject_cast<platform::Edit*>(c)) {
      if (name != u"E_MQTT_Password__")
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { On_Change(edit); });
    } else if (auto* rich = qobject_cast<QPlainTextEdit*>(c)) {
      connect(rich, &QPlainTextEdit::textChanged, this, [this, rich] { On_Change(rich); });
    } else if (auto* check = qobject_cast<QCheckBox*>(c)) {
      const bool silent = std::any_of(std::begin(kSilentCheckBoxes), std::end(kSilentCheckBoxes),
                                      [&](const char* n) { return name == QLatin1String(n); });
      // A check box set from code runs its click handler as well.
      if (!silent) connect(check, &QCheckBox::toggled, this, [this, check] { On_Click(check); });
    }
    if (std::any_of(std::begin(kSecrets), std::end(kSecrets),
                    [&](const char* n) { return name == QLatin1String(n); }))
      platform::revealWhileFocused(static_cast<QLineEdit*>(c));
  }
  for (const AddressRow& r : std::as_const(rows_))
    for (platform::Edit* octet : r.octets)
      octet->onKeyPress = [this, octet](QChar& key) { KeyPress(octet, key); };
}
