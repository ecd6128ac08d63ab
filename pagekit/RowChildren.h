#pragma once
// What a page keeps for each row of a grid beside the row's cells and saves as the row element's
// children (the target configurations of the EtherNet/IP page). The sheet runs it with the rows:
// emptied at each showing, read with each row of the page file (a child that cannot be read stops
// the loading, so the page stays closed), written inside each saved row element, and moved by the
// row buttons: Delete and Insert move the slots with the cells, Copy keeps a copy of the row's
// value and Paste puts a copy of that into the destination's slot, so no two rows share a value.

#include <QString>
#include <QXmlStreamWriter>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "XmlFile.h"

// The sheet's side (RuleSheet::keepRowChildren).
class RowChildren {
 public:
  virtual ~RowChildren() = default;
  virtual void emptyAll(int rows) = 0;  // rows: the grid's, header included
  // After the row's cells; false with the reason in `error` when the children cannot be read.
  virtual bool read(int row, const platform::XmlNode& element, QString& error) = 0;
  virtual void write(QXmlStreamWriter& xml, int row) const = 0;
  virtual void rowDeleted(int row) = 0;
  virtual void rowInserted(int row) = 0;
  virtual void rowCopied(int row) = 0;
  virtual void rowPasted(int row) = 0;
};

// One slot per grid row, empty or holding a T; the page says how a T is read from a row element
// and written into one.
template <class T>
class RowSlots final : public RowChildren {
 public:
  // Fills `slot` from the row element (leaving it empty when the row has no such child); false
  // with the reason in `error` when the child is there but cannot be read.
  using Reader =
      std::function<bool(const platform::XmlNode& element, std::optional<T>& slot, QString& error)>;
  using Writer = std::function<void(QXmlStreamWriter& xml, const T& value)>;

  RowSlots(Reader reader, Writer writer) : reader_(std::move(reader)), writer_(std::move(writer)) {}

  // The slot of grid row `row` (1 to the last row).
  std::optional<T>& operator[](int row) { return slots_.at(size_t(row)); }
  const std::optional<T>& operator[](int row) const { return slots_.at(size_t(row)); }

  void emptyAll(int rows) override {
    slots_.assign(size_t(std::max(rows, 1)), std::nullopt);
    copy_.reset();
  }
  bool read(int row, const platform::XmlNode& element, QString& error) override {
    return reader_(element, (*this)[row], error);
  }
  void write(QXmlStreamWriter& xml, int row) const override {
    if (const std::optional<T>& value = (*this)[row]) writer_(xml, *value);
  }
  // The row's value goes; those below move up one slot and the last slot is empty.
  void rowDeleted(int row) override {
    slots_.erase(slots_.begin() + row);
    slots_.emplace_back();
  }
  // The last row's value goes; the row's and those below move down one slot.
  void rowInserted(int row) override {
    slots_.pop_back();
    slots_.emplace(slots_.begin() + row);
  }
  void rowCopied(int row) override { copy_ = (*this)[row]; }
  void rowPasted(int row) override { (*this)[row] = copy_; }

 private:
  Reader reader_;
  Writer writer_;
  std::vector<std::optional<T>> slots_{1};
  std::optional<T> copy_;
};
