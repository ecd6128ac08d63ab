// The Scan & Decode window against the converter simulator on loopback, on the simulated clock.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTreeView>
#include <thread>

#include "ConverterSimulator.h"
#include "MBus_Network.h"
#include "MeteringForms.h"
#include "RulePageTesting.h"
#include "UComon.h"
#include "UInsertKeyWireless.h"
#include "UModbusStartAdd_SD.h"
#include "UScanDecode.h"
#include "UScanModbusStart.h"

using platform::ModalResult;
using platform::MsgAnswer;

namespace {
using Meter = ConverterSimulator::Meter;

// One 32-bit energy record (DIF 04, VIF 03: Wh).
const QByteArray Energy = QByteArray::fromHex("0403D2040000");

// The identification is passed in hexadecimal so that its digits read as the secondary address:
// 0x31234567 is listed as 31234567. With Energy as the one frame, a meter shows a single record in
// the tree.
Meter meter(quint8 primary, quint32 id) {
  Meter m;
  m.primary = primary;
  m.identification = id;
  m.frames = {Energy};
  return m;
}

// A plain wireless telegram of one meter (SEN 33225544, water), and an OMS security mode 5
// telegram with its key.
const QByteArray Plain = QByteArray::fromHex("1844AE4C4455223368077A55000000041389E20100023B0000");
const QByteArray Mode5 = QByteArray::fromHex(
    "314493157856341233038C202A7A2A0020255923C95AAA26D1B2E7493B013EC4A6F6D3529B520EDFF0EA6DEFC99D6D69EBF3");
const char* const Mode5Key = "0102030405060708090A0B0C0D0E0F11";

// Runs the window, its worker and the simulator together, with time supplied by a simulated clock.
// The order of members matters: the dialogs are declared before the window that points to them,
// and the clock last, because its question reads sim and window. A test calls show(), sets options
// and calls start(); scanToEnd() then waits for the worker and does the poll.
struct ScanWindow : ::testing::Test {
  DefaultTextTable texts{kMeteringForms};
  TempBaseDir dir;
  MessageRecorder messages;
  FormAnswerer forms;
  ConverterSimulator sim{ConverterSimulator::Options{.wirelessPort = 10001}};
  TFInsertKeyWireless keyDialog;
  TFScanModbusStart startDialog;
  TFModbusStartAdd_SD perNodeDialog;
  std::unique_ptr<TFScanDecode> window;
  // The clock's question is whether the simulator reports the worker's socket as settled. Without
  // a window there is nothing to wait for, which also keeps the question valid before SetUp has
  // built one.
  SimulatedClock clock{[this] { return !window || sim.settled(window->TR_ScanDecode->Udp()); }};

  void SetUp() override {
    File_ParGen = dir.file(QStringLiteral("ParGen.xml"));
    TMBusScanDecode::Options options;
    options.Local_Address = sim.scannerAddress();
    window = std::make_unique<TFScanDecode>(nullptr, options);
    window->FInsertKeyWireless = &keyDialog;
    window->FScanModbusStart = &startDialog;
    window->FModbusStartAdd_SD = &perNodeDialog;
    window->FileName_MBus = dir.file(QStringLiteral("M_Bus.xml"));
  }
  void TearDown() override {
    // The worker is joined while the window still stands: its last sleeps ask the clock, whose
    // question reads the window.
    window->TR_ScanDecode->requestExit();
    window.reset();
    File_ParGen.clear();
  }

