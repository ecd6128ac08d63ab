#include "RuleSheet.h"

#include <QVBoxLayout>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cstring>
#include <numeric>

#include "Messages.h"
#include "OldText.h"
#include "UGrid_Rows.h"
#include "URule_Page.h"
#include "XmlFile.h"

using platform::CellEditor;
using platform::ColumnGrid;
using platform::XmlNode;

namespace {
const QString Y = QStringLiteral("Y");
const QString N = QStringLiteral("N");

// The attribute `name` of `element`, looked up first where the page itself writes it.
std::optional<QString> attributeNear(const XmlNode& element, qsizetype expected, const QString& name) {
  if (expected < qsizetype(element.attributes.size()) && element.attributes[expected].first == name)
    return element.attributes[expected].second;
  return element.attribute(name);
}

QString latin1(const char* text) {
  return text ? QString::fromLatin1(text) : QString();
}
}  // namespace

// --- RowCheck ---

RowCheck::RowCheck(const RuleSheet& sheet, int row)
    : grid_(*sheet.grid()), table_(sheet.table()), sheet_(&sheet), row_(row) {}
RowCheck::RowCheck(const ColumnGrid& grid, const RuleGrid& table, int row)
    : grid_(grid), table_(table), sheet_(nullptr), row_(row) {}

int RowCheck::column(const char* name) const {
  return sheet_ ? sheet_->column(name) : columnNamed(table_, name);
}

