// The data-record walk of a wired and of a wireless telegram. The block is given as a heap copy
// of exactly its length.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "DecoderFuzzing.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  DecoderUnderFuzz fuzz;
  MBusScanDecoding& decoder = fuzz.decoder;

  const std::vector<std::uint8_t> block(data, data + size);
  for (TMBusType type : {mtWired, mtWireless}) {
    decoder.MBusType = type;
    TVariable_MBus_List records;
    decoder.Decode_Data_Records(records, int(block.size()) - 1, block);
  }
  return 0;
}
