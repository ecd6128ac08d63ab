/*
 * Checks how an EDE object list is read and how the import dialog presents it. Decode_EDE_Text
 * turns bytes into text, Read_EDE_Text finds the header and makes TBACnet_Var records from the
 * lines below it, and the dialog shows these in the grid ACG while keeping them in List_EDE_Var.
 * Grid row r belongs to list element r - 1, because row 0 holds the headings. The dialog loads in
 * FormShow, so EDE_File has to be set first.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "ColumnGrid.h"
#include "Controls.h"
#include "MeteringForms.h"
#include "RulePageTesting.h"
#include "TestSupport.h"
#include "UImportEDEFile.h"

namespace {
// An EDE file of the usual layout: six lines before the header on line 7, titles on line 8.
QStringList usualFile(const QStringList& objects) {
  QStringList lines = {
      "PROJECT_NAME;x",          "VERSION_OF_REFERENCEFILE;1",    "TIMESTAMP_OF_LAST_CHANGE;x",
      "AUTHOR_OF_LAST_CHANGE;x", "VERSION_OF_LAYOUT;2",           "# comment",
      "#mandatory;mandatory",    "# keyname;device obj.-instance"};
  return lines + objects;
}

QList<int> instances(const std::vector<TBACnet_Var>& objects) {
  QList<int> result;
  for (const TBACnet_Var& var : objects) result << var.object_instance;
  return result;
}

QByteArray utf16le(const QString& text) {
  // The length 2 covers the little-endian byte order mark. Each UTF-16 unit then goes out low byte
  // first, so U+00FC becomes FC 00.
  QByteArray bytes("\xFF\xFE", 2);
  for (QChar c : text) bytes += char(c.unicode() & 0xFF), bytes += char(c.unicode() >> 8);
  return bytes;
}

QString corpus(const char* name) {
  return corporaPath(QStringLiteral("ede/") + QLatin1String(name));
}
}  // namespace

TEST(EdeLine, SixteenFieldsSplitAtEverySemicolonWithoutQuoting) {
  // The semicolon inside the quotes splits too, so every later value moves one field on: 10
  // becomes the object name and 62 the sixteenth field. That last field takes the rest of the
  // line, which gives 62;T1.128.15 once the closing semicolon is dropped. Blanks around a field
  // are trimmed.
  const TBACnet_Var var = Split_EDE_Line(
      QStringLiteral("  Key \"A;B\" ; 10 ;Name;0;4123;Desc;20;1;2;y;Y;24;18;St;62;T1.128.15;  "));
  EXPECT_EQ(var.keyname(), QStringLiteral("Key \"A"));
  EXPECT_EQ(var.device_obj_instance, -1) << "B\" is the second field";
  EXPECT_EQ(var.object_name(), QStringLiteral("10"));
  EXPECT_EQ(var.vendor_specific_address(), QStringLiteral("62;T1.128.15"));

  const TBACnet_Var full =
      Split_EDE_Line(QStringLiteral("Key;10;Name;0;4123;Desc;20;1;2;y;n;24;18;St;62;T1.128.15;"));
  EXPECT_EQ(full.keyname(), QStringLiteral("Key"));
  EXPECT_EQ(full.device_obj_instance, 10);
  EXPECT_EQ(full.object_type, 0);
  EXPECT_EQ(full.object_instance, 4123);
  EXPECT_EQ(full.description(), QStringLiteral("Desc"));
  EXPECT_EQ(full.present_value_default(), QStringLiteral("20"));
  EXPECT_EQ(full.min_present_value(), QStringLiteral("1"));
  EXPECT_EQ(full.max_present_value(), QStringLiteral("2"));
  EXPECT_TRUE(full.commandable) << "a lower-case y is settable";
  EXPECT_FALSE(full.support_COV);
  EXPECT_EQ(full.hi_limit(), QStringLiteral("24"));
  EXPECT_EQ(full.low_limit(), QStringLiteral("18"));
  EXPECT_EQ(full.stete_text_reference(), QStringLiteral("St"));
  EXPECT_EQ(full.unit_code(), QStringLiteral("62"));
  EXPECT_EQ(full.vendor_specific_address(), QStringLiteral("T1.128.15"));
}

TEST(EdeLine, FiveFieldsWithoutClosingSemicolonPutTheInstanceIntoTheLastField) {
  const TBACnet_Var var = Split_EDE_Line(QStringLiteral("key;10;Name;0;5"));
  EXPECT_EQ(var.object_name(), QStringLiteral("Name"));
  EXPECT_EQ(var.object_type, 0);
  // What follows the last semicolon goes to the address, so the 5 never reaches the instance. -1
  // stands for a number that is absent, just as it does for text that is not a number.
  EXPECT_EQ(var.object_instance, -1);
  EXPECT_TRUE(var.description().isEmpty());
  EXPECT_EQ(var.vendor_specific_address(), QStringLiteral("5"));
}

TEST(EdeFile, AnObjectKeepsItsTextsAfterTheFileTextAndTheListAreGone) {
  // Declared outside the block so that it outlives both the text and the vector. A record that
  // only pointed into either of them would fail the checks after the closing brace.
  TBACnet_Var kept;
  {
    QString text = usualFile({QStringLiteral("key;10;Name;0;5;Desc;;;;N;N;;;;;T1")}).join(u'\n');
    std::vector<TBACnet_Var> objects = Read_EDE_Text(text);
    ASSERT_EQ(objects.size(), 1u);
    kept = objects[0];
    text.fill(u'x');  // the reader's text changes; the objects' does not
  }
  EXPECT_EQ(kept.keyname(), QStringLiteral("key"));
  EXPECT_EQ(kept.object_name(), QStringLiteral("Name"));
  EXPECT_EQ(kept.description(), QStringLiteral("Desc"));
  EXPECT_EQ(kept.vendor_specific_address(), QStringLiteral("T1"));
}

TEST(EdeFile, HeaderLineDecidesWhereTheObjectsStart) {
  const QString a = QStringLiteral("a;1;A;0;1;;;;;N;N;;;;;");
  const QString b = QStringLiteral("b;1;B;0;2;;;;;N;N;;;;;");
  const QString c = QStringLiteral("c;1;C;0;3;;;;;N;N;;;;;");
  // The line after the header is dropped whatever it holds: in the second case object a stands
  // there, so only 2 and 3 come back. With two headers everything up to the second is lost,
  // including object a between them. Blanks before or after the # do not matter, but the case of
  // the word does. Below the header a # has no special meaning, hence instance 9 in the last case.
  const struct {
    const char* what;
    QStringList lines;
    QList<int> expected;
  } cases[] = {
      {"header on line 7: line 8 holds titles", usualFile({a, b}), {1, 2}},
      {"title line that looks like an object is not read",
       usualFile({}).mid(0, 7) + QStringList{a, b, c},
       {2, 3}},
      {"header on line 6 is found by the scan",
       QStringList{"1", "2", "3", "4", "5", " # mandatory;x", "t", a, b},
       {1, 2}},
      {"the last of two headers wins", QStringList{"#mandatory", "t", a, "#  mandatory", "t", b, c}, {2, 3}},
      {"fewer than seven lines go to the scan", QStringList{"#mandatory", "t", a}, {1}},
      {"no header: no objects", QStringList{a, b, c}, {}},
      {"wrong case is no header", QStringList{"#Mandatory", "t", a}, {}},
      {"empty lines are skipped, a later # line is parsed",
       usualFile({"", "   ", a, "# x;1;N;2;9;;;;;N;N", b}),
       {1, 9, 2}},
  };
  for (const auto& one : cases)
    EXPECT_EQ(instances(Read_EDE_Text(one.lines.join(u'\n'))), one.expected) << one.what;
}

TEST(EdeFile, KeepsTheTypesTheClientCanUseTickedForReadAndForWriteWhenSettable) {
  QStringList objects;
  // Each type is also used as the instance, so the list of instances names the types that were
  // kept: 6, 8, 17, 20, 47 and -1 drop out. Only type 1 gets a y in the commandable field, and
  // therefore only that object may come back with write set.
  for (int type : {0, 1, 2, 3, 4, 5, 6, 8, 13, 14, 17, 19, 20, 21, 22, 23, 45, 46, 47, 48, -1})
    objects << QStringLiteral("k;1;n;%1;%1;;;;;%2;N").arg(type).arg(type == 1 ? "y" : "N");
  // Instance 7 must not appear in the result: a type that is not a number drops the object, even
  // though it is commandable.
  objects << QStringLiteral("k;1;n;x;7;;;;;Y;N");
  const std::vector<TBACnet_Var> kept = Read_EDE_Text(usualFile(objects).join(u'\n'));
  EXPECT_EQ(instances(kept), QList<int>({0, 1, 2, 3, 4, 5, 13, 14, 19, 21, 22, 23, 45, 46, 48}));
  for (const TBACnet_Var& var : kept) {
    EXPECT_TRUE(var.import && var.read);
    EXPECT_EQ(var.write, var.object_type == 1);
  }
}

TEST(EdeFile, LookupsOfTheKeptTypes) {
  const struct {
    int type;
    const char* objectType;
    const char* dataType;
    int nByte;
  } cases[] = {
      {0, "Analog Input", "Real", 4},
      {3, "Binary Input", "Enumerated", 1},
      {14, "Multi-State Output", "Unsigned Int", 4},
      {22, "Life Safety Zone", "Enumerated", 2},
      {45, "Integer Value", "Signed Int", 4},
      {46, "Large Analog Value", "Double", 8},
      {48, "Positive Integer Value", "Unsigned Int", 4},
  };
  // The byte size belongs to the object type and cannot be derived from the data type: both types
  // 3 and 22 are Enumerated, with 1 and 2 bytes.
  for (const auto& c : cases) {
    const EDE_Object_Kind* kind = EDE_Kind(c.type);
    ASSERT_NE(kind, nullptr) << c.type;
    EXPECT_STREQ(kind->objectType, c.objectType);
    EXPECT_STREQ(kind->dataType, c.dataType);
    EXPECT_EQ(kind->nByte, c.nByte);
  }
  // A type that the reader drops has no entry, so callers must test the pointer before using it.
  EXPECT_EQ(EDE_Kind(8), nullptr);
}

TEST(EdeFile, TextEncodingsAndLineEnds) {
  // All four inputs hold the same object. Without a mark, only the bytes tell the encodings apart:
  // a lone FC cannot occur in valid UTF-8, so the third input has to be read as Windows-1252. It
  // also shows that a CR alone ends a line.
  const struct {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"UTF-8 without mark, LF", "#mandatory\nt\nk;1;Raum K\xC3\xBChl;0;1;\n"},
      {"UTF-8 with mark, CR LF", "\xEF\xBB\xBF#mandatory\r\nt\r\nk;1;Raum K\xC3\xBChl;0;1;\r\n"},
      {"Windows-1252, CR", "#mandatory\rt\rk;1;Raum K\xFChl;0;1;\r"},
      {"UTF-16 LE with mark", utf16le(QStringLiteral("#mandatory\nt\nk;1;Raum K\u00FChl;0;1;\n"))},
  };
  for (const auto& c : cases) {
    const std::vector<TBACnet_Var> objects = Read_EDE_Text(Decode_EDE_Text(c.bytes));
    ASSERT_EQ(objects.size(), 1u) << c.what;
    EXPECT_EQ(objects[0].object_name(), QStringLiteral("Raum K\u00FChl")) << c.what;
  }
}

TEST(EdeFile, PublicExampleKeepsSixOfEightObjectsOneCommandable) {
  SKIP_WITHOUT_CORPORA();
  for (const char* name : {"EDE_2_2_example_EDE.csv", "example.csv"}) {
    const QByteArray bytes = readFileBytes(corpus(name));
    ASSERT_FALSE(bytes.isEmpty()) << name;
    const std::vector<TBACnet_Var> objects = Read_EDE_Text(Decode_EDE_Text(bytes));
    QList<int> types;
    for (const TBACnet_Var& var : objects) types << var.object_type;
    EXPECT_EQ(types, QList<int>({0, 1, 2, 3, 14, 0})) << name;
    // The size is asserted before the element access below, because an index past the end of the
    // vector would be undefined behaviour.
    ASSERT_EQ(objects.size(), 6u);
    EXPECT_EQ(objects[1].object_name(), QStringLiteral("Damper"));
    EXPECT_EQ(objects[1].object_instance, 1234);
    EXPECT_EQ(objects[1].description(), QStringLiteral("Damper in Duct 2"));
    EXPECT_EQ(objects[1].unit_code(), QStringLiteral("98"));
    EXPECT_EQ(objects[1].vendor_specific_address(), QStringLiteral("D12.111.2345"));
    int commandable = 0;
    // A bool adds 0 or 1, so the sum counts the commandable objects.
    for (const TBACnet_Var& var : objects) commandable += var.commandable;
    EXPECT_EQ(commandable, 1);
    EXPECT_TRUE(objects[1].write);
  }
}

TEST(EdeFile, StationExportWithHashPrefixesFewerColumnsAndUmlautsLosesNoObject) {
  const QByteArray bytes =
      "# PROJECT_NAME;Station\n# VERSION_OF_REFERENCEFILE;3\n# TIMESTAMP_OF_LAST_CHANGE;x\n"
      "# AUTHOR_OF_LAST_CHANGE;x\n# VERSION_OF_LAYOUT;2\n"
      "# mandatory;mandatory;mandatory;mandatory;mandatory;optional\n"
      "# keyname;device obj.-instance;object-name;object-type;object-instance;description\n"
      "St_Au\xC3\x9F"
      "entemperatur;100;Au\xC3\x9F"
      "entemperatur;0;1;Temp. \xC3\xBC"
      "ber Dach\n"
      "St_Pumpe;100;Pumpe;4;2;\n"
      "St_Z\xC3\xA4hler;100;Z\xC3\xA4hler;23;3\n";
  const std::vector<TBACnet_Var> objects = Read_EDE_Text(Decode_EDE_Text(bytes));
  ASSERT_EQ(objects.size(), 3u);
  EXPECT_EQ(objects[0].object_name(), QStringLiteral("Au\u00DFentemperatur"));
  EXPECT_EQ(objects[0].vendor_specific_address(), QStringLiteral("Temp. \u00FCber Dach"))
      << "six fields: the description is what remains";
  // The closing semicolon ends the fifth field, so 2 is read as the instance. The line for the
  // third object lacks it.
  EXPECT_EQ(objects[1].object_instance, 2);
  EXPECT_EQ(objects[2].object_type, 23);
  EXPECT_EQ(objects[2].object_instance, -1) << "no closing \";\": the instance is the last field";
}

namespace {
// Members are built from top to bottom and destroyed in reverse, so the texts, the folder and the
// message recorder exist before the dialog and outlive it. The dialog should stay last.
struct ImportDialog : ::testing::Test {
  DefaultTextTable texts{kMeteringForms};
  TempBaseDir dir;
  MessageRecorder messages;
  TFImportEDEFile dialog;

  void show(const QByteArray& bytes) {
    dialog.EDE_File = dir.file(QStringLiteral("list.csv"));
    writeFileBytes(dialog.EDE_File, bytes);
    dialog.FormShow();
  }
  void showExample() {
    dialog.EDE_File = corpus("EDE_2_2_example_EDE.csv");
    dialog.FormShow();
  }
};
}  // namespace

TEST_F(ImportDialog, ListsTheObjectsWithTheirTicks) {
  SKIP_WITHOUT_CORPORA();
  showExample();
  // Seven rows are the headings plus six objects. The cell calls take the column first, then the
  // row; columns 1 to 3 are the import, read and write ticks.
  ASSERT_EQ(dialog.ACG->rowCount(), 7);
  EXPECT_EQ(dialog.ACG->cell(0, 0), QStringLiteral("N"));
  EXPECT_EQ(dialog.ACG->cell(8, 0), QStringLiteral("Commandable"));
  QStringList row2;
  for (int c = 0; c < 9; ++c) row2 << dialog.ACG->cell(c, 2);
  EXPECT_EQ(row2, QStringList({"2", "Y", "Y", "Y", "Damper", "1", "1234", "Damper in Duct 2", "Y"}));
  EXPECT_EQ(dialog.ACG->cell(3, 1), QStringLiteral("N"));
  EXPECT_TRUE(dialog.ACG->isCellReadOnly(8, 1));
}

TEST_F(ImportDialog, NoHeaderGivesOneEmptyRow) {
  show("a;b;c\n");
  EXPECT_TRUE(dialog.List_EDE_Var.empty());
  // The grid keeps one blank row below the headings even when the list is empty, so a row 1 in the
  // grid does not prove that List_EDE_Var has an element 0.
  EXPECT_EQ(dialog.ACG->rowCount(), 2);
  EXPECT_TRUE(dialog.ACG->cell(4, 1).isEmpty());
}

TEST_F(ImportDialog, WriteOnAnObjectOnlyReadIsRefused) {
  SKIP_WITHOUT_CORPORA();
  showExample();
  ASSERT_EQ(dialog.List_EDE_Var.size(), 6u);
  dialog.ACG->setCell(3, 1, QStringLiteral("Y"));  // as the box does before it reports the click
  // The arguments are column, row and new state. Column 3 is the write tick and row 1 an object
  // that is not commandable, so the handler has to put the cell back to N as well as leave the
  // record alone.
  dialog.ACGCheckBoxClick(3, 1, true);
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Error line 1!! The Variable is only in read"));
  EXPECT_EQ(dialog.ACG->cell(3, 1), QStringLiteral("N"));
  EXPECT_FALSE(dialog.List_EDE_Var[0].write);

  messages.clear();
  // Clearing a tick is accepted without a message. The column chooses the flag and the row the
  // record: column 2 in row 3 clears read in element 2.
  dialog.ACGCheckBoxClick(3, 2, false);
  dialog.ACGCheckBoxClick(2, 3, false);
  dialog.ACGCheckBoxClick(1, 4, false);
  EXPECT_TRUE(messages.messages().empty());
  EXPECT_FALSE(dialog.List_EDE_Var[1].write);
  EXPECT_FALSE(dialog.List_EDE_Var[2].read);
  EXPECT_FALSE(dialog.List_EDE_Var[3].import);
}

TEST_F(ImportDialog, SelectAndUnselectAllSetEveryImportTick) {
  SKIP_WITHOUT_CORPORA();
  showExample();
  // The ticks exist twice, as cell text and as flags in the list, so both have to be checked after
  // each button.
  dialog.Btn_Unselect_AllClick();
  for (int r = 1; r <= 6; ++r) EXPECT_EQ(dialog.ACG->cell(1, r), QStringLiteral("N"));
  for (const TBACnet_Var& var : dialog.List_EDE_Var) EXPECT_FALSE(var.import);
  dialog.Btn_Select_AllClick();
  for (int r = 1; r <= 6; ++r) EXPECT_EQ(dialog.ACG->cell(1, r), QStringLiteral("Y"));
  for (const TBACnet_Var& var : dialog.List_EDE_Var) EXPECT_TRUE(var.import);
}

TEST_F(ImportDialog, OkChecksTheAddressForTheNetworkKind) {
  SKIP_WITHOUT_CORPORA();
  // Kind 0 wants an IP address with four parts, kind 1 a number from 0 to 254, and kind 2 takes
  // any text. A null error marks an address that must be accepted.
  const struct {
    int kind;
    const char* address;
    const char* error;
  } cases[] = {
      {0, "192.168.0.15", nullptr},
      {0, "192.168.0", "Error!! IP Address is not correct"},
      {0, "", "Error!! IP Address is not correct"},
      {1, "0", nullptr},
      {1, "254", nullptr},
      {1, "255", "Error!! Slave ID must be between 0 and 254"},
      {1, "", "Error!! Slave ID must be between 0 and 254"},
      {2, "anything", nullptr},
  };
  showExample();
  for (const auto& c : cases) {
    messages.clear();
    // Each case begins with a new showing, since a refused address must end with None even when
    // the case before it ended with Ok.
    dialog.FormShow();
    dialog.App_BACnet_Type = c.kind;
    dialog.E_ID_IP->setText(QString::fromLatin1(c.address));
    dialog.Btn_OKClick();
    if (c.error) {
      EXPECT_EQ(messages.onlyText(), QString::fromLatin1(c.error)) << c.address;
      EXPECT_EQ(dialog.modalResult(), platform::ModalResult::None);
    } else {
      EXPECT_TRUE(messages.messages().empty()) << c.address;
      EXPECT_EQ(dialog.modalResult(), platform::ModalResult::Ok);
    }
  }
}

TEST_F(ImportDialog, AFolderIsReportedAndAMissingFileListsNothing) {
  SKIP_WITHOUT_CORPORA();
  showExample();
  // The list is full from the example at this point, so finding it empty afterwards proves that a
  // failed load also discards the former objects. A path that exists but is no file gives a
  // message, whereas a missing file is passed over silently.
  dialog.EDE_File = dir.path();
  EXPECT_FALSE(dialog.Load_EDE_File());
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Error!!! Cannot read the file ") +
                                     QDir::toNativeSeparators(dir.path()) +
                                     QStringLiteral("\nNot a regular file"));
  EXPECT_TRUE(dialog.List_EDE_Var.empty());
  messages.clear();
  dialog.EDE_File = dir.file(QStringLiteral("missing.csv"));
  dialog.FormShow();
  EXPECT_TRUE(dialog.List_EDE_Var.empty());
  EXPECT_TRUE(messages.messages().empty());
}
