// Building the 36 category panels of the general parameters page from the page's table
// (UParGen_Table.cpp), each control at the place its row of the panel's grid gives it, and the
// change and key handlers the table asks for. The layout routines (UParGen_Layout.cpp) move and
// hide the controls afterwards.

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>

#include "OldText.h"
#include "UParGen.h"
#include "UParGen_Table.h"

namespace {
// The grid of every panel (rows: ParGenPanel::rowTop): labels at left 14, boxes at left 191,
// octet edits 55 wide with "." labels between them.
constexpr int kLabelLeft = 14;
constexpr int kLabelWidth = 175;
constexpr int kBoxLeft = 191;
constexpr int kBoxWidth = 238;
constexpr int kCheckWidth = 415;
constexpr int kRowCheckWidth = 170;  // a check box with octet edits after it
constexpr int kLabelHeight = 13;
constexpr int kEditHeight = 21;
constexpr int kComboHeight = 22;
constexpr int kCheckHeight = 17;
constexpr int kRichHeight = 23;
constexpr int kOctetLefts[] = {191, 252, 313, 374};
constexpr int kOctetWidth = 55;
constexpr int kDotLefts[] = {247, 308, 369};
constexpr int kDotWidth = 5;
constexpr const char* kDesignOctets[] = {"192", "168", "0", "5"};

// An upper-case edit: its letters show and are stored in upper case however the text arrives
// (typed, pasted or loaded from the file).
void keepUpperCase(QLineEdit* edit) {
  QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
    const QString upper = platform::asciiUpper(text);
    if (upper == text) return;
    const int cursor = edit->cursorPosition();
    edit->setText(upper);
    edit->setCursorPosition(cursor);
  });
}

// A label or check box in the label column starts a line; what follows it stands beside it.
bool headsALine(const ParGenControl& c) {
  return (c.kind == ParGenKind::Label || c.kind == ParGenKind::Check) && c.left == 0 && !c.spare;
}

// The design text of an element the page saves: what a missing one stands for.
QString designText(const ParGenControl& c) {
  if (c.setting) return c.setting->fallback.toString();
  if (c.element) return {};
  return QString::fromUtf8(c.text);
}

}  // namespace

// Places the controls of one panel on its grid, as its table says, and gathers its lines.
class TFParGen::Builder {
 public:
  Builder(TFParGen& form, const ParGenPanel& panel)
      : form_(form),
        panel_(panel),
        client_((form.*panel.member)->client()),
        lines_(form.lines_[form.*panel.member]) {
    lines_.panel = &panel;
  }

  void build() {
    const std::span<const ParGenControl> controls = panel_.controls;
    for (size_t i = 0; i < controls.size(); ++i) {
      const ParGenControl& c = controls[i];
      const bool beforeOctets = i + 1 < controls.size() && controls[i + 1].kind == ParGenKind::Octets;
      const std::vector<QWidget*> made = place(c, beforeOctets);
      if (c.name.bind) c.name.bind(form_, made.front());
      if (c.readOnly) static_cast<QLineEdit*>(made.front())->setReadOnly(true);
      if (c.disabled) made.front()->setEnabled(false);
      addTexts(c, made);
      if (c.spare)
        made.front()->hide();
      else
        addToLine(c, made);
    }
  }

 private:
  std::vector<QWidget*> place(const ParGenControl& c, bool beforeOctets) {
    switch (c.kind) {
      case ParGenKind::Label:
        return {add<QLabel>(c, c.name.name, QRect(kLabelLeft, top(c), kLabelWidth, kLabelHeight))};
      case ParGenKind::Check:
        return {check(c, beforeOctets)};
      case ParGenKind::Edit:
        return {edit(c)};
      case ParGenKind::Combo:
        return {combo(c)};
      case ParGenKind::Multiline:
        return {multiline(c)};
      case ParGenKind::Octets:
        return octets(c);
    }
    return {};
  }

  int top(const ParGenControl& c) const { return panel_.rowTop(c.row); }
  // Boxes stand 3 above their row's top; edits beside a check box 2.
  int boxTop(const ParGenControl& c) const {
    return top(c) + (c.ownTop ? c.topFromRow : headIsCheck_ && c.kind != ParGenKind::Combo ? -2 : -3);
  }
  QRect box(const ParGenControl& c, int height) const {
    return QRect(c.left ? c.left : kBoxLeft, boxTop(c), c.width ? c.width : kBoxWidth, height);
  }

