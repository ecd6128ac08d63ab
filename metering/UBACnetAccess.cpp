/*
 * Lets the user edit the rules of the BACnet master in two grids, one for reads and one for
 * writes, which are described as data and run by the RulePage base. prepareShow takes the BACnet
 * type from the settings into App_BACnet_Type; that value decides whether the address column is
 * shown and how Controllo_dati checks it, so it must be set before the checks run. Static
 * functions turn cell texts into codes or faults, and the row checks and the NByte hints share
 * them. The EDE import runs a modal dialog and then appends a rule for each chosen object that
 * still fits, placing its bytes after those of the rules already there.
 */
#include "UBACnetAccess.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include "Controls.h"
#include "FileDialogs.h"
#include "Messages.h"
#include "OldText.h"
#include "ParGenSettings.h"
#include "UComon.h"
#include "UImportEDEFile.h"

// The descriptor below holds the address of this string, not its text, so a path assigned later is
// seen through it.
QString File_BACnet_Master_Access;
const PageFile TFBACnetAccess::File{"BACnet_Master_Access.xml", &File_BACnet_Master_Access,
                                    "BACnet_Master_Access", "SW_VERSION = 1.006"};

namespace {
using enum platform::CellEditor;

// Rules a grid can hold. The grids get one row more because row 0 is the header, so rules sit in
// rows 1 to 512.
constexpr int Rules = 512;
constexpr int ExchangeBytes = 1440;  // Position + NByte of a rule stays within them

// --- object types ---------------------------------------------------------------------------
enum ObjectCode {
  // The codes count up from here to 15 for LifeSafetyZone. They are not the numbers of the BACnet
  // standard, where an analog input is 0 and not 4, and they stay below FirstProprietaryType so
  // that one int can carry either kind.
  Accumulator = 1,
  MultiStateInput,
  MultiStateOutput,
  AnalogInput,
  AnalogOutput,
  BinaryInput,
  BinaryOutput,
  IntegerValue,
  LargeAnalogValue,
  PositiveIntegerValue,
  MultiStateValue,
  AnalogValue,
  BinaryValue,
  LifeSafetyPoint,
  LifeSafetyZone,
};
// Object types from here to 1023 have no name in the table and are entered as numbers.
constexpr int FirstProprietaryType = 128;

// What the page knows of a named object type. The writable flag decides whether a write rule may
// use it; the hint is the byte count suggested for reading its Present Value.
struct ObjectType {
  const char* text;  // trimmed and upper case
  ObjectCode code;
  bool writable;
  const char* presentValueHint;  // empty for none
};
// Searched by text when a cell is checked and by code when a hint is wanted, so both must be
// unique.
constexpr ObjectType kObjectTypes[] = {
    {"ACCUMULATOR", Accumulator, false, "4"},
    {"MULTI-STATE INPUT", MultiStateInput, false, "4"},
    {"MULTI-STATE OUTPUT", MultiStateOutput, true, "4"},
    {"ANALOG INPUT", AnalogInput, false, "4"},
    {"ANALOG OUTPUT", AnalogOutput, true, "4"},
    {"BINARY INPUT", BinaryInput, false, "1"},
    {"BINARY OUTPUT", BinaryOutput, true, "1"},
    {"INTEGER VALUE", IntegerValue, true, "4"},
    {"LARGE ANALOG VALUE", LargeAnalogValue, true, "8"},
    {"POSITIVE INTEGER VALUE", PositiveIntegerValue, true, "4"},
    {"MULTI-STATE VALUE", MultiStateValue, true, ""},
    {"ANALOG VALUE", AnalogValue, true, ""},
    {"BINARY VALUE", BinaryValue, true, ""},
    {"LIFE SAFETY POINT", LifeSafetyPoint, true, ""},
    {"LIFE SAFETY ZONE", LifeSafetyZone, true, ""},
};

bool isMultiState(int type) {
  return type == MultiStateInput || type == MultiStateOutput || type == MultiStateValue;
}
bool isBinary(int type) {
  return type == BinaryInput || type == BinaryOutput || type == BinaryValue;
}

// --- properties -----------------------------------------------------------------------------
constexpr int PresentValue = 0;  // the property code of Present Value; the others are their hint
// The lower bound lies above every NByte hint in kReadProperties, so a property code of 512 or
// more can only be a proprietary number.
constexpr int FirstProprietaryProperty = 512;
constexpr int LastProprietaryProperty = 4194303;

// A property that a read rule can name. PresentValue can be 0 because the other entries have hints
// of at least 1.
struct Property {
  const char* text;  // trimmed and upper case
  bool (*validFor)(int type);
  int code;  // its NByte hint, or PresentValue
};
// The validFor test ties a property to object types: "Units (117)" gives 4 for an analog input but
// is refused for a binary input.
constexpr Property kReadProperties[] = {
    {"PRESENT VALUE (85)", [](int) { return true; }, PresentValue},
    {"OBJECT IDENTIFIER (75)", [](int) { return true; }, 4},
    {"UNITS (117)", [](int t) { return !isMultiState(t) && !isBinary(t); }, 4},
    {"SCALE (187)", [](int t) { return t == Accumulator; }, 1},
    {"PRESCALE (185)", [](int t) { return t == Accumulator; }, 5},
    {"POLARITY (84)", isBinary, 1},
    {"EVENT STATE (36)", [](int) { return true; }, 4},
    {"STATUS FLAGS (111)", [](int) { return true; }, 1},
    {"OBJECT TYPE (79)", [](int) { return true; }, 2},
    {"NUMBER OF STATES (74)", isMultiState, 4},
};

// --- data types of a write rule ---------------------------------------------------------------
struct ExpectedData {
  // The accepted text is compared with the cell in upper case, while the named text is the same
  // type as the user reads it in the message.
  ObjectCode type;
  const char* accepted;  // trimmed and upper case
  const char* named;     // in the message
};
// Data type that a write to Present Value must have, one for each object type listed.
constexpr ExpectedData kExpectedData[] = {
    {MultiStateOutput, "UNSIGNED INT", "Unsigned Int"},
    {MultiStateValue, "UNSIGNED INT", "Unsigned Int"},
    {PositiveIntegerValue, "UNSIGNED INT", "Unsigned Int"},
    {AnalogOutput, "REAL", "Real"},
    {AnalogValue, "REAL", "Real"},
    {BinaryOutput, "ENUMERATED", "Enumerated"},
    {BinaryValue, "ENUMERATED", "Enumerated"},
    {IntegerValue, "SIGNED INT", "Signed Int"},
    {LargeAnalogValue, "DOUBLE", "Double"},
};
// Null when no data type is laid down for the type, as for the inputs, a proprietary number or -1.
const ExpectedData* expectedData(int type) {
  for (const ExpectedData& e : kExpectedData)
    if (e.type == type) return &e;
  return nullptr;
}

// Upper limit of NByte in a write rule, by the data type chosen in the same row.
struct MaxBytes {
  const char* dataType;
  int nByte;
};
// A "Real" rule with 5 bytes is refused, for example, while a "Bit String" rule may have up to
// 120.
constexpr MaxBytes kMaxBytes[] = {
    {"NULL", 0},
    {"BOOLEAN", 1},
    {"UNSIGNED INT", 4},
    {"SIGNED INT", 4},
    {"REAL", 4},
    {"ENUMERATED", 4},
    {"DATE", 4},
    {"TIME", 4},
    {"OBJECT ID", 4},
    {"DOUBLE", 8},
    {"BIT STRING", 120},
    {"OCTET STRING", 255},
    {"CHARACTER STRING", 255},
};

// Lets the comparisons ignore outer spaces and ASCII case: " Real " becomes "REAL". A table text
// in mixed case would never match the result.
QString upperTrimmed(const QString& text) {
  return platform::asciiUpper(platform::trim(text));
}

// --- the grids ------------------------------------------------------------------------------
const QStringList kDestinationLengths = {"1", "2", "6", "M1", "M2", "M3", "M4", "M5", "M6", "M7", "M8"};

// clang-format off
const RuleGrid Read{
    .name = "ACG1",
    .tab = "TS_BACnet_Read",
    .tabCaption = 1306,
    .group = {.element = "BACnet_Read", .optional = true},
    .key = "IP_Address_Slave_ID",
    .rows = Rules + 1,
    .columns = {
        // header, editor, width, attribute, hint, when the attribute is missing, items
        {1308, Numbering, 40},
        {1390, CheckYN, 50, "Enable", 0, orDefault("Y")},
        {1309, Plain, 100, "IP_Address_Slave_ID"},
        {1311, ComboEdit, 150, "Object_Type", 0, {},
         {"Accumulator", "Multi-State Input", "Multi-State Output", "Multi-State Value", "Analog Input",
          "Analog Output", "Analog Value", "Binary Input", "Binary Output", "Binary Value", "Integer Value",
          "Large Analog Value", "Positive Integer Value", "Life Safety Point", "Life Safety Zone"}},
        {1312, Plain, 80, "Instance"},
        {1313, ComboEdit, 150, "Property", 0, {},
         {"Present Value (85)", "Object Identifier (75)", "Units (117)", "Scale (187)", "PreScale (185)",
          "Polarity (84)", "Event State (36)", "Status Flags (111)", "Object Type (79)", "Number of States (74)"}},
        {1314, Plain, 50, "NumByte"},
        {1362, CheckYN, 50, "Enable_Destination", 0, orDefault("N")},
        {1363, Plain, 50, "Destination_Network"},
        {1364, ComboList, 50, "Destination_Length", 0, {}, kDestinationLengths},
        {1365, Plain, 100, "Destination_Address"},
        {1315, Plain, 60, "PollTime"},
        {1316, Plain, 60, "MaxError"},
        RuleColumn{1317, ComboList, 60, "Position"}.positions(ExchangeBytes),
        RuleColumn{1318, ComboList, 50, "StartBit"}.positions(8),
        {1360, CheckYN, 40, "Swap", 0, orDefault("N")},
        {1394, CheckYN, 70, "FloatToInt", 0, orDefault("N")},
        {1395, Plain, 70, "MultiplicationFactor"},
        {1319, Plain, 200, "Mnemonic"},
    }};

// Columns shared with the read grid carry the same attribute names, because the shared checks and
// the import find them by name. Data_Type, Priority, OnChange, OnTimer and IntToFloat exist here
// only, so code that serves both grids must not ask the read grid for them.
const RuleGrid Write{
    .name = "ACG2",
    .tab = "TS_BACnet_Write",
    .tabCaption = 1307,
    .group = {.element = "BACnet_Write", .optional = true},
    .key = "IP_Address_Slave_ID",
    .rows = Rules + 1,
    .columns = {
        // header, editor, width, attribute, hint, when the attribute is missing, items
        {1320, Numbering, 40},
        {1391, CheckYN, 50, "Enable", 0, orDefault("Y")},
        {1321, Plain, 100, "IP_Address_Slave_ID"},
        {1323, ComboEdit, 150, "Object_Type", 0, {},
         {"Multi-State Output", "Multi-State Value", "Analog Output", "Analog Value", "Binary Output",
          "Binary Value", "Integer Value", "Large Analog Value", "Positive Integer Value"}},
        {1324, ComboList, 100, "Data_Type", 0, {},
         {"Null", "Boolean", "Unsigned Int", "Signed Int", "Real", "Double", "Octet String", "Character String",
          "Bit String", "Enumerated", "Date", "Time", "Object ID"}},
        {1325, Plain, 80, "Instance"},
        {1326, ComboEdit, 150, "Property", 0, {}, {"Present Value (85)"}},
        {1327, Plain, 50, "Priority"},
        {1328, Plain, 50, "NumByte"},
        {1366, CheckYN, 50, "Enable_Destination", 0, orDefault("N")},
        {1367, Plain, 50, "Destination_Network"},
        {1368, ComboList, 50, "Destination_Length", 0, {}, kDestinationLengths},
        {1369, Plain, 100, "Destination_Address"},
        {1329, CheckYN, 50, "OnChange", 0, orDefault("N")},
        {1330, CheckYN, 50, "OnTimer", 0, orDefault("N")},
        {1331, Plain, 60, "PollTime"},
        {1332, Plain, 60, "MaxError"},
        RuleColumn{1333, ComboList, 60, "Position"}.positions(ExchangeBytes),
        RuleColumn{1334, ComboList, 50, "StartBit"}.positions(8),
        {1361, CheckYN, 40, "Swap", 0, orDefault("N")},
        {1396, CheckYN, 70, "IntToFloat", 0, orDefault("N")},
        {1397, Plain, 70, "MultiplicationFactor"},
        {1335, Plain, 200, "Mnemonic"},
    }};
// clang-format on

const RulePageSetup Page{
    .clientSize = {1305, 337},
    .pageControl = "PageControl1",
    .caption = 1300,
    .description = 1301,
    .buttons = {{{1302, 0}, {1303, 0}, {1304, 0}, {1305, 0}, {0, 0, false}, {0, 0, false}}},
    .deleteQuestion = 1336,
    .errorPrefix = 1337,
    .file = &TFBACnetAccess::File,
    .grids = {&Read, &Write},
    .extraButtons = {{"Btn_Import_CSV", "Import EDE", 1359, 0}},
};

// The messages of the checks both grids share, by grid.
struct GridMessages {
  // Numbers of texts in kTexts. The NByte, priority and data type messages are not here, since
  // those checks are written out for each grid and name their texts directly.
  int prefix, ipAddress, slaveId, objectType, instance, property, pollTime, maxError, factor;
  int dest[9];  // by DestFault, from DestNet on
};
// The nine destination texts follow the order of the faults, not of their numbers, which is why
// 1386 stands before 1382.
const GridMessages ReadMessages{
    1337, 1338, 1339, 1340, 1341,
    1342, 1344, 1345, 1398, {1370, 1371, 1372, 1373, 1374, 1386, 1382, 1384, 1388}};
const GridMessages WriteMessages{
    1346, 1347, 1348, 1349, 1350,
    1351, 1355, 1356, 1399, {1375, 1376, 1377, 1378, 1379, 1387, 1383, 1385, 1389}};

// Default wordings by number. The grid headers, the page setup and the checks refer to these
// numbers, so a number can't be changed here alone. Texts 1354 and 1358 end in a space because a
// limit or a type name completes them.
constexpr DefaultText kTexts[] = {
    {1300, "Set BACnet Access"},
    {1301, "Set BACnet Access"},
    {1302, "OK"},
    {1303, "Cancel"},
    {1304, "Delete Row"},
    {1305, "Insert Row"},
    {1306, "BACnet Read"},
    {1307, "BACnet Write"},
    {1308, "N"},
    {1309, "IP Address"},
    {1310, "Slave ID"},
    {1311, "Object Type"},
    {1312, "Instance"},
    {1313, "Property"},
    {1314, "NByte"},
    {1315, "Poll Time"},
    {1316, "Max Err"},
    {1317, "Position"},
    {1318, "Start Bit"},
    {1319, "Mnemonic"},
    {1320, "N"},
    {1321, "IP Address"},
    {1322, "Slave ID"},
    {1323, "Object Type"},
    {1324, "Data Type"},
    {1325, "Instance"},
    {1326, "Property"},
    {1327, "Priority"},
    {1328, "NByte"},
    {1329, "Change"},
    {1330, "Timer"},
    {1331, "Poll Time"},
    {1332, "Max Err"},
    {1333, "Position"},
    {1334, "Start Bit"},
    {1335, "Mnemonic"},
    {1336, "Are you sure to delete the Row number "},
    {1337, "Error in Read, row "},
    {1338, "!! IP Address is not correct"},
    {1339, "!! Slave ID must be between 0 and 254"},
    {1340, "!! Object Type is not correct. Select one from the list"},
    {1341, "!! Instance must be between 0 and 4294967295"},
    {1342, "!! Property is not correct. Select one from the list"},
    {1343, "!! NByte must be between 0 and 255"},
    {1344, "!! Poll Time must be between 0 and 100000000 ms"},
    {1345, "!! Max Err must be between 0 and 655535"},
    {1346, "Error in Write, row "},
    {1347, "!! IP Address is not correct"},
    {1348, "!! Slave ID must be between 0 and 254"},
    {1349, "!! Object Type is not correct. Select one from the list"},
    {1350, "!! Instance must be between 0 and 4294967295"},
    {1351, "!! Property is not correct. Select one from the list"},
    {1352, "!! Data Type is not correct"},
    {1353, "!! Priority must be between 0 and 16"},
    {1354, "!! NByte must be between 0 and "},
    {1355, "!! Poll Time must be between 0 and 100000000"},
    {1356, "!! Max Err must be between 0 and 655535"},
    {1357, "Select the BACnet Type in the \"Set Communication\" section"},
    {1358, "!! Data Type is not correct. Aspected Data Type is "},
    {1359, "Import EDE"},
    {1360, "Swap"},
    {1361, "Swap"},
    {1362, "En Dest"},
    {1363, "D Net"},
    {1364, "D Len"},
    {1365, "D Add"},
    {1366, "En Dest"},
    {1367, "D Net"},
    {1368, "D Len"},
    {1369, "D Add"},
    {1370, "!! Destination Network must be between 1 and 65535"},
    {1371, "!! Destination Lenght must be 1 or 2 or 6"},
    {1372, "!! Destination Address must be between 0 and 255"},
    {1373, "!! Destination Address must be between 1 and 65535"},
    {1374, "!! Destination Address must be in correct form, IP Address plus Port (ex. 192.168.0.15:47808)"},
    {1375, "!! Destination Network must be between 1 and 65535"},
    {1376, "!! Destination Lenght must be 1 or 2 or 6"},
    {1377, "!! Destination Address must be between 0 and 255"},
    {1378, "!! Destination Address must be between 1 and 65535"},
    {1379, "!! Destination Address must be in correct form, IP Address plus Port (ex. 192.168.0.15:47808)"},
    {1382, "!! Bytes of Destination Address must be between 0 and 255"},
    {1383, "!! Bytes of Destination Address must be between 0 and 255"},
    {1384, "!! Destination Address has too many bytes"},
    {1385, "!! Destination Address has too many bytes"},
    {1386, "!! Destination Length is Wrong, choose one in List"},
    {1387, "!! Destination Length is Wrong, choose one in List"},
    {1388, "!! Destination Address has too few bytes"},
    {1389, "!! Destination Address has too few bytes"},
    {1390, "Enable"},
    {1391, "Enable"},
    {1394, "Float To Int"},
    {1395, "Molt. Factor"},
    {1396, "Int To Float"},
    {1397, "Molt. Factor"},
    {1398, "!! Molt. Factor must be a valid Float"},
    {1399, "!! Molt. Factor must be a valid Float"},
};

// Accepts "y" as well as "Y", but does not trim: " Y" counts as no.
bool isY(const QString& text) {
  return platform::asciiUpper(text) == u"Y";
}
}  // namespace

