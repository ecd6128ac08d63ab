/*
 * Runs one grid from its RuleGrid table: builds it on demand, clears it, finds its rule rows,
 * checks them and carries out the row buttons. Nearly every method goes through grid(), which
 * makes the widget on first use, so constructing a sheet stays cheap. The rule logic sits in free
 * functions that take a grid, a table and a key column, so that GridSheet and checkGridRows share
 * it. A check makes one RowCheck for each enabled row, hands it to the page's rules and stops at
 * the first row that failed. Calling prepare at a showing puts back the table's key and forgets an
 * earlier copy.
 */
#include "GridSheet.h"

#include <QHeaderView>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

#include "GridTable.h"
#include "Messages.h"
#include "OldText.h"
#include "UGrid_Rows.h"
#include "ULanguage.h"

using platform::CellEditor;
using platform::ColumnGrid;

namespace {
const QString Y = QStringLiteral("Y");

QString latin1(const char* text) {
  return text ? QString::fromLatin1(text) : QString();
}
}  // namespace

// --- RowCheck ---

RowCheck::RowCheck(const GridSheet& sheet, int row)
    : grid_(*sheet.grid()), table_(sheet.table()), sheet_(&sheet), row_(row) {}
// Without a sheet there is no name cache, so column() searches the table at each call.
RowCheck::RowCheck(const ColumnGrid& grid, const RuleGrid& table, int row)
    : grid_(grid), table_(table), sheet_(nullptr), row_(row) {}

int RowCheck::column(const char* name) const {
  return sheet_ ? sheet_->column(name) : columnNamed(table_, name);
}

QString RowCheck::text(const char* column) const {
  return grid_.cell(this->column(column), row_);
}
QString RowCheck::trimmed(const char* column) const {
  return platform::trim(text(column));
}
int RowCheck::number(const char* column) const {
  return platform::toIntOr(text(column), -1);
}
bool RowCheck::isY(const char* column) const {
  return trimmed(column) == Y;
}

// A low of 0 or more also refuses empty or non-numeric text, since number() gives -1 for it. For 1
// to 10, "10" passes, while "11" and "" fail.
void RowCheck::range(const char* column, int low, int high, const RowMessage& message) {
  if (failed()) return;
  const int n = number(column);
  require(n >= low && n <= high, message);
}

// The first message is kept: a later failure in the same row must not replace it, because only one
// is reported.
void RowCheck::require(bool ok, const RowMessage& message) {
  if (failed() || ok) return;
  message_ = message;
}

// --- the sheet ---

namespace {
// The tab of a sheet; its grid is made when the tab is first shown, if nothing needed it before.
class SheetTab : public QWidget {
 public:
  explicit SheetTab(const GridSheet& sheet) : sheet_(sheet) {}

 protected:
  void showEvent(QShowEvent* event) override {
    // Asked for only for its side effect: grid() builds the widget if no earlier call did.
    sheet_.grid();
    QWidget::showEvent(event);
  }

 private:
  // The tab refers back to its sheet, so the sheet must still exist whenever the tab is shown.
  const GridSheet& sheet_;
};
}  // namespace

GridSheet::GridSheet(const RuleGrid& table, bool numberClickSelectsRow)
    : table_(table), tab_(new SheetTab(*this)), numberClickSelectsRow_(numberClickSelectsRow) {
  tab_->setObjectName(latin1(table.tab));
  for (const RuleColumn& column : table.columns) {
    // A size of 1 means column 1 is being added, the Enable column. It clears to "Y" when the
    // table uses an Enable and gives no cleared text of its own; a text given there wins.
    // clearedText is dereferenced, so it must not be null, only empty.
    const bool enable = cleared_.size() == 1 && table.enable != RuleEnable::NoEnable && !*column.clearedText;
    cleared_.push_back(enable ? Y : QString::fromUtf8(column.clearedText));
  }
  // A table without a key name falls back to column 0, the number column.
  key_ = table.key ? column(table.key) : 0;
}

ColumnGrid* GridSheet::grid() const {
  if (!grid_) makeGrid();
  return grid_;
}

