#pragma once
// The M-Bus scan worker TMBusScanDecode: its own thread stepping the wired scan (Scan_Decode) or
// the wireless set-up and reception (Scan_Decode_Wireless), UDP to the converter with a receive
// thread of its own, and the writers of the scan's results into "M_Bus.xml".
//
// Threads. The window's thread calls the starts, stops, key insertion, the writers and the list
// accessors; the worker's thread runs the machines; the receive thread stores answers and
// decodes wireless telegrams. The window's callbacks always run on the thread of
// `Report_Target` (the application's, by default), with value snapshots, in the order the
// worker made them; no slave pointer leaves the lock.

#include <QHostAddress>
#include <QString>

#include <array>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "Error.h"
#include "UMBusLink.h"
#include "UMBusScanDecode.h"
#include "UdpEndpoint.h"

class QObject;
class QSerialPort;

enum TScanType { saPrimaryAddress, saSecondaryAddress };
enum TSelectHard { shEthernet, shSerial };

// What a scan writes into "M_Bus.xml", as the window sets it.
struct TSaveConfXML {
  qint32 Append = 0;  // 1: add to the nodes of File_Name
  qint32 XML_Code_Dev = -1;
  qint32 Mod_Start = 0;
  qint32 Index_Baud = 0;
  qint32 Index_Par = 0;
  qint32 Node_ID_Type = 0;  // 0 primary, 1 secondary
  qint32 SND_NKE = 0;
  qint32 Reset_App = 0;
  qint32 Cut_After = 0;  // frames read per slave
  qint32 StartModnode = 0;
  std::vector<qint32> SMN_Array;  // start register of each slave, in list order
  bool En_NodeState = false;
  bool En_IdeNum = false;
  QString File_Name;
};

// A wireless meter as the window may show it, copied under the lock; the key itself stays with
// the worker.
struct TwMBus_Slave_Snapshot : TwMBus_Slave_Data {
  std::vector<TVariable_MBus> List_Var;
};

// Registers a record takes in the Modbus map, and its size index ("Dim") in the network editor.
int Register_Size(const TVariable_MBus& record);
int Dim_Index(const TVariable_MBus& record);

// RadioCrafts bytes: the module configuration for a wireless mode, and a key-table entry's
// address.
QByteArray Build_RadioCrafts_Config(int wMBusMode);
QByteArray Build_RadioCrafts_Key_Address(quint32 ALA_Address, quint16 ALA_Manufacturer, quint8 ALA_Version,
                                         quint8 ALA_DeviceType);

class TMBusScanDecode : public MBusScanDecoding {
 public:
  // Wired progress: (event, value, found, kind) as the wired machine reports it.
  using Proc_Slave_List = std::function<void(qint32 event, qint32 value, qint32 found, qint32 kind)>;
  // A telegram was processed for the slave at `index` (with FromDLL the snapshot is empty).
  using Proc_Wireless = std::function<void(int index, const TwMBus_Slave_Snapshot& slave)>;

  struct Options {
    // Local address the worker binds; tests give it a loopback address of its own.
    QHostAddress Local_Address = QHostAddress(QHostAddress::AnyIPv4);
    // The callbacks run on this object's thread; null: the application's.
    QObject* Report_Target = nullptr;
  };

  // Starts the worker's thread (Execute), blocked until Event_Run is set.
  TMBusScanDecode(TSlave_MBus_List& wiredSlaves, TSlave_wMBus_List& wirelessSlaves, Options options);
  TMBusScanDecode(TSlave_MBus_List& wiredSlaves, TSlave_wMBus_List& wirelessSlaves)
      : TMBusScanDecode(wiredSlaves, wirelessSlaves, Options()) {}
  ~TMBusScanDecode() override;  // requestExit()
  TMBusScanDecode(const TMBusScanDecode&) = delete;
  TMBusScanDecode& operator=(const TMBusScanDecode&) = delete;

  // Ends the run loop wherever it is, closes the transport and joins the thread.
  void requestExit();

