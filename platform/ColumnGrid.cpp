#include "ColumnGrid.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringListModel>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <algorithm>
#include <iterator>
#include <utility>

namespace platform {

// The cells, row by row, and what the view asks of them. Row 0 is the header: the view hides it
// and shows its texts in the header view. Storage reaches only as far as the last row written,
// so a grid of a thousand empty rows costs nothing until its rows are filled.
class ColumnGridModel : public QAbstractTableModel {
 public:
  enum Flag : quint8 { HasCheckBox = 1, Checked = 2, ReadOnly = 4 };

  explicit ColumnGridModel(QObject* parent) : QAbstractTableModel(parent) {}

  std::function<void(int column, int row)> userChecked;
  std::function<QString(int column, int row)> hintOf;
  std::function<int(int column)> headerFlagsOf;

  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : columns_; }

  bool contains(int column, int row) const {
    return column >= 0 && column < columns_ && row >= 0 && row < rows_;
  }
  // The page's text for a column whose texts it gives, else the grid's own.
  QString text(int column, int row) const {
    if (!contains(column, row)) return {};
    if (isPages(column, row)) return pageTexts_[column](row);
    return row < stored_ ? texts_[at(column, row)] : QString();
  }
  void setText(int column, int row, const QString& text) {
    if (!contains(column, row) || isPages(column, row)) return;
    store(row);
    texts_[at(column, row)] = text;
    changed(column, row);
  }
  void setNumber(int column, int row, qint64 number) {
    if (!contains(column, row) || isPages(column, row)) return;
    store(row);
    QString& text = texts_[at(column, row)];
    if (shows(text, number)) return;
    text = QString::number(number);
    changed(column, row);
  }
  static quint64 key(int column, int row) { return quint64(quint32(row)) << 32 | quint32(column); }
  QColor color(int column, int row) const { return colors_.value(key(column, row)); }
  void setColor(int column, int row, const QColor& color) {
    if (!contains(column, row)) return;
    if (color.isValid())
      colors_.insert(key(column, row), color);
    else
      colors_.remove(key(column, row));
    changed(column, row);
  }
  QPixmap picture(int column, int row) const { return pictures_.value(key(column, row)); }
  void setPicture(int column, int row, const QPixmap& picture) {
    if (!contains(column, row)) return;
    if (picture.isNull())
      pictures_.remove(key(column, row));
    else
      pictures_.insert(key(column, row), picture);
    changed(column, row);
  }

  bool flag(int column, int row, Flag f) const {
    if (!contains(column, row)) return false;
    if (f == ReadOnly && (readOnlyColumns_[column] || pageTexts_[column])) return true;
    return row < stored_ && (flags_[at(column, row)] & f);
  }
  void setColumnReadOnly(int column, bool readOnly) {
    if (column < 0 || column >= columns_ || readOnlyColumns_[column] == readOnly) return;
    readOnlyColumns_[column] = readOnly;
    if (rows_ > 1) Q_EMIT dataChanged(index(1, column), index(rows_ - 1, column));
  }
  void setPageTexts(int column, std::function<QString(int row)> texts) {
    if (column < 0 || column >= columns_) return;
    pageTexts_[column] = std::move(texts);
    for (int r = 1; r < stored_; ++r) texts_[at(column, r)] = QString();
    if (rows_ > 1) Q_EMIT dataChanged(index(1, column), index(rows_ - 1, column));
  }
  // The page's texts changed: the view shows them again with the next update.
  void bodyChanged() {
    if (bulkDepth_ > 0)
      bodyDirty_ = true;
    else if (rows_ > 1 && columns_ > 0)
      Q_EMIT dataChanged(index(1, 0), index(rows_ - 1, columns_ - 1));
  }
  void setFlag(int column, int row, Flag f, bool on) {
    if (!contains(column, row)) return;
    store(row);
    quint8& flags = flags_[at(column, row)];
    flags = on ? (flags | f) : (flags & ~f);
    changed(column, row);
  }

