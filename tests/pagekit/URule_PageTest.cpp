// The shared rule-page behaviour, on a small page made for the test: a grid with Enable and a
// required attribute, and a grid without Enable whose last column the page converts itself.

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "Paths.h"
#include "RulePageTesting.h"
#include "TestSupport.h"
#include "UComon.h"
#include "ULanguage.h"
#include "URule_Page.h"
#include "XmlFile.h"

using platform::ModalResult;
using platform::MsgAnswer;

namespace {
using enum platform::CellEditor;

// The page files below keep the address of this string, not a path. A test can therefore change
// the path after the constant tables and even the page have been made, and the next load or save
// uses the new one.
QString testPageFile;
const PageFile TestPage_File{"Test.xml", &testPageFile, "Test_Page", "SW_VERSION = 1.000"};
const PageFile Single_File{"Test.xml", &testPageFile, "Single", "SW_VERSION = 1.000"};
// The null last member means no version comment: a saved Channels file ends at its closing root
// tag, while the two files above end with "<!--SW_VERSION = 1.000-->" after the root.
const PageFile Channels_File{"Test.xml", &testPageFile, "Channels", nullptr};

// The file holds "#" and the cell; a missing attribute gives "none".
const CellCodec HashCode{
    [](const CodecCell&, const std::optional<QString>& text) {
      // The first character is dropped without looking at it: "#5" becomes "5" and "#" becomes an
      // empty cell. The writing side puts the "#" back, so a cell "5" is saved as "#5". A missing
      // attribute reaches this function as an empty optional, which is how it can be told from an
      // attribute with no text.
      return text ? text->mid(1) : QStringLiteral("none");
    },
    [](const CodecCell& cell) { return u'#' + cell.sheet.grid()->cell(cell.column, cell.row); },
};

// The 6 rows include the header in row 0, which leaves rows 1 to 5 for rules. Name is the key: the
// first row with a blank Name ends the rules. The columns differ in what a missing attribute does:
// Enable and Kind take a default, Name makes the file unreadable, and Count is left empty.
const RuleGrid Things{.name = "ACG_Things",
                      .tab = "TS_Things",
                      .tabCaption = 6301,
                      .group = {"Things"},
                      .key = "Name",
                      .rows = 6,
                      .columns = {
                          {6310, Numbering, 40},
                          {6311, CheckYN, 50, "Enable", 6321, orDefault("Y")},
                          {6312, Plain, 80, "Name", 6322, required},
                          {6313, Plain, 80, "Count", 6323},
                          {6314, ComboList, 80, "Kind", 0, orDefault("A"), {"A", "B"}},
                      }};

// Numbering starts at 0, so grid row 1 shows "0" and row 3 shows "2"; messages still use the grid
// row. Without an Enable column there is nothing to switch a rule off with, so a row with a key is
// checked before a save.
const RuleGrid Others{.name = "ACG_Others",
                      .tab = "TS_Others",
                      .tabCaption = 6302,
                      .group = {"Others"},
                      .key = "Key",
                      .rows = 4,
                      .firstNumber = 0,
                      .enable = RuleEnable::NoEnable,
                      .columns = {
                          {6315, Numbering, 40},
                          {6316, Plain, 80, "Key", 6326},
                          RuleColumn{6317, Plain, 80, "Code", 6327}.codec(HashCode),
                      }};

// The button pairs are caption and hint numbers, in the order OK, Cancel, Delete, Insert, Copy,
// Paste. Caption 0 on the Copy button keeps the text it was designed with. The order of the grids
// is the order of the tabs, so Things is tab 0 and Others is tab 1.
const RulePageSetup TestPage{
    .clientSize = {600, 300},
    .pageControl = "PC_Test",
    .caption = 6300,
    .description = 6303,
    .buttons = {{{6340, 6350}, {6341, 6351}, {6342, 6352}, {6343, 6353}, {0, 6354}, {6345, 6355}}},
    .deleteQuestion = 6304,
    .errorPrefix = 6305,
    .file = &TestPage_File,
    .grids = {&Things, &Others},
};

// An error message is put together as prefix, row number and text, which is why the prefix ends in
// a space and the error texts start with "!!". For row 2 this gives "Error row 2!! name is bad".
// The range text ends in a space because its upper limit is appended.
constexpr DefaultText kTestTexts[] = {
    {6300, "Test Page"},
    {6301, "Things"},
    {6302, "Others"},
    {6303, "Test description"},
    {6304, "Delete row "},
    {6305, "Error row "},
    {6310, "N"},
    {6311, "Enable"},
    {6312, "Name"},
    {6313, "Count"},
    {6314, "Kind"},
    {6315, "N"},
    {6316, "Key"},
    {6317, "Code"},
    {6321, "Enable hint"},
    {6322, "Name hint"},
    {6323, "Count hint"},
    {6326, "Key hint"},
    {6327, "Code hint"},
    {6330, "!! name is bad"},
    {6331, "!! Count must be between 0 and "},
    {6340, "OK"},
    {6341, "Cancel"},
    {6342, "Delete Row"},
    {6343, "Insert Row"},
    {6345, "Paste Row"},
    {6350, "Confirm"},
    {6354, "Copy hint"},
};

class TestRulePage : public RulePage {
 public:
  // Taking these two handles makes no grid widget. The widget comes into being when a handle is
  // first used to reach it, or when the page or its tab is shown.
  TestRulePage() : RulePage(TestPage, nullptr), ACG_Things(grid(Things)), ACG_Others(grid(Others)) {}
  const SheetGrid ACG_Things;
  const SheetGrid ACG_Others;
  int shows = 0;

 protected:
  void prepareShow() override { ++shows; }
  bool checkRules() override {
    // The && keeps a failed save to one message: when a row of Things fails, Others is not checked
    // at all. Within a row the checks run in the order written, so a row with Name "bad" and Count
    // "x" reports the name.
    return checkRows(Things,
                     [](RowCheck& r) {
                       r.require(r.text("Name") != u"bad", 6330);
                       r.range("Count", 0, 10, {6331, QStringLiteral("10")});
                     }) &&
           checkRows(Others, [](RowCheck& r) {
             // The check sees the cell text after the codec has removed the "#", so the file's
             // "#5" is tested as 5.
             r.range("Code", 1, 99, {6331, QStringLiteral("99")});
           });
  }
};

// The page is declared last and so is destroyed first, while the message recorder and the
// temporary directory still exist.
struct RulePageTest : ::testing::Test {
  TempBaseDir dir;
  MessageRecorder messages;
  std::unique_ptr<TestRulePage> page;

  void SetUp() override {
    // The texts must be in place before the page is made, because its constructor already takes
    // the window title and button captions from the table. Loading them for every test also
    // matters because some tests overwrite entries of Text_Table.
    Set_Default_Texts({Shared_Texts(), kTestTexts});
    Load_Text_Table();
    testPageFile = dir.file(QStringLiteral("Test.xml"));
    page = std::make_unique<TestRulePage>();
  }
  // The path is a global, so it is emptied here to keep one test's temporary file from being used
  // by the next.
  void TearDown() override { testPageFile.clear(); }

  void writeFile(const QByteArray& bytes) { writeFileBytes(testPageFile, bytes); }
  QByteArray fileBytes() const { return readFileBytes(testPageFile); }
};

// This serves both as input and as the exact bytes a save must give. The second Things row would
// fail both checks, with Name "bad" and Count "x", but it is disabled and may be saved. The
// version comment stands after the root, since a file that begins with a comment is refused when
// it is read.
const QByteArray savedPage =
    "<Test_Page>\n"
    "  <Things>\n"
    "    <row Enable=\"Y\" Name=\"first\" Count=\"1\" Kind=\"A\"/>\n"
    "    <row Enable=\"N\" Name=\"bad\" Count=\"x\" Kind=\"\"/>\n"
    "  </Things>\n"
    "  <Others>\n"
    "    <row Key=\"k\" Code=\"#5\"/>\n"
    "  </Others>\n"
    "</Test_Page>\n"
    "<!--SW_VERSION = 1.000-->";
}  // namespace

