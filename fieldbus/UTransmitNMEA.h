#pragma once
// The NMEA 2000 send page: which frames the converter sends from its exchange memory (priority,
// PGN, source address, fast packet, number of bytes) and when (on request, on data change, on a
// timer), kept in "NMEA_Send_Frames.xml".

#include "FramePages.h"
#include "ULanguage.h"

// The open project's "NMEA_Send_Frames.xml", this page's file.
extern QString File_NMEA_Send_Frames;

class TFTransmitNMEA : public SendFramePage {
  Q_OBJECT
 public:
  explicit TFTransmitNMEA(QWidget* parent = nullptr);
  static DefaultTextBlock defaultTexts();
  static const PageFile File;
};
