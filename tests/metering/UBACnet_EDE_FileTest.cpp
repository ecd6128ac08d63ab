/*
 * Checks the export of BACnet objects to a semicolon separated EDE file, byte for byte, and that
 * the import can read it back. The fixture writes a settings file and an object file into a
 * temporary directory, sets the global names the export relies on, and freezes the clock so that
 * the timestamp is predictable. Tests write their inputs first, then run the export and compare
 * either the whole file or the lines after the header.
 */
#include <gtest/gtest.h>

#include "BACnet_Slave_File.h"
#include "Clock.h"
#include "TestSupport.h"
#include "UBACnet_EDE_File.h"
#include "UComon.h"
#include "UImportEDEFile.h"

namespace {
struct EdeExport : ::testing::Test {
  TempBaseDir dir;
  platform::ScopedManualClock clock;
  QString target;

  // The hour, minute, second and day are single digits so that the expected "09:05:07 03/11/2024"
  // also proves zero padding and the day before the month.
  void SetUp() override {
    File_ParGen = dir.file(QStringLiteral("ParGen.xml"));
    File_BACnet_Slave_SetAccess = dir.file(QStringLiteral("BACnet_Slave_SetAccess.xml"));
    target = dir.file(QStringLiteral("objects.csv"));
    Project_Name = QStringLiteral("Plant");
    clock.setLocalNow(QDateTime(QDate(2024, 11, 3), QTime(9, 5, 7)));
  }
  // These names are globals, and one test changes Project_Name, so they are cleared to keep tests
  // independent.
  void TearDown() override {
    File_ParGen.clear();
    File_BACnet_Slave_SetAccess.clear();
    Project_Name.clear();
  }

  void writeParGen(const QByteArray& settings) {
    writeFileBytes(File_ParGen, "<Par_Gen>" + settings + "</Par_Gen><!--SW_VERSION = 1.008-->");
  }
  // Rows as (Data_Type, Eng_Unit, Mnemonic).
  void writeObjects(const QList<QStringList>& read, const QList<QStringList>& write) {
    // Each row needs three entries, as r[0] to r[2] are read unchecked. Texts go into the XML
    // unescaped, which lets a test pass character references such as &#13; through to the parser.
    auto group = [](const char* name, const QList<QStringList>& rows) {
      QString xml = QStringLiteral("<%1>").arg(QLatin1String(name));
      for (const QStringList& r : rows)
        xml += QStringLiteral(
                   "<row Data_Type=\"%1\" Eng_Unit=\"%2\" Position=\"0\" Bit=\"\" Length=\"4\" Swap=\"N\" "
                   "Mnemonic=\"%3\"/>")
                   .arg(r[0], r[1], r[2]);
      return xml + QStringLiteral("</%1>").arg(QLatin1String(name));
    };
    writeFileBytes(
        File_BACnet_Slave_SetAccess,
        (QStringLiteral("<BACnet_to_Modbus>") + group("BACnet_in_Read", read) +
         group("BACnet_in_Write", write) + QStringLiteral("</BACnet_to_Modbus><!--SW_VERSION = 1.000-->"))
            .toUtf8());
  }
  // Uses EXPECT because a fatal ASSERT cannot be used in a function that returns a value. The file
  // is read as raw bytes, so encoding and line ends can be compared.
  QByteArray exported() {
    const platform::Error error = Create_EDE_File(target);
    EXPECT_FALSE(error) << error.message().toStdString();
    return readFileBytes(target);
  }
  // Skips the seven header lines. Splitting at the line feed leaves "\r" on each line and an empty
  // last entry, so one object gives two entries.
  QList<QByteArray> objectLines() { return exported().split('\n').mid(7, -1); }
};

// Matches the project name and clock time set in SetUp, so a test that changes either cannot
// compare against it.
const QByteArray kHeader =
    "PROJECT_NAME; Veltanor--Plant;;;;;;\r\n"
    "VERSION_OF_REFERENCEFILE;1.0;;;;;;\r\n"
    "TIMESTAMP_OF_LAST_CHANGE;09:05:07 03/11/2024;;;;;;\r\n"
    "AUTHOR_OF_LAST_CHANGE;Veltanor;;;;;;\r\n"
    "VERSION_OF_LAYOUT;2;;;;;;\r\n"
    "# mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;\r\n"
    "# keyname;device obj.-instance;object-name;object-type;object-instance;description;unit-code;\r\n";
}  // namespace

