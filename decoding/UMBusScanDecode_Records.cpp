// The data-record block of a telegram: DIF, DIFEs, VIF, VIFEs, data, one record after the other.

#include "ByteReader.h"
#include "UMBusScanDecode.h"

namespace {

// Must not exceed the size of App_Vife_Val, into which keepRecord copies the whole VIFE chain.
constexpr int kMostExtensions = 10;
constexpr std::size_t kLongestUnitText = 192;
// This code and the next two end in F, so dataField() gives 0xF for them and their length in the
// table is 0. They stand alone, with no DIFE or VIF behind them.
constexpr quint8 kIdleFiller = 0x2F;
constexpr quint8 kManufacturerData = 0x0F;
constexpr quint8 kMoreRecordsFollow = 0x1F;
constexpr quint8 kVariableLength = 0x0D;

struct DataField {
  std::size_t length;
  const char* name;     // DataFieldStr
  const char* wording;  // descdim
  bool bcd;
};

// By data field code; 0xD (variable length) and 0xF (special) are worked out apart.
constexpr DataField kDataFields[16] = {
    {0, "", "No data", false},
    {1, "8 Bit Integer", "8 Bit Integer", false},
    {2, "16 Bit Integer", "16 Bit Integer", false},
    {3, "24 Bit Integer", "24 Bit Integer", false},
    {4, "32 Bit Integer", "32 Bit Integer", false},
    {4, "32 Bit Real", "32 Bit real", false},
    {6, "48 Bit Integer", "48 Bit Integer", false},
    {8, "64 Bit Integer", "64 Bit Integer", false},
    {0, "", "Selection for Readout", false},
    {1, "2 Digit BCD", "2 digit BCD", true},
    {2, "4 Digit BCD", "4 digit BCD", true},
    {3, "6 Digit BCD", "6 digit BCD", true},
    {4, "8 Digit BCD", "8 digit BCD", true},
    {0, "", "", false},
    {6, "12 Digit BCD", "12 digit BCD", true},
    {0, "Special Function", "", false},
};

// Below 0xC0 the LVAR is the length itself; above, the lower half is: 0xC4 gives 4 bytes and 0xFA
// gives 10. The result is at most 191, which fits App_Data_Val.
std::size_t variableLength(quint8 lvar) {
  if (lvar < 0xC0) return lvar;
  if (lvar >= 0xFB) return 0;  // reserved
  return lvar & 0x0F;
}

// Both wordings of a variable-length field.
std::pair<QString, QString> variableWordings(quint8 lvar) {
  // The first text goes to DataFieldStr, the second to descdim. The range tests rise, each relying
  // on the ones before it: 0xD3 passes the first two and is named a negative BCD number with 6
  // digits, or 3 *2.
  const int n = int(variableLength(lvar));
  const QString count = QString::number(n), digits = QString::number(2 * n);
  if (lvar < 0xC0)
    return {QStringLiteral("Variable Length - ASCII String with ") + count + QStringLiteral("characters"),
            QStringLiteral("Variable length: ASCII string with ") + count + QStringLiteral(" characters")};
  if (lvar < 0xD0)
    return {
        QStringLiteral("Variable Length - Positive BCD Number with ") + digits + QStringLiteral(" digits"),
        QStringLiteral("Variable length: Positive BCD number with ") + count + QStringLiteral(" *2 digits")};
  if (lvar < 0xE0)
    return {
        QStringLiteral("Variable Length - Negative BCD Number with ") + digits + QStringLiteral(" digits"),
        QStringLiteral("Variable length: Negative BCD number with ") + count + QStringLiteral(" *2 digits")};
  if (lvar < 0xF0)
    return {QStringLiteral("Variable Length - Binary Number with ") + count + QStringLiteral(" Bytes"),
            QStringLiteral("Variable length: Binary number with ") + count + QStringLiteral(" bytes")};
  if (lvar < 0xFB)
    return {
        QStringLiteral("Variable Length - Floating Point Number with ") + count + QStringLiteral(" Bytes"),
        QStringLiteral("Variable length: Floating Point number with ") + count + QStringLiteral(" bytes")};
  return {QStringLiteral("Variable Length - Reserved"), QStringLiteral("Variable length: Reserved")};
}

QString functionText(int function) {
  switch (function) {
    case 0:
      return QStringLiteral("Istantaneous value");
    case 1:
      return QStringLiteral("Maximum value");
    case 2:
      return QStringLiteral("Minimum value");
    default:
      return QStringLiteral("Value during error state");
  }
}

const char kHexDigits[] = "0123456789ABCDEF";

void appendHex(QString& text, quint8 b) {
  text += QLatin1Char(kHexDigits[b >> 4]);
  text += QLatin1Char(kHexDigits[b & 0x0F]);
}

// "$" and two digits, then a blank, for each byte.
QString dollarList(std::span<const quint8> bytes) {
  QString text;
  text.reserve(qsizetype(bytes.size()) * 4);
  for (quint8 b : bytes) {
    text += QLatin1Char('$');
    appendHex(text, b);
    text += QLatin1Char(' ');
  }
  return text;
}

}  // namespace

