#pragma once
// "ParGen.xml", the converter's general parameters, described once (its name, path and root are
// ParGenSettings::File): its version comment, and each element with the text a missing one stands for. The general parameters page
// writes it from this description; the bank compiler, the pages that depend on it, the main
// window and the generators read it through ParGenSettings with these names.
//
// Shape: the root is the document's first node and holds one element per setting, text only;
// the comment "SW_VERSION = " and the configurator's version follows it at document level. No
// XML declaration.

#include <QStringView>
#include <array>
#include <span>

namespace ParGen {

inline constexpr QStringView Version_Comment = u"SW_VERSION = ";

// An element with the text a missing one stands for: the page shows it, and every reader takes
// it (as a number where it reads one).
struct Setting {
  QStringView name;
  QStringView fallback;
};

// An element whose readers each say for themselves what a missing one means.
struct Element {
  QStringView name;
};

// An address: the elements <stem>1 to <stem>4, most significant octet first.
template <class E>
using Octets = std::array<E, 4>;

// --- written by the page, in file order (kWritten) -------------------------------------------

inline constexpr Setting Eth_Conn_Device_Name{u"Eth_Conn_Device_Name", u""};
inline constexpr Setting Eth_Conn_DHCP_Cable{u"Eth_Conn_DHCP_Cable", u"0"};
inline constexpr Setting Eth_Conn_DHCP_WiFi{u"Eth_Conn_DHCP_WiFi", u"0"};
inline constexpr Setting Eth_Conn_Enable_DNS{u"Eth_Conn_Enable_DNS", u"0"};
inline constexpr Octets<Setting> Eth_Conn_Primary_DNS{{{u"Eth_Conn_Primary_DNS1", u"8"},
                                                       {u"Eth_Conn_Primary_DNS2", u"8"},
                                                       {u"Eth_Conn_Primary_DNS3", u"8"},
                                                       {u"Eth_Conn_Primary_DNS4", u"8"}}};
inline constexpr Octets<Setting> Eth_Conn_Secondary_DNS{{{u"Eth_Conn_Secondary_DNS1", u"8"},
                                                         {u"Eth_Conn_Secondary_DNS2", u"8"},
                                                         {u"Eth_Conn_Secondary_DNS3", u"4"},
                                                         {u"Eth_Conn_Secondary_DNS4", u"4"}}};
inline constexpr Setting LoRa_RF_Band{u"LoRa_RF_Band", u"AS923"};
inline constexpr Setting LoRa_Network_Type{u"LoRa_Network_Type", u"Private"};
inline constexpr Setting LoRa_Adaptive_DataRate{u"LoRa_Adaptive_DataRate", u"0"};
// The page picks the band's item itself when missing; the compiler reads no data rate then.
inline constexpr Setting LoRa_DataRate{u"LoRa_DataRate", u""};
inline constexpr Setting LoRa_Transmission_Type{u"LoRa_Transmission_Type", u"Unconfirmed"};
// The page writes the limit of the band and data rate it shows, whatever the file held.
inline constexpr Element LoRa_Payload_Size{u"LoRa_Payload_Size"};
inline constexpr Setting LoRa_Activation_Method{u"LoRa_Activation_Method",
                                                u"Activation by Personalization [ABP]"};
inline constexpr Setting LoRa_Device_Address{u"LoRa_Device_Address", u""};
inline constexpr Setting LoRa_JoinEUI{u"LoRa_JoinEUI", u""};
inline constexpr Setting LoRa_Network_Session_Key{u"LoRa_Network_Session_Key", u""};
inline constexpr Setting LoRa_Application_Session_Key{u"LoRa_Application_Session_Key", u""};
inline constexpr Setting LoRa_Application_Key{u"LoRa_Application_Key", u""};
inline constexpr Setting LoRa_FPort{u"LoRa_FPort", u"Fixed"};
inline constexpr Setting LoRa_Frequency_SubBand{u"LoRa_Frequency_SubBand", u"1"};
inline constexpr Setting LoRa_LNCHECK{u"LoRa_LNCHECK", u"5"};
inline constexpr Octets<Setting> Modbus_TCP_Master_IP{{{u"Modbus_TCP_Master_IP1", u"192"},
                                                       {u"Modbus_TCP_Master_IP2", u"168"},
                                                       {u"Modbus_TCP_Master_IP3", u"0"},
                                                       {u"Modbus_TCP_Master_IP4", u"5"}}};
inline constexpr Octets<Setting> Modbus_TCP_Master_SM{{{u"Modbus_TCP_Master_SM1", u"255"},
                                                       {u"Modbus_TCP_Master_SM2", u"255"},
                                                       {u"Modbus_TCP_Master_SM3", u"255"},
                                                       {u"Modbus_TCP_Master_SM4", u"0"}}};
inline constexpr Octets<Setting> Modbus_TCP_Master_GAT{{{u"Modbus_TCP_Master_GAT1", u"192"},
                                                        {u"Modbus_TCP_Master_GAT2", u"168"},
                                                        {u"Modbus_TCP_Master_GAT3", u"0"},
                                                        {u"Modbus_TCP_Master_GAT4", u"1"}}};
inline constexpr Setting Modbus_TCP_Master_EN_GAT{u"Modbus_TCP_Master_EN_GAT", u"0"};
inline constexpr Setting Modbus_TCP_Master_TimeOut{u"Modbus_TCP_Master_TimeOut", u"1000"};
inline constexpr Setting Modbus_TCP_Master_Cyclic{u"Modbus_TCP_Master_Cyclic", u"100"};

// One entry of the file's order: an element, or the four of an address.
class Written {
 public:
  constexpr Written(const Setting& setting) : settings_(&setting, 1) {}
  constexpr Written(const Octets<Setting>& octets) : settings_(octets) {}
  constexpr Written(const Element& element) : element_(&element) {}

