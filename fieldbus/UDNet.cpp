/*
 * Describes the DeviceNet slave list page as data and leaves the editing, loading and saving to
 * RulePage. SlaveList ties each grid column to a file attribute, Page joins the grid to its
 * buttons, texts and file, and controllo_dati() supplies the range checks that checkRules() asks
 * for. The attribute names and the file come from DNet_File, so a change there reaches this page
 * too.
 */
#include "UDNet.h"

#include "DNet_File.h"

#include "UComon.h"

// The page names the file's attributes through its description.
using namespace DNet_File;

namespace {
using enum platform::CellEditor;

// 65 rows are the header and 64 slaves, one for each ID from 0 to 63. The ID is the key, so the
// first row without one ends the list.
const RuleGrid SlaveList{.name = "ASG",
                         .tab = nullptr,
                         .tabCaption = 0,
                         .group = Slaves,
                         .key = ID,
                         .end = RuleEnd::FirstEmptyKey,  // a cell of blanks is a slave, whose ID then fails
                         .rows = 65,
                         .enable = RuleEnable::NoEnable,
                         .columns = {
                             // header, editor, width, attribute, hint
                             {3814, Numbering, 45},
                             {3815, Plain, 100, ID, 3819},
                             {3816, Plain, 100, NB_IN, 3820},
                             {3817, Plain, 100, NB_OUT, 3821},
                             {3818, Plain, 375, Mnemonic, 3822},
                         }};

// The button entries are pairs of caption and hint numbers from kTexts, in the order OK, Cancel,
// Delete, Insert, Copy, Paste.
const RulePageSetup Page{
    .clientSize = {745, 337},
    .pageControl = nullptr,
    .caption = 3800,
    .description = 3801,
    .buttons = {{{3802, 3808}, {3803, 3809}, {3804, 3810}, {3805, 3811}, {3806, 3812}, {3807, 3813}}},
    .deleteQuestion = 3827,
    .errorPrefix = 3823,
    .file = &File,
    .grids = {&SlaveList},
};

constexpr DefaultText kTexts[] = {
    {3800, "DeviceNet Network"},
    {3801, "DeviceNet Network"},
    {3802, "OK"},
    {3803, "Cancel"},
    {3804, "Delete Row"},
    {3805, "Insert Row"},
    {3806, "Copy Row"},
    {3807, "Paste Row"},
    {3808, "Confirm and save the DeviceNet Slaves List"},
    {3809, "Exit without save the DeviceNet Slaves List"},
    {3810, "Delete the Selected Row in the Table"},
    {3811, "Insert a Row in the Table"},
    {3812, "Copy all Fields of the Selected Row"},
    {3813, "Paste the Copied Fields in the Selected Row"},
    {3814, "N"},
    {3815, "ID Slave"},
    {3816, "Num Byte In"},
    {3817, "Num Byte Out"},
    {3818, "Mnemonic"},
    {3819, "Insert the ID of DeviceNet Slave"},
    {3820, "Insert the Input Number of Bytes of DeviceNet Slave"},
    {3821, "Insert the Output Number of Bytes of DeviceNet Slave"},
    {3822, "Insert a description of DeviceNet Slave"},
    {3823, "Error in row "},
    {3824, "!! ID must be 0 or 63"},
    {3825, "!! Number Byte IN must be 0 or 65535"},
    {3826, "!! Number Byte OUT must be 0 or 65535"},
    {3827, "Are you sure to delete the Row number "},
};
}  // namespace

DefaultTextBlock TFDNet::defaultTexts() {
  return kTexts;
}

TFDNet::TFDNet(QWidget* parent) : RulePage(Page, parent), ASG(grid(SlaveList)) {}

// Duplicate IDs are accepted.
bool TFDNet::controllo_dati() {
  // The limits must stay the same as in readSlaveList(), which refuses the whole list when a saved
  // row breaks them: an ID of 64 let through here would keep the offsets page from opening.
  return checkRows(SlaveList, [](RowCheck& r) {
    r.range(ID, 0, 63, 3824);
    r.range(NB_IN, 0, 65535, 3825);
    r.range(NB_OUT, 0, 65535, 3826);
  });
}
