#include "URule_Page.h"

#include <QFont>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Controls.h"
#include "Messages.h"
#include "OldText.h"
#include "Paths.h"
#include "UComon.h"
#include "UGrid_Rows.h"
#include "ULanguage.h"
#include "XmlFile.h"

using platform::ColumnGrid;
using platform::XmlNode;

namespace {
const QString Y = QStringLiteral("Y");
const QString RowElement = QStringLiteral("row");

constexpr int PanelHeight = 41;
constexpr int ButtonWidth = 110;
constexpr int ButtonHeight = 25;
constexpr int Margin = 8;

bool isEnabledRow(const ColumnGrid& grid, int row) {
  return platform::trim(grid.cell(1, row)) == Y;
}

// The attribute `name` of `element`, looked up first where the page itself writes it.
std::optional<QString> attributeNear(const XmlNode& element, qsizetype expected, const QString& name) {
  if (expected < qsizetype(element.attributes.size()) && element.attributes[expected].first == name)
    return element.attributes[expected].second;
  return element.attribute(name);
}
}  // namespace

// --- RowCheck ---

QString RowCheck::trimmed(int column) const {
  return platform::trim(text(column));
}
int RowCheck::number(int column) const {
  return platform::toIntOr(text(column), -1);
}
bool RowCheck::isY(int column) const {
  return trimmed(column) == Y;
}

void RowCheck::range(int column, int low, int high, int message, const QString& tail) {
  if (failed()) return;
  const int n = number(column);
  require(n >= low && n <= high, message, tail);
}

void RowCheck::require(bool ok, int message, const QString& tail) {
  if (failed() || ok) return;
  message_ = message;
  tail_ = tail;
}

// --- the frame ---

RulePage::RulePage(const RulePageSetup& setup, QWidget* parent)
    : platform::Form(parent, platform::FormKind::Page), setup_(setup) {
  setClientSize(setup.clientSize.width(), setup.clientSize.height());
  buildFrame();
  for (const RuleGrid* grid : setup.grids) sheets_.push_back(makeSheet(*grid));
  Set_Lang();
}

void RulePage::buildFrame() {
  const int width = setup_.clientSize.width();
  const int height = setup_.clientSize.height();

  P_Title = platform::place<QWidget>(this, "P_Title", QRect(0, 0, width, PanelHeight));
  L_SW_Code = platform::place<QLabel>(P_Title, "L_SW_Code", QRect(Margin, Margin, 120, ButtonHeight));
  QFont bold = L_SW_Code->font();
  bold.setBold(true);
  L_SW_Code->setFont(bold);
  L_SW_Code->setText(SW_Code);
  L_SW_Desc = platform::place<QLabel>(P_Title, "L_SW_Desc", QRect(136, Margin, width - 144, ButtonHeight));
  L_SW_Desc->setFont(bold);

  pageControl = platform::place<QTabWidget>(this, setup_.pageControl,
                                            QRect(0, PanelHeight, width, height - 2 * PanelHeight));

  P_Button = platform::place<QWidget>(this, "P_Button", QRect(0, height - PanelHeight, width, PanelHeight));
  struct Designed {
    QPushButton*& button;
    const char* name;
    const char* caption;
    void (RulePage::*handler)();
  };
  const Designed buttons[] = {
      {Btn_OK, "Btn_OK", "OK", &RulePage::Btn_OKClick},
      {Btn_Cancel, "Btn_Cancel", "Cancel", &RulePage::Btn_CancelClick},
      {Btn_DelRow, "Btn_DelRow", "Delete Row", &RulePage::Btn_DelRowClick},
      {Btn_InsRow, "Btn_InsRow", "Insert Row", &RulePage::Btn_InsRowClick},
      {Btn_CopyRow, "Btn_CopyRow", "Copy Row", &RulePage::Btn_CopyRowClick},
      {Btn_PasteRow, "Btn_PasteRow", "Paste Row", &RulePage::Btn_PasteRowClick},
  };
  int x = Margin;
  for (const Designed& d : buttons) {
    d.button = platform::place<QPushButton>(P_Button, d.name, QRect(x, Margin, ButtonWidth, ButtonHeight));
    d.button->setText(QString::fromLatin1(d.caption));
    d.button->setAutoDefault(false);
    connect(d.button, &QPushButton::clicked, this, d.handler);
    x += ButtonWidth + Margin;
  }
}

