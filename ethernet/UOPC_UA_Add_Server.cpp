/*
 * Builds the dialog for one server's connection settings and keeps its layout in step with the
 * chosen authorization. The controls are created without a vertical position; Change_Fields then
 * stacks the visible rows and fits the window to them, at building, at each showing and whenever
 * the authorization changes. FormShow empties the fields in add mode and leaves them as the caller
 * filled them in modify mode. OK closes the dialog only when Controlla_Dati finds nothing missing.
 */
#include "UOPC_UA_Add_Server.h"

#include "Messages.h"
#include "OldText.h"
#include "TextBindings.h"
#include "UComon.h"

using platform::place;

namespace {

constexpr DefaultText kTexts[] = {
    {5600, "Add OPC UA Server"},
    {5601, "Add OPC UA Server"},
    {5602, "Modify OPC UA Server"},
    {5603, "Modify OPC UA Server"},
    {5604, "Enable OPC UA Server"},
    {5606, "Server Address"},
    {5608, "Authorization"},
    {5610, "Username"},
    {5612, "Password"},
    {5614, "Certificate"},
    {5616, "Private Key"},
    {5618, "Security Type"},
    {5620, "Security Policy"},
    {5622, "Mnemonic"},
    {5624, "OK"},
    {5625, "Confirm and Save the OPC UA Server"},
    {5626, "Cancel"},
    {5627, "Exit and Discard the current OPC UA Server"},
    {5628, "Error!! The Server Address cannot be empty"},
    {5629, "Error!! The Username cannot be empty"},
    {5630, "Error!! The Password cannot be empty"},
    {5631, "Error!! The Certificate cannot be empty"},
    {5632, "Error!! The Private Key cannot be empty"},
};

// Authorization items; their index is the code.
enum { Anonymous, Username_And_Password, Certificate };

// Change_Fields builds the layout from these. A one-line row leaves 8 pixels under its field (32 -
// 24), a box leaves 11 (100 - 89), and the fields are 407 - 130 - 12 = 265 wide.
constexpr int ClientWidth = 407;
constexpr int TitleHeight = 50;
constexpr int FirstRow = 60;
constexpr int RowStep = 32;   // one-line rows
constexpr int BoxStep = 100;  // each multi-line box
constexpr int BoxHeight = 89;
constexpr int FieldHeight = 24;
constexpr int LabelX = 12;
constexpr int FieldX = 130;
constexpr int FieldWidth = ClientWidth - FieldX - 12;
constexpr int ButtonBarHeight = 50;
constexpr int BottomMargin = 15;

using enum TextTarget;
// Sized for the five rows of an anonymous server; Change_Fields sizes it to the rows shown.
constexpr int AnonymousHeight = FirstRow + 5 * RowStep + FieldHeight + BottomMargin + ButtonBarHeight;
// The starting height is 60 + 5 * 32 + 24 + 15 + 50 = 309, the same that Change_Fields reaches for
// an anonymous server. The names in the text list must match those given to the controls in
// buildContent, as they are what links a text to its control.
const FormFrame kFrame{"FOPC_UA_Add_Server",
                       {ClientWidth, AnonymousHeight},
                       {TitleHeight, {12, 4, ClientWidth - 24, 20}, {12, 26, ClientWidth - 24, 20}},
                       {ButtonBarHeight,
                        {{"Btn_OK", {100, 12, 90, 28}, clicked<&TFOPC_UA_Add_Server::Btn_OKClick>},
                         {"Btn_Cancel", {217, 12, 90, 28}}},
                        false},
                       {{nullptr, Title, 5600},
                        {"L_SW_Desc", Caption, 5601},
                        {"CB_OPC_UA_Server_Enable", Caption, 5604},
                        {"CB_OPC_UA_Server_Enable", Hint, 5605},
                        {"L_Server_Add", Caption, 5606},
                        {"E_Server_Add", Hint, 5607},
                        {"L_Auth", Caption, 5608},
                        {"CB_Auth", Hint, 5609},
                        {"L_User", Caption, 5610},
                        {"E_User", Hint, 5611},
                        {"L_Pass", Caption, 5612},
                        {"E_Pass", Hint, 5613},
                        {"L_Certificate", Caption, 5614},
                        {"RE_Certificate", Hint, 5615},
                        {"L_Priv_Key", Caption, 5616},
                        {"RE_Priv_Key", Hint, 5617},
                        {"L_Sec_Type", Caption, 5618},
                        {"CB_Sec_Type", Hint, 5619},
                        {"L_Sec_Policy", Caption, 5620},
                        {"CB_Sec_Policy", Hint, 5621},
                        {"L_Mnemonic", Caption, 5622},
                        {"E_Mnemonic", Hint, 5623},
                        {"Btn_OK", Caption, 5624},
                        {"Btn_OK", Hint, 5625},
                        {"Btn_Cancel", Caption, 5626},
                        {"Btn_Cancel", Hint, 5627}}};

// The password and the key stand masked on the screen.
constexpr QChar Bullet = QChar(0x25CF);

// A text of spaces alone counts as blank, so it cannot satisfy a required field.
bool isBlank(const QString& text) {
  return platform::trim(text).isEmpty();
}

}  // namespace

