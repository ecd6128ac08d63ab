#pragma once
// The grid of the rule pages: a header row, a number column and a fixed number of rule rows over
// one flat table of cell texts.
//
// Cells are addressed (column, row) the way the pages address them: row 0 is the header (shown
// by the header view), column 0 holds the row numbers, hidden columns keep their cells. The
// model's rows and columns are the grid's, so QTableView's own row and column calls
// (selectRow, setColumnHidden, setColumnWidth, ...) take grid numbers too.
//
// Nothing is made per cell: an editor exists only while a cell is edited, and a drop-down
// column has one item list that all its cells share, however many items and rows it has.

#include <QBasicTimer>
#include <QColor>
#include <QPersistentModelIndex>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <optional>

class QStringListModel;

namespace platform {

enum class CellEditor {
  Fixed,      // not editable, drawn like the header (the number column)
  Plain,      // free text
  ComboList,  // drop-down list: only its items can be picked
  ComboEdit,  // editable drop-down: its items are offered, any text is accepted
  CheckYN,    // check box whose value is the cell text: "Y" ticked, "N" not, empty never touched
  Tick,       // the cell's own check box (setCellCheckBox) is its value; no text is typed
  Masked,     // free text shown as bullets and typed into a password edit (keys, passwords)
  MultiLine,  // free text of several lines, typed into a plain-text editor that keeps newlines
};

class ColumnGridModel;

class ColumnGrid : public QTableView {
  Q_OBJECT
 public:
  explicit ColumnGrid(QWidget* parent = nullptr);
  ~ColumnGrid() override;

  // Resizing keeps the cells that still fit; new cells are empty and editable.
  void setColumnCount(int columns);
  void setRowCount(int rows);  // header row included
  int columnCount() const;
  int rowCount() const;

  // An empty text outside the grid; writes outside the grid are dropped.
  QString cell(int column, int row) const;
  void setCell(int column, int row, const QString& text);
  // The text of `number`; a cell that already shows it keeps its text (a grid shown again makes
  // no new texts).
  void setCellNumber(int column, int row, qint64 number);
  // Column 0 of every row below the header shows its number, `first` in row 1.
  void numberRows(int first = 1);

  void setColumnEditor(int column, CellEditor editor);
  CellEditor columnEditor(int column) const;
  // The items of a drop-down column; one list for all its cells.
  void setColumnItems(int column, const QStringList& items);
  QStringList columnItems(int column) const;

  // Typing into a cell of the column stops at `characters` (0: no limit); a longer text set
  // from code is kept whole.
  void setColumnMaxLength(int column, int characters);
  int columnMaxLength(int column) const;

  // The background of the column's rule cells; an invalid colour leaves the grid's own.
  void setColumnColor(int column, const QColor& color);
  QColor columnColor(int column) const;
  // Where the column's texts stand in their cells; a cell holding only its own check box (a
  // Tick column) puts the box there too. None given: left, centred vertically.
  void setColumnAlignment(int column, Qt::Alignment alignment);
  Qt::Alignment columnAlignment(int column) const;
  // Whether a double click on a cell of the column opens its editor (it does unless told
  // otherwise): a page that opens a dialog of its own for the cell turns it off, so that no cell
  // editor waits behind the dialog with the old text. Typing and a click on the selected cell
  // still edit.
  void setColumnDoubleClickEdits(int column, bool edits);
  bool columnDoubleClickEdits(int column) const;

  // The tool tip of a header cell; empty for none.
  void setHeaderHint(int column, const QString& hint);
  QString headerHint(int column) const;
  // Whether the header shows its hints (it does unless told otherwise); they are kept either way.
  void setHeaderHintsShown(bool shown);

  // Cells that carry a check box beside their text, and read-only cells (the check-box grids).
  void setCellCheckBox(int column, int row, bool present);
  bool hasCellCheckBox(int column, int row) const;
  void setCellChecked(int column, int row, bool checked);
  bool isCellChecked(int column, int row) const;
  void setCellReadOnly(int column, int row, bool readOnly);
  bool isCellReadOnly(int column, int row) const;
  // Every cell of the column read-only, rows added later too, whatever its cells say.
  void setColumnReadOnly(int column, bool readOnly);
  // A read-only column whose texts below the header are the page's own, not cells of the grid: a
  // long list is shown without a copy of each text. `texts(row)` gives the text of a row whenever
  // it is shown, read or copied, and an empty text for rows the page's list does not reach. Writes
  // to those cells are dropped; the header keeps its cell. An empty function makes the column
  // ordinary (and empty) again. When the page's list changes, columnTextsChanged tells the view.
  void setColumnTexts(int column, std::function<QString(int row)> texts);
  void columnTextsChanged();

  // A cell painted in a colour of its own (an invalid colour: the grid's), and a cell showing a
  // picture centred over its text (a null picture: none). Rows removed lose both.
  void setCellColor(int column, int row, const QColor& color);
  QColor cellColor(int column, int row) const;
  void setCellPicture(int column, int row, const QPixmap& picture);
  QPixmap cellPicture(int column, int row) const;

  // The current cell; -1 when there is none.
  int currentColumn() const;
  int currentRow() const;
  void setCurrentCell(int column, int row);
  // Where a grid shown again starts: row 1 and the first column in sight, the current cell in row
  // 1 of the first column shown after the number column.
  void showFromTheStart();

  using QTableView::edit;

  // Where the header draws the column's text, within the column's header section.
  QRect headerTextRoom(int column) const;

  // Sizes the column to its widest text, the header's included.
  void autoSizeColumn(int column);

  // Changes made while an object of this class lives reach the view as one update when it goes.
  // Use it around every loop that writes many cells.
  class BulkUpdate {
   public:
    explicit BulkUpdate(ColumnGrid& grid);
    ~BulkUpdate();
    BulkUpdate(const BulkUpdate&) = delete;
    BulkUpdate& operator=(const BulkUpdate&) = delete;

   private:
    ColumnGridModel& model_;
  };

  // Events of the pages; any may be empty. The key handler sees each typed character (Enter as
  // '\r', also the Enter that ends an edit) and consumes it by setting it to a null QChar.
  std::function<void(int column, int row)> onClickCell;
  std::function<void(int column, int row)> onDblClickCell;  // row 0: the header
  std::function<void(QChar& key)> onKeyPress;
  std::function<void(int column, int row, int itemIndex)> onComboChange;  // an item picked
  std::function<void(int column, int row)> onCheckBoxClick;  // the user ticked or unticked a cell
  // The items of a cell that is edited with a drop-down list of its own, whatever its column's
  // editor: only these can be picked (onComboChange tells which). Nothing for the column's editor.
  std::function<std::optional<QStringList>(int column, int row)> cellItems;
  // The tool tip of a rule cell while the mouse rests on it; empty for none. Masked cells have
  // none.
  std::function<QString(int column, int row)> cellHint;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  friend class ColumnGridDelegate;
  QStringListModel* itemsModel(int column) const;
  void placeDefaultCurrentCell();

  ColumnGridModel* model_;
  std::vector<QStringListModel*> items_;  // per column; null for columns without items
  std::vector<int> maxLengths_;           // per column; 0 for none
  std::vector<bool> doubleClickEdits_;    // per column
  // The edit that a click on a selected cell opens once no double click follows.
  QBasicTimer clickEdit_;
  QPersistentModelIndex clickEditIndex_;
  bool lastEditWasDoubleClick_ = false;
};

}  // namespace platform
