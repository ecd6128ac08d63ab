/*
 * Holds the limits of Modbus read and write rules and checks one grid row against them. A page
 * picks modbusReadRule or modbusWriteRule as the kind, adds its own message numbers in a
 * ModbusRule and calls checkModbusRule. The single cells are checked first, then the space they
 * take together.
 */
#include "ModbusRules.h"

#include <algorithm>

#include "Modbus_File.h"
#include "OldText.h"

// The checks name the attributes of both Modbus files through their description.
using namespace Modbus_File;

const QStringList& modbusReadTypes() {
  static const QStringList types{QStringLiteral("Coil Status"), QStringLiteral("Input Status"),
                                 QStringLiteral("Holding Register"), QStringLiteral("Input Register")};
  return types;
}

const QStringList& modbusWriteTypes() {
  static const QStringList types{QStringLiteral("Coil Status"), QStringLiteral("Holding Register")};
  return types;
}

const QStringList& startBitItems() {
  static const QStringList bits = [] {
    QStringList items;
    for (int bit = 0; bit < 8; ++bit) items << QString::number(bit);
    return items;
  }();
  return bits;
}

const ModbusRuleKind& modbusReadRule() {
  // In field order: at most 125 registers or 2000 bits, and a poll time from 1; a write rule may
  // also have 0.
  static const ModbusRuleKind kind{
      modbusReadTypes(), {QStringLiteral("INPUT STATUS"), QStringLiteral("COIL STATUS")}, 125, 2000, 1};
  return kind;
}

const ModbusRuleKind& modbusWriteRule() {
  static const ModbusRuleKind kind{modbusWriteTypes(), {QStringLiteral("COIL STATUS")}, 123, 1968, 0};
  return kind;
}

namespace {
// The device image takes the Type upper-cased and untrimmed, so that is how it must match.
bool isListedType(const QString& type, const QStringList& types) {
  const QString upper = platform::asciiUpper(type);
  return std::any_of(types.begin(), types.end(),
                     [&](const QString& listed) { return platform::asciiUpper(listed) == upper; });
}
}  // namespace

void checkModbusRule(RowCheck& r, const ModbusRule& rule, int areaSize) {
  r.range(Slave_ID, 1, 247, rule.slaveId);
  const QString& type = r.text(Type);
  r.require(isListedType(type, rule.kind.types), rule.type);
  const bool bits = rule.kind.bitTypes.contains(platform::asciiUpper(platform::trim(type)));
  r.range(Address, 0, 65535, rule.address);
  const int limit = bits ? rule.kind.bitLimit : rule.kind.registerLimit;
  r.range(NPoint, 1, limit, {rule.nPoint, QString::number(limit)});
  r.range(PollTime, rule.kind.minPollTime, 100000000, rule.pollTime);
  r.range(MaxError, 0, 100000000, rule.maxError);
  r.range(Position, 0, areaSize - 1, {rule.position, QString::number(areaSize - 1)});
  if (bits) r.range(Bit, 0, 7, rule.startBit);
  // The sum below needs a position, point count and start bit that have passed their own checks.
  if (r.failed()) return;
  const int position = r.number(Position);
  const int points = r.number(NPoint);
  // Nine bits from bit 7 at position 10 end in byte 10 + (9 + 7 - 1) / 8 = 11; three registers
  // there end in byte 10 + 6 - 1 = 15.
  const int lastByte = bits ? position + (points + r.number(Bit) - 1) / 8 : position + 2 * points - 1;
  r.require(lastByte < areaSize, rule.tooManyBytes);
}
