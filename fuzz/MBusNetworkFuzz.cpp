// "M_Bus.xml" as the M-Bus network page meets it: the input is shown, and when the page opens
// it is saved by OK; what was saved must read back as the network the reader took.

#include <cstdlib>

#include "Default_Texts.h"
#include "FuzzSupport.h"
#include "UComon.h"
#include "UMeter_Bus.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ensureApplication();
  static TFMeter_Bus* page = [] {
    Set_Default_Texts(All_Default_Texts());
    Load_Text_Table();
    return new TFMeter_Bus;
  }();
  File_M_Bus = fuzz::inputFile(QStringLiteral("M_Bus.xml"), data, size);
  const platform::Result<TNodi> read = Parse_MBus_Network(fuzz::bytes(data, size));
  page->FormShow();
  if (page->modalResult() != platform::ModalResult::None) return 0;  // not read whole: closed
  page->LbButton2Click();
  const platform::Result<TNodi> saved = Read_MBus_Network(File_M_Bus);
  if (!read || !saved || *saved != *read) std::abort();
  return 0;
}