TEST_F(RulePageTest, ShowingWithoutAFileClearsAndNumbersEveryRow) {
  // The old texts go into the last row of each grid, row 5 of 6 and row 3 of 4, so a clearing that
  // stops one row early is noticed.
  setCell(page->ACG_Things, "Count", 5, QStringLiteral("old"));
  setCell(page->ACG_Others, "Code", 3, QStringLiteral("old"));
  page->FormShow();
  EXPECT_TRUE(messages.messages().empty());
  EXPECT_EQ(page->shows, 1);
  EXPECT_EQ(page->modalResult(), ModalResult::None);
  EXPECT_EQ(page->ACG_Things->cell(0, 1), QStringLiteral("1"));
  // A cleared row gets "Y" in Enable but no "A" in Kind. The default of Kind belongs to a row that
  // is in the file and lacks the attribute.
  EXPECT_TRUE(onlyCells(page->ACG_Things, 1, {{"Enable", "Y"}}));
  EXPECT_EQ(page->ACG_Things->cell(0, 5), QStringLiteral("5"));
  EXPECT_TRUE(onlyCells(page->ACG_Things, 5, {{"Enable", "Y"}}));
  EXPECT_EQ(page->ACG_Others->cell(0, 1), QStringLiteral("0"));
  EXPECT_TRUE(onlyCells(page->ACG_Others, 1, {})) << "no Enable column, numbers from 0";
  EXPECT_EQ(page->ACG_Others->cell(0, 3), QStringLiteral("2"));
  EXPECT_TRUE(onlyCells(page->ACG_Others, 3, {}));
  EXPECT_EQ(page->pageControl->currentIndex(), 0);
}

TEST_F(RulePageTest, TheIthElementOfAGroupFillsRowIPlusOne) {
  // The rows of Things are counted by element, whatever its name: the XML comment is skipped, and
  // <other> becomes row 2. It has neither Enable nor Kind, so both defaults are used, while Count
  // has no default and stays empty.
  writeFile(
      "<Test_Page><Things>"
      "<row Enable=\"N\" Name=\" a \" Count=\"3\" Kind=\"B\"/>"
      "<!-- a comment is no rule -->"
      "<other Name=\"b\"/>"
      "</Things><Others><row Key=\"k\" Code=\"#7\"/><row Key=\"j\"/></Others></Test_Page>");
  // Row 4 lies behind the two rows of the file. Loading alone would not touch it, so the stale
  // name goes away only if the grid is cleared first.
  setCell(page->ACG_Things, "Name", 4, QStringLiteral("stale"));
  page->FormShow();
  EXPECT_TRUE(messages.messages().empty());
  EXPECT_EQ(page->ACG_Things->cell(0, 1), QStringLiteral("1"));
  EXPECT_TRUE(
      onlyCells(page->ACG_Things, 1, {{"Enable", "N"}, {"Name", " a "}, {"Count", "3"}, {"Kind", "B"}}));
  EXPECT_EQ(page->ACG_Things->cell(0, 2), QStringLiteral("2"));
  EXPECT_TRUE(onlyCells(page->ACG_Things, 2, {{"Enable", "Y"}, {"Name", "b"}, {"Kind", "A"}}))
      << "defaults of missing attributes";
  EXPECT_EQ(page->ACG_Things->cell(0, 3), QStringLiteral("3"));
  EXPECT_TRUE(onlyCells(page->ACG_Things, 3, {{"Enable", "Y"}}));
  EXPECT_EQ(page->ACG_Things->cell(0, 4), QStringLiteral("4"));
  EXPECT_TRUE(onlyCells(page->ACG_Things, 4, {{"Enable", "Y"}}));
  EXPECT_EQ(page->ACG_Others->cell(0, 1), QStringLiteral("0"));
  EXPECT_TRUE(onlyCells(page->ACG_Others, 1, {{"Key", "k"}, {"Code", "7"}}));
  EXPECT_EQ(page->ACG_Others->cell(0, 2), QStringLiteral("1"));
  // The second Others row has no Code attribute, so the codec is asked with no text and answers
  // "none".
  EXPECT_TRUE(onlyCells(page->ACG_Others, 2, {{"Key", "j"}, {"Code", "none"}}));
}

TEST_F(RulePageTest, RowsBeyondTheGridAreNotLoadedAndTheUserIsTold) {
  QByteArray rows;
  // Nine rows meet a grid with room for five: n1 to n5 are shown, and n6 to n9 are left out with a
  // single message.
  for (int i = 1; i <= 9; ++i) rows += "<row Name=\"n" + QByteArray::number(i) + "\" Count=\"1\"/>";
  writeFile("<Test_Page><Things>" + rows + "</Things><Others/></Test_Page>");
  page->FormShow();
  EXPECT_EQ(
      messages.onlyText(),
      QStringLiteral("The file holds more rows than the table: the rows beyond the table are not shown."));
  EXPECT_EQ(page->ACG_Things->rowCount(), 6);
  EXPECT_EQ(cell(page->ACG_Things, "Name", 5), QStringLiteral("n5"));
  page->Btn_OKClick();
  EXPECT_EQ(page->modalResult(), ModalResult::Ok);
  // Saving after that message writes what the grid holds, so the four rows that were not shown are
  // gone from the file. The space in "<row " keeps the count to opening tags of rows that have
  // attributes.
  EXPECT_EQ(fileBytes().count("<row "), 5);
}

TEST_F(RulePageTest, AFileThatCannotBeReadWholeIsNotOpened) {
  struct Case {
    const char* file;
    const char* reason;
  };
  // Three ways to fail: a row without its required attribute, a group element that is missing, and
  // XML that stops before its closing tags. The first has a good row before the bad one, so a file
  // that fails late is refused as a whole too.
  for (const Case& c : {
           Case{"<Test_Page><Things><row Name=\"a\"/><row Enable=\"Y\"/></Things><Others/></Test_Page>",
                "Row 2 of \"Things\" has no attribute \"Name\"."},
           Case{"<Test_Page><Things/></Test_Page>", "The element \"Others\" is missing."},
           Case{"<Test_Page><Things>", ""},
       }) {
    writeFile(c.file);
    messages.clear();
    page->FormShow();
    ASSERT_EQ(messages.messages().size(), 1u) << c.file;
    EXPECT_EQ(messages.messages()[0].kind, platform::MsgKind::Error);
    EXPECT_TRUE(messages.messages()[0].text.startsWith(platform::cannotReadText(testPageFile, {})));
    EXPECT_TRUE(messages.messages()[0].text.endsWith(QString::fromUtf8(c.reason)))
        << messages.onlyText().toStdString();
    // A failed load sets the result to Cancel, which tells the caller not to open the page.
    // Offering it with empty grids would let an OK overwrite a file that could not be read.
    EXPECT_EQ(page->modalResult(), ModalResult::Cancel) << c.file;
  }
  EXPECT_EQ(cell(page->ACG_Things, "Name", 1), QString()) << "the last file had no rows";
}

TEST_F(RulePageTest, AFileWhoseFirstNodeIsNoElementIsNotOpened) {
  // What follows each head is a complete page file, so the head alone causes the refusal. The
  // second head puts a UTF-8 byte order mark before the XML declaration, which must not hide the
  // declaration.
  for (const char* head : {"<?xml version=\"1.0\"?>", "\xEF\xBB\xBF<?xml version=\"1.0\"?>", "<!-- rules -->",
                           "<!DOCTYPE Test_Page>"}) {
    writeFile(QByteArray(head) + "<Test_Page><Things/><Others/></Test_Page>");
    messages.clear();
    page->FormShow();
    EXPECT_EQ(messages.onlyText(),
              "Error!!! The file is not a settings file this program can read; it is left as it is.\n" +
                  platform::nativePath(testPageFile))
        << head;
    EXPECT_EQ(page->modalResult(), ModalResult::Cancel) << head;
  }
}

