#pragma once
// The title of the M-Bus forms (the network page, the new node dialog, Scan & Decode): the
// model's code large and bold, the description in plain type below it.

#include "FormFrame.h"

namespace MBusFrame {
inline constexpr int Title_Height = 56;
inline constexpr int Margin = 8;

inline FrameTitle title(int codeWidth, int descriptionWidth) {
  return {Title_Height, {Margin, 4, codeWidth, 28}, {Margin, 34, descriptionWidth, 18}, {true, 22}, {false}};
}
}  // namespace MBusFrame
