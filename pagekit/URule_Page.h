#pragma once
// What every rule page shares. A page describes itself in tables, one RulePageSetup with one
// RuleGrid per tab and one RuleColumn per grid column, and writes its row checks; RulePage gives
// it the rest:
// - the frame: title with the model's code, tabs with their grids, the six buttons;
// - showing (FormShow): the page's own settings (prepareShow), then every rule row cleared and
//   numbered ("Y" in Enable), then the page file loaded by position: the i-th element of a group
//   fills row i + 1, as many as the grid holds; then the copy flags cleared. A file that cannot
//   be read whole (not XML, a group or a required attribute missing) is reported and the page
//   closes at once, so that no save can replace what was not read;
// - OK (Btn_OKClick): the page's checks (checkRules, usually through checkRows), then, when rows
//   after the end of the rules hold data, one question whether to save without them, then the
//   file written whole: root, one group per grid with one "row" per rule, attributes in column
//   order, the version comment after the root; then the page closes with OK;
// - Cancel, the row buttons on the shown tab's current row, Enter jump, header auto-size and
//   hints, a click on the number column selecting its row;
// - Set_Lang: caption, description, buttons, tabs, headers and hints from the text numbers.
//
// A page's rules end at the first row whose key cell, trimmed, is empty: the checks and the file
// stop there.

#include <QSize>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "ColumnGrid.h"
#include "Form.h"

class QLabel;
class QPushButton;
class QTabWidget;

namespace platform {
struct XmlNode;
}

// The number column's editor in a page's table.
inline constexpr platform::CellEditor Numbering = platform::CellEditor::Fixed;

// How a cell is loaded when its attribute is missing from a row of the page file.
struct LoadRule {
  enum Kind { Empty, Default, Required, ByPage };
  Kind kind = Empty;
  const char* text = "";
};
// The row cannot be read without it: loading stops with an error.
inline constexpr LoadRule required{LoadRule::Required};
// The page turns the attribute into the cell and back (RulePage::cellFromFile / fileFromCell).
inline constexpr LoadRule byPage{LoadRule::ByPage};
constexpr LoadRule orDefault(const char* text) {
  return {LoadRule::Default, text};
}

struct RuleColumn {
  int header = 0;  // text number of the header
  platform::CellEditor editor = platform::CellEditor::Plain;
  int width = 64;
  const char* attribute = nullptr;  // attribute of the row element; none for the number column
  int hint = 0;                     // text number of the header hint; 0 for none
  LoadRule load = {};               // missing attribute: an empty cell unless said otherwise
  QStringList items = {};           // fixed items of a drop-down column, stored as they are
};

struct RuleGrid {
  const char* name;          // the grid control ("ACG_...")
  const char* tab;           // its tab sheet ("TS_...")
  int tabCaption;            // text number
  const char* group;         // group element of the page file
  int keyColumn;             // the first row whose key cell, trimmed, is empty ends the rules
  int rows;                  // header row included
  int firstNumber = 1;       // the number column shows firstNumber in row 1, counting up
  bool enableColumn = true;  // column 1 is Enable: "Y" in new rows, only "Y" rows are checked
  bool headerHints = true;   // the header shows the column hints
  std::vector<RuleColumn> columns;
};

struct RulePageSetup {
  struct Button {
    int caption;  // 0 keeps the designed caption
    int hint;
  };
  QSize clientSize;
  const char* pageControl;        // the tab control ("PC_...")
  int caption;                    // window caption
  int description;                // L_SW_Desc
  std::array<Button, 6> buttons;  // OK, Cancel, Delete Row, Insert Row, Copy Row, Paste Row
  int deleteQuestion;             // followed by the row number
  int errorPrefix;                // "Error row ", followed by the row number and the message
  const char* root;               // root element of the page file
  const char* comment;            // version comment after the root
  const QString* path;            // the page file of the open project (UComon)
  std::vector<const RuleGrid*> grids;
};

// The checks of one rule row. Every check does nothing once one has failed, so a row's checks
// read as a list in their order; the first failure is the one reported.
class RowCheck {
 public:
  RowCheck(const platform::ColumnGrid& grid, int row) : grid_(grid), row_(row) {}

