#pragma once
// One grid run as its RuleGrid table says, on any page: the grid laid out on its tab (editors,
// widths, items, typing limits), its rows cleared, its headers and hints from the text table,
// the row buttons, Enter jump, header auto-size and the number column's click, its rule rows and
// their checks. A rule page's RuleSheet adds the grid's part of the page file; a page whose rows
// are objects (a server's variables) fills the rows from them and reads them back by column name.

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "RowChildren.h"
#include "RuleTable.h"

class GridSheet;

// The checks of one rule row, cells named by their column's attribute. Every check does nothing
// once one has failed, so a row's checks read as a list in their order; the first failure is the
// one reported.
class RowCheck {
 public:
  RowCheck(const GridSheet& sheet, int row);
  // A row of a grid that is no sheet's (a page with trees or catalogs), laid out by `table`.
  RowCheck(const platform::ColumnGrid& grid, const RuleGrid& table, int row);

  int row() const { return row_; }
  QString text(const char* column) const;
  QString trimmed(const char* column) const;
  // The cell as a number; -1 for an empty text or a non-number, which every range refuses.
  int number(const char* column) const;
  bool isY(const char* column) const;  // trimmed, exactly "Y"

  // Fails with `message` unless number(column) is within low to high.
  void range(const char* column, int low, int high, const RowMessage& message);
  // Fails with `message` unless `ok`.
  void require(bool ok, const RowMessage& message);

  bool failed() const { return message_.has_value(); }
  const std::optional<RowMessage>& message() const { return message_; }

 private:
  int column(const char* name) const;

  const platform::ColumnGrid& grid_;
  const RuleGrid& table_;
  const GridSheet* sheet_;  // none off a sheet
  int row_;
  std::optional<RowMessage> message_;
};

// The column of `table` named `name`; a name the table does not have is a fault of the page.
int columnNamed(const RuleGrid& table, const char* name);

// The checks of a grid that is no sheet's, laid out by `table`: `rules` runs on each row that the
// table's RuleChecks and RuleEnd give (by its check key, else its key) and that its Enable lets
// through; the first failure shows its message after `errorPrefix` and gives false.
bool checkGridRows(const platform::ColumnGrid& grid, const RuleGrid& table, int errorPrefix,
                   const std::function<void(RowCheck&)>& rules);

class GridSheet {
 public:
  enum class RowButton { Delete, Insert, Copy, Paste };

  // `table` must outlive the sheet (a static table). The tab is the page's to place.
  explicit GridSheet(const RuleGrid& table, bool numberClickSelectsRow = true);
  virtual ~GridSheet() = default;
  GridSheet(const GridSheet&) = delete;
  GridSheet& operator=(const GridSheet&) = delete;

  const RuleGrid& table() const { return table_; }
  // Made on first use, at the latest when its tab is first shown, laid out by the table with the
  // headers of the language of that moment: a page never opened costs its tables and a bare tab,
  // however many grids and rows it has.
  platform::ColumnGrid* grid() const;
  bool isGridMade() const { return grid_ != nullptr; }
  QWidget* tab() const { return tab_; }

  // The column of that name; a name the table does not have is a fault of the page.
  int column(const char* name) const;
  // Chooses the key column (by name) for this showing; the table's is the default.
  void setKey(const char* name);

  // Cells by column name, for rows filled from objects and read back into them.
  QString cell(const char* column, int row) const;
  void setCell(const char* column, int row, const QString& text);

  // Hooks of the page; any may be empty.
  std::function<void(RowButton button, int row)> afterRowButton;
  std::function<void(int column, int row, int item)> itemChosen;  // a drop-down item picked
  std::function<void(int column, int row)> checkBoxClicked;       // the user ticked or unticked
  std::function<void(int column, int row)> doubleClicked;         // after the header auto-size
  std::function<QString(int column, int row)> cellHint;           // a rule cell's tool tip

  // What the page keeps per row beside the cells (RowChildren.h): emptied with the rows, moved
  // by the row buttons, and on a rule page read and saved as the row element's children. It
  // must outlive the sheet.
  void keepRowChildren(RowChildren& children) { children_ = &children; }
  RowChildren* rowChildren() const { return children_; }

  // At each showing: the table's key, hidden columns, and no copy made yet.
  void prepare();
  // Every rule row numbered, the Enable column "Y" (ticked), each other cell its cleared text.
  void clear();
  // Headers and header hints from the text table (Set_Lang); nothing while the grid is not made.
  void applyTexts();

  // The rows that are rules, in order, as the table's RuleEnd says.
  std::vector<int> ruleRows() const;
  // Every row whose key cell, trimmed, is not empty.
  std::vector<int> keyedRows() const;
  // Runs `rules` on each row the table's RuleChecks give that its Enable lets through; the first
  // failure shows its message after `errorPrefix` and gives false.
  bool check(int errorPrefix, const std::function<void(RowCheck&)>& rules) const;
  // True when the Enable cell lets the row's checks run (RuleGrid::enable).
  bool isEnabled(int row) const;
  // True when a row after the end of the rules holds data.
  bool holdsRowsPastTheEnd() const;

  // The row button on the grid's current row. Delete asks `deleteQuestion` for the row first;
  // Paste needs a copy made in this sheet since the showing (or since setCopied).
  void rowButton(RowButton button, const RowMessage& deleteQuestion);
  bool copied() const { return copied_; }
  void setCopied(bool copied) { copied_ = copied; }

 protected:
  // A row was copied from this sheet; a page of several sheets clears the others' copies.
  virtual void rowCopied() { copied_ = true; }
  bool hasTicks(int column) const;
  int rulesEnd() const;

 private:
  void makeGrid() const;
  void wireEvents() const;
  void writeHeaders() const;

  const RuleGrid& table_;
  QWidget* tab_;
  mutable platform::ColumnGrid* grid_ = nullptr;
  bool numberClickSelectsRow_;
  int key_ = 0;
  std::vector<QString> cleared_;                            // per column
  mutable std::vector<std::pair<const char*, int>> names_;  // names already looked up
  bool copied_ = false;                                     // a row was copied since the showing
  RowChildren* children_ = nullptr;
};

// A page's hold on the grid of one of its sheets, used like the grid's pointer; the grid is made
// when it is first used, not when the page is.
class SheetGrid {
 public:
  SheetGrid(const GridSheet& sheet) : sheet_(&sheet) {}  // NOLINT: implicit, like a pointer
  platform::ColumnGrid* get() const { return sheet_->grid(); }
  platform::ColumnGrid* operator->() const { return get(); }
  platform::ColumnGrid& operator*() const { return *get(); }
  operator platform::ColumnGrid*() const { return get(); }  // NOLINT: implicit, like a pointer
  // The sheet whose table names the grid's columns.
  const GridSheet& sheet() const { return *sheet_; }

 private:
  const GridSheet* sheet_;
};

// The question about `row`: a formatted text with the row in it, or the text followed by the row.
QString rowQuestion(const RowMessage& question, int row);
