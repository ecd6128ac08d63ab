// The update dialog: address entry, the echo check, the update tool's parameter file and the
// start of the tool.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <deque>

#include "Clock.h"
#include "ConfigForms.h"
#include "Icmp.h"
#include "Paths.h"
#include "TestSupport.h"
#include "UBoot.h"
#include "UComon.h"
#include "ULanguage.h"
#include "XmlFile.h"

namespace {

using platform::MsgKind;

// An echo that answers from a script; an unanswered echo takes its whole time-out on the clock.
class ScriptedEcho : public platform::IcmpEcho {
 public:
  // Installs itself for the whole process and keeps the echo it replaced, which the destructor
  // puts back. Instances must therefore be destroyed in the reverse order of their creation.
  ScriptedEcho() : previous_(platform::setIcmpEcho(this)) {}
  ~ScriptedEcho() override { platform::setIcmpEcho(previous_); }

  // Each call is counted and its arguments kept before the outcome is decided, so a refused echo
  // counts in sent too. The data is copied because the view need not outlive the call.
  bool echo(const QHostAddress& host, int timeoutMs, QByteArrayView data) override {
    ++sent;
    lastHost = host;
    lastData = data.toByteArray();
    if (!error.isEmpty()) return false;  // nothing was sent
    // Script entries are used up first, one per call; once they run out, otherwise gives every
    // further answer.
    bool answered = otherwise;
    if (!script.empty()) {
      answered = script.front();
      script.pop_front();
    }
    // The wait goes through platform::clock(), so under a ScopedManualClock the time-out passes on
    // the clock without a real delay.
    if (!answered) platform::clock().sleepMs(timeoutMs);
    return answered;
  }
  // A text here is what tells an echo that could not be sent from one that got no answer, as
  // echo() returns false for both.
  QString lastError() const override { return error; }

  std::deque<bool> script;
  bool otherwise = false;
  QString error;
  int sent = 0;
  QHostAddress lastHost;
  QByteArray lastData;

 private:
  // Borrowed, not owned: it is handed back to setIcmpEcho and never deleted here.
  platform::IcmpEcho* previous_;
};

// Every element of a document as "path=text", or "path" for an element holding elements.
QStringList flatten(const platform::XmlNode& node, const QString& parent = {}) {
  // The root has no parent path and so starts with its bare name; deeper elements are joined with
  // a slash, as in "Ethernet_Update/Protections/Protection".
  const QString path = parent.isEmpty() ? node.name : parent + u'/' + node.name;
  const std::vector<const platform::XmlNode*> children = node.elements();
  // An element with neither children nor text yields "path=", which is how the empty
  // Ope_IP_Address appears in the expected lines.
  if (children.empty()) return {path + u'=' + node.text()};
  // The parent's own line precedes those of its children, so comparing two lists also compares the
  // order and nesting of the elements.
  QStringList lines{path};
  for (const platform::XmlNode* child : children) lines += flatten(*child, path);
  return lines;
}

// Builds the lines flatten() gives for one Operation element. The arguments are the values that
// differ between files or options; the rest is the same for every operation. The order of the
// lines counts, because the lists are compared as a whole.
QStringList operation(const QString& file, const char* start, const char* bankType, const char* readBack,
                      const char* writeCss, const char* writeInternalData, const char* goToAppAfter) {
  const QString op = QStringLiteral("Ethernet_Update/Operations/Operation");
  return {op,
          op + "/Ope_Protection_Enabled=",
          op + "/Ope_GoToBoot_Before=0",
          op + "/Ope_GoToApp_Before=0",
          op + "/Ope_IP_Address=",
          op + "/Ope_Port=2008",
          op + "/Ope_Port_Sec=2007",
          op + "/Ope_Erase_Memory=0",
          op + "/Ope_FileName=" + QDir::toNativeSeparators(file),
          op + "/Ope_Start_Address=" + start,
          op + "/Ope_Memory_Type=0",
          op + "/Ope_Bank_Type=" + bankType,
          op + "/Ope_Read_Back=" + readBack,
          op + "/Ope_Write_CSS=" + writeCss,
          op + "/Ope_Address_CSS=0x07A00",
          op + "/Ope_Command_CSS=0x02",
          op + "/Ope_Write_Internal_Data=" + writeInternalData,
          op + "/Ope_WID_Address=0x07810",
          op + "/Ope_WID_Command=0x02",
          op + "/Ope_WID_Data=0x00, 0x00, 0x00, 0x01",
          op + "/Ope_GoToApp_After=" + goToAppAfter};
}

// Gives each test a temporary program folder and a dialog in Ethernet mode. The dialog works on
// global paths and remembered choices, so SetUp assigns all of them anew and no test depends on
// what the one before it left behind.
class UpdateDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    Set_Default_Texts(registeredTexts(kConfigForms));
    Load_Text_Table();
    Exe_Dir = base_.path();
    Master_Dir = base_.file("MASTER");
    Project_Dir = base_.file("PROJECTS/Plant");
    Last_IP_Address = QStringLiteral("192.168.2.205");
    Last_Update_Option = 0;
    Update_Read_Back = true;
    // 1 selects the Ethernet form and 0 the serial one; it must be set before FormShow, which
    // picks the panels and texts by it.
    boot_.Form_Type = 1;
  }
  // The path globals outlive the fixture and would otherwise still name this test's folder.
  void TearDown() override {
    Exe_Dir.clear();
    Master_Dir.clear();
    Project_Dir.clear();
  }

  void setAddress(const QString& a, const QString& b, const QString& c, const QString& d) {
    boot_.E_IP1->setText(a);
    boot_.E_IP2->setText(b);
    boot_.E_IP3->setText(c);
    boot_.E_IP4->setText(d);
  }
  QString parameterFile() const { return base_.file("Ethernet_Update.xml"); }
  // Returns a value, so a fatal ASSERT cannot be used here; it records the failure and returns an
  // empty list, which then fails the caller's comparison as well.
  QStringList parameterLines() const {
    const platform::XmlReadResult read = platform::readXmlFile(parameterFile());
    EXPECT_TRUE(read.document) << read.error.toStdString();
    if (!read.document) return {};
    // The rule page files end with a version comment after the root. This file must not, so the
    // root has to be its sole node.
    EXPECT_EQ(read.document->nodes.size(), 1u) << "only the root, no comment";
    return flatten(*read.document->root());
  }
  // Without this call the folder holds no tool, and a start fails; one test relies on that.
  void installFakeTool() {
    const QString tool = base_.file("Ethernet_Update.exe");
    ASSERT_TRUE(QFile::copy(testProgramPath("FakeEthernetUpdate"), tool));
    QFile::setPermissions(tool, QFile::permissions(tool) | QFile::ExeOwner);
  }
  QString recordedByTool() const { return base_.file("Ethernet_Update.recorded.xml"); }

  // Declared before the dialog, so the folder is destroyed after it.
  TempBaseDir base_;
  TFBoot boot_;
};

