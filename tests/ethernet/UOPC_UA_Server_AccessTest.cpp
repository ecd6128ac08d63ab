/*
 * Tests the page that edits the variables of the OPC UA server: its grid of 250 rows, the rule
 * that ties a type to a length and a lock, and the XML file behind it. Each test starts from a
 * page shown without a file, fills rows through the fixture's helpers, and then presses OK or
 * shows the page again to see what is saved or loaded. The path in the global `File_OPC_UA_Server`
 * is shared by page and tests, so it is set before the first showing and cleared at the end.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "EthernetForms.h"
#include "RulePageTesting.h"
#include "UComon.h"
#include "UOPC_UA_Server_Access.h"

using platform::MsgAnswer;

namespace {

// Members are made in this order, so the text table is loaded before the page is constructed, and
// the page is destroyed first.
struct OpcUaServerVariables : ::testing::Test {
  DefaultTextTable texts{kEthernetForms};
  TempBaseDir dir;
  MessageRecorder messages;
  TFOPC_UA_Server_Access page;

  void SetUp() override {
    // The path must be set before `show`, which loads from it. No file exists there yet, so the
    // page starts with rows that have no type.
    File_OPC_UA_Server = dir.file(QStringLiteral("OPC_UA_Server.xml"));
    show();
  }
  // The path is global and would otherwise still point into this test's temporary directory when
  // the next test starts.
  void TearDown() override { File_OPC_UA_Server.clear(); }

  void show() { showPage(page, messages); }
  QString pressOk() { return ::pressOk(page, messages); }
  QByteArray file() const { return readFileBytes(File_OPC_UA_Server); }
  // Picks a type as a user would: the cell text is set first, then the change handler is called by
  // hand with the type's index in `VarType`, which applies length, lock and access. A name that is
  // not in the list would pass -1.
  void choose(int row, const QString& type) {
    setCell(page.ASG, "Type", row, type);
    page.ASG->onComboChange(page.ASG.sheet().column("Type"), row, int(page.VarType.indexOf(type)));
  }
  void variable(int row, const QString& type, const QString& position) {
    choose(row, type);
    setCell(page.ASG, "Position", row, position);
  }
};
}  // namespace

TEST_F(OpcUaServerVariables, ShowingGivesTwoHundredFiftyEnabledRowsWithoutHints) {
  // The last row is altered so that the second showing has something to reset: its type must be
  // gone and its tick back.
  setCell(page.ASG, "Type", 250, QStringLiteral("Byte"));
  setChecked(page.ASG, "Enable", 250, false);
  show();
  EXPECT_EQ(page.size(), QSize(1200, 337));
  // 250 rows plus the heading row.
  EXPECT_EQ(page.ASG->rowCount(), 251);
  EXPECT_EQ(page.ASG->columnCount(), 8);
  EXPECT_EQ(page.ASG->cell(0, 250), QStringLiteral("250"));
  EXPECT_TRUE(isChecked(page.ASG, "Enable", 250));
  EXPECT_TRUE(cell(page.ASG, "Type", 250).isEmpty());
  EXPECT_EQ(page.ASG->columnItems(page.ASG.sheet().column("ReadWrite")),
            (QStringList{"Read Only", "Read/Write"}));
  EXPECT_EQ(page.ASG->columnItems(page.ASG.sheet().column("Type")).size(), 13);
  EXPECT_EQ(cell(page.ASG, "ReadWrite", 0), QStringLiteral("R/W"));
  EXPECT_EQ(page.ASG->model()->headerData(page.ASG.sheet().column("Type"), Qt::Horizontal, Qt::ToolTipRole),
            QVariant());
}

TEST_F(OpcUaServerVariables, ATypeSetsItsLengthAndLockAndAnEmptyAccess) {
  struct Case {
    const char* type;
    const char* length;
    bool locked;
  };
  const Case cases[] = {
      {"Boolean", "1", true},      {"Signed Byte", "1", true}, {"Byte", "1", true},   {"Int16", "2", true},
      {"UInt16", "2", true},       {"Int32", "4", true},       {"UInt32", "4", true}, {"Float", "4", true},
      {"Int64", "8", true},        {"UInt64", "8", true},      {"Double", "8", true}, {"String", "10", false},
      {"ByteString", "10", false},
  };
  // All types go through the same row, so each step also has to replace the length left by the one
  // before. The lock must be released again when "String" follows "Double".
  for (const Case& c : cases) {
    choose(1, QString::fromLatin1(c.type));
    EXPECT_EQ(cell(page.ASG, "Length", 1), QLatin1String(c.length)) << c.type;
    EXPECT_EQ(page.ASG->isCellReadOnly(page.ASG.sheet().column("Length"), 1), c.locked) << c.type;
  }
  EXPECT_EQ(cell(page.ASG, "ReadWrite", 1), QStringLiteral("Read/Write"));

  // The access is filled in only where it is empty. Row 1 had none and got "Read/Write"; row 2
  // already says "Read Only" and keeps it through both type changes, while its length goes from 4,
  // locked, to 10, open.
  setCell(page.ASG, "ReadWrite", 2, QStringLiteral("Read Only"));
  choose(2, QStringLiteral("Float"));
  EXPECT_TRUE(page.ASG->isCellReadOnly(page.ASG.sheet().column("Length"), 2));
  choose(2, QStringLiteral("String"));
  EXPECT_EQ(cell(page.ASG, "Length", 2), QStringLiteral("10"));
  EXPECT_FALSE(page.ASG->isCellReadOnly(page.ASG.sheet().column("Length"), 2));
  EXPECT_EQ(cell(page.ASG, "ReadWrite", 2), QStringLiteral("Read Only"));

  // A length of 7 belongs to no type in the table, so it would show at once if the lower-case name
  // were matched to "Float" and its 4 written.
  setCell(page.ASG, "Length", 3, QStringLiteral("7"));
  page.VarSetLength(QStringLiteral("float"), page.ASG.sheet().column("Type"),
                    3);  // compared exactly: no type
  EXPECT_EQ(cell(page.ASG, "Length", 3), QStringLiteral("7"));
  EXPECT_FALSE(page.ASG->isCellReadOnly(page.ASG.sheet().column("Length"), 3));
}

TEST_F(OpcUaServerVariables, PositionOfEnabledUsedRowsIsCheckedUpTo1999) {
  // Both sides of the limit are tried: 2000 is refused and leaves no file, and 1999 passes, since
  // the next message is about row 2.
  variable(1, QStringLiteral("Int16"), QStringLiteral("2000"));
  EXPECT_EQ(pressOk(), QStringLiteral("Error row 1!! Position Must be Between 0 and 1999"));
  EXPECT_FALSE(QFile::exists(File_OPC_UA_Server));
  setCell(page.ASG, "Position", 1, QStringLiteral("1999"));
  variable(2, QStringLiteral("Byte"), QStringLiteral("abc"));
  EXPECT_EQ(pressOk(), QStringLiteral("Error row 2!! Position Must be Between 0 and 1999"));
  // Text that is no number gives the same error as one out of range, but only while the row is
  // enabled. With the tick off, "abc" no longer stops OK.
  setChecked(page.ASG, "Enable", 2, false);
  EXPECT_EQ(pressOk(), QString());
}

TEST_F(OpcUaServerVariables, RowsBelowTheFirstWithoutATypeAreCheckedButNotSaved) {
  // Row 2 stays without a type and forms a gap. The check still reaches row 3 beyond it, so a bad
  // position there is reported before the question about the gap is asked.
  variable(1, QStringLiteral("Int32"), QStringLiteral("0"));
  variable(3, QStringLiteral("Byte"), QStringLiteral("abc"));
  EXPECT_EQ(pressOk(), QStringLiteral("Error row 3!! Position Must be Between 0 and 1999"));
  EXPECT_FALSE(QFile::exists(File_OPC_UA_Server));
  setCell(page.ASG, "Position", 3, QStringLiteral("5"));
  // No leaves the file unwritten. Yes saves up to the gap, so the file holds one row, the first,
  // and row 3 is left out.
  messages.answer(MsgAnswer::No);
  EXPECT_EQ(pressOk(), QStringLiteral("The first empty row is row 2.\n") + Text(1106));
  EXPECT_FALSE(QFile::exists(File_OPC_UA_Server));
  messages.answer(MsgAnswer::Yes);
  EXPECT_EQ(pressOk(), QStringLiteral("The first empty row is row 2.\n") + Text(1106));
  EXPECT_EQ(file().count("<row "), 1);
}

TEST_F(OpcUaServerVariables, TheFileRoundTripsByteForByte) {
  // Row 1 brings characters that XML has to escape, a quote and an ampersand. Row 2 brings a
  // changed length, read-only access and a cleared tick, so that no column is tested with its
  // default alone.
  variable(1, QStringLiteral("Float"), QStringLiteral("10"));
  setCell(page.ASG, "Name", 1, QStringLiteral("Temp \"in\""));
  setCell(page.ASG, "Mnemonic", 1, QStringLiteral("Boiler & co"));
  variable(2, QStringLiteral("String"), QStringLiteral("20"));
  setCell(page.ASG, "Length", 2, QStringLiteral("32"));
  setCell(page.ASG, "ReadWrite", 2, QStringLiteral("Read Only"));
  setChecked(page.ASG, "Enable", 2, false);
  EXPECT_EQ(pressOk(), QString());
  const QByteArray saved = file();
  EXPECT_EQ(
      saved,
      "<OPC_UA_Server>\n"
      "  <OPC_UA_Server_Variables>\n"
      "    <row Enable=\"Y\" Type=\"Float\" Position=\"10\" Length=\"4\" Name=\"Temp &quot;in&quot;\" "
      "ReadWrite=\"Read/Write\" Mnemonic=\"Boiler &amp; co\"/>\n"
      "    <row Enable=\"N\" Type=\"String\" Position=\"20\" Length=\"32\" Name=\"\" ReadWrite=\"Read Only\" "
      "Mnemonic=\"\"/>\n"
      "  </OPC_UA_Server_Variables>\n"
      "</OPC_UA_Server>\n"
      "<!--SW_VERSION = 1.001-->");
  // The lock is not stored in the file. It has to be worked out again from the type on loading:
  // "Float" locks the length, "String" leaves it open. Saving the loaded page must then give the
  // same bytes.
  show();
  EXPECT_TRUE(page.ASG->isCellReadOnly(page.ASG.sheet().column("Length"), 1));
  EXPECT_FALSE(page.ASG->isCellReadOnly(page.ASG.sheet().column("Length"), 2));
  EXPECT_EQ(pressOk(), QString());
  EXPECT_EQ(file(), saved);
}

TEST_F(OpcUaServerVariables, LoadedRowsKeepTheFilesLengthAndAccessWithTheLockOfTheirType) {
  // Row 1 has a length of 3 where its type would give 4, row 2 lacks length and access, and row 3
  // lacks the tick. A lower-case "y" and a missing `Enable` both count as enabled.
  writeFileBytes(File_OPC_UA_Server,
                 "<OPC_UA_Server><OPC_UA_Server_Variables>"
                 "<row Enable=\"y\" Type=\"Int32\" Position=\"4\" Length=\"3\" ReadWrite=\"Read Only\"/>"
                 "<row Enable=\"N\" Type=\"Byte\" Position=\"8\"/>"
                 "<row Type=\"String\" Length=\"\" ReadWrite=\"\"/>"
                 "</OPC_UA_Server_Variables></OPC_UA_Server>");
  show();
  EXPECT_TRUE(isChecked(page.ASG, "Enable", 1));
  EXPECT_EQ(cell(page.ASG, "Length", 1), QStringLiteral("3"));
  EXPECT_TRUE(page.ASG->isCellReadOnly(page.ASG.sheet().column("Length"), 1));
  EXPECT_EQ(cell(page.ASG, "ReadWrite", 1), QStringLiteral("Read Only"));
  EXPECT_FALSE(isChecked(page.ASG, "Enable", 2));
  // The type's own length of 1 is not filled in on loading; what the file leaves out stays empty.
  EXPECT_TRUE(cell(page.ASG, "Length", 2).isEmpty());
  EXPECT_TRUE(cell(page.ASG, "ReadWrite", 2).isEmpty());  // no ReadWrite: empty, not the rule's "Read/Write"
  EXPECT_TRUE(isChecked(page.ASG, "Enable", 3));
  EXPECT_TRUE(cell(page.ASG, "Length", 3).isEmpty());
  EXPECT_FALSE(page.ASG->isCellReadOnly(page.ASG.sheet().column("Length"), 3));
  show();  // locks of the earlier showing are gone with the rows that took them
  EXPECT_TRUE(page.ASG->isCellReadOnly(page.ASG.sheet().column("Length"), 1));
  // Row 4 has no type, so nothing locks its length.
  EXPECT_FALSE(page.ASG->isCellReadOnly(page.ASG.sheet().column("Length"), 4));
}

TEST_F(OpcUaServerVariables, APastedRowKeepsItsLengthAndTakesTheLockOfItsType) {
  variable(1, QStringLiteral("Int64"), QStringLiteral("0"));
  // The rule would give 8 for "Int64", so a 5 in the pasted row proves that the length was copied
  // and not set anew.
  setCell(page.ASG, "Length", 1, QStringLiteral("5"));  // as a file may hold it
  page.ASG->setCurrentCell(page.ASG.sheet().column("Type"), 1);
  page.Btn_CopyRowClick();
  // The target starts as a "String" with an open length. The paste therefore has to change the
  // lock as well as the text.
  variable(2, QStringLiteral("String"), QStringLiteral("0"));
  page.ASG->setCurrentCell(page.ASG.sheet().column("Type"), 2);
  messages.answer(MsgAnswer::Yes);
  page.Btn_PasteRowClick();
  EXPECT_EQ(messages.onlyText(), Text(1100));
  EXPECT_EQ(cell(page.ASG, "Type", 2), QStringLiteral("Int64"));
  EXPECT_EQ(cell(page.ASG, "Length", 2), QStringLiteral("5"));
  EXPECT_TRUE(page.ASG->isCellReadOnly(page.ASG.sheet().column("Length"), 2));
}

TEST_F(OpcUaServerVariables, DeleteAsksWithTheRowNumberAndKeepsLocksWithTheirRows) {
  // The two rows differ in their locks: "String" is open and "Double" is locked. When row 1 goes
  // and "Double" moves up, the lock must move with it; tied to the row number, it would leave row
  // 1 open.
  variable(1, QStringLiteral("String"), QStringLiteral("0"));
  variable(2, QStringLiteral("Double"), QStringLiteral("8"));
  page.ASG->setCurrentCell(page.ASG.sheet().column("Type"), 1);
  messages.answer(MsgAnswer::Yes);
  page.Btn_DelRowClick();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Are you sure to delete the Row number 1"));
  EXPECT_EQ(cell(page.ASG, "Type", 1), QStringLiteral("Double"));
  EXPECT_TRUE(page.ASG->isCellReadOnly(page.ASG.sheet().column("Length"), 1));
  // The row that fills the end after the deletion is a fresh one, enabled and without a lock.
  EXPECT_TRUE(isChecked(page.ASG, "Enable", 250));
  EXPECT_FALSE(page.ASG->isCellReadOnly(page.ASG.sheet().column("Length"), 250));
}
