/*
 * Exercises the row operations on a ColumnGrid: delete, insert, copy, paste, the jump on Enter and
 * the auto size of a column. The first fixture covers grids whose Enable is a text of Y, the
 * second derives from it and covers grids with a check box in single cells. Copied rows go through
 * the globals Row_Clipboard and Row_Clipboard_CheckBox, and the jump and auto size depend on
 * global options. Questions to the user are answered by a MessageRecorder, so the answer must be
 * set before the call that asks.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "ColumnGrid.h"
#include "TestSupport.h"
#include "UComon.h"
#include "UGrid_Rows.h"
#include "ULanguage.h"

using platform::CellEditor;
using platform::ColumnGrid;
using platform::MsgAnswer;

namespace {
const QString Y = QStringLiteral("Y");

// Column 1 Enable (data check box), 2 and 3 text (3 hidden), 4 text; rows 1 to 5.
struct RuleGridRows : ::testing::Test {
  ColumnGrid grid;
  MessageRecorder messages;

  void SetUp() override {
    Set_Default_Texts({Shared_Texts()});
    Load_Text_Table();
    // The options are globals and keep whatever the previous test set, so both are switched off
    // before every test.
    Opt_Jump_Field_Tables = false;
    Opt_Double_Click_Auto_Size = false;
    shape(grid, 5);
    grid.setColumnHidden(3, true);
    for (int r = 1; r < grid.rowCount(); ++r) fillRow(grid, r, QStringLiteral("r%1").arg(r));
  }

  static void shape(ColumnGrid& g, int columns) {
    g.setColumnCount(columns);
    // Six rows are the header row 0 and the rule rows 1 to 5.
    g.setRowCount(6);
    g.setColumnEditor(1, CellEditor::CheckYN);
  }
  // Gives each text cell a value that tells where it came from: tag r2 in column 4 becomes r2c4,
  // so a moved or lost cell shows up in a comparison.
  static void fillRow(ColumnGrid& g, int row, const QString& tag) {
    g.setCell(1, row, Y);
    for (int c = 2; c < g.columnCount(); ++c) g.setCell(c, row, tag + QStringLiteral("c%1").arg(c));
  }
  // Starts at column 1, so column 0 is left out. Hidden columns are included.
  QStringList row(int r) const {
    QStringList texts;
    for (int c = 1; c < grid.columnCount(); ++c) texts << grid.cell(c, r);
    return texts;
  }
  // The expected result of row() for a row filled by fillRow. It lists four data columns and so
  // fits only grids of five columns.
  static QStringList tagged(const QString& tag, const QString& enable = QStringLiteral("Y")) {
    return {enable, tag + QStringLiteral("c2"), tag + QStringLiteral("c3"), tag + QStringLiteral("c4")};
  }
};

const QStringList emptyRow{QString(), QString(), QString(), QString()};
}  // namespace

TEST_F(RuleGridRows, DeleteMovesTheRowsBelowUpWithTheirHiddenCellsAndEmptiesTheLastRow) {
  Grid_Delete_Row(2, grid);
  EXPECT_EQ(row(1), tagged("r1"));
  EXPECT_EQ(row(2), tagged("r3"));
  EXPECT_EQ(row(4), tagged("r5"));
  EXPECT_EQ(row(5), emptyRow) << "no Y is left in the last row's Enable";
  // The last row has nothing below it to move up, so deleting it empties it and leaves row 4 as it
  // was.
  Grid_Delete_Row(5, grid);
  EXPECT_EQ(row(5), emptyRow);
  EXPECT_EQ(row(4), tagged("r5"));
}

TEST_F(RuleGridRows, InsertMovesTheRowsDownAndDropsTheLastRow) {
  // The last argument decides whether the new row starts with Y in Enable. Rows 2 to 4 move to 3
  // to 5, and r5 falls off the end.
  Grid_Insert_Row(2, grid, true);
  EXPECT_EQ(row(1), tagged("r1"));
  EXPECT_EQ(row(2), (QStringList{Y, QString(), QString(), QString()}));
  EXPECT_EQ(row(3), tagged("r2"));
  EXPECT_EQ(row(5), tagged("r4")) << "the former last row is lost";
  Grid_Insert_Row(5, grid, false);
  EXPECT_EQ(row(5), emptyRow);
}

TEST_F(RuleGridRows, RowsOutsideTheRuleRowsAreLeftAlone) {
  grid.setCell(2, 0, QStringLiteral("header"));
  // These are the header, a negative row and the first row past the end, as the row count is 6.
  for (int bad : {0, -1, 6}) {
    Grid_Delete_Row(bad, grid);
    Grid_Insert_Row(bad, grid, true);
  }
  EXPECT_EQ(grid.cell(2, 0), QStringLiteral("header"));
  EXPECT_EQ(row(5), tagged("r5"));
  EXPECT_EQ(row(1), tagged("r1"));
}

TEST_F(RuleGridRows, PasteCopiesEveryDataColumnIntoAnUnusedRow) {
  Grid_Copy_Row(grid, 4);
  EXPECT_EQ(Row_Clipboard, tagged("r4"));
  for (int c = 2; c < 5; ++c) grid.setCell(c, 1, QStringLiteral("  "));  // blanks do not make it used
  grid.setCell(1, 1, Y);
  Grid_Paste_Row(grid, 1, true);
  EXPECT_TRUE(messages.messages().empty());
  EXPECT_EQ(row(1), tagged("r4"));
}

TEST_F(RuleGridRows, PasteOverAUsedRowAsksFirst) {
  Grid_Copy_Row(grid, 4);
  messages.answer(MsgAnswer::No);
  EXPECT_FALSE(Grid_Paste_Row(grid, 2, true)) << "not pasted";
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Row Already used. Do you want to overwrite the values?"));
  EXPECT_EQ(row(2), tagged("r2"));
  messages.clear();
  messages.answer(MsgAnswer::Yes);
  EXPECT_TRUE(Grid_Paste_Row(grid, 2, true));
  // The recorder was cleared after the refusal, so this one message is the second question.
  EXPECT_EQ(messages.messages().size(), 1u);
  EXPECT_EQ(row(2), tagged("r4"));
}

TEST_F(RuleGridRows, OnlyTextCellsMakeARowUsed) {
  for (int c = 2; c < 5; ++c) grid.setCell(c, 3, QString());
  EXPECT_FALSE(isRowUsed(grid, 3)) << "a ticked Enable alone";
  grid.setCell(3, 3, QStringLiteral(" x "));  // the hidden column counts
  EXPECT_TRUE(isRowUsed(grid, 3));
  // The column's editor decides, not the text: as a tick column its Y no longer counts, although a
  // text in the same cell did.
  grid.setColumnEditor(3, CellEditor::Tick);
  grid.setCell(3, 3, QStringLiteral("Y"));
  EXPECT_FALSE(isRowUsed(grid, 3)) << "the text of a tick column is no value";
}

TEST_F(RuleGridRows, PasteWithoutACopyOrWithAnotherWidthIsRefused) {
  Grid_Copy_Row(grid, 4);
  // The last argument says whether this page has copied a row. With false the paste is refused
  // even though the clipboard was just filled.
  EXPECT_FALSE(Grid_Paste_Row(grid, 5, false));
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Error!!! Copy a valid row before Paste it"));
  messages.clear();

  ColumnGrid wider;
  // Seven columns put six texts on the clipboard, while the target grid has four data columns, so
  // the widths do not match.
  shape(wider, 7);
  fillRow(wider, 1, QStringLiteral("w"));
  Grid_Copy_Row(wider, 1);
  Grid_Paste_Row(grid, 5, true);
  EXPECT_EQ(messages.onlyText(),
            QStringLiteral("Error in the Copy values!!! Copy a valid row before Paste it"));
  EXPECT_EQ(row(5), tagged("r5"));
  EXPECT_EQ(messages.messages().front().kind, platform::MsgKind::Error);
}

TEST_F(RuleGridRows, TheClipboardIsSharedByTheGridsOfEveryPage) {
  ColumnGrid otherPage;
  shape(otherPage, 5);
  fillRow(otherPage, 2, QStringLiteral("other"));
  Grid_Copy_Row(grid, 1);       // this page copies (its flag is set)
  Grid_Copy_Row(otherPage, 2);  // then the other page copies
  // Row 5 must hold no text, or the paste would ask before overwriting and no answer is prepared
  // here.
  for (int c = 1; c < 5; ++c) grid.setCell(c, 5, QString());
  Grid_Paste_Row(grid, 5, true);  // this page's own flag is still set
  EXPECT_EQ(row(5), tagged("other")) << "the last copy on any page";
}

TEST_F(RuleGridRows, EnterJumpsToTheNextDisplayedCellWhenTheOptionIsOn) {
  struct Case {
    int column, row, toColumn, toRow;
  };
  Opt_Jump_Field_Tables = true;
  // From the last column the jump wraps to column 1 of the next row, and from the last row to row
  // 1. Column 0 is never a target.
  for (const Case& c :
       {Case{1, 2, 2, 2}, Case{2, 2, 4, 2} /* hidden 3 skipped */, Case{4, 2, 1, 3}, Case{4, 5, 1, 1}}) {
    grid.setCurrentCell(c.column, c.row);
    // The key is passed by reference, and setting it to null tells the caller that it has been
    // handled.
    QChar key(13);
    Grid_Enter_Jump(grid, key);
    EXPECT_TRUE(key.isNull());
    EXPECT_EQ(grid.currentColumn(), c.toColumn) << c.column << "," << c.row;
    EXPECT_EQ(grid.currentRow(), c.toRow) << c.column << "," << c.row;
  }
  grid.setCurrentCell(0, 2);
  QChar key(13);
  Grid_Enter_Jump(grid, key);
  EXPECT_TRUE(key.isNull()) << "consumed even where nothing moves";
  EXPECT_EQ(grid.currentColumn(), 0);

  QChar other(u'a');
  Grid_Enter_Jump(grid, other);
  EXPECT_EQ(other, QChar(u'a'));
}

