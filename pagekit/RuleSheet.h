#pragma once
// One grid of a rule page and its part of the page file, run as its table says; and the checks
// of one of its rows.

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "RuleTable.h"

class QXmlStreamWriter;

namespace platform {
struct XmlNode;
}

// The checks of one rule row, cells named by their column's attribute. Every check does nothing
// once one has failed, so a row's checks read as a list in their order; the first failure is the
// one reported.
class RowCheck {
 public:
  RowCheck(const RuleSheet& sheet, int row);
  // A row of a grid that is no rule page's (a page with trees or catalogs), laid out by `table`.
  RowCheck(const platform::ColumnGrid& grid, const RuleGrid& table, int row);

  int row() const { return row_; }
  const QString& text(const char* column) const;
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
  const RuleSheet* sheet_;  // none off a rule page
  int row_;
  std::optional<RowMessage> message_;
};

// The column of `table` named `name`; a name the table does not have is a fault of the page.
int columnNamed(const RuleGrid& table, const char* name);

// The checks of a grid that is no rule page's, laid out by `table`: `rules` runs on each of its
// rule rows (as the table's RuleEnd says, by its key column) that its Enable lets through; the
// first failure shows its message after `errorPrefix` and gives false.
bool checkGridRows(const platform::ColumnGrid& grid, const RuleGrid& table, int errorPrefix,
                   const std::function<void(RowCheck&)>& rules);

// One grid of a page and its part of the page file, run as its table says.
class RuleSheet {
 public:
  enum class RowButton { Delete, Insert, Copy, Paste };

  RuleSheet(RulePage& page, const RulePageSetup& setup, const RuleGrid& table);

  const RuleGrid& table() const { return table_; }
  platform::ColumnGrid* grid() const { return grid_; }
  QWidget* tab() const { return tab_; }
  RulePage& page() const { return page_; }

  // The column of that name; a name the table does not have is a fault of the page.
  int column(const char* name) const;
  // Chooses the key column (by name) for this showing; the table's is the default.
  void setKey(const char* name);

  // Hooks of the page; any may be empty.
  std::function<void(int row, const platform::XmlNode& element)> rowLoaded;  // after its cells
  std::function<void(QXmlStreamWriter& xml, int row)> writeRowChildren;      // inside the row element
  std::function<void(RowButton button, int row)> afterRowButton;
  std::function<void(int column, int row, int item)> itemChosen;  // a drop-down item picked
  std::function<void(int column, int row)> checkBoxClicked;       // the user ticked or unticked
  std::function<void(int column, int row)> doubleClicked;         // after the header auto-size

  // The rows that are rules, in order, as the table's RuleEnd says.
  std::vector<int> ruleRows() const;
  // Every row whose key cell, trimmed, is not empty.
  std::vector<int> keyedRows() const;
  // Runs `rules` on each rule row that its Enable lets through (past the end too where the table
  // says so); the first failure shows its message after `errorPrefix` and gives false.
  bool check(int errorPrefix, const std::function<void(RowCheck&)>& rules) const;
  // True when the Enable cell lets the row's checks run (RuleGrid::enable).
  bool isEnabled(int row) const;

 private:
  friend class RulePage;
  void wireEvents(bool numberClickSelectsRow);
  bool hasTicks(int column) const;

  void prepare();  // before the page's own settings
  void clear();
  // False, after saying why in `error`, when the group or a required attribute is missing.
  bool load(const platform::XmlNode& root, QString& error);
  bool loadRow(const platform::XmlNode& element, int row, QString& error);
  int droppedRows() const { return droppedRows_; }

  int rulesEnd() const;
  bool holdsRowsPastTheEnd() const;
  void write(QXmlStreamWriter& xml) const;
  void writeRow(QXmlStreamWriter& xml, int row) const;

  void rowButton(RowButton button);

  RulePage& page_;
  const RuleGrid& table_;
  QWidget* tab_;
  platform::ColumnGrid* grid_;
  QString group_;  // or the root, where the rows are
  QString rowElement_;
  int key_ = 0;
  std::vector<QString> attributes_;                         // per column; empty where the file has none
  std::vector<QString> cleared_;                            // per column
  mutable std::vector<std::pair<const char*, int>> names_;  // names already looked up
  bool copied_ = false;                                     // a row was copied since the showing
  int droppedRows_ = 0;                                     // file rows the grid could not hold
};
