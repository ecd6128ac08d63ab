/*
 * Turns the lines of an EDS file into an identity and a list of I/O connections.
 * Read_EDS_Connections makes one pass: it strips comments, tracks the two sections with separate
 * flags, hands device lines to readIdentityLine and joins a connection entry that spans several
 * lines into one string. DecodeConnStr splits that string into fields and walks the path bytes
 * through ConnPath with an index k; a step that reads a value leaves k on that value's last byte,
 * so scanTo goes on right behind it. An entry that can't be decoded is dropped without stopping
 * the pass.
 */
#include "EdsConnections.h"

#include <array>

#include "OldText.h"
#include "TextFile.h"

namespace {

// The line with its "$" comment cut off (a "$" inside quotes too, as the format's readers do).
QString withoutComment(const QString& line) {
  QString text = platform::trim(line);
  const qsizetype dollar = text.indexOf(u'$');
  if (dollar >= 0) text = platform::trim(text.left(dollar));
  return text;
}

// A connection path: the bytes collected from the entry's path field, zero beyond them.
class ConnPath {
 public:
  explicit ConnPath(QStringView text) {
    // Pieces are cut at blanks and read as hexadecimal bytes; anything else is skipped.
    qsizetype i = 0;
    const qsizetype end = text.size();
    while (i < end && count_ < kEdsPathBytes) {
      while (i < end && text.at(i) == u' ') ++i;
      qsizetype stop = text.indexOf(u' ', i);
      if (stop < 0) stop = end;
      const std::optional<int> value =
          platform::toInt(QStringLiteral("0x") + platform::trim(text.mid(i, stop - i).toString()));
      if (value && *value >= 0 && *value <= 255) bytes_[count_++] = std::uint8_t(*value);
      i = stop;
    }
  }

  int size() const { return count_; }
  // Outside the collected bytes this yields 0, so a multi-byte value cut short by the path's end
  // gets zeros for its missing high bytes.
  std::uint32_t at(int k) const { return k >= 0 && k < count_ ? bytes_[k] : 0; }

  // A value of `width` bytes (1, 2 or 4) behind a segment code at k, aligned as CIP pads it; k is
  // left on the segment's last byte.
  std::uint32_t segmentValue(int& k, int width) const {
    // Alignment counts from the start of the path: with k = 2 and width 2, p goes from 3 to 4, the
    // value is bytes 4 and 5, and k ends at 5.
    int p = k + 1;
    if (width > 1) p = (p + width - 1) / width * width;
    std::uint32_t value = 0;
    // Runs from the highest byte down because the low byte is stored first: 64 01 gives 0x0164,
    // that is 356.
    for (int j = width - 1; j >= 0; --j) value = value << 8 | at(p + j);
    k = p + width - 1;
    return value;
  }

  // The instance segment at k; a path without one addresses instance 1 and is scanned again from 2.
  std::uint32_t instance(int& k) const {
    switch (at(k)) {
      case 0x24:
        return segmentValue(k, 1);
      case 0x25:
        return segmentValue(k, 2);
      case 0x26:
        return segmentValue(k, 4);
      default:
        k = 1;
        return 1;
    }
  }

  // Needs k on a byte that isConnectionPoint accepts; the default case then stands for 0x2E alone.
  std::uint32_t connectionPoint(int& k) const {
    switch (at(k)) {
      case 0x2C:
        return segmentValue(k, 1);
      case 0x2D:
        return segmentValue(k, 2);
      default:
        return segmentValue(k, 4);
    }
  }

  static bool isConnectionPoint(std::uint32_t b) { return b >= 0x2C && b <= 0x2E; }
  static bool isInstance(std::uint32_t b) { return b >= 0x24 && b <= 0x26; }

  // Moves k forward to the next byte that `wanted` accepts; false when none is followed by a value.
  template <typename Accept>
  bool scanTo(int& k, Accept wanted) const {
    // Steps before testing, so the value byte k rests on can't be mistaken for a segment code.
    do ++k;
    while (k < count_ && !wanted(bytes_[k]));
    return k + 1 < count_;
  }

