#pragma once
// The part of an EtherNet/IP EDS file (Electronic Data Sheet) that the scanner page imports: the
// adapter's identity from "[Device]" and the I/O connections of "[Connection Manager]". Pure
// functions over the file's lines, so the reader is testable and fuzzable without a form.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <vector>

#include "Error.h"

// One decoded connection entry.
struct TConnData {
  int ConnIndex = 0;  // 1-based position in the list
  QString ConnName;   // quotes kept
  QString HelpStr;    // quotes kept
  std::uint8_t DimHeaderTO = 0;
  std::uint8_t DimHeaderOT = 0;
  std::uint32_t InstanceTO = 0;
  std::uint32_t ConnPointTO = 0;
  std::uint32_t InstanceOT = 0;
  std::uint32_t ConnPointOT = 0;
  QString TargetConfSize;    // configuration size in bytes, as written
  QString TargetConfFormat;  // the configuration assembly's entry name, e.g. Assem100
};

// The identity keys of "[Device]"; 0 where the file lacks a key.
struct EdsIdentity {
  std::uint16_t VendCode = 0;
  std::uint16_t ProdType = 0;
  std::uint16_t ProdCode = 0;
  std::uint8_t MajRev = 0;
  std::uint8_t MinRev = 0;

  bool isEmpty() const { return !VendCode && !ProdType && !ProdCode && !MajRev && !MinRev; }
};

struct EdsConnections {
  EdsIdentity identity;
  std::vector<TConnData> List_Conn;
};

// Connection paths hold at most this many bytes; pieces beyond are dropped.
inline constexpr int kEdsPathBytes = 1001;

// EDS files larger than this are refused; the largest adapters' files, icons included, stay far below.
inline constexpr qint64 kMaxEdsFileBytes = 16 * 1024 * 1024;

// The lines of an EDS file, or the file error that says why it cannot be read (missing, not a
// regular file, too large, no rights).
platform::Result<QStringList> Read_EDS_Lines(const QString& path);

// Fields of an entry: "," and ";" outside double quotes end a field (kept even when empty); quotes
// stay in the fields; a last field is added only when not empty.
QStringList Split_EDS_Fields(QStringView entry);

// One "[Connection Manager]" entry (the text behind "ConnectionN ="); nothing when it has fewer
// than 15 fields or its path lacks a class segment or either connection point. ConnIndex is left 0.
std::optional<TConnData> DecodeConnStr(QStringView entry);

// The identity and the decodable connections of an EDS file's lines, in file order.
EdsConnections Read_EDS_Connections(const QStringList& lines);

// The electronic key of an identity: low and high bytes of vendor, product type and product code,
// the major revision with the compatibility bit, the minor revision, as "0x01, 0x00, ...".
QString Electronic_Key_Text(const EdsIdentity& identity);
