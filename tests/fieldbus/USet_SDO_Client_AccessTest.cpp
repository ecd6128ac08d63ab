#include <gtest/gtest.h>

#include <QTabWidget>

#include "CanPageTesting.h"
#include "SDO_File.h"
#include "UComon.h"
#include "USet_SDO_Client_Access.h"

using platform::MsgAnswer;

namespace {
using SdoClientPage =
    CanPageTest<TFSet_SDO_Client_Access, &TFSet_SDO_Client_Access::sga, &File_SDO_Client_CANopen>;

// ID Device, Index, SubIndex, N Byte, Poll Time, Add Byte1 .. Add Byte4, Mnemonic.
QStringList readRequest(const QString& device = QStringLiteral("5")) {
  return {device, "0x6000", "1", "4", "1", "0", "1", "2", "1499", "Speed"};
}
// ID Device, Index, SubIndex, N Byte, Poll Time, On Change, Add Byte1 .. Add Byte4, Mnemonic.
QStringList writeRequest(const QString& device = QStringLiteral("127")) {
  return {device, "$2000", "255", "4", "100000000", "Y", "10", "11", "12", "13", "Setpoint"};
}
}  // namespace

TEST_F(SdoClientPage, ShowingGivesTwoTabsOf256EmptyRows) {
  EXPECT_EQ(page.size(), QSize(798, 337));
  EXPECT_EQ(page.pageControl->currentWidget(), page.TS_SDO_Read);
  EXPECT_EQ(page.pageControl->tabText(0), QStringLiteral("SDO Read"));
  EXPECT_EQ(page.pageControl->tabText(1), QStringLiteral("SDO Write"));
  EXPECT_EQ(page.sga->columnCount(), 11);
  EXPECT_EQ(page.sgb->columnCount(), 12);
  EXPECT_EQ(page.sga->rowCount(), 257);
  EXPECT_EQ(page.sgb->rowCount(), 257);
  EXPECT_EQ(page.sga->cell(0, 256), QStringLiteral("256"));
  EXPECT_EQ(page.sga->cell(5, 0), QStringLiteral("Poll Time"));
  EXPECT_EQ(page.sgb->cell(6, 0), QStringLiteral("On Change"));
  EXPECT_EQ(page.sgb->columnEditor(6), platform::CellEditor::CheckYN);
  EXPECT_EQ(page.sga->headerHint(6), QStringLiteral("Insert the position of array where place in byte 1 of "
                                                    "CANopen SDO Request"));
  EXPECT_EQ(page.sgb->headerHint(10), QStringLiteral("Insert the position of array where put the byte 4 of "
                                                     "CANopen SDO Request"));
  EXPECT_EQ(page.PROFINET_NByte_IN, 1500);
  EXPECT_EQ(page.PROFINET_NByte_OUT, 1500);
  EXPECT_EQ(page.windowTitle(), QStringLiteral("Set SDO Client Access"));
}

TEST_F(SdoClientPage, ChecksInTheirOrderOnBothGrids) {
  const QStringList r = readRequest();
  const QStringList w = writeRequest();
  checkPairCases(
      *this, page.sga, page.sgb,
      {
          {r, w, ""},
          {withCell(r, 1, "0"), w, "Error row 1!! [SDO Read] Device ID must be between 1 and 127"},
          {withCell(r, 1, "128"), w, "Error row 1!! [SDO Read] Device ID must be between 1 and 127"},
          {withCell(r, 2, "0x0FFF"), w, "Error row 1!! [SDO Read] Index must be between 0x1000 and 0xFFFF"},
          {withCell(r, 2, "0x1000"), withCell(w, 2, "65535"), ""},
          {withCell(r, 2, "0x10000"), w, "Error row 1!! [SDO Read] Index must be between 0x1000 and 0xFFFF"},
          {withCell(r, 3, "256"), w, "Error row 1!! [SDO Read] SubIndex must be between 0x00 and 0xFF"},
          {withCell(r, 4, "3"), w, "Error row 1!! [SDO Read] N Byte must be 1 or 2 or 4"},
          {withCell(r, 5, "0"), w, "Error row 1!! [SDO Read] Poll Time must be between 1 and 100000000"},
          {withCell(r, 5, "100000001"), w,
           "Error row 1!! [SDO Read] Poll Time must be between 1 and 100000000"},
          {withCell(r, 6, "1500"), w, "Error row 1!! [SDO Read] Address Byte1 must be between 0 and 1499"},
          {withCell(r, 9, " "), w, "Error row 1!! [SDO Read] Address Byte4 must be between 0 and 1499"},
          // the addresses past N Byte are not checked
          {withCell(withCell(r, 4, "2"), 8, "any"), w, ""},
          {withCell(withCell(r, 4, "2"), 7, "any"), w,
           "Error row 1!! [SDO Read] Address Byte2 must be between 0 and 1499"},
          {withCell(withCell(r, 4, "1"), 7, "any"), w, ""},
          {withCell(r, 1, "0"), withCell(w, 1, "0"),
           "Error row 1!! [SDO Read] Device ID must be between 1 and 127"},
          {r, withCell(w, 1, "128"), "Error row 1!! [SDO Write] Device ID must be between 1 and 127"},
          {r, withCell(w, 2, "0x0FFF"), "Error row 1!! [SDO Write] Index must be between 0x1000 and 0xFFFF"},
          {r, withCell(w, 3, "-1"), "Error row 1!! [SDO Write] SubIndex must be between 0x00 and 0xFF"},
          {r, withCell(w, 4, "3"), "Error row 1!! [SDO Write] N Byte must be 1 or 2 or 4"},
          {r, withCell(w, 5, "0"), ""},
          {r, withCell(w, 5, "100000001"),
           "Error row 1!! [SDO Write] Poll Time must be between 0 and 100000000"},
          {r, withCell(w, 6, "junk"), ""},
          {r, withCell(w, 9, "1500"), "Error row 1!! [SDO Write] Address Byte3 must be between 0 and 1499"},
      });
}

