#pragma once
// The configuration assembly of one EtherNet/IP adapter, decoded from its EDS file: the members of
// the "[Assembly]" entry that a connection names, each with its "[Params]" entry and enumeration,
// and the data segment text that the scanner page stores for the adapter. Values, not pointers:
// copying a configuration copies its members and their choices.

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

struct TTC_EnumObj {
  int Value = 0;
  QString Description;
};

struct TTC_ParamObj {
  QString BitSize;    // member size as the assembly entry writes it
  QString ParamName;  // member reference, e.g. Param3
  QString Name;
  int DataSizeByte = 0;
  int DataType = 0;  // CIP data type code
  qint64 Min = 0;
  qint64 Max = 0;
  qint64 Default = 0;
  qint64 Value = 0;
  bool Enum = false;
  std::vector<TTC_EnumObj> ListEnum;
  QStringList EnumString;  // the choices' descriptions, in ListEnum's order

  // The description of the first choice whose value is Value; empty when none is.
  QString GetEnumString() const;
  // The value of the first choice described exactly so; Default when none is.
  qint64 SetValueFromEnum(const QString& description) const;
};

// A configuration's data segment never exceeds what a 16-bit CIP size can count, whatever sizes
// a damaged EDS claims.
inline constexpr int kMaxConfigBytes = 65535;

struct TTargetConfig {
  QString FileName;  // the EDS file the configuration was decoded from
  QString Size;      // configuration size in bytes, as text
  QString Format;    // the assembly entry's name, e.g. Assem100
  QString AO_Name;
  QString AO_SizeBit;
  std::vector<TTC_ParamObj> ListParamObject;

  // The member bytes low first, padded with 0x00 up to Size, as "0x2C,0x01,0x07,0x00".
  QString GetConfigStrData() const;
};

inline TTargetConfig CopyTargetConf(const TTargetConfig& config) {
  return config;
}

// Splits an entry's text at ",": a field that begins with a double quote runs to its closing quote
// ("" inside stands for one) and loses its quotes; a "," at the very end adds an empty field.
QStringList Split_Quoted_Fields(const QString& text);

// The text of the "[Assembly]" entry named `format`; empty when there is none.
QString Find_Assembly_Object(const QString& format, const QStringList& lines);

// The texts of a "[Params]" entry and of its enumeration ("Enum" and the name's digits).
std::pair<QString, QString> find_Param_Enum_Object(const QString& paramName, const QStringList& lines);

// Fills the assembly's name, size and members from its entry text; the error when a member's
// parameter is missing or incomplete (the configuration is then unusable).
std::optional<QString> DecodeAssemblyObj(const QString& entry, const QStringList& lines,
                                         TTargetConfig& config);

// Decodes the assembly named by config.Format from config.FileName; a missing or unreadable file
// leaves the configuration without members.
std::optional<QString> DecodeTargetConf(TTargetConfig& config);
