/*
 * Plays the converter for scan tests. Endpoint threads pass each datagram to onDatagram, which
 * logs it, lets answer choose a reply from the current mode, applies the configured disturbances
 * and sends what is left. One mutex guards the state shared by these threads and the test. The
 * counters of handled and sent datagrams let settled() tell when both sides are quiet, and
 * SimulatedClock waits for such a condition before it moves time on.
 */
#include "ConverterSimulator.h"

#include <QCoreApplication>
#include <chrono>
#include <thread>

namespace {
constexpr quint8 Ack = 0xE5;
constexpr int Oversize = 9000;
constexpr int Listing = 256;
// Bounds the wait for a datagram lost on the way (none is on loopback); generous for a loaded
// machine, where a datagram can take long to be handled.
constexpr auto Settle_Limit = std::chrono::seconds(5);

QByteArray text(const char* s) {
  return QByteArray(s);
}
// char may be signed, in which case a byte such as 0xE5 would compare as a negative number; the
// cast keeps it in 0..255.
quint8 at(const QByteArray& b, qsizetype i) {
  return quint8(b[i]);
}
quint8 sum(const QByteArray& b, qsizetype from, qsizetype to) {  // bytes from..to-1
  quint8 s = 0;
  for (qsizetype i = from; i < to; ++i) s = quint8(s + at(b, i));
  return s;
}

// 127.x.y.z apart for each process and each simulator; the scanner gets the next address.
std::pair<QHostAddress, QHostAddress> loopbackPair() {
  static std::atomic<int> counter{0};
  const qint64 pid = QCoreApplication::applicationPid();
  // Up to 120 pairs per process; the 121st simulator gets the first pair again. The last octet is
  // odd for the converter, 1 to 239, and one higher for the scanner, so pairs do not overlap.
  const int n = counter++ % 120;
  const quint32 x = quint32(2 + pid % 250), y = quint32((pid / 250) % 256), z = quint32(1 + 2 * n);
  const quint32 base = 127u << 24 | x << 16 | y << 8;
  return {QHostAddress(base | z), QHostAddress(base | (z + 1))};
}

// Whether the 8 digits of `identification` match the select mask (a nibble 0xF matches any).
bool matches(quint32 identification, quint32 mask) {
  // Compares digit by digit: mask 0x3123FFFF takes 0x31234567, since the low four digits are
  // wildcards and the high four are equal.
  for (int nibble = 0; nibble < 8; ++nibble) {
    const quint32 m = (mask >> (4 * nibble)) & 0xF;
    if (m != 0xF && m != ((identification >> (4 * nibble)) & 0xF)) return false;
  }
  return true;
}
}  // namespace

ConverterSimulator::ConverterSimulator(Options options) : options_(options) {
  std::tie(address_, scanner_) = loopbackPair();
  const auto handler = [this](bool wireless) {
    return [this, wireless](const QByteArray& bytes, const QHostAddress& sender, quint16 port) {
      onDatagram(bytes, sender, port, wireless);
    };
  };
  command_.bind(address_, Command_Port, handler(false));
  if (options_.wirelessPort) wireless_.bind(address_, options_.wirelessPort, handler(true));
  // Port 0 lets the system pick a free port, so stray bytes share the converter's address but not
  // the port the scanner talks to.
  stray_.bind(address_, 0, {});
}

ConverterSimulator::~ConverterSimulator() {
  // The handlers use this object, and members declared after the endpoints, lock_ among them, are
  // destroyed before them. The endpoints are therefore stopped while everything still exists.
  command_.stop();
  wireless_.stop();
  stray_.stop();
}

