/*
 * Checks what was typed on the node page and the variable page, first against fixed ranges, then
 * against the registers and addresses already used in nodes_, with selection_ marking the entry
 * being edited. A failing check shows its own message at once, so callers just pass the result on.
 * The node path collects its registers as it goes, because later steps compare against earlier
 * ones. The variable path ends in a walk over the enabled nodes and their enabled variables.
 */
#include "MBus_Checks.h"

#include "Messages.h"
#include "OldText.h"
#include "ULanguage.h"

namespace {
// Register ranges of the page.
constexpr qint64 Wired_Register_Max = 1536;
constexpr qint64 Wireless_Register_Max = 59999;
constexpr qint64 Time_Point_Year_Max = 59995;
constexpr qint64 MSD_Bytes = 241;

// A typed number; -1 for a text that is not one, which every range refuses.
qint64 number(const QString& text) {
  return platform::toInt(text).value_or(-1);
}
// The storage number, the tariff and the wireless address reach the whole unsigned 32-bit range.
qint64 number64(const QString& text) {
  return platform::toInt64(text).value_or(-1);
}

bool inRange(qint64 value, qint64 low, qint64 high) {
  return value >= low && value <= high;
}

// 0 (and -1 for a register whose box is clear) is no register and never equals another.
bool sameRegister(qint64 a, qint64 b) {
  return a > 0 && b > 0 && a == b;
}

// Returns false so that a check can show its message and refuse the input in one statement.
bool fail(int text) {
  platform::showError(Text(text));
  return false;
}

// The block includes its first register and excludes the one just after its end, so a register
// directly behind a block is free.
bool inBlock(qint64 reg, qint64 first) {
  return reg >= first && reg < first + TVariabile::Time_Point_Registers;
}
}  // namespace

// --- node page ---

bool MBus_Checks::Controllo_Dati_New_Nodo(const Node_Page_Texts& page) const {
  // -1 stands for a register not mapped, which sameRegister never matches, so the later
  // comparisons need no test of the check boxes.
  qint64 nodeState = -1;
  qint64 identNum = -1;
  bool addressFree = true;  // an address clash refuses the node, but the checks go on
  if (page.MBus_Type == MBus_Lists::MBus_Type_Wireless) {
    if (!wirelessNodeChecks(page)) return false;
    nodeState = number(page.wMBus_Node_State);
    identNum = number(page.wMBus_Ident);
  } else if (!wiredNodeChecks(page, addressFree, nodeState, identNum)) {
    return false;
  }

  qint64 manufacturer = -1;
  // This has to run before the access number check, which compares against the manufacturer
  // register filled in here.
  if (!manufacturerDataChecks(page, nodeState, identNum, manufacturer)) return false;

  // Wireless nodes are left out because wirelessNodeChecks has already tested their access number,
  // against a different range.
  if (page.MBus_Type != MBus_Lists::MBus_Type_Wireless && page.Access_Number_Checked) {
    const qint64 access = number(page.Access_Number);
    if (!inRange(access, 0, Wired_Register_Max)) return fail(1886);
    if (sameRegister(access, identNum)) return fail(1887);
    if (sameRegister(access, nodeState)) return fail(1888);
    if (sameRegister(access, manufacturer)) return fail(1889);
  }
  return addressFree;
}

bool MBus_Checks::wirelessNodeChecks(const Node_Page_Texts& page) const {
  if (!inRange(number(page.wMBus_ManID), 0, 0xFFFF)) return fail(1845);
  // The 64-bit parse is needed because addresses above 2147483647 do not fit a signed 32-bit
  // number.
  if (!inRange(number64(page.wMBus_Add), 0, 0xFFFFFFFFLL)) return fail(1846);
  if (!inRange(number(page.wMBus_Ver), 0, 0xFF)) return fail(1847);
  if (!inRange(number(page.wMBus_DevType), 0, 0xFF)) return fail(1848);
  if (page.Key_Enabled)
    for (int k = 1; k <= int(page.Key.size()); ++k)
      if (!inRange(number(page.Key[k - 1]), 0, 0xFF)) return fail(1848 + k);

  const qint64 nodeState = number(page.wMBus_Node_State);
  const qint64 identNum = number(page.wMBus_Ident);
  const qint64 rssi = number(page.wMBus_RSSI);
  const qint64 access = number(page.wMBus_Access_Number);
  // These four have no check box on this path, so 0 is how a register is left unmapped, while an
  // empty field reads as -1 and is refused.
  if (!inRange(nodeState, 0, Wireless_Register_Max)) return fail(1865);
  if (!inRange(identNum, 0, Wireless_Register_Max)) return fail(1866);
  if (!inRange(rssi, 0, Wireless_Register_Max)) return fail(1867);
  if (!inRange(access, 0, Wireless_Register_Max)) return fail(1868);

  struct Pair {
    qint64 a, b;
    int text;
  };
  // The six pairs cover every combination of the four registers, and the first clash decides the
  // message. Identification 10 with access number 10 gives 1871, while two zeros pass.
  for (const Pair& p :
       {Pair{identNum, nodeState, 1869}, Pair{identNum, rssi, 1870}, Pair{identNum, access, 1871},
        Pair{nodeState, rssi, 1872}, Pair{nodeState, access, 1873}, Pair{rssi, access, 1874}})
    if (sameRegister(p.a, p.b)) return fail(p.text);
  return true;
}

