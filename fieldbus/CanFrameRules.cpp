/*
 * Builds the shared byte columns and checks one row at a time. The columns and checkBytes take
 * their attribute names from the same ByteNames table, so a drop-down and its check address the
 * same cell.
 */
#include "CanFrameRules.h"

#include "ULanguage.h"

namespace {
const char* const ByteNames[8] = {"Byte1", "Byte2", "Byte3", "Byte4", "Byte5", "Byte6", "Byte7", "Byte8"};
}  // namespace

const QStringList& canTypes() {
  static const QStringList types{QString::fromUtf16(Can11Bits), QStringLiteral("2.0B (29 bits)")};
  return types;
}

std::vector<RuleColumn> byteColumns(int firstHeader, int firstHint, int positions) {
  std::vector<RuleColumn> columns;
  for (int k = 0; k < 8; ++k)
    columns.push_back(
        RuleColumn{firstHeader + k, platform::CellEditor::ComboList, 48, ByteNames[k], firstHint + k}
            .positions(positions, withNone));
  return columns;
}

// The upper bounds are the largest values of 11 and 29 bits.
void checkIdentifier(RowCheck& r, int bits11Message, int bits29Message) {
  if (r.trimmed(CanFrame::CAN_Type) == QStringView(Can11Bits))
    r.range(CanFrame::COBID, 0, 0x7FF, bits11Message);
  else
    r.range(CanFrame::COBID, 0, 0x1FFFFFFF, bits29Message);
}

// With byte1Message 100, Byte1 reports 100 but Byte2 reports 102, because 101 is the tail's text.
// With Dim 3, Byte4 to Byte8 go unchecked, whatever they hold.
void checkBytes(RowCheck& r, int positions, int byte1Message) {
  const int dimension = r.number(CanFrame::Dim);
  const QString tail = QString::number(positions - 1) + Text(byte1Message + 1);
  for (int k = 1; k <= 8 && k <= dimension; ++k) {
    const char* column = ByteNames[k - 1];
    const QString position = r.trimmed(column);
    if (position.isEmpty() || position == u"None") continue;
    r.range(column, 0, positions - 1, {k == 1 ? byte1Message : byte1Message + k, tail});
  }
}
