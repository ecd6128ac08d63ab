/*
 * Drives the SDO server page, whose two grids list the objects that can be read (sga) and written
 * (sgb). Rows are typed by column name or loaded from a file, OK runs the checks and saves, and
 * the tests compare the message, the reloaded cells or the file's bytes. Both grids have the same
 * columns, so one row builder serves both. Tests that lead to a question queue the reply first,
 * because the page asks while the click is being handled.
 */
#include <gtest/gtest.h>

#include <QTabWidget>

#include "CanPageTesting.h"
#include "SDO_File.h"
#include "UComon.h"
#include "USet_SDO_Server_Access.h"

using platform::MsgAnswer;

namespace {
using SdoServerPage =
    CanPageTest<TFSet_SDO_Server_Access, &TFSet_SDO_Server_Access::sga, &File_SDO_Server_CANopen>;

// An object that passes the checks on either grid. Its default index is the lowest one allowed,
// 0x2000, and Address_B4 is the highest position, 1499. NByte 4 brings the four addresses into the
// checks.
NamedCells object(const QString& index = QStringLiteral("0x2000")) {
  return {{"Index", index},    {"SubIndex", "1"},   {"NByte", "4"},         {"Address_B1", "0"},
          {"Address_B2", "1"}, {"Address_B3", "2"}, {"Address_B4", "1499"}, {"Mnemonic", "Counter"}};
}
}  // namespace

TEST_F(SdoServerPage, ShowingGivesTwoTabsOf500EmptyRowsBothWithHints) {
  EXPECT_EQ(page.size(), QSize(749, 337));
  EXPECT_EQ(page.pageControl->currentWidget(), page.TS_SDO_Read);
  EXPECT_EQ(page.pageControl->tabText(0), QStringLiteral("SDO in Read"));
  EXPECT_EQ(page.pageControl->tabText(1), QStringLiteral("SDO in Write"));
  // The braced list holds copies of page.sga and page.sgb, so a copy has to refer to the same grid
  // as the original for these checks to be about the page.
  for (const SheetGrid& grid : {page.sga, page.sgb}) {
    EXPECT_EQ(grid->columnCount(), 9);
    // 500 rows for objects and the title row 0. The nine columns are the row number and the eight
    // attributes.
    EXPECT_EQ(grid->rowCount(), 501);
    EXPECT_EQ(grid->cell(0, 500), QStringLiteral("500"));
    EXPECT_EQ(cell(grid, "Mnemonic", 0), QStringLiteral("Mnemonic"));
    // Tests just that the three handlers are set on both grids, not what they do.
    EXPECT_TRUE(grid->onKeyPress && grid->onClickCell && grid->onDblClickCell);
  }
  EXPECT_EQ(page.sga->headerHint(page.sga.sheet().column("Address_B1")),
            QStringLiteral("Insert the position of array where read the byte 1 of "
                           "CANopen SDO Request"));
  EXPECT_EQ(page.sgb->headerHint(page.sgb.sheet().column("Address_B1")),
            QStringLiteral("Insert the position of array where write the byte 1 of "
                           "CANopen SDO Request"));
  EXPECT_EQ(page.PROFINET_NByte_IN, 1500);
  EXPECT_EQ(page.PROFINET_NByte_OUT, 1500);
  EXPECT_EQ(page.windowTitle(), QStringLiteral("Set SDO Server Access"));
}

TEST_F(SdoServerPage, ChecksInTheirOrderOnBothGrids) {
  const NamedCells o = object();
  // Each case holds the read row, the write row and the expected text. The index range is closed
  // at both ends: 0x5FFF and its decimal form 24575 pass, while 0x1FFF and 0x6000 fail. When both
  // grids hold index 0x6000 the text names SDO in Read, so that grid is checked first. The
  // sub-index may be written as $FF, which is 255, but 256 is refused. Address_B2 may hold free
  // text with NByte 1 and must be a position with NByte 2.
  checkPairCases(*this, page.sga, page.sgb,
                 {
                     {o, o, ""},  // the same index and sub-index read and written
                     {o.with("Index", "0x1FFF"), o,
                      "Error row 1!! [SDO in Read] Index must be between 0x2000 and 0x5FFF"},
                     {o.with("Index", "0x5FFF"), o.with("Index", "24575"), ""},
                     {o.with("Index", "0x6000"), o,
                      "Error row 1!! [SDO in Read] Index must be between 0x2000 and 0x5FFF"},
                     {o.with("SubIndex", "256"), o,
                      "Error row 1!! [SDO in Read] SubIndex must be between 0x00 and 0xFF"},
                     {o.with("SubIndex", "0"), o.with("SubIndex", "$FF"), ""},
                     {o.with("NByte", "3"), o, "Error row 1!! [SDO in Read] N Byte must be 1 or 2 or 4"},
                     {o.with("Address_B1", "1500"), o,
                      "Error row 1!! [SDO in Read] Address Byte1 must be between 0 and 1499"},
                     {o.with("Address_B4", "x"), o,
                      "Error row 1!! [SDO in Read] Address Byte4 must be between 0 and 1499"},
                     // the addresses past N Byte are not checked
                     {o.with("NByte", "1").with("Address_B2", "any"), o, ""},
                     {o.with("NByte", "2").with("Address_B2", "any"), o,
                      "Error row 1!! [SDO in Read] Address Byte2 must be between 0 and 1499"},
                     {o.with("Index", "0x6000"), o.with("Index", "0x6000"),
                      "Error row 1!! [SDO in Read] Index must be between 0x2000 and 0x5FFF"},
                     {o, o.with("Index", "0x1FFF"),
                      "Error row 1!! [SDO in Write] Index must be between 0x2000 and 0x5FFF"},
                     {o, o.with("SubIndex", "256"),
                      "Error row 1!! [SDO in Write] SubIndex must be between 0x00 and 0xFF"},
                     {o, o.with("NByte", "3"), "Error row 1!! [SDO in Write] N Byte must be 1 or 2 or 4"},
                     {o, o.with("Address_B3", "1500"),
                      "Error row 1!! [SDO in Write] Address Byte3 must be between 0 and 1499"},
                 });
}

