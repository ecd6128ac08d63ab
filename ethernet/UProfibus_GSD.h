#pragma once
// The PROFIBUS GSD file: the converter as a modular DP slave whose input and output data are cut
// into modules of 64 bytes, one module per slot.

#include <QByteArray>

#include "UComon.h"

namespace platform {
struct XmlNode;
}

// The two data sizes of the file, in bytes.
struct TGSD_Sizes {
  int Input_Bytes = 0;   // converter to master: "PROFINET_NB_OUT"
  int Output_Bytes = 0;  // master to converter: "PROFINET_NB_IN"
};

// The sizes under the root of "ParGen.xml"; 0 for a missing key or one that is no integer.
TGSD_Sizes gsdSizes(const platform::XmlNode& parGenRoot);

// The whole file: Windows-1252 text, CR LF after every line, no byte-order mark.
QByteArray gsdFileBytes(const TGSD_Sizes& sizes, const TVendor_Identity& vendor);
