/*
 * Exercises the grid from three sides: the cell calls by column and row, the item model the view
 * reads, and mouse and key events that toggle boxes or work in editors. Row 0 is the header and
 * column 0 holds the row numbers, so ordinary cells start at (1, 1). A typical edit test sets the
 * column's editor kind, calls edit, finds the editor widget among the grid's children, feeds it
 * input and reads the cell back. Since editors may commit and be deleted through posted events,
 * several tests process those events before they look again.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <limits>
#include <vector>

#include "ColumnGrid.h"

using platform::CellEditor;
using platform::ColumnGrid;

namespace {
// A grid of 4 columns and 5 rows (header and 4 rule rows), shown offscreen.
struct SmallGrid : ::testing::Test {
  ColumnGrid grid;
  // The grid is shown so that the view lays out its sections; cellRect and the mouse positions
  // taken from it depend on that layout.
  void SetUp() override {
    grid.resize(400, 200);
    grid.setColumnCount(4);
    grid.setRowCount(5);
    grid.show();
  }
  // The tests name cells column first, as the grid does, while the Qt model takes the row first;
  // the swap is made here.
  QModelIndex index(int column, int row) const { return grid.model()->index(row, column); }
  QRect cellRect(int column, int row) const { return grid.visualRect(index(column, row)); }
};

QStringList numbers(int count) {
  QStringList items;
  for (int i = 0; i < count; ++i) items << QString::number(i);
  return items;
}
}  // namespace

TEST_F(SmallGrid, CellsAreAddressedByColumnAndRowWithTheHeaderInRowZero) {
  grid.setCell(2, 0, QStringLiteral("Port"));
  grid.setCell(2, 3, QStringLiteral("502"));
  EXPECT_EQ(grid.cell(2, 3), QStringLiteral("502"));
  EXPECT_EQ(grid.model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Port"));
  EXPECT_EQ(grid.model()->data(index(2, 3)).toString(), QStringLiteral("502"));
  EXPECT_TRUE(grid.isRowHidden(0));  // the header view shows row 0
}

TEST_F(SmallGrid, OutsideTheGridReadsEmptyAndWritesNothing) {
  // The grid has columns 0 to 3 and rows 0 to 4, so column 4 and row 5 are the first ones past
  // each edge, and -1 lies before the first.
  grid.setCell(4, 1, QStringLiteral("x"));
  grid.setCell(1, 5, QStringLiteral("x"));
  grid.setCell(-1, 1, QStringLiteral("x"));
  EXPECT_TRUE(grid.cell(4, 1).isEmpty());
  EXPECT_TRUE(grid.cell(1, 5).isEmpty());
  EXPECT_TRUE(grid.cell(1, -1).isEmpty());
}

TEST_F(SmallGrid, ResizingKeepsTheCellsThatStillFit) {
  grid.setCell(3, 4, QStringLiteral("last"));
  grid.setCell(1, 2, QStringLiteral("kept"));
  grid.setColumnCount(6);
  grid.setRowCount(8);
  EXPECT_EQ(grid.cell(3, 4), QStringLiteral("last"));
  EXPECT_EQ(grid.cell(1, 2), QStringLiteral("kept"));
  EXPECT_TRUE(grid.cell(5, 7).isEmpty());
  // Shrinking to 2 by 3 leaves (1, 2) as the last cell and cuts off (3, 4); growing back to 4 by 5
  // must then find that place empty.
  grid.setColumnCount(2);
  grid.setRowCount(3);
  EXPECT_EQ(grid.cell(1, 2), QStringLiteral("kept"));
  EXPECT_TRUE(grid.cell(3, 4).isEmpty());
  grid.setColumnCount(4);
  grid.setRowCount(5);
  EXPECT_TRUE(grid.cell(3, 4).isEmpty()) << "cells of a smaller size do not come back";
}

// Rows below the last one written hold no storage; they read empty and take text at any time.
TEST_F(SmallGrid, RowsBelowTheLastWrittenReadEmptyAndTakeText) {
  grid.setRowCount(1000);
  EXPECT_TRUE(grid.cell(3, 999).isEmpty());
  EXPECT_FALSE(grid.isCellChecked(3, 999));
  grid.setCell(3, 999, QStringLiteral("far"));
  grid.setCellCheckBox(2, 500, true);
  grid.setCellChecked(2, 500, true);
  grid.setColumnCount(6);
  EXPECT_EQ(grid.cell(3, 999), QStringLiteral("far"));
  EXPECT_TRUE(grid.isCellChecked(2, 500));
  EXPECT_TRUE(grid.cell(5, 999).isEmpty());
  // Row 999 is cut off by the 600 rows, row 500 is not, so just the tick survives the way down and
  // up.
  grid.setRowCount(600);
  grid.setRowCount(1000);
  EXPECT_TRUE(grid.cell(3, 999).isEmpty()) << "a removed row comes back empty";
  EXPECT_TRUE(grid.isCellChecked(2, 500));
}

TEST_F(SmallGrid, HiddenColumnsKeepTheirCells) {
  grid.setCell(2, 1, QStringLiteral("hidden value"));
  grid.setColumnHidden(2, true);
  grid.setCell(2, 2, QStringLiteral("set while hidden"));
  EXPECT_EQ(grid.cell(2, 1), QStringLiteral("hidden value"));
  EXPECT_EQ(grid.cell(2, 2), QStringLiteral("set while hidden"));
  grid.setColumnHidden(2, false);
  EXPECT_EQ(grid.model()->data(index(2, 1)).toString(), QStringLiteral("hidden value"));
}

TEST_F(SmallGrid, NumberColumnIsFixedAndOtherColumnsStartAsPlainText) {
  EXPECT_EQ(grid.columnEditor(0), CellEditor::Fixed);
  EXPECT_EQ(grid.columnEditor(1), CellEditor::Plain);
  EXPECT_FALSE(grid.model()->flags(index(0, 1)) & Qt::ItemIsEditable);
  EXPECT_TRUE(grid.model()->flags(index(1, 1)) & Qt::ItemIsEditable);
}

TEST_F(SmallGrid, DataCheckBoxTogglesItsCellTextBetweenYAndN) {
  grid.setColumnEditor(1, CellEditor::CheckYN);
  ASSERT_TRUE(grid.cell(1, 2).isEmpty());
  EXPECT_FALSE(grid.model()->flags(index(1, 2)) & Qt::ItemIsEditable);
  // An empty text counts as unticked, so the first click gives Y and the second N.
  const QPoint box = cellRect(1, 2).center();
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, box);
  EXPECT_EQ(grid.cell(1, 2), QStringLiteral("Y"));
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, box);
  EXPECT_EQ(grid.cell(1, 2), QStringLiteral("N"));
  grid.setCurrentCell(1, 3);
  grid.setCell(1, 3, QStringLiteral("Y"));
  QTest::keyClick(&grid, Qt::Key_Space);
  EXPECT_EQ(grid.cell(1, 3), QStringLiteral("N"));
  EXPECT_FALSE(grid.model()->data(index(1, 3)).isValid()) << "the box is drawn, not the text";
}

TEST_F(SmallGrid, DropDownColumnsShareOneItemListAndMakeNoEditorUntilEdited) {
  grid.setColumnEditor(2, CellEditor::ComboList);
  grid.setColumnItems(2, numbers(1500));
  EXPECT_TRUE(grid.findChildren<QComboBox*>().isEmpty());

  grid.setCell(2, 1, QStringLiteral("1499"));
  grid.edit(index(2, 1));
  auto* first = grid.findChild<QComboBox*>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->count(), 1500);
  EXPECT_EQ(first->currentText(), QStringLiteral("1499"));
  QAbstractItemModel* shared = first->model();
  QTest::keyClick(first, Qt::Key_Escape);
  // Closing an editor schedules its deletion, and the deferred deletes are delivered here by hand,
  // since no event loop runs in between that would do it.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(grid.findChildren<QComboBox*>().isEmpty()) << "the editor goes with the edit";
  grid.setCurrentCell(2, 3);
  grid.edit(index(2, 3));
  auto* second = grid.findChild<QComboBox*>();
  ASSERT_NE(second, nullptr);
  // The same model pointer in both editors proves that the 1500 items are not copied for each
  // edit.
  EXPECT_EQ(second->model(), shared);
}

TEST_F(SmallGrid, DropDownListKeepsATextThatIsNotAnItemUntilAnItemIsPicked) {
  grid.setColumnEditor(2, CellEditor::ComboList);
  grid.setColumnItems(2, {QStringLiteral("Coil Status"), QStringLiteral("Holding Register")});
  int pickedRow = -1, pickedItem = -1;
  grid.onComboChange = [&](int column, int row, int item) {
    EXPECT_EQ(column, 2);
    pickedRow = row;
    pickedItem = item;
  };
  // The text differs from the second item in case alone. Opening the list and leaving it must not
  // swap in the item's spelling, nor clear the cell.
  grid.setCell(2, 1, QStringLiteral("holding register"));
  grid.setCurrentCell(2, 1);
  grid.edit(index(2, 1));
  auto* combo = grid.findChild<QComboBox*>();
  ASSERT_NE(combo, nullptr);
  QTest::keyClick(combo, Qt::Key_Tab);  // leave the cell without picking
  QCoreApplication::processEvents();
  EXPECT_EQ(grid.cell(2, 1), QStringLiteral("holding register"));

  grid.setCurrentCell(2, 2);
  grid.edit(index(2, 2));
  // The first editor may still be a child waiting for its deletion, so the newest one is taken
  // from the end of the list.
  combo = grid.findChildren<QComboBox*>().back();
  combo->setCurrentIndex(1);
  // Setting the index in code does not emit activated, which Qt keeps for a user's choice, so the
  // signal is emitted by hand to stand for the pick.
  Q_EMIT combo->activated(1);
  EXPECT_EQ(grid.cell(2, 2), QStringLiteral("Holding Register"));
  EXPECT_EQ(pickedRow, 2);
  EXPECT_EQ(pickedItem, 1);
}

TEST_F(SmallGrid, EditableDropDownAcceptsAnyText) {
  grid.setColumnEditor(3, CellEditor::ComboEdit);
  grid.setColumnItems(3, {QStringLiteral("a"), QStringLiteral("b")});
  grid.setCurrentCell(3, 1);
  grid.edit(index(3, 1));
  auto* combo = grid.findChild<QComboBox*>();
  ASSERT_NE(combo, nullptr);
  ASSERT_TRUE(combo->isEditable());
  combo->setEditText(QStringLiteral("typed"));
  grid.itemDelegate()->setModelData(combo, grid.model(), index(3, 1));
  EXPECT_EQ(grid.cell(3, 1), QStringLiteral("typed"));
}

TEST_F(SmallGrid, CellCheckBoxesAndReadOnlyCells) {
  grid.setCellCheckBox(1, 1, true);
  grid.setCellChecked(1, 1, true);
  EXPECT_EQ(grid.model()->data(index(1, 1), Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
  // A cell without a box gives no check state at all, which differs from Unchecked: a valid value
  // would make the view draw a box.
  EXPECT_FALSE(grid.model()->data(index(1, 2), Qt::CheckStateRole).isValid());
  EXPECT_TRUE(grid.model()->setData(index(1, 1), Qt::Unchecked, Qt::CheckStateRole));
  EXPECT_FALSE(grid.isCellChecked(1, 1));

  grid.setCellReadOnly(1, 1, true);
  grid.setCellReadOnly(2, 1, true);
  // Edits by the user arrive through the model's setData, and that is where read-only is enforced;
  // it returns false and changes nothing.
  EXPECT_FALSE(grid.model()->setData(index(1, 1), Qt::Checked, Qt::CheckStateRole));
  EXPECT_FALSE(grid.model()->setData(index(2, 1), QStringLiteral("typed"), Qt::EditRole));
  EXPECT_FALSE(grid.isCellChecked(1, 1));
  EXPECT_TRUE(grid.cell(2, 1).isEmpty());
  EXPECT_FALSE(grid.model()->flags(index(2, 1)) & Qt::ItemIsEditable);
  // The program itself still writes read-only cells.
  grid.setCell(2, 1, QStringLiteral("from code"));
  EXPECT_EQ(grid.cell(2, 1), QStringLiteral("from code"));
}

TEST_F(SmallGrid, ReadOnlyColumnCoversEveryRowAndOutranksItsCells) {
  grid.setColumnReadOnly(2, true);
  grid.setRowCount(8);  // rows added later are read-only too
  grid.setCellReadOnly(2, 1, false);
  // Row 1 has its own lock explicitly cleared and row 7 did not exist when the column was locked;
  // both must follow the column.
  for (int r : {1, 7}) {
    EXPECT_TRUE(grid.isCellReadOnly(2, r));
    EXPECT_FALSE(grid.model()->setData(index(2, r), QStringLiteral("typed"), Qt::EditRole));
    EXPECT_FALSE(grid.model()->flags(index(2, r)) & Qt::ItemIsEditable);
  }
  EXPECT_FALSE(grid.isCellReadOnly(1, 7));
  grid.setColumnReadOnly(2, false);
  EXPECT_TRUE(grid.model()->setData(index(2, 7), QStringLiteral("typed"), Qt::EditRole));
  EXPECT_EQ(grid.cell(2, 7), QStringLiteral("typed"));
}

TEST_F(SmallGrid, AColumnShowsThePagesOwnTextsReadOnly) {
  std::vector<QString> names = {QStringLiteral("alpha"), QStringLiteral("beta")};
  grid.setCell(2, 0, QStringLiteral("Name"));
  grid.setCell(2, 1, QStringLiteral("the grid's own"));
  // The callback is given grid rows, so row 1 reads names[0], and it relies on not being asked for
  // row 0. Rows past the list get an empty text. It captures names by reference, so later changes
  // to the list are seen on the next read.
  grid.setColumnTexts(2, [&](int row) { return row <= int(names.size()) ? names[row - 1] : QString(); });
  EXPECT_EQ(grid.cell(2, 0), QStringLiteral("Name")) << "the header keeps its cell";
  EXPECT_EQ(grid.cell(2, 1), QStringLiteral("alpha"));
  EXPECT_EQ(grid.model()->data(index(2, 2), Qt::DisplayRole).toString(), QStringLiteral("beta"));
  EXPECT_TRUE(grid.cell(2, 3).isEmpty()) << "beyond the list";
  EXPECT_TRUE(grid.cell(2, 9).isEmpty()) << "outside the grid";

  grid.setCell(2, 1, QStringLiteral("from code"));
  EXPECT_TRUE(grid.isCellReadOnly(2, 1));
  EXPECT_FALSE(grid.model()->flags(index(2, 1)) & Qt::ItemIsEditable);
  EXPECT_FALSE(grid.model()->setData(index(2, 1), QStringLiteral("typed"), Qt::EditRole));
  EXPECT_EQ(grid.cell(2, 1), QStringLiteral("alpha")) << "writes are dropped";

  QSignalSpy body(grid.model(), &QAbstractItemModel::dataChanged);
  names[0] = QStringLiteral("gamma");
  // The grid cannot notice a change inside names, so the page has to announce it; the announcement
  // reaches the view as one signal.
  grid.columnTextsChanged();
  EXPECT_EQ(body.count(), 1);
  EXPECT_EQ(grid.cell(2, 1), QStringLiteral("gamma"));

  // An empty function ends the arrangement: the cells are stored by the grid again, start out
  // empty and accept edits.
  grid.setColumnTexts(2, {});
  EXPECT_TRUE(grid.cell(2, 1).isEmpty()) << "neither the page's text nor the old cell";
  EXPECT_TRUE(grid.model()->setData(index(2, 1), QStringLiteral("typed"), Qt::EditRole));
  EXPECT_EQ(grid.cell(2, 1), QStringLiteral("typed"));
}

TEST_F(SmallGrid, NumberCellsShowTheirNumberAndKeepATextThatAlreadyShowsIt) {
  // The argument is the number of row 1, and each later row gets one more: row 4 shows 10 + 3 =
  // 13. The header row is skipped.
  grid.numberRows(10);
  EXPECT_TRUE(grid.cell(0, 0).isEmpty());
  EXPECT_EQ(grid.cell(0, 1), QStringLiteral("10"));
  EXPECT_EQ(grid.cell(0, 4), QStringLiteral("13"));

  // 4294967296 is 2^32, one more than 32 unsigned bits hold, and the minimum has no positive
  // counterpart in 64 bits, so a conversion that cuts to 32 bits or negates first would give a
  // wrong text.
  const std::pair<qint64, const char*> cases[] = {
      {0, "0"},
      {7, "7"},
      {-1, "-1"},
      {4294967296, "4294967296"},
      {std::numeric_limits<qint64>::min(), "-9223372036854775808"},
  };
  for (const auto& [number, text] : cases) {
    grid.setCell(2, 1, QStringLiteral("0") + QString::fromLatin1(text));  // a leading zero is no match
    grid.setCellNumber(2, 1, number);
    EXPECT_EQ(grid.cell(2, 1), QString::fromLatin1(text));
    // Holding this copy keeps the text's buffer alive. QString shares its data, so equal pointers
    // below mean the cell still has the very same buffer, and a new one could not happen to get
    // its address.
    const QString shown = grid.cell(2, 1);
    grid.setCellNumber(2, 1, number);
    EXPECT_EQ(grid.cell(2, 1).constData(), shown.constData()) << text;  // kept, not made again
  }
  grid.setCellNumber(9, 1, 5);  // outside the grid: dropped
  EXPECT_TRUE(grid.cell(9, 1).isEmpty());
}

TEST_F(SmallGrid, HeaderHintIsTheToolTipOfItsHeaderCell) {
  grid.setHeaderHint(3, QStringLiteral("Insert a description"));
  EXPECT_EQ(grid.model()->headerData(3, Qt::Horizontal, Qt::ToolTipRole).toString(),
            QStringLiteral("Insert a description"));
  EXPECT_FALSE(grid.model()->headerData(2, Qt::Horizontal, Qt::ToolTipRole).isValid());
}

TEST_F(SmallGrid, BulkUpdateReachesTheViewAsOneChange) {
  QSignalSpy body(grid.model(), &QAbstractItemModel::dataChanged);
  QSignalSpy header(grid.model(), &QAbstractItemModel::headerDataChanged);
  {
    // The inner scope ends the bulk update before the counts are read. Its 20 writes, 4 to the
    // header and 16 below, come out as one signal of each kind; the single write afterwards
    // signals at once again.
    ColumnGrid::BulkUpdate bulk(grid);
    for (int r = 0; r < grid.rowCount(); ++r)
      for (int c = 0; c < grid.columnCount(); ++c) grid.setCell(c, r, QStringLiteral("x"));
  }
  EXPECT_EQ(body.count(), 1);
  EXPECT_EQ(header.count(), 1);
  grid.setCell(1, 1, QStringLiteral("one"));
  EXPECT_EQ(body.count(), 2);
}

TEST_F(SmallGrid, CurrentCellStartsAtTheFirstRuleCell) {
  EXPECT_EQ(grid.currentColumn(), 1);
  EXPECT_EQ(grid.currentRow(), 1);
  grid.setCurrentCell(3, 4);
  EXPECT_EQ(grid.currentColumn(), 3);
  EXPECT_EQ(grid.currentRow(), 4);
}

TEST_F(SmallGrid, RowsMadeAgainFromTheHeaderPutTheCurrentCellInRowOne) {
  grid.setCurrentCell(2, 3);
  grid.setRowCount(1);  // a list shown again: no row of the earlier one stays
  // With one row left, the header, the current cell has no rule row to be in. When rows return it
  // goes to row 1 instead of its old row 3, but column 2 is kept.
  grid.setRowCount(5);
  EXPECT_EQ(grid.currentRow(), 1);
  EXPECT_EQ(grid.currentColumn(), 2);
}

TEST_F(SmallGrid, KeyHandlerSeesTypedKeysAndCanConsumeThem) {
  QString seen;
  // The key is passed by reference: a handler that sets it to a null QChar consumes it. Return is
  // swallowed here, while A is left unchanged to take its usual course.
  grid.onKeyPress = [&](QChar& key) {
    seen += key;
    if (key == u'\r') key = QChar();
  };
  QTest::keyClick(&grid, Qt::Key_Return);
  QTest::keyClick(&grid, Qt::Key_A);
  EXPECT_EQ(seen, QStringLiteral("\ra"));
}

TEST_F(SmallGrid, EventsGiveGridColumnAndRow) {
  std::vector<std::pair<int, int>> clicks, doubles;
  grid.onClickCell = [&](int c, int r) { clicks.emplace_back(c, r); };
  grid.onDblClickCell = [&](int c, int r) { doubles.emplace_back(c, r); };
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellRect(0, 2).center());
  QHeaderView* header = grid.horizontalHeader();
  // The middle of the header cell in the header viewport's own coordinates, where
  // sectionViewportPosition gives the left edge after scrolling. A double click there is reported
  // as row 0.
  const QPoint headerCell(header->sectionViewportPosition(2) + header->sectionSize(2) / 2,
                          header->height() / 2);
  QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, headerCell);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0], std::make_pair(0, 2));
  ASSERT_FALSE(doubles.empty());
  EXPECT_EQ(doubles.back(), std::make_pair(2, 0));
}

TEST_F(SmallGrid, AutoSizeFitsTheWidestTextOfTheColumn) {
  grid.setColumnWidth(3, 20);
  grid.setCell(3, 4, QStringLiteral("a rather long description of the rule"));
  // The column starts at 20 pixels and has to grow for the cell's text. The second call has to
  // shrink it again, and then the header, measured in its own font, is the widest text.
  grid.autoSizeColumn(3);
  const int wide = grid.columnWidth(3);
  EXPECT_GE(wide, grid.fontMetrics().horizontalAdvance(grid.cell(3, 4)));
  grid.setCell(3, 4, QStringLiteral("x"));
  grid.setCell(3, 0, QStringLiteral("A long header text here"));
  grid.autoSizeColumn(3);
  EXPECT_LT(grid.columnWidth(3), wide);
  EXPECT_GE(grid.columnWidth(3), grid.horizontalHeader()->fontMetrics().horizontalAdvance(grid.cell(3, 0)));
}

// A header keeps its column's width and is read whole: what does not fit wraps at its blanks (a
// single word too wide for the column breaks inside), and the header row grows for every column.
TEST_F(SmallGrid, AHeaderWiderThanItsColumnWrapsAndTheHeaderRowGrowsForTheWholeGrid) {
  QHeaderView* header = grid.horizontalHeader();
  grid.setCell(2, 0, QStringLiteral("Port"));
  QCoreApplication::processEvents();
  const int oneLine = header->height();
  const QFontMetrics metrics = header->fontMetrics();
  const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
  // A word that fits its column but not the room the style's margins leave it.
  const int onChange = metrics.horizontalAdvance(QStringLiteral("OnChange")) + margins / 2;
  const struct {
    const char* text;
    int width;
    Qt::TextFlag wrap;
    bool grows;
  } cases[] = {
      {"Port", 60, Qt::TextWordWrap, false},
      {"Conn. Point T > O", 60, Qt::TextWordWrap, true},
      {"Commandable", 50, Qt::TextWrapAnywhere, true},
      {"OnChange", onChange, Qt::TextWordWrap, false},  // whole, across the whole column
      {"Port", 60, Qt::TextWordWrap, false},            // shorter again, as after a language switch
  };
  for (const auto& c : cases) {
    const QString text = QString::fromLatin1(c.text);
    grid.setColumnWidth(2, c.width);
    grid.setCell(2, 0, text);
    QCoreApplication::processEvents();
    const int flags = grid.model()->headerData(2, Qt::Horizontal, Qt::TextAlignmentRole).toInt();
    EXPECT_TRUE(flags & c.wrap) << c.text;
    EXPECT_EQ(grid.columnWidth(2), c.width) << c.text;
    EXPECT_EQ(header->height() > oneLine, c.grows) << c.text;
    const QRect room = grid.headerTextRoom(2);
    EXPECT_GE(room.width(), c.width - margins) << c.text;
    EXPECT_LE(room.width(), c.width) << c.text;
    // Lays the text out again with the flags the model gives and the width the grid reports; 1000
    // is simply ample height. The result must fit that width, and must fit the header height less
    // its padding, which is what a one-line header has beyond the font height.
    const QRect laidOut = metrics.boundingRect(QRect(0, 0, room.width(), 1000), flags, text);
    EXPECT_LE(laidOut.width(), room.width()) << c.text;
    EXPECT_LE(laidOut.height(), header->height() - (oneLine - metrics.height())) << c.text;
  }
}

TEST_F(SmallGrid, EnterThatClosesAnEditorReachesTheKeyHandler) {
  int enters = 0;
  grid.onKeyPress = [&](QChar& key) {
    if (key == u'\r') ++enters;
  };
  grid.setCurrentCell(1, 2);
  grid.edit(index(1, 2));
  auto* editor = grid.findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, QStringLiteral("1536"));
  QTest::keyClick(editor, Qt::Key_Return);
  // Runs a commit that the Return key may have queued, so the cell is read after the edit has
  // ended.
  QCoreApplication::processEvents();
  EXPECT_EQ(grid.cell(1, 2), QStringLiteral("1536"));
  // The editor gets the key, not the grid, yet the handler must hear of it, and once rather than
  // twice.
  EXPECT_EQ(enters, 1);
}

namespace {
// Sends each character to whatever has the focus at that moment, as a keyboard does.
void typeIntoFocus(const QString& text) {
  for (QChar c : text) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, c.toLatin1());
  }
}
}  // namespace

TEST_F(SmallGrid, TypingAtOnceAfterAClickOnASelectedRowKeepsEveryKey) {
  // The focus lookup gives null while no window of the program is active, so the activation has to
  // be complete before keys are typed.
  QApplication::setActiveWindow(&grid);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
  grid.setCell(2, 3, QStringLiteral("old"));
  grid.setFocus();
  grid.selectRow(3);  // as a click on the row's number cell, or Paste and Insert Row, leave it
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellRect(2, 3).center());
  typeIntoFocus(QStringLiteral("200"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(grid.cell(2, 3), QStringLiteral("200"));
  // The click's delayed edit must not open a second editor on the old value afterwards.
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  EXPECT_TRUE(grid.findChildren<QLineEdit*>().isEmpty());
  EXPECT_EQ(grid.cell(2, 3), QStringLiteral("200"));
}

TEST_F(SmallGrid, AMaskedColumnShowsBulletsAndEditsInAPasswordEdit) {
  grid.setColumnEditor(3, CellEditor::Masked);
  grid.setCell(3, 1, QStringLiteral("s3cret"));
  EXPECT_EQ(grid.model()->data(index(3, 1), Qt::DisplayRole).toString(), QString(6, QChar(0x25CF)));
  // A hint that hands out the plain text, to show that the model withholds it for a masked column.
  grid.cellHint = [&](int column, int row) { return grid.cell(column, row); };
  EXPECT_FALSE(grid.model()->data(index(3, 1), Qt::ToolTipRole).isValid()) << "not even as a cell hint";
  grid.setCurrentCell(3, 1);
  grid.edit(index(3, 1));
  auto* editor = grid.findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->echoMode(), QLineEdit::Password);
  // Moves the cursor behind the text and drops a selection; otherwise the x could replace the
  // whole text instead of being appended.
  editor->end(false);
  QTest::keyClick(editor, Qt::Key_X);
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(grid.cell(3, 1), QStringLiteral("s3cretx"));
}

TEST_F(SmallGrid, AMultiLineColumnKeepsTheNewlinesTyped) {
  grid.setColumnEditor(2, CellEditor::MultiLine);
  grid.setCell(2, 1, QStringLiteral("-----BEGIN\nA"));
  grid.setCurrentCell(2, 1);
  grid.edit(index(2, 1));
  auto* editor = grid.findChild<QPlainTextEdit*>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->toPlainText(), QStringLiteral("-----BEGIN\nA"));
  editor->moveCursor(QTextCursor::End);
  QTest::keyClick(editor, Qt::Key_Return);
  QTest::keyClicks(editor, QStringLiteral("END"));
  EXPECT_NE(grid.findChild<QPlainTextEdit*>(), nullptr) << "Enter is a newline, not the end of the edit";
  grid.setCurrentCell(1, 1);  // leaving the cell commits it
  EXPECT_EQ(grid.cell(2, 1), QStringLiteral("-----BEGIN\nA\nEND"));
}

TEST_F(SmallGrid, ATypingLimitBoundsTypingButKeepsALongerTextWhole) {
  grid.setColumnMaxLength(1, 3);
  grid.setColumnItems(1, {QStringLiteral("a")});
  for (const CellEditor kind : {CellEditor::Plain, CellEditor::ComboEdit}) {
    grid.setColumnEditor(1, kind);
    // With a limit of 3, "abcd" typed into an empty cell stops at "abc". A text of 6 characters
    // that is already there is not cut, but the added "g" is refused. Naming std::tuple for the
    // first entry gives the list its element type.
    for (const auto& [start, typed, expected] : {std::tuple{"", "abcd", "abc"}, {"abcdef", "g", "abcdef"}}) {
      grid.setCell(1, 1, QString::fromLatin1(start));
      grid.setCurrentCell(1, 1);
      grid.edit(index(1, 1));
      auto* editor = grid.findChild<QLineEdit*>();  // an editable drop-down's own edit too
      ASSERT_NE(editor, nullptr);
      editor->end(false);
      QTest::keyClicks(editor, QString::fromLatin1(typed));
      grid.setCurrentCell(2, 1);  // leaving the cell commits it
      QCoreApplication::processEvents();
      // The old editor must really be gone before the next round, or findChild could return it in
      // place of the new one.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      EXPECT_EQ(grid.cell(1, 1), QString::fromLatin1(expected)) << start << " editor " << int(kind);
    }
  }
}

TEST_F(SmallGrid, ACheckBoxClickReachesTheHandlerAndCodeDoesNot) {
  std::vector<std::pair<int, int>> clicks;
  grid.onCheckBoxClick = [&](int column, int row) { clicks.emplace_back(column, row); };
  grid.setColumnEditor(1, CellEditor::Tick);
  grid.setCellCheckBox(1, 2, true);
  grid.setCellChecked(1, 2, true);  // from code: no click
  grid.setColumnEditor(3, CellEditor::CheckYN);
  grid.setCell(3, 1, QStringLiteral("N"));
  EXPECT_TRUE(clicks.empty());

  // Two ways in: Space turns the tick of the current cell off, and a click turns N into Y. Both
  // call the handler, in that order, with column and row.
  grid.setCurrentCell(1, 2);
  QTest::keyClick(&grid, Qt::Key_Space);
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellRect(3, 1).center());
  EXPECT_FALSE(grid.isCellChecked(1, 2));
  EXPECT_EQ(grid.cell(3, 1), QStringLiteral("Y"));
  EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{1, 2}, {3, 1}}));
}

TEST_F(SmallGrid, ACellShowsTheHintThePageGivesForIt) {
  // The hint of a cell in column 2 is the text to its left, so row 3 shows 4 while row 2, with
  // nothing in column 1, has an empty hint.
  grid.cellHint = [&](int column, int row) { return column == 2 ? grid.cell(1, row) : QString(); };
  grid.setCell(1, 3, QStringLiteral("4"));
  EXPECT_EQ(grid.model()->data(index(2, 3), Qt::ToolTipRole).toString(), QStringLiteral("4"));
  EXPECT_FALSE(grid.model()->data(index(2, 2), Qt::ToolTipRole).isValid()) << "an empty hint is none";
  EXPECT_FALSE(grid.model()->data(index(1, 3), Qt::ToolTipRole).isValid());
}

TEST_F(SmallGrid, ACellPaintedInItsColourShowsItsPictureCentredAndBothGoWithTheRow) {
  const QColor lightRed(255, 187, 185);
  grid.setColumnWidth(3, 60);
  grid.setCellColor(1, 2, lightRed);
  QPixmap picture(8, 8);
  picture.fill(Qt::blue);
  grid.setCellPicture(3, 2, picture);
  EXPECT_EQ(grid.model()->data(index(1, 2), Qt::BackgroundRole).value<QColor>(), lightRed);
  EXPECT_FALSE(grid.model()->data(index(2, 2), Qt::BackgroundRole).isValid());

  QCoreApplication::processEvents();
  const QImage shot = grid.viewport()->grab().toImage();
  const QRect colored = cellRect(1, 2);
  EXPECT_EQ(shot.pixelColor(colored.center()), lightRed);
  const QRect pictured = cellRect(3, 2);
  EXPECT_EQ(shot.pixelColor(pictured.center()), QColor(Qt::blue));
  // An 8 pixel picture centred in a cell about 60 pixels wide starts some 26 pixels in, so 2
  // pixels from the left edge must be free of it.
  EXPECT_NE(shot.pixelColor(pictured.left() + 2, pictured.center().y()), QColor(Qt::blue)) << "centred";

  // Two rows are the header and row 1, so row 2 is removed with its colour and picture, and comes
  // back bare.
  grid.setRowCount(2);
  grid.setRowCount(5);
  EXPECT_FALSE(grid.cellColor(1, 2).isValid());
  EXPECT_TRUE(grid.cellPicture(3, 2).isNull());
}

TEST_F(SmallGrid, AColumnGivesItsCellsAColourAndPlacesTheirTextsAndTicks) {
  grid.setColumnWidth(1, 120);
  grid.setColumnEditor(1, CellEditor::Tick);
  grid.setColumnAlignment(1, Qt::AlignCenter);
  grid.setColumnColor(1, QColor(0xFF, 0xD8, 0xA8));
  grid.setColumnAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
  for (int r = 1; r <= 2; ++r) grid.setCellCheckBox(1, r, true);
  EXPECT_EQ(grid.model()->data(index(1, 1), Qt::BackgroundRole).value<QColor>(), QColor(0xFF, 0xD8, 0xA8));
  EXPECT_FALSE(grid.model()->data(index(2, 1), Qt::BackgroundRole).isValid());
  EXPECT_EQ(grid.model()->data(index(2, 1), Qt::TextAlignmentRole).toInt(),
            int(Qt::AlignRight | Qt::AlignVCenter));
  EXPECT_FALSE(grid.model()->data(index(3, 1), Qt::TextAlignmentRole).isValid());

  // The tick stands in the middle of the wide cell, where a click toggles it; the left edge,
  // where the style would put it, is no box.
  std::vector<std::pair<int, int>> clicks;
  grid.onCheckBoxClick = [&](int column, int row) { clicks.emplace_back(column, row); };
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellRect(1, 1).center());
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellRect(1, 2).topLeft() + QPoint(8, 10));
  EXPECT_TRUE(grid.isCellChecked(1, 1));
  EXPECT_FALSE(grid.isCellChecked(1, 2));
  EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{1, 1}}));
  grid.setCellReadOnly(1, 1, true);
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellRect(1, 1).center());
  EXPECT_TRUE(grid.isCellChecked(1, 1)) << "a locked tick stays";
}

TEST_F(SmallGrid, AColumnCanLeaveDoubleClicksToThePage) {
  grid.setColumnDoubleClickEdits(2, false);
  std::vector<std::pair<int, int>> doubles;
  grid.onDblClickCell = [&](int c, int r) { doubles.emplace_back(c, r); };
  const auto doubleClick = [&](int column, int row) {
    const QPoint at = cellRect(column, row).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);  // the press a double click ends
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, at);
  };
  // With editing by double click off, the click is reported to the page and no editor may appear;
  // the clicks also make (2, 1) the current cell, which the key below acts on.
  doubleClick(2, 1);
  EXPECT_EQ(grid.findChild<QLineEdit*>(), nullptr);
  EXPECT_EQ(doubles, (std::vector<std::pair<int, int>>{{2, 1}}));
  QTest::keyClick(&grid, Qt::Key_A);  // typing still edits
  EXPECT_NE(grid.findChild<QLineEdit*>(), nullptr);
  grid.setCurrentCell(3, 1);
  doubleClick(3, 2);
  EXPECT_NE(grid.findChild<QLineEdit*>(), nullptr);
}

TEST_F(SmallGrid, ACellWithItemsOfItsOwnIsEditedWithAListOfThemAlone) {
  grid.setColumnEditor(2, CellEditor::ComboEdit);
  grid.setColumnItems(2, {QStringLiteral("column item")});
  // No value means the cell uses its column's editor, whereas a list replaces the column's items
  // for that cell, here (2, 2).
  grid.cellItems = [](int column, int row) -> std::optional<QStringList> {
    if (column != 2 || row != 2) return std::nullopt;
    return QStringList{QStringLiteral("Off"), QStringLiteral("On")};
  };
  int picked = -1;
  // Packs row and item into one number: item 1 picked in row 2 gives 2 * 10 + 1 = 21.
  grid.onComboChange = [&](int, int row, int item) { picked = row * 10 + item; };
  grid.setCurrentCell(2, 2);
  grid.edit(index(2, 2));
  auto* own = grid.findChild<QComboBox*>();
  ASSERT_NE(own, nullptr);
  EXPECT_FALSE(own->isEditable()) << "only the cell's items";
  EXPECT_EQ(own->count(), 2);
  own->setCurrentIndex(1);
  Q_EMIT own->activated(1);
  EXPECT_EQ(grid.cell(2, 2), QStringLiteral("On"));
  EXPECT_EQ(picked, 21);

  grid.setCurrentCell(2, 1);
  grid.edit(index(2, 1));
  auto* column = grid.findChildren<QComboBox*>().back();
  EXPECT_TRUE(column->isEditable()) << "the other cells keep their column's editor";
  EXPECT_EQ(column->itemText(0), QStringLiteral("column item"));
}
