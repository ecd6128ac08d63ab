/*
 * Runs the main window and keeps the registry that owns every form. The constructor builds the
 * controls, reads the settings, picks the language and reopens the last project; from then on a
 * click reaches Btn_Click, which finds the page or command behind the button and either shows a
 * form through the registry or runs a routine. The global Project_Dir ties these parts together:
 * while it is empty no project is open, the page-file paths are empty and most buttons only show
 * an error. Whatever changes the project must therefore be followed by Set_Files and
 * showProjectState.
 */
#include "UVeltanoreFirmWare.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QLayout>
#include <QScreen>
#include <QStyle>

#include "Controls.h"
#include "FileDialogs.h"
#include "LoRaWAN_File.h"
#include "Messages.h"
#include "OldText.h"
#include "PageFileRead.h"
#include "ParGenSettings.h"
#include "Paths.h"
#include "ProgramFolders.h"
#include "SettingsFile.h"
#include "TextBindings.h"
#include "UAbout.h"
#include "UBACnet_EDE_File.h"
#include "UBoot.h"
#include "UComon.h"
#include "UEds.h"
#include "UMBusScanDecode.h"
#include "UMeter_Bus.h"
#include "UOpenConf.h"
#include "UProfibus_GSD.h"
#include "UProfinetFileName.h"
#include "UProfinetXML.h"
#include "USNMP_MIB.h"
#include "USaveBincc.h"
#include "UScanDecode.h"
#include "USoftOptions.h"
#include "XmlFile.h"

using platform::place;

// --- the registry ---------------------------------------------------------------------------

FormRegistry::FormRegistry() = default;

// Walks the creation order backwards, so the main window, which is created first and holds a
// reference to this registry, is deleted last.
FormRegistry::~FormRegistry() {
  for (auto id = created_.rbegin(); id != created_.rend(); ++id) delete entries_[index(*id)].widget;
}

// The registry owns the form from here on and deletes it at its own end, so the caller must not
// delete it.
void FormRegistry::add(FormId id, QWidget* form, std::function<void()> retext) {
  // Strictly ascending ids rule out duplicates and keep created_ sorted. Q_ASSERT_X checks this in
  // debug builds only; a release build would overwrite the slot.
  Q_ASSERT_X(!has(id) && (created_.empty() || created_.back() < id), "FormRegistry::create",
             "forms are created once, in FormId order");
  entries_[index(id)] = {form, std::move(retext)};
  created_.push_back(id);
}

// An absent form passes the cast test below with a null pointer and then has an empty function, so
// nothing runs. The main window is no platform::Form, so it is re-texted without the built test.
void FormRegistry::setLang(FormId id) const {
  const Entry& entry = entries_[index(id)];
  // A form whose controls are not made yet takes the language in force when it makes them.
  if (const auto* form = qobject_cast<const platform::Form*>(entry.widget); form && !form->isBuilt()) return;
  if (entry.setLang) entry.setLang();
}

// Callers compare the result with Ok, so an absent form acts for them like a dialog that was not
// confirmed.
platform::ModalResult FormRegistry::showModal(FormId id) const {
  auto* form = get<platform::Form>(id);
  return form ? form->showModal() : platform::ModalResult::None;
}

// --- texts ----------------------------------------------------------------------------------