  CellEditor editor(int column) const {
    return column >= 0 && column < columns_ ? editors_[column] : CellEditor::Fixed;
  }
  void setEditor(int column, CellEditor editor) {
    if (column < 0 || column >= columns_) return;
    editors_[column] = editor;
    if (rows_ > 1) Q_EMIT dataChanged(index(1, column), index(rows_ - 1, column));
  }
  QColor columnColor(int column) const {
    return column >= 0 && column < columns_ ? columnColors_[column] : QColor();
  }
  void setColumnColor(int column, const QColor& color) {
    if (column < 0 || column >= columns_) return;
    columnColors_[column] = color;
    if (rows_ > 1) Q_EMIT dataChanged(index(1, column), index(rows_ - 1, column));
  }
  Qt::Alignment alignment(int column) const {
    return column >= 0 && column < columns_ ? alignments_[column] : Qt::Alignment();
  }
  void setAlignment(int column, Qt::Alignment alignment) {
    if (column < 0 || column >= columns_) return;
    alignments_[column] = alignment;
    if (rows_ > 1) Q_EMIT dataChanged(index(1, column), index(rows_ - 1, column));
  }
  QString hint(int column) const { return column >= 0 && column < columns_ ? hints_[column] : QString(); }
  void setHint(int column, const QString& hint) {
    if (column >= 0 && column < columns_) hints_[column] = hint;
  }
  void setHintsShown(bool shown) { hintsShown_ = shown; }

  void resizeRows(int rows) {
    rows = std::max(rows, 0);
    if (rows > rows_) {
      beginInsertRows({}, rows_, rows - 1);
      rows_ = rows;
      endInsertRows();
    } else if (rows < rows_) {
      beginRemoveRows({}, rows, rows_ - 1);
      rows_ = rows;
      dropBeyond(colors_);
      dropBeyond(pictures_);
      if (stored_ > rows_) resizeStorage(rows_);
      endRemoveRows();
    }
  }

  void resizeColumns(int columns) {
    columns = std::max(columns, 0);
    if (columns == columns_) return;
    // Row by row storage: each row is laid out again with the new width.
    std::vector<QString> texts(size_t(stored_) * columns);
    std::vector<quint8> flags(texts.size(), 0);
    const int kept = std::min(columns, columns_);
    for (int r = 0; r < stored_; ++r)
      for (int c = 0; c < kept; ++c) {
        texts[size_t(r) * columns + c] = std::move(texts_[at(c, r)]);
        flags[size_t(r) * columns + c] = flags_[at(c, r)];
      }
    if (columns > columns_)
      beginInsertColumns({}, columns_, columns - 1);
    else
      beginRemoveColumns({}, columns, columns_ - 1);
    const bool growing = columns > columns_;
    const bool first = columns_ == 0;
    columns_ = columns;
    texts_ = std::move(texts);
    flags_ = std::move(flags);
    editors_.resize(columns, CellEditor::Plain);
    if (first) editors_[0] = CellEditor::Fixed;  // the number column
    hints_.resize(columns);
    readOnlyColumns_.resize(columns, false);
    pageTexts_.resize(columns);
    columnColors_.resize(columns);
    alignments_.resize(columns);
    if (growing)
      endInsertColumns();
    else
      endRemoveColumns();
  }

  void beginBulk() { ++bulkDepth_; }
  void endBulk() {
    if (--bulkDepth_ > 0) return;
    if (bodyDirty_ && rows_ > 1 && columns_ > 0)
      Q_EMIT dataChanged(index(1, 0), index(rows_ - 1, columns_ - 1));
    if (headerDirty_ && columns_ > 0) Q_EMIT headerDataChanged(Qt::Horizontal, 0, columns_ - 1);
    bodyDirty_ = headerDirty_ = false;
  }

