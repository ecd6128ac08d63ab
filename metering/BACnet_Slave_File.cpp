/*
 * Collects the read and write objects by walking both groups in one pass, where the group index, 0
 * for read and otherwise write, picks the list.
 */
#include "BACnet_Slave_File.h"

QString File_BACnet_Slave_SetAccess;

namespace BACnet_Slave_File {

const PageFile File{"BACnet_Slave_SetAccess.xml", &File_BACnet_Slave_SetAccess, "BACnet_to_Modbus",
                    "SW_VERSION = 1.000"};

namespace {
constexpr PageGroup rowsOnly(PageGroup group) {
  group.onlyRowElements = true;
  return group;
}
constexpr PageGroup Read_Rows = rowsOnly(In_Read);
constexpr PageGroup Write_Rows = rowsOnly(In_Write);
}  // namespace

platform::Result<Objects> read() {
  Objects objects;
  const platform::Error error =
      forEachPageRow(File, {&Read_Rows, &Write_Rows}, [&](int group, const PageRow& row) {
        (group == 0 ? objects.read : objects.write)
            .push_back({row.text(Data_Type), row.text(Eng_Unit), row.text(Mnemonic)});
      });
  // Rows gathered before the error are dropped, so a caller gets the complete lists or none.
  if (error) return error;
  return objects;
}

}  // namespace BACnet_Slave_File
