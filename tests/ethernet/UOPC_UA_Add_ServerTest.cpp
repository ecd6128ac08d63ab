/*
 * Works the dialog for one OPC UA server through its widgets and handlers, with no page around it.
 * The fixture loads the text table, shown() puts the form into add mode, and the tests then change
 * the authorization or security type and read back what is visible, enabled and accepted. FormType
 * decides what FormShow does with the fields: 1 resets them, 2 keeps what the caller has put in.
 * FormType therefore has to be set before FormShow, and in add mode the fields after it.
 */
#include "UOPC_UA_Add_Server.h"

#include <gtest/gtest.h>

#include "EthernetForms.h"
#include "TestSupport.h"

namespace {

using platform::ModalResult;

class AddServerDialog : public testing::Test {
 protected:
  // The member form is constructed before this body runs. The texts still arrive in time, because
  // the tests reach the widgets only after a later ensureBuilt() or FormShow().
  AddServerDialog() {
    Set_Default_Texts(registeredTexts(kEthernetForms));
    Load_Text_Table();
  }
  // A shown add dialog with the given authorization.
  TFOPC_UA_Add_Server& shown(int auth) {
    form.FormType = 1;
    form.FormShow();
    // Add mode empties the address and returns the authorization to Anonymous, so both are set
    // after FormShow; set earlier, they would be lost.
    form.E_Server_Add->setText(QStringLiteral("opc.tcp://127.0.0.1:4840"));
    form.CB_Auth->setCurrentIndex(auth);
    return form;
  }
  TFOPC_UA_Add_Server form;
};

TEST_F(AddServerDialog, AddModeStartsFromDefaultsAndModifyModeKeepsTheFields) {
  form.ensureBuilt();
  form.E_Server_Add->setText(QStringLiteral("old"));
  // Values other than the defaults go in first, so that the reset is visible. FormType is
  // untouched here, and its initial value acts as add mode.
  form.CB_Sec_Type->setCurrentIndex(1);
  form.FormShow();
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Add OPC UA Server"));
  EXPECT_EQ(form.L_SW_Desc->text(), QStringLiteral("Add OPC UA Server"));
  EXPECT_EQ(form.L_SW_Code->text(), QStringLiteral("SW52R23"));
  EXPECT_TRUE(form.CB_OPC_UA_Server_Enable->isChecked());
  EXPECT_TRUE(form.E_Server_Add->text().isEmpty());
  EXPECT_EQ(form.CB_Auth->currentText(), QStringLiteral("Anonymous"));
  EXPECT_EQ(form.CB_Sec_Policy->currentText(), QStringLiteral("None"));
  EXPECT_FALSE(form.CB_Sec_Policy->isEnabled());

  form.FormType = 2;
  form.E_Server_Add->setText(QStringLiteral("kept"));
  // A type other than None leaves the policy unlocked, so index 3 can survive FormShow and read
  // back as Basic 256 SHA 256.
  form.CB_Sec_Type->setCurrentIndex(2);
  form.CB_Sec_Policy->setCurrentIndex(3);
  form.FormShow();
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Modify OPC UA Server"));
  EXPECT_EQ(form.L_SW_Desc->text(), QStringLiteral("Modify OPC UA Server"));
  EXPECT_EQ(form.E_Server_Add->text(), QStringLiteral("kept"));
  EXPECT_EQ(form.CB_Sec_Policy->currentText(), QStringLiteral("Basic 256 SHA 256"));
  EXPECT_TRUE(form.E_Pass->echoMode() == QLineEdit::Password);
}

TEST_F(AddServerDialog, FieldsFollowTheAuthorizationAndTheHeightFollowsTheFields) {
  // The heights follow from the rows shown: two login rows of 32 add 64 to 309, giving 373, and
  // two text boxes of 100 add 200, giving 509.
  const struct {
    int auth;
    bool user;
    bool certificate;
    int height;
  } cases[] = {{0, false, false, 309}, {1, true, false, 373}, {2, false, true, 509}};
  shown(0);
  for (const auto& c : cases) {
    form.CB_Auth->setCurrentIndex(c.auth);
    EXPECT_EQ(form.size(), QSize(407, c.height)) << c.auth;
    // isVisibleTo asks whether the widget would show if the form did, so the form itself need not
    // be on screen.
    EXPECT_EQ(form.E_User->isVisibleTo(&form), c.user) << c.auth;
    EXPECT_EQ(form.E_Pass->isVisibleTo(&form), c.user) << c.auth;
    EXPECT_EQ(form.RE_Certificate->isVisibleTo(&form), c.certificate) << c.auth;
    EXPECT_EQ(form.RE_Priv_Key->isVisibleTo(&form), c.certificate) << c.auth;
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. The button panel must
    // end exactly at the form's lower edge, 15 pixels below the mnemonic field.
    EXPECT_EQ(form.P_Button->geometry().bottom() + 1, c.height) << c.auth;
    EXPECT_EQ(form.E_Mnemonic->geometry().bottom() + 1 + 15, form.P_Button->y()) << c.auth;
  }
  // The loop ends with the certificate authorization, so both boxes are laid out here: 89 high
  // plus a gap of 11 gives the step of 100.
  EXPECT_EQ(form.RE_Certificate->height(), 89);
  EXPECT_EQ(form.RE_Priv_Key->y() - form.RE_Certificate->y(), 100);
  EXPECT_EQ(form.CB_Sec_Type->y() - form.RE_Priv_Key->y(), 100);
  EXPECT_EQ(form.CB_Sec_Policy->y() - form.CB_Sec_Type->y(), 32);
}

TEST_F(AddServerDialog, ThePolicyIsLockedToNoneWhileTheSecurityTypeIsNone) {
  shown(0);
  form.CB_Sec_Type->setCurrentIndex(1);
  EXPECT_TRUE(form.CB_Sec_Policy->isEnabled());
  form.CB_Sec_Policy->setCurrentIndex(2);
  form.CB_Sec_Type->setCurrentIndex(0);
  EXPECT_EQ(form.CB_Sec_Policy->currentIndex(), 0);
  EXPECT_FALSE(form.CB_Sec_Policy->isEnabled());
  // Leaving None unlocks the policy but does not bring back index 2 chosen earlier.
  form.CB_Sec_Type->setCurrentIndex(2);
  EXPECT_TRUE(form.CB_Sec_Policy->isEnabled());
  EXPECT_EQ(form.CB_Sec_Policy->currentText(), QStringLiteral("None"));
}

TEST_F(AddServerDialog, OkChecksOnlyTheFieldsOfTheChosenAuthorization) {
  // Each refused row has one faulty field among those its authorization uses, and blanks, tabs and
  // line breaks count as empty. The accepted rows leave the fields of the other authorizations
  // empty.
  const struct {
    int auth;
    const char* address;
    const char* user;
    const char* password;
    const char* certificate;
    const char* key;
    const char* error;  // empty: closes with OK
  } cases[] = {
      {0, "  ", "", "", "", "", "Error!! The Server Address cannot be empty"},
      {0, "opc.tcp://127.0.0.1", "", "", "", "", ""},
      {1, "opc.tcp://127.0.0.1", " ", "pw", "", "", "Error!! The Username cannot be empty"},
      {1, "opc.tcp://127.0.0.1", "op", "\t", "", "", "Error!! The Password cannot be empty"},
      {1, "opc.tcp://127.0.0.1", "op", "pw", "", "", ""},
      {2, "opc.tcp://127.0.0.1", "", "", " \n", "KEY", "Error!! The Certificate cannot be empty"},
      {2, "opc.tcp://127.0.0.1", "", "", "CERT", " ", "Error!! The Private Key cannot be empty"},
      {2, "opc.tcp://127.0.0.1", "", "", "CERT", "KEY", ""},
  };
  for (const auto& c : cases) {
    MessageRecorder messages;
    shown(c.auth);
    form.E_Server_Add->setText(QLatin1StringView(c.address));
    form.E_User->setText(QLatin1StringView(c.user));
    form.E_Pass->setText(QLatin1StringView(c.password));
    form.RE_Certificate->setPlainText(QLatin1StringView(c.certificate));
    form.RE_Priv_Key->setPlainText(QLatin1StringView(c.key));
    form.Btn_OKClick();
    if (*c.error) {
      EXPECT_EQ(messages.onlyText(), QLatin1StringView(c.error));
      // The form is reused, so a refused OK must not keep the Ok result of the row before it.
      EXPECT_EQ(form.modalResult(), ModalResult::None) << c.error;
    } else {
      EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u'|').toStdString();
      EXPECT_EQ(form.modalResult(), ModalResult::Ok);
    }
  }
}

