/*
 * Shows the general parameters as a page of controls, fills them from the settings file, checks
 * them and writes them back. The list file_ links each control to its file element and its table
 * entry; FormShow loads through it, Controllo_Dati checks through it and Btn_OKClick saves through
 * it, all in the same order. The LoRaWAN part depends on a chain: the band decides the list of
 * data rates, and band and data rate together decide the largest payload. Each change must
 * therefore update the data rates first and the payload after them.
 */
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
#include "UParGen_Table.h"
#include "XmlFile.h"

namespace {

// --- LoRaWAN bands: the data-rate items of each band, byte for byte, with the largest
// payload in bytes the band allows at that data rate ------------------------------------------
struct DataRate {
  // The text is both the item shown and the key: it is saved in the file whole, and
  // Find_Max_PayLoad compares it exactly. Changing even a tab or a blank means that stored values
  // no longer match.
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
// The list skips 7, so an item's position is not its data rate number: position 7 holds "8".
// Lookups go by text for that reason.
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
// Carries the same rates and payloads as US915, but several texts have a blank where that list has
// a tab. A rate stored for one band, such as "0", may thus not be found in the other, and the two
// lists cannot be merged without affecting stored files.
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

// The comparison is exact, letter case included. Null means an unknown or empty name, and both
// callers handle it. The pointer leads into a constant table and stays valid.
const Band* bandNamed(const QString& name) {
  for (const Band& band : kBands)
    if (name == QStringView(band.name)) return &band;
  return nullptr;
}

// --- "ParGen.xml" ----------------------------------------------------------------------------

// Selects the item whose text equals `text` regardless of letter case, or none. Selections
// made by the page itself are no user changes, so they do not reach On_Change.
void selectItemText(platform::ComboBox* box, const QString& text) {
  // Stays -1 when nothing matches, which clears the selection. The loop ends at the first match.
  int found = -1;
  for (int i = 0; i < box->count() && found < 0; ++i)
    if (platform::sameTextAscii(box->itemText(i), text)) found = i;
  const QSignalBlocker quiet(box);
  box->setCurrentIndex(found);
}

// The type of the control decides how the text is used. A check box is set only by "1"; any other
// text clears it. A control of another type is left alone.
void setControlText(QWidget* control, const QString& text) {
  if (auto* edit = qobject_cast<platform::Edit*>(control))
    edit->setText(text);
  else if (auto* check = qobject_cast<QCheckBox*>(control))
    check->setChecked(text == u"1");
  else if (auto* box = qobject_cast<platform::ComboBox*>(control))
    selectItemText(box, text);
}

// The counterpart of setControlText: a check box gives "1" or "0", so what is saved here loads
// again unchanged.
QString controlText(const QWidget* control) {
  if (auto* edit = qobject_cast<const platform::Edit*>(control)) return edit->text();
  if (auto* check = qobject_cast<const QCheckBox*>(control))
    return check->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
  if (auto* box = qobject_cast<const platform::ComboBox*>(control)) return box->currentText();
  return {};
}

// --- checks ----------------------------------------------------------------------------------
bool inRange(const QLineEdit* edit, int low, int high) {
  // Text that is not a number becomes -1 and so fails whenever low is 0 or more. A range that
  // includes -1 would let it through.
  const int value = platform::toIntOr(edit->text(), -1);
  return value >= low && value <= high;
}

bool notEmpty(const QComboBox* box) {
  return !platform::trim(box->currentText()).isEmpty();
}

// The casts are not checked, so the table must pair NotEmpty with combo boxes and the two range
// tests with edits. The payload limit starts at 1, so a maximum of 0 refuses every value.
bool passes(const ParGenControl& c, const QWidget* control, int maxPayload) {
  switch (c.test) {
    case ParGenControl::NoTest:
      break;
    case ParGenControl::NotEmpty:
      return notEmpty(static_cast<const QComboBox*>(control));
    case ParGenControl::Range:
      return inRange(static_cast<const QLineEdit*>(control), c.low, c.high);
    case ParGenControl::PayloadLimit:
      return inRange(static_cast<const QLineEdit*>(control), 1, maxPayload);
  }
  return true;
}

}  // namespace

namespace {
using enum TextTarget;
// The heights fit together: 700 in total less 60 for the title and 50 for the buttons leaves the
// 590 that buildContent gives the panel group.
const FormFrame kFrame{
    nullptr,
    {460, 700},
    {60, {12, 4, 436, 30}, {12, 38, 436, 16}, {true, 24, 0}, {false}},
    {50,
     {{"Btn_OK", {262, 10, 88, 30}, clicked<&TFParGen::Btn_OKClick>}, {"Btn_Cancel", {360, 10, 88, 30}}},
     false},
    {{nullptr, Title, 400},
     {"L_SW_Desc", Caption, 401},
     {"Btn_OK", Caption, 402},
     {"Btn_OK", Hint, 404},
     {"Btn_Cancel", Caption, 403},
     {"Btn_Cancel", Hint, 405}},
    FrameSizing::Height};
}  // namespace

TFParGen::TFParGen(QWidget* parent) : FramedForm(kFrame, parent, platform::FormKind::Page) {
  takeHeadingTexts();
}

// Made at the first showing: most sessions never open the page.
void TFParGen::buildContent() {
  CPG = platform::place<platform::CategoryPanelGroup>(this, "CPG", QRect(0, 60, 460, 590));
}

// The panels come after the buttons, so that the focus runs from the buttons into the panels.
void TFParGen::frameBuilt() {
  // Qt hides a visible window when its flags change, so this belongs in the building stage, before
  // the page is shown.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setMinimumHeight(300);
  L_SW_Code->setStyleSheet(QStringLiteral("color: gray"));
  Btn_OK->setDefault(true);

  buildPanels();
  bindTexts();
  connectHandlers();
  // All panels start hidden, and the two calls that follow arrange them from that common state.
  for (platform::CategoryPanel* panel : CPG->panels()) panel->hide();
  Order_TAB_Panels();
  Move_GroupBoxs();
}

void TFParGen::resizeEvent(QResizeEvent* event) {
  platform::Form::resizeEvent(event);
  const int h = event->size().height();
  // The panel group takes the height left between title and buttons. The max keeps it from going
  // negative when the window is lower than both together.
  CPG->setGeometry(0, P_Title->height(), 460, std::max(0, h - P_Title->height() - P_Button->height()));
  P_Button->move(0, h - P_Button->height());
}

void TFParGen::FormShow() {
  platform::Form::FormShow();
  const ParGenSettings file;
  askBeforeReplacing_ = true;
  // The page shows the defaults then, and OK asks before it replaces the file.
  if (const platform::Error error = file.error())
    platform::showError(*error);
  else
    askBeforeReplacing_ = false;
  const bool fromFile = file.isRead();

  for (const FileControl& f : file_) {
    // There is no stored value when the file was not read, the element is absent or the entry is
    // marked neverLoaded. The control then gets its fallback, except for the data rate, which has
    // its own rule. The band must come before the data rate in file_, because filling the rate
    // list resets its selection.
    const std::optional<QString> stored =
        fromFile && !f.entry->neverLoaded ? file.stored(ParGen::Element{f.element}) : std::nullopt;
    if (f.control == CB_LoRa_DataRate)
      selectDataRate(stored, fromFile);
    else
      setControlText(f.control, stored.value_or(f.fallback.toString()));
    // The stored data rate is looked up in the list of the stored band.
    if (f.control == CB_LoRa_RF_Band) Change_LoRa_DataRate();
  }
  Move_GroupBoxs();
  // Runs after the loop, when band and data rate are final, and replaces the payload size that the
  // loop entered.
  Set_Max_Payload_Size();
}

void TFParGen::selectDataRate(const std::optional<QString>& stored, bool fromFile) {
  if (!fromFile) {
    const QSignalBlocker quiet(CB_LoRa_DataRate);
    // Without a file the seventh item is chosen if there is one: EU868 has 8 rates and gets
    // position 6, KR920 has 6 and gets position 0.
    CB_LoRa_DataRate->setCurrentIndex(CB_LoRa_DataRate->count() > 6 ? 6 : 0);
    return;
  }
  selectItemText(CB_LoRa_DataRate, stored.value_or(QString()));
  // A stored rate that the band does not offer, or none at all, leads to the first item, so the
  // box is not left blank while it has items.
  if (CB_LoRa_DataRate->currentIndex() < 0) {
    const QSignalBlocker quiet(CB_LoRa_DataRate);
    CB_LoRa_DataRate->setCurrentIndex(0);
  }
}

void TFParGen::Btn_OKClick() {
  if (!Controllo_Dati()) return;
  if (askBeforeReplacing_ && !platform::askYesNo(Text(1121))) return;
  // The file holds the keys of the device: it is for its owner only. It is read as a settings
  // file, so it may be no larger than one.
  platform::XmlFileWriter writer(File_ParGen, platform::XmlFileWriter::Access::OwnerOnly,
                                 platform::kMaxSettingsFileBytes);
  QXmlStreamWriter& xml = writer.xml();
  xml.writeStartElement(QString::fromLatin1(ParGenSettings::File.root));
  // Entries marked neverLoaded are written as well, with the text their control holds now.
  for (const FileControl& f : file_) writer.textElement(f.element.toString(), controlText(f.control));
  xml.writeEndElement();
  xml.writeComment(ParGen::Version_Comment.toString() + SW_Version);
  if (!writer.commit()) {
    platform::showError(*writer.failure());
    // The page stays open after a failed write, so the entries are kept and OK can be tried again.
    return;
  }
  closeWith(platform::ModalResult::Ok);
}

// The checks of the table, in file order; the first that fails shows its message.
bool TFParGen::Controllo_Dati() {
  const int maxPayload = Find_Max_PayLoad();
  for (const FileControl& f : file_) {
    const ParGenControl& c = *f.entry;
    // An entry with a checkedWhen condition is tested only while that condition holds; one without
    // it is always tested.
    if ((c.checkedWhen && !c.checkedWhen(*this)) || passes(c, f.control, maxPayload)) continue;
    // The octet offset picks the message belonging to that part of an address, so these messages
    // must have consecutive numbers.
    QString message = Text(c.message + f.octet);
    if (c.test == ParGenControl::PayloadLimit)
      message.replace(QStringLiteral("%d"), QString::number(maxPayload));
    platform::showError(message);
    return false;
  }
  return true;
}

// --- LoRaWAN radio ---------------------------------------------------------------------------

void TFParGen::Change_LoRa_DataRate() {
  // Clearing and refilling would otherwise signal changes of the data rate and run On_Change on a
  // half-filled list. Callers update the payload themselves afterwards.
  const QSignalBlocker quiet(CB_LoRa_DataRate);
  CB_LoRa_DataRate->clear();
  if (const Band* band = bandNamed(CB_LoRa_RF_Band->currentText()))
    for (const DataRate& rate : band->rates) CB_LoRa_DataRate->addItem(QString::fromUtf16(rate.text));
  CB_LoRa_DataRate->setCurrentIndex(0);
}

int TFParGen::Find_Max_PayLoad() const {
  const Band* band = bandNamed(CB_LoRa_RF_Band->currentText());
  // An unknown band or rate gives 0, with which the payload check cannot pass.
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

void TFParGen::On_Change(QObject* Sender) {
  // The order matters: the payload is looked up from the selected rate, which belongs to the new
  // band only after the list is refilled.
  if (Sender == CB_LoRa_RF_Band) {
    Change_LoRa_DataRate();
    Set_Max_Payload_Size();
    Move_GroupBoxs();
  } else if (Sender == CB_LoRa_DataRate) {
    Set_Max_Payload_Size();
  } else if (const ParGenControl* c = entries_.value(Sender); c && c->movesRows) {
    Move_GroupBoxs();
  }
}

void TFParGen::On_Click(QObject* Sender) {
  // A sender without an entry gives null and is ignored.
  if (const ParGenControl* c = entries_.value(Sender); c && c->movesRows) Move_GroupBoxs();
}

void TFParGen::KeyPress(platform::Edit* Sender, QChar& Key) {
  if (Key != u'.') return;
  Key = QChar();  // a "." never enters an octet
  // The last octet has no successor, so the focus stays there and the dot is simply dropped. The
  // same happens when the next edit is hidden or disabled.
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
  // Lower-case digits are raised, so 'b' (98) becomes 98 - 97 + 65 = 66, 'B'. Any other character
  // becomes null and is not entered.
  Key = hex ? QChar(c >= u'a' ? char16_t(c - u'a' + u'A') : c) : QChar();
}
