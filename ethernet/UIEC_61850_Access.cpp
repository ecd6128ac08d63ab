/*
 * Lets the user pick attributes and datasets out of the device trees of SCL files and keeps them
 * as rows of the client's XML file. FormShow empties the page and loads the file; choosing a
 * device fills the tree, a click there sets one of the two selections, and the add button turns it
 * into a row. OK checks the variables and writes everything back. The Index cells are positions in
 * List_IEC_Dev, and entry i of List_DataSet belongs to row i + 1 of its grid, so lists and grids
 * must change together. Tree, selections and datasets point into the devices without owning them.
 */
#include "UIEC_61850_Access.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "Error.h"
#include "FileDialogs.h"
#include "IEC_61850_Client_File.h"
#include "Messages.h"
#include "OldText.h"
#include "PageFileRead.h"
#include "Paths.h"
#include "RecordTree.h"
#include "RuleSheet.h"
#include "UComon.h"
#include "UGrid_Rows.h"
#include "WholeFile.h"
#include "XmlFile.h"

using platform::CellEditor;
using platform::ColumnGrid;
using platform::XmlNode;

// The page reads and writes its file through the file's description.
using namespace IEC_61850_Client_File;

namespace {
using enum platform::CellEditor;

const QStringList StartBits{"0", "1", "2", "3", "4", "5", "6", "7"};
const QStringList Directions{"Read", "Write"};
const QStringList Conversions{"None", "ItoF/FtoI"};

// The variables grid, one row per picked data attribute; rows without a basic type are skipped
// by the checks, not an end.
// clang-format off
const RuleGrid Variables{
    .name = "ACG_DA",
    .tab = "TS_DA",
    .tabCaption = 0,
    .group = List_DA_Selected,
    .key = bType,
    .end = RuleEnd::SkipKeyless,
    .rows = 2,
    .enable = RuleEnable::NoEnable,
    .columns = {
        // header, editor, width, attribute, hint
        {4918, Numbering, 30},
        {4919, Plain, 45, Index, 4936},
        RuleColumn{4920, Plain, 80, bType, 4937}.filled(),
        RuleColumn{4921, Plain, 30, fc, 4938}.filled(),
        RuleColumn{4922, Plain, 260, Reference, 4939}.filled(),
        {4958, Plain, 65, StartByte, 4960},
        {4959, Plain, 65, NumByte, 4961},
        {4923, Plain, 100, IPAddress, 4940},
        {4924, Plain, 45, Port, 4941},
        {4925, CheckYN, 65, OnChange, 4942},
        {4926, CheckYN, 55, OnCMD, 4943},
        {4927, CheckYN, 60, OnTimer, 4944},
        {4928, Plain, 65, Time, 4945},
        {4929, Plain, 55, Position, 4946},
        {4930, ComboList, 55, StartBit, 4947, {}, StartBits},
        {4931, ComboList, 55, ReadWrite, 4948, {}, Directions},
        {4932, ComboList, 80, Convertion, 4949, {}, Conversions},
        {4933, Plain, 65, MoltFact, 4950},
        {4934, Plain, 200, Mnemonic, 4951},
    }};

// The dataset and member grids have headers of their own in every language; their hints are
// those of the variables grid's columns in the same places.
const GridTable DataSets{
    .name = "ACG_DataSet",
    .columns = {
        RuleColumn{0, Numbering, 30}.titled("N"),
        RuleColumn{0, Plain, 45, Index, 4936}.titled("Index"),
        RuleColumn{0, Plain, 260, Reference, 4937}.titled("Reference").filled(),
        RuleColumn{0, Plain, 120, GooseName, 4938}.titled("Goose Name").filled(),
        RuleColumn{0, CheckYN, 65, EnGoose, 4939}.titled("En. Goose"),
        RuleColumn{0, Plain, 100, IPAddress, 4960}.titled("IP Address"),
        RuleColumn{0, Plain, 45, Port, 4961}.titled("Port"),
        RuleColumn{0, Plain, 65, Time, 4940}.titled("Time (ms)"),
        RuleColumn{0, Plain, 200, Mnemonic, 4941}.titled("Mnemonic"),
    }};
// This grid is only a view of the dataset current in the grid above it. Edits are copied into that
// dataset's mappings in List_DataSet, and the file is written from there, not from these cells.
const GridTable Members{
    .name = "ACG_DS_Vars",
    .columns = {
        RuleColumn{0, Numbering, 30}.titled("N"),
        RuleColumn{0, Plain, 80, bType, 4936}.titled("bType").filled(),
        RuleColumn{0, Plain, 260, Reference, 4937}.titled("Reference").filled(),
        RuleColumn{0, Plain, 55, Position, 4938}.titled("Position"),
        RuleColumn{0, ComboList, 55, StartBit, 4939, {}, StartBits}.titled("Start Bit"),
        RuleColumn{0, ComboList, 80, Convertion, 4960, {}, Conversions}.titled("Convertion"),
        RuleColumn{0, Plain, 65, MoltFact, 4961}.titled("Mult Fact"),
        RuleColumn{0, Plain, 200, Mnemonic, 4940}.titled("Mnemonic"),
    }};
// clang-format on

// The member grid's typed columns and the mapping field each edits.
const std::pair<const char*, QString TDataSet_DA::*> MemberFields[] = {
    {Position, &TDataSet_DA::Position},     {StartBit, &TDataSet_DA::bitAddress},
    {Convertion, &TDataSet_DA::conversion}, {MoltFact, &TDataSet_DA::multFactor},
    {Mnemonic, &TDataSet_DA::Mnemonic},
};

// A folder inside the project, so that the project holds its own copies of the SCL files.
const QString CatalogFolder = QStringLiteral("ICD_Catalog");
// Pairs of a caption and its patterns, parted by "|".
const QString OpenFilter = QStringLiteral(
    "SCL Files (*.scd, *.ssd, *.sed, *.icd, *.iid, *.cid)|*.scd; *.ssd; *.sed; *.icd; *.iid; *.cid;|Any File "
    "(*.*)|*.*");
const QString OverwriteQuestion =
    QStringLiteral("File already exists in catalog directory. Do you want to overwrite file?");
const QString Y = QStringLiteral("Y");
const QString N = QStringLiteral("N");

// In the order of the tree's records, after none.
enum Image { DeviceImage, LDeviceImage, LNImage, DOImage, DAImage, DataSetImage };

// Texts 4962 to 4964 and 4965 to 4967 must keep their order of start byte, number of bytes and
// sum, because the check reaches the second and third by adding 1 and 2 to the first. Texts 4956
// and 4968 end open, as a number or file names are appended to them.
constexpr DefaultText kTexts[] = {
    {4900, "IEC61850 Client Set Access"},
    {4901, "IEC61850 Client Set Access"},
    {4902, "OK"},
    {4903, "Cancel"},
    {4904, "Add Var"},
    {4905, "Remove Var"},
    {4908, "Add IEC Device"},
    {4909, "Remove IEC Device"},
    {4910, "Confirm and save the KNX Set Access List"},
    {4911, "Exit without save the KNX Set Access List"},
    {4912, "Add the Selected DA from Tree"},
    {4913, "Remove the Selected DA from Table"},
    {4916, "Add a ICD file to the List"},
    {4917, "Remove the Selected ICD file to the List"},
    {4918, "N"},
    {4919, "Index"},
    {4920, "bType"},
    {4921, "fc"},
    {4922, "Reference"},
    {4923, "IP Address"},
    {4924, "Port"},
    {4925, "On Change"},
    {4926, "On CMD"},
    {4927, "On Timer"},
    {4928, "Time (ms)"},
    {4929, "Position"},
    {4930, "Start Bit"},
    {4931, "R/W"},
    {4932, "Convertion"},
    {4933, "Molt Fact"},
    {4934, "Mnemonic"},
    {4935, "N"},
    {4936, "Index"},
    {4937, "bType of DA"},
    {4938, "fc of DA"},
    {4939, "Reference of DA"},
    {4940, "Insert the IP Address of IEC61850 Server"},
    {4941, "Insert the Communication Port of IEC61850 Server"},
    {4942, "Enable or Disable the Possibility to Send the IEC61850 Request when Data Change"},
    {4943, "Enable or Disable the Possibility to Send the IEC61850 Request On Command"},
    {4944, "Enable or Disable the Possibility to Send the IEC61850 Request On Timer"},
    {4945,
     "Insert the Time in milliseconds between the sending of IEC61850 Requests, only if checked the OnTimer "
     "Option"},
    {4946, "Insert the Index of Internal Data Array"},
    {4947, "Select the index of bit to start in the Internal Data Array"},
    {4948, "Select if IEC61850 Request is in Read or Write"},
    {4949, "Select the Convertion of Data"},
    {4950, "Insert the Multiplication Factor for Data"},
    {4951, "Description of the IEC61850 Request"},
    {4952, "Error row "},
    {4953, "!! IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
    {4954, "!! Port must be between 0 and 65535"},
    {4955, "!! Time must be between 1 and 100000000 ms"},
    {4956, "!! Position must be between 0 and "},
    {4957, "!! Mult. Factor must be a valid Float"},
    {4958, "Start Byte"},
    {4959, "Num Byte"},
    {4960, "Insert the Start Byte, only for VisString255 (0-254) or Octet64 (0-63)"},
    {4961, "Insert the Number of Bytes, only for VisString255 (1-255) or Octet64 (1-64)"},
    {4962, "!! Start Byte must be between 0 and 254"},
    {4963, "!! Num Byte must be between 1 and 255"},
    {4964, "!! Start Byte plus Num Byte must be minor of 255"},
    {4965, "!! Start Byte must be between 0 and 63"},
    {4966, "!! Num Byte must be between 1 and 64"},
    {4967, "!! Start Byte plus Num Byte must be minor of 64"},
    {4968, "Error!! These SCL files of the catalog are missing or cannot be read: "},
};

constexpr int ErrorPrefix = 4952;
constexpr int UnreadableCatalogFiles = 4968;

// The byte range a basic type fixes: start byte 0 and this many bytes; 0 for a type whose range
// the user types.
int fixedByteCount(const QString& bType) {
  // The whole name is compared, in any case: "Int16u" gives 2, while "VisString255" and an empty
  // cell give 0.
  const QString type = bType.toUpper();
  for (const char* t : {"FLOAT32", "INT32U", "INT32", "QUALITY"})
    if (type == QLatin1StringView(t)) return 4;
  for (const char* t : {"FLOAT64", "INT64"})
    if (type == QLatin1StringView(t)) return 8;
  for (const char* t : {"INT16U", "INT16"})
    if (type == QLatin1StringView(t)) return 2;
  for (const char* t : {"INT8U", "INT8", "BOOLEAN", "TIMESTAMP", "ENUM"})
    if (type == QLatin1StringView(t)) return 1;
  return 0;
}

// A catalog entry that cannot be shown: it keeps its place, its name and its file.
std::unique_ptr<TIEC_Device> placeholder(const QString& name, const QString& fileName) {
  // It has no logical devices, so the tree shows it as a single row. Without it the devices behind
  // it would move up, and the Index cells that name them would point to the wrong ones.
  auto device = std::make_unique<TIEC_Device>();
  device->Name = name;
  device->FileName = fileName;
  return device;
}

// The record at `row` of a list; none beyond it.
template <class T>
IecTreeRecord recordAt(const std::vector<std::unique_ptr<T>>& list, int row) {
  // The list keeps ownership; the record holds a bare pointer that is good only as long as the
  // device lives.
  if (row < 0 || row >= int(list.size())) return {};
  return list[std::size_t(row)].get();
}
// The record at `row` of two lists shown one after the other.
template <class First, class Second>
IecTreeRecord recordAt(const std::vector<std::unique_ptr<First>>& first,
                       const std::vector<std::unique_ptr<Second>>& second, int row) {
  // With three records in the first list and two in the second, rows 0 to 2 come from the first,
  // rows 3 and 4 are the second's 0 and 1, and row 5 gives none.
  return row < int(first.size()) ? recordAt(first, row) : recordAt(second, row - int(first.size()));
}

// A logical node shows its data objects, then its datasets; a data object its sub-data objects,
// then its attributes.
int recordsBelow(const IecTreeRecord& parent) {
  // One overload for each kind of record: std::visit does not compile when a kind has none. The
  // sums must agree with what recordBelow can deliver, or the tree would ask for rows that are not
  // there.
  struct {
    int operator()(std::nullptr_t) const { return 0; }
    int operator()(const TIEC_Device* d) const { return int(d->List_LDevice.size()); }
    int operator()(const TIEC_LDevice* ld) const { return int(ld->List_LN.size()); }
    int operator()(const TIEC_LN* ln) const { return int(ln->List_DO.size() + ln->List_DataSet.size()); }
    int operator()(const TIEC_DO* dobj) const { return int(dobj->List_DO.size() + dobj->List_DA.size()); }
    int operator()(const TIEC_DA* da) const { return int(da->List_DA.size()); }
    int operator()(const TIEC_DataSet*) const { return 0; }
  } count;
  return std::visit(count, parent);
}

IecTreeRecord recordBelow(const IecTreeRecord& parent, int row) {
  // The variant holds pointers, so get_if returns a pointer to the pointer, and null for another
  // kind of record. The order of the two lists must be the one that recordsBelow counts.
  if (TIEC_Device* const* d = std::get_if<TIEC_Device*>(&parent)) return recordAt((*d)->List_LDevice, row);
  if (TIEC_LDevice* const* ld = std::get_if<TIEC_LDevice*>(&parent)) return recordAt((*ld)->List_LN, row);
  if (TIEC_LN* const* ln = std::get_if<TIEC_LN*>(&parent))
    return recordAt((*ln)->List_DO, (*ln)->List_DataSet, row);
  if (TIEC_DO* const* dobj = std::get_if<TIEC_DO*>(&parent))
    return recordAt((*dobj)->List_DO, (*dobj)->List_DA, row);
  if (TIEC_DA* const* da = std::get_if<TIEC_DA*>(&parent)) return recordAt((*da)->List_DA, row);
  return {};
}

QString recordText(const IecTreeRecord& shown) {
  struct {
    QString operator()(std::nullptr_t) const { return {}; }
    QString operator()(const TIEC_Device* d) const { return d->Name; }
    QString operator()(const TIEC_LDevice* ld) const { return ld->Name; }
    // A logical node has no single name here; it is put together from prefix, class and instance.
    QString operator()(const TIEC_LN* ln) const { return ln->Prefix + ln->lnClass + ln->Inst; }
    QString operator()(const TIEC_DO* dobj) const { return dobj->Name; }
    QString operator()(const TIEC_DA* da) const { return da->Name; }
    QString operator()(const TIEC_DataSet* ds) const { return ds->Name; }
  } text;
  return std::visit(text, shown);
}

int imageOf(const IecTreeRecord& shown) {
  // The empty record is alternative 0 and gives -1, a device is alternative 1 and gives 0, which
  // is DeviceImage. The variant's alternatives, the Image values and the icons must therefore stay
  // in the same order.
  return int(shown.index()) - 1;
}

QIcon imageIcon(const IecTreeRecord& shown) {
  // Built at the first call and not at program start, because the style belongs to the application
  // object, which must exist by then.
  static const QIcon icons[] = {
      qApp->style()->standardIcon(QStyle::SP_ComputerIcon),
      qApp->style()->standardIcon(QStyle::SP_DriveNetIcon),
      qApp->style()->standardIcon(QStyle::SP_DirIcon),
      qApp->style()->standardIcon(QStyle::SP_FileDialogDetailedView),
      qApp->style()->standardIcon(QStyle::SP_FileIcon),
      qApp->style()->standardIcon(QStyle::SP_FileDialogListView),
  };
  const int image = imageOf(shown);
  return image >= 0 ? icons[image] : QIcon();
}

// Data objects blue, datasets green, everything else black (TV_IEC_DeviceCustomDrawItem).
QColor imageColor(const IecTreeRecord& shown) {
  switch (imageOf(shown)) {
    case -1:
      return {};
    case DOImage:
      return Qt::blue;
    case DataSetImage:
      return QColor(0, 128, 0);
    default:
      return Qt::black;
  }
}

// The leaf attribute the selected row shows; none for any other row.
TIEC_DA* Search_Node_Selected(const IecTreeRecord& selected) {
  // An attribute that has attributes of its own is only a branch of the tree and cannot be picked.
  TIEC_DA* const* da = std::get_if<TIEC_DA*>(&selected);
  return da && (*da)->List_DA.empty() ? *da : nullptr;
}

// The dataset the selected row shows; none for any other row.
TIEC_DataSet* Search_Node_Selected_DataSet(const IecTreeRecord& selected) {
  TIEC_DataSet* const* ds = std::get_if<TIEC_DataSet*>(&selected);
  return ds ? *ds : nullptr;
}

QString attributeText(const XmlNode& element, const char* name) {
  // A missing attribute reads as an empty text, so a file that lacks one still loads with an empty
  // cell.
  return element.attributeOr(QString::fromLatin1(name), {});
}

// The rows of the group under `parent`, by the group's rule.
std::vector<const XmlNode*> childrenOf(const XmlNode* parent, const PageGroup& group) {
  // A missing parent or group element gives an empty list, so the callers need no test of their
  // own. The pointers lead into the document that was read and must not outlive it.
  const XmlNode* element = parent ? parent->child(QString::fromLatin1(group.element)) : nullptr;
  std::vector<const XmlNode*> children = element ? element->elements() : std::vector<const XmlNode*>{};
  if (group.onlyRowElements)
    std::erase_if(children,
                  [&group](const XmlNode* child) { return child->name != QLatin1String(group.row); });
  return children;
}
}  // namespace

// --- the form ---------------------------------------------------------------------------------

namespace {
using enum TextTarget;
using Page = TFIEC_61850_Access;
// The page's layouts place the title and the buttons (frameBuilt); the places here are where
// they come to lie.
const FormFrame kFrame{"FIEC_61850_Access",
                       {1200, 550},
                       {32, {9, 9, 59, 14}, {74, 9, 1095, 14}, {false}, {false}},
                       {40,
                        {{"Btn_OK", {9, 9, 110, 22}, clicked<&Page::Btn_OKClick>},
                         {"Btn_Cancel", {125, 9, 110, 22}, clicked<&Page::Btn_CancelClick>},
                         {"Btn_AddVar", {241, 9, 110, 22}, clicked<&Page::Btn_AddVarClick>},
                         {"Btn_RemoveVar", {357, 9, 110, 22}, clicked<&Page::Btn_RemoveVarClick>}},
                        false},
                       {{nullptr, Title, 4900},
                        {"L_SW_Desc", Caption, 4901},
                        {"Btn_OK", Caption, 4902},
                        {"Btn_OK", Hint, 4910},
                        {"Btn_Cancel", Caption, 4903},
                        {"Btn_Cancel", Hint, 4911},
                        {"Btn_AddVar", Caption, 4904},
                        {"Btn_AddVar", Hint, 4912},
                        {"Btn_RemoveVar", Caption, 4905},
                        {"Btn_RemoveVar", Hint, 4913},
                        {"Btn_Add_IEC_Device", Caption, 4908},
                        {"Btn_Add_IEC_Device", Hint, 4916},
                        {"Btn_Remove_IEC_Device", Caption, 4909},
                        {"Btn_Remove_IEC_Device", Hint, 4917}}};
}  // namespace

// The three grid members get only their column tables here; their widgets are handed over in
// buildContent.
TFIEC_61850_Access::TFIEC_61850_Access(QWidget* parent)
    : FramedForm(kFrame, parent, platform::FormKind::Page),
      ACG_DA(Variables),
      ACG_DataSet(DataSets),
      ACG_DS_Vars(Members) {}

TFIEC_61850_Access::~TFIEC_61850_Access() = default;

DefaultTextBlock TFIEC_61850_Access::defaultTexts() {
  return kTexts;
}

// Widgets are made first, then named, and the signals are connected last, so that setting up the
// grids does not run the page's own handlers. It has to run before frameBuilt, which places the
// columns made here.
void TFIEC_61850_Access::buildContent() {
  auto named = [](QWidget* widget, const char* name) {
    widget->setObjectName(QLatin1StringView(name));
    return widget;
  };
  auto* devices = new QWidget;
  Btn_Add_IEC_Device = new QPushButton(devices);
  LB_IEC_Devices = new QListWidget(devices);
  Btn_Remove_IEC_Device = new QPushButton(devices);
  auto* deviceColumn = new QVBoxLayout(devices);
  deviceColumn->setContentsMargins(0, 0, 0, 0);
  deviceColumn->addWidget(Btn_Add_IEC_Device);
  deviceColumn->addWidget(LB_IEC_Devices, 1);
  deviceColumn->addWidget(Btn_Remove_IEC_Device);

  TV_IEC_Device = new QTreeView;
  // Needs the tree view, which the line before has just made.
  buildTree();
  TV_IEC_Device->setHeaderHidden(true);
  TV_IEC_Device->setEditTriggers(QAbstractItemView::NoEditTriggers);

  PC_DA_DataSet = new QTabWidget;
  TS_DA = named(new QWidget, "TS_DA");
  ACG_DA.take(new ColumnGrid(TS_DA));
  auto* daFill = new QVBoxLayout(TS_DA);
  daFill->setContentsMargins(0, 0, 0, 0);
  daFill->addWidget(ACG_DA);
  TS_DataSet = named(new QWidget, "TS_DataSet");
  auto* dataSetSplit = new QSplitter(Qt::Vertical, TS_DataSet);
  // Named once in the splitter, as its handles take the names their widgets have then.
  auto* dataSetGrid = new ColumnGrid;
  auto* membersGrid = new ColumnGrid;
  // The splitter becomes the parent of both grids, which is why they are made without one.
  dataSetSplit->addWidget(dataSetGrid);
  dataSetSplit->addWidget(membersGrid);
  ACG_DataSet.take(dataSetGrid);
  ACG_DS_Vars.take(membersGrid);
  auto* dataSetFill = new QVBoxLayout(TS_DataSet);
  dataSetFill->setContentsMargins(0, 0, 0, 0);
  dataSetFill->addWidget(dataSetSplit);
  PC_DA_DataSet->addTab(TS_DA, QStringLiteral("Variables"));
  PC_DA_DataSet->addTab(TS_DataSet, QStringLiteral("DataSet"));

  // Placed between the title and the buttons by the page's layout (frameBuilt).
  columns_ = new QSplitter(Qt::Horizontal);
  columns_->addWidget(devices);
  columns_->addWidget(TV_IEC_Device);
  columns_->addWidget(PC_DA_DataSet);
  // The three widths add up to 1200, the width of the page in its frame description.
  columns_->setSizes({200, 300, 700});

  named(Btn_Add_IEC_Device, "Btn_Add_IEC_Device");
  named(Btn_Remove_IEC_Device, "Btn_Remove_IEC_Device");
  named(LB_IEC_Devices, "LB_IEC_Devices");
  named(TV_IEC_Device, "TV_IEC_Device");
  named(PC_DA_DataSet, "PC_DA_DataSet");
  // Leaves each grid with its header and one empty row, the state that stands for an empty list.
  for (TableGrid* grid : {&ACG_DA, &ACG_DataSet, &ACG_DS_Vars}) grid->resetToOneRow();

  connect(Btn_Add_IEC_Device, &QPushButton::clicked, this, [this] { Btn_Add_IEC_DeviceClick(); });
  connect(Btn_Remove_IEC_Device, &QPushButton::clicked, this, [this] { Btn_Remove_IEC_DeviceClick(); });
  // Choosing with the keys shows the device as a click does.
  connect(LB_IEC_Devices, &QListWidget::itemSelectionChanged, this, [this] { LB_IEC_DevicesClick(); });
  connect(TV_IEC_Device, &QTreeView::clicked, this, [this] { TV_IEC_DeviceClick(); });
  // Each handler captures its own grid pointer by value, as the loop variable is gone when the
  // handler runs.
  for (ColumnGrid* grid : {ACG_DA.grid(), ACG_DataSet.grid(), ACG_DS_Vars.grid()}) {
    grid->onClickCell = [this, grid](int column, int row) { ClickCell(grid, column, row); };
    grid->onDblClickCell = [grid](int column, int row) { Grid_Auto_Size_Column(*grid, row, column); };
    grid->onKeyPress = [grid](QChar& key) { Grid_Enter_Jump(*grid, key); };
  }
  // Moving in the dataset grid with the keys shows that row's members too, so an edit always
  // lands in the dataset shown.
  connect(ACG_DataSet->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this] { Show_DataSet_DAs(); });
  // Takes over changes of member cells however they were made. The changed area is a rectangle
  // with both corners included, so one signal can carry several cells.
  connect(ACG_DS_Vars->model(), &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& from, const QModelIndex& to) {
            // Show_DataSet_DAs fills the cells from the mappings; writing those values back would
            // be pointless and could reach the dataset shown before, as DataSet_Row_Select is set
            // only at its end.
            if (showingMembers_) return;
            for (int r = from.row(); r <= to.row(); ++r)
              for (int c = from.column(); c <= to.column(); ++c) ACG_DS_VarsEditCellDone(c, r);
          });
}