DefaultTextBlock TFBACnetAccess::defaultTexts() {
  return kTexts;
}

// The RulePage base is built from Page before the members, so the tabs, grids and button can be
// looked up in the initialisers.
TFBACnetAccess::TFBACnetAccess(QWidget* parent)
    : RulePage(Page, parent),
      PageControl1(pageControl),
      TS_BACnet_Read(tab(Read)),
      TS_BACnet_Write(tab(Write)),
      ACG1(grid(Read)),
      ACG2(grid(Write)),
      Btn_Import_CSV(button("Btn_Import_CSV")) {
  // A primary screen more than 1270 wide gets the full 1305; a narrower one, or none at all, gets
  // 1000.
  const QScreen* screen = QGuiApplication::primaryScreen();
  setClientSize(screen && screen->geometry().width() > 1270 ? 1305 : 1000, 337);
  // The callback passes the column first while ACG1GridHint takes the row first, so the two change
  // places here.
  sheet(Read).cellHint = [this](int column, int row) { return ACG1GridHint(ACG1, row, column); };
  sheet(Write).cellHint = [this](int column, int row) { return ACG1GridHint(ACG2, row, column); };
  connect(Btn_Import_CSV, &QPushButton::clicked, this, [this] { Btn_Import_CSVClick(); });
}