TEST_F(RuleGridRows, EnterWithTheOptionOffGoesOnToTheGrid) {
  grid.setCurrentCell(2, 2);
  QChar key(13);
  Grid_Enter_Jump(grid, key);
  EXPECT_EQ(key, QChar(13));
  EXPECT_EQ(grid.currentColumn(), 2);
}

TEST_F(RuleGridRows, HeaderDoubleClickAutoSizesOnlyWithTheOption) {
  grid.setColumnWidth(4, 40);
  grid.setCell(4, 2, QStringLiteral("a long mnemonic that needs room"));
  // The arguments after the grid are the row and the column of the double click. Row 0 is the
  // header, so here only the switched-off option keeps the width at 40.
  Grid_Auto_Size_Column(grid, 0, 4);
  EXPECT_EQ(grid.columnWidth(4), 40);
  Opt_Double_Click_Auto_Size = true;
  Grid_Auto_Size_Column(grid, 2, 4);
  EXPECT_EQ(grid.columnWidth(4), 40) << "a double click on a rule row";
  Grid_Auto_Size_Column(grid, 0, 4);
  EXPECT_GT(grid.columnWidth(4), 100);
}

namespace {
// A check-box grid: column 1 and 3 carry check boxes, 2 and 4 texts; rows 1 to 5.
struct CheckBoxGridRows : RuleGridRows {
  // Builds on the base rows but turns column 1 into a plain column, so that its ticks come from
  // the cells' check boxes and not from a Y text.
  void SetUp() override {
    RuleGridRows::SetUp();
    grid.setColumnEditor(1, CellEditor::Plain);
    grid.setColumnHidden(3, false);
    for (int r = 1; r < grid.rowCount(); ++r) {
      for (int c : {1, 3}) {
        grid.setCellCheckBox(c, r, true);
        grid.setCell(c, r, QStringLiteral("label"));
      }
      // Odd rows are ticked in column 1 and even rows in column 3, so neighbouring rows differ and
      // a shifted row can be recognised. The one read-only cell, column 2 of row 3, serves the
      // same purpose for the flags.
      grid.setCellChecked(1, r, r % 2 == 1);
      grid.setCellChecked(3, r, r % 2 == 0);
      grid.setCellReadOnly(2, r, r == 3);
    }
  }
  std::vector<bool> checks(int r) const { return {grid.isCellChecked(1, r), grid.isCellChecked(3, r)}; }
  std::vector<bool> readOnly(int r) const {
    std::vector<bool> flags;
    for (int c = 1; c < grid.columnCount(); ++c) flags.push_back(grid.isCellReadOnly(c, r));
    return flags;
  }
};
}  // namespace