RulePage::Sheet RulePage::makeSheet(const RuleGrid& table) {
  auto* page = new QWidget;
  page->setObjectName(QString::fromLatin1(table.tab));
  auto* grid = new ColumnGrid(page);
  grid->setObjectName(QString::fromLatin1(table.name));
  auto* fill = new QVBoxLayout(page);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(grid);

  const int columns = int(table.columns.size());
  grid->setColumnCount(columns);
  grid->setRowCount(table.rows);
  grid->setHeaderHintsShown(table.headerHints);
  Sheet sheet{&table, page, grid, QString::fromLatin1(table.group), {}, {}};
  for (int c = 0; c < columns; ++c) {
    const RuleColumn& column = table.columns[c];
    grid->setColumnEditor(c, column.editor);
    grid->setColumnWidth(c, column.width);
    if (!column.items.isEmpty()) grid->setColumnItems(c, column.items);
    sheet.attributes.push_back(column.attribute ? QString::fromLatin1(column.attribute) : QString());
    sheet.defaults.push_back(QString::fromUtf8(column.load.text));
  }
  pageControl->addTab(page, QString());
  wireEvents(grid);
  return sheet;
}

void RulePage::wireEvents(ColumnGrid* grid) {
  grid->onClickCell = [grid](int column, int row) {
    if (column == 0 && row >= 1) grid->selectRow(row);
  };
  grid->onDblClickCell = [grid](int column, int row) { Grid_Auto_Size_Column(*grid, row, column); };
  grid->onKeyPress = [grid](QChar& key) { Grid_Enter_Jump(*grid, key); };
}

ColumnGrid* RulePage::grid(const RuleGrid& table) const {
  for (const Sheet& sheet : sheets_)
    if (sheet.table == &table) return sheet.grid;
  qFatal("RulePage: grid %s is not one of this page's", table.name);
}

QWidget* RulePage::tab(const RuleGrid& table) const {
  return grid(table)->parentWidget();
}

const RulePage::Sheet& RulePage::sheetOf(const ColumnGrid* grid) const {
  for (const Sheet& sheet : sheets_)
    if (sheet.grid == grid) return sheet;
  qFatal("RulePage: a grid that is not one of this page's");
}

RulePage::Sheet* RulePage::shownSheet() {
  for (Sheet& sheet : sheets_)
    if (sheet.tab == pageControl->currentWidget()) return &sheet;
  return nullptr;
}

// --- texts ---

void RulePage::Set_Lang() {
  setWindowTitle(Text(setup_.caption));
  L_SW_Desc->setText(Text(setup_.description));
  const std::array<QPushButton*, 6> buttons{Btn_OK,     Btn_Cancel,  Btn_DelRow,
                                            Btn_InsRow, Btn_CopyRow, Btn_PasteRow};
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (setup_.buttons[i].caption) buttons[i]->setText(Text(setup_.buttons[i].caption));
    buttons[i]->setToolTip(Text(setup_.buttons[i].hint));
  }
  for (const Sheet& sheet : sheets_) {
    pageControl->setTabText(pageControl->indexOf(sheet.tab), Text(sheet.table->tabCaption));
    ColumnGrid::BulkUpdate bulk(*sheet.grid);
    for (int c = 0; c < int(sheet.table->columns.size()); ++c) {
      const RuleColumn& column = sheet.table->columns[c];
      sheet.grid->setCell(c, 0, Text(column.header));
      sheet.grid->setHeaderHint(c, column.hint ? Text(column.hint) : QString());
    }
  }
}

// --- showing ---

