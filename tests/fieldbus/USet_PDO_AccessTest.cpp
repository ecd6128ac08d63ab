/*
 * Checks the page that edits CANopen PDOs in two grids on two tabs, sga for received and sgb for
 * transmitted ones, both stored in File_PDO_CANopen. The tests fill the grids, press OK and
 * compare the message, or write a file, show the page and compare what comes back. Both grids are
 * checked on one press of OK, the receive grid first. In a grid, the first blank COB-ID ends the
 * rules. The row buttons and the copied row belong to one grid at a time.
 */
#include <gtest/gtest.h>

#include <QTabWidget>

#include "CanPageTesting.h"
#include "PDO_File.h"
#include "UComon.h"
#include "USet_PDO_Access.h"

using platform::MsgAnswer;

namespace {
using PdoPage = CanPageTest<TFSet_PDO_Access, &TFSet_PDO_Access::sga, &File_PDO_CANopen>;

// A valid receive row. Dimension 8 puts all eight addresses under the check, and Address_B8 sits
// on the highest allowed position, 1499.
NamedCells receive(const QString& cobId = QStringLiteral("0x181")) {
  return {{"COB-ID", cobId},   {"Dimension", "8"},     {"Address_B1", "0"}, {"Address_B2", "1"},
          {"Address_B3", "2"}, {"Address_B4", "3"},    {"Address_B5", "4"}, {"Address_B6", "5"},
          {"Address_B7", "6"}, {"Address_B8", "1499"}, {"TimeOut", "100"},  {"Mnemonic", "Inputs"}};
}
// A valid transmit row, with Send_Time at its upper limit. It has Send_Time and On_Change where
// the receive row has TimeOut, so the two kinds of row do not fit each other's grid.
NamedCells transmit(const QString& cobId = QStringLiteral("0x201")) {
  return {{"COB-ID", cobId},      {"Dimension", "8"},     {"Address_B1", "0"},        {"Address_B2", "1"},
          {"Address_B3", "2"},    {"Address_B4", "3"},    {"Address_B5", "4"},        {"Address_B6", "5"},
          {"Address_B7", "6"},    {"Address_B8", "1499"}, {"Send_Time", "100000000"}, {"On_Change", "Y"},
          {"Mnemonic", "Outputs"}};
}
}  // namespace

TEST_F(PdoPage, ShowingGivesTwoTabsOfThirtyEmptyRows) {
  EXPECT_EQ(page.size(), QSize(798, 337));
  EXPECT_EQ(page.pageControl->currentWidget(), page.TS_Receive_PDO);
  EXPECT_EQ(page.pageControl->tabText(1), QStringLiteral("Transmit PDO"));
  // Row 0 holds the headings, which leaves 30 PDOs per grid. Column 0 holds the row numbers, which
  // leaves 12 cells in a receive row and 13 in a transmit row.
  EXPECT_EQ(page.sga->rowCount(), 31);
  EXPECT_EQ(page.sga->columnCount(), 13);
  EXPECT_EQ(page.sgb->columnCount(), 14);
  EXPECT_EQ(page.sgb->rowCount(), 31);
  EXPECT_EQ(page.sgb->cell(0, 30), QStringLiteral("30"));
  EXPECT_EQ(cell(page.sgb, "On_Change", 0), QStringLiteral("On Change"));
  EXPECT_EQ(cell(page.sga, "TimeOut", 0), QStringLiteral("TimeOut"));
  // The two tabs word the address hints differently: a received byte is put into the array, a
  // transmitted one is taken from it.
  EXPECT_EQ(page.sga->headerHint(page.sga.sheet().column("Address_B1")),
            QStringLiteral("Insert the position of array where put the byte 1 of "
                           "CANopen PDO frame"));
  EXPECT_EQ(page.sgb->headerHint(page.sgb.sheet().column("Address_B8")),
            QStringLiteral("Insert the position of array where place in byte 8 of "
                           "CANopen PDO frame"));
  // The array sizes set the address limit: 1500 positions are numbered 0 to 1499.
  EXPECT_EQ(page.PROFINET_NByte_IN, 1500);
  EXPECT_EQ(page.PROFINET_NByte_OUT, 1500);
  EXPECT_EQ(page.windowTitle(), QStringLiteral("Set PDO Access"));
}

