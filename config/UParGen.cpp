#include "UParGen.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <span>

#include "Messages.h"
#include "OldText.h"
#include "ParGenSettings.h"
#include "TextBindings.h"
#include "UComon.h"
#include "XmlFile.h"

namespace {

// --- LoRaWAN bands: the data-rate items of each band, byte for byte, with the largest
// payload in bytes the band allows at that data rate ------------------------------------------
struct DataRate {
  const char16_t* text;
  int maxPayload;
};
struct Band {
  const char16_t* name;
  std::span<const DataRate> rates;
};

constexpr DataRate kAS923[] = {
    {u"0\t- LoRa: SF12/125kHz 250 [bit/s]", 59},   {u"1\t- LoRa: SF11/125kHz 440 [bit/s]", 59},
    {u"2\t- LoRa: SF10/125kHz 980 [bit/s]", 59},   {u"3\t- LoRa: SF9/125kHz 1760 [bit/s]", 123},
    {u"4\t- LoRa: SF8/125kHz 3125 [bit/s]", 230},  {u"5\t- LoRa: SF7/125kHz 5470 [bit/s]", 230},
    {u"6\t- LoRa: SF7/250kHz 11000 [bit/s]", 230}, {u"7\t- FSK: 50kbps 50000 [bit/s]", 230},
};
constexpr DataRate kAU915[] = {
    {u"0  - LoRa: SF12/125kHz 250 [bit/s]", 51},   {u"1  - LoRa: SF11/125kHz 440 [bit/s]", 51},
    {u"2  - LoRa: SF10/125kHz 980 [bit/s]", 51},   {u"3  - LoRa: SF9/125kHz 1760 [bit/s]", 115},
    {u"4  - LoRa: SF8/125kHz 3125 [bit/s]", 222},  {u"5  - LoRa: SF7/125kHz 5470 [bit/s]", 222},
    {u"6  - LoRa: SF8/500kHz 12500 [bit/s]", 222}, {u"8  - LoRa: SF12/500kHz 980 [bit/s]", 33},
    {u"9  - LoRa: SF11/500kHz 1760 [bit/s]", 109}, {u"10 - LoRa: SF10/500kHz 3900 [bit/s]", 222},
    {u"11 - LoRa: SF9/500kHz 7000 [bit/s]", 222},  {u"12 - LoRa: SF8/500kHz 12500 [bit/s]", 222},
    {u"13 - LoRa: SF7/500kHz 21900 [bit/s]", 222},
};
constexpr DataRate kEU868[] = {
    {u"0 -\tLoRa: SF12/125kHz 250 [bit/s]", 51},  {u"1 -\tLoRa: SF11/125kHz 440 [bit/s]", 51},
    {u"2 -\tLoRa: SF10/125kHz 980 [bit/s]", 51},  {u"3 -\tLoRa: SF9/125kHz 1760 [bit/s]", 115},
    {u"4 -\tLoRa: SF8/125kHz 3125 [bit/s]", 222}, {u"5 -\tLoRa: SF7/125kHz 5470 [bit/s]", 222},
    {u"6 - LoRa: SF7/250kHz 11000 [bit/s]", 222}, {u"7 - FSK: 50kbps 50000 [bit/s]", 222},
};
constexpr DataRate kKR920[] = {
    {u"0 - LoRa: SF12/125kHz 250 [bit/s]", 51},   {u"1 -\tLoRa: SF11/125kHz 440 [bit/s]", 51},
    {u"2 -\tLoRa: SF10/125kHz 980 [bit/s]", 51},  {u"3 -\tLoRa: SF9/125kHz 1760 [bit/s]", 115},
    {u"4 -\tLoRa: SF8/125kHz 3125 [bit/s]", 222}, {u"5 -\tLoRa: SF7/125kHz 5470 [bit/s]", 222},
};
constexpr DataRate kIN865[] = {
    {u"0 - LoRa: SF12/125kHz 250 [bit/s]", 51},   {u"1 -\tLoRa: SF11/125kHz 440 [bit/s]", 51},
    {u"2 -\tLoRa: SF10/125kHz 980 [bit/s]", 51},  {u"3 -\tLoRa: SF9/125kHz 1760 [bit/s]", 115},
    {u"4 -\tLoRa: SF8/125kHz 3125 [bit/s]", 222}, {u"5 -\tLoRa: SF7/125kHz 5470 [bit/s]", 222},
    {u"7 -\tFSK: 50kbps 50000 [bit/s]", 222},
};
constexpr DataRate kUS915[] = {
    {u"0  -\tLoRa: SF10/125kHz 980 [bit/s]", 11},   {u"1  -\tLoRa: SF9/125kHz 1760 [bit/s]", 53},
    {u"2  -\tLoRa: SF8/125kHz 3125 [bit/s]", 125},  {u"3  -\tLoRa: SF7/125kHz 5470 [bit/s]", 242},
    {u"4  -\tLoRa: SF8/500kHz 12500 [bit/s]", 242}, {u"8  -\tLoRa: SF12/500kHz 980 [bit/s]", 33},
    {u"9  -\tLoRa: SF11/500kHz 1760 [bit/s]", 109}, {u"10 - LoRa: SF10/500kHz 3900 [bit/s]", 222},
    {u"11 - LoRa: SF9/500kHz 7000 [bit/s]", 222},   {u"12 - LoRa: SF8/500kHz 12500 [bit/s]", 222},
    {u"13 - LoRa: SF7/500kHz 21900 [bit/s]", 222},
};
constexpr DataRate kUS915_Hybrid[] = {
    {u"0  - LoRa: SF10/125kHz 980 [bit/s]", 11},   {u"1  - LoRa: SF9/125kHz 1760 [bit/s]", 53},
    {u"2  - LoRa: SF8/125kHz 3125 [bit/s]", 125},  {u"3  - LoRa: SF7/125kHz 5470 [bit/s]", 242},
    {u"4  - LoRa: SF8/500kHz 12500 [bit/s]", 242}, {u"8  - LoRa: SF12/500kHz 980 [bit/s]", 33},
    {u"9  - LoRa: SF11/500kHz 1760 [bit/s]", 109}, {u"10 - LoRa: SF10/500kHz 3900 [bit/s]", 222},
    {u"11 - LoRa: SF9/500kHz 7000 [bit/s]", 222},  {u"12 - LoRa: SF8/500kHz 12500 [bit/s]", 222},
    {u"13 - LoRa: SF7/500kHz 21900 [bit/s]", 222},
};

constexpr Band kBands[] = {
    {u"AS923", kAS923},
    {u"AU915", kAU915},
    {u"EU868", kEU868},
    {u"KR920", kKR920},
    {u"IN865", kIN865},
    {u"US915", kUS915},
    {u"US915-Hybrid", kUS915_Hybrid},
};

const Band* bandNamed(const QString& name) {
  for (const Band& band : kBands)
    if (name == QStringView(band.name)) return &band;
  return nullptr;
}

// --- "ParGen.xml" ----------------------------------------------------------------------------

// The element's text; nothing when it is missing or holds elements instead of text.
// Selects the item whose text equals `text` regardless of letter case, or none. Selections
// made by the page itself are no user changes, so they do not reach On_Change.
void selectItemText(platform::ComboBox* box, const QString& text) {
  int found = -1;
  for (int i = 0; i < box->count() && found < 0; ++i)
    if (platform::sameTextAscii(box->itemText(i), text)) found = i;
  const QSignalBlocker quiet(box);
  box->setCurrentIndex(found);
}

void setControlText(QWidget* control, const QString& text) {
  if (auto* edit = qobject_cast<platform::Edit*>(control))
    edit->setText(text);
  else if (auto* check = qobject_cast<QCheckBox*>(control))
    check->setChecked(text == u"1");
  else if (auto* box = qobject_cast<platform::ComboBox*>(control))
    selectItemText(box, text);
}

QString controlText(const QWidget* control) {
  if (auto* edit = qobject_cast<const platform::Edit*>(control)) return edit->text();
  if (auto* check = qobject_cast<const QCheckBox*>(control))
    return check->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
  if (auto* box = qobject_cast<const platform::ComboBox*>(control)) return box->currentText();
  return {};
}

// --- checks ----------------------------------------------------------------------------------
struct CheckRow {
  bool applies;
  bool passes;
  int text;
};

bool inRange(const QLineEdit* edit, int low, int high) {
  const int value = platform::toIntOr(edit->text(), -1);
  return value >= low && value <= high;
}

bool notEmpty(const QComboBox* box) {
  return !platform::trim(box->currentText()).isEmpty();
}

}  // namespace

