#include "UProfinetFileName.h"

#include "OldText.h"

QString gsdmlFirstFixedPart(const QString& vendorName) {
  return QStringLiteral("GSDML-V2.25-") + vendorName + u'-';
}

QString gsdmlSecondFixedPart(QDate date) {
  return QStringLiteral("-%1%2%3.xml")
      .arg(date.year())
      .arg(date.month(), 2, 10, QLatin1Char('0'))
      .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString composeGsdmlFileName(const QString& firstFixed, const QString& user, const QString& secondFixed) {
  if (platform::trim(user).isEmpty()) return firstFixed + secondFixed;
  if (user.startsWith(u'_')) return firstFixed + user + secondFixed;
  return firstFixed + u'_' + user + secondFixed;
}
