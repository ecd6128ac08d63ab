// SCL files as the IEC 61850 client page decodes them from its catalog. Seeds: the hand-written
// files of tests/data/iec61850 and tests/data/fuzz/SclDecode, and the public examples of
// ../shared/corpora/scl.

#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "UIEC_Client_Decode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const SclDecodeResult result = Decode_Device_Bytes(fuzz::bytes(data, size), QStringLiteral("fuzz.icd"));
  // Every dataset member is an attribute of the same device, alive as long as the device.
  if (result.device)
    for (const auto& ld : result.device->List_LDevice)
      for (const auto& ln : ld->List_LN)
        for (const auto& ds : ln->List_DataSet)
          for (const TIEC_DA* member : ds->List_DA) (void)member->Reference.size();
  return 0;
}
