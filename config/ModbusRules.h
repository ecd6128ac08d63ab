#pragma once
// The checks and lists that the Modbus TCP master page and its serial twin share: a read or write
// rule from its slave ID to the bytes it takes in the exchange area.

#include <QStringList>

#include "URule_Page.h"

const QStringList& modbusReadTypes();   // "Coil Status", "Input Status", "Holding Register", "Input Register"
const QStringList& modbusWriteTypes();  // "Coil Status", "Holding Register"
const QStringList& startBitItems();     // "0" to "7"

// What a read or a write rule is allowed to be, the same on every Modbus master page.
struct ModbusRuleKind {
  QStringList types;     // the Types the grid offers; any other text is refused
  QStringList bitTypes;  // upper-cased Types whose points are bits
  int registerLimit;     // most points of a register rule
  int bitLimit;          // most points of a bit rule
  int minPollTime;
};
const ModbusRuleKind& modbusReadRule();
const ModbusRuleKind& modbusWriteRule();

// What each check of a rule says when it fails; the cells are the columns of the same attributes
// on every Modbus master page (Modbus_File.h).
struct ModbusRule {
  const ModbusRuleKind& kind;
  int slaveId, type, address, nPoint, pollTime, maxError, position, startBit;  // text numbers
  int tooManyBytes;  // message when the rule's data runs past the area
};

// Runs the checks from the slave ID on, in order, for an exchange area of `areaSize` bytes. A
// Type that is not listed fails with the Type message and the Start Bit of a bit rule must be
// 0 to 7, so every rule that passes compiles to a real request.
void checkModbusRule(RowCheck& r, const ModbusRule& rule, int areaSize);
