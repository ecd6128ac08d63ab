#pragma once
// What the J1939 and NMEA 2000 frame pages share. Each pair of pages is one twin: a receive page
// and a send page, each configured by its bus, its tables and its texts. Every frame page has
// one grid "sga" without tabs, rows under the root and no Enable column; the cells are named by
// their attributes, the same on both pages of a pair.

#include <vector>

#include "URule_Page.h"

enum class FrameBus { J1939, Nmea2000 };

// The columns of a grid, column 0 first. Headers are numbered on from `firstHeader` (column 0)
// and hints from `firstHint` (column 1), one per column of the bus's page.
// Receive: Data Page (J1939), PGN, Source Address, Transport Protocol, Fast Packet (NMEA 2000),
// Start Byte, N Byte, Cancel Data, On Request and Time(ms) (J1939), Mnemonic.
std::vector<RuleColumn> receiveColumns(FrameBus bus, int firstHeader, int firstHint);
// Send: Priority, Data Page (J1939), PGN, Source Address, Fast Packet (NMEA 2000), N Bytes,
// Request, Data Change, On Timer, Send Timer, Mnemonic.
std::vector<RuleColumn> sendColumns(FrameBus bus, int firstHeader, int firstHint);

// What a frame page's tables say of it.
struct FramePage {
  QSize clientSize;
  int rows;                        // rule rows, the header not counted
  const char* key;                 // the column whose first empty cell, trimmed, ends the rules
  const char* checkKey = nullptr;  // the same for the checks, where another column says so
  std::vector<RuleColumn> columns;
  int firstText;    // the caption; then the description, the six button captions, their hints
  int errorPrefix;  // "Error in row "
  int deleteQuestion;
  const PageFile* file;
};

// The grid and the page setup of a frame page, made from its FramePage; one static object per
// page, since the page's setup points at its grid.
struct FramePageTables {
  explicit FramePageTables(FramePage page);
  FramePageTables(const FramePageTables&) = delete;
  FramePageTables& operator=(const FramePageTables&) = delete;

  RuleGrid grid;
  RulePageSetup setup;
};

// A receive page's byte budget, and the messages of its checks (text numbers; 0 where the bus
// has no such check).
struct ReceiveRule {
  int budget;
  int dataPage;  // Data Page empty
  int pgnMax;
  int pgn;
  int sourceAddress;  // 0 to 239
  int transportStart, transportSpan;
  int fastPacketStart, fastPacketSpan;
  int bothCompiled, startByte, numberBytes, startPlusNumber;  // single frame
  int tooManyBytes;  // followed by the budget, without the row prefix
  int requestTime;   // On Request: Time(ms) 2 to 10000000
};

// A send page's byte budget, its bounds that differ between the buses and the messages of its
// checks.
struct SendRule {
  int budget;
  int priority;  // 0 to 7
  int dataPage;  // 0: the bus has none
  int pgn;       // 0 to 131071
  int sourceAddressMax;
  int sourceAddress;
  int fewestBytes;
  int numberBytes;   // followed by the budget
  int tooManyBytes;  // followed by the budget, without the row prefix
  int sendTimer;     // On Timer: Send Timer 1 to 65535
};

// A receive page: which frames the converter captures into its exchange memory.
class ReceiveFramePage : public RulePage {
  Q_OBJECT
 public:
  // Each rule in the order of its checks, its bytes counted against NUM_BYTE_IN; the first
  // failure is shown.
  bool Controllo_Dati();

  const SheetGrid sga;
  int NUM_BYTE_IN;  // bytes the page's rules may capture

 protected:
  ReceiveFramePage(const FramePageTables& tables, const ReceiveRule& rule, QWidget* parent);
  void prepareShow() override { NUM_BYTE_IN = rule_.budget; }
  bool checkRules() override { return Controllo_Dati(); }

 private:
  const FramePageTables& tables_;
  const ReceiveRule& rule_;
};

// A send page: which frames the converter sends from its exchange memory, and when.
class SendFramePage : public RulePage {
  Q_OBJECT
 public:
  // Each rule in the order of its checks, its bytes counted against NUM_BYTE_OUT; the first
  // failure is shown.
  bool Controllo_Dati();

  const SheetGrid sga;
  int NUM_BYTE_OUT;  // bytes the page's rules may send

 protected:
  SendFramePage(const FramePageTables& tables, const SendRule& rule, QWidget* parent);
  void prepareShow() override { NUM_BYTE_OUT = rule_.budget; }
  bool checkRules() override { return Controllo_Dati(); }

 private:
  const FramePageTables& tables_;
  const SendRule& rule_;
};