TEST_F(RulePageTest, OkWritesOneRowPerRuleWithTheAttributesInColumnOrder) {
  page->FormShow();
  // The rows are filled after FormShow, because a showing clears the grids. Row 3 keeps its "Y" in
  // Enable but has no Name, so it ends the rules and is not written.
  setRow(page->ACG_Things, 1, {{"Enable", "Y"}, {"Name", "first"}, {"Count", "1"}, {"Kind", "A"}});
  setRow(page->ACG_Things, 2,
         {{"Enable", "N"}, {"Name", "bad"}, {"Count", "x"}, {"Kind", ""}});  // disabled: saved unchecked
  setRow(page->ACG_Others, 1, {{"Key", "k"}, {"Code", "5"}});
  page->Btn_OKClick();
  EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u'|').toStdString();
  EXPECT_EQ(page->modalResult(), ModalResult::Ok);
  EXPECT_EQ(fileBytes(), savedPage);
}

TEST_F(RulePageTest, FileToGridToFileKeepsEveryAttribute) {
  // These values are easily changed by a careless load or save: outer spaces, markup characters, a
  // Kind outside its list, a lower-case "y" and an empty Enable. Tab, newline and carriage return
  // are written as character references because an XML parser turns the raw characters in an
  // attribute into spaces. Neither Things row holds exactly "Y" in Enable, so the Count texts that
  // are no numbers are not checked.
  const QByteArray file =
      "<Test_Page>\n"
      "  <Things>\n"
      "    <row Enable=\"\" Name=\" lead and trail \" Count=\"&lt;&amp;&gt;&quot;'\" Kind=\"not an item\"/>\n"
      "    <row Enable=\"y\" Name=\"tab&#9;new&#10;line&#13;\" Count=\"\xC3\xA8\xE2\x82\xAC\" Kind=\"B\"/>\n"
      "  </Things>\n"
      "  <Others>\n"
      "    <row Key=\"  \" Code=\"#\"/>\n"
      "  </Others>\n"
      "</Test_Page>\n"
      "<!--SW_VERSION = 1.000-->";
  writeFile(file);
  page->FormShow();
  EXPECT_EQ(cell(page->ACG_Things, "Name", 2), QStringLiteral("tab\tnew\nline\r"));
  page->Btn_OKClick();
  EXPECT_EQ(page->modalResult(), ModalResult::Ok);
  // The Others row has a blank key, so it is not a rule; everything else comes back unchanged.
  QByteArray expected = file;
  // A key of two spaces counts as blank. The group is still written, as an empty <Others/>,
  // because a file without that element could not be opened again.
  expected.replace("  <Others>\n    <row Key=\"  \" Code=\"#\"/>\n  </Others>\n", "  <Others/>\n");
  EXPECT_EQ(fileBytes(), expected);
}

TEST_F(RulePageTest, TheFirstFailingCheckStopsTheSaveWithPrefixRowAndMessage) {
  writeFile(savedPage);
  page->FormShow();
  struct Case {
    int row;
    NamedCells cells;
    const char* error;
  };
  // The cases share one file and the fourth one saves it, so each round reloads the page and takes
  // its own copy of the bytes for comparison. " Y " is enabled because the spaces around it do not
  // count, while "y" is not, as this grid compares the case. In the last case row 2 loses its
  // Name, and the checks stop there before they reach the bad row 3.
  for (const Case& c : {
           Case{2,
                {{"Enable", "Y"}, {"Name", "bad"}, {"Count", "x"}, {"Kind", ""}},
                "Error row 2!! name is bad"},
           Case{2,
                {{"Enable", "Y"}, {"Name", "ok"}, {"Count", "11"}, {"Kind", ""}},
                "Error row 2!! Count must be between 0 and 10"},
           Case{2,
                {{"Enable", " Y "}, {"Name", "ok"}, {"Count", "-1"}, {"Kind", ""}},
                "Error row 2!! Count must be between 0 and 10"},
           Case{2,
                {{"Enable", "y"}, {"Name", "bad"}, {"Count", "x"}, {"Kind", ""}},
                nullptr},  // only "Y" is enabled
           Case{3,
                {{"Enable", "Y"}, {"Name", "bad"}, {"Count", ""}, {"Kind", ""}},
                nullptr},  // behind row 3's own key
       }) {
    page->FormShow();
    setRow(page->ACG_Things, c.row, c.cells);
    if (c.row == 3) setCell(page->ACG_Things, "Name", 2, QString());  // row 2 ends the rules
    messages.clear();
    messages.answer(MsgAnswer::No);  // the question about rows after the end
    const QByteArray before = fileBytes();
    page->Btn_OKClick();
    if (c.error) {
      EXPECT_EQ(messages.onlyText(), QString::fromUtf8(c.error));
      EXPECT_EQ(page->modalResult(), ModalResult::None);
      EXPECT_EQ(fileBytes(), before);
    } else {
      // No exact message is expected here, because the last case may ask about the rows after the
      // end. The rule tested is that no error is given for a row that is disabled or lies behind
      // the end.
      for (const auto& m : messages.messages())
        EXPECT_NE(m.kind, platform::MsgKind::Error) << m.text.toStdString();
    }
  }
}

TEST_F(RulePageTest, RowsAfterTheEndOfTheRulesAreSavedOnlyWithoutThemAfterAsking) {
  writeFile(savedPage);
  page->FormShow();
  setCell(page->ACG_Things, "Name", 2, QString());  // row 2 ends the rules
  // One filled cell behind the first blank key is enough for the question: row 2 ends the rules,
  // and Kind in row 4 would be lost. Answering No leaves the page open with that cell still in
  // place, so the user can fill the gap.
  setCell(page->ACG_Things, "Kind", 4, QStringLiteral("B"));
  messages.answer(MsgAnswer::No);
  page->Btn_OKClick();
  EXPECT_EQ(messages.onlyText(),
            QStringLiteral(
                "The first empty row of \"Things\" is row 2.\n"
                "The rows after the first empty row will not be saved. Do you want to save without them?"));
  EXPECT_EQ(messages.messages()[0].kind, platform::MsgKind::Confirmation);
  EXPECT_EQ(page->modalResult(), ModalResult::None);
  EXPECT_EQ(fileBytes(), savedPage);
  EXPECT_EQ(cell(page->ACG_Things, "Kind", 4), QStringLiteral("B"));

  messages.clear();
  messages.answer(MsgAnswer::Yes);
  page->Btn_OKClick();
  EXPECT_EQ(messages.messages().size(), 1u);
  EXPECT_EQ(page->modalResult(), ModalResult::Ok);
  // One row of Things and one of Others remain.
  EXPECT_EQ(fileBytes().count("<row "), 2);
}

// On a page of two grids each grid that would lose rows asks for itself; a No to any saves nothing.
TEST_F(RulePageTest, EachGridThatWouldLoseRowsAsksNamingItsTabAndItsFirstEmptyRow) {
  writeFile(savedPage);
  page->FormShow();
  setCell(page->ACG_Things, "Name", 2, QString());
  setCell(page->ACG_Things, "Kind", 4, QStringLiteral("B"));
  setRow(page->ACG_Others, 3, {{"Key", "k3"}, {"Code", "5"}});  // after the empty row 2
  const QString question = QStringLiteral(
      "\nThe rows after the first empty row will not be saved. Do you want to save without them?");
  // The Yes for Things must not write anything yet. The questions of all grids come before the
  // write, so the No for Others still leaves the file as it was.
  messages.answer(MsgAnswer::Yes);
  messages.answer(MsgAnswer::No);
  page->Btn_OKClick();
  EXPECT_EQ(messages.texts(),
            QStringList({QStringLiteral("The first empty row of \"Things\" is row 2.") + question,
                         QStringLiteral("The first empty row of \"Others\" is row 2.") + question}));
  EXPECT_EQ(page->modalResult(), ModalResult::None);
  EXPECT_EQ(fileBytes(), savedPage);
}

