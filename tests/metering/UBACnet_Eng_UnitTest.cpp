/*
 * Checks the table of engineering units and the dialog that picks from it. The table tests read
 * the categories and the code-to-name lookup directly. The dialog tests work through its controls:
 * a chosen category fills the unit list, and the button turns the chosen unit into a code in
 * E_Selected_EU and a name in Label5. Handlers are called by hand after an index is set, so their
 * order matters.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <set>

#include "Controls.h"
#include "TestSupport.h"
#include "UBACnet_Eng_Unit.h"

namespace {
struct EngUnitPicker : ::testing::Test {
  EngUnitPicker() { dialog.ensureBuilt(); }  // the cases work its controls before showing it
  TFBACnet_Eng_Unit dialog;

  // The unit can be looked up only after CB_Select_TypeSelect has refilled the unit box. findText
  // gives -1 when nothing fits, which leaves the box without a selection, so names must be spelled
  // as listed.
  void choose(const QString& category, const QString& unit) {
    dialog.CB_Select_Type->setCurrentIndex(dialog.CB_Select_Type->findText(category));
    dialog.CB_Select_TypeSelect();
    dialog.CB_Select_Unit->setCurrentIndex(dialog.CB_Select_Unit->findText(unit));
    dialog.Btn_Select_Eng_UnitClick();
  }
  QStringList unitItems() const {
    QStringList items;
    for (int i = 0; i < dialog.CB_Select_Unit->count(); ++i) items << dialog.CB_Select_Unit->itemText(i);
    return items;
  }
};
}  // namespace

TEST(EngUnitTable, EveryCodeFrom0To236IsInExactlyOneOf23Categories) {
  const auto& categories = BACnet_Eng_Unit_Categories();
  ASSERT_EQ(categories.size(), 23u);
  EXPECT_STREQ(categories.front().name, "Acceleration");
  EXPECT_STREQ(categories.back().name, "Other");
  // A multiset keeps repeats: a total of 237 with one hit for each code from 0 to 236 leaves no
  // room for a gap, a duplicate or a code outside the range.
  std::multiset<int> codes;
  for (const auto& category : categories)
    for (const auto& unit : category.units) codes.insert(unit.code);
  ASSERT_EQ(codes.size(), 237u);
  for (int code = 0; code < 237; ++code) EXPECT_EQ(codes.count(code), 1u) << code;
}

TEST(EngUnitTable, DescUnitNamesTheCodeAndKeepsItsOwnThreeNames) {
  const struct {
    int code;
    const char* name;
  } cases[] = {
      {62, "degrees-Celsius"},
      {95, "no-units"},
      {207, "per-mille"},
      {0, "square-meters"},
      {236, "minutes-per-degree-kelvin"},
      {51, "housepower"},
      {103, "radiants"},
      {172, "ohm-meters"},
      {139, "megajoules-hours-per-square-meter"},
      {140, "megajoules-hours-per-square-foot"},
      {237, "unknown"},
      {-1, "unknown"},
  };
  for (const auto& c : cases) EXPECT_EQ(Desc_Unit(c.code), QString::fromLatin1(c.name)) << c.code;
}

TEST_F(EngUnitPicker, ListsTheCategoryUnitsInTableOrderWithTheFirstSelected) {
  dialog.CB_Select_Type->setCurrentIndex(dialog.CB_Select_Type->findText(QStringLiteral("Area")));
  dialog.FormShow();
  EXPECT_EQ(unitItems(),
            QStringList({"square-meters", "square-centimeters", "square-feet", "square-inches"}));
  EXPECT_EQ(dialog.CB_Select_Unit->currentIndex(), 0);
  // Codes do not follow the row order: row 1 is square-centimeters with 116, row 3 square-inches
  // with 115. The code must come from the table entry, not from the index.
  const QList<int> codes = {0, 116, 1, 115};
  for (int i = 0; i < codes.size(); ++i) {
    dialog.CB_Select_Unit->setCurrentIndex(i);
    dialog.Btn_Select_Eng_UnitClick();
    EXPECT_EQ(dialog.E_Selected_EU->text(), QString::number(codes[i]));
  }
}

TEST_F(EngUnitPicker, SelectingWritesTheCodeAndTheTableName) {
  choose(QStringLiteral("Other"), QStringLiteral("per-mille"));
  EXPECT_EQ(dialog.E_Selected_EU->text(), QStringLiteral("207"));
  EXPECT_EQ(dialog.Label5->text(), QStringLiteral("-> per-mille"));
  // The list says ohms-meters but the label says ohm-meters: the label has the spelling that
  // Desc_Unit gives for code 172, not the text of the chosen item.
  choose(QStringLiteral("Electrical"), QStringLiteral("ohms-meters"));
  EXPECT_EQ(dialog.E_Selected_EU->text(), QStringLiteral("172"));
  EXPECT_EQ(dialog.Label5->text(), QStringLiteral("-> ohm-meters"));
}

TEST_F(EngUnitPicker, StartsOnAccelerationAndKeepsTheLastCategoryBetweenShowings) {
  EXPECT_EQ(dialog.CB_Select_Type->currentText(), QStringLiteral("Acceleration"));
  EXPECT_EQ(dialog.Label5->text(), QStringLiteral("-> unknown"));
  dialog.FormShow();
  EXPECT_EQ(unitItems(), QStringList({"meters-per-second-per-second"}));
  choose(QStringLiteral("Time"), QStringLiteral("hours"));
  dialog.FormShow();
  EXPECT_EQ(dialog.CB_Select_Type->currentText(), QStringLiteral("Time"));
  EXPECT_EQ(dialog.CB_Select_Unit->currentText(), QStringLiteral("years"));
}