void ConverterSimulator::addMeter(Meter meter) {
  const std::lock_guard lock(lock_);
  MeterState state;
  state.meter = std::move(meter);
  meters_.push_back(std::move(state));
}
void ConverterSimulator::refuseAnalyzer(const QByteArray& reply) {
  const std::lock_guard lock(lock_);
  analyzerRefusal_ = reply;
}
void ConverterSimulator::silence(Predicate requests) {
  const std::lock_guard lock(lock_);
  silence_ = std::move(requests);
}
void ConverterSimulator::silentWhenNoSlave(bool silent) {
  const std::lock_guard lock(lock_);
  silentNoSlave_ = silent;
}
void ConverterSimulator::late(Predicate requests) {
  const std::lock_guard lock(lock_);
  late_ = std::move(requests);
}
void ConverterSimulator::strayBeforeEachReply(const QByteArray& bytes) {
  const std::lock_guard lock(lock_);
  stray_bytes_ = bytes;
}
void ConverterSimulator::oversize(Predicate requests) {
  const std::lock_guard lock(lock_);
  oversize_ = std::move(requests);
}

void ConverterSimulator::sendTelegram(const QByteArray& telegram, qint8 rssi) {
  QByteArray datagram = telegram;
  // The signal strength must stay last: -60 goes out as 0xC4, behind a zero byte for Telit. The
  // lock is left to sendRaw, as the mutex cannot be taken twice.
  if (options_.radio == Radio::Telit) datagram.append('\0');
  datagram.append(char(rssi));
  sendRaw(datagram);
}

void ConverterSimulator::sendRaw(const QByteArray& datagram) {
  const std::lock_guard lock(lock_);
  // Until something has arrived on the wireless port there is nobody to send to; the datagram is
  // dropped and not counted.
  if (wirelessSenderPort_ == 0) return;
  ++sent_;
  wireless_.send(datagram, wirelessSender_, wirelessSenderPort_);
}

// --- what it saw ---

std::vector<QByteArray> ConverterSimulator::received() const {
  const std::lock_guard lock(lock_);
  return log_;
}
std::vector<QByteArray> ConverterSimulator::serialParameters() const {
  const std::lock_guard lock(lock_);
  return serial_;
}
QStringList ConverterSimulator::telitCommands() const {
  const std::lock_guard lock(lock_);
  return telit_;
}
std::map<int, int> ConverterSimulator::telitRegisters() const {
  const std::lock_guard lock(lock_);
  return registers_;
}
std::vector<QByteArray> ConverterSimulator::radioCraftsCommands() const {
  const std::lock_guard lock(lock_);
  return radioCrafts_;
}
QByteArray ConverterSimulator::radioCraftsConfig() const {
  const std::lock_guard lock(lock_);
  return config_;
}
std::vector<int> ConverterSimulator::erasedPositions() const {
  const std::lock_guard lock(lock_);
  return erased_;
}
std::map<int, ConverterSimulator::KeyEntry> ConverterSimulator::keyTable() const {
  const std::lock_guard lock(lock_);
  return keys_;
}
bool ConverterSimulator::inAnalyzerMode() const {
  const std::lock_guard lock(lock_);
  return analyzer_;
}
bool ConverterSimulator::inConfigurationMode() const {
  const std::lock_guard lock(lock_);
  return configuration_;
}
bool ConverterSimulator::radioReceiving() const {
  const std::lock_guard lock(lock_);
  return receiving_;
}
int ConverterSimulator::badFrames() const {
  const std::lock_guard lock(lock_);
  return badFrames_;
}

bool ConverterSimulator::settled(const platform::UdpEndpoint& scanner) const {
  const std::lock_guard lock(lock_);
  // received_ grows after a request's replies are sent, so once the counts agree, sent_ already
  // includes them. A reply held back as late is not in sent_ and does not block settling.
  const bool allHeard = scanner.sentCount() == received_;
  return allHeard && (!scanner.isBound() || scanner.handledCount() == sent_);
}

// --- answering ---

void ConverterSimulator::sendToScanner(const QByteArray& bytes) {
  // Needs lock_ held and a datagram already received, since onDatagram sets the endpoint and the
  // address used here.
  ++sent_;
  lastEndpoint_->send(bytes, lastSender_, lastPort_);
}