TEST_F(CheckBoxGridRows, DeleteCarriesCheckStatesAndReadOnlyFlagsAndLocksTheLastRow) {
  Grid_Delete_Row_CheckBox(2, grid, true);
  EXPECT_EQ(checks(2), (std::vector<bool>{true, false}));  // former row 3
  EXPECT_EQ(grid.cell(2, 2), QStringLiteral("r3c2"));
  EXPECT_TRUE(grid.isCellReadOnly(2, 2));
  EXPECT_EQ(grid.cell(1, 2), QStringLiteral("label")) << "a check-box cell keeps its text";
  // Row 5 has been vacated by the move. Its ticks follow the last argument, and all its data cells
  // become read-only.
  EXPECT_EQ(checks(5), (std::vector<bool>{true, false})) << "tick-first ticks column 1 only";
  EXPECT_TRUE(grid.cell(2, 5).isEmpty());
  EXPECT_EQ(readOnly(5), (std::vector<bool>{true, true, true, true}));
  Grid_Delete_Row_CheckBox(5, grid, false);
  EXPECT_EQ(checks(5), (std::vector<bool>{false, false}));
}

TEST_F(CheckBoxGridRows, InsertMakesAnEditableRow) {
  Grid_Insert_Row_CheckBox(2, grid, false);
  EXPECT_EQ(checks(2), (std::vector<bool>{false, false}));
  EXPECT_EQ(readOnly(2), (std::vector<bool>{false, false, false, false}));
  // Former row 3 is now row 4, as the insert at row 2 moved it down by one.
  EXPECT_EQ(grid.cell(2, 4), QStringLiteral("r3c2"));
  EXPECT_TRUE(grid.isCellReadOnly(2, 4)) << "the read-only flag moves with its row";
  EXPECT_EQ(checks(3), (std::vector<bool>{false, true}));  // former row 2
}