// The shown device at the top, its objects below it.
void TFIEC_61850_Access::buildTree() {
  // The empty record stands for the invisible root, which has one row when a device is shown and
  // none otherwise. The functions answer from the live records and copy nothing, so a shown device
  // must stay alive until the tree is reset.
  const auto count = [this](const IecTreeRecord& parent) {
    if (std::holds_alternative<std::nullptr_t>(parent)) return shownDevice_ ? 1 : 0;
    return recordsBelow(parent);
  };
  // Must give a record for each row that count reports, so the root is treated in the same way
  // here.
  const auto at = [this](const IecTreeRecord& parent, int row) -> IecTreeRecord {
    if (std::holds_alternative<std::nullptr_t>(parent)) return row == 0 ? shownDevice_ : IecTreeRecord();
    return recordBelow(parent, row);
  };
  tree_ = new platform::RecordTree<IecTreeRecord>(
      TV_IEC_Device, {count, at},
      {{.header = {}, .text = recordText, .icon = imageIcon, .color = imageColor}});
  TV_IEC_Device->setModel(tree_);
}

// The title, the content and the buttons in a column that follows the page's size.
void TFIEC_61850_Access::frameBuilt() {
  // The frame makes these two buttons from its table; they are found again by the names used
  // there.
  Btn_AddVar = frameButton("Btn_AddVar");
  Btn_RemoveVar = frameButton("Btn_RemoveVar");
  auto* titleRow = new QHBoxLayout(P_Title);
  titleRow->addWidget(L_SW_Code);
  titleRow->addWidget(L_SW_Desc, 1);
  auto* buttonRow = new QHBoxLayout(P_Button);
  for (QPushButton* b : {Btn_OK, Btn_Cancel, Btn_AddVar, Btn_RemoveVar}) {
    // As wide as the buttons of the other pages: a caption sized to its text alone touches the frame.
    b->setMinimumWidth(110);
    buttonRow->addWidget(b);
  }
  // Takes up the spare width, so the buttons stay together on the left.
  buttonRow->addStretch();

  auto* page = new QVBoxLayout(this);
  page->addWidget(P_Title);
  // The factor 1 gives the spare height to the three columns, while title and buttons keep theirs.
  page->addWidget(columns_, 1);
  page->addWidget(P_Button);
}