  // Shows the window for `formType` with the simulator's address in the IP edits.
  void show(int formType = 0, int code = -1) {
    window->Form_Type = formType;
    window->XML_Code_Dev = code;
    window->FormShow();
    // The octets are typed after FormShow, because the showing fills the edits with the address it
    // finds in the parameter file.
    const QStringList octets = sim.ip().split(u'.');
    platform::Edit* const edits[] = {window->E_IP1, window->E_IP2, window->E_IP3, window->E_IP4};
    for (int i = 0; i < 4; ++i) edits[i]->setText(octets[i]);
  }
  // Needs show(1), as the type 0 window hides the choice of method. The port is typed after the
  // method is chosen and matches the wireless port given to the simulator.
  void chooseWireless() {
    window->CB_ScanMethod->setCurrentIndex(1);
    window->E_Port->setText(QStringLiteral("10001"));
  }
  // Returns the message shown by the click, or an empty text when there was none and the scan was
  // accepted. onlyText() also holds the window to one message.
  QString start() {
    messages.clear();
    window->BtnClick(window->Btn_StartScan);
    return messages.messages().empty() ? QString() : messages.onlyText();
  }
  // Polls a condition while delivering the events the worker posts to this thread. The limit of 60
  // seconds is real time, since the simulated clock says nothing about a hang.
  template <class Done>
  bool runUntil(Done done) {
    QElapsedTimer real;
    real.start();
    while (!done()) {
      QCoreApplication::processEvents();
      if (real.elapsed() > 60000) return false;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // One more round delivers what the worker posted just before the condition came true.
    QCoreApplication::processEvents();
    return true;
  }
  // Runs the scan to its end, then one poll.
  void scanToEnd() {
    ASSERT_TRUE(runUntil([this] { return !window->TR_ScanDecode->FInScan; }));
    // The poll is called by hand, so the end of the scan is handled here and not whenever the
    // timer fires.
    window->T_InScanTimer();
  }
  // isVisibleTo() tells whether the control would show along with the window, so the answer does
  // not depend on the window being on screen.
  bool shown(QWidget* w) const { return w->isVisibleTo(window.get()); }
  QStringList progressLines() const {
    QStringList lines;
    for (int i = 0; i < window->LB_AvailableDevice->count(); ++i)
      lines << window->LB_AvailableDevice->item(i)->text();
    return lines;
  }
};
}  // namespace

TEST_F(ScanWindow, OpensIdleWithItsDefaultsAndTheHardwareFixedToEthernet) {
  // The file gives just octets 1 and 3, so 10 and 7 replace their defaults while 168 and 205 stay.
  // Eth_IP1 is a separate entry, used further down.
  writeFileBytes(File_ParGen, "<Par_Gen><IP_1>10</IP_1><IP_3>7</IP_3><Eth_IP1>99</Eth_IP1></Par_Gen>");
  window->FormShow();
  EXPECT_EQ(window->size(), QSize(922, 523));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Scan & Decode"));
  EXPECT_EQ(window->L_SW_Code->text(), QStringLiteral("SCAN & DECODE"));
  EXPECT_EQ(window->L_SW_Desc->text(), QStringLiteral("Scan & Decode M-Bus Network"));
  EXPECT_EQ(QStringList(
                {window->E_IP1->text(), window->E_IP2->text(), window->E_IP3->text(), window->E_IP4->text()}),
            (QStringList{"10", "168", "7", "205"}));
  EXPECT_FALSE(shown(window->CB_ScanMethod));
  EXPECT_FALSE(shown(window->E_Port));
  EXPECT_FALSE(shown(window->CB_wMBus_Mode));
  EXPECT_EQ(window->CB_HardwareType->currentText(), QStringLiteral("Ethernet"));
  EXPECT_FALSE(window->CB_HardwareType->isEnabled());
  EXPECT_EQ(window->CB_MBus_Baud->currentText(), QStringLiteral("2400"));
  EXPECT_EQ(window->CB_MBus_Parity->currentText(), QStringLiteral("EVEN"));
  EXPECT_EQ(window->E_Opt_Cut_After->text(), QStringLiteral("3"));
  EXPECT_TRUE(shown(window->Btn_StartScan));
  for (QWidget* w :
       {(QWidget*)window->Btn_StopScan, (QWidget*)window->Btn_SaveConf, (QWidget*)window->P_Result})
    EXPECT_FALSE(shown(w)) << w->objectName().toStdString();
  EXPECT_EQ(window->ASG_Wireless->columnCount(), 13);
  EXPECT_EQ(window->ASG_Wireless->columnWidth(3), 120);
  EXPECT_EQ(window->ASG_Wireless->cell(12, 0), QStringLiteral("Cripted"));

  // The device code picks the element the address comes from. For 18 it is absent, so the edit
  // keeps its 10; for 10 it is Eth_IP1, which gives 99.
  window->XML_Code_Dev = 18;
  window->FormShow();
  EXPECT_EQ(window->E_IP1->text(), QStringLiteral("10")) << "no Ethernet_IP1: the edit stays";
  window->XML_Code_Dev = 10;
  window->FormShow();
  EXPECT_EQ(window->E_IP1->text(), QStringLiteral("99"));

  // "." jumps to the next octet and is never typed
  window->E_IP1->setFocus();
  window->E_IP1->typeChar(u'.');
  EXPECT_EQ(window->E_IP1->text(), QStringLiteral("99"));
}

TEST_F(ScanWindow, FirstShownAfterALanguageChangeItKeepsTheTextsOfItsCreation) {
  // SetUp has already built the window, so these changes come after its creation and before its
  // first showing.
  Text_Table[2100] = QStringLiteral("Scansione");
  Text_Table[2103] = QStringLiteral("Scansione per");
  Text_Table[2121] = QStringLiteral("Avvia");
  Text_Table[2132] = QStringLiteral("M-Bus cablato");
  window->FormShow();
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Scan & Decode"));
  EXPECT_EQ(window->L_ScanBy->text(), QStringLiteral("Scan By"));
  EXPECT_EQ(window->Btn_StartScan->text(), QStringLiteral("Start Scan"));
  EXPECT_EQ(window->CB_ScanMethod->itemText(0), QStringLiteral("M-Bus Wired"));
}

TEST_F(ScanWindow, WirelessOptionsAndThePortRuleOfTheFamilyMembers) {
  show(1);
  EXPECT_EQ(window->size(), QSize(922, 571));
  EXPECT_TRUE(shown(window->CB_ScanMethod));
  EXPECT_TRUE(shown(window->CB_ScanBy));
  window->CB_ScanMethod->setCurrentIndex(1);
  EXPECT_FALSE(shown(window->CB_ScanBy));
  EXPECT_TRUE(shown(window->E_Port));
  EXPECT_TRUE(shown(window->CB_wMBus_Radio_Channel));
  EXPECT_FALSE(shown(window->CB_MBus_Baud));
  EXPECT_FALSE(shown(window->E_Opt_Cut_After));
  EXPECT_TRUE(shown(window->CB_Opt_Check_BCD_to_Int));
  EXPECT_EQ(window->E_Port->text(), QStringLiteral("502"));
  EXPECT_LT(window->E_Port->y(), window->CB_wMBus_Mode->y());

  for (const auto& [code, readOnly] : {std::pair{12, true}, std::pair{15, true}, std::pair{18, false}}) {
    // The port is set back for each code, so 10001 has to come from RePosition_Objects every time.
    // Codes 12 and 15 also lock the edit, while 18 leaves it open to typing.
    window->E_Port->setText(QStringLiteral("502"));
    window->XML_Code_Dev = code;
    window->RePosition_Objects();
    EXPECT_EQ(window->E_Port->text(), QStringLiteral("10001")) << code;
    EXPECT_EQ(window->E_Port->isReadOnly(), readOnly) << code;
  }
}

TEST_F(ScanWindow, StartIsRefusedForABadAddressPortOrResetByte) {
  show(1);
  const QString ip = window->E_IP4->text();
  window->E_IP4->clear();
  EXPECT_EQ(start(), QStringLiteral("Error!! IP Address is not correct")) << "192.168.2";
  window->E_IP4->setText(ip);

  window->CB_Opt_App_Reset->setChecked(true);
  for (const char* byte : {"256", "abc", "-1"}) {
    // The values lie just outside a byte on either side or are no number, and the message for them
    // is a single space.
    window->E_Opt_App_Reset_Byte->setText(QString::fromLatin1(byte));
    EXPECT_EQ(start(), QStringLiteral(" ")) << byte;
  }
  // The reset byte still holds "-1" and its box is still ticked, yet the message is now about the
  // port.
  chooseWireless();
  for (const char* port : {"0", "70000", "x"}) {
    window->E_Port->setText(QString::fromLatin1(port));
    EXPECT_EQ(start(), QStringLiteral("Error!! Port must be between 1 and 65535")) << port;
  }
  EXPECT_FALSE(window->TR_ScanDecode->FInScan);
  EXPECT_TRUE(sim.received().empty()) << "nothing sent";
}

TEST_F(ScanWindow, AWiredScanListsItsSlavesInScanOrderAndSavesThemIntoANewFile) {
  // The meters are added in the order 9, 7 and expected as 7, 9, because the scan by primary
  // address goes upwards.
  sim.addMeter(meter(9, 0x12345678));
  sim.addMeter(meter(7, 0x31234567));
  show(0);
  window->CB_Opt_App_Reset->setChecked(true);
  window->E_Opt_App_Reset_Byte->setText(QStringLiteral("0"));
  window->E_Opt_Cut_After->setText(QStringLiteral("x"));
  EXPECT_EQ(start(), QString());
  EXPECT_TRUE(shown(window->LB_AvailableDevice));
  EXPECT_TRUE(shown(window->Btn_AbortScan));
  EXPECT_EQ(window->L_ScanProgress->text(), QStringLiteral("Scan in Progress..."));
  // "x" is no number, so the worker gets 3. The file holds it as a zero-based index, which is why
  // the check after saving expects 2.
  EXPECT_EQ(window->TR_ScanDecode->Cut_After, 3);
  EXPECT_EQ(start(), QStringLiteral("Another Scan Operation in Progress. Try again when finish"));

  window->T_InScanTimer();  // still scanning: the poll goes on
  EXPECT_TRUE(window->T_InScan->isEnabled());
  scanToEnd();
  EXPECT_FALSE(window->T_InScan->isEnabled());
  EXPECT_TRUE(shown(window->VST));
  EXPECT_FALSE(shown(window->LB_AvailableDevice));
  EXPECT_TRUE(shown(window->Btn_SaveConfManual));
  EXPECT_EQ(window->L_Num_Slave->text(), QStringLiteral("Number of Slaves = 2"));
  const QStringList lines = progressLines();
  // One line for each primary address from 0 to 250, so the index in the list is the address.
  ASSERT_EQ(lines.size(), 251);
  EXPECT_EQ(lines[7], QStringLiteral("ID = 7\t"));
  EXPECT_EQ(lines[8], QStringLiteral("ID = 8\t[NOT FOUND]"));
  ASSERT_EQ(window->VST->model()->rowCount(), 2);
  const QModelIndex first = treeRow(*window->VST, 0);
  // The manufacturer is shown as letters and as a number: K, A and M are letters 11, 1 and 13, and
  // 11 * 1024 + 1 * 32 + 13 = 11309.
  EXPECT_EQ(first.data().toString(),
            QStringLiteral("Primary Address = 7 - Secondary Address = 31234567 - Manufacturer = "
                           "KAM(11309) - Version = 1 - Type = 7"));
  EXPECT_EQ(first.data(Qt::CheckStateRole).toInt(), Qt::Checked);
  ASSERT_EQ(window->VST->model()->rowCount(first), 1);
  const QModelIndex record = treeRow(first, 0);
  EXPECT_EQ(record.data().toString().left(8), QStringLiteral("Value = "));
  const QStringList details = treeTexts(record);
  ASSERT_EQ(details.size(), 12);
  EXPECT_EQ(details[0], QStringLiteral("Storage Number = 0"));
  EXPECT_EQ(details[7], QStringLiteral("DIF = $04"));
  EXPECT_EQ(details[8], QStringLiteral("VIF = $03"));
  EXPECT_TRUE(treeRow(*window->VST, 1).data().toString().startsWith(QStringLiteral("Primary Address = 9 ")));

  // the second slave is unticked: the writer leaves it out
  window->VST->model()->setData(treeRow(*window->VST, 1), Qt::Unchecked, Qt::CheckStateRole);
  messages.clear();
  // No file exists yet, so the save goes ahead without the question about adding to it.
  window->BtnClick(window->Btn_SaveConf);
  EXPECT_EQ(messages.onlyText(),
            QStringLiteral("Configuration saved! To do a new Scan press \"New Scan\" button "
                           "otherwise press top-right \"X\" to close the page"));
  const std::vector<QByteArray> sent = sim.received();
  EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [](const QByteArray& frame) {
    // An M-Bus long frame with one data byte has 10 bytes: a header of 4, then control, address,
    // the CI field at index 6, the data at index 7, checksum and stop. 0x50 is the application
    // reset and the 0 is the byte typed above.
    return frame.size() == 10 && quint8(frame[0]) == 0x68 && quint8(frame[6]) == 0x50 && frame[7] == 0;
  })) << "the application reset with its byte 0";
  const platform::Result<TNodi> saved = Read_MBus_Network(window->FileName_MBus);
  ASSERT_TRUE(saved);
  // The unticked slave is written too, with Enable off, so both nodes are in the file.
  ASSERT_EQ(saved->size(), 2u);
  EXPECT_EQ((*saved)[0].Node_Pri, 7);
  EXPECT_TRUE((*saved)[0].Enable);
  EXPECT_EQ((*saved)[1].Node_Pri, 9);
  EXPECT_FALSE((*saved)[1].Enable);
  EXPECT_EQ((*saved)[0].Cut_After, 2) << "Cut After \"x\" reads 3 frames";

  window->BtnClick(window->Btn_NewScan);
  EXPECT_EQ(window->VST->model()->rowCount(), 0);
  EXPECT_TRUE(window->TR_ScanDecode->Lock_Slaves().wired().empty());
  EXPECT_TRUE(shown(window->Btn_StartScan));
}

