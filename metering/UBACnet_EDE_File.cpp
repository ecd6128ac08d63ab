/*
 * Turns the saved BACnet server objects into a semicolon-separated list and writes it to disk.
 * Create_EDE_File drives one EDE_Export through the whole job: zero the instance counters, read
 * the device settings, read the object rows, then build and write the text. The order matters,
 * because Add_EDE_Object copies the device instance into each object, cuts its name to the
 * configured length and numbers it from the counters. An error ends the export at once and goes
 * back to the caller.
 */
#include "UBACnet_EDE_File.h"

#include <QXmlStreamAttributes>

#include "BACnet_Slave_File.h"
#include "Clock.h"
#include "CodePage.h"
#include "OldText.h"
#include "PageFileRead.h"
#include "ParGenSettings.h"
#include "UComon.h"
#include "WholeFile.h"
#include "XmlFile.h"

namespace {
struct TypeNumber {
  const char* text;
  int number;
};
// The texts are compared exactly, so they must be in upper case. The highest number, 48, is the
// last index of counters_; a higher type would need a larger array to be counted.
constexpr TypeNumber kTypeNumbers[] = {
    {"ANALOG INPUT", 0},        {"ANALOG OUT", 1},
    {"ANALOG VALUE", 2},        {"BINARY INPUT", 3},
    {"BINARY OUT", 4},          {"BINARY VALUE", 5},
    {"MULTI STATE INPUT", 13},  {"MULTI STATE OUTPUT", 14},
    {"MULTI STATE VALUE", 19},  {"LIFE SAFETY POINT", 21},
    {"LIFE SAFETY ZONE", 22},   {"ACCUMULATOR", 23},
    {"ACCESS DOOR", 30},        {"CHARACTERSTRING VALUE", 40},
    {"DATETIME VALUE", 44},     {"INTEGER VALUE", 45},
    {"LARGE ANALOG VALUE", 46}, {"POSITIVE INTEGER VALUE", 48},
};

// A text as one field: ";" and line breaks would split the line, so they become blanks.
QString field(QString text) {
  for (QChar& c : text)
    if (c == u';' || c == u'\r' || c == u'\n') c = u' ';
  return text;
}
}  // namespace

// Expects trimmed upper-case text, as Add_EDE_Object passes it. The 0 for an unlisted text is also
// the number of ANALOG INPUT, so both draw on the same instance counter.
int Get_BACnet_Object_Type(const QString& dataType) {
  for (const TypeNumber& t : kTypeNumbers)
    if (dataType == QLatin1String(t.text)) return t.number;
  return 0;
}

QString Get_EDE_Timestamp() {
  return platform::clock().localNow().toString(QStringLiteral("hh:mm:ss dd/MM/yyyy"));
}

// Must run before Read_EDE_Objects, since objects already added keep the instance and name length
// they were made with.
void EDE_Export::Read_EDE_Device_Data(const ParGenSettings& parGen) {
  const bool msTp = parGen.integer(ParGen::BACnet_Type) == 1;
  EDE_Device_Instance = parGen.text(msTp ? ParGen::BACnet_Ser_DEV_IDE : ParGen::BACnet_DEV_IDE);
  EDE_Name_32_Chars = parGen.text(ParGen::BACnet_Desc_Chars_Limit) == u"1";
}

platform::Error EDE_Export::Read_EDE_Objects(const QString& path) {
  struct Row {
    QString dataType, unit, mnemonic;
  };
  // Rows are gathered by group first, so that read objects are numbered before write objects
  // whatever their order in the file. Two ANALOG VALUE rows to read and one to write get the
  // instances 0, 1 and 2. On an error no object is added.
  std::array<std::vector<Row>, 2> groups;
  const QLatin1StringView groupNames[] = {QLatin1StringView("BACnet_in_Read"),
                                          QLatin1StringView("BACnet_in_Write")};
  const platform::Error error = forEachPageRow(
      path, groupNames, QLatin1StringView("row"), [&](int group, const QXmlStreamAttributes& row) {
        groups[group].push_back({row.value(QLatin1StringView("Data_Type")).toString(),
                                 row.value(QLatin1StringView("Eng_Unit")).toString(),
                                 row.value(QLatin1StringView("Mnemonic")).toString()});
      });
  if (error) return error;
  for (const auto& rows : groups)
    for (const Row& row : rows) Add_EDE_Object(row.dataType, row.unit, row.mnemonic);
  return {};
}

