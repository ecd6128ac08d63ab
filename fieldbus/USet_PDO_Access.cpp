/*
 * Describes the CANopen PDO page with its two tabs, one grid for received and one for transmitted
 * PDOs. Both grids take their first eleven columns from pdoColumns() and their common checks from
 * checkPdo(), then add their own last columns and limits. The constructor hands Page and both
 * grids to CanopenPage and then looks up the two tabs. Headers, hints and messages are found by
 * offset from a first number, so each direction must keep the same order in kTexts.
 */
#include "USet_PDO_Access.h"

#include "PDO_File.h"

#include "UComon.h"

// The page names the file's groups and attributes through its description.
using namespace PDO_File;

namespace {
using enum platform::CellEditor;

// N, COB-ID, Dimension, Add B1 .. Add B8, headers from `firstHeader`, hints from `firstHint`.
std::vector<RuleColumn> pdoColumns(int firstHeader, int firstHint) {
  // N has no hint, so firstHint belongs to COB-ID and the hint offset is one less than the header
  // offset. For the receive table, starting at 3516 and 3543, Dimension gets header 3518 and hint
  // 3544.
  std::vector<RuleColumn> columns{
      {firstHeader, Numbering, 30},
      {firstHeader + 1, Plain, 64, COB_ID, firstHint},
      {firstHeader + 2, Plain, 64, Dimension, firstHint + 1},
  };
  // The offsets skip the columns already listed. For the receive table k = 0 gives header 3519
  // with hint 3545, and k = 7 gives 3526 with 3552.
  for (int k = 0; k < 8; ++k)
    columns.push_back({firstHeader + 3 + k, Plain, 48, Addresses[k], firstHint + 2 + k});
  return columns;
}

// The shared columns use headers up to 3526 and hints up to 3552, so the two added here continue
// at 3527 and 3553.
std::vector<RuleColumn> receiveColumns() {
  std::vector<RuleColumn> columns = pdoColumns(3516, 3543);
  columns.push_back({3527, Plain, 60, TimeOut, 3553});
  columns.push_back({3528, Plain, 130, Mnemonic, 3554});
  return columns;
}

// The shared columns end at header 3539 and hint 3564, and the three added here continue from
// there. On Change is a yes/no cell, unlike the other two.
std::vector<RuleColumn> transmitColumns() {
  std::vector<RuleColumn> columns = pdoColumns(3529, 3555);
  columns.push_back({3540, Plain, 66, Send_Time, 3565});
  columns.push_back({3541, CheckYN, 66, On_Change, 3566});
  columns.push_back({3542, Plain, 110, Mnemonic, 3567});
  return columns;
}

// rows is one more than kMaxPdos in UEds.h, whose tables hold 30 PDOs per direction, so a larger
// grid needs a larger kMaxPdos as well. The PDO columns include no Enable, hence NoEnable.
const RuleGrid ReceiveRules{
    .name = "sga",
    .tab = "TS_Receive_PDO",
    .tabCaption = 3514,
    .group = Receive,
    .key = COB_ID,
    .rows = 31,
    .enable = RuleEnable::NoEnable,
    .columns = receiveColumns(),
};

// Shares the key attribute with ReceiveRules, and the group is what keeps the two sets of rows
// apart in the one file.
const RuleGrid TransmitRules{
    .name = "sgb",
    .tab = "TS_Transmit_PDO",
    .tabCaption = 3515,
    .group = Transmit,
    .key = COB_ID,
    .rows = 31,
    .enable = RuleEnable::NoEnable,
    .columns = transmitColumns(),
};

// Both tabs share one delete question and one error prefix. The messages therefore name the
// direction themselves, as "[Receive PDO]" or "[Transmit PDO]". File is the one from PDO_File,
// since this page class is not in scope here.
const RulePageSetup Page{
    .clientSize = {798, 337},
    .pageControl = "PageControl1",
    .caption = 3500,
    .description = 3501,
    .buttons = {{{3502, 3508}, {3503, 3509}, {3504, 3510}, {3505, 3511}, {3506, 3512}, {3507, 3513}}},
    .deleteQuestion = 3591,
    .errorPrefix = 3568,
    .file = &File,
    .grids = {&ReceiveRules, &TransmitRules},
};

// COB-ID, Dimension, the addresses of bytes 1 to Dimension below `positions`; the messages from
// `cobIdMessage` on in that order, the eight address messages one after the other.
void checkPdo(RowCheck& r, int positions, int cobIdMessage) {
  // 0x7FF is the largest 11-bit identifier, so 29-bit identifiers are refused on this page.
  r.range(COB_ID, 0, 0x7FF, cobIdMessage);
  r.range(Dimension, 1, 8, cobIdMessage + 1);
  const int dimension = r.number(Dimension);
  // Positions count from 0, so the last one is positions - 1. With 64 positions the limit is 63,
  // and it completes a message ending in "between 0 and ".
  const QString limit = QString::number(positions - 1);
  // Only the bytes the PDO carries are checked, so address cells beyond Dimension may hold
  // anything. With Dimension 3 and first message 3569, k runs from 0 to 2 and uses 3571 to 3573.
  // The bound of 8 keeps the index inside the eight address columns whatever Dimension holds.
  for (int k = 0; k < dimension && k < 8; ++k)
    r.range(Addresses[k], 0, positions - 1, {cobIdMessage + 2 + k, limit});
}

// The check messages form two runs of the same shape, 3569 to 3579 and 3580 to 3590: COB-ID,
// Dimension, eight addresses, then the direction's own time limit. checkPdo() counts on this
// order, so a text put into one run shifts the messages after it.
constexpr DefaultText kTexts[] = {
    {3500, "Set PDO Access"},
    {3501, "Set PDO Access"},
    {3502, "OK"},
    {3503, "Cancel"},
    {3504, "Delete Row"},
    {3505, "Insert Row"},
    {3506, "Copy Row"},
    {3507, "Paste Row"},
    {3508, "Confirm and save the CANopen PDOs List"},
    {3509, "Exit without save the CANopen PDOs List"},
    {3510, "Delete the Selected Row in the table"},
    {3511, "Insert a Row in the Table"},
    {3512, "Copy all Fields of the Selected Row"},
    {3513, "Paste the Copied Fields in the Selected Row"},
    {3514, "Receive PDO"},
    {3515, "Transmit PDO"},
    {3516, "N"},
    {3517, "COB-ID"},
    {3518, "Dimension"},
    {3519, "Add B1"},
    {3520, "Add B2"},
    {3521, "Add B3"},
    {3522, "Add B4"},
    {3523, "Add B5"},
    {3524, "Add B6"},
    {3525, "Add B7"},
    {3526, "Add B8"},
    {3527, "TimeOut"},
    {3528, "Mnemonic"},
    {3529, "N"},
    {3530, "COB-ID"},
    {3531, "Dimension"},
    {3532, "Add B1"},
    {3533, "Add B2"},
    {3534, "Add B3"},
    {3535, "Add B4"},
    {3536, "Add B5"},
    {3537, "Add B6"},
    {3538, "Add B7"},
    {3539, "Add B8"},
    {3540, "Send Time"},
    {3541, "On Change"},
    {3542, "Mnemonic"},
    {3543, "Insert the CobID of the CANopen PDO in Receive"},
    {3544, "Insert the Dimension in Byte of CANopen PDO Frame (from 1 to 8)"},
    {3545, "Insert the position of array where put the byte 1 of CANopen PDO frame"},
    {3546, "Insert the position of array where put the byte 2 of CANopen PDO frame"},
    {3547, "Insert the position of array where put the byte 3 of CANopen PDO frame"},
    {3548, "Insert the position of array where put the byte 4 of CANopen PDO frame"},
    {3549, "Insert the position of array where put the byte 5 of CANopen PDO frame"},
    {3550, "Insert the position of array where put the byte 6 of CANopen PDO frame"},
    {3551, "Insert the position of array where put the byte 7 of CANopen PDO frame"},
    {3552, "Insert the position of array where put the byte 8 of CANopen PDO frame"},
    {3553,
     "Insert the TimeOut in milliseconds of data for each CANopen PDO frames, insert 0 do disable the "
     "function"},
    {3554, "Insert a description of the CANopen PDO Frame"},
    {3555, "Insert the CobID of the CANopen PDO in Transmit"},
    {3556, "Insert the Dimension in Byte of CANopen PDO Frame (from 1 to 8)"},
    {3557, "Insert the position of array where place in byte 1 of CANopen PDO frame"},
    {3558, "Insert the position of array where place in byte 2 of CANopen PDO frame"},
    {3559, "Insert the position of array where place in byte 3 of CANopen PDO frame"},
    {3560, "Insert the position of array where place in byte 4 of CANopen PDO frame"},
    {3561, "Insert the position of array where place in byte 5 of CANopen PDO frame"},
    {3562, "Insert the position of array where place in byte 6 of CANopen PDO frame"},
    {3563, "Insert the position of array where place in byte 7 of CANopen PDO frame"},
    {3564, "Insert the position of array where place in byte 8 of CANopen PDO frame"},
    {3565, "Insert the Time in milliseconds between the sending of CANopen PDO frames"},
    {3566, "Enable or Disable the possibility to send the CANopen PDO Frame if a Data Byte changes"},
    {3567, "Insert a description of the CANopen PDO Frame"},
    {3568, "Error row "},
    {3569, "!! [Receive PDO] COB-ID must be between 0x000 and 0x7FF"},
    {3570, "!! [Receive PDO] Dimension must be between 1 and 8"},
    {3571, "!! [Receive PDO] Address Byte1 must be between 0 and "},
    {3572, "!! [Receive PDO] Address Byte2 must be between 0 and "},
    {3573, "!! [Receive PDO] Address Byte3 must be between 0 and "},
    {3574, "!! [Receive PDO] Address Byte4 must be between 0 and "},
    {3575, "!! [Receive PDO] Address Byte5 must be between 0 and "},
    {3576, "!! [Receive PDO] Address Byte6 must be between 0 and "},
    {3577, "!! [Receive PDO] Address Byte7 must be between 0 and "},
    {3578, "!! [Receive PDO] Address Byte8 must be between 0 and "},
    {3579, "!! [Receive PDO] TimeOut must be between 0 and 65535"},
    {3580, "!! [Transmit PDO] COB-ID must be between 0x000 and 0x7FF"},
    {3581, "!! [Transmit PDO] Dimension must be between 1 and 8"},
    {3582, "!! [Transmit PDO] Address Byte1 must be between 0 and "},
    {3583, "!! [Transmit PDO] Address Byte2 must be between 0 and "},
    {3584, "!! [Transmit PDO] Address Byte3 must be between 0 and "},
    {3585, "!! [Transmit PDO] Address Byte4 must be between 0 and "},
    {3586, "!! [Transmit PDO] Address Byte5 must be between 0 and "},
    {3587, "!! [Transmit PDO] Address Byte6 must be between 0 and "},
    {3588, "!! [Transmit PDO] Address Byte7 must be between 0 and "},
    {3589, "!! [Transmit PDO] Address Byte8 must be between 0 and "},
    {3590, "!! [Transmit PDO] Send Time must be between 0 and 100000000"},
    {3591, "Are you sure to delete the Row number "},
};
}  // namespace

