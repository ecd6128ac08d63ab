#pragma once
// The J1939 receive page: which frames the converter captures into its exchange memory (PGN,
// source address, single frame or transport protocol, the bytes taken, periodic requests),
// kept in "J1939_Rec_Frames.xml".

#include "FramePages.h"
#include "ULanguage.h"

// The open project's "J1939_Rec_Frames.xml", this page's file.
extern QString File_J1939_Rec_Frames;

class TFReceiveJ1939 : public ReceiveFramePage {
  Q_OBJECT
 public:
  explicit TFReceiveJ1939(QWidget* parent = nullptr);
  static DefaultTextBlock defaultTexts();
  static const PageFile File;
};
