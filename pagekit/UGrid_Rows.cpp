/*
 * Edits rule grids one row at a time without changing their row count: a delete or insert shifts
 * cell contents between existing rows and then blanks the row left over. A plain family moves
 * every cell as text, a check-box family also carries tick states and read-only flags. Both
 * exchange copied rows through the shared Row_Clipboard, so a copy must come before a paste, and a
 * paste can refuse or ask first. Row arguments are checked before anything is touched.
 */
#include "UGrid_Rows.h"

#include "Messages.h"
#include "OldText.h"
#include "UComon.h"
#include "ULanguage.h"

using platform::ColumnGrid;

namespace {
// Row 0 is counted in rowCount(), so a grid of 5 rows gives 4, and one with only the header gives
// 0, which makes isRuleRow refuse every row.
int lastRow(const ColumnGrid& grid) {
  return grid.rowCount() - 1;
}
bool isRuleRow(const ColumnGrid& grid, int row) {
  return row >= 1 && row <= lastRow(grid);
}
// Both the number of data columns and the index of the last one, since column 0 is left out; loops
// therefore run from 1 up to and including it.
int dataColumns(const ColumnGrid& grid) {
  return grid.columnCount() - 1;
}

// The first displayed column after `column`, or -1.
int nextDisplayedColumn(const ColumnGrid& grid, int column) {
  for (int c = column + 1; c < grid.columnCount(); ++c)
    if (!grid.isColumnHidden(c)) return c;
  return -1;
}

// --- plain grids: every cell is a text ---

void copyTexts(ColumnGrid& grid, int from, int to) {
  for (int c = 1; c <= dataColumns(grid); ++c) grid.setCell(c, to, grid.cell(c, from));
}

void emptyRow(ColumnGrid& grid, int row, bool putY) {
  for (int c = 1; c <= dataColumns(grid); ++c)
    grid.setCell(c, row, putY && c == 1 ? QStringLiteral("Y") : QString());
}

// --- check-box grids: a cell's check box carries its state, every cell its read-only flag ---

void copyCells(ColumnGrid& grid, int from, int to) {
  for (int c = 1; c <= dataColumns(grid); ++c) {
    // The source cell decides whether a tick or a text is moved; the target's own kind is not
    // looked at.
    if (grid.hasCellCheckBox(c, from))
      grid.setCellChecked(c, to, grid.isCellChecked(c, from));
    else
      grid.setCell(c, to, grid.cell(c, from));
    grid.setCellReadOnly(c, to, grid.isCellReadOnly(c, from));
  }
}

void resetCells(ColumnGrid& grid, int row, bool tickFirst, bool readOnly) {
  for (int c = 1; c <= dataColumns(grid); ++c) {
    if (grid.hasCellCheckBox(c, row))
      grid.setCellChecked(c, row, tickFirst && c == 1);
    else
      grid.setCell(c, row, QString());
    grid.setCellReadOnly(c, row, readOnly);
  }
}

// Unlike isRowUsed, this looks at each cell's own check box rather than the column's editor, and
// does not trim, so a single space counts as text.
bool holdsText(const ColumnGrid& grid, int row) {
  for (int c = 1; c <= dataColumns(grid); ++c)
    if (!grid.hasCellCheckBox(c, row) && !grid.cell(c, row).isEmpty()) return true;
  return false;
}

// --- paste, both kinds ---

// Refuses a paste without a copy on this grid since the page was shown, or of a row of
// another width.
bool clipboardFits(const ColumnGrid& grid, bool copied) {
  if (!copied) {
    platform::showError(Text(1102));
    return false;
  }
  // Row_Clipboard is shared, so its width can differ from this grid's; equal sizes keep the at(c -
  // 1) of both paste routines in range.
  if (Row_Clipboard.size() != dataColumns(grid)) {
    platform::showError(Text(1101));
    return false;
  }
  return true;
}

bool mayOverwrite(bool used) {
  // The question appears only when the row is in use; an unused row is overwritten without asking.
  return !used || platform::askYesNo(Text(1100));
}
bool isTickColumn(const ColumnGrid& grid, int column) {
  const platform::CellEditor editor = grid.columnEditor(column);
  return editor == platform::CellEditor::CheckYN || editor == platform::CellEditor::Tick;
}
}  // namespace

bool isRowUsed(const ColumnGrid& grid, int row) {
  for (int c = 1; c <= dataColumns(grid); ++c)
    if (!isTickColumn(grid, c) && !platform::trim(grid.cell(c, row)).isEmpty()) return true;
  return false;
}

void Grid_Delete_Row(int row, ColumnGrid& grid) {
  if (!isRuleRow(grid, row)) return;
  ColumnGrid::BulkUpdate bulk(grid);
  // Runs downwards so each row is read before it is overwritten: with last row 4, deleting row 2
  // copies 3 to 2, then 4 to 3, and row 4 is emptied.
  for (int r = row; r < lastRow(grid); ++r) copyTexts(grid, r + 1, r);
  emptyRow(grid, lastRow(grid), false);
}