TEST_F(RulePageTest, ATranslationMayNameTheRowBeforeTheTab) {
  page->FormShow();
  setCell(page->ACG_Things, "Kind", 3, QStringLiteral("B"));
  // The row number stands before the tab name here, the other way round from the English message.
  // Each value must go to the placeholder of its own kind: the number to %d and the name to %s.
  // Filling them strictly from left to right would put the tab name where the number belongs.
  Text_Table[1125] = QStringLiteral("Zeile %d ist die erste leere Zeile von %s.");
  messages.answer(MsgAnswer::No);
  page->Btn_OKClick();
  EXPECT_EQ(messages.onlyText(),
            QStringLiteral("Zeile 1 ist die erste leere Zeile von Things.\n") + Text(1106));
}

TEST_F(RulePageTest, EnabledRowsAfterTheEndAreNoData) {
  page->FormShow();
  setRow(page->ACG_Things, 1, {{"Enable", "Y"}, {"Name", "one"}, {"Count", "1"}, {"Kind", "A"}});
  // "N" differs from the "Y" a cleared row has, and still row 4 does not count as filled.
  // Otherwise a user who only switched off an unused row would be asked about losing it.
  setCell(page->ACG_Things, "Enable", 4, QStringLiteral("N"));
  page->Btn_OKClick();
  EXPECT_TRUE(messages.messages().empty());
  EXPECT_EQ(page->modalResult(), ModalResult::Ok);
}

TEST_F(RulePageTest, AFailedWriteKeepsTheOldFileAndThePageOpen) {
  writeFile(savedPage);
  page->FormShow();
  // The bell character is not allowed in XML 1.0, not even as a character reference, so the
  // writing itself fails. The row passes the page's own checks, with a name other than "bad" and a
  // Count of 1, and so the save gets as far as the writer.
  setCell(page->ACG_Things, "Name", 1, QStringLiteral("bell\x07"));
  page->Btn_OKClick();
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_EQ(messages.messages()[0].kind, platform::MsgKind::Error);
  EXPECT_EQ(page->modalResult(), ModalResult::None);
  EXPECT_EQ(fileBytes(), savedPage);
}

// Every rule page writes through the kit: on a full disk its message is the file-write error
// with the system's reason, and the old file stays.
TEST_F(RulePageTest, OnAFullDiskTheOldFileStaysAndTheWriteErrorIsGiven) {
  SmallFileSystem disk;
  if (!disk.mounted()) GTEST_SKIP() << disk.skipReason().toStdString();
  // The page already exists at this point. It follows the new path because its file table points
  // to the string. The old file must be written before the disk is filled, or there would be
  // nothing to preserve.
  testPageFile = disk.file(QStringLiteral("Test.xml"));
  writeFile(savedPage);
  page->FormShow();
  setCell(page->ACG_Things, "Name", 2, QStringLiteral("second"));
  disk.fill();
  page->Btn_OKClick();
  EXPECT_EQ(messages.onlyText().toStdString(),
            platform::cannotWriteText(testPageFile, QStringLiteral("No space left on device")).toStdString());
  EXPECT_EQ(page->modalResult(), ModalResult::None);
  EXPECT_EQ(fileBytes(), savedPage);
}

TEST_F(RulePageTest, CancelWritesNothingAndTheNextShowingReloads) {
  writeFile(savedPage);
  page->FormShow();
  setCell(page->ACG_Things, "Name", 1, QStringLiteral("changed"));
  page->Btn_CancelClick();
  EXPECT_EQ(page->modalResult(), ModalResult::Cancel);
  EXPECT_EQ(fileBytes(), savedPage);
  page->FormShow();
  EXPECT_EQ(cell(page->ACG_Things, "Name", 1), QStringLiteral("first"));
}

TEST_F(RulePageTest, RowButtonsWorkOnTheCurrentRowOfTheShownTab) {
  writeFile(savedPage);
  page->FormShow();
  // The arguments are column and then row, as the later calls with (3, 1) and (2, 3) show.
  page->ACG_Things->setCurrentCell(2, 2);
  messages.answer(MsgAnswer::No);
  page->Btn_DelRowClick();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Delete row 2"));
  EXPECT_EQ(cell(page->ACG_Things, "Name", 2), QStringLiteral("bad"));
  messages.clear();
  // With no answer queued the recorder says Yes, so the second click does delete the row.
  page->Btn_DelRowClick();  // Yes
  EXPECT_EQ(cell(page->ACG_Things, "Name", 2), QString());
  EXPECT_EQ(cell(page->ACG_Things, "Name", 1), QStringLiteral("first"));

  // Inserting puts a new row at the current one and moves the others down: "first" goes from row 1
  // to row 2. The numbers in column 0 belong to the position and do not move, and the new row
  // starts with "Y" like a cleared one.
  page->ACG_Things->setCurrentCell(3, 1);
  page->Btn_InsRowClick();
  EXPECT_EQ(page->ACG_Things->cell(0, 1), QStringLiteral("1"));
  EXPECT_TRUE(onlyCells(page->ACG_Things, 1, {{"Enable", "Y"}}));
  EXPECT_EQ(cell(page->ACG_Things, "Name", 2), QStringLiteral("first"));

  // The row buttons follow the shown tab, and each grid has its own current cell, so both must be
  // set before the click.
  page->pageControl->setCurrentIndex(1);
  page->ACG_Others->setCurrentCell(1, 1);
  page->Btn_InsRowClick();
  EXPECT_EQ(page->ACG_Others->cell(0, 1), QStringLiteral("0"));
  EXPECT_TRUE(onlyCells(page->ACG_Others, 1, {})) << "no Enable, no Y";
  EXPECT_EQ(cell(page->ACG_Others, "Key", 2), QStringLiteral("k"));
}

TEST_F(RulePageTest, PasteNeedsACopyOfThisGridSinceThePageWasShown) {
  writeFile(savedPage);
  page->FormShow();
  page->ACG_Things->setCurrentCell(2, 1);
  page->Btn_CopyRowClick();
  // Row 3 is empty, so the paste goes ahead without a question. A row that is in use is asked
  // about first.
  page->ACG_Things->setCurrentCell(2, 3);
  page->Btn_PasteRowClick();
  EXPECT_TRUE(messages.messages().empty());
  EXPECT_EQ(cell(page->ACG_Things, "Name", 3), QStringLiteral("first"));

  page->pageControl->setCurrentIndex(1);
  page->ACG_Others->setCurrentCell(1, 2);
  // The copy made on the first tab is still there, but it belongs to Things. The two grids have
  // different columns, so Others needs a copy of its own.
  page->Btn_PasteRowClick();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Error!!! Copy a valid row before Paste it"));

  messages.clear();
  page->FormShow();  // also selects the first tab
  page->ACG_Things->setCurrentCell(2, 4);
  // The showing has reloaded the grid and forgotten the copied row, so a paste right after it is
  // refused.
  page->Btn_PasteRowClick();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Error!!! Copy a valid row before Paste it"));
}

TEST_F(RulePageTest, TextsComeFromTheNumbersOfThePageTables) {
  EXPECT_EQ(page->windowTitle(), QStringLiteral("Test Page"));
  EXPECT_EQ(page->L_SW_Code->text(), SW_Code);
  EXPECT_EQ(page->Btn_OK->text(), QStringLiteral("OK"));
  EXPECT_EQ(page->Btn_OK->toolTip(), QStringLiteral("Confirm"));
  EXPECT_EQ(page->Btn_CopyRow->text(), QStringLiteral("Copy Row")) << "caption 0 keeps the designed one";
  EXPECT_EQ(page->Btn_CopyRow->toolTip(), QStringLiteral("Copy hint"));
  EXPECT_EQ(page->pageControl->tabText(1), QStringLiteral("Others"));
  EXPECT_EQ(cell(page->ACG_Things, "Name", 0), QStringLiteral("Name"));
  EXPECT_EQ(page->ACG_Things->headerHint(page->ACG_Things.sheet().column("Name")),
            QStringLiteral("Name hint"));
  // Kind has the hint number 0, which means no hint.
  EXPECT_TRUE(page->ACG_Things->headerHint(page->ACG_Things.sheet().column("Kind")).isEmpty());
  EXPECT_EQ(page->ACG_Things->columnItems(page->ACG_Things.sheet().column("Kind")), (QStringList{"A", "B"}));
  EXPECT_EQ(page->ACG_Things->columnWidth(page->ACG_Things.sheet().column("Name")), 80);

  // Changing the table alone does not touch a grid that exists. Set_Lang brings the new header and
  // hint into it, without a new showing.
  Text_Table[6312] = QStringLiteral("Nome");
  Text_Table[6322] = QStringLiteral("Suggerimento");
  page->Set_Lang();
  EXPECT_EQ(cell(page->ACG_Things, "Name", 0), QStringLiteral("Nome"));
  EXPECT_EQ(page->ACG_Things->headerHint(page->ACG_Things.sheet().column("Name")),
            QStringLiteral("Suggerimento"));
}

