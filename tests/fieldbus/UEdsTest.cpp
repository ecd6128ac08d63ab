/*
 * Tests the generator that turns the PDO and SDO server page files of a project into a CANopen EDS
 * file. Most tests write the two page files, run Write_EDS_File and compare the result with a
 * stored file or look for parts of it; others call the loading, sorting, searching and time
 * functions directly. The paths of the page files are globals, and the clock is held still because
 * the output is compared with stored files. When a row does not fit the layout, the generator
 * returns an error and leaves the target as it was.
 */
#include "FieldbusForms.h"
#include "PDO_File.h"
#include "SDO_File.h"
#include "UEds.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "Clock.h"
#include "GeneratorTesting.h"
#include "UComon.h"

namespace {

// The groups are put in as raw XML without line breaks, so a test controls each attribute,
// including missing and malformed ones.
QByteArray pageFile(const char* root, const QByteArray& groups) {
  return '<' + QByteArray(root) + '>' + groups + "</" + root + "><!--SW_VERSION = 1.000-->";
}

// An open project whose two page files the generator reads, on a fixed local clock.
class EdsProject : public testing::Test {
 protected:
  // The members are built before this body runs, so the project folder and the clock can be used
  // here. A test that needs another time sets it again before generating.
  EdsProject() {
    File_PDO_CANopen = project.file(QStringLiteral("PDO_CANopen.xml"));
    File_SDO_Server_CANopen = project.file(QStringLiteral("SDO_Server_CANopen.xml"));
    clock.setLocalNow({QDate(2025, 3, 7), QTime(9, 5)});
  }
  // Clearing the two globals keeps a later test from reading page files of this project.
  ~EdsProject() override {
    File_PDO_CANopen.clear();
    File_SDO_Server_CANopen.clear();
  }
  // Each call replaces the whole page file, so a test passes all the groups it wants at once.
  void pdos(const QByteArray& groups) const {
    writeFileBytes(File_PDO_CANopen, pageFile("PDO_CANopen", groups));
  }
  void objects(const QByteArray& groups) const {
    writeFileBytes(File_SDO_Server_CANopen, pageFile("SDO_Server_CANopen", groups));
  }
  // Generates into the project folder. The independent checker runs these tests with
  // VELTANOR_EDS_KEEP naming a folder, where every file made is also kept for it to read.
  QByteArray generate(const QString& name) const {
    const QString path = project.file(name);
    const platform::Error error = Write_EDS_File(path);
    // EXPECT is needed here because the ASSERT macros of GoogleTest cannot be used in a function
    // that returns a value. After a failure the bytes are still read and returned.
    EXPECT_FALSE(error) << error.message().toStdString();
    const QByteArray bytes = readFileBytes(path);
    if (const QString kept = qEnvironmentVariable("VELTANOR_EDS_KEEP"); !kept.isEmpty())
      writeFileBytes(kept + u'/' + name, bytes);
    return bytes;
  }

