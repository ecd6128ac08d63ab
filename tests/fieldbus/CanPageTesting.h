#pragma once
// The fixture of the CAN frame page tests: one page over its page file in a temporary folder,
// shown at the start, its messages recorded.

#include <gtest/gtest.h>

#include <QFile>
#include <QTabWidget>

#include "FieldbusForms.h"
#include "RulePageTesting.h"

template <class Page, auto Grid, QString* File>  // Grid: the page's member naming its first grid
struct CanPageTest : ::testing::Test {
  DefaultTextTable texts{kFieldbusForms};
  TempBaseDir dir;
  MessageRecorder messages;
  Page page;

  void SetUp() override {
    *File = dir.file(QStringLiteral("page.xml"));
    showPage(page, messages);
  }
  void TearDown() override { File->clear(); }

  const SheetGrid& grid() const { return page.*Grid; }
  QByteArray file() const { return readFileBytes(*File); }
  void writeFile(const QByteArray& bytes) const { writeFileBytes(*File, bytes); }
  void show() { showPage(page, messages); }

  // Shows the page without a file, fills rows 1.. with `rows` and presses OK: the message shown,
  // or an empty text when the page saved.
  QString checkRows(const std::vector<NamedCells>& rows) {
    QFile::remove(*File);
    show();
    for (size_t i = 0; i < rows.size(); ++i) setRow(grid(), int(i) + 1, rows[i]);
    return pressOk(page, messages);
  }
  // The same with row 1 of two grids, `first` and `second`.
  QString checkRowPair(const SheetGrid& first, const NamedCells& a, const SheetGrid& second,
                       const NamedCells& b) {
    QFile::remove(*File);
    show();
    setRow(first, 1, a);
    setRow(second, 1, b);
    return pressOk(page, messages);
  }
};

// The page file as the page writes it: the root holding `rows`, then the version comment.
inline QByteArray pageFile(const char* root, const QByteArray& rows) {
  return '<' + QByteArray(root) + ">\n" + rows + "</" + root + ">\n<!--SW_VERSION = 1.000-->";
}

// A check's case: the rows typed into an empty page, and the message (empty: the page saves).
struct RowsCase {
  std::vector<NamedCells> rows;
  const char* error;
};

template <class Fixture>
void checkCases(Fixture& test, std::initializer_list<RowsCase> cases) {
  for (const RowsCase& c : cases)
    EXPECT_EQ(test.checkRows(c.rows), QString::fromUtf8(c.error)) << c.rows.back().text();
}

// Copies row 1 of `from`, shows `toTab` and pastes into row 1 of its grid `to`: the message shown,
// which empties the recorder.
inline QString pasteOnTheOtherTab(RulePage& page, MessageRecorder& messages, platform::ColumnGrid* from,
                                  QWidget* toTab, platform::ColumnGrid* to) {
  messages.clear();
  from->setCurrentCell(2, 1);
  page.Btn_CopyRowClick();
  page.pageControl->setCurrentWidget(toTab);
  to->setCurrentCell(2, 1);
  page.Btn_PasteRowClick();
  const QString shown = messages.texts().join(u'|');
  messages.clear();
  return shown;
}

// A check's case on a page of two grids: row 1 of each, and the message (empty: the page saves).
struct RowPairCase {
  NamedCells first;
  NamedCells second;
  const char* error;
};

template <class Fixture>
void checkPairCases(Fixture& test, const SheetGrid& first, const SheetGrid& second,
                    const std::vector<RowPairCase>& cases) {
  for (const RowPairCase& c : cases)
    EXPECT_EQ(test.checkRowPair(first, c.first, second, c.second), QString::fromUtf8(c.error))
        << c.first.text() << " / " << c.second.text();
}