void GridSheet::makeGrid() const {
  // grid_ is set before the rest because wireEvents and writeHeaders work on the member. The tab
  // is the parent and so owns the grid.
  grid_ = new ColumnGrid(tab_);
  grid_->setObjectName(latin1(table_.name));
  auto* fill = new QVBoxLayout(tab_);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(grid_);

  grid_->setColumnCount(int(table_.columns.size()));
  grid_->setRowCount(table_.rows);
  grid_->setHeaderHintsShown(table_.headerHints);
  if (table_.rowHeight) grid_->verticalHeader()->setDefaultSectionSize(table_.rowHeight);
  layOutColumns(*grid_, table_.columns);
  wireEvents();
  writeHeaders();
  if (tab_->isVisible()) grid_->show();  // made while its tab is shown
}

// The hooks are tested when an event arrives, not here, so a page may set them before or after the
// grid is made. The lambdas hold the sheet's address, which is one reason a sheet can't be copied.
void GridSheet::wireEvents() const {
  ColumnGrid* grid = grid_;
  if (numberClickSelectsRow_)
    grid->onClickCell = [grid](int column, int row) {
      if (column == 0 && row >= 1) grid->selectRow(row);
    };
  grid->onDblClickCell = [this, grid](int column, int row) {
    Grid_Auto_Size_Column(*grid, row, column);
    if (doubleClicked) doubleClicked(column, row);
  };
  grid->onKeyPress = [grid](QChar& key) { Grid_Enter_Jump(*grid, key); };
  grid->onComboChange = [this](int column, int row, int item) {
    if (itemChosen) itemChosen(column, row, item);
  };
  grid->onCheckBoxClick = [this](int column, int row) {
    if (checkBoxClicked) checkBoxClicked(column, row);
  };
  grid->cellHint = [this](int column, int row) { return cellHint ? cellHint(column, row) : QString(); };
}

int columnNamed(const RuleGrid& table, const char* name) {
  return columnNamed(table.columns, name, table.name);
}

int GridSheet::column(const char* name) const {
  // Compares addresses, not characters. The same name at another address is searched by text once
  // and gets its own entry with the same column. A caller must pass names whose text never changes
  // at that address, such as literals; a reused buffer would get the column of its earlier text.
  for (const auto& [known, column] : names_)
    if (known == name) return column;
  const int column = columnNamed(table_, name);
  names_.emplace_back(name, column);
  return column;
}

void GridSheet::setKey(const char* name) {
  key_ = column(name);
}

QString GridSheet::cell(const char* column, int row) const {
  return grid()->cell(this->column(column), row);
}

void GridSheet::setCell(const char* column, int row, const QString& text) {
  grid()->setCell(this->column(column), row, text);
}

bool GridSheet::hasTicks(int column) const {
  return grid()->columnEditor(column) == CellEditor::Tick;
}

// --- showing ---

void GridSheet::prepare() {
  // Undoes a setKey made for an earlier showing.
  key_ = table_.key ? column(table_.key) : 0;
  for (int c = 0; c < int(table_.columns.size()); ++c)
    if (table_.columns[c].hiddenAtShow) grid()->setColumnHidden(c, true);
  copied_ = false;
}

void GridSheet::clear() {
  ColumnGrid& grid = *this->grid();
  // Done before the cells are cleared, so that no row's children outlast the row they belong to.
  if (children_) children_->emptyAll(grid.rowCount());
  ColumnGrid::BulkUpdate bulk(grid);
  // Fills column 0, which is why the loop below starts at column 1.
  grid.numberRows(table_.firstNumber);
  for (int r = 1; r < grid.rowCount(); ++r) {
    for (int c = 1; c < grid.columnCount(); ++c) {
      grid.setCell(c, r, cleared_[c]);
      // The page's own locks come after; a cell locked at an earlier showing is typed into again.
      if (table_.checkBoxRows) grid.setCellReadOnly(c, r, false);
      if (!hasTicks(c)) continue;
      grid.setCellCheckBox(c, r, true);
      // A tick column holds both a text and a box, and both come from cleared_: "Y" gives a ticked
      // box, anything else an unticked one.
      grid.setCellChecked(c, r, cleared_[c] == Y);
    }
  }
}

void GridSheet::applyTexts() {
  if (grid_) writeHeaders();  // a grid made later gets the texts of its moment
}

