/*
 * Sets up the page for the SDO objects the converter offers as a server: a read grid and a write
 * grid with identical columns, differing in their group, tab and texts. objectColumns builds both
 * column lists from a first header and a first hint number, Page joins the grids with the buttons
 * and the file, and CanopenPage does the work on them. Controllo_dati runs checkObject over the
 * rows of each grid. All texts are found by number in kTexts, so the order of columns and checks
 * must match the order of the numbers there.
 */
#include "USet_SDO_Server_Access.h"

#include "SDO_File.h"

#include "SdoRules.h"
#include "UComon.h"

// The page names the file's groups and attributes through its description.
using namespace SDO_File;

namespace {
using enum platform::CellEditor;

// N, Index, SubIndex, N Byte, Add Byte1 .. Add Byte4, Mnemonic.
std::vector<RuleColumn> objectColumns(int firstHeader, int firstHint) {
  // The hints lag one step behind the headers, since the numbering column has none. In the write
  // grid (3725, 3742) Index is header 3726 with hint 3742, and N Byte is header 3728 with hint
  // 3744.
  std::vector<RuleColumn> columns{
      {firstHeader, Numbering, 30},
      {firstHeader + 1, Plain, 70, Index, firstHint},
      {firstHeader + 2, Plain, 70, SubIndex, firstHint + 1},
      {firstHeader + 3, Plain, 60, NByte, firstHint + 2},
  };
  // The four address columns fill the offsets 4 to 7 for headers and 3 to 6 for hints: 3720 to
  // 3723 and 3737 to 3740 in the read grid.
  for (const RuleColumn& c : sdoAddressColumns(firstHeader + 4, firstHint + 3, 70)) columns.push_back(c);
  // Offsets 8 and 7 come just after the address block, so they hold only as long as that block has
  // four columns.
  columns.push_back({firstHeader + 8, Plain, 200, Mnemonic, firstHint + 7});
  return columns;
}

// Both grids have the Enter jump, the auto-size, the row click and the header hints: the write
// grid's hints are texts of their own, which would otherwise be shown nowhere.
const RuleGrid ReadObjects{
    .name = "sga",
    .tab = "TS_SDO_Read",
    .tabCaption = 3714,
    .group = Read,
    .key = Index,
    .rows = 501,
    .enable = RuleEnable::NoEnable,
    .columns = objectColumns(3716, 3734),
};

// The first numbers 3725 and 3742 follow directly on the last ones of the read grid, 3724 and
// 3741; a further column would need renumbered texts for both grids.
const RuleGrid WriteObjects{
    .name = "sgb",
    .tab = "TS_SDO_Write",
    .tabCaption = 3715,
    .group = Write,
    .key = Index,
    .rows = 501,
    .enable = RuleEnable::NoEnable,
    .columns = objectColumns(3725, 3742),
};

// The delete question and the error prefix are texts that end in a space, as a row number comes
// after them. The file is Server, where the client page uses Client, though both pages share the
// names of groups and attributes.
const RulePageSetup Page{
    .clientSize = {749, 337},
    .pageControl = "PageControl1",
    .caption = 3700,
    .description = 3701,
    .buttons = {{{3702, 3708}, {3703, 3709}, {3704, 3710}, {3705, 3711}, {3706, 3712}, {3707, 3713}}},
    .deleteQuestion = 3765,
    .errorPrefix = 3750,
    .file = &Server,
    .grids = {&ReadObjects, &WriteObjects},
};

// The checks of an object, their messages from `indexMessage` on in this order.
void checkObject(RowCheck& r, int positions, int indexMessage) {
  // 0x2000 to 0x5FFF is the manufacturer-specific area of the CANopen object dictionary; the
  // indexes outside it have meanings fixed by the standard or by device profiles.
  r.range(Index, 0x2000, 0x5FFF, indexMessage);
  // A subindex is one byte, hence 0 to 255; 0 is a valid value here.
  r.range(SubIndex, 0, 255, indexMessage + 1);
  checkSdoByteCount(r, indexMessage + 2);
  // Uses four messages in a row, 3754 to 3757 for read and 3761 to 3764 for write, so the write
  // block must start seven numbers after the read block, at 3758.
  checkSdoAddresses(r, positions, indexMessage + 3);
}

// The limits written out in the messages repeat those in checkObject, so a changed range has to be
// changed in both places and for both grids.
constexpr DefaultText kTexts[] = {
    {3700, "Set SDO Server Access"},
    {3701, "Set SDO Server Access"},
    {3702, "OK"},
    {3703, "Cancel"},
    {3704, "Delete Row"},
    {3705, "Insert Row"},
    {3706, "Copy Row"},
    {3707, "Paste Row"},
    {3708, "Confirm and save the CANopen SDOs Server List"},
    {3709, "Exit without save the CANopen SDOs Server List"},
    {3710, "Delete the Selected Row in the table"},
    {3711, "Insert a Row in the Table"},
    {3712, "Copy all Fields of the Selected Row"},
    {3713, "Paste the Copied Fields in the Selected Row"},
    {3714, "SDO in Read"},
    {3715, "SDO in Write"},
    {3716, "N"},
    {3717, "Index"},
    {3718, "SubIndex"},
    {3719, "N Byte"},
    {3720, "Add Byte1"},
    {3721, "Add Byte2"},
    {3722, "Add Byte3"},
    {3723, "Add Byte4"},
    {3724, "Mnemonic"},
    {3725, "N"},
    {3726, "Index"},
    {3727, "SubIndex"},
    {3728, "N Byte"},
    {3729, "Add Byte1"},
    {3730, "Add Byte2"},
    {3731, "Add Byte3"},
    {3732, "Add Byte4"},
    {3733, "Mnemonic"},
    {3734, "Insert the Index of SDO"},
    {3735, "Insert the SubIndex of SDO"},
    {3736, "Insert the Number of Bytes of SDO, 1 or 2 or 4 bytes"},
    {3737, "Insert the position of array where read the byte 1 of CANopen SDO Request"},
    {3738, "Insert the position of array where read the byte 2 of CANopen SDO Request"},
    {3739, "Insert the position of array where read the byte 3 of CANopen SDO Request"},
    {3740, "Insert the position of array where read the byte 4 of CANopen SDO Request"},
    {3741, "Insert a description of the CANopen SDO Request"},
    {3742, "Insert the Index of SDO"},
    {3743, "Insert the SubIndex of SDO"},
    {3744, "Insert the Number of Bytes of SDO, 1 or 2 or 4 bytes"},
    {3745, "Insert the position of array where write the byte 1 of CANopen SDO Request"},
    {3746, "Insert the position of array where write the byte 2 of CANopen SDO Request"},
    {3747, "Insert the position of array where write the byte 3 of CANopen SDO Request"},
    {3748, "Insert the position of array where write the byte 4 of CANopen SDO Request"},
    {3749, "Insert a description of the CANopen SDO Request"},
    {3750, "Error row "},
    {3751, "!! [SDO in Read] Index must be between 0x2000 and 0x5FFF"},
    {3752, "!! [SDO in Read] SubIndex must be between 0x00 and 0xFF"},
    {3753, "!! [SDO in Read] N Byte must be 1 or 2 or 4"},
    {3754, "!! [SDO in Read] Address Byte1 must be between 0 and "},
    {3755, "!! [SDO in Read] Address Byte2 must be between 0 and "},
    {3756, "!! [SDO in Read] Address Byte3 must be between 0 and "},
    {3757, "!! [SDO in Read] Address Byte4 must be between 0 and "},
    {3758, "!! [SDO in Write] Index must be between 0x2000 and 0x5FFF"},
    {3759, "!! [SDO in Write] SubIndex must be between 0x00 and 0xFF"},
    {3760, "!! [SDO in Write] N Byte must be 1 or 2 or 4"},
    {3761, "!! [SDO in Write] Address Byte1 must be between 0 and "},
    {3762, "!! [SDO in Write] Address Byte2 must be between 0 and "},
    {3763, "!! [SDO in Write] Address Byte3 must be between 0 and "},
    {3764, "!! [SDO in Write] Address Byte4 must be between 0 and "},
    {3765, "Are you sure to delete the Row number "},
};
}  // namespace

DefaultTextBlock TFSet_SDO_Server_Access::defaultTexts() {
  return kTexts;
}

// ReadObjects and WriteObjects must be the objects that Page lists, because tab() is asked for
// them once the base has been built from Page.
TFSet_SDO_Server_Access::TFSet_SDO_Server_Access(QWidget* parent)
    : CanopenPage(Page, ReadObjects, WriteObjects, parent),
      TS_SDO_Read(tab(ReadObjects)),
      TS_SDO_Write(tab(WriteObjects)) {}

// Goes through the read objects first and reaches the write objects only if those pass, so one
// call does not report errors from both grids.
bool TFSet_SDO_Server_Access::Controllo_dati() {
  return checkRows(ReadObjects, [this](RowCheck& r) { checkObject(r, PROFINET_NByte_IN, 3751); }) &&
         checkRows(WriteObjects, [this](RowCheck& r) { checkObject(r, PROFINET_NByte_OUT, 3758); });
}
