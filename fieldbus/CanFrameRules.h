#pragma once
// What the CAN receive and send pages share: the two frame formats, the eight byte columns and
// the checks of the identifier and the byte positions.

#include <QStringList>
#include <vector>

#include "URule_Page.h"

// The attributes of a frame that the shared columns and checks name, alike in both pages' files.
namespace CanFrame {
inline constexpr char COBID[] = "COBID";
inline constexpr char CAN_Type[] = "CAN_Type";
inline constexpr char Dim[] = "Dim";
}  // namespace CanFrame

// The frame format whose identifier has 11 bits; any other Type cell means 29 bits.
inline constexpr char16_t Can11Bits[] = u"2.0A (11 bits)";
// The items of the Type column.
const QStringList& canTypes();

// Byte1 .. Byte8: drop-downs of "None" and the positions 0 to positions - 1, their headers
// numbered on from `firstHeader`, their hints from `firstHint`.
std::vector<RuleColumn> byteColumns(int firstHeader, int firstHint, int positions);

// COBID within the range of the row's frame format.
void checkIdentifier(RowCheck& r, int bits11Message, int bits29Message);
// Byte k, for k up to the row's Dim, empty, "None" or a position below `positions`. The message
// of Byte1 is `byte1Message`, of Byte k byte1Message + k; the number after byte1Message is the
// tail's text, after the largest position.
void checkBytes(RowCheck& r, int positions, int byte1Message);
