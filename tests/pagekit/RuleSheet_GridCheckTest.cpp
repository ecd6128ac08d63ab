// The checks of a grid that is no rule page's: its own table names the cells, and the walk skips
// rows without a key instead of ending there.

#include <gtest/gtest.h>

#include "ColumnGrid.h"
#include "RuleSheet.h"
#include "TestSupport.h"
#include "ULanguage.h"

namespace {
using enum platform::CellEditor;

const RuleGrid Picked{.name = "ACG_Picked",
                      .tab = "TS_Picked",
                      .tabCaption = 0,
                      .group = "Picked",
                      .key = "Type",
                      .end = RuleEnd::SkipKeyless,
                      .rows = 2,
                      .enable = RuleEnable::NoEnable,
                      .columns = {
                          {0, Numbering, 40},
                          {0, Plain, 80, "Type"},
                          {0, Plain, 80, "Port"},
                      }};

constexpr DefaultText kTexts[] = {
    {6390, "Error row "},
    {6391, "!! Port must be between 0 and "},
};

struct Rows {
  const char* type;
  const char* port;
};

// The message of the first failing row, or an empty text when every row passes.
QString firstFailure(const RuleGrid& table, std::initializer_list<Rows> rows) {
  platform::ColumnGrid grid;
  grid.setColumnCount(int(table.columns.size()));
  grid.setRowCount(int(rows.size()) + 1);
  int r = 1;
  for (const Rows& row : rows) {
    grid.setCell(columnNamed(table, "Type"), r, row.type);
    grid.setCell(columnNamed(table, "Port"), r++, row.port);
  }
  MessageRecorder messages;
  const bool passed = checkGridRows(grid, table, 6390, [](RowCheck& check) {
    check.range("Port", 0, 65535, {6391, QStringLiteral("65535")});
  });
  EXPECT_EQ(passed, messages.messages().empty());
  return passed ? QString() : messages.onlyText();
}
}  // namespace

TEST(GridCheck, RowsWithoutAKeyAreSkippedAndTheRowsBelowStillChecked) {
  Set_Default_Texts({kTexts});
  Load_Text_Table();
  EXPECT_EQ(firstFailure(Picked, {{"INT32", "502"}, {"", "bad"}, {" ", "-1"}, {"INT16", "70000"}}),
            "Error row 4!! Port must be between 0 and 65535");
  EXPECT_EQ(firstFailure(Picked, {{"INT32", "502"}, {"", "bad"}}), "");

  // The same rows on a table that ends at the first empty key stop before the bad row.
  RuleGrid ending = Picked;
  ending.end = RuleEnd::FirstBlankKey;
  EXPECT_EQ(firstFailure(ending, {{"INT32", "502"}, {"", "bad"}, {"INT16", "70000"}}), "");
}

TEST(GridCheck, EachEndOfTheRulesStopsWhereItSays) {
  Set_Default_Texts({kTexts});
  Load_Text_Table();
  struct Case {
    RuleEnd end;
    const char* failure;  // with a blank key in row 2, an empty key in row 3, a bad port in each
  };
  for (const Case& c : {Case{RuleEnd::FirstBlankKey, ""},
                        Case{RuleEnd::FirstEmptyKey, "Error row 2!! Port must be between 0 and 65535"},
                        Case{RuleEnd::EveryRow, "Error row 2!! Port must be between 0 and 65535"},
                        Case{RuleEnd::SkipKeyless, "Error row 4!! Port must be between 0 and 65535"}}) {
    RuleGrid table = Picked;
    table.end = c.end;
    EXPECT_EQ(firstFailure(table, {{"A", "1"}, {" ", "x"}, {"", "x"}, {"B", "x"}}), c.failure) << int(c.end);
  }
}
