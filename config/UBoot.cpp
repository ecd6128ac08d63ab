/*
 * Runs the dialog that prepares a device update and starts the update tool. Form_Type decides its
 * shape: 1 shows the IP address edits, any other value the COM port list, both above the update
 * options. With an IP address, a click on Btn_Update pings the device, stores the choices, writes
 * the parameter file and then starts the tool; otherwise the click only stores the choices.
 * Send_Ping leaves its outcome in ping_res, from which the click handler picks the message. The
 * stored choices fill the dialog again at the next FormShow.
 */
#include "UBoot.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHeaderView>
#include <QHostAddress>
#include <QTableWidget>
#include <vector>

#include "Clock.h"
#include "Icmp.h"
#include "Messages.h"
#include "Paths.h"
#include "UComon.h"
#include "UStart_Program.h"
#include "XmlFile.h"

namespace {

constexpr int Ping_Timeout_Ms = 400;
// Compared after each echo and its pause, so the whole check can run over by about one echo
// timeout.
constexpr int Ping_Check_Ms = 5000;
constexpr int Answers_Needed = 2;
constexpr int Ping_Pause_Ms = 10;  // after each echo, while window messages are processed
// The data of every echo request, one byte per character.
constexpr QByteArrayView Ping_Data(
    "12345678901234567890123456789012345678901234567890123456789012345678901234567890123456789");
// The length is part of what goes out on the network, so an accidental edit of the text stops the
// build.
static_assert(Ping_Data.size() == 89);
constexpr int Client_Width = 449;

constexpr int Text_Device_Not_Found = 1036;
constexpr int Text_Check_Ip_Address = 1037;
constexpr int Text_Cannot_Start_Program = 1040;

// The image is taken from Master_Dir; the parameter file and the tool belong in Exe_Dir.
const QString Firmware_Image = QStringLiteral("Sim52R23.sim");
const QString Parameter_File = QStringLiteral("Ethernet_Update.xml");
const QString Update_Tool = QStringLiteral("Ethernet_Update.exe");

// Texts 1013 and 1031 name the vendor; they are composed in defaultTexts().
constexpr DefaultText kTexts[] = {
    {1000, "Update Device by Serial"},
    {1001, "Update Device Using the Serial Port"},
    {1002, "Update Device by Ethernet (UDP)"},
    {1003, "Update Device Using the Ethernet Port"},
    {1006, "Insert the IP Address of Device"},
    {1009, "List of Devices Find in Network"},
    {1010, "Search"},
    {1011, "IP Address"},
    {1012, "MAC Address"},
    {1014, "Select Update Options"},
    {1015, "Firmware + Configuration"},
    {1016, "Firmware"},
    {1017, "Configuration"},
    {1018, "Read Back"},
    {1019, "Cancel"},
    {1020, "Execute Update Firmware"},
    {1021, "Insert first byte of IP Address"},
    {1022, "Insert second byte of IP Address"},
    {1023, "Insert third byte of IP Address"},
    {1024, "Insert fourth byte of IP Address"},
    {1029, "Serch TVX Device in Network"},
    {1030, "Select a device in the list"},
    {1032, "Select the operation to do in update"},
    {1033, "Enable or disable the possibility to read back the Firmware/Configuration"},
    {1034, "Exit without to do the Update"},
    {1035, "Start the update of Device"},
    {1036, "Device Not Found!"},
    {1037, "Error!!! Check the Ip Address"},
    // Shown by the bank compiler when a page file holds more enabled rules than the device's
    // table, followed by the table size and the group.
    {1038, "Error!!! Too many enabled rules for the device, the maximum is "},
    // Shown when the update tool cannot be started, followed by the program.
    {1040, "Error!!! Cannot start the program "},
};

// A strict dotted IPv4 literal: four decimal parts 0 to 255, no blanks, signs or leading zeros.
std::optional<QHostAddress> strictIpv4(const QString& text) {
  // Empty parts are kept by split, so "1..2.3" still gives four parts and is refused below for the
  // empty one.
  const QStringList parts = text.split(u'.');
  if (parts.size() != 4) return std::nullopt;
  quint32 address = 0;
  for (const QString& part : parts) {
    // Three characters at most also keep toInt far from overflow; a lone "0" passes, "01" does
    // not.
    if (part.isEmpty() || part.size() > 3 || (part.size() > 1 && part.front() == u'0')) return std::nullopt;
    for (const QChar c : part)
      if (c < u'0' || c > u'9') return std::nullopt;
    const int octet = part.toInt();
    if (octet > 255) return std::nullopt;
    address = (address << 8) | quint32(octet);
  }
  return QHostAddress(address);
}

// One file for the update tool to write, with the values that differ between the files.
struct UpdateOperation {
  QString fileName;
  QString startAddress;
  QString bankType;
  QString writeCss;
  QString writeInternalData;
  // operationsOf sets this for the last file of an option only, so the files before it are all
  // written first.
  bool goToAppAfter;
};

void writeOperation(QXmlStreamWriter& xml, const UpdateOperation& op, bool readBack) {
  // Compile_XML_Parameter_New_Boot writes the same two ports as Boot_Port and Boot_Port_Sec, so
  // the two places must be kept in step.
  const QString port = QStringLiteral("2008");
  const QString portSec = QStringLiteral("2007");
  // The elements are written in the order of this table, and one without a value is still written,
  // as an empty element.
  const std::pair<const char*, QString> children[] = {
      {"Ope_Protection_Enabled", QString()},
      {"Ope_GoToBoot_Before", QStringLiteral("0")},
      {"Ope_GoToApp_Before", QStringLiteral("0")},
      {"Ope_IP_Address", QString()},
      {"Ope_Port", port},
      {"Ope_Port_Sec", portSec},
      {"Ope_Erase_Memory", QStringLiteral("0")},
      {"Ope_FileName", op.fileName},
      {"Ope_Start_Address", op.startAddress},
      {"Ope_Memory_Type", QStringLiteral("0")},
      {"Ope_Bank_Type", op.bankType},
      {"Ope_Read_Back", readBack ? QStringLiteral("1") : QStringLiteral("0")},
      {"Ope_Write_CSS", op.writeCss},
      {"Ope_Address_CSS", QStringLiteral("0x07A00")},
      {"Ope_Command_CSS", QStringLiteral("0x02")},
      {"Ope_Write_Internal_Data", op.writeInternalData},
      {"Ope_WID_Address", QStringLiteral("0x07810")},
      {"Ope_WID_Command", QStringLiteral("0x02")},
      {"Ope_WID_Data", QStringLiteral("0x00, 0x00, 0x00, 0x01")},
      {"Ope_GoToApp_After", op.goToAppAfter ? QStringLiteral("1") : QStringLiteral("0")},
  };
  xml.writeStartElement(QStringLiteral("Operation"));
  for (const auto& [name, value] : children) xml.writeTextElement(QString::fromLatin1(name), value);
  xml.writeEndElement();
}

// The files of an update option: 0 firmware and configuration, 1 firmware, 2 configuration.
std::vector<UpdateOperation> operationsOf(int option) {
  // Option 0 gives the image, bank1 and bank2 in that order, option 1 the image alone, option 2
  // the two banks. Any other number gives an empty list.
  std::vector<UpdateOperation> operations;
  const auto bankFile = [](const char* name) {
    return platform::nativePath(Project_Dir + QStringLiteral("/bin/") + QString::fromLatin1(name));
  };
  // The image is the last file only when the configuration does not follow, hence option == 1 as
  // its goToAppAfter.
  if (option == 0 || option == 1)
    operations.push_back({platform::nativePath(platform::joinPath(Master_Dir, Firmware_Image)),
                          QStringLiteral("0x8000"), QStringLiteral("1"), QStringLiteral("1"),
                          QStringLiteral("0"), option == 1});
  if (option == 0 || option == 2) {
    operations.push_back({bankFile("bank1.bin"), QStringLiteral("0x07000"), QStringLiteral("2"),
                          QStringLiteral("0"), QStringLiteral("1"), false});
    operations.push_back({bankFile("bank2.bin"), QStringLiteral("0x80000"), QStringLiteral("2"),
                          QStringLiteral("0"), QStringLiteral("0"), true});
  }
  return operations;
}

// The position is provisional, since layOutPanels moves a panel before showing it; the height
// given here is what it stacks by.
QFrame* panel(QWidget* parent, const char* name, int height) {
  return platform::place<QFrame>(parent, name, QRect(0, 0, Client_Width, height));
}

}  // namespace

