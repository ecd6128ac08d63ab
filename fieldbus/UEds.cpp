/*
 * Turns the project's PDO and SDO server files into the text of a CANopen EDS file.
 * Write_EDS_File() runs the steps: the two loaders check each row and fill one TEds_Tables, the
 * sub-indexes are sorted, edsFileBytes() lays out the sections, and the bytes are written whole. A
 * row that cannot be described ends the run with an error before anything is written. The lists of
 * objects and the object sections are produced separately from the same tables, so a change to the
 * indexes or counts of one must be made in the other.
 */
#include "UEds.h"

#include "PDO_File.h"
#include "SDO_File.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

#include "Clock.h"
#include "CodePage.h"
#include "CrLfLines.h"
#include "Paths.h"
#include "UComon.h"
#include "WholeFile.h"

// The stems of the names of the receive bytes, by PDO: application() adds the byte number, so the
// first PDO with three bytes gives b1, b2 and b3. No stem occurs twice, here or among the transmit
// stems, which keeps the names of all bytes distinct.
const std::array<const char*, kMaxPdos> Rx_Map_Names{
    "b",  "c",  "d",  "e",  "f",  "g",  "h",  "j",  "k",  "i",  "aa", "ab", "ac", "ad", "ae",
    "af", "ag", "ah", "ai", "al", "am", "an", "ao", "ap", "aq", "ar", "as", "at", "au", "av"};
const std::array<const char*, kMaxPdos> Tx_Map_Names{
    "l",  "m",  "n",  "o",  "p",  "q",  "r",  "s",  "t",  "u",  "ca", "cb", "cc", "cd", "ce",
    "cf", "cg", "ch", "ci", "cl", "cm", "cn", "co", "cp", "cq", "cr", "cs", "ct", "cu", "cv"};

