#pragma once
// The PROFINET GSDML file: the converter as an IO device with one fixed module carrying one block
// of input data and one block of output data.

#include <QByteArray>
#include <QString>

#include "Error.h"
#include "UComon.h"

class ParGenSettings;

// What the file takes of "ParGen.xml".
struct TPROFINET_Settings {
  int Input_Length = 1438;   // converter to controller: "PROFINET_NB_OUT"
  int Output_Length = 1438;  // controller to converter: "PROFINET_NB_IN"
  QString Station_Name = QStringLiteral("SERIAL");
};

// The settings "ParGen.xml" gives; the defaults where there is no file, for a length that is
// missing or no integer and for a station name that is missing or blank. A station name is kept
// exactly as read, blanks included.
TPROFINET_Settings profinetSettings(const ParGenSettings& parGen);
// The settings of the open project; a "ParGen.xml" that cannot be read is an error, a missing one
// gives the defaults.
platform::Result<TPROFINET_Settings> Read_PROFINET_Settings();

// The whole file: UTF-8 with a byte-order mark, CR LF after every line.
QByteArray gsdmlFileBytes(const TPROFINET_Settings& settings, const TVendor_Identity& vendor);

// Reads the settings and writes the file at `path` whole, replacing an old one, or not at all.
platform::Error Write_GSDML_File(const QString& path);

// The command for the composed name: a save dialog in the project folder that offers the name,
// the file goes under that name into the folder chosen there, text 4808 before an existing file
// is replaced. A name that is no plain file name is refused before anything is asked. Every
// failure is shown.
void Save_GSDML_File(const QString& name);
