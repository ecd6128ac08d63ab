/*
 * Checks that writing a whole file either replaces the target completely or reports an error and
 * leaves what was there. The tests drive platform::writeWholeFile and, for the size bound and the
 * full disk, platform::XmlFileWriter as well. An Error that tests false means success. Directory
 * listings after the writes show whether a temporary file was left behind.
 */
#include "WholeFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "TestSupport.h"
#include "XmlFile.h"

namespace {

TEST(WholeFile, ReplacesTheOldFileWithExactlyTheBytes) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("out.gsd"));
  writeFileBytes(path, QByteArray(1000, 'x'));
  // The explicit length makes this exactly 7 bytes. A text-mode or re-encoding write would change
  // the CRLF pairs or the lone 0x80, and a tail of the 1000 old bytes would show if the file were
  // overwritten without being cut.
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
  // QDir::Files leaves out folders, so taken.gsd is not listed and an empty list means no
  // temporary file stayed behind.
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
  // Some users, root for one, can create files despite the missing write right, so a probe file
  // shows whether the restriction binds here before anything is expected of it.
  const bool rightsHold = !QFile(dir.filePath(QStringLiteral("probe"))).open(QIODevice::WriteOnly);
  if (rightsHold) {
    EXPECT_TRUE(platform::writeWholeFile(path, "new"));
    EXPECT_EQ(readFileBytes(path), "old");
  }
  // The right is given back before the skip, which returns from the test, because QTemporaryDir
  // has to delete its contents when it goes out of scope.
  QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  if (!rightsHold) GTEST_SKIP() << "folder rights do not bind this user";
}

// A file is never written larger than its reader takes: up to the bound it is written, one byte
// more and the old file stays, for bytes and for XML alike.
TEST(WholeFile, AFileBeyondItsReadersBoundIsNotWritten) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("M_Bus.xml"));
  // Four bytes, and both writers below produce exactly these, so a bound of 3 must refuse them and
  // a bound of 4 must let them through.
  const QByteArray root = "<r/>";
  const auto writeXml = [&](qint64 bound) {
    platform::XmlFileWriter writer(path, platform::XmlFileWriter::Access::Default, bound);
    writer.xml().writeStartElement(QStringLiteral("r"));
    writer.xml().writeEndElement();
    return writer.commit() ? platform::Error() : writer.failure();
  };
  const auto writeBytes = [&](qint64 bound) { return platform::writeWholeFile(path, root, false, bound); };
  for (const auto& write : {std::function<platform::Error(qint64)>(writeXml),
                            std::function<platform::Error(qint64)>(writeBytes)}) {
    // Put back for each writer, since the previous round ends with the new bytes in the file.
    writeFileBytes(path, "old");
    const platform::Error refused = write(root.size() - 1);
    ASSERT_TRUE(refused);
    EXPECT_EQ(*refused, platform::cannotWriteText(path, platform::tooLargeToOpenAgainText(root.size() - 1)));
    EXPECT_EQ(readFileBytes(path), "old");
    EXPECT_FALSE(write(root.size()));
    EXPECT_EQ(readFileBytes(path), root);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("M_Bus.xml")});
  }
}

// On a full disk the last bytes stay in the write buffer until the commit; they must reach the
// disk before the new file replaces the old one, both for generated files and for XML files.
TEST(WholeFile, OnAFullDiskTheWriteFailsAndTheOldFileStaysWhole) {
  SmallFileSystem disk;
  if (!disk.mounted()) GTEST_SKIP() << disk.skipReason().toStdString();
  const QString image = disk.file(QStringLiteral("bank1.bin"));
  const QString xml = disk.file(QStringLiteral("ParGen.xml"));
  writeFileBytes(image, "old image");
  writeFileBytes(xml, "<Par_Gen/>");
  disk.fill();

  const platform::Error error = platform::writeWholeFile(image, QByteArray(2048, 'n'));
  ASSERT_TRUE(error);
  EXPECT_TRUE(error->startsWith(platform::cannotWriteText(image, {}))) << error->toStdString();
  EXPECT_EQ(readFileBytes(image), "old image");

  platform::XmlFileWriter writer(xml);
  writer.textElement(QStringLiteral("Par_Gen"), QStringLiteral("new settings"));
  EXPECT_FALSE(writer.commit());
  EXPECT_FALSE(writer.errorString().isEmpty());
  EXPECT_EQ(readFileBytes(xml), "<Par_Gen/>");
  QStringList files = QDir(disk.path()).entryList(QDir::Files);
  // A case-sensitive sort puts the capital P before the small b, so the expected order does not
  // depend on how the directory listing sorts.
  files.sort();
  EXPECT_EQ(files, (QStringList{QStringLiteral("ParGen.xml"), QStringLiteral("bank1.bin"),
                                QStringLiteral("filler")}))
      << "no temporary file left";
}

}  // namespace