TEST_F(ScanWindow, ProgressLinesByEventAndTheirDrawing) {
  show(0);
  // The fields are event, value, found and kind. Seven calls make five lines: start and finish of
  // kind 1 add none, and a value of kind 2 is printed in hexadecimal, 0x31234567 as "ID =
  // 31234567".
  const std::tuple<qint32, qint32, qint32, qint32> calls[] = {
      {1, 0, 0, 1}, {2, 7, 0, 1}, {2, 7, 1, 1}, {2, 0x31234567, 1, 2},
      {1, 0, 0, 2}, {3, 0, 0, 2}, {3, 0, 0, 1}};
  for (const auto& [event, value, found, kind] : calls)
    window->Update_Slave_List_Line(event, value, found, kind);
  EXPECT_EQ(progressLines(),
            (QStringList{"ID = 7\t[NOT FOUND]", "ID = 7\t", "ID = 31234567",
                         "Start Scan By Secondary Address", "Finish Scan By Secondary Address"}));
  // The line is split at its tab: the ID is the first part and the rest, tab included, the second.
  // A line without a tab has an empty second part.
  const TProgressLine red = Progress_Line_Drawing(QStringLiteral("ID = 7\t[NOT FOUND]"));
  EXPECT_EQ(red.color, QColor(Qt::red));
  EXPECT_EQ(red.first, QStringLiteral("ID = 7"));
  EXPECT_EQ(red.second, QStringLiteral("\t[NOT FOUND]"));
  const TProgressLine blue = Progress_Line_Drawing(QStringLiteral("ID = 31234567"));
  EXPECT_EQ(blue.color, QColor(Qt::blue));
  EXPECT_EQ(blue.first, QStringLiteral("ID = 31234567"));
  EXPECT_TRUE(blue.second.isEmpty());
}