  QVariant data(const QModelIndex& index, int role) const override {
    const int c = index.column();
    const int r = index.row();
    switch (role) {
      case Qt::DisplayRole:
        if (editor(c) == CellEditor::CheckYN) return {};  // the delegate draws the box
        if (editor(c) == CellEditor::Masked) return QString(text(c, r).size(), QChar(0x25CF));
        return text(c, r);
      case Qt::EditRole:
        return text(c, r);
      case Qt::BackgroundRole: {
        // A cell's own colour, else its column's.
        QColor painted = color(c, r);
        if (!painted.isValid()) painted = columnColor(c);
        return painted.isValid() ? QVariant(painted) : QVariant();
      }
      case Qt::TextAlignmentRole: {
        const Qt::Alignment align = alignment(c);
        return align ? QVariant(int(align)) : QVariant();
      }
      case Qt::CheckStateRole:
        if (!flag(c, r, HasCheckBox)) return {};
        return flag(c, r, Checked) ? Qt::Checked : Qt::Unchecked;
      case Qt::ToolTipRole: {
        // A masked cell's text never shows, not even in its hint.
        if (!hintOf || editor(c) == CellEditor::Masked) return {};
        const QString hint = hintOf(c, r);
        return hint.isEmpty() ? QVariant() : QVariant(hint);
      }
      default:
        return {};
    }
  }

  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    const int c = index.column();
    const int r = index.row();
    if (!contains(c, r) || flag(c, r, ReadOnly)) return false;
    if (role == Qt::EditRole) {
      setText(c, r, value.toString());
      return true;
    }
    if (role == Qt::CheckStateRole && flag(c, r, HasCheckBox)) {  // only the view sets it
      setFlag(c, r, Checked, value.value<Qt::CheckState>() == Qt::Checked);
      if (userChecked) userChecked(c, r);
      return true;
    }
    return false;
  }

  Qt::ItemFlags flags(const QModelIndex& index) const override {
    const int c = index.column();
    const int r = index.row();
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (flag(c, r, ReadOnly)) return f;
    if (flag(c, r, HasCheckBox)) f |= Qt::ItemIsUserCheckable;
    switch (editor(c)) {
      case CellEditor::Plain:
      case CellEditor::ComboList:
      case CellEditor::ComboEdit:
      case CellEditor::Masked:
      case CellEditor::MultiLine:
        f |= Qt::ItemIsEditable;
        break;
      case CellEditor::Fixed:
      case CellEditor::CheckYN:
      case CellEditor::Tick:
        break;
    }
    return f;
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::DisplayRole) return text(section, 0);
    if (role == Qt::TextAlignmentRole && headerFlagsOf) return headerFlagsOf(section);
    if (role == Qt::ToolTipRole && hintsShown_) {
      const QString h = hint(section);
      return h.isEmpty() ? QVariant() : QVariant(h);
    }
    return {};
  }

 private:
  size_t at(int column, int row) const { return size_t(row) * columns_ + column; }
  bool isPages(int column, int row) const { return row > 0 && pageTexts_[column]; }
  // Whether `text` is the decimal text of `number`, read without making a string.
  static bool shows(const QString& text, qint64 number) {
    char16_t digits[24];
    char16_t* first = std::end(digits);
    quint64 rest = number < 0 ? 0 - quint64(number) : quint64(number);
    do {
      *--first = char16_t(u'0' + rest % 10);
      rest /= 10;
    } while (rest);
    if (number < 0) *--first = u'-';
    return QStringView(text) == QStringView(first, std::end(digits));
  }
  template <class Map>
  void dropBeyond(Map& cells) {
    for (auto it = cells.begin(); it != cells.end();)
      it = int(it.key() >> 32) >= rows_ ? cells.erase(it) : std::next(it);
  }
  void resizeStorage(int rows) {
    stored_ = rows;
    texts_.resize(size_t(rows) * columns_);
    flags_.resize(texts_.size(), 0);
  }
  // Makes room up to `row`, which the caller has checked is in the grid.
  void store(int row) {
    if (row >= stored_) resizeStorage(row + 1);
  }
  void changed(int column, int row) {
    if (row == 0) {
      if (bulkDepth_ > 0)
        headerDirty_ = true;
      else
        Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
    } else {
      if (bulkDepth_ > 0)
        bodyDirty_ = true;
      else
        Q_EMIT dataChanged(index(row, column), index(row, column));
    }
  }

  int columns_ = 0;
  int rows_ = 0;
  int stored_ = 0;  // rows held in texts_ and flags_; the rows below are empty
  std::vector<QString> texts_;
  std::vector<quint8> flags_;
  std::vector<CellEditor> editors_;
  std::vector<QString> hints_;
  std::vector<bool> readOnlyColumns_;
  std::vector<std::function<QString(int row)>> pageTexts_;  // per column; empty for the grid's own
  QHash<quint64, QColor> colors_;                           // the few cells painted in a colour of their own
  QHash<quint64, QPixmap> pictures_;                        // and those showing a picture
  std::vector<QColor> columnColors_;                        // per column; invalid for none
  std::vector<Qt::Alignment> alignments_;
  bool hintsShown_ = true;
  int bulkDepth_ = 0;
  bool bodyDirty_ = false;
  bool headerDirty_ = false;
};

