// The panel layout of the general parameters page: the build's three panels, their rows for
// the band and activation choices, the DHCP rule, the variants of the family's other models,
// the wheel, and a rendering of the page.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "ConfigForms.h"
#include "TestSupport.h"
#include "UComon.h"
#include "ULanguage.h"
#include "UParGen.h"

namespace {

using PanelMember = platform::CategoryPanel* TFParGen::*;
using Routine = void (TFParGen::*)();

// Each test gets its own form, already shown through FormShow but not on screen, and reads
// geometry, visibility and captions straight from its widgets. The helpers change a choice or run
// one of the form's layout routines, and the test then compares what the panels report. Positions
// are in pixels within the parent widget, so a control's y is counted from its own panel and a
// panel's y from the content of the group.
class ParGenLayout : public ::testing::Test {
 protected:
  // The texts are registered and loaded once for the suite, before the first form exists, because
  // the tests compare captions letter by letter.
  static void SetUpTestSuite() {
    Set_Default_Texts(registeredTexts(kConfigForms));
    Load_Text_Table();
  }
  // The path is set before the form is made, so neither the constructor nor FormShow can meet a
  // path from elsewhere. It points into an empty temporary directory, so the page starts without
  // stored settings and the numbers in the tests are those of the starting choices.
  void SetUp() override {
    File_ParGen = dir.filePath(QStringLiteral("ParGen.xml"));
    form = std::make_unique<TFParGen>();
    form->FormShow();
  }
  // The path is a global that outlives the fixture, while the directory it points into is deleted
  // with the fixture.
  void TearDown() override { File_ParGen.clear(); }