// One element of "ParGen.xml": the control that shows it and the value shown when the file
// or the element is missing.
struct TFParGen::Setting {
  QStringView element;
  QWidget* control;
  QStringView fallback;
  bool read = true;  // false: never read from the file, always the fallback
};

TFParGen::TFParGen(QWidget* parent) : platform::Form(parent, platform::FormKind::Page) {
  takeHeadingTexts();
  buildAtFirstShowing([this] { buildControls(); });
}

// Made at the first showing: most sessions never open the page.
void TFParGen::buildControls() {
  buildForm();
  buildPanels();
  connectHandlers();
  for (platform::CategoryPanel* panel : CPG->panels()) panel->hide();
  Order_TAB_Panels();
  Move_GroupBoxs();
  Set_Lang();
}

void TFParGen::buildForm() {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFixedWidth(460);
  setMinimumHeight(300);
  resize(460, 700);

  P_Title = platform::place<QWidget>(this, "P_Title", QRect(0, 0, 460, 60));
  L_SW_Code = platform::place<QLabel>(P_Title, "L_SW_Code", QRect(12, 4, 436, 30), SW_Code);
  QFont big = L_SW_Code->font();
  big.setPixelSize(24);
  big.setBold(true);
  L_SW_Code->setFont(big);
  L_SW_Code->setStyleSheet(QStringLiteral("color: gray"));
  L_SW_Desc = platform::place<QLabel>(P_Title, "L_SW_Desc", QRect(12, 38, 436, 16));

  CPG = platform::place<platform::CategoryPanelGroup>(this, "CPG", QRect(0, 60, 460, 590));
  P_Button = platform::place<QWidget>(this, "P_Button", QRect(0, 650, 460, 50));
  std::tie(Btn_OK, Btn_Cancel) = placeOkCancel(
      this, QRect(262, 10, 88, 30), QRect(360, 10, 88, 30), [this] { Btn_OKClick(); }, P_Button);
  Btn_OK->setDefault(true);
}