// Makes the editors while a cell is edited and draws the number column and the data check boxes.
class ColumnGridDelegate : public QStyledItemDelegate {
 public:
  explicit ColumnGridDelegate(ColumnGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    if (grid_->cellItems)
      if (std::optional<QStringList> items = grid_->cellItems(index.column(), index.row())) {
        QComboBox* combo = makeCombo(parent, index, false);
        combo->addItems(*items);
        return combo;
      }
    switch (grid_->columnEditor(index.column())) {
      case CellEditor::Plain:
        return QStyledItemDelegate::createEditor(parent, option, index);
      case CellEditor::Masked: {
        auto* edit = new QLineEdit(parent);
        edit->setEchoMode(QLineEdit::Password);
        return edit;
      }
      case CellEditor::MultiLine:
        return new QPlainTextEdit(parent);
      case CellEditor::ComboList:
      case CellEditor::ComboEdit:
        return makeCombo(parent, index, true);
      case CellEditor::Fixed:
      case CellEditor::CheckYN:
      case CellEditor::Tick:
        break;
    }
    return nullptr;
  }

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    const QString& text = grid_->cell(index.column(), index.row());
    if (auto* lines = qobject_cast<QPlainTextEdit*>(editor)) return lines->setPlainText(text);
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
      limitTyping(edit, index.column(), text);
      return edit->setText(text);
    }
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo) return QStyledItemDelegate::setEditorData(editor, index);
    if (combo->isEditable()) limitTyping(combo->lineEdit(), index.column(), text);
    combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    if (combo->isEditable()) combo->setEditText(text);
  }

  // The limit bounds typing only: a longer text from the file is edited whole.
  void limitTyping(QLineEdit* edit, int column, const QString& text) const {
    if (const int limit = grid_->columnMaxLength(column))
      edit->setMaxLength(std::max<int>(limit, int(text.size())));
  }

  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    if (auto* lines = qobject_cast<QPlainTextEdit*>(editor))
      return void(model->setData(index, lines->toPlainText(), Qt::EditRole));
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo) return QStyledItemDelegate::setModelData(editor, model, index);
    // A list whose cell holds a text that is not an item keeps it until an item is picked.
    if (combo->isEditable() || combo->currentIndex() >= 0)
      model->setData(index, combo->currentText(), Qt::EditRole);
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QPixmap picture = grid_->cellPicture(index.column(), index.row());
    if (!picture.isNull()) {
      QStyledItemDelegate::paint(painter, option, index);
      const QSize size = picture.deviceIndependentSize().toSize();
      painter->drawPixmap(QStyle::alignedRect(option.direction, Qt::AlignCenter, size, option.rect), picture);
      return;
    }
    if (!drawsOwnBox(index)) return QStyledItemDelegate::paint(painter, option, index);
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, opt.widget);
    QStyleOptionViewItem box = opt;
    box.rect = checkRect(option, index);
    box.state = (opt.state & ~(QStyle::State_On | QStyle::State_Off)) |
                (isTicked(index) ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, opt.widget);
  }

  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
    if (!drawsOwnBox(index)) return QStyledItemDelegate::editorEvent(event, model, option, index);
    switch (event->type()) {
      case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton ||
            !checkRect(option, index).contains(mouse->position().toPoint()))
          return false;
        return toggle(model, index);
      }
      case QEvent::MouseButtonDblClick:
        return checkRect(option, index).contains(static_cast<QMouseEvent*>(event)->position().toPoint());
      case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        return (key == Qt::Key_Space || key == Qt::Key_Select) && toggle(model, index);
      }
      default:
        return false;
    }
  }

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    // The number column looks like the header unless the page gives it a colour of its own.
    if (grid_->columnEditor(index.column()) == CellEditor::Fixed &&
        !grid_->columnColor(index.column()).isValid())
      option->backgroundBrush = option->palette.button();
  }

 private:
  // A data check box, or a cell's own check box placed by its column's alignment (the style
  // puts that one at the left whatever the alignment).
  bool drawsOwnBox(const QModelIndex& index) const {
    const int column = index.column();
    if (grid_->columnEditor(column) == CellEditor::CheckYN) return true;
    return (grid_->columnAlignment(column) & Qt::AlignHorizontal_Mask) &&
           grid_->hasCellCheckBox(column, index.row()) && grid_->cell(column, index.row()).isEmpty();
  }

  bool isTicked(const QModelIndex& index) const {
    if (grid_->columnEditor(index.column()) != CellEditor::CheckYN)
      return grid_->isCellChecked(index.column(), index.row());
    return grid_->cell(index.column(), index.row()) == u"Y";
  }

  bool toggle(QAbstractItemModel* model, const QModelIndex& index) const {
    if (grid_->columnEditor(index.column()) != CellEditor::CheckYN)  // the model tells the page
      return model->setData(index, isTicked(index) ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    if (!model->setData(index, isTicked(index) ? QStringLiteral("N") : QStringLiteral("Y"), Qt::EditRole))
      return false;
    if (grid_->onCheckBoxClick) grid_->onCheckBoxClick(index.column(), index.row());
    return true;
  }

  // A data check box stands in the middle of its cell, a cell's own box where its column says.
  QRect checkRect(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    const QSize size(style->pixelMetric(QStyle::PM_IndicatorWidth, &option, option.widget),
                     style->pixelMetric(QStyle::PM_IndicatorHeight, &option, option.widget));
    const Qt::Alignment align =
        grid_->columnEditor(index.column()) == CellEditor::CheckYN
            ? Qt::Alignment(Qt::AlignCenter)
            : (grid_->columnAlignment(index.column()) & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    return QStyle::alignedRect(option.direction, align, size, option.rect);
  }

  // With the column's items and editor, or plain for the caller's items.
  QComboBox* makeCombo(QWidget* parent, const QModelIndex& index, bool columnItems) const {
    auto* combo = new QComboBox(parent);
    combo->setEditable(columnItems && grid_->columnEditor(index.column()) == CellEditor::ComboEdit);
    if (QStringListModel* items = columnItems ? grid_->itemsModel(index.column()) : nullptr)
      combo->setModel(items);
    if (auto* list = qobject_cast<QListView*>(combo->view())) list->setUniformItemSizes(true);
    const int column = index.column();
    const int row = index.row();
    connect(combo, &QComboBox::activated, this, [this, combo, column, row](int item) {
      Q_EMIT const_cast<ColumnGridDelegate*>(this)->commitData(combo);
      if (grid_->onComboChange) grid_->onComboChange(column, row, item);
    });
    return combo;
  }

  ColumnGrid* grid_;
};

// The header row: a text wider than its column wraps onto more lines, and the row grows for the
// whole grid, so that every header is read whole at the width its column was given. Words stay
// whole where each fits the column; a single word wider than the column breaks where it must.
// The header row: a text wider than its column wraps onto more lines, and the row grows for the
// whole grid, so that every header is read whole at the width its column was given. Words stay
// whole: where the style's margins leave a word too little room but the column holds it, the
// text takes the whole column; a single word wider than the column breaks where it must.
class ColumnGridHeader : public QHeaderView {
 public:
  explicit ColumnGridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

  int textFlags(int section) const { return layOut(section).flags; }

  // Where the section's text is drawn, within the section.
  QRect textRoom(int section) const {
    const QRect whole(0, 0, sectionSize(section), height());
    if (layOut(section).wholeColumn) return whole.adjusted(WholeColumnMargin, 0, -WholeColumnMargin, 0);
    QStyleOptionHeader option;
    initStyleOptionForIndex(&option, section);
    option.rect = whole;
    return style()->subElementRect(QStyle::SE_HeaderLabel, &option, this);
  }

  QSize sizeHint() const override {
    QSize hint = QHeaderView::sizeHint();
    for (int section = 0; section < count(); ++section)
      if (!isSectionHidden(section))
        hint.setHeight(std::max(hint.height(), sectionSizeFromContents(section).height()));
    return hint;
  }

 protected:
  QSize sectionSizeFromContents(int section) const override {
    QSize size = QHeaderView::sectionSizeFromContents(section);  // one line, with the style's margins
    const QString text = sectionText(section);
    if (text.isEmpty()) return size;
    const int oneLine = fontMetrics().size(0, text).height();
    size.setHeight(size.height() + std::max(layOut(section).text.height() - oneLine, 0));
    return size;
  }

  void paintSection(QPainter* painter, const QRect& rect, int section) const override {
    if (!layOut(section).wholeColumn) return QHeaderView::paintSection(painter, rect, section);
    QStyleOptionHeader option;
    initStyleOptionForIndex(&option, section);
    option.rect = rect;
    style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
    option.rect = rect.adjusted(WholeColumnMargin, 0, -WholeColumnMargin, 0);
    style()->drawControl(QStyle::CE_HeaderLabel, &option, painter, this);
  }

 private:
  static constexpr int WholeColumnMargin = 1;  // clear of the section's lines

  struct Layout {
    int flags;
    QRect text;
    bool wholeColumn = false;  // drawn across the whole section
  };

  QString sectionText(int section) const {
    return model() ? model()->headerData(section, Qt::Horizontal).toString() : QString();
  }

  // The section's text laid out in the room the style leaves it at the section's width.
  Layout layOut(int section) const {
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.section = section;
    option.text = sectionText(section);
    option.rect = QRect(0, 0, sectionSize(section), std::max(height(), 1));
    const int alignment = int(defaultAlignment());
    const auto laid = [&](int room, int flags) {
      return Layout{alignment | flags,
                    fontMetrics().boundingRect(QRect(0, 0, room, 1 << 20), alignment | flags, option.text)};
    };
    const int room = style()->subElementRect(QStyle::SE_HeaderLabel, &option, this).width();
    if (Layout words = laid(room, Qt::TextWordWrap); words.text.width() <= room) return words;
    const int column = sectionSize(section) - 2 * WholeColumnMargin;
    if (Layout words = laid(column, Qt::TextWordWrap); words.text.width() <= column) {
      words.wholeColumn = true;
      return words;
    }
    return laid(room, Qt::TextWrapAnywhere);
  }
};

ColumnGrid::ColumnGrid(QWidget* parent) : QTableView(parent), model_(new ColumnGridModel(this)) {
  auto* header = new ColumnGridHeader(this);
  setHorizontalHeader(header);
  setModel(model_);
  model_->headerFlagsOf = [header](int column) { return header->textFlags(column); };
  // A new text may need another number of lines; a new width is seen by the view itself.
  connect(model_, &QAbstractItemModel::headerDataChanged, this, [this] { updateGeometries(); });
  setItemDelegate(new ColumnGridDelegate(this));
  model_->hintOf = [this](int column, int row) { return cellHint ? cellHint(column, row) : QString(); };
  model_->userChecked = [this](int column, int row) {
    if (onCheckBoxClick) onCheckBoxClick(column, row);
  };
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(22);
  verticalHeader()->setResizeContentsPrecision(-1);  // auto-size looks at every row
  horizontalHeader()->setSectionsClickable(false);
  horizontalHeader()->setHighlightSections(false);
  setSelectionMode(ContiguousSelection);
  setEditTriggers(DoubleClicked | SelectedClicked | EditKeyPressed | AnyKeyPressed);
  setHorizontalScrollMode(ScrollPerPixel);
  setWordWrap(false);

  connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
    if (onClickCell) onClickCell(i.column(), i.row());
  });
  connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
    if (onDblClickCell) onDblClickCell(i.column(), i.row());
  });
  connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int column) {
    if (onDblClickCell) onDblClickCell(column, 0);
  });
}