DefaultTextBlock TFOPC_UA_Add_Server::defaultTexts() {
  return kTexts;
}

TFOPC_UA_Add_Server::TFOPC_UA_Add_Server(QWidget* parent) : FramedForm(kFrame, parent) {}

// The y of 0 and the empty label rectangles are placeholders that Change_Fields replaces.
void TFOPC_UA_Add_Server::buildContent() {
  const QRect field(FieldX, 0, FieldWidth, FieldHeight);
  CB_OPC_UA_Server_Enable =
      place<QCheckBox>(this, "CB_OPC_UA_Server_Enable", QRect(LabelX, 0, 300, FieldHeight));
  L_Server_Add = place<QLabel>(this, "L_Server_Add", {});
  E_Server_Add = place<platform::Edit>(this, "E_Server_Add", field);
  L_Auth = place<QLabel>(this, "L_Auth", {});
  CB_Auth = place<platform::ComboBox>(this, "CB_Auth", field);
  L_User = place<QLabel>(this, "L_User", {});
  E_User = place<platform::Edit>(this, "E_User", field);
  L_Pass = place<QLabel>(this, "L_Pass", {});
  E_Pass = place<platform::Edit>(this, "E_Pass", field);
  // Masks the display only; text() still returns what was typed, which the blank check relies on.
  E_Pass->setEchoMode(QLineEdit::Password);
  L_Certificate = place<QLabel>(this, "L_Certificate", {});
  RE_Certificate = place<QPlainTextEdit>(this, "RE_Certificate", QRect(FieldX, 0, FieldWidth, BoxHeight));
  L_Priv_Key = place<QLabel>(this, "L_Priv_Key", {});
  RE_Priv_Key = place<QPlainTextEdit>(this, "RE_Priv_Key", QRect(FieldX, 0, FieldWidth, BoxHeight));
  L_Sec_Type = place<QLabel>(this, "L_Sec_Type", {});
  CB_Sec_Type = place<platform::ComboBox>(this, "CB_Sec_Type", field);
  L_Sec_Policy = place<QLabel>(this, "L_Sec_Policy", {});
  CB_Sec_Policy = place<platform::ComboBox>(this, "CB_Sec_Policy", field);
  L_Mnemonic = place<QLabel>(this, "L_Mnemonic", {});
  E_Mnemonic = place<platform::Edit>(this, "E_Mnemonic", field);
  // Items are added in code order, so currentIndex can be used as the code, as the Anonymous,
  // Username_And_Password and Certificate tests do. The first item added becomes current and
  // raises the change signal, which is harmless as the handlers are connected later, in
  // frameBuilt.
  for (int code = 0; code < 3; ++code) CB_Auth->addItem(OPC_UA_Auth_To_Text(code));
  for (int code = 0; code < 3; ++code) CB_Sec_Type->addItem(OPC_UA_Security_Type_To_Text(code));
  for (int code = 0; code < 6; ++code) CB_Sec_Policy->addItem(OPC_UA_Security_Policy_To_Text(code));
}

// The signals fire only on a change of index, so both methods are also called once by hand to
// bring the fresh controls into line.
void TFOPC_UA_Add_Server::frameBuilt() {
  connect(CB_Auth, &QComboBox::currentIndexChanged, this, [this] { Change_Fields(); });
  connect(CB_Sec_Type, &QComboBox::currentIndexChanged, this, [this] { Check_Authorization(); });
  Change_Fields();
  Check_Authorization();
}

// Writes to the key box directly, so the controls must have been built before it is called. The
// bullets are a placeholder: they show while the box is empty and do not count as its text.
void TFOPC_UA_Add_Server::setKeyStored(bool stored) {
  keyStored_ = stored;
  RE_Priv_Key->setPlaceholderText(stored ? QString(8, Bullet) : QString());
}