  // --- safe calls from the window's thread --------------------------------------------------
  bool Start_Scan(TScanType ScanT, TSelectHard SelHard, const QString& IP_COM, qint32 Baud, qint32 Par,
                  bool AppReset, bool SNDNKE, qint32 CutAfter, bool FixCField, quint8 FixCFieldValue,
                  bool RemoteTimeout, qint32 AppResetByte, Proc_Slave_List Proc_Slave_List);
  bool Start_Scan_Wireless(TSelectHard SelHard, const QString& IP_COM, quint16 Port, qint32 wMBus_Mode,
                           qint32 wMBus_Radio_Channel, bool RemoteTimeout, Proc_Wireless Proc_Wireless,
                           bool FromDLL);
  void Stop_Scan() { FStopScan = true; }
  void Abort_Scan() { FAbortScan = true; }
  // False, changing nothing, when the machine is not receiving or the RadioCrafts key table is
  // full.
  bool Insert_Wireless_Key(int slaveIndex, const TAESKey128& Key);

  // Event_Run, the gate of the run loop: set while the window is shown.
  void Set_Event_Run();
  void Reset_Event_Run();
  bool Run_Gate_Set() const {
    const std::lock_guard lock(gateLock_);
    return Event_Run;
  }
  // Abort the scan; the machine still runs its closing states, then the worker closes the gate
  // itself. The window calls it when it closes.
  void Abort_Scan_Then_Rest();

  // The slave lists, locked for as long as the object lives. Never held across a callback.
  class Locked_Slaves {
   public:
    TSlave_MBus_List& wired() { return wired_; }
    TSlave_wMBus_List& wireless() { return wireless_; }

   private:
    friend class TMBusScanDecode;
    Locked_Slaves(std::mutex& m, TSlave_MBus_List& w, TSlave_wMBus_List& wl)
        : lock_(m), wired_(w), wireless_(wl) {}
    std::unique_lock<std::mutex> lock_;
    TSlave_MBus_List& wired_;
    TSlave_wMBus_List& wireless_;
  };
  Locked_Slaves Lock_Slaves() { return Locked_Slaves(Slaves_Lock, wiredList_, wirelessList_); }
  // Empty the result lists; never while a telegram is being decoded.
  void Clear_Wired_Slaves();
  void Clear_Wireless_Slaves();

  // "M_Bus.xml" from the wired and the wireless results: false, writing nothing, for an empty
  // list; true once saved; the file error when the file to append to cannot be read whole (or
  // does not begin with its root element) or the file cannot be written, with nothing written.
  platform::Result<bool> Save_XML_Conf_Wired(const TSaveConfXML& DataIn, bool Check_BCD);
  platform::Result<bool> Save_XML_Conf_Wireless(const TSaveConfXML& DataIn, bool Check_BCD);

  // --- state the window polls (single words) --------------------------------------------------
  std::atomic<bool> FInScan{false};
  std::atomic<qint32> FResult{-1};
  std::atomic<bool> FStopScan{false};
  std::atomic<bool> FAbortScan{false};
  std::atomic<qint32> Step_Scan{0};
  QString SaveXMLFile;  // scan report written at the end of a scan when not empty

  // --- the machines; public so tests can drive single steps with the gate closed --------------
  void Scan_Decode();
  void Scan_Decode_Wireless();

  // Settings of the scan in progress, as the starts store them.
  TScanType ScanType = saPrimaryAddress;
  TSelectHard Select_Hardware = shEthernet;
  QString IP_Address;
  QString ComPort;
  qint32 Baudrate = 2400;
  qint32 Parity = 1;
  bool App_Reset = false;
  qint32 App_Reset_Byte = -1;
  bool SND_NKE = false;
  qint32 Cut_After = 0;
  bool Fix_C_Field = false;
  quint8 Fix_C_Field_Value = 0;
  qint32 wMBusMode = 1;
  qint32 wMBusRadioChannel = 0;
  quint16 Port_Wireless = 0;
  qint32 Add_TimeOut = 0;

  // The receive thread's count of datagrams handled and the sends made, for a test clock that
  // moves only when every exchange is settled.
  const platform::UdpEndpoint& Udp() const { return udp_; }

 private:
  void Execute();
  // The answer mailbox, filled by the receive thread.
  void UDP_Read(const QByteArray& bytes, const QHostAddress& sender, quint16 port);
  void Comm_Rx_Char();  // the serial port stores nothing
  bool Open_Transport();
  void Close_Transport();
  void Send_Command(const QByteArray& bytes, quint16 Port);
  void Send_Command(quint16 Port) { Send_Command(Req_Array, Port); }
  // The answer stored since the last send, copied out; empty when none has come.
  std::optional<QByteArray> Answer() const;
  bool Time_Out_Expired() const;
  int Add_Wired_Slave_Frame(const QByteArray& frame, int index, bool& lastFrame);
  void Sleep(int ms);
  void Report(qint32 event, qint32 value, qint32 found, qint32 kind);
  void Post(std::function<void()> call);

