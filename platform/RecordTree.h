#pragma once
// A tree of a page's own records, as a model for a QTreeView: for trees what the column grid is
// for tables.
//
// The page keeps its records in its own lists; the tree asks for them by their place: how many
// records stand below a record (below none: at the top), and which one stands at a place. A small
// table of columns says what a row shows: its text, its picture, its colour and, where the record
// has one, its check box, which is a field of the record that the tree reads and writes. A row of
// the view gives its record (`record`), never a place in the page's lists.
//
// Nothing is made for a record until a view asks for its row, and then only the row's place: a
// large tree costs nothing below the rows nobody opened. The records themselves are asked for
// again each time they are shown, so a list that grows or moves in memory is always read where it
// stands now. The page changes its lists inside insertRecords, removeRecords or reset, so that the
// view's current, selected and expanded rows follow, and says when a row's texts changed.

#include <QAbstractItemModel>
#include <QBrush>
#include <QColor>
#include <QIcon>
#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

// The place of a row the tree has handed out, and the places of the rows below it once asked for.
struct RecordTreeRow {
  RecordTreeRow* parent = nullptr;  // none for the root above the top rows
  int place = 0;                    // among its parent's rows
  bool fetched = false;             // `rows` holds one entry per record below
  std::vector<std::unique_ptr<RecordTreeRow>> rows;
};

// The part of the tree that does not depend on the page's records: rows and their places.
class RecordTreeModel : public QAbstractItemModel {
 public:
  using QAbstractItemModel::QAbstractItemModel;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  bool hasChildren(const QModelIndex& parent = {}) const override;

  // `change` adds `count` records at `row` below the record of `parent`, or takes away the records
  // of `count` rows from `first` on; the view's rows beside and below follow, and a row taken away
  // moves the view's current row as a removed row does.
  void insertRecords(const QModelIndex& parent, int row, int count, const std::function<void()>& change);
  void removeRecords(const QModelIndex& first, int count, const std::function<void()>& change);
  // The row's texts, pictures or tick changed; the records below it stay.
  void recordChanged(const QModelIndex& index);
  // Anything may have changed: the view starts again with nothing current, selected or open.
  void reset(const std::function<void()>& change = {});

 protected:
  using Row = RecordTreeRow;
  // How many records stand below the row's record.
  virtual int recordCount(const Row& row) const = 0;
  // The row of an index; the root for none.
  const Row& rowOf(const QModelIndex& index) const;

 private:
  Row& fetched(const Row& row) const;
  mutable Row root_;
};

template <class Record>
struct RecordTreeColumn {
  QString header;
  std::function<QString(const Record&)> text;
  // The record's check box: the field it shows and changes; none for a record without one.
  std::function<bool*(const Record&)> check = {};
  std::function<QIcon(const Record&)> icon = {};
  // The text's colour; an invalid colour leaves the view's.
  std::function<QColor(const Record&)> color = {};
};

// `Record` is the page's handle of a record, cheap to copy and to compare: a pointer, or a
// variant of pointers for records of several types. A default one stands for none: the place
// above the top records.
template <class Record>
class RecordTree final : public RecordTreeModel {
 public:
  using Column = RecordTreeColumn<Record>;
  // The page's records: how many stand below `parent` (none: at the top), and the one at `row`.
  // A place beyond the records may be asked for while the page changes its lists: it gets none.
  struct Shape {
    std::function<int(const Record& parent)> count;
    std::function<Record(const Record& parent, int row)> at;
  };

  RecordTree(QObject* parent, Shape shape, std::vector<Column> columns)
      : RecordTreeModel(parent), shape_(std::move(shape)), columns_(std::move(columns)) {}

  // The user ticked or unticked the record's check box (its field already changed).
  std::function<void(const Record&)> onChecked;

  // The record of a row; none for no row.
  Record record(const QModelIndex& index) const { return recordOf(rowOf(index)); }
  // The row of a record, searched from the top; none when the page's lists do not hold it.
  QModelIndex indexOf(const Record& wanted) const {
    std::vector<int> places;
    if (!find(Record{}, wanted, places)) return {};
    QModelIndex index;
    for (int place : places) index = this->index(place, 0, index);
    return index;
  }

  int columnCount(const QModelIndex& = {}) const override { return int(columns_.size()); }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || !hasColumn(section)) return {};
    return columns_[section].header;
  }

  Qt::ItemFlags flags(const QModelIndex& index) const override {
    if (!index.isValid() || !hasColumn(index.column())) return {};
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (checkOf(index)) flags |= Qt::ItemIsUserCheckable;
    return flags;
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || !hasColumn(index.column())) return {};
    const Column& column = columns_[index.column()];
    const Record shown = record(index);
    switch (role) {
      case Qt::DisplayRole:
      case Qt::EditRole:
        return column.text ? column.text(shown) : QString();
      case Qt::CheckStateRole:
        if (const bool* checked = column.check ? column.check(shown) : nullptr)
          return int(*checked ? Qt::Checked : Qt::Unchecked);
        return {};
      case Qt::DecorationRole:
        if (column.icon)
          if (QIcon icon = column.icon(shown); !icon.isNull()) return icon;
        return {};
      case Qt::ForegroundRole:
        if (column.color)
          if (const QColor color = column.color(shown); color.isValid()) return QBrush(color);
        return {};
      default:
        return {};
    }
  }

  // A tick that changes nothing tells nobody, as on the tree widgets.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    bool* checked = role == Qt::CheckStateRole ? checkOf(index) : nullptr;
    if (!checked) return false;
    const bool on = value.toInt() == Qt::Checked;
    if (*checked == on) return true;
    *checked = on;
    Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
    if (onChecked) onChecked(record(index));
    return true;
  }

 private:
  bool hasColumn(int column) const { return column >= 0 && column < int(columns_.size()); }
  bool* checkOf(const QModelIndex& index) const {
    if (!index.isValid() || !hasColumn(index.column())) return nullptr;
    const Column& column = columns_[index.column()];
    return column.check ? column.check(record(index)) : nullptr;
  }
  Record recordOf(const Row& row) const {
    if (!row.parent) return Record{};
    return shape_.at(recordOf(*row.parent), row.place);
  }
  int recordCount(const Row& row) const override { return shape_.count(recordOf(row)); }
  bool find(const Record& parent, const Record& wanted, std::vector<int>& places) const {
    const int count = shape_.count(parent);
    for (int place = 0; place < count; ++place) {
      const Record below = shape_.at(parent, place);
      places.push_back(place);
      if (below == wanted || find(below, wanted, places)) return true;
      places.pop_back();
    }
    return false;
  }

  Shape shape_;
  std::vector<Column> columns_;
};

}  // namespace platform