namespace {

// --- reading the page files ---------------------------------------------------------------------

// Stops a generation on a row that the file's layout cannot describe.
platform::Error refused(const PageFile& file, const PageGroup& group, int row, const QString& reason) {
  // The row is counted from 1 within its group, not over the whole file, so the group's name goes
  // with it in the message.
  return QStringLiteral("Error!!! The EDS file cannot describe the file ") +
         platform::nativePath(*file.path) + u'\n' + QLatin1StringView(group.element) +
         QStringLiteral(", row ") + QString::number(row) + QStringLiteral(": ") + reason;
}

QString hex(qint64 n, int digits) {
  // Pads but never cuts: 26 with four digits gives 001A, and a number needing more digits keeps
  // them all.
  return QString::number(n, 16).toUpper().rightJustified(digits, u'0');
}

// Adds one row's sub-entry to its index: a second row of the same sub-index is the same object,
// writable when either row writes, as long as both give it the same size.
platform::Error addSubEntry(std::vector<SDO_Index>& table, int index, const SDO_Sub_Type& entry,
                            const std::function<platform::Error(const QString&)>& refuse) {
  const int at = Find_SDO_Index(table, index);
  if (at < 0) {
    // The first row of an index creates it together with its sub-index, so an index in the table
    // is never without entries; manufacturerObject() relies on that.
    table.push_back({quint16(index), {entry}});
    return {};
  }
  std::vector<SDO_Sub_Type>& subs = table[at].Sub_Indexs;
  const auto same =
      std::find_if(subs.begin(), subs.end(), [&](const SDO_Sub_Type& s) { return s.Sub == entry.Sub; });
  if (same == subs.end()) {
    // Appended in file order; Sort_SDO_Sub_Indexs() puts the entries in order later.
    subs.push_back(entry);
    return {};
  }
  if (same->Quantity != entry.Quantity)
    return refuse(QStringLiteral("index 0x%1 sub-index 0x%2 is given N Byte %3 in an earlier row and %4 here")
                      .arg(hex(index, 4), hex(entry.Sub, 2))
                      .arg(same->Quantity)
                      .arg(entry.Quantity));
  // If 0x2000 sub-index 1 stands in both the read and the write group, it ends up writable,
  // whichever row came first.
  same->Readonly = same->Readonly && entry.Readonly;
  return {};
}

// --- the text -------------------------------------------------------------------------------------

// Keys and values, one "key=value" line each.
class EdsLines : public platform::CrLfLines {
 public:
  void key(QByteArrayView name, QByteArrayView value) { add(name.toByteArray() + '=' + value.toByteArray()); }
};

QByteArray dec(qint64 n) {
  return QByteArray::number(n);
}
QByteArray hexBytes(qint64 n, int digits) {
  return hex(n, digits).toLatin1();
}
QByteArray section(int index, QByteArrayView sub = {}) {
  // Gives "[1018]" when no sub part is passed.
  return '[' + hexBytes(index, 4) + sub.toByteArray() + ']';
}
QByteArray subSection(int index, int sub) {
  // Writes the sub-index in decimal, which reads the same in hexadecimal up to 9. The callers stay
  // within 8, the largest dimension Load_PDO_Table() lets through.
  return section(index, "sub" + dec(sub));
}

// A head block: the object of a record or an array.
void head(EdsLines& out, QByteArrayView name, std::optional<int> subNumber, QByteArrayView parameter,
          QByteArrayView objectType) {
  out.add(name);
  // SubNumber counts sub-index 0 as well, so it is one more than the highest sub-index when there
  // are no gaps: 1018 with sub-indexes 0 to 4 has 5.
  if (subNumber) out.key("SubNumber", dec(*subNumber));
  out.key("ParameterName", parameter);
  out.key("ObjectType", objectType);
  out.add();
}

// Most members are views and own nothing. Texts built inside the braces of a variable() call live
// until that call is over, but a Variable kept in a named object would be left pointing at freed
// text. The default value can be absent, and then no DefaultValue line is written.
struct Variable {
  QByteArrayView name;
  QByteArrayView parameter;
  QByteArrayView dataType;
  QByteArrayView access;
  std::optional<QByteArray> defaultValue;
  QByteArrayView pdoMapping = "0";
  QByteArrayView objectType = "0x07";
};

void variable(EdsLines& out, const Variable& v, bool blank = true) {
  out.add(v.name);
  out.key("ParameterName", v.parameter);
  out.key("ObjectType", v.objectType);
  out.key("DataType", v.dataType);
  out.key("AccessType", v.access);
  if (v.defaultValue) out.key("DefaultValue", *v.defaultValue);
  out.key("PDOMapping", v.pdoMapping);
  if (blank) out.add();
}

// The file is written anew each time, so creation and modification carry the same time, date and
// name.
void fileInfo(EdsLines& out, const QByteArray& vendor, const QByteArray& time, const QByteArray& date) {
  out.add({"[FileInfo]", "FileName=NMEA_Send_Frames_CANopen.eds", "FileVersion=1", "FileRevision=0",
           "EDSVersion=4.0", "Description=NMEA_Send_Frames / CANopen - Converter"});
  out.key("CreationTime", time);
  out.key("CreationDate", date);
  out.key("CreatedBy", vendor);
  out.key("ModificationTime", time);
  out.key("ModificationDate", date);
  out.key("ModifiedBy", vendor);
  out.add();
}

void deviceInfo(EdsLines& out, const QByteArray& vendor, const TEds_Tables& t) {
  out.add("[DeviceInfo]");
  out.key("VendorName", vendor);
  // ProductNumber is an Unsigned32: readers refuse a model name there, which OrderCode carries.
  out.add({"VendorNumber=0x00", "ProductName=NMEA_Send_Frames / CANopen - Converter", "ProductNumber=0x00",
           "RevisionNumber=0x0", "OrderCode=HD52R40", "BaudRate_10=1", "BaudRate_20=1", "BaudRate_50=1",
           "BaudRate_125=1", "BaudRate_250=1", "BaudRate_500=1", "BaudRate_800=0", "BaudRate_1000=1",
           "DynamicChannelsSupported=0", "GroupMessaging=0", "LSS_Supported=0", "Granularity=0",
           "SimpleBootUpSlave=1", "SimpleBootUpMaster=0"});
  out.key("NrOfRXPDO", dec(t.Num_Rx_PDO));
  out.key("NrOfTXPDO", dec(t.Num_Tx_PDO));
  out.add();
  out.add({"[Comments]", "Lines=0", "", "[DummyUsage]", "Dummy0001=0", "Dummy0002=0", "Dummy0003=0",
           "Dummy0004=0", "Dummy0005=0", "Dummy0006=0", "Dummy0007=0", "", "[MandatoryObjects]",
           "SupportedObjects=3", "1=0x1000", "2=0x1001", "3=0x1018", ""});
}

void objectLists(EdsLines& out, const TEds_Tables& t) {
  const int r = t.Num_Rx_PDO;
  const int x = t.Num_Tx_PDO;
  out.add("[OptionalObjects]");
  // Eight fixed objects, plus three for each PDO: communication, mapping and application data. Two
  // receive PDOs and one transmit PDO give 3 * 2 + 3 * 1 + 8 = 17, and the entries below then run
  // from 9 to 17.
  out.key("SupportedObjects", dec(3 * r + 3 * x + 8));
  out.add({"1=0x1005", "2=0x1006", "3=0x1008", "4=0x1014", "5=0x1016", "6=0x1017", "7=0x1029", "8=0x1280"});
  // The running number is shared by all six lists, since the keys must go on without a gap up to
  // SupportedObjects.
  int entry = 9;
  const auto list = [&](int first, int count) {
    for (int n = 0; n < count; ++n) out.key(dec(entry++), "0x" + hexBytes(first + n, 4));
  };
  list(0x1400, r);
  list(0x1600, r);
  list(0x1800, x);
  list(0x1A00, x);
  list(0x7000, r);
  list(0x7050, x);
  out.add();

  out.add("[ManufacturerObjects]");
  // Counts the indexes and not the rows of the file: several sub-indexes of one index are one
  // object here.
  out.key("SupportedObjects", dec(qint64(t.SDO_Index_Table.size())));
  for (std::size_t k = 0; k < t.SDO_Index_Table.size(); ++k)
    out.key(dec(qint64(k) + 1), "0x" + hexBytes(t.SDO_Index_Table[k].Index, 4));
  out.add();
}

// These sections must match the mandatory list in deviceInfo() and the first eight optional
// entries in objectLists(). An object added here is not listed until it is entered there and the
// count of 8 is raised.
void fixedObjects(EdsLines& out) {
  variable(out, {"[1000]", "Device Type", "0x0007", "const", "0x000101A4"});
  variable(out, {"[1001]", "Error Register", "0x0005", "ro", "0x00"});
  variable(out, {"[1005]", "COB-ID SYNC", "0x0007", "rw", "0x80000080"});
  variable(out, {"[1006]", "Communication Cycle Period", "0x0007", "rw", "0x00000000"});
  variable(out, {"[1008]", "Manufacturer Device Name", "0x0009", "const", "s1"});
  variable(out, {"[1014]", "COB-ID EMCY", "0x0007", "ro", "$NODEID+0x80"});
  head(out, "[1016]", 3, "Heartbeat Consumer Entries", "0x08");
  variable(out, {"[1016sub0]", "Number of Entries", "0x0005", "ro", "0x02"});
  variable(out, {"[1016sub1]", "Consumer Heartbeat Time 1", "0x0007", "rw", "0x00000000"});
  variable(out, {"[1016sub2]", "Consumer Heartbeat Time 2", "0x0007", "rw", "0x00000000"});
  variable(out, {"[1017]", "Producer Heartbeat Time", "0x0006", "rw", "0x000003E8"});
  head(out, "[1018]", 5, "Identity Object", "0x09");
  variable(out, {"[1018sub0]", "number of entries", "0x0005", "ro", "0x4"});
  // The empty braces leave the default value out altogether, which is not the same as a default of
  // zero.
  variable(out, {"[1018sub1]", "Vendor Id", "0x0007", "ro", {}});
  variable(out, {"[1018sub2]", "Product Code", "0x0007", "ro", {}});
  variable(out, {"[1018sub3]", "Revision number", "0x0007", "ro", {}});
  variable(out, {"[1018sub4]", "Serial number", "0x0007", "ro", {}});
  head(out, "[1029]", 2, "Error Behaviour", "0x08");
  variable(out, {"[1029sub0]", "Number of Entries", "0x0005", "ro", "1"});
  variable(out, {"[1029sub1]", "Communication Error", "0x0005", "rw", "0x0"});
  head(out, "[1280]", 4, "Client SDO Parameter 1", "0x09");
  variable(out, {"[1280sub0]", "Number of Entries", "0x0005", "ro", "0x03"});
  variable(out, {"[1280sub1]", "COB-ID Client -> Server", "0x0007", "rw", {}});
  variable(out, {"[1280sub2]", "COB-ID Server -> Client", "0x0007", "rw", {}});
  // The false leaves out the blank line, so the next section follows directly.
  variable(out, {"[1280sub3]", "Node ID of the SDO Server", "0x0005", "rw", {}}, false);
}

void communication(EdsLines& out, int index, QByteArrayView title, int n, const TPDO_Entry& pdo) {
  head(out, section(index), 4, title.toByteArray() + dec(n + 1), "0x09");
  // Sub-index 0 holds the highest sub-index, 3, while the head above counts all four entries.
  variable(out, {subSection(index, 0), "Number of Entries", "0x0005", "ro", "0x03"});
  // The cast writes the COB-ID as 32 bits without sign; a negative number would otherwise put a
  // minus sign into the hexadecimal text.
  variable(out, {subSection(index, 1), "COB-ID", "0x0007", "rw", "0x" + hexBytes(quint32(pdo.COB_ID), 8)});
  variable(out, {subSection(index, 2), "Transmission Type", "0x0005", "rw", "0xFE"});
  variable(out, {subSection(index, 3), "Inhibit Time", "0x0006", "rw", "0x0"});
}

void mapping(EdsLines& out, int index, const QByteArray& title, int application, int dimension) {
  head(out, section(index), dimension + 1, title, "0x09");
  variable(out, {subSection(index, 0), "Number of Entries", "0x0005", "ro", "0x" + hexBytes(dimension, 2)});
  // Each mapping entry packs index, sub-index and length in bits into 32 bits. Byte 1 of the first
  // receive PDO lies at 0x7000 sub-index 1 and is 8 bits long, which gives 0x70000108.
  for (int j = 1; j <= dimension; ++j)
    variable(out, {subSection(index, j), "Mapping Entry " + dec(j), "0x0007", "ro",
                   "0x" + hexBytes(application, 4) + hexBytes(j, 2) + "08"});
}

// Writes the object that the mapping entries point to, so its index and dimension must be those
// handed to mapping(). Each byte is marked as mappable by the final "1", which its count in
// sub-index 0 is not.
void application(EdsLines& out, int index, const QByteArray& title, QByteArrayView countAccess,
                 QByteArrayView access, const char* stem, int dimension) {
  head(out, section(index), dimension + 1, title, "0x08");
  variable(out,
           {subSection(index, 0), "Number of Entries", "0x0005", countAccess, "0x" + hexBytes(dimension, 2)});
  for (int j = 1; j <= dimension; ++j)
    variable(out, {subSection(index, j), QByteArray(stem) + dec(j), "0x0005", access, "0x00", "1"});
}

void pdoObjects(EdsLines& out, const TEds_Tables& t) {
  const int r = t.Num_Rx_PDO;
  const int x = t.Num_Tx_PDO;
  // The position n ties a PDO's three objects together: receive PDO 3 has n = 2 and uses 0x1402,
  // 0x1602 and 0x7002. With 30 PDOs at most, the receive data ends at 0x701D, short of the
  // transmit data at 0x7050.
  for (int n = 0; n < r; ++n)
    communication(out, 0x1400 + n, "Receive PDO Communication Parameter ", n, t.Rx_PDO_Table[n]);
  for (int n = 0; n < r; ++n)
    mapping(out, 0x1600 + n, "Receive PDO Mapping Parameter", 0x7000 + n, t.Rx_PDO_Table[n].Dimension);
  for (int n = 0; n < x; ++n)
    communication(out, 0x1800 + n, "Transmit PDO Communication Parameter ", n, t.Tx_PDO_Table[n]);
  for (int n = 0; n < x; ++n)
    mapping(out, 0x1A00 + n, "Transmit PDO Mapping Parameter " + dec(n + 1), 0x7050 + n,
            t.Tx_PDO_Table[n].Dimension);
  for (int n = 0; n < r; ++n)
    application(out, 0x7000 + n, "RPDO" + dec(n + 1), "ro", "rww", Rx_Map_Names[n],
                t.Rx_PDO_Table[n].Dimension);
  for (int n = 0; n < x; ++n)
    application(out, 0x7050 + n, "TPDO" + dec(n + 1), "rw", "rwr", Tx_Map_Names[n],
                t.Tx_PDO_Table[n].Dimension);
}

void manufacturerObject(EdsLines& out, const SDO_Index& object) {
  // First and last are smallest and largest only because the sub-indexes were sorted before. An
  // unsorted table could give a wrong largest sub-index and a second sub-index 0.
  const quint8 smallest = object.Sub_Indexs.front().Sub;
  const quint8 largest = object.Sub_Indexs.back().Sub;
  // Counts one more when sub-index 0 is not among the rows and is added below. Rows 1, 2 and 5
  // give a SubNumber of 4 and a largest sub-index of 0x05; rows 0, 1 and 2 give 3, and nothing is
  // added.
  head(out, section(object.Index), int(object.Sub_Indexs.size()) + (smallest != 0), "App Vars", "0x9");
  if (smallest != 0)
    variable(out, {subSection(object.Index, 0), "Largest Sub-Index supported", "0x0005", "ro",
                   "0x" + hexBytes(largest, 2), "0", "0x7"});
  for (const SDO_Sub_Type& sub : object.Sub_Indexs) {
    // Hexadecimal here, unlike subSection(), because these sub-indexes go up to 254: number 16 is
    // named "sub10".
    out.add(section(object.Index, "sub" + QByteArray::number(sub.Sub, 16).toUpper()));
    out.add({"ParameterName=Application Variable", "ObjectType=0x7"});
    // The byte count picks the type and its limits: one byte UNSIGNED8, two UNSIGNED16, and
    // whatever else UNSIGNED32.
    switch (sub.Quantity) {
      case 1:
        out.add({"DataType=0x0005", "LowLimit=0x00", "HighLimit=0xFF", "DefaultValue=0x00"});
        break;
      case 2:
        out.add({"DataType=0x0006", "LowLimit=0x0000", "HighLimit=0xFFFF", "DefaultValue=0x0000"});
        break;
      default:
        out.add(
            {"DataType=0x0007", "LowLimit=0x00000000", "HighLimit=0xFFFFFFFF", "DefaultValue=0x00000000"});
    }
    out.add(sub.Readonly ? "AccessType=ro" : "AccessType=rw");
    out.add({"PDOMapping=0", ""});
  }
}

}  // namespace

