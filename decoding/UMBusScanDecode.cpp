// Scan result records, the small conversions and the wired long frame.

#include "UMBusScanDecode.h"

#include "ByteReader.h"

std::unique_ptr<TSlave_MBus_List> List_Slave_MBus;
std::unique_ptr<TSlave_wMBus_List> List_Slave_wMBus;

void createScanResultLists() {
  List_Slave_MBus = std::make_unique<TSlave_MBus_List>();
  List_Slave_wMBus = std::make_unique<TSlave_wMBus_List>();
}

namespace {

// Popping from the back fixes the order of destruction, which a vector's own clear or destructor
// does not promise.
void freeLastToFirst(TVariable_MBus_List& list) {
  while (!list.empty()) list.pop_back();
}

}  // namespace

void TSlave_MBus::Destry() {
  freeLastToFirst(List_Var);
}

void TSlave_wMBus::Cancel_Var() {
  freeLastToFirst(List_Var);
}

// Also runs from the destructor, so it has to stand being called twice: an empty list is left
// alone and the key is simply overwritten again.
void TSlave_wMBus::Destry() {
  Cancel_Var();
  wipe(Key);
}

// With an L field of 44 a Telit datagram must have 47 bytes and a RadioCrafts one 45. The empty
// test has to precede the read of byte 0.
bool isWholeTelegram(std::span<const quint8> datagram, TRadioModule module) {
  if (datagram.empty()) return false;
  return datagram.size() == std::size_t(datagram[0]) + (module == rmTelit ? 3 : 1);
}

MBusScanDecoding::MBusScanDecoding(TSlave_MBus_List& wiredSlaves, TSlave_wMBus_List& wirelessSlaves)
    : wiredSlaves_(wiredSlaves), wirelessSlaves_(wirelessSlaves) {}

// --- notifications ----------------------------------------------------------------------------

void MBusScanDecoding::Notify_wMBus_Slave(int index, TSlave_wMBus* slave) {
  // Calling an empty std::function throws, so a missing callback is skipped. Unlike in
  // Notify_Slave_List, an exception from the callback itself reaches the caller.
  if (!UpdateListWirelessSlave) return;
  UpdateListWirelessSlave(index, From_DLL ? nullptr : slave);
}

void MBusScanDecoding::Notify_Slave_List(qint32 event, qint32 value, qint32 found, qint32 kind) {
  if (!Update_Slave_List) return;
  try {
    Update_Slave_List(event, value, found, kind);
  } catch (...) {
    // A failing progress display must not stop the scan.
  }
}

// --- small conversions ------------------------------------------------------------------------

QString MBusScanDecoding::Manufacturer_Letter(int code) {
  return code >= 65 && code <= 90 ? QString(QChar(code)) : QStringLiteral("?");
}

// Each 5-bit group plus 64 is a letter; the rounding up makes a zero group borrow from the one
// above, as the meters' configurators have always shown it (0x0420 is "A??").
QString MBusScanDecoding::Trova_Man(quint16 manufacturer) {
  const int m = manufacturer;
  const int c1 = 63 + (m + 1023) / 1024;
  const int r = m - (c1 - 64) * 1024;
  const int c2 = 63 + (r + 31) / 32;
  const int c3 = 64 + r - (c2 - 64) * 32;
  return Manufacturer_Letter(c1) + Manufacturer_Letter(c2) + Manufacturer_Letter(c3);
}

QString MBusScanDecoding::Medium_Name(int medium) {
  switch (medium) {
    case 1:
      return QStringLiteral("Oil");
    case 2:
      return QStringLiteral("Electricity");
    case 3:
      return QStringLiteral("Gas");
    case 4:
      return QStringLiteral("Heat (outlet)");
    case 5:
      return QStringLiteral("Steam");
    case 6:
      return QStringLiteral("Hot Water");
    case 7:
      return QStringLiteral("Water");
    case 8:
      return QStringLiteral("Heat Cost Allocator.");
    case 9:
      return QStringLiteral("Compressed Air");
    case 10:
      return QStringLiteral("Cooling load meter (outlet)");
    case 11:
      return QStringLiteral("Cooling load meter (inlet)");
    case 12:
      return QStringLiteral("Heat (inlet) ");
    case 13:
      return QStringLiteral("Heat/Cooling load meter");
    case 14:
      return QStringLiteral("Bus/System");
    case 15:
      return QStringLiteral("Unknown Medium");
    case 22:
      return QStringLiteral("Cold Water");
    case 23:
      return QStringLiteral("Dual Water");
    case 24:
      return QStringLiteral("Pressure");
    case 25:
      return QStringLiteral("A/D Converter");
    default:
      return QStringLiteral("Other");
  }
}

// Both cases of letter are accepted, so "7F" and "7f" give the byte 127. An empty text gives an
// empty array, not nullopt, and callers that need a length must test it themselves.
std::optional<QByteArray> MBusScanDecoding::Hex_Text_To_Bytes(const QString& text) {
  if (text.size() % 2 != 0) return std::nullopt;
  const auto digit = [](QChar c) -> int {
    const char a = c.toLatin1();
    if (a >= '0' && a <= '9') return a - '0';
    if (a >= 'A' && a <= 'F') return a - 'A' + 10;
    if (a >= 'a' && a <= 'f') return a - 'a' + 10;
    return -1;
  };
  QByteArray bytes;
  bytes.reserve(text.size() / 2);
  for (qsizetype i = 0; i < text.size(); i += 2) {
    const int high = digit(text[i]), low = digit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes.append(char(high * 16 + low));
  }
  return bytes;
}