  // How many elements: 1, or 4 for an address.
  constexpr int count() const { return element_ ? 1 : int(settings_.size()); }
  constexpr QStringView name(int i) const { return element_ ? element_->name : settings_[i].name; }
  // Empty for an element whose readers each decide.
  constexpr QStringView fallback(int i) const { return element_ ? QStringView() : settings_[i].fallback; }

 private:
  std::span<const Setting> settings_;
  const Element* element_ = nullptr;
};

inline constexpr Written kWritten[] = {
    Eth_Conn_Device_Name,
    Eth_Conn_DHCP_Cable,
    Eth_Conn_DHCP_WiFi,
    Eth_Conn_Enable_DNS,
    Eth_Conn_Primary_DNS,
    Eth_Conn_Secondary_DNS,
    LoRa_RF_Band,
    LoRa_Network_Type,
    LoRa_Adaptive_DataRate,
    LoRa_DataRate,
    LoRa_Transmission_Type,
    LoRa_Payload_Size,
    LoRa_Activation_Method,
    LoRa_Device_Address,
    LoRa_JoinEUI,
    LoRa_Network_Session_Key,
    LoRa_Application_Session_Key,
    LoRa_Application_Key,
    LoRa_FPort,
    LoRa_Frequency_SubBand,
    LoRa_LNCHECK,
    Modbus_TCP_Master_IP,
    Modbus_TCP_Master_SM,
    Modbus_TCP_Master_GAT,
    Modbus_TCP_Master_EN_GAT,
    Modbus_TCP_Master_TimeOut,
    Modbus_TCP_Master_Cyclic,
};

// --- of the family's other models: this build does not write them, their readers do ----------

// The bank compiler keeps its own interval.
inline constexpr Element LoRa_Transmit_Interval{u"LoRa_Transmit_Interval"};
// BACnet client rules page: 0 BACnet/IP, 1 MS/TP; a missing one is reported.
inline constexpr Setting BACnet_Master_Type{u"BACnet_Master_Type", u"0"};
// BACnet server objects page and EDE export: "1" for descriptions of 32 characters.
inline constexpr Setting BACnet_Desc_Chars_Limit{u"BACnet_Desc_Chars_Limit", u"0"};
// EDE export and the main window: 1 MS/TP.
inline constexpr Setting BACnet_Type{u"BACnet_Type", u"0"};
inline constexpr Setting BACnet_DEV_IDE{u"BACnet_DEV_IDE", u""};
inline constexpr Setting BACnet_Ser_DEV_IDE{u"BACnet_Ser_DEV_IDE", u""};
// DMX default values page.
inline constexpr Element DMX_Num_Channels{u"DMX_Num_Channels"};
// PROFIBUS GSD and PROFINET GSDML writers: bytes from the controller (IN) and to it (OUT).
inline constexpr Element PROFINET_NB_IN{u"PROFINET_NB_IN"};
inline constexpr Element PROFINET_NB_OUT{u"PROFINET_NB_OUT"};
// PROFINET GSDML writer: blank keeps its own station name.
inline constexpr Setting PROFINET_NAME_STA{u"PROFINET_NAME_STA", u""};

// The converter's own address on the models that have one, for the M-Bus Scan & Decode window,
// which keeps what it shows for a missing octet.
inline constexpr Octets<Element> Modbus_TCP_Slave_IP{{{u"Modbus_TCP_Slave_IP1"},
                                                      {u"Modbus_TCP_Slave_IP2"},
                                                      {u"Modbus_TCP_Slave_IP3"},
                                                      {u"Modbus_TCP_Slave_IP4"}}};
inline constexpr Octets<Element> PROFINET_IP{
    {{u"PROFINET_IP1"}, {u"PROFINET_IP2"}, {u"PROFINET_IP3"}, {u"PROFINET_IP4"}}};
inline constexpr Octets<Element> Eth_IP{{{u"Eth_IP1"}, {u"Eth_IP2"}, {u"Eth_IP3"}, {u"Eth_IP4"}}};
inline constexpr Octets<Element> BACnet_IP{
    {{u"BACnet_IP1"}, {u"BACnet_IP2"}, {u"BACnet_IP3"}, {u"BACnet_IP4"}}};
inline constexpr Octets<Element> Ethernet_IP{
    {{u"Ethernet_IP1"}, {u"Ethernet_IP2"}, {u"Ethernet_IP3"}, {u"Ethernet_IP4"}}};
inline constexpr Octets<Element> IP_{{{u"IP_1"}, {u"IP_2"}, {u"IP_3"}, {u"IP_4"}}};

}  // namespace ParGen
