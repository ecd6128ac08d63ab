/*
 * Checks how a group stacks its panels, collapses them from their headers, places controls inside
 * them and scrolls under the wheel. The tests build a Group, which holds three panels of known
 * height in a 300 by 200 window, then change a top, a height or the visibility and read back the y
 * positions that result. Wheel input goes through sendWheel, which delivers a synthetic event
 * straight to one child, so the test shows where that event ends up.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "CategoryPanelGroup.h"
#include "Controls.h"

using platform::CategoryPanel;
using platform::CategoryPanelGroup;

namespace {
// The panels are obtained from group.addPanel, so group must be declared before them: members are
// initialised in order. The heights add up to 100 + 150 + 80 = 330, more than the 200 the group is
// high, which gives the wheel test something to scroll.
struct Group {
  CategoryPanelGroup group;
  CategoryPanel* a = group.addPanel("CP_A");
  CategoryPanel* b = group.addPanel("CP_B");
  CategoryPanel* c = group.addPanel("CP_C");
  Group() {
    group.setGeometry(0, 0, 300, 200);
    a->setPanelHeight(100);
    b->setPanelHeight(150);
    c->setPanelHeight(80);
  }
};

void sendWheel(QWidget* target, int delta) {
  const QPointF at(target->width() / 2.0, target->height() / 2.0);
  // The pixel delta is left null and the angle delta carries the movement; 120 is one notch of a
  // common wheel, and a negative value scrolls down.
  QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(target, &wheel);
}
}  // namespace

TEST(CategoryPanelGroup, StacksVisiblePanelsByTheirTopsWithoutGaps) {
  Group g;
  EXPECT_EQ(g.a->y(), 0);
  EXPECT_EQ(g.b->y(), 100);
  EXPECT_EQ(g.c->y(), 250);

  g.c->setTop(0);  // C before A: order follows the tops
  g.a->setTop(1);
  g.b->setTop(2);
  EXPECT_EQ(g.c->y(), 0);
  EXPECT_EQ(g.a->y(), 80);
  EXPECT_EQ(g.b->y(), 180);

  g.a->hide();  // hidden: no room
  EXPECT_EQ(g.b->y(), 80);
  g.c->setPanelHeight(50);  // a height change moves the panels below
  EXPECT_EQ(g.b->y(), 50);
  g.a->show();
  EXPECT_EQ(g.a->y(), 50);
  EXPECT_EQ(g.b->y(), 150);
  // C, A and B take 50 + 100 + 150.
  EXPECT_EQ(g.group.widget()->height(), 300);
}

TEST(CategoryPanelGroup, HeaderClickCollapsesAndExpandsThePanel) {
  Group g;
  g.group.show();
  QTest::mouseClick(g.a->childAt(10, 5), Qt::LeftButton);
  EXPECT_TRUE(g.a->collapsed());
  EXPECT_EQ(g.a->height(), g.group.headerHeight());
  EXPECT_EQ(g.b->y(), 24);
  EXPECT_EQ(g.a->panelHeight(), 100);  // the expanded height is kept
  QTest::mouseClick(g.a->childAt(10, 5), Qt::LeftButton);
  EXPECT_FALSE(g.a->collapsed());
  EXPECT_EQ(g.b->y(), 100);
}

TEST(CategoryPanelGroup, ControlsSitAtClientPositionsBelowTheHeader) {
  Group g;
  auto* label = platform::place<QLabel>(g.b->client(), "L_Name", QRect(14, 12, 175, 13));
  EXPECT_EQ(label->geometry(), QRect(14, 12, 175, 13));
  EXPECT_EQ(label->mapTo(g.b, QPoint(0, 0)), QPoint(14, 12 + 24));
  g.group.setHeaderHeight(30);
  EXPECT_EQ(label->mapTo(g.b, QPoint(0, 0)), QPoint(14, 12 + 30));
  EXPECT_EQ(g.b->y(), 100);  // the height is the whole panel's, header included
}

TEST(CategoryPanelGroup, WheelOverAnyControlScrollsTheGroupAndLeavesTheControlAlone) {
  Group g;
  QWidget* client = g.b->client();
  auto* label = platform::place<QLabel>(client, "L_Label", QRect(14, 12, 175, 13));
  auto* edit = platform::place<platform::Edit>(client, "E_Edit", QRect(191, 9, 238, 21));
  auto* check = platform::place<QCheckBox>(client, "CB_Check", QRect(14, 40, 170, 17));
  auto* combo = platform::place<platform::ComboBox>(client, "CB_Combo", QRect(191, 65, 238, 22));
  auto* rich = platform::place<QPlainTextEdit>(client, "E_Rich", QRect(191, 93, 238, 23));
  combo->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
  combo->setCurrentIndex(1);
  // Six lines in an edit 23 pixels high give it a scroll range of its own, so a value still at 0
  // later shows that the wheel passed it by.
  rich->setPlainText(QStringLiteral("a\nb\nc\nd\ne\nf"));
  g.group.show();
  QScrollBar* bar = g.group.verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);

  int last = bar->value();
  for (QWidget* target : std::initializer_list<QWidget*>{label, edit, check, combo, rich->viewport()}) {
    sendWheel(target, -120);
    EXPECT_GT(bar->value(), last) << target->objectName().toStdString();
    last = bar->value();
  }
  EXPECT_EQ(combo->currentIndex(), 1);
  EXPECT_EQ(rich->verticalScrollBar()->value(), 0);
  sendWheel(label, 120);
  EXPECT_LT(bar->value(), last);
}
