#include "WholeFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "TestSupport.h"

namespace {

TEST(WholeFile, ReplacesTheOldFileWithExactlyTheBytes) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("out.gsd"));
  writeFileBytes(path, QByteArray(1000, 'x'));
  const QByteArray bytes("a\r\nb\x80\r\n", 7);
  EXPECT_FALSE(platform::writeWholeFile(path, bytes));
  EXPECT_EQ(readFileBytes(path), bytes);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("out.gsd")});  // no leftover
}

TEST(WholeFile, AFailedWriteSaysWhereAndWhyAndLeavesWhatWasThere) {
  QTemporaryDir dir;
  // A folder stands where the file would go: nothing may replace it.
  const QString folder = dir.filePath(QStringLiteral("taken.gsd"));
  ASSERT_TRUE(QDir().mkdir(folder));
  const platform::Error error = platform::writeWholeFile(folder, "new");
  ASSERT_TRUE(error);
  EXPECT_TRUE(error->startsWith(QStringLiteral("Error!!! Cannot write the file ") +
                                QDir::toNativeSeparators(folder) + u'\n'))
      << error->toStdString();
  EXPECT_GT(error->size(), platform::cannotWriteText(folder, {}).size());  // a reason follows
  EXPECT_TRUE(QFileInfo(folder).isDir());
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());

  const QString missing = dir.filePath(QStringLiteral("no/such/folder.gsd"));
  EXPECT_TRUE(platform::writeWholeFile(missing, "new"));
  EXPECT_FALSE(QFile::exists(missing));
}

TEST(WholeFile, AFolderWithoutWriteRightsKeepsTheOldFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("old.gsd"));
  writeFileBytes(path, "old");
  QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
  const bool rightsHold = !QFile(dir.filePath(QStringLiteral("probe"))).open(QIODevice::WriteOnly);
  if (rightsHold) {
    EXPECT_TRUE(platform::writeWholeFile(path, "new"));
    EXPECT_EQ(readFileBytes(path), "old");
  }
  QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  if (!rightsHold) GTEST_SKIP() << "folder rights do not bind this user";
}

}  // namespace
