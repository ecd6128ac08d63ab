#include <gtest/gtest.h>

#include <QTabWidget>

#include "CanPageTesting.h"
#include "PDO_File.h"
#include "UComon.h"
#include "USet_PDO_Access.h"

using platform::MsgAnswer;

namespace {
using PdoPage = CanPageTest<TFSet_PDO_Access, &TFSet_PDO_Access::sga, &File_PDO_CANopen>;

// COB-ID, Dimension, Add B1 .. Add B8, TimeOut, Mnemonic.
QStringList receive(const QString& cobId = QStringLiteral("0x181")) {
  return {cobId, "8", "0", "1", "2", "3", "4", "5", "6", "1499", "100", "Inputs"};
}
// COB-ID, Dimension, Add B1 .. Add B8, Send Time, On Change, Mnemonic.
QStringList transmit(const QString& cobId = QStringLiteral("0x201")) {
  return {cobId, "8", "0", "1", "2", "3", "4", "5", "6", "1499", "100000000", "Y", "Outputs"};
}
}  // namespace

TEST_F(PdoPage, ShowingGivesTwoTabsOfThirtyEmptyRows) {
  EXPECT_EQ(page.size(), QSize(798, 337));
  EXPECT_EQ(page.pageControl->currentWidget(), page.TS_Receive_PDO);
  EXPECT_EQ(page.pageControl->tabText(1), QStringLiteral("Transmit PDO"));
  EXPECT_EQ(page.sga->rowCount(), 31);
  EXPECT_EQ(page.sga->columnCount(), 13);
  EXPECT_EQ(page.sgb->columnCount(), 14);
  EXPECT_EQ(page.sgb->rowCount(), 31);
  EXPECT_EQ(page.sgb->cell(0, 30), QStringLiteral("30"));
  EXPECT_EQ(page.sgb->cell(12, 0), QStringLiteral("On Change"));
  EXPECT_EQ(page.sga->cell(11, 0), QStringLiteral("TimeOut"));
  EXPECT_EQ(page.sga->headerHint(3), QStringLiteral("Insert the position of array where put the byte 1 of "
                                                    "CANopen PDO frame"));
  EXPECT_EQ(page.sgb->headerHint(10), QStringLiteral("Insert the position of array where place in byte 8 of "
                                                     "CANopen PDO frame"));
  EXPECT_EQ(page.PROFINET_NByte_IN, 1500);
  EXPECT_EQ(page.PROFINET_NByte_OUT, 1500);
  EXPECT_EQ(page.windowTitle(), QStringLiteral("Set PDO Access"));
}

TEST_F(PdoPage, ChecksInTheirOrderOnBothGrids) {
  const QStringList r = receive();
  const QStringList t = transmit();
  checkPairCases(
      *this, page.sga, page.sgb,
      {
          {r, t, ""},
          {withCell(r, 1, "2047"), t, ""},
          {withCell(r, 1, "0x7FF"), withCell(t, 1, "$7FF"), ""},
          {withCell(r, 1, "0x800"), t, "Error row 1!! [Receive PDO] COB-ID must be between 0x000 and 0x7FF"},
          {withCell(r, 1, "abc"), t, "Error row 1!! [Receive PDO] COB-ID must be between 0x000 and 0x7FF"},
          {withCell(r, 2, "9"), t, "Error row 1!! [Receive PDO] Dimension must be between 1 and 8"},
          {withCell(r, 3, "1500"), t, "Error row 1!! [Receive PDO] Address Byte1 must be between 0 and 1499"},
          {withCell(r, 10, "-1"), t, "Error row 1!! [Receive PDO] Address Byte8 must be between 0 and 1499"},
          // addresses past the dimension are not checked
          {withCell(withCell(r, 2, "3"), 6, "any"), t, ""},
          {withCell(withCell(r, 2, "3"), 5, "any"), t,
           "Error row 1!! [Receive PDO] Address Byte3 must be between 0 and 1499"},
          {withCell(r, 11, "65535"), t, ""},
          {withCell(r, 11, "65536"), t, "Error row 1!! [Receive PDO] TimeOut must be between 0 and 65535"},
          {withCell(r, 1, "0x800"), withCell(t, 1, "0x800"),
           "Error row 1!! [Receive PDO] COB-ID must be between 0x000 and 0x7FF"},
          {r, withCell(t, 1, "0x800"), "Error row 1!! [Transmit PDO] COB-ID must be between 0x000 and 0x7FF"},
          {r, withCell(t, 2, "0"), "Error row 1!! [Transmit PDO] Dimension must be between 1 and 8"},
          {r, withCell(t, 4, "1500"),
           "Error row 1!! [Transmit PDO] Address Byte2 must be between 0 and 1499"},
          {r, withCell(t, 11, "100000001"),
           "Error row 1!! [Transmit PDO] Send Time must be between 0 and 100000000"},
          {r, withCell(t, 12, "junk"), ""},
      });
}

