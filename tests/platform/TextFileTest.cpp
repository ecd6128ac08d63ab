/*
 * Checks the steps from a file to lines of text: readText takes a path and a size bound,
 * decodeText turns bytes into a string and splitLines cuts it up. Windows-1252 is the encoding for
 * bytes without a byte order mark, so it is also tested alone in both directions. readText returns
 * an optional that is empty for whatever it refuses.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

#include "CodePage.h"
#include "TestSupport.h"
#include "TextFile.h"

using platform::readText;

TEST(CodePage, Windows1252RoundTripsItsHighCharacters) {
  // Windows-1252 departs from Latin-1 between 0x80 and 0x9F: 0x80 is U+20AC. From 0xA0 on, both
  // agree.
  const QByteArray bytes("\x80\x8A\x9F\xA0\xE9\xFF", 6);
  const QString text = platform::decodeWindows1252(bytes);
  EXPECT_EQ(text, QString::fromUtf8("\u20AC\u0160\u0178\u00A0\u00E9\u00FF"));
  EXPECT_EQ(platform::encodeWindows1252(text), bytes);
  EXPECT_EQ(platform::encodeWindows1252(QString::fromUtf8("\u4E2D")), QByteArray("?"));
}

TEST(TextFile, ByteOrderMarkSelectsTheEncoding) {
  const QString expected = QString::fromUtf8("\u00E9\u20AC");
  // The UTF-16 samples contain a zero byte, so their length is given; otherwise QByteArray would
  // stop there.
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
  // The line end after "b" closes that line and does not open an empty one.
  EXPECT_EQ(platform::splitLines(QStringLiteral("a\r\n\r\nb\n")),
            (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}));
  EXPECT_TRUE(platform::splitLines(QString()).isEmpty());
  // Ends of both kinds mixed, each kind found again after the other.
  EXPECT_EQ(platform::splitLines(QStringLiteral("a\r\r\nb\n\rc\n\nd\r")),
            (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b"), QString(), QStringLiteral("c"),
                         QString(), QStringLiteral("d")}));
}

TEST(TextFile, OnlyRegularFilesWithinTheBoundAreRead) {
  QTemporaryDir dir;
  EXPECT_FALSE(readText(dir.filePath(QStringLiteral("none.lng")), 100));
  const QString big = dir.filePath(QStringLiteral("big.lng"));
  writeFileBytes(big, QByteArray(100, 'x'));
  // A file over the bound is refused as a whole, not cut; exactly 100 bytes still pass.
  EXPECT_FALSE(readText(big, 99));
  ASSERT_TRUE(readText(big, 100));
  EXPECT_EQ(*readText(big, 100), QString(100, u'x'));
#ifndef Q_OS_WIN
  // A pipe would hang the reader and a device would never end: neither is read.
  const QString fifo = dir.filePath(QStringLiteral("fifo.lng"));
  // The owner may read the pipe, so the refusal comes from its kind and not from its permissions.
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  EXPECT_FALSE(readText(fifo, 100));
  const QString zero = dir.filePath(QStringLiteral("zero.lng"));
  // The link has an ordinary name, so the check must look at what it leads to.
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
  EXPECT_FALSE(readText(zero, 100));
#endif
  EXPECT_FALSE(readText(dir.path(), 100)) << "a folder";
}