void TFIEC_61850_Access::textsApplied() {
  for (const TableGrid* grid : {&ACG_DA, &ACG_DataSet, &ACG_DS_Vars}) grid->applyTexts();
}

// --- showing ----------------------------------------------------------------------------------

void TFIEC_61850_Access::FormShow() {
  // Starts from nothing each time the page is shown. Selections, tree and datasets point into the
  // devices, so they are dropped before List_IEC_Dev is emptied.
  platform::Form::FormShow();
  DataSet_Row_Select = 0;
  Selected_IEC_DA = nullptr;
  Selected_IEC_DS = nullptr;
  clearTree();
  LB_IEC_Devices->clear();
  List_DataSet.clear();
  List_IEC_Dev.clear();
  for (TableGrid* grid : {&ACG_DA, &ACG_DataSet, &ACG_DS_Vars}) grid->resetToOneRow();
  loadPageFile();
  // Runs after loading because the read-only marks are not in the file, and because a type with a
  // known byte count overrides the numbers stored for it.
  Set_Start_Num_Byte();
  Show_IEC_Devices();
}

// The devices come first, as the datasets are looked up in them by their position. Variables need
// no device to load and keep their texts even when the SCL file cannot be read.
void TFIEC_61850_Access::loadPageFile() {
  const platform::Result<PageDocument> read = readPageFile(File_IEC_61850_Client);
  if (!read) {
    platform::showError(*read.error());
    closeWith(platform::ModalResult::Cancel);  // a save would replace what was not read
    return;
  }
  const XmlNode* root = read->root();
  // A document without a root element leaves the page empty and is no error.
  if (!root) return;

  QStringList unreadable;
  for (const XmlNode* file : childrenOf(root, List_ICD_Files)) {
    const QString name = attributeText(*file, Name);
    const QString fileName = attributeText(*file, FileName);
    // Only a plain name is opened: nothing is read outside the catalog folder.
    const QString path = platform::joinPath(platform::joinPath(Project_Dir, CatalogFolder), fileName);
    // Stays without a device when the name is not plain or the file is not there, and so leads to
    // the placeholder below.
    SclDecodeResult decoded;
    if (platform::isPlainFileName(fileName) && QFileInfo(path).isFile()) decoded = Decode_Device(path);
    if (decoded.device) {
      List_IEC_Dev.push_back(std::move(decoded.device));
    } else {
      // Keeps the numbering: when the second of three files fails, the third device is still
      // number 2. The names are gathered for one message at the end instead of one message per
      // file.
      List_IEC_Dev.push_back(placeholder(name, fileName));
      unreadable << fileName;
    }
  }

  const auto variables = childrenOf(root, List_DA_Selected);
  if (!variables.empty()) {
    // Lives until the end of the block and so covers the whole filling of the grid.
    ColumnGrid::BulkUpdate bulk(*ACG_DA);
    ACG_DA.setDataRows(int(variables.size()));
    // Row 0 is the header, so row r shows element r - 1.
    for (int r = 1; r <= int(variables.size()); ++r) {
      ACG_DA->setCell(0, r, QString::number(r));
      // Column 0 holds the row number and has no attribute, so the attributes start at column 1.
      for (int c = 1; c < int(Variables.columns.size()); ++c)
        ACG_DA->setCell(c, r, attributeText(*variables[r - 1], Variables.columns[c].attribute));
    }
  }

  const auto dataSets = childrenOf(root, List_DataSet_Selected);
  if (!dataSets.empty()) {
    ColumnGrid::BulkUpdate bulk(*ACG_DataSet);
    ACG_DataSet.setDataRows(int(dataSets.size()));
    for (int r = 1; r <= int(dataSets.size()); ++r) {
      const XmlNode& item = *dataSets[r - 1];
      ACG_DataSet->setCell(0, r, QString::number(r));
      for (int c = 1; c < int(DataSets.columns.size()); ++c)
        ACG_DataSet->setCell(c, r, attributeText(item, DataSets.columns[c].attribute));
      // An entry is made for each row even if its dataset is not found, because row r of the grid
      // belongs to entry r - 1. An Index that is not a number becomes -1, which Get_DataSet
      // answers with none.
      auto entry = std::make_unique<TDataSet>();
      entry->Select_DataSet =
          Get_DataSet(platform::toIntOr(attributeText(item, Index), -1), attributeText(item, Reference));
      // Mappings are matched by position and kept only while the member is still the same.
      const std::vector<const XmlNode*> mappings = childrenOf(&item, DataSet_List_DAs);
      for (std::size_t j = 0; j < mappings.size() && entry->Select_DataSet; ++j) {
        const auto& members = entry->Select_DataSet->List_DA;
        // The dataset may have become shorter since the file was saved; stored mappings beyond its
        // end are left out.
        if (j >= members.size()) break;
        const XmlNode& stored = *mappings[j];
        // A skipped mapping leaves no gap, so List_DAs can be shorter than the dataset. That does
        // no harm later, as each mapping carries the pointer to its own member.
        if (members[j]->bType != attributeText(stored, bType) ||
            members[j]->Reference != attributeText(stored, Reference))
          continue;
        TDataSet_DA& mapping = entry->List_DAs.emplace_back();
        mapping.Select_DA = members[j];
        // The table pairs each attribute with the field it fills, and the same table is used for
        // showing, editing and saving.
        for (const auto& [name, field] : MemberFields) mapping.*field = attributeText(stored, name);
      }
      List_DataSet.push_back(std::move(entry));
    }
  }

  if (!unreadable.isEmpty())
    platform::showError(Text(UnreadableCatalogFiles) + unreadable.join(QStringLiteral(", ")));
}

