// The tree over a page's own records: what its rows show, ticks kept in the records, and rows that
// stay on their records while the page's lists change.

#include "RecordTree.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QStyle>
#include <QTreeView>

#include "TestSupport.h"

namespace {

// A record of a page: a name, a tick for the ones that have a box, and records below.
struct Item {
  QString name;
  std::optional<bool> ticked;
  std::vector<Item> below;
};
using Tree = platform::RecordTree<Item*>;

struct RecordTreeTest : ::testing::Test {
  std::vector<Item> top{{"Meter A", true, {{"Energy", true, {{"Unit = Wh", {}, {}}}}, {"Volume", false, {}}}},
                        {"Meter B", false, {{"Flow", true, {}}}},
                        {"Meter C", {}, {}}};
  int asked = 0;  // records asked for by their place
  Tree tree{
      nullptr,
      {.count = [this](Item* const& parent) { return int((parent ? parent->below : top).size()); },
       .at = [this](Item* const& parent, int row) -> Item* {
         ++asked;
         std::vector<Item>& list = parent ? parent->below : top;
         return row < int(list.size()) ? &list[std::size_t(row)] : nullptr;
       }},
      {{.header = "Name",
        .text = [](Item* const& item) { return item ? item->name : QString(); },
        .check = [](Item* const& item) { return item && item->ticked ? &*item->ticked : nullptr; },
        .icon =
            [](Item* const& item) {
              return item && item->below.empty() ? QApplication::style()->standardIcon(QStyle::SP_FileIcon)
                                                 : QIcon();
            },
        .color = [](Item* const& item) { return item && item->ticked ? QColor() : QColor(Qt::blue); }}}};
  std::vector<Item*> ticks;

  void SetUp() override {
    tree.onChecked = [this](Item* const& item) { ticks.push_back(item); };
  }
  QStringList topTexts() const {
    QStringList texts;
    for (int r = 0; r < tree.rowCount(); ++r) texts << tree.index(r, 0).data().toString();
    return texts;
  }
  QModelIndex row(std::initializer_list<int> places) const {
    QModelIndex index;
    for (int place : places) index = tree.index(place, 0, index);
    return index;
  }
};

TEST_F(RecordTreeTest, RowsShowTheirRecordsAndGiveThemBack) {
  EXPECT_EQ(tree.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Name");
  EXPECT_EQ(tree.rowCount(), 3);
  EXPECT_EQ(treeTexts(row({0})), (QStringList{"Energy", "Volume"}));
  const QModelIndex unit = row({0, 0, 0});
  EXPECT_EQ(unit.data().toString(), "Unit = Wh");
  EXPECT_EQ(tree.record(unit), &top[0].below[0].below[0]);
  EXPECT_EQ(tree.indexOf(&top[0].below[0].below[0]), unit);
  EXPECT_EQ(tree.record(unit.parent().parent()), &top[0]);
  EXPECT_EQ(tree.record({}), nullptr);
  EXPECT_FALSE(tree.indexOf(nullptr).isValid());

  struct Case {
    QModelIndex index;
    QVariant check;
    bool picture;
    QColor colour;
  } cases[] = {
      {row({0}), int(Qt::Checked), false, {}},
      {row({0, 1}), int(Qt::Unchecked), true, {}},
      {row({2}), {}, true, Qt::blue},
      {unit, {}, true, Qt::blue},
  };
  for (const Case& c : cases) {
    const QString name = c.index.data().toString();
    EXPECT_EQ(c.index.data(Qt::CheckStateRole), c.check) << name.toStdString();
    EXPECT_EQ(tree.flags(c.index).testFlag(Qt::ItemIsUserCheckable), c.check.isValid()) << name.toStdString();
    EXPECT_EQ(c.index.data(Qt::DecorationRole).isValid(), c.picture) << name.toStdString();
    const QVariant colour = c.index.data(Qt::ForegroundRole);
    EXPECT_EQ(colour.isValid() ? colour.value<QBrush>().color() : QColor(), c.colour) << name.toStdString();
    EXPECT_FALSE(tree.flags(c.index).testFlag(Qt::ItemIsEditable)) << name.toStdString();
  }
}

TEST_F(RecordTreeTest, ATickIsTheRecordsFieldAndTellsThePageOnceItChanges) {
  const QModelIndex volume = row({0, 1});
  EXPECT_TRUE(tree.setData(volume, Qt::Checked, Qt::CheckStateRole));
  EXPECT_EQ(top[0].below[1].ticked, true);
  EXPECT_EQ(ticks, std::vector<Item*>{&top[0].below[1]});
  EXPECT_TRUE(tree.setData(volume, Qt::Checked, Qt::CheckStateRole));
  EXPECT_EQ(ticks.size(), 1u) << "the same tick again tells nobody";

  top[1].ticked = true;  // the page's own change shows at once
  EXPECT_EQ(row({1}).data(Qt::CheckStateRole), int(Qt::Checked));
  EXPECT_FALSE(tree.setData(row({2}), Qt::Checked, Qt::CheckStateRole)) << "no box";
  EXPECT_FALSE(tree.setData(volume, "text", Qt::DisplayRole));
  EXPECT_EQ(ticks.size(), 1u);
}

TEST_F(RecordTreeTest, ViewRowsStayOnTheirRecordsWhileTheListsChange) {
  QTreeView view;
  view.setModel(&tree);
  view.expand(row({0}));
  view.setCurrentIndex(row({1, 0}));

  // A record added in front moves the others in memory: every row is read where it stands now.
  tree.insertRecords({}, 0, 1, [this] { top.insert(top.begin(), Item{"Meter Z", {}, {}}); });
  EXPECT_EQ(topTexts(), (QStringList{"Meter Z", "Meter A", "Meter B", "Meter C"}));
  EXPECT_TRUE(view.isExpanded(row({1})));
  EXPECT_FALSE(view.isExpanded(row({0})));
  EXPECT_EQ(view.currentIndex().data().toString(), "Flow");
  EXPECT_EQ(tree.record(view.currentIndex()), &top[2].below[0]);

  tree.insertRecords(row({2}), 1, 1, [this] { top[2].below.push_back({"Power", true, {}}); });
  EXPECT_EQ(treeTexts(row({2})), (QStringList{"Flow", "Power"}));

  // The current row taken away: the view takes the next one, as it does for any removed row.
  tree.removeRecords(view.currentIndex(), 1, [this] { top[2].below.erase(top[2].below.begin()); });
  EXPECT_EQ(treeTexts(row({2})), QStringList{"Power"});
  EXPECT_EQ(view.currentIndex().data().toString(), "Power");
  EXPECT_EQ(tree.record(view.currentIndex()), &top[2].below[0]);

  top[1].name = "Meter A2";
  tree.recordChanged(row({1}));
  EXPECT_EQ(row({1}).data().toString(), "Meter A2");

  tree.reset([this] { top.resize(1); });
  EXPECT_EQ(topTexts(), QStringList{"Meter Z"});
  EXPECT_FALSE(view.currentIndex().isValid());
}

// A view asks for the records of the rows it shows, and only whether a closed row has any below.
TEST_F(RecordTreeTest, RecordsBelowAClosedRowAreNeverAskedFor) {
  top[0].below.resize(100000, Item{"Record", true, {}});
  QTreeView view;
  view.resize(300, 200);
  view.setModel(&tree);
  view.grab();
  EXPECT_GT(asked, 0);
  EXPECT_LT(asked, 1000);
  EXPECT_TRUE(tree.hasChildren(row({0})));
}

}  // namespace