void RulePage::FormShow() {
  platform::Form::FormShow();
  pageControl->setCurrentIndex(0);
  prepareShow();
  clearRules();
  const bool loaded = loadPageFile();
  for (Sheet& sheet : sheets_) sheet.copied = false;
  // A file that cannot be read whole is not opened: a save would replace what was not read.
  if (!loaded) closeWith(platform::ModalResult::Cancel);
}

void RulePage::clearRules() {
  for (const Sheet& sheet : sheets_) {
    ColumnGrid& grid = *sheet.grid;
    ColumnGrid::BulkUpdate bulk(grid);
    for (int r = 1; r < grid.rowCount(); ++r) {
      grid.setCell(0, r, QString::number(r - 1 + sheet.table->firstNumber));
      for (int c = 1; c < grid.columnCount(); ++c)
        grid.setCell(c, r, c == 1 && sheet.table->enableColumn ? Y : QString());
    }
  }
}

bool RulePage::loadPageFile() {
  const platform::XmlReadResult read = platform::readXmlFile(*setup_.path);
  if (!read.fileExists) return true;
  if (!read.document) {
    showLoadError(read.error);
    return false;
  }
  const XmlNode* root = read.document->root();
  for (Sheet& sheet : sheets_) {
    const XmlNode* group = root && root->isElement() ? root->child(sheet.group) : nullptr;
    if (!group) {
      showLoadError(QStringLiteral("The element \"%1\" is missing.").arg(sheet.group));
      return false;
    }
    if (!loadGroup(sheet, *group)) return false;
  }
  return true;
}

bool RulePage::loadGroup(Sheet& sheet, const XmlNode& group) {
  ColumnGrid::BulkUpdate bulk(*sheet.grid);
  int row = 1;
  for (const XmlNode& node : group.children) {
    if (row >= sheet.grid->rowCount()) break;  // rows beyond the grid are not loaded
    if (!node.isElement()) continue;           // comments and texts are no rules
    if (!loadRow(sheet, node, row)) return false;
    ++row;
  }
  return true;
}

bool RulePage::loadRow(Sheet& sheet, const XmlNode& element, int row) {
  qsizetype expected = 0;
  for (int c = 1; c < int(sheet.table->columns.size()); ++c) {
    const QString& name = sheet.attributes[c];
    if (name.isEmpty()) continue;
    const std::optional<QString> value = attributeNear(element, expected++, name);
    const LoadRule& load = sheet.table->columns[c].load;
    switch (load.kind) {
      case LoadRule::Empty:
        sheet.grid->setCell(c, row, value.value_or(QString()));
        break;
      case LoadRule::Default:
        sheet.grid->setCell(c, row, value ? *value : sheet.defaults[c]);
        break;
      case LoadRule::Required:
        if (!value) {
          showLoadError(
              QStringLiteral("Row %1 of \"%2\" has no attribute \"%3\".").arg(row).arg(sheet.group, name));
          return false;
        }
        sheet.grid->setCell(c, row, *value);
        break;
      case LoadRule::ByPage:
        sheet.grid->setCell(c, row, cellFromFile(*sheet.table, c, row, value));
        break;
    }
  }
  return true;
}

void RulePage::showLoadError(const QString& reason) const {
  platform::showError(QStringLiteral("%1\n%2").arg(platform::nativePath(*setup_.path), reason));
}

QString RulePage::cellFromFile(const RuleGrid&, int, int, const std::optional<QString>& value) {
  return value.value_or(QString());
}

QString RulePage::fileFromCell(const RuleGrid& table, int column, int row) {
  return grid(table)->cell(column, row);
}

QStringList RulePage::numberItems(int count) {
  static QHash<int, QStringList> lists;
  QStringList& items = lists[count];
  if (items.isEmpty())
    for (int i = 0; i < count; ++i) items.append(QString::number(i));
  return items;
}

// --- checking and saving ---

