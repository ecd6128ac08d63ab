#pragma once
// The PROFIBUS GSD file: the converter as a modular DP slave whose input and output data are cut
// into modules of 64 bytes, one module per slot.

#include <QByteArray>
#include <QString>

#include "Error.h"
#include "UComon.h"

class ParGenSettings;

// The two data sizes of the file, in bytes.
struct TGSD_Sizes {
  int Input_Bytes = 0;   // converter to master: "PROFINET_NB_OUT"
  int Output_Bytes = 0;  // master to converter: "PROFINET_NB_IN"
};

// The sizes "ParGen.xml" gives; 0 for a missing key or one that is no integer.
TGSD_Sizes gsdSizes(const ParGenSettings& parGen);

// The whole file: Windows-1252 text, CR LF after every line, no byte-order mark.
QByteArray gsdFileBytes(const TGSD_Sizes& sizes, const TVendor_Identity& vendor);

// Writes the file at `path` whole, replacing an old one, or not at all.
platform::Error Write_GSD_File(const QString& path, const TGSD_Sizes& sizes);

// The command: the sizes from "ParGen.xml" of the open project (none: text 1104 and nothing
// more), the target from a save dialog in the project folder (".gsd" added unless the name ends
// with it), text 1103 before an existing file is replaced, then the file. Every failure is shown.
void Create_GSD_File();