DefaultTextBlock TFBoot::defaultTexts() {
  // The byte arrays are static because the table is given their constData() pointers, which are
  // good only while the arrays live. They must also stand before the table, whose initialiser
  // reads them. The vendor name is therefore read once, at the first call.
  static const QByteArray findAll =
      (QStringLiteral("Find all ") + Vendor_Identity().Name + QStringLiteral(" Devices")).toUtf8();
  static const QByteArray findAllHint = (QStringLiteral("Enable or disable the option to find all ") +
                                         Vendor_Identity().Name + QStringLiteral(" Devices"))
                                            .toUtf8();
  static const std::vector<DefaultText> table = [] {
    std::vector<DefaultText> texts(std::begin(kTexts), std::end(kTexts));
    texts.push_back({1013, findAll.constData()});
    texts.push_back({1031, findAllHint.constData()});
    return texts;
  }();
  return table;
}

namespace {
using enum TextTarget;
// Texts find their widgets by object name, so a name changed in buildContent must be changed here
// too. The items 1015 to 1017 of CB_Update_Options stand in the order of the option numbers that
// operationsOf takes.
const FormFrame kFrame{
    "FBoot",
    {Client_Width, 240},
    {64, {8, 2, 430, 34}, {8, 38, 430, 20}, {false, 0, 20}, {}},
    {48,
     {{"Btn_Cancel", {8, 8, 140, 32}},
      {"Btn_Update", {Client_Width - 208, 8, 200, 32}, clicked<&TFBoot::Btn_UpdateClick>}}},
    {{"L_IP_Address", Caption, 1006},
     {"L_List_Device", Caption, 1009},
     {"Btn_Search", Caption, 1010},
     {"findAllDevices", Caption, 1013},
     {"L_Update_Option", Caption, 1014},
     {"CB_Update_Options", Items, 1015, 1017},
     {"CB_Update_Option_Read_Back", Caption, 1018},
     {"Btn_Cancel", Caption, 1019},
     {"Btn_Update", Caption, 1020},
     {"E_IP1", Hint, 1021},
     {"E_IP2", Hint, 1022},
     {"E_IP3", Hint, 1023},
     {"E_IP4", Hint, 1024},
     {"Btn_Search", Hint, 1029},
     {"ACG_List_Devices", Hint, 1030},
     {"findAllDevices", Hint, 1031},
     {"CB_Update_Options", Hint, 1032},
     {"CB_Update_Option_Read_Back", Hint, 1033},
     {"Btn_Cancel", Hint, 1034},
     {"Btn_Update", Hint, 1035}}};
}  // namespace

