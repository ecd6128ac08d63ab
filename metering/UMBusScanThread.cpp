/*
 * Runs the scan worker's thread, its transport to the converter and the hand-over of results to
 * the window. A start stores the settings and sets FInScan last; while the gate is open, Execute
 * then calls the wired or wireless machine step by step until FInScan falls. Send_Command empties
 * the answer mailbox and sends, UDP_Read fills it from the receive thread, and Answer and
 * Time_Out_Expired tell the machine how the exchange went. Three mutexes split the shared state:
 * gateLock_ for Event_Run, mailboxLock_ for the answer, Slaves_Lock for both slave lists.
 */
#include "UMBusScanThread.h"

#include <QCoreApplication>
#include <QSerialPort>

#include "Clock.h"

using namespace MBusLink;

namespace {
constexpr int Run_Sleep = 40;   // between two steps of a scan
constexpr int Idle_Sleep = 10;  // while no scan runs
}  // namespace

// The base and this class get references to the same two lists, so what the decoder adds is what
// the window reads through Lock_Slaves. The lists must outlive this object.
TMBusScanDecode::TMBusScanDecode(TSlave_MBus_List& wiredSlaves, TSlave_wMBus_List& wirelessSlaves,
                                 Options options)
    : MBusScanDecoding(wiredSlaves, wirelessSlaves),
      wiredList_(wiredSlaves),
      wirelessList_(wirelessSlaves),
      options_(std::move(options)) {
  // The decoder reports through these on the thread it runs on; they copy what the window may
  // see and queue it.
  Update_Slave_List = [this](qint32 event, qint32 value, qint32 found, qint32 kind) {
    Report(event, value, found, kind);
  };
  UpdateListWirelessSlave = [this](int index, TSlave_wMBus* slave) {
    if (!windowWireless_) return;
    TwMBus_Slave_Snapshot copy;
    if (slave) {
      static_cast<TwMBus_Slave_Data&>(copy) = *slave;
      // List_Var holds pointers, so the records are copied one by one; the window then keeps
      // nothing that a later telegram could change. A null slave leaves the snapshot empty.
      copy.List_Var.reserve(slave->List_Var.size());
      for (const auto& record : slave->List_Var) copy.List_Var.push_back(*record);
    }
    // The routine is copied along with the data because a later start may replace windowWireless_
    // while this call is still queued.
    Post([proc = windowWireless_, index, copy = std::move(copy)] { proc(index, copy); });
  };
  // Started last, since Execute may run at once and both callbacks must be in place by then.
  thread_ = std::thread([this] { Execute(); });
}

TMBusScanDecode::~TMBusScanDecode() {
  requestExit();
}

// A second call, such as the destructor's after an explicit one, finds nothing to join and
// returns. FExit is set before the gate opens, so a worker waiting there wakes and leaves. The
// worker itself must not call this, as it would wait for its own end.
void TMBusScanDecode::requestExit() {
  if (!thread_.joinable()) return;
  FExit = true;
  Set_Event_Run();
  thread_.join();
}

// --- run loop -------------------------------------------------------------------------------

// The flags start cleared and FResult at -1 with the object, before the thread runs, so a start
// made at once is not undone here. The gate is passed before each round, so a worker whose gate
// was never set has touched neither the machine nor the clock.
void TMBusScanDecode::Execute() {
  while (!FExit) {
    {
      std::unique_lock lock(gateLock_);
      gateChanged_.wait(lock, [this] { return Event_Run || FExit; });
    }
    if (FExit) break;
    if (FInScan) {
      if (scanKind_ == mtWireless)
        Scan_Decode_Wireless();
      else
        Scan_Decode();
      Sleep(Run_Sleep);
    } else {
      // Reached only when no scan runs, so the machine has finished its closing states. The
      // exchange reads and clears the request in one step, and one request closes the gate once.
      if (restAfterScan_.exchange(false)) Reset_Event_Run();
      Sleep(Idle_Sleep);
    }
  }
  // Closed on the worker's own thread, the one that opens the serial port.
  Close_Transport();
}

void TMBusScanDecode::Set_Event_Run() {
  {
    // The flag changes under the lock so that a worker between testing the condition and falling
    // asleep can't miss the notification.
    const std::lock_guard lock(gateLock_);
    Event_Run = true;
  }
  gateChanged_.notify_all();
}

// Nobody is woken: the worker finishes its present round and stops at the gate before the next.
void TMBusScanDecode::Reset_Event_Run() {
  const std::lock_guard lock(gateLock_);
  Event_Run = false;
}

