#pragma once
// The NMEA 2000 receive page: which frames the converter captures into its exchange memory
// (PGN, source address, single frame, fast packet or transport protocol, the bytes taken), kept
// in "NMEA_Rec_Frames.xml".

#include "FramePages.h"
#include "ULanguage.h"

class TFReceiveNMEA : public ReceiveFramePage {
  Q_OBJECT
 public:
  explicit TFReceiveNMEA(QWidget* parent = nullptr);
  static DefaultTextBlock defaultTexts();
};