namespace {
// The first number of each row is the key that Set_Lang, the command table and calls such as
// Text(18) use, so a renumbered row must change there too. Texts 1105 and 1122, also used by this
// window, are not part of this block. The doubled ampersand in row 33 makes a button show one
// ampersand; a single one would mark a shortcut key.
constexpr DefaultText kTexts[] = {
    {0, "Begin"},
    {1, "Step 1"},
    {2, "Step 2"},
    {3, "Step 3"},
    {4, "Step 4"},
    {5, "Step 5"},
    {6, "Step 6"},
    {7, "Step 7"},
    {8, "Step 8"},
    {9, "None Configuration Opened "},
    {10, "Use Step1 to open or create new configuration"},
    {11, "Opened Configuration of the Converter : "},
    {12, "Information"},
    {13, "Options"},
    {14, "Close Configurator"},
    {15, "New Configuration"},
    {16, "Open Configuration"},
    {17, "Update Device UDP"},
    {18, "Error! Project not Valid"},
    {19, "New Version Available. Click Here for more Details"},
    {20, "Set Communication"},
    {21, "Set LoRaWAN Access"},
    {22, "Create a new configuration for the device"},
    {23, "Open an exists configuration"},
    {24, "Set the main parameters of Protocols"},
    {25, "Set the Rules in Uplink and Downlink for LoRaWAN"},
    {26, "Update the actual Firmware and/or Configuration in the device"},
    {27, "Set BACnet Access"},
    {28, "Set the BACnet Slave Access Rules"},
    {29, "Set the BACnet Master Access Rules"},
    {30, "Error in configuration, Num. Byte not conformed with Max Payload Size"},
    {31, "M-Bus"},
    {32, "Set the Nodes and Variables for M-Bus Network"},
    {33, "Scan && Decode"},
    {34, "Possibility to scan the M-Bus Network"},
    {35, "M_Bus network configuration already exists for this configuration. Do you want to continue?"},
    {36, "Modbus Set Access"},
    {37, "Set the Modbus Master Rules"},
    {38, "Receive Frames"},
    {39, "Set the CAN Receive Frames Rules"},
    {40, "Send Frames"},
    {41, "Set the CAN Send Frames Rules"},
    {42, "Set the J1939 Receive Frames Rules"},
    {43, "Set the J1939 Send Frames Rules"},
    {44, "Set the NMEA 2000 Receive Frames Rules"},
    {45, "Set the NMEA 2000 Send Frames Rules"},
    {46, "Set SDO Server"},
    {47, "Set the CANopen SDO Server Rules"},
    {48, "Set SDO Client"},
    {49, "Set the CANopen SDO Client Rules"},
    {50, "Set PDO Access"},
    {51, "Set the CANopen PDO Access Rules"},
    {52, "EDS File"},
    {53, "Create the CANopen EDS for Actual Configuration"},
    {54, "DeviceNet Network"},
    {55, "Set the List of DeviceNet Slaves Connected to Converter"},
    {56, "Define Offset"},
    {57, "Set the Bytes from LoRaWAN to DeviceNEt and back"},
    {58, "DMX Default Value"},
    {59, "Set the Default Values for the DMX Channels"},
    {60, "EtherNet/IP Access"},
    {61, "Set the Network of EtherNet/IP Slave"},
    {62, "PROFIBUS GSD"},
    {63, "Create the GSD File for PROFIBUS"},
    {64, "PROFINET XML"},
    {65, "Create the GSDML File for PROFINET"},
    {66, "IEC 61850 Client"},
    {67, "Set the Roles for IEC 61850 Client"},
    {68, "IEC61850 Access"},
    {69, "Set the List of Variables for IEC61850"},
    {70, "TLS Known Certificates"},
    {71, "Set the List of TLS Certificate accepted from IEC61850 Server"},
    {72, "MQTT Set Topic"},
    {73, "Set the Topics for MQTT"},
    {74, "OPC UA Client Access"},
    {75, "Set the List of OPC UA Variables"},
    {76, "OPC UA Access"},
    {77, "Set the List of OPC UA Variables"},
    {78, "S7comm Access"},
    {79, "Set the List of S7comm Access"},
    {80, "SNMP Manager"},
    {81, "Set the SNMP Manager Access Rules"},
    {82, "Set SNMP Access"},
    {83, "Set the SNMP Agent Access Rules"},
    {84, "SNMP MIB"},
    {85, "Create the SNMP MIB for Actual Configuration"},
};

constexpr int kFirstCheckMs = 60000;       // the first version check, a minute after start
constexpr int kCheckIntervalMs = 7200000;  // then every 2 hours
const QColor kWindowColour(0xF8, 0xF7, 0xED);

// The show() also cancels an earlier hide(), which lets placeModelSteps bring back controls that
// placeFixedControls has hidden.
void showAt(QWidget* control, int left, int top) {
  control->move(left, top);
  control->show();
}
}  // namespace

DefaultTextBlock TFVeltanoreFirmWare::defaultTexts() {
  return kTexts;
}

// --- buttons --------------------------------------------------------------------------------