  // Wired states.
  void Wired_Send(const QByteArray& frame, int timeOut, int wait, int next);
  void Primary_Read(const std::optional<QByteArray>& answer);
  void Secondary_Level(int level);
  void Secondary_Select_Answer(int level, const std::optional<QByteArray>& answer);
  void Secondary_Read(const std::optional<QByteArray>& answer);
  // Reads one accepted frame into the slave list; false when the slave was already listed.
  bool Wired_Decode_Frame(const QByteArray& frame, bool& lastFrame);
  void Wired_Closing(const std::optional<QByteArray>& answer);
  void Closing_Step(const std::optional<QByteArray>& answer, int base, const char* command, const char* reply,
                    quint16 port);
  // Wireless states.
  void Send_Wireless(const QByteArray& bytes, int next, int timeOut = -1);
  template <class Accept>
  void Expect_Wireless(const std::optional<QByteArray>& answer, Accept accept, int next);
  void Wireless_Error();
  bool Telit_Step(const std::optional<QByteArray>& answer);
  bool Telit_Key_Step(const std::optional<QByteArray>& answer);
  bool RadioCrafts_Step(const std::optional<QByteArray>& answer);
  bool RadioCrafts_Key_Step(const std::optional<QByteArray>& answer);
  void Wireless_Closing(const std::optional<QByteArray>& answer);
  void Scan_Ended();
  void Write_Scan_Report();  // to SaveXMLFile

  TSlave_MBus_List& wiredList_;
  TSlave_wMBus_List& wirelessList_;
  Options options_;
  std::mutex Slaves_Lock;

  // Event_Run.
  mutable std::mutex gateLock_;
  std::condition_variable gateChanged_;
  bool Event_Run = false;
  std::atomic<bool> restAfterScan_{false};
  std::atomic<bool> FExit{false};

  platform::UdpEndpoint udp_;
  std::unique_ptr<QSerialPort> Comm;

  // The answer mailbox: bytes, length and flag set together.
  static constexpr int Mailbox_Size = 8192;
  mutable std::mutex mailboxLock_;
  std::array<quint8, Mailbox_Size> mailbox_{};
  int mailboxLength_ = 0;
  bool Answer_Arrived = false;
  QHostAddress converter_;                 // written by the starts only
  std::atomic<quint32> converterIPv4_{0};  // read by the receive thread
  std::atomic<quint16> answerPort_{0};
  std::atomic<bool> Wireless_Receive_Message{false};
  std::atomic<TMBusType> scanKind_{mtWired};
  std::atomic<TRadioModule> radio_{rmTelit};

  QByteArray Req_Array;
  qint32 TimeOut_Calc = 0;
  quint32 Start_Send = 0;
  qint32 ID_Dev_Primary = -1;
  bool ID_Dev_Found = false;
  qint32 Num_Frame_Read = 0;
  std::array<int, 8> Index{-1, -1, -1, -1, -1, -1, -1, -1};  // Index_A ... Index_H
  qint32 Index_Device = -1;
  qint32 Sec_Add_Next_Step = 108;
  qint32 Count_Disable_Analyzer = 0;
  // The key being loaded and the identity of its slave, copied when the key was accepted.
  TAESKey128 Wireless_Key{};
  qint32 Wireless_Key_Index = -1;
  struct Keyed_Slave {
    quint16 ALA_Manufacturer = 0;
    qint32 ALA_Address = 0;
    quint8 ALA_Version = 0;
    quint8 ALA_DeviceType = 0;
    quint8 Position = 0;  // in the RadioCrafts key table
  } keyed_;
  qint32 Index_Key_Send = 0;
  bool Enable_Send_In_Last_Step = false;
  quint32 Type_To_Send_In_Last_Step = 1;
  qint32 Index_RadioCrafts_Erase_Position = 0;
  qint32 Index_RadioCrafts_Position_Used = 1;
  Proc_Slave_List windowSlaveList_;
  Proc_Wireless windowWireless_;

  std::thread thread_;
};