DefaultTextBlock TFSet_PDO_Access::defaultTexts() {
  return kTexts;
}

// The base class is initialised before the members, so tab() is called on a constructed
// CanopenPage. The grids given here must be the same two that Page lists.
TFSet_PDO_Access::TFSet_PDO_Access(QWidget* parent)
    : CanopenPage(Page, ReceiveRules, TransmitRules, parent),
      TS_Receive_PDO(tab(ReceiveRules)),
      TS_Transmit_PDO(tab(TransmitRules)) {}

// The transmit rows are checked only once all receive rows have passed, because && stops at the
// first false. A user with mistakes on both tabs therefore meets the receive ones first.
bool TFSet_PDO_Access::Controllo_dati() {
  return checkRows(ReceiveRules,
                   [this](RowCheck& r) {
                     // The byte count is read when the check runs, so the address limit follows
                     // its current value. Received data is measured against the IN count,
                     // transmitted data against the OUT count.
                     checkPdo(r, PROFINET_NByte_IN, 3569);
                     // checkPdo() uses the ten messages 3569 to 3578, and 3579 is the next one.
                     // The limit is the largest 16-bit value, and 0 is allowed because it turns
                     // the time-out off.
                     r.range(TimeOut, 0, 65535, 3579);
                   }) &&
         checkRows(TransmitRules, [this](RowCheck& r) {
           checkPdo(r, PROFINET_NByte_OUT, 3580);
           // Follows the ten messages 3580 to 3589 of checkPdo(). The upper limit of 100000000 ms
           // is a little under 28 hours, far above the receive time-out's 65535 ms, so the two
           // limits are not interchangeable.
           r.range(Send_Time, 0, 100000000, 3590);
         });
}