// A command's button: it needs an open project, then runs its routine. Each page's button comes
// from the page's registration.
struct TFVeltanoreFirmWare::CommandButton {
  // A pointer to member, not to a button: the one static table holds no window, and this->*button
  // finds the button in the window at hand.
  QPushButton* TFVeltanoreFirmWare::*button;
  const char* name;
  int caption;               // text number; -1: the fixed caption
  const char* fixedCaption;  // a caption that is not in the text table
  int hint;                  // text number; -1: no hint
  // Runs only after Btn_Click has found a project open, so a routine need not test that again.
  void (TFVeltanoreFirmWare::*routine)();
};

// A member function, because the rows name private routines and the row type itself is private.
std::span<const TFVeltanoreFirmWare::CommandButton> TFVeltanoreFirmWare::commandButtons() {
  using T = TFVeltanoreFirmWare;
  // Static storage keeps the returned span valid after the call.
  static const CommandButton buttons[] = {
      {&T::Btn_BACnet_EDE_File, "Btn_BACnet_EDE_File", -1, "BACnet EDE File", -1, &T::BACnet_EDE_File},
      {&T::Btn_CANopen_EDS, "Btn_CANopen_EDS", 52, nullptr, 53, &T::Build_EDS_File},
      {&T::Btn_PROFIBUS_GSD, "Btn_PROFIBUS_GSD", 62, nullptr, 63, &T::profibusGsd},
      {&T::Btn_PROFINET_XML, "Btn_PROFINET_XML", 64, nullptr, 65, &T::PROFINET_XML},
      {&T::Btn_SNMP_MIB, "Btn_SNMP_MIB", 84, nullptr, 85, &T::snmpMib},
      {&T::Btn_CreateBin, "Btn_CreateBin", 17, nullptr, 26, &T::Update_Device},
      {&T::Btn_ScanDecode, "Btn_ScanDecode", 33, nullptr, 34, &T::scanDecode},
  };
  return buttons;
}

// A slot stays null from construction unless createControls finds a button name in the
// registration of that page, so callers test the name or the pointer first.
QPushButton* TFVeltanoreFirmWare::pageButton(FormId page) const {
  return pageButtons_[std::size_t(page)];
}

namespace {
// Caption 33 gives the table's text 33 in the current language; -1 gives the fixed caption, such
// as "BACnet EDE File", which is the same in every language.
QString buttonCaption(int caption, const char* fixedCaption) {
  return caption >= 0 ? Text(caption) : QString::fromLatin1(fixedCaption);
}
}  // namespace

// --- start-up -------------------------------------------------------------------------------

