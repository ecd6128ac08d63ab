#pragma once
// The NMEA 2000 receive page: which frames the converter captures into its exchange memory
// (PGN, source address, single frame, fast packet or transport protocol, the bytes taken), kept
// in "NMEA_Rec_Frames.xml".

#include "FramePages.h"
#include "ULanguage.h"

// The open project's "NMEA_Rec_Frames.xml", this page's file.
extern QString File_NMEA_Rec_Frames;

class TFReceiveNMEA : public ReceiveFramePage {
  Q_OBJECT
 public:
  explicit TFReceiveNMEA(QWidget* parent = nullptr);
  static DefaultTextBlock defaultTexts();
  static const PageFile File;
};
