/*
 * Drives a GridSheet built from a small rule table and checks its layout, its cell access by
 * column name and its row buttons. The fixture loads the shared texts and records the message
 * boxes, so a test can set the answer to a question beforehand and read the wording afterwards.
 * Cells are addressed as column, then row, and row 0 is the header.
 */
#include "GridSheet.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "ULanguage.h"

namespace {

using enum platform::CellEditor;
using platform::MsgAnswer;

// clang-format off
const RuleGrid Things{
    .name = "ACG_Things",
    .tab = "TS_Things",
    .tabCaption = 0,
    .group = nullptr,
    .key = "Name",
    .end = RuleEnd::FirstEmptyKey,
    .rows = 5,
    .columns = {
        {1100, Numbering, 30},
        {1101, CheckYN, 40, "Enable", 1102},
        {1103, Plain, 80, "Name"},
        {1104, ComboList, 60, "Kind", 0, {}, {"A", "B"}},
    }};
// clang-format on

class GridSheetOffAPage : public testing::Test {
 protected:
  // The sheet is a member and is therefore already constructed when this body loads the texts, so
  // a test that reads captions calls applyTexts first.
  GridSheetOffAPage() {
    Set_Default_Texts({Shared_Texts()});
    Load_Text_Table();
  }
  platform::ColumnGrid& grid() { return *sheet.grid(); }
  GridSheet sheet{Things};
  MessageRecorder messages;
};

TEST_F(GridSheetOffAPage, IsLaidOutClearedAndTextedByItsTable) {
  EXPECT_EQ(sheet.tab()->objectName(), QStringLiteral("TS_Things"));
  EXPECT_EQ(grid().objectName(), QStringLiteral("ACG_Things"));
  EXPECT_EQ(grid().rowCount(), 5);
  EXPECT_EQ(grid().columnEditor(sheet.column("Enable")), CheckYN);
  EXPECT_EQ(grid().columnItems(sheet.column("Kind")), QStringList({"A", "B"}));
  sheet.applyTexts();
  EXPECT_EQ(sheet.cell("Name", 0), Text(1103));
  EXPECT_EQ(grid().headerHint(sheet.column("Enable")), Text(1102));
  sheet.setCell("Name", 2, QStringLiteral("x"));
  // Clearing removes the typed name but does not leave the rows blank: column 0 gets the row
  // number and the Enable column gets Y.
  sheet.clear();
  EXPECT_EQ(grid().cell(0, 4), QStringLiteral("4"));
  EXPECT_EQ(sheet.cell("Enable", 2), QStringLiteral("Y"));
  EXPECT_TRUE(sheet.cell("Name", 2).isEmpty());
}

TEST_F(GridSheetOffAPage, RowsAreReadByNameUpToTheEndOfTheRules) {
  sheet.clear();
  sheet.setCell("Name", 1, QStringLiteral("one"));
  // A single space is not an empty key under FirstEmptyKey, so row 2 still counts. Row 3 is empty
  // and ends the rules, which leaves row 4 past the end.
  sheet.setCell("Name", 2, QStringLiteral(" "));
  sheet.setCell("Name", 4, QStringLiteral("after"));
  EXPECT_EQ(sheet.ruleRows(), std::vector<int>({1, 2}));
  EXPECT_TRUE(sheet.holdsRowsPastTheEnd());
  EXPECT_EQ(sheet.column("Kind"), 3);
}

TEST_F(GridSheetOffAPage, RowButtonsAskFirstAndPasteNeedsACopyOfThisSheet) {
  sheet.clear();
  sheet.setCell("Name", 1, QStringLiteral("one"));
  sheet.setCell("Name", 2, QStringLiteral("two"));
  std::vector<GridSheet::RowButton> after;
  sheet.afterRowButton = [&](GridSheet::RowButton button, int) { after.push_back(button); };
  const RowMessage question{1106};

  grid().setCurrentCell(2, 1);
  messages.answer(MsgAnswer::No);
  sheet.rowButton(GridSheet::RowButton::Delete, question);
  // The question is the text of its number followed by the current row, here 1.
  EXPECT_EQ(messages.onlyText(), Text(1106) + QStringLiteral("1"));
  EXPECT_EQ(sheet.cell("Name", 1), QStringLiteral("one"));
  EXPECT_TRUE(after.empty());

  messages.clear();
  sheet.rowButton(GridSheet::RowButton::Paste, question);
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Error!!! Copy a valid row before Paste it"));
  sheet.rowButton(GridSheet::RowButton::Copy, question);
  EXPECT_TRUE(sheet.copied());
  grid().setCurrentCell(2, 3);
  sheet.rowButton(GridSheet::RowButton::Paste, question);
  EXPECT_EQ(sheet.cell("Name", 3), QStringLiteral("one"));

  grid().setCurrentCell(2, 1);
  messages.answer(MsgAnswer::Yes);
  sheet.rowButton(GridSheet::RowButton::Delete, question);
  EXPECT_EQ(sheet.cell("Name", 1), QStringLiteral("two"));
  // The refused Paste is reported to the callback as well, while the Delete answered with No is
  // not, so the list starts with Paste.
  EXPECT_EQ(after,
            std::vector<GridSheet::RowButton>({GridSheet::RowButton::Paste, GridSheet::RowButton::Copy,
                                               GridSheet::RowButton::Paste, GridSheet::RowButton::Delete}));
}

}  // namespace
