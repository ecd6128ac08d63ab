/*
 * Turns the text of an EDS file into a list of configuration members, and that list into data
 * segment bytes. DecodeTargetConf reads the lines, Find_Assembly_Object joins the entry named by
 * Format into one string, and DecodeAssemblyObj cuts it into fields and looks up the members
 * through decodeParameter. GetConfigStrData later works from the configuration alone, without the
 * file. Decoding appends to ListParamObject and does not empty it, so the configuration is
 * expected to arrive without members.
 */
#include "UEtherNetIP_TargetConfig.h"

#include <QHash>
#include <algorithm>

#include "EdsConnections.h"
#include "OldText.h"

namespace {

// The line as the entry searches see it: trimmed, its "$" comment cut off.
QString prepared(const QString& line) {
  QString text = platform::trim(line);
  const qsizetype dollar = text.indexOf(u'$');
  if (dollar >= 0) text = platform::trim(text.left(dollar));
  return text;
}

bool endsSection(const QString& line) {
  return line.contains(u'[') && line.contains(u']');
}

// The prepared lines of the section whose header line contains `header`, up to the next section.
QStringList sectionLines(const QStringList& lines, QLatin1String header) {
  QStringList section;
  qsizetype i = 0;
  while (i < lines.size() && !prepared(lines[i]).contains(header)) ++i;
  // The first increment steps over the header line. When no header was found, i is already past
  // the last line and the section stays empty.
  for (++i; i < lines.size(); ++i) {
    QString line = prepared(lines[i]);
    if (endsSection(line)) break;
    section.append(std::move(line));
  }
  return section;
}

// A line starts the entry `name` when the name's first occurrence is followed by a blank or "=",
// so Param1 never takes a line of Param10.
bool startsEntry(const QString& line, const QString& name) {
  const qsizetype at = line.indexOf(name);
  if (at < 0 || !line.contains(u'=')) return false;
  // The bound is tested before the character is read, as a name may end the line.
  const qsizetype behind = at + name.size();
  return behind < line.size() && (line.at(behind) == u' ' || line.at(behind) == u'=');
}

QString behindEquals(const QString& line) {
  return platform::trim(line.mid(line.indexOf(u'=') + 1));
}

// The first trim makes the semicolon the last character, the second drops a blank that stood
// before it: "1,2 ; " becomes "1,2".
QString withoutFinalSemicolon(QString text) {
  text = platform::trim(text);
  if (text.endsWith(u';')) text.chop(1);
  return platform::trim(text);
}

// The 64-bit integer value of a trimmed field; `kept` when the field is empty, 0 when not a number.
qint64 fieldValue(const QString& field, qint64 kept = 0) {
  const QString text = platform::trim(field);
  if (text.isEmpty()) return kept;
  return platform::toInt64(text).value_or(0);
}

// One entry being collected line by line.
struct EntryText {
  QString text;
  bool collecting = false;

  // The line that starts an entry is also tested for its end, so an entry written on one line
  // closes at once. Continuation lines are joined without a separator, as the commas in the text
  // already part the fields.
  template <typename Complete>
  void examine(const QString& line, const QString& name, Complete complete) {
    if (startsEntry(line, name)) {
      text += behindEquals(line);
      collecting = true;
    } else if (collecting) {
      text += line;
    } else {
      return;
    }
    if (complete(line)) collecting = false;
  }
};

std::optional<QString> decodeParameter(TTC_ParamObj& member, const QStringList& lines) {
  const auto [paramText, enumText] = find_Param_Enum_Object(member.ParamName, lines);
  const QStringList fields = Split_Quoted_Fields(withoutFinalSemicolon(paramText));
  // The highest field read below is number 11, so 12 are needed. Empty fields count too, which
  // keeps the positions right.
  if (fields.size() < 12)
    return QStringLiteral("Error!! Parameter \"%1\" missing or incomplete in the EDS file")
        .arg(member.ParamName);
  member.Name = fields[6];
  member.DataSizeByte = int(fieldValue(fields[5]));
  member.DataType = int(fieldValue(fields[4]));
  member.Min = fieldValue(fields[9]);
  member.Max = fieldValue(fields[10]);
  member.Default = fieldValue(fields[11]);
  // Until it is edited, a member contributes its default to the data segment.
  member.Value = member.Default;

  const QString choices = withoutFinalSemicolon(enumText);
  member.Enum = !choices.isEmpty();
  if (!member.Enum) return std::nullopt;
  const QStringList enumFields = Split_Quoted_Fields(choices);
  // The fields come in pairs of number and description: 0,"Off",1,"On" gives two choices. A number
  // left without a description at the end is dropped.
  for (qsizetype j = 0; j + 1 < enumFields.size(); j += 2) {
    TTC_EnumObj choice{platform::toInt(platform::trim(enumFields[j])).value_or(0),
                       platform::trim(enumFields[j + 1])};
    // The description is copied here before the next line moves the choice away.
    member.EnumString.append(choice.Description);
    member.ListEnum.push_back(std::move(choice));
  }
  return std::nullopt;
}

}  // namespace

QString TTC_ParamObj::GetEnumString() const {
  // Compared in 64 bits, so a large Value is not cut down to an int that happens to match.
  for (const TTC_EnumObj& choice : ListEnum)
    if (qint64(choice.Value) == Value) return choice.Description;
  return {};
}

// Only looks the value up; the caller has to store it in Value.
qint64 TTC_ParamObj::SetValueFromEnum(const QString& description) const {
  for (const TTC_EnumObj& choice : ListEnum)
    if (choice.Description == description) return choice.Value;
  return Default;
}