void ConverterSimulator::onDatagram(const QByteArray& bytes, const QHostAddress& sender, quint16 port,
                                    bool wireless) {
  // Held to the end, so the predicates run under the lock; one that called a locking method of
  // this simulator would deadlock.
  const std::lock_guard lock(lock_);
  log_.push_back(bytes);
  lastSender_ = sender;
  lastPort_ = port;
  lastEndpoint_ = wireless ? &wireless_ : &command_;
  if (wireless) {
    wirelessSender_ = sender;
    wirelessSenderPort_ = port;
  }
  // Worked out before the disturbances, so a silenced or late request still changes modes, meters
  // and logs.
  std::optional<QByteArray> reply = answer(bytes, wireless);
  if (reply && silence_ && silence_(bytes)) reply.reset();
  if (reply && oversize_ && oversize_(bytes)) {
    QByteArray big(Oversize, '\x01');
    big[0] = big[3] = char(0x68);
    big[1] = big[2] = char(0xFF);
    // The checksum fits the whole body, 8994 bytes of 0x01 giving 0x22, while the length field of
    // 0xFF promises just 261 bytes in all.
    big[Oversize - 2] = char(sum(big, 4, Oversize - 2));
    big[Oversize - 1] = char(0x16);
    reply = big;
  }
  // Sent before a new late reply is stored. In the other order a reply would go out with its own
  // request, not the next one. It also goes out when the current request has no reply.
  if (held_) {
    sendToScanner(*held_);
    held_.reset();
  }
  if (reply && late_ && late_(bytes)) {
    held_ = reply;
    reply.reset();
  }
  if (reply) {
    if (!stray_bytes_.isEmpty()) {
      ++sent_;
      stray_.send(stray_bytes_, lastSender_, lastPort_);
    }
    sendToScanner(*reply);
  }
  ++received_;
}

std::optional<QByteArray> ConverterSimulator::answer(const QByteArray& request, bool) {
  // Mode and module commands are matched before the mode is looked at, so they work in either
  // mode. If both modes are on, analyzer mode takes the remaining requests.
  if (request == "Tarvex_Enable_Analyzer_Mode") {
    if (analyzerRefusal_) return *analyzerRefusal_;
    analyzer_ = true;
    return text("\n\rAnalyzer_Mode Enabled!\n\r");
  }
  if (request == "Tarvex_Disable_Analyzer_Mode") {
    analyzer_ = false;
    return text("\n\rAnalyzer_Mode Disabled!\n\r");
  }
  if (request == "Tarvex_Enable_Configuration_Mode") {
    configuration_ = true;
    return text("\n\rConfiguration_Mode Enabled!\n\r");
  }
  if (request == "Tarvex_Disable_Configuration_Mode") {
    configuration_ = false;
    receiving_ = false;
    return text("\n\rConfiguration_Mode Disabled!\n\r");
  }
  if (request == "Tarvex_Type_Radio_Module")
    return text(options_.radio == Radio::Telit ? "\n\rTELIT\n\r" : "\n\rRADIOCRAFTS\n\r");
  // The prefix has 11 characters, which leaves 6 bytes of parameters. Any other length falls
  // through to the mode handlers.
  if (request.size() == 17 && request.startsWith("Tarvex_S_M:")) {
    serial_.push_back(request);
    return text("\n\rDone!");
  }
  if (analyzer_) return mbusAnswer(request);
  if (configuration_)
    return options_.radio == Radio::Telit ? telitAnswer(request) : radioCraftsAnswer(request);
  return std::nullopt;
}

