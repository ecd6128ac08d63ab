/*
 * Describes the CAN receive page as data and leaves its handling to RulePage. columns() builds the
 * column list, Frames wraps it into the single grid, Page points at that grid, and the constructor
 * hands Page to the base before fetching the sheet that belongs to Frames. Wording is referred to
 * by number, with the default texts in kTexts. checkRules() leads to Controllo_dati(), whose byte
 * limit comes from MAX_Byte, so prepareShow() has to run before the rows are checked.
 */
#include "UReceiveCAN.h"

#include "CanFrameRules.h"
#include "UComon.h"

QString File_CAN_Rec_Frames;
// Holds the address of File_CAN_Rec_Frames, not its text, so a later change of that string is seen
// through this constant.
const PageFile TFReceiveCAN::File{"CAN_Rec_Frames.xml", &File_CAN_Rec_Frames, "Receive_Frames",
                                  "SW_VERSION = 1.000"};

namespace {
using enum platform::CellEditor;

// Feeds both the byte columns and, through MAX_Byte, the check of their values, so the two keep
// the same limit.
constexpr int Positions = 2000;

// N is only a row number and has neither attribute nor hint. A row without Enable is taken as "Y"
// and one without TimeOut as "0", the value that turns the time-out off. Hint numbers jump from
// 3332 to 3334 because kTexts has no 3333.
std::vector<RuleColumn> columns() {
  // header, editor, width, attribute, hint, when the attribute is missing, items
  std::vector<RuleColumn> columns{
      {3308, Numbering, 40},
      {3309, CheckYN, 50, "Enable", 3329, orDefault("Y")},
      {3310, Plain, 90, CanFrame::COBID, 3330},
      {3311, ComboList, 90, CanFrame::CAN_Type, 3331, {}, canTypes()},
      {3312, Plain, 70, CanFrame::Dim, 3332},
      {3313, Plain, 75, "TimeOut", 3334, orDefault("0")},
  };
  // Headers run from 3314 to 3321 and hints from 3335 to 3342, one pair per byte. They are
  // appended before Mnemonic so that the description stays the last column.
  for (RuleColumn& column : byteColumns(3314, 3335, Positions)) columns.push_back(column);
  columns.push_back({3322, Plain, 185, "Mnemonic", 3343});
  return columns;
}

// The page has one sheet and no tabs, so tab, caption and group stay empty. Page, the constructor
// and Controllo_dati() must all name this same object.
const RuleGrid Frames{
    .name = "ACG_CAN_Receive",
    .tab = nullptr,
    .tabCaption = 0,
    .group = {nullptr},
    .key = CanFrame::COBID,
    .rows = 513,
    .enable = RuleEnable::UpperY,
    .columns = columns(),
};

const RulePageSetup Page{
    .clientSize = {1010, 337},
    .pageControl = nullptr,
    .caption = 3300,
    .description = 3301,
    .buttons = {{{3302, 3323}, {3303, 3324}, {3304, 3325}, {3305, 3326}, {3306, 3327}, {3307, 3328}}},
    .deleteQuestion = 3358,
    .errorPrefix = 3344,
    .file = &TFReceiveCAN::File,
    .grids = {&Frames},
    .numberClickSelectsRow = false,
};

constexpr DefaultText kTexts[] = {
    {3300, "Receive CAN Frames Set Access"},
    {3301, "Receive CAN Frames Set Access"},
    {3302, "OK"},
    {3303, "Cancel"},
    {3304, "Delete Row"},
    {3305, "Insert Row"},
    {3306, "Copy Row"},
    {3307, "Paste Row"},
    {3308, "N"},
    {3309, "Enable"},
    {3310, "CobID"},
    {3311, "Type"},
    {3312, "Dimension"},
    {3313, "TimeOut"},
    {3314, "Byte1"},
    {3315, "Byte2"},
    {3316, "Byte3"},
    {3317, "Byte4"},
    {3318, "Byte5"},
    {3319, "Byte6"},
    {3320, "Byte7"},
    {3321, "Byte8"},
    {3322, "Mnemonic"},
    {3323, "Confirm and save the Receive CAN Frames List"},
    {3324, "Exit without save the Receive CAN Frames List"},
    {3325, "Delete the selected Row in the table"},
    {3326, "Insert a Row in the Table"},
    {3327, "Copy all Fields of the Selected Row"},
    {3328, "Paste the Copied Fields in the Selected Row"},
    {3329, "Enable or Disable the Rule for CAN Receive"},
    {3330, "Insert the CobID of the CAN Frame in receive"},
    {3331, "Select the Type of CAN for each CAN Frame (2.0A 11 bits of CobID or 2.0B 29 bits of CobID"},
    {3332, "Insert the Dimension in Byte of CAN Frame (from 1 to 8)"},
    {3334,
     "Insert the TimeOut in milliseconds of data for each CAN frames, insert 0 do disable the function"},
    {3335, "Insert the position of array where put the byte 1 of CAN frame"},
    {3336, "Insert the position of array where put the byte 2 of CAN frame"},
    {3337, "Insert the position of array where put the byte 3 of CAN frame"},
    {3338, "Insert the position of array where put the byte 4 of CAN frame"},
    {3339, "Insert the position of array where put the byte 5 of CAN frame"},
    {3340, "Insert the position of array where put the byte 6 of CAN frame"},
    {3341, "Insert the position of array where put the byte 7 of CAN frame"},
    {3342, "Insert the position of array where put the byte 8 of CAN frame"},
    {3343, "Insert a description of the CAN Frame"},
    {3344, "Error row "},
    {3345, "!! CobID must be between 0 and 2047"},
    {3346, "!! CobID must be between 0x00000000 and 0x1FFFFFFF"},
    {3347, "!! Dimension must be between 1 and 8"},
    {3348, "!! TimeOut must be between 0 and 100000000 milliseconds"},
    {3349, "!! Byte1 must be between 0 and "},
    {3350, " or None"},
    {3351, "!! Byte2 must be between 0 and "},
    {3352, "!! Byte3 must be between 0 and "},
    {3353, "!! Byte4 must be between 0 and "},
    {3354, "!! Byte5 must be between 0 and "},
    {3355, "!! Byte6 must be between 0 and "},
    {3356, "!! Byte7 must be between 0 and "},
    {3357, "!! Byte8 must be between 0 and "},
    {3358, "Are you sure to delete the Row number "},
};
}  // namespace

DefaultTextBlock TFReceiveCAN::defaultTexts() {
  return kTexts;
}

TFReceiveCAN::TFReceiveCAN(QWidget* parent) : RulePage(Page, parent), ACG_CAN_Receive(grid(Frames)) {}

// Until this has run MAX_Byte is 0, and checkBytes() would be given no positions at all.
void TFReceiveCAN::prepareShow() {
  MAX_Byte = Positions;
}

bool TFReceiveCAN::Controllo_dati() {
  return checkRows(Frames, [this](RowCheck& r) {
    // 3345 is the message for 11-bit identifiers (up to 2047) and 3346 the one for 29-bit
    // identifiers (up to 0x1FFFFFFF).
    checkIdentifier(r, 3345, 3346);
    r.range(CanFrame::Dim, 1, 8, 3347);
    r.range("TimeOut", 0, 100000000, 3348);
    // The byte messages are not one unbroken run: 3349 is Byte1, 3350 the ending " or None", and
    // Byte2 to Byte8 follow at 3351 to 3357. Renumbering them in kTexts affects this call.
    checkBytes(r, MAX_Byte, 3349);
  });
}