TEST_F(RulePageTest, AGridIsMadeWhenFirstUsedInTheLanguageOfThatMoment) {
  // The widgets are looked up in the page's object tree. Asking through the handles would make the
  // very grids whose absence is tested.
  const auto made = [this] {
    QStringList names;
    for (const auto* grid : page->findChildren<platform::ColumnGrid*>()) names << grid->objectName();
    names.sort();
    return names;
  };
  EXPECT_EQ(made(), QStringList()) << "a page never used holds no grid";
  Text_Table[6312] = QStringLiteral("Nome");
  page->Set_Lang();
  EXPECT_EQ(made(), QStringList()) << "nor after a change of language";

  // This first use makes the grid. It takes "Nome" from the table as it stands now, and the hint
  // is still the English one because that entry was not changed.
  EXPECT_EQ(cell(page->ACG_Things, "Name", 0), QStringLiteral("Nome"));
  EXPECT_EQ(page->ACG_Things->headerHint(page->ACG_Things.sheet().column("Name")),
            QStringLiteral("Name hint"));
  EXPECT_EQ(page->ACG_Things->rowCount(), 6);
  EXPECT_EQ(page->ACG_Things->columnEditor(page->ACG_Things.sheet().column("Enable")),
            platform::CellEditor::CheckYN);
  EXPECT_EQ(page->ACG_Things->parentWidget(), page->pageControl->widget(0));
  EXPECT_EQ(made(), QStringList{"ACG_Things"});
  page->FormShow();
  EXPECT_EQ(made(), (QStringList{"ACG_Others", "ACG_Things"}));
}

TEST_F(RulePageTest, AShownTabShowsItsGridEvenWithoutFormShow) {
  page->show();
  // The grid is searched by its object name, as reaching it through the handle would create it.
  // The handle's sheet() is used further down only to find a column, which does not need the
  // widget.
  const auto* things = page->findChild<platform::ColumnGrid*>(QStringLiteral("ACG_Things"));
  ASSERT_NE(things, nullptr);
  EXPECT_TRUE(things->isVisible());
  EXPECT_EQ(things->cell(page->ACG_Things.sheet().column("Count"), 0), QStringLiteral("Count"));
  EXPECT_EQ(page->findChild<platform::ColumnGrid*>(QStringLiteral("ACG_Others")), nullptr)
      << "its tab is not shown";
  page->pageControl->setCurrentIndex(1);
  const auto* others = page->findChild<platform::ColumnGrid*>(QStringLiteral("ACG_Others"));
  ASSERT_NE(others, nullptr);
  EXPECT_TRUE(others->isVisible());
}

TEST_F(RulePageTest, AClickOnTheNumberColumnSelectsItsRow) {
  page->FormShow();
  // The arguments are column 0 and row 3. The hook is called directly, in place of a mouse click
  // on the number column.
  page->ACG_Things->onClickCell(0, 3);
  EXPECT_EQ(page->ACG_Things->currentRow(), 3);
  EXPECT_TRUE(page->ACG_Things->selectionModel()->isRowSelected(3, {}));
}

// --- the table's layouts, on a second page: rows under the root named "Row" with an upper-cased
// Enable, a check-box grid without a key, an extra button, no version comment, owner-only ---

namespace {
QString kitPageFile;
// The null gives a file without a version comment, and the last value makes the saved file
// readable by its owner alone.
const PageFile Kit_File{"Kit.xml", &kitPageFile, "Kit", nullptr, true};

// The same grid, with or without a column inserted before its key: checks by name must not
// notice.
RuleGrid framesTable(bool inserted) {
  // These columns cover the special cases. Byte1 offers "None" and then 0 to 3. TimeOut holds "0"
  // in a cleared row. Shown is never in the file and takes at most 3 characters. Spare is hidden,
  // yet it is loaded and saved, so its value is not lost.
  std::vector<RuleColumn> columns{
      {6370, Numbering, 40},
      {6371, CheckYN, 50, "Enable"},
      {6372, Plain, 80, "CobID"},
      RuleColumn{6373, ComboList, 60, "Byte1"}.positions(4, withNone),
      RuleColumn{6374, Plain, 60, "TimeOut"}.cleared("0"),
      RuleColumn{6375, Plain, 60, "Shown"}.notInFile().limit(3),
      RuleColumn{6376, Plain, 60, "Spare"}.hidden(),
  };
  // The new column goes in behind Enable, at index 2, and pushes CobID and the rest one place to
  // the right: TimeOut moves from column 4 to column 5.
  if (inserted) columns.insert(columns.begin() + 2, RuleColumn{6377, Plain, 60, "Inserted"});
  // With no group element the rows stand directly under the root, next to <Ticks>. Elements of any
  // name would otherwise count as rows, as <other> does in Things, and <Ticks> would be loaded as
  // one. UpperY makes " y " an enabled row, and PastTheEnd lets the checks go on behind a blank
  // CobID.
  return {.name = "ACG_Frames",
          .tab = "TS_Frames",
          .tabCaption = 6361,
          .group = {.element = nullptr,
                    .row = "Row",
                    .onlyRowElements = true},  // the Ticks group stands beside the rows
          .key = "CobID",
          .checks = RuleChecks::PastTheEnd,
          .rows = 4,
          .enable = RuleEnable::UpperY,
          .columns = std::move(columns)};
}
const RuleGrid Frames = framesTable(false);
const RuleGrid FramesInserted = framesTable(true);

// No key column means no row can end the list, so all three data rows are saved, blank ones
// included. Enable and Write are real check boxes, which are saved as "Y" or "N".
const RuleGrid Ticks{.name = "ACG_Ticks",
                     .tab = "TS_Ticks",
                     .tabCaption = 6362,
                     .group = {.element = "Ticks", .optional = true},
                     .key = nullptr,
                     .end = RuleEnd::EveryRow,
                     .rows = 4,
                     .checkBoxRows = true,
                     .columns = {
                         {6380, Numbering, 40},
                         {6381, Tick, 50, "Enable"},
                         {6382, Plain, 80, "Length"},
                         {6383, Tick, 50, "Write", 0, orDefault("N")},
                     }};

// The setup keeps the address of the grid it is given, so that grid must outlive it. Both tables
// passed in are constants at namespace scope.
RulePageSetup kitSetup(const RuleGrid& frames) {
  return {
      .clientSize = {600, 300},
      .pageControl = "PC_Kit",
      .caption = 6360,
      .description = 6360,
      .buttons = {{{0, 0}, {0, 0}, {0, 0, false}, {0, 0}, {0, 0}, {0, 0}}},
      .deleteQuestion = formatted(6390),
      .errorPrefix = 6305,
      .file = &Kit_File,
      .grids = {&frames, &Ticks},
      .extraButtons = {{"Btn_Auto", "Auto Pos", 0, 6391}},
      .numberClickSelectsRow = false,
      .settings = RulePageSetup::Settings::AfterClearing,
  };
}
const RulePageSetup KitSetup = kitSetup(Frames);
const RulePageSetup KitSetupInserted = kitSetup(FramesInserted);

constexpr DefaultText kKitTexts[] = {
    {6372, "CobID"},
    {6390, "Delete row %d?"},
    {6391, "Auto hint"},
    {6392, "Error row %d!! TimeOut must be between 0 and %d"},
    {6393, "!! Length is wrong"},
};

class KitPage : public RulePage {
 public:
  // The first sheet is taken from the setup and not from Frames by name, so the same class works
  // with the table that has the inserted column.
  explicit KitPage(const RulePageSetup& setup = KitSetup)
      : RulePage(setup, nullptr), frames(sheet(*setup.grids[0])), ticks(sheet(Ticks)) {
    connect(button("Btn_Auto"), &QPushButton::clicked, this, [this] { ++autoClicks; });
    // The notes are declared further down but are ready here, since all members are initialised
    // before the constructor's body runs. From now on they are read, written, moved and copied
    // along with the rows of this sheet.
    frames.keepRowChildren(notes);
    frames.rowLoaded = [this](int row, const platform::XmlNode&) {
      notesWhenLoaded << notes[row].value_or("-");
    };
    const auto record = [this](const char* what, int a, int b) {
      events << QStringLiteral("%1 %2 %3").arg(QLatin1String(what)).arg(a).arg(b);
    };
    // These hooks run long after the constructor has ended, so they hold their own copy of the
    // local function "record". A captured reference to it would be dangling by then.
    frames.afterRowButton = [=](RuleSheet::RowButton button, int row) { record("button", int(button), row); };
    // Row and item are packed into one number to fit the record: row 1 with item 2 gives 12.
    frames.itemChosen = [=](int column, int row, int item) { record("item", column, row * 10 + item); };
    frames.doubleClicked = [=](int column, int row) { record("double", column, row); };
    ticks.checkBoxClicked = [=](int column, int row) { record("tick", column, row); };
  }
  RuleSheet& frames;
  RuleSheet& ticks;
  int autoClicks = 0;
  int loads = 0;
  // A row's <Note> child; one whose text is "bad" cannot be read.
  RowSlots<QString> notes{
      [](const platform::XmlNode& element, std::optional<QString>& slot, QString& error) {
        // A row without a <Note> is no error and leaves its slot empty. Returning false with a
        // reason makes the whole file unreadable, and the page stays closed.
        const platform::XmlNode* note = element.child(u"Note");
        if (!note) return true;
        if (note->text() == u"bad") {
          error = QStringLiteral("bad note");
          return false;
        }
        slot = note->text();
        return true;
      },
      [](QXmlStreamWriter& xml, const QString& note) { xml.writeTextElement(QStringLiteral("Note"), note); }};
  QStringList notesWhenLoaded;
  QStringList events;
  QString clearedWhenPrepared;
  const char* keyAtShow = nullptr;

