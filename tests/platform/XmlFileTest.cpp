/*
 * Exercises the XML layer from both ends: parseXml and readXmlFile build a tree of nodes,
 * forEachRow passes the rows of named groups to a callback, and XmlFileWriter puts its output in
 * place at commit. Bad input has to come back as an absent document or an XmlFailure with a
 * reason. One test sends text through the writer and then the reader, so a change on either side
 * can break it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

#include "TestSupport.h"
#include "XmlFile.h"

using platform::XmlNode;

// A declaration, comment or DOCTYPE in front of the element takes the place of the root, so a
// caller that needs an element must look at kind first.
TEST(XmlFile, FirstNodeIsTheRootWhateverItIs) {
  struct Case {
    const char* xml;
    XmlNode::Kind kind;
  } cases[] = {
      {"<Root><a>1</a></Root>", XmlNode::Kind::Element},
      {"<?xml version=\"1.0\"?><Root/>", XmlNode::Kind::Declaration},
      {"<!--c--><Root/>", XmlNode::Kind::Comment},
      {"<!DOCTYPE Root><Root/>", XmlNode::Kind::DocumentType},
  };
  for (const Case& c : cases) {
    const auto doc = platform::parseXml(c.xml);
    ASSERT_TRUE(doc) << c.xml;
    ASSERT_TRUE(doc->root()) << c.xml;
    EXPECT_EQ(doc->root()->kind, c.kind) << c.xml;
  }
}

TEST(XmlFile, ReadsElementsAttributesInOrderAndText) {
  const auto doc = platform::parseXml(
      "<Page><!--x--><Grid>\n  <row b=\"2\" a=\"1\"/>\n  <!--not a row-->\n  <row a=\"\"/></Grid><v> 7 "
      "</v></Page>"
      "<!--SW_VERSION = 1.008-->");
  ASSERT_TRUE(doc);
  // The two top-level nodes are Page and the comment that follows it.
  ASSERT_EQ(doc->nodes.size(), 2u);
  const XmlNode* grid = doc->root()->child(u"Grid");
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->children.size(), 3u);  // the comment is a node, the whitespace is not
  const auto rows = grid->elements();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->attributes.front().first, QStringLiteral("b"));
  EXPECT_EQ(rows[0]->attribute(u"a"), QStringLiteral("1"));
  // An attribute that is present but empty gives a value equal to the empty string; an absent one,
  // as b below, gives no value at all.
  EXPECT_EQ(rows[1]->attribute(u"a"), QString());
  EXPECT_FALSE(rows[1]->attribute(u"b"));
  // Blanks around real text are kept, unlike the blanks between the rows, which made no node.
  EXPECT_EQ(doc->root()->child(u"v")->text(), QStringLiteral(" 7 "));
  EXPECT_EQ(doc->nodes[1].value, QStringLiteral("SW_VERSION = 1.008"));
}

TEST(XmlFile, BadFilesAreReportedNotRead) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("p.xml"));
  auto missing = platform::readXmlFile(path);
  EXPECT_FALSE(missing.fileExists);
  EXPECT_FALSE(missing.document);

  // Well formed, yet 100000 levels deep. A parser that recursed once per level could run out of
  // stack, so this has to come back as an error like the others.
  const QByteArray deep = QByteArray("<a>").repeated(100000) + QByteArray("</a>").repeated(100000);
  for (const QByteArray& bad : {QByteArray(""), QByteArray("<Root>"), QByteArray("<Root></Other>"),
                                QByteArray("<a/><b/>"), QByteArray("\xFF\xFE<"), deep}) {
    writeFileBytes(path, bad);
    const auto r = platform::readXmlFile(path);
    EXPECT_TRUE(r.fileExists);
    EXPECT_FALSE(r.document) << bad.left(40).data();
    EXPECT_FALSE(r.error.isEmpty()) << bad.left(40).data();
  }
}

namespace {
// The rows forEachRow hands over, as "group:a" per row; then "!" and the reason it cannot be
// read, or "!no root element".
QStringList rowsOf(const QString& path, QLatin1StringView rowElement = platform::kEveryChildElement) {
  QStringList rows;
  // The group number passed to the callback is the index in this array: 0 for Up, 1 for Down.
  const QLatin1StringView groups[] = {QLatin1StringView("Up"), QLatin1StringView("Down")};
  const platform::XmlFailure failure =
      platform::forEachRow(path, groups, rowElement, [&](int group, const QXmlStreamAttributes& row) {
        rows << QString::number(group) + u':' + row.value(QLatin1StringView("a")).toString();
      });
  // The reason goes in last, behind any rows handed over before the fault was met.
  if (failure.kind == platform::XmlFailure::Kind::CannotRead) rows << u'!' + failure.reason;
  if (failure.kind == platform::XmlFailure::Kind::NoRootElement) rows << QStringLiteral("!no root element");
  return rows;
}
}  // namespace

TEST(XmlFile, ForEachRowReadsTheGroupsOfTheRootThatIsTheFirstNode) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("p.xml"));
  EXPECT_EQ(rowsOf(path), QStringList()) << "a missing file has no rows";
  // Rows come in document order, not in the order of the groups asked for: in the first case Down
  // precedes Up in the file, so 1:1 and 1:2 come before 0:4. The element with a='3' is nested
  // inside a row and is no row itself.
  struct Case {
    const char* xml;
    QStringList rows;
  } cases[] = {
      {"<P><Down><r a='1'/><x a='2'><deep a='3'/></x></Down><Up><r a='4'/></Up></P>", {"1:1", "1:2", "0:4"}},
      {"<P><Up><r a='1'/></Up><Up><r a='2'/></Up></P>", {"0:1"}},  // the first group of a name only
      {"<P><Other><Up><r a='1'/></Up></Other></P>", {}},           // groups sit right under the root
      {"\n<P><Up><r a='1'/></Up></P>\n<!--c-->", {"0:1"}},         // blanks are no node
      {"<?xml version='1.0'?><P><Up><r a='1'/></Up></P>", {"!no root element"}},  // nothing is read
      {"\xEF\xBB\xBF<?xml version='1.0'?><P><Up><r a='1'/></Up></P>", {"!no root element"}},
      {"<!--c--><P><Up><r a='1'/></Up></P>", {"!no root element"}},
      {"<?pi?><P><Up><r a='1'/></Up></P>", {"!no root element"}},
      {"<!DOCTYPE P><P><Up><r a='1'/></Up></P>", {"!no root element"}},
      {"<!--c--><P><Up><r a='1'/>", {"!Premature end of document. (line 1, column 25)"}},
      {"", {"!Premature end of document. (line 1, column 0)"}},
  };
  // A file that starts with a comment is still checked to its end: the cut-off case reports the
  // premature end at column 25, not the missing root element, so broken XML outranks a wrong first
  // node.
  for (const Case& c : cases) {
    writeFileBytes(path, c.xml);
    EXPECT_EQ(rowsOf(path), c.rows) << c.xml << " gave " << rowsOf(path).join(u'|').toStdString();
  }

  // The tags are 3, 4 and 10 characters long, hence column 17. Comparing just the last entry
  // leaves open whether 0:1 was handed over before the fault.
  writeFileBytes(path, "<P><Up><r a='1'/>");
  const QStringList rows = rowsOf(path);
  EXPECT_EQ(rows.last(), "!Premature end of document. (line 1, column 17)") << rows.join(u'|').toStdString();
}

TEST(XmlFile, ForEachRowTakesOnlyTheRowElementItIsGiven) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("p.xml"));
  writeFileBytes(path, "<P><Up><r a='1'/><note a='2'/><!--c--><r a='3'><r a='4'/></r></Up></P>");
  // With a name given, note is passed over; without one it counts as a row. The inner r with a='4'
  // is left out both times, because rows are direct children of the group.
  EXPECT_EQ(rowsOf(path, QLatin1StringView("r")), (QStringList{"0:1", "0:3"}));
  EXPECT_EQ(rowsOf(path), (QStringList{"0:1", "0:2", "0:3"}));
}

TEST(XmlFile, WriterKeepsAttributeOrderAndWritesNoDeclaration) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("p.xml"));
  platform::XmlFileWriter w(path);
  w.xml().writeStartElement(QStringLiteral("Page"));
  w.xml().writeStartElement(QStringLiteral("row"));
  w.xml().writeAttribute(QStringLiteral("z"), QStringLiteral("1"));
  w.xml().writeAttribute(QStringLiteral("a"), QStringLiteral("<&\""));
  w.xml().writeEndElement();
  // U+00E9 has to arrive as the two UTF-8 bytes C3 A9, with no declaration needed to say so.
  w.textElement(QStringLiteral("v"), QStringLiteral("\u00e9"));
  w.xml().writeEndElement();
  w.xml().writeComment(QStringLiteral("SW_VERSION = 1.008"));
  ASSERT_TRUE(w.commit());
  EXPECT_EQ(readFileBytes(path),
            QByteArray(
                "<Page><row z=\"1\" a=\"&lt;&amp;&quot;\"/><v>\xC3\xA9</v></Page><!--SW_VERSION = 1.008-->"));
}

TEST(XmlFile, EveryTextSurvivesAWriteAndARead) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("p.xml"));
  // XML parsers turn a raw CR or CRLF into a single LF, so a carriage return survives only when it
  // is written as a character reference.
  const QString texts[] = {QStringLiteral("a\rb"), QStringLiteral("\r\n"), QStringLiteral("\r"),
                           QStringLiteral("line\nnext"), QStringLiteral(" <&> \t")};
  for (const QString& text : texts) {
    platform::XmlFileWriter w(path);
    // Indentation puts blanks between elements; they must not leak into the text of v.
    w.startIndentedRoot(QStringLiteral("Par_Gen"));
    w.textElement(QStringLiteral("v"), text);
    w.xml().writeEndElement();
    ASSERT_TRUE(w.commit());
    const platform::XmlReadResult read = platform::readXmlFile(path);
    ASSERT_TRUE(read.document);
    EXPECT_EQ(read.document->root()->child(u"v")->text(), text) << readFileBytes(path).data();
  }
}

TEST(XmlFile, OnlyRegularFilesAreRead) {
#ifdef Q_OS_WIN
  GTEST_SKIP() << "pipes and devices as files are a POSIX case";
#else
  QTemporaryDir dir;
  const QString fifo = dir.filePath(QStringLiteral("LoRaWAN_SetAccess.xml"));
  // An ordinary blocking open of a pipe that has no writer waits forever, so the kind of file has
  // to be found out first. A hang here points at that check.
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString zero = dir.filePath(QStringLiteral("ParGen.xml"));
  // Reading this device to its end would never finish, and a size check would not help.
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
  for (const QString& path : {fifo, zero, dir.path()}) {
    const platform::XmlReadResult read = platform::readXmlFile(path);
    EXPECT_TRUE(read.fileExists);
    EXPECT_FALSE(read.document);
    EXPECT_EQ(read.error, QStringLiteral("Not a regular file"));
    EXPECT_EQ(rowsOf(path), QStringList{u'!' + read.error});
    EXPECT_EQ(read.failure(), (platform::XmlFailure{platform::XmlFailure::Kind::CannotRead, read.error}));
  }
  const QString big = dir.filePath(QStringLiteral("big.xml"));
  // Well formed and 7 bytes over the bound, 3 for the opening tag and 4 for the closing one, so
  // its size is the reason to refuse it.
  writeFileBytes(big, "<a>" + QByteArray(platform::kMaxPageFileBytes, ' ') + "</a>");
  EXPECT_FALSE(platform::readXmlFile(big).document);
#endif
}

TEST(XmlFile, FailedWriteLeavesTheOldFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("p.xml"));
  writeFileBytes(path, "<Old/>");
  {
    platform::XmlFileWriter w(path);
    w.xml().writeEmptyElement(QStringLiteral("New"));
    // not committed
  }
  // Checked after the inner block, so the writer's destructor has already run without putting the
  // new content in place.
  EXPECT_EQ(readFileBytes(path), QByteArray("<Old/>"));

  platform::XmlFileWriter w(dir.filePath(QStringLiteral("missing/p.xml")));
  w.xml().writeEmptyElement(QStringLiteral("New"));
  // The folder does not exist, but the writer can still be built and written to; the failure is
  // reported here.
  EXPECT_FALSE(w.commit());
  EXPECT_FALSE(w.errorString().isEmpty());
}

TEST(XmlFile, OwnerOnlyFileIsNeverReadableByOthers) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("keys.xml"));
  platform::XmlFileWriter w(path, platform::XmlFileWriter::Access::OwnerOnly);
  w.xml().writeEmptyElement(QStringLiteral("Keys"));
  ASSERT_TRUE(w.commit());
  const QFileDevice::Permissions others =
      QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
  EXPECT_FALSE(QFile::permissions(path) & others);
  EXPECT_TRUE(QFile::permissions(path) & QFileDevice::ReadOwner);
}