TEST_F(ScanWindow, ASilentConverterIsReportedAndTheWindowGoesIdle) {
  sim.refuseAnalyzer("NO");
  show(0);
  EXPECT_EQ(start(), QString());
  // The start is accepted, as the refusal becomes known only during the scan; the message is
  // expected from the poll in scanToEnd().
  messages.clear();
  scanToEnd();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Error! Device Analyzer not found"));
  EXPECT_TRUE(shown(window->Btn_StartScan));
  EXPECT_FALSE(shown(window->P_Result));
}

TEST_F(ScanWindow, ClosingMidScanLetsTheWorkerLeaveAnalyzerModeAndShowsNothing) {
  sim.addMeter(meter(7, 0x31234567));
  show(0);
  EXPECT_EQ(start(), QString());
  // The window is closed while the converter is in analyzer mode, so there is a state the worker
  // must undo before it ends.
  ASSERT_TRUE(runUntil([this] { return sim.inAnalyzerMode(); }));
  messages.clear();
  // Held at its gate, the worker cannot finish its closing states before the start below.
  window->TR_ScanDecode->Reset_Event_Run();
  window->FormClose();
  // With the poll stopped, the end of the abandoned scan is not reported to the user.
  EXPECT_FALSE(window->T_InScan->isEnabled());
  EXPECT_EQ(start(), QStringLiteral("Another Scan Operation in Progress. Try again when finish"));
  window->TR_ScanDecode->Set_Event_Run();
  ASSERT_TRUE(runUntil([this] { return !window->TR_ScanDecode->FInScan; }));
  EXPECT_FALSE(sim.inAnalyzerMode());
  messages.clear();
  QCoreApplication::processEvents();
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(ScanWindow, WirelessMetersFillTheGridAndAKeyTurnsAnEncryptedRowGreen) {
  show(1);
  chooseWireless();
  EXPECT_EQ(start(), QString());
  EXPECT_TRUE(shown(window->P_Wireless));
  EXPECT_TRUE(shown(window->Btn_StopScan));
  EXPECT_EQ(window->TR_ScanDecode->Port_Wireless, 10001);
  EXPECT_EQ(window->TR_ScanDecode->wMBusMode, 1);
  // The telegram is sent after the worker has reached step 134, and the same wait is repeated once
  // the key is entered.
  ASSERT_TRUE(runUntil([this] { return window->TR_ScanDecode->Step_Scan == 134; }));

  sim.sendTelegram(Plain, -60);
  ASSERT_TRUE(runUntil([this] { return window->ASG_Wireless->cell(0, 1) == u"1"; }));
  // cell() takes the column first, then the row. Row 0 is the heading, so the first meter is in
  // row 1.
  platform::ColumnGrid& grid = *window->ASG_Wireless;
  EXPECT_EQ(grid.cell(2, 1), QStringLiteral("0x44"));
  // The telegram's bytes AE 4C are read low byte first as 4CAE, and the address bytes 44 55 22 33
  // in the same way as 33225544.
  EXPECT_EQ(grid.cell(3, 1), QStringLiteral("SEN(4CAE)"));
  EXPECT_EQ(grid.cell(4, 1), QStringLiteral("33225544"));
  EXPECT_EQ(grid.cell(5, 1), QStringLiteral("104 (68)"));
  EXPECT_EQ(grid.cell(6, 1), QStringLiteral("7 (07)"));
  EXPECT_EQ(grid.cell(11, 1), QString::number(window->TR_ScanDecode->Lock_Slaves().wireless()[0]->RSSI));
  EXPECT_EQ(grid.cellColor(1, 1), QColor(168, 255, 168));
  EXPECT_FALSE(grid.cellColor(0, 1).isValid());
  EXPECT_FALSE(grid.cellPicture(12, 1).isNull());

  sim.sendTelegram(Mode5, -70);
  ASSERT_TRUE(runUntil([&] { return grid.cell(0, 2) == u"2"; }));
  EXPECT_EQ(grid.cellColor(12, 2), QColor(255, 187, 185));
  window->ASG_WirelessClickCell(1, 2);
  ASSERT_EQ(window->VST_Wireless->model()->rowCount(), 1);
  EXPECT_EQ(
      treeRow(*window->VST_Wireless, 0).data().toString(),
      QStringLiteral("Manufacturer = ELS - Address = 12345678 - Version = 51 - Device Type = 3 - CRIPTED!!"));

  window->ASG_WirelessDblClickCell(1, QPoint(10, 10));  // a readable meter: no dialog
  EXPECT_TRUE(forms.shown().empty());
  QPoint placed;
  // The answer is registered before the double click, because the dialog opens and closes within
  // that call. Its position is read inside, while it is still up.
  forms.answerAs<TFInsertKeyWireless>([&](TFInsertKeyWireless& key) {
    placed = window->mapFromGlobal(key.pos());
    key.E_Key->setText(QString::fromLatin1(Mode5Key));
    key.Btn_OKClick();
    return key.modalResult();
  });
  messages.clear();
  window->ASG_WirelessDblClickCell(2, QPoint(900, 560));
  // A dialog placed at the click, 900, 560, would stick out of the 922 by 571 window, so it is
  // moved to 441, 524, which leaves it 481 by 47 pixels.
  EXPECT_EQ(placed, QPoint(922 - 481, 571 - 47)) << "kept inside the client area";
  EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u'|').toStdString();
  ASSERT_TRUE(runUntil([this] { return window->TR_ScanDecode->Step_Scan == 134; }));
  // The same telegram is sent again after the key is entered, and the test waits for it to turn
  // the row green.
  sim.sendTelegram(Mode5, -70);
  ASSERT_TRUE(runUntil([&] { return grid.cellColor(1, 2) == QColor(168, 255, 168); }));
  EXPECT_FALSE(treeRow(*window->VST_Wireless, 0).data().toString().contains(QStringLiteral("CRIPTED")));

  // unticking the meter leaves it out of the writer
  window->VST_Wireless->model()->setData(treeRow(*window->VST_Wireless, 0), Qt::Unchecked,
                                         Qt::CheckStateRole);
  // Slave 1 is grid row 2: the slaves count from 0 and the rows below the heading from 1.
  EXPECT_FALSE(window->TR_ScanDecode->Lock_Slaves().wireless()[1]->Enable);

  window->BtnClick(window->Btn_StopScan);
  scanToEnd();
  EXPECT_TRUE(shown(window->P_Wireless));
  EXPECT_TRUE(shown(window->Btn_SaveConf));

  forms.answerAs<TFInsertKeyWireless>([&](TFInsertKeyWireless& key) {
    key.E_Key->setText(QString::fromLatin1(Mode5Key));
    key.Btn_OKClick();
    return key.modalResult();
  });
  messages.clear();
  window->ASG_WirelessDblClickCell(2, QPoint(10, 10));
  EXPECT_TRUE(messages.messages().empty()) << "row 2 is readable now";
  // Puts an encrypted state back into grid row 2 by hand, so that the double click concerns a
  // meter that needs a key although the scan has stopped.
  window->Update_Wireless_Slave_Row(1, [&] {
    TwMBus_Slave_Snapshot s;
    s.Cripted = true;
    return s;
  }());
  window->ASG_WirelessDblClickCell(2, QPoint(10, 10));
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Error!! The Key cannot be loaded now")) << "not receiving";
}