 private:
  std::array<std::uint8_t, kEdsPathBytes> bytes_{};
  int count_ = 0;
};

// The index just behind a class segment at the path's start; the class number itself is not read.
std::optional<int> classSegmentEnd(std::uint32_t code) {
  switch (code) {
    case 0x20:
      return 2;
    case 0x21:
      return 4;
    case 0x22:
      return 6;  // segment, pad, four bytes
    default:
      return std::nullopt;
  }
}

// The value of an identity line: behind the key's "=" and the character after it, up to ";".
int deviceValue(const QString& line, qsizetype keyEnd) {
  // For "VENDCODE = 1;" keyEnd is 10, the text from 11 on is "1;" and the result is 1. A missing
  // ";" or an unreadable number gives 0.
  QString text = platform::trim(line.mid(keyEnd + 1));
  const qsizetype semicolon = text.indexOf(u';');
  text = semicolon < 0 ? QString() : platform::trim(text.left(semicolon));
  return platform::toInt(text).value_or(0);
}

void readIdentityLine(const QString& upper, EdsIdentity& id) {
  static const std::array<QString, 5> keys = {QStringLiteral("VENDCODE ="), QStringLiteral("PRODTYPE ="),
                                              QStringLiteral("PRODCODE ="), QStringLiteral("MAJREV ="),
                                              QStringLiteral("MINREV =")};
  // A key's place in the array selects the case below, so the two must change together. The casts
  // keep just the low bits: 65537 is stored as 1 in a 16-bit field.
  for (std::size_t key = 0; key < keys.size(); ++key) {
    const qsizetype at = upper.indexOf(keys[key]);
    if (at < 0) continue;
    const int value = deviceValue(upper, at + keys[key].size());
    switch (key) {
      case 0:
        id.VendCode = std::uint16_t(value);
        break;
      case 1:
        id.ProdType = std::uint16_t(value);
        break;
      case 2:
        id.ProdCode = std::uint16_t(value);
        break;
      case 3:
        id.MajRev = std::uint8_t(value);
        break;
      default:
        id.MinRev = std::uint8_t(value);
        break;
    }
    return;
  }
}

}  // namespace

platform::Result<QStringList> Read_EDS_Lines(const QString& path) {
  QString error;
  const std::optional<QString> text = platform::readText(path, kMaxEdsFileBytes, &error);
  // A failure that brings no message is reported as a missing file.
  if (!text) return platform::cannotRead(path, error.isEmpty() ? QStringLiteral("No such file") : error);
  return platform::splitLines(*text);
}

QStringList Split_EDS_Fields(QStringView entry) {
  QStringList fields;
  QString field;
  bool inQuotes = false;
  for (const QChar c : entry) {
    // The quote flips the state and is still appended below, so 1,"a,b",; gives three fields: 1,
    // then "a,b" with its quotes, then an empty one.
    if (c == u'"') inQuotes = !inQuotes;
    if (!inQuotes && (c == u',' || c == u';')) {
      fields.append(field);
      field.clear();
    } else {
      field.append(c);
    }
  }
  if (!field.isEmpty()) fields.append(field);
  return fields;
}

