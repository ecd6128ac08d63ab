// Wireless telegrams of either radio module, with and without a meter key. The first input byte
// picks the module (bit 0) and whether the meter has one of two keys (bits 1 and 2); the rest is
// the received block, given as a heap copy of exactly its length.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "DecoderFuzzing.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t choice = data[0];
  const TRadioModule module = (choice & 1) ? rmRadioCrafts : rmTelit;
  static const TAESKey128 keys[2] = {
      {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x11},
      {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F}};

  DecoderUnderFuzz fuzz;
  MBusScanDecoding& decoder = fuzz.decoder;
  decoder.MBusType = mtWireless;

  std::vector<std::uint8_t> block(data + 1, data + size);
  decoder.decodeWirelessTelegram(block, module);
  if (choice & 2) {
    // A key takes effect with the meter's next telegram.
    for (auto& slave : fuzz.wireless) {
      slave->Key = keys[(choice >> 2) & 1];
      slave->Enable_Key = true;
    }
    std::vector<std::uint8_t> again(data + 1, data + size);
    decoder.decodeWirelessTelegram(again, module);
  }
  return 0;
}
