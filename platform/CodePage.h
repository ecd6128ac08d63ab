#pragma once
// Windows "ANSI" text, which is Windows-1252 here in both directions.

#include <QByteArray>
#include <QString>

namespace platform {

QString decodeWindows1252(QByteArrayView bytes);
// Characters that Windows-1252 cannot hold become "?".
QByteArray encodeWindows1252(QStringView text);

}  // namespace platform