void TFParGen::resizeEvent(QResizeEvent* event) {
  platform::Form::resizeEvent(event);
  const int h = event->size().height();
  CPG->setGeometry(0, P_Title->height(), 460, std::max(0, h - P_Title->height() - P_Button->height()));
  P_Button->move(0, h - P_Button->height());
}

// The 42 settings of this build, in file order.
std::vector<TFParGen::Setting> TFParGen::settings() const {
  QWidget* const controls[] = {
      E_EthConn_Device_Name,
      CB_EthConn_En_DHCP_Cable,
      CB_EthConn_En_DHCP_WiFi,
      CB_EthConn_Enable_DNS,
      E_EthConn_Pri_DNS_IP1,
      E_EthConn_Pri_DNS_IP2,
      E_EthConn_Pri_DNS_IP3,
      E_EthConn_Pri_DNS_IP4,
      E_EthConn_Sec_DNS_IP1,
      E_EthConn_Sec_DNS_IP2,
      E_EthConn_Sec_DNS_IP3,
      E_EthConn_Sec_DNS_IP4,
      CB_LoRa_RF_Band,
      CB_LoRa_Network_Type,
      CB_LoRa_Adaptive_DataRate,
      CB_LoRa_DataRate,
      CB_LoRa_Transmission_Type,
      E_LoRa_Payload_Size,
      CB_LoRa_Activation_Method,
      E_LoRa_Device_Address,
      E_LoRa_JoinEUI,
      E_LoRa_Network_Session_Key,
      E_LoRa_Application_Session_Key,
      E_LoRa_Application_Key,
      CB_LoRa_FPort,
      CB_LoRa_FrequencySubBand,
      E_LoRa_LNCHECK,
      E_ModbusTCPMaster_IP1,
      E_ModbusTCPMaster_IP2,
      E_ModbusTCPMaster_IP3,
      E_ModbusTCPMaster_IP4,
      E_ModbusTCPMaster_SM1,
      E_ModbusTCPMaster_SM2,
      E_ModbusTCPMaster_SM3,
      E_ModbusTCPMaster_SM4,
      E_ModbusTCPMaster_GAT1,
      E_ModbusTCPMaster_GAT2,
      E_ModbusTCPMaster_GAT3,
      E_ModbusTCPMaster_GAT4,
      CB_ModbusTCPMaster_En_GAT,
      E_ModbusTCPMaster_TimeOut,
      E_ModbusTCPMaster_CyclicDelay,
  };
  std::vector<Setting> result;
  for (const ParGen::Written& w : ParGen::kWritten)
    for (int i = 0; i < w.count(); ++i) {
      QWidget* control = controls[result.size()];
      result.push_back({w.name(i), control, w.fallback(i), control != CB_EthConn_En_DHCP_WiFi});
    }
  return result;
}