TEST_F(ScanWindow, SavingAsksBeforeAddingAndShowsTheRegisterDialogsOfTheFamilyMember) {
  sim.addMeter(meter(7, 0x31234567));
  show(0, 0);
  EXPECT_EQ(start(), QString());
  scanToEnd();
  writeFileBytes(window->FileName_MBus, "<M-Bus_Network/>\n<!--SW_VERSION = 1.002-->");
  const QByteArray empty = readFileBytes(window->FileName_MBus);
  // Queues the answer to the question about the existing file, clicks and returns what was shown.
  // A completed save reads as the question followed by the saved message, a cancelled one as the
  // question alone.
  auto save = [&](QPushButton* button, std::optional<MsgAnswer> answer) {
    messages.clear();
    if (answer) messages.answer(*answer);
    window->BtnClick(button);
    return messages.texts();
  };
  const QString question = QStringLiteral("File XML already exists. Do you want to add to this file?");
  const QString saved = QStringLiteral(
      "Configuration saved! To do a new Scan press \"New Scan\" button otherwise "
      "press top-right \"X\" to close the page");

  EXPECT_EQ(save(window->Btn_SaveConf, MsgAnswer::Cancel), QStringList{question});
  EXPECT_EQ(readFileBytes(window->FileName_MBus), empty);

  // Yes means adding to the existing file, which brings up the start dialog; its Cancel stops the
  // save just as Cancel in the question does.
  forms.answerAs<TFScanModbusStart>([](TFScanModbusStart&) { return ModalResult::Cancel; });
  EXPECT_EQ(save(window->Btn_SaveConf, MsgAnswer::Yes), QStringList{question});
  EXPECT_EQ(readFileBytes(window->FileName_MBus), empty) << "start dialog cancelled";

  forms.answerAs<TFScanModbusStart>([](TFScanModbusStart& d) {
    d.E_StartModAdd->setText(QStringLiteral("100"));
    d.Btn_OKClick();
    return d.modalResult();
  });
  EXPECT_EQ(save(window->Btn_SaveConf, MsgAnswer::Yes), (QStringList{question, saved}));
  EXPECT_TRUE(readFileBytes(window->FileName_MBus).contains("31234567"));

  // No: a new file, and no start dialog
  EXPECT_EQ(save(window->Btn_SaveConf, MsgAnswer::No), (QStringList{question, saved}));
  EXPECT_EQ(forms.shown().size(), 2u);

  // These codes bring up the per-node dialog on the manual save. It is cancelled each time, so
  // five showings join the two before and no save is reported.
  for (int code : {1, 5, 9, 13, 14}) {
    window->XML_Code_Dev = code;
    forms.answerAs<TFModbusStartAdd_SD>([](TFModbusStartAdd_SD&) { return ModalResult::Cancel; });
    EXPECT_EQ(save(window->Btn_SaveConfManual, MsgAnswer::No), QStringList{question}) << code;
  }
  EXPECT_EQ(forms.shown().size(), 7u);
  forms.answerAs<TFModbusStartAdd_SD>([](TFModbusStartAdd_SD& d) {
    EXPECT_EQ(d.sga->rowCount(), 2);
    EXPECT_EQ(d.sga->cell(0, 1), QStringLiteral("7 - 31234567"));
    EXPECT_EQ(d.sga->cell(1, 1), QStringLiteral("1"));
    d.sga->setCell(1, 1, QStringLiteral("500"));
    d.Btn_OKClick();
    return d.modalResult();
  });
  EXPECT_EQ(save(window->Btn_SaveConfManual, MsgAnswer::No), (QStringList{question, saved}));
  EXPECT_EQ(forms.shown().size(), 8u);

  window->XML_Code_Dev = 7;  // no per-node dialog: its last rows are used
  EXPECT_EQ(save(window->Btn_SaveConfManual, MsgAnswer::No), (QStringList{question, saved}));
  EXPECT_EQ(forms.shown().size(), 8u);
  EXPECT_EQ(perNodeDialog.sga->cell(1, 1), QStringLiteral("500"));
}

