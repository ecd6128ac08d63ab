#pragma once
// Steps the rule-page tests share.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "ColumnGrid.h"
#include "FormRegistration.h"
#include "TestSupport.h"
#include "URule_Page.h"

// The text table of the shared texts and of the forms one folder registers (kConfigForms, ...);
// a member before the page, so that the page's texts are there.
struct DefaultTextTable {
  explicit DefaultTextTable(std::span<const FormRegistration> forms) {
    Set_Default_Texts(registeredTexts(forms));
    Load_Text_Table();
  }
};

// A cell of a page's grid named by its column's attribute: {"NumByte", "49"}.
struct NamedCell {
  const char* column;
  QString text;
};

// Cells of one row by name, in any order: {{"StartByte", "0"}, {"NumByte", "49"}}.
class NamedCells {
 public:
  NamedCells(std::initializer_list<NamedCell> cells) : cells_(cells) {}  // NOLINT: implicit, a list
  auto begin() const { return cells_.begin(); }
  auto end() const { return cells_.end(); }
  // The same cells with `column` set to `text`, added when it is not there.
  NamedCells with(const char* column, const QString& text) const {
    NamedCells changed = *this;
    for (NamedCell& cell : changed.cells_)
      if (qstrcmp(cell.column, column) == 0) {
        cell.text = text;
        return changed;
      }
    changed.cells_.push_back({column, text});
    return changed;
  }
  // The same cells with each of `changes` set.
  NamedCells with(const NamedCells& changes) const {
    NamedCells changed = *this;
    for (const NamedCell& change : changes) changed = changed.with(change.column, change.text);
    return changed;
  }
  // "StartByte=0 NumByte=49", for the message of a failed case.
  std::string text() const {
    QStringList parts;
    for (const NamedCell& cell : cells_) parts << QString::fromLatin1(cell.column) + u'=' + cell.text;
    return parts.join(u' ').toStdString();
  }

 private:
  std::vector<NamedCell> cells_;
};

// A page's grid addressed through the page's own table, so that a column inserted before the
// one named changes nothing.
inline QString cell(const SheetGrid& grid, const char* column, int row) {
  return grid->cell(grid.sheet().column(column), row);
}
inline void setCell(const SheetGrid& grid, const char* column, int row, const QString& text) {
  grid->setCell(grid.sheet().column(column), row, text);
}
// Sets the named cells of `row`; the others keep their texts.
inline void setRow(const SheetGrid& grid, int row, const NamedCells& cells) {
  for (const NamedCell& c : cells) setCell(grid, c.column, row, c.text);
}
// The texts of the named cells of `row`, in the order named.
inline QStringList cells(const SheetGrid& grid, int row, std::initializer_list<const char*> columns) {
  QStringList texts;
  for (const char* column : columns) texts << cell(grid, column, row);
  return texts;
}
// Whether the named cells of `row` hold these texts; the failure names each that does not.
inline ::testing::AssertionResult hasCells(const SheetGrid& grid, int row, const NamedCells& expected) {
  QStringList wrong;
  for (const NamedCell& c : expected)
    if (const QString text = cell(grid, c.column, row); text != c.text)
      wrong << QStringLiteral("%1 is \"%2\", not \"%3\"").arg(QString::fromLatin1(c.column), text, c.text);
  if (wrong.isEmpty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "row " << row << ": " << wrong.join(QStringLiteral("; ")).toStdString();
}
// Whether `row` holds the named cells and every other cell of a column named in the table is
// empty: the whole row but its number.
inline ::testing::AssertionResult onlyCells(const SheetGrid& grid, int row, const NamedCells& expected) {
  NamedCells whole{};
  for (const RuleColumn& column : grid.sheet().table().columns)
    if (column.attribute) whole = whole.with(column.attribute, QString());
  return hasCells(grid, row, whole.with(expected));
}
inline bool isChecked(const SheetGrid& grid, const char* column, int row) {
  return grid->isCellChecked(grid.sheet().column(column), row);
}
inline void setChecked(const SheetGrid& grid, const char* column, int row, bool checked) {
  grid->setCellChecked(grid.sheet().column(column), row, checked);
}

// A page's grid is set by name: a row of bare texts, which would land by position, does not build.
void setRow(const SheetGrid& grid, int row, std::initializer_list<const char*> cells) = delete;

// Shows the page and expects no message.
inline void showPage(RulePage& page, MessageRecorder& messages) {
  messages.clear();
  page.FormShow();
  EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u'|').toStdString();
}

// Presses OK: the only message shown, or an empty text when the page saved and closed.
inline QString pressOk(RulePage& page, MessageRecorder& messages) {
  messages.clear();
  page.Btn_OKClick();
  if (!messages.messages().empty()) return messages.onlyText();
  EXPECT_EQ(page.modalResult(), platform::ModalResult::Ok);
  return {};
}

// Shows the page offscreen and renders it into "screenshots/<name>" under the build folder, for a
// person to look at; gives the picture as it was saved.
inline QImage savePageScreenshot(QWidget& page, const QString& name) {
  page.show();
  QCoreApplication::processEvents();
  const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
  QDir().mkpath(folder);
  const QString file = folder + u'/' + name;
  EXPECT_TRUE(page.grab().save(file)) << file.toStdString();
  return QImage(file);
}
