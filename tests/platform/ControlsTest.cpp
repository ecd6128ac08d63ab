#include <gtest/gtest.h>

#include <QTest>

#include "Controls.h"

TEST(Controls, TypingLimitBoundsTypingButKeepsTextSetFromCode) {
  platform::Edit edit;
  edit.setTypingLimit(3);
  QTest::keyClicks(&edit, QStringLiteral("abcdef"));
  EXPECT_EQ(edit.text(), QStringLiteral("abc"));
  edit.setText(QStringLiteral("longer text"));
  EXPECT_EQ(edit.text(), QStringLiteral("longer text"));
  edit.end(false);
  QTest::keyClick(&edit, Qt::Key_Backspace);
  EXPECT_EQ(edit.text(), QStringLiteral("longer tex"));
  QTest::keyClicks(&edit, QStringLiteral("xyz"));
  EXPECT_EQ(edit.text(), QStringLiteral("longer tex"));
}

TEST(Controls, KeyHandlerCanChangeOrDropTypedCharacters) {
  platform::Edit edit;
  edit.onKeyPress = [](QChar& key) {
    if (key == u'.')
      key = QChar();
    else
      key = key.toUpper();
  };
  QTest::keyClicks(&edit, QStringLiteral("a.b"));
  EXPECT_EQ(edit.text(), QStringLiteral("AB"));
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
  ASSERT_EQ(rich.textFormat(), Qt::AutoText);
  EXPECT_GT(label->sizeHint().width(), rich.sizeHint().width());
}
