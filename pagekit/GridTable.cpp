/*
 * Lays out grids from lists of RuleColumn and keeps the rows of a list that grows and shrinks with
 * its records. The free functions serve any grid with such columns; TableGrid ties them to one
 * form's grid. take must come before the calls that touch the grid, since grid_ is null until
 * then. Row 0 is the header and column 0 the number, so data starts at row 1, column 1.
 */
#include "GridTable.h"

#include <cstring>

#include "ULanguage.h"

using platform::ColumnGrid;

void layOutColumns(ColumnGrid& grid, const std::vector<RuleColumn>& columns) {
  grid.setColumnCount(int(columns.size()));
  for (int c = 0; c < int(columns.size()); ++c) {
    const RuleColumn& column = columns[c];
    grid.setColumnEditor(c, column.editor);
    grid.setColumnWidth(c, column.width);
    if (!column.items.isEmpty()) grid.setColumnItems(c, column.items);
    grid.setColumnMaxLength(c, column.typingLimit);
    grid.setColumnColor(c, column.color);
    grid.setColumnAlignment(c, column.alignment);
    grid.setColumnDoubleClickEdits(c, column.doubleClickEdits);
    if (column.readOnlyCells) grid.setColumnReadOnly(c, true);
  }
}

void writeColumnHeaders(ColumnGrid& grid, const std::vector<RuleColumn>& columns) {
  ColumnGrid::BulkUpdate bulk(grid);
  for (int c = 0; c < int(columns.size()); ++c) {
    const RuleColumn& column = columns[c];
    // A fixed header goes before the numbered text and stays the same in each language.
    grid.setCell(c, 0, column.fixedHeader ? QString::fromUtf8(column.fixedHeader) : Text(column.header));
    grid.setHeaderHint(c, column.hint ? Text(column.hint) : QString());
  }
}

int columnNamed(const std::vector<RuleColumn>& columns, const char* name, const char* grid) {
  for (int c = 0; c < int(columns.size()); ++c) {
    const char* attribute = columns[c].attribute;
    if (attribute && std::strcmp(attribute, name) == 0) return c;
  }
  // Ends the program, so no value is returned and a misspelt name can't pass for a column.
  qFatal("Grid %s has no column \"%s\"", grid, name);
}

ColumnGrid* TableGrid::take(ColumnGrid* grid) {
  grid_ = grid;
  grid_->setObjectName(QString::fromLatin1(name_));
  layOutColumns(*grid_, columns_);
  return grid_;
}

int TableGrid::column(const char* name) const {
  return columnNamed(columns_, name, name_);
}

QString TableGrid::cell(const char* column, int row) const {
  return grid_->cell(this->column(column), row);
}

void TableGrid::setCell(const char* column, int row, const QString& text) {
  grid_->setCell(this->column(column), row, text);
}

void TableGrid::applyTexts() const {
  writeColumnHeaders(*grid_, columns_);
}

void TableGrid::setDataRows(int rows) {
  // One more for the header: three records need four rows.
  grid_->setRowCount(rows + 1);
}

void TableGrid::resetToOneRow() {
  ColumnGrid::BulkUpdate bulk(*grid_);
  setDataRows(1);
  emptyRow(1);
  grid_->setCell(0, 1, QStringLiteral("1"));
}

bool TableGrid::listsNothing() const {
  // Two rows are the header and one data row; that row counts as empty by column 1 alone.
  return grid_->rowCount() <= 2 && grid_->cell(1, 1).isEmpty();
}

int TableGrid::rowForNewRecord() {
  if (listsNothing()) return 1;
  const int row = grid_->rowCount();
  // The old row count is both the new number of data rows and the index of the new last row: 4
  // rows become 5, and row 4 is returned.
  setDataRows(row);
  return row;
}

void TableGrid::emptyRow(int row) {
  for (int c = 1; c < grid_->columnCount(); ++c) grid_->setCell(c, row, {});
}

void TableGrid::removeRow(int row) {
  ColumnGrid::BulkUpdate bulk(*grid_);
  const int last = grid_->rowCount() - 1;
  // Removing row 2 of 5 copies row 3 to 2 and row 4 to 3, then cuts the last row. Numbers aren't
  // copied, so numberRows writes them again.
  for (int r = row; r < last; ++r)
    for (int c = 1; c < grid_->columnCount(); ++c) grid_->setCell(c, r, grid_->cell(c, r + 1));
  setDataRows(last - 1);
  grid_->numberRows();
}