// A k of 0 or less gives 1.
qint64 MBusScanDecoding::Pow10_Int(int k) {
  quint64 value = 1;  // unsigned, so a power beyond 10^18 wraps instead of overflowing
  for (int i = 0; i < k; ++i) value *= 10;
  return qint64(value);
}

QString MBusScanDecoding::Two_Digits(int value) {
  const QString digits = QString::number(value);
  return digits.size() == 1 ? QLatin1Char('0') + digits : digits;
}

// --- time stamps ------------------------------------------------------------------------------

QDateTime localNow() {
  // Each thread keeps its own cached offset, so no lock is needed.
  thread_local qint64 offsetValidUntil = 0;
  thread_local qint64 offsetMs = 0;
  const qint64 utcMs = QDateTime::currentMSecsSinceEpoch();
  // The cached offset holds for one minute of UTC, from offsetValidUntil - 60000 up to
  // offsetValidUntil. The second test catches a clock that was set back before that minute, where
  // the old offset may no longer apply.
  if (utcMs >= offsetValidUntil || utcMs < offsetValidUntil - 60000) {
    offsetMs = qint64(QDateTime::fromMSecsSinceEpoch(utcMs).offsetFromUtc()) * 1000;
    // Rounds up to the next whole minute, not to 60 seconds from now, so a change of offset on a
    // minute boundary is seen at once.
    offsetValidUntil = utcMs - utcMs % 60000 + 60000;
  }
  // Local wall time carried in a UTC value: only its date and time are read.
  return QDateTime::fromMSecsSinceEpoch(utcMs + offsetMs, Qt::UTC);
}

namespace {

// The old platform's long time format: the locale's, without a time zone.
QString timeText(const QLocale& locale, const QTime& time) {
  QString format = locale.timeFormat(QLocale::LongFormat);
  // Removing the zone letter can leave a blank at the end, as in "HH:mm:ss t", hence the trimming
  // below.
  format.remove(QLatin1Char('t'));
  return locale.toString(time, format.trimmed());
}

}  // namespace

// The texts are formatted once here and then shared by all records of a telegram. With
// Record_Texts off the locale is not consulted and both stay empty.
MBusScanDecoding::Stamp MBusScanDecoding::stamp(const QDateTime& now) const {
  if (!Record_Texts) return {now, {}, {}};
  return {now, Locale.toString(now.date(), QLocale::ShortFormat), timeText(Locale, now.time())};
}

// --- wired long frame -------------------------------------------------------------------------

int MBusScanDecoding::Add_MBus_Slave_Frame(int index, bool& lastFrame) {
  // Clamping keeps a negative or too large Ans_Len from making a span that leaves the buffer.
  const std::size_t length = std::size_t(std::clamp<qint32>(Ans_Len, 0, qint32(Ans_Array.size())));
  return addWiredFrame(std::span<const quint8>(Ans_Array.data(), length), index, lastFrame);
}

// 0x68 L L 0x68 C A CI, identification 7-10, manufacturer 11-12, version 13, medium 14, access
// number 15, status 16, signature 17-18, records from 19, checksum, 0x16.
int MBusScanDecoding::addWiredFrame(std::span<const quint8> frame, int index, bool& lastFrame) {
  constexpr std::size_t kRecordsAt = 19;
  // The two bytes after the records are the checksum and the stop byte, so a frame without any
  // record has 21 bytes.
  constexpr std::size_t kShortest = kRecordsAt + 2;
  // Set before any return, so a refused frame counts as the last one and does not make the caller
  // ask for more.
  lastFrame = true;
  const bool known = index >= 0 && std::size_t(index) < wiredSlaves_.size();
  // A negative index asks for a new meter, while one past the end of the list is refused with -1.
  // A short frame for a known meter returns that meter's index and changes nothing.
  if (frame.size() < kShortest || (index >= 0 && !known)) return known ? index : -1;

  const ByteReader f(frame);
  // Only the first frame fills in the identification. Later frames of the same meter just add
  // records to its list. The unchecked reads below rely on the length test above, as the highest
  // offset used is 16.
  if (!known) {
    auto slave = std::make_unique<TSlave_MBus>();
    slave->Primary_Addresss = *f.at(5);
    // The identification is sent low byte first with two digits to a byte, so its hexadecimal text
    // is the printed number: 78 56 34 12 becomes "12345678".
    slave->Secondary_Addresss =
        QStringLiteral("%1").arg(*f.littleEndian(7, 4), 2, 16, QLatin1Char('0')).toUpper();
    slave->Manufacture = qint32(*f.littleEndian(11, 2));
    slave->Version = *f.at(13);
    slave->Medium = *f.at(14);
    slave->Status = *f.at(16);
    slave->descmedium = Medium_Name(slave->Medium);
    slave->descManufacture = Trova_Man(quint16(slave->Manufacture));
    wiredSlaves_.push_back(std::move(slave));
    index = int(wiredSlaves_.size() - 1);
  }
  // Drops the 19 bytes before the records and the two after them: a frame of 30 bytes leaves 9.
  const std::span<const quint8> records = frame.subspan(kRecordsAt, frame.size() - kShortest);
  lastFrame = decodeRecords(wiredSlaves_[std::size_t(index)]->List_Var, records, stamp(Now()));
  return index;
}
