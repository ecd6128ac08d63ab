#pragma once
// The grid of a form that is no rule page, described as a rule page's grids are: named columns
// (RuleColumn) with their header texts, editors, widths and items. The form makes and places the
// grid; its table lays it out, writes its headers in the language of the moment, and reads and
// writes its cells by column name. The rows are the form's: one per record it shows.

#include <QString>
#include <vector>

#include "RuleTable.h"

struct GridTable {
  const char* name;  // the grid control
  std::vector<RuleColumn> columns;
};

// Lays `grid` out as `columns` say: their count, editors, widths, items, typing limits, colours,
// alignment, double click and read-only columns.
void layOutColumns(platform::ColumnGrid& grid, const std::vector<RuleColumn>& columns);
// The header texts and hints of `columns` in the current language.
void writeColumnHeaders(platform::ColumnGrid& grid, const std::vector<RuleColumn>& columns);
// The column of `columns` named `name`; a name they do not have is a fault of the form whose grid
// `grid` names.
int columnNamed(const std::vector<RuleColumn>& columns, const char* name, const char* grid);

// A form's grid held with its table, used like the grid's pointer; null until the form makes it.
class TableGrid {
 public:
  // The table must outlive the grid (a static table). A rule grid's table serves too, for a form
  // that checks its rows as a rule page does (checkGridRows).
  explicit TableGrid(const GridTable& table) : name_(table.name), columns_(table.columns) {}
  explicit TableGrid(const RuleGrid& table) : name_(table.name), columns_(table.columns) {}

  // Takes the form's grid, names it and lays it out by the table; gives it back.
  platform::ColumnGrid* take(platform::ColumnGrid* grid);
  platform::ColumnGrid* grid() const { return grid_; }
  platform::ColumnGrid* operator->() const { return grid_; }
  platform::ColumnGrid& operator*() const { return *grid_; }
  operator platform::ColumnGrid*() const { return grid_; }  // NOLINT: implicit, like a pointer

  int column(const char* name) const;
  QString cell(const char* column, int row) const;
  void setCell(const char* column, int row, const QString& text);

  // Headers and hints from the text table (Set_Lang).
  void applyTexts() const;

  // The rows of a list that grows and shrinks with its records; a list of none shows one empty row.
  // `rows` data rows below the header.
  void setDataRows(int rows);
  // One empty data row, numbered 1.
  void resetToOneRow();
  // The only data row holds nothing in the first column after the number: the grid lists nothing.
  bool listsNothing() const;
  // The row to fill for a new record: the single empty row, or a new last row.
  int rowForNewRecord();
  // Empties every cell of `row` but its number.
  void emptyRow(int row);
  // Removes data row `row` of a grid of several rows: the rows below move up, numbers follow.
  void removeRow(int row);

 private:
  const char* name_;
  const std::vector<RuleColumn>& columns_;
  platform::ColumnGrid* grid_ = nullptr;
};