// Mode and Set mode share type 19 across the two groups, so they get instances 0 and 1. The type
// is matched despite the lower case and outer spaces. Only the key name keeps the full mnemonic;
// object name and description are cut to 16 characters, the length of "Room temperature".
TEST_F(EdeExport, ReadObjectsFirstThenWriteObjectsWithInstancesCountedPerType) {
  writeParGen(
      "<BACnet_Type>0</BACnet_Type><BACnet_DEV_IDE>1234</BACnet_DEV_IDE><BACnet_Ser_DEV_IDE>7</"
      "BACnet_Ser_DEV_IDE>");
  writeObjects({{"Analog Input", "62", "Room temperature sensor 1"}, {"Multi State Value", "95", "Mode"}},
               {{"Analog Out", "98", "Valve"}, {" multi state value ", "95", "Set mode"}});
  EXPECT_EQ(exported(),
            kHeader +
                "1234_Room temperature sensor 1_0;1234;Room temperature;0;0;Room temperature;62;\r\n"
                "1234_Mode_0;1234;Mode;19;0;Mode;95;\r\n"
                "1234_Valve_0;1234;Valve;1;0;Valve;98;\r\n"
                "1234_Set mode_1;1234;Set mode;19;1;Set mode;95;\r\n");
}

// "Room temperature sensor 1 of the" is exactly 32 characters. Rewriting the settings between two
// exports shows that no earlier value is kept.
TEST_F(EdeExport, TheThirtyTwoCharacterOptionIsReadAtEveryExport) {
  writeObjects({{"Analog Input", "62", "Room temperature sensor 1 of the second floor"}}, {});
  writeParGen("<BACnet_DEV_IDE>1</BACnet_DEV_IDE><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit>");
  EXPECT_EQ(objectLines().value(0),
            QByteArray("1_Room temperature sensor 1 of the second floor_0;1;"
                       "Room temperature sensor 1 of the;0;0;Room temperature sensor 1 of the;"
                       "62;\r"));
  writeParGen("<BACnet_DEV_IDE>1</BACnet_DEV_IDE><BACnet_Desc_Chars_Limit>0</BACnet_Desc_Chars_Limit>");
  EXPECT_EQ(objectLines().value(0), QByteArray("1_Room temperature sensor 1 of the second floor_0;1;"
                                               "Room temperature;0;0;Room temperature;62;\r"));
}

// Type 1 takes the instance from BACnet_Ser_DEV_IDE, while 0 or an unreadable "x" takes
// BACnet_DEV_IDE. A missing number leaves the field empty instead of 0.
TEST_F(EdeExport, DeviceInstanceByNetworkKind) {
  writeObjects({{"Binary Input", "95", "Door"}}, {});
  const struct {
    QByteArray parGen;
    QByteArray line;
  } cases[] = {
      {"<BACnet_Type>1</BACnet_Type><BACnet_DEV_IDE>10</BACnet_DEV_IDE><BACnet_Ser_DEV_IDE>20</"
       "BACnet_Ser_DEV_IDE>",
       "20_Door_0;20;Door;3;0;Door;95;\r"},
      {"<BACnet_Type>x</BACnet_Type><BACnet_DEV_IDE>10</BACnet_DEV_IDE><BACnet_Ser_DEV_IDE>20</"
       "BACnet_Ser_DEV_IDE>",
       "10_Door_0;10;Door;3;0;Door;95;\r"},
      {"<BACnet_Type>1</BACnet_Type>", "_Door_0;;Door;3;0;Door;95;\r"},
  };
  for (const auto& c : cases) {
    writeParGen(c.parGen);
    EXPECT_EQ(objectLines().value(0), c.line) << c.parGen.constData();
  }
  // A missing settings file is no error either: exported() still expects success, with an empty
  // instance.
  QFile::remove(File_ParGen);
  EXPECT_EQ(objectLines().value(0), QByteArray("_Door_0;;Door;3;0;Door;95;\r"));
}

// A missing object file counts as no objects, unlike a damaged one, which is reported as an error.
TEST_F(EdeExport, WithoutThePageFileOnlyTheHeaderIsWritten) {
  EXPECT_EQ(exported(), kHeader);
}

