/*
 * Drives the SDO client page through its two grids, sga for the read requests and sgb for the
 * write requests. A test either fills rows by column name or loads a file with writeFile and show,
 * then presses OK and compares the returned text, the reloaded grid or the saved bytes. The two
 * row builders give values that pass the checks, so a case changes just the cells it is about. A
 * reply to a question has to be queued in messages before the action that asks it.
 */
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

// A read row that passes the checks. NByte is 4 so that the four address cells are subject to
// checking, and Address_B4 sits on the highest position allowed, 1499 in an array of 1500.
NamedCells readRequest(const QString& device = QStringLiteral("5")) {
  return {{"Device_ID", device},  {"Index", "0x6000"},  {"SubIndex", "1"},   {"NByte", "4"},
          {"Poll_Time", "1"},     {"Address_B1", "0"},  {"Address_B2", "1"}, {"Address_B3", "2"},
          {"Address_B4", "1499"}, {"Mnemonic", "Speed"}};
}
// A write row at the upper limits: device 127, sub-index 255 and poll time 100000000 must still be
// accepted. The index uses the $ prefix for hexadecimal, so both spellings, 0x and $, go through
// the checks.
NamedCells writeRequest(const QString& device = QStringLiteral("127")) {
  return {{"Device_ID", device},      {"Index", "$2000"},   {"SubIndex", "255"},     {"NByte", "4"},
          {"Poll_Time", "100000000"}, {"On_Change", "Y"},   {"Address_B1", "10"},    {"Address_B2", "11"},
          {"Address_B3", "12"},       {"Address_B4", "13"}, {"Mnemonic", "Setpoint"}};
}
}  // namespace

// Row 0 holds the column titles, so 256 usable rows make a row count of 257. Column 0 holds the
// row number: the ten read attributes make 11 columns, and On_Change makes it 12 on the write
// grid.
TEST_F(SdoClientPage, ShowingGivesTwoTabsOf256EmptyRows) {
  EXPECT_EQ(page.size(), QSize(798, 337));
  EXPECT_EQ(page.pageControl->currentWidget(), page.TS_SDO_Read);
  EXPECT_EQ(page.pageControl->tabText(0), QStringLiteral("SDO Read"));
  EXPECT_EQ(page.pageControl->tabText(1), QStringLiteral("SDO Write"));
  EXPECT_EQ(page.sga->columnCount(), 11);
  EXPECT_EQ(page.sgb->columnCount(), 12);
  EXPECT_EQ(page.sga->rowCount(), 257);
  EXPECT_EQ(page.sgb->rowCount(), 257);
  // The grid's own cell() takes the column first and then the row, while the helper used below
  // takes a column name and then the row.
  EXPECT_EQ(page.sga->cell(0, 256), QStringLiteral("256"));
  EXPECT_EQ(cell(page.sga, "Poll_Time", 0), QStringLiteral("Poll Time"));
  EXPECT_EQ(cell(page.sgb, "On_Change", 0), QStringLiteral("On Change"));
  EXPECT_EQ(page.sgb->columnEditor(page.sgb.sheet().column("On_Change")), platform::CellEditor::CheckYN);
  EXPECT_EQ(page.sga->headerHint(page.sga.sheet().column("Address_B1")),
            QStringLiteral("Insert the position of array where place in byte 1 of "
                           "CANopen SDO Request"));
  EXPECT_EQ(page.sgb->headerHint(page.sgb.sheet().column("Address_B4")),
            QStringLiteral("Insert the position of array where put the byte 4 of "
                           "CANopen SDO Request"));
  // The array sizes that the address limit follows from: 1500 bytes give positions 0 to 1499.
  EXPECT_EQ(page.PROFINET_NByte_IN, 1500);
  EXPECT_EQ(page.PROFINET_NByte_OUT, 1500);
  EXPECT_EQ(page.windowTitle(), QStringLiteral("Set SDO Client Access"));
}