TEST_F(AddServerDialog, AStoredKeyIsNeverShownAndAnEmptyBoxKeepsIt) {
  form.ensureBuilt();
  form.FormType = 2;
  form.CB_Auth->setCurrentIndex(2);
  form.E_Server_Add->setText(QStringLiteral("opc.tcp://127.0.0.1"));
  form.RE_Certificate->setPlainText(QStringLiteral("CERT"));
  // The dialog is told only that a key exists and never gets its text. With this flag an empty key
  // box passes OK, which the table above refuses without it.
  form.setKeyStored(true);
  form.FormShow();
  EXPECT_TRUE(form.RE_Priv_Key->toPlainText().isEmpty());
  MessageRecorder messages;
  form.Btn_OKClick();
  EXPECT_TRUE(messages.messages().empty());
  EXPECT_EQ(form.modalResult(), ModalResult::Ok);

  form.FormType = 1;  // a new server has no stored key
  form.FormShow();
  EXPECT_FALSE(form.keyStored());
}

TEST_F(AddServerDialog, HiddenCredentialsAreKept) {
  shown(1);
  form.E_User->setText(QStringLiteral("op"));
  form.E_Pass->setText(QStringLiteral("pw"));
  form.CB_Auth->setCurrentIndex(0);
  EXPECT_FALSE(form.E_User->isVisibleTo(&form));
  EXPECT_EQ(form.E_User->text(), QStringLiteral("op"));
  EXPECT_EQ(form.E_Pass->text(), QStringLiteral("pw"));
}

}  // namespace
