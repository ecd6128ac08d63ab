// The language-file reader: any file fills the text table within its bounds.

#include "FuzzSupport.h"
#include "ULanguage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    Set_Default_Texts({Shared_Texts()});
    Load_Text_Table();
    return true;
  }();
  (void)ready;
  Load_Language_File(fuzz::inputFile(QStringLiteral("fuzz.lng"), data, size));
  if (Text_Table.size() != Text_Table_Size) std::abort();
  return 0;
}