  // Asks isHidden and not isVisible, because most tests never show the form and every child of an
  // unshown window counts as not visible. isHidden tells what the layout routines decided for the
  // panel itself.
  std::vector<platform::CategoryPanel*> shownPanels() const {
    std::vector<platform::CategoryPanel*> shown;
    for (platform::CategoryPanel* p : form->CPG->panels())
      if (!p->isHidden()) shown.push_back(p);
    // Sorting by y turns the index into the place on the page, whatever order the group stores its
    // panels in.
    std::sort(shown.begin(), shown.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
    return shown;
  }
  QWidget* c(const char* name) const { return form->findControl(QLatin1String(name)); }
  // setChecked signals only when the state really changes, so ticking a box that is already ticked
  // runs no handler. Tests that depend on a fresh layout therefore call the layout routine
  // themselves.
  void tick(const char* name, bool on) const {
    form->findControl<QCheckBox>(QLatin1String(name))->setChecked(on);
  }
  // As with the check boxes, choosing the index that is already current gives no change signal and
  // so no new layout.
  void select(const char* name, int index) const {
    form->findControl<QComboBox>(QLatin1String(name))->setCurrentIndex(index);
  }
  // As the page's creation does, for another model.
  void layOutAs(Routine order, Routine reposition) const {
    // With all panels hidden first, whatever shownPanels reports afterwards was shown by the two
    // routines and is not left over from the model laid out before.
    for (platform::CategoryPanel* p : form->CPG->panels()) p->hide();
    (form.get()->*order)();
    (form.get()->*reposition)();
  }

  // Declared before the form, so it is destroyed after it and the directory still exists while the
  // form is being torn down.
  QTemporaryDir dir;
  std::unique_ptr<TFParGen> form;
};

TEST_F(ParGenLayout, BuildShowsThreeNumberedPanelsStackedInOrder) {
  const auto shown = shownPanels();
  // An assertion and not an expectation, because the loop below indexes the list up to 2.
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(form->CPG->panels().size(), 36u);
  // Name, caption, top and height. Each top is the sum of the heights above it: 206 for the second
  // panel and 206 + 394 = 600 for the third, so a changed height moves the tops of all panels
  // after it.
  const std::tuple<platform::CategoryPanel*, const char*, int, int> expected[] = {
      {form->CP_Ethernet_Connection, "1. Ethernet Connection", 0, 206},
      {form->CP_LoRa, "2. LoRaWAN", 206, 394},
      {form->CP_Modbus_TCP_Master, "3. Modbus TCP Master", 600, 178}};
  for (int i = 0; i < 3; ++i) {
    const auto& [panel, caption, top, height] = expected[i];
    EXPECT_EQ(shown[i], panel);
    EXPECT_EQ(panel->caption(), QLatin1String(caption));
    EXPECT_EQ(panel->y(), top);
    EXPECT_EQ(panel->height(), height);
    EXPECT_EQ(panel->tabIndex(), i);
  }
  // The page starts on a band without sub-bands, which is why the second panel has height 394 here
  // and not 422.
  EXPECT_TRUE(form->L_LoRa_FrequencySubBand->isHidden());
  EXPECT_FALSE(form->CB_EthConn_En_DHCP_WiFi->isEnabled());
  // The columns fit together: the label ends at 14 + 175 = 189, two pixels before the combo box at
  // 191, and the box ends at 191 + 238 = 429. The fourth octet edit of an address row ends there
  // too, at 374 + 55.
  EXPECT_EQ(form->CB_LoRa_RF_Band->geometry(), QRect(191, 9, 238, 22));
  EXPECT_EQ(form->L_LoRa_RF_Band->geometry(), QRect(14, 12, 175, 13));
  EXPECT_EQ(form->E_ModbusTCPMaster_IP3->geometry(), QRect(313, 9, 55, 21));
  EXPECT_EQ(form->E_ModbusTCPMaster_GAT1->geometry(), QRect(191, 66, 55, 21));
  EXPECT_EQ(form->E_EthConn_Sec_DNS_IP4->geometry(), QRect(374, 149, 55, 21));
  EXPECT_EQ(form->CB_ModbusTCPMaster_En_GAT->geometry().topLeft(), QPoint(14, 68));
}

// Bands and activation methods are changed in turn on one form, so each case also checks that the
// rows of the case before were put back or hidden again.
TEST_F(ParGenLayout, LoRaRowsFollowTheBandAndTheActivation) {
  struct Case {
    const char* band;
    int activation;
    int height;
  };
  // The heights come from rows of 28 pixels. The base is 394; a band with sub-bands adds one row,
  // giving 422. Activation 1 hides three rows and shows one, so it takes off 56: 394 becomes 338,
  // and 422 becomes 366.
  const Case cases[] = {{"AS923", 0, 394},        {"AS923", 1, 338}, {"AU915", 0, 422}, {"US915", 1, 366},
                        {"US915-Hybrid", 0, 422}, {"KR920", 1, 338}, {"EU868", 0, 394}, {"IN865", 1, 338}};
  // Entered while the row is shown, so the end of the test can tell whether hiding and showing the
  // row touched its text.
  form->E_LoRa_Network_Session_Key->setText(QStringLiteral("00FF"));
  for (const Case& k : cases) {
    form->CB_LoRa_RF_Band->setCurrentIndex(form->CB_LoRa_RF_Band->findText(QLatin1String(k.band)));
    form->CB_LoRa_Activation_Method->setCurrentIndex(k.activation);
    // The two heights that contain the extra row identify the bands with sub-bands, so the table
    // needs no column for it.
    const bool subBand = k.height == 422 || k.height == 366;
    // The first row below the optional one. All later rows are measured from it, so one set of
    // offsets serves both forms of the panel: 37 without the sub-band row, 37 + 28 = 65 with it.
    const int y = subBand ? 65 : 37;
    SCOPED_TRACE(k.band);
    EXPECT_EQ(form->CP_LoRa->height(), k.height);
    // The panel below must move with the height, for example to 206 + 422 = 628 for AU915 with
    // activation 0.
    EXPECT_EQ(form->CP_Modbus_TCP_Master->y(), 206 + k.height);
    EXPECT_EQ(!form->CB_LoRa_FrequencySubBand->isHidden(), subBand);
    if (subBand) {
      EXPECT_EQ(form->L_LoRa_FrequencySubBand->y(), 37);
    }
    EXPECT_EQ(form->L_LoRa_Network_Type->y(), y);
    EXPECT_EQ(form->CB_LoRa_Adaptive_DataRate->y(), y + 28);
    // Combo boxes and edits sit 3 pixels above the label of their row, so the second row after the
    // network type gives 2 * 28 - 3 = 53.
    EXPECT_EQ(form->CB_LoRa_DataRate->y(), y + 53);
    EXPECT_EQ(form->L_LoRa_Activation_Method->y(), y + 168);
    // Index 0 shows the device address and the two session keys, any other index the application
    // key in their place.
    const bool abp = k.activation == 0;
    EXPECT_EQ(!form->E_LoRa_Device_Address->isHidden(), abp);
    EXPECT_EQ(!form->E_LoRa_Network_Session_Key->isHidden(), abp);
    EXPECT_EQ(!form->E_LoRa_Application_Session_Key->isHidden(), abp);
    EXPECT_EQ(!form->E_LoRa_Application_Key->isHidden(), !abp);
    if (!abp) {
      EXPECT_EQ(form->L_LoRa_Application_Key->y(), y + 196);
    }
    // The last row closes the gap left by hidden rows: eleven rows down (308) with three key rows,
    // nine rows down (252) with one. The edit again lies 3 pixels higher.
    EXPECT_EQ(form->L_LoRa_LNCHECK->y(), y + (abp ? 308 : 252));
    EXPECT_EQ(form->E_LoRa_LNCHECK->y(), y + (abp ? 305 : 249));
  }
  EXPECT_EQ(form->E_LoRa_Network_Session_Key->text(), QStringLiteral("00FF"));  // hidden values stay
}

// All three panels must gain the same 6 pixels (206 to 212, 394 to 400, 178 to 184), so a height
// written as a fixed number, without the header, would fail here. The new header height takes
// effect through Move_GroupBoxs.
TEST_F(ParGenLayout, HeightRuleReadsTheGroupsHeaderHeight) {
  form->CPG->setHeaderHeight(30);
  form->Move_GroupBoxs();
  EXPECT_EQ(form->CP_Ethernet_Connection->height(), 212);
  EXPECT_EQ(form->CP_LoRa->height(), 400);
  EXPECT_EQ(form->CP_Modbus_TCP_Master->height(), 184);
}

TEST_F(ParGenLayout, CableDhcpDisablesTheMasterAddressRows) {
  // The address, mask and gateway octets plus the gateway box: the rows that DHCP makes pointless.
  // The timeout is left out and checked separately, since it must stay usable.
  const std::vector<QWidget*> address = {
      form->E_ModbusTCPMaster_IP1,    form->E_ModbusTCPMaster_IP2,  form->E_ModbusTCPMaster_IP3,
      form->E_ModbusTCPMaster_IP4,    form->E_ModbusTCPMaster_SM1,  form->E_ModbusTCPMaster_SM2,
      form->E_ModbusTCPMaster_SM3,    form->E_ModbusTCPMaster_SM4,  form->E_ModbusTCPMaster_GAT1,
      form->E_ModbusTCPMaster_GAT2,   form->E_ModbusTCPMaster_GAT3, form->E_ModbusTCPMaster_GAT4,
      form->CB_ModbusTCPMaster_En_GAT};
  // The gateway box is unticked, and yet its octets are expected to be enabled once DHCP is off.
  // Their enabled state follows DHCP and not the box, and this precondition keeps that visible.
  ASSERT_FALSE(form->CB_ModbusTCPMaster_En_GAT->isChecked());
  form->CB_EthConn_En_DHCP_Cable->setChecked(true);  // the click handler lays out again
  for (QWidget* w : address) EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_TRUE(form->E_ModbusTCPMaster_TimeOut->isEnabled());
  form->CB_EthConn_En_DHCP_Cable->setChecked(false);
  for (QWidget* w : address) EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();

  // the same on the panels of other models: the scanner's gateway box stays enabled
  form->CB_EthConn_En_DHCP_Cable->setChecked(true);
  // The routines are called directly because these panels do not belong to the page as built. They
  // set the enabled state even though the panels are not shown.
  form->RePosition_Object_EtherNetIP_Master();
  form->RePosition_Object_Ethernet();
  EXPECT_TRUE(c("CB_EtherNetIP_Master_GAT")->isEnabled());
  EXPECT_FALSE(c("E_EtherNetIP_Master_GAT4")->isEnabled());
  EXPECT_FALSE(c("E_EtherNetIP_Master_IP1")->isEnabled());
  EXPECT_FALSE(c("CB_Ethernet_En_GAT")->isEnabled());
  EXPECT_FALSE(c("E_Ethernet_SM2")->isEnabled());
}

// One form is taken through all the models in turn, so a panel shared by several of them must get
// its place and number anew each time.
TEST_F(ParGenLayout, EveryModelShowsItsPanelsInOrder) {
  struct Model {
    Routine order;
    Routine reposition;
    std::vector<std::pair<PanelMember, int>> panels;  // after the first two, with heights
  };
  // The Ethernet panel closes or follows the list of many models with the same height, so the pair
  // is written once.
  const std::pair<PanelMember, int> E{&TFParGen::CP_Ethernet, 123};
  // The panels stand in the order expected on the page, with their heights for the starting
  // choices. The order routine and the layout routine of a row must belong to the same model.
  const Model models[] = {
      {&TFParGen::Order_TAB_Panels_52R21,
       &TFParGen::RePosition_Objects_52R21,
       {{&TFParGen::CP_Modbus_Master, 206}, E}},
      {&TFParGen::Order_TAB_Panels_52R22,
       &TFParGen::RePosition_Objects_52R22,
       {{&TFParGen::CP_Modbus_Slave, 205}, E}},
      {&TFParGen::Order_TAB_Panels_52R23,
       &TFParGen::RePosition_Objects_52R23,
       {{&TFParGen::CP_Modbus_TCP_Master, 178}}},
      {&TFParGen::Order_TAB_Panels_52R24,
       &TFParGen::RePosition_Objects_52R24,
       {{&TFParGen::CP_Modbus_TCP_Slave, 177}}},
      {&TFParGen::Order_TAB_Panels_52R25,
       &TFParGen::RePosition_Objects_52R25,
       {{&TFParGen::CP_Serial, 151}, E}},
      {&TFParGen::Order_TAB_Panels_52R35,
       &TFParGen::RePosition_Objects_52R35,
       {{&TFParGen::CP_MBus, 67}, {&TFParGen::CP_wMBus, 67}, E}},
      {&TFParGen::Order_TAB_Panels_52R36,
       &TFParGen::RePosition_Objects_52R36,
       {{&TFParGen::CP_BACnet_Master, 262}}},
      {&TFParGen::Order_TAB_Panels_52R37,
       &TFParGen::RePosition_Objects_52R37,
       {{&TFParGen::CP_BACnet_Slave, 261}}},
      {&TFParGen::Order_TAB_Panels_52R38, &TFParGen::RePosition_Objects_52R38, {E}},
      {&TFParGen::Order_TAB_Panels_52R39, &TFParGen::RePosition_Objects_52R39, {{&TFParGen::CP_CAN, 67}, E}},
      {&TFParGen::Order_TAB_Panels_52R40,
       &TFParGen::RePosition_Objects_52R40,
       {{&TFParGen::CP_CANopen, 178}, E}},
      {&TFParGen::Order_TAB_Panels_52R41,
       &TFParGen::RePosition_Objects_52R41,
       {{&TFParGen::CP_DeviceNet_Master, 95}, E}},
      {&TFParGen::Order_TAB_Panels_52R42,
       &TFParGen::RePosition_Objects_52R42,
       {{&TFParGen::CP_DeviceNet_Slave, 150}, E}},
      {&TFParGen::Order_TAB_Panels_52R43, &TFParGen::RePosition_Objects_52R43, {{&TFParGen::CP_DMX, 94}, E}},
      {&TFParGen::Order_TAB_Panels_52R44,
       &TFParGen::RePosition_Objects_52R44,
       {{&TFParGen::CP_EtherNetIP_Master, 150}}},
      {&TFParGen::Order_TAB_Panels_52R45,
       &TFParGen::RePosition_Objects_52R45,
       {{&TFParGen::CP_EtherNetIP, 206}}},
      {&TFParGen::Order_TAB_Panels_52R46,
       &TFParGen::RePosition_Objects_52R46,
       {{&TFParGen::CP_J1939, 150}, E}},
      {&TFParGen::Order_TAB_Panels_52R47, &TFParGen::RePosition_Objects_52R47, {{&TFParGen::CP_KNX, 94}, E}},
      {&TFParGen::Order_TAB_Panels_52R49,
       &TFParGen::RePosition_Objects_52R49,
       {{&TFParGen::CP_NMEA2000, 121}, E}},
      {&TFParGen::Order_TAB_Panels_52R51,
       &TFParGen::RePosition_Objects_52R51,
       {{&TFParGen::CP_PROFIBUS, 150}, E}},
      {&TFParGen::Order_TAB_Panels_52R53,
       &TFParGen::RePosition_Objects_52R53,
       {{&TFParGen::CP_PROFINET, 234}}},
      {&TFParGen::Order_TAB_Panels_52R54,
       &TFParGen::RePosition_Objects_52R54,
       {{&TFParGen::CP_IEC61850_Client, 178}}},
      {&TFParGen::Order_TAB_Panels_52R55,
       &TFParGen::RePosition_Objects_52R55,
       {{&TFParGen::CP_IEC61850_Server, 178}, {&TFParGen::CP_TLS_Server, 65}, {&TFParGen::CP_NTP, 94}}},
      {&TFParGen::Order_TAB_Panels_52R56,
       &TFParGen::RePosition_Objects_52R56,
       {{&TFParGen::CP_MQTT, 292}, E, {&TFParGen::CP_TLS, 65}, {&TFParGen::CP_NTP, 94}}},
      {&TFParGen::Order_TAB_Panels_52R57,
       &TFParGen::RePosition_Objects_52R57,
       {{&TFParGen::CP_OPC_UA_Client, 123}, {&TFParGen::CP_NTP, 94}}},
      {&TFParGen::Order_TAB_Panels_52R58,
       &TFParGen::RePosition_Objects_52R58,
       {{&TFParGen::CP_OPC_UA_Server, 150}, {&TFParGen::CP_NTP, 94}}},
      {&TFParGen::Order_TAB_Panels_52R59,
       &TFParGen::RePosition_Objects_52R59,
       {{&TFParGen::CP_S7_Protocol, 123}}},
      {&TFParGen::Order_TAB_Panels_52R60,
       &TFParGen::RePosition_Objects_52R60,
       {{&TFParGen::CP_SNMP_Manager, 150}}},
      {&TFParGen::Order_TAB_Panels_52R61,
       &TFParGen::RePosition_Objects_52R61,
       {{&TFParGen::CP_SNMP_Agent, 232}}},
  };
  for (const Model& m : models) {
    layOutAs(m.order, m.reposition);
    // Every model begins with the same two panels, so the table holds just what comes after them.
    std::vector<std::pair<PanelMember, int>> expected = {{&TFParGen::CP_Ethernet_Connection, 206},
                                                         {&TFParGen::CP_LoRa, 394}};
    expected.insert(expected.end(), m.panels.begin(), m.panels.end());
    const auto shown = shownPanels();
    ASSERT_EQ(shown.size(), expected.size()) << form->CPG->panels().size();
    // Grows by each panel's height, which leaves no gap and no overlap. For the model 52R55 the
    // tops are 0, 206, 600, 778 and 843.
    int top = 0;
    for (size_t k = 0; k < shown.size(); ++k) {
      platform::CategoryPanel* panel = form.get()->*expected[k].first;
      SCOPED_TRACE(panel->objectName().toStdString());
      EXPECT_EQ(shown[k], panel);
      EXPECT_EQ(panel->height(), expected[k].second);
      EXPECT_EQ(panel->y(), top);
      // The number in the caption is the place on the page and not a property of the panel, so the
      // same panel can be the third for one model and the fourth for another.
      EXPECT_TRUE(panel->caption().startsWith(QStringLiteral("%1. ").arg(k + 1)));
      top += panel->height();
    }
  }
  // A panel keeps its last caption while hidden. The last model in the table with this panel is
  // 52R58, where it comes fourth, and the models after it leave the caption alone.
  EXPECT_EQ(form->CP_NTP->caption(), QStringLiteral("4. NTP (Network Time Protocol)"));
}

TEST_F(ParGenLayout, BACnetModelsShowTheEthernetPanelOnlyForMSTP) {
  layOutAs(&TFParGen::Order_TAB_Panels_52R36, &TFParGen::RePosition_Objects_52R36);
  EXPECT_EQ(shownPanels().size(), 3u);
  // The panel is hidden at this point but already numbered, so the number is right as soon as the
  // other type shows it.
  EXPECT_EQ(form->CP_Ethernet->caption(), QStringLiteral("4. Ethernet"));
  EXPECT_EQ(c("L_BACnet_IP_Master_IP")->y(), 40);

  // The order routine is not run again: switching the type needs the layout routine alone to bring
  // in the fourth panel.
  select("CB_BACnet_Master_Type", 1);
  form->RePosition_Objects_52R36();
  const auto shown = shownPanels();
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[3], form->CP_Ethernet);
  EXPECT_EQ(form->CP_Ethernet->y(), form->CP_BACnet_Master->y() + form->CP_BACnet_Master->height());
  EXPECT_EQ(form->CP_BACnet_Master->height(), 262);
  // The rows of the second type start at the same y of 40 that the address row had before. The two
  // sets of rows share one place, so one of them must always be hidden.
  EXPECT_EQ(c("L_BACnet_MSTP_Master_Baudrate")->y(), 40);
  EXPECT_EQ(c("CB_BACnet_MSTP_Master_Baudrate")->y(), 37);
  EXPECT_EQ(c("E_BACnet_MSTP_Master_Device_Instance")->y(), 205);
  EXPECT_TRUE(c("E_BACnet_IP_Master_IP1")->isHidden());
  EXPECT_TRUE(c("CB_BACnet_IP_Master_GAT")->isHidden());
  EXPECT_TRUE(c("L_BACnet_IP_Master_IP_Dot1")->isHidden());