  template <class T, class... Args>
  T* add(const ParGenControl& c, const char* name, QRect geometry, Args&&... args) {
    T* control = platform::place<T>(client_, name, geometry, std::forward<Args>(args)...);
    form_.registerControl(control, &c);
    return control;
  }

  QCheckBox* check(const ParGenControl& c, bool beforeOctets) {
    const int width = c.width ? c.width : beforeOctets ? kRowCheckWidth : kCheckWidth;
    const QRect geometry = c.left ? QRect(c.left, top(c) + c.topFromRow, c.width, kCheckHeight)
                                  : QRect(kLabelLeft, top(c), width, kCheckHeight);
    QCheckBox* box = add<QCheckBox>(c, c.name.name, geometry);
    if (*c.text) box->setText(QString::fromUtf8(c.text));
    return box;
  }
  platform::Edit* edit(const ParGenControl& c) {
    auto* e = add<platform::Edit>(c, c.name.name, box(c, kEditHeight));
    e->setText(designText(c));
    e->setTypingLimit(c.typingLimit);
    return e;
  }
  platform::ComboBox* combo(const ParGenControl& c) {
    auto* list = add<platform::ComboBox>(c, c.name.name, box(c, kComboHeight));
    for (const char* item : c.items) list->addItem(QString::fromUtf8(item));
    list->setCurrentIndex(c.setting ? list->findText(designText(c), Qt::MatchFixedString) : c.index);
    return list;
  }
  QPlainTextEdit* multiline(const ParGenControl& c) {
    auto* rich = add<QPlainTextEdit>(c, c.name.name, box(c, kRichHeight));
    rich->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rich->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return rich;
  }
  // Beside a check box the octets stand 2 above its top and the dots 1 below.
  std::vector<QWidget*> octets(const ParGenControl& c) {
    std::vector<QWidget*> made;
    AddressRow row;
    row.head = head_;
    for (int k = 0; k < 4; ++k) {
      row.octets[k] = add<platform::Edit>(c, parGenOctetName(c.name.name, k).constData(),
                                          QRect(kOctetLefts[k], boxTop(c), kOctetWidth, kEditHeight));
      row.octets[k]->setText(c.octets ? (*c.octets)[k].fallback.toString()
                                      : QString::fromUtf8(kDesignOctets[k]));
      row.octets[k]->setTypingLimit(0);
      made.push_back(row.octets[k]);
    }
    for (int k = 0; k < 3; ++k) {
      row.dots[k] = add<QLabel>(c, parGenDotName(c.name.name, k).constData(),
                                QRect(kDotLefts[k], top(c) + (headIsCheck_ ? 1 : 0), kDotWidth, kLabelHeight),
                                QStringLiteral("."));
      made.push_back(row.dots[k]);
    }
    form_.rows_.insert(QLatin1String(c.name.name), row);
    if (c.name.bindOctets) c.name.bindOctets(form_, row.octets);
    return made;
  }

  void addTexts(const ParGenControl& c, const std::vector<QWidget*>& made) {
    using enum TextTarget;
    const char* name = c.name.name;
    if (c.caption) lines_.texts.emplace_back(made.front(), TextBinding{name, Caption, c.caption});
    if (c.firstItem)
      lines_.texts.emplace_back(made.front(), TextBinding{name, Items, c.firstItem, c.lastItem});
    if (!c.hint) return;
    const int hinted = c.kind == ParGenKind::Octets ? 4 : 1;
    for (int k = 0; k < hinted; ++k) lines_.texts.emplace_back(made[k], TextBinding{name, Hint, c.hint + k});
  }

  // Each control with its offset from the top of the label or check box that heads its line.
  void addToLine(const ParGenControl& c, const std::vector<QWidget*>& made) {
    if (headsALine(c)) {
      head_ = made.front();
      headIsCheck_ = c.kind == ParGenKind::Check;
      lines_.lines.push_back({&c, {}, {}});
    }
    if (!head_) qFatal("%s heads no line of %s", c.name.name, panel_.name);
    Line& line = lines_.lines.back();
    for (QWidget* w : made) line.controls.emplace_back(w, w->y() - head_->y());
    if (!c.offWithCableDhcp) return;
    if (c.kind == ParGenKind::Octets)
      line.offWithCableDhcp.insert(line.offWithCableDhcp.end(), made.begin(), made.begin() + 4);
    else
      line.offWithCableDhcp.push_back(made.front());
  }

