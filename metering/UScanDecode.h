#pragma once
// The Scan & Decode window: the user scans the M-Bus network through the converter (wired by
// primary or secondary address, or wireless reception), looks at what every meter reports,
// gives the keys of encrypted wireless meters and saves the result into "M_Bus.xml".
//
// The window owns the scan worker TR_ScanDecode and polls it once a second. The worker's
// reports reach the window on its own thread as value snapshots, in the order they were made:
// no meter of the worker's lists is touched here outside the worker's lock.

#include <QColor>
#include <QStyledItemDelegate>
#include <memory>
#include <optional>
#include <vector>

#include "Clock.h"
#include "ColumnGrid.h"
#include "Controls.h"
#include "FormFrame.h"
#include "GridTable.h"
#include "ULanguage.h"
#include "UMBusScanThread.h"

class QListWidget;
class QMenu;
class QAction;
class QTreeView;
class TFInsertKeyWireless;
class TFModbusStartAdd_SD;
class TFScanModbusStart;

// How a progress line is drawn: blue, or red in two columns for a primary address that gave
// no answer.
struct TProgressLine {
  QColor color;
  QString first;   // the text before "[", trimmed, in the first 70 pixels
  QString second;  // from the character before "[" on; empty for a line of one column
};
TProgressLine Progress_Line_Drawing(const QString& line);

// The 16 key bytes of 32 hexadecimal characters, first pair first; a pair that is not
// hexadecimal gives 0.
TAESKey128 Key_From_Text(const QString& text);

// A row of the result trees (the trees' node data): its text, its tick where it has a box (a
// slave's and a record's; a detail has none), the rows below it, and the slave `Slave` of the
// scan's lists that it shows, or that slave's record `Record`, whom a tick goes to.
struct TMyRec {
  QString Caption;
  std::optional<bool> Check;
  int Slave = -1;
  int Record = -1;
  std::vector<TMyRec> Children;
};

namespace platform {
template <class Record>
class RecordTree;
}

class TFScanDecode : public FramedForm {
  Q_OBJECT
 public:
  // The worker starts here, blocked until the window is shown; tests give it their addresses.
  // The controls are made at the first showing.
  explicit TFScanDecode(QWidget* parent = nullptr, TMBusScanDecode::Options options = {});
  ~TFScanDecode() override;
  static DefaultTextBlock defaultTexts();

  void FormShow() override;
  void FormClose();
  void BtnClick(QPushButton* sender);
  void T_InScanTimer();
  void Form_Style(int style);
  void RePosition_Objects();  // the option panel
  void Select_SaveXML(int type);
  void Ciclic1Click();  // the cyclic mode, which no control reaches
  void ASG_WirelessClickCell(int column, int row);
  // A double click on a row at `pointer` (window coordinates): the key dialog for an encrypted
  // meter.
  void ASG_WirelessDblClickCell(int row, QPoint pointer);

  // The worker's reports, on the window's thread.
  void Update_Slave_List_Line(qint32 event, qint32 value, qint32 found, qint32 kind);
  void Update_Wireless_Slave_Row(int index, const TwMBus_Slave_Snapshot& slave);

  std::unique_ptr<TMBusScanDecode> TR_ScanDecode;
  int XML_Code_Dev = -1;
  QString FileName_MBus;
  int Form_Type = 0;  // 1: the wireless scan is offered
  bool Cyclic_Scan = false;
  int Error_Cyclic = 0;

  // The window's dialogs, set by the main block.
  TFInsertKeyWireless* FInsertKeyWireless = nullptr;
  TFScanModbusStart* FScanModbusStart = nullptr;
  TFModbusStartAdd_SD* FModbusStartAdd_SD = nullptr;