ColumnGrid::~ColumnGrid() = default;

void ColumnGrid::setColumnCount(int columns) {
  model_->resizeColumns(columns);
  items_.resize(model_->columnCount(), nullptr);
  maxLengths_.resize(model_->columnCount(), 0);
  doubleClickEdits_.resize(model_->columnCount(), true);
  placeDefaultCurrentCell();
}

void ColumnGrid::setRowCount(int rows) {
  model_->resizeRows(rows);
  if (rows > 0) setRowHidden(0, true);  // the header view shows row 0
  placeDefaultCurrentCell();
}

int ColumnGrid::columnCount() const {
  return model_->columnCount();
}
int ColumnGrid::rowCount() const {
  return model_->rowCount();
}

QString ColumnGrid::cell(int column, int row) const {
  return model_->text(column, row);
}
void ColumnGrid::setCell(int column, int row, const QString& text) {
  model_->setText(column, row, text);
}

void ColumnGrid::setCellNumber(int column, int row, qint64 number) {
  model_->setNumber(column, row, number);
}
void ColumnGrid::numberRows(int first) {
  BulkUpdate bulk(*this);
  for (int r = 1; r < rowCount(); ++r) model_->setNumber(0, r, r - 1 + qint64(first));
}

void ColumnGrid::setColumnEditor(int column, CellEditor editor) {
  model_->setEditor(column, editor);
}
CellEditor ColumnGrid::columnEditor(int column) const {
  return model_->editor(column);
}

