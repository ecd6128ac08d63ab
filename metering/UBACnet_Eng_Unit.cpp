/*
 * Holds a table of unit codes and names grouped by category, and runs the dialog that turns a
 * category and a unit into a code. Both sides read the one category table: Desc_Unit goes from
 * code to name through an array built from it once, while the dialog goes from list positions to
 * the code. The two boxes are filled in table order, so their current indexes serve directly as
 * indexes into the table. Choosing a type refills the unit box, and the select button then writes
 * the code into E_Selected_EU and its name into Label5.
 */
#include "UBACnet_Eng_Unit.h"

#include <QFrame>
#include <array>

#include "Controls.h"
#include "OldText.h"
#include "UComon.h"

using platform::place;

namespace {
// The numbers tie these defaults to the controls through the rows of kFrame. Label5 has no entry,
// because its text is made by arrowName from the current code.
constexpr DefaultText kTexts[] = {
    {1600, "Select the BACnet Engineering Unit"},
    {1601, "Select the BACnet Engineering Unit"},
    {1602, "OK"},
    {1603, "Cancel"},
    {1604, "Selected BACnet Engineering Unit"},
    {1605, "Select a New BACnet Engineering Unit"},
    {1606, "Select the Type"},
    {1607, "Select Unit"},
    {1608, "Select Engineering Unit"},
};

// One more than the highest code, 236. It sizes the name array and bounds Desc_Unit, so a unit
// with code 237 needs this raised first: the array is filled without a range check.
constexpr int Unit_Count = 237;

// The names by code. Three differ from the list texts of the dialog, as they always have.
const std::array<QString, Unit_Count>& unitNames() {
  // A function-local static: the array is built at the first call and later calls return the same
  // one, so the lookups by code don't search the categories again.
  static const std::array<QString, Unit_Count> names = [] {
    std::array<QString, Unit_Count> n;
    // The code itself is the position, whatever the category: {166,
    // "meters-per-second-per-second"} lands in n[166]. A code listed twice would keep the later
    // name, and a code left out would give an empty name rather than "unknown".
    for (const BACnet_Eng_Unit_Category& category : BACnet_Eng_Unit_Categories())
      for (const BACnet_Eng_Unit& unit : category.units) n[unit.code] = QString::fromLatin1(unit.name);
    // These assignments must follow the loop, which has already stored the list texts at the same
    // codes and would otherwise overwrite them. Code 172 goes from "ohms-meters" to "ohm-meters".
    n[172] = QStringLiteral("ohm-meters");
    n[139] = QStringLiteral("megajoules-hours-per-square-meter");
    n[140] = QStringLiteral("megajoules-hours-per-square-foot");
    return n;
  }();
  return names;
}

// Code 62 gives "-> degrees-Celsius"; a code outside the table gives "-> unknown".
QString arrowName(int code) {
  return QStringLiteral("-> ") + Desc_Unit(code);
}
}  // namespace

