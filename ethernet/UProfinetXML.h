#pragma once
// The PROFINET GSDML file: the converter as an IO device with one fixed module carrying one block
// of input data and one block of output data.

#include <QByteArray>
#include <QString>

#include "UComon.h"

namespace platform {
struct XmlNode;
}

// What the file takes of "ParGen.xml".
struct TPROFINET_Settings {
  int Input_Length = 1438;   // converter to controller: "PROFINET_NB_OUT"
  int Output_Length = 1438;  // controller to converter: "PROFINET_NB_IN"
  QString Station_Name = QStringLiteral("SERIAL");
};

// The settings under the root of "ParGen.xml"; the defaults for a null root (no file), for a
// length that is missing or no integer and for a station name that is missing or blank. A
// station name is kept exactly as read, blanks included.
TPROFINET_Settings profinetSettings(const platform::XmlNode* parGenRoot);

// The whole file: UTF-8 with a byte-order mark, CR LF after every line.
QByteArray gsdmlFileBytes(const TPROFINET_Settings& settings, const TVendor_Identity& vendor);
