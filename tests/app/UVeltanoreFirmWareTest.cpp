/*
 * Tests the main window and what hangs on it: start-up from the settings file, the step buttons
 * and the forms they open, the generated device files, the update timer and the language switch.
 * The usual order is to write settings and project folders, call run.start(), set run.user to play
 * the person at the modal dialog, then press a button through Btn_Click. Results are read from the
 * globals, run.shown, the message and file dialog recorders, and the files on disk. The
 * FormRegistryTest cases work on the form registry and text table without the fixture, and the
 * last tests sweep over the forms by their ids.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <map>
#include <set>
#include <tuple>

#include "ColumnGrid.h"
#include "LoRaWAN_File.h"
#include "PDO_File.h"
#include "Paths.h"
#include "ProgramRun.h"
#include "SDO_File.h"
#include "SNMP_Trap_File.h"
#include "UAbout.h"
#include "UComon.h"
#include "UEtherNetIP_Data_Seg.h"
#include "UEtherNetIP_EDS.h"
#include "UEtherNetIP_Master_Access.h"
#include "UIEC_61850_Access.h"
#include "UInsertKeyWireless.h"
#include "UMBusScanDecode.h"
#include "UMQTT_Set_Topic.h"
#include "UMeter_Bus.h"
#include "UModbusStartAdd_SD.h"
#include "UNewIDNode.h"
#include "UNew_Project.h"
#include "UOpenConf.h"
#include "UProfibus_GSD.h"
#include "UProfinetFileName.h"
#include "UProfinetXML.h"
#include "URule_Page.h"
#include "USNMP_MIB.h"
#include "UScanDecode.h"
#include "UScanModbusStart.h"
#include "USoftOptions.h"
#include "UTopicTemplate.h"

using platform::ModalResult;

namespace {
// Names a last project whose folder is not made by the test that uses it.
const QByteArray kSettingsLastProject =
    "<Conf_Settings><lastproj><projectname>Old Plant</projectname></lastproj></Conf_Settings>";

// Gives settings with just the two update options, as 1 or 0; the test starts the program
// afterwards, since the options are read at start-up.
QByteArray settingsWithOptions(bool internet, bool update) {
  return "<Conf_Settings><lastinternet><enable_internet>" + QByteArray(internet ? "1" : "0") +
         "</enable_internet><enable_update>" + QByteArray(update ? "1" : "0") +
         "</enable_update></lastinternet></Conf_Settings>";
}

// There is no SetUp that starts the program: each test calls run.start() itself, after it has
// written the settings and folders that start-up is to find.
class MainWindow : public ::testing::Test {
 protected:
  void TearDown() override { setVersionPageForTests({}); }
  void settings(const QByteArray& bytes) { writeFileBytes(run.path(QStringLiteral("Veltanor.xml")), bytes); }
  // Goes by run.folder() and not by Projects_Dir, because that global gets its value at start-up
  // and most tests make the project before it.
  void project(const QString& name) {
    ASSERT_TRUE(QDir(run.folder()).mkpath(QStringLiteral("PROJECTS/") + name));
  }
  // Every button of the window that needs a project.
  std::vector<QPushButton*> pageButtons() {
    // Found by leaving out the five buttons that work without a project, so a new button counts as
    // one that needs a project until it is added to the set.
    std::vector<QPushButton*> buttons;
    const std::set<QPushButton*> free{w().Btn_Info, w().Btn_Opz, w().Btn_Close, w().Btn_New, w().Btn_Open};
    for (QPushButton* b : w().centralWidget()->findChildren<QPushButton*>())
      if (!free.contains(b)) buttons.push_back(b);
    return buttons;
  }
  TFVeltanoreFirmWare& w() { return run.main(); }
  // The options dialog through the main window: the user changes it, then presses OK or Cancel.
  void options(const std::function<void(TFSoftOptions&)>& change, bool ok = true) {
    // The lambda holds references to the arguments of this call. They stay alive while Btn_Click
    // runs the dialog, and run.user is cleared afterwards so that a later dialog cannot call it
    // with dead references.
    run.user = [&](platform::Form&) {
      auto& dialog = run.form<TFSoftOptions>(FormId::FSoftOptions);
      change(dialog);
      (ok ? dialog.Btn_OK : dialog.Btn_Cancel)->click();
    };
    w().Btn_Click(w().Btn_Opz);
    run.user = nullptr;
  }
  static void tickBoth(TFSoftOptions& o) {
    // The connection is ticked first, as a user would have to: CB_Update is disabled while
    // CB_En_Con is off.
    o.CB_En_Con->setChecked(true);
    o.CB_Update->setChecked(true);
  }

  ProgramRun run;
};
}  // namespace

TEST_F(MainWindow, FirstStartMakesTheFoldersAndOpensNoProject) {
  run.start();
  for (const char* folder : {"MASTER", "PROJECTS", "LANGUAGE"})
    EXPECT_TRUE(QFileInfo(run.path(QString::fromLatin1(folder))).isDir()) << folder;
  EXPECT_EQ(Exe_Dir, run.folder());
  EXPECT_EQ(Projects_Dir, run.path(QStringLiteral("PROJECTS")));
  EXPECT_EQ(Project_Dir, QString());
  EXPECT_EQ(Language_Name, QStringLiteral("English"));
  EXPECT_EQ(Last_IP_Address, QStringLiteral("192.168.2.205"));
  EXPECT_TRUE(Update_Read_Back);
  EXPECT_EQ(w().L_Name_Conf->text(), QStringLiteral("None Configuration Opened "));
  EXPECT_EQ(w().L_Name_Conf_L2->text(), QStringLiteral("Use Step1 to open or create new configuration"));
  EXPECT_FALSE(w().Timer_Update->isEnabled());
  EXPECT_EQ(File_ParGen, QString()) << "no page-file path while no project is open";
  EXPECT_EQ(File_SNMP_Trap, QString());
  EXPECT_FALSE(QFileInfo::exists(run.path(QStringLiteral("Veltanor.xml")))) << "written only at the end";
  ASSERT_TRUE(List_Slave_MBus && List_Slave_wMBus) << "the scan result lists are made at start-up";
  EXPECT_TRUE(List_Slave_MBus->empty() && List_Slave_wMBus->empty());
}

TEST_F(MainWindow, TitleAndIdentity) {
  run.start();
  EXPECT_EQ(w().windowTitle(),
            QStringLiteral("Veltanor - Configurator SW52R23 Modbus TCP Master / LoRaWAN "));
  EXPECT_EQ(w().L_SW_Code->text(), QStringLiteral("SW52R23"));
  EXPECT_EQ(w().L_SW_Desc->text(), QStringLiteral("Modbus TCP Master / LoRaWAN - Converter"));
  EXPECT_EQ(vendorHomePageUrl().toString(), QStringLiteral("https://www.example.com/?frompg=SW52R23"));
  EXPECT_TRUE(w().vendorLink->text().contains(vendorHomePageUrl().toString()));
}

TEST_F(MainWindow, ShowsTheFiveStepsOfModel52R23) {
  run.start();
  EXPECT_EQ(w().centralWidget()->size(), QSize(694, 440));
  std::set<QString> visible;
  for (QPushButton* b : w().centralWidget()->findChildren<QPushButton*>())
    if (!b->isHidden()) visible.insert(b->objectName());
  const std::set<QString> expected{
      QStringLiteral("Btn_Info"),           QStringLiteral("Btn_Opz"),
      QStringLiteral("Btn_Close"),          QStringLiteral("Btn_New"),
      QStringLiteral("Btn_Open"),           QStringLiteral("Btn_Prm_Gen"),
      QStringLiteral("Btn_LoRaWAN_Access"), QStringLiteral("Btn_Modbus_Set_Access"),
      QStringLiteral("Btn_CreateBin")};
  EXPECT_EQ(visible, expected);
  // Hidden buttons are counted too. Of the nine visible ones five need no project, which leaves
  // four visible and 27 hidden page buttons.
  EXPECT_EQ(pageButtons().size(), 31u);

  // Rows are 44 pixels apart (112, 156, 200, 244, 288), and the second column starts 8 pixels
  // after the first: 80 + 170 + 8 = 258.
  const std::pair<QWidget*, QRect> places[] = {
      {w().Btn_New, {80, 112, 170, 36}},
      {w().Btn_Open, {258, 112, 170, 36}},
      {w().pageButton(FormId::FParGen), {80, 156, 170, 36}},
      {w().pageButton(FormId::FLoRa_Set_Access), {80, 200, 170, 36}},
      {w().pageButton(FormId::FModbus_TCP_Master_Set_Access), {80, 244, 170, 36}},
      {w().Btn_CreateBin, {80, 288, 170, 36}},
      {w().Btn_Info, {516, 8, 50, 50}},
      {w().Btn_Opz, {574, 8, 50, 50}},
      {w().Btn_Close, {632, 8, 50, 50}},
      {w().Shape1, {10, 339, 674, 1}},
  };
  for (const auto& [control, rect] : places)
    EXPECT_EQ(control->geometry(), rect) << control->objectName().toStdString();
  // A step label sits 16 pixels below the top of its button row: 112 + 16 = 128, then 44 more for
  // each step.
  const int stepTops[] = {128, 172, 216, 260, 304, 348, 392, 436};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(w().L_Step[i]->pos(), QPoint(16, stepTops[i]));
    // All eight labels exist and have their text and place; those of steps 6 to 8 are just hidden
    // in this model.
    EXPECT_EQ(w().L_Step[i]->isHidden(), i >= 5) << i;
    EXPECT_EQ(w().L_Step[i]->text(), QStringLiteral("Step %1").arg(i + 1));
  }
  EXPECT_EQ(w().vendorLink->pos(), QPoint(565, 304));
  EXPECT_FALSE(w().vendorLink->isHidden());
  EXPECT_TRUE(w().LL_Update->isHidden());
  EXPECT_EQ(w().Btn_CreateBin->text(), QStringLiteral("Update Device UDP"));
  EXPECT_EQ(w().Btn_CreateBin->toolTip(),
            QStringLiteral("Update the actual Firmware and/or Configuration in the device"));
  EXPECT_EQ(w().pageButton(FormId::FModbus_TCP_Master_Set_Access)->text(),
            QStringLiteral("Modbus Set Access"));
  // A doubled ampersand is how a Qt button shows a single one; one alone would mark the next
  // character as the shortcut key. Window titles have no such rule, so the scan window's title has
  // a single ampersand.
  EXPECT_EQ(w().Btn_ScanDecode->text(), QStringLiteral("Scan && Decode"));
  EXPECT_EQ(w().pageButton(FormId::FKNXAccess)->text(), QStringLiteral("KNX Access"));
  EXPECT_EQ(w().Btn_BACnet_EDE_File->text(), QStringLiteral("BACnet EDE File"));
  EXPECT_EQ(w().Btn_Close->toolTip(), QStringLiteral("Close Configurator"));
}

TEST_F(MainWindow, ScreenshotsOfTheWindowAndItsDialogs) {
  project(QStringLiteral("Plant A"));
  project(QStringLiteral("Plant B"));
  settings("<Conf_Settings><lastproj><projectname>Plant A</projectname></lastproj></Conf_Settings>");
  run.start();
  // Written after the start, because Language_Dir has its value from then on. Empty files are
  // enough to fill three slots of the options dialog.
  for (const char* language : {"Deutsch", "English", "Italiano"})
    writeFileBytes(Language_Dir + QStringLiteral("/%1.lng").arg(QString::fromLatin1(language)), "");
  // Beside the test program and not in the temporary folder of the run, so that the pictures can
  // be looked at afterwards.
  const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
  ASSERT_TRUE(QDir().mkpath(folder));
  const auto save = [&](QWidget& form, const char* name) {
    EXPECT_TRUE(form.grab().save(folder + QStringLiteral("/%1.png").arg(QString::fromLatin1(name)))) << name;
  };
  save(w(), "main_window");
  const std::pair<FormId, const char*> dialogs[] = {
      {FormId::FNew_Project, "new_project"},
      {FormId::FOpenConf, "open_project"},
      {FormId::FSoftOptions, "options"},
      {FormId::FAbout, "about"},
      {FormId::FProfinetFileName, "profinet_file_name"},
  };
  for (const auto& [id, name] : dialogs) {
    auto& dialog = run.form<platform::Form>(id);
    // Fills the dialog as a real showing would, but without a modal loop; grab() then paints it
    // without a window on the screen.
    dialog.FormShow();
    save(dialog, name);
  }
  EXPECT_EQ(w().grab().size(), QSize(694, 440));
}

TEST_F(MainWindow, EveryPageButtonNeedsAnOpenProject) {
  run.start();
  MessageRecorder messages;
  // Calls the handler with each button instead of clicking it, which also reaches the buttons that
  // are hidden in this model.
  for (QPushButton* b : pageButtons()) {
    messages.clear();
    w().Btn_Click(b);
    EXPECT_EQ(messages.onlyText(), QStringLiteral("Error! Project not Valid"))
        << b->objectName().toStdString();
    EXPECT_EQ(messages.messages().front().kind, platform::MsgKind::Error);
  }
  // The refusal has to come before the form is opened, not from the form itself.
  EXPECT_TRUE(run.shown.empty());
}

TEST_F(MainWindow, ButtonsThatNeedNoProject) {
  run.start();
  // One callback closes all four dialogs: it presses the button named Btn_Cancel or LbButton1,
  // whichever the form has. A dialog with neither would get no click here.
  run.user = [](platform::Form& form) {
    for (auto* b : form.findChildren<QPushButton*>())
      if (b->objectName() == u"Btn_Cancel" || b->objectName() == u"LbButton1") b->click();
  };
  for (QPushButton* b : {w().Btn_Info, w().Btn_Opz, w().Btn_New, w().Btn_Open}) w().Btn_Click(b);
  const std::vector<platform::Form*> expected{
      &run.form<TFAbout>(FormId::FAbout), &run.form<TFSoftOptions>(FormId::FSoftOptions),
      &run.form<TFNew_Project>(FormId::FNew_Project), &run.form<TFOpenConf>(FormId::FOpenConf)};
  EXPECT_EQ(run.shown, expected);
  EXPECT_FALSE(QFileInfo::exists(run.path(QStringLiteral("Veltanor.xml"))))
      << "cancelled options save nothing";
}

TEST_F(MainWindow, PageButtonWhoseFormIsNotBuiltDoesNothing) {
  project(QStringLiteral("P"));
  settings("<Conf_Settings><lastproj><projectname>P</projectname></lastproj></Conf_Settings>");
  run.start();
  ASSERT_EQ(Project_Dir, Projects_Dir + QStringLiteral("/P"));
  writeFileBytes(File_M_Bus, "<M_Bus/>");
  // An unexpected message box fails the test. The steps of the build have their forms (their
  // own tests and WholeRoadTest).
  const std::set<QPushButton*> built{w().pageButton(FormId::FParGen),
                                     w().pageButton(FormId::FLoRa_Set_Access),
                                     w().pageButton(FormId::FModbus_TCP_Master_Set_Access),
                                     w().Btn_CreateBin,
                                     w().Btn_PROFIBUS_GSD,
                                     w().Btn_PROFINET_XML,
                                     w().Btn_SNMP_MIB,
                                     w().pageButton(FormId::FIEC_61850_Access),
                                     w().Btn_BACnet_EDE_File,
                                     w().pageButton(FormId::FReceiveCAN),
                                     w().pageButton(FormId::FTransmitCAN),
                                     w().pageButton(FormId::FDNet),
                                     w().pageButton(FormId::FDMXDefVal),
                                     w().pageButton(FormId::FSet_PDO_Access),
                                     w().pageButton(FormId::FSet_SDO_Client_Access),
                                     w().pageButton(FormId::FSet_SDO_Server_Access),
                                     w().Btn_CANopen_EDS,
                                     w().pageButton(FormId::FS7_Protocol_Set_Access),
                                     w().pageButton(FormId::FSNMP_Trap_Access),
                                     w().pageButton(FormId::FSNMPManagerAccess),
                                     w().pageButton(FormId::FTLS_Server_Known_Cert),
                                     w().pageButton(FormId::FIEC61850_Variables),
                                     w().pageButton(FormId::FOPC_UA_Server_Access),
                                     w().pageButton(FormId::FOPC_UA_Client_Access),
                                     w().pageButton(FormId::FMQTT_Set_Topic),
                                     w().pageButton(FormId::FDefOffset),
                                     w().pageButton(FormId::FBACnetAccess),
                                     w().pageButton(FormId::FMeter_Bus),
                                     w().pageButton(FormId::FKNXAccess),
                                     w().Btn_ScanDecode,
                                     w().pageButton(FormId::FEtherNetIP_Master_Access)};
  for (QPushButton* b : pageButtons())
    if (!built.contains(b)) w().Btn_Click(b);
  EXPECT_TRUE(run.shown.empty());
}

TEST_F(MainWindow, TheScanButtonAsksBeforeAnExistingNetworkAndOpensTheScanWindowForThisBuild) {
  project(QStringLiteral("P"));
  settings("<Conf_Settings><lastproj><projectname>P</projectname></lastproj></Conf_Settings>");
  run.start();
  auto& window = run.form<TFScanDecode>(FormId::FScanDecode);
  EXPECT_EQ(window.FInsertKeyWireless, &run.form<TFInsertKeyWireless>(FormId::FInsertKeyWireless));
  EXPECT_EQ(window.FScanModbusStart, &run.form<TFScanModbusStart>(FormId::FScanModbusStart));
  EXPECT_EQ(window.FModbusStartAdd_SD, &run.form<TFModbusStartAdd_SD>(FormId::FModbusStartAdd_SD));
  // A marker value that opening the window resets to 0: still 5 after No shows that the window was
  // not prepared, 0 after Yes that it was.
  window.Form_Type = 5;
  writeFileBytes(File_M_Bus, "<M-Bus_Network/>");
  MessageRecorder messages;
  // Serves just the first question; the second click gets the default answer, Yes.
  messages.answer(platform::MsgAnswer::No);
  w().Btn_Click(w().Btn_ScanDecode);
  EXPECT_EQ(messages.onlyText(), QStringLiteral("M_Bus network configuration already exists for this "
                                                "configuration. Do you want to continue?"));
  EXPECT_TRUE(run.shown.empty());
  EXPECT_EQ(window.Form_Type, 5);

  run.user = [&](platform::Form&) { window.reject(); };
  w().Btn_Click(w().Btn_ScanDecode);  // Yes
  EXPECT_EQ(run.shown, std::vector<platform::Form*>{&window});
  EXPECT_EQ(window.XML_Code_Dev, Get_XML_Code_Dev());
  EXPECT_EQ(window.FileName_MBus, File_M_Bus);
  EXPECT_EQ(window.Form_Type, 0);
  EXPECT_FALSE(window.CB_ScanMethod->isVisibleTo(&window));

  Text_Table[2100] = QStringLiteral("Scansione");
  Text_Table[2300] = QStringLiteral("Chiave");
  w().Change_Language();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Scan & Decode")) << "texted at creation only";
  EXPECT_EQ(window.FInsertKeyWireless->L_InsKey->text(), QStringLiteral("Insert Key (HEX)"));
}

TEST_F(MainWindow, TheMBusButtonShowsTheNetworkPageWithItsPasteDialog) {
  project(QStringLiteral("P"));
  settings("<Conf_Settings><lastproj><projectname>P</projectname></lastproj></Conf_Settings>");
  run.start();
  auto& page = run.form<TFMeter_Bus>(FormId::FMeter_Bus);
  EXPECT_EQ(page.FNewIDNode, &run.form<TFNewIDNode>(FormId::FNewIDNode));
  // OK on an untouched page writes a file with an empty root element, followed by the version
  // comment.
  run.user = [&](platform::Form&) { page.Btn_OK->click(); };
  w().Btn_Click(w().pageButton(FormId::FMeter_Bus));
  EXPECT_EQ(run.shown, std::vector<platform::Form*>{&page});
  EXPECT_EQ(readFileBytes(File_M_Bus), "<M-Bus_Network/>\n<!--SW_VERSION = 1.002-->");
}

TEST_F(MainWindow, TheEdsButtonWritesTheEdsOfTheSavedPageFilesWhereTheDialogSays) {
  platform::ScopedManualClock clock;
  // The clock is fixed because the EDS carries the time of its making: 18:45 on 24 December 2026
  // becomes 06:45PM and 12-24-2026.
  clock.setLocalNow(QDateTime(QDate(2026, 12, 24), QTime(18, 45)));
  project(QStringLiteral("P"));
  settings("<Conf_Settings><lastproj><projectname>P</projectname></lastproj></Conf_Settings>");
  run.start();
  writeFileBytes(File_PDO_CANopen,
                 "<PDO_CANopen><Receive_PDO><row COB-ID=\"0x181\" Dimension=\"2\"/>"
                 "</Receive_PDO></PDO_CANopen>");
  MessageRecorder messages;
  FileDialogRecorder dialogs;
  const QString eds = Project_Dir + QStringLiteral("/plant.eds");

  // Cancel comes first, so that the one recorded request can be examined and the folder is still
  // without an EDS file.
  dialogs.cancel();
  w().Btn_Click(w().Btn_CANopen_EDS);
  const platform::FileDialogRequest request = dialogs.onlyRequest();
  EXPECT_EQ(request.kind, platform::FileDialogKind::Save);
  EXPECT_EQ(request.initialFolder, Project_Dir);
  EXPECT_EQ(request.filter, QStringLiteral("Electronic Data Sheet (*.eds)|*.eds"));
  EXPECT_EQ(request.defaultSuffix, QStringLiteral("eds"));
  EXPECT_TRUE(QDir(Project_Dir).entryList({QStringLiteral("*.eds")}).isEmpty()) << "Cancel writes nothing";

  writeFileBytes(eds, "old");
  // Answered without an extension: the default suffix makes it plant.eds, the very file that holds
  // "old", which is then replaced.
  dialogs.answer(Project_Dir + QStringLiteral("/plant"));
  w().Btn_Click(w().Btn_CANopen_EDS);
  const QByteArray written = readFileBytes(eds);
  EXPECT_TRUE(written.startsWith("[FileInfo]\r\nFileName=NMEA_Send_Frames_CANopen.eds\r\n"));
  EXPECT_TRUE(
      written.contains("\r\nCreationTime=06:45PM\r\nCreationDate=12-24-2026\r\nCreatedBy=Veltanor\r\n"));
  EXPECT_TRUE(written.contains("\r\nNrOfRXPDO=1\r\nNrOfTXPDO=0\r\n"));
  EXPECT_TRUE(messages.messages().empty()) << "replaced without a question";

  // Index 0x6000 lies just above the highest allowed one, 0x5FFF. The files must be checked before
  // the EDS is opened for writing, because the earlier EDS has to be left byte for byte as it was.
  writeFileBytes(File_SDO_Server_CANopen,
                 "<SDO_Server_CANopen><SDO_Read><row Index=\"0x6000\" SubIndex=\"1\" "
                 "NByte=\"1\"/></SDO_Read></SDO_Server_CANopen>");
  dialogs.answer(eds);
  w().Btn_Click(w().Btn_CANopen_EDS);
  EXPECT_EQ(messages.onlyText(),
            QStringLiteral("Error!!! The EDS file cannot describe the file ") +
                platform::nativePath(File_SDO_Server_CANopen) +
                QStringLiteral("\nSDO_Read, row 1: Index must be between 0x2000 and 0x5FFF"));
  EXPECT_EQ(readFileBytes(eds), written);
}

TEST_F(MainWindow, TheMqttPageShowsItsOwnTemplateDialogWhichFollowsTheLanguage) {
  run.start();
  auto& dialog = run.form<TFTopicTemplate>(FormId::FTopicTemplate);
  // Has to be built before the switch; a form not built yet is passed over by it and takes its
  // texts when it is built.
  dialog.ensureBuilt();
  EXPECT_EQ(run.form<TFMQTT_Set_Topic>(FormId::FMQTT_Set_Topic).FTopicTemplate, &dialog);
  Text_Table[5300] = QStringLiteral("Imposta Topic");
  w().Change_Language();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Imposta Topic"));
}

TEST_F(MainWindow, TheEtherNetIPPageHasItsDialogsAndSavesAnEmptyTable) {
  project(QStringLiteral("P"));
  settings("<Conf_Settings><lastproj><projectname>P</projectname></lastproj></Conf_Settings>");
  run.start();
  auto& page = run.form<TFEtherNetIP_Master_Access>(FormId::FEtherNetIP_Master_Access);
  // The page must hold the very dialogs that the registry owns, not others of the same type.
  EXPECT_EQ(page.FEtherNEtIP_EDS, &run.form<TFEtherNEtIP_EDS>(FormId::FEtherNEtIP_EDS));
  EXPECT_EQ(page.FEtherNetIP_Data_Seg, &run.form<TFEtherNetIP_Data_Seg>(FormId::FEtherNetIP_Data_Seg));
  run.user = [&](platform::Form&) { page.Btn_OK->click(); };
  w().Btn_Click(w().pageButton(FormId::FEtherNetIP_Master_Access));
  EXPECT_EQ(run.shown, std::vector<platform::Form*>{&page});
  EXPECT_EQ(readFileBytes(File_EtherNetIP_Master_Rules),
            "<EtherNetIP_Master_Access/>\n<!--SW_VERSION = 1.000-->");
}

TEST_F(MainWindow, GeneratorButtonsWriteTheGsdGsdmlAndMibFiles) {
  platform::ScopedManualClock clock;
  clock.setLocalNow(QDateTime(QDate(2026, 12, 24), QTime(8, 0)));
  project(QStringLiteral("P"));
  settings("<Conf_Settings><lastproj><projectname>P</projectname></lastproj></Conf_Settings>");
  run.start();
  // The two lengths differ on purpose, to show that they cross over: the 100 of PROFINET_NB_OUT is
  // the Input_Length of the expected GSDML file and the 10 of PROFINET_NB_IN its Output_Length.
  // The GSD file expects the same pair, {100, 10}.
  writeFileBytes(
      File_ParGen,
      "<Par_Gen><PROFINET_NB_IN>10</PROFINET_NB_IN><PROFINET_NB_OUT>100</PROFINET_NB_OUT></Par_Gen>");
  MessageRecorder messages;
  FileDialogRecorder dialogs;

  dialogs.answer(Project_Dir + QStringLiteral("/plant"));
  w().Btn_Click(w().Btn_PROFIBUS_GSD);
  EXPECT_EQ(readFileBytes(Project_Dir + QStringLiteral("/plant.gsd")),
            gsdFileBytes({100, 10}, Vendor_Identity()));

  auto& names = run.form<TFProfinetFileName>(FormId::FProfinetFileName);
  run.user = [&](platform::Form&) {
    names.E_XML_User->setText(QStringLiteral("Line4"));
    names.Btn_OK->click();
  };
  // Of this answer just the folder is used. The file name is put together from the user's "Line4"
  // and the date of the manual clock, 20261224, so typed.xml does not name the result.
  dialogs.answer(Project_Dir + QStringLiteral("/typed.xml"));
  w().Btn_Click(w().Btn_PROFINET_XML);
  TPROFINET_Settings settings;
  settings.Input_Length = 100;
  settings.Output_Length = 10;
  EXPECT_EQ(readFileBytes(Project_Dir + QStringLiteral("/GSDML-V2.25-Veltanor-_Line4-20261224.xml")),
            gsdmlFileBytes(settings, Vendor_Identity()));

  run.user = [&](platform::Form&) { names.Btn_Cancel->click(); };
  w().Btn_Click(w().Btn_PROFINET_XML);  // no save dialog follows
  // The two requests are those of the GSD file and of the first GSDML run.
  EXPECT_EQ(dialogs.requests().size(), 2u);

  writeFileBytes(File_SNMP_Trap,
                 R"(<SNMP_Trap><SNMP_Trap_Read><row Enable="Y" Type="Int" Description="temp"/>)"
                 R"(</SNMP_Trap_Read></SNMP_Trap>)");
  dialogs.answer(Project_Dir + QStringLiteral("/agent.mib"));
  w().Btn_Click(w().Btn_SNMP_MIB);
  EXPECT_EQ(dialogs.requests().back().defaultSuffix, QStringLiteral("mib"));
  EXPECT_EQ(readFileBytes(Project_Dir + QStringLiteral("/agent.mib")),
            mibFileBytes({{QStringLiteral("temp")}, {true}}, {}, Vendor_Identity()));
  // The name dialog appears twice, once for OK and once for Cancel; the GSD and MIB buttons show
  // no form of their own.
  EXPECT_EQ(run.shown, (std::vector<platform::Form*>{&names, &names}));
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(MainWindow, BacnetEdeFileAsksForTheFileAddsCsvAndAsksBeforeOverwriting) {
  platform::ScopedManualClock clock;
  project(QStringLiteral("P"));
  settings("<Conf_Settings><lastproj><projectname>P</projectname></lastproj></Conf_Settings>");
  run.start();
  MessageRecorder messages;
  FileDialogRecorder dialogs;
  const QString csv = Project_Dir + QStringLiteral("/objects.csv");

  dialogs.cancel();
  w().Btn_Click(w().Btn_BACnet_EDE_File);
  EXPECT_EQ(dialogs.onlyRequest().initialFolder, Project_Dir);
  EXPECT_EQ(dialogs.onlyRequest().filter, QStringLiteral("CSV (MS-DOS) (*.csv)|*.csv"));
  EXPECT_FALSE(QFileInfo::exists(csv));

  // An answer without extension gets .csv added, while "upper.CSV" below is left as it is and does
  // not become "upper.CSV.csv".
  dialogs.answer(Project_Dir + QStringLiteral("/objects"));
  w().Btn_Click(w().Btn_BACnet_EDE_File);
  EXPECT_TRUE(readFileBytes(csv).startsWith("PROJECT_NAME; Veltanor--P;;;;;;\r\n"));
  dialogs.answer(Project_Dir + QStringLiteral("/upper.CSV"));
  w().Btn_Click(w().Btn_BACnet_EDE_File);
  EXPECT_TRUE(QFileInfo::exists(Project_Dir + QStringLiteral("/upper.CSV")))
      << "the extension in any case is kept";
  EXPECT_TRUE(messages.messages().empty());

  writeFileBytes(csv, "old");
  // No and Cancel must both leave the old file alone. The recorder is cleared at the end of each
  // round, so that onlyText() sees one question at a time.
  for (platform::MsgAnswer answer : {platform::MsgAnswer::No, platform::MsgAnswer::Cancel}) {
    messages.answer(answer);
    dialogs.answer(csv);
    w().Btn_Click(w().Btn_BACnet_EDE_File);
    EXPECT_EQ(messages.onlyText(), QStringLiteral("File already exists. Do you want to overwrite?"));
    EXPECT_EQ(messages.messages()[0].buttons, platform::MsgButtons::YesNoCancel);
    messages.clear();
  }
  EXPECT_EQ(readFileBytes(csv), QByteArray("old"));
  messages.answer(platform::MsgAnswer::Yes);
  dialogs.answer(csv);
  w().Btn_Click(w().Btn_BACnet_EDE_File);
  EXPECT_NE(readFileBytes(csv), QByteArray("old"));
}

TEST_F(MainWindow, TheLanguageSwitchRetextsTheGsdmlNameDialog) {
  run.start();
  run.form<TFProfinetFileName>(FormId::FProfinetFileName).ensureBuilt();  // shown before the switch
  Text_Table[4800] = QStringLiteral("Nome del file PROFINET XML");
  w().Change_Language();
  EXPECT_EQ(run.form<TFProfinetFileName>(FormId::FProfinetFileName).windowTitle(),
            QStringLiteral("Nome del file PROFINET XML"));
}

TEST_F(MainWindow, TheIec61850ClientButtonOpensItsPageWhichFollowsTheLanguage) {
  project(QStringLiteral("P"));
  settings("<Conf_Settings><lastproj><projectname>P</projectname></lastproj></Conf_Settings>");
  run.start();
  auto& page = run.form<TFIEC_61850_Access>(FormId::FIEC_61850_Access);
  // Leaves the page through its handler; the showing has still been recorded in run.shown.
  run.user = [&](platform::Form&) { page.Btn_CancelClick(); };
  w().Btn_Click(w().pageButton(FormId::FIEC_61850_Access));
  EXPECT_EQ(run.shown, std::vector<platform::Form*>{&page});
  EXPECT_EQ(File_IEC_61850_Client, Projects_Dir + QStringLiteral("/P/IEC_61850_Client.xml"));

  Text_Table[4900] = QStringLiteral("Client IEC61850");
  w().Change_Language();
  EXPECT_EQ(page.windowTitle(), QStringLiteral("Client IEC61850"));
}

TEST_F(MainWindow, PageButtonsShowTheirPagesWhichFollowTheLanguage) {
  project(QStringLiteral("P"));
  settings("<Conf_Settings><lastproj><projectname>P</projectname></lastproj></Conf_Settings>");
  run.start();
  // Each row ties a button to its form and to the number of the text that is the form's window
  // title.
  const std::tuple<QPushButton*, FormId, int> pages[] = {
      {w().pageButton(FormId::FReceiveCAN), FormId::FReceiveCAN, 3300},
      {w().pageButton(FormId::FTransmitCAN), FormId::FTransmitCAN, 3400},
      {w().pageButton(FormId::FDNet), FormId::FDNet, 3800},
      {w().pageButton(FormId::FDefOffset), FormId::FDefOffset, 3900},
      {w().pageButton(FormId::FDMXDefVal), FormId::FDMXDefVal, 4000},
      {w().pageButton(FormId::FSet_PDO_Access), FormId::FSet_PDO_Access, 3500},
      {w().pageButton(FormId::FSet_SDO_Client_Access), FormId::FSet_SDO_Client_Access, 3600},
      {w().pageButton(FormId::FSet_SDO_Server_Access), FormId::FSet_SDO_Server_Access, 3700},
      {w().pageButton(FormId::FS7_Protocol_Set_Access), FormId::FS7_Protocol_Set_Access, 5900},
      {w().pageButton(FormId::FTLS_Server_Known_Cert), FormId::FTLS_Server_Known_Cert, 5100},
      {w().pageButton(FormId::FIEC61850_Variables), FormId::FIEC61850_Variables, 5000},
      {w().pageButton(FormId::FKNXAccess), FormId::FKNXAccess, 4500},
      {w().pageButton(FormId::FOPC_UA_Server_Access), FormId::FOPC_UA_Server_Access, 5800},
      {w().pageButton(FormId::FOPC_UA_Client_Access), FormId::FOPC_UA_Client_Access, 5400},
      {w().pageButton(FormId::FSNMP_Trap_Access), FormId::FSNMP_Trap_Access, 6200},
      {w().pageButton(FormId::FSNMPManagerAccess), FormId::FSNMPManagerAccess, 6100},
      {w().pageButton(FormId::FMQTT_Set_Topic), FormId::FMQTT_Set_Topic, 5200},
      {w().pageButton(FormId::FEtherNetIP_Master_Access), FormId::FEtherNetIP_Master_Access, 4100},
  };
  MessageRecorder messages;
  // Relies on every page here having a button with the object name Btn_Cancel; findChild() gives
  // null for a missing one, and the call through it would crash.
  run.user = [](platform::Form& form) {
    form.findChild<QPushButton*>(QStringLiteral("Btn_Cancel"))->click();
  };
  for (const auto& [button, id, caption] : pages) {
    // Emptied before each click, so that the comparison covers this button alone.
    run.shown.clear();
    w().Btn_Click(button);
    EXPECT_EQ(run.shown, std::vector<platform::Form*>{&run.form<platform::Form>(id)}) << caption;
    Text_Table[caption] = QStringLiteral("Pagina %1").arg(caption);
  }
  EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u'|').toStdString();
  // One switch after the loop is enough: the pages have been built by their showing and the new
  // titles are in the table. Setting a text in Text_Table does not change a form by itself.
  w().Change_Language();
  for (const auto& [button, id, caption] : pages)
    EXPECT_EQ(run.form<platform::Form>(id).windowTitle(), QStringLiteral("Pagina %1").arg(caption));
}

TEST_F(MainWindow, TheLanguageSwitchRetextsTheFormsThatNoButtonOpens) {
  run.start();
  const std::pair<FormId, int> pages[] = {
      {FormId::FReceiveJ1939, 4300},      {FormId::FTransmitJ1939, 4400},
      {FormId::FReceiveNMEA, 4600},       {FormId::FTransmitNMEA, 4700},
      {FormId::FOPC_UA_Add_Server, 5600}, {FormId::FOPC_UA_Scan_Server, 5700},
      {FormId::FEtherNEtIP_EDS, 4200},    {FormId::FEtherNetIP_Data_Seg, 6300},
  };
  for (const auto& [id, caption] : pages) {
    run.form<platform::Form>(id).ensureBuilt();  // one not built yet takes the language at its build
    Text_Table[caption] = QStringLiteral("Pagina %1").arg(caption);
  }
  w().Change_Language();
  for (const auto& [id, caption] : pages)
    EXPECT_EQ(run.form<platform::Form>(id).windowTitle(), QStringLiteral("Pagina %1").arg(caption));
}

TEST_F(MainWindow, LastProjectIsOpenedEvenInAnotherLetterCase) {
  project(QStringLiteral("Old Plant"));
  settings("<Conf_Settings><lastproj><projectname>OLD PLANT</projectname></lastproj></Conf_Settings>");
  run.start();
  EXPECT_EQ(Project_Dir, Projects_Dir + QStringLiteral("/Old Plant"));
  // The two globals can differ in case: Project_Dir has the spelling found on disk, Project_Name
  // the one of the settings file, and the label shows the latter.
  EXPECT_EQ(Project_Name, QStringLiteral("OLD PLANT"));
  EXPECT_EQ(File_LoRaWAN_SetAccess, Projects_Dir + QStringLiteral("/Old Plant/LoRaWAN_SetAccess.xml"));
  EXPECT_EQ(w().L_Name_Conf->text(), QStringLiteral("Opened Configuration of the Converter : "));
  EXPECT_EQ(w().L_Name_Conf_L2->text(), QStringLiteral("OLD PLANT"));
}

TEST_F(MainWindow, LastProjectGoneKeepsItsNameButOpensNothing) {
  settings(kSettingsLastProject);
  run.start();
  EXPECT_EQ(Project_Dir, QString());
  EXPECT_EQ(Project_Name, QStringLiteral("Old Plant"));
  EXPECT_EQ(w().L_Name_Conf->text(), QStringLiteral("None Configuration Opened "));
  {
    // The recorder lives just for this click, so a message box from the steps after the block
    // would fail the test.
    MessageRecorder messages;
    w().Btn_Click(w().pageButton(FormId::FParGen));
    EXPECT_EQ(messages.onlyText(), QStringLiteral("Error! Project not Valid"));
  }
  // The switch writes the labels anew. They have to go by the empty Project_Dir, because
  // Project_Name still holds "Old Plant" and would look like an open project.
  w().Change_Language();
  EXPECT_EQ(w().L_Name_Conf_L2->text(), QStringLiteral("Use Step1 to open or create new configuration"));
  // The name is saved again although nothing was opened, so a later start can find the project if
  // its folder is back.
  w().Btn_Click(w().Btn_Close);
  EXPECT_TRUE(readFileBytes(run.path(QStringLiteral("Veltanor.xml")))
                  .contains("<projectname>Old Plant</projectname>"));
}

TEST_F(MainWindow, CloseSavesTheSettingsInForce) {
  run.start();
  Last_IP_Address = QStringLiteral("10.9.8.7");
  // Cancelled options must not disturb the address that Close is about to save.
  options([](TFSoftOptions&) {}, false);
  w().Btn_Click(w().Btn_Close);
  const QByteArray file = readFileBytes(run.path(QStringLiteral("Veltanor.xml")));
  EXPECT_TRUE(file.contains("<ipaddress>10.9.8.7</ipaddress>")) << file.toStdString();
  // Emptied so that the value seen after the second start can only come from the file.
  Last_IP_Address.clear();
  run.start();
  EXPECT_EQ(Last_IP_Address, QStringLiteral("10.9.8.7"));
}

TEST_F(MainWindow, OptionsOkSavesAndSwitchesTheTimer) {
  run.start();
  options(tickBoth);
  EXPECT_TRUE(w().Timer_Update->isEnabled());
  EXPECT_TRUE(
      readFileBytes(run.path(QStringLiteral("Veltanor.xml"))).contains("<enable_update>1</enable_update>"));

  // The tick is taken away and then cancelled: neither the option nor the running timer may
  // change.
  options([](TFSoftOptions& o) { o.CB_En_Con->setChecked(false); }, false);
  EXPECT_TRUE(w().Timer_Update->isEnabled()) << "cancel leaves the timer";
  EXPECT_TRUE(Opt_Enable_Internet);

  options([](TFSoftOptions& o) { o.CB_En_Con->setChecked(false); });
  EXPECT_FALSE(w().Timer_Update->isEnabled()) << "the update tick alone is not enough";
}

TEST_F(MainWindow, TimerRunsOnlyWithBothOptions) {
  // The first element has to name std::pair, as the type of the list is taken from it; the bare
  // braces after it have no type of their own.
  for (const auto& [internet, update] :
       {std::pair{true, false}, {false, true}, {false, false}, {true, true}}) {
    // Each round writes the file anew and starts the program again, so the timer state comes from
    // these settings and not from the round before.
    settings(settingsWithOptions(internet, update));
    run.start();
    EXPECT_EQ(w().Timer_Update->isEnabled(), internet && update) << internet << update;
  }
}

TEST_F(MainWindow, UpdateTimerChecksAMinuteAfterStartThenEveryTwoHours) {
  // Has to exist before run.start(), so that the timer started there runs on manual time and two
  // hours pass at once.
  platform::ScopedManualClock clock;
  VersionServer server("VER. 1.009");
  setVersionPageForTests(server.url());
  settings(settingsWithOptions(true, true));
  run.start();

  // One millisecond short of a minute, then the last one, which pins the first check to exactly
  // 60000 ms.
  clock.advance(59999);
  EXPECT_EQ(server.requests().size(), 0u);
  clock.advance(1);
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_FALSE(w().LL_Update->isHidden());
  EXPECT_EQ(w().LL_Update->text(), QStringLiteral("<a href=\"https://www.example.com/download#HD52R23\">"
                                                  "New Version Available. Click Here for more Details</a>"));
  // After its first firing the timer goes over from one minute to 7200000 ms, which is two hours.
  EXPECT_EQ(w().Timer_Update->interval(), 7200000);

  server.setReply("VER. 1.008");
  clock.advance(7200000 - 1);
  EXPECT_EQ(server.requests().size(), 1u);
  clock.advance(1);
  EXPECT_EQ(server.requests().size(), 2u);
  // The older answer must take the link away again, not leave the offer of the earlier check
  // standing.
  EXPECT_TRUE(w().LL_Update->isHidden());

  // Switched off and on again after it has fired: the next check comes two hours later.
  clock.advance(3600000);
  options([](TFSoftOptions& o) { o.CB_Update->setChecked(false); });
  EXPECT_FALSE(w().Timer_Update->isEnabled());
  options([](TFSoftOptions& o) { o.CB_Update->setChecked(true); });
  ASSERT_TRUE(w().Timer_Update->isEnabled());
  // Two hours have now passed since the last check but just one since the timer was switched on,
  // so no request may come; the next hour brings the third. Switching on therefore starts a full
  // new interval instead of going on with the old one.
  clock.advance(3600000);
  EXPECT_EQ(server.requests().size(), 2u);
  clock.advance(3600000);
  EXPECT_EQ(server.requests().size(), 3u);
}

TEST_F(MainWindow, TimerSwitchedOnBeforeItEverFiredChecksAfterAMinute) {
  platform::ScopedManualClock clock;
  VersionServer server("VER. 1.008");
  setVersionPageForTests(server.url());
  run.start();
  // An hour without a running timer does not count as a firing, so the first interval after
  // switching on is still the short one of a minute.
  clock.advance(3600000);
  options(tickBoth);
  clock.advance(59999);
  EXPECT_EQ(server.requests().size(), 0u);
  clock.advance(1);
  EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(MainWindow, FailingTimerCheckReportsNothing) {
  platform::ScopedManualClock clock;
  // The address gives no usable answer, so the check fails. In the timer this must stay silent and
  // leave the timer running for the next try.
  setVersionPageForTests(deadVersionPage());
  settings(settingsWithOptions(true, true));
  run.start();
  clock.advance(60000);  // an unexpected message box fails the test
  EXPECT_TRUE(w().LL_Update->isHidden());
  EXPECT_TRUE(w().Timer_Update->isEnabled());
}

TEST_F(MainWindow, LanguageOfTheSettingsFileIsLoadedAtStart) {
  ASSERT_TRUE(QDir(run.folder()).mkpath(QStringLiteral("LANGUAGE")));
  // The file is written in small letters while the settings say "Italiano", so it must be found in
  // another case. Its two lines reach two different forms, the main window and the open dialog.
  writeFileBytes(run.path(QStringLiteral("LANGUAGE/italiano.lng")), "STR17 = Aggiorna\r\nSTR200 = Apri\r\n");
  settings("<Conf_Settings><lastlang><language>Italiano</language></lastlang></Conf_Settings>");
  run.start();
  EXPECT_EQ(w().Btn_CreateBin->text(), QStringLiteral("Aggiorna"));
  run.form<TFOpenConf>(FormId::FOpenConf).ensureBuilt();
  EXPECT_EQ(run.form<TFOpenConf>(FormId::FOpenConf).windowTitle(), QStringLiteral("Apri"));
  EXPECT_EQ(Language_Name, QStringLiteral("Italiano"));

  // A language without a file falls back to English. The default texts have to be set again too,
  // since the Italian ones are still in the process from the first start.
  settings("<Conf_Settings><lastlang><language>Klingon</language></lastlang></Conf_Settings>");
  run.start();
  EXPECT_EQ(Language_Name, QStringLiteral("English"));
  EXPECT_EQ(w().Btn_CreateBin->text(), QStringLiteral("Update Device UDP"));
}

TEST(FormRegistryTest, AbsentFormsAreNeitherShownNorRetexted) {
  TempBaseDir base;
  // Comes before createForms(), so that the forms find their texts in the table when they are
  // made.
  Set_Default_Texts(All_Default_Texts());
  FormRegistry forms;
  TFVeltanoreFirmWare* main = createForms(forms);
  EXPECT_EQ(forms.widget(FormId::FVeltanoreFirmWare), main);
  EXPECT_TRUE(forms.has(FormId::FSoftOptions));
  const FormRegistry none;  // no form created
  EXPECT_FALSE(none.has(FormId::FEtherNetIP_Data_Seg));
  // Showing an id without a form gives None, so a caller cannot take it for OK or Cancel.
  EXPECT_EQ(none.showModal(FormId::FEtherNetIP_Data_Seg), ModalResult::None);
  none.setLang(FormId::FEtherNetIP_Data_Seg);
  // The id holds a TFNew_Project, so asking for it as another type gives null and not a wrongly
  // cast pointer.
  EXPECT_EQ(forms.get<TFOpenConf>(FormId::FNew_Project), nullptr);
  forms.setLang(FormId::FAbout);  // no texts: nothing happens
  forms.setLang(FormId::FScanDecode);
}

namespace {
// A form that makes its controls, and takes its language, at its first showing.
class LateTexts : public platform::Form {
 public:
  // Counts the calls of Set_Lang, from the build as well as from a language switch.
  int retexts = 0;
  LateTexts() {
    // Hands over the build step, which runs at the first FormShow and not in this constructor.
    buildAtFirstShowing([this] { Set_Lang(); });
  }
  void Set_Lang() { ++retexts; }
};
}  // namespace

TEST(FormRegistryTest, TheLanguageSwitchLeavesFormsNotYetBuiltToTheirBuild) {
  FormRegistry forms;
  auto* form = forms.create<LateTexts>(FormId::FAbout);
  // The form exists but is not built, so the switch passes it by: the count stays 0, goes to 1
  // with the build at the first showing, and to 2 with the switch after that.
  forms.setLang(FormId::FAbout);
  EXPECT_EQ(form->retexts, 0);
  form->FormShow();
  EXPECT_EQ(form->retexts, 1);
  forms.setLang(FormId::FAbout);
  EXPECT_EQ(form->retexts, 2);
}

// Start-up stays short however many rule pages and rows come: their grids are made when the page
// is first used (a page holds them as SheetGrid, not as pointers made in its constructor).
TEST(FormRegistryTest, NoRulePageMakesItsGridsAtStartUp) {
  TempBaseDir base;
  Set_Default_Texts(All_Default_Texts());
  FormRegistry forms;
  createForms(forms);
  for (int id = 0; id < int(FormId::Count); ++id) {
    // dynamic_cast gives null for an id without a form as well as for a form that is no rule page,
    // and both are passed over.
    if (const auto* page = dynamic_cast<const RulePage*>(forms.widget(FormId(id)))) {
      EXPECT_TRUE(page->findChildren<platform::ColumnGrid*>().isEmpty())
          << page->windowTitle().toStdString() << ": a grid made when the page is; hold it as SheetGrid";
    }
  }
}

// A page whose block reused a number of another would silently replace that text.
TEST(FormRegistryTest, NoTwoTextBlocksClaimOneNumber) {
  std::map<int, std::size_t> owner;
  const std::vector<DefaultTextBlock> blocks = All_Default_Texts();
  for (std::size_t b = 0; b < blocks.size(); ++b)
    for (const DefaultText& t : blocks[b]) {
      // emplace() does not replace an entry that is there already: fresh is then false and
      // it->second still names the first block, so the message can name both.
      const auto [it, fresh] = owner.emplace(t.number, b);
      EXPECT_TRUE(fresh) << "text " << t.number << " in blocks " << it->second << " and " << b;
    }
}

TEST_F(MainWindow, EscapeCancelsTheSmallDialogsButLeavesEveryPageOpen) {
  run.start();
  // The flag tells whether Escape closes the form. The dialogs marked true end with Cancel; the
  // pages marked false must stay visible with no result.
  const std::pair<FormId, bool> forms[] = {
      {FormId::FNew_Project, true},
      {FormId::FOpenConf, true},
      {FormId::FAbout, true},
      {FormId::FSoftOptions, true},
      {FormId::FBoot, true},
      {FormId::FParGen, false},
      {FormId::FLoRa_Set_Access, false},
      {FormId::FModbus_TCP_Master_Set_Access, false},
      {FormId::FSetAccess, false},
      {FormId::FReceiveCAN, false},
      {FormId::FDMXDefVal, false},
      {FormId::FDefOffset, false},
      {FormId::FReceiveJ1939, false},
      {FormId::FTransmitNMEA, false},
      {FormId::FMeter_Bus, false},
      {FormId::FNewIDNode, true},
      {FormId::FTopicTemplate, true},
      {FormId::FMQTT_Set_Topic, false},
  };
  for (const auto& [id, closes] : forms) {
    auto& form = run.form<platform::Form>(id);
    // Shown with show() and not as a modal dialog, so the test goes on and can send the key
    // itself.
    form.show();
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(form.isVisible(), !closes) << form.metaObject()->className();
    EXPECT_EQ(form.modalResult(), closes ? ModalResult::Cancel : ModalResult::None)
        << form.metaObject()->className();
    // Needed for the pages, which are still open here and would stay over the next form.
    form.hide();
  }
}

// Forms make their controls when first shown, so a language switch before that must leave them
// as the switch would have: texts in the new language, except those that keep the texts of
// start-up (the about box, the Scan & Decode window and its three dialogs).
TEST_F(MainWindow, FormsFirstShownAfterALanguageSwitchShowTheTextsTheyWouldHaveShown) {
  run.start();
  const QString mark = QStringLiteral("\u00BB");
  // Marks the texts in the table itself, so that whatever is read from it from now on can be told
  // from a start-up text. Blank entries are left alone and so cannot show a lone mark.
  for (QString& text : Text_Table)
    if (!text.trimmed().isEmpty()) text.prepend(mark);
  w().Change_Language();
  const std::set<FormId> startUpTexts{FormId::FAbout, FormId::FInsertKeyWireless, FormId::FModbusStartAdd_SD,
                                      FormId::FScanDecode, FormId::FScanModbusStart};
  MessageRecorder messages;
  run.user = [](platform::Form& form) { form.reject(); };
  for (int i = 1; i < int(FormId::Count); ++i) {
    auto& form = run.form<platform::Form>(FormId(i));
    // The first showing makes the controls, after the switch has already gone by; the callback
    // rejects the form at once so that the loop goes on.
    form.showModal();
    const char* name = form.metaObject()->className();
    if (!startUpTexts.contains(FormId(i))) {
      // The title is enough for a form that follows the language, while one with start-up texts is
      // searched in full below: title, labels and buttons.
      EXPECT_TRUE(form.windowTitle().startsWith(mark)) << name;
      continue;
    }
    QStringList texts{form.windowTitle()};
    for (const QLabel* label : form.findChildren<QLabel*>()) texts << label->text();
    for (const QAbstractButton* button : form.findChildren<QAbstractButton*>()) texts << button->text();
    EXPECT_FALSE(texts.join(u'|').contains(mark)) << name << ": " << texts.join(u'|').toStdString();
  }
}

// Whatever the user scrolled to or moved down to, and however the form was closed, its next
// showing starts at its top: every scrolled area at its top and left, every grid at row 1.
TEST_F(MainWindow, EveryFormShownAgainStartsAtItsTop) {
  run.start();
  MessageRecorder messages;
  for (int i = 1; i < int(FormId::Count); ++i) {
    auto& form = run.form<platform::Form>(FormId(i));
    const char* name = form.metaObject()->className();
    // The controls are made before the search for tabs, areas and grids; on a form not yet built
    // it would find nothing and the test would pass without checking.
    form.ensureBuilt();
    form.show();
    for (QTabWidget* tabs : form.findChildren<QTabWidget*>())
      for (int t = 0; t < tabs->count(); ++t) {
        tabs->setCurrentIndex(t);  // makes the grid of each tab
        QCoreApplication::processEvents();
      }
    std::vector<std::pair<QString, QScrollBar*>> moved;  // with the name of its area
    for (QAbstractScrollArea* area : form.findChildren<QAbstractScrollArea*>())
      for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
        if (bar->maximum() > bar->minimum() && !qobject_cast<QHeaderView*>(area)) {
          bar->setValue(bar->maximum());
          moved.emplace_back(area->objectName(), bar);
        }
    const QList<platform::ColumnGrid*> grids = form.findChildren<platform::ColumnGrid*>();
    // The column comes first in setCurrentCell(), then the row, unlike in QTableWidget. The last
    // cell is as far from the expected row 1 as a grid allows.
    for (platform::ColumnGrid* grid : grids)
      grid->setCurrentCell(grid->columnCount() - 1, grid->rowCount() - 1);
    // Hides the form without OK or Cancel, so the way back to the top cannot depend on how it was
    // closed.
    form.hide();

    // The checks run while the form is shown again, before it is rejected, so they see what a user
    // would see. The bars and grids found earlier are used again, which needs the form to keep its
    // controls between two showings.
    run.user = [&](platform::Form& shown) {
      for (const auto& [area, bar] : moved)
        EXPECT_EQ(bar->value(), bar->minimum()) << name << ": " << area.toStdString();
      for (const platform::ColumnGrid* grid : grids) {
        if (grid->rowCount() < 2) continue;  // a header alone has no cell to be current
        EXPECT_EQ(grid->currentRow(), 1) << name << ": " << grid->objectName().toStdString();
      }
      shown.reject();
    };
    form.showModal();
  }
}
