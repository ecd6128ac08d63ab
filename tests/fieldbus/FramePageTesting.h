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

  void setRows(int first, int count, const NamedCells& cells) {
    for (int r = first; r < first + count; ++r) setRow(page.sga, r, cells);
  }
  // Shows the page empty, puts `cells` with `changes` into row 1 and presses OK.
  QString checkRow(const NamedCells& cells, const NamedCells& changes) {
    showEmpty();
    setRow(page.sga, 1, cells.with(changes));
    return pressOk();
  }
};

// A check's case: the changes to a valid row, and the message (empty: the page saves).
struct RowCase {
  NamedCells changes;
  const char* error;
};

// Runs each case on row 1 of an empty page.
template <class Fixture>
void checkCases(Fixture& test, const NamedCells& valid, std::initializer_list<RowCase> cases) {
  for (const RowCase& c : cases)
    EXPECT_EQ(test.checkRow(valid, c.changes), QString::fromUtf8(c.error)) << c.changes.text();
}

// The send pages: the checks end at the first row without a PGN, the file at the first row
// without a Priority.
template <class Fixture>
void checkSendRulesEnds(Fixture& test, const NamedCells& valid) {
  // A PGN without a Priority is checked, not dropped with the rows below.
  test.showEmpty();
  test.setRows(1, 2, valid);
  setCell(test.page.sga, "Priority", 2, QString());
  EXPECT_EQ(test.pressOk(), QStringLiteral("Error in row 2!! Priority must be between 0 and 7"));
  EXPECT_EQ(test.file(), QByteArray()) << "nothing written";

  // A Priority without a PGN ends the checks but not the file: that row is saved unchecked.
  test.showEmpty();
  test.setRows(1, 4, valid);
  setRow(test.page.sga, 5, {{"Priority", "3"}});
  EXPECT_EQ(cell(test.page.sga, "PGN", 5), QString());
  EXPECT_EQ(test.pressOk(), QString());
  EXPECT_EQ(test.file().count("<row "), 5);
}
