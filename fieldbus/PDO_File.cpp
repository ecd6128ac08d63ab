/*
 * Collects receive and transmit PDOs into one list; a read error is returned without the rows
 * gathered so far.
 */
#include "PDO_File.h"

QString File_PDO_CANopen;

namespace PDO_File {

const PageFile File{"PDO_CANopen.xml", &File_PDO_CANopen, "PDO_CANopen", "SW_VERSION = 1.000"};

platform::Result<std::vector<Pdo>> read() {
  std::vector<Pdo> pdos;
  const platform::Error error =
      forEachPageRow(File, {&Receive, &Transmit}, [&](int group, const PageRow& row) {
        // Group 0 is Receive because it stands first in the list above.
        pdos.push_back({group == 0, row.number(COB_ID), row.number(Dimension)});
      });
  if (error) return error;
  return pdos;
}

}  // namespace PDO_File