void TFOPC_UA_Add_Server::FormShow() {
  Form::FormShow();
  const bool modify = FormType == 2;
  setWindowTitle(Text(modify ? 5602 : 5600));
  L_SW_Desc->setText(Text(modify ? 5603 : 5601));
  // Any FormType other than 2 is treated as adding, so values a caller put in beforehand are lost.
  if (!modify) {
    CB_OPC_UA_Server_Enable->setChecked(true);
    E_Server_Add->clear();
    CB_Auth->setCurrentIndex(Anonymous);
    E_User->clear();
    E_Pass->clear();
    RE_Certificate->clear();
    RE_Priv_Key->clear();
    // Without this, a stored key from an earlier modification would let a new server pass with an
    // empty key box.
    setKeyStored(false);
    CB_Sec_Type->setCurrentIndex(0);
    E_Mnemonic->clear();
  }
  // Setting an index to the value it already has raises no signal, so the layout and the policy
  // lock are refreshed here in any case.
  Change_Fields();
  Check_Authorization();
}

void TFOPC_UA_Add_Server::Change_Fields() {
  const int auth = CB_Auth->currentIndex();
  const bool user = auth == Username_And_Password;
  const bool certificate = auth == Certificate;
  int y = FirstRow;
  // Places one row at the running y and moves y on. A hidden row returns before that, so the rows
  // below close the gap; its field keeps its content. The label is 16 high and set 4 lower, which
  // centres it on a 24-high field.
  auto row = [&](QLabel* label, QWidget* field, bool shown, int step) {
    label->setVisible(shown);
    field->setVisible(shown);
    if (!shown) return;
    label->setGeometry(LabelX, y + 4, FieldX - LabelX - 4, 16);
    field->move(FieldX, y);
    y += step;
  };
  CB_OPC_UA_Server_Enable->move(LabelX, y);
  y += RowStep;
  row(L_Server_Add, E_Server_Add, true, RowStep);
  row(L_Auth, CB_Auth, true, RowStep);
  row(L_User, E_User, user, RowStep);
  row(L_Pass, E_Pass, user, RowStep);
  row(L_Certificate, RE_Certificate, certificate, BoxStep);
  row(L_Priv_Key, RE_Priv_Key, certificate, BoxStep);
  row(L_Sec_Type, CB_Sec_Type, true, RowStep);
  row(L_Sec_Policy, CB_Sec_Policy, true, RowStep);
  // Taken before the last row advances y, so the bottom margin is measured from the field's edge
  // and not from the next row.
  const int mnemonicBottom = y + FieldHeight;
  row(L_Mnemonic, E_Mnemonic, true, RowStep);
  const int buttonsTop = mnemonicBottom + BottomMargin;
  P_Button->move(0, buttonsTop);
  // Username and password add two rows, 309 + 64 = 373; a certificate adds two boxes, 309 + 200 =
  // 509.
  setClientSize(ClientWidth, buttonsTop + ButtonBarHeight);
}

void TFOPC_UA_Add_Server::Check_Authorization() {
  const bool none = CB_Sec_Type->currentIndex() == 0;
  // The earlier policy is not remembered: choosing another security type afterwards unlocks the
  // list, still at its first item.
  if (none) CB_Sec_Policy->setCurrentIndex(0);
  CB_Sec_Policy->setEnabled(!none);
}

bool TFOPC_UA_Add_Server::Controlla_Dati() {
  const int auth = CB_Auth->currentIndex();
  // A stored key stands in for typed text, so a modified server passes with the box left empty.
  const bool keyGiven = !isBlank(RE_Priv_Key->toPlainText()) || keyStored_;
  // Listed in the order of the fields on the screen, so the topmost missing one is reported.
  // Fields of an authorization not chosen are hidden and therefore not required.
  const std::pair<bool, int> checks[] = {
      {isBlank(E_Server_Add->text()), 5628},
      {auth == Username_And_Password && isBlank(E_User->text()), 5629},
      {auth == Username_And_Password && isBlank(E_Pass->text()), 5630},
      {auth == Certificate && isBlank(RE_Certificate->toPlainText()), 5631},
      {auth == Certificate && !keyGiven, 5632},
  };
  for (const auto& [failed, text] : checks)
    if (failed) {
      platform::showError(Text(text));
      return false;
    }
  return true;
}

void TFOPC_UA_Add_Server::Btn_OKClick() {
  // On a failure the dialog stays open with the entries intact.
  if (Controlla_Dati()) closeWith(platform::ModalResult::Ok);
}