 protected:
  void prepareShow() override {
    // The text is noted at the moment prepareShow runs. A "0" here proves that the clearing is
    // already done, because that is the cleared text of TimeOut.
    clearedWhenPrepared = frames.grid()->cell(frames.column("TimeOut"), 1);
    if (keyAtShow) frames.setKey(keyAtShow);
  }
  void loaded() override { ++loads; }
  bool checkRules() override {
    // The row number fills the first %d of the text and 99 the second. The sheet's own table is
    // used so that the check finds TimeOut in either version of the grid. The Length check below
    // uses a bare text, which gets no prefix and no row number.
    return checkRows(frames.table(), [](RowCheck& r) { r.range("TimeOut", 0, 99, formatted(6392, {99})); }) &&
           checkRows(Ticks, [](RowCheck& r) { r.require(r.text("Length") != u"bad", bare(6393)); });
  }
};

// There is no page in this fixture, because one of the tests makes two pages with different
// setups.
struct KitPageTest : ::testing::Test {
  TempBaseDir dir;
  MessageRecorder messages;

  void SetUp() override {
    Set_Default_Texts({Shared_Texts(), kTestTexts, kKitTexts});
    Load_Text_Table();
    kitPageFile = dir.file(QStringLiteral("Kit.xml"));
  }
  void TearDown() override { kitPageFile.clear(); }
};

// The rows hold what a tidy save might spoil: the spaces in " y ", a lower-case "n", a TimeOut
// that is no number in a disabled row, and a child element. The last Ticks row has no Write
// attribute, and Shown is absent because it is not kept in the file.
const QByteArray kitFile =
    "<Kit>\n"
    "  <Row Enable=\" y \" CobID=\"1\" Byte1=\"None\" TimeOut=\"5\" Spare=\"s\">\n"
    "    <Note>first</Note>\n"
    "  </Row>\n"
    "  <Row Enable=\"n\" CobID=\"2\" Byte1=\"3\" TimeOut=\"x\" Spare=\"\"/>\n"
    "  <Ticks>\n"
    "    <row Enable=\"y\" Length=\"4\" Write=\"Y\"/>\n"
    "    <row Enable=\"N\" Length=\"bad\"/>\n"
    "  </Ticks>\n"
    "</Kit>";
}  // namespace

TEST_F(KitPageTest, RowsUnderTheRootNamedRowComeBackByteForByteWithTheirChildrenAndNoComment) {
  KitPage page;
  writeFileBytes(kitPageFile, kitFile);
  page.FormShow();
  EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u'|').toStdString();
  const SheetGrid frames = page.frames;
  EXPECT_EQ(cell(frames, "CobID", 2), QStringLiteral("2"));
  EXPECT_EQ(page.notesWhenLoaded, (QStringList{"first", "-"})) << "children come before rowLoaded";
  EXPECT_TRUE(frames->isColumnHidden(page.frames.column("Spare")));
  EXPECT_EQ(frames->columnItems(page.frames.column("Byte1")), (QStringList{"None", "0", "1", "2", "3"}));
  EXPECT_EQ(page.clearedWhenPrepared, QStringLiteral("0")) << "the page's settings came after clearing";
  EXPECT_EQ(cell(frames, "TimeOut", 3), QStringLiteral("0")) << "a cleared cell's own text";
  EXPECT_TRUE(isChecked(page.ticks, "Enable", 1)) << "only N unticks";
  EXPECT_FALSE(isChecked(page.ticks, "Write", 2)) << "a missing Write is N";
  page.Btn_OKClick();
  EXPECT_EQ(page.modalResult(), platform::ModalResult::Ok) << messages.texts().join(u'|').toStdString();
  // The Ticks grid has no key: all its rows are saved, ticks as "Y" or "N".
  QByteArray expected = kitFile;
  // A check box cannot remember how its text was written, so "y" comes back as "Y". The
  // replacement matches the lower-case <row> of Ticks and leaves the <Row> with " y " alone, which
  // is kept as text.
  expected.replace("<row Enable=\"y\"", "<row Enable=\"Y\"");
  expected.replace("Length=\"bad\"/>", "Length=\"bad\" Write=\"N\"/>");
  // The grid has three data rows and the file two. The third is saved as well, with the ticks of a
  // cleared row.
  expected.replace("  </Ticks>", "    <row Enable=\"Y\" Length=\"\" Write=\"N\"/>\n  </Ticks>");
  EXPECT_EQ(readFileBytes(kitPageFile).toStdString(), expected.toStdString());
  EXPECT_EQ(QFile::permissions(kitPageFile) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
}

TEST_F(KitPageTest, ChecksNameTheirCellsSoAnInsertedColumnChangesNothing) {
  for (const RulePageSetup* setup : {&KitSetup, &KitSetupInserted}) {
    KitPage page(*setup);
    writeFileBytes(kitPageFile, kitFile);
    page.FormShow();
    const int timeOut = page.frames.column("TimeOut");
    EXPECT_EQ(timeOut, setup == &KitSetup ? 4 : 5);
    // 100 is one above the limit. The check applies because this grid trims and upper-cases Enable
    // before it compares it.
    page.frames.grid()->setCell(timeOut, 1, QStringLiteral("100"));  // " y " is enabled
    messages.clear();
    page.Btn_OKClick();
    EXPECT_EQ(messages.onlyText(), QStringLiteral("Error row 1!! TimeOut must be between 0 and 99"));

    // Frames is checked before Ticks, so its value has to be valid before the second error can
    // appear. 99 is the limit itself and still allowed.
    page.frames.grid()->setCell(timeOut, 1, QStringLiteral("99"));
    setChecked(page.ticks, "Enable", 2, true);  // the "bad" Length now counts
    messages.clear();
    page.Btn_OKClick();
    EXPECT_EQ(messages.onlyText(), QStringLiteral("!! Length is wrong")) << "no row prefix";
  }
}

