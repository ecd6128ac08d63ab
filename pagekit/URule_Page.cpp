#include "URule_Page.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <cstring>

#include "Controls.h"
#include "Messages.h"
#include "PageFileRead.h"
#include "Paths.h"
#include "TextBindings.h"
#include "UComon.h"
#include "ULanguage.h"
#include "XmlFile.h"

using platform::ColumnGrid;
using platform::XmlNode;

namespace {
constexpr int PanelHeight = 41;
constexpr int ButtonWidth = 110;
constexpr int ButtonHeight = 25;
constexpr int Margin = 8;

// The page kit's own texts.
constexpr int SaveWithoutRowsAfterTheFirstEmpty = 1106;
constexpr int RowsBeyondTheTable = 1123;
constexpr int SaveWithoutRowsBeyondTheTable = 1124;
constexpr int FirstEmptyRowOfTheTab = 1125;
constexpr int FirstEmptyRow = 1126;
}  // namespace

// --- the frame ---

namespace {
// The frame of a page: the title across the top, the buttons along the bottom from the left, a
// button the page does not show taking no room.
FormFrame pageFrame(const RulePageSetup& setup) {
  const int width = setup.clientSize.width();
  FormFrame frame{
      nullptr,
      setup.clientSize,
      {PanelHeight, QRect(Margin, Margin, 120, ButtonHeight), QRect(136, Margin, width - 144, ButtonHeight)},
      {PanelHeight, {}, false},
      {}};
  struct Designed {
    const char* name;
    const char* caption;
    FrameHandler handler;
  };
  const Designed buttons[] = {
      {"Btn_OK", "OK", clicked<&RulePage::Btn_OKClick>},
      {"Btn_Cancel", "Cancel", clicked<&RulePage::Btn_CancelClick>},
      {"Btn_DelRow", "Delete Row", clicked<&RulePage::Btn_DelRowClick>},
      {"Btn_InsRow", "Insert Row", clicked<&RulePage::Btn_InsRowClick>},
      {"Btn_CopyRow", "Copy Row", clicked<&RulePage::Btn_CopyRowClick>},
      {"Btn_PasteRow", "Paste Row", clicked<&RulePage::Btn_PasteRowClick>},
  };
  int x = Margin;
  auto add = [&](const char* name, const char* caption, FrameHandler handler, bool shown) {
    frame.buttons.buttons.push_back(
        {name, QRect(x, Margin, ButtonWidth, ButtonHeight), handler, caption, !shown});
    if (shown) x += ButtonWidth + Margin;
  };
  for (size_t i = 0; i < std::size(buttons); ++i)
    add(buttons[i].name, buttons[i].caption, buttons[i].handler, setup.buttons[i].shown);
  for (const RulePageSetup::ExtraButton& extra : setup.extraButtons)
    add(extra.name, extra.designed, nullptr, true);
  return frame;
}
}  // namespace

RulePage::RulePage(const RulePageSetup& setup, QWidget* parent)
    : FramedForm(pageFrame(setup), parent, platform::FormKind::Page), setup_(setup) {
  if (!setup.pageControl && setup.grids.size() != 1) qFatal("RulePage: a page without tabs has one grid");
  for (const RuleGrid* grid : setup.grids)
    sheets_.push_back(std::make_unique<RuleSheet>(*this, setup, *grid));
  // The frame at once: pages set up their grids and buttons in their constructors.
  ensureBuilt();
}

void RulePage::buildContent() {
  if (setup_.pageControl) pageControl = platform::place<QTabWidget>(this, setup_.pageControl, gridArea());
}

void RulePage::frameBuilt() {
  Btn_DelRow = frameButton("Btn_DelRow");
  Btn_InsRow = frameButton("Btn_InsRow");
  Btn_CopyRow = frameButton("Btn_CopyRow");
  Btn_PasteRow = frameButton("Btn_PasteRow");
  for (const auto& sheet : sheets_) {
    QWidget* sheetArea = sheet->tab();
    if (pageControl) {
      pageControl->addTab(sheetArea, QString());
    } else {
      sheetArea->setParent(this);
      sheetArea->setGeometry(gridArea());
    }
  }
}

QRect RulePage::gridArea() const {
  const QSize client = setup_.clientSize;
  return {0, PanelHeight, client.width(), client.height() - 2 * PanelHeight};
}

RuleSheet& RulePage::sheet(const RuleGrid& table) const {
  for (const auto& sheet : sheets_)
    if (&sheet->table() == &table) return *sheet;
  qFatal("RulePage: grid %s is not one of this page's", table.name);
}

RuleSheet* RulePage::shownSheet() const {
  if (!pageControl) return sheets_.front().get();
  for (const auto& sheet : sheets_)
    if (sheet->tab() == pageControl->currentWidget()) return sheet.get();
  return nullptr;
}

// --- texts ---

// The page's texts as bindings, made once from its setup; the grids' headers and hints come from
// their tables.
std::vector<TextBinding> RulePage::textBindings() const {
  using enum TextTarget;
  std::vector<TextBinding> texts{{nullptr, Title, setup_.caption},
                                 {"L_SW_Desc", Caption, setup_.description}};
  constexpr std::array<const char*, 6> names{"Btn_OK",     "Btn_Cancel",  "Btn_DelRow",
                                             "Btn_InsRow", "Btn_CopyRow", "Btn_PasteRow"};
  for (size_t i = 0; i < names.size(); ++i) {
    if (setup_.buttons[i].caption) texts.push_back({names[i], Caption, setup_.buttons[i].caption});
    texts.push_back({names[i], Hint, setup_.buttons[i].hint});
  }
  for (const RulePageSetup::ExtraButton& extra : setup_.extraButtons) {
    if (extra.caption) texts.push_back({extra.name, Caption, extra.caption});
    if (extra.hint) texts.push_back({extra.name, Hint, extra.hint});
  }
  if (pageControl)
    for (const RuleGrid* grid : setup_.grids) texts.push_back({grid->tab, TabCaption, grid->tabCaption});
  return texts;
}

