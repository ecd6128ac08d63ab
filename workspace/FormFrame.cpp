/*
 * Builds a form's controls from its FormFrame data and wires its buttons. The constructor only
 * stores the data and registers build, which later makes title, content and buttons and then
 * applies the texts. Derived forms join in through the virtual steps that build and Set_Lang call
 * in between.
 */
#include "FormFrame.h"

#include <QLabel>
#include <QPushButton>
#include <cstring>

#include "Controls.h"
#include "UComon.h"

namespace {
// A size of 0 leaves the label's own size. If both sizes are given, the point size wins, since
// QFont keeps only the one set last.
void setTitleFont(QLabel* label, const TitleFont& font) {
  QFont f = label->font();
  f.setBold(font.bold);
  if (font.pixelSize) f.setPixelSize(font.pixelSize);
  if (font.pointSize) f.setPointSize(font.pointSize);
  label->setFont(f);
}
}  // namespace

FramedForm::FramedForm(FormFrame frame, QWidget* parent, platform::FormKind kind)
    : Form(parent, kind), frame_(std::move(frame)) {
  // Reads frame_ and not the parameter, which has been moved from.
  if (frame_.name) setObjectName(QLatin1StringView(frame_.name));
  setClientSize(frame_.client.width(), frame_.client.height());
  // Building is put off because virtual calls made from this constructor would not reach the
  // derived form's buildContent and frameBuilt.
  buildAtFirstShowing([this] { build(); });
}

void FramedForm::build() {
  buildTitle();
  buildContent();
  buildButtons();
  // Runs once the buttons exist, so an override may call frameButton, and before Set_Lang, so
  // controls made here can still receive texts.
  frameBuilt();
  Set_Lang();
}

void FramedForm::buildTitle() {
  const FrameTitle& title = frame_.title;
  QWidget* parent = this;
  if (title.height) {
    P_Title = platform::place<QWidget>(this, "P_Title", QRect(0, 0, frame_.client.width(), title.height));
    parent = P_Title;
  }
  L_SW_Code = platform::place<QLabel>(parent, "L_SW_Code", title.code, SW_Code);
  L_SW_Desc = platform::place<QLabel>(parent, "L_SW_Desc", title.description);
  setTitleFont(L_SW_Code, title.codeFont);
  setTitleFont(L_SW_Desc, title.descriptionFont);
}

void FramedForm::buildButtons() {
  const FrameButtons& bar = frame_.buttons;
  QWidget* parent = this;
  if (bar.height) {
    const QSize client = frame_.client;
    P_Button = platform::place<QWidget>(this, "P_Button",
                                        QRect(0, client.height() - bar.height, client.width(), bar.height));
    parent = P_Button;
  }
  for (const FrameButton& b : bar.buttons) {
    auto* button = platform::place<QPushButton>(parent, b.name, b.place);
    if (b.designed) button->setText(QString::fromLatin1(b.designed));
    button->setAutoDefault(bar.autoDefault);
    if (b.hidden) button->hide();
    // Keeps buttons_ in step with the frame's button list; frameButton pairs the two by index, so
    // no entry may be skipped.
    buttons_.push_back(button);
    const bool ok = std::strcmp(b.name, "Btn_OK") == 0;
    const bool cancel = std::strcmp(b.name, "Btn_Cancel") == 0;
    if (ok) Btn_OK = button;
    if (cancel) Btn_Cancel = button;
    // A handler replaces the closing behaviour: a Btn_OK with one closes the form only if that
    // handler does so.
    if (b.handler)
      connect(button, &QPushButton::clicked, this, b.handler);
    else if (ok)
      connect(button, &QPushButton::clicked, this, [this] { closeWith(platform::ModalResult::Ok); });
    else if (cancel)
      // A showing starts with no result, so a rejection closes it with Cancel.
      connect(button, &QPushButton::clicked, this, &QDialog::reject);
  }
}

// Needs the controls in place, as applyTexts ends the program when a bound name is not found.
void FramedForm::Set_Lang() {
  applyTexts(*this, frame_.texts);
  textsApplied();
}

// Works from frameBuilt onwards. During buildContent the list is still empty, so any name would
// end in qFatal.
QPushButton* FramedForm::frameButton(const char* name) const {
  for (size_t i = 0; i < buttons_.size(); ++i)
    if (std::strcmp(frame_.buttons.buttons[i].name, name) == 0) return buttons_[i];
  qFatal("%s: no frame button %s", qPrintable(objectName()), name);
}