std::optional<TConnData> DecodeConnStr(QStringView entry) {
  const QStringList fields = Split_EDS_Fields(entry);
  if (fields.size() < 15) return std::nullopt;

  TConnData conn;
  const int parameters = platform::toInt(platform::trim(fields[1])).value_or(-1);
  // Each header takes three bits of the parameters: 0x1400 gives DimHeaderOT 4 and DimHeaderTO 1.
  // An unreadable field counts as -1, which makes both 7.
  conn.DimHeaderOT = std::uint8_t(parameters >> 8 & 7);
  conn.DimHeaderTO = std::uint8_t(parameters >> 12 & 7);
  conn.TargetConfSize = platform::trim(fields[10]);
  conn.TargetConfFormat = platform::trim(fields[11]);
  conn.ConnName = platform::trim(fields[12]);
  conn.HelpStr = platform::trim(fields[13]);

  QString pathText = platform::trim(fields[14]);
  pathText.remove(u'"');
  const ConnPath path(platform::trim(pathText));
  // Six bytes make the shortest complete path, a class and two points of two bytes each: 20 04 2C
  // 65 2C 66 gives points 101 and 102, with both instances 1.
  if (path.size() < 6) return std::nullopt;

  const std::optional<int> classEnd = classSegmentEnd(path.at(0));
  if (!classEnd) return std::nullopt;
  int k = *classEnd;
  conn.InstanceOT = conn.InstanceTO = path.instance(k);

  if (!path.scanTo(k, ConnPath::isConnectionPoint)) return std::nullopt;
  conn.ConnPointOT = path.connectionPoint(k);

  if (!path.scanTo(k,
                   [](std::uint32_t b) { return ConnPath::isInstance(b) || ConnPath::isConnectionPoint(b); }))
    return std::nullopt;
  // A second instance segment applies to InstanceTO alone: 20 04 24 01 2C 65 24 02 2C 66 gives
  // InstanceOT 1 and InstanceTO 2. Without one, both directions share the first instance.
  if (ConnPath::isInstance(path.at(k))) {
    conn.InstanceTO = path.instance(k);
    if (!path.scanTo(k, ConnPath::isConnectionPoint)) return std::nullopt;
  }
  conn.ConnPointTO = path.connectionPoint(k);
  return conn;
}

EdsConnections Read_EDS_Connections(const QStringList& lines) {
  EdsConnections result;
  bool inDevice = false;
  bool inConnectionManager = false;
  QString pending;
  // A dropped entry uses up no number, so ConnIndex stays gapless, and pending is cleared either
  // way so that the next entry starts fresh.
  const auto decodePending = [&] {
    if (pending.isEmpty()) return;
    if (std::optional<TConnData> conn = DecodeConnStr(pending)) {
      conn->ConnIndex = int(result.List_Conn.size()) + 1;
      result.List_Conn.push_back(std::move(*conn));
    }
    pending.clear();
  };

  for (const QString& raw : lines) {
    QString line = withoutComment(raw);
    if (line.isEmpty()) continue;

    // Both section checks see the same line, so a "[Connection Manager]" header can close the
    // device section and open its own at once. Headers are not upper-cased, which the
    // case-sensitive search below relies on.
    if (!inDevice) {
      inDevice = line.contains(QLatin1String("[Device]"));
    } else if (line.startsWith(u'[')) {
      inDevice = false;
    } else {
      line = platform::asciiUpper(line);
      readIdentityLine(line, result.identity);
    }

    if (!inConnectionManager) {
      inConnectionManager = line.contains(QLatin1String("[Connection Manager]"));
    } else if (line.startsWith(u'[')) {
      inConnectionManager = false;
      decodePending();
    } else if (line.startsWith(QLatin1String("Connection"))) {
      decodePending();
      // May be empty when the entry's text starts on the next line; lines without "=" are then
      // appended.
      pending = platform::trim(line.mid(line.indexOf(u'=') + 1));
    } else if (!line.contains(u'=')) {
      pending += line;
    }
  }
  // An entry still open when the file ends has no later header or entry to trigger its decoding.
  decodePending();
  return result;
}

QString Electronic_Key_Text(const EdsIdentity& id) {
  const auto item = [](unsigned value) {
    return QStringLiteral("0x") + QString::number(value, 16).toUpper().rightJustified(2, u'0');
  };
  // Vendor 283 is 0x011B and comes out as "0x1B, 0x01"; major revision 2 becomes 0x82.
  return QStringList{item(id.VendCode & 0xFF), item(id.VendCode >> 8),   item(id.ProdType & 0xFF),
                     item(id.ProdType >> 8),   item(id.ProdCode & 0xFF), item(id.ProdCode >> 8),
                     item(id.MajRev + 128u),   item(id.MinRev)}
      .join(QStringLiteral(", "));
}
