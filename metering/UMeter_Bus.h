#pragma once
// The M-Bus network page: a tree of nodes and variables on the left, a node page and a variable
// page on the right; it reads "M_Bus.xml" at each showing and writes it on OK.

#include "Form.h"
#include "ULanguage.h"

class TFMeter_Bus : public platform::Form {
  Q_OBJECT
 public:
  static DefaultTextBlock defaultTexts();
};