TEST_F(PdoPage, RulesEndAtTheFirstEmptyCobId) {
  setRow(page.sga, 1, receive());
  setRow(page.sga, 2, withCell(receive(QStringLiteral(" ")), 3, "5000"));
  setRow(page.sga, 3, receive(QStringLiteral("0x800")));
  messages.answer(MsgAnswer::Yes);  // save without the rows after the end
  EXPECT_FALSE(pressOk(page, messages).isEmpty()) << "asked about the rows after the end";
  show();
  EXPECT_EQ(page.sga->cell(1, 1), QStringLiteral("0x181"));
  EXPECT_EQ(page.sga->cell(1, 3), QString()) << "gone from the file";
}

TEST_F(PdoPage, TheFileComesBackByteForByte) {
  const QByteArray file =
      "<PDO_CANopen>\n"
      "  <Receive_PDO>\n"
      "    <row COB-ID=\" 0x181\" Dimension=\"3\" Address_B1=\"0\" Address_B2=\"1\" Address_B3=\"1499\" "
      "Address_B4=\"x &amp; &lt;y&gt;\" Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" "
      "TimeOut=\"0\" Mnemonic=\"  in &quot;a&quot; \"/>\n"
      "  </Receive_PDO>\n"
      "  <Transmit_PDO>\n"
      "    <row COB-ID=\"513\" Dimension=\"1\" Address_B1=\"7\" Address_B2=\"\" Address_B3=\"\" "
      "Address_B4=\"\" "
      "Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" Send_Time=\"10\" On_Change=\"N\" "
      "Mnemonic=\"\"/>\n"
      "    <row COB-ID=\"0x202\" Dimension=\"2\" Address_B1=\"7\" Address_B2=\"8\" Address_B3=\"\" "
      "Address_B4=\"\" Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" Send_Time=\"0\" "
      "On_Change=\"Y\" Mnemonic=\"out\"/>\n"
      "  </Transmit_PDO>\n"
      "</PDO_CANopen>\n"
      "<!--SW_VERSION = 1.000-->";
  writeFile(file);
  show();
  EXPECT_EQ(page.sgb->cell(12, 2), QStringLiteral("Y"));
  EXPECT_EQ(pressOk(page, messages), QString());
  EXPECT_EQ(this->file(), file);
}

TEST_F(PdoPage, AFileWithoutAGroupIsReportedAndThePageCloses) {
  writeFile("<PDO_CANopen><Receive_PDO/></PDO_CANopen>");
  messages.clear();
  page.FormShow();
  EXPECT_TRUE(messages.onlyText().endsWith(QStringLiteral("The element \"Transmit_PDO\" is missing.")))
      << messages.onlyText().toStdString();
  EXPECT_EQ(page.modalResult(), platform::ModalResult::Cancel);
}

TEST_F(PdoPage, ARowCopiedOnOneTabIsNotPastedOnTheOther) {
  setRow(page.sga, 1, receive());
  EXPECT_EQ(pasteOnTheOtherTab(page, messages, page.sga, page.TS_Transmit_PDO, page.sgb),
            QStringLiteral("Error!!! Copy a valid row before Paste it"));
  EXPECT_EQ(page.sgb->cell(1, 1), QString());

  setRow(page.sgb, 29, transmit());
  setRow(page.sgb, 30, transmit(QStringLiteral("0x230")));
  page.sgb->setCurrentCell(2, 30);
  messages.answer(MsgAnswer::Yes);
  page.Btn_DelRow_Click();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Are you sure to delete the Row number 30"));
  EXPECT_EQ(page.sgb->cell(1, 30), QString());
  EXPECT_EQ(page.sgb->cell(1, 29), QStringLiteral("0x201"));
}

TEST_F(PdoPage, ScreenshotAtThePageSize) {
  setRow(page.sga, 1, receive());
  setRow(page.sga, 2, receive(QStringLiteral("0x182")));
  EXPECT_EQ(savePageScreenshot(page, QStringLiteral("PdoPage.png")).size(), QSize(798, 337));
}