TFBoot::TFBoot(QWidget* parent) : FramedForm(kFrame, parent) {
  // This replaces the whole set of window flags, so what is not listed, such as a minimise or
  // maximise button, is not asked for.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
}

void TFBoot::buildContent() {
  P_IP_Address = panel(this, "P_IP_Address", 64);
  L_IP_Address = platform::place<QLabel>(P_IP_Address, "L_IP_Address", QRect(8, 6, 430, 18));
  // Pointers to the members, so that the loop can store each new edit in its own one.
  platform::Edit** edits[] = {&E_IP1, &E_IP2, &E_IP3, &E_IP4};
  const char* names[] = {"E_IP1", "E_IP2", "E_IP3", "E_IP4"};
  for (int i = 0; i < 4; ++i) {
    platform::Edit* edit =
        platform::place<platform::Edit>(P_IP_Address, names[i], QRect(8 + 60 * i, 28, 48, 24));
    edit->setText(QStringLiteral("0"));
    // The edit is captured by value, as KeyPress has to know which of the four the key was typed
    // in.
    edit->onKeyPress = [this, edit](QChar& key) { KeyPress(edit, key); };
    *edits[i] = edit;
    // A dot stands between two edits: the second edit covers 68 to 116, its dot starts at 120 and
    // the third edit at 128. The last edit has none.
    if (i < 3)
      platform::place<QLabel>(P_IP_Address, "L_Dot", QRect(60 + 60 * i, 28, 8, 24), QStringLiteral("."));
  }

  P_Options = panel(this, "P_Options", 64);
  L_Update_Option = platform::place<QLabel>(P_Options, "L_Update_Option", QRect(8, 6, 430, 18));
  CB_Update_Options =
      platform::place<platform::ComboBox>(P_Options, "CB_Update_Options", QRect(8, 28, 230, 24));
  CB_Update_Option_Read_Back =
      platform::place<QCheckBox>(P_Options, "CB_Update_Option_Read_Back", QRect(256, 28, 180, 24));
  CB_Update_Option_Read_Back->setChecked(true);

  P_Serial = panel(this, "P_Serial", 64);
  L_COM_Port =
      platform::place<QLabel>(P_Serial, "L_COM_Port", QRect(8, 6, 430, 18), QStringLiteral("COM Port"));
  CB_COM_Port = platform::place<platform::ComboBox>(P_Serial, "CB_COM_Port", QRect(8, 28, 230, 24));
  Btn_COM_List =
      platform::place<QPushButton>(P_Serial, "Btn_COM_List", QRect(256, 27, 110, 26), QStringLiteral("COM"));
  connect(Btn_COM_List, &QPushButton::clicked, this, [this] { Btn_COM_ListClick(); });

  // Searching the network is not offered: the panel is never shown and its button does nothing.
  P_Eth_Search = panel(this, "P_Eth_Search", 200);
  L_List_Device = platform::place<QLabel>(P_Eth_Search, "L_List_Device", QRect(8, 6, 300, 18));
  Btn_Search = platform::place<QPushButton>(P_Eth_Search, "Btn_Search", QRect(330, 2, 110, 26));
  ACG_List_Devices =
      platform::place<QTableWidget>(P_Eth_Search, "ACG_List_Devices", QRect(8, 32, 432, 136), 0, 2);
  findAllDevices = platform::place<QCheckBox>(P_Eth_Search, "findAllDevices", QRect(8, 172, 432, 22));
}