// --- the catalog ------------------------------------------------------------------------------

int TFIEC_61850_Access::selectedDevice() const {
  // The list shows the devices in the order of List_IEC_Dev, so its row is the device number.
  // Gives -1 when nothing is chosen, and also when the row has no device behind it.
  const QList<QListWidgetItem*> selected = LB_IEC_Devices->selectedItems();
  const int k = selected.isEmpty() ? -1 : LB_IEC_Devices->row(selected.front());
  return k < int(List_IEC_Dev.size()) ? k : -1;
}

// Leaves no device chosen. The tree may still show the earlier one, but a click there picks
// nothing until a device is chosen again.
void TFIEC_61850_Access::Show_IEC_Devices() {
  LB_IEC_Devices->clear();
  for (const auto& device : List_IEC_Dev) LB_IEC_Devices->addItem(device->Name);
  LB_IEC_Devices->clearSelection();
}

// The chosen file is copied into the catalog first and the copy is decoded, because the page file
// stores the bare file name and later loads from the catalog. The checks come before the copy, so
// a refused choice leaves the catalog's files as they are.
void TFIEC_61850_Access::Btn_Add_IEC_DeviceClick() {
  const std::optional<QString> chosen = platform::openFileDialog(Project_Dir, OpenFilter);
  if (!chosen) return;
  const QString catalog = platform::joinPath(Project_Dir, CatalogFolder);
  const QString target = platform::joinPath(catalog, QFileInfo(*chosen).fileName());
  if (!QFileInfo(*chosen).isFile())
    return platform::showError(platform::cannotReadText(*chosen, "Not a regular file"));
  // mkpath also succeeds when the folder is already there.
  if (!QDir().mkpath(catalog))
    return platform::showError(
        platform::cannotWriteText(catalog, QStringLiteral("The folder cannot be made")));

  // The catalog's own copy chosen again is decoded as it is, never copied onto itself.
  bool copy = QFileInfo(*chosen).canonicalFilePath() != QFileInfo(target).canonicalFilePath();
  // The canonical path of a file that does not exist is empty, so a new target differs from the
  // chosen file and is copied without a question. The question comes only when another file of the
  // same name is present.
  if (copy && QFileInfo::exists(target)) {
    switch (platform::messageBox(platform::MsgKind::Confirmation, OverwriteQuestion,
                                 platform::MsgButtons::YesNoCancel)) {
      case platform::MsgAnswer::Yes:
        break;
      case platform::MsgAnswer::No:
        // The device is then decoded from the file already in the catalog, not from the chosen
        // one.
        copy = false;
        break;
      // Cancel, or any other answer, adds no device at all.
      default:
        return;
    }
  }
  if (copy)
    // No larger than the decoder reads, or the catalog would keep a file it cannot open.
    if (const platform::Error error = platform::copyWholeFile(*chosen, target, kMaxSclFileBytes))
      return platform::showError(*error);

  SclDecodeResult decoded = Decode_Device(target);
  // A file that cannot be decoded gets no entry in the list; only files named in the page file get
  // a placeholder.
  if (!decoded.device) return platform::showError(platform::cannotReadText(target, decoded.error));
  // Added at the end, so the device numbers already in the grids stay valid.
  List_IEC_Dev.push_back(std::move(decoded.device));
  Show_IEC_Devices();
}