void GridSheet::writeHeaders() const {
  writeColumnHeaders(*grid_, table_.columns);
}

// --- the rules ---

namespace {
// Gives the row just after the last rule. With keys "a", "b", "" in rows 1 to 3 the result is 3. A
// key of one space ends the rules under FirstBlankKey but not under FirstEmptyKey. Any other
// RuleEnd, or no such key, gives the row count.
int rulesEndOf(const ColumnGrid& grid, const RuleGrid& table, int key) {
  const bool anyText = table.end == RuleEnd::FirstEmptyKey;
  if (anyText || table.end == RuleEnd::FirstBlankKey)
    for (int r = 1; r < grid.rowCount(); ++r) {
      const QString& cell = grid.cell(key, r);
      if (anyText ? cell.isEmpty() : platform::trim(cell).isEmpty()) return r;
    }
  return grid.rowCount();
}

// Gaps don't end the search: with keys in rows 1 and 4 only, the result is 1 and 4.
std::vector<int> keyedRowsOf(const ColumnGrid& grid, int key) {
  std::vector<int> rows;
  for (int r = 1; r < grid.rowCount(); ++r)
    if (!platform::trim(grid.cell(key, r)).isEmpty()) rows.push_back(r);
  return rows;
}

std::vector<int> ruleRowsOf(const ColumnGrid& grid, const RuleGrid& table, int key) {
  if (table.end == RuleEnd::SkipKeyless) return keyedRowsOf(grid, key);
  // An end of 4 gives three rows, filled as 1, 2, 3. A grid with no rows at all has end 0; without
  // the max, the -1 would turn into a huge unsigned size.
  std::vector<int> rows(size_t(std::max(rulesEndOf(grid, table, key) - 1, 0)));
  std::iota(rows.begin(), rows.end(), 1);
  return rows;
}

bool isEnabledOf(const ColumnGrid& grid, const RuleGrid& table, int row) {
  if (table.enable == RuleEnable::NoEnable) return true;
  // Where column 1 is a tick column the box decides and its text is ignored.
  if (grid.columnEditor(1) == CellEditor::Tick) return grid.isCellChecked(1, row);
  const QString& enable = grid.cell(1, row);
  return table.enable == RuleEnable::UpperY ? isEnabledRule(enable) : platform::trim(enable) == Y;
}

// The rows the checks look at, by the column `key` that ends them.
std::vector<int> checkedRowsOf(const ColumnGrid& grid, const RuleGrid& table, int key) {
  switch (table.checks) {
    case RuleChecks::PastTheEnd:
      // Looks at the whole grid, so rows after the first blank key are checked too.
      return keyedRowsOf(grid, key);
    case RuleChecks::UpToEnabledBlank: {
      std::vector<int> rows;
      for (int r = 1; r < grid.rowCount(); ++r) {
        // Only an enabled row with a blank key stops the list. If row 1 has a key, row 2 is
        // disabled and blank, and row 3 is enabled and blank, the result is 1 and 2; checkEach
        // then passes over row 2.
        if (isEnabledOf(grid, table, r) && platform::trim(grid.cell(key, r)).isEmpty()) break;
        rows.push_back(r);
      }
      return rows;
    }
    case RuleChecks::UpToTheEnd:
      break;
  }
  return ruleRowsOf(grid, table, key);
}

// The first failure shows its message and gives false.
bool checkEach(const ColumnGrid& grid, const RuleGrid& table, int key, int errorPrefix,
               const std::function<RowCheck(int row)>& makeCheck,
               const std::function<void(RowCheck&)>& rules) {
  for (int r : checkedRowsOf(grid, table, key)) {
    if (!isEnabledOf(grid, table, r)) continue;
    // A fresh RowCheck for each row, since a failed one ignores all further checks.
    RowCheck check = makeCheck(r);
    rules(check);
    if (check.failed()) {
      platform::showError(check.message()->shown(errorPrefix, r));
      return false;
    }
  }
  return true;
}
}  // namespace

int GridSheet::rulesEnd() const {
  return rulesEndOf(*grid(), table_, key_);
}

std::vector<int> GridSheet::ruleRows() const {
  return ruleRowsOf(*grid(), table_, key_);
}