void TFBoot::frameBuilt() {
  Btn_Update = frameButton("Btn_Update");
  L_SW_Code->setStyleSheet(QStringLiteral("color: gray"));
  L_SW_Desc->setStyleSheet(QStringLiteral("color: gray"));
  // A first arrangement, so that the form has a valid layout before it is shown; FormShow repeats
  // it for the actual Form_Type.
  for (QFrame* p : {P_IP_Address, P_Eth_Search, P_Options, P_Serial}) p->hide();
  layOutPanels({P_IP_Address, P_Options});
}

void TFBoot::layOutPanels(std::initializer_list<QFrame*> panels) {
  // Stacks the panels below the title, puts the button bar under them and fits the window to the
  // sum. Under a title of 64, two panels of 64 put the bar at 192, and a bar of 48 makes the
  // window 240 high. Panels not in the list are left as they are, so the caller hides them first.
  int top = P_Title->height();
  for (QFrame* p : panels) {
    p->move(0, top);
    p->show();
    top += p->height();
  }
  P_Button->move(0, top);
  setClientSize(Client_Width, top + P_Button->height());
}

void TFBoot::FormShow() {
  platform::Form::FormShow();
  Set_Lang();
  L_SW_Code->setText(SW_Code);
  // The form may have been shown before with another Form_Type, so no panel of that showing may
  // stay visible.
  for (QFrame* p : {P_IP_Address, P_Eth_Search, P_Options, P_Serial}) p->hide();
  if (Form_Type == 1) {
    layOutPanels({P_IP_Address, P_Options});
    // setTabOrder links two widgets at a time, so the chain is built pair by pair, across the
    // panels and down to the buttons.
    QWidget* const order[] = {
        E_IP1, E_IP2, E_IP3, E_IP4, CB_Update_Options, CB_Update_Option_Read_Back, Btn_Cancel, Btn_Update};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    QString o1, o2, o3, o4;
    // With no stored address, or one that cannot be split, the edits keep what they hold, which is
    // "0" after buildContent.
    if (!Last_IP_Address.isEmpty() && Parse_IP_Text(Last_IP_Address, o1, o2, o3, o4)) {
      E_IP1->setText(o1);
      E_IP2->setText(o2);
      E_IP3->setText(o3);
      E_IP4->setText(o4);
    }
    E_IP1->setFocus();
  } else {
    layOutPanels({P_Serial, P_Options});
    // The list is read anew at each showing, since serial ports come and go while the program
    // runs.
    update_ComPort();
  }
  // Both shapes of the dialog take back the choices that storeChoices kept; this also overrides
  // the check mark set in buildContent.
  CB_Update_Options->setCurrentIndex(Last_Update_Option);
  CB_Update_Option_Read_Back->setChecked(Update_Read_Back);
}

