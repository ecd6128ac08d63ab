// The frame's own choices that a form's picture does not show: how the user may resize the form,
// and a form that has no title at all.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "FormFrame.h"

namespace {
struct Framed : FramedForm {
  // Built here, so that the labels and buttons exist before a test looks at them.
  explicit Framed(FormFrame frame) : FramedForm(std::move(frame), nullptr) { ensureBuilt(); }
  using FramedForm::frameButton;
};

// A 300 by 200 frame with OK as its one button; only the title and the sizing vary between tests.
FormFrame frameOf(FrameTitle title, FrameSizing sizing) {
  return {nullptr, {300, 200}, title, {0, {{"Btn_OK", {8, 160, 80, 28}}}}, {}, sizing};
}
}  // namespace

TEST(FormFrame, SizingDecidesWhichSidesTheUserMayChange) {
  // Qt's own upper limit for a widget's size, which means no maximum.
  constexpr int any = QWIDGETSIZE_MAX;
  const struct {
    FrameSizing sizing;
    QSize minimum, maximum;
  } cases[] = {
      {FrameSizing::Fixed, {300, 200}, {300, 200}},
      {FrameSizing::Height, {300, 0}, {300, any}},
      {FrameSizing::Free, {0, 0}, {any, any}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.sizing));
    Framed form(frameOf({0, {8, 6, 200, 20}, {8, 28, 200, 20}}, c.sizing));
    // The starting size is the same for each sizing; only the limits differ. Height, for one, pins
    // the width at 300 and leaves the height free.
    EXPECT_EQ(form.size(), QSize(300, 200));
    EXPECT_EQ(form.minimumSize(), c.minimum);
    EXPECT_EQ(form.maximumSize(), c.maximum);
  }
}

TEST(FormFrame, AnEmptyTitleMakesNoTitleLabelsAndTheButtonsStillCome) {
  Framed form(frameOf({}, FrameSizing::Fixed));
  EXPECT_EQ(form.L_SW_Code, nullptr);
  EXPECT_EQ(form.L_SW_Desc, nullptr);
  EXPECT_EQ(form.P_Title, nullptr);
  // Looks through all children, so a label that no member points to would be found too.
  EXPECT_TRUE(form.findChildren<QLabel*>().isEmpty());
  // Stops here on null, as the last check reads through the pointer.
  ASSERT_NE(form.Btn_OK, nullptr);
  EXPECT_EQ(form.frameButton("Btn_OK"), form.Btn_OK);
  EXPECT_EQ(form.Btn_OK->geometry(), QRect(8, 160, 80, 28));
}
