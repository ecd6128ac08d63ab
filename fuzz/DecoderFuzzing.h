#pragma once
// The decoder every fuzz target of the M-Bus decoders drives: lists of its own, the C locale.

#include "UMBusScanDecode.h"

struct DecoderUnderFuzz {
  DecoderUnderFuzz() { decoder.Locale = QLocale::c(); }

  TSlave_MBus_List wired;
  TSlave_wMBus_List wireless;
  MBusScanDecoding decoder{wired, wireless};
};
