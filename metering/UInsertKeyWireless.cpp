#include "UInsertKeyWireless.h"

#include <QFrame>

#include "Messages.h"
#include "OldText.h"

using platform::place;

namespace {
constexpr int Client_Width = 481;
constexpr int Client_Height = 47;
constexpr int Key_Characters = 32;  // 16 bytes in hexadecimal

constexpr DefaultText kTexts[] = {
    {2300, "Insert Key (HEX)"},
    {2301, "OK"},
    {2302, "Cancel"},
    {2303, "Error!! Acceptable characters are from 0 to 9 and from A to F"},
    {2304, "Error!! The Key must contain 16 bytes (32 characters in HEX)"},
};

bool isHexDigit(QChar c) {
  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F');
}
}  // namespace

DefaultTextBlock TFInsertKeyWireless::defaultTexts() {
  return kTexts;
}

namespace {
using enum TextTarget;
// No title: the dialog is a borderless strip with the key's field and its two buttons.
const FormFrame kFrame{
    "FInsertKeyWireless",
    {Client_Width, Client_Height},
    {},
    {0,
     {{"Btn_OK", {358, 11, 55, 25}, clicked<&TFInsertKeyWireless::Btn_OKClick>},
      {"Btn_Cancel", {418, 11, 55, 25}, clicked<&TFInsertKeyWireless::Btn_CancelClick>}}},
    {{"L_InsKey", Caption, 2300}, {"Btn_OK", Caption, 2301}, {"Btn_Cancel", Caption, 2302}}};
}  // namespace

TFInsertKeyWireless::TFInsertKeyWireless(QWidget* parent) : FramedForm(kFrame, parent) {
  setWindowFlag(Qt::FramelessWindowHint);
  ensureBuilt();
}

void TFInsertKeyWireless::buildContent() {
  Panel1 = place<QFrame>(this, "Panel1", QRect(0, 0, Client_Width, Client_Height));
  Panel1->setFrameShape(QFrame::Box);  // the thin frame of a borderless panel
  L_InsKey = place<QLabel>(Panel1, "L_InsKey", QRect(8, 14, 100, 20));
  E_Key = place<platform::Edit>(Panel1, "E_Key", QRect(110, 12, 240, 23));
  E_Key->setTypingLimit(Key_Characters);
  E_Key->onKeyPress = [](QChar& key) {
    if (key >= u'a' && key <= u'z') key = key.toUpper();
  };
  platform::revealWhileFocused(E_Key);
}

// The buttons lie on the framed panel with the field.
void TFInsertKeyWireless::frameBuilt() {
  for (QPushButton* button : {Btn_OK, Btn_Cancel}) {
    button->setParent(Panel1);
    button->show();
  }
}

void TFInsertKeyWireless::FormShow() {
  Form::FormShow();
  E_Key->clear();  // closed by Escape, the last key may still stand here
  accepted_.clear();
  E_Key->setFocus();
}

void TFInsertKeyWireless::Btn_OKClick() {
  // Pasted text is not typed: it is upper-cased here as typing would have done.
  const QString key = platform::asciiUpper(E_Key->text());
  if (key.size() != Key_Characters) return platform::showError(Text(2304));
  if (!std::all_of(key.begin(), key.end(), isHexDigit)) return platform::showError(Text(2303));
  accepted_ = key;
  E_Key->clear();
  closeWith(platform::ModalResult::Ok);
}

void TFInsertKeyWireless::Btn_CancelClick() {
  E_Key->clear();
  closeWith(platform::ModalResult::Cancel);
}

QString TFInsertKeyWireless::takeKey() {
  return std::exchange(accepted_, QString());
}
