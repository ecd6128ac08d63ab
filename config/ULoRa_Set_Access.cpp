/*
 * Describes the two LoRaWAN rule grids as data and checks their rows against limits taken from the
 * general parameters. The descriptions name columns, editors, file attributes and text numbers;
 * Page hands them to RulePage, and the constructor looks up the tabs and grids that belong to
 * them. prepareShow reads the payload size and the FPort mode into two members, which then decide
 * the row count, the hidden columns and the limits in Controllo_dati. Those members must therefore
 * be read before the rows are checked.
 */
#include "ULoRa_Set_Access.h"

#include <algorithm>
#include <limits>

#include "LoRaWAN_File.h"
#include "Messages.h"
#include "OldText.h"
#include "ParGenSettings.h"
#include "UComon.h"

// The page names the file's attributes through its description.
using namespace LoRaWAN_File;

namespace {
using enum platform::CellEditor;

// clang-format off
const RuleGrid UplinkRules{
    .name = "ACG_LoRa_Uplink",
    .tab = "TS_LoRa_Uplink",
    .tabCaption = 1214,
    .group = LoRaWAN_File::Uplink,  // a file without it opens with this grid reset
    .key = StartByte,
    .rows = 257,
    .firstNumber = 0,
    .enable = RuleEnable::UpperY,
    .columns = {
        // header, editor, width, attribute, hint, when the attribute is missing, items
        {1216, Numbering, 40},
        {1217, CheckYN, 50, Enable, 1225},
        {1218, Plain, 80, StartByte, 1226},
        {1219, Plain, 80, NumByte, 1227},
        {1220, CheckYN, 70, OnChange, 1228},
        {1221, CheckYN, 55, OnCMD, 1229},
        {1222, CheckYN, 65, OnTimer, 1230},
        {1223, Plain, 80, Time, 1231},
        {1250, Plain, 60, FPort, 1251},
        {1224, Plain, 280, Mnemonic, 1232},
    }};

// FPort stands at different positions in the two grids, 8 in the uplink and 4 here counted from 0,
// which is why prepareShow asks each sheet for its column instead of using one number.
const RuleGrid DownlinkRules{
    .name = "ACG_LoRa_Downlink",
    .tab = "TS_LoRa_Downlink",
    .tabCaption = 1215,
    .group = LoRaWAN_File::Downlink,  // a file without it opens with this grid reset
    .key = StartByte,
    .rows = 257,
    .firstNumber = 0,
    .enable = RuleEnable::UpperY,
    .columns = {
        // header, editor, width, attribute, hint, when the attribute is missing, items
        {1233, Numbering, 40},
        {1234, CheckYN, 50, Enable, 1238},
        {1235, Plain, 80, StartByte, 1239},
        {1236, Plain, 80, NumByte, 1240},
        {1252, Plain, 60, FPort, 1253},
        {1237, Plain, 550, Mnemonic, 1241},
    }};
// clang-format on

const RulePageSetup Page{
    .clientSize = {900, 500},
    .pageControl = "PC_LoRa",
    .caption = 1200,
    .description = 1201,
    .buttons = {{{1202, 1208}, {1203, 1209}, {1204, 1210}, {1205, 1211}, {1206, 1212}, {1207, 1213}}},
    .deleteQuestion = 1249,
    .errorPrefix = 1243,
    .file = &LoRaWAN_File::File,
    .grids = {&UplinkRules, &DownlinkRules},
};

// The numbers tie these texts to the grids, buttons and checks, so a number changed here has to
// change there too. Texts 1245 and 1248 break off after "and" because the check supplies the
// highest byte count.
constexpr DefaultText kTexts[] = {
    {1200, "Set LoRaWAN Access"},
    {1201, "Set LoRaWAN Access"},
    {1202, "OK"},
    {1203, "Cancel"},
    {1204, "Delete Row"},
    {1205, "Insert Row"},
    {1206, "Copy Row"},
    {1207, "Paste Row"},
    {1208, "Confirm and save the LoRaWAN Access List"},
    {1209, "Exit without save the LoRaWAN Access List"},
    {1210, "Delete the Selected Row in the table"},
    {1211, "Insert a Row in the Table"},
    {1212, "Copy all Fields of the Selected Row"},
    {1213, "Paste the Copied Fields in the Selected Row"},
    {1214, "LoRaWAN Uplink"},
    {1215, "LoRaWAN Downlink"},
    {1216, "N"},
    {1217, "Enable"},
    {1218, "Start Byte"},
    {1219, "Num. Byte"},
    {1220, "On Change"},
    {1221, "On CMD"},
    {1222, "On Timer"},
    {1223, "Time (s)"},
    {1224, "Mnemonic"},
    {1225, "Enable/Disable the LoRaWAN Uplink Rule"},
    {1226, "Insert the Start Byte of LoRaWAN Uplink Rule"},
    {1227, "Insert the Number of Byte of LoRaWAN Uplink Rule"},
    {1228, "Enable/Disable the Possibility to Send the LoRaWAN Uplink when Data Change"},
    {1229, "Enable/Disable the Possibility to Send the LoRaWAN Uplink when Arrive a Commnad"},
    {1230, "Enable/Disable the Possibility to Send the LoRaWAN Uplink on timer"},
    {1231,
     "Insert the Time in seconds between the sending of LoRaWAN Uplink, the time Must between 30 and 86400 "
     "seconds"},
    {1232, "Insert a description of the LoRaWAN Uplink Rule"},
    {1233, "N"},
    {1234, "Enable"},
    {1235, "Start Byte"},
    {1236, "Num. Byte"},
    {1237, "Mnemonic"},
    {1238, "Enable/Disable the LoRaWAN Downlink Rule"},
    {1239, "Insert the Start Byte of LoRaWAN Downlink Rule"},
    {1240, "Insert the Number of Byte of LoRaWAN Downlink Rule"},
    {1241, "Insert a description of the LoRaWAN Downlink Rule"},
    {1242, "Warning!! Max Payload Size not Set Up. Set it in \"Set Communication\" section"},
    {1243, "Error row "},
    {1244, "!! [LoraWAN Uplink] Start Byte must be between 0 and 1536"},
    {1245, "!! [LoraWAN Uplink] Number Byte must be between 0 and "},
    {1246, "!! [LoraWAN Uplink] Time (s) must be between 30 and 86400"},
    {1247, "!! [LoraWAN Downlink] Start Byte must be between 0 and 1536"},
    {1248, "!! [LoraWAN Downlink] Number Byte must be between 0 and "},
    {1249, "Are you sure to delete the Row number "},
    {1250, "FPort"},
    {1251, "Port Field (1-223)"},
    {1252, "FPort"},
    {1253, "Port Field (1-223)"},
    {1254, "!! [LoraWAN Uplink] FPort must be between 1 and 223"},
    {1255, "!! [LoraWAN Downlink] FPort must be between 1 and 223"},
};
}  // namespace