TEST_F(SdoServerPage, ObjectsEndAtTheFirstEmptyIndex) {
  setRow(page.sgb, 1, object());
  setRow(page.sgb, 2, object(QStringLiteral("0x2001")));
  // A tab character counts as an empty index and ends the list. NByte 3 in this row and index
  // 0x6000 in the next would each give an error if they were still checked.
  setRow(page.sgb, 3, object(QStringLiteral("\t")).with("NByte", "3"));
  setRow(page.sgb, 4, object(QStringLiteral("0x6000")));
  messages.answer(MsgAnswer::Yes);  // save without the rows after the end
  EXPECT_FALSE(pressOk(page, messages).isEmpty()) << "asked about the rows after the end";
  // The reload proves the effect of the answer on the file: row 2 is kept, and what was typed in
  // row 4 is not there any more.
  show();
  EXPECT_EQ(cell(page.sgb, "Index", 2), QStringLiteral("0x2001"));
  EXPECT_EQ(cell(page.sgb, "Index", 4), QString()) << "gone from the file";
}

TEST_F(SdoServerPage, TheFileComesBackByteForByte) {
  // The three indexes are written in three ways, with 0x and a leading blank, with $ and in
  // decimal. They must come back as text and not as numbers written anew. Address_B2 of the first
  // row can hold escaped characters because NByte 1 leaves it unchecked.
  const QByteArray file =
      "<SDO_Server_CANopen>\n"
      "  <SDO_Read>\n"
      "    <row Index=\" 0x2000\" SubIndex=\"3\" NByte=\"1\" Address_B1=\"0\" Address_B2=\"a &amp; "
      "&lt;b&gt;\" "
      "Address_B3=\"\" Address_B4=\"\" Mnemonic=\" in &quot;1&quot; \"/>\n"
      "  </SDO_Read>\n"
      "  <SDO_Write>\n"
      "    <row Index=\"$2000\" SubIndex=\"3\" NByte=\"2\" Address_B1=\"7\" Address_B2=\"8\" Address_B3=\"\" "
      "Address_B4=\"\" Mnemonic=\"\"/>\n"
      "    <row Index=\"24575\" SubIndex=\"0\" NByte=\"4\" Address_B1=\"1\" Address_B2=\"2\" "
      "Address_B3=\"3\" "
      "Address_B4=\"4\" Mnemonic=\"out\"/>\n"
      "  </SDO_Write>\n"
      "</SDO_Server_CANopen>\n"
      "<!--SW_VERSION = 1.000-->";
  writeFile(file);
  show();
  EXPECT_EQ(cell(page.sgb, "Index", 2), QStringLiteral("24575"));
  EXPECT_EQ(pressOk(page, messages), QString());
  // The fixture's file() is hidden by the local variable of the same name, hence this->.
  EXPECT_EQ(this->file(), file);
}

TEST_F(SdoServerPage, ARowCopiedOnOneTabIsNotPastedOnTheOther) {
  setRow(page.sga, 1, object());
  // Both grids have the same columns here, so a paste would fit. It is refused all the same, and
  // the write row stays empty.
  EXPECT_EQ(pasteOnTheOtherTab(page, messages, page.sga, page.TS_SDO_Write, page.sgb),
            QStringLiteral("Error!!! Copy a valid row before Paste it"));
  EXPECT_EQ(cell(page.sgb, "Index", 1), QString());

  // Uses the last two rows of the grid to try the deletion at its lower edge, where there is no
  // row below 500 to move up.
  setRow(page.sgb, 499, object());
  setRow(page.sgb, 500, object(QStringLiteral("0x5FFF")));
  // Column 2, row 499: the row is the second argument, and it is the one the question must name.
  page.sgb->setCurrentCell(2, 499);
  messages.answer(MsgAnswer::Yes);
  page.Btn_DelRow_Click();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Are you sure to delete the Row number 499"));
  EXPECT_EQ(cell(page.sgb, "Index", 499), QStringLiteral("0x5FFF"));
  // Row 500 has moved to 499, and the last row must be left empty instead of keeping a second
  // copy.
  EXPECT_EQ(cell(page.sgb, "Index", 500), QString());
}

TEST_F(SdoServerPage, ScreenshotAtThePageSize) {
  setRow(page.sga, 1, object());
  setRow(page.sga, 2, object(QStringLiteral("0x2001")));
  EXPECT_EQ(savePageScreenshot(page, QStringLiteral("SdoServerPage.png")).size(), QSize(749, 337));
}
