#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "ColumnGrid.h"
#include "Controls.h"
#include "Form.h"
#include "TestSupport.h"

namespace {
class Dialog : public platform::Form {
 public:
  int shown = 0;
  void FormShow() override {
    platform::Form::FormShow();
    ++shown;
    closeWith(platform::ModalResult::Ok);  // closes before the loop, so showModal returns at once
  }
};
}  // namespace

TEST(Form, ShowModalRunsFormShowFirst) {
  Dialog d;
  EXPECT_EQ(d.showModal(), platform::ModalResult::Ok);
  EXPECT_EQ(d.shown, 1);
}

namespace {
class OkDialog : public platform::Form {
 public:
  void Btn_OKClick() { closeWith(platform::ModalResult::Ok); }
};
}  // namespace

TEST(Form, EveryShowingStartsWithNoResult) {
  OkDialog d;
  d.FormShow();
  EXPECT_EQ(d.modalResult(), platform::ModalResult::None);
  d.Btn_OKClick();
  EXPECT_EQ(d.modalResult(), platform::ModalResult::Ok);
  d.FormShow();  // a later showing does not inherit the earlier OK
  EXPECT_EQ(d.modalResult(), platform::ModalResult::None);
}

TEST(Form, EnterInAnEditPressesNoButton) {
  platform::Form form;
  auto* edit = platform::place<platform::Edit>(&form, "E_Name", QRect(0, 0, 100, 20));
  auto* ok = platform::place<QPushButton>(&form, "Btn_OK", QRect(0, 30, 100, 20), QStringLiteral("OK"));
  int clicks = 0;
  QObject::connect(ok, &QPushButton::clicked, [&] { ++clicks; });
  form.show();
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(form.isVisible());
  ok->setFocus();
  QTest::keyClick(ok, Qt::Key_Return);
  EXPECT_EQ(clicks, 1);
}

namespace {
// A page that asks for a name in a dialog of its own.
class NameDialog : public platform::Form {
 public:
  platform::Edit* E_Name = platform::place<platform::Edit>(this, "E_Name", QRect(0, 0, 100, 20));
  void FormShow() override {
    platform::Form::FormShow();
    E_Name->setText(QStringLiteral("proposed"));
  }
  void Btn_OKClick() { closeWith(platform::ModalResult::Ok); }
};
class AskingPage : public platform::Form {
 public:
  NameDialog dialog;
  QString name;
  void Btn_NameClick() {
    if (dialog.showModal() == platform::ModalResult::Ok) name = dialog.E_Name->text();
  }
};
}  // namespace

TEST(Form, APagesOwnDialogIsAnsweredAfterItsFormShowWithoutALoop) {
  FormAnswerer forms;
  AskingPage page;
  forms.answerAs<NameDialog>([](NameDialog& d) {
    EXPECT_EQ(d.E_Name->text(), QStringLiteral("proposed")) << "FormShow ran first";
    d.E_Name->setText(QStringLiteral("Plant 1"));
    d.Btn_OKClick();
    return d.modalResult();
  });
  page.Btn_NameClick();
  EXPECT_EQ(page.name, QStringLiteral("Plant 1"));

  // Closed without a button (the title bar): Cancel, and the page keeps what it had.
  forms.answer([](platform::Form& f) { return f.modalResult(); });
  page.Btn_NameClick();
  EXPECT_EQ(page.dialog.modalResult(), platform::ModalResult::Cancel);
  EXPECT_EQ(page.name, QStringLiteral("Plant 1"));
  EXPECT_EQ(forms.shown().size(), 2u);
}

namespace {
// A form that makes its controls at its first showing.
class LateForm : public platform::Form {
 public:
  QPushButton* Btn_OK = nullptr;
  int builds = 0;
  LateForm() {
    buildAtFirstShowing([this] {
      ++builds;
      Btn_OK = platform::place<QPushButton>(this, "Btn_OK", QRect(0, 0, 100, 20), QStringLiteral("OK"));
      ensureBuilt();  // a build that asks for its controls again does not build twice
    });
  }
};
}  // namespace

TEST(Form, ControlsLeftForTheFirstShowingAreMadeOnceByWhicheverComesFirst) {
  const std::vector<std::pair<const char*, std::function<void(LateForm&)>>> firsts = {
      {"FormShow", [](LateForm& f) { f.FormShow(); }},
      {"showModal", [](LateForm& f) { f.showModal(); }},
      {"show", [](LateForm& f) { f.show(); }},
      {"ensureBuilt", [](LateForm& f) { f.ensureBuilt(); }},
  };
  const platform::ModalHandler previous =
      platform::setModalHandler([](platform::Form&) { return platform::ModalResult::Cancel; });
  for (const auto& [name, first] : firsts) {
    SCOPED_TRACE(name);
    LateForm form;
    EXPECT_FALSE(form.isBuilt());
    EXPECT_EQ(form.Btn_OK, nullptr);
    first(form);
    ASSERT_TRUE(form.isBuilt());
    ASSERT_NE(form.Btn_OK, nullptr);
    form.FormShow();
    form.show();
    form.ensureBuilt();
    EXPECT_EQ(form.builds, 1);
  }
  platform::setModalHandler(previous);
}

TEST(Form, ControlsMadeAtTheShowingAreShownWithTheForm) {
  LateForm form;
  form.show();
  EXPECT_TRUE(form.Btn_OK->isVisible());
}

// Moving down a grid or scrolling a panel, then closing, must not leave the next showing there: a
// user would type a rule into the row that happens to stand first.
TEST(Form, EveryShowingStartsAtTheTopOfItsGridsAndScrolledAreas) {
  platform::Form form;
  form.resize(300, 200);
  auto* grid = platform::place<platform::ColumnGrid>(&form, "ACG", QRect(0, 0, 300, 100));
  grid->setColumnCount(12);
  grid->setRowCount(40);
  for (int c = 0; c < 12; ++c) grid->setColumnWidth(c, 80);
  auto* area = platform::place<QScrollArea>(&form, "CPG", QRect(0, 100, 300, 100));
  auto* panels = new QWidget;
  panels->resize(280, 900);
  area->setWidget(panels);
  form.show();
  QCoreApplication::processEvents();
  grid->setFocus();
  for (int i = 0; i < 12; ++i) QTest::keyClick(grid, Qt::Key_Down);
  for (int i = 0; i < 8; ++i) QTest::keyClick(grid, Qt::Key_Right);
  area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
  ASSERT_GT(grid->verticalScrollBar()->value(), 0);
  ASSERT_GT(grid->horizontalScrollBar()->value(), 0);
  ASSERT_GT(area->verticalScrollBar()->value(), 0);
  form.hide();

  form.FormShow();
  form.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(grid->currentRow(), 1);
  EXPECT_EQ(grid->currentColumn(), 1);
  EXPECT_EQ(grid->rowAt(0), 1);  // row 1 stands first, right below the header
  EXPECT_EQ(grid->columnAt(0), 0);
  EXPECT_EQ(area->verticalScrollBar()->value(), 0);
}
