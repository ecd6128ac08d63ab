// The main road of the build: a new project, the general parameters, the LoRaWAN and Modbus TCP
// rules entered on their pages and saved, then "Update Device UDP" with the echo to 127.0.0.1
// and a stand-in for the update tool. The images must match the expected files byte for byte.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "Icmp.h"
#include "ProgramRun.h"
#include "RulePageTesting.h"
#include "UBoot.h"
#include "UComon.h"
#include "ULoRa_Set_Access.h"
#include "UModbus_TCP_Master_Set_Access.h"
#include "UNew_Project.h"
#include "UParGen.h"
#include "XmlFile.h"

namespace {

// Pairs the two lists by position. The octet iterator moves on once per edit and is not compared
// with its end, so the second list must be at least as long as the first.
void setOctets(std::initializer_list<platform::Edit*> edits, std::initializer_list<const char*> octets) {
  auto octet = octets.begin();
  for (platform::Edit* edit : edits) edit->setText(QString::fromLatin1(*octet++));
}

// Fills the general page and presses OK. The LoRaWAN page shown later takes its payload size and
// FPort mode from what is saved here. An ASSERT in a void helper leaves only the helper, so if the
// payload check fails, OK is not clicked and the test body carries on.
void generalParameters(TFParGen& p) {
  p.E_EthConn_Device_Name->setText("Plant-1");
  // A click flips the box instead of setting a given state, so the outcome depends on how a new
  // project starts out. The same goes for the other boxes clicked below.
  p.CB_EthConn_Enable_DNS->click();
  setOctets(
      {p.E_EthConn_Pri_DNS_IP1, p.E_EthConn_Pri_DNS_IP2, p.E_EthConn_Pri_DNS_IP3, p.E_EthConn_Pri_DNS_IP4},
      {"1", "1", "1", "1"});
  setOctets(
      {p.E_EthConn_Sec_DNS_IP1, p.E_EthConn_Sec_DNS_IP2, p.E_EthConn_Sec_DNS_IP3, p.E_EthConn_Sec_DNS_IP4},
      {"9", "9", "9", "9"});
  p.CB_LoRa_RF_Band->setCurrentText("US915");
  p.CB_LoRa_FrequencySubBand->setCurrentText("2");
  p.CB_LoRa_Network_Type->setCurrentText("Public");
  p.CB_LoRa_Adaptive_DataRate->click();
  // The text must match the list entry exactly, tab included: a Qt combo box that is not editable
  // ignores a text it does not hold and keeps its former choice.
  p.CB_LoRa_DataRate->setCurrentText("3  -\tLoRa: SF7/125kHz 5470 [bit/s]");
  p.CB_LoRa_Transmission_Type->setCurrentText("Confirmed");
  p.CB_LoRa_Activation_Method->setCurrentText("Activation by Personalization [ABP]");
  p.E_LoRa_Device_Address->setText("26011BDA");
  p.E_LoRa_JoinEUI->setText("70B3D57ED0001234");
  p.E_LoRa_Network_Session_Key->setText("2B7E151628AED2A6ABF7158809CF4F3C");
  p.E_LoRa_Application_Session_Key->setText("000102030405060708090A0B0C0D0E0F");
  // With the variable mode every rule has its own FPort. loRaWANRules asserts this mode before it
  // enters ports such as 10 and 223.
  p.CB_LoRa_FPort->setCurrentText("Variable");
  p.E_LoRa_LNCHECK->setText("10");
  setOctets(
      {p.E_ModbusTCPMaster_IP1, p.E_ModbusTCPMaster_IP2, p.E_ModbusTCPMaster_IP3, p.E_ModbusTCPMaster_IP4},
      {"192", "168", "1", "50"});
  p.CB_ModbusTCPMaster_En_GAT->click();
  setOctets({p.E_ModbusTCPMaster_GAT1, p.E_ModbusTCPMaster_GAT2, p.E_ModbusTCPMaster_GAT3,
             p.E_ModbusTCPMaster_GAT4},
            {"192", "168", "1", "1"});
  p.E_ModbusTCPMaster_TimeOut->setText("2000");
  p.E_ModbusTCPMaster_CyclicDelay->setText("250");
  // No line here types the payload size; the page supplies it. A rule may carry at most that size
  // less 2 bytes, so 242 permits 240, which is the NumByte of the third uplink rule.
  ASSERT_EQ(p.E_LoRa_Payload_Size->text(), "242");
  p.Btn_OK->click();
}

// Enters the rules in consecutive rows, because saving ends at the first row whose StartByte is
// empty.
void loRaWANRules(TFLoRa_Set_Access& p) {
  // The mode comes from the saved general parameters, so a failure here points at the step before
  // and not at this page.
  ASSERT_FALSE(p.FPortFixed);
  setRow(p.ACG_LoRa_Uplink, 1,
         {{"Enable", "Y"},
          {"StartByte", "0"},
          {"NumByte", "20"},
          {"OnChange", "Y"},
          {"OnCMD", "N"},
          {"OnTimer", "Y"},
          {"Time", "600"},
          {"FPort", "10"},
          {"Mnemonic", "Meter data"}});
  // Every number in this row is out of range (StartByte above 1536, NumByte above 240, Time below
  // 30, FPort below 1), yet OK must accept it because a rule that is not enabled is not checked.
  setRow(p.ACG_LoRa_Uplink, 2,
         {{"Enable", "N"},
          {"StartByte", "5000"},
          {"NumByte", "999"},
          {"OnChange", "Y"},
          {"OnCMD", "Y"},
          {"OnTimer", "Y"},
          {"Time", "1"},
          {"FPort", "0"},
          {"Mnemonic", "Not sent"}});
  // Sits on two upper limits at once: 240 bytes for a payload of 242, and FPort 223. The empty
  // Time passes because OnTimer is N.
  setRow(p.ACG_LoRa_Uplink, 3,
         {{"Enable", "Y"},
          {"StartByte", "40"},
          {"NumByte", "240"},
          {"OnChange", "N"},
          {"OnCMD", "Y"},
          {"OnTimer", "N"},
          {"Time", ""},
          {"FPort", "223"},
          {"Mnemonic", "On command"}});
  setRow(
      p.ACG_LoRa_Downlink, 1,
      {{"Enable", "Y"}, {"StartByte", "1000"}, {"NumByte", "8"}, {"FPort", "5"}, {"Mnemonic", "Set points"}});
  setRow(p.ACG_LoRa_Downlink, 2,
         {{"Enable", "Y"}, {"StartByte", "1100"}, {"NumByte", "2"}, {"FPort", "6"}, {"Mnemonic", "Reset"}});
  p.Btn_OK->click();
}

void modbusTcpRules(TFModbus_TCP_Master_Set_Access& p) {
  setRow(p.ACG_Modbus_Read, 1,
         {{"Enable", "Y"},
          {"IP_Address", "192.168.1.125"},
          {"Port", "502"},
          {"Slave_ID", "1"},
          {"Type", "Holding Register"},
          {"Address", "0"},
          {"NPoint", "10"},
          {"PollTime", "1000"},
          {"MaxError", "0"},
          {"Position", "0"},
          {"Bit", "0"},
          {"Swap", "N"},
          {"SwapWord", "Y"}});
  // Differs from the first read in type, port and slave, and its 12 points start at Bit 4, so
  // neither the start nor the count falls on a multiple of eight.
  setRow(p.ACG_Modbus_Read, 2,
         {{"Enable", "Y"},
          {"IP_Address", "192.168.1.126"},
          {"Port", "1502"},
          {"Slave_ID", "17"},
          {"Type", "Coil Status"},
          {"Address", "100"},
          {"NPoint", "12"},
          {"PollTime", "500"},
          {"MaxError", "3"},
          {"Position", "20"},
          {"Bit", "4"},
          {"Swap", "N"},
          {"SwapWord", "N"}});
  // Bit stays empty for a register, and PollTime 0 goes with OnChange; the page has to accept
  // both.
  setRow(p.ACG_Modbus_Write, 1,
         {{"Enable", "Y"},
          {"IP_Address", "192.168.1.125"},
          {"Port", "502"},
          {"Slave_ID", "1"},
          {"Type", "Holding Register"},
          {"Address", "200"},
          {"NPoint", "1"},
          {"PollTime", "0"},
          {"OnChange", "Y"},
          {"OnCMD", "N"},
          {"MaxError", "0"},
          {"Position", "0"},
          {"Bit", ""},
          {"Swap", "Y"},
          {"SwapWord", "N"}});
  setRow(p.ACG_Modbus_Write, 2,
         {{"Enable", "Y"},
          {"IP_Address", "10.0.0.7"},
          {"Port", "502"},
          {"Slave_ID", "2"},
          {"Type", "Coil Status"},
          {"Address", "5"},
          {"NPoint", "8"},
          {"PollTime", "1000"},
          {"OnChange", "N"},
          {"OnCMD", "Y"},
          {"MaxError", "10"},
          {"Position", "2"},
          {"Bit", "0"},
          {"Swap", "N"},
          {"SwapWord", "N"}});
  // A disabled row with "x" in its number cells. The page must still close with Ok, which the test
  // body checks through modalResult.
  setRow(p.ACG_Modbus_Write, 3,
         {{"Enable", "N"},
          {"IP_Address", "10.0.0.8"},
          {"Port", "x"},
          {"Slave_ID", "x"},
          {"Type", "Coil Status"},
          {"Address", "x"},
          {"NPoint", "x"},
          {"PollTime", "x"},
          {"OnChange", "N"},
          {"OnCMD", "N"},
          {"MaxError", "x"},
          {"Position", "x"}});
  p.Btn_OK->click();
}

// Takes the named element from each child of the parent, in document order. A child without that
// element adds nothing, so its absence shows up as a shorter list.
QStringList texts(const platform::XmlNode& parent, QStringView element) {
  QStringList result;
  for (const platform::XmlNode* child : parent.elements())
    if (const platform::XmlNode* e = child->child(element)) result << e->text();
  return result;
}

TEST(WholeRoad, NewProjectPagesAndUpdateDeviceGiveTheExpectedImages) {
  // The update dialog sends a real echo later on. A plain time-out leaves lastError empty and the
  // test continues; only an echo that could not be sent skips it.
  if (!platform::icmpEcho().echo(QHostAddress::LocalHost, 400, "data") &&
      !platform::icmpEcho().lastError().isEmpty())
    GTEST_SKIP() << "no ICMP echo here: " << platform::icmpEcho().lastError().toStdString();

  ProgramRun run;
  TFVeltanoreFirmWare& w = run.start();
  const QString tool = run.path("Ethernet_Update.exe");
  ASSERT_TRUE(QFile::copy(testProgramPath("FakeEthernetUpdate"), tool));
  QFile::setPermissions(tool, QFile::permissions(tool) | QFile::ExeOwner);

  // Plays one page. The user function has to be set before the click that opens the form, and it
  // is cleared afterwards so that a later form is not handled by the user of an earlier step.
  const auto step = [&](QPushButton* button, const std::function<void(platform::Form&)>& user) {
    run.user = user;
    w.Btn_Click(button);
    run.user = nullptr;
  };
  step(w.Btn_New, [&](platform::Form&) {
    auto& dialog = run.form<TFNew_Project>(FormId::FNew_Project);
    dialog.E_New_Proj->setText("Plant");
    dialog.Btn_OK->click();
  });
  ASSERT_EQ(Project_Dir, run.path("PROJECTS/Plant"));
  // The general page goes first because the LoRaWAN page reads its results when it is shown.
  step(w.pageButton(FormId::FParGen),
       [&](platform::Form&) { generalParameters(run.form<TFParGen>(FormId::FParGen)); });
  step(w.pageButton(FormId::FLoRa_Set_Access),
       [&](platform::Form&) { loRaWANRules(run.form<TFLoRa_Set_Access>(FormId::FLoRa_Set_Access)); });
  step(w.pageButton(FormId::FModbus_TCP_Master_Set_Access), [&](platform::Form&) {
    modbusTcpRules(run.form<TFModbus_TCP_Master_Set_Access>(FormId::FModbus_TCP_Master_Set_Access));
  });
  // Catches a page that refused its input or a helper that stopped at an ASSERT before pressing
  // OK.
  for (FormId page : {FormId::FParGen, FormId::FLoRa_Set_Access, FormId::FModbus_TCP_Master_Set_Access})
    EXPECT_EQ(run.form<platform::Form>(page).modalResult(), platform::ModalResult::Ok) << int(page);

  // Update leaves the dialog open, so Cancel is needed to close it and let the step end.
  step(w.Btn_CreateBin, [&](platform::Form&) {
    auto& boot = run.form<TFBoot>(FormId::FBoot);
    boot.E_IP1->setText("127");
    boot.E_IP2->setText("0");
    boot.E_IP3->setText("0");
    boot.E_IP4->setText("1");
    boot.Btn_Update->click();
    boot.Btn_Cancel->click();
  });

  EXPECT_EQ(readFileBytes(Project_Dir + "/bin/bank1.bin"),
            readFileBytes(testDataPath("WholeRoad_bank1.bin")));
  EXPECT_EQ(readFileBytes(Project_Dir + "/bin/bank2.bin"),
            readFileBytes(testDataPath("WholeRoad_bank2.bin")));

  const QString parameters = run.path("Ethernet_Update.xml");
  EXPECT_EQ(readFileBytes(run.path("Ethernet_Update.recorded.xml")), readFileBytes(parameters))
      << "the tool ran and found the parameter file";
  const platform::XmlReadResult read = platform::readXmlFile(parameters);
  // Must be fatal, since the next line dereferences the document.
  ASSERT_TRUE(read.document) << read.error.toStdString();
  const platform::XmlNode& root = *read.document->root();
  EXPECT_EQ(root.name, "Ethernet_Update");
  EXPECT_EQ(root.child(u"IP_Address_Dev")->text(), "127.0.0.1");
  // The three lists are parallel: firmware, bank1, bank2. Only the last operation has 1 in
  // Ope_GoToApp_After, so the device is sent to the application after all files and not in
  // between.
  const platform::XmlNode& operations = *root.child(u"Operations");
  EXPECT_EQ(texts(operations, u"Ope_FileName"),
            QStringList({QDir::toNativeSeparators(run.path("MASTER/Sim52R23.sim")),
                         QDir::toNativeSeparators(Project_Dir + "/bin/bank1.bin"),
                         QDir::toNativeSeparators(Project_Dir + "/bin/bank2.bin")}));
  EXPECT_EQ(texts(operations, u"Ope_Start_Address"), QStringList({"0x8000", "0x07000", "0x80000"}));
  EXPECT_EQ(texts(operations, u"Ope_Read_Back"), QStringList({"1", "1", "1"}));
  EXPECT_EQ(texts(operations, u"Ope_GoToApp_After"), QStringList({"0", "0", "1"}));
  EXPECT_EQ(Last_IP_Address, "127.0.0.1");
}

}  // namespace
