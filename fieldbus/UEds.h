#pragma once
// The CANopen EDS file (CiA 306, EDS version 4.0): the converter as a CANopen slave with the
// fixed objects of a simple slave, one receive or transmit PDO per row of "PDO_CANopen.xml" with
// its mapping and application objects, and one manufacturer object per index of
// "SDO_Server_CANopen.xml".

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <array>
#include <vector>

#include "Error.h"

// One PDO: its COB-ID and its number of data bytes.
struct TPDO_Entry {
  qint32 COB_ID = 0;
  qint32 Dimension = 8;
};

// One sub-index of a manufacturer object.
struct SDO_Sub_Type {
  quint8 Sub = 0;
  quint8 Quantity = 0;  // NByte: 1, 2 or 4
  bool Readonly = true;
  QString Mnemonic;  // never filled: the EDS names every sub-entry alike
};

struct SDO_Index {
  quint16 Index = 0;
  std::vector<SDO_Sub_Type> Sub_Indexs;  // never empty
};

inline constexpr int kMaxPdos = 30;  // per direction

// What one generation reads from the two page files.
struct TEds_Tables {
  std::array<TPDO_Entry, kMaxPdos> Rx_PDO_Table{};
  std::array<TPDO_Entry, kMaxPdos> Tx_PDO_Table{};
  int Num_Rx_PDO = 0;
  int Num_Tx_PDO = 0;
  std::vector<SDO_Index> SDO_Index_Table;  // in the order each index first occurs
};

// The name stems of the application objects of PDO n, receive and transmit.
extern const std::array<const char*, kMaxPdos> Rx_Map_Names;
extern const std::array<const char*, kMaxPdos> Tx_Map_Names;

// Fill the PDO tables and the SDO index table from the open project's page files (a missing file
// has no rows). A file that cannot be read, or a row the file layout cannot describe, stops with
// a message naming the file, the group and the row.
platform::Error Load_PDO_Table(TEds_Tables& tables);
platform::Error Load_SDO_Server_Table(TEds_Tables& tables);

// The position of `index` in the table, or -1.
int Find_SDO_Index(const std::vector<SDO_Index>& table, int index);
// Orders the sub-entries of every index by sub-index; equal ones keep their order.
void Sort_SDO_Sub_Indexs(std::vector<SDO_Index>& table);

// "mm-dd-yyyy" and "hh:mmAM" / "hh:mmPM" with the hour 01 to 12.
QString edsDate(const QDate& date);
QString edsTime(const QTime& time);

// The whole file: Windows-1252 text, CR LF after every line, no byte-order mark.
QByteArray edsFileBytes(const TEds_Tables& tables, const QString& vendorName, const QDateTime& local);

// Writes the EDS of the open project to `path`, whole, replacing an old file, or nothing at all.
platform::Error Write_EDS_File(const QString& path);
