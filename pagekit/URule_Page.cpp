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

RulePage::RulePage(const RulePageSetup& setup, QWidget* parent)
    : platform::Form(parent, platform::FormKind::Page), setup_(setup) {
  setClientSize(setup.clientSize.width(), setup.clientSize.height());
  buildFrame();
  if (!pageControl && setup.grids.size() != 1) qFatal("RulePage: a page without tabs has one grid");
  for (const RuleGrid* grid : setup.grids) {
    sheets_.push_back(std::make_unique<RuleSheet>(*this, setup, *grid));
    QWidget* sheetArea = sheets_.back()->tab();
    if (pageControl) {
      pageControl->addTab(sheetArea, QString());
    } else {
      sheetArea->setParent(this);
      sheetArea->setGeometry(gridArea());
    }
  }
  Set_Lang();
}

void RulePage::buildFrame() {
  const int width = setup_.clientSize.width();
  const int height = setup_.clientSize.height();

  P_Title = platform::place<QWidget>(this, "P_Title", QRect(0, 0, width, PanelHeight));
  std::tie(L_SW_Code, L_SW_Desc) = placeTitleLabels(P_Title, QRect(Margin, Margin, 120, ButtonHeight),
                                                    QRect(136, Margin, width - 144, ButtonHeight));

  pageControl =
      setup_.pageControl ? platform::place<QTabWidget>(this, setup_.pageControl, gridArea()) : nullptr;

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
  auto placeButton = [&](const char* name, const char* caption) {
    auto* button = platform::place<QPushButton>(P_Button, name, QRect(x, Margin, ButtonWidth, ButtonHeight));
    button->setText(QString::fromLatin1(caption));
    button->setAutoDefault(false);
    x += ButtonWidth + Margin;
    return button;
  };
  for (size_t i = 0; i < std::size(buttons); ++i) {
    const Designed& d = buttons[i];
    d.button = placeButton(d.name, d.caption);
    connect(d.button, &QPushButton::clicked, this, d.handler);
    if (!setup_.buttons[i].shown) {
      d.button->hide();
      x -= ButtonWidth + Margin;
    }
  }
  for (const RulePageSetup::ExtraButton& extra : setup_.extraButtons)
    extraButtons_.push_back(placeButton(extra.name, extra.designed));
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

QPushButton* RulePage::button(const char* name) const {
  for (size_t i = 0; i < extraButtons_.size(); ++i)
    if (std::strcmp(setup_.extraButtons[i].name, name) == 0) return extraButtons_[i];
  qFatal("RulePage: no extra button %s", name);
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

void RulePage::Set_Lang() {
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
