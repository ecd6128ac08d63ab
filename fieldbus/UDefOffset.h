#pragma once
// The DeviceNet byte offsets page: for every slave of the slave list ("DNETM_Net.xml") where each
// of its input bytes goes in the exchange memory and where each of its output bytes comes from,
// kept in "DNETM_DefOff.xml". A list of the slaves on top; below, the input and output bytes of
// the one chosen.
//
// The k-th slave's mapping is the k-th Nodo_DNET of the file: slaves are matched by position, not
// by ID. Either file that cannot be understood (not XML, a slave whose ID or byte counts are not
// numbers within the slave list's limits) is reported and the page stays closed, so that OK cannot
// rewrite the offsets from what was not read.

#include <QStringList>
#include <array>
#include <vector>

#include "ColumnGrid.h"
#include "Error.h"
#include "FormFrame.h"
#include "GridTable.h"
#include "PageFile.h"
#include "ULanguage.h"

class QLabel;
class QSplitter;
class QTabWidget;

// One slave of the slave list with the position and description of each of its bytes.
struct TSlave_DN {
  TSlave_DN(quint8 id, quint16 byteIn, quint16 byteOut);  // every byte "None", no description

  quint8 ID;
  quint16 ByteIN;
  quint16 ByteOUT;
  QStringList SL_ByteIN;  // "None" or a position, as text
  QStringList SL_ByteIN_M;
  QStringList SL_ByteOUT;
  QStringList SL_ByteOUT_M;
};

// Positions of the exchange memory the bytes may name: 0 to 1439.
inline constexpr int MAX_BYTE_OFFSET = 1440;

// Who uses an output position: a slave ID and its byte, (-1, -1) while free.
struct TByte_Owner {
  int ID = -1;
  int Byte = -1;
};
using TCheck_Byte_Offset = std::array<TByte_Owner, MAX_BYTE_OFFSET>;

// The slaves of the open project's slave list file (DNet_File.h); none when it does not exist.
// The error to show when the file cannot be read as a page file (PageFileRead.h) or a slave's ID
// is not 0..63 or a byte count not 0..65535. `texts`, where given, gets each row's ID, NB_IN,
// NB_OUT and Mnemonic as the file holds them.
platform::Error readSlaveList(std::vector<TSlave_DN>& slaves, std::vector<QStringList>* texts = nullptr);
// Reads the open project's offsets file into `slaves`, the k-th Nodo_DNET into the k-th slave;
// what the file lacks stays "None" without a description. The error to show when it cannot be
// read.
platform::Error readOffsets(std::vector<TSlave_DN>& slaves);
// Writes the open project's offsets file whole, or gives the file-write error.
platform::Error writeOffsets(const std::vector<TSlave_DN>& slaves);

void Reset_Array_Check(TCheck_Byte_Offset& check);
// The message of the first output position that two output bytes name, or an empty text.
// Inputs take no part: several input bytes may fill one position. A position outside the
// exchange memory (only a hand-edited file holds one) takes no part either, like "None".
QString Check_Data(const std::vector<TSlave_DN>& slaves, TCheck_Byte_Offset& check);

// The open project's "DNETM_DefOff.xml", this page's file.
extern QString File_DNETM_DefOff;

class TFDefOffset : public FramedForm {
  Q_OBJECT
 public:
  explicit TFDefOffset(QWidget* parent = nullptr);
  static DefaultTextBlock defaultTexts();
  static const PageFile File;

  void FormShow() override;
  // A click on a row of the slave grid shows that slave's bytes, after keeping the shown ones.
  void ACG_DN_SlavesClick(int row);
  void bitbtn1Click();  // OK
  bool Check_Data();

  // The controls, made at the first showing (or ensureBuilt); null until then.
  QSplitter* Splitter1 = nullptr;
  QLabel* Label1 = nullptr;
  TableGrid ACG_DN_Slaves;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QWidget* TabSheet1 = nullptr;
  QWidget* TabSheet2 = nullptr;
  TableGrid ACG_ByteIN;
  TableGrid ACG_ByteOUT;

  std::vector<TSlave_DN> List_Slaves_DN;
  int Slave_Before_Select = -1;  // the slave the byte grids show; -1 for none
  int MAX_BYTE_IN = 0;
  int MAX_BYTE_OUT = 0;
  TCheck_Byte_Offset Check_Byte_Offset;

 private:
  void buildContent() override;
  void frameBuilt() override;
  void textsApplied() override;
  bool Load_Slave_DN();
  bool Load_Offset_Slave_DN();
  void Select_First();
  void Update_Slave_DN();
  bool Save_Data_ByteIN_ByteOUT();
  void showFileError(const QString& path, const QString& reason) const;
};
