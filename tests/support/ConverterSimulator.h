#pragma once
// A converter for the M-Bus scan tests, in process on threads of its own, over real UDP on a
// loopback address of its own (127.x.y.z, apart per process and per simulator), so tests running
// side by side never meet. It answers as the converter does: analyzer and configuration mode,
// the serial parameters (recorded), the wired meters behind it (primary address, 8 BCD digits,
// frames continued by a 0x1F DIF, the frame-count bit, SND_NKE, application reset, wildcard
// select with E5, collision, NO_SLAVE or silence), a Telit module (AT commands, a register log)
// or a RadioCrafts module (prompt bytes, memory listing, key table), and wireless telegrams sent
// to the last sender. Every frame it receives is checked (L, CS); it never prints what it got.
//
// SimulatedClock is the tests' clock for the scan: time moves only when the scan thread sleeps
// and every datagram sent either way has been handled, so no outcome depends on machine speed.

#include <QByteArray>
#include <QHostAddress>
#include <QStringList>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "Clock.h"
#include "UdpEndpoint.h"

class ConverterSimulator {
 public:
  struct Meter {
    quint8 primary = 0;
    quint32 identification = 0;  // 8 BCD digits, most significant first: 0x31234567
    quint16 manufacturer = 0x2C2D;
    quint8 version = 1;
    quint8 medium = 7;
    quint8 status = 0;
    // Data records of each RSP_UD frame, in order; a frame whose records end with 0x1F has a
    // next one. A request past the last frame gets the last frame again.
    std::vector<QByteArray> frames;
  };
  enum class Radio { Telit, RadioCrafts };
  using Predicate = std::function<bool(const QByteArray& request)>;

  struct Options {
    quint16 wirelessPort = 0;  // 0: no wireless port
    Radio radio = Radio::Telit;
  };

  ConverterSimulator() : ConverterSimulator(Options()) {}
  explicit ConverterSimulator(Options options);
  ~ConverterSimulator();
  ConverterSimulator(const ConverterSimulator&) = delete;
  ConverterSimulator& operator=(const ConverterSimulator&) = delete;

  static constexpr quint16 Command_Port = 10000;
  QHostAddress address() const { return address_; }
  QString ip() const { return address_.toString(); }
  // A loopback address apart for the scanner of this test.
  QHostAddress scannerAddress() const { return scanner_; }

  // --- behaviour ---
  void addMeter(Meter meter);
  // The converter answers analyzer mode with this instead of its confirmation.
  void refuseAnalyzer(const QByteArray& reply);
  // No reply to these requests.
  void silence(Predicate requests);
  // A select that no meter matches is not answered (instead of "NO_SLAVE\n\r").
  void silentWhenNoSlave(bool silent);
  // The reply to these requests comes only just before the reply to the next request.
  void late(Predicate requests);
  // Before each reply, these bytes come from another port of the same address.
  void strayBeforeEachReply(const QByteArray& bytes);
  // These requests are answered by a 9000-byte datagram shaped like a long frame.
  void oversize(Predicate requests);

  // A wireless telegram (L field first) to the last sender on the wireless port, with the bytes
  // the radio module adds (Telit: 2, RadioCrafts: 1, the last the signal strength).
  void sendTelegram(const QByteArray& telegram, qint8 rssi = -60);
  // A datagram as it is, to the last sender on the wireless port.
  void sendRaw(const QByteArray& datagram);

  // --- what it saw ---
  std::vector<QByteArray> received() const;  // every datagram, in order
  std::vector<QByteArray> serialParameters() const;
  QStringList telitCommands() const;  // AT commands received, "\r" left out
  std::map<int, int> telitRegisters() const;
  std::vector<QByteArray> radioCraftsCommands() const;  // every datagram in configuration mode
  QByteArray radioCraftsConfig() const;
  std::vector<int> erasedPositions() const;  // key-table positions written with zeros, in order
  struct KeyEntry {
    QByteArray address;
    QByteArray key;
  };
  std::map<int, KeyEntry> keyTable() const;
  bool inAnalyzerMode() const;
  bool inConfigurationMode() const;
  bool radioReceiving() const;
  int badFrames() const;  // frames whose length or checksum was wrong

  // Every datagram sent by `scanner` was handled here, and every one sent here was handled by
  // it (or it has stopped listening).
  bool settled(const platform::UdpEndpoint& scanner) const;

 private:
  void onDatagram(const QByteArray& bytes, const QHostAddress& sender, quint16 port, bool wireless);
  std::optional<QByteArray> answer(const QByteArray& request, bool wireless);
  std::optional<QByteArray> mbusAnswer(const QByteArray& frame);
  std::optional<QByteArray> telitAnswer(const QByteArray& command);
  std::optional<QByteArray> radioCraftsAnswer(const QByteArray& bytes);
  void sendToScanner(const QByteArray& bytes);

  Options options_;
  QHostAddress address_;
  QHostAddress scanner_;
  platform::UdpEndpoint command_;
  platform::UdpEndpoint wireless_;
  platform::UdpEndpoint stray_;

  mutable std::mutex lock_;
  quint64 received_ = 0;  // handled, answers sent
  quint64 sent_ = 0;
  // Where the reply goes: the last sender, and the endpoint it came to.
  QHostAddress lastSender_;
  quint16 lastPort_ = 0;
  platform::UdpEndpoint* lastEndpoint_ = nullptr;
  QHostAddress wirelessSender_;
  quint16 wirelessSenderPort_ = 0;

  struct MeterState {
    Meter meter;
    int frame = -1;  // frame last sent
    std::optional<bool> fcb;
    bool selected = false;
  };
  std::vector<MeterState> meters_;
  std::optional<QByteArray> analyzerRefusal_;
  Predicate silence_;
  Predicate late_;
  Predicate oversize_;
  bool silentNoSlave_ = false;
  QByteArray stray_bytes_;
  std::optional<QByteArray> held_;

  bool analyzer_ = false;
  bool configuration_ = false;
  bool receiving_ = false;
  int badFrames_ = 0;
  std::vector<QByteArray> log_;
  std::vector<QByteArray> serial_;
  QStringList telit_;
  std::map<int, int> registers_;
  std::vector<QByteArray> radioCrafts_;
  QByteArray config_;
  std::vector<int> erased_;
  std::map<int, KeyEntry> keys_;
  // RadioCrafts memory commands take their position and data in the datagrams that follow.
  enum class Pending { None, Config, Position, Data } pending_ = Pending::None;
  char memoryCommand_ = 0;
  int position_ = 0;
};

// The scan's clock in these tests; installed for the life of the object. Thread-safe. Timers
// are not run: a test calls a timer's handler itself.
class SimulatedClock : public platform::Clock {
 public:
  explicit SimulatedClock(std::function<bool()> settled);
  ~SimulatedClock() override;

  qint64 nowMs() const override { return now_.load(); }
  QDateTime localNow() const override {
    return QDateTime(QDate(2024, 1, 1), QTime(0, 0)).addMSecs(now_.load());
  }
  // Waits (a bounded while of real time) until every exchange is settled, then moves on.
  void sleepMs(int ms) override;
  void setNow(qint64 ms) { now_ = ms; }

 protected:
  void timerStarted(platform::Timer*) override {}
  void timerStopped(platform::Timer*) override {}

 private:
  std::function<bool()> settled_;
  std::atomic<qint64> now_{0};
  platform::Clock* previous_;
};