TFVeltanoreFirmWare::TFVeltanoreFirmWare(FormRegistry& forms, QWidget* parent)
    : QMainWindow(parent), forms_(forms) {
  // CustomizeWindowHint drops the default title bar buttons, so only the title, the system menu
  // and the close button named here remain: the window cannot be minimized or maximized from its
  // title bar.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  // Must come first: the control pointers have no value until this call, and all the placing and
  // text steps below go through them.
  createControls();

  Text_Table.clear();
  // These three steps depend on their order: the model's steps override the fixed places, and the
  // window height is then taken from the final place of Btn_CreateBin.
  placeFixedControls();
  placeModelSteps();
  fitClientArea();
  setUpProgramFolders();
  // Starts empty, so that openLastProject opens nothing unless a name has been read in between.
  Project_Name.clear();
  Update_Read_Back = true;
  readSettingsFile();
  updateTimerEnabled();
  setWindowTitle(Vendor_Identity().Name + QStringLiteral(" - Configurator ") + SW_Code +
                 QStringLiteral(" Modbus TCP Master / LoRaWAN "));
  L_SW_Code->setText(SW_Code);
  L_SW_Desc->setText(SW_Description);
  // The language comes before openLastProject and Set_Lang, since both look texts up by number.
  Select_Language();
  openLastProject();
  Set_Lang();
  // Needs the Project_Dir that openLastProject has just found.
  Set_Files();
  Row_Clipboard.clear();
  Row_Clipboard_CheckBox.clear();
  MIB_Read_Desc.clear();
  MIB_Write_Desc.clear();
  createScanResultLists();

  // fitClientArea has already fixed the size, here 694 by 440, so the corner lies 347 left of and
  // 220 above the centre of the free screen area. Without a screen the window keeps its default
  // place.
  if (const QScreen* screen = this->screen())
    move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

namespace {
// The buttons show their icons at 32 pixels only; the style's icon would decode its 16 and 128
// pixel images as well, at every start.
QIcon buttonIcon(const QStyle& style, QStyle::StandardPixmap icon, const char* image32) {
  // With no image named, or when this Qt build does not carry the file under that resource path,
  // the style's own icon is used instead.
  if (image32) {
    const QString file =
        QStringLiteral(":/qt-project.org/styles/commonstyle/images/") + QLatin1String(image32);
    if (QFile::exists(file)) return QIcon(file);
  }
  return style.standardIcon(icon);
}
}  // namespace

// Creates all controls, most at a provisional position 0,0 but with their final size; the placing
// steps only move, show and hide them. LL_Update already gets its final place here.
void TFVeltanoreFirmWare::createControls() {
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("client"));
  // Without this a child widget does not paint its own background, and the colour set in the
  // palette below would not show.
  client->setAutoFillBackground(true);
  QPalette palette = client->palette();
  palette.setColor(QPalette::Window, kWindowColour);
  client->setPalette(palette);
  setCentralWidget(client);

  L_SW_Code = place<QLabel>(client, "L_SW_Code", QRect(0, 0, 480, 30));
  L_SW_Desc = place<QLabel>(client, "L_SW_Desc", QRect(0, 0, 480, 24));
  // One font object serves both headings: setFont takes a copy, so changing the size to 16
  // afterwards leaves the first label at 24.
  QFont title = L_SW_Code->font();
  title.setBold(true);
  title.setPixelSize(24);
  L_SW_Code->setFont(title);
  title.setPixelSize(16);
  L_SW_Desc->setFont(title);
  L_Begin = place<QLabel>(client, "L_Begin", QRect(0, 0, 60, 16));
  Shape2 = place<QFrame>(client, "Shape2", QRect(0, 0, 348, 36));
  Shape2->setFrameShape(QFrame::Box);
  L_Name_Conf = place<QLabel>(client, "L_Name_Conf", QRect(0, 0, 334, 14));
  L_Name_Conf_L2 = place<QLabel>(client, "L_Name_Conf_L2", QRect(0, 0, 334, 14));

  // Holds the address of the member pointer, because the button itself is made only in the loop
  // below.
  struct Picture {
    QPushButton** button;
    const char* name;
    QStyle::StandardPixmap icon;
    const char* image32;  // the style's own 32 pixel image of it; null where it has none
  };
  for (const Picture& p :
       {Picture{&Btn_Info, "Btn_Info", QStyle::SP_MessageBoxInformation, nullptr},
        Picture{&Btn_Opz, "Btn_Opz", QStyle::SP_FileDialogDetailedView, "viewdetailed-32.png"},
        Picture{&Btn_Close, "Btn_Close", QStyle::SP_DialogCloseButton, "standardbutton-close-32.png"}}) {
    *p.button = place<QPushButton>(client, p.name, QRect(0, 0, 50, 50));
    (*p.button)->setIcon(buttonIcon(*style(), p.icon, p.image32));
    (*p.button)->setIconSize(QSize(32, 32));
  }

  // The names run from L_Step_1 while the array starts at 0, so L_Step[4] is step 5. Set_Lang
  // binds its texts to these names.
  for (int i = 0; i < 8; ++i) {
    const QByteArray name = "L_Step_" + QByteArray::number(i + 1);
    L_Step[i] = place<QLabel>(client, name.constData(), QRect(0, 0, 60, 16));
    QFont bold = L_Step[i]->font();
    bold.setBold(true);
    L_Step[i]->setFont(bold);
  }
  vendorLink = place<QLabel>(client, "vendorLink", QRect(0, 0, 120, 16));
  vendorLink->setTextFormat(Qt::RichText);
  vendorLink->setText(vendorLinkText());
  vendorLink->setCursor(Qt::PointingHandCursor);
  connect(vendorLink, &QLabel::linkActivated, this, [] { openVendorHomePage(); });
  LL_Update = place<QLabel>(client, "LL_Update", QRect(16, 360, 662, 16));
  LL_Update->setTextFormat(Qt::RichText);
  // Stays hidden until Timer_UpdateTimer finds a newer version.
  LL_Update->hide();
  connect(LL_Update, &QLabel::linkActivated, this, &openLink);
  Shape1 = place<QFrame>(client, "Shape1", QRect(0, 0, 674, 1));
  Shape1->setFrameShape(QFrame::HLine);

  Btn_New = place<QPushButton>(client, "Btn_New", QRect(0, 0, 170, 36));
  Btn_Open = place<QPushButton>(client, "Btn_Open", QRect(0, 0, 170, 36));
  // Only registrations that name a button get one; for the others the slot in pageButtons_ stays
  // null.
  for (const FormRegistration& form : Form_Registrations())
    if (form.button.name)
      pageButtons_[std::size_t(form.id)] = place<QPushButton>(client, form.button.name, QRect(0, 0, 170, 36));
  for (const CommandButton& b : commandButtons())
    this->*b.button = place<QPushButton>(client, b.name, QRect(0, 0, 170, 36));
  // Collects the push buttons that exist at this moment, so the loop must stay behind the last
  // place<QPushButton>; a button made later would not react to clicks.
  for (QPushButton* button : client->findChildren<QPushButton*>())
    connect(button, &QPushButton::clicked, this, [this, button] { Btn_Click(button); });

  // Only prepared here: the constructor starts it through updateTimerEnabled once the settings are
  // read.
  Timer_Update = new platform::Timer(this);
  Timer_Update->setInterval(kFirstCheckMs);
  Timer_Update->onTimer = [this] { Timer_UpdateTimer(); };
}