// Splits the PDOs by direction, keeping the file's order within each. Only the counts are reset,
// so table entries at or past them mean nothing.
platform::Error Load_PDO_Table(TEds_Tables& tables) {
  tables.Num_Rx_PDO = 0;
  tables.Num_Tx_PDO = 0;
  const platform::Result<std::vector<PDO_File::Pdo>> pdos = PDO_File::read();
  if (!pdos) return pdos.error();
  for (const PDO_File::Pdo& pdo : *pdos) {
    // A reference, so the increment at the end of the loop raises the count of the right
    // direction. Until then it is the number of rows already taken, which makes count + 1 the row
    // named in an error.
    int& count = pdo.receive ? tables.Num_Rx_PDO : tables.Num_Tx_PDO;
    const auto refuse = [&](const QString& reason) {
      return refused(PDO_File::File, pdo.receive ? PDO_File::Receive : PDO_File::Transmit, count + 1, reason);
    };
    // Tested before the entry is stored, as the tables and the name stems have kMaxPdos places.
    if (count == kMaxPdos) return refuse(QStringLiteral("an EDS file holds at most 30 PDOs of a kind"));
    // An absent COB-ID counts as 0 and an absent dimension as 8 bytes, so neither stops the run.
    const TPDO_Entry entry{pdo.cobId.value_or(0), pdo.dimension.value_or(8)};
    // Sub-index 10 of a mapping would be named "sub10", which reads as 0x10.
    if (entry.Dimension < 1 || entry.Dimension > 8)
      return refuse(QStringLiteral("Dimension must be between 1 and 8"));
    (pdo.receive ? tables.Rx_PDO_Table : tables.Tx_PDO_Table)[count++] = entry;
  }
  return {};
}

