// The three small dialogs of the Scan & Decode window.

#include <gtest/gtest.h>

#include <QTest>

#include "MeteringForms.h"
#include "RulePageTesting.h"
#include "UInsertKeyWireless.h"
#include "UModbusStartAdd_SD.h"
#include "UScanModbusStart.h"

using platform::ModalResult;

namespace {
// Fixture members are built before the test body runs and destroyed after it, so the text table
// and the message recorder outlive each dialog, which is a local of its test.
struct ScanDialogs : ::testing::Test {
  DefaultTextTable texts{kMeteringForms};
  MessageRecorder messages;
};

// What OK shows for `text`: the only message, or empty when the dialog closed with OK.
template <class Dialog, class Edit>
QString okWith(Dialog& dialog, Edit* edit, const QString& text, MessageRecorder& messages) {
  // One dialog object serves all cases of a test, so it is shown anew before each. The messages
  // are cleared after FormShow, so only what OK reports is counted.
  dialog.FormShow();
  messages.clear();
  edit->setText(text);
  dialog.Btn_OKClick();
  if (!messages.messages().empty()) return messages.onlyText();
  // This has to be EXPECT: the ASSERT forms return without a value and do not compile in a
  // function that returns a QString.
  EXPECT_EQ(dialog.modalResult(), ModalResult::Ok) << text.toStdString();
  return {};
}
}  // namespace

TEST_F(ScanDialogs, KeyMustBeThirtyTwoHexDigitsTypedInCapitalsAndLeavesTheEditOnClosing) {
  TFInsertKeyWireless key;
  EXPECT_EQ(key.size(), QSize(481, 47));
  EXPECT_TRUE(key.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(key.L_InsKey->text(), QStringLiteral("Insert Key (HEX)"));
  EXPECT_EQ(key.E_Key->echoMode(), QLineEdit::Password) << "masked while it has no focus";

  // Exactly 32 digits, so the cases can be one short (31) or one long (33). The "G" and the blank
  // replace the last digit, which keeps the length right and lets the check reach the characters.
  const QString valid = QStringLiteral("000102030405060708090A0B0C0D0E0F");
  const std::pair<QString, const char*> cases[] = {
      {valid.left(31), "Error!! The Key must contain 16 bytes (32 characters in HEX)"},
      {valid + u'0', "Error!! The Key must contain 16 bytes (32 characters in HEX)"},
      {QString(), "Error!! The Key must contain 16 bytes (32 characters in HEX)"},
      {valid.left(31) + u'G', "Error!! Acceptable characters are from 0 to 9 and from A to F"},
      {valid.left(31) + u' ', "Error!! Acceptable characters are from 0 to 9 and from A to F"},
      {valid, ""},
  };
  for (const auto& [text, error] : cases)
    EXPECT_EQ(okWith(key, key.E_Key, text, messages), QString::fromUtf8(error)) << text.toStdString();
  // Relies on the valid key being the last case. Closing with OK has emptied the edit, and the key
  // can now be had only through takeKey, which hands it out once.
  EXPECT_EQ(key.E_Key->text(), QString());
  EXPECT_EQ(key.takeKey(), valid);
  EXPECT_EQ(key.takeKey(), QString()) << "taken once";

  key.FormShow();
  // Types 34 characters. The first 32 stay, in capitals, and the final "ff" is refused.
  QTest::keyClicks(key.E_Key, QStringLiteral("abcdef0123456789abcdef0123456789ff"));
  EXPECT_EQ(key.E_Key->text(), QStringLiteral("ABCDEF0123456789ABCDEF0123456789")) << "capitals, 32 at most";
  // Cancel must drop the typed key as well: neither the edit nor takeKey may still hold it.
  key.Btn_CancelClick();
  EXPECT_EQ(key.modalResult(), ModalResult::Cancel);
  EXPECT_EQ(key.E_Key->text(), QString());
  EXPECT_EQ(key.takeKey(), QString());
}

TEST_F(ScanDialogs, StartRegisterLiesBetweenOneAnd65535) {
  TFScanModbusStart start;
  EXPECT_EQ(start.size(), QSize(331, 162));
  EXPECT_EQ(start.windowTitle(), QStringLiteral("Start Modbus Register"));
  EXPECT_EQ(start.L_SW_Code->text(), QStringLiteral("SCAN & DECODE"));
  const char* error = "Error!! The Star Modbus Address must be between 1 and 65535";
  // Empty and non-numeric texts get the same message as numbers just outside the range.
  for (const char* text : {"0", "65536", "", "x", "-1"})
    EXPECT_EQ(okWith(start, start.E_StartModAdd, text, messages), QString::fromUtf8(error)) << text;
  EXPECT_EQ(okWith(start, start.E_StartModAdd, "65535", messages), QString());
  EXPECT_EQ(start.StartModAdd, 65535);
  // The "$" prefix means hexadecimal here too, so "$10" is stored as 16.
  EXPECT_EQ(okWith(start, start.E_StartModAdd, "$10", messages), QString());
  EXPECT_EQ(start.StartModAdd, 16);
}

TEST_F(ScanDialogs, EachMeterNeedsAStartRegisterBetweenOneAnd59999) {
  TFModbusStartAdd_SD perNode;
  EXPECT_EQ(perNode.size(), QSize(511, 336));
  // Row 0 holds the headings, so three meters make 4 rows below. The cell calls take the column
  // first and then the row.
  EXPECT_EQ(perNode.sga->rowCount(), 31);
  EXPECT_EQ(perNode.sga->cell(0, 0), QStringLiteral("M-Bus ID"));
  EXPECT_EQ(perNode.sga->cell(1, 0), QStringLiteral("Modbus Start Address"));
  EXPECT_EQ(perNode.sga->columnWidth(1), 200);
  EXPECT_FALSE(perNode.CB_En_NodeState->isChecked());
  EXPECT_FALSE(perNode.CB_En_IndNum->isChecked());

  perNode.setMeters({"1 - 12345678", "2 - 87654321", "3 - 1"});
  EXPECT_EQ(perNode.sga->rowCount(), 4);
  EXPECT_EQ(perNode.sga->cell(0, 2), QStringLiteral("2 - 87654321"));
  const std::tuple<int, const char*, const char*> cases[] = {
      {1, "", "Error row 1!! Modbus Start Address cannot be empty"},
      {2, "60000", "Error row 2!! Modbus Start Address must be between 1 and 59999"},
      {3, "0", "Error row 3!! Modbus Start Address must be between 1 and 59999"},
      {3, "x", "Error row 3!! Modbus Start Address must be between 1 and 59999"},
      {3, " ", "Error row 3!! Modbus Start Address must be between 1 and 59999"},
      {3, "59999", ""},
  };
  for (const auto& [row, text, error] : cases) {
    // Refills the grid for each case, so the bad text of the previous one is gone and the error
    // can only come from the row changed next.
    perNode.setMeters({"1 - 12345678", "2 - 87654321", "3 - 1"});
    perNode.sga->setCell(1, row, text);
    messages.clear();
    perNode.FormShow();
    perNode.Btn_OKClick();
    EXPECT_EQ(messages.messages().empty() ? QString() : messages.onlyText(), QString::fromUtf8(error))
        << text;
  }
  EXPECT_EQ(perNode.modalResult(), ModalResult::Ok);
  // Belongs to the last case, which set row 3 alone. The 1 in the other two rows is what setMeters
  // put there.
  EXPECT_EQ(perNode.startRegisters(), (std::vector<int>{1, 1, 59999}));
}