// --- the BACnet tables ----------------------------------------------------------------------

int TFBACnetAccess::Check_Object_Type(const QString& text, int read_write) {
  // Here and in Check_Property, a read_write of 0 means a read rule and another value a write
  // rule.
  const QString type = upperTrimmed(text);
  // A known name settles the answer, so one that can't be written gives -1 without being tried as
  // a number. "Analog Input" gives 4 in a read rule and -1 in a write rule.
  for (const ObjectType& t : kObjectTypes)
    if (type == QLatin1String(t.text)) return read_write == 0 || t.writable ? t.code : -1;
  // Anything else must be a proprietary number, returned as it is: "128" gives 128, while "127",
  // "1024" and a text that is no number give -1.
  const int number = platform::toIntOr(type, -1);
  return number >= FirstProprietaryType && number <= 1023 ? number : -1;
}

// Returns PresentValue, the NByte hint of another named property, a proprietary number itself, or
// -1. The result depends on the object type, so that has to be worked out first.
int TFBACnetAccess::Check_Property(const QString& text, int read_write, int objectType) {
  const QString property = upperTrimmed(text);
  if (read_write == 0) {
    // A name that matches but does not suit the object type ends the search with -1; "Scale (187)"
    // is valid for an accumulator alone.
    for (const Property& p : kReadProperties)
      if (property == QLatin1String(p.text)) return p.validFor(objectType) ? p.code : -1;
  } else if (property == u"PRESENT VALUE (85)") {
    // The one property a write rule can give by name.
    return PresentValue;
  }
  const int number = platform::toIntOr(property, -1);
  return number >= FirstProprietaryProperty && number <= LastProprietaryProperty ? number : -1;
}

