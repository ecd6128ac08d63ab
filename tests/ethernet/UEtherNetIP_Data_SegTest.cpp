// The data segment editor: one row per parameter, choices picked from a list, typed values
// within their limits.

#include "EthernetForms.h"
#include "UEtherNetIP_Data_Seg.h"

#include <gtest/gtest.h>

#include <QComboBox>

#include "ColumnGrid.h"
#include "RulePageTesting.h"

namespace {

// ColumnGrid takes the column before the row, unlike the index() of its model.
QStringList gridRow(const platform::ColumnGrid& grid, int row) {
  QStringList cells;
  for (int c = 0; c < grid.columnCount(); ++c) cells << grid.cell(c, row);
  return cells;
}

// The size is one byte and the type 0xC6 whatever the limits are, and the default equals the
// minimum; the grid shows that type in decimal, as 198.
TTC_ParamObj param(const char* name, qint64 min, qint64 max, qint64 value) {
  TTC_ParamObj p;
  p.Name = QString::fromLatin1(name);
  p.DataSizeByte = 1;
  p.DataType = 0xC6;
  p.Min = min;
  p.Max = max;
  p.Default = min;
  p.Value = value;
  return p;
}

// A level 0..100, a mode of three choices (two sharing a text) whose value matches none, and a
// 64-bit counter.
TTargetConfig config() {
  TTargetConfig tc;
  tc.ListParamObject.push_back(param("Level", 0, 100, 50));
  TTC_ParamObj mode = param("Mode", 0, 9, 7);
  mode.Enum = true;
  mode.ListEnum = {{1, "Slow"}, {2, "Fast"}, {3, "Fast"}};
  mode.EnumString = {"Slow", "Fast", "Fast"};
  tc.ListParamObject.push_back(mode);
  // Five thousand million does not fit into 32 bits, so a narrower type anywhere on the way would
  // change the limits.
  tc.ListParamObject.push_back(param("Counter", -5000000000, 5000000000, 0));
  return tc;
}

// Members are constructed in this order, so the text table and the message recorder are in place
// before the editor, and outlive it.
struct DataSegTest : ::testing::Test {
  DefaultTextTable texts{kEthernetForms};
  MessageRecorder messages;
  TFEtherNetIP_Data_Seg editor;