TEST_F(CheckBoxGridRows, CopyAndPasteCarryCheckStates) {
  Grid_Copy_Row_CheckBox(grid, 1);
  EXPECT_EQ(Row_Clipboard,
            (QStringList{Y, QStringLiteral("r1c2"), QStringLiteral("N"), QStringLiteral("r1c4")}));
  // The flags tell which columns have a check box, not whether it is ticked. The tick itself is
  // the Y or N in Row_Clipboard, so the paste knows which entries to turn into a state and which
  // into text.
  EXPECT_EQ(Row_Clipboard_CheckBox, (std::vector<bool>{true, false, true, false}));
  grid.setCell(2, 4, QStringLiteral(" "));
  grid.setCell(4, 4, QString());
  messages.answer(MsgAnswer::Yes);
  Grid_Paste_Row_CheckBox(grid, 4, true);
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Row Already used. Do you want to overwrite the values?"))
      << "a blank cell makes a check-box row used";
  // Row 4 was ticked in column 3 before, so both states have been replaced by those of row 1.
  EXPECT_EQ(checks(4), (std::vector<bool>{true, false}));
  EXPECT_EQ(grid.cell(2, 4), QStringLiteral("r1c2"));
  EXPECT_EQ(grid.cell(1, 4), QStringLiteral("label"));
}

TEST_F(CheckBoxGridRows, PasteAfterAPlainCopyNeverReadsPastTheFlags) {
  // One flag against four texts: column 1 has a flag, so its N clears the tick that row 5 had, and
  // the columns after it have none.
  Row_Clipboard_CheckBox = {true};
  Row_Clipboard = {QStringLiteral("N"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
  for (int c : {2, 4}) grid.setCell(c, 5, QString());
  grid.setCell(1, 5, QString());
  grid.setCell(3, 5, QString());
  Grid_Paste_Row_CheckBox(grid, 5, true);
  EXPECT_TRUE(messages.messages().empty());
  EXPECT_EQ(checks(5), (std::vector<bool>{false, false}));
  EXPECT_EQ(grid.cell(3, 5), QStringLiteral("b")) << "a column without a flag takes the text";
}

TEST_F(RuleGridRows, EnterInAnEditorKeepsTheTextAndJumps) {
  Opt_Jump_Field_Tables = true;
  grid.onKeyPress = [this](QChar& key) { Grid_Enter_Jump(grid, key); };
  grid.resize(500, 300);
  grid.show();
  grid.setCurrentCell(2, 2);
  // The model index takes row before column, the reverse of setCurrentCell above, which does not
  // show here because both are 2.
  grid.edit(grid.model()->index(2, 2));
  auto* editor = grid.findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, QStringLiteral("typed"));
  // Return must both commit the text and reach onKeyPress, which moves on to column 4 because
  // column 3 is hidden.
  QTest::keyClick(editor, Qt::Key_Return);
  // Lets pending events run before the cell and the position are checked.
  QCoreApplication::processEvents();
  EXPECT_EQ(grid.cell(2, 2), QStringLiteral("typed"));
  EXPECT_EQ(grid.currentColumn(), 4);
  EXPECT_EQ(grid.currentRow(), 2);
}
