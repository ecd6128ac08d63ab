#pragma once
// The name of the PROFINET GSDML file: a fixed first part with the vendor name, the user's part
// and a fixed last part with the date.

#include <QDate>
#include <QString>

// "GSDML-V2.25-", the vendor name, "-".
QString gsdmlFirstFixedPart(const QString& vendorName);
// "-", the year, the month and the day in two digits each, ".xml".
QString gsdmlSecondFixedPart(QDate date);
// The user's part goes between the fixed parts after a "_" (none when it begins with one) and
// untrimmed; a part that is blank after trimming is left out.
QString composeGsdmlFileName(const QString& firstFixed, const QString& user, const QString& secondFixed);
