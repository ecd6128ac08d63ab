/*
 * Reads the slave rows into plain structs. File holds the address of File_DNETM_Net, so the path
 * can be set later.
 */
#include "DNet_File.h"

#include "OldText.h"

QString File_DNETM_Net;

namespace DNet_File {

const PageFile File{"DNETM_Net.xml", &File_DNETM_Net, "DNET_Net", "SW_VERSION = 1.000"};

platform::Result<std::vector<Slave>> read() {
  const platform::Result<PageDocument> document = readPageFile(File);
  if (!document) return document.error();
  std::vector<Slave> slaves;
  if (!document->root()) return slaves;
  for (const platform::XmlNode* row : document->root()->elements()) {
    const auto text = [row](const char* name) { return row->attributeOr(QString::fromLatin1(name), {}); };
    // Keeps the raw text beside the parsed number, so a caller can tell an empty or missing value
    // from text that is no number.
    const auto count = [&](const char* name) {
      const QString held = text(name);
      return Count{held, platform::toInt(held)};
    };
    slaves.push_back({count(ID), count(NB_IN), count(NB_OUT), text(Mnemonic)});
  }
  return slaves;
}

}  // namespace DNet_File
