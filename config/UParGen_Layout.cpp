// The layout of the general parameters page: which panels a model shows, in which order and
// with which numbers (Order_TAB_Panels_), which panel routines run (RePosition_Objects_), and
// how each panel arranges its rows for the current choices (RePosition_Object_). What the
// models and panels are is the page's table (UParGen_Table.cpp); the routines here follow it.

#include <QCheckBox>
#include <QLabel>
#include <string_view>

#include "UParGen.h"
#include "UParGen_Table.h"

namespace {
// The stacking code and much of the WiFi routine step by this constant, but that routine also has
// fixed offsets in multiples of 28 (56, 84, 112, 196), so a new pitch has to be carried into those
// as well.
constexpr int kRowPitch = 28;

// Searches the table from its start for the model's code. An unknown code ends the program through
// qFatal, so callers get a reference to a real table entry and need no test.
const ParGenModelLayout& modelLayout(std::string_view code) {
  for (const ParGenModelLayout& model : ParGenTable::models())
    if (code == model.code) return model;
  // A string_view need not end in a null character, so the length is passed along with the
  // pointer.
  qFatal("no layout for model %.*s", int(code.size()), code.data());
}

// The model's code at the end of its routine's name.
constexpr std::string_view codeOf(std::string_view routine) {
  // "Order_TAB_Panels_52R23" has its last underscore at index 16, so the result starts at 17 and
  // is "52R23". A name without an underscore comes back whole, since npos + 1 wraps to 0.
  return routine.substr(routine.rfind('_') + 1);
}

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
  // Must name the same model as Move_GroupBoxs: this one orders and numbers the panels, the other
  // arranges their contents, and both read the same table row.
  Order_TAB_Panels_52R23();
}
void TFParGen::Move_GroupBoxs() {
  RePosition_Objects_52R23();
}

// --- the family's models ---------------------------------------------------------------------

void TFParGen::orderTabPanels(const ParGenModelLayout& model) {
  // The two fixed panels come first, so the model's own panels are numbered from 3. Null entries
  // in model.panels are skipped here, before numbering, and leave no gap in the headings.
  std::vector<const ParGenPanel*> list{&ParGenTable::Ethernet_Connection(), &ParGenTable::LoRa()};
  for (const ParGenPanel* kind : model.panels)
    if (kind) list.push_back(kind);
  int top = 0;
  for (size_t k = 0; k < list.size(); ++k) {
    platform::CategoryPanel* panel = this->*(list[k]->member);
    // Only the Ethernet panel can be hidden by this line; the rest of the list is shown. A hidden
    // Ethernet panel keeps its number, so the headings after it do not change when it comes and
    // goes.
    panel->setVisible(list[k] != &ParGenTable::Ethernet() || ethernetShown(model));
    panel->setTop(top);
    // Uses the height the panel has at this moment. Heights of 100 and 200 for the first two
    // panels put the third at 300.
    top += panel->panelHeight();
    // takeHeadingTexts must have run before this, because a text number absent from the hash
    // yields an empty string and the heading would be just "3. ".
    panel->setCaption(QStringLiteral("%1. ").arg(k + 1) + headingTexts_.value(list[k]->caption));
    panel->setTabIndex(int(k));
  }
}

void TFParGen::takeHeadingTexts() {
  // A caption number of 0 means the panel has no heading text and is passed over.
  for (const ParGenPanel* panel : ParGenTable::panels())
    if (panel->caption) headingTexts_.insert(panel->caption, Text(panel->caption));
}

void TFParGen::repositionObjects(const ParGenModelLayout& model) {
  RePosition_Object_Ethernet_Connection();
  RePosition_Object_LoRa();
  // The table stores each panel's routine as a pointer to member, so a model's panels are laid out
  // in table order without a switch over their kinds.
  for (const ParGenPanel* kind : model.panels)
    if (kind) (this->*(kind->layout))();
  // The layout routines set heights and rows but not the visibility of the panel itself, so it is
  // refreshed here, and only for a model that makes the Ethernet panel depend on a choice.
  if (model.ethernetOnlyUnless) CP_Ethernet->setVisible(ethernetShown(model));
}

