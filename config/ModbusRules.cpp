#include "ModbusRules.h"

#include <algorithm>

#include "OldText.h"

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
  r.range(rule.slaveId.column, 1, 247, rule.slaveId.message);
  const QString& type = r.text(rule.type.column);
  r.require(isListedType(type, rule.kind.types), rule.type.message);
  const bool bits = rule.kind.bitTypes.contains(platform::asciiUpper(platform::trim(type)));
  r.range(rule.address.column, 0, 65535, rule.address.message);
  const int limit = bits ? rule.kind.bitLimit : rule.kind.registerLimit;
  r.range(rule.nPoint.column, 1, limit, rule.nPoint.message, QString::number(limit));
  r.range(rule.pollTime.column, rule.kind.minPollTime, 100000000, rule.pollTime.message);
  r.range(rule.maxError.column, 0, 100000000, rule.maxError.message);
  r.range(rule.position.column, 0, areaSize - 1, rule.position.message, QString::number(areaSize - 1));
  if (bits) r.range(rule.startBit.column, 0, 7, rule.startBit.message);
  if (r.failed()) return;
  const int position = r.number(rule.position.column);
  const int points = r.number(rule.nPoint.column);
  const int lastByte =
      bits ? position + (points + r.number(rule.startBit.column) - 1) / 8 : position + 2 * points - 1;
  r.require(lastByte < areaSize, rule.tooManyBytes);
}