  // TC has to be set first, since FormShow fills the grid from it.
  void show(const TTargetConfig& tc) {
    editor.TC = tc;
    editor.FormShow();
  }
  // Gives the message of this press, or an empty text when there was none; older messages are
  // cleared so that they do not count.
  QString pressOk() {
    messages.clear();
    editor.Btn_OKClick();
    return messages.messages().empty() ? QString() : messages.onlyText();
  }
};

TEST_F(DataSegTest, OneRowPerParameterWithItsChoicesInAListOfTheirOwn) {
  EXPECT_EQ(editor.size(), QSize(800, 337));
  show(config());
  const platform::ColumnGrid& grid = *editor.ASG_DataSeg;
  EXPECT_EQ(gridRow(grid, 0), (QStringList{"Param", "Name", "Num Bytes", "Data Type", "Value", "Default",
                                           "Min", "Max", "Value (int)"}));
  ASSERT_EQ(grid.rowCount(), 4);
  EXPECT_EQ(gridRow(grid, 1), (QStringList{"1", "Level", "1", "198", "50", "0", "0", "100", ""}));
  // The value 7 is not among the choices 1, 2 and 3, so column 4 stays empty while column 8 still
  // shows the number.
  EXPECT_EQ(gridRow(grid, 2), (QStringList{"2", "Mode", "1", "198", "", "0", "0", "9", "7"}))
      << "a value that matches no choice shows no description";
  EXPECT_EQ(grid.columnWidth(4), 200);
  EXPECT_EQ(grid.model()->index(1, 4).data(Qt::BackgroundRole).value<QColor>(), QColor(0xE0, 0xFA, 0xFE));
  EXPECT_TRUE(grid.isCellReadOnly(1, 1));
  EXPECT_FALSE(grid.isCellReadOnly(4, 1));

  // Asks the delegate for the cell's editor as a double click would. Here the model takes row 2
  // before column 4, and the widget is the test's to delete.
  auto* list = qobject_cast<QComboBox*>(grid.itemDelegate()->createEditor(
      editor.ASG_DataSeg->viewport(), QStyleOptionViewItem(), grid.model()->index(2, 4)));
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(list->isEditable());
  EXPECT_EQ(list->count(), 3);
  EXPECT_EQ(list->itemText(1), QStringLiteral("Fast"));
  delete list;
  QWidget* text = grid.itemDelegate()->createEditor(editor.ASG_DataSeg->viewport(), QStyleOptionViewItem(),
                                                    grid.model()->index(1, 4));
  EXPECT_EQ(qobject_cast<QComboBox*>(text), nullptr) << "a parameter without choices is typed";
  delete text;

  editor.ASG_DataSeg->setCell(4, 2, QStringLiteral("Fast"));
  // Item 2 stands for the value 3, but the choice is found by its text, and the first "Fast" has
  // the value 2.
  editor.ASG_DataSeg->onComboChange(4, 2, 2);  // the second "Fast"
  EXPECT_EQ(editor.TC.ListParamObject[1].Value, 2) << "the first choice of that text";
  EXPECT_EQ(grid.cell(8, 2), QStringLiteral("2"));
}

TEST_F(DataSegTest, TypedValuesMustLieWithinTheirLimits) {
  show(config());
  platform::ColumnGrid& grid = *editor.ASG_DataSeg;
  const QString level = QStringLiteral("Param Number 1. The Value must be between 0 and 100");
  // The limits are 0 and 100, so 101 and -1 are the nearest values outside. A blank behind the
  // number is refused too, as the text is not trimmed.
  for (const char* refused : {"101", "-1", "ten", "", "100 "}) {
    grid.setCell(4, 1, QString::fromLatin1(refused));
    EXPECT_EQ(pressOk(), level) << refused;
    EXPECT_EQ(grid.cell(4, 1), QString::fromLatin1(refused)) << "the user's text stays";
    EXPECT_EQ(editor.TC.ListParamObject[0].Value, 50);
    EXPECT_EQ(editor.modalResult(), platform::ModalResult::None);
  }
  // 100 is allowed, while the third row exceeds its limit by one. The values are taken after the
  // whole table has passed, so the valid 100 of row 1 has to wait.
  grid.setCell(4, 1, QStringLiteral("100"));
  grid.setCell(4, 3, QStringLiteral("5000000001"));
  EXPECT_EQ(pressOk(),
            QStringLiteral("Param Number 3. The Value must be between -5000000000 and 5000000000"));
  EXPECT_EQ(editor.TC.ListParamObject[0].Value, 50) << "no value is taken while one is refused";

  // The lower limit itself is allowed, and with it both typed values are taken in one go.
  grid.setCell(4, 3, QStringLiteral("-5000000000"));
  EXPECT_EQ(pressOk(), QString());
  EXPECT_EQ(editor.modalResult(), platform::ModalResult::Ok);
  EXPECT_EQ(editor.TC.ListParamObject[0].Value, 100);
  EXPECT_EQ(editor.TC.ListParamObject[1].Value, 7) << "choices are not read from the cell";
  EXPECT_EQ(editor.TC.ListParamObject[2].Value, -5000000000);
}

TEST_F(DataSegTest, AConfigurationWithoutParametersShowsOneEmptyReadOnlyRow) {
  show(config());
  // Shown a second time on purpose: the three rows of the first configuration must be gone,
  // leaving the header and one blank row.
  show(TTargetConfig{});
  const platform::ColumnGrid& grid = *editor.ASG_DataSeg;
  ASSERT_EQ(grid.rowCount(), 2);
  EXPECT_EQ(gridRow(grid, 1), QStringList(9, QString()));
  // Column 4 can be edited in a row with a typed parameter; here there is nothing a value could
  // belong to, so OK has nothing to check and closes the editor.
  EXPECT_TRUE(grid.isCellReadOnly(4, 1));
  EXPECT_EQ(pressOk(), QString());
  EXPECT_EQ(editor.modalResult(), platform::ModalResult::Ok);
}

}  // namespace
