/*
 * Lets the user choose scan options, runs a wired or wireless M-Bus scan and saves the ticked
 * results as XML. TR_ScanDecode does the scanning and reports through callbacks; a one-second
 * timer watches its FInScan flag and moves the window on when it drops. Form_Style switches the
 * window between idle, running and ended for both methods. The trees show copies that refer to the
 * scanner's slaves by index, so ticks are carried back under Lock_Slaves, and Select_SaveXML
 * gathers the settings for the writer.
 */
#include "UScanDecode.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QTreeView>

#include "GridTable.h"
#include "MBusFrame.h"
#include "Messages.h"
#include "OldText.h"
#include "ParGenSettings.h"
#include "RecordTree.h"
#include "UComon.h"
#include "UInsertKeyWireless.h"
#include "UModbusStartAdd_SD.h"
#include "UScanModbusStart.h"

using platform::place;

namespace {
constexpr int Client_Width = 922;
constexpr int Client_Height_Wired = 523;
constexpr int Client_Height_Wireless = 571;
using MBusFrame::Title_Height;
constexpr int Button_Height = 48;
constexpr int Option_Width = 300;
constexpr int Row_Step = 26;
constexpr int Row_Height = 22;
constexpr int Label_Width = 140;
constexpr int Field_Left = 150;
constexpr int Field_Width = 140;
constexpr int Wireless_Table_Height = 200;
constexpr int First_Column_Width = 70;  // of a red progress line

const QColor Encrypted_Color(255, 187, 185);
const QColor Readable_Color(168, 255, 168);

// Family members whose "M_Bus.xml" gives each meter its own start registers.
bool hasNodeStartRegisters(int code) {
  // Select_SaveXML asks for start registers only for these codes; for the others the save goes on
  // with start 1 and no further dialog.
  return code == 0 || code == 1 || code == 5 || code == 9 || code == 13 || code == 14;
}

constexpr DefaultText kTexts[] = {
    {2100, "Scan & Decode"},
    {2101, "SCAN && DECODE"},
    {2102, "Scan && Decode M-Bus Network"},
    {2103, "Scan By"},
    {2104, "Primary Address"},
    {2105, "Secondary Address"},
    {2106, "Select Hardware Type"},
    {2107, "Ethernet"},
    {2108, "Serial"},
    {2109, "IP Address"},
    {2110, "Select Com Port"},
    {2111, "M-Bus Communication Parameters"},
    {2112, "Baudrate"},
    {2113, "Parity"},
    {2114, "Option for Scan "},
    {2115, "Send Application Reset"},
    {2116, "Send SND NKE"},
    {2117, "Cut After"},
    {2118, "Scan in Progress..."},
    {2119, "Number of Slaves"},
    {2120, "List of Device"},
    {2121, "Start Scan"},
    {2122, "Stop Scan"},
    {2123, "Abort Scan"},
    {2124, "New Scan"},
    {2125, "Save Conf."},
    {2126, "Another Scan Operation in Progress. Try again when finish"},
    {2127, "Start Scan By Secondary Address"},
    {2128, "Finish Scan By Secondary Address"},
    {2129, "Error! Device Analyzer not found"},
    {2130,
     "Configuration saved! To do a new Scan press \"New Scan\" button otherwise press top-right \"X\" to "
     "close the page"},
    {2131, "Scan Method"},
    {2132, "M-Bus Wired"},
    {2133, "M-Bus Wireless"},
    {2134, "Mode"},
    {2135, "Radio Channel"},
    {2136, "Port"},
    {2137, "File XML already exists. Do you want to add to this file?"},
    {2138, "Error!! IP Address is not correct"},
    {2139, "Save Node Add. Conf."},
    {2140, "Use Fix C Field"},
    {2141, "Check BCD to int if Variable is BCD"},
    {2142, "Enable Remote Scan (Enlarge TimeOut)"},
    {2143, " "},
    {2144, "Error!! Port must be between 1 and 65535"},
    {2145, "Error!! The Key cannot be loaded now"},
};

constexpr char Cripted[] = "Cripted";
// One row per wireless meter heard, nothing typed; the headers are the same in every language.
RuleColumn meterColumn(const char* header, int width, const char* name) {
  return RuleColumn{0, platform::CellEditor::Fixed, width, name}.titled(header);
}
const GridTable WirelessMeters{.name = "ASG_Wireless",
                               .columns = {
                                   meterColumn("N", 40, "N"),
                                   meterColumn("Date Time", 65, "DateTime"),
                                   meterColumn("Message Type", 90, "MessageType"),
                                   meterColumn("Manufacturer (LLA)", 120, "LLA_Manufacturer"),
                                   meterColumn("Address (LLA)", 90, "LLA_Address"),
                                   meterColumn("Version (LLA)", 85, "LLA_Version"),
                                   meterColumn("Device Type (LLA)", 110, "LLA_DeviceType"),
                                   meterColumn("Manufacturer (ALA)", 120, "ALA_Manufacturer"),
                                   meterColumn("Address (ALA)", 90, "ALA_Address"),
                                   meterColumn("Version (ALA)", 85, "ALA_Version"),
                                   meterColumn("Device Type (ALA)", 110, "ALA_DeviceType"),
                                   meterColumn("RSSI", 50, "RSSI"),
                                   meterColumn("Cripted", 70, Cripted),
                               }};

QString hex(qint64 value, int digits) {
  // The mask keeps the low 4 * digits bits, so a negative value cannot spill into more digits: -1
  // with 4 digits gives "FFFF", and 5 with 2 digits gives "05". The shift requires digits to stay
  // below 16.
  return QStringLiteral("%1")
      .arg(quint64(value) & ((quint64(1) << (4 * digits)) - 1), digits, 16, QLatin1Char('0'))
      .toUpper();
}
QString decimalAndHex(quint8 value) {
  // 27 is shown as "27 (1B)".
  return QStringLiteral("%1 (%2)").arg(value).arg(hex(value, 2));
}
// Days since 30 December 1899, as the meters' times are kept.
QString dateTimeText(double days) {
  const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
  // The fraction of a day is the time of day: 1.5 days are 129,600,000 ms. Adding 0.5 before the
  // cast, which cuts off, rounds to the nearest millisecond, so a time stored slightly low does
  // not show one second less.
  return epoch.addMSecs(qint64(days * 86400000.0 + 0.5)).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QString recordText(const TVariable_MBus& v) {
  // Device 0, storage number 1 and tariff 2 end the text with "(U0S1T2)".
  return QStringLiteral("Value = %1 - Type = %2 (U%3S%4T%5)")
      .arg(v.ValueStr, v.Desc_Type_Data)
      .arg(v.device)
      .arg(v.storage_number)
      .arg(v.tarif);
}
QStringList detailTexts(const TVariable_MBus& v) {
  return {QStringLiteral("Storage Number = %1").arg(v.storage_number),
          QStringLiteral("Tariff = %1").arg(v.tarif),
          QStringLiteral("Unit = %1").arg(v.device),
          QStringLiteral("Data Field = ") + v.DataFieldStr,
          QStringLiteral("Function Field = ") + v.FunctionFieldStr,
          QStringLiteral("Type = ") + v.Desc_Type_Data,
          QStringLiteral("Value = ") + v.ValueStr,
          QStringLiteral("DIF = ") + v.DIF,
          QStringLiteral("VIF = $") + hex(v.VIF, 2),
          QStringLiteral("DIFE = ") + v.DIFE,
          QStringLiteral("VIFE = ") + v.VIFE,
          QStringLiteral("DATA = $") + v.totdati};
}

// The tree's image list, by level: slave, record, detail.
QIcon levelIcon(const TMyRec& row) {
  // The icons are made at the first call and not at program start, since the style they come from
  // needs a running application.
  static const QIcon icons[] = {QApplication::style()->standardIcon(QStyle::SP_ComputerIcon),
                                QApplication::style()->standardIcon(QStyle::SP_FileIcon),
                                QApplication::style()->standardIcon(QStyle::SP_FileDialogDetailedView)};
  // A detail row is known by its missing Check. Of the rows that have one, a record carries its
  // index and a slave carries -1.
  return icons[!row.Check ? 2 : row.Record >= 0 ? 1 : 0];
}

// A record's row with its twelve details below it.
TMyRec recordRow(const QString& caption, const TVariable_MBus& v, bool checked, int slave, int record) {
  TMyRec row{caption, checked, slave, record, {}};
  for (const QString& detail : detailTexts(v))
    row.Children.push_back({detail, std::nullopt, slave, record, {}});
  return row;
}

// Progress lines: blue, or red in two columns.
class ProgressLineDelegate : public platform::ItemTextDelegate {
 public:
  using platform::ItemTextDelegate::ItemTextDelegate;

 protected:
  void paintText(QPainter& painter, const QStyleOptionViewItem& item, const QStyle&,
                 const QString& text) const override {
    const TProgressLine line = Progress_Line_Drawing(text);
    painter.setPen(line.color);
    const QRect r = item.rect.adjusted(2, 0, 0, 0);
    if (line.second.isEmpty()) {
      painter.drawText(r, Qt::AlignVCenter | Qt::TextExpandTabs, line.first);
    } else {
      // Adding 70 - width to the right edge makes the rectangle exactly 70 wide whatever the width
      // of the list, so the marks of the red lines stand in one column.
      painter.drawText(r.adjusted(0, 0, First_Column_Width - r.width(), 0), Qt::AlignVCenter, line.first);
      painter.drawText(r.adjusted(First_Column_Width, 0, 0, 0), Qt::AlignVCenter, line.second);
    }
  }
};
}  // namespace

TProgressLine Progress_Line_Drawing(const QString& line) {
  const qsizetype bracket = line.indexOf(u'[');
  // Only the full mark makes a line red; a '[' elsewhere does not. Past this test the line holds a
  // bracket, so the position found above is not -1.
  if (!line.contains(QStringLiteral("[NOT FOUND]"))) return {QColor(Qt::blue), line, {}};
  // "ID = 5", a tab and "[NOT FOUND]" has its bracket at 7: the first part is trimmed to "ID = 5"
  // and the second starts at 6, with the tab. The max keeps the start at 0 when the bracket comes
  // first.
  return {QColor(Qt::red), platform::trim(line.left(bracket)), line.mid(std::max<qsizetype>(bracket - 1, 0))};
}

TAESKey128 Key_From_Text(const QString& text) {
  TAESKey128 key{};
  for (int i = 0; i < 16; ++i) {
    bool ok = false;
    const uint byte = text.mid(2 * i, 2).toUInt(&ok, 16);
    // Each byte needs two hex digits. A lone last digit would convert without error, so the length
    // is tested too; a pair that is short or not hex gives 0. "0A1" gives 0x0A for the first byte
    // and 0 for the second.
    key[i] = ok && text.mid(2 * i, 2).size() == 2 ? quint8(byte) : 0;
  }
  return key;
}

DefaultTextBlock TFScanDecode::defaultTexts() {
  return kTexts;
}

// --- creation ---

namespace {
using enum TextTarget;
constexpr QRect Scan_Button{0, 10, 150, 28};  // moved along the bar as the style shows them
// The texts stay those of start-up, as the window follows no language switch.
const FormFrame kFrame{"FScanDecode",
                       {Client_Width, Client_Height_Wired},
                       MBusFrame::title(400, Client_Width - 16),
                       {Button_Height,
                        {{"Btn_StartScan", Scan_Button},
                         {"Btn_StopScan", Scan_Button},
                         {"Btn_AbortScan", Scan_Button},
                         {"Btn_NewScan", Scan_Button},
                         {"Btn_SaveConf", Scan_Button},
                         {"Btn_SaveConfManual", Scan_Button}},
                        false},
                       {{nullptr, Title, 2100},
                        {"L_SW_Code", LabelCaption, 2101},
                        {"L_SW_Desc", LabelCaption, 2102},
                        {"L_ScanBy", Caption, 2103},
                        {"L_HardwareType", Caption, 2106},
                        {"L_IP", Caption, 2109},
                        {"L_ComPort", Caption, 2110},
                        {"L_MBus_Param", Caption, 2111},
                        {"L_MBus_Baud", Caption, 2112},
                        {"L_MBus_Parity", Caption, 2113},
                        {"L_Opt", Caption, 2114},
                        {"L_Opt_Cut_After", Caption, 2117},
                        {"L_AvailableDevice", Caption, 2120},
                        {"L_ScanMethod", Caption, 2131},
                        {"L_wMBus_Mode", Caption, 2134},
                        {"L_wMBus_Radio_Channel", Caption, 2135},
                        {"L_Port", Caption, 2136},
                        {"CB_Opt_App_Reset", Caption, 2115},
                        {"CB_Opt_SND_NKE", Caption, 2116},
                        {"Btn_StartScan", Caption, 2121},
                        {"Btn_StopScan", Caption, 2122},
                        {"Btn_AbortScan", Caption, 2123},
                        {"Btn_NewScan", Caption, 2124},
                        {"Btn_SaveConf", Caption, 2125},
                        {"Btn_SaveConfManual", Caption, 2139},
                        {"CB_Opt_Use_Fix_C_Field", Caption, 2140},
                        {"CB_Opt_Check_BCD_to_Int", Caption, 2141},
                        {"CB_Opt_Enable_Remote_Scan", Caption, 2142},
                        {"CB_ScanMethod", Items, 2132, 2133},
                        {"CB_ScanBy", Items, 2104, 2105},
                        {"CB_HardwareType", Items, 2107, 2108}},
                       FrameSizing::Fixed,
                       true};
}  // namespace

TFScanDecode::TFScanDecode(QWidget* parent, TMBusScanDecode::Options options)
    : FramedForm(kFrame, parent), ASG_Wireless(WirelessMeters) {
  // The scanner is given references to these lists, so they must exist before it is made.
  if (!List_Slave_MBus || !List_Slave_wMBus) createScanResultLists();
  if (!options.Report_Target) options.Report_Target = this;
  TR_ScanDecode = std::make_unique<TMBusScanDecode>(*List_Slave_MBus, *List_Slave_wMBus, options);
  // The timer is only set up here; startWired and startWireless switch it on once a scan has been
  // started.
  T_InScan = new platform::Timer(this);
  T_InScan->setInterval(1000);
  T_InScan->onTimer = [this] { T_InScanTimer(); };
  // With 0 the window offers wired scans only. Form_Type 1 adds the choice of method and makes the
  // window taller.
  Form_Type = 0;
}

TFScanDecode::~TFScanDecode() {
  // The scanner is asked to end while the window's members, which its callbacks use, still exist.
  TR_ScanDecode->requestExit();
}

// The controls wait for the first showing.
void TFScanDecode::buildContent() {
  buildOptions();
  buildResults();
  PopupMenu1 = new QMenu(this);  // attached to no control
  Ciclic1 = PopupMenu1->addAction(QStringLiteral("Scan Cyclic"));
  connect(Ciclic1, &QAction::triggered, this, [this] { Ciclic1Click(); });
}

// Every button of the bar goes to BtnClick, which tells them apart; the style places them.
void TFScanDecode::frameBuilt() {
  // The table pairs each member with its button in the frame. It has to be worked through before
  // Form_Style, which shows, hides and moves the buttons through these members.
  const std::pair<QPushButton**, const char*> buttons[] = {
      {&Btn_StartScan, "Btn_StartScan"}, {&Btn_StopScan, "Btn_StopScan"},
      {&Btn_AbortScan, "Btn_AbortScan"}, {&Btn_NewScan, "Btn_NewScan"},
      {&Btn_SaveConf, "Btn_SaveConf"},   {&Btn_SaveConfManual, "Btn_SaveConfManual"}};
  for (const auto& [member, name] : buttons) {
    QPushButton* button = *member = frameButton(name);
    connect(button, &QPushButton::clicked, this, [this, button] { BtnClick(button); });
  }
  // Index 0 is the wired method, so wirelessChosen is false in the first layout.
  CB_ScanMethod->setCurrentIndex(0);
  Form_Style(1);
}

void TFScanDecode::buildOptions() {
  P_Options = place<QWidget>(this, "P_Options", QRect(0, Title_Height, Option_Width, 0));
  // The rectangles give only the horizontal place and the size. RePosition_Objects sets the height
  // at which each row stands.
  const QRect label(8, 0, Label_Width, Row_Height);
  const QRect field(Field_Left, 0, Field_Width, Row_Height);
  const QRect wide(8, 0, Option_Width - 16, Row_Height);
  auto combo = [&](const char* name, const QStringList& items, int chosen) {
    auto* box = place<platform::ComboBox>(P_Options, name, field);
    box->addItems(items);
    box->setCurrentIndex(chosen);
    return box;
  };
  auto edit = [&](const char* name, QRect at, const char* text) {
    auto* e = place<platform::Edit>(P_Options, name, at);
    e->setText(QString::fromLatin1(text));
    return e;
  };

  L_ScanMethod = place<QLabel>(P_Options, "L_ScanMethod", label);
  // The two empty items are places for the texts 2132 and 2133, which the frame's text list puts
  // in. The combo boxes for address kind and hardware are filled the same way.
  CB_ScanMethod = combo("CB_ScanMethod", {QString(), QString()}, 0);
  L_ScanBy = place<QLabel>(P_Options, "L_ScanBy", label);
  CB_ScanBy = combo("CB_ScanBy", {QString(), QString()}, 0);
  L_HardwareType = place<QLabel>(P_Options, "L_HardwareType", label);
  CB_HardwareType = combo("CB_HardwareType", {QString(), QString()}, 0);
  L_IP = place<QLabel>(P_Options, "L_IP", label);
  E_IP1 = edit("E_IP1", QRect(Field_Left, 0, 32, Row_Height), "192");
  E_IP2 = edit("E_IP2", QRect(Field_Left + 36, 0, 32, Row_Height), "168");
  E_IP3 = edit("E_IP3", QRect(Field_Left + 72, 0, 32, Row_Height), "2");
  E_IP4 = edit("E_IP4", QRect(Field_Left + 108, 0, 32, Row_Height), "205");
  L_ComPort = place<QLabel>(P_Options, "L_ComPort", label);
  CB_ComPort =
      place<platform::ComboBox>(P_Options, "CB_ComPort", QRect(Field_Left, 0, Field_Width - 30, Row_Height));
  Btn_COM_List =
      place<QPushButton>(P_Options, "Btn_COM_List", QRect(Field_Left + Field_Width - 26, 0, 26, Row_Height),
                         QStringLiteral("..."));
  Btn_COM_List->setToolTip(QStringLiteral("Update COM Ports List"));
  connect(Btn_COM_List, &QPushButton::clicked, this, [this] {
    // The list is emptied first, so a port that is gone disappears and the others are not doubled.
    CB_ComPort->clear();
    for (const QString& port : Get_COM_Port_List()) CB_ComPort->addItem(QStringLiteral("COM") + port);
  });
  L_Port = place<QLabel>(P_Options, "L_Port", label);
  E_Port = edit("E_Port", field, "502");
  L_MBus_Param = place<QLabel>(P_Options, "L_MBus_Param", wide);
  L_MBus_Baud = place<QLabel>(P_Options, "L_MBus_Baud", label);
  CB_MBus_Baud = combo("CB_MBus_Baud", {"300", "600", "1200", "2400", "4800", "9600", "19200", "38400"}, 3);
  L_MBus_Parity = place<QLabel>(P_Options, "L_MBus_Parity", label);
  CB_MBus_Parity = combo("CB_MBus_Parity", {"NONE", "EVEN", "ODD"}, 1);
  L_wMBus_Mode = place<QLabel>(P_Options, "L_wMBus_Mode", label);
  CB_wMBus_Mode = combo("CB_wMBus_Mode", {"S", "T", "N1", "N2", "C"}, 0);
  L_wMBus_Radio_Channel = place<QLabel>(P_Options, "L_wMBus_Radio_Channel", label);
  CB_wMBus_Radio_Channel =
      combo("CB_wMBus_Radio_Channel",
            {"1a @ 4800 bps", "1b @ 4800 bps", "2a @ 2400 bps", "2b @ 2400 bps", "3a @ 4800 bps",
             "3b @ 4800 bps", "0 @ 19200 bps", "2a @ 4800 bps", "2b @ 4800 bps"},
            0);
  L_Opt = place<QLabel>(P_Options, "L_Opt", wide);
  CB_Opt_App_Reset = place<QCheckBox>(P_Options, "CB_Opt_App_Reset", QRect(8, 0, 184, Row_Height));
  E_Opt_App_Reset_Byte = edit("E_Opt_App_Reset_Byte", QRect(200, 0, 90, Row_Height), "");
  CB_Opt_SND_NKE = place<QCheckBox>(P_Options, "CB_Opt_SND_NKE", wide);
  L_Opt_Cut_After = place<QLabel>(P_Options, "L_Opt_Cut_After", label);
  E_Opt_Cut_After = edit("E_Opt_Cut_After", field, "3");
  CB_Opt_Use_Fix_C_Field = place<QCheckBox>(P_Options, "CB_Opt_Use_Fix_C_Field", label);
  CB_Opt_Use_Fix_C_Field_Value = combo("CB_Opt_Use_Fix_C_Field_Value", {"0x5X", "0x7X"}, 0);
  CB_Opt_Check_BCD_to_Int = place<QCheckBox>(P_Options, "CB_Opt_Check_BCD_to_Int", wide);
  CB_Opt_Enable_Remote_Scan = place<QCheckBox>(P_Options, "CB_Opt_Enable_Remote_Scan", wide);

  // The reset byte shares the handler only to have dots swallowed; it is not among the octets, so
  // the focus stays where it is.
  for (platform::Edit* e : {E_IP1, E_IP2, E_IP3, E_IP4, E_Opt_App_Reset_Byte})
    e->onKeyPress = [this, e](QChar& key) { dotJump(e, key); };
  // The signals are connected last. RePosition_Objects touches controls made all through this
  // method, so an index change during the building would reach controls that do not exist yet.
  for (platform::ComboBox* box : {CB_HardwareType, CB_MBus_Baud, CB_MBus_Parity, CB_ScanBy, CB_ScanMethod})
    connect(box, &QComboBox::currentIndexChanged, this, [this] { RePosition_Objects(); });
}

void TFScanDecode::buildResults() {
  P_Result =
      place<QWidget>(this, "P_Result", QRect(Option_Width, Title_Height, Client_Width - Option_Width, 0));
  const int width = Client_Width - Option_Width - 8;
  L_ScanProgress = place<QLabel>(P_Result, "L_ScanProgress", QRect(0, 0, width / 2, Row_Height));
  L_Num_Slave = place<QLabel>(P_Result, "L_Num_Slave", QRect(width / 2, 0, width / 2, Row_Height));
  L_AvailableDevice = place<QLabel>(P_Result, "L_AvailableDevice", QRect(0, Row_Step, width, Row_Height));
  LB_AvailableDevice = place<QListWidget>(P_Result, "LB_AvailableDevice", QRect(0, 2 * Row_Step, width, 0));
  LB_AvailableDevice->setItemDelegate(new ProgressLineDelegate(LB_AvailableDevice));
  VST = place<QTreeView>(P_Result, "VST", QRect(0, Row_Step, width, 0));
  // The tree keeps a reference to the row list and not a copy, so it must be a member that lives
  // as long as the view.
  wiredTree_ = resultTree(VST, wiredRows_);
  wiredTree_->onChecked = [this](TMyRec* const& row) { wiredTicked(*row); };

  P_Wireless = place<QWidget>(P_Result, "P_Wireless", QRect(0, 0, width, 0));
  ASG_Wireless.take(
      place<platform::ColumnGrid>(P_Wireless, "ASG_Wireless", QRect(0, 0, width, Wireless_Table_Height)));
  // One blank row stands under the header until the first meter is heard.
  ASG_Wireless->setRowCount(2);
  ASG_Wireless.applyTexts();
  ASG_Wireless->setSelectionBehavior(QAbstractItemView::SelectRows);
  ASG_Wireless->onClickCell = [this](int column, int row) { ASG_WirelessClickCell(column, row); };
  // The pointer is turned into window coordinates, in which the key dialog's place is worked out.
  ASG_Wireless->onDblClickCell = [this](int, int row) {
    ASG_WirelessDblClickCell(row, mapFromGlobal(QCursor::pos()));
  };
  VST_Wireless = place<QTreeView>(P_Wireless, "VST_Wireless", QRect(0, Wireless_Table_Height + 4, width, 0));
  wirelessTree_ = resultTree(VST_Wireless, wirelessRows_);
  wirelessTree_->onChecked = [this](TMyRec* const& row) { wirelessTicked(*row); };
  Label1 = place<QLabel>(this, "Label1", QRect(8, 0, 200, Row_Height));
  // The label carries the error count of cyclic scanning and stays hidden; T_InScanTimer sets its
  // text all the same.
  Label1->hide();
}

platform::RecordTree<TMyRec*>* TFScanDecode::resultTree(QTreeView* view, std::vector<TMyRec>& rows) {
  // A null parent stands for the root, whose children are the slaves in rows. The nodes are plain
  // pointers into these vectors, so any change to a vector that can move its elements must happen
  // inside the tree's reset, as the fill and clear methods do.
  const auto below = [&rows](TMyRec* const& parent) -> std::vector<TMyRec>& {
    return parent ? parent->Children : rows;
  };
  const auto count = [below](TMyRec* const& parent) { return int(below(parent).size()); };
  const auto at = [below](TMyRec* const& parent, int row) -> TMyRec* {
    std::vector<TMyRec>& list = below(parent);
    // A row outside the list gives a null node, which text, check and icon below accept.
    return row >= 0 && row < int(list.size()) ? &list[std::size_t(row)] : nullptr;
  };
  const auto text = [](TMyRec* const& row) { return row ? row->Caption : QString(); };
  // The tree gets the address of the tick itself, so the row already holds the new state when
  // onChecked runs; null means no box.
  const auto check = [](TMyRec* const& row) { return row && row->Check ? &*row->Check : nullptr; };
  const auto icon = [](TMyRec* const& row) { return row ? levelIcon(*row) : QIcon(); };
  auto* tree = new platform::RecordTree<TMyRec*>(
      view, {count, at}, {{.header = {}, .text = text, .check = check, .icon = icon}});
  view->setModel(tree);
  view->setHeaderHidden(true);
  return tree;
}

// --- showing, layout and styles ---

void TFScanDecode::FormShow() {
  Form::FormShow();
  RePosition_Objects();
  CB_ComPort->clear();
  for (const QString& port : Get_COM_Port_List()) CB_ComPort->addItem(QStringLiteral("COM") + port);
  TR_ScanDecode->Set_Event_Run();
  // The settings are read again at each showing, so an address changed elsewhere meanwhile is
  // picked up.
  const ParGenSettings parGen;
  if (parGen.isRead()) {
    // Device codes not named below use the octets of IP_. The others keep their address under a
    // different set of elements, and the codes in one group share the same set.
    const ParGen::Octets<ParGen::Element>* address = &ParGen::IP_;
    switch (XML_Code_Dev) {
      case 15:
        address = &ParGen::Modbus_TCP_Slave_IP;
        break;
      case 11:
      case 17:
      case 20:
      case 22:
        address = &ParGen::PROFINET_IP;
        break;
      case 6:
        address = &ParGen::BACnet_IP;
        break;
      case 10:
      case 16:
      case 19:
        address = &ParGen::Eth_IP;
        break;
      case 18:
        address = &ParGen::Ethernet_IP;
        break;
      default:
        break;
    }
    platform::Edit* const edits[] = {E_IP1, E_IP2, E_IP3, E_IP4};
    // An octet that is not stored leaves its field as it is, so the preset or the last typed
    // number stays there.
    for (int i = 0; i < 4; ++i)
      if (const auto octet = parGen.stored((*address)[i])) edits[i]->setText(*octet);
  }
  // The window opens idle each time, even if it was closed with results on show.
  Form_Style(1);
}

bool TFScanDecode::wirelessChosen() const {
  // The method box is hidden unless Form_Type is 1, so its index counts only then.
  return Form_Type == 1 && CB_ScanMethod->currentIndex() == 1;
}

void TFScanDecode::RePosition_Objects() {
  const bool offersWireless = Form_Type == 1;
  const bool wireless = wirelessChosen();
  const bool ethernet = CB_HardwareType->currentIndex() == 0;
  setClientSize(Client_Width, offersWireless ? Client_Height_Wireless : Client_Height_Wired);
  // For these codes the wireless port is preset to 10001. The field is locked for 12 and 15, while
  // with 18 the user may still change it.
  const bool fixedPort = XML_Code_Dev == 12 || XML_Code_Dev == 15 || XML_Code_Dev == 18;
  if (wireless && fixedPort) E_Port->setText(QStringLiteral("10001"));
  E_Port->setReadOnly(wireless && fixedPort && XML_Code_Dev != 18);

  // The order of this table is the order on the panel, and each entry is one line whose controls
  // appear or vanish together. A new option needs an entry here, or it stays at the top of the
  // panel where it was built.
  rows_ = {
      {{L_ScanMethod, CB_ScanMethod}, offersWireless},
      {{L_ScanBy, CB_ScanBy}, !wireless},
      {{L_HardwareType, CB_HardwareType}, true},
      {{L_IP, E_IP1, E_IP2, E_IP3, E_IP4}, ethernet || wireless},
      {{L_ComPort, CB_ComPort, Btn_COM_List}, !ethernet && !wireless},
      {{L_Port, E_Port}, wireless},
      {{L_MBus_Param}, true},
      {{L_MBus_Baud, CB_MBus_Baud}, !wireless},
      {{L_MBus_Parity, CB_MBus_Parity}, !wireless},
      {{L_wMBus_Mode, CB_wMBus_Mode}, wireless},
      {{L_wMBus_Radio_Channel, CB_wMBus_Radio_Channel}, wireless},
      {{L_Opt}, true},
      {{CB_Opt_App_Reset, E_Opt_App_Reset_Byte}, !wireless},
      {{CB_Opt_SND_NKE}, !wireless},
      {{L_Opt_Cut_After, E_Opt_Cut_After}, !wireless},
      {{CB_Opt_Use_Fix_C_Field, CB_Opt_Use_Fix_C_Field_Value}, !wireless},
      {{CB_Opt_Check_BCD_to_Int}, true},
      {{CB_Opt_Enable_Remote_Scan}, true},
  };
  // Hidden rows take no height. In a wired-only window the method row is skipped, so the address
  // kind stands at 8, the hardware type at 34 and the IP octets at 60.
  int top = 8;
  for (const OptionRow& row : rows_) {
    for (QWidget* control : row.controls) {
      control->setVisible(row.shown);
      // Only the height changes; the horizontal place is the one given in buildOptions.
      if (row.shown) control->move(control->x(), top);
    }
    if (row.shown) top += Row_Step;
  }
}

void TFScanDecode::Form_Style(int style) {
  // Style 1 is idle, 2 a running wired scan, 3 its results, 4 a running wireless scan and 5 its
  // results. The method only arranges the window; starting, clearing and filling are left to the
  // callers.
  style_ = style;
  {
    // A change of index would call RePosition_Objects through its signal; with the signal blocked
    // the layout runs once, below.
    const QSignalBlocker quiet(CB_HardwareType);
    CB_HardwareType->setCurrentIndex(0);  // the serial transport is never used from here
  }
  CB_HardwareType->setEnabled(false);
  RePosition_Objects();

  const int height = Form_Type == 1 ? Client_Height_Wireless : Client_Height_Wired;
  const int body = height - Title_Height - Button_Height;
  const bool idle = style == 1;
  // Without results to show, the options panel covers the full width; otherwise it shrinks to make
  // room for the result panel.
  P_Options->setGeometry(0, Title_Height, idle ? Client_Width : Option_Width, body);
  P_Result->setGeometry(Option_Width, Title_Height, Client_Width - Option_Width, body);
  P_Result->setVisible(!idle);
  P_Button->setGeometry(0, height - Button_Height, Client_Width, Button_Height);

  const bool wiredRun = style == 2, wiredEnd = style == 3, wirelessRun = style == 4, wirelessEnd = style == 5;
  L_ScanProgress->setVisible(wiredRun || wiredEnd);
  // The progress text belongs to the wired run. In the ended style the label stays visible but
  // empty.
  L_ScanProgress->setText(wiredRun ? Text(2118) : QString());
  L_Num_Slave->setVisible(wiredEnd);
  L_AvailableDevice->setVisible(wiredRun);
  LB_AvailableDevice->setVisible(wiredRun);
  LB_AvailableDevice->resize(LB_AvailableDevice->width(), body - 2 * Row_Step - 8);
  VST->setVisible(wiredEnd);
  VST->resize(VST->width(), body - Row_Step - 8);
  P_Wireless->setVisible(wirelessRun || wirelessEnd);
  // The wireless table keeps its fixed height, and the tree below it takes the rest of the body.
  P_Wireless->resize(P_Wireless->width(), body - 8);
  VST_Wireless->resize(VST_Wireless->width(), body - Wireless_Table_Height - 12);

  const bool ended = wiredEnd || wirelessEnd;
  // After a wired scan five device codes offer no saving with registers per meter; after a
  // wireless one only code 15 does not. In the styles that are not an end the value has no effect.
  const bool noNodeSave = wiredEnd ? (XML_Code_Dev == 6 || XML_Code_Dev == 11 || XML_Code_Dev == 15 ||
                                      XML_Code_Dev == 20 || XML_Code_Dev == 22)
                                   : XML_Code_Dev == 15;
  const std::pair<QPushButton*, bool> buttons[] = {{Btn_StartScan, idle},
                                                   {Btn_StopScan, wiredRun || wirelessRun},
                                                   {Btn_AbortScan, wiredRun || wirelessRun},
                                                   {Btn_NewScan, ended},
                                                   {Btn_SaveConf, ended},
                                                   {Btn_SaveConfManual, ended && !noNodeSave}};
  // The buttons were all made on the same spot, so the visible ones are set side by side. After a
  // wired scan they stand at 8, 166 and 324, each 150 wide with a gap of 8.
  int x = 8;
  for (const auto& [button, shown] : buttons) {
    button->setVisible(shown);
    if (!shown) continue;
    button->move(x, 10);
    x += button->width() + 8;
  }
}

// --- the buttons ---

void TFScanDecode::BtnClick(QPushButton* sender) {
  if (sender == Btn_StartScan) {
    // The timer and the cyclic menu entry also start scans through this branch, so a repeated scan
    // reads the options just as a click does.
    if (wirelessChosen())
      startWireless();
    else
      startWired();
  } else if (sender == Btn_StopScan) {
    // The style is not changed here. The scanner ends in its own time, and T_InScanTimer shows the
    // results once FInScan has dropped.
    if (TR_ScanDecode->FInScan) TR_ScanDecode->Stop_Scan();
  } else if (sender == Btn_AbortScan) {
    if (TR_ScanDecode->FInScan) TR_ScanDecode->Abort_Scan();
  } else if (sender == Btn_NewScan) {
    // Only the wired results are dropped here; the wireless ones go when the next wireless scan
    // starts.
    clearWiredResults();
    Form_Style(1);
  } else if (sender == Btn_SaveConf) {
    Select_SaveXML(0);
  } else if (sender == Btn_SaveConfManual) {
    Select_SaveXML(1);
  }
}

QString TFScanDecode::ipAddress() const {
  return QStringList{E_IP1->text(), E_IP2->text(), E_IP3->text(), E_IP4->text()}.join(u'.');
}

// A scan to an address that is none, or to no port, would only end in 2129 after its time-outs.
bool TFScanDecode::addressAndPortAreValid(bool withPort) {
  QString o1, o2, o3, o4;
  // The four octets are outputs the call requires; only whether the text parses matters here.
  if (!Parse_IP_Text(ipAddress(), o1, o2, o3, o4)) {
    platform::showError(Text(2138));
    return false;
  }
  // Text that is no number becomes -1 and fails the same range test. Wired scans pass withPort as
  // false, because they make no use of this field.
  const int port = platform::toIntOr(E_Port->text(), -1);
  if (withPort && (port < 1 || port > 65535)) {
    platform::showError(Text(2144));
    return false;
  }
  return true;
}

void TFScanDecode::clearWiredResults() {
  // The rows point into the scanner's list by index, so both are emptied together; a row left
  // behind would name a slave that is gone or a different one.
  TR_ScanDecode->Clear_Wired_Slaves();
  wiredTree_->reset([this] { wiredRows_.clear(); });
}

void TFScanDecode::clearWirelessResults() {
  TR_ScanDecode->Clear_Wireless_Slaves();
  wireless_.clear();
  // With -1 no meter counts as shown, so the first telegrams of a new scan do not fill the tree
  // until a row is clicked.
  shownWireless_ = -1;
  platform::ColumnGrid::BulkUpdate bulk(*ASG_Wireless);
  // Shrinking to the header first throws away the texts, colours and picture of row 1, which
  // setting the count to 2 alone would keep.
  ASG_Wireless->setRowCount(1);
  ASG_Wireless->setRowCount(2);  // one empty white row
  wirelessTree_->reset([this] { wirelessRows_.clear(); });
}

void TFScanDecode::startWired() {
  if (TR_ScanDecode->FInScan) return platform::showError(Text(2126));
  if (!addressAndPortAreValid(false)) return;
  // -1 tells Start_Scan that no byte was given. A ticked box with an empty field is allowed and
  // asks for the reset without one; text that is no number also turns into -1, but is refused
  // below with the values outside 0 to 255.
  int resetByte = -1;
  if (CB_Opt_App_Reset->isChecked() && !E_Opt_App_Reset_Byte->text().isEmpty()) {
    resetByte = platform::toIntOr(E_Opt_App_Reset_Byte->text(), -1);
    if (resetByte < 0 || resetByte > 255) return platform::showError(Text(2143));
  }
  // The old results go only after the checks above, so a refused start leaves them as they were.
  clearWiredResults();
  LB_AvailableDevice->clear();
  LB_AvailableDevice->show();
  TR_ScanDecode->SaveXMLFile.clear();
  const bool ethernet = CB_HardwareType->currentIndex() == 0;
  // On Windows the device prefix is needed to open ports from COM10 upwards and also works for the
  // lower ones.
  const QString address = ethernet ? ipAddress() : QStringLiteral("\\\\.\\") + CB_ComPort->currentText();
  TR_ScanDecode->Start_Scan(
      CB_ScanBy->currentIndex() == 1 ? saSecondaryAddress : saPrimaryAddress,
      ethernet ? shEthernet : shSerial, address, platform::toIntOr(CB_MBus_Baud->currentText(), 2400),
      CB_MBus_Parity->currentIndex(), CB_Opt_App_Reset->isChecked(), CB_Opt_SND_NKE->isChecked(),
      platform::toIntOr(E_Opt_Cut_After->text(), 3), CB_Opt_Use_Fix_C_Field->isChecked(),
      quint8(CB_Opt_Use_Fix_C_Field_Value->currentIndex()), CB_Opt_Enable_Remote_Scan->isChecked(), resetByte,
      [this](qint32 event, qint32 value, qint32 found, qint32 kind) {
        Update_Slave_List_Line(event, value, found, kind);
      });
  Form_Style(2);
  // From here on the poll takes over: it notices the end of the scan and chooses the next style.
  T_InScan->setEnabled(true);
}

void TFScanDecode::startWireless() {
  if (TR_ScanDecode->FInScan) return platform::showError(Text(2126));
  if (!addressAndPortAreValid(true)) return;
  // The check above has limited the port to 1 to 65535, so the cast loses nothing.
  const quint16 port = quint16(platform::toIntOr(E_Port->text(), -1));
  clearWirelessResults();
  // The box gives positions 0 to 4, while the scanner expects these mode numbers, so the order
  // must match the box's items. The clamp below turns -1, a box with no choice, into the first
  // mode.
  static constexpr int modes[] = {1, 5, 15, 17, 11};  // S, T, N1, N2, C
  TR_ScanDecode->Start_Scan_Wireless(
      shEthernet, ipAddress(), port, modes[std::clamp(CB_wMBus_Mode->currentIndex(), 0, 4)],
      CB_wMBus_Radio_Channel->currentIndex(), CB_Opt_Enable_Remote_Scan->isChecked(),
      [this](int index, const TwMBus_Slave_Snapshot& slave) { Update_Wireless_Slave_Row(index, slave); },
      false);
  Form_Style(4);
  T_InScan->setEnabled(true);
}

// --- the poll ---

void TFScanDecode::T_InScanTimer() {
  // The timer is stopped while this runs. The error message below waits for the user, and a tick
  // during that wait would handle the same end of scan a second time.
  T_InScan->setEnabled(false);
  if (TR_ScanDecode->FInScan) {
    T_InScan->setEnabled(true);
    return;
  }
  // Result 2 means the analyzer was not found; there is nothing to show, so the window goes back
  // to idle.
  if (TR_ScanDecode->FResult == 2) {
    platform::showError(Text(2129));
    Form_Style(1);
  } else if (wirelessChosen()) {
    Form_Style(5);
  } else {
    Form_Style(3);
    fillWiredTree();
  }
  if (!Cyclic_Scan) return;
  // Cyclic scanning compares each run with 30 meters: a run that finds 29 or 31 adds one to the
  // count. A wired run that failed counts too, because its rows were cleared at the start and give
  // 0.
  const size_t found = wirelessChosen() ? wireless_.size() : wiredRows_.size();
  if (found != 30) {
    ++Error_Cyclic;
    Label1->setText(QString::number(Error_Cyclic));
  }
  // The next run starts after a failed one as well as after a good one.
  BtnClick(Btn_StartScan);
}

void TFScanDecode::Ciclic1Click() {
  // The flag is set before the start, so the end of this very scan already counts and starts the
  // next one.
  Cyclic_Scan = true;
  Error_Cyclic = 0;
  BtnClick(Btn_StartScan);
}

// --- progress lines and trees ---

void TFScanDecode::Update_Slave_List_Line(qint32 event, qint32 value, qint32 found, qint32 kind) {
  QString line;
  // Kind 1 is the scan by primary address, which lists every address reported and marks those with
  // found at 0. Other kinds get a start and a finish line and the address as eight hex digits. A
  // primary event 2 with value 5 and found 0 gives a red "ID = 5 [NOT FOUND]" line, with a tab
  // before the bracket.
  if (event == 1 && kind != 1)
    line = Text(2127);
  else if (event == 2 && kind == 1)
    line = QStringLiteral("ID = %1\t").arg(value) + (found == 0 ? QStringLiteral("[NOT FOUND]") : QString());
  else if (event == 2)
    line = QStringLiteral("ID = ") + hex(quint32(value), 8);
  else if (event == 3 && kind != 1)
    line = Text(2128);
  // Events without a text, such as the start of a primary scan, leave the line null and add
  // nothing.
  if (!line.isNull()) LB_AvailableDevice->addItem(line);
  LB_AvailableDevice->scrollToBottom();
}

// Every row starts ticked, and so do the slaves and records the writer reads.
void TFScanDecode::fillWiredTree() {
  // The lock is held until the tree is complete, so the indexes stored in the rows match the list
  // they were read from.
  auto locked = TR_ScanDecode->Lock_Slaves();
  TSlave_MBus_List& slaves = locked.wired();
  L_Num_Slave->setText(Text(2119) + QStringLiteral(" = ") + QString::number(slaves.size()));
  wiredTree_->reset([&] {
    wiredRows_.clear();
    for (int s = 0; s < int(slaves.size()); ++s) {
      TSlave_MBus& slave = *slaves[std::size_t(s)];
      const QString caption = QStringLiteral(
                                  "Primary Address = %1 - Secondary Address = %2 - Manufacturer = %3(%4) - "
                                  "Version = %5 - Type = %6")
                                  .arg(slave.Primary_Addresss)
                                  .arg(slave.Secondary_Addresss, slave.descManufacture)
                                  .arg(slave.Manufacture)
                                  .arg(slave.Version)
                                  .arg(slave.Medium);
      // The reference stays good only until the next emplace_back, so all records of a slave are
      // added before the loop goes on. Record -1 marks the row as the slave itself.
      TMyRec& row = wiredRows_.emplace_back(TMyRec{caption, true, s, -1, {}});
      slave.Node.checked = true;
      for (int r = 0; r < int(slave.List_Var.size()); ++r) {
        TVariable_MBus& record = *slave.List_Var[std::size_t(r)];
        row.Children.push_back(recordRow(recordText(record), record, true, s, r));
        // Row and record are set together; if one were left out, the tree would show a tick that
        // the writer does not follow.
        record.Node.checked = true;
      }
    }
  });
}

void TFScanDecode::wiredTicked(const TMyRec& row) {
  auto locked = TR_ScanDecode->Lock_Slaves();
  TSlave_MBus_List& slaves = locked.wired();
  // The row knows its slave only by index, so the index is checked against the list as it is now.
  if (row.Slave < 0 || std::size_t(row.Slave) >= slaves.size()) return;
  TSlave_MBus& slave = *slaves[std::size_t(row.Slave)];
  // A tick changes just the item it stands on: clearing a slave leaves the marks of its records
  // unchanged.
  if (row.Record < 0)
    slave.Node.checked = *row.Check;
  else if (std::size_t(row.Record) < slave.List_Var.size())
    slave.List_Var[std::size_t(row.Record)]->Node.checked = *row.Check;
}

void TFScanDecode::Update_Wireless_Slave_Row(int index, const TwMBus_Slave_Snapshot& slave) {
  if (index < 0) return;
  // Meters count from 0 and grid rows from 1, below the header. Index 2 in an empty list makes
  // three entries, of which two are blank for now, at least four grid rows, and fills row 3.
  if (size_t(index) >= wireless_.size()) wireless_.resize(index + 1);
  wireless_[index] = slave;
  platform::ColumnGrid& grid = *ASG_Wireless;
  platform::ColumnGrid::BulkUpdate bulk(grid);
  // The grid only grows here; a report for a meter already listed overwrites its row.
  if (grid.rowCount() < index + 2) grid.setRowCount(index + 2);
  const int row = index + 1;
  const std::pair<const char*, QString> cells[] = {
      {"N", QString::number(row)},
      {"DateTime", dateTimeText(slave.DateTime)},
      {"MessageType", QStringLiteral("0x") + hex(slave.Message_Type, 2)},
      {"LLA_Manufacturer", slave.LLA_Manu_str + u'(' + hex(slave.LLA_Manufacturer, 4) + u')'},
      {"LLA_Address", hex(quint32(slave.LLA_Address), 8)},
      {"LLA_Version", decimalAndHex(slave.LLA_Version)},
      {"LLA_DeviceType", decimalAndHex(slave.LLA_DeviceType)},
      {"ALA_Manufacturer", slave.ALA_Manu_str + u'(' + hex(slave.ALA_Manufacturer, 4) + u')'},
      {"ALA_Address", hex(quint32(slave.ALA_Address), 8)},
      {"ALA_Version", decimalAndHex(slave.ALA_Version)},
      {"ALA_DeviceType", decimalAndHex(slave.ALA_DeviceType)},
      {"RSSI", QString::number(slave.RSSI)},
      {Cripted, QString()},
  };
  // The cells are found by column name, so these names must match those in WirelessMeters, while
  // the order of the two lists is free.
  for (const auto& [column, text] : cells) ASG_Wireless.setCell(column, row, text);
  // Every cell but the number shows whether the meter's telegrams can be read.
  const QColor color = slave.Cripted ? Encrypted_Color : Readable_Color;
  for (int c = 1; c < grid.columnCount(); ++c) grid.setCellColor(c, row, color);
  const QStyle::StandardPixmap picture =
      slave.Cripted ? QStyle::SP_MessageBoxWarning : QStyle::SP_DialogApplyButton;
  grid.setCellPicture(ASG_Wireless.column(Cripted), row, style()->standardIcon(picture).pixmap(16, 16));
  // A new telegram of the meter on show replaces the snapshot the tree was built from, so the tree
  // is built again.
  if (index == shownWireless_) showWirelessSlave(row);
}

void TFScanDecode::ASG_WirelessClickCell(int, int row) {
  // Row 0 is the header, and the blank row of an empty table has no meter behind it.
  if (row >= 1 && size_t(row) <= wireless_.size()) showWirelessSlave(row);
}

void TFScanDecode::showWirelessSlave(int row) {
  // The index is stored first because the rows built below carry it, and wirelessTicked uses it to
  // find the meter again.
  shownWireless_ = row - 1;
  const TwMBus_Slave_Snapshot& slave = wireless_[shownWireless_];
  const QString caption =
      QStringLiteral("Manufacturer = %1 - Address = %2 - Version = %3 - Device Type = %4 - %5")
          .arg(slave.ALA_Manu_str, hex(quint32(slave.ALA_Address), 8))
          .arg(slave.ALA_Version)
          .arg(slave.ALA_DeviceType)
          .arg(slave.Cripted ? QStringLiteral("CRIPTED!!") : QString());
  wirelessTree_->reset([&] {
    wirelessRows_.clear();
    // The ticks come from the snapshot's Enable marks, unlike the wired tree, where every row
    // starts ticked. Choices made earlier in this snapshot are therefore still there when the
    // meter is clicked again.
    TMyRec& meter = wirelessRows_.emplace_back(TMyRec{caption, slave.Enable, shownWireless_, -1, {}});
    for (int r = 0; r < int(slave.List_Var.size()); ++r) {
      const TVariable_MBus& record = slave.List_Var[std::size_t(r)];
      // A filler keeps its own row, under a fixed caption, so that the position in the tree stays
      // equal to the record's index.
      meter.Children.push_back(
          recordRow(record.Real_Wireless_Var ? recordText(record) : QStringLiteral("Idle Filler"), record,
                    record.Enable, shownWireless_, r));
    }
  });
}

// A tick on the shown meter or one of its records: the wireless writer reads Enable.
void TFScanDecode::wirelessTicked(const TMyRec& row) {
  if (row.Slave < 0 || size_t(row.Slave) >= wireless_.size()) return;
  const bool on = *row.Check;
  // The tick is stored twice: in the snapshot, from which the tree is rebuilt on the next click,
  // and in the scanner's slave, which is the one saved.
  TwMBus_Slave_Snapshot& shown = wireless_[std::size_t(row.Slave)];
  auto locked = TR_ScanDecode->Lock_Slaves();
  TSlave_wMBus_List& slaves = locked.wireless();
  // The scanner's list may be shorter than the window's; then only the snapshot takes the tick.
  TSlave_wMBus* slave = size_t(row.Slave) < slaves.size() ? slaves[std::size_t(row.Slave)].get() : nullptr;
  if (row.Record < 0) {
    shown.Enable = on;
    if (slave) slave->Enable = on;
    return;
  }
  const auto record = std::size_t(row.Record);
  if (record < shown.List_Var.size()) shown.List_Var[record].Enable = on;
  if (slave && record < slave->List_Var.size()) slave->List_Var[record]->Enable = on;
}

void TFScanDecode::ASG_WirelessDblClickCell(int row, QPoint pointer) {
  // The key dialog is of use only for a meter whose telegrams are marked as encrypted; other rows,
  // the header and the blank row do nothing.
  if (row < 1 || size_t(row) > wireless_.size() || !wireless_[row - 1].Cripted || !FInsertKeyWireless) return;
  const QSize dialog = FInsertKeyWireless->size();
  const QSize client = size();
  // The dialog opens at the pointer but is pushed back inside the window. With a window 922 wide,
  // a dialog 200 wide and the pointer at 800, it opens at 722. The outer max holds it at 0 if it
  // is larger than the window.
  const QPoint place(std::max(0, std::min(pointer.x(), client.width() - dialog.width())),
                     std::max(0, std::min(pointer.y(), client.height() - dialog.height())));
  FInsertKeyWireless->move(mapToGlobal(place));
  if (FInsertKeyWireless->showModal() != platform::ModalResult::Ok) return;
  const QString text = FInsertKeyWireless->takeKey();
  // The scanner counts meters from 0, so row 1 is meter 0. A key it cannot take now is reported
  // and not kept for later.
  if (!TR_ScanDecode->Insert_Wireless_Key(row - 1, Key_From_Text(text))) platform::showError(Text(2145));
}

// --- saving ---

void TFScanDecode::fillPerNodeDialog() {
  QStringList meters;
  if (wirelessChosen()) {
    for (const TwMBus_Slave_Snapshot& slave : wireless_) meters << QString::number(slave.ALA_Address);
  } else {
    // The lock ends with this block, before the dialog is filled and shown, so the scanner is not
    // held up while the user types.
    auto locked = TR_ScanDecode->Lock_Slaves();
    for (const auto& slave : locked.wired())
      meters << QString::number(slave->Primary_Addresss) + QStringLiteral(" - ") + slave->Secondary_Addresss;
  }
  // The meters go in list order, since the start registers are later read back by position.
  // Filling also sets each start register back to 1.
  FModbusStartAdd_SD->setMeters(meters);
}

void TFScanDecode::Select_SaveXML(int type) {
  int start = 1;
  bool append = false;
  // Type 0 comes from the plain save button and 1 from the one with registers per meter, whose
  // dialog is shown only for device codes that know them.
  const bool perNode = type == 1 && hasNodeStartRegisters(XML_Code_Dev);
  auto perNodeDialog = [this] {
    fillPerNodeDialog();
    return FModbusStartAdd_SD->showModal() == platform::ModalResult::Ok;
  };
  if (QFileInfo::exists(FileName_MBus)) {
    const platform::MsgAnswer answer =
        platform::messageBox(platform::MsgKind::Confirmation, Text(2137), platform::MsgButtons::YesNoCancel);
    // Cancel leaves without saving. Yes adds to the existing file, and No goes on with Append at
    // 0.
    if (answer == platform::MsgAnswer::Cancel) return;
    append = answer == platform::MsgAnswer::Yes;
    if (perNode) {
      if (!perNodeDialog()) return;
    } else if (type == 0 && append && hasNodeStartRegisters(XML_Code_Dev)) {
      if (FScanModbusStart->showModal() != platform::ModalResult::Ok) return;
      start = FScanModbusStart->StartModAdd;
    }
  } else if (perNode && !perNodeDialog()) {
    return;
  }

  TSaveConfXML conf;
  const bool wireless = wirelessChosen();
  conf.Append = append ? 1 : 0;
  conf.XML_Code_Dev = XML_Code_Dev;
  conf.Mod_Start = start;
  // Baud rate, parity, reset and SND NKE belong to the wired bus, so a wireless save writes 0 for
  // them and the preset 3 for Cut_After, whatever the hidden fields hold.
  conf.Index_Baud = wireless ? 0 : CB_MBus_Baud->currentIndex();
  conf.Index_Par = wireless ? 0 : CB_MBus_Parity->currentIndex();
  conf.SND_NKE = wireless ? 0 : CB_Opt_SND_NKE->isChecked();
  conf.Reset_App = wireless ? 0 : CB_Opt_App_Reset->isChecked();
  conf.Cut_After = wireless ? 3 : platform::toIntOr(E_Opt_Cut_After->text(), 3);
  conf.Node_ID_Type = CB_ScanBy->currentIndex();
  conf.StartModnode = type;
  // The registers and the two marks are passed on for a plain save too, with whatever the dialog
  // holds; StartModnode carries the type of save along with them.
  for (int r : FModbusStartAdd_SD->startRegisters()) conf.SMN_Array.push_back(r);
  conf.En_NodeState = FModbusStartAdd_SD->CB_En_NodeState->isChecked();
  conf.En_IdeNum = FModbusStartAdd_SD->CB_En_IndNum->isChecked();
  conf.File_Name = FileName_MBus;
  const bool bcd = CB_Opt_Check_BCD_to_Int->isChecked();
  const platform::Result<bool> saved = wireless ? TR_ScanDecode->Save_XML_Conf_Wireless(conf, bcd)
                                                : TR_ScanDecode->Save_XML_Conf_Wired(conf, bcd);
  // There are three outcomes: an error shows its message, true confirms the save, and false ends
  // without a word.
  if (!saved) return platform::showError(saved.error().message());
  if (*saved) platform::showInformation(Text(2130));
}

// --- keys and closing ---

void TFScanDecode::dotJump(platform::Edit* edit, QChar& key) {
  if (key != u'.') return;
  // The dot is taken out of the input in every field with this handler, so an octet holds no dot
  // of its own and ipAddress can join the four with dots.
  key = QChar();  // never typed
  platform::Edit* const order[] = {E_IP1, E_IP2, E_IP3, E_IP4};
  // The loop stops before the last octet, which has no next field: a dot typed there is dropped
  // and the focus stays.
  for (int i = 0; i < 3; ++i)
    if (edit == order[i] && order[i + 1]->isEnabled()) order[i + 1]->setFocus();
}

void TFScanDecode::FormClose() {
  // The poll stops first. A tick after closing could otherwise restyle the hidden window or, in
  // cyclic scanning, start a new scan.
  T_InScan->setEnabled(false);
  // The worker runs its closing states after the window is gone, so the converter leaves
  // analyzer or configuration mode; it closes its gate itself at the end.
  TR_ScanDecode->Abort_Scan_Then_Rest();
}

void TFScanDecode::done(int result) {
  // The poll and the scan are ended before the base class finishes the dialog and passes on the
  // result.
  FormClose();
  Form::done(result);
}