std::optional<QByteArray> ConverterSimulator::mbusAnswer(const QByteArray& f) {
  const qsizetype n = f.size();
  // Example: 10 40 FE 3E 16 passes, because 0x40 + 0xFE is 0x13E and the sum keeps the low byte
  // 0x3E.
  const bool shortFrame = n == 5 && at(f, 0) == 0x10 && at(f, 4) == 0x16 && sum(f, 1, 3) == at(f, 3);
  const bool longFrame = n >= 9 && at(f, 0) == 0x68 && at(f, 3) == 0x68 && at(f, 1) == at(f, 2) &&
                         at(f, 1) == n - 6 && at(f, n - 1) == 0x16 && sum(f, 4, n - 2) == at(f, n - 2);
  if (!shortFrame && !longFrame) {
    ++badFrames_;
    return std::nullopt;
  }
  const quint8 c = at(f, shortFrame ? 1 : 4);
  const quint8 a = at(f, shortFrame ? 2 : 5);
  std::vector<MeterState*> addressed;
  // Address 0xFD means the meters picked by the last select, 0xFF means every meter. The pointers
  // stay valid because the caller holds the lock and meters_ cannot grow meanwhile.
  for (MeterState& m : meters_)
    if (a == 0xFD ? m.selected : a == m.meter.primary || a == 0xFF) addressed.push_back(&m);
  const QByteArray ack(1, char(Ack));
  const QByteArray collision = QByteArray::fromHex("E5E5");

  if (longFrame && at(f, 6) == 0x52 && a == 0xFD && n == 17) {  // select by secondary address
    // The digits travel lowest byte first: 67 45 23 31 becomes 0x31234567. The remaining address
    // bytes of the frame are not compared.
    const quint32 mask =
        quint32(at(f, 7)) | quint32(at(f, 8)) << 8 | quint32(at(f, 9)) << 16 | quint32(at(f, 10)) << 24;
    int selected = 0;
    for (MeterState& m : meters_) {
      // Set for every meter, so a new select also drops those chosen before that no longer match.
      m.selected = matches(m.meter.identification, mask);
      if (m.selected) {
        ++selected;
        m.frame = -1;
        m.fcb.reset();
      }
    }
    if (selected == 0) return silentNoSlave_ ? std::nullopt : std::optional(text("NO_SLAVE\n\r"));
    return selected == 1 ? ack : collision;
  }
  // Either kind of reset forgets the frame position and the last bit, so the next request gets the
  // first frame whatever its bit is.
  const bool reset = shortFrame ? c == 0x40 : at(f, 6) == 0x50;
  if (reset) {
    for (MeterState* m : addressed) {
      m->frame = -1;
      m->fcb.reset();
      if (a == 0xFD && shortFrame) m->selected = false;  // SND_NKE ends the selection
    }
    if (a == 0xFF || addressed.empty()) return std::nullopt;  // broadcasts get no answer
    return addressed.size() == 1 ? ack : collision;
  }
  // The mask ignores bit 0x20, the frame-count bit, so 0x5B and 0x7B are both accepted.
  if (shortFrame && (c & 0xDF) == 0x5B) {  // REQ_UD2
    if (addressed.empty() || a == 0xFF) return std::nullopt;
    if (addressed.size() > 1) return QByteArray(30, '\x55');
    MeterState& m = *addressed.front();
    const bool fcb = c & 0x20;
    // A changed bit moves on and a repeated bit sends the same frame again. With two frames,
    // alternating bits give 0, 1, 1. A meter without frames stays at -1 and answers with no
    // records.
    if (!m.fcb || *m.fcb != fcb) m.frame = std::min<int>(m.frame + 1, int(m.meter.frames.size()) - 1);
    m.fcb = fcb;
    const QByteArray records = m.frame >= 0 ? m.meter.frames[std::size_t(m.frame)] : QByteArray();
    QByteArray frame;
    // The 15 are control, address and CI bytes plus a 12-byte header. The length is one byte, so
    // records may take at most 240 bytes.
    const quint8 l = quint8(15 + records.size());
    frame.append(char(0x68)).append(char(l)).append(char(l)).append(char(0x68));
    frame.append(char(0x08)).append(char(m.meter.primary)).append(char(0x72));
    for (int i = 0; i < 4; ++i) frame.append(char(m.meter.identification >> (8 * i)));
    frame.append(char(m.meter.manufacturer)).append(char(m.meter.manufacturer >> 8));
    frame.append(char(m.meter.version)).append(char(m.meter.medium)).append(char(m.frame + 1));
    frame.append(char(m.meter.status)).append(2, '\0').append(records);
    frame.append(char(sum(frame, 4, frame.size()))).append(char(0x16));
    return frame;
  }
  return std::nullopt;
}