// Returns 0 when the data type is acceptable and -1 when it is not.
int TFBACnetAccess::Check_Data_Type(const QString& text, int objectType, int property) {
  // There is no expected type for a proprietary property or object, so any data type passes. A
  // refused property, -1, passes here too and is reported by its own check.
  if (property != PresentValue || objectType >= FirstProprietaryType) return 0;
  // An object type of -1 gets past the test above and finds no entry, which gives -1.
  const ExpectedData* expected = expectedData(objectType);
  return expected && upperTrimmed(text) == QLatin1String(expected->accepted) ? 0 : -1;
}

QString TFBACnetAccess::Aspected_Data_Type_Value(int objectType, int property) {
  // Proprietary object types need no test of their own, since expectedData finds nothing for them
  // and the name stays empty.
  const ExpectedData* expected = property == PresentValue ? expectedData(objectType) : nullptr;
  return expected ? QString::fromLatin1(expected->named) : QString();
}

int TFBACnetAccess::Check_Num_Byte_Max(const QString& text) {
  const QString dataType = upperTrimmed(text);
  for (const MaxBytes& m : kMaxBytes)
    if (dataType == QLatin1String(m.dataType)) return m.nByte;
  // An unknown data type gets the largest limit in the table.
  return 255;
}

// Reports the first fault only, in the order network, length, address. The length decides how the
// address is read, so it has to be settled before the address can be judged.
TFBACnetAccess::DestFault TFBACnetAccess::Check_Destination(const QString& dNet, const QString& dLen,
                                                            const QString& dAdd) {
  const int net = platform::toIntOr(dNet, -1);
  if (net < 1 || net > 65535) return DestNet;
  // A number in the length cell selects a fixed address form, while a text that is no number goes
  // on to the "M" forms. Length "2" with address "0" gives DestAdd2, and length "3" gives
  // DestLength.
  if (const std::optional<int> length = platform::toInt(dLen)) {
    // An address that is no number becomes -1 and fails both range tests below. Length 6 does not
    // use this value, because its address is an IP address with a port.
    const int address = platform::toIntOr(dAdd, -1);
    // Needed only as outputs of Parse_IP_Port; the check uses its result and drops the parts.
    quint8 b1, b2, b3, b4;
    quint16 port;
    switch (*length) {
      case 1:
        return address >= 0 && address <= 255 ? DestOk : DestAdd1;
      case 2:
        return address >= 1 && address <= 65535 ? DestOk : DestAdd2;
      case 6:
        return Parse_IP_Port(dAdd, b1, b2, b3, b4, port) ? DestOk : DestAdd6;
      default:
        return DestLength;
    }
  }
  const QString form = upperTrimmed(dLen);
  // The size is tested first so that both characters exist when they are read. "m3" passes as
  // "M3", while "M9", "M10" and an empty cell give DestForm.
  if (form.size() != 2 || form[0] != u'M' || form[1] < u'1' || form[1] > u'8') return DestForm;
  // The digit is the number of bytes the address must have: "M3" asks for 3.
  return Check_Dest_Add(dAdd, form[1].unicode() - u'0');
}