// One record as read, before it becomes a variable.
struct MBusScanDecoding::Record {
  // The two spans below point into the received block and own nothing, so a Record must not
  // outlive it. keepRecord copies what has to stay.
  quint8 dif = 0;
  std::array<quint8, kMostExtensions> difes{};
  int difeCount = 0;
  quint8 vif = 0;
  std::array<quint8, kMostExtensions> vifes{};
  int vifeCount = 0;
  std::span<const quint8> unitText;
  std::span<const quint8> data;

  int dataField() const { return dif & 0x0F; }
};

namespace {

// A chain of extension bytes, each announcing the next by bit 7; at most ten. False when the
// chain runs past the block or announces an eleventh byte.
template <std::size_t N>
bool readChain(ByteReader& r, std::array<quint8, N>& chain, int& count) {
  do {
    // Tested before the store, so an eleventh byte is never written. The caller has already seen
    // bit 7 in the DIF or VIF, which is why at least one byte is due.
    if (count == int(N)) return false;
    const auto b = r.next();
    if (!b) return false;
    chain[std::size_t(count++)] = *b;
  } while (chain[std::size_t(count - 1)] & 0x80);
  return true;
}

// Bit 7 only says that VIFEs follow, so 0x7C and 0xFC both count.
bool isPlainTextVif(quint8 vif) {
  return (vif & 0x7F) == 0x7C;
}

}  // namespace

bool MBusScanDecoding::Decode_Data_Records(TVariable_MBus_List& list, int lastIndex,
                                           std::span<const quint8> data) {
  // lastIndex is inclusive: 9 means ten bytes. A negative one gives an empty block, and one past
  // the end is cut to the data given.
  const std::size_t count = lastIndex < 0 ? 0 : std::min(std::size_t(lastIndex) + 1, data.size());
  return decodeRecords(list, data.first(count), stamp(Now()));
}

// A record that does not fit in the block ends the walk; the records before it stay.
bool MBusScanDecoding::decodeRecords(TVariable_MBus_List& list, std::span<const quint8> block,
                                     const Stamp& when) {
  ByteReader r(block);
  // Becomes false only at a DIF 0x1F; a walk broken off by a truncated record still returns true.
  bool noMoreFrames = true;
  quint8 lastLvar = 0;
  while (!r.atEnd()) {
    Record rec;
    rec.dif = *r.next();
    if (rec.dif != kManufacturerData && rec.dif != kMoreRecordsFollow && rec.dif != kIdleFiller) {
      if ((rec.dif & 0x80) && !readChain(r, rec.difes, rec.difeCount)) break;
      const auto vif = r.next();
      if (!vif) break;
      rec.vif = *vif;
      // The length and text of the unit stand between the VIF and its VIFEs, so they must be taken
      // before the chain is read.
      if (isPlainTextVif(rec.vif)) {
        const auto length = r.next();
        if (!length || *length > kLongestUnitText) break;
        const auto text = r.take(*length);
        if (!text) break;
        rec.unitText = *text;
      }
      if ((rec.vif & 0x80) && !readChain(r, rec.vifes, rec.vifeCount)) break;
    }
    // For 04 13 78 56 34 12 the data field is 4, so after DIF and VIF four data bytes are taken
    // and the next record starts at the seventh byte.
    std::size_t length = kDataFields[rec.dataField()].length;
    if (rec.dataField() == kVariableLength) {
      // The LVAR stands after the VIF and VIFEs, directly before the data it measures.
      const auto lvar = r.next();
      if (!lvar) break;
      lastLvar = *lvar;
      length = variableLength(lastLvar);
    }
    const auto data = r.take(length);
    if (!data) break;
    rec.data = *data;
    if (rec.dif == kMoreRecordsFollow) noMoreFrames = false;

    if (rec.dataField() == 0xF) {
      if (rec.dif == kIdleFiller) {
        // A wireless telegram keeps a placeholder for each filler byte, with Real_Wireless_Var
        // left false to tell it from a real record. In a wired frame fillers leave no trace.
        if (MBusType == mtWireless) {
          auto filler = std::make_unique<TVariable_MBus>();
          if (Record_Texts) {
            filler->DataFieldStr = QString::fromLatin1(kDataFields[0xF].name);
            filler->datagiorno = when.date;
            filler->tempo = when.time;
            filler->DIF = QStringLiteral("$2F");
          }
          list.push_back(std::move(filler));
        }
        continue;
      }
      // A DIF such as 0x8F is none of the three special codes, so its DIFEs and VIF have been read
      // already and the reader stands at the next DIF.
      if (rec.dif & 0x80) continue;  // not analysed; the next record follows
      break;                         // manufacturer data or a type that cannot be analysed
    }
    // A readout selection or a VIF of 0x7E or 0xFE ends the walk without being kept, and whatever
    // follows it is not read.
    if (rec.dataField() == 0x8 || (rec.vif & 0x7F) == 0x7E) break;
    keepRecord(list, rec, lastLvar, when);
  }
  return noMoreFrames;
}