// With a box clear its register counts as -1.
bool MBus_Checks::wiredNodeChecks(const Node_Page_Texts& page, bool& addressFree, qint64& nodeState,
                                  qint64& identNum) const {
  const int kind = page.Primary_Selected ? 0 : 1;
  const qint64 address = number(kind == 0 ? page.Node_ID_Pri : page.Node_ID_Sec);
  if (kind == 0 && !inRange(address, 0, 255)) return fail(1875);
  if (kind == 1 && !inRange(address, 0, 99999999)) return fail(1876);
  // The result is stored instead of returned, so a further message can follow the one for the
  // address clash.
  addressFree = Check_Node_ID(address, kind);

  if (page.Node_State_Checked) {
    nodeState = number(page.Node_State);
    if (!inRange(nodeState, 0, Wired_Register_Max)) return fail(1877);
  }
  if (page.Ident_Num_Checked) {
    identNum = number(page.Ident_Num);
    if (!inRange(identNum, 0, Wired_Register_Max)) return fail(1878);
  }
  if (sameRegister(identNum, nodeState)) return fail(1879);
  return true;
}

bool MBus_Checks::manufacturerDataChecks(const Node_Page_Texts& page, qint64 nodeState, qint64 identNum,
                                         qint64& manufacturer) const {
  if (!page.Manu_Spec_Checked) return true;
  manufacturer = number(page.Manu_Spec_Data);
  if (!inRange(manufacturer, 0, Wired_Register_Max)) return fail(1880);
  if (sameRegister(manufacturer, identNum)) return fail(1881);
  if (sameRegister(manufacturer, nodeState)) return fail(1882);
  // Register 0 means the data is not mapped, so length and offset are then not looked at.
  if (manufacturer > 0) {
    const qint64 length = number(page.MSD_Length);
    const qint64 offset = number(page.MSD_Offset);
    if (!inRange(length, 1, MSD_Bytes)) return fail(1883);
    if (!inRange(offset, 0, MSD_Bytes - 1)) return fail(1884);
    // Both values can be in range and still run past the end: length 200 with offset 41 ends
    // exactly at 241 and passes, offset 42 is refused.
    if (length + offset > MSD_Bytes) return fail(1885);
  }
  return true;
}

// --- variable page ---

bool MBus_Checks::Controllo_Dati_New_Var(const Variable_Page_Texts& page, bool New) const {
  // Unlike the registers of a node, a variable's register may not be 0.
  const qint64 reg = number(page.Var_MR);
  if (!inRange(reg, 1, Wired_Register_Max)) return fail(1835);
  if (!inRange(number64(page.Sto_Num), 0, 0xFFFFFFFFLL)) return fail(1838);
  if (!inRange(number64(page.Tariff), 0, 0xFFFFF)) return fail(1839);
  if (page.Dimension == MBus_Lists::Dimension_Variable_Length && !inRange(number(page.Length), 0, 191))
    return fail(1840);

  qint64 block = 0;  // no time point block
  if (page.Type_Of_Data == MBus_Lists::Type_Time_Point && page.TP_Checked) {
    block = number(page.TP_Year);
    if (!inRange(block, 1, Time_Point_Year_Max)) return fail(1841);
    // The value's own register must lie outside its time point block. Check_Registers compares
    // only with stored entries and would not notice this.
    if (inBlock(reg, block)) return fail(1842);
  }
  if (!inRange(number(page.Position), 1, 512)) return fail(1844);
  // Check_Registers returns true for a clash, hence the negation. The 0 passed for S switches off
  // the tests for a second register.
  return !Check_Registers(reg, 0, block, New);
}