TEST_F(SdoClientPage, RequestsEndAtTheFirstEmptyDeviceAndUncheckedCellsAreSavedAsTyped) {
  setRow(page.sga, 1, withCell(withCell(readRequest(), 4, "2"), 8, "not a position"));
  setRow(page.sga, 2, readRequest(QStringLiteral("6")));
  setRow(page.sga, 3, withCell(readRequest(QStringLiteral(" ")), 2, "0"));
  setRow(page.sga, 4, readRequest(QStringLiteral("0")));
  messages.answer(MsgAnswer::Yes);  // save without the rows after the end
  EXPECT_FALSE(pressOk(page, messages).isEmpty()) << "asked about the rows after the end";
  show();
  EXPECT_EQ(page.sga->cell(8, 1), QStringLiteral("not a position"));
  EXPECT_EQ(page.sga->cell(1, 2), QStringLiteral("6"));
  EXPECT_EQ(page.sga->cell(1, 3), QString()) << "gone from the file";
  EXPECT_EQ(page.sga->cell(1, 4), QString());
}

TEST_F(SdoClientPage, TheFileComesBackByteForByte) {
  const QByteArray file =
      "<SDO_Client_CANopen>\n"
      "  <SDO_Read>\n"
      "    <row Device_ID=\" 5\" Index=\"0x6000\" SubIndex=\"1\" NByte=\"1\" Poll_Time=\"10\" "
      "Address_B1=\"0\" Address_B2=\"a &amp; &lt;b&gt;\" Address_B3=\"\" Address_B4=\"\" "
      "Mnemonic=\" in &quot;1&quot; \"/>\n"
      "  </SDO_Read>\n"
      "  <SDO_Write>\n"
      "    <row Device_ID=\"1\" Index=\"$1000\" SubIndex=\"0\" NByte=\"2\" Poll_Time=\"0\" On_Change=\"N\" "
      "Address_B1=\"7\" Address_B2=\"8\" Address_B3=\"\" Address_B4=\"\" Mnemonic=\"\"/>\n"
      "    <row Device_ID=\"2\" Index=\"4096\" SubIndex=\"0\" NByte=\"1\" Poll_Time=\"0\" On_Change=\"Y\" "
      "Address_B1=\"9\" Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" Mnemonic=\"out\"/>\n"
      "  </SDO_Write>\n"
      "</SDO_Client_CANopen>\n"
      "<!--SW_VERSION = 1.000-->";
  writeFile(file);
  show();
  EXPECT_EQ(page.sgb->cell(6, 2), QStringLiteral("Y"));
  EXPECT_EQ(pressOk(page, messages), QString());
  EXPECT_EQ(this->file(), file);
}

TEST_F(SdoClientPage, ARowCopiedOnOneTabIsNotPastedOnTheOther) {
  setRow(page.sga, 1, readRequest());
  EXPECT_EQ(pasteOnTheOtherTab(page, messages, page.sga, page.TS_SDO_Write, page.sgb),
            QStringLiteral("Error!!! Copy a valid row before Paste it"));
  EXPECT_EQ(page.sgb->cell(1, 1), QString());

  setRow(page.sgb, 1, writeRequest());
  setRow(page.sgb, 2, writeRequest(QStringLiteral("9")));
  page.sgb->setCurrentCell(2, 1);
  messages.answer(MsgAnswer::Yes);
  page.Btn_DelRow_Click();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Are you sure to delete the Row number 1"));
  EXPECT_EQ(page.sgb->cell(1, 1), QStringLiteral("9"));
}

TEST_F(SdoClientPage, ScreenshotAtThePageSize) {
  setRow(page.sga, 1, readRequest());
  setRow(page.sga, 2, readRequest(QStringLiteral("6")));
  EXPECT_EQ(savePageScreenshot(page, QStringLiteral("SdoClientPage.png")).size(), QSize(798, 337));
}
