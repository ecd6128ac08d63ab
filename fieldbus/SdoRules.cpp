/*
 * Builds the four byte-position columns and the row checks that read their cells.
 */
#include "SdoRules.h"

#include "SDO_File.h"

// The columns and checks name the attributes of both SDO files through their description.
using namespace SDO_File;

std::vector<RuleColumn> sdoAddressColumns(int firstHeader, int firstHint, int width) {
  std::vector<RuleColumn> columns;
  for (int k = 0; k < 4; ++k)
    columns.push_back({firstHeader + k, platform::CellEditor::Plain, width, Addresses[k], firstHint + k});
  return columns;
}

void checkSdoByteCount(RowCheck& r, int message) {
  const int bytes = r.number(NByte);
  r.require(bytes == 1 || bytes == 2 || bytes == 4, message);
}

void checkSdoAddresses(RowCheck& r, int positions, int firstMessage) {
  const int bytes = r.number(NByte);
  const QString limit = QString::number(positions - 1);
  // Stopping at four keeps k inside Addresses when the byte count is larger. With 1440 positions,
  // the range is 0 to 1439 and the tail "1439".
  for (int k = 0; k < bytes && k < 4; ++k) r.range(Addresses[k], 0, positions - 1, {firstMessage + k, limit});
}