TEST_F(UpdateDialog, ShowingAppliesTextsLayoutAndTheRememberedChoices) {
  // Blanks around the octets of the remembered address are dropped when it is shown, unlike those
  // typed into the edits, which Update refuses.
  Last_IP_Address = QStringLiteral(" 10 . 1.2.3 ");
  Last_Update_Option = 2;
  Update_Read_Back = false;
  // Changed after the dialog was constructed, so the new title can only come from FormShow.
  Text_Table[1002] = QStringLiteral("Aggiorna");
  boot_.FormShow();
  EXPECT_EQ(boot_.windowTitle(), "Aggiorna") << "texts are applied at each showing";
  EXPECT_EQ(boot_.L_SW_Code->text(), "SW52R23");
  EXPECT_EQ(boot_.L_SW_Desc->text(), "Update Device Using the Ethernet Port");
  EXPECT_EQ(boot_.ipAddressText(), "10.1.2.3");
  EXPECT_EQ(boot_.CB_Update_Options->count(), 3);
  EXPECT_EQ(boot_.CB_Update_Options->itemText(0), "Firmware + Configuration");
  EXPECT_EQ(boot_.CB_Update_Options->currentIndex(), 2);
  EXPECT_FALSE(boot_.CB_Update_Option_Read_Back->isChecked());
  EXPECT_EQ(boot_.findAllDevices->text(), "Find all Veltanor Devices");
  EXPECT_EQ(boot_.findAllDevices->toolTip(), "Enable or disable the option to find all Veltanor Devices");
  EXPECT_EQ(boot_.E_IP4->toolTip(), "Insert fourth byte of IP Address");
  EXPECT_EQ(boot_.width(), 449);
  // The height is the sum of the four visible panels; the hidden search and serial panels must not
  // add to it.
  EXPECT_EQ(boot_.height(), boot_.P_Title->height() + boot_.P_IP_Address->height() +
                                boot_.P_Options->height() + boot_.P_Button->height());
  EXPECT_FALSE(boot_.P_IP_Address->isHidden());
  EXPECT_FALSE(boot_.P_Options->isHidden());
  EXPECT_TRUE(boot_.P_Eth_Search->isHidden());
  EXPECT_TRUE(boot_.P_Serial->isHidden());
}