// Each case fills row 1 of both grids and expects the first fault only. When both COB-IDs are
// 0x800, the receive grid is the one named. Addresses are checked up to the dimension: with 3, the
// text "any" is refused in Address_B3 and accepted in Address_B4. On_Change is not checked, so
// "junk" passes.
TEST_F(PdoPage, ChecksInTheirOrderOnBothGrids) {
  const NamedCells r = receive();
  const NamedCells t = transmit();
  checkPairCases(
      *this, page.sga, page.sgb,
      {
          {r, t, ""},
          {r.with("COB-ID", "2047"), t, ""},
          {r.with("COB-ID", "0x7FF"), t.with("COB-ID", "$7FF"), ""},
          {r.with("COB-ID", "0x800"), t,
           "Error row 1!! [Receive PDO] COB-ID must be between 0x000 and 0x7FF"},
          {r.with("COB-ID", "abc"), t, "Error row 1!! [Receive PDO] COB-ID must be between 0x000 and 0x7FF"},
          {r.with("Dimension", "9"), t, "Error row 1!! [Receive PDO] Dimension must be between 1 and 8"},
          {r.with("Address_B1", "1500"), t,
           "Error row 1!! [Receive PDO] Address Byte1 must be between 0 and 1499"},
          {r.with("Address_B8", "-1"), t,
           "Error row 1!! [Receive PDO] Address Byte8 must be between 0 and 1499"},
          // addresses past the dimension are not checked
          {r.with("Dimension", "3").with("Address_B4", "any"), t, ""},
          {r.with("Dimension", "3").with("Address_B3", "any"), t,
           "Error row 1!! [Receive PDO] Address Byte3 must be between 0 and 1499"},
          {r.with("TimeOut", "65535"), t, ""},
          {r.with("TimeOut", "65536"), t, "Error row 1!! [Receive PDO] TimeOut must be between 0 and 65535"},
          {r.with("COB-ID", "0x800"), t.with("COB-ID", "0x800"),
           "Error row 1!! [Receive PDO] COB-ID must be between 0x000 and 0x7FF"},
          {r, t.with("COB-ID", "0x800"),
           "Error row 1!! [Transmit PDO] COB-ID must be between 0x000 and 0x7FF"},
          {r, t.with("Dimension", "0"), "Error row 1!! [Transmit PDO] Dimension must be between 1 and 8"},
          {r, t.with("Address_B2", "1500"),
           "Error row 1!! [Transmit PDO] Address Byte2 must be between 0 and 1499"},
          {r, t.with("Send_Time", "100000001"),
           "Error row 1!! [Transmit PDO] Send Time must be between 0 and 100000000"},
          {r, t.with("On_Change", "junk"), ""},
      });
}

TEST_F(PdoPage, RulesEndAtTheFirstEmptyCobId) {
  setRow(page.sga, 1, receive());
  // A COB-ID of blanks ends the list, so neither the address 5000 here nor the identifier 0x800 in
  // the next row is reported as an error. OK asks about the rows left behind instead.
  setRow(page.sga, 2, receive(QStringLiteral(" ")).with("Address_B1", "5000"));
  setRow(page.sga, 3, receive(QStringLiteral("0x800")));
  messages.answer(MsgAnswer::Yes);  // save without the rows after the end
  EXPECT_FALSE(pressOk(page, messages).isEmpty()) << "asked about the rows after the end";
  // Reloads the grids from the file. Row 1 proves that the save took place, although the transmit
  // grid was empty; row 3 was not written.
  show();
  EXPECT_EQ(cell(page.sga, "COB-ID", 1), QStringLiteral("0x181"));
  EXPECT_EQ(cell(page.sga, "COB-ID", 3), QString()) << "gone from the file";
}

// The receive row keeps its leading blank and the free text in Address_B4, which lies beyond its
// dimension of 3. The transmit rows mix the decimal 513, equal to 0x201, with the hexadecimal
// 0x202, and each must keep its spelling.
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
  // Reading the second transmit row shows that the rows of a group load in file order and into the
  // grid of their own tab.
  EXPECT_EQ(cell(page.sgb, "On_Change", 2), QStringLiteral("Y"));
  EXPECT_EQ(pressOk(page, messages), QString());
  // The local variable hides the fixture's function of the same name, so this-> is needed to read
  // the saved file.
  EXPECT_EQ(this->file(), file);
}

TEST_F(PdoPage, AFileWithoutAGroupIsReportedAndThePageCloses) {
  // The XML is well formed and its empty Receive_PDO group is no fault; the absent Transmit_PDO
  // group is. Loading has to tell an empty group from a missing one, since only the latter stops
  // the page.
  writeFile("<PDO_CANopen><Receive_PDO/></PDO_CANopen>");
  messages.clear();
  // Called directly because loading must fail: the message is compared by its ending, which names
  // the missing element, and the page closes with Cancel.
  page.FormShow();
  EXPECT_TRUE(messages.onlyText().endsWith(QStringLiteral("The element \"Transmit_PDO\" is missing.")))
      << messages.onlyText().toStdString();
  EXPECT_EQ(page.modalResult(), platform::ModalResult::Cancel);
}

TEST_F(PdoPage, ARowCopiedOnOneTabIsNotPastedOnTheOther) {
  setRow(page.sga, 1, receive());
  // A row copied from sga does not count as valid for sgb, whose columns differ. The paste is
  // refused with the message for an invalid copy and the target row stays empty.
  EXPECT_EQ(pasteOnTheOtherTab(page, messages, page.sga, page.TS_Transmit_PDO, page.sgb),
            QStringLiteral("Error!!! Copy a valid row before Paste it"));
  EXPECT_EQ(cell(page.sgb, "COB-ID", 1), QString());

  // Fills the last two rows and deletes the last one. No row lies below it to move up, so row 30
  // must end up blank and row 29 must keep its PDO.
  setRow(page.sgb, 29, transmit());
  setRow(page.sgb, 30, transmit(QStringLiteral("0x230")));
  page.sgb->setCurrentCell(2, 30);
  // The answer is set first, because the deletion asks before it touches the grid.
  messages.answer(MsgAnswer::Yes);
  page.Btn_DelRow_Click();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Are you sure to delete the Row number 30"));
  EXPECT_EQ(cell(page.sgb, "COB-ID", 30), QString());
  EXPECT_EQ(cell(page.sgb, "COB-ID", 29), QStringLiteral("0x201"));
}

TEST_F(PdoPage, ScreenshotAtThePageSize) {
  setRow(page.sga, 1, receive());
  setRow(page.sga, 2, receive(QStringLiteral("0x182")));
  // The picture must have the size the page is expected to have when shown, 798 by 337.
  EXPECT_EQ(savePageScreenshot(page, QStringLiteral("PdoPage.png")).size(), QSize(798, 337));
}
