/*
 * Reads the SNMP variables file into two lists, one per group, through a callback that
 * forEachPageRow runs for the rows.
 */
#include "SNMP_Trap_File.h"

#include "OldText.h"

QString File_SNMP_Trap;

namespace SNMP_Trap_File {

const PageFile File{"SNMP_Trap.xml", &File_SNMP_Trap, "SNMP_Trap", "SW_VERSION = 1.000"};

platform::Result<Variables> read() {
  Variables variables;
  // The order of this list decides the index: 0 is Read, 1 is Write.
  const platform::Error error = forEachPageRow(File, {&Read, &Write}, [&](int group, const PageRow& row) {
    (group == 0 ? variables.read : variables.write)
        .push_back({platform::asciiUpper(row.text(Enable)) == u"Y",
                    platform::asciiUpper(row.text(Type)) == u"INT", row.text(Description)});
  });
  if (error) return error;
  return variables;
}

}  // namespace SNMP_Trap_File
