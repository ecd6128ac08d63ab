// The general parameters page as data: the controls of every panel in the order the form builds
// them, the panels, and the models of the family (see UParGen_Table.h).

#include "UParGen_Table.h"

#include <QCheckBox>
#include <algorithm>

namespace {

// --- members of the form ---------------------------------------------------------------------

template <auto Member>
void bindMember(TFParGen& form, QWidget* control) {
  using Pointer = std::remove_reference_t<decltype(form.*Member)>;
  // The cast is unchecked: Builder::build hands over the first control it made for the entry as a
  // plain QWidget, and the target type comes from the member alone. The kind of the entry must
  // therefore create the member's type. A combo entry bound to an edit member would still compile
  // and leave the form with a pointer of the wrong type.
  form.*Member = static_cast<Pointer>(control);
}
// Called by Builder::octets once the four edits exist and their row is stored under the stem. The
// member pointers are template arguments, so each stem yields its own plain function whose address
// can sit in a constexpr table entry.
template <auto First, auto Second, auto Third, auto Fourth>
void bindOctets(TFParGen& form, const std::array<platform::Edit*, 4>& octets) {
  // The edits arrive from left to right, index 0 at left 191 and index 3 at left 374, so First
  // must be the member for the leading octet of the address. Swapped arguments would compile,
  // because the four members have the same type.
  form.*First = octets[0];
  form.*Second = octets[1];
  form.*Third = octets[2];
  form.*Fourth = octets[3];
}
// A control the form keeps in its member of the same name.
#define ParGenMember(member) ParGenName(#member, &bindMember<&TFParGen::member>)
// Four octet edits the form keeps in its members E_<stem>1 .. E_<stem>4.
#define ParGenOctetsMember(stem)                                                                        \
  ParGenName(#stem, &bindOctets<&TFParGen::E_##stem##1, &TFParGen::E_##stem##2, &TFParGen::E_##stem##3, \
                                &TFParGen::E_##stem##4>)
// Expands to two initializers, the member's name as text and the pointer to it, so it has to stand
// first in the braces of a ParGenPanel. buildPanels creates the panel under that text and stores
// it through that pointer, and taking both from one word keeps them in step.
#define ParGenPanelMember(member) #member, &TFParGen::member

// --- the kinds of control --------------------------------------------------------------------

constexpr ParGenControl control(ParGenKind kind, ParGenName name, int row) {
  // Fields not set here keep the defaults of ParGenControl, and the builder reads zero as "use the
  // grid": without a left or width of its own a box goes to left 191 and is 238 wide.
  ParGenControl c;
  c.kind = kind;
  c.name = name;
  c.row = row;
  return c;
}
// A label heads a line of the panel, and the entries after it join that line until the next
// heading. A label must therefore come before its box in the table; an entry placed ahead of it
// would land on the previous line, or stop the program with qFatal if it were the first of its
// panel.
constexpr ParGenControl label(ParGenName name, int row, int caption) {
  return control(ParGenKind::Label, name, row).with(&ParGenControl::caption, caption);
}
// A hint of 0 means none, since addTexts leaves out zero numbers. The edit starts with the
// fallback of its setting when it has one; otherwise with the text given by designText, which is
// the only source of a start value for the panels that save nothing.
constexpr ParGenControl edit(ParGenName name, int row, int hint = 0) {
  return control(ParGenKind::Edit, name, row).with(&ParGenControl::hint, hint);
}
// The entry refers to the item array and does not copy it, so the items must be constants that
// live as long as the program. A list that is saved preselects the item equal to the fallback of
// its setting, ignoring case; if no item matches, findText gives -1 and nothing is selected. Other
// lists start at the index of the entry.
constexpr ParGenControl combo(ParGenName name, int row, int hint, std::span<const char* const> items = {}) {
  return control(ParGenKind::Combo, name, row)
      .with(&ParGenControl::hint, hint)
      .with(&ParGenControl::items, items);
}
// A caption of 0 binds no caption text, so the box keeps the design text set when it was built.
// The SNMP version boxes rely on this: they pass 0 and show "1", "2" and "3". Like a label, a
// check box in the label column starts a new line.
constexpr ParGenControl check(ParGenName name, int row, int caption, int hint) {
  return control(ParGenKind::Check, name, row)
      .with(&ParGenControl::caption, caption)
      .with(&ParGenControl::hint, hint);
}
// The four octet edits of an address with the "." labels between them.
constexpr ParGenControl octets(ParGenName stem, int row, int firstHint) {
  // The hint is only the first of four consecutive numbers, as addTexts gives octet k the number
  // hint + k. With firstHint 676 the edits get 676 to 679, and the next free number is 680, which
  // the following mask label takes. The stem is the base of the object names and the key under
  // which the row is found.
  return control(ParGenKind::Octets, stem, row).with(&ParGenControl::hint, firstHint);
}
// Becomes a QPlainTextEdit one line high with both scroll bars off. It is not a QLineEdit, so
// options that make the form cast the control to QLineEdit, such as read-only, masking or upper
// case, must not be put on such an entry.
constexpr ParGenControl multiline(ParGenName name, int row, int hint) {
  return control(ParGenKind::Multiline, name, row).with(&ParGenControl::hint, hint);
}

// IP address, subnet mask and gateway of a panel, three rows from `row`: each heading label or
// check box takes its caption text and the next numbers hint its four octets.
struct AddressRows {
  // Fixed order: 0 address label, 1 address octets, 2 mask label, 3 mask octets, 4 gateway check
  // box, 5 gateway octets. Even places head a line and odd places hold octets. The methods below
  // pick entries by these positions, so a change of order has to be made in all of them.
  std::array<ParGenControl, 6> rows;

  // Disabled while DHCP for the cable is ticked; the gateway box too where said.
  constexpr AddressRows dhcp(bool gatewayBoxToo = false) const {
    // Works on a copy and returns it, so calls can be chained while the table is still a constant
    // expression. The chain ends in .rows, which hands the bare array to join.
    AddressRows a = *this;
    // Takes places 1, 3 and 5, the octets, and place 4, the gateway box, only on request. The
    // labels stay enabled. For a marked octet entry the builder collects just the four edits and
    // not the dots.
    for (int i = 0; i < 6; ++i)
      if (i % 2 == 1 || (i == 4 && gatewayBoxToo)) a.rows[i] = a.rows[i].dhcp();
    // Returned by value; the object the method was called on is unchanged.
    return a;
  }
  // Puts the condition on places 0, 2 and 4 only. A line is recorded with the entry that heads it,
  // and the octets belong to the line of their label or check box, so they need no condition of
  // their own.
  constexpr AddressRows when(ParGenCondition condition) const {
    AddressRows a = *this;
    for (int i = 0; i < 6; i += 2) a.rows[i] = a.rows[i].when(condition);
    return a;
  }
  // A gateway box whose click changes nothing.
  constexpr AddressRows quietGateway() const {
    // Place 4 is the gateway box. The mark only concerns its click handler: connectChanges does
    // not connect a silent check box, while its caption, hint and place in the line stay as they
    // were.
    AddressRows a = *this;
    a.rows[4] = a.rows[4].quiet();
    return a;
  }
};
// Uses three rows and sixteen consecutive text numbers. With row 0 and firstText 710: address
// label 710, its octets 711 to 714, mask label 715, its octets 716 to 719, gateway caption 720 and
// hint 721, gateway octets 722 to 725. The entry that follows in the Modbus TCP slave panel duly
// starts at row 3 with 726. The texts must exist in exactly this order.
constexpr AddressRows addressRows(const char* ipLabel, const char* ipStem, const char* maskLabel,
                                  const char* maskStem, const char* gatewayBox, const char* gatewayStem,
                                  int row, int firstText) {
  // The outer braces are for AddressRows and the inner ones for its array. The sequence of the six
  // entries is what dhcp, when and quietGateway count on.
  return {{label(ipLabel, row, firstText), octets(ipStem, row, firstText + 1),
           label(maskLabel, row + 1, firstText + 5), octets(maskStem, row + 1, firstText + 6),
           check(gatewayBox, row + 2, firstText + 10, firstText + 11),
           octets(gatewayStem, row + 2, firstText + 12)}};
}

// Joins the address rows and a panel's own rows into one array whose length is worked out at
// compile time. The order of the parts is kept, which matters because the builder assigns each
// control to the heading that came last before it.
template <std::size_t... N>
constexpr auto join(const std::array<ParGenControl, N>&... parts) {
  // Filled with default entries first, then overwritten part by part. For the Ethernet panel the
  // length is 6 + 4 = 10.
  std::array<ParGenControl, (N + ...)> all{};
  // Index of the next free place. The comma fold runs from left to right and copies a part before
  // adding its length, so for parts of 6 and 4 entries the copies start at 0 and 6 and the index
  // ends at 10.
  std::size_t at = 0;
  ((std::copy(parts.begin(), parts.end(), all.begin() + at), at += N), ...);
  // By now the index equals the length of the array, so no default entry is left among the real
  // ones.
  return all;
}

// --- the choices that show lines and make checks apply ---------------------------------------

int itemOf(const TFParGen& form, const char* list) {
  // Finds the list by its object name, which must be spelled as in the table because no compiler
  // check ties the two together. The result is used at once, so the list has to be built already.
  // QComboBox gives -1 when nothing is selected; callers that compare with 0 then get "not the
  // first item".
  return form.findControl<platform::ComboBox>(QLatin1String(list))->currentIndex();
}
// For check boxes the form has no member for, found by object name just as in itemOf. The same two
// conditions hold: the spelling of the table and a call only after the panels are built.
bool ticked(const TFParGen& form, const char* box) {
  return form.findControl<QCheckBox>(QLatin1String(box))->isChecked();
}

// Decides whether the octets of both DNS rows are checked. It reads a member that is filled while
// the panel is built, so it must not be called earlier. The box does not hide the rows, as their
// labels carry no condition.
bool dnsEnabled(const TFParGen& form) {
  return form.CB_EthConn_Enable_DNS->isChecked();
}
// Counterpart for the gateway octets of the Modbus TCP master panel: their range check applies
// only while the gateway box beside them is ticked.
bool gatewayEnabled(const TFParGen& form) {
  return form.CB_ModbusTCPMaster_En_GAT->isChecked();
}
// The numbers are positions in kBands, so inserting or moving a band there means adapting them
// here. EU868 at position 2, for example, gives false and the sub-band row is not shown.
bool bandHasSubBands(const TFParGen& form) {  // AU915, US915, US915-Hybrid
  const int band = form.CB_LoRa_RF_Band->currentIndex();
  return band == 1 || band == 5 || band == 6;
}
// Position 0 of kActivationMethods is the ABP item. The three labels for the device address and
// the two session keys use this condition.
bool personalization(const TFParGen& form) {
  return form.CB_LoRa_Activation_Method->currentIndex() == 0;
}
// Defined as the opposite and not as position 1, so exactly one of the two conditions holds at any
// time, even with nothing selected. This matters because the application key is given the same
// row, 8, as the device address.
bool overTheAir(const TFParGen& form) {
  return !personalization(form);
}
// Position 0 of kPresence is "Not Present"; any other value shows the rows for baud rate, parity,
// delay, node state and C field.
bool mbusPresent(const TFParGen& form) {
  return itemOf(form, "CB_MBus_OnWire_Present") != 0;
}
// Same rule as for the wired bus, read from the wireless list; it governs the mode and radio
// channel rows.
bool wirelessMBusPresent(const TFParGen& form) {
  return itemOf(form, "CB_wMBus_Wireless_Present") != 0;
}
// Position 0 of kBACnetTypes is BACnet/IP. The rows of both types are numbered from 1 in the same
// panel, so the two conditions must never hold together.
bool bacnetMasterIP(const TFParGen& form) {
  return itemOf(form, "CB_BACnet_Master_Type") == 0;
}
// The exact opposite of bacnetMasterIP, so one set of rows always shows and both never do.
bool bacnetMasterMSTP(const TFParGen& form) {
  return !bacnetMasterIP(form);
}
// Reads the slave's own type list; master and slave panels are independent of each other.
bool bacnetSlaveIP(const TFParGen& form) {
  return itemOf(form, "CB_BACnet_Slave_Type") == 0;
}
// Again the exact opposite, since the slave's rows of the two types also share their row numbers.
bool bacnetSlaveMSTP(const TFParGen& form) {
  return !bacnetSlaveIP(form);
}
// Governs the rows below the first check box of the TLS server panel. That box carries no
// condition itself, so it stays available to bring the rows back.
bool tlsServerEnabled(const TFParGen& form) {
  return ticked(form, "CB_TLS_Server_Enable");
}
// Governs the four will rows: topic, message, retained and QoS.
bool mqttWill(const TFParGen& form) {
  return ticked(form, "CB_MQTT_WillFlag");
}
// Governs the connection rows for topic, message and retained. It does not depend on mqttWill, so
// either group can show without the other.
bool mqttPublishesConnection(const TFParGen& form) {
  return ticked(form, "CB_MQTT_PublishTopicConnection");
}
// Shows the user and security level rows, and is a part of both conditions below.
bool snmpVersion3(const TFParGen& form) {
  return ticked(form, "CB_SNMP_Agent_Version3");
}
// Positions 1 and 2 of kSecurityLevels are the levels with authority. Version 3 has to be ticked
// as well: the level list keeps its selection while it is hidden, so the level alone would leave
// the authority rows showing after the box is cleared.
bool snmpAuthority(const TFParGen& form) {
  const int level = itemOf(form, "CB_SNMP_Agent_SecurityLevel");
  return snmpVersion3(form) && (level == 1 || level == 2);
}
// Only position 2, "Authority Privacy", qualifies, so whenever this holds snmpAuthority holds too.
// With version 3 ticked, level 0 shows neither group, level 1 the authority rows and level 2 both
// groups.
bool snmpPrivacy(const TFParGen& form) {
  return snmpVersion3(form) && itemOf(form, "CB_SNMP_Agent_SecurityLevel") == 2;
}

// --- item lists ------------------------------------------------------------------------------

constexpr const char* kBands[] = {"AS923", "AU915", "EU868", "KR920", "IN865", "US915", "US915-Hybrid"};
// Offered only for the bands named in bandHasSubBands; position and number differ by one, since
// "1" is at position 0.
constexpr const char* kSubBands[] = {"1", "2", "3", "4", "5", "6", "7", "8"};
// The list is saved with the page, so the fallback of its setting must equal one of these texts
// apart from case, or the list starts with nothing selected. The same holds for the other LoRa
// lists.
constexpr const char* kNetworkTypes[] = {"Private", "Public"};
constexpr const char* kTransmissionTypes[] = {"Unconfirmed", "Confirmed"};
// The order is read by personalization, which takes position 0 as ABP.
constexpr const char* kActivationMethods[] = {"Activation by Personalization [ABP]",
                                              "Over-the-Air Activation [OTAA]"};
constexpr const char* kFPorts[] = {"Fixed", "Variable"};
constexpr const char* kSerialPorts[] = {"RS232", "RS485"};
// Shared by the Modbus and serial panels, which preselect position 7, "115200". A rate inserted
// before it would shift that choice without any error.
constexpr const char* kSerialBaudRates[] = {"1200",  "2400",  "4800",  "9600",
                                            "19200", "38400", "57600", "115200"};
// Shared by several panels; the wired M-Bus panel preselects position 2, "EVEN".
constexpr const char* kParities[] = {"NONE", "ODD", "EVEN"};
constexpr const char* kStopBits[] = {"1 Stop Bits", "2 Stop Bits"};
// Position 0 must remain the "Not Present" item, as both presence conditions test for it. These
// are the texts at build time; the panels also bind two text numbers for the items, 633 and 634
// for the wired bus.
constexpr const char* kPresence[] = {"Not Present", "Present"};
constexpr const char* kMBusBaudRates[] = {"300", "600", "1200", "2400", "4800", "9600", "19200", "38400"};
constexpr const char* kCFields[] = {"0x5X", "0x7X"};
constexpr const char* kWirelessModes[] = {"S", "T", "N1", "N2", "C"};
constexpr const char* kRadioChannels[] = {"1a @ 4800 bps", "1b @ 4800 bps", "2a @ 2400 bps",
                                          "2b @ 2400 bps", "3a @ 4800 bps", "3b @ 4800 bps",
                                          "0 @ 19200 bps", "2a @ 4800 bps", "2b @ 4800 bps"};
// Position 0 must remain BACnet/IP: both BACnet panels choose their rows by it.
constexpr const char* kBACnetTypes[] = {"BACnet/IP", "BACnet MS/TP"};
// Both MS/TP baud rate lists preselect position 5, "115200".
constexpr const char* kMSTPBaudRates[] = {"9600", "19200", "38400", "57600", "76800", "115200"};
// Shared by the CAN, J1939 and NMEA2000 panels, which preselect position 9, "1000K".
constexpr const char* kCANBaudRates[] = {"10K",  "20K",  "50K",  "62.5K", "100K",
                                         "125K", "250K", "500K", "800K",  "1000K"};
// Has no 62.5K, so from 100K on each rate stands one place earlier than in kCANBaudRates. That is
// why "1000K" is chosen with 8 here and with 9 there; the two arrays cannot be exchanged.
constexpr const char* kCANopenBaudRates[] = {"10K",  "20K",  "50K",  "100K",  "125K",
                                             "250K", "500K", "800K", "1000K", ""};
// Both DeviceNet panels preselect position 2, "500K".
constexpr const char* kDeviceNetBaudRates[] = {"125K", "250K", "500K"};
constexpr const char* kDMXDirections[] = {"IN", "OUT"};
constexpr const char* kKNXTypes[] = {"KNX TP", "KNXnet/IP"};
// A single item; the list that shows it is disabled, so the rate is displayed but cannot be
// changed.
constexpr const char* kPROFIBUSBaudRates[] = {"Auto Baudrate"};
constexpr const char* kQoS[] = {"0", "1", "2"};
// Three items for the three text numbers 2593 to 2595 that the Wi-Fi panel binds. Items and
// numbers have to be added or removed together.
constexpr const char* kWiFiTypes[] = {"Access Point", "Client Mode", "WiFi Direct"};
// Four items, matching the text numbers 2630 to 2633.
constexpr const char* kWiFiSecureTypes[] = {"Unsecured", "WPA", "WPA2", "WEP"};
// The panel preselects position 9, which is the item "10".
constexpr const char* kWiFiClients[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
// Twelve items, automatic search and channels 1 to 11, for the text numbers 2654 to 2665. As
// automatic search is at position 0, the position of a channel is equal to its number.
constexpr const char* kWiFiChannels[] = {"Auto Search", "1", "2", "3", "4",  "5",
                                         "6",           "7", "8", "9", "10", "11"};
// snmpAuthority and snmpPrivacy compare positions in this list, so the order runs from no
// protection to both kinds and must stay so.
constexpr const char* kSecurityLevels[] = {"NoAuthority NoPrivacy", "Authority NoPrivacy",
                                           "Authority Privacy"};
constexpr const char* kAuthorityModes[] = {"MD5", "SHA"};
constexpr const char* kPrivacyModes[] = {"DES", "AES"};

// --- the panels of model 52R23 ---------------------------------------------------------------
using namespace ParGen;

// The entries with .saves tie a control to an element of the file. bindFile stops the program if a
// written element has no control here, or if a control names an element that is not written, so an
// entry and the list of written elements change together. The two jumping rows form one chain, in
// which the last octet of the primary address is followed by the first of the secondary.
constexpr ParGenControl kEthernet_ConnectionControls[] = {
    label(ParGenMember(L_EthConn_Device_Name), 0, 2907),
    edit(ParGenMember(E_EthConn_Device_Name), 0, 2908).saves(Eth_Conn_Device_Name).limit(31),
    check(ParGenMember(CB_EthConn_En_DHCP_Cable), 1, 2909, 2910).saves(Eth_Conn_DHCP_Cable).relayout(),
    // The page never offers DHCP for a Wi-Fi connection.
    check(ParGenMember(CB_EthConn_En_DHCP_WiFi), 2, 2911, 2912)
        .saves(Eth_Conn_DHCP_WiFi)
        .notLoaded()
        .off()
        .relayout(),
    check(ParGenMember(CB_EthConn_Enable_DNS), 3, 2913, 2914).saves(Eth_Conn_Enable_DNS),
    label(ParGenMember(L_EthConn_Primary_DNS), 4, 2915),
    octets(ParGenOctetsMember(EthConn_Pri_DNS_IP), 4, 2916)
        .saves(Eth_Conn_Primary_DNS)
        .range(0, 255, 2925)
        .checkedOnlyWhen(dnsEnabled)
        .jumps(),
    label(ParGenMember(L_EthConn_Secondary_DNS), 5, 2920),
    octets(ParGenOctetsMember(EthConn_Sec_DNS_IP), 5, 2921)
        .saves(Eth_Conn_Secondary_DNS)
        .range(0, 255, 2929)
        .checkedOnlyWhen(dnsEnabled)
        .jumps(),
};

// As for personalization without a sub-band; the layout stacks the rows after the band.
constexpr ParGenControl kLoRaControls[] = {
    label(ParGenMember(L_LoRa_RF_Band), 0, 407),
    combo(ParGenMember(CB_LoRa_RF_Band), 0, 408, kBands).saves(LoRa_RF_Band).notEmpty(493),
    label(ParGenMember(L_LoRa_FrequencySubBand), 1, 2904).when(bandHasSubBands),
    combo(ParGenMember(CB_LoRa_FrequencySubBand), 1, 2905, kSubBands).saves(LoRa_Frequency_SubBand),
    label(ParGenMember(L_LoRa_Network_Type), 1, 409),
    combo(ParGenMember(CB_LoRa_Network_Type), 1, 410, kNetworkTypes).saves(LoRa_Network_Type).notEmpty(494),
    check(ParGenMember(CB_LoRa_Adaptive_DataRate), 2, 483, 484).saves(LoRa_Adaptive_DataRate),
    label(ParGenMember(L_LoRa_DataRate), 3, 485),
    combo(ParGenMember(CB_LoRa_DataRate), 3, 486).saves(LoRa_DataRate).notEmpty(495),  // the band's rates
    label(ParGenMember(L_LoRa_Transmission_Type), 4, 487),
    combo(ParGenMember(CB_LoRa_Transmission_Type), 4, 488, kTransmissionTypes)
        .saves(LoRa_Transmission_Type)
        .notEmpty(496),
    label(ParGenMember(L_LoRa_Payload_Size), 5, 489),
    edit(ParGenMember(E_LoRa_Payload_Size), 5, 490)
        .saves(LoRa_Payload_Size)
        .readonly()
        .hexTyped()
        .withinPayloadLimit(497),
    label(ParGenMember(L_LoRa_JoinEUI), 6, 415),
    edit(ParGenMember(E_LoRa_JoinEUI), 6, 416).saves(LoRa_JoinEUI).limit(16).hex(),
    label(ParGenMember(L_LoRa_Activation_Method), 7, 411),
    combo(ParGenMember(CB_LoRa_Activation_Method), 7, 412, kActivationMethods)
        .saves(LoRa_Activation_Method)
        .notEmpty(499)
        .relayout(),
    label(ParGenMember(L_LoRa_Device_Address), 8, 413).when(personalization),
    edit(ParGenMember(E_LoRa_Device_Address), 8, 414).saves(LoRa_Device_Address).limit(8).hex(),
    label(ParGenMember(L_LoRa_Network_Session_Key), 9, 417).when(personalization),
    edit(ParGenMember(E_LoRa_Network_Session_Key), 9, 418)
        .saves(LoRa_Network_Session_Key)
        .limit(32)
        .hex()
        .secret(),
    label(ParGenMember(L_LoRa_Application_Session_Key), 10, 419).when(personalization),
    edit(ParGenMember(E_LoRa_Application_Session_Key), 10, 420)
        .saves(LoRa_Application_Session_Key)
        .limit(32)
        .hex()
        .secret(),
    label(ParGenMember(L_LoRa_Application_Key), 8, 421).when(overTheAir),
    edit(ParGenMember(E_LoRa_Application_Key), 8, 422).saves(LoRa_Application_Key).limit(32).hex().secret(),
    label(ParGenMember(L_LoRa_FPort), 11, 491),
    combo(ParGenMember(CB_LoRa_FPort), 11, 492, kFPorts).saves(LoRa_FPort),
    label(ParGenMember(L_LoRa_LNCHECK), 12, 2933),
    edit(ParGenMember(E_LoRa_LNCHECK), 12, 2934).saves(LoRa_LNCHECK).limit(32).hex().range(5, 60, 2935),
};

// Written out and not made with addressRows, because these rows also have form members, saved
// settings and range checks. The three jumping rows form one chain of twelve octets through
// address, mask and gateway. The gateway box is disabled with the octets while DHCP for the cable
// is ticked.
constexpr ParGenControl kModbus_TCP_MasterControls[] = {
    label(ParGenMember(L_ModbusTCPMaster_IP), 0, 675),
    octets(ParGenOctetsMember(ModbusTCPMaster_IP), 0, 676)
        .saves(Modbus_TCP_Master_IP)
        .range(0, 255, 695)
        .jumps()
        .dhcp(),
    label(ParGenMember(L_ModbusTCPMaster_SM), 1, 680),
    octets(ParGenOctetsMember(ModbusTCPMaster_SM), 1, 681)
        .saves(Modbus_TCP_Master_SM)
        .range(0, 255, 699)
        .jumps()
        .dhcp(),
    check(ParGenMember(CB_ModbusTCPMaster_En_GAT), 2, 685, 686).saves(Modbus_TCP_Master_EN_GAT).dhcp(),
    octets(ParGenOctetsMember(ModbusTCPMaster_GAT), 2, 687)
        .saves(Modbus_TCP_Master_GAT)
        .range(0, 255, 703)
        .checkedOnlyWhen(gatewayEnabled)
        .jumps()
        .dhcp(),
    label(ParGenMember(L_ModbusTCPMaster_TimeOut), 3, 691),
    edit(ParGenMember(E_ModbusTCPMaster_TimeOut), 3, 692)
        .saves(Modbus_TCP_Master_TimeOut)
        .range(0, 100000, 707),
    label(ParGenMember(L_ModbusTCPMaster_CyclicDelay), 4, 693),
    edit(ParGenMember(E_ModbusTCPMaster_CyclicDelay), 4, 694)
        .saves(Modbus_TCP_Master_Cyclic)
        .range(0, 10000, 708),
};

// --- the panels of the family's other models -------------------------------------------------

constexpr ParGenControl kModbus_SlaveControls[] = {
    label("L_ModbusSlave_Serial", 0, 424),
    combo("CB_ModbusSlave_Serial", 0, 425, kSerialPorts),
    label("L_ModbusSlave_Baudrate", 1, 426),
    combo("CB_ModbusSlave_Baudrate", 1, 427, kSerialBaudRates).chosen(7),
    label("L_ModbusSlave_Parity", 2, 428),
    combo("CB_ModbusSlave_Parity", 2, 429, kParities),
    label("L_ModbusSlave_StopBits", 3, 430),
    combo("CB_ModbusSlave_StopBits", 3, 431, kStopBits),
    label("L_ModbusSlave_IDDevice", 4, 432),
    edit("E_ModbusSlave_IDDevice", 4, 433).designText("1"),
    check("CB_ModbusSlave_ReadInput", 5, 434, 435),
};

// From the family's other models on, most entries are named by plain text: the form has no member
// for them and they are reached by object name. They name no setting either, so their start values
// come from designText and chosen.
constexpr ParGenControl kModbus_MasterControls[] = {
    label("L_ModbusMaster_Serial", 0, 659),
    combo("CB_ModbusMaster_Serial", 0, 660, kSerialPorts),
    label("L_ModbusMaster_Baudrate", 1, 661),
    combo("CB_ModbusMaster_Baudrate", 1, 662, kSerialBaudRates).chosen(7),
    label("L_ModbusMaster_Parity", 2, 663),
    combo("CB_ModbusMaster_Parity", 2, 664, kParities),
    label("L_ModbusMaster_StopBits", 3, 665),
    combo("CB_ModbusMaster_StopBits", 3, 666, kStopBits),
    label("L_ModbusMaster_TimeOut", 4, 667),
    edit("E_ModbusMaster_TimeOut", 4, 668).designText("1000"),
    label("L_ModbusMaster_CyclicDelay", 5, 669),
    edit("E_ModbusMaster_CyclicDelay", 5, 670).designText("100"),
};

// The address block uses rows 0 to 2 and the numbers 710 to 725, and the rows added here go on
// with row 3 and 726. The argument true disables the gateway box along with the octets.
constexpr auto kModbus_TCP_SlaveControls =
    join(addressRows("L_ModbusTCPSlave_IP", "ModbusTCPSlave_IP", "L_ModbusTCPSlave_SM", "ModbusTCPSlave_SM",
                     "CB_ModbusTCPSlave_En_GAT", "ModbusTCPSlave_GAT", 0, 710)
             .dhcp(true)
             .rows,
         std::array{
             label("L_ModbusTCPSlave_Port", 3, 726),
             edit("E_ModbusTCPSlave_Port", 3, 727).designText("502"),
             check("CB_ModbusTCPSlave_ReadInput", 4, 2894, 2895),
         });

// Most models use this panel next to their own. The two port edits stand on the lines of their
// labels, so .never() on a label keeps the whole line from showing, edit included. The port texts
// start at 459, not directly after the 452 that ends the address block.
constexpr auto kEthernetControls =
    join(addressRows("L_Ethernet_IP", "Ethernet_IP", "L_Ethernet_SM", "Ethernet_SM", "CB_Ethernet_En_GAT",
                     "Ethernet_GAT", 0, 437)
             .dhcp(true)
             .rows,
         std::array{
             label("L_Ethernet_TCP_Port", 3, 459).never(),
             edit("E_Ethernet_TCP_Port", 3, 460),
             label("L_Ethernet_UDP_Port", 4, 461).never(),
             edit("E_Ethernet_UDP_Port", 4, 462),
         });

// Object names are matched exactly, including case: the parity list is "Cb_Serial_Parity", with a
// small b, and any search for it has to use that spelling.
constexpr ParGenControl kSerialControls[] = {
    label("L_Serial_Serial", 0, 742),   combo("CB_Serial_Serial", 0, 743, kSerialPorts),
    label("L_Serial_Baudrate", 1, 744), combo("CB_Serial_Baudrate", 1, 745, kSerialBaudRates).chosen(7),
    label("L_Serial_Parity", 2, 746),   combo("Cb_Serial_Parity", 2, 747, kParities),
    label("L_Serial_StopBits", 3, 748), combo("CB_Serial_StopBits", 3, 749, kStopBits),
};

// The presence list itself has no condition and triggers the relayout, so the other rows can be
// shown again. Widths follow the grid: the node state edit at 328 with width 101 ends at 429, as a
// normal box does at 191 + 238. The C field check box is narrowed to 175 and ends at 189, clear of
// the list that starts at 191.
constexpr ParGenControl kMBusControls[] = {
    label("L_MBus_OnWire_Present", 0, 632),
    combo("CB_MBus_OnWire_Present", 0, 635, kPresence).itemTexts(633, 634).relayout(),
    label("L_MBus_Baud", 1, 636).when(mbusPresent),
    combo("CB_MBus_Baud", 1, 637, kMBusBaudRates),
    label("L_MBus_Parity", 2, 638).when(mbusPresent),
    combo("CB_MBus_Parity", 2, 639, kParities).chosen(2),
    label("L_MBus_Cyclic_Delay", 3, 640).when(mbusPresent),
    edit("E_MBus_Cyclic_Delay", 3, 641).designText("0"),
    label("L_MBus_NodeState", 4, 642).when(mbusPresent),
    edit("E_MBus_NodeState", 4, 643).designText("0").at(328, 101),
    check("CB_MBus_FixCField", 5, 655, 656).wide(175).when(mbusPresent),
    combo("CB_MBus_SelectCField", 5, 657, kCFields),
};

// Built like the wired panel: the first list decides, and the conditions sit on the two labels
// below it, so their lists follow without a condition of their own.
constexpr ParGenControl kwMBusControls[] = {
    label("L_wMBus_Wireless_Present", 0, 645),
    combo("CB_wMBus_Wireless_Present", 0, 648, kPresence).itemTexts(646, 647).relayout(),
    label("L_wMBus_Mode", 1, 649).when(wirelessMBusPresent),
    combo("CB_wMBus_Mode", 1, 650, kWirelessModes),
    label("L_wMBus_Radio_Channel", 2, 651).when(wirelessMBusPresent),
    combo("CB_wMBus_Radio_Channel", 2, 652, kRadioChannels),
};

// BACnet/IP or MS/TP rows from row 1 down, as the type says.
constexpr auto kBACnet_MasterControls = join(
    std::array{
        label("L_BACnet_Master_Type", 0, 506),
        combo("CB_BACnet_Master_Type", 0, 507, kBACnetTypes).relayout(),
    },
    addressRows("L_BACnet_IP_Master_IP", "BACnet_IP_Master_IP", "L_BACnet_IP_Master_SM",
                "BACnet_IP_Master_SM", "CB_BACnet_IP_Master_GAT", "BACnet_IP_Master_GAT", 1, 508)
        .dhcp()
        .when(bacnetMasterIP)
        .quietGateway()
        .rows,
    std::array{
        label("L_BACnet_IP_Master_Port", 4, 524).when(bacnetMasterIP),
        edit("E_BACnet_IP_Master_Port", 4, 525).designText("502"),
        label("L_BACnet_IP_Master_Device_Name", 5, 526).when(bacnetMasterIP),
        edit("E_BACnet_IP_Master_Device_Name", 5, 527).designText("devicename1").limit(15),
        label("L_BACnet_IP_Master_Device_Identifier", 6, 528).when(bacnetMasterIP),
        edit("E_BACnet_IP_Master_Device_Identifier", 6, 529).designText("502"),
        label("L_BACnet_IP_Master_TimeOut_Polling", 7, 530).when(bacnetMasterIP),
        edit("E_BACnet_IP_Master_TimeOut_Polling", 7, 531).designText("2000"),
        label("L_BACnet_MSTP_Master_Baudrate", 1, 532).when(bacnetMasterMSTP),
        combo("CB_BACnet_MSTP_Master_Baudrate", 1, 533, kMSTPBaudRates).chosen(5),
        label("L_BACnet_MSTP_Master_Parity", 2, 534).when(bacnetMasterMSTP),
        combo("CB_BACnet_MSTP_Master_Parity", 2, 535, kParities),
        label("L_BACnet_MSTP_Master_Device_Name", 3, 536).when(bacnetMasterMSTP),
        edit("E_BACnet_MSTP_Master_Device_Name", 3, 537).designText("devicename1").limit(15),
        label("L_BACnet_MSTP_Master_MAC_Address", 4, 538).when(bacnetMasterMSTP),
        edit("E_BACnet_MSTP_Master_MAC_Address", 4, 539).designText("502"),
        label("L_BACnet_MSTP_Master_Max_Master", 5, 540).when(bacnetMasterMSTP),
        edit("E_BACnet_MSTP_Master_Max_Master", 5, 541).designText("devicename1").limit(15),
        label("L_BACnet_MSTP_Master_Max_Info_Frame", 6, 542).when(bacnetMasterMSTP),
        edit("E_BACnet_MSTP_Master_Max_Info_Frame", 6, 543).designText("502"),
        label("L_BACnet_MSTP_Master_Device_Instance", 7, 544).when(bacnetMasterMSTP),
        edit("E_BACnet_MSTP_Master_Device_Instance", 7, 545).designText("devicename1").limit(15),
    });

// As the master's, with the network row, and the description check box below the last row shown.
constexpr auto kBACnet_SlaveControls = join(
    std::array{
        label("L_BACnet_Slave_Type", 0, 547),
        combo("CB_BACnet_Slave_Type", 0, 548, kBACnetTypes).relayout(),
    },
    addressRows("L_BACnet_IP_Slave_IP", "BACnet_IP_Slave_IP", "L_BACnet_IP_Slave_SM", "BACnet_IP_Slave_SM",
                "CB_BACnet_IP_Slave_GAT", "BACnet_IP_Slave_GAT", 1, 549)
        .dhcp()
        .when(bacnetSlaveIP)
        .rows,
    std::array{
        label("L_BACnet_IP_Slave_Port", 4, 565).when(bacnetSlaveIP),
        edit("E_BACnet_IP_Slave_Port", 4, 566).designText("502"),
        label("L_BACnet_IP_Slave_Device_Name", 5, 567).when(bacnetSlaveIP),
        edit("E_BACnet_IP_Slave_Device_Name", 5, 568).designText("devicename1").limit(15),
        label("L_BACnet_IP_Slave_Device_Identifier", 6, 569).when(bacnetSlaveIP),
        edit("E_BACnet_IP_Slave_Device_Identifier", 6, 570).designText("502"),
        label("L_BACnet_MSTP_Slave_Baudrate", 1, 571).when(bacnetSlaveMSTP),
        combo("CB_BACnet_MSTP_Slave_Baudrate", 1, 572, kMSTPBaudRates).chosen(5),
        label("L_BACnet_MSTP_Slave_Parity", 2, 573).when(bacnetSlaveMSTP),
        combo("CB_BACnet_MSTP_Slave_Parity", 2, 574, kParities),
        label("L_BACnet_MSTP_Slave_Device_Name", 3, 575).when(bacnetSlaveMSTP),
        edit("E_BACnet_MSTP_Slave_Device_Name", 3, 576).designText("devicename1").limit(15),
        label("L_BACnet_MSTP_Slave_MAC_Address", 4, 577).when(bacnetSlaveMSTP),
        edit("E_BACnet_MSTP_Slave_MAC_Address", 4, 578).designText("502"),
        label("L_BACnet_MSTP_Slave_Max_Master", 5, 579).when(bacnetSlaveMSTP),
        edit("E_BACnet_MSTP_Slave_Max_Master", 5, 580).designText("devicename1").limit(15),
        label("L_BACnet_MSTP_Slave_Max_Info_Frame", 6, 581).when(bacnetSlaveMSTP),
        edit("E_BACnet_MSTP_Slave_Max_Info_Frame", 6, 582).designText("502"),
        label("L_BACnet_MSTP_Slave_Device_Instance", 7, 583).when(bacnetSlaveMSTP),
        edit("E_BACnet_MSTP_Slave_Device_Instance", 7, 584).designText("devicename1").limit(15),
        label("L_BACnet_MSTP_Slave_Network", 8, 585).when(bacnetSlaveMSTP),
        edit("E_BACnet_MSTP_Slave_Network", 8, 586).designText("502"),
        check("CB_BACnet_Slave_Desc_32_Chars", 7, 587, 588),
    });

// The choice 9 is "1000K" in kCANBaudRates.
constexpr ParGenControl kCANControls[] = {
    label("L_CAN_Baudrate", 0, 752),
    combo("CB_CAN_Baudrate", 0, 753, kCANBaudRates).chosen(9),
};

// The network box and its delay edit share row 3. The box is cut to 293 wide and ends at 307, and
// the edit starts at 313; with the usual check box width of 415 they would overlap. Both narrowed
// edits end at 429 like the normal boxes: 313 + 116 and 252 + 177. Being beside a check box, the
// delay edit stands 2 above the row top, not 3.
constexpr ParGenControl kCANopenControls[] = {
    label("L_CANopen_IDDevice", 0, 755),
    edit("E_CANopen_IDDevice", 0, 756),
    label("L_CANopen_Baudrate", 1, 757),
    combo("CB_CANopen_Baudrate", 1, 758, kCANopenBaudRates).chosen(8),
    check("CB_CANopen_SetOpe", 2, 759, 760),
    check("CB_CANopen_NetOpe", 3, 761, 762).wide(293),
    edit("E_CANopen_NetOpe_Delay", 3, 763).at(313, 116),
    label("L_CANopen_SDO_Timeout", 4, 764),
    edit("E_CANopen_SDO_Timeout", 4, 765).designText("1").at(252, 177),
};

// The device number has no design text here, unlike in the slave panel, which starts with "0".
constexpr ParGenControl kDeviceNet_MasterControls[] = {
    label("L_DeviceNet_Master_IDDevice", 0, 770),
    edit("E_DeviceNet_Master_IDDevice", 0, 771),
    label("L_DeviceNet_Master_Baudrate", 1, 772),
    combo("CB_DeviceNet_Master_Baudrate", 1, 773, kDeviceNetBaudRates).chosen(2),
};

constexpr ParGenControl kDeviceNet_SlaveControls[] = {
    label("L_DeviceNet_Slave_IDDevice", 0, 776),
    edit("E_DeviceNet_Slave_IDDevice", 0, 777).designText("0"),
    label("L_DeviceNet_Slave_Baudrate", 1, 778),
    combo("CB_DeviceNet_Slave_Baudrate", 1, 779, kDeviceNetBaudRates).chosen(2),
    label("L_DeviceNet_Slave_NumByteIn", 2, 780),
    edit("E_DeviceNet_Slave_NumByteIn", 2, 781).designText("455"),
    label("L_DeviceNet_Slave_NumByteOut", 3, 782),
    edit("E_DeviceNet_Slave_NumByteOut", 3, 783).designText("455"),
};

// The choice 1 is "OUT" in kDMXDirections.
constexpr ParGenControl kDMXControls[] = {
    label("L_DMX_DMX", 0, 788),
    combo("CB_DMX_DMX", 0, 789, kDMXDirections).chosen(1),
    label("L_DMX_ChannelNum", 1, 790),
    edit("E_DMX_ChannelNum", 1, 791).designText("0"),
};

// Only the octets follow DHCP for the cable here; the gateway box stays enabled and its click is
// not connected. The tunnel port is shown but disabled, so its text is fixed at 44818.
constexpr auto kEtherNetIP_MasterControls =
    join(addressRows("L_EtherNetIP_Master_IP", "EtherNetIP_Master_IP", "L_EtherNetIP_Master_SM",
                     "EtherNetIP_Master_SM", "CB_EtherNetIP_Master_GAT", "EtherNetIP_Master_GAT", 0, 794)
             .dhcp()
             .quietGateway()
             .rows,
         std::array{
             label("L_EtherNetIP_Master_TunnelPort", 3, 810),
             edit("E_EtherNetIP_Master_Port", 3, 811).designText("44818").off(),
         });

// Differs from the master panel in that the click of the gateway box is connected, and in the two
// byte count rows. The address block takes the numbers 825 to 840, so the rest starts at 841.
constexpr auto kEtherNetIPControls =
    join(addressRows("L_EtherNetIP_IP", "EtherNetIP_IP", "L_EtherNetIP_SM", "EtherNetIP_SM",
                     "CB_EtherNetIP_GAT", "EtherNetIP_GAT", 0, 825)
             .dhcp()
             .rows,
         std::array{
             label("L_EtherNetIP_TunnelPort", 3, 841),
             edit("E_EtherNetIP_TunnelPort", 3, 842).designText("44818").off(),
             label("L_EtherNetIP_NByte_In", 4, 843),
             edit("E_EtherNetIP_NByte_In", 4, 844).designText("496"),
             label("L_EtherNetIP_NByte_Out", 5, 845),
             edit("E_EtherNetIP_NByte_Out", 5, 846).designText("496"),
         });

// The peer-to-peer check box heads a line of its own between two labelled rows; the label after it
// starts the next line, so the device edit does not end up beside the box.
constexpr ParGenControl kJ1939Controls[] = {
    label("L_J1939_Baudrate", 0, 867),
    combo("CB_J1939_Baudrate", 0, 868, kCANBaudRates).chosen(9),
    label("L_J1939_TimeOut", 1, 869),
    edit("E_J1939_TimeOut", 1, 870).designText("0"),
    check("CB_J1939_Enable_Peer_To_Peer", 2, 871, 872),
    label("L_J1939_ID_Device", 3, 873),
    edit("E_J1939_ID_Device", 3, 874).designText("1"),
};

// The type list is disabled and only displays its selection; the device number below it can be
// edited.
constexpr ParGenControl kKNXControls[] = {
    label("L_KNX_Type", 0, 878),
    combo("CB_KNX_Type", 0, 879, kKNXTypes).off(),
    label("L_KNX_IDDevice", 1, 880),
    edit("E_KNX_IDDevice", 1, 881).designText("0"),
};

constexpr ParGenControl kNMEA2000Controls[] = {
    label("L_NMEA2000_Baudrate", 0, 884),
    combo("CB_NMEA2000_Baudrate", 0, 885, kCANBaudRates).chosen(9),
    label("L_NMEA2000_TimeOut", 1, 886),
    edit("E_NMEA2000_TimeOut", 1, 887).designText("0"),
    check("CB_NMEA2000_Peer_To_Peer", 2, 888, 889),
};

// The baud rate list is disabled as well, having just one item. Both byte counts start at 244.
constexpr ParGenControl kPROFIBUSControls[] = {
    label("L_PROFIBUS_IDDevice", 0, 892),  edit("E_PROFIBUS_IDDevice", 0, 893).designText("0"),
    label("L_PROFIBUS_Baudrate", 1, 894),  combo("CB_PROFIBUS_Baudrate", 1, 895, kPROFIBUSBaudRates).off(),
    label("L_PROFIBUS_NByte_In", 2, 896),  edit("E_PROFIBUS_NByte_In", 2, 897).designText("244"),
    label("L_PROFIBUS_NByte_Out", 3, 898), edit("E_PROFIBUS_NByte_Out", 3, 899).designText("244"),
};

// The diagnostic check box is marked .never(), and as it heads its line the edit beside it does
// not show either. Its width of 175 ends at 189, left of the edit at 191. The address block takes
// the numbers 904 to 919 and the added rows go on from 920.
constexpr auto kPROFINETControls =
    join(addressRows("L_PROFINET_IP", "PROFINET_IP", "L_PROFINET_SM", "PROFINET_SM", "CB_PROFINET_GAT",
                     "PROFINET_GAT", 0, 904)
             .dhcp()
             .rows,
         std::array{
             label("L_PROFINET_TunnelPort", 3, 920),
             edit("E_PROFINET_TunnelPort", 3, 921).designText("502"),
             label("L_PROFINET_NameStation", 4, 922),
             edit("E_PROFINET_NameStation", 4, 923).designText("devicename1").limit(15),
             label("L_PROFINET_NByte_In", 5, 924),
             edit("E_PROFINET_NByte_In", 5, 925).designText("1438"),
             label("L_PROFINET_NByte_Out", 6, 926),
             edit("E_PROFINET_NByte_Out", 6, 927).designText("1438"),
             check("CB_PROFINET_Diagnostic", 7, 928, 929).wide(175).never(),
             edit("E_PROFINET_Diagnostic", 7, 930).designText("0"),
         });

// The VLAN edit is the only one here with a typing limit, 8 characters. The address block runs
// from 948 to 963, and the labels after it start at 964.
constexpr auto kIEC61850_ClientControls =
    join(addressRows("L_IEC61850_Client_IP", "IEC61850_Client_IP", "L_IEC61850_Client_SM",
                     "IEC61850_Client_SM", "CB_IEC61850_Client_En_GAT", "IEC61850_Client_GAT", 0, 948)
             .dhcp()
             .rows,
         std::array{
             label("L_IEC61850_Client_VLAN", 3, 964),
             edit("E_IEC61850_Client_VLAN", 3, 965).designText("0").limit(8),
             label("L_IEC61850_Client_AppID", 4, 966),
             edit("E_IEC61850_Client_AppID", 4, 967).designText("0"),
         });

// The numbers of the port and password rows, 2501 to 2504, come before those of the address block,
// which starts at 2505, although the rows stand below it. Text numbers follow their own order and
// cannot be derived from the row.
constexpr auto kIEC61850_ServerControls =
    join(addressRows("L_IEC61850_Server_IP", "IEC61850_Server_IP", "L_IEC61850_Server_SM",
                     "IEC61850_Server_SM", "CB_IEC61850_Server_En_GAT", "IEC61850_Server_GAT", 0, 2505)
             .dhcp()
             .quietGateway()
             .rows,
         std::array{
             label("L_IEC61850_Server_Port", 3, 2501),
             edit("E_IEC61850_Server_Port", 3, 2502).designText("102"),
             label("L_IEC61850_Server_Password", 4, 2503),
             edit("E_IEC61850_Server_Password", 4, 2504).secret(),
         });

// Conditions sit on the labels and on the last check box, the headings of their lines, so the
// edits and multi-line boxes follow them. The pass phrase can be masked because it is a
// single-line edit; masking casts the control to QLineEdit, which would be wrong for the
// multi-line boxes.
constexpr ParGenControl kTLS_ServerControls[] = {
    check("CB_TLS_Server_Enable", 0, 2545, 2546).relayout(),
    label("L_TLS_Server_Key", 1, 2547).when(tlsServerEnabled),
    multiline("E_TLS_Server_Key", 1, 2548),
    label("L_TLS_Server_Key_Pass", 2, 2549).when(tlsServerEnabled),
    edit("E_TLS_Server_Key_Pass", 2, 2550).secret(),
    label("L_TLS_Server_Server_Cert", 3, 2551).when(tlsServerEnabled),
    multiline("E_TLS_Server_Server_Cert", 3, 2552),
    label("L_TLS_Server_Root_Cert", 4, 2553).when(tlsServerEnabled),
    multiline("E_TLS_Server_Root_Cert", 4, 2554),
    check("CB_TLS_Server_En_Known_Cert", 5, 2555, 2556).when(tlsServerEnabled),
};

// Used by several models beside their main panel. Neither edit has a start text in this table.
constexpr ParGenControl kNTPControls[] = {
    label("L_NTP_Server_URL", 0, 2558),
    edit("E_NTP_Server_URL", 0, 2559),
    label("L_NTP_Poll_Time", 1, 2560),
    edit("E_NTP_Poll_Time", 1, 2561),
};

// The rows from the will topic on are stacked as the two check boxes say; the send time row
// never shows.
constexpr ParGenControl kMQTTControls[] = {
    label("L_MQTT_Server", 0, 2564),
    edit("E_MQTT_Server", 0, 2565),
    label("L_MQTT_Server_Port", 1, 2566),
    edit("E_MQTT_Server_Port", 1, 2567).designText("1883"),
    label("L_MQTT_Client_ID", 2, 2568),
    edit("E_MQTT_Client_ID", 2, 2569),
    label("L_MQTT_Keep_Alive", 3, 2570),
    edit("E_MQTT_Keep_Alive", 3, 2571),
    check("CB_MQTT_Clean_Session", 4, 2572, 2573),
    check("CB_MQTT_WillFlag", 5, 2574, 2575).relayout(),
    label("L_MQTT_Will_TopicName", 6, 2576).when(mqttWill),
    edit("E_MQTT_Will_TopicName", 6, 2577),
    label("L_MQTT_Will_Message", 7, 2578).when(mqttWill),
    edit("E_MQTT_Will_Message", 7, 2579),
    check("CB_MQTT_Will_Retained", 8, 2580, 2581).when(mqttWill),
    label("L_MQTT_Will_QoS", 9, 2582).when(mqttWill),
    combo("CB_MQTT_Will_QoS", 9, 2583, kQoS),
    check("CB_MQTT_PublishTopicConnection", 10, 2896, 2897).relayout(),
    label("L_MQTT_Connection_TopicName", 11, 2898).when(mqttPublishesConnection),
    edit("E_MQTT_Connection_TopicName", 11, 2899),
    label("L_MQTT_Connection_Message", 12, 2900).when(mqttPublishesConnection),
    edit("E_MQTT_Connection_Message", 12, 2901),
    check("CB_MQTT_Connection_Retained", 13, 2902, 2903).when(mqttPublishesConnection),
    label("L_MQTT_Username", 14, 2584),
    edit("E_MQTT_Username", 14, 2585),
    label("L_MQTT_Password", 15, 2586),
    multiline("E_MQTT_Password", 15, 2587),
    edit("E_MQTT_Password__", 15).secret().unused(),
    label("L_MQTT_ASync_Send_Time", 16, 2588).never(),
    edit("E_MQTT_ASync_Send_Time", 16, 2589),
};

// The address block starts at row 2 with the numbers 2598 to 2613, and the DNS row goes on at row
// 5 with 2614. It is taken without .dhcp(), so the cable's DHCP box does not touch these octets.
// No entry has a condition: the type, automatic address, security and DHCP controls ask for a
// relayout, and which rows to show is left to the panel's layout routine.
constexpr auto kWiFiControls = join(
    std::array{
        label("L_WiFi_Type", 0, 2591),
        combo("CB_WiFi_Type", 0, 2592, kWiFiTypes).itemTexts(2593, 2595).relayout(),
        check("CB_WiFi_IP_Auto", 1, 2596, 2597).relayout(),
    },
    addressRows("L_WiFi_IP", "WiFi_IP", "L_WiFi_SM", "WiFi_SM", "CB_WiFi_En_Gat", "WiFi_GAT", 2, 2598).rows,
    std::array{
        check("CB_WiFi_En_DNS", 5, 2614, 2615),
        octets("WiFi_DNS", 5, 2616),
        label("L_WiFi_Port", 6, 2620),
        edit("E_WiFi_Port", 6, 2621),
        check("CB_WiFi_En_WPS", 7, 2622, 2623),
        label("L_WiFi_SSID", 8, 2624),
        edit("E_WiFi_SSID", 8, 2625),
        label("L_WiFi_Password", 9, 2626),
        edit("E_WiFi_Password", 9, 2627).secret(),
        label("L_WiFi_Secure_Type", 10, 2628),
        combo("CB_WiFi_Secure_Type", 10, 2629, kWiFiSecureTypes).itemTexts(2630, 2633).relayout(),
        check("CB_WiFi_En_DHCP", 11, 2634, 2635).relayout(),
        label("L_WiFi_DHCP_First_IP", 12, 2636),
        octets("WiFi_DHCP_First_IP", 12, 2637),
        label("L_WiFi_DHCP_SM", 13, 2641),
        octets("WiFi_DHCP_SM", 13, 2642),
        label("L_WiFi_Lease_Time", 14, 2646),
        edit("E_WiFi_Lease_Time", 14, 2647),
        label("L_WiFi_Name", 15, 2648),
        edit("E_WiFi_Name", 15, 2649),
        label("L_WiFi_Max_Client", 16, 2650),
        combo("CB_WiFi_Max_Client", 16, 2651, kWiFiClients).chosen(9),
        label("L_WiFi_Channel", 17, 2652),
        combo("CB_WiFi_Channel", 17, 2653, kWiFiChannels).itemTexts(2654, 2665),
    });

// The certificate boxes stand 5 above their labels.
constexpr ParGenControl kTLSControls[] = {
    check("CB_TLS_Enable", 0, 2693, 2694).relayout(),
    check("CB_TLS_En_Server_Auth", 1, 2695, 2696).relayout(),
    label("L_TLS_Server_Cert", 2, 2697),
    multiline("E_TLS_Server_Cert", 2, 2698).top(-5),
    check("CB_TLS_En_Client_Auth", 3, 2699, 2700).relayout(),
    label("L_TLS_Client_Cert", 4, 2701),
    multiline("E_TLS_Client_Cert", 4, 2702).top(-5),
    label("L_TLS_Client_Cert_Key", 5, 2703),
    multiline("E_TLS_Client_Cert_Key", 5, 2704).top(-5),
    label("L_TLS_Client_Cert_Key_Pass", 6, 2705),
    edit("E_TLS_Client_Cert_Key_Pass", 6, 2706).secret(),
};

// Has no rows of its own, so the six address entries are used directly, without join. They take
// the numbers 2708 to 2723.
constexpr auto kOPC_UA_ClientControls =
    addressRows("L_OPC_UA_Client_IP", "OPC_UA_Client_IP", "L_OPC_UA_Client_SM", "OPC_UA_Client_SM",
                "CB_OPC_UA_Client_En_GAT", "OPC_UA_Client_GAT", 0, 2708)
        .dhcp()
        .rows;

// The address block ends at number 2762, whereas the port row uses 2769 and 2770, so a further row
// must take its numbers from the texts and not by counting on.
constexpr auto kOPC_UA_ServerControls =
    join(addressRows("L_OPC_UA_Server_IP", "OPC_UA_Server_IP", "L_OPC_UA_Server_SM", "OPC_UA_Server_SM",
                     "CB_OPC_UA_Server_En_GAT", "OPC_UA_Server_GAT", 0, 2747)
             .dhcp()
             .rows,
         std::array{
             label("L_OPC_UA_Server_Port", 3, 2769),
             edit("E_OPC_UA_Server_Port", 3, 2770).designText("4840"),
         });

// Again just the address block, with the numbers 2785 to 2800.
constexpr auto kS7_ProtocolControls =
    addressRows("L_S7_Protocol_IP", "S7_Protocol_IP", "L_S7_Protocol_SM", "S7_Protocol_SM",
                "CB_S7_Protocol_En_GAT", "S7_Protocol_GAT", 0, 2785)
        .dhcp()
        .rows;

// The station name edit is given no hint number, so addTexts binds no text to it; its label takes
// 2830, right after the address block.
constexpr auto kSNMP_ManagerControls =
    join(addressRows("L_SNMP_Manager_IP", "SNMP_Manager_IP", "L_SNMP_Manager_SM", "SNMP_Manager_SM",
                     "CB_SNMP_Manager_GAT", "SNMP_Manager_GAT", 0, 2814)
             .dhcp()
             .rows,
         std::array{
             label("L_SNMP_Manager_NameStation", 3, 2830),
             edit("E_SNMP_Manager_NameStation", 3).designText("devicename1").limit(15),
         });

// The version boxes stand in the version row; user to privacy rows show as the version and the
// security level say, each where the form puts it.
constexpr auto kSNMP_AgentControls =
    join(addressRows("L_SNMP_Agent_IP", "SNMP_Agent_IP", "L_SNMP_Agent_SM", "SNMP_Agent_SM",
                     "CB_SNMP_Agent_GAT", "SNMP_Agent_GAT", 0, 2844)
             .dhcp()
             .rows,
         std::array{
             label("L_SNMP_Agent_NameStation", 3, 2860),
             edit("E_SNMP_Agent_NameStation", 3, 2861).designText("devicename1").limit(15),
             label("L_SNMP_Agent_Contact", 4, 2862),
             edit("E_SNMP_Agent_Contact", 4, 2863).limit(16),
             label("L_SNMP_Agent_Location", 5, 2864),
             edit("E_SNMP_Agent_Location", 5, 2865).limit(16),
             label("L_SNMP_Agent_Version", 6, 2866),
             check("CB_SNMP_Agent_Version1", 6, 0, 2867).designText("1").at(191, 75).top(-1),
             check("CB_SNMP_Agent_Version2", 6, 0, 2868).designText("2").at(270, 75).top(-1),
             check("CB_SNMP_Agent_Version3", 6, 0, 2869).designText("3").at(349, 75).top(-1).relayout(),
             label("L_SNMP_Agent_User", 7, 2870).when(snmpVersion3),
             edit("E_SNMP_Agent_User", 7, 2871).limit(19),
             label("L_SNMP_Agent_SecurityLevel", 8, 2872).when(snmpVersion3),
             combo("CB_SNMP_Agent_SecurityLevel", 8, 2873, kSecurityLevels).relayout(),
             label("L_SNMP_Agent_Authority", 9, 2874).when(snmpAuthority),
             edit("E_SNMP_Agent_Authority", 9, 2875).limit(15).secret(),
             label("L_SNMP_Agent_AuthorityMode", 10, 2876).when(snmpAuthority),
             combo("CB_SNMP_Agent_AuthorityMode", 10, 2877, kAuthorityModes),
             label("L_SNMP_Agent_Privacy", 11, 2878).when(snmpPrivacy),
             edit("E_SNMP_Agent_Privacy", 11, 2879).limit(15).secret(),
             label("L_SNMP_Agent_PrivacyMode", 12, 2880).when(snmpPrivacy),
             combo("CB_SNMP_Agent_PrivacyMode", 12, 2881, kPrivacyModes),
         });

// --- the panels --------------------------------------------------------------------------------

using T = TFParGen;
// A panel ties together its name and form member, its controls and its layout routine. The form
// keeps the addresses of the panel and of its entries after building, so all of them must be
// objects that last as long as the program, as these constants do.
constexpr ParGenPanel kEthernet_Connection{ParGenPanelMember(CP_Ethernet_Connection), 2906,
                                           kEthernet_ConnectionControls,
                                           &T::RePosition_Object_Ethernet_Connection};
// Row numbers repeat in this panel: sub-band and network type are both at row 1, device address
// and application key both at row 8. The table alone would put them on top of each other until the
// layout routine stacks the lines that show. The data rate list is built without items;
// buildPanels calls Change_LoRa_DataRate when the panels are complete.
constexpr ParGenPanel kLoRa{
    ParGenPanelMember(CP_LoRa), 406, kLoRaControls, &T::RePosition_Object_LoRa, 37, 1, "L_LoRa_LNCHECK"};
constexpr ParGenPanel kModbus_TCP_Master{ParGenPanelMember(CP_Modbus_TCP_Master), 674,
                                         kModbus_TCP_MasterControls, &T::RePosition_Object_Modbus_TCP_Master};
constexpr ParGenPanel kModbus_Slave{ParGenPanelMember(CP_Modbus_Slave), 423, kModbus_SlaveControls,
                                    &T::RePosition_Object_Modbus_Slave};
constexpr ParGenPanel kModbus_Master{ParGenPanelMember(CP_Modbus_Master), 658, kModbus_MasterControls,
                                     &T::RePosition_Object_Modbus_Master};
constexpr ParGenPanel kModbus_TCP_Slave{ParGenPanelMember(CP_Modbus_TCP_Slave), 709,
                                        kModbus_TCP_SlaveControls, &T::RePosition_Object_Modbus_TCP_Slave};
constexpr ParGenPanel kEthernet{ParGenPanelMember(CP_Ethernet), 436, kEthernetControls,
                                &T::RePosition_Object_Ethernet};
constexpr ParGenPanel kSerial{ParGenPanelMember(CP_Serial), 741, kSerialControls,
                              &T::RePosition_Object_Serial};
constexpr ParGenPanel kMBus{ParGenPanelMember(CP_MBus), 631, kMBusControls, &T::RePosition_Object_MBus};
constexpr ParGenPanel kwMBus{ParGenPanelMember(CP_wMBus), 644, kwMBusControls, &T::RePosition_Object_wMBus};
// Rows 1 to 7 exist twice, once for BACnet/IP and once for MS/TP, and the condition on each
// heading picks the set. Of the IP set, rows 1 to 3 are the address block with the numbers 508 to
// 523. Choosing a type triggers the relayout.
constexpr ParGenPanel kBACnet_Master{ParGenPanelMember(CP_BACnet_Master), 505, kBACnet_MasterControls,
                                     &T::RePosition_Object_BACnet_Master, 40,  1};
// Differs from the master in a connected gateway box and a network row 8 that belongs to MS/TP
// only. The description check box is entered at row 7 without a condition, so it shares that
// number with the MS/TP device instance row until the layout moves it.
constexpr ParGenPanel kBACnet_Slave{ParGenPanelMember(CP_BACnet_Slave), 546, kBACnet_SlaveControls,
                                    &T::RePosition_Object_BACnet_Slave, 40,  1};
constexpr ParGenPanel kCAN{ParGenPanelMember(CP_CAN), 751, kCANControls, &T::RePosition_Object_CAN};
constexpr ParGenPanel kCANopen{ParGenPanelMember(CP_CANopen), 754, kCANopenControls,
                               &T::RePosition_Object_CANopen};
constexpr ParGenPanel kDeviceNet_Master{ParGenPanelMember(CP_DeviceNet_Master), 769,
                                        kDeviceNet_MasterControls, &T::RePosition_Object_DeviceNet_Master};
constexpr ParGenPanel kDeviceNet_Slave{ParGenPanelMember(CP_DeviceNet_Slave), 775, kDeviceNet_SlaveControls,
                                       &T::RePosition_Object_DeviceNet_Slave};
constexpr ParGenPanel kDMX{ParGenPanelMember(CP_DMX), 787, kDMXControls, &T::RePosition_Object_DMX};
constexpr ParGenPanel kEtherNetIP_Master{ParGenPanelMember(CP_EtherNetIP_Master), 793,
                                         kEtherNetIP_MasterControls, &T::RePosition_Object_EtherNetIP_Master};
constexpr ParGenPanel kEtherNetIP{ParGenPanelMember(CP_EtherNetIP), 824, kEtherNetIPControls,
                                  &T::RePosition_Object_EtherNetIP};
constexpr ParGenPanel kJ1939{ParGenPanelMember(CP_J1939), 866, kJ1939Controls, &T::RePosition_Object_J1939};
constexpr ParGenPanel kKNX{ParGenPanelMember(CP_KNX), 877, kKNXControls, &T::RePosition_Object_KNX};
constexpr ParGenPanel kNMEA2000{ParGenPanelMember(CP_NMEA2000), 883, kNMEA2000Controls,
                                &T::RePosition_Object_NMEA2000};
constexpr ParGenPanel kPROFIBUS{ParGenPanelMember(CP_PROFIBUS), 891, kPROFIBUSControls,
                                &T::RePosition_Object_PROFIBUS};
constexpr ParGenPanel kPROFINET{ParGenPanelMember(CP_PROFINET), 903, kPROFINETControls,
                                &T::RePosition_Object_PROFINET};
constexpr ParGenPanel kIEC61850_Client{ParGenPanelMember(CP_IEC61850_Client), 947, kIEC61850_ClientControls,
                                       &T::RePosition_Object_IEC61850_Client};
constexpr ParGenPanel kIEC61850_Server{ParGenPanelMember(CP_IEC61850_Server), 2500, kIEC61850_ServerControls,
                                       &T::RePosition_Object_IEC61850_Server};
constexpr ParGenPanel kTLS_Server{ParGenPanelMember(CP_TLS_Server), 2544, kTLS_ServerControls,
                                  &T::RePosition_Object_TLS_Server};
constexpr ParGenPanel kNTP{ParGenPanelMember(CP_NTP), 2557, kNTPControls, &T::RePosition_Object_NTP};
// Rows 6 to 9 depend on the will box and rows 11 to 13 on the connection box. The boxes
// themselves, at rows 5 and 10, have no condition, so each can bring its rows back.
constexpr ParGenPanel kMQTT{ParGenPanelMember(CP_MQTT), 2563, kMQTTControls,
                            &T::RePosition_Object_MQTT, 40,   6};
constexpr ParGenPanel kWiFi{ParGenPanelMember(CP_WiFi), 0, kWiFiControls, &T::RePosition_Object_WiFi};
// The certificate boxes state their own offset, which replaces the usual 3 above the row top. The
// offset is kept in the line, so a box remains 5 above its label when the line is moved.
constexpr ParGenPanel kTLS{ParGenPanelMember(CP_TLS), 2692, kTLSControls, &T::RePosition_Object_TLS};
constexpr ParGenPanel kOPC_UA_Client{ParGenPanelMember(CP_OPC_UA_Client), 2707, kOPC_UA_ClientControls,
                                     &T::RePosition_Object_OPC_UA_Client};
constexpr ParGenPanel kOPC_UA_Server{ParGenPanelMember(CP_OPC_UA_Server), 2746, kOPC_UA_ServerControls,
                                     &T::RePosition_Object_OPC_UA_Server};
constexpr ParGenPanel kS7_Protocol{ParGenPanelMember(CP_S7_Protocol), 2784, kS7_ProtocolControls,
                                   &T::RePosition_Object_S7_Protocol};
constexpr ParGenPanel kSNMP_Manager{ParGenPanelMember(CP_SNMP_Manager), 2813, kSNMP_ManagerControls,
                                    &T::RePosition_Object_SNMP_Manager};
// The three version boxes have a left of their own and therefore do not start a line: they join
// the line of the version label. Each is 75 wide, so those at 191 and 270 end at 266 and 345,
// before the next one at 270 and 349. Without a left, each would become a separate line.
constexpr ParGenPanel kSNMP_Agent{ParGenPanelMember(CP_SNMP_Agent), 2843, kSNMP_AgentControls,
                                  &T::RePosition_Object_SNMP_Agent};

// The order in which the controls are created and later connected. Every panel here must be in
// kGroupOrder too: buildPanels first creates the panels from that list, and the builder then asks
// each one for its client area, which needs the form's member to be set. Both lists hold the same
// 36 panels.
constexpr const ParGenPanel* kBuildOrder[] = {
    &kEthernet_Connection,
    &kLoRa,
    &kModbus_TCP_Master,
    &kModbus_Slave,
    &kModbus_Master,
    &kModbus_TCP_Slave,
    &kEthernet,
    &kSerial,
    &kMBus,
    &kwMBus,
    &kBACnet_Master,
    &kBACnet_Slave,
    &kCAN,
    &kCANopen,
    &kDeviceNet_Master,
    &kDeviceNet_Slave,
    &kDMX,
    &kEtherNetIP_Master,
    &kEtherNetIP,
    &kJ1939,
    &kKNX,
    &kNMEA2000,
    &kPROFIBUS,
    &kPROFINET,
    &kIEC61850_Client,
    &kIEC61850_Server,
    &kTLS_Server,
    &kNTP,
    &kMQTT,
    &kWiFi,
    &kTLS,
    &kOPC_UA_Client,
    &kOPC_UA_Server,
    &kS7_Protocol,
    &kSNMP_Manager,
    &kSNMP_Agent,
};

// The order in which the panels are added to the group CPG, before any control exists. A panel
// listed here but not in kBuildOrder would be created and stay without controls.
constexpr const ParGenPanel* kGroupOrder[] = {
    &kSerial,
    &kDeviceNet_Master,
    &kSNMP_Manager,
    &kEtherNetIP_Master,
    &kSNMP_Agent,
    &kS7_Protocol,
    &kOPC_UA_Server,
    &kOPC_UA_Client,
    &kTLS,
    &kWiFi,
    &kMQTT,
    &kNTP,
    &kIEC61850_Client,
    &kTLS_Server,
    &kIEC61850_Server,
    &kPROFINET,
    &kKNX,
    &kPROFIBUS,
    &kNMEA2000,
    &kJ1939,
    &kDMX,
    &kDeviceNet_Slave,
    &kEtherNetIP,
    &kLoRa,
    &kCANopen,
    &kCAN,
    &kModbus_TCP_Slave,
    &kModbus_TCP_Master,
    &kModbus_Master,
    &kEthernet,
    &kwMBus,
    &kMBus,
    &kBACnet_Master,
    &kBACnet_Slave,
    &kModbus_Slave,
    &kEthernet_Connection,
};

// --- the models: their panels after "1. Ethernet Connection" and "2. LoRaWAN" ----------------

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

}  // namespace

namespace ParGenTable {
// Walked by the builder, by bindFile and by the set-up of the "." key, so a panel left out of it
// would have no controls, no saved values and no jumps.
std::span<const ParGenPanel* const> panels() {
  // Converts to a view of the constant array; nothing is copied, and the view stays valid for the
  // whole run.
  return kBuildOrder;
}
// Has to be walked before panels(), as this pass sets the panel members of the form that the
// builder reads.
std::span<const ParGenPanel* const> groupOrder() {
  return kGroupOrder;
}
// One of the two panels that come first in every model and so are not repeated in the lists of
// kModels. The reference is to the very object in both order lists, so its address can be compared
// with their pointers.
const ParGenPanel& Ethernet_Connection() {
  return kEthernet_Connection;
}
// The second panel common to all models, likewise not named in kModels.
const ParGenPanel& LoRa() {
  return kLoRa;
}
// Not common to all models: an entry of kModels names it where it is wanted. Models such as 52R23,
// 52R44 or 52R53, whose own panel already holds an address block, do without it.
const ParGenPanel& Ethernet() {
  return kEthernet;
}
// Each entry gives the panels that follow the two common ones, in order: 52R35 has the wired bus,
// then the wireless one, then Ethernet. The two BACnet models, 52R36 and 52R37, also name the type
// list of their panel; that text must match the object name in the table.
std::span<const ParGenModelLayout> models() {
  // A view of the constant array, with the models in ascending order of their numbers.
  return kModels;
}
}  // namespace ParGenTable
