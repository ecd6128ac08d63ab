// Stands in for the update tool "Ethernet_Update.exe": records the parameter file it finds beside
// itself as "Ethernet_Update.recorded.xml" and exits, 0 when there was a file to record.

#include <QCoreApplication>
#include <QDir>
#include <QFile>

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const QDir dir(QCoreApplication::applicationDirPath());
  QFile parameters(dir.filePath(QStringLiteral("Ethernet_Update.xml")));
  if (!parameters.open(QIODevice::ReadOnly)) return 1;
  QFile recorded(dir.filePath(QStringLiteral("Ethernet_Update.recorded.xml")));
  if (!recorded.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 2;
  return recorded.write(parameters.readAll()) == parameters.size() ? 0 : 3;
}