const QString& RowCheck::text(const char* column) const {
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

void RowCheck::range(const char* column, int low, int high, const RowMessage& message) {
  if (failed()) return;
  const int n = number(column);
  require(n >= low && n <= high, message);
}

void RowCheck::require(bool ok, const RowMessage& message) {
  if (failed() || ok) return;
  message_ = message;
}

// --- the sheet ---

RuleSheet::RuleSheet(RulePage& page, const RulePageSetup& setup, const RuleGrid& table)
    : page_(page),
      table_(table),
      tab_(new QWidget),
      grid_(new ColumnGrid(tab_)),
      group_(latin1(table.group ? table.group : setup.root)),
      rowElement_(latin1(table.rowElement)) {
  tab_->setObjectName(latin1(table.tab));
  grid_->setObjectName(latin1(table.name));
  auto* fill = new QVBoxLayout(tab_);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(grid_);

  const int columns = int(table.columns.size());
  grid_->setColumnCount(columns);
  grid_->setRowCount(table.rows);
  grid_->setHeaderHintsShown(table.headerHints);
  for (int c = 0; c < columns; ++c) {
    const RuleColumn& column = table.columns[c];
    grid_->setColumnEditor(c, column.editor);
    grid_->setColumnWidth(c, column.width);
    if (!column.items.isEmpty()) grid_->setColumnItems(c, column.items);
    grid_->setColumnMaxLength(c, column.typingLimit);
    attributes_.push_back(column.inFile ? latin1(column.attribute) : QString());
    const bool enable = c == 1 && table.enable != RuleEnable::NoEnable && !*column.clearedText;
    cleared_.push_back(enable ? Y : QString::fromUtf8(column.clearedText));
  }
  key_ = table.key ? column(table.key) : 0;
  wireEvents(setup.numberClickSelectsRow);
}

void RuleSheet::wireEvents(bool numberClickSelectsRow) {
  ColumnGrid* grid = grid_;
  if (numberClickSelectsRow)
    grid->onClickCell = [grid](int column, int row) {
      if (column == 0 && row >= 1) grid->selectRow(row);
    };
  grid->onDblClickCell = [this](int column, int row) {
    Grid_Auto_Size_Column(*grid_, row, column);
    if (doubleClicked) doubleClicked(column, row);
  };
  grid->onKeyPress = [grid](QChar& key) { Grid_Enter_Jump(*grid, key); };
  grid->onComboChange = [this](int column, int row, int item) {
    if (itemChosen) itemChosen(column, row, item);
  };
  grid->onCheckBoxClick = [this](int column, int row) {
    if (checkBoxClicked) checkBoxClicked(column, row);
  };
}

int columnNamed(const RuleGrid& table, const char* name) {
  for (int c = 0; c < int(table.columns.size()); ++c) {
    const char* attribute = table.columns[c].attribute;
    if (attribute && std::strcmp(attribute, name) == 0) return c;
  }
  qFatal("Rule grid %s has no column \"%s\"", table.name, name);
}

int RuleSheet::column(const char* name) const {
  for (const auto& [known, column] : names_)
    if (known == name) return column;
  const int column = columnNamed(table_, name);
  names_.emplace_back(name, column);
  return column;
}

void RuleSheet::setKey(const char* name) {
  key_ = column(name);
}

bool RuleSheet::hasTicks(int column) const {
  return grid_->columnEditor(column) == CellEditor::Tick;
}

// --- showing ---

void RuleSheet::prepare() {
  key_ = table_.key ? column(table_.key) : 0;
  for (int c = 0; c < int(table_.columns.size()); ++c)
    if (table_.columns[c].hiddenAtShow) grid_->setColumnHidden(c, true);
  copied_ = false;
  droppedRows_ = 0;
}

void RuleSheet::clear() {
  ColumnGrid::BulkUpdate bulk(*grid_);
  for (int r = 1; r < grid_->rowCount(); ++r) {
    grid_->setCell(0, r, QString::number(r - 1 + table_.firstNumber));
    for (int c = 1; c < grid_->columnCount(); ++c) {
      grid_->setCell(c, r, cleared_[c]);
      // The page's own locks come after; a cell locked at an earlier showing is typed into again.
      if (table_.checkBoxRows) grid_->setCellReadOnly(c, r, false);
      if (!hasTicks(c)) continue;
      grid_->setCellCheckBox(c, r, true);
      grid_->setCellChecked(c, r, cleared_[c] == Y);
    }
  }
}

bool RuleSheet::load(const XmlNode& root, QString& error) {
  const XmlNode* rows = &root;
  if (table_.group) {
    rows = root.child(group_);
    if (!rows) {
      if (table_.optionalGroup) return true;
      error = QStringLiteral("The element \"%1\" is missing.").arg(group_);
      return false;
    }
  }
  ColumnGrid::BulkUpdate bulk(*grid_);
  int row = 1;
  for (const XmlNode& node : rows->children) {
    if (!node.isElement()) continue;  // comments and texts are no rules
    // Under the root, the other grids' groups stand beside the rows.
    if (!table_.group && node.name != rowElement_) continue;
    if (row >= grid_->rowCount()) {
      if (table_.rowsBeyondIgnored) break;
      ++droppedRows_;  // rows beyond the grid are not loaded
      continue;
    }
    if (!loadRow(node, row, error)) return false;
    ++row;
  }
  return true;
}

bool RuleSheet::loadRow(const XmlNode& element, int row, QString& error) {
  qsizetype expected = 0;
  for (int c = 1; c < int(table_.columns.size()); ++c) {
    const QString& name = attributes_[c];
    if (name.isEmpty()) continue;
    const std::optional<QString> value = attributeNear(element, expected++, name);
    const RuleColumn& column = table_.columns[c];
    if (!value && column.load.kind == LoadRule::Required) {
      error = QStringLiteral("Row %1 of \"%2\" has no attribute \"%3\".").arg(row).arg(group_, name);
      return false;
    }
    if (column.cellCodec) {
      grid_->setCell(c, row, column.cellCodec->toCell({page_, *this, c, row}, value));
      continue;
    }
    const QString text = value                                   ? *value
                         : column.load.kind == LoadRule::Default ? QString::fromUtf8(column.load.text)
                                                                 : QString();
    if (hasTicks(c))
      grid_->setCellChecked(c, row, text != N);  // unticked only by "N"
    else
      grid_->setCell(c, row, text);
  }
  if (rowLoaded) rowLoaded(row, element);
  return true;
}

// --- the rules ---

namespace {
int rulesEndOf(const ColumnGrid& grid, const RuleGrid& table, int key) {
  const bool anyText = table.end == RuleEnd::FirstEmptyKey;
  if (anyText || table.end == RuleEnd::FirstBlankKey)
    for (int r = 1; r < grid.rowCount(); ++r) {
      const QString& cell = grid.cell(key, r);
      if (anyText ? cell.isEmpty() : platform::trim(cell).isEmpty()) return r;
    }
  return grid.rowCount();
}

std::vector<int> keyedRowsOf(const ColumnGrid& grid, int key) {
  std::vector<int> rows;
  for (int r = 1; r < grid.rowCount(); ++r)
    if (!platform::trim(grid.cell(key, r)).isEmpty()) rows.push_back(r);
  return rows;
}

std::vector<int> ruleRowsOf(const ColumnGrid& grid, const RuleGrid& table, int key) {
  if (table.end == RuleEnd::SkipKeyless) return keyedRowsOf(grid, key);
  std::vector<int> rows(size_t(std::max(rulesEndOf(grid, table, key) - 1, 0)));
  std::iota(rows.begin(), rows.end(), 1);
  return rows;
}

bool isEnabledOf(const ColumnGrid& grid, const RuleGrid& table, int row) {
  if (table.enable == RuleEnable::NoEnable) return true;
  if (grid.columnEditor(1) == CellEditor::Tick) return grid.isCellChecked(1, row);
  const QString& enable = grid.cell(1, row);
  return table.enable == RuleEnable::UpperY ? isEnabledRule(enable) : platform::trim(enable) == Y;
}
}  // namespace

int RuleSheet::rulesEnd() const {
  return rulesEndOf(*grid_, table_, key_);
}

std::vector<int> RuleSheet::ruleRows() const {
  return ruleRowsOf(*grid_, table_, key_);
}

std::vector<int> RuleSheet::keyedRows() const {
  return keyedRowsOf(*grid_, key_);
}

bool RuleSheet::isEnabled(int row) const {
  return isEnabledOf(*grid_, table_, row);
}

namespace {
// The first failure shows its message and gives false.
bool checkEach(const ColumnGrid& grid, const RuleGrid& table, int key, int errorPrefix,
               const std::function<RowCheck(int row)>& makeCheck,
               const std::function<void(RowCheck&)>& rules) {
  for (int r : table.checksPastTheEnd ? keyedRowsOf(grid, key) : ruleRowsOf(grid, table, key)) {
    if (!isEnabledOf(grid, table, r)) continue;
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

bool RuleSheet::check(int errorPrefix, const std::function<void(RowCheck&)>& rules) const {
  return checkEach(
      *grid_, table_, key_, errorPrefix, [this](int row) { return RowCheck(*this, row); }, rules);
}

bool checkGridRows(const ColumnGrid& grid, const RuleGrid& table, int errorPrefix,
                   const std::function<void(RowCheck&)>& rules) {
  const int key = table.key ? columnNamed(table, table.key) : 0;
  return checkEach(
      grid, table, key, errorPrefix, [&](int row) { return RowCheck(grid, table, row); }, rules);
}

bool RuleSheet::holdsRowsPastTheEnd() const {
  for (int r = rulesEnd(); r < grid_->rowCount(); ++r)
    if (isRowUsed(*grid_, r)) return true;
  return false;
}

// --- saving ---

void RuleSheet::write(QXmlStreamWriter& xml) const {
  if (table_.group) xml.writeStartElement(group_);
  for (int r : ruleRows()) writeRow(xml, r);
  if (table_.group) xml.writeEndElement();
}

void RuleSheet::writeRow(QXmlStreamWriter& xml, int row) const {
  if (writeRowChildren)
    xml.writeStartElement(rowElement_);
  else
    xml.writeEmptyElement(rowElement_);
  for (int c = 1; c < int(attributes_.size()); ++c) {
    if (attributes_[c].isEmpty()) continue;
    const RuleColumn& column = table_.columns[c];
    if (column.cellCodec)
      xml.writeAttribute(attributes_[c], column.cellCodec->toFile({page_, *this, c, row}));
    else if (hasTicks(c))
      xml.writeAttribute(attributes_[c], grid_->isCellChecked(c, row) ? Y : N);
    else
      xml.writeAttribute(attributes_[c], grid_->cell(c, row));
  }
  if (!writeRowChildren) return;
  writeRowChildren(xml, row);
  xml.writeEndElement();
}

// --- row buttons ---

void RuleSheet::rowButton(RowButton button) {
  const int row = grid_->currentRow();
  const bool ticks = table_.checkBoxRows;
  const bool tickFirst = table_.enable != RuleEnable::NoEnable;
  switch (button) {
    case RowButton::Delete:
      if (row < 1) return;
      if (!platform::askYesNo(page_.deleteQuestion(row))) return;
      if (!ticks) {
        Grid_Delete_Row(row, *grid_);
        break;
      }
      Grid_Delete_Row_CheckBox(row, *grid_, tickFirst);
      // The routine locks the emptied last row, which could then never be typed into again; the
      // page's own locks come after (afterRowButton).
      for (int c = 1; c < grid_->columnCount(); ++c) grid_->setCellReadOnly(c, grid_->rowCount() - 1, false);
      break;
    case RowButton::Insert:
      ticks ? Grid_Insert_Row_CheckBox(row, *grid_, tickFirst) : Grid_Insert_Row(row, *grid_, tickFirst);
      break;
    case RowButton::Copy:
      if (row < 1) return;
      ticks ? Grid_Copy_Row_CheckBox(*grid_, row) : Grid_Copy_Row(*grid_, row);
      page_.rowCopied(*this);
      break;
    case RowButton::Paste:
      ticks ? Grid_Paste_Row_CheckBox(*grid_, row, copied_) : Grid_Paste_Row(*grid_, row, copied_);
      break;
  }
  if (afterRowButton) afterRowButton(button, row);
}
