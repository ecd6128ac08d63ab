/*
 * Does the work behind the rule tables: tests whether a row is enabled, builds and caches the
 * items of position columns, and puts row messages together from numbered texts.
 */
#include "RuleTable.h"

#include <QHash>

#include "OldText.h"
#include "ULanguage.h"

bool isEnabledRule(QStringView enable) {
  return platform::asciiUpper(platform::trim(enable.toString())) == u"Y";
}

const QStringList& positionItems(int count, bool none) {
  static QHash<int, QStringList> lists[2];
  QStringList& items = lists[none][count];
  // Filled on first use for each pair of count and `none`; a count of 3 with `none` gives "None",
  // "0", "1", "2".
  if (items.isEmpty() && count + int(none) > 0) {
    items.reserve(count + int(none));
    if (none) items.append(QStringLiteral("None"));
    for (int i = 0; i < count; ++i) items.append(QString::number(i));
  }
  return items;
}

RuleColumn RuleColumn::positions(int count, bool none) const {
  RuleColumn column = *this;
  column.items = positionItems(count, none);
  return column;
}

QString RowMessage::shown(int prefix, int row) const {
  switch (style) {
    case Prefixed:
      return Text(prefix) + QString::number(row) + Text(text) + tail;
    case Bare:
      return Text(text) + tail;
    case Formatted: {
      QString shown = Text(text);
      qsizetype from = 0;
      // Index -1 stands for the row: "%d uses %d" with row 4 and numbers {7} becomes "4 uses 7".
      // Surplus numbers are dropped, and a surplus "%d" stays in the text.
      for (int i = -1; i < int(numbers.size()); ++i) {
        const qsizetype at = shown.indexOf(u"%d", from);
        if (at < 0) break;
        const QString number = QString::number(i < 0 ? row : numbers[i]);
        shown.replace(at, 2, number);
        from = at + number.size();
      }
      return shown + tail;
    }
  }
  return {};
}