// Adds to the index table without emptying it, so it expects fresh tables. After an error, the
// rows read so far remain in them.
platform::Error Load_SDO_Server_Table(TEds_Tables& tables) {
  using namespace SDO_File;
  const platform::Result<std::vector<Object>> objects = readServer();
  if (!objects) return objects.error();
  // Read and write rows are numbered apart, to match the group named in the message.
  int rows[2] = {0, 0};
  for (const Object& object : *objects) {
    const PageGroup& group = object.read ? Read : Write;
    const int number = ++rows[object.read ? 0 : 1];
    const auto refuse = [&](const QString& reason) { return refused(Server, group, number, reason); };
    const std::pair<const char*, std::optional<int>> values[] = {
        {Index, object.index}, {SubIndex, object.subIndex}, {NByte, object.nByte}};
    for (const auto& [name, value] : values)
      if (!value) return refuse(QLatin1StringView(name) + QStringLiteral(" must be a whole number"));
    // The loop above has refused every row with a missing value, so the three can be taken without
    // a test.
    const int index = *object.index;
    const int sub = *object.subIndex;
    const int bytes = *object.nByte;
    // Below 0x2000 lie the fixed and the PDO objects; sub-index 255 is reserved; sub-index 0 of a
    // record is its UNSIGNED8 count of entries.
    if (index < 0x2000 || index > 0x5FFF)
      return refuse(QStringLiteral("Index must be between 0x2000 and 0x5FFF"));
    if (sub < 0 || sub > 254) return refuse(QStringLiteral("SubIndex must be between 0x00 and 0xFE"));
    if (sub == 0 && quint8(bytes) != 1)
      return refuse(QStringLiteral("SubIndex 0 holds one byte: N Byte must be 1"));
    // A row of the read group goes in as read-only, one of the write group as writable;
    // addSubEntry() settles what happens when both name the same object.
    if (platform::Error error =
            addSubEntry(tables.SDO_Index_Table, index, {quint8(sub), quint8(bytes), object.read, {}}, refuse))
      return error;
  }
  return {};
}