// Device numbers of the rows of both grids; a row that names no number names none.
bool TFIEC_61850_Access::deviceInUse(int device) const {
  for (const TableGrid* grid : {&ACG_DA, &ACG_DataSet})
    for (int r = 1; r < (*grid)->rowCount(); ++r)
      if (platform::toIntOr(grid->cell(Index, r), -1) == device) return true;
  return false;
}

void TFIEC_61850_Access::renumberRows(TableGrid& grid, int removedDevice) {
  // After device 1 is removed, rows that named 2 and 3 name 1 and 2, and rows of device 0 stay.
  // Rows without a number read as -1 and are left alone.
  for (int r = 1; r < grid->rowCount(); ++r) {
    const int device = platform::toIntOr(grid.cell(Index, r), -1);
    if (device > removedDevice) grid.setCell(Index, r, QString::number(device - 1));
  }
}

// The device may go only when no row of either grid names it, which also means that no dataset
// entry found through its row points into it. List item, device and row numbers are then removed
// or moved in one go, to keep the positions equal.
void TFIEC_61850_Access::Btn_Remove_IEC_DeviceClick() {
  const int k = selectedDevice();
  if (k < 0 || deviceInUse(k)) return;  // refused without a word, as rows rely on it
  // The tree still points to this device, so it is kept alive here until clearTree lets go of it.
  if (shownDevice_ == List_IEC_Dev[k].get()) removedShown_ = std::move(List_IEC_Dev[k]);
  Selected_IEC_DA = nullptr;  // they may lie in the device that goes
  Selected_IEC_DS = nullptr;
  // takeItem hands the item to the caller, who has to delete it.
  delete LB_IEC_Devices->takeItem(k);
  List_IEC_Dev.erase(List_IEC_Dev.begin() + k);
  renumberRows(ACG_DA, k);
  renumberRows(ACG_DataSet, k);
  LB_IEC_Devices->clearSelection();
}