// Sets the layout that placeModelSteps then adapts. The rows lie 44 pixels apart and each step
// label 16 below the top of its button: step 2 at 172 goes with the button at 156.
void TFVeltanoreFirmWare::placeFixedControls() {
  showAt(L_SW_Code, 16, 8);
  showAt(L_SW_Desc, 16, 42);
  showAt(L_Begin, 16, 84);
  showAt(Shape2, 80, 70);
  showAt(L_Name_Conf, 87, 75);
  showAt(L_Name_Conf_L2, 87, 88);
  showAt(Btn_Info, 516, 8);
  showAt(Btn_Opz, 574, 8);
  showAt(Btn_Close, 632, 8);
  constexpr int stepTops[] = {128, 172, 216, 260, 304, 348, 392, 436};
  for (int i = 0; i < 8; ++i) {
    L_Step[i]->move(16, stepTops[i]);
    L_Step[i]->hide();
  }
  vendorLink->move(565, 392);
  vendorLink->hide();
  showAt(Btn_New, 80, 112);
  showAt(Btn_Open, 258, 112);
  // showAt uses the pointer untested, so the registration of FParGen must name a button. The same
  // holds for the two pages in placeModelSteps.
  showAt(pageButton(FormId::FParGen), 80, 156);
  showAt(Btn_CreateBin, 80, 332);
  // The null test skips the slots of forms that have no button.
  for (QPushButton* button : pageButtons_)
    if (button && button != pageButton(FormId::FParGen)) button->hide();
  for (const CommandButton& b : commandButtons())
    if (b.button != &TFVeltanoreFirmWare::Btn_CreateBin) (this->*b.button)->hide();
}

// The steps of model 52R23: project, communication, LoRaWAN rules, Modbus rules, update.
void TFVeltanoreFirmWare::placeModelSteps() {
  for (int i = 0; i < 5; ++i) L_Step[i]->show();
  // Puts the link level with the label of step 5, at 304, the row of the update button.
  showAt(vendorLink, 565, L_Step[4]->y());
  showAt(pageButton(FormId::FLoRa_Set_Access), 80, 200);
  showAt(pageButton(FormId::FModbus_TCP_Master_Set_Access), 80, 244);
  // Only moved, since placeFixedControls has already shown it: from 332 up to 288, the row below
  // the Modbus rules.
  Btn_CreateBin->move(80, 288);
}