  // Going back must undo everything, including the fourth panel and the visibility of both sets of
  // rows.
  select("CB_BACnet_Master_Type", 0);
  form->RePosition_Objects_52R36();
  EXPECT_EQ(shownPanels().size(), 3u);
  EXPECT_TRUE(c("E_BACnet_MSTP_Master_MAC_Address")->isHidden());
  EXPECT_FALSE(c("E_BACnet_IP_Master_IP1")->isHidden());

  layOutAs(&TFParGen::Order_TAB_Panels_52R37, &TFParGen::RePosition_Objects_52R37);
  EXPECT_EQ(form->CP_BACnet_Slave->height(), 261);
  EXPECT_EQ(c("CB_BACnet_Slave_Desc_32_Chars")->y(), 208);
  select("CB_BACnet_Slave_Type", 1);
  form->RePosition_Objects_52R37();
  // For the slave the second type needs two more rows: the panel grows from 261 to 317 and the
  // check box below them moves from 208 to 264, both by 56.
  EXPECT_EQ(form->CP_BACnet_Slave->height(), 317);
  EXPECT_EQ(c("CB_BACnet_Slave_Desc_32_Chars")->y(), 264);
  EXPECT_FALSE(c("CB_BACnet_Slave_Desc_32_Chars")->isHidden());
  EXPECT_EQ(shownPanels().size(), 4u);
}

// Runs single layout routines and reads the resulting height, without laying out a whole model.
// All cases share one form, so choices stay as the earlier cases left them until a case sets them
// again.
TEST_F(ParGenLayout, FamilyPanelsFollowTheirChoices) {
  struct Case {
    std::function<void()> choose;
    Routine layout;
    PanelMember panel;
    int height;
  };
  auto wifi = [this](int type, bool secured, bool dhcp, bool ipAuto) {
    // The arguments are captured by value because the returned function runs long after the outer
    // call has ended; references to them would dangle.
    return [=, this] {
      select("CB_WiFi_Type", type);
      select("CB_WiFi_Secure_Type", secured ? 2 : 0);
      tick("CB_WiFi_En_DHCP", dhcp);
      tick("CB_WiFi_IP_Auto", ipAuto);
    };
  };
  // The two choices add up independently: the first adds 112 to the base of 292, the second 84,
  // and both together 196, which gives 488.
  auto mqtt = [this](bool will, bool connection) {
    return [=, this] {
      tick("CB_MQTT_WillFlag", will);
      tick("CB_MQTT_PublishTopicConnection", connection);
    };
  };
  // Enabling adds 56 to 65. Server authentication then adds 23 and client authentication 85, so
  // both give 121 + 23 + 85 = 229. With the first box off, the other two have no effect on the
  // height.
  auto tls = [this](bool enable, bool server, bool client) {
    return [=, this] {
      tick("CB_TLS_Enable", enable);
      tick("CB_TLS_En_Server_Auth", server);
      tick("CB_TLS_En_Client_Auth", client);
    };
  };
  // With version 3 on, the height is 291 at level 0 and each further level adds two rows, 56
  // pixels. With it off, the level does not matter.
  auto snmp = [this](bool v3, int level) {
    return [=, this] {
      tick("CB_SNMP_Agent_Version3", v3);
      select("CB_SNMP_Agent_SecurityLevel", level);
    };
  };
  // The order of the cases matters. The 67 after the 207 shows that a panel shrinks again, and the
  // last wireless case expects 206 because the case before it left that height. For wireless type
  // 0, security adds 28 to 347 and DHCP adds 84, together 459.
  const Case cases[] = {
      {[this] { select("CB_MBus_OnWire_Present", 1); }, &TFParGen::RePosition_Object_MBus, &TFParGen::CP_MBus,
       207},
      {[this] { select("CB_MBus_OnWire_Present", 0); }, &TFParGen::RePosition_Object_MBus, &TFParGen::CP_MBus,
       67},
      {[this] { select("CB_wMBus_Wireless_Present", 1); }, &TFParGen::RePosition_Object_wMBus,
       &TFParGen::CP_wMBus, 123},
      {[this] { tick("CB_TLS_Server_Enable", true); }, &TFParGen::RePosition_Object_TLS_Server,
       &TFParGen::CP_TLS_Server, 205},
      {mqtt(false, false), &TFParGen::RePosition_Object_MQTT, &TFParGen::CP_MQTT, 292},
      {mqtt(true, false), &TFParGen::RePosition_Object_MQTT, &TFParGen::CP_MQTT, 404},
      {mqtt(false, true), &TFParGen::RePosition_Object_MQTT, &TFParGen::CP_MQTT, 376},
      {mqtt(true, true), &TFParGen::RePosition_Object_MQTT, &TFParGen::CP_MQTT, 488},
      {tls(false, true, true), &TFParGen::RePosition_Object_TLS, &TFParGen::CP_TLS, 65},
      {tls(true, false, false), &TFParGen::RePosition_Object_TLS, &TFParGen::CP_TLS, 121},
      {tls(true, true, false), &TFParGen::RePosition_Object_TLS, &TFParGen::CP_TLS, 144},
      {tls(true, false, true), &TFParGen::RePosition_Object_TLS, &TFParGen::CP_TLS, 206},
      {tls(true, true, true), &TFParGen::RePosition_Object_TLS, &TFParGen::CP_TLS, 229},
      {wifi(0, false, false, false), &TFParGen::RePosition_Object_WiFi, &TFParGen::CP_WiFi, 347},
      {wifi(0, true, false, false), &TFParGen::RePosition_Object_WiFi, &TFParGen::CP_WiFi, 375},
      {wifi(0, false, true, false), &TFParGen::RePosition_Object_WiFi, &TFParGen::CP_WiFi, 431},
      {wifi(0, true, true, false), &TFParGen::RePosition_Object_WiFi, &TFParGen::CP_WiFi, 459},
      {wifi(1, true, true, false), &TFParGen::RePosition_Object_WiFi, &TFParGen::CP_WiFi, 290},
      {wifi(1, false, false, true), &TFParGen::RePosition_Object_WiFi, &TFParGen::CP_WiFi, 206},
      {wifi(2, true, true, false), &TFParGen::RePosition_Object_WiFi, &TFParGen::CP_WiFi,
       206},  // keeps the last
      {snmp(true, 0), &TFParGen::RePosition_Object_SNMP_Agent, &TFParGen::CP_SNMP_Agent, 291},
      {snmp(true, 1), &TFParGen::RePosition_Object_SNMP_Agent, &TFParGen::CP_SNMP_Agent, 347},
      {snmp(true, 2), &TFParGen::RePosition_Object_SNMP_Agent, &TFParGen::CP_SNMP_Agent, 403},
      {snmp(false, 2), &TFParGen::RePosition_Object_SNMP_Agent, &TFParGen::CP_SNMP_Agent, 232},
  };
  int i = 0;
  for (const Case& k : cases) {
    // The choice comes first, since the layout routine reads the state of the controls when it
    // runs.
    k.choose();
    (form.get()->*k.layout)();
    EXPECT_EQ((form.get()->*k.panel)->panelHeight(), k.height) << "case " << i;
    ++i;
  }
  EXPECT_TRUE(c("E_SNMP_Agent_Privacy")->isHidden());  // version 3 off hides them all
  EXPECT_TRUE(c("E_SNMP_Agent_User")->isHidden());

  // The first pair of brackets builds the function, the second runs it. This puts the panel back
  // to its smallest form before single rows are checked.
  mqtt(false, false)();
  form->RePosition_Object_MQTT();
  EXPECT_EQ(c("CB_MQTT_PublishTopicConnection")->y(), 180);
  EXPECT_EQ(c("L_MQTT_Username")->y(), 208);
  EXPECT_TRUE(c("E_MQTT_ASync_Send_Time")->isHidden());
  form->RePosition_Object_Ethernet();
  EXPECT_TRUE(c("E_Ethernet_TCP_Port")->isHidden());
  EXPECT_TRUE(c("E_Ethernet_UDP_Port")->isHidden());
  form->RePosition_Object_PROFINET();
  EXPECT_TRUE(c("E_PROFINET_Diagnostic")->isHidden());

  wifi(0, false, true, false)();
  form->RePosition_Object_WiFi();
  // Three kinds of control in one row have three heights: the check box at 124, the edit at 121
  // and the dot between octets at 125.
  EXPECT_EQ(c("CB_WiFi_En_DNS")->y(), 124);
  EXPECT_EQ(c("E_WiFi_DNS1")->y(), 121);
  EXPECT_EQ(c("L_WiFi_DNS_Dot1")->y(), 125);
  EXPECT_TRUE(c("CB_WiFi_IP_Auto")->isHidden());
  EXPECT_TRUE(c("E_WiFi_Password")->isHidden());
  EXPECT_EQ(c("L_WiFi_DHCP_First_IP")->y(), 264);
}

// The octet edits of every panel: a "." never enters them, every other key passes unchanged.
TEST_F(ParGenLayout, EveryOctetEditDropsTheDot) {
  int octets = 0;
  for (platform::Edit* e : form->findChildren<platform::Edit*>()) {
    // Edits without a key handler are left out; they are not counted as octets.
    if (!e->onKeyPress) continue;
    // The handler gets the key by reference and drops it by making it null, so a real key event is
    // not needed.
    QChar dot(u'.'), letter(u'a');
    e->onKeyPress(dot);
    e->onKeyPress(letter);
    // Counts edits that pass both tests. An edit that lets the dot through, or swallows the letter
    // as well, makes the total fall short.
    if (dot.isNull() && letter == u'a') ++octets;
  }
  EXPECT_EQ(octets, 212);
}

TEST_F(ParGenLayout, WheelOverALabelScrollsTheGroup) {
  // The window must really be shown, because the range of the scroll bar depends on the laid out
  // size of the group.
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  QScrollBar* bar = form->CPG->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  const int before = bar->value();
  const QPointF at(5, 5);
  // An angle of -120 is one notch of the wheel towards the user, which scrolls down and so raises
  // the value of the bar.
  QWheelEvent wheel(at, form->L_LoRa_DataRate->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(form->L_LoRa_DataRate, &wheel);
  EXPECT_GT(bar->value(), before);
  // A combo box would normally step to the next entry on this event. A user scrolling the page
  // must not change a setting by passing over it, so the starting band has to remain.
  QWheelEvent overCombo(at, form->CB_LoRa_RF_Band->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(form->CB_LoRa_RF_Band, &overCombo);
  EXPECT_EQ(form->CB_LoRa_RF_Band->currentText(), QStringLiteral("AS923"));
  form->hide();
}

// The width of 600 is refused while the height of 500 is taken: the page can be resized in one
// direction.
TEST_F(ParGenLayout, WidthStaysAt460) {
  form->resize(600, 500);
  EXPECT_EQ(form->width(), 460);
  EXPECT_EQ(form->height(), 500);
}

// Renders the page as a user sees it, for a look at the result.
TEST_F(ParGenLayout, RendersThePageToPng) {
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  // The pictures go next to the test program and stay there after the run. The test checks that
  // they can be saved and compares them with nothing.
  const QString folder = QCoreApplication::applicationDirPath();
  EXPECT_TRUE(form->grab().save(folder + QStringLiteral("/ParGen_52R23.png")));
  form->CB_LoRa_RF_Band->setCurrentIndex(5);
  form->CB_LoRa_Activation_Method->setCurrentIndex(1);
  // Brings the second panel to the top of the view, so the picture shows the rows changed just
  // above. The bar limits the value to its own range.
  form->CPG->verticalScrollBar()->setValue(form->CP_LoRa->y());
  EXPECT_TRUE(form->grab().save(folder + QStringLiteral("/ParGen_52R23_US915_OTAA.png")));
  form->hide();
}

}  // namespace