// A two-byte member of value 300 (0x012C) gives 0x2C,0x01, and a one-byte 7 adds 0x07. With Size
// "4" one 0x00 follows.
QString TTargetConfig::GetConfigStrData() const {
  QStringList bytes;
  for (const TTC_ParamObj& member : ListParamObject)
    for (int j = 0; j < member.DataSizeByte && bytes.size() < kMaxConfigBytes; ++j) {
      // Beyond the value's eight bytes the sign goes on.
      const unsigned byte = j < 8              ? unsigned(quint64(member.Value) >> (8 * j) & 0xFF)
                            : member.Value < 0 ? 0xFF
                                               : 0;
      bytes.append(QStringLiteral("0x") + QStringLiteral("%1").arg(byte, 2, 16, QChar(u'0')).toUpper());
    }
  // A Size that is not a number counts as 0 and pads nothing. Size only lengthens the list; member
  // bytes beyond it stay.
  const int size = std::min(platform::toInt(Size).value_or(0), kMaxConfigBytes);
  while (bytes.size() < size) bytes.append(QStringLiteral("0x00"));
  return bytes.join(u',');
}

QStringList Split_Quoted_Fields(const QString& text) {
  QStringList fields;
  const qsizetype n = text.size();
  qsizetype i = 0;
  // Each pass ends on a comma or at the end of the text. The text 0,"A,B",5 gives the three fields
  // 0 and A,B and 5.
  while (i < n) {
    // A quote opens a quoted field only as its very first character; behind a blank it is ordinary
    // text.
    if (text.at(i) == u'"') {
      QString field;
      for (++i; i < n; ++i) {
        if (text.at(i) != u'"') {
          field.append(text.at(i));
        } else if (i + 1 < n && text.at(i + 1) == u'"') {
          // The second quote of the pair is skipped, or it would be taken for the closing one.
          field.append(u'"');
          ++i;
        } else {
          ++i;
          break;
        }
      }
      fields.append(field);
      if (i < n && text.at(i) != u',') {
        // What follows the closing quote is a field of its own.
        qsizetype comma = text.indexOf(u',', i);
        if (comma < 0) comma = n;
        fields.append(text.mid(i, comma - i));
        i = comma;
      }
    } else {
      qsizetype comma = text.indexOf(u',', i);
      if (comma < 0) comma = n;
      fields.append(text.mid(i, comma - i));
      i = comma;
    }
    if (i < n) {  // on a ","
      ++i;
      if (i == n) fields.append(QString());
    }
  }
  return fields;
}

QString Find_Assembly_Object(const QString& format, const QStringList& lines) {
  const QStringList section = sectionLines(lines, QLatin1String("[Assembly]"));
  qsizetype i = 0;
  while (i < section.size() && !startsEntry(section[i], format)) ++i;
  if (i == section.size()) return {};
  // Lines are joined until one brings a semicolon; without one the entry runs to the end of the
  // section.
  QString entry = behindEquals(section[i]);
  while (!entry.contains(u';') && ++i < section.size()) entry += section[i];
  return entry;
}

std::pair<QString, QString> find_Param_Enum_Object(const QString& paramName, const QStringList& lines) {
  // Cuts off the five letters of "Param": Param3 leads to Enum3.
  const QString enumName = QStringLiteral("Enum") + paramName.mid(5);
  EntryText param;
  EntryText choices;
  // Both entries are collected in one pass, so they may stand in either order.
  for (const QString& line : sectionLines(lines, QLatin1String("[Params]"))) {
    // A parameter ends at a line whose first semicolon is its last character, so one inside a help
    // text does not end it. The test for an empty line is needed because there both sides of the
    // comparison would be -1.
    param.examine(line, paramName,
                  [](const QString& l) { return !l.isEmpty() && l.indexOf(u';') == l.size() - 1; });
    choices.examine(line, enumName, [](const QString& l) { return l.contains(u';'); });
  }
  return {param.text, choices.text};
}

std::optional<QString> DecodeAssemblyObj(const QString& entry, const QStringList& lines,
                                         TTargetConfig& config) {
  const QStringList fields = Split_Quoted_Fields(withoutFinalSemicolon(entry));
  // Members start at field 6 as pairs of size and parameter name; an entry without them, or an
  // empty text, is no error.
  if (fields.size() <= 6) return std::nullopt;
  config.AO_Name = fields[0];
  config.AO_SizeBit = fields[2];

  // A parameter named by several members is looked up once.
  QHash<QString, TTC_ParamObj> decoded;
  for (qsizetype f = 6; f + 1 < fields.size(); f += 2) {
    const QString paramName = platform::trim(fields[f + 1]);
    auto known = decoded.constFind(paramName);
    if (known == decoded.cend()) {
      TTC_ParamObj member;
      member.ParamName = paramName;
      if (std::optional<QString> error = decodeParameter(member, lines)) return error;
      known = decoded.insert(paramName, std::move(member));
    }
    // The stored parameter is copied, as each member has its own bit size even when two name the
    // same parameter.
    TTC_ParamObj member = *known;
    member.BitSize = platform::trim(fields[f]);
    config.ListParamObject.push_back(std::move(member));
  }
  return std::nullopt;
}

std::optional<QString> DecodeTargetConf(TTargetConfig& config) {
  const platform::Result<QStringList> lines = Read_EDS_Lines(config.FileName);
  if (!lines) return std::nullopt;
  return DecodeAssemblyObj(Find_Assembly_Object(config.Format, *lines), *lines, config);
}