// Form_Type 1 shows the dialog under its other title.
void TFBoot::textsApplied() {
  setWindowTitle(Text(Form_Type == 1 ? 1002 : 1000));
  L_SW_Desc->setText(Text(Form_Type == 1 ? 1003 : 1001));
  // The column headers have no entry in the text list of kFrame, so they are set here.
  ACG_List_Devices->setHorizontalHeaderLabels({Text(1011), Text(1012)});
}

void TFBoot::KeyPress(platform::Edit* edit, QChar& key) {
  if (key != u'.') return;
  key = QChar();  // the octets are separated by the edits, never typed
  // From the last edit there is nowhere to go: the dot is dropped and the focus stays.
  platform::Edit* next = edit == E_IP1 ? E_IP2 : edit == E_IP2 ? E_IP3 : edit == E_IP3 ? E_IP4 : nullptr;
  if (next) {
    next->setFocus(Qt::TabFocusReason);
    // With the old octet selected, the next digit replaces it instead of being added to it.
    next->selectAll();
  }
}

QString TFBoot::ipAddressText() const {
  // The text is joined as typed, without a check; strictIpv4 judges it in Send_Ping.
  return QStringList{E_IP1->text(), E_IP2->text(), E_IP3->text(), E_IP4->text()}.join(u'.');
}

void TFBoot::PingReply(bool answered) {
  // ping_res is 0 while no echo has been counted, 1 when the latest one was answered and 2 when it
  // was not.
  ping_res = answered ? 1 : 2;
}

bool TFBoot::Send_Ping() {
  // Must come before the address check: a refused address then leaves 0, which Btn_UpdateClick
  // tells apart from a silent device.
  ping_res = 0;
  // Nothing is sent to a text that is not plainly an address: no name lookup, no shorthand forms.
  const std::optional<QHostAddress> host = strictIpv4(ipAddressText());
  if (!host) return false;

  platform::IcmpEcho& ping = platform::icmpEcho();
  const qint64 start = platform::clock().nowMs();
  int answered = 0;
  // A silent device costs about 410 ms a turn, the timeout plus the pause, so the loop gives up
  // after 13 turns, at about 5330 ms. A device that answers is found after two turns.
  do {
    const bool replied = ping.echo(*host, Ping_Timeout_Ms, Ping_Data);
    // No reply together with an error text means that the echo itself failed, so trying on is
    // pointless. A plain timeout has no error text and counts as an unanswered echo.
    if (!replied && !ping.lastError().isEmpty()) return false;
    PingReply(replied);
    platform::clock().sleepMs(Ping_Pause_Ms);
    QCoreApplication::processEvents();
    // The answers need not follow each other: answered, missed, answered ends the loop at the
    // third echo.
    if (ping_res == 1 && ++answered == Answers_Needed) break;
  } while (platform::clock().nowMs() - start <= Ping_Check_Ms);
  // The break above leaves 1 here; when the time runs out instead, the last echo decides.
  return ping_res == 1;
}

void TFBoot::storeChoices() {
  // The index is kept as it is, so reordering the items would change the meaning of a stored
  // choice.
  Last_Update_Option = CB_Update_Options->currentIndex();
  Update_Read_Back = CB_Update_Option_Read_Back->isChecked();
}

