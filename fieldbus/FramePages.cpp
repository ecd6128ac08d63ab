#include "FramePages.h"

#include <optional>
#include <span>

namespace {
using enum platform::CellEditor;
using enum FrameBus;

// The largest Start Byte plus N Byte of a multi-frame message.
constexpr int TransportProtocolBytes = 1785;
constexpr int FastPacketBytes = 223;

const QStringList& dataPages() {
  static const QStringList items{QStringLiteral("0"), QStringLiteral("1")};
  return items;
}

// A column of a kind of grid; its header and hint numbers follow from its place on the page.
struct FrameColumn {
  platform::CellEditor editor;
  int width;
  const char* attribute;
  LoadRule load = {};
  const QStringList& (*items)() = nullptr;
  std::optional<FrameBus> only = {};  // on that bus's page alone
};

// clang-format off
constexpr FrameColumn ReceiveColumns[] = {
    // editor, width, attribute, when the attribute is missing, items, bus
    {ComboList, 65, "DP", {}, dataPages, J1939},
    {Plain, 65, "PGN"},
    {Plain, 95, "SA"},
    {CheckYN, 115, "TP", orDefault("N")},
    {CheckYN, 75, "FP", orDefault("N"), nullptr, Nmea2000},
    {Plain, 65, "TP_Start"},
    {Plain, 60, "TP_NByte"},
    {CheckYN, 75, "Delete", orDefault("N")},
    {CheckYN, 75, "OnRequest", orDefault("N"), nullptr, J1939},
    {Plain, 65, "OnReq_Time", orDefault("1000"), nullptr, J1939},
    {Plain, 134, "Mnemonic", {}, nullptr, J1939},
    {Plain, 198, "Mnemonic", {}, nullptr, Nmea2000},
};

constexpr FrameColumn SendColumns[] = {
    // editor, width, attribute, when the attribute is missing, items, bus
    {Plain, 55, "Priority"},
    {ComboList, 65, "DP", {}, dataPages, J1939},
    {Plain, 65, "PGN"},
    {Plain, 95, "SA"},
    {CheckYN, 75, "FP", orDefault("N"), nullptr, Nmea2000},
    {Plain, 60, "TP_NByte"},
    {CheckYN, 60, "On_Request", orDefault("N")},
    {CheckYN, 80, "On_Data_Change", orDefault("N")},
    {CheckYN, 65, "On_Timer", orDefault("N")},
    {Plain, 75, "SendTimer"},
    {Plain, 118, "Mnemonic"},
};
// clang-format on

std::vector<RuleColumn> numbered(std::span<const FrameColumn> kind, FrameBus bus, int header, int hint) {
  std::vector<RuleColumn> columns{{header, Numbering, 40}};
  for (const FrameColumn& c : kind) {
    if (c.only && *c.only != bus) continue;
    columns.push_back(
        {++header, c.editor, c.width, c.attribute, hint++, c.load, c.items ? c.items() : QStringList()});
  }
  return columns;
}

// Start Byte 0 to `limit`, and N Byte from 0 ending within `limit`; counts N Byte.
int multiFrameBytes(RowCheck& r, int limit, int startMessage, int spanMessage) {
  r.range("TP_Start", 0, limit, startMessage);
  const int count = r.number("TP_NByte");
  r.require(count >= 0 && qint64(r.number("TP_Start")) + count <= limit, spanMessage);
  return count;
}

// Both byte cells empty: the whole frame, 8 bytes. Otherwise a part of it, which counts N Byte
// plus 8.
int singleFrameBytes(RowCheck& r, const ReceiveRule& rule) {
  const bool noStart = r.trimmed("TP_Start").isEmpty();
  const bool noCount = r.trimmed("TP_NByte").isEmpty();
  if (noStart && noCount) return 8;
  r.require(noStart == noCount, rule.bothCompiled);
  r.range("TP_Start", 1, 8, rule.startByte);
  r.range("TP_NByte", 1, 8, rule.numberBytes);
  r.require(r.number("TP_Start") + r.number("TP_NByte") <= 8, rule.startPlusNumber);
  return r.number("TP_NByte") + 8;
}

// The budget is the page's, not the row's: its message has no row prefix.
void addBytes(RowCheck& r, int bytes, int message, int budget, int& total) {
  if (r.failed()) return;
  total += bytes;
  r.require(total <= budget, bare(message, QString::number(budget)));
}

// The checks of one rule, in their order; its bytes are added to `total`, which must stay
// within `budget`.
void checkReceiveRule(RowCheck& r, const ReceiveRule& rule, int budget, int& total) {
  if (rule.dataPage) r.require(!r.text("DP").isEmpty(), rule.dataPage);
  r.range("PGN", 0, rule.pgnMax, rule.pgn);
  r.range("SA", 0, 239, rule.sourceAddress);
  int bytes = 0;
  if (r.isY("TP"))  // with Fast Packet too, the transport protocol's rules
    bytes = multiFrameBytes(r, TransportProtocolBytes, rule.transportStart, rule.transportSpan);
  else if (rule.fastPacketStart && r.isY("FP"))
    bytes = multiFrameBytes(r, FastPacketBytes, rule.fastPacketStart, rule.fastPacketSpan);
  else
    bytes = singleFrameBytes(r, rule);
  addBytes(r, bytes, rule.tooManyBytes, budget, total);
  if (rule.requestTime && r.isY("OnRequest")) r.range("OnReq_Time", 2, 10000000, rule.requestTime);
}

// As above, for a send rule.
void checkSendRule(RowCheck& r, const SendRule& rule, int budget, int& total) {
  r.range("Priority", 0, 7, rule.priority);
  if (rule.dataPage) r.require(!r.text("DP").isEmpty(), rule.dataPage);
  r.range("PGN", 0, 131071, rule.pgn);
  r.range("SA", 0, rule.sourceAddressMax, rule.sourceAddress);
  r.range("TP_NByte", rule.fewestBytes, budget, {rule.numberBytes, QString::number(budget)});
  addBytes(r, r.number("TP_NByte"), rule.tooManyBytes, budget, total);
  if (r.isY("On_Timer")) r.range("SendTimer", 1, 65535, rule.sendTimer);
}
}  // namespace

