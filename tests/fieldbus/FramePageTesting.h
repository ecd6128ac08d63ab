#pragma once
// The fixture of the J1939 and NMEA 2000 frame page tests: one page over its page file in a
// temporary folder, shown at the start, its messages recorded.

#include <gtest/gtest.h>

#include <QFile>
#include <ostream>

#include "FieldbusForms.h"
#include "RulePageTesting.h"

inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

// A row's cells from column 1 on.
using Cells = QStringList;
// Changes to a row: column, text.
using Changes = std::vector<std::pair<int, const char*>>;

template <class Page, QString* File>
struct FramePageTest : ::testing::Test {
  DefaultTextTable texts{kFieldbusForms};
  TempBaseDir dir;
  MessageRecorder messages;
  Page page;

  void SetUp() override {
    *File = dir.file(QStringLiteral("page.xml"));
    show();
  }
  void TearDown() override { File->clear(); }

  void show() { showPage(page, messages); }
  // Shows the page with no page file, as the first time.
  void showEmpty() {
    QFile::remove(*File);
    show();
  }
  QString pressOk() { return ::pressOk(page, messages); }
  QByteArray file() const { return readFileBytes(*File); }
  void writeFile(const QByteArray& bytes) const { writeFileBytes(*File, bytes); }

  void setRows(int first, int count, const Cells& cells) {
    for (int r = first; r < first + count; ++r) setRow(page.sga, r, cells);
  }
  // Shows the page empty, puts `cells` with `changes` into row 1 and presses OK.
  QString checkRow(const Cells& cells, const Changes& changes) {
    showEmpty();
    setRow(page.sga, 1, cells);
    for (const auto& [column, text] : changes) page.sga->setCell(column, 1, QString::fromUtf8(text));
    return pressOk();
  }
  QStringList row(int r) const {
    QStringList cells;
    for (int c = 0; c < page.sga->columnCount(); ++c) cells << page.sga->cell(c, r);
    return cells;
  }
};

// A check's case: the changes to a valid row, and the message (empty: the page saves).
struct RowCase {
  Changes changes;
  const char* error;
};

// Runs each case on row 1 of an empty page.
template <class Fixture>
void checkCases(Fixture& test, const Cells& valid, std::initializer_list<RowCase> cases) {
  for (const RowCase& c : cases)
    EXPECT_EQ(test.checkRow(valid, c.changes), QString::fromUtf8(c.error))
        << (c.changes.empty() ? "valid row" : c.changes.front().second);
}

// The send pages: the checks end at the first row without a PGN, the file at the first row
// without a Priority (column 1). `pgn` is the PGN column.
template <class Fixture>
void checkSendRulesEnds(Fixture& test, const Cells& valid, int pgn) {
  // A PGN without a Priority is checked, not dropped with the rows below.
  test.showEmpty();
  test.setRows(1, 2, valid);
  test.page.sga->setCell(1, 2, QString());
  EXPECT_EQ(test.pressOk(), QStringLiteral("Error in row 2!! Priority must be between 0 and 7"));
  EXPECT_EQ(test.file(), QByteArray()) << "nothing written";

  // A Priority without a PGN ends the checks but not the file: that row is saved unchecked.
  test.showEmpty();
  test.setRows(1, 4, valid);
  setRow(test.page.sga, 5, {"3"});
  EXPECT_EQ(test.page.sga->cell(pgn, 5), QString());
  EXPECT_EQ(test.pressOk(), QString());
  EXPECT_EQ(test.file().count("<row "), 5);
}