void TFBoot::Btn_UpdateClick() {
  if (Form_Type != 1) {
    storeChoices();
    return;
  }
  // Window messages are processed during the check; a second click must not start another.
  Btn_Update->setEnabled(false);
  const bool found = Send_Ping();
  Btn_Update->setEnabled(true);
  if (found) {
    // Stored only after the device has answered, so a mistyped address does not replace the last
    // good one.
    Last_IP_Address = ipAddressText();
    storeChoices();
    // The parameter file has to be complete before the tool starts. If it cannot be written, the
    // tool is not started, though the choices are already stored.
    if (const platform::Error error = Compile_XML_Parameter_New_Boot()) {
      platform::showError(*error);
      return;
    }
    runUpdateTool();
  } else if (ping_res == 2) {
    // The address was valid and the latest echo went unanswered.
    platform::showWarning(Text(Text_Device_Not_Found));
  } else {
    // Reached when the text is no strict IPv4 address, or when the very first echo failed with an
    // error.
    platform::showError(Text(Text_Check_Ip_Address));
  }
}

void TFBoot::runUpdateTool() {
  const QString program = platform::joinPath(Exe_Dir, Update_Tool);
  // Start_Program gives back an error text only on failure; it is shown on a line of its own below
  // the program's path.
  if (const std::optional<QString> error = Start_Program(program))
    platform::showError(Text(Text_Cannot_Start_Program) + platform::nativePath(program) + u'\n' + *error);
}

platform::Error TFBoot::Compile_XML_Parameter_New_Boot() {
  const QString path = platform::joinPath(Exe_Dir, Parameter_File);
  platform::XmlFileWriter file(path);
  // The same stream that file.textElement writes to, so nested elements and plain ones can be
  // mixed as long as each start has its end.
  QXmlStreamWriter& xml = file.xml();
  file.startIndentedRoot(QStringLiteral("Ethernet_Update"));
  file.textElement(QStringLiteral("Version"), QStringLiteral("1000"));
  file.textElement(QStringLiteral("Title"), Vendor_Identity().Name + QStringLiteral(" - ") + SW_Code +
                                                QStringLiteral(" Ethernet Update"));
  file.textElement(QStringLiteral("IP_Address_Dev"), ipAddressText());
  file.textElement(QStringLiteral("Application_Port"), QStringLiteral("10000"));
  file.textElement(QStringLiteral("Boot_Port"), QStringLiteral("2008"));
  file.textElement(QStringLiteral("Boot_Port_Sec"), QStringLiteral("2007"));
  file.textElement(QStringLiteral("Address_Protection"), QStringLiteral("0x07800"));
  xml.writeStartElement(QStringLiteral("Protections"));
  file.textElement(QStringLiteral("Protection"), QStringLiteral("0x408"));
  xml.writeEndElement();
  xml.writeStartElement(QStringLiteral("Operations"));
  // Read once, so every operation in the file carries the same read-back setting.
  const bool readBack = CB_Update_Option_Read_Back->isChecked();
  for (const UpdateOperation& op : operationsOf(CB_Update_Options->currentIndex()))
    writeOperation(xml, op, readBack);
  // The first end closes Operations, the second the root opened by startIndentedRoot.
  xml.writeEndElement();
  xml.writeEndElement();
  // The writes above are not checked one by one; commit tells whether the file was made, and
  // failure gives the error to show.
  if (file.commit()) return {};
  return file.failure();
}

void TFBoot::update_ComPort() {
  // Emptied first, because the list is also refreshed by the COM button and the ports would
  // otherwise appear twice.
  CB_COM_Port->clear();
  // A name that starts with a digit gets the prefix, so "3" is listed as "COM3"; any other name is
  // listed as it is.
  for (const QString& port : Get_COM_Port_List())
    CB_COM_Port->addItem(!port.isEmpty() && port.front().isDigit() ? QStringLiteral("COM") + port : port);
  // The first port is preselected; without ports the index is -1, which means no selection.
  CB_COM_Port->setCurrentIndex(CB_COM_Port->count() > 0 ? 0 : -1);
}

void TFBoot::Btn_COM_ListClick() {
  update_ComPort();
}