TEST_F(KitPageTest, CheckBoxRowsMoveTheirTicksAndLockedCells) {
  KitPage page;
  writeFileBytes(kitPageFile, kitFile);
  page.FormShow();
  page.pageControl->setCurrentIndex(1);
  const SheetGrid ticks = page.ticks;
  // The lock is put on the cell of row 1 to see whether it goes along with the row's text. After
  // the insert it must be in row 2 together with "4", and the new row 1 must be free.
  ticks->setCellReadOnly(page.ticks.column("Length"), 1, true);
  ticks->setCurrentCell(2, 1);
  page.Btn_InsRowClick();
  EXPECT_TRUE(isChecked(ticks, "Enable", 1)) << "a new row is enabled";
  EXPECT_FALSE(ticks->isCellReadOnly(page.ticks.column("Length"), 1));
  EXPECT_TRUE(ticks->isCellReadOnly(page.ticks.column("Length"), 2));
  EXPECT_EQ(cell(ticks, "Length", 2), QStringLiteral("4"));
  EXPECT_FALSE(isChecked(ticks, "Enable", 3));

  messages.answer(platform::MsgAnswer::Yes);
  // The current row is still row 1, the one just inserted, so its deletion brings the old rows
  // back up. The handler can be called although this page hides the button.
  page.Btn_DelRowClick();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Delete row 1?"));
  EXPECT_TRUE(ticks->isCellReadOnly(page.ticks.column("Length"), 1));
  EXPECT_EQ(cell(ticks, "Length", 1), QStringLiteral("4"));
  EXPECT_TRUE(isChecked(ticks, "Write", 1));
  EXPECT_FALSE(ticks->isCellReadOnly(page.ticks.column("Length"), 3))
      << "the emptied last row can be typed into";

  page.FormShow();
  EXPECT_FALSE(ticks->isCellReadOnly(page.ticks.column("Length"), 1))
      << "every cell is editable again at a showing";
}

TEST_F(KitPageTest, RowChildrenMoveWithTheirRowsAndAreCopiedWhole) {
  KitPage page;
  writeFileBytes(kitPageFile, kitFile);
  page.FormShow();
  const SheetGrid frames = page.frames;
  const auto notes = [&] {
    QStringList shown;
    for (int r = 1; r < frames->rowCount(); ++r) shown << page.notes[r].value_or("-");
    return shown.join(u' ');
  };
  // Before the insert the notes are "first", none and "last". The new row 1 pushes them down by
  // one, and "last" falls off the end of the grid.
  page.notes[3] = QStringLiteral("last");
  frames->setCurrentCell(2, 1);
  page.Btn_InsRowClick();
  EXPECT_EQ(notes(), QStringLiteral("- first -")) << "the last row's child is lost";

  messages.answer(platform::MsgAnswer::Yes);
  frames->setCurrentCell(2, 1);
  page.Btn_DelRowClick();
  EXPECT_EQ(notes(), QStringLiteral("first - -"));

  frames->setCurrentCell(2, 3);
  page.Btn_PasteRowClick();  // no copy yet: refused, and so is the child
  EXPECT_EQ(notes(), QStringLiteral("first - -"));
  frames->setCurrentCell(2, 1);
  page.Btn_CopyRowClick();
  // The note of the source row is changed after the copy to show that the copy holds its own note
  // and does not look it up in row 1 at the paste.
  page.notes[1] = QStringLiteral("changed after the copy");
  messages.clear();
  messages.answer(platform::MsgAnswer::No);  // row 2 is in use: keep it
  frames->setCurrentCell(2, 2);
  page.Btn_PasteRowClick();
  EXPECT_EQ(notes(), QStringLiteral("changed after the copy - -")) << "a refused paste moves no child";
  frames->setCurrentCell(2, 3);
  page.Btn_PasteRowClick();
  EXPECT_EQ(notes(), QStringLiteral("changed after the copy - first")) << "the child as it was copied";
  // The pasted row would have the same CobID as row 1. With "3" it can be found in the file
  // without a doubt, together with the note that was copied.
  setCell(frames, "CobID", 3, QStringLiteral("3"));
  page.Btn_OKClick();
  EXPECT_TRUE(readFileBytes(kitPageFile)
                  .contains("CobID=\"3\" Byte1=\"None\" TimeOut=\"5\" Spare=\"s\">\n"
                            "    <Note>first</Note>\n  </Row>"))
      << readFileBytes(kitPageFile).toStdString();

  page.FormShow();
  EXPECT_EQ(notes(), QStringLiteral("changed after the copy - first")) << "read back";
  writeFileBytes(kitPageFile,
                 "<Kit>\n  <Row CobID=\"1\"/>\n  <Row CobID=\"2\"><Note>bad</Note></Row>\n</Kit>");
  messages.clear();
  page.FormShow();
  EXPECT_EQ(messages.onlyText(), platform::cannotReadText(kitPageFile, QStringLiteral("bad note")));
  EXPECT_EQ(page.modalResult(), ModalResult::Cancel) << "a child that cannot be read keeps the page closed";
}

TEST_F(KitPageTest, TheFrameHasTheButtonsOfItsTable) {
  KitPage page;
  page.FormShow();
  EXPECT_TRUE(page.Btn_DelRow->isHidden());
  QPushButton* extra = page.findChild<QPushButton*>(QStringLiteral("Btn_Auto"));
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(extra->text(), QStringLiteral("Auto Pos"));
  EXPECT_EQ(extra->toolTip(), QStringLiteral("Auto hint"));
  // Extra buttons stand behind Paste, 8 pixels from its right edge.
  EXPECT_EQ(extra->x(), page.Btn_PasteRow->x() + page.Btn_PasteRow->width() + 8);
  EXPECT_EQ(page.Btn_InsRow->x(), page.Btn_DelRow->x()) << "a missing button leaves no gap";
  extra->click();
  EXPECT_EQ(page.autoClicks, 1);

  // The setup turns off selecting by number, and then the hook is left unset.
  EXPECT_FALSE(page.frames.grid()->onClickCell) << "a click on the number column selects nothing";
}

TEST_F(KitPageTest, TheSheetsHooksSeeTheirGridsEvents) {
  KitPage page;
  page.FormShow();
  EXPECT_EQ(page.loads, 1) << "also without a file";
  platform::ColumnGrid& frames = *page.frames.grid();
  EXPECT_EQ(frames.columnMaxLength(page.frames.column("Shown")), 3);
  frames.setCurrentCell(2, 2);
  page.Btn_InsRowClick();
  const int byte1 = page.frames.column("Byte1");
  const int timeOut = page.frames.column("TimeOut");
  const int enable = page.ticks.column("Enable");
  // The grid's own callbacks are called by hand, in place of the mouse. The combo box call means
  // column, row and item. The double click is on row 0, which shows that the header row reaches
  // the hook too.
  frames.onComboChange(byte1, 1, 2);
  frames.onDblClickCell(timeOut, 0);
  page.ticks.grid()->onCheckBoxClick(enable, 3);
  EXPECT_EQ(page.events, (QStringList{QStringLiteral("button 1 2"), QStringLiteral("item %1 12").arg(byte1),
                                      QStringLiteral("double %1 0").arg(timeOut),
                                      QStringLiteral("tick %1 3").arg(enable)}));
}