// Everything hangs on the top of Btn_CreateBin. At 288 the line is drawn at 339, 15 pixels below
// the 36 pixel high button, and the window becomes 440 high, which leaves room for LL_Update at
// 360.
void TFVeltanoreFirmWare::fitClientArea() {
  Shape1->setGeometry(10, Btn_CreateBin->y() + 51, 674, 1);
  setFixedSize(694, Btn_CreateBin->y() + 152);
  layout()->activate();  // the client area takes its size now, not at the first showing
}

void TFVeltanoreFirmWare::openLastProject() {
  // The name is kept even when its folder is gone, so the settings file keeps it too.
  Project_Dir = Project_Name.isEmpty() ? QString() : findFolder(Projects_Dir, Project_Name);
  showProjectState();
}

// Goes by the folder, not the name: a project whose folder was not found still has its name but is
// shown as not open.
void TFVeltanoreFirmWare::showProjectState() {
  const bool open = !Project_Dir.isEmpty();
  L_Name_Conf->setText(open ? Text(11) : Text(9));
  L_Name_Conf_L2->setText(open ? Project_Name : Text(10));
}

// Both options must be on. The interval is left alone, so before the first check it is still a
// minute and after it two hours.
void TFVeltanoreFirmWare::updateTimerEnabled() {
  Timer_Update->setEnabled(Opt_Enable_Internet && Opt_Enable_Update);
}

// --- texts ----------------------------------------------------------------------------------

void TFVeltanoreFirmWare::Set_Lang() {
  using enum TextTarget;
  // A control may appear twice, once for its caption and once for its hint. The steps this model
  // hides get their texts as well.
  static constexpr TextBinding texts[] = {
      {"L_Begin", Caption, 0},  {"L_Step_1", Caption, 1}, {"L_Step_2", Caption, 2},  {"L_Step_3", Caption, 3},
      {"L_Step_4", Caption, 4}, {"L_Step_5", Caption, 5}, {"L_Step_6", Caption, 6},  {"L_Step_7", Caption, 7},
      {"L_Step_8", Caption, 8}, {"Btn_Info", Hint, 12},   {"Btn_Opz", Hint, 13},     {"Btn_Close", Hint, 14},
      {"Btn_New", Caption, 15}, {"Btn_New", Hint, 22},    {"Btn_Open", Caption, 16}, {"Btn_Open", Hint, 23},
  };
  applyTexts(*this, texts);
  // The texts of the pages' buttons stand in their registrations, the commands' in their table.
  for (const FormRegistration& form : Form_Registrations()) {
    // pageButton would give null for such a form.
    if (!form.button.name) continue;
    QPushButton* button = pageButton(form.id);
    button->setText(buttonCaption(form.button.caption, form.button.fixedCaption));
    // A hint of -1 leaves the tooltip as it is.
    if (form.button.hint >= 0) button->setToolTip(Text(form.button.hint));
  }
  for (const CommandButton& b : commandButtons()) {
    QPushButton* button = this->*b.button;
    button->setText(buttonCaption(b.caption, b.fixedCaption));
    if (b.hint >= 0) button->setToolTip(Text(b.hint));
  }
  // Both project lines are set from the text table when none is open, and the first one always is,
  // so they have to be written again in the new language.
  showProjectState();
}

// The forms that follow a language switch, in FormId order. The about box and the Scan & Decode
// window with its three small dialogs keep the texts they were created with.
void TFVeltanoreFirmWare::Change_Language() {
  // The main window has a setLang in its registration too and is therefore re-texted by this same
  // loop.
  for (const FormRegistration& form : Form_Registrations())
    if (form.setLang) forms_.setLang(form.id);
}

// --- the dispatcher -------------------------------------------------------------------------

void TFVeltanoreFirmWare::Btn_Click(QObject* Sender) {
  // Handles first the five buttons that work without a project, then the pages, then the commands.
  // The sender is compared by address, so captions and language play no part.
  if (Sender == Btn_New) return Create_New_Project();
  if (Sender == Btn_Open) return Open_Project();
  if (Sender == Btn_Close) {
    close();
    return;
  }
  if (Sender == Btn_Info) {
    forms_.showModal(FormId::FAbout);
    return;
  }
  if (Sender == Btn_Opz) return softOptions();
  // Every other button needs an open project.
  const auto projectOpen = [] {
    if (!Project_Dir.isEmpty()) return true;
    platform::showError(Text(18));
    return false;
  };
  for (const FormRegistration& form : Form_Registrations()) {
    // The name is tested before the pointer, because pages without a button have a null slot that
    // is no button to compare with.
    if (!form.button.name || Sender != pageButton(form.id)) continue;
    if (projectOpen()) forms_.showModal(form.id);  // each page loads and saves its own file
    return;
  }
  for (const CommandButton& b : commandButtons()) {
    if (Sender != this->*b.button) continue;
    if (projectOpen()) (this->*b.routine)();
    return;
  }
}