// Checks a list of n byte values separated by commas. For n = 2, "10,20" is right, "10" has too
// few, "10,20,30" too many, and "10,300" holds a bad byte.
TFBACnetAccess::DestFault TFBACnetAccess::Check_Dest_Add(const QString& text, int n) {
  // Splitting an empty text still yields one empty part, which would be reported as a bad byte
  // instead of a missing one.
  if (platform::trim(text).isEmpty()) return DestTooFew;
  const QStringList values = text.split(u',');
  for (qsizetype i = 0; i < values.size(); ++i) {
    const int value = platform::toIntOr(platform::trim(values[i]), -1);
    // The value is tested before the count, so a surplus value that is also out of range is
    // reported as a bad byte.
    if (value < 0 || value > 255) return DestByte;
    if (i >= n) return DestTooMany;
  }
  return values.size() < n ? DestTooFew : DestOk;
}

// For a type EDE_Kind does not know, this gives an empty text, while the two functions below fall
// back to "Null" and 4 bytes.
QString TFBACnetAccess::Get_ObjType_EDE(int objectType) {
  const EDE_Object_Kind* kind = EDE_Kind(objectType);
  return kind ? QString::fromLatin1(kind->objectType) : QString();
}

QString TFBACnetAccess::Get_DataType_EDE(int objectType) {
  const EDE_Object_Kind* kind = EDE_Kind(objectType);
  return kind ? QString::fromLatin1(kind->dataType) : QStringLiteral("Null");
}