std::optional<QByteArray> ConverterSimulator::telitAnswer(const QByteArray& command) {
  QByteArray c = command;
  if (c.endsWith('\r')) c.chop(1);
  // Logged before it is judged, so refused commands appear in the list too.
  telit_.push_back(QString::fromLatin1(c));
  const QByteArray ok = text("OK\r");
  if (c == "+++") {
    receiving_ = false;
    return ok;
  }
  if (c == "ATR") return ok;
  if (c == "ATO") {
    receiving_ = true;
    return ok;
  }
  if (c.startsWith("ATS") && c.contains('=')) {
    const qsizetype eq = c.indexOf('=');
    bool regOk = false, valueOk = false;
    // For ATS300=1 the equals sign is at index 6, so the register is the 3 characters from index
    // 3. If either number does not parse, the answer is ERROR.
    const int reg = c.mid(3, eq - 3).toInt(&regOk);
    const int value = c.mid(eq + 1).toInt(&valueOk);
    if (regOk && valueOk) {
      registers_[reg] = value;
      return ok;
    }
  }
  return text("ERROR\r");
}

std::optional<QByteArray> ConverterSimulator::radioCraftsAnswer(const QByteArray& bytes) {
  radioCrafts_.push_back(bytes);
  const QByteArray prompt(1, '>');
  // While something is pending, a datagram is taken as data even if it looks like a command.
  // Writing a key takes three: K, the position, the bytes, each answered by a prompt.
  switch (pending_) {
    case Pending::Config:
      config_ = bytes;
      pending_ = Pending::None;
      return prompt;
    case Pending::Position:
      position_ = bytes.isEmpty() ? -1 : at(bytes, 0);
      pending_ = Pending::Data;
      return prompt;
    case Pending::Data:
      if (memoryCommand_ == 'B') {
        // Eight zero bytes count as erasing the position, which is logged in erased_ instead of
        // being stored as an address.
        if (bytes == QByteArray(8, '\0'))
          erased_.push_back(position_);
        else
          keys_[position_].address = bytes;
      } else if (memoryCommand_ == 'K') {
        keys_[position_].key = bytes;
      }
      pending_ = Pending::None;
      return prompt;
    case Pending::None:
      break;
  }
  if (bytes.size() != 1) return std::nullopt;
  switch (bytes[0]) {
    case '\0':
      receiving_ = false;
      return prompt;
    case '0': {
      QByteArray listing(Listing, '\0');
      return listing + prompt;
    }
    case 'M':
      pending_ = Pending::Config;
      return prompt;
    // The label needs the cast because bytes[0] is a char, which may be signed; a plain 0xFF would
    // then not match.
    case char(0xFF):
      return prompt;
    case 'B':
    case 'K':
    case 'A':
      memoryCommand_ = bytes[0];
      pending_ = Pending::Position;
      return prompt;
    case 'X':
      receiving_ = true;
      // Unlike the commands above, this one gets no prompt.
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

// --- clock ---

SimulatedClock::SimulatedClock(std::function<bool()> settled)
    : settled_(std::move(settled)), previous_(platform::setClock(this)) {}

SimulatedClock::~SimulatedClock() {
  // Puts back the clock found at construction, so nested clocks must be destroyed in reverse
  // order.
  platform::setClock(previous_);
}

void SimulatedClock::sleepMs(int ms) {
  const auto until = std::chrono::steady_clock::now() + Settle_Limit;
  // Real time limits the wait, and an empty settled_ skips it. Simulated time moves on afterwards
  // even if the limit ran out, so a lost datagram cannot hang the test here.
  while (settled_ && !settled_() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  now_ += ms;
}