  TempProject project{kFieldbusForms};
  platform::ScopedManualClock clock;
};

TEST_F(EdsProject, AnEmptyProjectGivesTheFixedObjectsOnly) {
  // Neither page file is written in this test: the generator treats a missing file as one without
  // rows.
  const QByteArray expected = readFileBytes(testDataPath(QStringLiteral("EDS_empty_project.eds")));
  // This checks the stored file itself. If its CRLF line ends had been converted when it was
  // copied, the test would stop here rather than at a comparison that is hard to read.
  ASSERT_EQ(expected.count("\r\n"), 250);
  EXPECT_EQ(generate(QStringLiteral("empty.eds")), expected);
}

// Two receive PDOs and one transmit PDO with a negative COB-ID; read rows of 0x3000 (sub-indexes
// 3 then 1), 0x2000 (sub-index 0) and 0x2001 (sub-index 26); write rows joining 0x3000 and
// merging with a read row of 0x2000.
TEST_F(EdsProject, PdosAndObjectsAsTheHandWrittenFile) {
  // The numbers come in several spellings that must all be read: hexadecimal with 0x or $, and
  // decimal with a leading blank.
  pdos(
      "<Receive_PDO><row COB-ID=\"0x181\" Dimension=\"2\"/><row COB-ID=\" 2047\" "
      "Dimension=\"$1\"/></Receive_PDO>"
      "<Transmit_PDO><row COB-ID=\"-2\" Dimension=\"1\"/></Transmit_PDO>");
  // The row with 8192 and the write row with $2000 name the same object, 0x2000, and both give
  // sub-index 5 two bytes. Equal sizes let them merge; different sizes would be refused.
  objects(
      "<SDO_Read>"
      "<row Index=\"0x3000\" SubIndex=\"3\" NByte=\"2\"/>"
      "<row Index=\"0x2000\" SubIndex=\"0\" NByte=\"1\"/>"
      "<row Index=\"0x3000\" SubIndex=\"1\" NByte=\"4\"/>"
      "<row Index=\"0x2001\" SubIndex=\"26\" NByte=\"1\"/>"
      "<row Index=\"8192\" SubIndex=\"5\" NByte=\"2\"/>"
      "</SDO_Read><SDO_Write>"
      "<row Index=\"$2000\" SubIndex=\"5\" NByte=\"2\"/>"
      "<row Index=\"0x3000\" SubIndex=\"2\" NByte=\"1\"/>"
      "</SDO_Write>");
  // The half hour after noon on the last day of the year tests the 12-hour clock and the order of
  // month and day inside a whole file.
  clock.setLocalNow({QDate(2026, 12, 31), QTime(12, 30)});
  EXPECT_EQ(generate(QStringLiteral("plant.eds")),
            readFileBytes(testDataPath(QStringLiteral("EDS_pdos_and_objects.eds"))));
}

TEST_F(EdsProject, ThirtyPdosOfEachKindAndFiveHundredObjectsOfEachKind) {
  QByteArray receive, transmit, read, write;
  // Both kinds are filled to the limit. The transmit rows leave out Dimension so that the default
  // is used.
  for (int n = 0; n < kMaxPdos; ++n) {
    receive += "<row COB-ID=\"" + QByteArray::number(0x200 + n) + "\" Dimension=\"8\"/>";
    transmit += "<row COB-ID=\"" + QByteArray::number(0x180 + n) + "\"/>";
  }
  // The read rows spread over five indexes, 0x2000 to 0x2004, with sub-indexes 1 to 100. The write
  // rows count down from the top of the range, 0x5FFF to 0x5FFD, with sub-indexes 0 to 199, and
  // the last of these gets only 100. One byte for each write row keeps sub-index 0 valid.
  for (int n = 0; n < 500; ++n) {
    read += "<row Index=\"" + QByteArray::number(0x2000 + n / 100) + "\" SubIndex=\"" +
            QByteArray::number(n % 100 + 1) + "\" NByte=\"4\"/>";
    write += "<row Index=\"" + QByteArray::number(0x5FFF - n / 200) + "\" SubIndex=\"" +
             QByteArray::number(n % 200) + "\" NByte=\"1\"/>";
  }
  pdos("<Receive_PDO>" + receive + "</Receive_PDO><Transmit_PDO>" + transmit + "</Transmit_PDO>");
  objects("<SDO_Read>" + read + "</SDO_Read><SDO_Write>" + write + "</SDO_Write>");
  const QByteArray eds = generate(QStringLiteral("full.eds"));
  EXPECT_TRUE(eds.contains("\r\nNrOfRXPDO=30\r\nNrOfTXPDO=30\r\n"));
  // The 500 read and 500 write rows make five and three different indexes, hence eight
  // manufacturer objects.
  EXPECT_TRUE(eds.contains("\r\n188=0x706D\r\n\r\n[ManufacturerObjects]\r\nSupportedObjects=8\r\n"));
  EXPECT_TRUE(eds.contains("\r\n[706Dsub8]\r\nParameterName=cv8\r\n")) << "a missing Dimension is 8";
  EXPECT_TRUE(eds.contains("\r\n[7000sub1]\r\nParameterName=b1\r\n"));
}

TEST(EdsTime, TwelveHourClockFrom01To12) {
  // The hours at the edges are the ones to watch: 0 is written as 12AM, 12 stays 12 but becomes
  // PM, and 13 becomes 01PM. Hours below ten keep their leading zero.
  const std::pair<QTime, const char*> cases[] = {
      {QTime(0, 0), "12:00AM"},   {QTime(0, 15), "12:15AM"},  {QTime(9, 5), "09:05AM"},
      {QTime(11, 59), "11:59AM"}, {QTime(12, 0), "12:00PM"},  {QTime(12, 30), "12:30PM"},
      {QTime(13, 0), "01:00PM"},  {QTime(18, 45), "06:45PM"}, {QTime(23, 59), "11:59PM"},
  };
  for (const auto& [time, text] : cases) EXPECT_EQ(edsTime(time), QLatin1StringView(text)) << text;
  EXPECT_EQ(edsDate(QDate(2025, 3, 7)), QStringLiteral("03-07-2025"));
  EXPECT_EQ(edsDate(QDate(2026, 12, 31)), QStringLiteral("12-31-2026"));
}

TEST_F(EdsProject, DefaultsForPdoAttributesAndMissingGroupsAreEmpty) {
  // The first row has no attributes and gets COB-ID 0 and Dimension 8; the text x also gives
  // COB-ID 0. The value $FFFFFFFF fills all 32 bits, so it is held as -1.
  pdos(
      "<Receive_PDO><row/><row COB-ID=\"x\" Dimension=\"8 \"/><row COB-ID=\"$FFFFFFFF\" Dimension=\"1\"/>"
      "</Receive_PDO>");
  objects("<SDO_Write><row Index=\"0x2000\" SubIndex=\"1\" NByte=\"4\"/></SDO_Write>");
  TEds_Tables tables;
  EXPECT_FALSE(Load_PDO_Table(tables));
  ASSERT_EQ(tables.Num_Rx_PDO, 3);
  EXPECT_EQ(tables.Num_Tx_PDO, 0);
  EXPECT_EQ(tables.Rx_PDO_Table[0].COB_ID, 0);
  EXPECT_EQ(tables.Rx_PDO_Table[0].Dimension, 8);
  EXPECT_EQ(tables.Rx_PDO_Table[1].COB_ID, 0);
  EXPECT_EQ(tables.Rx_PDO_Table[1].Dimension, 8);
  EXPECT_EQ(tables.Rx_PDO_Table[2].COB_ID, -1);
  EXPECT_FALSE(Load_SDO_Server_Table(tables));
  ASSERT_EQ(tables.SDO_Index_Table.size(), 1u);
  // The object comes from the write group, so it is not read-only.
  EXPECT_FALSE(tables.SDO_Index_Table[0].Sub_Indexs[0].Readonly);
  // The third receive PDO has index 0x1400 + 2 = 0x1402. Its stored -1 must be written as the full
  // 32-bit pattern again, not as a negative number.
  EXPECT_TRUE(generate(QStringLiteral("defaults.eds"))
                  .contains("[1402sub1]\r\nParameterName=COB-ID\r\n"
                            "ObjectType=0x07\r\nDataType=0x0007\r\n"
                            "AccessType=rw\r\nDefaultValue=0xFFFFFFFF\r\n"));
}

TEST(EdsSort, SubIndexesAscendingEqualOnesInTheirOrder) {
  // Sub-index 5 appears twice with the quantities 1 and 4, which tells the two apart after
  // sorting: the first must stay first.
  std::vector<SDO_Index> table{
      {0x3000, {{5, 1, true, {}}, {1, 2, true, {}}, {5, 4, false, {}}, {0, 1, false, {}}}},
      {0x2000, {{2, 1, true, {}}}}};
  Sort_SDO_Sub_Indexs(table);
  const std::vector<std::pair<int, int>> order{{0, 1}, {1, 2}, {5, 1}, {5, 4}};
  for (std::size_t k = 0; k < order.size(); ++k) {
    EXPECT_EQ(table[0].Sub_Indexs[k].Sub, order[k].first);
    EXPECT_EQ(table[0].Sub_Indexs[k].Quantity, order[k].second);
  }
  // Sorting touches only the sub-indexes, so 0x2000 is still second in the table, behind 0x3000.
  // The search returns a position counted from 0, or -1 for an index that is not there.
  EXPECT_EQ(Find_SDO_Index(table, 0x2000), 1);
  EXPECT_EQ(Find_SDO_Index(table, 0x2001), -1);
}

// What the layout of the file cannot hold stops the generation with a message naming the file,
// the group and the row; an EDS already there stays as it was.
TEST_F(EdsProject, RowsTheLayoutCannotHoldAreRefusedAndNothingIsWritten) {
  // One row more than the 30 allowed, each valid by itself, so only the number of rows can be
  // refused.
  QByteArray thirtyOne;
  for (int n = 0; n < 31; ++n) thirtyOne += "<row COB-ID=\"1\" Dimension=\"1\"/>";
  // The messages show paths with the separators of the platform, so the expected texts need the
  // same conversion.
  const QString pdoFile = QDir::toNativeSeparators(File_PDO_CANopen);
  const QString sdoFile = QDir::toNativeSeparators(File_SDO_Server_CANopen);
  const QString cannot = QStringLiteral("Error!!! The EDS file cannot describe the file ");
  struct Case {
    QByteArray pdos;
    QByteArray objects;
    QString message;
  };
  // Each case leaves one file without rows, so the error can only come from the other. Rows are
  // counted from 1 within their group. In the last case the read and write groups give the same
  // sub-index two and four bytes; the row read later, in SDO_Write, is the one named.
  const Case cases[] = {
      {"<Transmit_PDO>" + thirtyOne + "</Transmit_PDO>", "",
       cannot + pdoFile + "\nTransmit_PDO, row 31: an EDS file holds at most 30 PDOs of a kind"},
      {"<Receive_PDO><row Dimension=\"1\"/><row Dimension=\"9\"/></Receive_PDO>", "",
       cannot + pdoFile + "\nReceive_PDO, row 2: Dimension must be between 1 and 8"},
      {"<Receive_PDO><row Dimension=\"0\"/></Receive_PDO>", "",
       cannot + pdoFile + "\nReceive_PDO, row 1: Dimension must be between 1 and 8"},
      {"", "<SDO_Read><row Index=\"0x1FFF\" SubIndex=\"1\" NByte=\"1\"/></SDO_Read>",
       cannot + sdoFile + "\nSDO_Read, row 1: Index must be between 0x2000 and 0x5FFF"},
      {"",
       "<SDO_Write><row Index=\"0x2000\" SubIndex=\"1\" NByte=\"1\"/><row Index=\"0x6000\" SubIndex=\"1\" "
       "NByte=\"1\"/></SDO_Write>",
       cannot + sdoFile + "\nSDO_Write, row 2: Index must be between 0x2000 and 0x5FFF"},
      {"", "<SDO_Read><row Index=\"0x2000\" SubIndex=\"255\" NByte=\"1\"/></SDO_Read>",
       cannot + sdoFile + "\nSDO_Read, row 1: SubIndex must be between 0x00 and 0xFE"},
      {"", "<SDO_Read><row Index=\"0x2000\" SubIndex=\"-1\" NByte=\"1\"/></SDO_Read>",
       cannot + sdoFile + "\nSDO_Read, row 1: SubIndex must be between 0x00 and 0xFE"},
      {"", "<SDO_Read><row Index=\"0x2000\" SubIndex=\"0\" NByte=\"2\"/></SDO_Read>",
       cannot + sdoFile + "\nSDO_Read, row 1: SubIndex 0 holds one byte: N Byte must be 1"},
      {"", "<SDO_Read><row Index=\"0x2000\" SubIndex=\"0\" NByte=\"4\"/></SDO_Read>",
       cannot + sdoFile + "\nSDO_Read, row 1: SubIndex 0 holds one byte: N Byte must be 1"},
      {"", "<SDO_Read><row Index=\"0x2000\" NByte=\"1\"/></SDO_Read>",
       cannot + sdoFile + "\nSDO_Read, row 1: SubIndex must be a whole number"},
      {"", "<SDO_Read><row Index=\"0x2000\" SubIndex=\"1\" NByte=\"one\"/></SDO_Read>",
       cannot + sdoFile + "\nSDO_Read, row 1: NByte must be a whole number"},
      {"",
       "<SDO_Read><row Index=\"0x2000\" SubIndex=\"3\" NByte=\"2\"/></SDO_Read>"
       "<SDO_Write><row Index=\"0x2000\" SubIndex=\"3\" NByte=\"4\"/></SDO_Write>",
       cannot + sdoFile +
           "\nSDO_Write, row 1: index 0x2000 sub-index 0x03 is given N Byte 2 in an earlier row and 4 here"},
  };
  const QString target = project.file(QStringLiteral("plant.eds"));
  for (const Case& c : cases) {
    pdos(c.pdos);
    objects(c.objects);
    // The old content is written again for each case, so a case that overwrote the target fails by
    // itself and does not spoil the next.
    writeFileBytes(target, "old");
    EXPECT_EQ(Write_EDS_File(target).message(), c.message);
    EXPECT_EQ(readFileBytes(target), QByteArray("old"));
  }
}

TEST_F(EdsProject, AFileThatIsNotXmlOrAPathThatCannotBeWrittenIsAnError) {
  // The elements are never closed, so reading fails before there is anything to write, and no
  // target file may appear.
  writeFileBytes(File_SDO_Server_CANopen, "<SDO_Server_CANopen><SDO_Read>");
  const QString target = project.file(QStringLiteral("plant.eds"));
  const platform::Error unreadable = Write_EDS_File(target);
  EXPECT_TRUE(unreadable.message().startsWith(QStringLiteral("Error!!! Cannot read the file ") +
                                              QDir::toNativeSeparators(File_SDO_Server_CANopen) + u'\n'))
      << unreadable.message().toStdString();
  EXPECT_FALSE(QFileInfo::exists(target));

  // With the broken file gone, reading succeeds again, so the error below can only come from the
  // target path, whose folder does not exist.
  QFile::remove(File_SDO_Server_CANopen);
  const QString intoNowhere = project.file(QStringLiteral("no folder/plant.eds"));
  EXPECT_TRUE(
      Write_EDS_File(intoNowhere).message().startsWith(QStringLiteral("Error!!! Cannot write the file ")));
  EXPECT_FALSE(QFileInfo::exists(intoNowhere));
}

}  // namespace
