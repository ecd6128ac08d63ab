/*
 * Sets up the page for CAN frames to be sent: one grid without tabs, whose columns give the
 * frame's identifier, what triggers sending and the array position for each data byte. RulePage is
 * given the tables and handles the grid and the file; this class adds a callback for loaded rows,
 * the size of the exchange memory and the row checks. prepareShow must have set MAX_Byte before
 * Controllo_dati runs, since the byte checks take their limit from it.
 */
#include "UTransmitCAN.h"

#include "CanFrameRules.h"
#include "OldText.h"
#include "UComon.h"
#include "XmlFile.h"

QString File_CAN_Send_Frames;
// Holds the address of the path variable, not its text, so a path assigned later, when a project
// is opened, is the one seen through it.
const PageFile TFTransmitCAN::File{"CAN_Send_Frames.xml", &File_CAN_Send_Frames, "Transmit_Frames",
                                   "SW_VERSION = 1.000"};

namespace {
using enum platform::CellEditor;

// Used for both the byte columns and, through MAX_Byte, the byte checks, so that the two agree on
// the limit.
constexpr int Positions = 3400;

// OnCMD has the numbers 3462 and 3463 because those next to OnChange belong to other columns; its
// place in the grid comes from its place in this list. The defaults make a rule without flags in
// the file enabled and sent on change, but neither on command nor on a timer.
std::vector<RuleColumn> columns() {
  // header, editor, width, attribute, hint, when the attribute is missing, items
  std::vector<RuleColumn> columns{
      {3408, Numbering, 40},
      {3409, CheckYN, 50, "Enable", 3431, orDefault("Y")},
      {3410, Plain, 90, CanFrame::COBID, 3432},
      {3411, ComboList, 90, CanFrame::CAN_Type, 3433, orDefault("2.0A (11 bits)"), canTypes()},
      {3412, Plain, 70, CanFrame::Dim, 3434},
      {3413, CheckYN, 65, "OnChange", 3435, orDefault("Y")},
      {3462, CheckYN, 50, "OnCMD", 3463, orDefault("N")},
      {3414, CheckYN, 55, "OnTimer", 3436, orDefault("N")},
      {3415, Plain, 70, "Time", 3437},  // "0" when missing on a timed rule: see the constructor
  };
  // Eight columns, headers 3416 to 3423 and hints 3438 to 3445, with the Mnemonic at the next
  // numbers, 3424 and 3446.
  for (RuleColumn& column : byteColumns(3416, 3438, Positions)) columns.push_back(column);
  columns.push_back({3424, Plain, 110, "Mnemonic", 3446});
  return columns;
}

// The null tab goes with the null pageControl in Page: a single grid needs no tabs, so the caption
// number 0 stands for none.
const RuleGrid Frames{
    .name = "ACG_CAN_Transmit",
    .tab = nullptr,
    .tabCaption = 0,
    .group = {nullptr},
    .key = CanFrame::COBID,
    .rows = 513,
    .enable = RuleEnable::UpperY,
    .columns = columns(),
};

const RulePageSetup Page{
    .clientSize = {1100, 337},
    .pageControl = nullptr,
    .caption = 3400,
    .description = 3401,
    .buttons = {{{3402, 3425}, {3403, 3426}, {3404, 3427}, {3405, 3428}, {3406, 3429}, {3407, 3430}}},
    .deleteQuestion = 3461,
    .errorPrefix = 3447,
    .file = &TFTransmitCAN::File,
    .grids = {&Frames},
    .numberClickSelectsRow = false,
};

constexpr DefaultText kTexts[] = {
    {3400, "Transmit CAN Frames Set Access"},
    {3401, "Transmit CAN Frames Set Access"},
    {3402, "OK"},
    {3403, "Cancel"},
    {3404, "Delete Row"},
    {3405, "Insert Row"},
    {3406, "Copy Row"},
    {3407, "Paste Row"},
    {3408, "N"},
    {3409, "Enable"},
    {3410, "CobID"},
    {3411, "Type"},
    {3412, "Dimension"},
    {3413, "OnChange"},
    {3414, "OnTimer"},
    {3415, "Time"},
    {3416, "Byte1"},
    {3417, "Byte2"},
    {3418, "Byte3"},
    {3419, "Byte4"},
    {3420, "Byte5"},
    {3421, "Byte6"},
    {3422, "Byte7"},
    {3423, "Byte8"},
    {3424, "Mnemonic"},
    {3425, "Confirm and save the Transmit CAN Frames List"},
    {3426, "Exit without save the Transmit CAN Frames List"},
    {3427, "Delete the selected Row in the table"},
    {3428, "Insert a Row in the Table"},
    {3429, "Copy all Fields of the Selected Row"},
    {3430, "Paste the Copied Fields in the Selected Row"},
    {3431, "Enable or Disable the Rule for CAN Transmit"},
    {3432, "Insert the CobID of the CAN Frame in Transmit"},
    {3433, "Select the Type of CAN for each CAN Frame (2.0A 11 bits of CobID or 2.0B 29 bits of CobID"},
    {3434, "Insert the Dimension in Byte of CAN Frame (from 1 to 8)"},
    {3435, "Enable or Disable the possibility to send the CAN Frame if a Data Byte changes"},
    {3436, "Enable or Disable the possibility to send the CAN Frame on Timer"},
    {3437,
     "Insert the Time in milliseconds between the sending of CAN frames, only if checked the OnTimer Option"},
    {3438, "Insert the position of array to place in byte 1 of CAN frame"},
    {3439, "Insert the position of array to place in byte 2 of CAN frame"},
    {3440, "Insert the position of array to place in byte 3 of CAN frame"},
    {3441, "Insert the position of array to place in byte 4 of CAN frame"},
    {3442, "Insert the position of array to place in byte 5 of CAN frame"},
    {3443, "Insert the position of array to place in byte 6 of CAN frame"},
    {3444, "Insert the position of array to place in byte 7 of CAN frame"},
    {3445, "Insert the position of array to place in byte 8 of CAN frame"},
    {3446, "Insert a description of the CAN Frame"},
    {3447, "Error row "},
    {3448, "!! CobID must be between 0 and 2047"},
    {3449, "!! CobID must be between 0x00000000 and 0x1FFFFFFF"},
    {3450, "!! Dimension must be between 1 and 8"},
    {3451, "!! Time must be between 0 and 100000000 milliseconds"},
    {3452, "!! Byte1 must be between 0 and "},
    {3453, " or None"},
    {3454, "!! Byte2 must be between 0 and "},
    {3455, "!! Byte3 must be between 0 and "},
    {3456, "!! Byte4 must be between 0 and "},
    {3457, "!! Byte5 must be between 0 and "},
    {3458, "!! Byte6 must be between 0 and "},
    {3459, "!! Byte7 must be between 0 and "},
    {3460, "!! Byte8 must be between 0 and "},
    {3461, "Are you sure to delete the Row number "},
    {3462, "OnCMD"},
    {3463, "Enable or Disable the possibility to send the CAN Frame by Command"},
};
}  // namespace