TEST_F(KitPageTest, ChecksCanGoPastTheEndWhileTheFileStopsThere) {
  KitPage page;
  writeFileBytes(kitPageFile, kitFile);
  page.FormShow();
  const SheetGrid frames = page.frames;
  // One space is a blank key, so the file ends after row 1. Row 3 is still checked, as this table
  // asks for checks past the end, and its TimeOut of 100 must be reported before any question
  // about lost rows.
  setCell(frames, "CobID", 2, QStringLiteral(" "));  // row 2 ends the file's rows
  setRow(frames, 3, {{"Enable", "Y"}, {"CobID", "9"}, {"TimeOut", "100"}});
  page.Btn_OKClick();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Error row 3!! TimeOut must be between 0 and 99"));

  setCell(frames, "TimeOut", 3, QStringLiteral("1"));
  messages.clear();
  page.Btn_OKClick();  // Yes, without the rows after the end
  EXPECT_EQ(page.modalResult(), platform::ModalResult::Ok);
  EXPECT_EQ(readFileBytes(kitPageFile).count("<Row "), 1);
}

namespace {
// No tab and no group are given: the grid stands on the page itself, and its rows are <row>
// elements directly under the root.
const RuleGrid Single{.name = "sga",
                      .tab = nullptr,
                      .tabCaption = 0,
                      .key = "Key",
                      .rows = 4,
                      .enable = RuleEnable::NoEnable,
                      .columns = {
                          {6315, Numbering, 40},
                          {6316, Plain, 80, "Key", 6326},
                      }};

const RulePageSetup SingleSetup{
    .clientSize = {500, 250},
    .pageControl = nullptr,
    .caption = 6300,
    .description = 6303,
    .buttons = {{{6340, 6350}, {6341, 6351}, {6342, 6352}, {6343, 6353}, {0, 6354}, {6345, 6355}}},
    .deleteQuestion = 6304,
    .errorPrefix = 6305,
    .file = &Single_File,
    .grids = {&Single},
};

class SinglePage : public RulePage {
 public:
  SinglePage() : RulePage(SingleSetup, nullptr), sga(grid(Single)) {}
  const SheetGrid sga;

 protected:
  bool checkRules() override { return true; }
};
}  // namespace

TEST_F(RulePageTest, APageOfOneGridHasNoTabsAndItsRowButtonsWorkOnThatGrid) {
  SinglePage single;
  single.FormShow();
  EXPECT_EQ(single.pageControl, nullptr);
  EXPECT_TRUE(single.findChildren<QTabWidget*>().isEmpty());
  EXPECT_EQ(single.sga->objectName(), QStringLiteral("sga"));
  // One panel lies between the grid and the page. It begins below the title strip of 41 pixels and
  // leaves as much for the buttons, so of the page's 250 pixels it gets 168.
  EXPECT_EQ(single.sga->parentWidget()->parentWidget(), &single);
  EXPECT_EQ(single.sga->parentWidget()->geometry(), QRect(0, 41, 500, 250 - 2 * 41))
      << "between the title and the buttons";
  EXPECT_EQ(cell(single.sga, "Key", 0), QStringLiteral("Key"));

  setCell(single.sga, "Key", 1, QStringLiteral("a"));
  single.sga->setCurrentCell(1, 1);
  // The insert moves "a" to row 2, and the deletion of the new row 1 brings it back. Without tabs
  // the buttons have just this grid to work on.
  single.Btn_InsRowClick();
  EXPECT_EQ(cell(single.sga, "Key", 2), QStringLiteral("a"));
  EXPECT_TRUE(cell(single.sga, "Key", 1).isEmpty()) << "no Enable to tick";
  messages.answer(MsgAnswer::Yes);
  single.Btn_DelRowClick();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Delete row 1"));
  EXPECT_EQ(cell(single.sga, "Key", 1), QStringLiteral("a"));
  single.Btn_OKClick();
  EXPECT_EQ(fileBytes(), "<Single>\n  <row Key=\"a\"/>\n</Single>\n<!--SW_VERSION = 1.000-->");
}

namespace {
// A grid whose row count is a setting, as a channel count.
const RuleGrid Channels{.name = "sga",
                        .tab = nullptr,
                        .tabCaption = 0,
                        .group = {.element = nullptr, .row = "Row"},
                        .key = nullptr,
                        .end = RuleEnd::EveryRow,
                        .rows = 4,
                        .enable = RuleEnable::NoEnable,
                        .rowsBeyondIgnored = true,
                        .columns = {
                            {6315, Numbering, 40},
                            RuleColumn{6316, Plain, 80, "Value", 6326, orDefault("0")}.cleared("0"),
                        }};

const RulePageSetup ChannelsSetup{
    .clientSize = {500, 250},
    .pageControl = nullptr,
    .caption = 6300,
    .description = 6303,
    .buttons = {{{6340, 6350}, {6341, 6351}, {0, 0, false}, {0, 0, false}, {0, 0, false}, {0, 0, false}}},
    .deleteQuestion = 0,
    .errorPrefix = 6305,
    .file = &Channels_File,
    .grids = {&Channels},
};

class ChannelsPage : public RulePage {
 public:
  ChannelsPage() : RulePage(ChannelsSetup, nullptr), sga(grid(Channels)) {}
  const SheetGrid sga;
  int channels = 3;

 protected:
  // One is added for the header row. The count has to be set here, before the file is loaded,
  // because the loader fills as many rows as the grid then has.
  void prepareShow() override { sga->setRowCount(channels + 1); }
  bool checkRules() override { return true; }
};
}  // namespace

TEST_F(RulePageTest, AGridSizedByASettingLeavesOutFileRowsBeyondItWithoutAWord) {
  ChannelsPage channelsPage;
  writeFile("<Channels><Row Value=\"1\"/><Row/><Row Value=\"3\"/><Row Value=\"4\"/></Channels>");
  // With two channels the file's third and fourth rows find no place. The second row has no Value
  // and takes the default "0". Saving then writes two rows, so the values 3 and 4 are gone, and
  // the later showing with three channels finds "0" in the third.
  channelsPage.channels = 2;
  channelsPage.FormShow();
  EXPECT_TRUE(messages.messages().empty());
  EXPECT_EQ(channelsPage.sga->cell(0, 2), QStringLiteral("2"));
  EXPECT_TRUE(onlyCells(channelsPage.sga, 2, {{"Value", "0"}}));
  channelsPage.Btn_OKClick();
  EXPECT_TRUE(messages.messages().empty()) << "no question before saving without them";
  EXPECT_EQ(fileBytes().toStdString(), "<Channels>\n  <Row Value=\"1\"/>\n  <Row Value=\"0\"/>\n</Channels>");

  channelsPage.channels = 3;
  channelsPage.FormShow();
  EXPECT_EQ(channelsPage.sga->cell(0, 3), QStringLiteral("3"));
  EXPECT_TRUE(onlyCells(channelsPage.sga, 3, {{"Value", "0"}})) << "a channel the file lacks is cleared";
  EXPECT_TRUE(channelsPage.Btn_DelRow->isHidden() && channelsPage.Btn_PasteRow->isHidden());
}

TEST_F(KitPageTest, TheKeyColumnChosenAtAShowingHoldsForThatShowingOnly) {
  KitPage page;
  writeFileBytes(kitPageFile, kitFile);
  // The TimeOut cells hold "5", "x" and, in the cleared third row, "0". None is blank, so no row
  // ends the list and all three are written.
  page.keyAtShow = "TimeOut";  // every cleared row holds "0" there, so every row is a rule
  page.FormShow();
  page.Btn_OKClick();
  EXPECT_EQ(page.modalResult(), platform::ModalResult::Ok) << messages.texts().join(u'|').toStdString();
  EXPECT_EQ(readFileBytes(kitPageFile).count("<Row "), 3);

  // With no key set at this showing, CobID is the key again. The file now has a third row whose
  // CobID is empty; it is loaded, ends the rules, and is left out of the next save.
  page.keyAtShow = nullptr;
  page.FormShow();
  page.Btn_OKClick();
  EXPECT_EQ(readFileBytes(kitPageFile).count("<Row "), 2) << "the third row has no CobID";
}