int EDE_Export::Next_EDE_Object_Instance(int type) {
  // Outside the array nothing is counted and the answer is 0 each time.
  if (type < 0 || type >= int(counters_.size())) return 0;
  return counters_[type]++;
}

void EDE_Export::Add_EDE_Object(const QString& dataType, const QString& unit, const QString& mnemonic) {
  const int type = Get_BACnet_Object_Type(platform::asciiUpper(platform::trim(dataType)));
  TBACnet_EDE_Obj obj;
  obj.DevObjInstance = EDE_Device_Instance;
  obj.ObjectName = mnemonic.left(EDE_Name_32_Chars ? 32 : 16);
  obj.ObjectType = QString::number(type);
  obj.ObjectInstance = QString::number(Next_EDE_Object_Instance(type));
  // Needs ObjectInstance set above, and takes the uncut mnemonic. For device 100, mnemonic
  // Temp_Supply_Line_1 and instance 0, the limit of 16 makes ObjectName Temp_Supply_Line, while
  // Keyname is 100_Temp_Supply_Line_1_0.
  obj.Keyname = EDE_Device_Instance + u'_' + mnemonic + u'_' + obj.ObjectInstance;
  obj.Description = obj.ObjectName;
  obj.UnitCode = unit;
  EDE_Object_List.push_back(std::move(obj));
}

QByteArray EDE_Export::Write_EDE_Text(const QString& projectName, const QString& vendorName,
                                      const QString& timestamp) const {
  // Texts are cleaned before they are joined, because the separators added afterwards must stay.
  const QString vendor = field(vendorName);
  QString text = QStringLiteral("PROJECT_NAME; ") + vendor + QStringLiteral("--") + field(projectName) +
                 QStringLiteral(
                     ";;;;;;\r\n"
                     "VERSION_OF_REFERENCEFILE;1.0;;;;;;\r\n"
                     "TIMESTAMP_OF_LAST_CHANGE;") +
                 field(timestamp) + QStringLiteral(";;;;;;\r\nAUTHOR_OF_LAST_CHANGE;") + vendor +
                 QStringLiteral(
                     ";;;;;;\r\n"
                     "VERSION_OF_LAYOUT;2;;;;;;\r\n"
                     "# mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;\r\n"
                     "# keyname;device obj.-instance;object-name;object-type;object-instance;"
                     "description;unit-code;\r\n");
  for (const TBACnet_EDE_Obj& obj : EDE_Object_List) {
    for (const QString* f : {&obj.Keyname, &obj.DevObjInstance, &obj.ObjectName, &obj.ObjectType,
                             &obj.ObjectInstance, &obj.Description, &obj.UnitCode})
      text += field(*f) + u';';
    text += QStringLiteral("\r\n");
  }
  return platform::encodeWindows1252(text);
}

platform::Error Create_EDE_File(const QString& path) {
  EDE_Export ede;
  ede.Reset_EDE_Instance_Counters();
  const ParGenSettings parGen(File_ParGen);
  if (platform::Error error = parGen.error()) return error;
  ede.Read_EDE_Device_Data(parGen);
  if (platform::Error error = ede.Read_EDE_Objects(File_BACnet_Slave_SetAccess)) return error;
  // The target is touched only here, so unreadable settings or objects leave an earlier export as
  // it was.
  return platform::writeWholeFile(
      path, ede.Write_EDE_Text(Project_Name, Vendor_Identity().Name, Get_EDE_Timestamp()));
}