  int row() const { return row_; }
  const QString& text(int column) const { return grid_.cell(column, row_); }
  QString trimmed(int column) const;
  // The cell as a number; -1 for an empty text or a non-number, which every range refuses.
  int number(int column) const;
  bool isY(int column) const;  // trimmed, exactly "Y"

  // Fails with `message` (text number) and `tail` unless number(column) is within low to high.
  void range(int column, int low, int high, int message, const QString& tail = {});
  // Fails with `message` and `tail` unless `ok`.
  void require(bool ok, int message, const QString& tail = {});

  bool failed() const { return message_ != 0; }
  int message() const { return message_; }
  const QString& tail() const { return tail_; }

 private:
  const platform::ColumnGrid& grid_;
  int row_;
  int message_ = 0;
  QString tail_;
};

class RulePage : public platform::Form {
  Q_OBJECT
 public:
  void FormShow() final;
  virtual void Set_Lang();

  void Btn_OKClick();
  void Btn_CancelClick();
  void Btn_DelRowClick();
  void Btn_InsRowClick();
  void Btn_CopyRowClick();
  void Btn_PasteRowClick();

  QWidget* P_Title;
  QLabel* L_SW_Code;
  QLabel* L_SW_Desc;
  QTabWidget* pageControl;
  QWidget* P_Button;
  QPushButton* Btn_OK;
  QPushButton* Btn_Cancel;
  QPushButton* Btn_DelRow;
  QPushButton* Btn_InsRow;
  QPushButton* Btn_CopyRow;
  QPushButton* Btn_PasteRow;

 protected:
  // Builds the frame and the grids of `setup`, which must outlive the page (a static table), and
  // applies the texts.
  RulePage(const RulePageSetup& setup, QWidget* parent);

  platform::ColumnGrid* grid(const RuleGrid& table) const;
  QWidget* tab(const RuleGrid& table) const;

  // Settings of the page applied at each showing, before the rows are cleared and loaded: row
  // counts, hidden columns, item lists.
  virtual void prepareShow() {}
  // The page's checks; false after showing the first error (checkRows does both).
  virtual bool checkRules() = 0;
  // Columns loaded byPage: the cell for the attribute's value (none when missing), and back.
  virtual QString cellFromFile(const RuleGrid& grid, int column, int row,
                               const std::optional<QString>& value);
  virtual QString fileFromCell(const RuleGrid& grid, int column, int row);

  // Walks the rules of the grid from row 1 (only rows whose Enable is "Y" where the grid has
  // Enable) and runs `rules` on each; the first failure shows the page's prefix, the row number
  // and the message, and gives false.
  bool checkRows(const platform::ColumnGrid* grid, const std::function<void(RowCheck&)>& rules) const;

  // The first row that is not a rule: its key cell, trimmed, is empty (rowCount() when none).
  int rulesEnd(const platform::ColumnGrid* grid) const;

  // Items "0" to "count - 1", one shared list per count.
  static QStringList numberItems(int count);

 private:
  struct Sheet {
    const RuleGrid* table;
    QWidget* tab;
    platform::ColumnGrid* grid;
    QString group;
    std::vector<QString> attributes;  // per column; empty for none
    std::vector<QString> defaults;    // per column, for LoadRule::Default
    bool copied = false;              // a row of this grid was copied since the page was shown
  };

  void buildFrame();
  Sheet makeSheet(const RuleGrid& table);
  void wireEvents(platform::ColumnGrid* grid);
  const Sheet& sheetOf(const platform::ColumnGrid* grid) const;
  Sheet* shownSheet();

  void clearRules();
  bool loadPageFile();
  bool loadGroup(Sheet& sheet, const platform::XmlNode& group);
  bool loadRow(Sheet& sheet, const platform::XmlNode& element, int row);
  bool confirmLostRows() const;
  bool writePageFile();
  void showLoadError(const QString& reason) const;

  const RulePageSetup& setup_;
  std::vector<Sheet> sheets_;
};