// --- the tree ---------------------------------------------------------------------------------

int TFIEC_61850_Access::imageIndex(const QModelIndex& node) const {
  return imageOf(tree_->record(node));
}

QModelIndex TFIEC_61850_Access::TreeNode(const IecTreeRecord& object) const {
  return tree_->indexOf(object);
}

void TFIEC_61850_Access::clearTree() {
  // Both steps run inside the reset: the tree first loses its device, and only then is a removed
  // device that it may have shown destroyed.
  tree_->reset([this] {
    shownDevice_ = nullptr;
    removedShown_.reset();
  });
  NODE_ORIG = QPersistentModelIndex();
}

// The tree is emptied before it is filled again, which also frees a removed device that was still
// shown. The earlier picks are dropped, as they belong to another device than the number that
// would go into a new row.
void TFIEC_61850_Access::LB_IEC_DevicesClick() {
  const int k = selectedDevice();
  if (k < 0) return;
  clearTree();
  Show_Tree_IEC_Device(k);
  Selected_IEC_DA = nullptr;
  Selected_IEC_DS = nullptr;
}

// The device, its logical devices and their logical nodes open.
void TFIEC_61850_Access::Show_Tree_IEC_Device(int device) {
  // The reference is good as long as List_IEC_Dev owns the device: moving the owning pointers
  // within the vector does not move the device itself.
  TIEC_Device& shown = *List_IEC_Dev.at(device);
  tree_->reset([&] { shownDevice_ = &shown; });
  NODE_ORIG = tree_->index(0, 0);
  for (int ld = 0; ld < tree_->rowCount(NODE_ORIG); ++ld) {
    const QModelIndex logicalDevice = tree_->index(ld, 0, NODE_ORIG);
    for (int ln = 0; ln < tree_->rowCount(logicalDevice); ++ln)
      TV_IEC_Device->expand(tree_->index(ln, 0, logicalDevice));
    TV_IEC_Device->expand(logicalDevice);
  }
  TV_IEC_Device->expand(NODE_ORIG);
}

// Only the rows of the device chosen in the list pick, and of them a leaf attribute or a dataset.
void TFIEC_61850_Access::TV_IEC_DeviceClick() {
  // Cleared first, so a click on a row that cannot be picked also drops the earlier pick.
  Selected_IEC_DA = nullptr;
  Selected_IEC_DS = nullptr;
  const int k = selectedDevice();
  if (k < 0 || shownDevice_ != List_IEC_Dev[k].get()) return;
  const IecTreeRecord selected = tree_->record(TV_IEC_Device->currentIndex());
  Selected_IEC_DA = Search_Node_Selected(selected);
  // At most one of the two is set, so the add button has one clear meaning.
  if (!Selected_IEC_DA) Selected_IEC_DS = Search_Node_Selected_DataSet(selected);
}

// --- rows -------------------------------------------------------------------------------------

void TFIEC_61850_Access::Btn_AddVarClick() {
  // The selections stay as they are after adding, so pressing the button again adds the same
  // object once more.
  const int device = selectedDevice();
  if (device < 0) return;  // the selection belongs to the device chosen in the list
  if (Selected_IEC_DA) {
    appendPickedAttribute(device);
  } else if (Selected_IEC_DS) {
    appendPickedDataSet(device);
  }
}