void TFParGen::FormShow() {
  platform::Form::FormShow();
  const ParGenSettings file;
  askBeforeReplacing_ = true;
  if (const platform::Error error = file.error())
    platform::showError(*error + QStringLiteral("\nThe page shows the default values."));
  else if (file.hasNoRootElement())
    platform::showError(notAFileOfThisProgramText(File_ParGen));
  else
    askBeforeReplacing_ = false;
  const bool fromFile = file.isRead();

  for (const Setting& s : settings()) {
    const std::optional<QString> stored =
        fromFile && s.read ? file.stored(ParGen::Element{s.element}) : std::nullopt;
    if (s.control == CB_LoRa_DataRate)
      selectDataRate(stored, fromFile);
    else
      setControlText(s.control, stored.value_or(s.fallback.toString()));
    // The stored data rate is looked up in the list of the stored band.
    if (s.control == CB_LoRa_RF_Band) Change_LoRa_DataRate();
  }
  Move_GroupBoxs();
  Set_Max_Payload_Size();
}

void TFParGen::selectDataRate(const std::optional<QString>& stored, bool fromFile) {
  if (!fromFile) {
    const QSignalBlocker quiet(CB_LoRa_DataRate);
    CB_LoRa_DataRate->setCurrentIndex(CB_LoRa_DataRate->count() > 6 ? 6 : 0);
    return;
  }
  selectItemText(CB_LoRa_DataRate, stored.value_or(QString()));
  if (CB_LoRa_DataRate->currentIndex() < 0) {
    const QSignalBlocker quiet(CB_LoRa_DataRate);
    CB_LoRa_DataRate->setCurrentIndex(0);
  }
}

void TFParGen::Btn_OKClick() {
  if (!Controllo_Dati()) return;
  if (askBeforeReplacing_ && !platform::askYesNo(Text(1121))) return;
  // The file holds the keys of the device: it is for its owner only.
  platform::XmlFileWriter writer(File_ParGen, platform::XmlFileWriter::Access::OwnerOnly);
  QXmlStreamWriter& xml = writer.xml();
  xml.writeStartElement(ParGen::Root.toString());
  for (const Setting& s : settings()) writer.textElement(s.element.toString(), controlText(s.control));
  xml.writeEndElement();
  xml.writeComment(ParGen::Version_Comment.toString() + SW_Version);
  if (!writer.commit()) {
    platform::showError(*writer.failure());
    return;
  }
  closeWith(platform::ModalResult::Ok);
}

bool TFParGen::Controllo_Dati() {
  const bool dns = CB_EthConn_Enable_DNS->isChecked();
  const bool gateway = CB_ModbusTCPMaster_En_GAT->isChecked();
  const int maxPayload = Find_Max_PayLoad();
  const std::array primaryDns{E_EthConn_Pri_DNS_IP1, E_EthConn_Pri_DNS_IP2, E_EthConn_Pri_DNS_IP3,
                              E_EthConn_Pri_DNS_IP4};
  const std::array secondaryDns{E_EthConn_Sec_DNS_IP1, E_EthConn_Sec_DNS_IP2, E_EthConn_Sec_DNS_IP3,
                                E_EthConn_Sec_DNS_IP4};
  const std::array address{E_ModbusTCPMaster_IP1, E_ModbusTCPMaster_IP2, E_ModbusTCPMaster_IP3,
                           E_ModbusTCPMaster_IP4};
  const std::array mask{E_ModbusTCPMaster_SM1, E_ModbusTCPMaster_SM2, E_ModbusTCPMaster_SM3,
                        E_ModbusTCPMaster_SM4};
  const std::array gatewayIp{E_ModbusTCPMaster_GAT1, E_ModbusTCPMaster_GAT2, E_ModbusTCPMaster_GAT3,
                             E_ModbusTCPMaster_GAT4};

  std::vector<CheckRow> checks;
  auto octets = [&](bool applies, const std::array<platform::Edit*, 4>& edits, int firstText) {
    for (int i = 0; i < 4; ++i) checks.push_back({applies, inRange(edits[i], 0, 255), firstText + i});
  };
  octets(dns, primaryDns, 2925);
  octets(dns, secondaryDns, 2929);
  checks.push_back({true, notEmpty(CB_LoRa_RF_Band), 493});
  checks.push_back({true, notEmpty(CB_LoRa_Network_Type), 494});
  checks.push_back({true, notEmpty(CB_LoRa_DataRate), 495});
  checks.push_back({true, notEmpty(CB_LoRa_Transmission_Type), 496});
  checks.push_back({true, inRange(E_LoRa_Payload_Size, 1, maxPayload), 497});
  checks.push_back({true, notEmpty(CB_LoRa_Activation_Method), 499});
  checks.push_back({true, inRange(E_LoRa_LNCHECK, 5, 60), 2935});
  octets(true, address, 695);
  octets(true, mask, 699);
  octets(gateway, gatewayIp, 703);
  checks.push_back({true, inRange(E_ModbusTCPMaster_TimeOut, 0, 100000), 707});
  checks.push_back({true, inRange(E_ModbusTCPMaster_CyclicDelay, 0, 10000), 708});

  for (const CheckRow& check : checks) {
    if (!check.applies || check.passes) continue;
    QString message = Text(check.text);
    if (check.text == 497) message.replace(QStringLiteral("%d"), QString::number(maxPayload));
    platform::showError(message);
    return false;
  }
  return true;
}