int TFBACnetAccess::Get_NumByte_EDE(int objectType) {
  const EDE_Object_Kind* kind = EDE_Kind(objectType);
  return kind ? kind->nByte : 4;
}

// --- showing --------------------------------------------------------------------------------

void TFBACnetAccess::prepareShow() {
  const ParGenSettings parGen;
  // A missing setting is reported, but the page still opens with the value that integer() returns.
  if (!parGen.stored(ParGen::BACnet_Master_Type)) platform::showError(Text(1357));
  App_BACnet_Type = parGen.integer(ParGen::BACnet_Master_Type);
  // Type 0 addresses a device by IP address and type 1 by slave ID; with another type the rules
  // have no address.
  const bool addressed = App_BACnet_Type == 0 || App_BACnet_Type == 1;
  for (const RuleGrid* table : {&Read, &Write}) {
    RuleSheet& s = sheet(*table);
    // A row counts as a rule when its key cell is filled. With the address column hidden its cells
    // may stay blank, so the object type becomes the key.
    s.setKey(addressed ? "IP_Address_Slave_ID" : "Object_Type");
    const int address = s.column("IP_Address_Slave_ID");
    s.grid()->setColumnHidden(address, !addressed);
    // One column serves both kinds of address, so its header cell in row 0 is set to fit the type
    // at each showing.
    if (App_BACnet_Type == 1) s.grid()->setCell(address, 0, Text(table == &Read ? 1310 : 1322));
    if (App_BACnet_Type == 0) s.grid()->setCell(address, 0, Text(table == &Read ? 1309 : 1321));
  }
}

// --- the checks -----------------------------------------------------------------------------

namespace {
// The checks both grids share, up to the property: address, object type, instance.
void checkAddressObjectInstance(RowCheck& r, int kind, int read_write, const GridMessages& m,
                                int& objectType) {
  // The address is checked by the BACnet type, and for a type other than 0 and 1 its hidden column
  // is left alone.
  if (kind == 0) {
    quint8 b1, b2, b3, b4;
    r.require(!Parse_IP_Bytes(r.trimmed("IP_Address_Slave_ID"), b1, b2, b3, b4), m.ipAddress);
  } else if (kind == 1) {
    r.range("IP_Address_Slave_ID", 0, 254, m.slaveId);
  }
  // Handed back to the caller, which needs the type to judge the property; it is -1 when refused.
  objectType = TFBACnetAccess::Check_Object_Type(r.text("Object_Type"), read_write);
  r.require(objectType != -1, m.objectType);
  // Read as 64 bits because the upper limit does not fit a 32-bit int. A text that is no number
  // becomes -1 and fails the range.
  const qint64 instance = platform::toInt64(r.text("Instance")).value_or(-1);
  r.require(instance >= 0 && instance <= 4294967295ll, m.instance);
}

void checkDestination(RowCheck& r, const GridMessages& m) {
  // A row that does not use a destination may hold anything in these cells.
  if (upperTrimmed(r.text("Enable_Destination")) != u"Y") return;
  const TFBACnetAccess::DestFault fault = TFBACnetAccess::Check_Destination(
      r.text("Destination_Network"), r.text("Destination_Length"), r.text("Destination_Address"));
  // The message is worked out before require is called, even when there is no fault, so the inner
  // test keeps DestOk from indexing in front of the array. DestNet takes dest[0].
  r.require(fault == TFBACnetAccess::DestOk, fault == TFBACnetAccess::DestOk ? 0 : m.dest[fault - 1]);
}

// The factor matters only in a row whose conversion is on. The conversion argument is the column's
// attribute name, "FloatToInt" or "IntToFloat", and the separator is the decimal mark expected in
// the factor.
void checkFactor(RowCheck& r, const char* conversion, QChar separator, const GridMessages& m) {
  float value;
  if (isY(r.text(conversion)))
    r.require(Text_To_Float(r.text("MultiplicationFactor"), separator, value), m.factor);
}
}  // namespace