TEST_F(SdoClientPage, ChecksInTheirOrderOnBothGrids) {
  const NamedCells r = readRequest();
  const NamedCells w = writeRequest();
  // Each case holds a read row, a write row and the expected text, empty when both pass. With
  // Device_ID 0 on both grids the text names SDO Read, so the read grid is checked first. The
  // limits are tried on both sides: 65535 is 0xFFFF and passes, 0x10000 is one more and fails. A
  // poll time of 0 is refused for a read but accepted for a write. With NByte 2, Address_B2 is
  // still checked and Address_B3 is not.
  checkPairCases(
      *this, page.sga, page.sgb,
      {
          {r, w, ""},
          {r.with("Device_ID", "0"), w, "Error row 1!! [SDO Read] Device ID must be between 1 and 127"},
          {r.with("Device_ID", "128"), w, "Error row 1!! [SDO Read] Device ID must be between 1 and 127"},
          {r.with("Index", "0x0FFF"), w, "Error row 1!! [SDO Read] Index must be between 0x1000 and 0xFFFF"},
          {r.with("Index", "0x1000"), w.with("Index", "65535"), ""},
          {r.with("Index", "0x10000"), w, "Error row 1!! [SDO Read] Index must be between 0x1000 and 0xFFFF"},
          {r.with("SubIndex", "256"), w, "Error row 1!! [SDO Read] SubIndex must be between 0x00 and 0xFF"},
          {r.with("NByte", "3"), w, "Error row 1!! [SDO Read] N Byte must be 1 or 2 or 4"},
          {r.with("Poll_Time", "0"), w, "Error row 1!! [SDO Read] Poll Time must be between 1 and 100000000"},
          {r.with("Poll_Time", "100000001"), w,
           "Error row 1!! [SDO Read] Poll Time must be between 1 and 100000000"},
          {r.with("Address_B1", "1500"), w,
           "Error row 1!! [SDO Read] Address Byte1 must be between 0 and 1499"},
          {r.with("Address_B4", " "), w, "Error row 1!! [SDO Read] Address Byte4 must be between 0 and 1499"},
          // the addresses past N Byte are not checked
          {r.with("NByte", "2").with("Address_B3", "any"), w, ""},
          {r.with("NByte", "2").with("Address_B2", "any"), w,
           "Error row 1!! [SDO Read] Address Byte2 must be between 0 and 1499"},
          {r.with("NByte", "1").with("Address_B2", "any"), w, ""},
          {r.with("Device_ID", "0"), w.with("Device_ID", "0"),
           "Error row 1!! [SDO Read] Device ID must be between 1 and 127"},
          {r, w.with("Device_ID", "128"), "Error row 1!! [SDO Write] Device ID must be between 1 and 127"},
          {r, w.with("Index", "0x0FFF"), "Error row 1!! [SDO Write] Index must be between 0x1000 and 0xFFFF"},
          {r, w.with("SubIndex", "-1"), "Error row 1!! [SDO Write] SubIndex must be between 0x00 and 0xFF"},
          {r, w.with("NByte", "3"), "Error row 1!! [SDO Write] N Byte must be 1 or 2 or 4"},
          {r, w.with("Poll_Time", "0"), ""},
          {r, w.with("Poll_Time", "100000001"),
           "Error row 1!! [SDO Write] Poll Time must be between 0 and 100000000"},
          {r, w.with("On_Change", "junk"), ""},
          {r, w.with("Address_B3", "1500"),
           "Error row 1!! [SDO Write] Address Byte3 must be between 0 and 1499"},
      });
}

TEST_F(SdoClientPage, RequestsEndAtTheFirstEmptyDeviceAndUncheckedCellsAreSavedAsTyped) {
  // With NByte 2 the third address is outside the checked ones, so free text passes and must come
  // back from the file unchanged.
  setRow(page.sga, 1, readRequest().with("NByte", "2").with("Address_B3", "not a position"));
  setRow(page.sga, 2, readRequest(QStringLiteral("6")));
  // A Device_ID of one blank counts as empty and ends the list. Index 0 here and Device_ID 0 in
  // row 4 would both be refused if the checks went past that end.
  setRow(page.sga, 3, readRequest(QStringLiteral(" ")).with("Index", "0"));
  setRow(page.sga, 4, readRequest(QStringLiteral("0")));
  messages.answer(MsgAnswer::Yes);  // save without the rows after the end
  EXPECT_FALSE(pressOk(page, messages).isEmpty()) << "asked about the rows after the end";
  // Loads the saved file again, so the cells below show what was written and not what was typed.
  show();
  EXPECT_EQ(cell(page.sga, "Address_B3", 1), QStringLiteral("not a position"));
  EXPECT_EQ(cell(page.sga, "Device_ID", 2), QStringLiteral("6"));
  EXPECT_EQ(cell(page.sga, "Device_ID", 3), QString()) << "gone from the file";
  EXPECT_EQ(cell(page.sga, "Device_ID", 4), QString());
}

TEST_F(SdoClientPage, TheFileComesBackByteForByte) {
  // The values are chosen to show any tidying on the way: a leading blank in the device, $1000 and
  // 4096 for the same index, and characters that XML has to escape. NByte 1 keeps Address_B2
  // unchecked, which lets it hold such text. Indentation, attribute order and the missing line end
  // after the version comment are compared too.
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
  EXPECT_EQ(cell(page.sgb, "On_Change", 2), QStringLiteral("Y"));
  EXPECT_EQ(pressOk(page, messages), QString());
  // The local variable hides the fixture's file(), so the call needs this->.
  EXPECT_EQ(this->file(), file);
}

TEST_F(SdoClientPage, ARowCopiedOnOneTabIsNotPastedOnTheOther) {
  setRow(page.sga, 1, readRequest());
  // A copied read row has no On_Change cell and belongs to the other grid, so the paste must be
  // refused and leave the write grid's row 1 empty.
  EXPECT_EQ(pasteOnTheOtherTab(page, messages, page.sga, page.TS_SDO_Write, page.sgb),
            QStringLiteral("Error!!! Copy a valid row before Paste it"));
  EXPECT_EQ(cell(page.sgb, "Device_ID", 1), QString());

  setRow(page.sgb, 1, writeRequest());
  setRow(page.sgb, 2, writeRequest(QStringLiteral("9")));
  // Column 2, row 1. The deletion goes by the current row, and nothing here selects a tab again,
  // so the write tab must still be the active one after the paste attempt.
  page.sgb->setCurrentCell(2, 1);
  messages.answer(MsgAnswer::Yes);
  page.Btn_DelRow_Click();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Are you sure to delete the Row number 1"));
  // Row 2 has moved up into the place of the deleted row, so device 9 is now in row 1.
  EXPECT_EQ(cell(page.sgb, "Device_ID", 1), QStringLiteral("9"));
}

TEST_F(SdoClientPage, ScreenshotAtThePageSize) {
  setRow(page.sga, 1, readRequest());
  setRow(page.sga, 2, readRequest(QStringLiteral("6")));
  EXPECT_EQ(savePageScreenshot(page, QStringLiteral("SdoClientPage.png")).size(), QSize(798, 337));
}
