#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "CodePage.h"
#include "TestSupport.h"
#include "TextFile.h"

using platform::readTextLines;

TEST(CodePage, Windows1252RoundTripsItsHighCharacters) {
  const QByteArray bytes("\x80\x8A\x9F\xA0\xE9\xFF", 6);
  const QString text = platform::decodeWindows1252(bytes);
  EXPECT_EQ(text, QString::fromUtf8("\u20AC\u0160\u0178\u00A0\u00E9\u00FF"));
  EXPECT_EQ(platform::encodeWindows1252(text), bytes);
  EXPECT_EQ(platform::encodeWindows1252(QString::fromUtf8("\u4E2D")), QByteArray("?"));
}

TEST(TextFile, ByteOrderMarkSelectsTheEncoding) {
  const QString expected = QString::fromUtf8("\u00E9\u20AC");
  struct Case {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"utf-8", QByteArray("\xEF\xBB\xBF\xC3\xA9\xE2\x82\xAC")},
      {"utf-16le", QByteArray("\xFF\xFE\xE9\x00\xAC\x20", 6)},
      {"utf-16be", QByteArray("\xFE\xFF\x00\xE9\x20\xAC", 6)},
      {"ansi", QByteArray("\xE9\x80")},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::decodeText(c.bytes), expected) << c.name;
}

TEST(TextFile, LinesEndWithCrLfOrCrLf) {
  EXPECT_EQ(
      platform::splitLines(QStringLiteral("a\rb\nc\r\nd")),
      (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
  EXPECT_EQ(platform::splitLines(QStringLiteral("a\r\n\r\nb\n")),
            (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}));
  EXPECT_TRUE(platform::splitLines(QString()).isEmpty());
}

TEST(TextFile, MissingOrOversizedFilesAreNotRead) {
  QTemporaryDir dir;
  EXPECT_FALSE(readTextLines(dir.filePath(QStringLiteral("none.lng"))));
  const QString big = dir.filePath(QStringLiteral("big.lng"));
  writeFileBytes(big, QByteArray(100, 'x'));
  EXPECT_FALSE(readTextLines(big, 99));
  ASSERT_TRUE(readTextLines(big, 100));
  EXPECT_EQ(readTextLines(big, 100)->size(), 1);
}