TEST_F(UpdateDialog, AnAddressThatParseIpTextRefusesLeavesTheEdits) {
  Last_IP_Address = QStringLiteral("192.168.1.300");
  boot_.FormShow();
  EXPECT_EQ(boot_.ipAddressText(), "0.0.0.0");
  Last_IP_Address = QStringLiteral("10.0.0.1");
  boot_.FormShow();
  Last_IP_Address = QStringLiteral("1.2.3");
  boot_.FormShow();
  EXPECT_EQ(boot_.ipAddressText(), "10.0.0.1");
}

TEST_F(UpdateDialog, DotMovesToTheNextOctetAndIsNeverTyped) {
  boot_.FormShow();
  boot_.show();
  // Key clicks go to the focus widget, which exists only once the window is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&boot_));
  boot_.E_IP1->setFocus(Qt::TabFocusReason);
  // With the old octet selected, the first digit typed replaces it instead of being added to it.
  boot_.E_IP1->selectAll();
  // The focus widget is asked for again at each key because a dot moves the focus. Three dots lead
  // from the first edit to the fourth, and the closing one has nowhere to go. The remembered
  // address ends in 2.205, so the result 0.7 also shows that the old octets are replaced on
  // arrival.
  for (const QChar c : QStringLiteral("192.168.0.7."))
    QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
  EXPECT_EQ(boot_.ipAddressText(), "192.168.0.7");
  EXPECT_EQ(QApplication::focusWidget(), boot_.E_IP4) << "a dot in the last octet is dropped";
  boot_.hide();
}

TEST_F(UpdateDialog, AnAddressThatIsNotAStrictIpv4LiteralIsNeverPinged) {
  MessageRecorder messages;
  ScriptedEcho echo;
  // The device would answer, so only the address check can keep the echo from being sent.
  echo.otherwise = true;
  // Covers letters, a value above 255, a leading zero, blanks before and after, an empty octet, a
  // sign, a dot inside an octet and a hexadecimal number.
  const QStringList octets[] = {{"abc", "0", "0", "1"}, {"256", "0", "0", "1"}, {"01", "0", "0", "1"},
                                {" 1", "0", "0", "1"},  {"1", "0", "0", "1 "},  {"", "0", "0", "1"},
                                {"+1", "0", "0", "1"},  {"1", "0.0", "0", "1"}, {"0x7f", "0", "0", "1"}};
  for (const QStringList& o : octets) {
    boot_.FormShow();
    setAddress(o[0], o[1], o[2], o[3]);
    boot_.Btn_UpdateClick();
    EXPECT_EQ(messages.onlyText(), "Error!!! Check the Ip Address") << o.join('|').toStdString();
    EXPECT_EQ(messages.messages().back().kind, MsgKind::Error);
    messages.clear();
  }
  EXPECT_EQ(echo.sent, 0);
  EXPECT_FALSE(QFile::exists(parameterFile()));
}

TEST_F(UpdateDialog, ADeviceThatNeverAnswersIsNotFoundAfterFiveSeconds) {
  platform::ScopedManualClock clock;
  MessageRecorder messages;
  ScriptedEcho echo;
  boot_.FormShow();
  setAddress("10", "0", "0", "9");
  boot_.Btn_UpdateClick();
  EXPECT_EQ(messages.onlyText(), "Device Not Found!");
  EXPECT_EQ(messages.messages().back().kind, MsgKind::Warning);
  // A round takes 400 + 10 = 410 ms. After 12 rounds 4920 ms have passed, which is not yet more
  // than 5000, so a thirteenth follows and ends the check at 5330 ms.
  EXPECT_EQ(echo.sent, 13) << "echoes of 400 ms and a pause of 10 ms until more than 5000 ms have passed";
  EXPECT_EQ(clock.nowMs(), 13 * 410);
  EXPECT_EQ(echo.lastHost, QHostAddress("10.0.0.9"));
  EXPECT_EQ(echo.lastData,
            "12345678901234567890123456789012345678901234567890123456789012345678901234567890123456789");
  // 2 stands for a device that did not answer, while 0 is left when the echo could not be sent;
  // the two cases lead to different messages.
  EXPECT_EQ(boot_.ping_res, 2);
  EXPECT_EQ(Last_IP_Address, "192.168.2.205") << "nothing is remembered";
  EXPECT_FALSE(QFile::exists(parameterFile()));
}