// Settings are written and the timer adjusted only after Ok, so an option that switches the
// version check on or off takes effect at once.
void TFVeltanoreFirmWare::softOptions() {
  if (forms_.showModal(FormId::FSoftOptions) != platform::ModalResult::Ok) return;
  Save_Setting();
  updateTimerEnabled();
}

void TFVeltanoreFirmWare::scanDecode() {
  auto* window = forms_.get<TFScanDecode>(FormId::FScanDecode);
  if (!window) return;
  // The question comes only when the file already exists, and any answer but Yes leaves the
  // command before the window is touched.
  if (QFileInfo::exists(File_M_Bus) &&
      platform::messageBox(platform::MsgKind::Warning, Text(35), platform::MsgButtons::YesNo) !=
          platform::MsgAnswer::Yes)
    return;
  // The window is made once and reused, so these fields are set anew before each showing;
  // otherwise it would keep those of the project scanned before.
  window->XML_Code_Dev = Get_XML_Code_Dev();
  window->FileName_MBus = File_M_Bus;
  window->Form_Type = Get_Scan_Form_Type();
  forms_.showModal(FormId::FScanDecode);
}

// A page file that cannot be read is not judged here: the bank compiler reads the same files
// right after and stops the command with the reader's message.
bool TFVeltanoreFirmWare::Check_Config_LoraWAN() {
  const ParGenSettings parGen;
  if (parGen.error()) return true;
  // A missing limit counts as 0, which makes every enabled rule fail below: even a size of 0 is
  // greater than -2.
  const int limit = parGen.integer(ParGen::LoRa_Payload_Size, 0);

  const platform::Result<LoRaWAN_File::Rules> rules = LoRaWAN_File::read();
  if (!rules) return true;
  for (const LoRaWAN_File::Rule& rule : rules->uplink) {
    if (!rule.enabled) continue;
    // A rule without a size becomes -1 and is refused like a negative one.
    const int numByte = rule.numByte.value_or(-1);
    // In 64 bits: a hand-edited limit near the 32-bit minimum must refuse every size, not wrap.
    if (numByte < 0 || qint64(numByte) > qint64(limit) - 2) return false;
  }
  return true;
}

// Each stage runs only when the one before succeeded: folder, payload check, compiling the banks,
// saving them, then the update window. A failure shows its message and ends the command, so the
// window never opens after a failed compile or save.
void TFVeltanoreFirmWare::Update_Device() {
  // A project folder deleted meanwhile: images of defaults must not be made and sent as the project's.
  if (!QFileInfo(Project_Dir).isDir()) {
    platform::showError(Text(1122) + u'\n' + platform::nativePath(Project_Dir));
    return;
  }
  if (!Check_Config_LoraWAN()) {
    platform::showError(Text(30));
    return;
  }
  if (const BankError error = Compile_Banks()) {
    platform::showError(*error);
    return;
  }
  if (const BankError error = Save_Bank_Files()) {
    platform::showError(*error);
    return;
  }
  auto* boot = forms_.get<TFBoot>(FormId::FBoot);
  if (!boot) return;
  // Set before the window is shown, as the form object is kept and reused between showings.
  boot->Form_Type = 1;
  forms_.showModal(FormId::FBoot);
}

int TFVeltanoreFirmWare::Get_Type_BACnet() {
  return ParGenSettings().integer(ParGen::BACnet_Type);
}