  TFParGen& form_;
  const ParGenPanel& panel_;
  QWidget* client_;
  PanelLines& lines_;
  QWidget* head_ = nullptr;
  bool headIsCheck_ = false;
};

void TFParGen::registerControl(QWidget* control, const ParGenControl* entry) {
  controls_.insert(control->objectName(), control);
  controlOrder_.push_back(control);
  entries_.insert(control, entry);
}

void TFParGen::buildPanels() {
  for (const ParGenPanel* panel : ParGenTable::groupOrder())
    this->*(panel->member) = CPG->addPanel(panel->name);
  for (const ParGenPanel* panel : ParGenTable::panels()) Builder(*this, *panel).build();
  Change_LoRa_DataRate();
  bindFile();
}

// The elements of "ParGen.xml" in file order, each with the control that shows it.
void TFParGen::bindFile() {
  QHash<QString, FileControl> described;
  for (const ParGenPanel* panel : ParGenTable::panels())
    for (const ParGenControl& c : panel->controls) {
      if (c.setting)
        described.insert(c.setting->name.toString(), {{}, {}, control(c.name.name), &c, 0});
      else if (c.element)
        described.insert(c.element->name.toString(), {{}, {}, control(c.name.name), &c, 0});
      else if (c.octets)
        for (int k = 0; k < 4; ++k)
          described.insert((*c.octets)[k].name.toString(),
                           {{}, {}, row(QLatin1String(c.name.name)).octets[k], &c, k});
    }
  for (const ParGen::Written& written : ParGen::kWritten)
    for (int k = 0; k < written.count(); ++k) {
      const auto it = described.constFind(written.name(k).toString());
      if (it == described.cend()) qFatal("no control for %s", qPrintable(written.name(k).toString()));
      file_.push_back({written.name(k), written.fallback(k), it->control, it->entry, it->octet});
    }
  if (file_.size() != size_t(described.size())) qFatal("a control of the page is in no element of the file");
}

void TFParGen::connectHandlers() {
  connectChanges();
  connectKeys();
}

// The change and click handlers and the masking of every control.
void TFParGen::connectChanges() {
  for (QWidget* c : controlOrder_) {
    const ParGenControl& entry = *entries_.value(c);
    if (auto* box = qobject_cast<platform::ComboBox*>(c)) {
      // Only the user's choices: selections made by the page itself are blocked where made.
      connect(box, &QComboBox::currentIndexChanged, this, [this, box] { On_Change(box); });
    } else if (auto* edit = qobject_cast<platform::Edit*>(c)) {
      if (!entry.spare) connect(edit, &QLineEdit::textChanged, this, [this, edit] { On_Change(edit); });
    } else if (auto* rich = qobject_cast<QPlainTextEdit*>(c)) {
      connect(rich, &QPlainTextEdit::textChanged, this, [this, rich] { On_Change(rich); });
    } else if (auto* check = qobject_cast<QCheckBox*>(c)) {
      // A check box set from code runs its click handler as well.
      if (!entry.silent) connect(check, &QCheckBox::toggled, this, [this, check] { On_Click(check); });
    }
    if (entry.masked) platform::revealWhileFocused(static_cast<QLineEdit*>(c));
  }
}

// "." in every octet edit; the hexadecimal edits' filter and upper case.
void TFParGen::connectKeys() {
  for (const AddressRow& r : std::as_const(rows_))
    for (platform::Edit* octet : r.octets)
      octet->onKeyPress = [this, octet](QChar& key) { KeyPress(octet, key); };
  // "." moves along the jumping rows of a panel, one after the other.
  for (const ParGenPanel* panel : ParGenTable::panels()) {
    platform::Edit* previous = nullptr;
    for (const ParGenControl& c : panel->controls) {
      if (!c.dotJumps) continue;
      for (platform::Edit* octet : row(QLatin1String(c.name.name)).octets) {
        if (previous) octetChain_.insert(previous, octet);
        previous = octet;
      }
    }
  }
  for (QWidget* c : controlOrder_) {
    auto* edit = qobject_cast<platform::Edit*>(c);
    if (edit && entries_.value(c)->hexKeys)
      edit->onKeyPress = [this, edit](QChar& key) { OnKeyPress(edit, key); };
  }
  for (QWidget* c : controlOrder_)
    if (entries_.value(c)->upperCase) keepUpperCase(static_cast<QLineEdit*>(c));
}