// Defines one row check for each grid and lets the sheets run them. Within a row the order
// matters, since the property check needs the object type and the data type check needs both.
bool TFBACnetAccess::Controllo_dati() {
  const QChar separator = Get_Decimal_Separator();
  const int kind = App_BACnet_Type;
  auto read = [&](RowCheck& r) {
    const GridMessages& m = ReadMessages;
    int type = -1;
    checkAddressObjectInstance(r, kind, 0, m, type);
    r.require(Check_Property(r.text("Property"), 0, type) != -1, m.property);
    // A read rule has no data type column, so the limit is fixed at 255.
    r.range("NumByte", 0, 255, 1343);
    checkDestination(r, m);
    r.range("PollTime", 0, 100000000, m.pollTime);
    r.range("MaxError", 0, 65535, m.maxError);
    checkFactor(r, "FloatToInt", separator, m);
  };
  auto write = [&](RowCheck& r) {
    const GridMessages& m = WriteMessages;
    int type = -1;
    checkAddressObjectInstance(r, kind, 1, m, type);
    const int property = Check_Property(r.text("Property"), 1, type);
    r.require(property != -1, m.property);
    if (Check_Data_Type(r.text("Data_Type"), type, property) < 0) {
      // The name is empty when no type is laid down, as for a refused object type; the message
      // then only says that the data type is wrong. For an analog output it names "Real".
      const QString expected = Aspected_Data_Type_Value(type, property);
      r.require(false, expected.isEmpty() ? RowMessage(1352) : RowMessage(1358, expected));
    }
    r.range("Priority", 0, 16, 1353);
    // The limit follows the row's data type and is also put into the message: "Double" allows 0 to
    // 8.
    const int maxBytes = Check_Num_Byte_Max(r.text("Data_Type"));
    r.range("NumByte", 0, maxBytes, {1354, QString::number(maxBytes)});
    checkDestination(r, m);
    // The poll time of a write rule is checked only when the rule is sent on a timer; a read
    // rule's is always checked.
    if (isY(r.text("OnTimer"))) r.range("PollTime", 0, 100000000, m.pollTime);
    r.range("MaxError", 0, 65535, m.maxError);
    checkFactor(r, "IntToFloat", separator, m);
  };
  // The write grid is checked only once the read grid has passed, so a fault in the first hides
  // those in the second.
  return sheet(Read).check(ReadMessages.prefix, read) && sheet(Write).check(WriteMessages.prefix, write);
}

// --- hints ----------------------------------------------------------------------------------

QString TFBACnetAccess::ACG1GridHint(const platform::ColumnGrid* sender, int ARow, int ACol) const {
  // Both grids share this entry point and are told apart by their pointer.
  if (sender == ACG1) return Str_Hint_Read(ARow, ACol);
  if (sender == ACG2) return Str_Hint_Write(ARow, ACol);
  return {};
}

QString TFBACnetAccess::Str_Hint_Read(int ARow, int ACol) const {
  const RuleSheet& s = sheet(Read);
  // Hints belong to the NByte cells of the rules, so the header row and the other columns get
  // none.
  if (ARow < 1 || ACol != s.column("NumByte")) return {};
  const QString& typeText = ACG1->cell(s.column("Object_Type"), ARow);
  const QString& propertyText = ACG1->cell(s.column("Property"), ARow);
  if (platform::trim(typeText).isEmpty() || platform::trim(propertyText).isEmpty()) return {};
  const int type = Check_Object_Type(typeText, 0);
  // An unknown object type makes the property invalid as well, so the one test below covers both.
  const int property = type == -1 ? -1 : Check_Property(propertyText, 0, type);
  if (property == -1 || property >= FirstProprietaryProperty) return {};
  // For the other named properties the code is itself the byte count: "Object Type (79)" shows
  // "2".
  if (property != PresentValue) return QString::number(property);
  // For Present Value the count depends on the object type: "Large Analog Value" shows "8", and
  // "Analog Value" has an empty hint.
  for (const ObjectType& t : kObjectTypes)
    if (t.code == type) return QString::fromLatin1(t.presentValueHint);
  return {};  // a proprietary object type
}

QString TFBACnetAccess::Str_Hint_Write(int, int) const {
  return {};
}

// --- EDE import -----------------------------------------------------------------------------