// --- addresses ---

bool MBus_Checks::Check_Node_ID(qint64 address, int kind) const {
  for (int i = 0; i < int(nodes_.size()); ++i) {
    const TNodo& node = nodes_[i];
    const bool sameAddress = node.Node_ID_Type == kind && node.address(kind) == address;
    if (i == selection_.IND_NODO) {
      // The selected node is the one being changed; the node of a selected variable is the one
      // whose copy is being added.
      if (selection_.IND_VAR >= 0 && sameAddress) return fail(1891);
    } else if (!node.isWireless() && sameAddress) {
      return fail(1892);
    }
  }
  return true;
}

// Stricter than Check_Node_ID: the selected node is not exempt and wireless nodes are compared
// too.
bool MBus_Checks::Check_Node_ID2(qint64 address, int kind) const {
  for (const TNodo& node : nodes_)
    if (node.Node_ID_Type == kind && node.address(kind) == address) return fail(1890);
  return true;
}

// --- registers ---

bool MBus_Checks::Check_Registers(qint64 R, qint64 S, qint64 T, bool New) const {
  for (int i = 0; i < int(nodes_.size()); ++i) {
    const TNodo& node = nodes_[i];
    // A disabled node gives up its own registers and those of all its variables.
    if (!node.Enable) continue;
    if (clashesWithNode(node, R, S, T)) return true;
    for (int j = 0; j < int(node.Var_List.size()); ++j) {
      const TVariabile& variable = node.Var_List[j];
      if (!variable.Enable) continue;
      // A variable being edited is still in the list and would clash with its own old register. A
      // new one gets no such exemption, even when it starts from the selected variable.
      if (!New && i == selection_.IND_NODO && j == selection_.IND_VAR) continue;
      if (clashesWithVariable(node, variable, R, S, T)) return true;
    }
  }
  return false;
}

// The node state and identification number take part whether or not the node maps them; the
// access number and the manufacturer data do not take part.
bool MBus_Checks::clashesWithNode(const TNodo& node, qint64 R, qint64 S, qint64 T) const {
  const bool rssi = node.isWireless() && node.RSSI > 0;
  // The node's name goes between two consecutive texts, which is why the numbers below advance by
  // two.
  auto clash = [&node](int first) {
    platform::showError(Text(first) + node.Description + Text(first + 1));
    return true;
  };
  // No test for unmapped registers is needed, as the variable page passes an R of at least 1,
  // which 0 or -1 cannot equal.
  if (node.Node_State == R) return clash(1787);
  if (node.Ident_Num == R) return clash(1789);
  if (rssi && node.RSSI == R) return clash(1791);
  if (S > 0) {
    if (node.Node_State == S) return clash(1793);
    if (node.Ident_Num == S) return clash(1795);
    if (rssi && node.RSSI == S) return clash(1797);
  }
  if (T > 0) {
    if (inBlock(node.Node_State, T)) return clash(1799);
    if (inBlock(node.Ident_Num, T)) return clash(1801);
    if (rssi && inBlock(node.RSSI, T)) return clash(1803);
  }
  return false;
}

bool MBus_Checks::clashesWithVariable(const TNodo& node, const TVariabile& variable, qint64 R, qint64 S,
                                      qint64 T) const {
  // Here three consecutive texts enclose the node's and the variable's names, so each case takes
  // up three numbers.
  auto clash = [&](int first) {
    platform::showError(Text(first) + node.Description + Text(first + 1) + variable.Description +
                        Text(first + 2));
    return true;
  };
  const qint64 reg = variable.PositionData;
  if (reg == R) return clash(1805);
  if (variable.inTimePointBlock(R)) return clash(1811);
  if (S > 0) {
    if (reg == S) return clash(1814);
    if (variable.inTimePointBlock(S)) return clash(1820);
  }
  if (T > 0) {
    if (inBlock(reg, T)) return clash(1823);
    // Together the two report any overlap of the new block with the variable's.
    if (variable.inTimePointBlock(T)) return clash(1829);
    // Two blocks of equal length overlap only if an end of one lies inside the other. With blocks
    // of four, 10 to 13 against 12 to 15 is missed by the first register and caught by the last.
    if (variable.inTimePointBlock(T + TVariabile::Time_Point_Registers - 1)) return clash(1832);
  }
  return false;
}