// clang-format off
const std::vector<BACnet_Eng_Unit_Category>& BACnet_Eng_Unit_Categories() {
  // Units within a category need not be in code order, since the dialog finds them by position and
  // unitNames by code. Rows can be moved without touching other code, but changing a code changes
  // what the dialog hands out for that name. The names are read as Latin-1.
  static const std::vector<BACnet_Eng_Unit_Category> categories = {
    {"Acceleration",
     {{166, "meters-per-second-per-second"}}},
    {"Area",
     {{0, "square-meters"}, {116, "square-centimeters"}, {1, "square-feet"}, {115, "square-inches"}}},
    {"Currency",
     {{105, "currency1"}, {106, "currency2"}, {107, "currency3"}, {108, "currency4"}, {109, "currency5"}, {110, "currency6"}, {111, "currency7"}, {112, "currency8"}, {113, "currency9"}, {114, "currency10"}}},
    {"Electrical",
     {{2, "milliamperes"}, {3, "amperes"}, {167, "amperes-per-meter"}, {168, "amperes-per-square-meter"}, {169, "ampere-square-meters"}, {199, "decibels"}, {200, "decibels-millivolt"}, {201, "decibels-volt"}, {170, "farads"}, {171, "henrys"}, {4, "ohms"}, {172, "ohms-meters"}, {145, "milliohms"}, {122, "kilohms"}, {123, "megohms"}, {190, "microsiemens"}, {202, "millisiemens"}, {173, "siemens"}, {174, "siemens-per-meter"}, {175, "teslas"}, {5, "volts"}, {124, "millivolts"}, {6, "kilovolts"}, {7, "megavolts"}, {8, "volt-amperes"}, {9, "kilovolt-amperes"}, {10, "megavolt-amperes"}, {11, "volt-amperes-reactive"}, {12, "kilovolt-amperes-reactive"}, {13, "megavolt-amperes-reactive"}, {176, "volts-per-degree-Kelvin"}, {177, "volts-per-meter"}, {14, "degrees-phase"}, {15, "power-factor"}, {178, "webers"}}},
    {"Energy",
     {{16, "joules"}, {17, "kilojoules"}, {125, "kilojoules-per-kilogram"}, {126, "megajoules"}, {18, "watt-hours"}, {19, "kilowatt-hours"}, {146, "megawatt-hours"}, {203, "watt-hours-reactive"}, {204, "kilowatt-hours-reactive"}, {205, "megawatt-hours-reactive"}, {20, "btus"}, {147, "kilo-btus"}, {148, "mega-btus"}, {21, "therms"}, {22, "ton-hours"}}},
    {"Enthalpy",
     {{23, "joules-per-kilogram-dry-air"}, {149, "kilojoules-per-kilogram-dry-air"}, {150, "megajoules-per-kilogram-dry-air"}, {24, "btus-per-pound-dry-air"}, {117, "btus-per-pound"}}},
    {"Entropy",
     {{127, "joules-per-degree-Kelvin"}, {151, "kilojoules-per-degree-Kelvin"}, {152, "megajoules-per-degree-Kelvin"}, {128, "btus-per-kilogram-degree-Kelvin"}}},
    {"Force",
     {{153, "newton"}}},
    {"Frequency",
     {{25, "cycles-per-hour"}, {26, "cycles-per-minute"}, {27, "hertz"}, {129, "kilohertz"}, {130, "megahertz"}, {131, "per-hour"}}},
    {"Humidity",
     {{28, "grams-of-water-per-kilogram-dry-air"}, {29, "percent-relative-humidity"}}},
    {"Length",
     {{194, "micrometers"}, {30, "millimeters"}, {118, "centimeters"}, {193, "kilometers"}, {31, "meters"}, {32, "inches"}, {33, "feet"}}},
    {"Light",
     {{179, "candelas"}, {180, "candelas-per-square-meter"}, {34, "watts-per-square-foot"}, {35, "watts-per-square-meter"}, {36, "lumens"}, {37, "luxes"}, {38, "foot-candles"}}},
    {"Mass",
     {{196, "milligrams"}, {195, "grams"}, {39, "kilograms"}, {40, "pounds-mass"}, {41, "tons"}}},
    {"Mass Flow",
     {{154, "grams-per-second"}, {155, "grams-per-minute"}, {42, "kilograms-per-second"}, {43, "kilograms-per-minute"}, {44, "kilograms-per-hour"}, {119, "pounds-mass-per-second"}, {45, "pounds-mass-per-minute"}, {46, "pounds-mass-per-hour"}, {156, "tons-per-hour"}}},
    {"Power",
     {{132, "milliwatts"}, {47, "watts"}, {48, "kilowatts"}, {49, "megawatts"}, {50, "btus-per-hour"}, {157, "kilo-btus-per-hour"}, {51, "housepower"}, {52, "tons-refrigeration"}}},
    {"Pressure",
     {{53, "pascals"}, {133, "hectopascals"}, {54, "kilopascals"}, {134, "millibars"}, {55, "bars"}, {56, "pounds-force-per-square-inch"}, {206, "millimeters-of-water"}, {57, "centimeters-of-water"}, {58, "inches-of-water"}, {59, "millimeters-of-mercury"}, {60, "centimeters-of-mercury"}, {61, "inches-of-mercury"}}},
    {"Temperature",
     {{62, "degrees-Celsius"}, {63, "degrees-Kelvin"}, {181, "degrees-Kelvin-per-hour"}, {182, "degrees-Kelvin-per-minute"}, {64, "degrees-Fahrenheit"}, {65, "degree-days-Celsius"}, {66, "degree-days-Fahrenheit"}, {120, "delta-degrees-Fahrenheit"}, {121, "delta-degrees-Kelvin"}}},
    {"Time",
     {{67, "years"}, {68, "months"}, {69, "weeks"}, {70, "days"}, {71, "hours"}, {72, "minutes"}, {73, "seconds"}, {158, "hundredths-seconds"}, {159, "milliseconds"}}},
    {"Torque",
     {{160, "newton-meters"}}},
    {"Velocity",
     {{161, "millimeters-per-second"}, {162, "millimeters-per-minute"}, {74, "meters-per-second"}, {163, "meters-per-minute"}, {164, "meters-per-hour"}, {75, "kilometers-per-hour"}, {76, "feet-per-second"}, {77, "feet-per-meters"}, {78, "miles-per-hour"}}},
    {"Volume",
     {{79, "cubic-feet"}, {80, "cubic-meters"}, {81, "imperial-gallons"}, {197, "milliliters"}, {82, "liters"}, {83, "us-gallons"}}},
    {"Volumetric Flow",
     {{142, "cubic-feet-per-second"}, {84, "cubic-feet-per-minute"}, {191, "cubic-feet-per-hour"}, {85, "cubic-meters-per-second"}, {165, "cubic-meters-per-minute"}, {135, "cubic-meters-per-hour"}, {86, "imperial-gallons-per-minute"}, {198, "milliliters-per-second"}, {87, "liters-per-second"}, {88, "liters-per-minute"}, {136, "liters-per-hour"}, {89, "us-gallons-per-minute"}, {192, "us-gallons-per-hour"}}},
    {"Other",
     {{90, "degrees-angular"}, {91, "degrees-Celsius-per-hour"}, {92, "degrees-Celsius-per-minute"}, {93, "degrees-Fahrenheit-per-hour"}, {94, "degrees-Fahrenheit-per-minute"}, {183, "joule-seconds"}, {186, "kilograms-per-cubic-meter"}, {137, "kilowatt-hours-per-square-meter"}, {138, "kilowatt-hours-per-square-foot"}, {139, "megajoules-per-square-meter"}, {140, "megajoules-per-square-foot"}, {95, "no-units"}, {187, "newton-seconds"}, {188, "newtons-per-meter"}, {96, "parts-per-million"}, {97, "parts-per-billion"}, {98, "percent"}, {143, "percent-obscuration-per-foot"}, {144, "percent-obscuration-per-meter"}, {99, "percent-per-second"}, {100, "per-minute"}, {101, "per-second"}, {102, "psi-per-degree-Fahrenheit"}, {103, "radiants"}, {184, "radians-per-second"}, {104, "revolutions-per-minute"}, {185, "square-meters-per-Newton"}, {189, "watts-per-meter-per-degree-Kelvin"}, {141, "watts-per-square-meter-degree-kelvin"}, {207, "per-mille"}, {208, "grams-per-gram"}, {209, "kilograms-per-kilogram"}, {210, "grams-per-kilogram"}, {211, "milligrams-per-gram"}, {212, "milligrams-per-kilogram"}, {213, "grams-per-milliliter"}, {214, "grams-per-liter"}, {215, "milligrams-per-liter"}, {216, "micrograms-per-liter"}, {217, "grams-per-cubic-meter"}, {218, "milligrams-per-cubic-meter"}, {219, "micrograms-per-cubic-meter"}, {220, "nanograms-per-cubic-meter"}, {221, "grams-per-cubic-centimeter"}, {222, "becquerels"}, {223, "kilobecquerels"}, {224, "megabecquerels"}, {225, "gray"}, {226, "milligray"}, {227, "microgray"}, {228, "sieverts"}, {229, "millisieverts"}, {230, "microsieverts"}, {231, "microsieverts-per-hour"}, {232, "decibels-a"}, {233, "nephelometric-turbidity-unit"}, {234, "pH"}, {235, "grams-per-square-meter"}, {236, "minutes-per-degree-kelvin"}}},
  };
  return categories;
}
// clang-format on