void ColumnGrid::setColumnItems(int column, const QStringList& items) {
  if (column < 0 || column >= columnCount()) return;
  if (!items_[column]) items_[column] = new QStringListModel(this);
  items_[column]->setStringList(items);
}

QStringList ColumnGrid::columnItems(int column) const {
  const QStringListModel* items = itemsModel(column);
  return items ? items->stringList() : QStringList();
}

void ColumnGrid::setColumnMaxLength(int column, int characters) {
  if (column >= 0 && column < int(maxLengths_.size())) maxLengths_[column] = std::max(characters, 0);
}
int ColumnGrid::columnMaxLength(int column) const {
  return column >= 0 && column < int(maxLengths_.size()) ? maxLengths_[column] : 0;
}

void ColumnGrid::setColumnColor(int column, const QColor& color) {
  model_->setColumnColor(column, color);
}
QColor ColumnGrid::columnColor(int column) const {
  return model_->columnColor(column);
}
void ColumnGrid::setColumnAlignment(int column, Qt::Alignment alignment) {
  model_->setAlignment(column, alignment);
}
Qt::Alignment ColumnGrid::columnAlignment(int column) const {
  return model_->alignment(column);
}

void ColumnGrid::setColumnDoubleClickEdits(int column, bool edits) {
  if (column >= 0 && column < int(doubleClickEdits_.size())) doubleClickEdits_[column] = edits;
}
bool ColumnGrid::columnDoubleClickEdits(int column) const {
  return column < 0 || column >= int(doubleClickEdits_.size()) || doubleClickEdits_[column];
}