TEST_F(EdeExport, TextsAreWindows1252AndNeverSplitALine) {
  Project_Name = QStringLiteral("Caf\u00E9;A");
  // The carriage return and line feed are given as references because an XML parser turns literal
  // ones in an attribute into spaces. Each becomes a space in the output, hence the two between a
  // and b, and a semicolon becomes one too. A character outside Windows-1252 comes out as a
  // question mark.
  writeObjects(
      {{"Analog Input", "6;2", "T\u00E9mp;a&#13;&#10;b \u4E2D"}, {"Unknown", "", "x"}, {"", "", "y"}}, {});
  const QByteArray bytes = exported();
  EXPECT_TRUE(bytes.startsWith("PROJECT_NAME; Veltanor--Caf\xE9 A;;;;;;\r\n"));
  const QList<QByteArray> lines = bytes.split('\n').mid(7);
  EXPECT_EQ(lines.value(0), QByteArray("_T\xE9mp a  b ?_0;;T\xE9mp a  b ?;0;0;T\xE9mp a  b ?;6 2;\r"));
  // Unknown and empty types share the counter of type 0 with the Analog Input before them, so they
  // get instances 1 and 2.
  EXPECT_EQ(lines.value(1), QByteArray("_x_1;;x;0;1;x;;\r")) << "a type not in the table counts as 0";
  EXPECT_EQ(lines.value(2), QByteArray("_y_2;;y;0;2;y;;\r"));
  EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
}

// An element with another name and a row directly under the root are both skipped, and neither
// uses up an instance: Room still gets 0.
TEST_F(EdeExport, OnlyTheRowElementsOfTheGroupsAreObjects) {
  writeParGen("<BACnet_DEV_IDE>1</BACnet_DEV_IDE>");
  writeFileBytes(File_BACnet_Slave_SetAccess,
                 "<BACnet_to_Modbus><BACnet_in_Write><row Data_Type=\"Analog Out\" "
                 "Mnemonic=\"Valve\"/></BACnet_in_Write>"
                 "<BACnet_in_Read><Object Data_Type=\"Analog Input\" Mnemonic=\"Other\"/>"
                 "<row Data_Type=\"Analog Input\" Eng_Unit=\"62\" Mnemonic=\"Room\"/></BACnet_in_Read>"
                 "<row Data_Type=\"Analog Input\" Mnemonic=\"Root\"/></BACnet_to_Modbus>");
  EXPECT_EQ(objectLines(),
            QList<QByteArray>({"1_Room_0;1;Room;0;0;Room;62;\r", "1_Valve_0;1;Valve;1;0;Valve;;\r", ""}))
      << "read objects first, whatever the order of the groups";
}

TEST_F(EdeExport, APageFileThatCannotBeReadIsReportedAndNothingIsWritten) {
  // The elements are left unclosed, so parsing fails. The target's old content must survive, which
  // means the input has to be read before the target is opened for writing.
  writeFileBytes(File_BACnet_Slave_SetAccess, "<BACnet_to_Modbus><BACnet_in_Read>");
  writeFileBytes(target, "old");
  const platform::Error error = Create_EDE_File(target);
  // Must be fatal, since the next line dereferences the error.
  ASSERT_TRUE(error);
  EXPECT_TRUE(error->startsWith(QStringLiteral("Error!!! Cannot read the file ")));
  EXPECT_EQ(readFileBytes(target), QByteArray("old"));
}

TEST_F(EdeExport, TheImportReadsTheExportBack) {
  writeParGen("<BACnet_DEV_IDE>1234</BACnet_DEV_IDE>");
  writeObjects({{"Analog Input", "62", "Room temperature sensor 1"},
                {"Access Door", "95", "Door"},
                {"Large Analog Value", "", "Energy"}},
               {{"Analog Out", "98", "Valve"}, {"Multi State Value", "95", "Mode"}});
  // Five objects are exported and four come back, in export order with the read objects first.
  const std::vector<TBACnet_Var> objects = Read_EDE_Text(Decode_EDE_Text(exported()));
  QList<int> types;
  for (const TBACnet_Var& var : objects) {
    types << var.object_type;
    EXPECT_FALSE(var.commandable);
    EXPECT_FALSE(var.write);
  }
  EXPECT_EQ(types, QList<int>({0, 46, 1, 19})) << "the access door is not kept";
  // Stops the test before the indexing below if the count is wrong.
  ASSERT_EQ(objects.size(), 4u);
  // The import takes the shortened object name, not the full mnemonic held in the key name.
  EXPECT_EQ(objects[0].object_name(), QStringLiteral("Room temperature"));
  EXPECT_EQ(objects[0].object_instance, 0);
  EXPECT_EQ(objects[0].description(), QStringLiteral("Room temperature"));
  EXPECT_EQ(objects[0].present_value_default(), QStringLiteral("62")) << "the seventh field is the unit here";
}
