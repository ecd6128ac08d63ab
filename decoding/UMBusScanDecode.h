#pragma once
// What an M-Bus scan finds (wired and wireless meters and their decoded data records) and the
// decoding side of the scan worker: wired long frames, wireless telegrams with their security
// modes 5 and 7, data records and VIF/VIFE meanings. Qt Core only.

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "ElAES.h"

class ByteReader;

enum TMBusType { mtWired, mtWireless };
enum TRadioModule { rmTelit = 0, rmRadioCrafts = 1 };

// A wired slave's or record's row in the Scan & Decode window's result tree, as far as the writer
// needs it: whether the user left it ticked. The window ticks it when it shows the row; a row
// never shown counts as ticked. The decoders never look at it.
struct ResultTreeRow {
  bool checked = true;
};

// One decoded data record.
class TVariable_MBus {
 public:
  quint32 dato_A = 0;  // data bytes 0 to 3, little-endian
  quint32 dato_B = 0;  // data bytes from 4 on, summed in groups of four
  quint8 dimension = 0;
  quint16 function_fild = 0;
  qint64 storage_number = 0;
  quint16 tarif = 0;
  quint16 device = 0;
  quint16 type_data = 0;
  quint16 scale = 0;
  bool errata = false;
  QString sterror;
  qint32 nbyte = 0;
  QString descdim;
  qint32 numdife = 0;
  qint32 numvife = 0;
  qint32 vifvalue = -1;
  qint32 PrinVIFE = 0;
  quint8 casovif = 0;
  qint32 numdato = 0;
  quint8 VIF = 0;
  QString VIFE;
  QString DIF;
  QString DIFE;
  QString totdati;
  QString VIF_ASCII;
  QString Description;
  QString datagiorno;
  QString tempo;
  QString icon;
  qint32 Type_Data_Vife = 0;
  QString Desc_Type_Data;
  QString ValueStr;
  QString FunctionFieldStr;
  QString DataFieldStr;
  bool Enable = true;
  bool Real_Wireless_Var = false;
  bool Is_BCD = false;
  ResultTreeRow Node;  // of a wired record; a wireless one is ticked in Enable
};

using TVariable_MBus_List = std::vector<std::unique_ptr<TVariable_MBus>>;

// One wired meter.
class TSlave_MBus {
 public:
  TSlave_MBus() = default;
  TSlave_MBus(const TSlave_MBus&) = delete;
  TSlave_MBus& operator=(const TSlave_MBus&) = delete;
  ~TSlave_MBus() { Destry(); }

  // Frees the variables, last to first.
  void Destry();

  quint16 Primary_Addresss = 0;
  QString Secondary_Addresss;
  qint32 Manufacture = 0;
  qint32 Version = 0;
  qint32 Medium = 0;
  qint32 Status = 0;
  QString descManufacture;
  QString descmedium;
  QString description;
  TVariable_MBus_List List_Var;
  ResultTreeRow Node;
};

// What a wireless meter's telegrams tell of it and what the engineer chose for it (its tick in
// the result tree is Enable): all of it but its key and its variables (the scan window works on
// copies of this part).
struct TwMBus_Slave_Data {
  quint8 Message_Type = 0;
  quint16 LLA_Manufacturer = 0;
  QString LLA_Manu_str;
  qint32 LLA_Address = 0;
  quint8 LLA_Version = 0;
  quint8 LLA_DeviceType = 0;
  quint16 ALA_Manufacturer = 0;
  QString ALA_Manu_str;
  qint32 ALA_Address = 0;
  quint8 ALA_Version = 0;
  quint8 ALA_DeviceType = 0;
  qint8 RSSI = 0;
  double DateTime = 0;  // days since 30 December 1899
  bool Cripted = false;
  bool Enable = true;
  bool Enable_Key = false;
  qint32 RadioCrafts_Ind_Tab_Decript = -1;
};

// One wireless meter, identified by its application-layer manufacturer, address, version and
// device type.
class TSlave_wMBus : public TwMBus_Slave_Data {
 public:
  TSlave_wMBus() = default;
  TSlave_wMBus(const TSlave_wMBus&) = delete;
  TSlave_wMBus& operator=(const TSlave_wMBus&) = delete;
  ~TSlave_wMBus() { Destry(); }

  // Frees the variables, last to first; the slave and its key stay.
  void Cancel_Var();
  // Cancel_Var, and the key is overwritten.
  void Destry();

  TAESKey128 Key{};
  TVariable_MBus_List List_Var;
};

using TSlave_MBus_List = std::vector<std::unique_ptr<TSlave_MBus>>;
using TSlave_wMBus_List = std::vector<std::unique_ptr<TSlave_wMBus>>;