void TFBACnetAccess::Btn_Import_CSVClick() {
  if (!FImportEDEFile) return;
  // Passed on before the dialog is shown, so that it works with the type this page was opened for.
  FImportEDEFile->App_BACnet_Type = App_BACnet_Type;
  const std::optional<QString> chosen =
      platform::openFileDialog(Last_EDE_Dir, QStringLiteral("BACnet EDE File (*.csv)|*.csv"));
  if (!chosen) return;
  // A name that does not exist skips the import, yet its folder is still remembered below.
  // Cancelling the file dialog leaves the remembered folder as it was.
  if (QFileInfo::exists(*chosen)) {
    FImportEDEFile->EDE_File = *chosen;
    if (FImportEDEFile->showModal() == platform::ModalResult::Ok) importObjects();
  }
  Last_EDE_Dir = QFileInfo(*chosen).absolutePath();
}

namespace {
// Where the next imported rule of a grid goes: the first row without a key and the byte after
// every rule that has one.
struct FreeSpace {
  // Has no default, so whoever creates the struct must give the row.
  int row;
  int position = 0;
};
FreeSpace freeSpace(const RuleSheet& s) {
  const platform::ColumnGrid& grid = *s.grid();
  // Row 0 is the header, so three rule rows put the next rule in row 4.
  FreeSpace space{int(s.ruleRows().size()) + 1};
  for (int r : s.keyedRows()) {
    const int position = platform::toIntOr(grid.cell(s.column("Position"), r), -1);
    const int nByte = platform::toIntOr(grid.cell(s.column("NumByte"), r), -1);
    // Rules need not be in order of position, so the furthest end counts and gaps are not filled:
    // rules at 10 with 2 bytes and at 0 with 4 give 12. A row without a usable position or byte
    // count is passed over.
    if (position >= 0 && nByte >= 0) space.position = std::max(space.position, position + nByte);
  }
  return space;
}

// Fills the free row with the object's rule when it fits; false when there is no room.
bool placeRule(const RuleSheet& s, FreeSpace& space, const TBACnet_Var& var, const QString& address,
               bool write) {
  platform::ColumnGrid& grid = *s.grid();
  const int nByte = TFBACnetAccess::Get_NumByte_EDE(var.object_type);
  // Tested before any cell is set, so a refused object changes neither the grid nor the free
  // space, and a smaller one may still fit later. Four bytes fit at position 1436 but not at 1437.
  if (space.row >= grid.rowCount() || space.position + nByte > ExchangeBytes) return false;
  auto set = [&](const char* column, const QString& text) {
    grid.setCell(s.column(column), space.row, text);
  };
  set("Enable", QStringLiteral("Y"));
  set("IP_Address_Slave_ID", address);
  set("Object_Type", TFBACnetAccess::Get_ObjType_EDE(var.object_type));
  // The read grid has no such column, and the same holds for the other cells set only when write
  // is true.
  if (write) set("Data_Type", TFBACnetAccess::Get_DataType_EDE(var.object_type));
  set("Instance", QString::number(var.object_instance));
  set("Property", QStringLiteral("Present Value (85)"));
  if (write) set("Priority", QStringLiteral("0"));
  set("NumByte", QString::number(nByte));
  set("Enable_Destination", QStringLiteral("N"));
  // Clears what an earlier, incomplete entry may have left in the row.
  for (const char* column : {"Destination_Network", "Destination_Length", "Destination_Address"})
    set(column, {});
  if (write) {
    set("OnChange", QStringLiteral("N"));
    set("OnTimer", QStringLiteral("N"));
  }
  set("PollTime", QStringLiteral("1000"));
  set("MaxError", QStringLiteral("0"));
  set("Position", QString::number(space.position));
  set("StartBit", QStringLiteral("0"));
  set("Swap", QStringLiteral("N"));
  set("Mnemonic", var.object_name().toString() + QStringLiteral(" - ") + var.description().toString());
  // Moves on only after a rule was placed, so the next one follows without a gap: 8 bytes at 100
  // put it at 108.
  ++space.row;
  space.position += nByte;
  return true;
}
}  // namespace

void TFBACnetAccess::importObjects() {
  const RuleSheet& reads = sheet(Read);
  const RuleSheet& writes = sheet(Write);
  // Measured once before the loop; from then on placeRule keeps both up to date, each grid with
  // its own row and position.
  FreeSpace readSpace = freeSpace(reads);
  FreeSpace writeSpace = freeSpace(writes);
  // Every imported rule gets the same address, the one entered in the dialog.
  const QString address = FImportEDEFile->E_ID_IP->text();
  bool leftOut = false;
  platform::ColumnGrid::BulkUpdate readBulk(*ACG1);
  platform::ColumnGrid::BulkUpdate writeBulk(*ACG2);
  for (const TBACnet_Var& var : FImportEDEFile->List_EDE_Var) {
    if (!var.import) continue;
    // An object may give a read rule, a write rule or both, and a full grid does not keep it out
    // of the other.
    if (var.read && !placeRule(reads, readSpace, var, address, false)) leftOut = true;
    if (var.write && !placeRule(writes, writeSpace, var, address, true)) leftOut = true;
  }
  // Shown once after the loop, however many rules found no room; those placed before stay in the
  // grids.
  if (leftOut) platform::showError(Text(1418));
}