std::vector<int> GridSheet::keyedRows() const {
  return keyedRowsOf(*grid(), key_);
}

bool GridSheet::isEnabled(int row) const {
  return isEnabledOf(*grid(), table_, row);
}

bool GridSheet::check(int errorPrefix, const std::function<void(RowCheck&)>& rules) const {
  // The table's checkKey goes before key_, even when setKey has chosen another key for this
  // showing.
  const int key = table_.checkKey ? column(table_.checkKey) : key_;
  return checkEach(
      *grid(), table_, key, errorPrefix, [this](int row) { return RowCheck(*this, row); }, rules);
}

bool checkGridRows(const ColumnGrid& grid, const RuleGrid& table, int errorPrefix,
                   const std::function<void(RowCheck&)>& rules) {
  const char* ends = table.checkKey ? table.checkKey : table.key;
  // There is no setKey here, so the table alone decides; with neither name the key is column 0.
  const int key = ends ? columnNamed(table, ends) : 0;
  return checkEach(
      grid, table, key, errorPrefix, [&](int row) { return RowCheck(grid, table, row); }, rules);
}

bool GridSheet::holdsRowsPastTheEnd() const {
  ColumnGrid& grid = *this->grid();
  // When the RuleEnd stops at no key, rulesEnd is the row count, the loop has no rows and the
  // answer is false.
  for (int r = rulesEnd(); r < grid.rowCount(); ++r)
    if (isRowUsed(grid, r)) return true;
  return false;
}

// --- row buttons ---

QString rowQuestion(const RowMessage& question, int row) {
  // A formatted text places the row itself; otherwise the number is appended, so "Delete row " and
  // 5 give "Delete row 5".
  if (question.style == RowMessage::Formatted) return question.shown(0, row);
  return Text(question.text) + QString::number(row);
}

void GridSheet::rowButton(RowButton button, const RowMessage& deleteQuestion) {
  ColumnGrid& grid = *this->grid();
  // Read once, so the children and afterRowButton get the row the button was pressed on, even if a
  // routine moves the current row.
  const int row = grid.currentRow();
  const bool ticks = table_.checkBoxRows;
  const bool tickFirst = table_.enable != RuleEnable::NoEnable;
  // Row children are kept for data rows only, so the header or a missing current row must not
  // reach them.
  const bool ruleRow = row >= 1 && row < grid.rowCount();
  switch (button) {
    case RowButton::Delete:
      // Returning here, or after a "no", also skips afterRowButton, because nothing has changed.
      if (row < 1) return;
      if (!platform::askYesNo(rowQuestion(deleteQuestion, row))) return;
      if (children_ && ruleRow) children_->rowDeleted(row);
      if (!ticks) {
        Grid_Delete_Row(row, grid);
        break;
      }
      Grid_Delete_Row_CheckBox(row, grid, tickFirst);
      // The routine locks the emptied last row, which could then never be typed into again; the
      // page's own locks come after (afterRowButton).
      for (int c = 1; c < grid.columnCount(); ++c) grid.setCellReadOnly(c, grid.rowCount() - 1, false);
      break;
    case RowButton::Insert:
      if (children_ && ruleRow) children_->rowInserted(row);
      ticks ? Grid_Insert_Row_CheckBox(row, grid, tickFirst) : Grid_Insert_Row(row, grid, tickFirst);
      break;
    case RowButton::Copy:
      if (row < 1) return;
      ticks ? Grid_Copy_Row_CheckBox(grid, row) : Grid_Copy_Row(grid, row);
      // Delete and Insert tell the children before the grid changes, Copy and Paste after it.
      if (children_ && ruleRow) children_->rowCopied(row);
      // Virtual, so that a page with several sheets can drop the copies of the others.
      rowCopied();
      break;
    case RowButton::Paste: {
      const bool pasted =
          ticks ? Grid_Paste_Row_CheckBox(grid, row, copied_) : Grid_Paste_Row(grid, row, copied_);
      // The children follow only if the routine reports a paste; otherwise they would change while
      // the cells did not.
      if (children_ && pasted) children_->rowPasted(row);
      break;
    }
  }
  if (afterRowButton) afterRowButton(button, row);
}