// The device number comes from the list and the attribute from the tree; they fit together because
// a tree click counts only for the device chosen in the list.
void TFIEC_61850_Access::appendPickedAttribute(int device) {
  PC_DA_DataSet->setCurrentWidget(TS_DA);
  const int row = ACG_DA.rowForNewRecord();
  // The row is emptied before it is filled, so cells not set below hold no text of an earlier
  // record.
  ACG_DA.emptyRow(row);
  ACG_DA->setCell(0, row, QString::number(row));
  ACG_DA.setCell(Index, row, QString::number(device));
  ACG_DA.setCell(bType, row, Selected_IEC_DA->bType);
  ACG_DA.setCell(fc, row, Selected_IEC_DA->FC);
  ACG_DA.setCell(Reference, row, Selected_IEC_DA->Reference);
  // The check cells start with a definite N instead of an empty text.
  for (const char* column : {OnChange, OnCMD, OnTimer}) ACG_DA.setCell(column, row, N);
  // The new row's type decides whether its byte cells are filled in and locked.
  Set_Start_Num_Byte();
}

void TFIEC_61850_Access::appendPickedDataSet(int device) {
  PC_DA_DataSet->setCurrentWidget(TS_DataSet);
  const int row = ACG_DataSet.rowForNewRecord();
  ACG_DataSet.emptyRow(row);
  ACG_DataSet->setCell(0, row, QString::number(row));
  ACG_DataSet.setCell(Index, row, QString::number(device));
  ACG_DataSet.setCell(Reference, row, Selected_IEC_DS->Reference);
  ACG_DataSet.setCell(GooseName, row, Selected_IEC_DS->GooseName);
  // Enabled from the start when the dataset has a Goose name, and off when it has none.
  ACG_DataSet.setCell(EnGoose, row, Selected_IEC_DS->GooseName.isEmpty() ? N : Y);
  // Grid row and list entry are added together; a row without its entry would show the members of
  // no dataset or of the wrong one.
  auto entry = std::make_unique<TDataSet>();
  entry->Select_DataSet = Selected_IEC_DS;
  // Each member starts with its five fields, from position to mnemonic, empty. The entry keeps
  // pointers to the device's own attributes.
  for (TIEC_DA* member : Selected_IEC_DS->List_DA) entry->List_DAs.push_back({member, {}, {}, {}, {}, {}});
  List_DataSet.push_back(std::move(entry));
}

void TFIEC_61850_Access::Btn_RemoveVarClick() {
  // The tab in front decides which grid loses its current row.
  if (PC_DA_DataSet->currentWidget() == TS_DataSet) return removeDataSetRow(ACG_DataSet->currentRow());
  const int r = ACG_DA->currentRow();
  if (r < 1) return;
  // Two rows are the header and the only data row. That one is emptied and stays, as a grid always
  // keeps one row to type into.
  if (r == 1 && ACG_DA->rowCount() == 2)
    ACG_DA.emptyRow(1);
  else
    ACG_DA.removeRow(r);
  // An emptied row has no type any more, so its byte cells must be unlocked again.
  Set_Start_Num_Byte();
}

void TFIEC_61850_Access::removeDataSetRow(int row) {
  if (row < 1) return;
  // Entry and row go together. The test is needed because an empty list still shows one row that
  // has no entry.
  if (row - 1 < int(List_DataSet.size())) List_DataSet.erase(List_DataSet.begin() + (row - 1));
  // When the last entry is gone, the one row left is emptied and not removed.
  if (List_DataSet.empty())
    ACG_DataSet.emptyRow(1);
  else
    ACG_DataSet.removeRow(row);
  // The member grid follows the row that is now current, so no edit lands in another dataset.
  Show_DataSet_DAs();
}

void TFIEC_61850_Access::ClickCell(ColumnGrid* grid, int column, int row) {
  if (column == 0 && row >= 1) grid->selectRow(row);
  // Needed besides the signal for a changed row, which does not come when the row clicked is
  // already the current one.
  if (grid == ACG_DataSet) Show_DataSet_DAs();
}

// Fills the member grid from the mappings of the current dataset row and notes which row that was,
// for the edits that follow. It is called after clicks, row changes and removals.
void TFIEC_61850_Access::Show_DataSet_DAs() {
  const int r = ACG_DataSet->currentRow();
  const TDataSet* entry = r >= 1 && r - 1 < int(List_DataSet.size()) ? List_DataSet[r - 1].get() : nullptr;
  // Set around the whole filling, so that the changes made here are not taken for edits.
  showingMembers_ = true;
  if (!entry || entry->List_DAs.empty()) {
    // Also clears what the dataset shown before has left in the grid.
    ACG_DS_Vars.resetToOneRow();
  } else {
    ColumnGrid::BulkUpdate bulk(*ACG_DS_Vars);
    ACG_DS_Vars.setDataRows(int(entry->List_DAs.size()));
    for (int m = 1; m <= int(entry->List_DAs.size()); ++m) {
      const TDataSet_DA& mapping = entry->List_DAs[m - 1];
      ACG_DS_Vars->setCell(0, m, QString::number(m));
      ACG_DS_Vars.setCell(bType, m, mapping.Select_DA->bType);
      ACG_DS_Vars.setCell(Reference, m, mapping.Select_DA->Reference);
      for (const auto& [name, field] : MemberFields) ACG_DS_Vars.setCell(name, m, mapping.*field);
    }
  }
  showingMembers_ = false;
  // Counted from 1 like the grid's rows; 0 means that no dataset is shown, and edits are then
  // ignored.
  DataSet_Row_Select = entry ? r : 0;
}

void TFIEC_61850_Access::ACG_DS_VarsEditCellDone(int column, int row) {
  // Finds the field by the column's name, so the columns can be moved. The number, type and
  // reference columns have no field and change nothing.
  const auto edited = std::find_if(std::begin(MemberFields), std::end(MemberFields),
                                   [&](const auto& f) { return ACG_DS_Vars.column(f.first) == column; });
  if (row < 1 || edited == std::end(MemberFields) || DataSet_Row_Select < 1) return;
  if (DataSet_Row_Select - 1 >= int(List_DataSet.size())) return;
  std::vector<TDataSet_DA>& mappings = List_DataSet[DataSet_Row_Select - 1]->List_DAs;
  // With dataset row 2 shown, an edit in member row 3 goes to List_DataSet[1] and its List_DAs[2].
  // The test keeps out the empty row shown for a dataset without members.
  if (row - 1 < int(mappings.size())) mappings[row - 1].*edited->second = ACG_DS_Vars->cell(column, row);
}

