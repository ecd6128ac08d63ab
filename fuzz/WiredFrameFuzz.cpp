// Wired long frames: the first frame of a meter, then the same bytes as its next frame. The
// frame is given as a heap copy of exactly its length.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "DecoderFuzzing.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  DecoderUnderFuzz fuzz;
  MBusScanDecoding& decoder = fuzz.decoder;

  const std::vector<std::uint8_t> frame(data, data + size);
  bool last = false;
  const int index = decoder.addWiredFrame(frame, -1, last);
  if (index >= 0) decoder.addWiredFrame(frame, index, last);
  return 0;
}
