/*
 * Sets up a page with one table of SNMP requests and checks it in three stages. Controllo_dati
 * first has checkRequests test each enabled row and add up the characters it needs, then has
 * checkSameRequests look for two rows that ask for the same thing, and last compares the sum with
 * the converter's limit. The order matters, because the sum is complete only once the rows have
 * passed.
 */
#include "USNMPManagerAccess.h"

#include <QHash>

#include "Messages.h"
#include "OldText.h"
#include "UComon.h"

QString File_SNMP_Manager;
const PageFile TFSNMPManagerAccess::File{"SNMP_Manager.xml", &File_SNMP_Manager, "SNMP_Manager_Access",
                                         "SW_VERSION = 1.000", true};

namespace {
using enum platform::CellEditor;

constexpr int SnmpArray = 1440;      // bytes of the converter's array that Position addresses
// The limit itself is still allowed: a sum of 47104 passes and 47105 does not.
constexpr int DeviceBudget = 47104;  // characters the converter keeps for OIDs, users and passwords

// clang-format off
const RuleGrid SNMP{
    .name = "ACG_SNMP",
    .tab = nullptr,
    .tabCaption = 0,
    .group = {nullptr},
    .key = "IP_Address",
    .rows = 513,
    .enable = RuleEnable::ExactY,
    .columns = {
        // header, editor, width, attribute, hint, when the attribute is missing, items
        {6108, Numbering, 35},
        {6109, CheckYN, 50, "Enable", 6123, orDefault("Y")},
        {6110, Plain, 100, "IP_Address", 6124},
        {6111, ComboList, 50, "Version", 6125, {}, {"1", "2", "3"}},
        {6112, ComboEdit, 100, "Community_String", 6126, {}, {"Public", "Private"}},
        {6113, Plain, 150, "OID", 6127},
        {6114, ComboList, 55, "Type", 6128, {}, {"String", "Int"}},
        {6115, ComboList, 50, "Mode", 6129, {}, {"Get", "Set", "Trap"}},
        {6116, CheckYN, 65, "On_Change", 6130, orDefault("N")},
        {6117, CheckYN, 55, "On_Command", 6131, orDefault("N")},
        {6118, CheckYN, 60, "On_Timer", 6132, orDefault("N")},
        {6119, Plain, 70, "Time", 6133},
        RuleColumn{6120, ComboList, 60, "Position", 6134}.positions(SnmpArray),
        {6121, Plain, 70, "Number_Bytes", 6135},
        {6154, ComboList, 85, "ConvertFrom", 6155, orDefault("None"), {"None", "Float", "Float * 10", "Float * 100"}},
        {6160, CheckYN, 50, "Cancel", 6161, orDefault("N")},
        {6162, Plain, 80, "User", 6168},
        {6163, Masked, 80, "Auth_Pass", 6169},
        {6164, Masked, 80, "Priv_Pass", 6170},
        {6165, ComboList, 100, "Security_Level", 6171, {}, {"NoAuth NoPriv", "Auth NoPriv", "Auth Priv"}},
        {6166, ComboList, 65, "Auth_Mode", 6172, {}, {"MD5", "SHA"}},
        {6167, ComboList, 65, "Priv_Mode", 6173, {}, {"DES", "AES"}},
        {6122, Plain, 150, "Mnemonic", 6136},
    }};
// clang-format on

const RulePageSetup Page{
    .clientSize = {1230, 337},
    .pageControl = nullptr,
    .caption = 6100,
    .description = 6101,
    .buttons = {{{6102, 6148}, {6103, 6149}, {6104, 6150}, {6105, 6151}, {6106, 6152}, {6107, 6153}}},
    .deleteQuestion = 6147,
    .errorPrefix = 6137,
    .file = &TFSNMPManagerAccess::File,
    .grids = {&SNMP},
};

constexpr int OidMessages = 6138;  // Check_SNMP_OID result n (1 to 6) is text 6138 + n
// The three parts are joined around two row numbers, as in "Error in rows 3 and 7!! Same IP
// Address, Version and OID used".
constexpr int SameRequestRows = 6186, SameRequestAnd = 6187, SameRequest = 6188;
constexpr int TooManyCharacters = 6189;

// Texts 6139 to 6144 must keep their order, since the result of Check_SNMP_OID is added to
// OidMessages to choose one. The limits in 6145 and 6146 repeat those in checkRequests and have to
// be changed together with them.
constexpr DefaultText kTexts[] = {
    {6100, "Set SNMP Manager Access"},
    {6101, "Set SNMP Manager Access"},
    {6102, "OK"},
    {6103, "Cancel"},
    {6104, "Delete Row"},
    {6105, "Insert Row"},
    {6106, "Copy Row"},
    {6107, "Paste Row"},
    {6108, "N"},
    {6109, "Enable"},
    {6110, "IP Address"},
    {6111, "Version"},
    {6112, "Community Name"},
    {6113, "OID"},
    {6114, "Type"},
    {6115, "Mode"},
    {6116, "OnChange"},
    {6117, "OnCMD"},
    {6118, "OnTimer"},
    {6119, "Time"},
    {6120, "Position"},
    {6121, "Num Bytes"},
    {6122, "Mnemonic"},
    {6123, "Enable or Disable the Rule for the SNMP Manager"},
    {6124, "IP Address of SNMP device where to send the request"},
    {6125, "Select the Version od SNMP in use"},
    {6126, "Community Name"},
    {6127, "Object Identifier"},
    {6128, "Type of data of request"},
    {6129, "Type of request to be done"},
    {6130, "Enable the Request When a Byte Change Value"},
    {6131, "Enable the Request When Write the Modbus Register Linked"},
    {6132, "Enable the Request on Timer"},
    {6133, "Time in Milliseconds to Wait Between Two Request"},
    {6134, "Insert the Index of Internal Data Array"},
    {6135, "Number of Byte in the Request SNMP"},
    {6136, "Description of the SNMP Request"},
    {6137, "Error row "},
    {6138, "!! IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
    {6139, "!! OID string is too much length"},
    {6140, "!! OID string can contains only number and \".\""},
    {6141, "!! OID string cannot start with a \".\""},
    {6142, "!! OID string cannot finish with a \".\""},
    {6143, "!! OID string cannot contains two or more consecutive \".\""},
    {6144, "!! OID string cannot contains number major of $FFFFFFFF between two \".\""},
    {6145, "!! Time must be between 1 and 100000000 ms"},
    {6146, "!! Number bytes must be between 0 and 1024"},
    {6147, "Are you sure to delete the Row number "},
    {6148, "Confirm and Save the current configuration of SNMP Manager Request"},
    {6149, "Exit and Discard the current configuration"},
    {6150, "Cancel the selected row"},
    {6151, "Insert a new row"},
    {6152, "Copy all the fields of the selected row"},
    {6153, "Paste the fields in the selected row"},
    {6154, "Conversion"},
    {6155, "Enable the data conversion"},
    {6156, "!! Conversion not selected"},
    {6160, "Cancel"},
    {6161, "Enable/Disable Cancel Data if no answer from Agent"},
    {6162, "User"},
    {6163, "Auth Pass"},
    {6164, "Priv Pass"},
    {6165, "Security Level"},
    {6166, "Auth Mode"},
    {6167, "Priv Mode"},
    {6168, "User Name of Version 3 Device (Max 15 characters)"},
    {6169, "Authority Password (Max 15 characters)"},
    {6170, "Privacy Password (Max 15 characters)"},
    {6171, "Select the Security Level"},
    {6172, "Select the Authority Mode (only if Security Level is set to \"Auth No Priv\" or \"Auth Priv\""},
    {6173, "Select the Privacy Mode (only if Security Level is set to \"Auth Priv\""},
    {6184, "!! Auth Mode must be selected"},
    {6185, "!! Priv Mode must be selected"},
    {6186, "Error in rows "},
    {6187, " and "},
    {6188, "!! Same IP Address, Version and OID used"},
    {6189, "Error!! Too many charaters used for Community Name / User, OID, AuthPass and PrivPass"},
};

// Only the verdict matters here; the four octets are required by Parse_IP_Text and then dropped.
// It returns true for a valid address, the opposite sense of Parse_IP_Bytes.
bool isIpAddress(const QString& text) {
  QString o1, o2, o3, o4;
  return Parse_IP_Text(text, o1, o2, o3, o4);
}

// A text the converter keeps counts its characters and one more.
int stored(const QString& text) {
  // An empty text costs nothing, while "admin" costs 6.
  return text.isEmpty() ? 0 : int(text.size()) + 1;
}
}  // namespace

DefaultTextBlock TFSNMPManagerAccess::defaultTexts() {
  return kTexts;
}

TFSNMPManagerAccess::TFSNMPManagerAccess(QWidget* parent) : RulePage(Page, parent), ACG_SNMP(grid(SNMP)) {}

// The last check concerns the table as a whole, so its message names no row.
bool TFSNMPManagerAccess::Controllo_dati() {
  // The count starts at 1, which leaves 47103 for the requests themselves.
  int budget = 1;
  if (!checkRequests(budget) || !checkSameRequests()) return false;
  if (budget <= DeviceBudget) return true;
  platform::showError(Text(TooManyCharacters));
  return false;
}

// Each enabled request on its own; `budget` grows by what the converter keeps of it.
bool TFSNMPManagerAccess::checkRequests(int& budget) {
  // A return inside this function ends the check of the current row only. A sum cut short by a
  // failed row is never compared with the limit, because Controllo_dati stops before that.
  return checkRows(SNMP, [&](RowCheck& r) {
    r.require(isIpAddress(r.text("IP_Address")), 6138);
    // An empty OID gives 2: it holds no digit.
    const int oid = r.failed() ? 0 : Check_SNMP_OID(r.text("OID"));
    // Result 5, for two dots in a row, selects text 6143. Result 0 would select the address
    // message 6138, but then the condition holds and no message is needed.
    r.require(oid == 0, OidMessages + oid);
    if (r.failed()) return;
    budget += int(r.text("OID").size()) + 1;
    // Time matters only to a request sent on a timer; in other rows it may hold anything, even
    // nothing.
    if (r.isY("On_Timer")) r.range("Time", 1, 100000000, 6145);
    r.range("Number_Bytes", 0, 1024, 6146);
    r.require(!r.trimmed("ConvertFrom").isEmpty(), 6156);
    // The user, password and security cells belong to version 3. Rows of another version end here,
    // so whatever those cells contain is neither checked nor counted.
    if (r.failed() || r.number("Version") != 3) return;

    budget += stored(r.text("User"));
    // No level chosen is checked as "Auth Priv".
    const int level = Get_SNMP_Security_Level(r.text("Security_Level"));
    // Levels 1 and 3 both use authentication. The password may stay empty and then costs nothing,
    // but the mode must be chosen.
    if (level == 1 || level == 3 || level == -1) {
      budget += stored(r.text("Auth_Pass"));
      r.require(!r.trimmed("Auth_Mode").isEmpty(), 6184);
    }
    // Privacy comes on top of authentication, so level 3 passes through both blocks. A user of 5
    // characters and two passwords of 8 add 6 + 9 + 9 = 24 to the cost of the OID.
    if (level == 3 || level == -1) {
      budget += stored(r.text("Priv_Pass"));
      r.require(!r.trimmed("Priv_Mode").isEmpty(), 6185);
    }
  });
}

// Two enabled requests to the same address, version and object would be the same request; the
// first such pair in row order is shown.
bool TFSNMPManagerAccess::checkSameRequests() const {
  // One pass over the rows is enough, with a hash from the request's three texts to the rows that
  // hold it.
  const RuleSheet& requests = sheet(SNMP);
  const int columns[] = {requests.column("IP_Address"), requests.column("Version"), requests.column("OID")};
  // A second number of 0 means that no repeat has been met yet, which relies on no rule row having
  // the number 0.
  QHash<QStringList, std::pair<int, int>> rowsOf;  // the first two rows of each request
  std::pair<int, int> first{0, 0};
  for (int r : requests.ruleRows()) {
    // A disabled row is never sent, so it may repeat an enabled one.
    if (!requests.isEnabled(r)) continue;
    QStringList request;
    // Cells are compared as trimmed text, so blanks around an address or OID do not hide a repeat.
    for (int c : columns) request << platform::trim(ACG_SNMP->cell(c, r));
    auto found = rowsOf.find(request);
    if (found == rowsOf.end()) {
      rowsOf.insert(request, {r, 0});
      continue;
    }
    // The pair is already complete; a third or later row with the same request changes nothing.
    if (found->second) continue;
    found->second = r;
    // Repeats are found in the order of their second row, so an earlier first row can still turn
    // up. If rows 3 and 5 match and rows 2 and 6 match, {3, 5} is found first and then replaced by
    // {2, 6}, because 2 is less than 3.
    if (!first.first || found->first < first.first) first = *found;
  }
  // Still 0 when no request occurred twice, which includes an empty table.
  if (!first.first) return true;
  platform::showError(Text(SameRequestRows) + QString::number(first.first) + Text(SameRequestAnd) +
                      QString::number(first.second) + Text(SameRequest));
  return false;
}