// The program-wide scan results; the main window creates them at start-up.
extern std::unique_ptr<TSlave_MBus_List> List_Slave_MBus;
extern std::unique_ptr<TSlave_wMBus_List> List_Slave_wMBus;
void createScanResultLists();

// The PC's local date and time. The offset from UTC is looked up once a minute (offsets change only
// on whole minutes), so noting the time costs little next to decoding a telegram.
QDateTime localNow();

// A datagram is a whole telegram when its length is the L field (byte 0) plus the bytes the
// radio module adds: 2 for Telit, 1 for RadioCrafts. Others are dropped without a message.
bool isWholeTelegram(std::span<const quint8> datagram, TRadioModule module);

// The decoding side of the scan worker TMBusScanDecode, which derives from it: the answer
// buffer, the work buffers of the record decoder, the callbacks to the window and the parsers.
// The slave lists are given, so tests and fuzzers can use lists of their own.
class MBusScanDecoding {
 public:
  using UpdateListWirelessSlaveProc = std::function<void(int index, TSlave_wMBus* slave)>;
  using UpdateSlaveListProc = std::function<void(qint32 event, qint32 value, qint32 found, qint32 kind)>;

  MBusScanDecoding(TSlave_MBus_List& wiredSlaves, TSlave_wMBus_List& wirelessSlaves);
  virtual ~MBusScanDecoding() = default;

  std::array<quint8, 2048> Ans_Array{};
  qint32 Ans_Len = 0;
  TMBusType MBusType = mtWired;
  TRadioModule RadioModule = rmTelit;
  bool From_DLL = false;
  // In library mode the wireless routine receives the index alone (slave null).
  UpdateListWirelessSlaveProc UpdateListWirelessSlave;
  UpdateSlaveListProc Update_Slave_List;
  bool New_Frame_Wireless = false;
  std::array<quint8, 256> App_Data_Val{};
  std::array<quint8, 10> App_Vife_Val{};

  // Regional settings for value, date and time texts, and the clock.
  QLocale Locale = QLocale::system();
  std::function<QDateTime()> Now = localNow;
  // Off: records get their codes and values but no texts (measured by the benchmark).
  bool Record_Texts = true;

  // The telegram in Ans_Array/Ans_Len, delivered by `module`.
  void Decode_wMBus_Frame(TRadioModule module);
  // The same on a block of exactly the received length; plain text of a decrypted telegram is
  // written back into it.
  void decodeWirelessTelegram(std::span<quint8> block, TRadioModule module);
  int Find_wMBus_Slave(quint16 manufacturer, qint32 address, quint8 version, quint8 deviceType) const;

  // The long frame in Ans_Array/Ans_Len; index -1 for the first frame of a meter. Returns the
  // meter's index (-1 when the frame was too short to make one); `lastFrame` is false when the
  // frame announced more records in a next frame.
  int Add_MBus_Slave_Frame(int index, bool& lastFrame);
  int addWiredFrame(std::span<const quint8> frame, int index, bool& lastFrame);

  void Notify_wMBus_Slave(int index, TSlave_wMBus* slave);
  void Notify_Slave_List(qint32 event, qint32 value, qint32 found, qint32 kind);

  // Records of data[0..lastIndex] appended to `list`; false once a DIF 0x1F was met.
  bool Decode_Data_Records(TVariable_MBus_List& list, int lastIndex, std::span<const quint8> data);
  void Decode_VIF(quint8 vif, quint8 firstVife, quint8 dataField, quint8 lvar, int nbyte,
                  TVariable_MBus& record);
  qint64 BCD_To_Int64(int n) const;

  static qint64 Pow10_Int(int k);
  static QString Two_Digits(int value);
  static QString Trova_Man(quint16 manufacturer);
  static QString Manufacturer_Letter(int code);
  static QString Medium_Name(int medium);
  // Pairs of hexadecimal digits to bytes; nothing for an odd length or a non-hex digit.
  static std::optional<QByteArray> Hex_Text_To_Bytes(const QString& text);

 private:
  // The PC's date and time, noted once per telegram.
  struct Stamp {
    QDateTime now;
    QString date;
    QString time;
  };
  struct Record;

  Stamp stamp(const QDateTime& now) const;
  bool decodeRecords(TVariable_MBus_List& list, std::span<const quint8> block, const Stamp& when);
  void keepRecord(TVariable_MBus_List& list, const Record& raw, quint8 lvar, const Stamp& when);
  bool decryptMode5(std::span<quint8> body, const TAESKey128& key);
  bool decryptMode7(std::span<quint8> body, const TAESKey128& key, bool& usable);
  long double rawValue(quint8 dataField, quint8 lvar) const;
  QString valueText(long double value) const;

  TSlave_MBus_List& wiredSlaves_;
  TSlave_wMBus_List& wirelessSlaves_;
};
