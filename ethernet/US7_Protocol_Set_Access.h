#pragma once
// The S7 request rules page: read requests, which fetch a value from a PLC memory area into the
// converter's exchange memory, and write requests, which send one from it to the PLC, kept in
// "S7_Protocol.xml". The converter holds at most 10 PLC connections (address and port) across
// both tables.

#include <array>

#include "ULanguage.h"
#include "URule_Page.h"

// One PLC connection: the four octets of its address and its port; a slot whose IP1 is -1 is
// free.
struct TIPPort {
  int IP1 = -1;
  int IP2 = 0;
  int IP3 = 0;
  int IP4 = 0;
  int Port = 0;
};

// The open project's "S7_Protocol.xml", this page's file.
extern QString File_S7_Protocol;

class TFS7_Protocol_Set_Access : public RulePage {
  Q_OBJECT
 public:
  explicit TFS7_Protocol_Set_Access(QWidget* parent = nullptr);
  static DefaultTextBlock defaultTexts();
  static const PageFile File;

  bool Controllo_dati();
  // The slot of that address and port, taking the first free one for a new pair; -1 when all 10
  // hold other pairs.
  int Check_IP_Port(int ip1, int ip2, int ip3, int ip4, int port);

  QTabWidget* const PageControl1;
  QWidget* const TS_S7_Read;
  QWidget* const TS_S7_Write;
  const SheetGrid ACG_S7_Read;
  const SheetGrid ACG_S7_Write;

  int NByte_IN = 1500;   // bytes of the input memory that read requests fill
  int NByte_OUT = 1500;  // bytes of the output memory that write requests send
  std::array<TIPPort, 10> array_ip_Port;

 protected:
  void prepareShow() override;
  bool checkRules() override { return Controllo_dati(); }
};