int Find_SDO_Index(const std::vector<SDO_Index>& table, int index) {
  // A plain search from the front is enough, since addSubEntry() keeps each index in the table
  // once. The result is a place in the vector, and it stays valid when further indexes are
  // appended.
  for (std::size_t k = 0; k < table.size(); ++k)
    if (table[k].Index == index) return int(k);
  return -1;
}

// Orders the sub-indexes within each index; the indexes themselves stay in the order in which the
// file first names them.
void Sort_SDO_Sub_Indexs(std::vector<SDO_Index>& table) {
  for (SDO_Index& entry : table)
    std::stable_sort(entry.Sub_Indexs.begin(), entry.Sub_Indexs.end(),
                     [](const SDO_Sub_Type& a, const SDO_Sub_Type& b) { return a.Sub < b.Sub; });
}

QString edsDate(const QDate& date) {
  // Month, day, year: 5 March 2024 becomes 03-05-2024.
  return date.toString(QStringLiteral("MM-dd-")) + QString::number(date.year());
}

// Twelve-hour time as readers expect it: 00:15 is 12:15AM, noon is 12:00PM.
QString edsTime(const QTime& time) {
  // Hours 0 and 12 both leave 0 and are shown as 12; 13:05 becomes 01:05PM.
  const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
  return QStringLiteral("%1:%2%3")
      .arg(hour, 2, 10, QChar(u'0'))
      .arg(time.minute(), 2, 10, QChar(u'0'))
      .arg(time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

// Builds the whole file in memory and reads neither clock nor project, so the same arguments give
// the same bytes. The sub-indexes must already be sorted.
QByteArray edsFileBytes(const TEds_Tables& tables, const QString& vendorName, const QDateTime& local) {
  // The vendor name may hold characters beyond ASCII, so it is encoded explicitly; the time and
  // date consist of ASCII characters only.
  const QByteArray vendor = platform::encodeWindows1252(vendorName);
  EdsLines out;
  fileInfo(out, vendor, edsTime(local.time()).toLatin1(), edsDate(local.date()).toLatin1());
  deviceInfo(out, vendor, tables);
  objectLists(out, tables);
  fixedObjects(out);
  pdoObjects(out, tables);
  for (const SDO_Index& object : tables.SDO_Index_Table) manufacturerObject(out, object);
  out.add();
  return out.take();
}

platform::Error Write_EDS_File(const QString& path) {
  // Starts empty on each run, as Load_SDO_Server_Table() needs.
  TEds_Tables tables;
  if (platform::Error error = Load_PDO_Table(tables)) return error;
  if (platform::Error error = Load_SDO_Server_Table(tables)) return error;
  // Has to come after all rows are loaded and before the text is built, because
  // manufacturerObject() takes the first and last entry as the bounds.
  Sort_SDO_Sub_Indexs(tables.SDO_Index_Table);
  return platform::writeWholeFile(path,
                                  edsFileBytes(tables, Vendor_Identity().Name, platform::clock().localNow()));
}