void MBusScanDecoding::keepRecord(TVariable_MBus_List& list, const Record& rec, quint8 lvar,
                                  const Stamp& when) {
  auto v = std::make_unique<TVariable_MBus>();
  const int code = rec.dataField();
  const DataField& field = kDataFields[code];
  v->Is_BCD = field.bcd;
  v->Real_Wireless_Var = true;
  v->dimension = quint8(code);
  v->nbyte = qint32(rec.data.size());
  // A reserved LVAR has a length of 0, so the record is kept without data and marked as an error.
  if (code == kVariableLength && lvar >= 0xFB) {
    v->errata = true;
    v->sterror = QStringLiteral("Non analizabile");
  }

  v->function_fild = (rec.dif >> 4) & 0x03;
  quint64 storage = 0, tariff = 0, subunit = 0;
  // The last DIFE holds the most significant bits, so the chain is folded from its end. The DIF's
  // own bit 6 is the lowest bit of the storage number. DIF 0xC4 with DIFE 0x12 gives storage 1 + 2
  // * 2 = 5, tariff 1 and subunit 0.
  for (int i = rec.difeCount - 1; i >= 0; --i) {
    const quint8 d = rec.difes[std::size_t(i)];
    storage = storage * 16 + (d & 0x0F);
    tariff = tariff * 4 + ((d >> 4) & 0x03);
    subunit = subunit * 2 + ((d >> 6) & 0x01);
  }
  v->storage_number = qint64(((rec.dif >> 6) & 0x01) + 2 * storage);
  v->tarif = quint16(tariff);
  v->device = quint16(subunit);
  v->numdife = rec.difeCount;

  v->VIF = rec.vif;
  const quint8 firstVife = rec.vifeCount > 0 ? rec.vifes[0] : 0;
  // casovif records which kind of VIF this is. For 0xFB and 0xFD the meaning lies in the first
  // VIFE, so that goes into vifvalue. 0x7B and 0x7D without bit 7 match no branch and keep casovif
  // 0 with vifvalue -1.
  if (isPlainTextVif(rec.vif)) {
    v->casovif = 101;
  } else if (rec.vif == 0xFB || rec.vif == 0xFD) {
    v->casovif = rec.vif == 0xFB ? 2 : 1;
    v->vifvalue = firstVife;
  } else if ((rec.vif & 0x7F) == 0x7F) {
    v->casovif = 100;
  } else if ((rec.vif & 0x7F) <= 0x7A) {
    // Stored with bit 7 still set when VIFEs follow, so 0x93 stays 0x93 and is not reduced to
    // 0x13.
    v->vifvalue = rec.vif;
    v->casovif = 0;
  }
  v->PrinVIFE = firstVife;

  // The bytes 78 56 34 12 make dato_A 0x12345678. In a 6-byte field the last two fill the low half
  // of dato_B. From the ninth byte on, the shift starts again at 0 and the bytes are added to
  // those already there.
  for (std::size_t k = 0; k < rec.data.size(); ++k) {
    if (k < 4)
      v->dato_A += quint32(rec.data[k]) << (8 * k);
    else
      v->dato_B += quint32(rec.data[k]) << (8 * ((k - 4) % 4));
  }

  if (Record_Texts) {
    if (code == kVariableLength) {
      std::tie(v->DataFieldStr, v->descdim) = variableWordings(lvar);
    } else {
      v->DataFieldStr = QString::fromLatin1(field.name);
      v->descdim = QString::fromLatin1(field.wording);
    }
    v->datagiorno = when.date;
    v->tempo = when.time;
    v->DIF = QStringLiteral("$%1").arg(rec.dif, 2, 16, QLatin1Char('0')).toUpper();
    v->DIFE = dollarList(std::span(rec.difes).first(std::size_t(rec.difeCount)));
    v->VIFE = dollarList(std::span(rec.vifes).first(std::size_t(rec.vifeCount)));
    v->totdati.reserve(qsizetype(rec.data.size()) * 2);
    for (quint8 b : rec.data) appendHex(v->totdati, b);
    // Unit text arrives last character first, so it is read backwards: the bytes of "hWk" become
    // "kWh".
    for (auto c = rec.unitText.rbegin(); c != rec.unitText.rend(); ++c) v->VIF_ASCII += QChar(*c);
    v->FunctionFieldStr = functionText(v->function_fild);
  }

  // The rest of both buffers is zeroed, so nothing of a longer record before this one remains.
  // They must be filled before Decode_VIF, which is not handed the data bytes.
  std::fill(std::copy(rec.data.begin(), rec.data.end(), App_Data_Val.begin()), App_Data_Val.end(), 0);
  std::fill(std::copy_n(rec.vifes.begin(), rec.vifeCount, App_Vife_Val.begin()), App_Vife_Val.end(), 0);
  // Taken before the pointer is moved into the list. The variable itself stays where it is on the
  // heap, so the reference holds even if push_back reallocates.
  TVariable_MBus& kept = *v;
  list.push_back(std::move(v));
  Decode_VIF(rec.vif, firstVife, quint8(code), lvar, kept.nbyte, kept);
}
