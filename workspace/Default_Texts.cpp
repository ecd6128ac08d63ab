#include "Default_Texts.h"

#include "UBoot.h"

// Every unit that owns texts adds its block here.
std::vector<DefaultTextBlock> All_Default_Texts() {
  return {
      Shared_Texts(),
      TFBoot::defaultTexts(),
  };
}
