#include "SdoRules.h"

namespace {
const char* const Addresses[4] = {"Address_B1", "Address_B2", "Address_B3", "Address_B4"};
}

std::vector<RuleColumn> sdoAddressColumns(int firstHeader, int firstHint, int width) {
  std::vector<RuleColumn> columns;
  for (int k = 0; k < 4; ++k)
    columns.push_back({firstHeader + k, platform::CellEditor::Plain, width, Addresses[k], firstHint + k});
  return columns;
}

void checkSdoByteCount(RowCheck& r, int message) {
  const int bytes = r.number("NByte");
  r.require(bytes == 1 || bytes == 2 || bytes == 4, message);
}

void checkSdoAddresses(RowCheck& r, int positions, int firstMessage) {
  const int bytes = r.number("NByte");
  const QString limit = QString::number(positions - 1);
  for (int k = 0; k < bytes && k < 4; ++k) r.range(Addresses[k], 0, positions - 1, {firstMessage + k, limit});
}
