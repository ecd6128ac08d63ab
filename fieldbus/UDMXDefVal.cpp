/*
 * Describes the DMX default values page as data, a grid, its buttons and its texts, which RulePage
 * turns into a working page. The code adds only what depends on the project: the row count taken
 * from the channel setting before each showing, and the range check of the values.
 */
#include "UDMXDefVal.h"

#include "ParGenSettings.h"
#include "UComon.h"

QString File_DMX_Default_Values;
// Holds the address of the path variable, so a path assigned after start-up is the one used.
const PageFile TFDMXDefVal::File{"DMX_Default_Values.xml", &File_DMX_Default_Values, "DMX_Default_Values",
                                 "SW_VERSION = 1.000"};

namespace {
using enum platform::CellEditor;

constexpr int Universe = 512;

// One row more than the universe, because row 0 is the header. A channel exists whether or not
// anything was typed for it, so there is no key column and every row counts.
const RuleGrid Channels{.name = "ACG_DMX_Def_Val",
                        .tab = nullptr,
                        .tabCaption = 0,
                        .group = {.element = nullptr, .row = "Row"},
                        .key = nullptr,
                        .end = RuleEnd::EveryRow,
                        .rows = Universe + 1,
                        .enable = RuleEnable::NoEnable,
                        .rowsBeyondIgnored = true,  // a lowered channel count drops the channels above it
                        .columns = {
                            // header, editor, width, attribute, hint, when the attribute is missing
                            {4006, Numbering, 100},
                            RuleColumn{4007, Plain, 100, "Default_Value", 4009, orDefault("0")}.cleared("0"),
                            {4008, Plain, 250, "Mnemonic", 4010},
                        }};

constexpr RulePageSetup::Button Absent{0, 0, false};

const RulePageSetup Page{
    .clientSize = {475, 337},
    .pageControl = nullptr,
    .caption = 4000,
    .description = 4001,
    .buttons = {{{4002, 4004}, {4003, 4005}, Absent, Absent, Absent, Absent}},
    .deleteQuestion = 0,
    .errorPrefix = 4011,
    .file = &TFDMXDefVal::File,
    .grids = {&Channels},
};

constexpr DefaultText kTexts[] = {
    {4000, "DMX Default Value"},
    {4001, "DMX Default Value"},
    {4002, "OK"},
    {4003, "Cancel"},
    {4004, "Confirm and save the DMX Default Values"},
    {4005, "Exit without save the DMX Default Values"},
    {4006, "Channel"},
    {4007, "Default Value"},
    {4008, "Mnemonic"},
    {4009, "Insert the Default Value for the DMX Channel"},
    {4010, "Insert a description of the DMX Channel"},
    {4011, "Error row "},
    {4012, "!! Default Value must be between 0 and 255"},
};
}  // namespace

DefaultTextBlock TFDMXDefVal::defaultTexts() {
  return kTexts;
}

int dmxChannelCount() {
  const int count = ParGenSettings().integer(ParGen::DMX_Num_Channels, Universe);
  // A count outside 1 to 512 falls back to the whole universe: 100 stays 100, while 0 and 600 both
  // give 512. The grid's 513 rows are therefore never exceeded.
  return count >= 1 && count <= Universe ? count : Universe;
}

TFDMXDefVal::TFDMXDefVal(QWidget* parent) : RulePage(Page, parent), ACG_DMX_Def_Val(grid(Channels)) {}

// Before the rows are cleared, so channels that a smaller count hid come back cleared.
void TFDMXDefVal::prepareShow() {
  // The extra row is the header: 100 channels need 101 rows.
  ACG_DMX_Def_Val->setRowCount(dmxChannelCount() + 1);
}

bool TFDMXDefVal::Controllo_dati() {
  return checkRows(Channels, [](RowCheck& r) { r.range("Default_Value", 0, 255, 4012); });
}
