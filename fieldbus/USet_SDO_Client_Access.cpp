/*
 * Describes the page for CANopen SDO client requests as data and leaves loading, editing and
 * saving to CanopenPage. Two RuleGrid tables, one for read and one for write requests, take their
 * columns from shared builders and are joined in Page, which the constructor passes to the base.
 * Text numbers tie the parts together: headers, hints, buttons and error messages are looked up by
 * number in kTexts, so columns and checks rely on runs of consecutive numbers. Controllo_dati
 * applies one set of row checks to both grids, with a different message block, array limit and
 * shortest poll time for each.
 */
#include "USet_SDO_Client_Access.h"

#include "SDO_File.h"

#include "SdoRules.h"
#include "UComon.h"

// The page names the file's groups and attributes through its description.
using namespace SDO_File;

namespace {
using enum platform::CellEditor;

// N, ID Device, Index, SubIndex, N Byte, Poll Time, headers from `firstHeader`, hints from
// `firstHint`.
std::vector<RuleColumn> requestColumns(int firstHeader, int firstHint) {
  // Header and hint numbers run in step, but the numbering column has no hint, so header
  // firstHeader + 1 pairs with firstHint. For the read grid (3616, 3639) Poll Time gets header
  // 3621 and hint 3643.
  return {
      {firstHeader, Numbering, 30},
      {firstHeader + 1, Plain, 60, Device_ID, firstHint},
      {firstHeader + 2, Plain, 60, Index, firstHint + 1},
      {firstHeader + 3, Plain, 60, SubIndex, firstHint + 2},
      {firstHeader + 4, Plain, 50, NByte, firstHint + 3},
      {firstHeader + 5, Plain, 70, Poll_Time, firstHint + 4},
  };
}

std::vector<RuleColumn> readColumns() {
  std::vector<RuleColumn> columns = requestColumns(3616, 3639);
  // The address headers continue right after Poll Time: 3622 to 3625 with hints 3644 to 3647,
  // which leaves 3626 and 3648 for the Mnemonic.
  for (const RuleColumn& c : sdoAddressColumns(3622, 3644, 66)) columns.push_back(c);
  columns.push_back({3626, Plain, 150, Mnemonic, 3648});
  return columns;
}

std::vector<RuleColumn> writeColumns() {
  std::vector<RuleColumn> columns = requestColumns(3627, 3649);
  // On Change exists for write requests alone and sits between Poll Time (3632) and the addresses,
  // so header and hint numbers from here on are one further along than in the read grid: the
  // addresses start at 3627 + 7 = 3634, not at + 6.
  columns.push_back({3633, CheckYN, 66, On_Change, 3654});
  for (const RuleColumn& c : sdoAddressColumns(3634, 3655, 60)) columns.push_back(c);
  columns.push_back({3638, Plain, 130, Mnemonic, 3659});
  return columns;
}

const RuleGrid ReadRequests{
    .name = "sga",
    .tab = "TS_SDO_Read",
    .tabCaption = 3614,
    .group = Read,
    .key = Device_ID,
    .rows = 257,
    .enable = RuleEnable::NoEnable,
    .columns = readColumns(),
};

// Uses the same key and row count as the read grid; the group keeps the two lists apart in the one
// file.
const RuleGrid WriteRequests{
    .name = "sgb",
    .tab = "TS_SDO_Write",
    .tabCaption = 3615,
    .group = Write,
    .key = Device_ID,
    .rows = 257,
    .enable = RuleEnable::NoEnable,
    .columns = writeColumns(),
};

// Each button pairs its caption with a hint six numbers higher, such as 3602 "OK" with 3608. The
// grids are held by address, and the constructor and the checks name these same objects again, so
// a copy of a grid would not do in their place.
const RulePageSetup Page{
    .clientSize = {798, 337},
    .pageControl = "PageControl1",
    .caption = 3600,
    .description = 3601,
    .buttons = {{{3602, 3608}, {3603, 3609}, {3604, 3610}, {3605, 3611}, {3606, 3612}, {3607, 3613}}},
    .deleteQuestion = 3679,
    .errorPrefix = 3660,
    .file = &Client,
    .grids = {&ReadRequests, &WriteRequests},
};

// The checks of a request, their messages from `deviceMessage` on in this order; a read request
// polls at least every 1 ms, a write request may wait for a change alone.
void checkRequest(RowCheck& r, int positions, int deviceMessage, int shortestPoll) {
  // 1 to 127 are the node IDs CANopen allows; 0 is not a device.
  r.range(Device_ID, 1, 127, deviceMessage);
  // Starts at 0x1000 because the CANopen indexes below it describe data types, not objects that
  // can be read or written.
  r.range(Index, 0x1000, 0xFFFF, deviceMessage + 1);
  r.range(SubIndex, 0, 255, deviceMessage + 2);
  checkSdoByteCount(r, deviceMessage + 3);
  // With shortestPoll 0 a write request may carry Poll Time 0, while the same value in a read
  // request is reported with message 3665.
  r.range(Poll_Time, shortestPoll, 100000000, deviceMessage + 4);
  // Takes the messages from the sixth on, one per address byte: 3666 to 3669 for read and 3675 to
  // 3678 for write.
  checkSdoAddresses(r, positions, deviceMessage + 5);
}

// The numbers are the only link to the tables above, and several are computed from a first number,
// so a text inserted inside a run would shift the headers, hints or messages after it. The address
// messages stop at "and " because the limit depends on the array size and cannot stand in the
// text.
constexpr DefaultText kTexts[] = {
    {3600, "Set SDO Client Access"},
    {3601, "Set SDO Client Access"},
    {3602, "OK"},
    {3603, "Cancel"},
    {3604, "Delete Row"},
    {3605, "Insert Row"},
    {3606, "Copy Row"},
    {3607, "Paste Row"},
    {3608, "Confirm and save the CANopen SDOs Client List"},
    {3609, "Exit without save the CANopen SDOs Client List"},
    {3610, "Delete the Selected Row in the table"},
    {3611, "Insert a Row in the Table"},
    {3612, "Copy all Fields of the Selected Row"},
    {3613, "Paste the Copied Fields in the Selected Row"},
    {3614, "SDO Read"},
    {3615, "SDO Write"},
    {3616, "N"},
    {3617, "ID Device"},
    {3618, "Index"},
    {3619, "SubIndex"},
    {3620, "N Byte"},
    {3621, "Poll Time"},
    {3622, "Add Byte1"},
    {3623, "Add Byte2"},
    {3624, "Add Byte3"},
    {3625, "Add Byte4"},
    {3626, "Mnemonic"},
    {3627, "N"},
    {3628, "ID Device"},
    {3629, "Index"},
    {3630, "SubIndex"},
    {3631, "N Byte"},
    {3632, "Poll Time"},
    {3633, "On Change"},
    {3634, "Add Byte1"},
    {3635, "Add Byte2"},
    {3636, "Add Byte3"},
    {3637, "Add Byte4"},
    {3638, "Mnemonic"},
    {3639, "Insert the ID Device of CANopen Device of SDO Request"},
    {3640, "Insert the Index of SDO Request"},
    {3641, "Insert the SubIndex of SDO Request"},
    {3642, "Insert the Number of Bytes of SDO Request, 1 or 2 or 4 bytes"},
    {3643, "Insert the Time in milliseconds between the sending of CANopen SDO Request"},
    {3644, "Insert the position of array where place in byte 1 of CANopen SDO Request"},
    {3645, "Insert the position of array where place in byte 2 of CANopen SDO Request"},
    {3646, "Insert the position of array where place in byte 3 of CANopen SDO Request"},
    {3647, "Insert the position of array where place in byte 4 of CANopen SDO Request"},
    {3648, "Insert a description of the CANopen SDO Request"},
    {3649, "Insert the ID Device of CANopen Device of SDO Request"},
    {3650, "Insert the Index of SDO Request"},
    {3651, "Insert the SubIndex of SDO Request"},
    {3652, "Insert the Number of Bytes of SDO Request, 1 or 2 or 4 bytes"},
    {3653, "Insert the Time in milliseconds between the sending of CANopen SDO Request"},
    {3654, "Enable or Disable the possibility to send the CANopen SDO Request if a Data Byte changes"},
    {3655, "Insert the position of array where put the byte 1 of CANopen SDO Request"},
    {3656, "Insert the position of array where put the byte 2 of CANopen SDO Request"},
    {3657, "Insert the position of array where put the byte 3 of CANopen SDO Request"},
    {3658, "Insert the position of array where put the byte 4 of CANopen SDO Request"},
    {3659, "Insert a description of the CANopen SDO Request"},
    {3660, "Error row "},
    {3661, "!! [SDO Read] Device ID must be between 1 and 127"},
    {3662, "!! [SDO Read] Index must be between 0x1000 and 0xFFFF"},
    {3663, "!! [SDO Read] SubIndex must be between 0x00 and 0xFF"},
    {3664, "!! [SDO Read] N Byte must be 1 or 2 or 4"},
    {3665, "!! [SDO Read] Poll Time must be between 1 and 100000000"},
    {3666, "!! [SDO Read] Address Byte1 must be between 0 and "},
    {3667, "!! [SDO Read] Address Byte2 must be between 0 and "},
    {3668, "!! [SDO Read] Address Byte3 must be between 0 and "},
    {3669, "!! [SDO Read] Address Byte4 must be between 0 and "},
    {3670, "!! [SDO Write] Device ID must be between 1 and 127"},
    {3671, "!! [SDO Write] Index must be between 0x1000 and 0xFFFF"},
    {3672, "!! [SDO Write] SubIndex must be between 0x00 and 0xFF"},
    {3673, "!! [SDO Write] N Byte must be 1 or 2 or 4"},
    {3674, "!! [SDO Write] Poll Time must be between 0 and 100000000"},
    {3675, "!! [SDO Write] Address Byte1 must be between 0 and "},
    {3676, "!! [SDO Write] Address Byte2 must be between 0 and "},
    {3677, "!! [SDO Write] Address Byte3 must be between 0 and "},
    {3678, "!! [SDO Write] Address Byte4 must be between 0 and "},
    {3679, "Are you sure to delete the Row number "},
};
}  // namespace

DefaultTextBlock TFSet_SDO_Client_Access::defaultTexts() {
  return kTexts;
}

// The base is built before the members, so tab() can already find the tab of each grid; the
// pointers are const and keep that value for the life of the page.
TFSet_SDO_Client_Access::TFSet_SDO_Client_Access(QWidget* parent)
    : CanopenPage(Page, ReadRequests, WriteRequests, parent),
      TS_SDO_Read(tab(ReadRequests)),
      TS_SDO_Write(tab(WriteRequests)) {}

bool TFSet_SDO_Client_Access::Controllo_dati() {
  // The && leaves the write grid unchecked once the read grid has failed. Each grid has its own
  // array limit, IN for read and OUT for write, read when a row is checked and not when the page
  // is built.
  return checkRows(ReadRequests, [this](RowCheck& r) { checkRequest(r, PROFINET_NByte_IN, 3661, 1); }) &&
         checkRows(WriteRequests, [this](RowCheck& r) { checkRequest(r, PROFINET_NByte_OUT, 3670, 0); });
}