QStringListModel* ColumnGrid::itemsModel(int column) const {
  return column >= 0 && column < int(items_.size()) ? items_[column] : nullptr;
}

void ColumnGrid::setHeaderHint(int column, const QString& hint) {
  model_->setHint(column, hint);
}
QString ColumnGrid::headerHint(int column) const {
  return model_->hint(column);
}
void ColumnGrid::setHeaderHintsShown(bool shown) {
  model_->setHintsShown(shown);
}

void ColumnGrid::setCellCheckBox(int column, int row, bool present) {
  model_->setFlag(column, row, ColumnGridModel::HasCheckBox, present);
}
bool ColumnGrid::hasCellCheckBox(int column, int row) const {
  return model_->flag(column, row, ColumnGridModel::HasCheckBox);
}
void ColumnGrid::setCellChecked(int column, int row, bool checked) {
  model_->setFlag(column, row, ColumnGridModel::Checked, checked);
}
bool ColumnGrid::isCellChecked(int column, int row) const {
  return model_->flag(column, row, ColumnGridModel::Checked);
}
void ColumnGrid::setCellReadOnly(int column, int row, bool readOnly) {
  model_->setFlag(column, row, ColumnGridModel::ReadOnly, readOnly);
}
bool ColumnGrid::isCellReadOnly(int column, int row) const {
  return model_->flag(column, row, ColumnGridModel::ReadOnly);
}
void ColumnGrid::setColumnReadOnly(int column, bool readOnly) {
  model_->setColumnReadOnly(column, readOnly);
}
void ColumnGrid::setColumnTexts(int column, std::function<QString(int row)> texts) {
  model_->setPageTexts(column, std::move(texts));
}
void ColumnGrid::columnTextsChanged() {
  model_->bodyChanged();
}

