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

TFInsertKeyWireless::TFInsertKeyWireless(QWidget* parent) : platform::Form(parent) {
  setObjectName(QStringLiteral("FInsertKeyWireless"));
  setWindowFlag(Qt::FramelessWindowHint);
  Panel1 = place<QFrame>(this, "Panel1", QRect(0, 0, Client_Width, Client_Height));
  Panel1->setFrameShape(QFrame::Box);  // the thin frame of a borderless panel
  L_InsKey = place<QLabel>(Panel1, "L_InsKey", QRect(8, 14, 100, 20));
  E_Key = place<platform::Edit>(Panel1, "E_Key", QRect(110, 12, 240, 23));
  E_Key->setTypingLimit(Key_Characters);
  E_Key->onKeyPress = [](QChar& key) {
    if (key >= u'a' && key <= u'z') key = key.toUpper();
  };
  platform::revealWhileFocused(E_Key);
  Btn_OK = place<QPushButton>(Panel1, "Btn_OK", QRect(358, 11, 55, 25));
  Btn_Cancel = place<QPushButton>(Panel1, "Btn_Cancel", QRect(418, 11, 55, 25));
  connect(Btn_OK, &QPushButton::clicked, this, [this] { Btn_OKClick(); });
  connect(Btn_Cancel, &QPushButton::clicked, this, [this] { Btn_CancelClick(); });
  setClientSize(Client_Width, Client_Height);
  Set_Lang();
}

void TFInsertKeyWireless::Set_Lang() {
  L_InsKey->setText(Text(2300));
  Btn_OK->setText(Text(2301));
  Btn_Cancel->setText(Text(2302));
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