DefaultTextBlock TFTransmitCAN::defaultTexts() {
  return kTexts;
}

TFTransmitCAN::TFTransmitCAN(QWidget* parent) : RulePage(Page, parent), ACG_CAN_Transmit(grid(Frames)) {
  // A missing Time reads "0" only on a rule that the file itself says is timed.
  RuleSheet& frames = sheet(Frames);
  // The callback is stored in the sheet it refers to, so the reference holds as long as that sheet
  // stays at its address.
  frames.rowLoaded = [this, &frames](int row, const platform::XmlNode& element) {
    // Tests for a missing attribute, not an empty cell: a Time that is present but empty stays
    // empty. A missing OnTimer has the default "N", so such a rule gets no "0" either.
    if (!element.attribute(u"Time") && ACG_CAN_Transmit->cell(frames.column("OnTimer"), row) == u"Y")
      ACG_CAN_Transmit->setCell(frames.column("Time"), row, QStringLiteral("0"));
  };
}

// MAX_Byte is 0 until this has run, and a check made before it would pass 0 as the limit.
void TFTransmitCAN::prepareShow() {
  MAX_Byte = Positions;
}

bool TFTransmitCAN::Controllo_dati() {
  return checkRows(Frames, [this](RowCheck& r) {
    // Two messages because the range depends on the frame type: 11 bits reach 2047 (0x7FF), 29
    // bits reach 0x1FFFFFFF.
    checkIdentifier(r, 3448, 3449);
    r.range(CanFrame::Dim, 1, 8, 3450);
    // Time counts only for a timed rule, so other rules may leave it empty or keep an old value.
    // The flag is trimmed and upper-cased first, so " y" counts as set.
    if (platform::asciiUpper(r.trimmed("OnTimer")) == u"Y") r.range("Time", 0, 100000000, 3451);
    // The byte messages are not one unbroken run: Byte1 is 3452, 3453 is the ending " or None",
    // and Byte2 to Byte8 are 3454 to 3460.
    checkBytes(r, MAX_Byte, 3452);
  });
}