QString Desc_Unit(int Num_Unit) {
  // Both ends are tested before indexing, because the array's operator[] checks nothing: 236 still
  // has a name, while -1 and 237 give "unknown".
  if (Num_Unit < 0 || Num_Unit >= Unit_Count) return QStringLiteral("unknown");
  return unitNames()[Num_Unit];
}

DefaultTextBlock TFBACnet_Eng_Unit::defaultTexts() {
  return kTexts;
}

namespace {
using enum TextTarget;
// The text rows name the controls by the same strings that buildContent passes to place, so a
// control renamed there must be renamed here too.
const FormFrame kFrame{
    nullptr,
    {548, 306},
    {69, {16, 4, 300, 38}, {16, 44, 516, 20}, {false, 32, 0, "Verdana"}, {true, 0, 0, "Verdana"}},
    {40, {{"Btn_OK", {16, 6, 100, 28}}, {"Btn_Cancel", {132, 6, 100, 28}}}, false},
    {{nullptr, Title, 1600},
     {"L_SW_Desc", Caption, 1601},
     {"Btn_OK", Caption, 1602},
     {"Btn_Cancel", Caption, 1603},
     {"Label1", Caption, 1604},
     {"Label2", Caption, 1605},
     {"Label3", Caption, 1606},
     {"Label4", Caption, 1607},
     {"Btn_Select_Eng_Unit", Caption, 1608}}};
}  // namespace

// Only the frame description is handed on here. The control pointers stay null until buildContent
// has run, so they must not be used straight after construction.
TFBACnet_Eng_Unit::TFBACnet_Eng_Unit(QWidget* parent) : FramedForm(kFrame, parent) {}

