/*
 * Maps the view's indexes to a tree of Row objects that hold only places, made level by level when
 * index or rowCount first asks for them. Each valid index carries a pointer to its Row, and the
 * parent links lead back up. Insertions and removals change the page's records and the rows
 * together, between the begin and end calls that Qt requires, then renumber the rows behind the
 * change.
 */
#include "RecordTree.h"

#include <algorithm>

namespace platform {

namespace {
void renumber(RecordTreeRow& row, int from) {
  for (int place = from; place < int(row.rows.size()); ++place) row.rows[place]->place = place;
}
}  // namespace

const RecordTreeRow& RecordTreeModel::rowOf(const QModelIndex& index) const {
  // An index of another model is treated like no index, since its pointer would not be a Row.
  if (!index.isValid() || index.model() != this) return root_;
  return *static_cast<const Row*>(index.internalPointer());
}

// The rows below are made when they are first asked for, one per record the page has there.
RecordTreeRow& RecordTreeModel::fetched(const Row& shown) const {
  // Qt asks through const methods, yet rows are made on demand; root_ is mutable and the others
  // live on the heap.
  Row& row = const_cast<Row&>(shown);
  if (row.fetched) return row;
  row.fetched = true;
  const int count = std::max(recordCount(row), 0);
  row.rows.reserve(std::size_t(count));
  for (int place = 0; place < count; ++place) {
    auto below = std::make_unique<Row>();
    below->parent = &row;
    below->place = place;
    row.rows.push_back(std::move(below));
  }
  return row;
}

QModelIndex RecordTreeModel::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || column < 0 || column >= columnCount(parent)) return {};
  const Row& above = fetched(rowOf(parent));
  if (row >= int(above.rows.size())) return {};
  // Rows are held by unique_ptr, so this address stays good when the vector grows or siblings
  // move.
  return createIndex(row, column, above.rows[std::size_t(row)].get());
}

QModelIndex RecordTreeModel::parent(const QModelIndex& child) const {
  const Row& row = rowOf(child);
  // Top rows report no parent, because root_ itself never has an index.
  if (!row.parent || row.parent == &root_) return {};
  return createIndex(row.parent->place, 0, row.parent);
}

int RecordTreeModel::rowCount(const QModelIndex& parent) const {
  if (parent.column() > 0) return 0;
  return int(fetched(rowOf(parent)).rows.size());
}

// Asked for every row a view shows: answered without making the rows below.
bool RecordTreeModel::hasChildren(const QModelIndex& parent) const {
  if (parent.column() > 0) return false;
  const Row& row = rowOf(parent);
  return row.fetched ? !row.rows.empty() : recordCount(row) > 0;
}

void RecordTreeModel::insertRecords(const QModelIndex& parent, int row, int count,
                                    const std::function<void()>& change) {
  // Fetched before change runs: afterwards recordCount would already include the new records, and
  // the loop below would add them a second time.
  Row& above = fetched(rowOf(parent));
  row = std::clamp(row, 0, int(above.rows.size()));
  if (count <= 0) return change();
  beginInsertRows(parent, row, row + count - 1);
  change();
  for (int k = 0; k < count; ++k) {
    auto below = std::make_unique<Row>();
    below->parent = &above;
    above.rows.insert(above.rows.begin() + row + k, std::move(below));
  }
  // With three rows and two inserted at 1, the new ones get places 1 and 2 and the old 1 and 2
  // become 3 and 4.
  renumber(above, row);
  endInsertRows();
}

void RecordTreeModel::removeRecords(const QModelIndex& first, int count,
                                    const std::function<void()>& change) {
  // Taken first, because the erase below frees the Row that `first` points to.
  const QModelIndex parent = first.parent();
  const int row = first.row();
  Row& above = fetched(rowOf(parent));
  if (row < 0 || count <= 0 || row + count > int(above.rows.size())) return change();
  beginRemoveRows(parent, row, row + count - 1);
  change();
  above.rows.erase(above.rows.begin() + row, above.rows.begin() + row + count);
  renumber(above, row);
  endRemoveRows();
}

void RecordTreeModel::recordChanged(const QModelIndex& index) {
  if (!index.isValid()) return;
  Q_EMIT dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(columnCount(index.parent()) - 1));
}

void RecordTreeModel::reset(const std::function<void()>& change) {
  beginResetModel();
  if (change) change();
  // Frees the rows at every depth; clearing `fetched` makes the next request count the top records
  // anew.
  root_.rows.clear();
  root_.fetched = false;
  endResetModel();
}

}  // namespace platform