TEST_F(UpdateDialog, TheLastEchoDecides) {
  platform::ScopedManualClock clock;
  ScriptedEcho echo;
  boot_.FormShow();
  setAddress("127", "0", "0", "1");

  // One answer is not enough, and with every later echo unanswered the check runs out of time and
  // fails.
  echo.script = {true};  // then silent until 5 s
  EXPECT_FALSE(boot_.Send_Ping());
  EXPECT_EQ(boot_.ping_res, 2);

  echo.sent = 0;
  // The two answers need not follow each other: the third and the fifth echo complete the pair.
  // The three silent ones cost 1230 ms and the answered ones 20 ms, well within the limit.
  echo.script = {false, false, true, false, true};
  EXPECT_TRUE(boot_.Send_Ping());
  EXPECT_EQ(echo.sent, 5) << "two answered echoes end the check";

  echo.sent = 0;
  echo.script = {true, true};
  // The checks above have already moved the clock, so only the difference can be compared.
  const qint64 before = clock.nowMs();
  EXPECT_TRUE(boot_.Send_Ping());
  EXPECT_EQ(echo.sent, 2);
  EXPECT_EQ(clock.nowMs(), before + 2 * 10) << "a pause after each echo, no waiting for the 5 s";
}

// Such a failure ends in the same message as a malformed address, not in "Device Not Found!".
TEST_F(UpdateDialog, AnEchoThatCannotBeSentIsAnError) {
  MessageRecorder messages;
  ScriptedEcho echo;
  echo.error = QStringLiteral("Operation not permitted");
  boot_.FormShow();
  boot_.Btn_UpdateClick();
  EXPECT_EQ(messages.onlyText(), "Error!!! Check the Ip Address");
  EXPECT_EQ(boot_.ping_res, 0);
}

TEST_F(UpdateDialog, RealEchoToLoopbackIsAnswered) {
  boot_.FormShow();
  setAddress("127", "0", "0", "1");
  const bool answered = boot_.Send_Ping();
  // Skips only when the system refused to send. A loopback that stays silent gives ping_res 2 and
  // fails the test.
  if (!answered && boot_.ping_res == 0) GTEST_SKIP() << platform::icmpEcho().lastError().toStdString();
  EXPECT_TRUE(answered);
}

// Calls the file writer directly, so neither an echo nor a tool is involved. The operations follow
// from the option: 0 lists firmware and both banks, 1 the firmware alone, 2 the banks alone.
TEST_F(UpdateDialog, ParameterFileListsTheFilesOfEachOption) {
  const QString firmware = Master_Dir + "/Sim52R23.sim";
  const QString bank1 = Project_Dir + "/bin/bank1.bin";
  const QString bank2 = Project_Dir + "/bin/bank2.bin";
  const QStringList head = {"Ethernet_Update",
                            "Ethernet_Update/Version=1000",
                            "Ethernet_Update/Title=Veltanor - SW52R23 Ethernet Update",
                            "Ethernet_Update/IP_Address_Dev=10.0.0.9",
                            "Ethernet_Update/Application_Port=10000",
                            "Ethernet_Update/Boot_Port=2008",
                            "Ethernet_Update/Boot_Port_Sec=2007",
                            "Ethernet_Update/Address_Protection=0x07800",
                            "Ethernet_Update/Protections",
                            "Ethernet_Update/Protections/Protection=0x408",
                            "Ethernet_Update/Operations"};
  struct Case {
    int option;
    bool readBack;
    QStringList operations;
  };
  // Some flags belong to the file and one to the position: the firmware has Ope_Write_CSS 1, bank1
  // has Ope_Write_Internal_Data 1, and whichever operation comes last has Ope_GoToApp_After 1.
  // Thus the firmware ends with 0 in option 0 but with 1 in option 1.
  const Case cases[] = {
      {0, true,
       operation(firmware, "0x8000", "1", "1", "1", "0", "0") +
           operation(bank1, "0x07000", "2", "1", "0", "1", "0") +
           operation(bank2, "0x80000", "2", "1", "0", "0", "1")},
      {1, false, operation(firmware, "0x8000", "1", "0", "1", "0", "1")},
      {2, true,
       operation(bank1, "0x07000", "2", "1", "0", "1", "0") +
           operation(bank2, "0x80000", "2", "1", "0", "0", "1")},
  };
  for (const Case& c : cases) {
    boot_.FormShow();
    setAddress("10", "0", "0", "9");
    boot_.CB_Update_Options->setCurrentIndex(c.option);
    boot_.CB_Update_Option_Read_Back->setChecked(c.readBack);
    // The function returns false on success.
    ASSERT_FALSE(boot_.Compile_XML_Parameter_New_Boot());
    EXPECT_EQ(parameterLines(), head + c.operations) << "option " << c.option;
  }
  // Laid out as the page files are: the root on the first line, two blanks per level.
  EXPECT_TRUE(readFileBytes(parameterFile()).startsWith("<Ethernet_Update>\n  <Version>1000</Version>\n"));
  EXPECT_TRUE(readFileBytes(parameterFile()).contains("\n    <Protection>0x408</Protection>\n"));
}