// --- LoRaWAN radio ---------------------------------------------------------------------------

void TFParGen::Change_LoRa_DataRate() {
  const QSignalBlocker quiet(CB_LoRa_DataRate);
  CB_LoRa_DataRate->clear();
  if (const Band* band = bandNamed(CB_LoRa_RF_Band->currentText()))
    for (const DataRate& rate : band->rates) CB_LoRa_DataRate->addItem(QString::fromUtf16(rate.text));
  CB_LoRa_DataRate->setCurrentIndex(0);
}

int TFParGen::Find_Max_PayLoad() const {
  const Band* band = bandNamed(CB_LoRa_RF_Band->currentText());
  if (!band) return 0;
  const QString rateText = CB_LoRa_DataRate->currentText();
  for (const DataRate& rate : band->rates)
    if (rateText == QStringView(rate.text)) return rate.maxPayload;
  return 0;
}

void TFParGen::Set_Max_Payload_Size() {
  E_LoRa_Payload_Size->setText(QString::number(Find_Max_PayLoad()));
}

// --- handlers --------------------------------------------------------------------------------
namespace {
// Choices that change which controls apply.
constexpr const char* kLayoutLists[] = {
    "CB_LoRa_Activation_Method", "CB_MBus_OnWire_Present",
    "CB_wMBus_Wireless_Present", "CB_WiFi_Type",
    "CB_WiFi_Secure_Type",       "CB_SNMP_Agent_SecurityLevel",
    "CB_BACnet_Master_Type",     "CB_BACnet_Slave_Type",
};
constexpr const char* kLayoutCheckBoxes[] = {
    "CB_SNMP_Agent_Version3",   "CB_MQTT_WillFlag",        "CB_TLS_Enable",
    "CB_TLS_En_Server_Auth",    "CB_TLS_En_Client_Auth",   "CB_WiFi_IP_Auto",
    "CB_WiFi_En_DHCP",          "CB_TLS_Server_Enable",    "CB_MQTT_PublishTopicConnection",
    "CB_EthConn_En_DHCP_Cable", "CB_EthConn_En_DHCP_WiFi",
};

bool namedOneOf(const QObject* sender, std::span<const char* const> names) {
  const QString name = sender ? sender->objectName() : QString();
  for (const char* n : names)
    if (name == QLatin1String(n)) return true;
  return false;
}
}  // namespace

void TFParGen::On_Change(QObject* Sender) {
  if (Sender == CB_LoRa_RF_Band) {
    Change_LoRa_DataRate();
    Set_Max_Payload_Size();
    Move_GroupBoxs();
  } else if (Sender == CB_LoRa_DataRate) {
    Set_Max_Payload_Size();
  } else if (namedOneOf(Sender, kLayoutLists)) {
    Move_GroupBoxs();
  }
}

void TFParGen::On_Click(QObject* Sender) {
  if (namedOneOf(Sender, kLayoutCheckBoxes)) Move_GroupBoxs();
}

void TFParGen::KeyPress(platform::Edit* Sender, QChar& Key) {
  if (Key != u'.') return;
  Key = QChar();  // a "." never enters an octet
  platform::Edit* next = octetChain_.value(Sender);
  if (next && next->isVisible() && next->isEnabled()) {
    next->setFocus(Qt::TabFocusReason);
    next->selectAll();  // the digits that follow replace the octet
  }
}

void TFParGen::OnKeyPress(platform::Edit*, QChar& Key) {
  const char16_t c = Key.unicode();
  if (c <= 32) return;  // control keys and the blank pass
  const bool hex = (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
  Key = hex ? QChar(c >= u'a' ? char16_t(c - u'a' + u'A') : c) : QChar();
}
