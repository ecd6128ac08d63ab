#pragma once
// The J1939 send page: which frames the converter sends from its exchange memory (priority,
// PGN, source address, number of bytes) and when (on request, on data change, on a timer), kept
// in "J1939_Send_Frames.xml".

#include <optional>

#include "FramePages.h"
#include "ULanguage.h"

// The open project's "J1939_Send_Frames.xml", this page's file.
extern QString File_J1939_Send_Frames;

class TFTransmitJ1939 : public SendFramePage {
  Q_OBJECT
 public:
  explicit TFTransmitJ1939(QWidget* parent = nullptr);
  static DefaultTextBlock defaultTexts();
  static const PageFile File;

 private:
  void rowLoaded(int row, const std::optional<QString>& oldSendType);
};