// The whole good path: two answered echoes, the parameter file, the tool, and then the choices
// stored in the globals, from which the second FormShow fills the dialog again.
TEST_F(UpdateDialog, SuccessfulCheckWritesTheFileRunsTheToolAndRemembersTheChoices) {
  installFakeTool();
  ScriptedEcho echo;
  echo.otherwise = true;
  boot_.FormShow();
  setAddress("10", "0", "0", "9");
  boot_.CB_Update_Options->setCurrentIndex(1);
  boot_.CB_Update_Option_Read_Back->setChecked(false);
  boot_.Btn_UpdateClick();
  EXPECT_EQ(boot_.modalResult(), platform::ModalResult::None) << "the dialog stays open";
  EXPECT_EQ(readFileBytes(recordedByTool()), readFileBytes(parameterFile()))
      << "the tool ran after the file was written";
  EXPECT_EQ(Last_IP_Address, "10.0.0.9");
  EXPECT_EQ(Last_Update_Option, 1);
  EXPECT_FALSE(Update_Read_Back);

  boot_.FormShow();
  EXPECT_EQ(boot_.ipAddressText(), "10.0.0.9");
  EXPECT_EQ(boot_.CB_Update_Options->currentIndex(), 1);
  EXPECT_FALSE(boot_.CB_Update_Option_Read_Back->isChecked());

  boot_.Btn_Cancel->click();
  EXPECT_EQ(boot_.modalResult(), platform::ModalResult::Cancel);
}

TEST_F(UpdateDialog, AToolThatCannotBeStartedIsReported) {
  MessageRecorder messages;
  ScriptedEcho echo;
  echo.otherwise = true;
  boot_.FormShow();
  setAddress("10", "0", "0", "9");
  boot_.Btn_UpdateClick();
  ASSERT_EQ(messages.messages().size(), 1u);
  // Only the start of the message is compared, since the reason that may follow depends on the
  // system.
  EXPECT_TRUE(messages.onlyText().startsWith("Error!!! Cannot start the program " +
                                             QDir::toNativeSeparators(base_.file("Ethernet_Update.exe"))))
      << messages.onlyText().toStdString();
  // The file is written before the tool is started, so it remains after a failed start.
  EXPECT_TRUE(QFile::exists(parameterFile()));
}

TEST_F(UpdateDialog, AParameterFileThatCannotBeWrittenStopsBeforeTheTool) {
  // The tool is present on purpose: a record that does not exist then means it was not started,
  // not that it could not be found.
  installFakeTool();
  MessageRecorder messages;
  ScriptedEcho echo;
  echo.otherwise = true;
  ASSERT_TRUE(QDir(base_.path()).mkdir("Ethernet_Update.xml"));  // a folder in the file's place
  boot_.FormShow();
  setAddress("10", "0", "0", "9");
  boot_.Btn_UpdateClick();
  EXPECT_TRUE(messages.onlyText().startsWith("Error!!! Cannot write the file " +
                                             QDir::toNativeSeparators(parameterFile()) + "\n"))
      << messages.onlyText().toStdString();
  EXPECT_FALSE(QFile::exists(recordedByTool()));
}

// In serial mode Update stores the option and stops there, without an echo or a parameter file.
TEST_F(UpdateDialog, SerialModeOnlyStoresTheChoices) {
  ScriptedEcho echo;
  boot_.Form_Type = 0;
  boot_.FormShow();
  EXPECT_EQ(boot_.windowTitle(), "Update Device by Serial");
  EXPECT_EQ(boot_.L_SW_Desc->text(), "Update Device Using the Serial Port");
  EXPECT_FALSE(boot_.P_Serial->isHidden());
  EXPECT_TRUE(boot_.P_IP_Address->isHidden());
  boot_.CB_Update_Options->setCurrentIndex(2);
  boot_.Btn_UpdateClick();
  EXPECT_EQ(Last_Update_Option, 2);
  EXPECT_EQ(echo.sent, 0);
  EXPECT_FALSE(QFile::exists(parameterFile()));
}

}  // namespace