// Cancelling the dialog, or answering anything but Yes to the question about an existing file,
// ends the command with nothing written.
void TFVeltanoreFirmWare::BACnet_EDE_File() {
  const std::optional<QString> chosen =
      platform::saveFileDialog(Project_Dir, QStringLiteral("CSV (MS-DOS) (*.csv)|*.csv"));
  if (!chosen) return;
  QString path = *chosen;
  // Completes the name before the test for an existing file, so that the test sees the file really
  // written: "list" becomes "list.csv", while "LIST.CSV" stays as it is.
  if (path.right(4).compare(QStringLiteral(".csv"), Qt::CaseInsensitive) != 0) path += QStringLiteral(".csv");
  if (QFileInfo::exists(path) &&
      platform::messageBox(platform::MsgKind::Confirmation, Text(1105), platform::MsgButtons::YesNoCancel) !=
          platform::MsgAnswer::Yes)
    return;
  if (const platform::Error error = Create_EDE_File(path)) platform::showError(*error);
}
void TFVeltanoreFirmWare::Build_EDS_File() {
  const std::optional<QString> chosen = platform::saveFileDialog(
      Project_Dir, QStringLiteral("Electronic Data Sheet (*.eds)|*.eds"), {}, QStringLiteral("*.eds"));
  if (!chosen) return;
  if (const platform::Error error = Write_EDS_File(*chosen)) platform::showError(*error);
}

// Gives the call the form of a member without arguments, which a row of the command table needs;
// snmpMib does the same.
void TFVeltanoreFirmWare::profibusGsd() {
  Create_GSD_File();
}

void TFVeltanoreFirmWare::snmpMib() {
  Create_MIB_File();
}

void TFVeltanoreFirmWare::PROFINET_XML() {
  const auto* dialog = forms_.get<TFProfinetFileName>(FormId::FProfinetFileName);
  // The name is read from the dialog only after Ok; the pointer is still good then, since the
  // registry keeps its forms until it ends.
  if (!dialog || forms_.showModal(FormId::FProfinetFileName) != platform::ModalResult::Ok) return;
  Save_GSDML_File(dialog->Name_File_XML);
}

// --- timer, settings, projects --------------------------------------------------------------

void TFVeltanoreFirmWare::Timer_UpdateTimer() {
  // Stopped while the check runs, so that no further tick can start a second check before this one
  // has ended.
  Timer_Update->setEnabled(false);
  if (Check_Version()) {
    LL_Update->setText(newVersionLink(Text(19)));
    LL_Update->show();
  } else {
    LL_Update->hide();
  }
  // Replaces the first interval of one minute; later ticks set the same two hours again.
  Timer_Update->setInterval(kCheckIntervalMs);
  Timer_Update->setEnabled(true);
}

// Saves before the base class handles the event, so closing by Btn_Close and by the title bar both
// store the settings.
void TFVeltanoreFirmWare::closeEvent(QCloseEvent* event) {
  Save_Setting();
  QMainWindow::closeEvent(event);
}

void TFVeltanoreFirmWare::Save_Setting() {
  writeSettingsFile();
}

// Sets neither Project_Name nor Project_Dir itself: the calls after Ok use the values as they
// stand once the dialog has closed. Without Ok the paths and labels stay as they were.
void TFVeltanoreFirmWare::Create_New_Project() {
  if (forms_.showModal(FormId::FNew_Project) != platform::ModalResult::Ok) return;
  Set_Files();
  showProjectState();
}

// Without Ok the project open until now stays open. The chosen name is joined to Projects_Dir
// without looking for the folder, unlike openLastProject; an empty name closes the project.
void TFVeltanoreFirmWare::Open_Project() {
  const auto* dialog = forms_.get<TFOpenConf>(FormId::FOpenConf);
  if (!dialog || forms_.showModal(FormId::FOpenConf) != platform::ModalResult::Ok) return;
  Project_Name = dialog->Name_Conf;
  Project_Dir = Project_Name.isEmpty() ? QString() : platform::joinPath(Projects_Dir, Project_Name);
  showProjectState();
  Set_Files();
}

// Writes through the pointer in each registration into the path variable of that page; forms
// without a page file are passed over. With no project open the paths are emptied, so none keeps
// pointing into the project open before.
void TFVeltanoreFirmWare::Set_Files() {
  for (const FormRegistration& form : Form_Registrations())
    if (const PageFile* file = form.file)
      *file->path = Project_Dir.isEmpty() ? QString() : platform::joinPath(Project_Dir, file->fileName());
}
