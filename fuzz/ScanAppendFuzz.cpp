// "M_Bus.xml" as the scan's writer meets it when adding its slaves to the nodes there: the save
// either leaves the file as it was or only inserts the new nodes into it, and a network
// the reader took reads back with the new node after the old ones.

#include <QFile>
#include <cstdlib>

#include "FuzzSupport.h"
#include "MBus_Network.h"
#include "UMBusScanThread.h"

namespace {
QByteArray fileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TSlave_MBus_List wired;
  static TSlave_wMBus_List wireless;
  static TMBusScanDecode* scan = [] {
    auto slave = std::make_unique<TSlave_MBus>();
    slave->Primary_Addresss = 4;
    slave->Secondary_Addresss = QStringLiteral("31234567");
    auto record = std::make_unique<TVariable_MBus>();
    record->dimension = 4;
    slave->List_Var.push_back(std::move(record));
    wired.push_back(std::move(slave));
    return new TMBusScanDecode(wired, wireless);
  }();
  const QByteArray input = fuzz::bytes(data, size);
  TSaveConfXML d;
  d.Append = 1;
  d.File_Name = fuzz::inputFile(QStringLiteral("M_Bus.xml"), data, size);
  const platform::Result<TNodi> before = Parse_MBus_Network(input);
  const platform::Result<bool> saved = scan->Save_XML_Conf_Wired(d, false);
  const QByteArray after = fileBytes(d.File_Name);
  if (!saved) {
    if (after != input) std::abort();
    return 0;
  }
  // The new nodes are one insertion; an empty root "<root/>" also loses its "/".
  qsizetype prefix = 0, suffix = 0;
  while (prefix < input.size() && prefix < after.size() && input[prefix] == after[prefix]) ++prefix;
  while (suffix < input.size() - prefix &&
         input[input.size() - 1 - suffix] == after[after.size() - 1 - suffix])
    ++suffix;
  if (prefix + suffix < input.size() - 1) std::abort();
  if (before) {
    const platform::Result<TNodi> read = Read_MBus_Network(d.File_Name);
    if (!read || read->size() != before->size() + 1) std::abort();
    if (!std::equal(before->begin(), before->end(), read->begin())) std::abort();
  }
  return 0;
}