void ColumnGrid::setCellColor(int column, int row, const QColor& color) {
  model_->setColor(column, row, color);
}
QColor ColumnGrid::cellColor(int column, int row) const {
  return model_->color(column, row);
}
void ColumnGrid::setCellPicture(int column, int row, const QPixmap& picture) {
  model_->setPicture(column, row, picture);
}
QPixmap ColumnGrid::cellPicture(int column, int row) const {
  return model_->picture(column, row);
}

int ColumnGrid::currentColumn() const {
  const QModelIndex i = currentIndex();
  return i.isValid() ? i.column() : -1;
}

int ColumnGrid::currentRow() const {
  const QModelIndex i = currentIndex();
  return i.isValid() ? i.row() : -1;
}

void ColumnGrid::setCurrentCell(int column, int row) {
  if (model_->contains(column, row)) setCurrentIndex(model_->index(row, column));
}

void ColumnGrid::showFromTheStart() {
  for (int c = 1; c < columnCount() && rowCount() > 1; ++c)
    if (!isColumnHidden(c)) {
      setCurrentCell(c, 1);
      break;
    }
  verticalScrollBar()->setValue(verticalScrollBar()->minimum());
  horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
}

// Also when the rows were taken down to the header and made again: the current cell never stays
// in the hidden header row.
void ColumnGrid::placeDefaultCurrentCell() {
  if (currentRow() < 1 && rowCount() > 1 && columnCount() > 1)
    setCurrentCell(std::max(currentColumn(), 1), 1);
}

QRect ColumnGrid::headerTextRoom(int column) const {
  return static_cast<const ColumnGridHeader*>(horizontalHeader())->textRoom(column);
}

void ColumnGrid::autoSizeColumn(int column) {
  if (column >= 0 && column < columnCount()) resizeColumnToContents(column);
}

ColumnGrid::BulkUpdate::BulkUpdate(ColumnGrid& grid) : model_(*grid.model_) {
  model_.beginBulk();
}
ColumnGrid::BulkUpdate::~BulkUpdate() {
  model_.endBulk();
}

void ColumnGrid::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  if (onKeyPress && text.size() == 1) {
    QChar key = text.at(0);
    onKeyPress(key);
    if (key.isNull()) {
      event->accept();
      return;
    }
  }
  QTableView::keyPressEvent(event);
}

// A click on a cell that is already selected opens its editor only after the double-click
// interval. Qt's own delay drops every key typed meanwhile (its key-press edit is refused while
// the delay runs) and then opens an editor on the old text; so the grid keeps the delay itself,
// and anything else that edits, a typed key first of all, cancels it.
bool ColumnGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  if (trigger == SelectedClicked) {
    // The release that ends a double click comes after the double click's own edit.
    const bool endsDoubleClick = std::exchange(lastEditWasDoubleClick_, false);
    // The delegate still sees the click first (a data check box toggles on it).
    if (QTableView::edit(index, NoEditTriggers, event)) return true;
    if (!endsDoubleClick && (editTriggers() & SelectedClicked) && index.isValid()) {
      clickEditIndex_ = index;
      clickEdit_.start(QApplication::doubleClickInterval(), this);
    }
    return false;
  }
  clickEdit_.stop();
  lastEditWasDoubleClick_ = trigger == DoubleClicked;
  if (trigger == DoubleClicked && !columnDoubleClickEdits(index.column())) return false;
  return QTableView::edit(index, trigger, event);
}

void ColumnGrid::timerEvent(QTimerEvent* event) {
  if (event->timerId() != clickEdit_.timerId()) return QTableView::timerEvent(event);
  clickEdit_.stop();
  const QModelIndex index = clickEditIndex_;
  if (index.isValid() && index == currentIndex() && state() != EditingState &&
      selectionModel()->isSelected(index))
    QTableView::edit(index, AllEditTriggers, nullptr);
}

}  // namespace platform
