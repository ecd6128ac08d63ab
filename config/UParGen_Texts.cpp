// The texts of the general parameters page: its default English texts (blocks 400-999 and
// 2500-2999) and the panels' texts, captions, hints and five item lists from the text table.

#include <algorithm>

#include "TextBindings.h"
#include "UParGen.h"
#include "UParGen_Table.h"

namespace {
// Numbers of the page's blocks that hold no text here stay a single blank (2592 is empty).
constexpr DefaultText kParGenTexts[] = {
    {400, "Set Communication"},
    {401, "Set Communication Setting"},
    {402, "OK"},
    {403, "Cancel"},
    {404, "Confirm and Save the current configuration"},
    {405, "Exit and Discard the current configuration"},
    {406, "LoRaWAN"},
    {407, "RF Band"},
    {408, "Select the RF Band of LoRaWAN"},
    {409, "Network Type"},
    {410, "Select the Network Type of LoRaWAN"},
    {411, "Activation Method"},
    {412, "Select the Activation Method of LoRaWAN"},
    {413, "Device Address"},
    {414, "Insert the Device Address of LoRaWAN (4 Byte in Hexadecimal) [DevAddr]"},
    {415, "JoinEUI"},
    {416, "Insert the JoinEUI (8 Byte in Hexadecimal) ex Application Identifier [AppEUI]"},
    {417, "Network Session Key"},
    {418, "Insert the Network Session Key of LoRaWAN (16 Byte in Hexadecimal) [NwkSKey]"},
    {419, "Application Session Key"},
    {420, "Insert the Application Session Key of LoRaWAN (16 Byte in Hexadecimal) [AppSKey]"},
    {421, "Application Key"},
    {422,
     "Insert the Application Key of LoRaWAN (16 Byte in Hexadecimal). Insert the same AppKEY of LoRaWAN "
     "Gateway [AppKey]"},
    {423, "Modbus Slave"},
    {436, "Ethernet"},
    {483, "Adaptive DataRate"},
    {484, "Enable/Disable the Adaptive Datarate"},
    {485, "DataRate"},
    {486, "Select the DataRate"},
    {487, "Transmission Type"},
    {488, "Select the Transmission Type, Confirmed or Unconfirmed"},
    {489, "Max Payload Size"},
    {490, "Dimension of Payload Size"},
    {491, "Port Field"},
    {492, "FPort"},
    {493, "Error LoRa!! RF Band cannot be empty"},
    {494, "Error LoRa!! Network Type cannot be empty"},
    {495, "Error LoRa!! DataRate cannot be empty"},
    {496, "Error LoRa!! Transmission Type cannot be empty"},
    {497, "Error LoRa!! Payload Size must be between 1 and %d"},
    {498, "Error LoRa!! Transmit Interval must be between 1 and 1440 minutes"},
    {499, "Error LoRa!! Activation Method cannot be empty"},
    {500, "Error LoRa!! Device Address must have 4 bytes"},
    {504, "Error LoRa!! Application Key must have 16 bytes"},
    {505, "BACnet Master"},
    {546, "BACnet Slave"},
    {631, "M-Bus"},
    {633, "Not Present"},
    {634, "Present"},
    {644, "M-Bus Wireless"},
    {646, "Not Present"},
    {647, "Present"},
    {658, "Modbus Master"},
    {674, "Modbus TCP Master"},
    {675, "IP Address"},
    {676, "Insert First byte of IP Address"},
    {677, "Insert Second byte of IP Address"},
    {678, "Insert Third byte of IP Address"},
    {679, "Insert Fourth byte of IP Address"},
    {680, "SubNet Mask"},
    {681, "Insert First byte of SubNet Mask"},
    {682, "Insert Second byte of SubNet Mask"},
    {683, "Insert Third byte of SubNet Mask"},
    {684, "Insert Fourth byte of SubNet Mask"},
    {685, "Gateway"},
    {686, "Enable/disable the Default Gateway"},
    {687, "Insert First byte of Default Gateway"},
    {688, "Insert Second byte of Default Gateway"},
    {689, "Insert Third byte of Default Gateway"},
    {690, "Insert Fourth byte of Default Gateway"},
    {691, "TimeOut (ms)"},
    {692, "Insert the TimeOut of Modbus Request expressed in milliseconds"},
    {693, "Cyclic Delay (ms)"},
    {694, "Insert the delay between two Modbus Request expressed in milliseconds"},
    {695, "Error Modbus TCP Master!! IP Address 1 must be between 0 and 255"},
    {696, "Error Modbus TCP Master!! IP Address 2 must be between 0 and 255"},
    {697, "Error Modbus TCP Master!! IP Address 3 must be between 0 and 255"},
    {698, "Error Modbus TCP Master!! IP Address 4 must be between 0 and 255"},
    {699, "Error Modbus TCP Master!! SUBNET Mask 1 must be between 0 and 255"},
    {700, "Error Modbus TCP Master!! SUBNET Mask 2 must be between 0 and 255"},
    {701, "Error Modbus TCP Master!! SUBNET Mask 3 must be between 0 and 255"},
    {702, "Error Modbus TCP Master!! SUBNET Mask 4 must be between 0 and 255"},
    {703, "Error Modbus TCP Master!! GATEWAY IP 1 must be between 0 and 255"},
    {704, "Error Modbus TCP Master!! GATEWAY IP 2 must be between 0 and 255"},
    {705, "Error Modbus TCP Master!! GATEWAY IP 3 must be between 0 and 255"},
    {706, "Error Modbus TCP Master!! GATEWAY IP 4 must be between 0 and 255"},
    {707, "Error Modbus TCP Master!! TimeOut must be between 0 and 100000ms"},
    {708, "Error Modbus TCP Master!! Cyclic Delay must be between 0 and 10000ms"},
    {709, "Modbus TCP Slave"},
    {741, "Serial"},
    {751, "CAN"},
    {754, "CANopen"},
    {769, "DeviceNet Master"},
    {775, "DeviceNet Slave"},
    {787, "DMX"},
    {793, "EtherNet/IP Master"},
    {824, "EtherNet/IP"},
    {866, "J1939"},
    {877, "KNX"},
    {883, "NMEA 2000"},
    {891, "PROFIBUS"},
    {903, "PROFINET"},
    {947, "IEC61850 Client"},
    {2500, "IEC61850 Server"},
    {2544, "TLS (Transport Layer Security) Server"},
    {2557, "NTP (Network Time Protocol)"},
    {2563, "MQTT"},
    {2592, ""},
    {2593, "Access Point"},
    {2594, "Client Mode"},
    {2595, "WiFi Direct"},
    {2630, "Unsecured"},
    {2631, "WPA"},
    {2632, "WPA2"},
    {2633, "WEP"},
    {2654, "Auto Search"},
    {2655, "1"},
    {2656, "2"},
    {2657, "3"},
    {2658, "4"},
    {2659, "5"},
    {2660, "6"},
    {2661, "7"},
    {2662, "8"},
    {2663, "9"},
    {2664, "10"},
    {2665, "11"},
    {2692, "TLS (Transport Layer Security)"},
    {2707, "OPC UA Client"},
    {2746, "OPC UA Server"},
    {2784, "S7comm"},
    {2813, "SNMP Manager"},
    {2843, "SNMP Agent"},
    {2904, "Frequency Sub-Band"},
    {2905, "Select the Sub-Band Frequency"},
    {2906, "Ethernet Connection"},
    {2907, "Device Name (Hostname)"},
    {2908, "Insert the Device Name (hostname)"},
    {2909, "Obtain an IP Address Automatically (DHCP for Cable Connection)"},
    {2910, "Obtain an IP Address Automatically from server DHCP for the connection via Cable"},
    {2911, "Obtain an IP Address Automatically (DHCP for Wi-Fi Connection)"},
    {2912, "Obtain an IP Address Automatically from server DHCP for the connection via Wi-Fi"},
    {2913, "Enable DNS"},
    {2914, "Enable/Disable the DNS"},
    {2915, "Primary DNS"},
    {2916, "Insert First byte of Primary DNS"},
    {2917, "Insert Second byte of Primary DNS"},
    {2918, "Insert Third byte of Primary DNS"},
    {2919, "Insert Fourth byte of Primary DNS"},
    {2920, "Secondary DNS"},
    {2921, "Insert First byte of Secondary DNS"},
    {2922, "Insert Second byte of Secondary DNS"},
    {2923, "Insert Third byte of Secondary DNS"},
    {2924, "Insert Fourth byte of Secondary DNS"},
    {2925, "Error Primary DNS!! DNS 1 must be between 0 and 255"},
    {2926, "Error Primary DNS!! DNS 2 must be between 0 and 255"},
    {2927, "Error Primary DNS!! DNS 3 must be between 0 and 255"},
    {2928, "Error Primary DNS!! DNS 4 must be between 0 and 255"},
    {2929, "Error Secondary DNS!! DNS 1 must be between 0 and 255"},
    {2930, "Error Secondary DNS!! DNS 2 must be between 0 and 255"},
    {2931, "Error Secondary DNS!! DNS 3 must be between 0 and 255"},
    {2932, "Error Secondary DNS!! DNS 4 must be between 0 and 255"},
    {2933, "LNCHECK every xx min"},
    {2934, "Insert the LNCHECK expressed in minutes (from 5 to 60 minutes)"},
    {2935, "Error LoRa!! LNCHECK must be between 5 and 60 minutes"},
};

using enum TextTarget;

}  // namespace