// Creates the controls and fills the type box once. The unit box is left empty here and gets its
// items from CB_Select_TypeSelect.
void TFBACnet_Eng_Unit::buildContent() {
  // The edit stands at 218: a caption longer than the room before it goes on in a second line.
  Label1 = place<QLabel>(this, "Label1", QRect(16, 72, 200, 30));
  Label1->setWordWrap(true);
  // Top alignment keeps a one-line caption level with Label5; centred vertically in the 30-pixel
  // height it would sit lower.
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  E_Selected_EU = place<platform::Edit>(this, "E_Selected_EU", QRect(218, 69, 49, 22));
  // No code has been chosen yet, so -1 makes the label start as "-> unknown".
  Label5 = place<QLabel>(this, "Label5", QRect(273, 72, 260, 16), arrowName(-1));
  Shape1 = place<QFrame>(this, "Shape1", QRect(16, 104, 513, 2));
  Label2 = place<QLabel>(this, "Label2", QRect(16, 117, 513, 16));
  Label3 = place<QLabel>(this, "Label3", QRect(16, 152, 94, 16));
  CB_Select_Type = place<platform::ComboBox>(this, "CB_Select_Type", QRect(112, 149, 417, 22));
  Label4 = place<QLabel>(this, "Label4", QRect(16, 184, 94, 16));
  CB_Select_Unit = place<platform::ComboBox>(this, "CB_Select_Unit", QRect(112, 181, 417, 22));
  Btn_Select_Eng_Unit = place<QPushButton>(this, "Btn_Select_Eng_Unit", QRect(16, 218, 513, 28));
  // In a Qt dialog an auto-default button becomes the default one when focused and takes the Enter
  // key; with this off, Enter does not pick a unit that way.
  Btn_Select_Eng_Unit->setAutoDefault(false);
  Shape2 = place<QFrame>(this, "Shape2", QRect(16, 256, 513, 2));
  Shape1->setFrameShape(QFrame::HLine);
  Shape2->setFrameShape(QFrame::HLine);

  // Items go in without sorting or an extra first entry, because the box's index is later used as
  // the category's index in the table.
  for (const BACnet_Eng_Unit_Category& category : BACnet_Eng_Unit_Categories())
    CB_Select_Type->addItem(QString::fromLatin1(category.name));
  CB_Select_Type->setCurrentIndex(0);

  // The activated signal comes from the user's choice, not from setCurrentIndex, so code that
  // changes the type must call CB_Select_TypeSelect itself or the unit box keeps the units of the
  // former type.
  connect(CB_Select_Type, &QComboBox::activated, this, [this] { CB_Select_TypeSelect(); });
  connect(Btn_Select_Eng_Unit, &QPushButton::clicked, this, [this] { Btn_Select_Eng_UnitClick(); });
}

void TFBACnet_Eng_Unit::frameBuilt() {
  // The QLabel selector limits the gray to labels of the title area; the rest of the dialog keeps
  // its colours.
  P_Title->setStyleSheet(QStringLiteral("QLabel { color: gray; }"));
}

// The base call comes first, since the refill needs both boxes to exist. A repeated showing keeps
// the type last chosen but returns the unit to the first of its list; the selected code and its
// name are not touched.
void TFBACnet_Eng_Unit::FormShow() {
  FramedForm::FormShow();
  CB_Select_TypeSelect();
}

void TFBACnet_Eng_Unit::CB_Select_TypeSelect() {
  // Without clearing, the new units would be appended to the old ones and the positions would no
  // longer match the category's units.
  CB_Select_Unit->clear();
  const int category = CB_Select_Type->currentIndex();
  // With no type selected the index is -1; the unit box then stays empty, which the select button
  // also checks for.
  if (category < 0) return;
  for (const BACnet_Eng_Unit& unit : BACnet_Eng_Unit_Categories()[category].units)
    CB_Select_Unit->addItem(QString::fromLatin1(unit.name));
  CB_Select_Unit->setCurrentIndex(0);
}

// Turns the two positions into a code. With "Area" (index 1) and its third unit (index 2), the
// table gives "square-feet" with code 1, so the edit shows "1" and the label "-> square-feet". The
// dialog stays open, and a further click replaces the result.
void TFBACnet_Eng_Unit::Btn_Select_Eng_UnitClick() {
  const int category = CB_Select_Type->currentIndex();
  const int item = CB_Select_Unit->currentIndex();
  // Either box reports -1 when it has no current item; leaving here keeps the earlier selection
  // and avoids a negative index into the vectors.
  if (category < 0 || item < 0) return;
  const int code = BACnet_Eng_Unit_Categories()[category].units[item].code;
  E_Selected_EU->setText(QString::number(code));
  // The label takes its name from Desc_Unit, not from the box, so for codes 139, 140 and 172 it
  // differs from the text just picked.
  Label5->setText(arrowName(code));
}