void TMBusScanDecode::Abort_Scan_Then_Rest() {
  FAbortScan = true;
  restAfterScan_ = true;
}

void TMBusScanDecode::Sleep(int ms) {
  platform::clock().sleepMs(ms);
}

// --- starts ---------------------------------------------------------------------------------

bool TMBusScanDecode::Start_Scan(TScanType ScanT, TSelectHard SelHard, const QString& IP_COM, qint32 Baud,
                                 qint32 Par, bool AppReset, bool SNDNKE, qint32 CutAfter, bool FixCField,
                                 quint8 FixCFieldValue, bool RemoteTimeout, qint32 AppResetByte,
                                 Proc_Slave_List Proc) {
  // The settings below are mostly plain fields that the machine reads without a lock, so they may
  // change only while no scan runs.
  if (FInScan) return false;
  windowSlaveList_ = std::move(Proc);
  MBusType = mtWired;
  scanKind_ = mtWired;
  ScanType = ScanT;
  Select_Hardware = SelHard;
  ComPort.clear();
  IP_Address.clear();
  (SelHard == shSerial ? ComPort : IP_Address) = IP_COM;
  Baudrate = Baud;
  Parity = Par;
  App_Reset = AppReset;
  SND_NKE = SNDNKE;
  Cut_After = CutAfter;
  Fix_C_Field = FixCField;
  Fix_C_Field_Value = FixCFieldValue;
  App_Reset_Byte = AppResetByte;
  Add_TimeOut = remoteTimeOut(RemoteTimeout);
  Port_Wireless = 0;  // the wired scan binds any free port
  Wireless_Receive_Message = false;
  Open_Transport();
  Step_Scan = 0;
  FStopScan = false;
  FAbortScan = false;
  // Set last: this store lets Execute enter the machine, so the settings, the step and the cleared
  // stop flags must be complete before it.
  FInScan = true;
  return true;
}

bool TMBusScanDecode::Start_Scan_Wireless(TSelectHard SelHard, const QString& IP_COM, quint16 Port,
                                          qint32 wMBus_Mode, qint32 wMBus_Radio_Channel, bool RemoteTimeout,
                                          Proc_Wireless Proc, bool FromDLL) {
  if (FInScan) return false;
  windowWireless_ = std::move(Proc);
  MBusType = mtWireless;
  scanKind_ = mtWireless;
  Select_Hardware = SelHard;
  (SelHard == shSerial ? ComPort : IP_Address) = IP_COM;
  wMBusMode = wMBus_Mode;
  wMBusRadioChannel = wMBus_Radio_Channel;
  Port_Wireless = Port;
  From_DLL = FromDLL;
  Add_TimeOut = remoteTimeOut(RemoteTimeout);
  // While this is false, UDP_Read puts datagrams into the mailbox as answers to the set-up instead
  // of decoding them as telegrams.
  Wireless_Receive_Message = false;
  Step_Scan = 0;
  FStopScan = false;
  FAbortScan = false;
  // A port that cannot be bound ends the scan as a converter that does not answer would.
  if (!Open_Transport()) Step_Scan = 500;
  FInScan = true;
  return true;
}

// --- transport ------------------------------------------------------------------------------

bool TMBusScanDecode::Open_Transport() {
  if (Select_Hardware == shSerial) return true;  // opened by the worker at its first send
  converter_ = QHostAddress(IP_Address);
  // Kept as a plain number in an atomic so the receive thread can compare senders without touching
  // converter_.
  converterIPv4_ = converter_.toIPv4Address();
  answerPort_ = scanKind_ == mtWireless ? Port_Wireless : Analyzer_Port;
  const quint16 local = scanKind_ == mtWireless ? Port_Wireless : 0;
  // An open socket is kept if it suits: a wired scan takes any bound port, a wireless one needs
  // exactly its own. After a wired scan on a free port, a wireless start therefore usually binds
  // again.
  if (udp_.isBound() && (local == 0 || udp_.localPort() == local)) return true;
  const bool bound = udp_.bind(options_.Local_Address, local,
                               [this](const QByteArray& bytes, const QHostAddress& sender, quint16 port) {
                                 UDP_Read(bytes, sender, port);
                               });
  if (!bound && scanKind_ == mtWireless) FResult = 2;
  return bound;
}

void TMBusScanDecode::Close_Transport() {
  udp_.stop();
  if (Comm) Comm->close();
}