// Captions, hints and messages are reached by number alone, so renumbering an entry cuts it off
// from each place that names it. The hints and messages of an address take four consecutive
// numbers, one for each octet: 695 to 698 report the four bytes of the Modbus TCP Master address,
// and no other text may come between them. Text 497 has to keep its "%d", since the payload limit
// is put there.
DefaultTextBlock TFParGen::defaultTexts() {
  // The table is constexpr at namespace scope and so has static storage: it outlives this call and
  // the form.
  return kParGenTexts;
}

// The panels' controls' texts (the frame's are its own), panel after panel in the order of their
// headings' numbers, each panel's in the order of its numbers.
void TFParGen::bindTexts() {
  // The list is rebuilt in full from lines_, so lines_ must already hold the panels' bindings when
  // this runs. Clearing first lets the method run again without entering a control twice.
  texts_.clear();
  // One inner list for each panel, pairing controls with their bindings. Keeping the panels apart
  // until the end lets them be ordered as wholes: a panel with numbers 406 and 2904 stays one run,
  // even though another panel starts at 505.
  std::vector<std::vector<std::pair<QWidget*, TextBinding>>> panels;
  // The order in which the form builds the panels is only the starting order here. It still
  // decides between two panels whose lowest numbers are equal, because the sort of the panels is
  // stable.
  for (const ParGenPanel* panel : ParGenTable::panels()) {
    // The table's pointer to member picks this form's own panel, which is the key into lines_.
    // emplace_back copies the list, so the sort below leaves lines_ in its own order. The
    // reference may be used only within this turn of the loop, since the next emplace_back can
    // move the lists.
    auto& texts = panels.emplace_back(lines_[this->*(panel->member)].texts);
    // A stable sort keeps texts that share a number in the order lines_ had them, so two controls
    // that both show 675 do not change places.
    std::stable_sort(texts.begin(), texts.end(),
                     [](const auto& a, const auto& b) { return a.second.number < b.second.number; });
  }
  // This needs the inner sorts done: front() is then the panel's lowest number and stands for the
  // whole panel. A panel starting at 406 goes before one starting at 505, and that one before a
  // panel starting at 2906. front() of an empty vector is undefined, so each panel in the table
  // must have at least one bound text.
  std::stable_sort(panels.begin(), panels.end(), [](const auto& a, const auto& b) {
    return a.front().second.number < b.front().second.number;
  });
  // Joined into one flat list, panel after panel; the borders between panels are not kept.
  for (const auto& texts : panels) texts_.insert(texts_.end(), texts.begin(), texts.end());
}

// Hands each control with its binding to applyText, in the order bindTexts() left them.
// bindTexts() has to run first: with texts_ empty the loop does nothing and the controls keep the
// texts they had. A binding carries the number of its text, so applying the texts again does not
// need the list rebuilt.
void TFParGen::textsApplied() {
  for (const auto& [control, binding] : texts_) applyText(*this, control, binding);
}