void Grid_Insert_Row(int row, ColumnGrid& grid, bool putY) {
  if (!isRuleRow(grid, row)) return;
  ColumnGrid::BulkUpdate bulk(grid);
  // Runs upwards from the bottom, as the other direction would repeat one row all the way down.
  // With last row 4, inserting at 2 copies 3 to 4, then 2 to 3; what row 4 held is lost.
  for (int r = lastRow(grid) - 1; r >= row; --r) copyTexts(grid, r, r + 1);
  emptyRow(grid, row, putY);
}

void Grid_Copy_Row(const ColumnGrid& grid, int row) {
  if (!isRuleRow(grid, row)) return;
  Row_Clipboard.clear();
  for (int c = 1; c <= dataColumns(grid); ++c) Row_Clipboard.append(grid.cell(c, row));
}

bool Grid_Paste_Row(ColumnGrid& grid, int row, bool copied) {
  // The question comes last, so the user is asked only about a paste that can go ahead.
  if (!isRuleRow(grid, row) || !clipboardFits(grid, copied) || !mayOverwrite(isRowUsed(grid, row)))
    return false;
  ColumnGrid::BulkUpdate bulk(grid);
  for (int c = 1; c <= dataColumns(grid); ++c) grid.setCell(c, row, Row_Clipboard.at(c - 1));
  return true;
}

void Grid_Delete_Row_CheckBox(int row, ColumnGrid& grid, bool tickFirst) {
  if (!isRuleRow(grid, row)) return;
  ColumnGrid::BulkUpdate bulk(grid);
  for (int r = row; r < lastRow(grid); ++r) copyCells(grid, r + 1, r);
  // The row freed at the bottom becomes read-only, whereas an inserted row is made editable.
  resetCells(grid, lastRow(grid), tickFirst, true);
}

void Grid_Insert_Row_CheckBox(int row, ColumnGrid& grid, bool tickFirst) {
  if (!isRuleRow(grid, row)) return;
  ColumnGrid::BulkUpdate bulk(grid);
  for (int r = lastRow(grid) - 1; r >= row; --r) copyCells(grid, r, r + 1);
  resetCells(grid, row, tickFirst, false);
}

void Grid_Copy_Row_CheckBox(const ColumnGrid& grid, int row) {
  if (!isRuleRow(grid, row)) return;
  Row_Clipboard.clear();
  Row_Clipboard_CheckBox.assign(dataColumns(grid), false);
  for (int c = 1; c <= dataColumns(grid); ++c) {
    const bool box = grid.hasCellCheckBox(c, row);
    // Remembers which entries are tick states, since a "Y" in Row_Clipboard could equally be a
    // cell's text.
    Row_Clipboard_CheckBox[c - 1] = box;
    if (box)
      Row_Clipboard.append(grid.isCellChecked(c, row) ? QStringLiteral("Y") : QStringLiteral("N"));
    else
      Row_Clipboard.append(grid.cell(c, row));
  }
}

bool Grid_Paste_Row_CheckBox(ColumnGrid& grid, int row, bool copied) {
  if (!isRuleRow(grid, row) || !clipboardFits(grid, copied) || !mayOverwrite(holdsText(grid, row)))
    return false;
  ColumnGrid::BulkUpdate bulk(grid);
  // After a plain copy the flags may be fewer than the columns: a column without a flag takes
  // the text.
  for (int c = 1; c <= dataColumns(grid); ++c) {
    const QString& value = Row_Clipboard.at(c - 1);
    if (size_t(c - 1) < Row_Clipboard_CheckBox.size() && Row_Clipboard_CheckBox[c - 1])
      grid.setCellChecked(c, row, value == u"Y");
    else
      grid.setCell(c, row, value);
  }
  return true;
}

void Grid_Enter_Jump(ColumnGrid& grid, QChar& key) {
  if (!Opt_Jump_Field_Tables || key != QChar(13)) return;
  const int column = grid.currentColumn();
  const int row = grid.currentRow();
  // With the current cell in the header or column 0 nothing moves, yet the key is still consumed
  // below.
  if (column >= 1 && row >= 1) {
    // With 5 columns and column 4 hidden, Enter in column 3 finds -1 and goes to the first
    // displayed data column of the next row, or of row 1 from the last row.
    const int next = nextDisplayedColumn(grid, column);
    if (next > 0)
      grid.setCurrentCell(next, row);
    else
      grid.setCurrentCell(nextDisplayedColumn(grid, 0), row == lastRow(grid) ? 1 : row + 1);
  }
  key = QChar();
}

void Grid_Auto_Size_Column(ColumnGrid& grid, int row, int column) {
  if (Opt_Double_Click_Auto_Size && row == 0) grid.autoSizeColumn(column);
}
