#pragma once
// The rule page: a page of grids whose rows are rules, kept in one page file.
//
// How a page describes itself:
// - one RulePageSetup: the frame (size, caption, buttons, extra buttons) and the page file (root,
//   version comment, owner-only);
// - one RuleGrid per tab: where its rows live in the file (a group element or the root, the row
//   element's name), where its rules end, what "enabled" means, plain or check-box rows;
// - one RuleColumn per grid column, named by its attribute: header, editor, width, hint, what a
//   missing attribute loads, items, and the few extras chained on it (hidden(), notInFile(),
//   cleared("0"), codec(...), positions(2000, withNone), limit(15), colored(...), centred(),
//   noDoubleClickEdit()); the editor kinds include
//   Tick (a check-box grid's own ticks), Masked (passwords, keys) and MultiLine;
// - its checks, addressing cells by column name:
//       checkRows(Uplink, [&](RowCheck& r) { r.range("StartByte", 0, 1536, 1244); });
// - hooks on the sheet of a grid, set in the page's constructor (sheet(Uplink).rowLoaded = ...,
//   .cellHint = ...), what the page keeps per row as the row element's children
//   (keepRowChildren, RowChildren.h), and prepareShow() / loaded() for what the page does at each showing;
// - the grids it uses, held as SheetGrid members (ACG_LoRa_Uplink(grid(Uplink))): a grid is
//   made when first used, at the latest at the first showing, so the page's constructor touches
//   none of them.
//
// What the page then gets, one RuleSheet per grid doing the grid's part:
// - the frame: title with the model's code, tabs with their grids (or the one grid of a page
//   without a tab control), the buttons;
// - showing (FormShow): the page's own settings (prepareShow) before or after every rule row is
//   cleared (number, "Y" or ticked Enable, each column's cleared text), then the page file loaded
//   by position: the i-th row element fills row i + 1, as many as the grid holds; then loaded().
//   Paste needs a copy made since this showing. A file that cannot be read whole (not XML, a required group
//   or attribute missing) is reported and the page closes at once, so that no save can replace what was not
//   read. A file holding more rows than a grid is said so, and OK asks before saving without them;
// - OK (Btn_OKClick): the page's checks (checkRules, usually through checkRows), then, when rows
//   after the end of the rules hold data, one question whether to save without them, then the
//   file written whole: root, each grid's rows (in its group, or under the root) with their
//   attributes in column order, the version comment after the root; then the page closes with OK;
// - Cancel, the row buttons on the shown tab's current row, Enter jump, header auto-size and
//   hints, a click on the number column selecting its row;
// - Set_Lang: caption, description, buttons, tabs, headers and hints from the text numbers.

#include <QRect>
#include <memory>
#include <vector>

#include "FormFrame.h"
#include "RuleSheet.h"
#include "RuleTable.h"
#include "TextBindings.h"

class QLabel;
class QPushButton;
class QTabWidget;

class RulePage : public FramedForm {
  Q_OBJECT
 public:
  void FormShow() final;

  void Btn_OKClick();
  void Btn_CancelClick();
  void Btn_DelRowClick();
  void Btn_InsRowClick();
  void Btn_CopyRowClick();
  void Btn_PasteRowClick();

  QTabWidget* pageControl = nullptr;  // null on a page of one grid without tabs
  QPushButton* Btn_DelRow = nullptr;
  QPushButton* Btn_InsRow = nullptr;
  QPushButton* Btn_CopyRow = nullptr;
  QPushButton* Btn_PasteRow = nullptr;

 protected:
  // Builds the frame and the grids of `setup`, which must outlive the page (a static table), and
  // applies the texts.
  RulePage(const RulePageSetup& setup, QWidget* parent);

  RuleSheet& sheet(const RuleGrid& table) const;
  // The grid, made when first used: hold it as a SheetGrid to keep it unmade until then.
  SheetGrid grid(const RuleGrid& table) const { return sheet(table); }
  QWidget* tab(const RuleGrid& table) const { return sheet(table).tab(); }
  QPushButton* button(const char* name) const { return frameButton(name); }  // one of the extra buttons

  // Settings of the page applied at each showing, before or after the rows are cleared (as the
  // setup says): row counts, hidden columns, item lists.
  virtual void prepareShow() {}
  // After the page file was loaded (or was not there).
  virtual void loaded() {}
  // The page's checks; false after showing the first error (checkRows does both).
  virtual bool checkRules() = 0;

  // Runs `rules` on each rule row of the grid that its Enable lets through; the first failure
  // shows its message and gives false.
  bool checkRows(const RuleGrid& table, const std::function<void(RowCheck&)>& rules) const;

 private:
  friend class RuleSheet;
  void buildContent() final;
  void frameBuilt() final;
  void textsApplied() final;
  QRect gridArea() const;  // between the title and the buttons
  RuleSheet* shownSheet() const;
  void rowCopied(const RuleSheet& copiedFrom);

  std::vector<TextBinding> textBindings() const;

  bool loadPageFile();
  void reportDroppedRows() const;
  bool confirmLostRows() const;
  QString lostRowsQuestion(const RuleSheet& sheet) const;
  bool writePageFile();
  void showFileError(const QString& reason) const;

  const RulePageSetup& setup_;
  std::vector<std::unique_ptr<RuleSheet>> sheets_;
  std::vector<TextBinding> texts_;
};