bool TFParGen::ethernetShown(const ParGenModelLayout& model) const {
  // Without a controlling box the panel is always shown. Otherwise the table must name an existing
  // combo box: index 0 hides the panel and any other index shows it, including -1 for no
  // selection.
  if (!model.ethernetOnlyUnless) return true;
  return findControl<platform::ComboBox>(QLatin1String(model.ethernetOnlyUnless))->currentIndex() != 0;
}

// The routine's own name, turned into a string, selects its table row. An entry added to
// TFPARGEN_MODELS therefore needs names that end in a code present in the table, or the first call
// ends the program.
#define TFPARGEN_DEFINE(order, reposition)               \
  void TFParGen::order() {                               \
    orderTabPanels(modelLayout(codeOf(#order)));         \
  }                                                      \
  void TFParGen::reposition() {                          \
    repositionObjects(modelLayout(codeOf(#reposition))); \
  }
TFPARGEN_MODELS(TFPARGEN_DEFINE)
#undef TFPARGEN_DEFINE

// --- helpers of the panel routines -----------------------------------------------------------

QWidget* TFParGen::control(const char* name) const {
  // Unlike findControl, which returns null for an unknown name, this ends the program and reports
  // the name, so the layout routines can use the result directly.
  QWidget* c = controls_.value(QLatin1String(name));
  if (!c) qFatal("no control %s on the general parameters page", name);
  return c;
}

const TFParGen::AddressRow& TFParGen::row(const QString& octetStem) const {
  const auto it = rows_.constFind(octetStem);
  // The stem is the octets' common name part, such as "WiFi_IP". The reference returned points
  // into rows_ and holds only while that hash is not changed.
  if (it == rows_.cend()) qFatal("no address row %s", qPrintable(octetStem));
  return *it;
}

void TFParGen::showControls(std::initializer_list<const char*> names, bool visible) const {
  for (const char* name : names) control(name)->setVisible(visible);
}

// Height rule of every panel: the lowest visible control's bottom, the header and 12 below.
void TFParGen::setPanelHeightFrom(platform::CategoryPanel* panel, const QWidget* lowest) const {
  // A control at y 100 and 21 high, under a 30 high header, gives 100 + 21 + 30 + 12 = 163. The
  // control must already be at its final place, so this call comes after all moves.
  panel->setPanelHeight(lowest->y() + lowest->height() + CPG->headerHeight() + 12);
}

void TFParGen::setPanelHeightFrom(platform::CategoryPanel* panel, const char* lowest) const {
  setPanelHeightFrom(panel, control(lowest));
}

void TFParGen::AddressRow::setVisible(bool visible) const {
  head->setVisible(visible);
  for (platform::Edit* octet : octets) octet->setVisible(visible);
  for (QLabel* dot : dots) dot->setVisible(visible);
}

void TFParGen::AddressRow::placeAt(int top, int octetOffset, int dotOffset) const {
  // With top 60, octetOffset -3 and dotOffset 1, the head goes to 60, the octets to 57 and the
  // dots to 61.
  moveTop(head, top);
  for (platform::Edit* octet : octets) moveTop(octet, top + octetOffset);
  for (QLabel* dot : dots) moveTop(dot, top + dotOffset);
  // Placing a row also shows it, so callers use setVisible only to hide one.
  setVisible(true);
}

// --- the panels -------------------------------------------------------------------------------

// Lines with a choice show as it says, lines that never show are hidden; from the panel's
// stacking row on, the lines shown follow each other 28 apart. The address rows shown are
// disabled while the converter takes its address from DHCP for the cable. The panel then ends
// below its lowest control shown, or below the control the panel names.
void TFParGen::layOut(platform::CategoryPanel* panel) {
  // The panel must have its entry in lines_, since the lookup result is used directly.
  const PanelLines& p = lines_.find(panel).value();
  for (const Line& line : p.lines) {
    // A line with neither setting keeps the visibility it has. The test also guarantees that
    // shownWhen is set whenever the next line calls it.
    if (!line.head->neverShown && !line.head->shownWhen) continue;
    const bool shown = !line.head->neverShown && line.head->shownWhen(*this);
    for (const auto& [control, offset] : line.controls) control->setVisible(shown);
  }
  // A negative stackFrom leaves all rows where they were built. Otherwise stacking starts at the
  // built top of that row, not at a current position, so repeated calls give the same result.
  if (p.panel->stackFrom >= 0) {
    int y = p.panel->rowTop(p.panel->stackFrom);
    bool stacking = false;
    for (const Line& line : p.lines) {
      // Once a line at or past the stacking row is met, the lines after it in the list are stacked
      // too, whatever their own row number.
      stacking = stacking || line.head->row >= p.panel->stackFrom;
      // isHidden looks at the control's own flag; isVisible would also be false while a parent is
      // hidden. The first control stands for its line, and a hidden line uses no space: from 100,
      // with the second of three lines hidden, the third lands at 128.
      if (!stacking || line.controls.front().first->isHidden()) continue;
      for (const auto& [control, offset] : line.controls) {
        // The offset keeps the built alignment within the line: a box built 3 above its label
        // lands at 97 when the line is at 100.
        moveTop(control, y + offset);
        control->show();
      }
      y += kRowPitch;
    }
  }
  // The check box belongs to the Ethernet connection panel but governs address rows in other
  // panels too, so those need a new layout after it changes. Hidden lines keep their enabled state
  // until a layout finds them shown.
  const bool typedAddress = !CB_EthConn_En_DHCP_Cable->isChecked();
  for (const Line& line : p.lines)
    if (!line.controls.front().first->isHidden())
      for (QWidget* control : line.offWithCableDhcp) control->setEnabled(typedAddress);

  if (p.panel->heightFrom) return setPanelHeightFrom(panel, p.panel->heightFrom);
  // Bottoms are compared, not tops: a box at 97 and 24 high (121) wins over a label at 100 and 16
  // high (116). At least one control must be shown, because the height is read from it.
  const QWidget* lowest = nullptr;
  for (const Line& line : p.lines)
    for (const auto& [control, offset] : line.controls)
      if (!control->isHidden() &&
          (!lowest || control->y() + control->height() > lowest->y() + lowest->height()))
        lowest = control;
  setPanelHeightFrom(panel, lowest);
}

// clang-format off
void TFParGen::RePosition_Object_Ethernet_Connection() { layOut(CP_Ethernet_Connection); }
// These wrappers give each panel a parameterless member that the table can point to, while the
// work stays in layOut. TLS and WiFi have full routines of their own further down.
void TFParGen::RePosition_Object_LoRa() { layOut(CP_LoRa); }
void TFParGen::RePosition_Object_Modbus_TCP_Master() { layOut(CP_Modbus_TCP_Master); }
void TFParGen::RePosition_Object_Modbus_Slave() { layOut(CP_Modbus_Slave); }
void TFParGen::RePosition_Object_Modbus_Master() { layOut(CP_Modbus_Master); }
void TFParGen::RePosition_Object_Modbus_TCP_Slave() { layOut(CP_Modbus_TCP_Slave); }
void TFParGen::RePosition_Object_Ethernet() { layOut(CP_Ethernet); }
void TFParGen::RePosition_Object_Serial() { layOut(CP_Serial); }
void TFParGen::RePosition_Object_MBus() { layOut(CP_MBus); }
void TFParGen::RePosition_Object_wMBus() { layOut(CP_wMBus); }
void TFParGen::RePosition_Object_BACnet_Master() { layOut(CP_BACnet_Master); }
void TFParGen::RePosition_Object_BACnet_Slave() { layOut(CP_BACnet_Slave); }
void TFParGen::RePosition_Object_CAN() { layOut(CP_CAN); }
void TFParGen::RePosition_Object_CANopen() { layOut(CP_CANopen); }
void TFParGen::RePosition_Object_DeviceNet_Master() { layOut(CP_DeviceNet_Master); }
void TFParGen::RePosition_Object_DeviceNet_Slave() { layOut(CP_DeviceNet_Slave); }
void TFParGen::RePosition_Object_DMX() { layOut(CP_DMX); }
void TFParGen::RePosition_Object_EtherNetIP_Master() { layOut(CP_EtherNetIP_Master); }
void TFParGen::RePosition_Object_EtherNetIP() { layOut(CP_EtherNetIP); }
void TFParGen::RePosition_Object_J1939() { layOut(CP_J1939); }
void TFParGen::RePosition_Object_KNX() { layOut(CP_KNX); }
void TFParGen::RePosition_Object_NMEA2000() { layOut(CP_NMEA2000); }
void TFParGen::RePosition_Object_PROFIBUS() { layOut(CP_PROFIBUS); }
void TFParGen::RePosition_Object_PROFINET() { layOut(CP_PROFINET); }
void TFParGen::RePosition_Object_IEC61850_Client() { layOut(CP_IEC61850_Client); }
void TFParGen::RePosition_Object_IEC61850_Server() { layOut(CP_IEC61850_Server); }
void TFParGen::RePosition_Object_TLS_Server() { layOut(CP_TLS_Server); }
void TFParGen::RePosition_Object_NTP() { layOut(CP_NTP); }
void TFParGen::RePosition_Object_MQTT() { layOut(CP_MQTT); }
void TFParGen::RePosition_Object_OPC_UA_Client() { layOut(CP_OPC_UA_Client); }
void TFParGen::RePosition_Object_OPC_UA_Server() { layOut(CP_OPC_UA_Server); }
void TFParGen::RePosition_Object_S7_Protocol() { layOut(CP_S7_Protocol); }
void TFParGen::RePosition_Object_SNMP_Manager() { layOut(CP_SNMP_Manager); }
void TFParGen::RePosition_Object_SNMP_Agent() { layOut(CP_SNMP_Agent); }
// clang-format on

// --- the panels whose rows move irregularly --------------------------------------------------

// The client rows follow the server certificate's box, not its label.
void TFParGen::RePosition_Object_TLS() {
  const auto* enable = findControl<QCheckBox>(QStringLiteral("CB_TLS_Enable"));
  const char* const serverRow[] = {"L_TLS_Server_Cert", "E_TLS_Server_Cert"};
  // Listed in display order. The last row also sets the panel's height below, so a row added at
  // the end changes that name too.
  const char* const clientRows[][2] = {{"L_TLS_Client_Cert", "E_TLS_Client_Cert"},
                                       {"L_TLS_Client_Cert_Key", "E_TLS_Client_Cert_Key"},
                                       {"L_TLS_Client_Cert_Key_Pass", "E_TLS_Client_Cert_Key_Pass"}};
  auto* serverAuth = findControl<QCheckBox>(QStringLiteral("CB_TLS_En_Server_Auth"));
  auto* clientAuth = findControl<QCheckBox>(QStringLiteral("CB_TLS_En_Client_Auth"));
  auto showClientRows = [&](bool visible) {
    for (const auto& r : clientRows) showControls({r[0], r[1]}, visible);
  };
  // With TLS off only the enabling box remains and the panel ends below it. The check marks of the
  // hidden boxes are untouched and take effect again when TLS is turned on.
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
  // Neither possible anchor is moved by this routine, so y does not drift over repeated calls.
  // With the server check box at 50 the client check box goes to 78; with the certificate's box
  // shown at 75 it goes to 103.
  y = serverAuth->isChecked() ? control("E_TLS_Server_Cert")->y() + 28 : serverAuth->y() + 28;
  moveTop(clientAuth, y);
  clientAuth->show();
  y += kRowPitch;
  if (clientAuth->isChecked()) {
    // Starting from y 106, the labels go to 106, 134 and 162 and their boxes to 103, 131 and 159.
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

// Each mode has rows of its own; the octets beside a check box stand 3 above it here, not 2.
void TFParGen::RePosition_Object_WiFi() {
  const int type = findControl<platform::ComboBox>(QStringLiteral("CB_WiFi_Type"))->currentIndex();
  // Returns before anything is touched, the height included; an empty selection (-1) ends here as
  // well.
  if (type != 0 && type != 1) return;  // WiFi Direct keeps whatever layout it had
  int y = control("L_WiFi_Type")->y() + kRowPitch;
  auto labelRow = [&](const char* label, const char* box, int top) {
    placeRow(control(label), control(box), top);
  };
  auto hideRow = [&](const char* label, const char* box) { showControls({label, box}, false); };
  // Takes four rows, so what follows starts 112 below top. The dots of the last two rows sit 1
  // lower than those of the first two.
  auto addressRowsAt = [&](int top) {
    row(QStringLiteral("WiFi_IP")).placeAt(top, -3, 0);
    row(QStringLiteral("WiFi_SM")).placeAt(top + 28, -3, 0);
    row(QStringLiteral("WiFi_GAT")).placeAt(top + 56, -3, 1);
    row(QStringLiteral("WiFi_DNS")).placeAt(top + 84, -3, 1);
  };
  auto* ipAuto = findControl<QCheckBox>(QStringLiteral("CB_WiFi_IP_Auto"));
  auto* dhcp = findControl<QCheckBox>(QStringLiteral("CB_WiFi_En_DHCP"));
  // Hidden in both modes handled here, whatever its check mark.
  control("CB_WiFi_En_WPS")->hide();

  if (type == 0) {  // access point
    ipAuto->hide();
    addressRowsAt(y);
    labelRow("L_WiFi_Port", "E_WiFi_Port", y + 112);
    labelRow("L_WiFi_SSID", "E_WiFi_SSID", y + 140);
    labelRow("L_WiFi_Secure_Type", "CB_WiFi_Secure_Type", y + 168);
    // Seven rows of 28 are used up to here: four address rows, port, SSID and security type. From
    // here on y depends on the choices.
    y += 196;
    // The first security type takes no password, so its row is hidden and the rows below move up
    // by 28.
    if (findControl<platform::ComboBox>(QStringLiteral("CB_WiFi_Secure_Type"))->currentIndex() != 0) {
      labelRow("L_WiFi_Password", "E_WiFi_Password", y);
      y += kRowPitch;
    } else {
      hideRow("L_WiFi_Password", "E_WiFi_Password");
    }
    moveTop(dhcp, y);
    dhcp->show();
    y += kRowPitch;
    // The DHCP server's settings take three rows, 84 in all, only while its box is checked;
    // otherwise the client limit and channel follow the box directly.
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
  // Typed addresses need four rows (112), while automatic addressing replaces them with the single
  // name row (28). The port row then starts at the y this leaves.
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
  // The password row stays in client mode although the security type is hidden, so the type's
  // current index has no effect on it here.
  hideRow("L_WiFi_Secure_Type", "CB_WiFi_Secure_Type");
  labelRow("L_WiFi_Password", "E_WiFi_Password", y + 56);
  // The access point's rows are hidden explicitly, since they may still be shown from the other
  // mode. The DHCP box keeps its check mark for a later return to that mode.
  dhcp->hide();
  row(QStringLiteral("WiFi_DHCP_First_IP")).setVisible(false);
  row(QStringLiteral("WiFi_DHCP_SM")).setVisible(false);
  showControls({"L_WiFi_Lease_Time", "E_WiFi_Lease_Time", "L_WiFi_Max_Client", "CB_WiFi_Max_Client",
                "L_WiFi_Channel", "CB_WiFi_Channel"},
               false);
  // The password is the lowest row in client mode, whichever addressing was chosen.
  setPanelHeightFrom(CP_WiFi, "E_WiFi_Password");
}