void RulePage::textsApplied() {
  if (texts_.empty()) texts_ = textBindings();
  applyTexts(*this, texts_);
  for (const auto& sheet : sheets_) sheet->applyTexts();
}

// --- showing ---

void RulePage::FormShow() {
  platform::Form::FormShow();
  if (pageControl) pageControl->setCurrentIndex(0);
  for (const auto& sheet : sheets_) sheet->prepare();
  const bool settingsFirst = setup_.settings == RulePageSetup::Settings::BeforeClearing;
  if (settingsFirst) prepareShow();
  for (const auto& sheet : sheets_) sheet->clear();
  if (!settingsFirst) prepareShow();
  // A file that cannot be read whole is not opened: a save would replace what was not read.
  if (!loadPageFile()) return closeWith(platform::ModalResult::Cancel);
  loaded();
  reportDroppedRows();
}

bool RulePage::loadPageFile() {
  const platform::Result<PageDocument> read = readPageFile(*setup_.file->path);
  if (!read) {
    platform::showError(*read.error());
    return false;
  }
  const XmlNode* root = read->root();
  if (!root) return true;
  QString error;
  for (const auto& sheet : sheets_) {
    if (sheet->load(*root, error)) continue;
    platform::showError(platform::cannotReadText(*setup_.file->path, error));
    return false;
  }
  return true;
}

void RulePage::reportDroppedRows() const {
  for (const auto& sheet : sheets_)
    if (sheet->droppedRows() > 0) return platform::showWarning(Text(RowsBeyondTheTable));
}

void RulePage::showFileError(const QString& reason) const {
  platform::showError(QStringLiteral("%1\n%2").arg(platform::nativePath(*setup_.file->path), reason));
}

// --- checking and saving ---

bool RulePage::checkRows(const RuleGrid& table, const std::function<void(RowCheck&)>& rules) const {
  return sheet(table).check(setup_.errorPrefix, rules);
}

// Rules end at the first empty key cell; anything typed below it would be lost without a word,
// and so would the rows of the file that the grid could not hold. Each grid that would lose rows
// asks on its own, naming its tab and the row where its rules end.
bool RulePage::confirmLostRows() const {
  for (const auto& sheet : sheets_)
    if (sheet->holdsRowsPastTheEnd() && !platform::askYesNo(lostRowsQuestion(*sheet))) return false;
  if (std::any_of(sheets_.begin(), sheets_.end(), [](const auto& sheet) { return sheet->droppedRows() > 0; }))
    return platform::askYesNo(Text(SaveWithoutRowsBeyondTheTable));
  return true;
}

// Which grid and which row, then the question itself. The tab caption and the row go where the
// text has "%s" and "%d", in whichever order a translation puts them.
QString RulePage::lostRowsQuestion(const RuleSheet& sheet) const {
  const int where = pageControl ? FirstEmptyRowOfTheTab : FirstEmptyRow;
  QString first = formatted(where).shown(0, sheet.rulesEnd());
  if (pageControl) {
    const qsizetype at = first.indexOf(u"%s");
    if (at >= 0) first.replace(at, 2, Text(sheet.table().tabCaption));
  }
  return first + u'\n' + Text(SaveWithoutRowsAfterTheFirstEmpty);
}

bool RulePage::writePageFile() {
  using Access = platform::XmlFileWriter::Access;
  platform::XmlFileWriter file(*setup_.file->path,
                               setup_.file->ownerOnly ? Access::OwnerOnly : Access::Default);
  QXmlStreamWriter& xml = file.xml();
  file.startIndentedRoot(QString::fromLatin1(setup_.file->root));
  for (const auto& sheet : sheets_) sheet->write(xml);
  xml.writeEndElement();
  if (setup_.file->comment) xml.writeComment(QString::fromLatin1(setup_.file->comment));
  if (file.commit()) return true;
  platform::showError(*file.failure());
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

void RulePage::rowCopied(const RuleSheet& copiedFrom) {
  for (const auto& sheet : sheets_) sheet->setCopied(sheet.get() == &copiedFrom);
}

void RulePage::Btn_DelRowClick() {
  if (RuleSheet* sheet = shownSheet()) sheet->rowButton(RuleSheet::RowButton::Delete, setup_.deleteQuestion);
}

void RulePage::Btn_InsRowClick() {
  if (RuleSheet* sheet = shownSheet()) sheet->rowButton(RuleSheet::RowButton::Insert, setup_.deleteQuestion);
}

void RulePage::Btn_CopyRowClick() {
  if (RuleSheet* sheet = shownSheet()) sheet->rowButton(RuleSheet::RowButton::Copy, setup_.deleteQuestion);
}

void RulePage::Btn_PasteRowClick() {
  if (RuleSheet* sheet = shownSheet()) sheet->rowButton(RuleSheet::RowButton::Paste, setup_.deleteQuestion);
}