int RulePage::rulesEnd(const ColumnGrid* grid) const {
  const int key = sheetOf(grid).table->keyColumn;
  for (int r = 1; r < grid->rowCount(); ++r)
    if (platform::trim(grid->cell(key, r)).isEmpty()) return r;
  return grid->rowCount();
}

bool RulePage::checkRows(const ColumnGrid* grid, const std::function<void(RowCheck&)>& rules) const {
  const Sheet& sheet = sheetOf(grid);
  const int end = rulesEnd(grid);
  for (int r = 1; r < end; ++r) {
    if (sheet.table->enableColumn && !isEnabledRow(*grid, r)) continue;
    RowCheck check(*grid, r);
    rules(check);
    if (check.failed()) {
      platform::showError(Text(setup_.errorPrefix) + QString::number(r) + Text(check.message()) +
                          check.tail());
      return false;
    }
  }
  return true;
}

// Rules end at the first empty key cell; anything typed below it would be lost without a word.
bool RulePage::confirmLostRows() const {
  for (const Sheet& sheet : sheets_)
    for (int r = rulesEnd(sheet.grid); r < sheet.grid->rowCount(); ++r)
      if (isRowUsed(*sheet.grid, r)) return platform::askYesNo(Text(1106));
  return true;
}

bool RulePage::writePageFile() {
  platform::XmlFileWriter file(*setup_.path);
  QXmlStreamWriter& xml = file.xml();
  xml.writeStartElement(QString::fromLatin1(setup_.root));  // first, so nothing stands before the root
  xml.setAutoFormatting(true);
  xml.setAutoFormattingIndent(2);
  for (const Sheet& sheet : sheets_) {
    xml.writeStartElement(sheet.group);
    const int end = rulesEnd(sheet.grid);
    for (int r = 1; r < end; ++r) {
      xml.writeEmptyElement(RowElement);
      for (int c = 1; c < int(sheet.attributes.size()); ++c) {
        if (sheet.attributes[c].isEmpty()) continue;
        if (sheet.table->columns[c].load.kind == LoadRule::ByPage)
          xml.writeAttribute(sheet.attributes[c], fileFromCell(*sheet.table, c, r));
        else
          xml.writeAttribute(sheet.attributes[c], sheet.grid->cell(c, r));
      }
    }
    xml.writeEndElement();
  }
  xml.writeEndElement();
  xml.writeComment(QString::fromLatin1(setup_.comment));
  if (file.commit()) return true;
  platform::showError(QStringLiteral("%1\n%2").arg(platform::nativePath(*setup_.path), file.errorString()));
  return false;
}

void RulePage::Btn_OKClick() {
  if (!checkRules() || !confirmLostRows() || !writePageFile()) return;
  closeWith(platform::ModalResult::Ok);
}

void RulePage::Btn_CancelClick() {
  closeWith(platform::ModalResult::Cancel);
}

// --- row buttons, on the current row of the shown tab's grid ---

void RulePage::Btn_DelRowClick() {
  Sheet* sheet = shownSheet();
  const int row = sheet ? sheet->grid->currentRow() : -1;
  if (row < 1) return;
  if (platform::askYesNo(Text(setup_.deleteQuestion) + QString::number(row)))
    Grid_Delete_Row(row, *sheet->grid);
}

void RulePage::Btn_InsRowClick() {
  if (Sheet* sheet = shownSheet())
    Grid_Insert_Row(sheet->grid->currentRow(), *sheet->grid, sheet->table->enableColumn);
}

void RulePage::Btn_CopyRowClick() {
  Sheet* shown = shownSheet();
  if (!shown || shown->grid->currentRow() < 1) return;
  Grid_Copy_Row(*shown->grid, shown->grid->currentRow());
  for (Sheet& sheet : sheets_) sheet.copied = &sheet == shown;
}

void RulePage::Btn_PasteRowClick() {
  if (Sheet* sheet = shownSheet()) Grid_Paste_Row(*sheet->grid, sheet->grid->currentRow(), sheet->copied);
}