  QWidget* P_Options = nullptr;
  QLabel* L_ScanMethod = nullptr;
  platform::ComboBox* CB_ScanMethod = nullptr;
  QLabel* L_ScanBy = nullptr;
  platform::ComboBox* CB_ScanBy = nullptr;
  QLabel* L_HardwareType = nullptr;
  platform::ComboBox* CB_HardwareType = nullptr;
  QLabel* L_IP = nullptr;
  platform::Edit* E_IP1 = nullptr;
  platform::Edit* E_IP2 = nullptr;
  platform::Edit* E_IP3 = nullptr;
  platform::Edit* E_IP4 = nullptr;
  QLabel* L_ComPort = nullptr;
  platform::ComboBox* CB_ComPort = nullptr;
  QPushButton* Btn_COM_List = nullptr;
  QLabel* L_Port = nullptr;
  platform::Edit* E_Port = nullptr;
  QLabel* L_MBus_Param = nullptr;
  QLabel* L_MBus_Baud = nullptr;
  platform::ComboBox* CB_MBus_Baud = nullptr;
  QLabel* L_MBus_Parity = nullptr;
  platform::ComboBox* CB_MBus_Parity = nullptr;
  QLabel* L_wMBus_Mode = nullptr;
  platform::ComboBox* CB_wMBus_Mode = nullptr;
  QLabel* L_wMBus_Radio_Channel = nullptr;
  platform::ComboBox* CB_wMBus_Radio_Channel = nullptr;
  QLabel* L_Opt = nullptr;
  QCheckBox* CB_Opt_App_Reset = nullptr;
  platform::Edit* E_Opt_App_Reset_Byte = nullptr;
  QCheckBox* CB_Opt_SND_NKE = nullptr;
  QLabel* L_Opt_Cut_After = nullptr;
  platform::Edit* E_Opt_Cut_After = nullptr;
  QCheckBox* CB_Opt_Use_Fix_C_Field = nullptr;
  platform::ComboBox* CB_Opt_Use_Fix_C_Field_Value = nullptr;
  QCheckBox* CB_Opt_Check_BCD_to_Int = nullptr;
  QCheckBox* CB_Opt_Enable_Remote_Scan = nullptr;
  QWidget* P_Result = nullptr;
  QLabel* L_ScanProgress = nullptr;
  QLabel* L_Num_Slave = nullptr;
  QLabel* L_AvailableDevice = nullptr;
  QListWidget* LB_AvailableDevice = nullptr;
  QTreeView* VST = nullptr;
  QWidget* P_Wireless = nullptr;
  TableGrid ASG_Wireless;
  QTreeView* VST_Wireless = nullptr;
  QLabel* Label1 = nullptr;  // the count of failed cycles, never shown
  // The frame's buttons.
  QPushButton* Btn_StartScan = nullptr;
  QPushButton* Btn_StopScan = nullptr;
  QPushButton* Btn_AbortScan = nullptr;
  QPushButton* Btn_NewScan = nullptr;
  QPushButton* Btn_SaveConf = nullptr;
  QPushButton* Btn_SaveConfManual = nullptr;
  platform::Timer* T_InScan = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QAction* Ciclic1 = nullptr;

 protected:
  void done(int result) override;

 private:
  struct OptionRow {
    std::vector<QWidget*> controls;  // the label first
    bool shown = true;
  };
  bool wirelessChosen() const;
  void buildContent() override;
  void frameBuilt() override;
  void buildOptions();
  void buildResults();
  void startWired();
  void startWireless();
  bool addressAndPortAreValid(bool withPort);
  QString ipAddress() const;
  void clearWiredResults();
  void clearWirelessResults();
  platform::RecordTree<TMyRec*>* resultTree(QTreeView* view, std::vector<TMyRec>& rows);
  void fillWiredTree();
  void showWirelessSlave(int row);
  void wiredTicked(const TMyRec& row);
  void wirelessTicked(const TMyRec& row);
  void fillPerNodeDialog();
  void dotJump(platform::Edit* edit, QChar& key);

  std::vector<OptionRow> rows_;
  // Every wireless meter heard, by index, as last reported.
  std::vector<TwMBus_Slave_Snapshot> wireless_;
  int shownWireless_ = -1;  // the meter VST_Wireless shows
  int style_ = 1;
  std::vector<TMyRec> wiredRows_;     // VST's
  std::vector<TMyRec> wirelessRows_;  // VST_Wireless's
  platform::RecordTree<TMyRec*>* wiredTree_ = nullptr;
  platform::RecordTree<TMyRec*>* wirelessTree_ = nullptr;
};
