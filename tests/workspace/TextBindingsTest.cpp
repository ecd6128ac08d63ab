// Texts applied from a form's bindings, and the frame's title labels and OK/Cancel pair.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>

#include "Controls.h"
#include "FormFrame.h"
#include "TextBindings.h"
#include "UComon.h"
#include "ULanguage.h"

namespace {
constexpr DefaultText kTexts[] = {
    {6300, "Caption"}, {6301, "Label"}, {6302, "Hint"}, {6303, "First"},
    {6304, "Second"},  {6305, "Tab"},   {6306, "OK"},
};

using enum TextTarget;
// A binding without a name addresses the form itself. Items takes an inclusive range of numbers,
// so 6303 to 6304 gives CB_List two entries.
constexpr TextBinding kBindings[] = {
    {nullptr, Title, 6300},         {"L_Label", Caption, 6301},    {"L_Label", Hint, 6302},
    {"CB_List", Items, 6303, 6304}, {"TS_Page", TabCaption, 6305}, {"Btn_OK", Caption, 6306},
};

struct Small : FramedForm {
  Small()
      : FramedForm(
            {nullptr,
             {220, 212},
             {0, {8, 6, 200, 20}, {8, 28, 200, 20}},
             {0, {{"Btn_OK", {8, 180, 80, 24}, clicked<&Small::ok>}, {"Btn_Cancel", {100, 180, 80, 24}}}},
             {}},
            nullptr) {
    // Building has to wait for this body: a virtual call from the base constructor would not reach
    // buildContent here, and the nullptr initialisers below would wipe the pointers it sets.
    ensureBuilt();
  }
  void buildContent() override {
    L_Label = platform::place<QLabel>(this, "L_Label", QRect(8, 50, 100, 20));
    CB_List = platform::place<QComboBox>(this, "CB_List", QRect(8, 80, 100, 20));
    auto* tabs = platform::place<QTabWidget>(this, "PC_Tabs", QRect(8, 110, 200, 60));
    TS_Page = new QWidget;
    TS_Page->setObjectName(QStringLiteral("TS_Page"));
    // A page ahead of TS_Page puts that page at index 1, so a caption written to the first tab
    // would be noticed.
    tabs->addTab(new QWidget, QStringLiteral("other"));
    tabs->addTab(TS_Page, QString());
  }
  void ok() { ++oks; }
  QLabel* L_Label = nullptr;
  QComboBox* CB_List = nullptr;
  QWidget* TS_Page = nullptr;
  int oks = 0;
};

struct TextBindings : ::testing::Test {
  void SetUp() override {
    // The defaults must be set before Load_Text_Table fills Text_Table from them. The form already
    // exists by then, since fixture members are constructed before SetUp.
    Set_Default_Texts({kTexts});
    Load_Text_Table();
  }
  Small form;
};
}  // namespace

TEST_F(TextBindings, EveryKindOfBindingTakesItsTextAndALanguageChangeReplacesThem) {
  QSignalSpy changes(form.CB_List, &QComboBox::currentIndexChanged);
  applyTexts(form, kBindings);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Caption"));
  EXPECT_EQ(form.L_Label->text(), QStringLiteral("Label"));
  EXPECT_EQ(form.L_Label->toolTip(), QStringLiteral("Hint"));
  EXPECT_EQ(form.CB_List->count(), 2);
  EXPECT_EQ(form.CB_List->currentText(), QStringLiteral("First"));
  EXPECT_EQ(form.findChild<QTabWidget*>()->tabText(1), QStringLiteral("Tab"));
  EXPECT_EQ(form.Btn_OK->text(), QStringLiteral("OK"));

  // Moves off the first entry so that the rebuild really changes the index from 1 to 0; the signal
  // sent by this call is cleared before counting begins.
  form.CB_List->setCurrentIndex(1);
  changes.clear();
  // Replacing table entries stands in for a language change; the controls keep their old strings
  // until applyTexts runs again.
  Text_Table[6303] = QStringLiteral("Primo");
  Text_Table[6304] = QStringLiteral("Secondo");
  applyTexts(form, kBindings);
  EXPECT_EQ(form.CB_List->itemText(1), QStringLiteral("Secondo"));
  EXPECT_EQ(form.CB_List->currentIndex(), 0) << "a rebuilt list starts at its first item";
  EXPECT_EQ(changes.count(), 0) << "and says nothing of it";
}

TEST_F(TextBindings, TheTitleIsBoldWithTheModelsCodeAndCancelClosesWithCancel) {
  EXPECT_EQ(form.L_SW_Code->text(), SW_Code);
  EXPECT_TRUE(form.L_SW_Code->font().bold());
  EXPECT_TRUE(form.L_SW_Desc->font().bold());
  // Btn_OK was given a handler and Btn_Cancel none, so a click on OK just raises oks, while Cancel
  // sets the modal result without code in Small.
  form.FormShow();
  form.Btn_OK->click();
  EXPECT_EQ(form.oks, 1);
  EXPECT_EQ(form.modalResult(), platform::ModalResult::None) << "OK closes only when its handler says";
  form.Btn_Cancel->click();
  EXPECT_EQ(form.modalResult(), platform::ModalResult::Cancel);
}
