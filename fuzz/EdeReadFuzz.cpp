// EDE lists as the BACnet client page imports them: every decoded text gives objects of the kept
// types only, ticked for import and read, and for write exactly when settable. Seeds: the public
// sample lists of ../shared/corpora/ede.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"
#include "UImportEDEFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString text = Decode_EDE_Text(fuzz::bytes(data, size));
  for (const TBACnet_Var& var : Read_EDE_Text(text)) {
    if (!EDE_Kind(var.object_type) || !var.import || !var.read || var.write != var.commandable) std::abort();
  }
  return 0;
}