TEST_F(ScanWindow, ScreenshotsOfTheIdleTheWiredAndTheWirelessStyles) {
  sim.addMeter(meter(7, 0x31234567));
  show(1);
  EXPECT_EQ(savePageScreenshot(*window, QStringLiteral("ScanDecodeIdle.png")).size(), QSize(922, 571));
  EXPECT_EQ(start(), QString());
  scanToEnd();
  window->VST->expandAll();
  EXPECT_EQ(savePageScreenshot(*window, QStringLiteral("ScanDecodeWired.png")).size(), QSize(922, 571));
  // New Scan brings the window back to idle, so the same window can go on to the wireless method.
  window->BtnClick(window->Btn_NewScan);
  chooseWireless();
  EXPECT_EQ(start(), QString());
  ASSERT_TRUE(runUntil([this] { return window->TR_ScanDecode->Step_Scan == 134; }));
  sim.sendTelegram(Plain, -60);
  sim.sendTelegram(Mode5, -70);
  ASSERT_TRUE(runUntil([this] { return window->ASG_Wireless->cell(0, 2) == u"2"; }));
  window->ASG_WirelessClickCell(1, 1);
  window->BtnClick(window->Btn_StopScan);
  scanToEnd();
  window->VST_Wireless->expandAll();
  EXPECT_EQ(savePageScreenshot(*window, QStringLiteral("ScanDecodeWireless.png")).size(), QSize(922, 571));
}

TEST_F(ScanWindow, TheCyclicModeCountsEveryScanThatDoesNotFindThirtySlavesAndStartsTheNext) {
  sim.addMeter(meter(7, 0x31234567));
  show(0);
  window->Ciclic1Click();
  EXPECT_TRUE(window->Cyclic_Scan);
  // The poll in scanToEnd() sees the scan end with one slave instead of thirty, counts an error
  // and starts the next scan.
  scanToEnd();
  EXPECT_EQ(window->Error_Cyclic, 1);
  EXPECT_EQ(window->Label1->text(), QStringLiteral("1"));
  EXPECT_FALSE(window->Label1->isVisibleTo(window.get()));
  EXPECT_TRUE(window->TR_ScanDecode->FInScan) << "the next scan runs";
  window->BtnClick(window->Btn_AbortScan);
  // An aborted scan counts as well, and the poll starts yet another.
  scanToEnd();
  EXPECT_EQ(window->Error_Cyclic, 2);
  window->BtnClick(window->Btn_AbortScan);
  // Waits without a poll this time, since a poll would start a further scan and the worker would
  // be busy at TearDown.
  ASSERT_TRUE(runUntil([this] { return !window->TR_ScanDecode->FInScan; }));
}
