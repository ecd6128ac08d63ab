#pragma once
// What the CANopen SDO client and server pages share: the columns of an object's bytes and the
// checks of its byte count and of the array positions of its bytes.

#include <vector>

#include "URule_Page.h"

// Add Byte1 .. Add Byte4 (SDO_File::Addresses), headers numbered on from `firstHeader`, hints from
// `firstHint`.
std::vector<RuleColumn> sdoAddressColumns(int firstHeader, int firstHint, int width);

// NByte 1, 2 or 4.
void checkSdoByteCount(RowCheck& r, int message);
// The positions of bytes 1 to NByte below `positions`, byte k with message firstMessage + k - 1
// and the largest position as its tail; the cells past the byte count are not looked at.
void checkSdoAddresses(RowCheck& r, int positions, int firstMessage);