void TMBusScanDecode::Send_Command(const QByteArray& bytes, quint16 Port) {
  {
    const std::lock_guard lock(mailboxLock_);
    // Cleared before the send, not after it, or a quick answer could be stored and then thrown
    // away.
    Answer_Arrived = false;
  }
  if (Select_Hardware == shSerial) {
    if (!Comm) {
      Comm = std::make_unique<QSerialPort>();
      Comm->setBaudRate(115200);
      Comm->setDataBits(QSerialPort::Data8);
      Comm->setParity(QSerialPort::NoParity);
      Comm->setStopBits(QSerialPort::OneStop);
      Comm->setFlowControl(QSerialPort::NoFlowControl);
      Comm->setReadBufferSize(4096);
    }
    if (!Comm->isOpen()) {
      Comm->setPortName(ComPort);
      Comm->open(QIODevice::ReadWrite);
    }
    if (Comm->isOpen()) Comm->write(bytes);
    Comm_Rx_Char();
  } else {
    udp_.send(bytes, converter_, Port);
  }
  Start_Send = quint32(platform::clock().nowMs());
}

void TMBusScanDecode::Comm_Rx_Char() {}

void TMBusScanDecode::UDP_Read(const QByteArray& bytes, const QHostAddress& sender, quint16 port) {
  // Only the converter's answers count, and only what fits the mailbox.
  if (sender.toIPv4Address() != converterIPv4_ || port != answerPort_) return;
  if (bytes.size() > Mailbox_Size) return;
  const auto* data = reinterpret_cast<const quint8*>(bytes.constData());
  const std::span<const quint8> datagram(data, std::size_t(bytes.size()));
  if (scanKind_ == mtWireless) {
    // A module's reply may happen to have the shape of a telegram; the prompt as first byte marks
    // it as a reply.
    const bool telegram = isWholeTelegram(datagram, radio_) && bytes.front() != char(RadioCrafts_Prompt);
    if (Wireless_Receive_Message) {
      if (!isWholeTelegram(datagram, radio_)) return;
      std::vector<quint8> block(datagram.begin(), datagram.end());
      // Decoding changes the wireless list, so the lock is held for the whole telegram.
      const std::lock_guard lock(Slaves_Lock);
      decodeWirelessTelegram(block, radio_);
      return;
    }
    if (telegram) return;  // a meter heard while the module is being set up is no answer
  }
  const std::lock_guard lock(mailboxLock_);
  // A newer answer overwrites an unread one. The tail of a longer, earlier answer stays in the
  // array, which is why the length is stored with it.
  std::copy(datagram.begin(), datagram.end(), mailbox_.begin());
  mailboxLength_ = int(bytes.size());
  Answer_Arrived = true;
}

// Reading does not consume the answer: it is returned again until the next Send_Command. An empty
// datagram is still an answer, distinct from nullopt.
std::optional<QByteArray> TMBusScanDecode::Answer() const {
  const std::lock_guard lock(mailboxLock_);
  if (!Answer_Arrived) return std::nullopt;
  return QByteArray(reinterpret_cast<const char*>(mailbox_.data()), mailboxLength_);
}

bool TMBusScanDecode::Time_Out_Expired() const {
  return MBusLink::Time_Out_Expired(Start_Send, quint32(TimeOut_Calc), quint32(platform::clock().nowMs()));
}

// --- reports --------------------------------------------------------------------------------

void TMBusScanDecode::Post(std::function<void()> call) {
  // With neither a target nor an application object the call is dropped.
  QObject* target = options_.Report_Target ? options_.Report_Target : QCoreApplication::instance();
  if (!target) return;
  QMetaObject::invokeMethod(target, std::move(call), Qt::QueuedConnection);
}

void TMBusScanDecode::Report(qint32 event, qint32 value, qint32 found, qint32 kind) {
  if (!windowSlaveList_) return;
  Post([proc = windowSlaveList_, event, value, found, kind] {
    try {
      proc(event, value, found, kind);
    } catch (...) {
      // A failing window routine does not stop the scan.
    }
  });
}

// --- slave lists ----------------------------------------------------------------------------

void TMBusScanDecode::Clear_Wired_Slaves() {
  // The mutex is not recursive, so the calling thread must not hold a Locked_Slaves here.
  const std::lock_guard lock(Slaves_Lock);
  wiredList_.clear();
}

void TMBusScanDecode::Clear_Wireless_Slaves() {
  const std::lock_guard lock(Slaves_Lock);
  wirelessList_.clear();
}

int TMBusScanDecode::Add_Wired_Slave_Frame(const QByteArray& frame, int index, bool& lastFrame) {
  const auto* data = reinterpret_cast<const quint8*>(frame.constData());
  const std::lock_guard lock(Slaves_Lock);
  return addWiredFrame(std::span<const quint8>(data, std::size_t(frame.size())), index, lastFrame);
}