TIEC_DataSet* TFIEC_61850_Access::Get_DataSet(int device, const QString& reference) const {
  // Covers the -1 that a row without a number brings along.
  if (device < 0 || device >= int(List_IEC_Dev.size())) return nullptr;
  for (const auto& ld : List_IEC_Dev[device]->List_LDevice)
    for (const auto& ln : ld->List_LN)
      for (const auto& ds : ln->List_DataSet)
        if (ds->Reference == reference) return ds.get();
  return nullptr;
}

// --- the byte rule, the checks, the file ------------------------------------------------------

void TFIEC_61850_Access::Set_Start_Num_Byte() {
  // Goes through all rows again instead of one, as rows may have been loaded, added, emptied or
  // removed before the call.
  ColumnGrid::BulkUpdate bulk(*ACG_DA);
  for (int r = 1; r < ACG_DA->rowCount(); ++r) {
    const int bytes = fixedByteCount(ACG_DA.cell(bType, r));
    // A FLOAT32 row gets start byte 0 and 4 bytes whatever stood there before; for types without a
    // known count the typed values stay.
    if (bytes > 0) {
      ACG_DA.setCell(StartByte, r, QStringLiteral("0"));
      ACG_DA.setCell(NumByte, r, QString::number(bytes));
    }
    // Set in both directions, so a row that now holds another type or none is unlocked again.
    for (const char* column : {StartByte, NumByte})
      ACG_DA->setCellReadOnly(ACG_DA.column(column), r, bytes > 0);
  }
}

bool TFIEC_61850_Access::Controllo_dati() {
  const QChar separator = Get_Decimal_Separator();
  // Rows without a basic type are passed over, so the single empty row of an empty grid does not
  // stop the saving.
  return checkGridRows(*ACG_DA, Variables, ErrorPrefix, [&](RowCheck& r) {
    const QString type = r.text("bType").toUpper();
    // Checks the two cells alone and then their sum. For VisString255, start 250 with 5 bytes
    // gives 255 and passes, while 6 bytes give 256 and fail although both numbers are within their
    // own ranges.
    const auto byteRange = [&r](int lastStart, int maxBytes, int startText) {
      r.range("StartByte", 0, lastStart, startText);
      r.range("NumByte", 1, maxBytes, startText + 1);
      r.require(r.number("StartByte") + r.number("NumByte") <= maxBytes, startText + 2);
    };
    // Other types have no such check here; those with a known byte count got their values from
    // Set_Start_Num_Byte.
    if (type == u"VISSTRING255") byteRange(254, 255, 4962);
    if (type == u"OCTET64") byteRange(63, 64, 4965);
    // Takes the four parts of the address, which are not used further; only whether the text can
    // be parsed counts.
    QString part[4];
    r.require(Parse_IP_Text(r.text("IPAddress"), part[0], part[1], part[2], part[3]), 4953);
    r.range("Port", 0, 65535, 4954);
    // The time matters only for requests sent on a timer, so it may stay empty otherwise.
    if (r.isY("OnTimer")) r.range("Time", 1, 100000000, 4955);
    r.range("Position", 0, 1399, {4956, QStringLiteral("1399")});
    float factor = 0;
    // "None" in any case stands for no factor and is not parsed as a number.
    if (r.trimmed("MoltFact").toUpper() != u"NONE")
      r.require(Text_To_Float(r.text("MoltFact"), separator, factor), 4957);
  });
}

void TFIEC_61850_Access::Btn_OKClick() {
  // The file is written only after the checks have passed, and the page closes only after the file
  // was written, so a failure leaves the entries on the screen.
  if (!Controllo_dati() || !writePageFile()) return;
  closeWith(platform::ModalResult::Ok);
}

void TFIEC_61850_Access::Btn_CancelClick() {
  // Grid changes are dropped, but SCL files copied to the catalog in the meantime stay there.
  closeWith(platform::ModalResult::Cancel);
}

// Writes devices, variables and datasets in the groups that loadPageFile reads, using the same
// group and column tables, so a column added to a table is both saved and loaded.
bool TFIEC_61850_Access::writePageFile() {
  platform::XmlFileWriter file(File_IEC_61850_Client);
  QXmlStreamWriter& xml = file.xml();
  xml.writeStartElement(QString::fromLatin1(File.root));
  xml.setAutoFormatting(true);
  xml.setAutoFormattingIndent(2);

  xml.writeStartElement(QLatin1StringView(List_ICD_Files.element));
  // The order matters: the place of a device in this list is the number that the Index attributes
  // below refer to. Placeholders are written too, so an unreadable file keeps its entry.
  for (const auto& device : List_IEC_Dev) {
    xml.writeStartElement(QLatin1StringView(List_ICD_Files.row));
    xml.writeAttribute(QLatin1StringView(Name), device->Name);
    xml.writeAttribute(QLatin1StringView(FileName), device->FileName);
    xml.writeEndElement();
  }
  xml.writeEndElement();

  xml.writeStartElement(QLatin1StringView(List_DA_Selected.element));
  // The grid keeps one empty row even without records; that row must not be saved as a variable.
  if (!ACG_DA.listsNothing())
    for (int r = 1; r < ACG_DA->rowCount(); ++r) {
      xml.writeStartElement(QLatin1StringView(List_DA_Selected.row));
      for (int c = 1; c < int(Variables.columns.size()); ++c)
        xml.writeAttribute(QLatin1StringView(Variables.columns[c].attribute), ACG_DA->cell(c, r));
      xml.writeEndElement();
    }
  xml.writeEndElement();

  xml.writeStartElement(QLatin1StringView(List_DataSet_Selected.element));
  if (!ACG_DataSet.listsNothing())
    for (int r = 1; r < ACG_DataSet->rowCount(); ++r) {
      xml.writeStartElement(QLatin1StringView(List_DataSet_Selected.row));
      for (int c = 1; c < int(DataSets.columns.size()); ++c)
        xml.writeAttribute(QLatin1StringView(DataSets.columns[c].attribute), ACG_DataSet->cell(c, r));
      // Written for each dataset row, even when it has no mappings.
      xml.writeStartElement(QLatin1StringView(DataSet_List_DAs.element));
      if (r - 1 < int(List_DataSet.size()))
        for (const TDataSet_DA& mapping : List_DataSet[r - 1]->List_DAs) {
          xml.writeStartElement(QLatin1StringView(DataSet_List_DAs.row));
          // Type and reference are saved only to recognise the member at the next loading, where a
          // mapping that no longer fits is left out.
          xml.writeAttribute(QLatin1StringView(bType), mapping.Select_DA->bType);
          xml.writeAttribute(QLatin1StringView(Reference), mapping.Select_DA->Reference);
          for (const auto& [name, field] : MemberFields)
            xml.writeAttribute(QLatin1StringView(name), mapping.*field);
          xml.writeEndElement();
        }
      xml.writeEndElement();
      xml.writeEndElement();
    }
  xml.writeEndElement();

  xml.writeEndElement();
  xml.writeComment(QString::fromLatin1(File.comment));
  // The result of the commit decides whether the page may close; on failure the message is shown
  // and false keeps the page open.
  if (file.commit()) return true;
  platform::showError(*file.failure());
  return false;
}