DefaultTextBlock TFLoRa_Set_Access::defaultTexts() {
  return kTexts;
}

// The base class is built first, so tab() and grid() can be used in this list. The pointer members
// are const and cannot be set later.
TFLoRa_Set_Access::TFLoRa_Set_Access(QWidget* parent)
    : RulePage(Page, parent),
      PC_LoRa(pageControl),
      TS_LoRa_Uplink(tab(UplinkRules)),
      TS_LoRa_Downlink(tab(DownlinkRules)),
      ACG_LoRa_Uplink(grid(UplinkRules)),
      ACG_LoRa_Downlink(grid(DownlinkRules)) {}

void TFLoRa_Set_Access::readGeneralParameters() {
  // Both members return to their defaults before the file is opened, so nothing remains from an
  // earlier showing.
  MaxPayloadSize = 0;
  FPortFixed = true;
  const ParGenSettings parGen;
  MaxPayloadSize = parGen.integer(ParGen::LoRa_Payload_Size, 0);
  // Only VARIABLE, in any letter case and after trimming, gives each rule its own port. Any other
  // text, an empty one included, leaves the port fixed.
  FPortFixed = platform::asciiUpper(platform::trim(parGen.text(ParGen::LoRa_FPort))) != u"VARIABLE";
}

// Row counts are set before the rows are cleared, so rows that a smaller count hid come back
// cleared too.
void TFLoRa_Set_Access::prepareShow() {
  readGeneralParameters();
  // The mode read just above decides the size: 257 rows as in the grid descriptions, or 224 when
  // each rule has its own FPort.
  const int rows = FPortFixed ? 257 : 224;
  ACG_LoRa_Uplink->setColumnHidden(sheet(UplinkRules).column(FPort), FPortFixed);
  ACG_LoRa_Downlink->setColumnHidden(sheet(DownlinkRules).column(FPort), FPortFixed);
  ACG_LoRa_Uplink->setRowCount(rows);
  ACG_LoRa_Downlink->setRowCount(rows);
  // A size of 0 only warns and the page still opens. The byte limit is then -2, so a checked row
  // cannot pass with any byte count.
  if (MaxPayloadSize == 0) platform::showWarning(Text(1242));
}

bool TFLoRa_Set_Access::Controllo_dati() {
  // A hand-edited size far below zero must refuse every byte count, not wrap round to a large one.
  const qint64 maxBytes = qint64(MaxPayloadSize) - 2;
  // A size of 51 gives 49. The extreme size -2147483648 gives -2147483650, which fits qint64 but
  // not int, and is raised to -2147483648.
  const int high = int(std::max<qint64>(maxBytes, std::numeric_limits<int>::min()));
  const QString maxText = QString::number(maxBytes);
  // The && stops at the first grid that fails, so the downlink rows are not checked until the
  // uplink rows pass.
  return checkRows(UplinkRules,
                   [&](RowCheck& r) {
                     r.range(StartByte, 0, 1536, 1244);
                     r.range(NumByte, 0, high, {1245, maxText});
                     // Time is checked only when the rule is sent on the timer; otherwise its
                     // content does not block saving.
                     if (r.isY(OnTimer)) r.range(Time, 30, 86400, 1246);
                     // In fixed mode the FPort column is hidden, so the user could not correct a
                     // value there and it is left unchecked.
                     if (!FPortFixed) r.range(FPort, 1, 223, 1254);
                   }) &&
         checkRows(DownlinkRules, [&](RowCheck& r) {
           r.range(StartByte, 0, 1536, 1247);
           r.range(NumByte, 0, high, {1248, maxText});
           if (!FPortFixed) r.range(FPort, 1, 223, 1255);
         });
}
