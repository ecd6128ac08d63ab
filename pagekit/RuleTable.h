#pragma once
// The tables a rule page describes itself with (see URule_Page.h): the page, its grids, their
// columns, the messages of its checks.

#include <QList>
#include <QSize>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "ColumnGrid.h"
#include "PageFile.h"

class GridSheet;
class RulePage;
class RuleSheet;

// The number column's editor in a page's table.
inline constexpr platform::CellEditor Numbering = platform::CellEditor::Fixed;

// How a cell is loaded when its attribute is missing from a row of the page file.
struct LoadRule {
  enum Kind { Empty, Default, Required };
  Kind kind = Empty;
  const char* text = "";
};
// The row cannot be read without it: loading stops with an error.
inline constexpr LoadRule required{LoadRule::Required};
constexpr LoadRule orDefault(const char* text) {
  return {LoadRule::Default, text};
}

// A cell whose file text is not its cell text: the page turns one into the other.
struct CodecCell {
  RulePage& page;
  const RuleSheet& sheet;
  int column;
  int row;
};
struct CellCodec {
  QString (*toCell)(const CodecCell& cell, const std::optional<QString>& text);  // nothing: missing
  QString (*toFile)(const CodecCell& cell);
};

struct RuleColumn {
  int header = 0;  // text number of the header
  platform::CellEditor editor = platform::CellEditor::Plain;
  int width = 64;
  const char* attribute = nullptr;  // names the column: its attribute in the row element
  int hint = 0;                     // text number of the header hint; 0 for none
  LoadRule load = {};               // missing attribute: an empty cell unless said otherwise
  QStringList items = {};           // fixed items of a drop-down column, stored as they are

  // The extras, chained on a column: {3162, ComboList, 120, "Index_Topic", 3181}.hidden()
  bool inFile = true;
  bool hiddenAtShow = false;
  const char* clearedText = "";
  const CellCodec* cellCodec = nullptr;
  int typingLimit = 0;
  QColor color = {};
  Qt::Alignment alignment = {};
  bool doubleClickEdits = true;
  const char* fixedHeader = nullptr;
  bool readOnlyCells = false;

  // A data column that the page file does not hold; its attribute only names it.
  RuleColumn notInFile() const { return with(&RuleColumn::inFile, false); }
  // Hidden at every showing; the page may show it again in prepareShow.
  RuleColumn hidden() const { return with(&RuleColumn::hiddenAtShow, true); }
  // The text of the cell in a cleared row.
  RuleColumn cleared(const char* text) const { return with(&RuleColumn::clearedText, text); }
  RuleColumn codec(const CellCodec& codec) const { return with(&RuleColumn::cellCodec, &codec); }
  // Typing stops at `characters`; a longer text loaded from the file is kept whole.
  RuleColumn limit(int characters) const { return with(&RuleColumn::typingLimit, characters); }
  // The background of the column's cells.
  RuleColumn colored(QColor background) const { return with(&RuleColumn::color, background); }
  // Texts, and the ticks of a Tick column, in the middle of their cells.
  RuleColumn centred() const { return with(&RuleColumn::alignment, Qt::Alignment(Qt::AlignCenter)); }
  // A double click opens the page's dialog for the cell (RuleSheet::doubleClicked), not the cell
  // editor; typing still edits.
  RuleColumn noDoubleClickEdit() const { return with(&RuleColumn::doubleClickEdits, false); }
  // A header that is this text in every language, not a text of the text table.
  RuleColumn titled(const char* text) const { return with(&RuleColumn::fixedHeader, text); }
  // Cells the form fills from its records; never typed into.
  RuleColumn filled() const { return with(&RuleColumn::readOnlyCells, true); }
  // Items "0" to "count - 1", after "None" when `none` (withNone); one shared list per kind and count.
  RuleColumn positions(int count, bool none = false) const;

 private:
  template <class T, class V>
  RuleColumn with(T RuleColumn::*field, V value) const {
    RuleColumn column = *this;
    column.*field = value;
    return column;
  }
};
inline constexpr bool withNone = true;
// The shared list behind RuleColumn::positions.
const QStringList& positionItems(int count, bool none = false);

// Where a grid's rules end, for the checks and the file.
enum class RuleEnd {
  FirstBlankKey,  // the first row whose key cell, trimmed, is empty
  FirstEmptyKey,  // the first row whose key cell holds no character at all
  EveryRow,       // no key: every row is a rule
  SkipKeyless,    // rows whose key cell, trimmed, is empty are skipped, not an end
};

