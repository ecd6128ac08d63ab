/*
 * Checks the path helpers: child lookup, sorted listings, the test for plain file names, the base
 * folder and joining. Lookup and listing work on entries created in a QTemporaryDir, which removes
 * them afterwards. TempBaseDir replaces the base folder for the length of its scope.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "Paths.h"
#include "TestSupport.h"

TEST(Paths, ChildLookupIgnoresLetterCaseAndPrefersTheExactName) {
  QTemporaryDir dir;
  QDir(dir.path()).mkdir(QStringLiteral("Project1"));
  writeFileBytes(dir.filePath(QStringLiteral("English.lng")), "x");
  // The result carries the spelling found on disk, not the one asked for.
  EXPECT_EQ(platform::findChild(dir.path(), QStringLiteral("PROJECT1")),
            dir.filePath(QStringLiteral("Project1")));
  EXPECT_EQ(platform::findChild(dir.path(), QStringLiteral("english.LNG")),
            dir.filePath(QStringLiteral("English.lng")));
  EXPECT_TRUE(platform::findChild(dir.path(), QStringLiteral("Project2")).isEmpty());
  EXPECT_TRUE(platform::findChild(dir.path(), QString()).isEmpty());
}

TEST(Paths, ListingIsSortedWithoutRegardToCase) {
  QTemporaryDir dir;
  // Sorted by character code, "Alpha" and "Delta" would both come before "beta".
  for (const char* name : {"beta", "Alpha", "gamma", "Delta"})
    QDir(dir.path()).mkdir(QString::fromLatin1(name));
  writeFileBytes(dir.filePath(QStringLiteral("afile")), "x");
  // The entries "." and ".." must not appear, although QDir::Dirs alone would list them.
  EXPECT_EQ(platform::listSorted(dir.path(), QDir::Dirs),
            (QStringList{QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("Delta"),
                         QStringLiteral("gamma")}));
  EXPECT_EQ(platform::listSorted(dir.path(), QDir::Files), QStringList{QStringLiteral("afile")});
}

// Windows drops a dot or blank at the end of a name, so "name." could reach another file than the
// one written. Two dots inside a name, as in "a..b", do no harm.
TEST(Paths, PlainFileNamesCannotLeaveTheirFolder) {
  for (const char* bad : {"", ".", "..", "a/b", "a\\b", "..\\x", "a:b", "a*", "a?", "a|b", "a<b", "a\"b",
                          "a\tb", "name.", "name "})
    EXPECT_FALSE(platform::isPlainFileName(QString::fromLatin1(bad))) << bad;
  for (const char* good : {"Project 1", "p.1", "Deutsch", "a..b"})
    EXPECT_TRUE(platform::isPlainFileName(QString::fromLatin1(good))) << good;
}

TEST(Paths, BaseFolderCanBeSetForTests) {
  const QString exe = platform::baseDir();
  {
    TempBaseDir base;
    EXPECT_EQ(platform::baseDir(), base.path());
  }
  EXPECT_EQ(platform::baseDir(), exe);
  EXPECT_EQ(platform::joinPath(QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("a/b"));
  // A slash already present is not doubled.
  EXPECT_EQ(platform::joinPath(QStringLiteral("a/"), QStringLiteral("b")), QStringLiteral("a/b"));
}
