/*
 * Drives the controls with synthesized keys, focus events and shown windows, then checks the text,
 * echo mode, geometry or pixels that result. Most direct is the typing half, which compares text
 * after each step. The drop-down test works on pictures instead: a grabbed image is reduced to one
 * flag per pixel column, and gaps and text are then looked for at offsets from the first inked
 * column. The tests share no state.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include "Controls.h"

TEST(Controls, TypingLimitBoundsTypingButKeepsTextSetFromCode) {
  platform::Edit edit;
  edit.setTypingLimit(3);
  QTest::keyClicks(&edit, QStringLiteral("abcdef"));
  EXPECT_EQ(edit.text(), QStringLiteral("abc"));
  edit.setText(QStringLiteral("longer text"));
  EXPECT_EQ(edit.text(), QStringLiteral("longer text"));
  // The cursor goes to the end without selecting, so Backspace takes just the final "t". The ten
  // characters left still exceed the limit of 3, so "xyz" is refused whole.
  edit.end(false);
  QTest::keyClick(&edit, Qt::Key_Backspace);
  EXPECT_EQ(edit.text(), QStringLiteral("longer tex"));
  QTest::keyClicks(&edit, QStringLiteral("xyz"));
  EXPECT_EQ(edit.text(), QStringLiteral("longer tex"));
}

TEST(Controls, LabelCaptionShowsADoubledAmpersandOnceAndDropsAShortcutMark) {
  // Marks are read from left to right: in "a &&& b" the first two become one ampersand and the
  // third is a mark and goes, leaving "a & b". A mark with nothing after it, as in "end&", goes
  // too.
  const std::pair<const char*, const char*> cases[] = {{"SCAN && DECODE", "SCAN & DECODE"},
                                                       {"&File", "File"},
                                                       {"a &&& b", "a & b"},
                                                       {"end&", "end"},
                                                       {"", ""}};
  for (const auto& [caption, shown] : cases)
    EXPECT_EQ(platform::labelCaption(QString::fromUtf8(caption)), QString::fromUtf8(shown)) << caption;
}

TEST(Controls, KeyHandlerCanChangeOrDropTypedCharacters) {
  platform::Edit edit;
  // The handler gets the key by reference; setting it to a null QChar drops the key, any other
  // value is what gets inserted.
  edit.onKeyPress = [](QChar& key) {
    if (key == u'.')
      key = QChar();
    else
      key = key.toUpper();
  };
  QTest::keyClicks(&edit, QStringLiteral("a.b"));
  EXPECT_EQ(edit.text(), QStringLiteral("AB"));
  // A character handed in by typeChar passes the same handler, so "c" arrives as "C".
  edit.typeChar(u'c');
  EXPECT_EQ(edit.text(), QStringLiteral("ABC"));
}

TEST(Controls, PlacedLabelShowsMarkupAsPlainText) {
  QWidget parent;
  QLabel* label = platform::place<QLabel>(&parent, "L_Name_Conf_L2", QRect(0, 0, 200, 16));
  label->setText(QStringLiteral("<i>Plant</i> & Co"));
  EXPECT_EQ(label->textFormat(), Qt::PlainText);
  // As markup the tags would vanish and the label would need less room than the text itself.
  QLabel rich;
  rich.setText(QStringLiteral("<i>Plant</i> & Co"));
  // AutoText lets Qt recognise the tags, so this label measures just "Plant & Co". In plain text
  // mode both labels would be equally wide and the comparison below would fail.
  ASSERT_EQ(rich.textFormat(), Qt::AutoText);
  EXPECT_GT(label->sizeHint().width(), rich.sizeHint().width());
}

namespace {
// The columns of `image` that hold ink of the text colour, left to right, within `rows`.
std::vector<bool> inkedColumns(const QImage& image, int top, int bottom, QColor background) {
  std::vector<bool> inked(image.width(), false);
  for (int x = 0; x < image.width(); ++x)
    for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y) {
      const QColor c = image.pixelColor(x, y);
      // Lightness runs from 0 to 255. A difference above 80 counts as ink whatever the hue, while
      // faint shading near the background does not.
      if (qAbs(c.lightness() - background.lightness()) > 80) inked[x] = true;
    }
  return inked;
}
int firstInk(const std::vector<bool>& inked, int from) {
  for (int x = std::max(from, 0); x < int(inked.size()); ++x)
    if (inked[x]) return x;
  // No ink at or after `from`; checkRow relies on the negative value to tell a blank row.
  return -1;
}
// Half-open range: `from` is looked at, `to` is not, and both are clamped to the image.
bool anyInk(const std::vector<bool>& inked, int from, int to) {
  for (int x = std::max(from, 0); x < std::min(to, int(inked.size())); ++x)
    if (inked[x]) return true;
  return false;
}
}  // namespace

// "6", then the rest of the item at the next tab stop: nothing between them, nothing cut off.
TEST(Controls, DropDownShowsATabInItsItemAsATabStopInTheListAndTheClosedBox) {
  const QString item = QStringLiteral("6\t- LoRa: SF7/250kHz 11000 [bit/s]");
  QWidget window;
  window.resize(400, 300);
  auto* box = platform::place<platform::ComboBox>(&window, "CB_LoRa_DataRate", QRect(10, 10, 330, 22));
  box->addItems({QStringLiteral("5\t- LoRa: SF7/125kHz 5470 [bit/s]"), item});
  box->setCurrentIndex(1);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(box->currentText(), item) << "the item text itself is unchanged";

  const QFontMetrics metrics(box->font());
  const int tabStop = platform::tabStopDistance(metrics);
  const int digit = metrics.horizontalAdvance(u'6');
  const auto checkRow = [&](const QImage& image, QRect row, QColor background, const char* where) {
    // Two pixels at the top and bottom are left out so that a border line there does not mark
    // every column as inked.
    const std::vector<bool> ink = inkedColumns(image, row.top() + 2, row.bottom() - 2, background);
    const int start = firstInk(ink, row.left());
    // A failed ASSERT leaves only this lambda, so after a blank closed box the open list is still
    // checked.
    ASSERT_GE(start, 0) << where;
    // Offsets count from the first inked column, so the differing margins of box and list do not
    // matter. With a digit 7 wide and a tab stop at 40, columns 9 to 36 must be blank and 38 to 46
    // must hold ink.
    EXPECT_FALSE(anyInk(ink, start + digit + 2, start + tabStop - 3))
        << where << ": a gap up to the tab stop";
    EXPECT_TRUE(anyInk(ink, start + tabStop - 2, start + tabStop + digit))
        << where << ": text at the tab stop";
    const int fullWidth = metrics.size(Qt::TextExpandTabs | Qt::TextSingleLine, item, tabStop).width();
    EXPECT_TRUE(anyInk(ink, start + fullWidth - 3 * digit, start + fullWidth + 2))
        << where << ": the end shows";
  };

  checkRow(box->grab().toImage(), box->rect(), box->palette().color(QPalette::Button), "closed box");

  box->showPopup();
  QAbstractItemView* list = box->view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
  // Row 0 is the item starting with "5"; row 1 is current and may be drawn in the selection
  // colour. Its text is one digit shorter than the measured one, which the three-digit window at
  // the end allows for.
  const QRect row = list->visualRect(list->model()->index(0, 0));
  checkRow(list->viewport()->grab().toImage(), row, list->palette().color(QPalette::Base), "open list");
  box->hidePopup();
}

TEST(Controls, ASecretIsShownInClearOnlyWhileItsEditHasTheFocus) {
  QWidget window;
  auto* other = new QLineEdit(&window);
  auto* secret = new QLineEdit(&window);
  platform::revealWhileFocused(secret);
  window.show();
  EXPECT_EQ(secret->echoMode(), QLineEdit::Password);
  // Sending the event directly makes the outcome independent of whether the window system
  // activates the window.
  QFocusEvent in(QEvent::FocusIn);
  QApplication::sendEvent(secret, &in);
  EXPECT_EQ(secret->echoMode(), QLineEdit::Normal);
  QFocusEvent out(QEvent::FocusOut);
  QApplication::sendEvent(secret, &out);
  EXPECT_EQ(secret->echoMode(), QLineEdit::Password);
  EXPECT_EQ(other->echoMode(), QLineEdit::Normal);
}

TEST(Controls, AWideDropDownOpensLeftwardsWithItsRightEdgeOnTheBox) {
  QWidget window;
  window.setGeometry(300, 100, 400, 200);
  auto* box = new platform::ComboBox(&window);
  box->setGeometry(250, 20, 120, 24);
  box->addItems({QStringLiteral("a rather long item text that does not fit"), QStringLiteral("b")});
  box->setDropDownWidth(300);
  window.show();
  box->showPopup();
  const QRect list = box->view()->window()->geometry();
  EXPECT_GE(list.width(), 300);
  // The box ends at 300 + 250 + 120 = 670 on the screen, so a list 300 wide starts at 370. x +
  // width is used because QRect::right() is one pixel less.
  EXPECT_EQ(list.x() + list.width(), box->mapToGlobal(QPoint(box->width(), 0)).x());
  box->hidePopup();
}