// Which rows the checks look at, where that is not simply the rules (RuleEnd).
enum class RuleChecks {
  UpToTheEnd,        // the rules, as RuleEnd says
  PastTheEnd,        // every row whose key cell, trimmed, is not empty, past the end too
  UpToEnabledBlank,  // up to the first enabled row whose key cell, trimmed, is empty; a disabled
                     // row without a key ends nothing
};

// The one rule for an enabled rule row, shared by the bank compiler and the page checks: the
// Enable text, trimmed and upper-cased, is "Y".
bool isEnabledRule(QStringView enable);

// Which rules the checks look at, by the Enable cell in column 1 (its tick in a Tick column).
enum class RuleEnable {
  ExactY,    // trimmed, exactly "Y"
  UpperY,    // trimmed and upper-cased, "Y": the bank compiler's rule
  NoEnable,  // the grid has no Enable column: every rule is checked
};

struct RuleGrid {
  const char* name;  // the grid control ("ACG_...")
  const char* tab;   // its tab sheet ("TS_..."); null on a page without tabs
  int tabCaption;    // text number; 0 on a page without tabs
  // Where its rows stand in the page file: a group element, or the root. A page whose rows stand
  // under the root beside groups takes only its row elements for rows.
  PageGroup group = {};
  const char* key;  // the column whose cell says where the rules end
  RuleEnd end = RuleEnd::FirstBlankKey;
  RuleChecks checks = RuleChecks::UpToTheEnd;
  // The column whose cell says where the checks end, when it is not the key (by the same
  // RuleEnd); null: the key.
  const char* checkKey = nullptr;
  int rows;             // header row included
  int firstNumber = 1;  // the number column shows firstNumber in row 1, counting up
  RuleEnable enable = RuleEnable::ExactY;
  bool checkBoxRows = false;  // Tick columns, read-only cells: the rows move with both
  // The row count follows a setting (prepareShow): file rows beyond it are left out without a
  // word, and OK saves without them.
  bool rowsBeyondIgnored = false;
  bool headerHints = true;  // the header shows the column hints
  int rowHeight = 0;        // pixels; 0 for the grid's own
  std::vector<RuleColumn> columns;
};

// A message of a failed check or a question about a row.
struct RowMessage {
  enum Style {
    Prefixed,   // the page's prefix, the row number, the text, the tail
    Bare,       // the text and the tail
    Formatted,  // the text with each "%d" replaced, in order, by the row number and `numbers`
  };
  RowMessage(int number, QString after = {}) : text(number), tail(std::move(after)) {}  // NOLINT: implicit
  RowMessage(int number, Style how, QString after = {}, QList<int> values = {})
      : text(number), style(how), tail(std::move(after)), numbers(std::move(values)) {}

  int text;  // text number; 0 for none
  Style style = Prefixed;
  QString tail;
  QList<int> numbers;

  // The message shown for `row`, with `prefix` (a text number) where the style has it.
  QString shown(int prefix, int row) const;
};
inline RowMessage bare(int text, QString tail = {}) {
  return {text, RowMessage::Bare, std::move(tail)};
}
inline RowMessage formatted(int text, QList<int> numbers = {}) {
  return {text, RowMessage::Formatted, {}, std::move(numbers)};
}

struct RulePageSetup {
  struct Button {
    int caption;  // 0 keeps the designed caption
    int hint;
    bool shown = true;
  };
  struct ExtraButton {
    const char* name;      // the control, found with RulePage::button()
    const char* designed;  // its caption when `caption` is 0
    int caption;
    int hint;
  };
  enum class Settings { BeforeClearing, AfterClearing };

  QSize clientSize;
  const char* pageControl;        // the tab control ("PC_..."); null: one grid, no tabs
  int caption;                    // window caption
  int description;                // L_SW_Desc
  std::array<Button, 6> buttons;  // OK, Cancel, Delete Row, Insert Row, Copy Row, Paste Row
  RowMessage deleteQuestion;      // followed by the row number
  int errorPrefix;                // "Error row ", followed by the row number and the message
  const PageFile* file;           // the page file, its root and version comment
  std::vector<const RuleGrid*> grids;
  std::vector<ExtraButton> extraButtons = {};  // after the six, in this order
  bool numberClickSelectsRow = true;           // a click on the number column selects the row
  Settings settings = Settings::BeforeClearing;
};