std::vector<RuleColumn> receiveColumns(FrameBus bus, int firstHeader, int firstHint) {
  return numbered(ReceiveColumns, bus, firstHeader, firstHint);
}

std::vector<RuleColumn> sendColumns(FrameBus bus, int firstHeader, int firstHint) {
  return numbered(SendColumns, bus, firstHeader, firstHint);
}

FramePageTables::FramePageTables(FramePage page)
    : grid{
          .name = "sga",
          .tab = nullptr,
          .tabCaption = 0,
          .key = page.key,
          .checkKey = page.checkKey,
          .rows = page.rows + 1,
          .enable = RuleEnable::NoEnable,
          .columns = std::move(page.columns),
      },
      setup{
          .clientSize = page.clientSize,
          .pageControl = nullptr,
          .caption = page.firstText,
          .description = page.firstText + 1,
          .buttons = {},
          .deleteQuestion = page.deleteQuestion,
          .errorPrefix = page.errorPrefix,
          .file = page.file,
          .grids = {&grid},
      } {
  for (int i = 0; i < 6; ++i) setup.buttons[i] = {page.firstText + 2 + i, page.firstText + 8 + i};
}

ReceiveFramePage::ReceiveFramePage(const FramePageTables& tables, const ReceiveRule& rule, QWidget* parent)
    : RulePage(tables.setup, parent),
      sga(grid(tables.grid)),
      NUM_BYTE_IN(rule.budget),
      tables_(tables),
      rule_(rule) {}

bool ReceiveFramePage::Controllo_Dati() {
  int total = 0;
  return checkRows(tables_.grid, [&](RowCheck& r) { checkReceiveRule(r, rule_, NUM_BYTE_IN, total); });
}

SendFramePage::SendFramePage(const FramePageTables& tables, const SendRule& rule, QWidget* parent)
    : RulePage(tables.setup, parent),
      sga(grid(tables.grid)),
      NUM_BYTE_OUT(rule.budget),
      tables_(tables),
      rule_(rule) {}

bool SendFramePage::Controllo_Dati() {
  int total = 0;
  return checkRows(tables_.grid, [&](RowCheck& r) { checkSendRule(r, rule_, NUM_BYTE_OUT, total); });
}
