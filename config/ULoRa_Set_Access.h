#pragma once
// The LoRaWAN rules page: the uplink rules (which block of the exchange memory an uplink sends,
// and when) and the downlink rules (where the bytes of a downlink go), kept in
// "LoRaWAN_SetAccess.xml". The payload size and the FPort mode come from "ParGen.xml".

#include "ULanguage.h"
#include "URule_Page.h"

class TFLoRa_Set_Access : public RulePage {
  Q_OBJECT
 public:
  explicit TFLoRa_Set_Access(QWidget* parent = nullptr);
  static DefaultTextBlock defaultTexts();

  bool Controllo_dati();

  QTabWidget* const PC_LoRa;
  QWidget* const TS_LoRa_Uplink;
  QWidget* const TS_LoRa_Downlink;
  const SheetGrid ACG_LoRa_Uplink;
  const SheetGrid ACG_LoRa_Downlink;

  int MaxPayloadSize = 0;  // LoRa_Payload_Size of "ParGen.xml"; 0 when not set
  bool FPortFixed = true;  // false when LoRa_FPort is "VARIABLE": each rule then has its FPort

 protected:
  void prepareShow() override;
  bool checkRules() override { return Controllo_dati(); }

 private:
  void readGeneralParameters();
};
