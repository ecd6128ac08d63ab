#pragma once
// The IEC 61850 client page: a catalog of SCL files copied into the project's "ICD_Catalog"
// folder, the data model of each shown as a tree, and the data attributes and datasets picked
// from it with where their values lie in the converter's exchange memory, kept in
// "IEC_61850_Client.xml".
//
// Rows name their device by its number in the catalog. A catalog file that is missing or cannot
// be decoded keeps its place as an empty device under its stored name, so the numbers stay those
// the rows were made with; a device that rows name cannot be removed.

#include <QPersistentModelIndex>
#include <QStringList>
#include <memory>
#include <variant>
#include <vector>

#include "ColumnGrid.h"
#include "FormFrame.h"
#include "GridTable.h"
#include "IEC_61850_Client_File.h"
#include "UIEC_Client_Decode.h"
#include "ULanguage.h"

class QListWidget;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTreeView;
namespace platform {
template <class Record>
class RecordTree;
}

// A row of the device tree: the device, a logical device, a logical node, a data object, a data
// attribute or a dataset.
using IecTreeRecord =
    std::variant<std::nullptr_t, TIEC_Device*, TIEC_LDevice*, TIEC_LN*, TIEC_DO*, TIEC_DA*, TIEC_DataSet*>;

// The values the user gives one member of a picked dataset.
struct TDataSet_DA {
  TIEC_DA* Select_DA = nullptr;  // owned by its device
  QString Position;
  QString bitAddress;
  QString conversion;
  QString multFactor;
  QString Mnemonic;
};

// One row of the dataset grid: the dataset (none when the catalog no longer holds it) and the
// mappings of its members.
struct TDataSet {
  TIEC_DataSet* Select_DataSet = nullptr;  // owned by its device
  std::vector<TDataSet_DA> List_DAs;
};

class TFIEC_61850_Access : public FramedForm {
  Q_OBJECT
 public:
  explicit TFIEC_61850_Access(QWidget* parent = nullptr);
  ~TFIEC_61850_Access() override;
  static DefaultTextBlock defaultTexts();

  void FormShow() override;
  void Btn_OKClick();
  void Btn_CancelClick();
  bool Controllo_dati();
  // The byte range of every variables row from its basic type.
  void Set_Start_Num_Byte();

  void Btn_Add_IEC_DeviceClick();
  void Btn_Remove_IEC_DeviceClick();
  void LB_IEC_DevicesClick();
  void TV_IEC_DeviceClick();
  void Btn_AddVarClick();
  void Btn_RemoveVarClick();
  void ClickCell(platform::ColumnGrid* grid, int column, int row);
  void ACG_DS_VarsEditCellDone(int column, int row);

  void Show_IEC_Devices();
  void Show_Tree_IEC_Device(int device);
  // The member grid for the dataset grid's current row; member edits then go to that row.
  void Show_DataSet_DAs();
  // The dataset of device `device` with that reference, or none.
  TIEC_DataSet* Get_DataSet(int device, const QString& reference) const;

  // The image of a tree row: 0 device, 1 logical device, 2 logical node, 3 data object,
  // 4 data attribute, 5 dataset; -1 for no row.
  int imageIndex(const QModelIndex& node) const;
  // The row that shows an object of the shown device; none for any other.
  QModelIndex TreeNode(const IecTreeRecord& object) const;

  // The controls, made at the first showing (or ensureBuilt); null until then.
  QPushButton* Btn_Add_IEC_Device = nullptr;
  QListWidget* LB_IEC_Devices = nullptr;
  QPushButton* Btn_Remove_IEC_Device = nullptr;
  QTreeView* TV_IEC_Device = nullptr;
  QTabWidget* PC_DA_DataSet = nullptr;
  QWidget* TS_DA = nullptr;
  QWidget* TS_DataSet = nullptr;
  TableGrid ACG_DA;
  TableGrid ACG_DataSet;
  TableGrid ACG_DS_Vars;
  QPushButton* Btn_AddVar = nullptr;
  QPushButton* Btn_RemoveVar = nullptr;

  std::vector<std::unique_ptr<TIEC_Device>> List_IEC_Dev;  // position = device number
  std::vector<std::unique_ptr<TDataSet>> List_DataSet;     // entry k for dataset row k + 1
  QPersistentModelIndex NODE_ORIG;                         // the shown device's row
  TIEC_DA* Selected_IEC_DA = nullptr;
  TIEC_DataSet* Selected_IEC_DS = nullptr;
  // The dataset row the member grid shows and edits; 0 for none. Show_DataSet_DAs keeps it in
  // step with the member grid, so selecting a member cell (ACG_DS_VarsSelectCell) needs no handler.
  int DataSet_Row_Select = 0;

 private:
  void buildContent() override;
  void frameBuilt() override;
  void textsApplied() override;
  void buildTree();
  int selectedDevice() const;  // the list box's selection, -1 for none
  void clearTree();
  void loadPageFile();
  bool writePageFile();
  bool deviceInUse(int device) const;
  void renumberRows(TableGrid& grid, int removedDevice);
  void appendPickedDataSet(int device);
  void appendPickedAttribute(int device);
  void removeDataSetRow(int row);

  TIEC_Device* shownDevice_ = nullptr;  // the device whose objects the tree shows
  // A removed device the tree still shows, kept until the tree shows another.
  std::unique_ptr<TIEC_Device> removedShown_;
  platform::RecordTree<IecTreeRecord>* tree_ = nullptr;
  bool showingMembers_ = false;   // the member grid is being filled, not edited
  QSplitter* columns_ = nullptr;  // the devices, the tree and the grids side by side
};
