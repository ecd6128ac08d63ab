/*
 * Shows an M-Bus network as a tree beside two tabs of fields and lets the user edit, copy, import
 * and save it. FormShow reads the network's file into Nodi_List, and the tree draws its rows from
 * pointers into that list, so rows are added and removed through tree_. TWClick turns the current
 * row into Selection, NODE_ID and SELECT_NODE, which the editing methods rely on. Typed fields
 * pass the checks, then nodeFromPage or variableFromPage builds a new value over the old one. The
 * file changes when LbButton2Click saves the list or when a network is imported.
 */
#include "UMeter_Bus.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QMenu>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QTreeView>

#include "FileDialogs.h"
#include "MBusFrame.h"
#include "Messages.h"
#include "OldText.h"
#include "RecordTree.h"
#include "UComon.h"
#include "UNewIDNode.h"

using platform::ComboBox;
using platform::Edit;
using platform::place;
namespace Lists = MBus_Lists;

namespace {
constexpr int Client_Width = 834;
constexpr int Client_Height = 700;
using MBusFrame::Title_Height;
constexpr int Button_Panel_Height = 50;
using MBusFrame::Margin;
constexpr int Tree_Width = 290;
constexpr int Page_Top = Title_Height + Margin;
// The tree and the tabs share the height left between title and buttons, with one margin above and
// one below: 700 less the title height, 50 and two margins.
constexpr int Page_Height = Client_Height - Title_Height - Button_Panel_Height - 2 * Margin;

// The grid of the node and variable pages: lines 24 apart, labels and check boxes at the left,
// their fields in a second column.
constexpr int Line_Step = 24;
// Three pixels less than the line step, and placeLines keeps that gap of three below taller
// controls as well.
constexpr int Line_Height = 21;
constexpr int Left = 12;
constexpr int Field_Left = 230;
constexpr int Label_Width = 210;
constexpr int Field_Width = 220;
constexpr int Short_Width = 120;

const QString Root_Text = QStringLiteral("M-Bus Network");
const QString Import_Filter = QStringLiteral("XML File (*.xml)|*.xml");

// Makes a control at the origin with just its width set. placeLines gives it its position later,
// so a control left out of each layout would stay in the corner of its parent.
template <class Control>
Control* control(QWidget* parent, const char* name, int width) {
  return place<Control>(parent, name, QRect(0, 0, width, Line_Height));
}
Edit* edit(QWidget* parent, const char* name, int width = Short_Width, const char* text = "") {
  Edit* e = control<Edit>(parent, name, width);
  e->setText(QString::fromLatin1(text));
  return e;
}
ComboBox* list(QWidget* parent, const char* name, const QStringList& items, int width = Field_Width) {
  ComboBox* box = control<ComboBox>(parent, name, width);
  box->addItems(items);
  return box;
}

// The index shown by a box for a stored value: none for a value outside its list.
void showIndex(QComboBox* box, int stored) {
  // The box is set to -1 when the value has no item, for example 7 in a list of three. storedIndex
  // then sees that nothing was chosen, so viewing and saving a record does not change a value the
  // list cannot show.
  box->setCurrentIndex(stored >= 0 && stored < box->count() ? stored : -1);
}
// The value a box stores: its index, or the value it kept when it shows no item.
int storedIndex(const QComboBox* box, int kept) {
  // A box at -1 gives back the kept value, so a stored 7 that showed no item is stored as 7 again.
  // Once the user picks the second item the result is 1.
  return box->currentIndex() >= 0 ? box->currentIndex() : kept;
}

QString number(qint64 value) {
  return QString::number(value);
}

// The record at `row` of a list; none beyond it.
template <class T>
MBusTreeRecord recordAt(std::vector<T>& list, int row) {
  // The row is tested as a signed number before it is cast to an unsigned index, since -1 would
  // otherwise become a huge one. The empty record returned here stands for no row.
  if (row < 0 || row >= int(list.size())) return {};
  // The address points into the vector and dies when the vector grows, erases or is replaced. That
  // is why changes to the lists run inside calls to tree_.
  return &list[std::size_t(row)];
}
// Where a record of a list stands in it: the place the checks are told.
template <class T>
int placeOf(const std::vector<T>& list, const T* record) {
  // Pointer subtraction gives the zero-based place, and it is defined just for a record that lies
  // in this very list.
  return int(record - list.data());
}
}  // namespace

// --- creation ---

namespace {
using enum TextTarget;
// Ties the frame's buttons to their click methods and the controls' names to text numbers. The
// names must match those given in createTreeAndTabs, createNodePage and createVariablePage.
// Controls with a fixed caption, such as CB_wMBus_RSSI, CB_Force_Int32 and Label53, get it where
// they are made; the menu items and the two add buttons get theirs in textsApplied.
const FormFrame kFrame{
    "FMeter_Bus",
    {Client_Width, Client_Height},
    MBusFrame::title(300, 600),
    {Button_Panel_Height,
     {{"Btn_ImportNet", {Margin, 10, 140, 30}, clicked<&TFMeter_Bus::Btn_ImportNetClick>},
      {"Btn_OK", {Client_Width - 2 * (100 + Margin), 10, 100, 30}, clicked<&TFMeter_Bus::LbButton2Click>},
      {"Btn_Cancel", {Client_Width - 100 - Margin, 10, 100, 30}, clicked<&TFMeter_Bus::LbButton4Click>},
      {"LbButton1", {160, 10, 120, 30}, nullptr, "SCAN DEVICE", true},
      {"LbButton3", {290, 10, 120, 30}, nullptr, "SCAN VARIABLES", true}}},
    {{nullptr, Title, 1700},
     {"L_SW_Desc", Caption, 1701},
     {"Btn_OK", Caption, 1702},
     {"Btn_Cancel", Caption, 1703},
     {"Btn_ImportNet", Caption, 1704},
     {"AdvTabSheet1", TabCaption, 1705},
     {"AdvTabSheet2", TabCaption, 1706},
     {"CB_Node_En", Caption, 1707},
     {"Label2", Caption, 1708},
     {"RB_ID_Primary", Caption, 1709},
     {"RB_ID_Secondary", Caption, 1710},
     {"CB_Node_State", Caption, 1711},
     {"CB_Ident_Num", Caption, 1712},
     {"CB_BCDtoINT_IN", Caption, 1713},
     {"Label17", Caption, 1714},
     {"CB_SND_NKE", Caption, 1715},
     {"CB_Reset_App", Caption, 1716},
     {"Label20", Caption, 1717},
     {"Label1", Caption, 1718},
     {"Label25", Caption, 1719},
     {"CB_Manu_Spec_Data", Caption, 1720},
     {"Label27", Caption, 1721},
     {"Label28", Caption, 1722},
     {"CB_Var_En", Caption, 1725},
     {"Label3", Caption, 1726},
     {"Label4", Caption, 1727},
     {"Label14", Caption, 1728},
     {"Label6", Caption, 1729},
     {"Label7", Caption, 1730},
     {"Label13", Caption, 1731},
     {"Label9", Caption, 1732},
     {"Label8", Caption, 1733},
     {"Label10", Caption, 1735},
     {"Label11", Caption, 1736},
     {"Label12", Caption, 1737},
     {"CB_TP_MR", Caption, 1739},
     {"Label18", Caption, 1740},
     {"Label19", Caption, 1741},
     {"Label21", Caption, 1742},
     {"Label22", Caption, 1743},
     {"Label23", Caption, 1744},
     {"CB_BCDtoINT", Caption, 1745},
     {"CB_Float", Caption, 1746},
     {"Label24", Caption, 1747},
     {"L_MBus_Type", Caption, 1750},
     {"Label29", Caption, 1753},
     {"Label30", Caption, 1754},
     {"Label31", Caption, 1755},
     {"Label32", Caption, 1756},
     {"CB_wMBus_EnKey", Caption, 1757},
     {"CB_wMBus_Node_State", Caption, 1774},
     {"CB_wMBus_Ident_Num", Caption, 1775},
     {"CB_wMBus_Conv_BCD", Caption, 1776},
     {"Label51", Caption, 1777},
     {"Label52", Caption, 1778},
     {"L_PostOpe", Caption, 1779},
     {"CB_Access_Number", Caption, 1785},
     {"CB_wMBus_Access_Number", Caption, 1786},
     {"GroupBox4", Caption, 1738},
     {"L_wMBus_K1", Caption, 1758},
     {"L_wMBus_K2", Caption, 1759},
     {"L_wMBus_K3", Caption, 1760},
     {"L_wMBus_K4", Caption, 1761},
     {"L_wMBus_K5", Caption, 1762},
     {"L_wMBus_K6", Caption, 1763},
     {"L_wMBus_K7", Caption, 1764},
     {"L_wMBus_K8", Caption, 1765},
     {"L_wMBus_K9", Caption, 1766},
     {"L_wMBus_K10", Caption, 1767},
     {"L_wMBus_K11", Caption, 1768},
     {"L_wMBus_K12", Caption, 1769},
     {"L_wMBus_K13", Caption, 1770},
     {"L_wMBus_K14", Caption, 1771},
     {"L_wMBus_K15", Caption, 1772},
     {"L_wMBus_K16", Caption, 1773}}};
}  // namespace

// The clipboards start empty with the page; its many controls wait for its first showing.
TFMeter_Bus::TFMeter_Bus(QWidget* parent) : FramedForm(kFrame, parent, platform::FormKind::Page) {}

// The handlers are connected after the pages are filled, so default values set during creation
// start no handler. The layout and enabling methods are therefore called by hand at the end.
// Nodes_Move_Elements has to run here once, because the wireless layout later takes its top from
// the position given to wiredColumn.
void TFMeter_Bus::buildContent() {
  createTreeAndTabs();
  createNodePage();
  createVariablePage();
  connectHandlers();
  // The drop-down width is measured from the items, so this has to follow the creation of the
  // lists.
  Select_Width_ComboBox(CB_Var_ToD, 30);
  Select_Width_ComboBox(CB_VIFE, 65);
  Nodes_Move_Elements();
  Sposta_Oggetti_Var(0);
  CB_Var_ToDChange();
  CB_Var_DimChange();
}

// These two buttons have no click method in the frame's table, so they are shown disabled.
void TFMeter_Bus::frameBuilt() {
  for (const char* unused : {"LbButton1", "LbButton3"}) frameButton(unused)->setEnabled(false);
}

void TFMeter_Bus::createTreeAndTabs() {
  TW = place<QTreeView>(this, "TW", QRect(Margin, Page_Top, Tree_Width, Page_Height));
  // The model is set before the view is configured further, and well before connectHandlers asks
  // the view for its selection model.
  createTree();
  TW->setHeaderHidden(true);
  TW->setRootIsDecorated(false);
  TW->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TW->setSelectionMode(QAbstractItemView::SingleSelection);
  TW->setSelectionBehavior(QAbstractItemView::SelectRows);
  TW->setAllColumnsShowFocus(true);
  // The selection stays visible when the tree loses the focus.
  QPalette palette = TW->palette();
  palette.setColor(QPalette::Inactive, QPalette::Highlight,
                   palette.color(QPalette::Active, QPalette::Highlight));
  palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   palette.color(QPalette::Active, QPalette::HighlightedText));
  TW->setPalette(palette);
  TW->setContextMenuPolicy(Qt::CustomContextMenu);

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  CopyVariable1 = PopupMenu1->addAction(QString());
  PasteVariable1 = PopupMenu1->addAction(QString());
  PopupMenu1->addSeparator();
  CopyNode1 = PopupMenu1->addAction(QString());
  PasteNode1 = PopupMenu1->addAction(QString());
  PopupMenu1->addSeparator();
  DeleteItem1 = PopupMenu1->addAction(QString());

  // The tabs begin one margin to the right of the tree and end one margin before the right edge of
  // the form.
  const int pageLeft = Margin + Tree_Width + Margin;
  AdvPageControl1 = place<QTabWidget>(
      this, "AdvPageControl1", QRect(pageLeft, Page_Top, Client_Width - pageLeft - Margin, Page_Height));
  AdvPageControl1->setTabPosition(QTabWidget::West);
  AdvTabSheet1 = new QWidget;
  AdvTabSheet1->setObjectName(QStringLiteral("AdvTabSheet1"));
  AdvTabSheet2 = new QWidget;
  AdvTabSheet2->setObjectName(QStringLiteral("AdvTabSheet2"));
  // The tabs are added without a caption; the frame's table supplies it by the name of each sheet.
  AdvPageControl1->addTab(AdvTabSheet1, QString());
  AdvPageControl1->addTab(AdvTabSheet2, QString());
}

// The root over the network, the nodes, their variables.
void TFMeter_Bus::createTree() {
  using Record = MBusTreeRecord;
  // The empty record is the parent of the root row. It has one child while treeShown_ is set and
  // none otherwise, so the tree is blank before the first network is shown and again after a save.
  // Variables have no children and fall through to zero.
  const auto count = [this](const Record& parent) {
    if (std::holds_alternative<std::monostate>(parent)) return treeShown_ ? 1 : 0;
    if (TNodi* const* nodes = std::get_if<TNodi*>(&parent)) return int((*nodes)->size());
    if (TNodo* const* node = std::get_if<TNodo*>(&parent)) return int((*node)->Var_List.size());
    return 0;
  };
  // Must agree with the count above: each row counted there needs a record here. The kind of the
  // parent decides the kind of the child, so a variable's parent is a node in each case, which
  // TWClick depends on.
  const auto at = [this](const Record& parent, int row) -> Record {
    if (std::holds_alternative<std::monostate>(parent)) return row == 0 ? &Nodi_List : Record();
    if (TNodi* const* nodes = std::get_if<TNodi*>(&parent)) return recordAt(**nodes, row);
    if (TNodo* const* node = std::get_if<TNodo*>(&parent)) return recordAt((*node)->Var_List, row);
    return {};
  };
  // The text is built from the record each time it is asked for, so a changed description needs no
  // copy in the tree, just a notice that the row changed.
  const auto text = [](const Record& shown) {
    if (std::holds_alternative<TNodi*>(shown)) return Root_Text;
    if (TNodo* const* node = std::get_if<TNodo*>(&shown)) return nodeText(**node);
    if (TVariabile* const* variable = std::get_if<TVariabile*>(&shown)) return variableText(**variable);
    return QString();
  };
  tree_ = new platform::RecordTree<Record>(TW, {count, at}, {{.header = {}, .text = text}});
  // Setting a model gives the view a new selection model. A connection made to the selection model
  // before this line would listen to the old one.
  TW->setModel(tree_);
}

// Builds two alternative columns, one for wired and one for wireless nodes, as separate containers
// that CB_MBus_TypeChange shows in turn. Fields needed by both kinds sit directly on the page and
// are moved below whichever column is visible.
void TFMeter_Bus::createNodePage() {
  QWidget* page = AdvTabSheet1;
  CB_Node_En = control<QCheckBox>(page, "CB_Node_En", Label_Width);
  Label2 = control<QLabel>(page, "Label2", Label_Width);
  E_New_Node_Desc = edit(page, "E_New_Node_Desc", Field_Width);
  L_MBus_Type = control<QLabel>(page, "L_MBus_Type", Label_Width);
  CB_MBus_Type = list(page, "CB_MBus_Type", Lists::MBus_Type_Items());
  CB_MBus_Type->setCurrentIndex(Lists::MBus_Type_Wired);

  // The container starts with no height and is resized once its lines are placed, because the
  // height follows from how many lines it holds.
  wiredColumn = place<QWidget>(page, "wiredColumn", QRect(0, 0, Field_Left + Field_Width + Left, 0));
  QWidget* w = wiredColumn;
  RB_ID_Primary = control<QRadioButton>(w, "RB_ID_Primary", Label_Width);
  RB_ID_Primary->setChecked(true);
  E_New_Node_ID_Pri = edit(w, "E_New_Node_ID_Pri", Short_Width, "1");
  RB_ID_Secondary = control<QRadioButton>(w, "RB_ID_Secondary", Label_Width);
  E_New_Node_ID_Sec = edit(w, "E_New_Node_ID_Sec", Short_Width, "1");
  CB_Node_State = control<QCheckBox>(w, "CB_Node_State", Label_Width);
  E_Node_State = edit(w, "E_Node_State", Short_Width, "1");
  CB_Ident_Num = control<QCheckBox>(w, "CB_Ident_Num", Label_Width);
  E_Iden = edit(w, "E_Iden", Short_Width, "1");
  CB_BCDtoINT_IN = control<QCheckBox>(w, "CB_BCDtoINT_IN", Field_Left + Field_Width - Left);
  Label17 = control<QLabel>(w, "Label17", Label_Width);
  CB_Swap_IN = list(w, "CB_Swap_IN", Lists::Swap_Ident_Items(), Short_Width);
  CB_SND_NKE = control<QCheckBox>(w, "CB_SND_NKE", Label_Width);
  CB_Reset_App = control<QCheckBox>(w, "CB_Reset_App", Label_Width);
  Label20 = control<QLabel>(w, "Label20", Label_Width);
  CB_Var_Type = list(w, "CB_Var_Type", Lists::Var_List_Items(), Short_Width);
  Label1 = control<QLabel>(w, "Label1", Label_Width);
  CB_Cut_After = list(w, "CB_Cut_After", Lists::Cut_After_Items(), 70);
  Label25 = control<QLabel>(w, "Label25", 80);
  // Positions are relative to the container, hence the start at 0. Ten lines whose first controls
  // are 21 high take 24 each, so the returned end is 240.
  const int wiredEnd = placeLines({{RB_ID_Primary, E_New_Node_ID_Pri},
                                   {RB_ID_Secondary, E_New_Node_ID_Sec},
                                   {CB_Node_State, E_Node_State},
                                   {CB_Ident_Num, E_Iden},
                                   {CB_BCDtoINT_IN},
                                   {Label17, CB_Swap_IN},
                                   {CB_SND_NKE},
                                   {CB_Reset_App},
                                   {Label20, CB_Var_Type},
                                   {Label1, CB_Cut_After, Label25}},
                                  0);
  // The lines below the column start at its height, so without this resize they would be placed
  // over it.
  wiredColumn->resize(wiredColumn->width(), wiredEnd);

  P_wMBus_Node = place<QWidget>(page, "P_wMBus_Node", QRect(0, 0, Field_Left + Field_Width + Left, 0));
  QWidget* r = P_wMBus_Node;
  Label29 = control<QLabel>(r, "Label29", Label_Width);
  E_wMBus_ManID = edit(r, "E_wMBus_ManID");
  Label30 = control<QLabel>(r, "Label30", Label_Width);
  E_wMBus_Add = edit(r, "E_wMBus_Add");
  Label31 = control<QLabel>(r, "Label31", Label_Width);
  E_wMBus_Ver = edit(r, "E_wMBus_Ver");
  Label32 = control<QLabel>(r, "Label32", Label_Width);
  E_wMBus_DevType = edit(r, "E_wMBus_DevType");
  CB_wMBus_EnKey = control<QCheckBox>(r, "CB_wMBus_EnKey", Label_Width);
  // Sixteen key bytes in four rows of four, each masked unless being edited.
  auto* keys = place<QWidget>(r, "keyBytes", QRect(0, 0, 4 * 112, 4 * Line_Step - (Line_Step - Line_Height)));
  for (int k = 0; k < 16; ++k) {
    // The index is split into column and row by four: k = 6 gives column 2 and row 1, so the cell
    // starts at x 224, y 24. The label takes 48 pixels and the field starts at 50 and is 54 wide,
    // which leaves 8 before the next cell.
    const QRect cell((k % 4) * 112, (k / 4) * Line_Step, 48, Line_Height);
    // Names count from 1 while the arrays count from 0: L_wMBus_K[0] is named L_wMBus_K1, the name
    // used in the frame's table.
    const QByteArray n = QByteArray::number(k + 1);
    L_wMBus_K[k] = place<QLabel>(keys, ("L_wMBus_K" + n).constData(), cell);
    E_wMBus_K[k] =
        place<Edit>(keys, ("E_wMBus_K" + n).constData(), cell.translated(50, 0).adjusted(0, 0, 6, 0));
    platform::revealWhileFocused(E_wMBus_K[k]);
  }
  E_wMBus_K[2]->setText(QStringLiteral("255"));
  CB_wMBus_Node_State = control<QCheckBox>(r, "CB_wMBus_Node_State", Label_Width);
  E_wMBus_NodeState = edit(r, "E_wMBus_NodeState");
  CB_wMBus_Ident_Num = control<QCheckBox>(r, "CB_wMBus_Ident_Num", Label_Width);
  E_wMBus_Ident = edit(r, "E_wMBus_Ident");
  CB_wMBus_RSSI = control<QCheckBox>(r, "CB_wMBus_RSSI", Label_Width);
  CB_wMBus_RSSI->setText(QStringLiteral("RSSI"));
  E_wMBus_RSSI = edit(r, "E_wMBus_RSSI");
  CB_wMBus_Access_Number = control<QCheckBox>(r, "CB_wMBus_Access_Number", Label_Width);
  E_wMBus_Access_Number = edit(r, "E_wMBus_Access_Number");
  CB_wMBus_Conv_BCD = control<QCheckBox>(r, "CB_wMBus_Conv_BCD", Field_Left + Field_Width - Left);
  Label51 = control<QLabel>(r, "Label51", Label_Width);
  CB_wMBus_Swap_Ident = list(r, "CB_wMBus_Swap_Ident", Lists::Swap_Ident_Items(), Short_Width);
  Label52 = control<QLabel>(r, "Label52", Label_Width);
  CB_wMBus_VarList = list(r, "CB_wMBus_VarList", Lists::Var_List_Items(), Short_Width);
  // The block of key bytes counts as one tall line: 93 pixels plus the gap of 3 make 96, the room
  // of four lines. With twelve ordinary lines of 24 the column ends at 384.
  const int wirelessEnd = placeLines({{Label29, E_wMBus_ManID},
                                      {Label30, E_wMBus_Add},
                                      {Label31, E_wMBus_Ver},
                                      {Label32, E_wMBus_DevType},
                                      {CB_wMBus_EnKey},
                                      {keys},
                                      {CB_wMBus_Node_State, E_wMBus_NodeState},
                                      {CB_wMBus_Ident_Num, E_wMBus_Ident},
                                      {CB_wMBus_RSSI, E_wMBus_RSSI},
                                      {CB_wMBus_Access_Number, E_wMBus_Access_Number},
                                      {CB_wMBus_Conv_BCD},
                                      {Label51, CB_wMBus_Swap_Ident},
                                      {Label52, CB_wMBus_VarList}},
                                     0);
  P_wMBus_Node->resize(P_wMBus_Node->width(), wirelessEnd);

  // These fields belong to the page and not to a column. CB_Access_Number and its field serve
  // wired nodes, since the wireless column has a pair of its own, and CB_MBus_TypeChange hides
  // them there.
  CB_Manu_Spec_Data = control<QCheckBox>(page, "CB_Manu_Spec_Data", Label_Width);
  E_Manu_Spec_Data = edit(page, "E_Manu_Spec_Data", Short_Width, "1");
  Label27 = control<QLabel>(page, "Label27", Label_Width);
  E_MSD_Length = edit(page, "E_MSD_Length", Short_Width, "1");
  Label28 = control<QLabel>(page, "Label28", Label_Width);
  E_MSD_Offset = edit(page, "E_MSD_Offset", Short_Width, "1");
  CB_Access_Number = control<QCheckBox>(page, "CB_Access_Number", Label_Width);
  E_Access_Number = edit(page, "E_Access_Number", Short_Width, "1");
  btn_Add_Node = place<QPushButton>(page, "btn_Add_Node", QRect(0, 0, 160, 28));
}

void TFMeter_Bus::createVariablePage() {
  QWidget* page = AdvTabSheet2;
  CB_Var_En = control<QCheckBox>(page, "CB_Var_En", Label_Width);
  Label3 = control<QLabel>(page, "Label3", Label_Width);
  E_New_Var_Desc = edit(page, "E_New_Var_Desc", Field_Width);
  Label4 = control<QLabel>(page, "Label4", Label_Width);
  CB_Var_ToD = list(page, "CB_Var_ToD", Lists::Type_Of_Data_Items());
  Label14 = control<QLabel>(page, "Label14", Label_Width);
  E_VIF_ASCII = edit(page, "E_VIF_ASCII", Field_Width);
  Label6 = control<QLabel>(page, "Label6", Label_Width);
  CB_Var_FF = list(page, "CB_Var_FF", Lists::Function_Field_Items());
  Label7 = control<QLabel>(page, "Label7", Label_Width);
  CB_Var_Dim = list(page, "CB_Var_Dim", Lists::Dimension_Items(), Short_Width);
  Label13 = control<QLabel>(page, "Label13", Label_Width);
  E_Length = edit(page, "E_Length");
  Label9 = control<QLabel>(page, "Label9", Label_Width);
  CB_Var_Unit = list(page, "CB_Var_Unit", Lists::Unit_Items(), 70);
  Label10 = control<QLabel>(page, "Label10", Label_Width);
  E_Sto_Num = edit(page, "E_Sto_Num");
  Label11 = control<QLabel>(page, "Label11", Label_Width);
  E_Tariff = edit(page, "E_Tariff");
  Label12 = control<QLabel>(page, "Label12", Label_Width);
  CB_VIFE = list(page, "CB_VIFE", Lists::VIFE_Items());
  Label8 = control<QLabel>(page, "Label8", Label_Width);
  E_Var_MR = edit(page, "E_Var_MR");

  GroupBox4 = place<QGroupBox>(page, "GroupBox4", QRect(0, 0, 470, 2 * Line_Step + 26));
  CB_TP_MR = place<QCheckBox>(GroupBox4, "CB_TP_MR", QRect(Left, 20, 300, Line_Height));
  // Holds the addresses of the member pointers, not their values, because the loop below both
  // creates the controls and stores them in the members.
  struct Part {
    QLabel** label;
    const char* labelName;
    Edit** field;
    const char* fieldName;
  };
  const Part parts[] = {
      {&Label18, "Label18", &E_TP_Year, "E_TP_Year"}, {&Label19, "Label19", &ST_TP_Month, "ST_TP_Month"},
      {&Label21, "Label21", &ST_TP_Day, "ST_TP_Day"}, {&Label22, "Label22", &ST_TP_Hour, "ST_TP_Hour"},
      {&Label23, "Label23", &ST_TP_Min, "ST_TP_Min"}, {&Label53, "Label53", &ST_TP_Sec, "ST_TP_Sec"}};
  // The year can be typed in; the other five fields are read-only and are filled by
  // E_TP_YearChange.
  int x = Left;
  for (const Part& p : parts) {
    *p.label = place<QLabel>(GroupBox4, p.labelName, QRect(x, 20 + Line_Step, 24, Line_Height));
    *p.field = place<Edit>(GroupBox4, p.fieldName, QRect(x + 24, 20 + Line_Step, 48, Line_Height));
    (*p.field)->setReadOnly(*p.field != E_TP_Year);
    // A label of 24, a field of 48 and a gap of 4 make 76. The sixth field ends at 12 + 5 * 76 +
    // 72 = 464, just inside the group box of 470.
    x += 76;
  }
  Label53->setText(QStringLiteral("SS"));
  E_TP_Year->setText(QStringLiteral("1"));

  CB_BCDtoINT = control<QCheckBox>(page, "CB_BCDtoINT", Label_Width);
  CB_Float = control<QCheckBox>(page, "CB_Float", Label_Width);
  CB_Force_Int32 = control<QCheckBox>(page, "CB_Force_Int32", Label_Width);
  CB_Force_Int32->setText(QStringLiteral("Force Integer 32"));
  L_PostOpe = control<QLabel>(page, "L_PostOpe", Label_Width);
  CB_PostOpe = list(page, "CB_PostOpe", Lists::Post_Operation_Items(), Short_Width);
  Label24 = control<QLabel>(page, "Label24", Label_Width);
  E_Position = edit(page, "E_Position", Short_Width, "1");
  btn_Add_Var = place<QPushButton>(page, "btn_Add_Var", QRect(0, 0, 160, 28));
  // Needs all the controls of this page, so it stays last.
  resetVariable();
}

void TFMeter_Bus::connectHandlers() {
  // A click on a new row reaches TWClick twice, here and through the selection signal below; it
  // reads everything from the current row, so the second run gives the same result. A click on the
  // row already selected arrives just here and reloads its stored values over what was typed.
  connect(TW, &QTreeView::clicked, this, [this] { TWClick(); });
  // Silent while the tree's signals are blocked, as the tree widget's selection signal was.
  connect(TW->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    // The selection model is an object of its own, so a QSignalBlocker on the tree does not
    // silence it. This test extends the block to it, and the methods that insert or remove rows
    // depend on that.
    if (!TW->signalsBlocked()) TWClick();
  });
  connect(TW, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu1->popup(TW->viewport()->mapToGlobal(at)); });
  connect(CopyVariable1, &QAction::triggered, this, [this] { CopyVariable1Click(); });
  connect(PasteVariable1, &QAction::triggered, this, [this] { PasteVariable1Click(); });
  connect(CopyNode1, &QAction::triggered, this, [this] { CopyNode1Click(); });
  connect(PasteNode1, &QAction::triggered, this, [this] { PasteNode1Click(); });
  connect(DeleteItem1, &QAction::triggered, this, [this] { btn_Delete_ItemClick(); });
  connect(btn_Add_Node, &QPushButton::clicked, this, [this] { btn_Add_NodeClick(); });
  connect(btn_Add_Var, &QPushButton::clicked, this, [this] { btn_Add_VarClick(); });
  connect(CB_MBus_Type, &QComboBox::currentIndexChanged, this, [this] { CB_MBus_TypeChange(); });
  connect(CB_Var_ToD, &QComboBox::currentIndexChanged, this, [this] { CB_Var_ToDChange(); });
  connect(CB_VIFE, &QComboBox::currentIndexChanged, this, [this] { CB_Var_ToDChange(); });
  connect(CB_Var_Dim, &QComboBox::currentIndexChanged, this, [this] { CB_Var_DimChange(); });
  connect(E_TP_Year, &QLineEdit::textChanged, this, [this] { E_TP_YearChange(); });
}

// Lays out one form line per entry: the first control at the left, up to two more from the second
// column onwards, each a margin after the one before. Missing ones are skipped. Returns the top of
// the line that would follow, so calls can be chained and containers sized.
int TFMeter_Bus::placeLines(const std::vector<Line>& lines, int top) {
  for (const Line& line : lines) {
    line.first->move(Left, top);
    int x = Field_Left;
    for (QWidget* beside : {line.second, line.third}) {
      if (!beside) continue;
      beside->move(x, top);
      // A control may have been hidden by the other layout, so being placed also makes it visible.
      beside->show();
      x += beside->width() + Margin;
    }
    line.first->show();
    // The first control alone decides the height of the line, with 21 as the least. GroupBox4, 74
    // high, moves the next line down by 77 and not by 24.
    top += std::max(line.first->height(), Line_Height) + (Line_Step - Line_Height);
  }
  return top;
}

// The drop-down list is widened to its longest item; when it is then wider than the box it opens
// towards the left, its right edge on the box's.
void TFMeter_Bus::Select_Width_ComboBox(ComboBox* box, int extra) {
  int widest = 0;
  const QFontMetrics metrics = box->view()->fontMetrics();
  for (int i = 0; i < box->count(); ++i)
    widest = std::max(widest, metrics.horizontalAdvance(box->itemText(i)));
  // Text width plus a fixed 12 and the caller's extra: a longest item of 200 pixels with an extra
  // of 65 asks for 277.
  int width = widest + 12 + extra;
  const int scrollBar = box->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // The list keeps its normal width when the items fit beside a scroll bar. For a box of 220 and a
  // scroll bar of 16, that holds up to a needed width of 204.
  if (box->width() - scrollBar >= width) return;
  // Room for the scroll bar is added just when the list has more items than it shows at once.
  if (box->count() > box->maxVisibleItems()) width += scrollBar;
  box->setDropDownWidth(width);
}

// --- layouts ---

void TFMeter_Bus::Nodes_Move_Elements() {
  // The wired layout. The three lines common to both kinds come first, and the value returned is
  // where either column starts.
  const int top = placeLines({{CB_Node_En}, {Label2, E_New_Node_Desc}, {L_MBus_Type, CB_MBus_Type}}, Margin);
  wiredColumn->move(0, top);
  P_wMBus_Node->move(0, top);
  wiredColumn->show();
  P_wMBus_Node->hide();
  // The common lines follow the column at its full height, and the button follows them, so a line
  // added to the wired column moves everything below it.
  const int end = placeLines({{CB_Manu_Spec_Data, E_Manu_Spec_Data},
                              {Label27, E_MSD_Length},
                              {Label28, E_MSD_Offset},
                              {CB_Access_Number, E_Access_Number}},
                             top + wiredColumn->height());
  btn_Add_Node->move(Field_Left, end + Margin);
}

void TFMeter_Bus::CB_MBus_TypeChange() {
  // An index of -1, shown for a stored type outside the list, matches neither branch and leaves
  // the layout as it was.
  const int type = CB_MBus_Type->currentIndex();
  if (type == Lists::MBus_Type_Wired) {
    Nodes_Move_Elements();
  } else if (type == Lists::MBus_Type_Wireless) {
    wiredColumn->hide();
    CB_Access_Number->hide();
    E_Access_Number->hide();
    // A hidden widget keeps its position, so the top of the hidden wired column still tells where
    // the wireless one belongs.
    P_wMBus_Node->move(0, wiredColumn->y());
    P_wMBus_Node->show();
    // The same lines as in the wired layout but without the access number, now measured from the
    // end of the wireless column.
    const int end =
        placeLines({{CB_Manu_Spec_Data, E_Manu_Spec_Data}, {Label27, E_MSD_Length}, {Label28, E_MSD_Offset}},
                   P_wMBus_Node->y() + P_wMBus_Node->height());
    btn_Add_Node->move(Field_Left, end + Margin);
  }
}

// Chooses which fields the variable page shows for a node's kind of variable list. By position,
// the lines for data type, function, unit, storage number, tariff and VIFE give way to E_Position;
// any other value uses the layout by type.
void TFMeter_Bus::Sposta_Oggetti_Var(int varListType) {
  const std::vector<Line> byType{{CB_Var_En},
                                 {Label3, E_New_Var_Desc},
                                 {Label4, CB_Var_ToD},
                                 {Label14, E_VIF_ASCII},
                                 {Label6, CB_Var_FF},
                                 {Label7, CB_Var_Dim},
                                 {Label13, E_Length},
                                 {Label9, CB_Var_Unit},
                                 {Label10, E_Sto_Num},
                                 {Label11, E_Tariff},
                                 {Label12, CB_VIFE},
                                 {Label8, E_Var_MR},
                                 {GroupBox4},
                                 {CB_BCDtoINT},
                                 {CB_Float, CB_Force_Int32},
                                 {L_PostOpe, CB_PostOpe}};
  const std::vector<Line> byPosition{
      {CB_Var_En},          {Label3, E_New_Var_Desc},   {Label7, CB_Var_Dim},
      {Label13, E_Length},  {Label8, E_Var_MR},         {GroupBox4},
      {CB_BCDtoINT},        {CB_Float, CB_Force_Int32}, {L_PostOpe, CB_PostOpe},
      {Label24, E_Position}};
  // The unused layout is hidden first and the chosen one placed afterwards. Lines found in both
  // are hidden for a moment and shown again by placeLines; in the opposite order they would stay
  // hidden.
  const bool positional = varListType == Lists::Var_List_By_Position;
  // Hidden fields keep their values and are stored all the same.
  for (const Line& line : positional ? byType : byPosition)
    for (QWidget* c : {line.first, line.second, line.third})
      if (c) c->hide();
  const int end = placeLines(positional ? byPosition : byType, Margin);
  btn_Add_Var->move(Field_Left, end + Margin);
}

// --- texts ---

// The menu's items are no controls; the node type list keeps its choice.
void TFMeter_Bus::textsApplied() {
  CopyVariable1->setText(Text(1780));
  PasteVariable1->setText(Text(1781));
  CopyNode1->setText(Text(1782));
  PasteNode1->setText(Text(1783));
  DeleteItem1->setText(Text(1784));
  // Clearing and refilling the list would report index changes and make CB_MBus_TypeChange lay the
  // page out again for a choice the user did not make.
  const QSignalBlocker quiet(CB_MBus_Type);
  const int type = CB_MBus_Type->currentIndex();
  CB_MBus_Type->clear();
  CB_MBus_Type->addItems(Lists::MBus_Type_Items());
  // The position is restored, not the text, because the text may now be in another language. A
  // former -1 comes back as -1.
  CB_MBus_Type->setCurrentIndex(type);
  updateButtonCaptions();
}

void TFMeter_Bus::updateButtonCaptions() {
  // The click methods test the same two flags, so a button does what its caption says. Whoever
  // changes a flag has to call this.
  btn_Add_Node->setText(Text(nodeButtonModifies_ ? 1724 : 1723));
  btn_Add_Var->setText(Text(variableButtonModifies_ ? 1749 : 1748));
}

void TFMeter_Bus::updatePasteItems() {
  // FormShow leaves both clipboards alone, so a node or variable copied earlier can be pasted
  // after the page is shown again.
  PasteVariable1->setEnabled(Copy_Var.has_value());
  PasteNode1->setEnabled(Copy_Node.has_value());
}

// --- showing ---

void TFMeter_Bus::FormShow() {
  // Runs at each showing and again after an import. It reloads the list from the file and drops
  // the selection, so edits that were not saved are gone afterwards.
  Form::FormShow();
  {
    // The list is refilled here because its items are not renewed by textsApplied; the choice goes
    // back to the first item.
    const QSignalBlocker quiet(CB_Cut_After);
    CB_Cut_After->clear();
    CB_Cut_After->addItems(Lists::Cut_After_Items());
    CB_Cut_After->setCurrentIndex(0);
  }
  // The old network is emptied before the file is read, so a failed read leaves no nodes of an
  // earlier showing behind.
  rebuildTree([this] { Nodi_List.clear(); });
  platform::Result<TNodi> network = Read_MBus_Network(File_M_Bus);
  if (!network) {
    // A network not read whole is never shown, so that no OK can save over it.
    platform::showError(*network.error());
    closeWith(platform::ModalResult::Cancel);
    return;
  }
  // The list is replaced while the model resets, so the tree asks for no row whose record has
  // already gone.
  rebuildTree([&] { Nodi_List = std::move(*network); });

  // The cast gives the pointers one common type, which the braced list needs. The final
  // CB_MBus_TypeChange may hide some of these again, because the type box keeps its last choice.
  for (QWidget* wired : {static_cast<QWidget*>(wiredColumn), static_cast<QWidget*>(CB_Manu_Spec_Data),
                         static_cast<QWidget*>(E_Manu_Spec_Data), static_cast<QWidget*>(CB_Access_Number),
                         static_cast<QWidget*>(E_Access_Number)})
    wired->show();
  // A reset collapses the tree, so the root is opened again to show the nodes.
  TW->expand(NODE_ORIG);
  // The reset has made the old indexes invalid. The positions in Selection must be dropped with
  // them, or they would point at rows of the network just loaded.
  NODE_ID = SELECT_NODE = QPersistentModelIndex();
  Selection = {};
  nodeButtonModifies_ = variableButtonModifies_ = false;
  updateButtonCaptions();
  Sposta_Oggetti_Var(0);
  updatePasteItems();
  CB_MBus_TypeChange();
  // Stands at the end because the page now matches the file; LbButton4Click asks for confirmation
  // just when this flag is set.
  Is_Change = false;
}

// Runs a change that replaces or empties the whole list inside a model reset, then takes the
// root's index anew. NODE_ID and SELECT_NODE are not renewed here: callers clear them, directly as
// in FormShow or by calling TWClick.
void TFMeter_Bus::rebuildTree(const std::function<void()>& change) {
  const QSignalBlocker quiet(TW);
  tree_->reset([&] {
    change();
    treeShown_ = true;
  });
  // A reset invalidates persistent indexes too, so the root has to be looked up again before nodes
  // can be inserted under it.
  NODE_ORIG = tree_->index(0, 0);
}

// A node on wires shows its address as it was typed on the page, when it was.
QString TFMeter_Bus::nodeText(const TNodo& node) {
  if (node.isWireless())
    return QStringLiteral("wM-Bus Node - Address ") + node.wMBus_Add + QStringLiteral(" - ") +
           node.Description;
  // Without typed text the number in use is shown: primary address 5 and description Boiler give
  // "ID 5 - Boiler".
  const QString address = !node.shownAddress.isEmpty()
                              ? node.shownAddress
                              : number(node.bySecondary() ? node.Node_Sec : node.Node_Pri);
  return QStringLiteral("ID ") + address + QStringLiteral(" - ") + node.Description;
}

QString TFMeter_Bus::variableText(const TVariabile& variable) {
  return QStringLiteral("VAR - ") + variable.Description;
}

TNodo* TFMeter_Bus::selectedNode() {
  // The position is set for a selected node and also for a selected variable, where it names the
  // owning node, so this gives a node in both cases. It is null for the root or no selection. The
  // pointer holds until Nodi_List next changes.
  const int i = Selection.IND_NODO;
  return i >= 0 && i < int(Nodi_List.size()) ? &Nodi_List[i] : nullptr;
}

// --- selection ---

void TFMeter_Bus::TWClick() {
  // The view can have a current row that is not selected, and such a row counts as no selection.
  QModelIndex item = TW->currentIndex();
  if (!TW->selectionModel()->isSelected(item)) item = {};
  // Everything is cleared first, so the root and an empty selection need no branch of their own.
  NODE_ID = SELECT_NODE = QPersistentModelIndex();
  Selection = {};
  const MBusTreeRecord selected = tree_->record(item);
  if (TNodo* const* node = std::get_if<TNodo*>(&selected)) {
    NODE_ID = SELECT_NODE = item;
    Selection.IND_NODO = placeOf(Nodi_List, *node);
  } else if (TVariabile* const* variable = std::get_if<TVariabile*>(&selected)) {
    // A variable's row stands below its node's.
    NODE_ID = item.parent();
    SELECT_NODE = item;
    // The parent of a variable is a node by the way the tree is built; std::get would throw for
    // anything else.
    const TNodo* owner = std::get<TNodo*>(tree_->record(NODE_ID));
    // Both positions count from zero: the second variable of the third node gives {2, 1}.
    Selection = {placeOf(Nodi_List, owner), placeOf(owner->Var_List, *variable)};
  }
  Aggiorna_Label();
  // Called even though the boxes report their changes, because a box set to the index it already
  // had sends no signal, while GroupBox4 also depends on the list type of the newly selected node.
  CB_Var_ToDChange();
  CB_Var_DimChange();
  // With the root or nothing selected the visible tab stays as it is.
  if (variableSelected())
    AdvPageControl1->setCurrentWidget(AdvTabSheet2);
  else if (nodeSelected())
    AdvPageControl1->setCurrentWidget(AdvTabSheet1);
}

void TFMeter_Bus::Aggiorna_Label() {
  // Decides whether each button adds or modifies, then fills both pages from the selection. A
  // selected node without a variable gets a blank variable page, ready to add one to it.
  nodeButtonModifies_ = nodeSelected();
  variableButtonModifies_ = variableSelected();
  updateButtonCaptions();
  if (const TNodo* node = selectedNode()) {
    showNode(*node);
    if (variableSelected())
      showVariable(node->Var_List.at(Selection.IND_VAR));
    else
      resetVariable();
    // Uses the stored list type, not the one shown in the box, so a new choice there affects the
    // variable page after the node has been modified and selected again.
    Sposta_Oggetti_Var(node->Var_List_Type);
  }
  CB_MBus_TypeChange();
}

// Both layouts show the same stored values.
void TFMeter_Bus::showNode(const TNodo& n) {
  CB_Node_En->setChecked(n.Enable);
  E_New_Node_Desc->setText(n.Description);
  (n.bySecondary() ? RB_ID_Secondary : RB_ID_Primary)->setChecked(true);
  E_New_Node_ID_Pri->setText(number(n.Node_Pri));
  E_New_Node_ID_Sec->setText(number(n.Node_Sec));
  // Wired and wireless controls are filled in pairs from one stored value. A user who switches the
  // type before modifying the node therefore starts from its present values, and nodeFromPage can
  // read whichever column applies.
  CB_Node_State->setChecked(n.Enable_NS);
  CB_wMBus_Node_State->setChecked(n.Enable_NS);
  E_Node_State->setText(number(n.Node_State));
  E_wMBus_NodeState->setText(number(n.Node_State));
  CB_Ident_Num->setChecked(n.Enable_IN);
  CB_wMBus_Ident_Num->setChecked(n.Enable_IN);
  E_Iden->setText(number(n.Ident_Num));
  E_wMBus_Ident->setText(number(n.Ident_Num));
  CB_BCDtoINT_IN->setChecked(n.BCDtoINT_IN);
  CB_wMBus_Conv_BCD->setChecked(n.BCDtoINT_IN);
  showIndex(CB_Swap_IN, n.Swap_Ident);
  showIndex(CB_wMBus_Swap_Ident, n.Swap_Ident);
  CB_SND_NKE->setChecked(n.Send_SNK);
  CB_Reset_App->setChecked(n.Reset_App);
  showIndex(CB_Var_Type, n.Var_List_Type);
  showIndex(CB_wMBus_VarList, n.Var_List_Type);
  showIndex(CB_Cut_After, n.Cut_After);
  CB_Manu_Spec_Data->setChecked(n.Enable_MS);
  E_Manu_Spec_Data->setText(number(n.Manufacturer_Spec));
  E_MSD_Length->setText(number(n.MSD_Length));
  E_MSD_Offset->setText(number(n.MSD_Offset));
  CB_Access_Number->setChecked(n.Enable_AN);
  CB_wMBus_Access_Number->setChecked(n.Enable_AN);
  E_Access_Number->setText(number(n.Access_Number));
  E_wMBus_Access_Number->setText(number(n.Access_Number));
  // When this changes the index, the box's signal lays the page out for the new type while the
  // fields are still being filled.
  showIndex(CB_MBus_Type, n.MBus_Type);
  E_wMBus_ManID->setText(n.wMBus_ManID);
  E_wMBus_Add->setText(n.wMBus_Add);
  E_wMBus_Ver->setText(n.wMBus_Ver);
  E_wMBus_DevType->setText(n.wMBus_DevType);
  CB_wMBus_EnKey->setChecked(n.wMBus_En_Key);
  for (int k = 0; k < 16; ++k) E_wMBus_K[k]->setText(n.wMBus_Key[k]);
  CB_wMBus_RSSI->setChecked(n.Enable_RSSI);
  E_wMBus_RSSI->setText(number(n.RSSI));
}

void TFMeter_Bus::showVariable(const TVariabile& v) {
  CB_Var_En->setChecked(v.Enable);
  E_New_Var_Desc->setText(v.Description);
  showIndex(CB_Var_ToD, v.Type_Of_Data);
  showIndex(CB_Var_FF, v.Function_Field);
  showIndex(CB_Var_Dim, v.Dimension);
  showIndex(CB_Var_Unit, v.Unita);
  showIndex(CB_VIFE, Lists::VIFE_Index(v.VIFE));
  showIndex(CB_PostOpe, v.Post_Operation);
  E_Var_MR->setText(number(v.PositionData));
  E_Sto_Num->setText(number(v.Storage_Number));
  E_Tariff->setText(number(v.Tariff));
  E_Length->setText(number(v.Length));
  E_VIF_ASCII->setText(v.VIF_ASCII);
  CB_BCDtoINT->setChecked(v.BCDtoINT);
  // Set after the dimension box, whose handler may have cleared it. TWClick calls CB_Var_DimChange
  // afterwards, so for a variable length the box ends up cleared whatever was stored.
  CB_Float->setChecked(v.Conv_Float);
  CB_Force_Int32->setChecked(v.Force_Int32);
  CB_TP_MR->setChecked(v.TP_Mod_Regs);
  // A changed text starts E_TP_YearChange, which fills the other five time fields; they have no
  // stored values of their own.
  E_TP_Year->setText(number(v.TP_Mod_Year));
  E_Position->setText(number(v.Position));
}

// The variable page ready for a new variable of the selected node.
void TFMeter_Bus::resetVariable() {
  // Puts back the values a new variable starts with, so nothing of the variable shown before is
  // carried into the next one added.
  CB_Var_En->setChecked(true);
  for (QLineEdit* empty : {E_New_Var_Desc, E_Var_MR, E_VIF_ASCII}) empty->clear();
  for (QComboBox* first : {CB_Var_ToD, CB_Var_FF, CB_Var_Dim, CB_Var_Unit, CB_VIFE, CB_PostOpe})
    first->setCurrentIndex(0);
  for (QLineEdit* zero : {E_Sto_Num, E_Tariff, E_Length}) zero->setText(QStringLiteral("0"));
  for (QCheckBox* clear : {CB_BCDtoINT, CB_Float, CB_Force_Int32, CB_TP_MR}) clear->setChecked(false);
  E_TP_Year->setText(QStringLiteral("1"));
  E_Position->setText(QStringLiteral("1"));
}

void TFMeter_Bus::CB_Var_ToDChange() {
  // Disabling a field stops typing but keeps its text, which variableFromPage still stores.
  E_VIF_ASCII->setEnabled(CB_Var_ToD->currentIndex() == Lists::Type_VIF_ASCII);
  if (const TNodo* node = selectedNode())
    GroupBox4->setEnabled(node->Var_List_Type == Lists::Var_List_By_Position ||
                          CB_Var_ToD->currentIndex() == Lists::Type_Time_Point);
}

void TFMeter_Bus::CB_Var_DimChange() {
  const bool variableLength = CB_Var_Dim->currentIndex() == Lists::Dimension_Variable_Length;
  E_Length->setEnabled(variableLength);
  // Cleared before it is disabled, because variableFromPage reads the box even when it is disabled
  // and would store the conversion along with a variable length.
  if (variableLength) CB_Float->setChecked(false);
  CB_Float->setEnabled(!variableLength);
}

void TFMeter_Bus::E_TP_YearChange() {
  // Text that is not a number counts as 0 and sets the other five fields to 0, as do zero and
  // negative values.
  const int year = platform::toIntOr(E_TP_Year->text(), 0);
  int offset = 1;
  // The fields get the numbers following the year in this order: 100 gives 101 for the month up to
  // 105 for the seconds. The sum is made in 64 bits, so a year at the top of the int range does
  // not overflow.
  for (QLineEdit* field : {ST_TP_Month, ST_TP_Day, ST_TP_Hour, ST_TP_Min, ST_TP_Sec})
    field->setText(year > 0 ? number(qint64(year) + offset++) : QStringLiteral("0"));
}

// --- the pages' fields ---

Node_Page_Texts TFMeter_Bus::nodeTexts() const {
  // Hands the checks the raw texts of both columns without converting them, so they judge exactly
  // what was typed, including an empty field. The type index goes along to tell which column is
  // meant.
  Node_Page_Texts p;
  p.MBus_Type = CB_MBus_Type->currentIndex();
  p.Primary_Selected = RB_ID_Primary->isChecked();
  p.Node_ID_Pri = E_New_Node_ID_Pri->text();
  p.Node_ID_Sec = E_New_Node_ID_Sec->text();
  p.Node_State_Checked = CB_Node_State->isChecked();
  p.Node_State = E_Node_State->text();
  p.Ident_Num_Checked = CB_Ident_Num->isChecked();
  p.Ident_Num = E_Iden->text();
  p.Access_Number_Checked = CB_Access_Number->isChecked();
  p.Access_Number = E_Access_Number->text();
  p.wMBus_ManID = E_wMBus_ManID->text();
  p.wMBus_Add = E_wMBus_Add->text();
  p.wMBus_Ver = E_wMBus_Ver->text();
  p.wMBus_DevType = E_wMBus_DevType->text();
  p.Key_Enabled = CB_wMBus_EnKey->isChecked();
  for (int k = 0; k < 16; ++k) p.Key[k] = E_wMBus_K[k]->text();
  p.wMBus_Node_State = E_wMBus_NodeState->text();
  p.wMBus_Ident = E_wMBus_Ident->text();
  p.wMBus_RSSI = E_wMBus_RSSI->text();
  p.wMBus_Access_Number = E_wMBus_Access_Number->text();
  p.Manu_Spec_Checked = CB_Manu_Spec_Data->isChecked();
  p.Manu_Spec_Data = E_Manu_Spec_Data->text();
  p.MSD_Length = E_MSD_Length->text();
  p.MSD_Offset = E_MSD_Offset->text();
  return p;
}

// Carries just the fields the checks need. The others, such as description and unit, go straight
// from the page into the variable in variableFromPage.
Variable_Page_Texts TFMeter_Bus::variableTexts() const {
  Variable_Page_Texts p;
  p.Var_MR = E_Var_MR->text();
  p.Sto_Num = E_Sto_Num->text();
  p.Tariff = E_Tariff->text();
  p.Dimension = CB_Var_Dim->currentIndex();
  p.Length = E_Length->text();
  p.Type_Of_Data = CB_Var_ToD->currentIndex();
  p.TP_Checked = CB_TP_MR->isChecked();
  p.TP_Year = E_TP_Year->text();
  p.Position = E_Position->text();
  return p;
}

// The node made of the page's fields over `base` (its variables, and the RSSI that a node on
// wires keeps). Fields that the checks do not test must still be numbers: one that is not refuses
// the whole node with its range message, and nothing changes.
std::optional<TNodo> TFMeter_Bus::nodeFromPage(const TNodo& base) const {
  // A type box showing no item falls back on the type of the base node, so the column read is that
  // of the node as stored.
  const bool wireless = storedIndex(CB_MBus_Type, base.MBus_Type) == Lists::MBus_Type_Wireless;
  // Pairs a field with the text number of its message and the place its value goes to.
  struct Number {
    const QLineEdit* field;
    int message;
    qint32* target;
  };
  // Work is done on a copy, so a refused field halfway through leaves the caller's node untouched.
  // The targets below point into this copy, so it has to stay in place until the loop is done.
  TNodo n = base;
  // Both addresses are converted whichever button is chosen, and for wireless nodes too. An
  // unreadable text in an address field that is not in use therefore also refuses the node.
  std::vector<Number> numbers{{E_New_Node_ID_Pri, 1875, &n.Node_Pri}, {E_New_Node_ID_Sec, 1876, &n.Node_Sec}};
  if (wireless)
    numbers.insert(numbers.end(), {{E_wMBus_NodeState, 1865, &n.Node_State},
                                   {E_wMBus_Ident, 1866, &n.Ident_Num},
                                   {E_wMBus_RSSI, 1867, &n.RSSI}});
  else
    numbers.insert(numbers.end(), {{E_Node_State, 1877, &n.Node_State}, {E_Iden, 1878, &n.Ident_Num}});
  // Stops at the first field that is not a number, so the user sees one message at a time.
  for (const Number& field : numbers) {
    const std::optional<int> value = platform::toInt(field.field->text());
    if (!value) {
      platform::showError(Text(field.message));
      return std::nullopt;
    }
    *field.target = *value;
  }

  n.Enable = CB_Node_En->isChecked();
  n.Description = E_New_Node_Desc->text();
  n.Send_SNK = CB_SND_NKE->isChecked();
  n.Reset_App = CB_Reset_App->isChecked();
  n.Enable_NS = (wireless ? CB_wMBus_Node_State : CB_Node_State)->isChecked();
  n.Enable_IN = (wireless ? CB_wMBus_Ident_Num : CB_Ident_Num)->isChecked();
  n.BCDtoINT_IN = (wireless ? CB_wMBus_Conv_BCD : CB_BCDtoINT_IN)->isChecked();
  // From here on a box without a shown item keeps the base's value, and the column follows the
  // wireless flag as above.
  n.Swap_Ident = storedIndex(wireless ? CB_wMBus_Swap_Ident : CB_Swap_IN, base.Swap_Ident);
  n.Node_ID_Type = RB_ID_Primary->isChecked() ? 0 : 1;
  n.Var_List_Type = quint8(storedIndex(wireless ? CB_wMBus_VarList : CB_Var_Type, base.Var_List_Type));
  n.Cut_After = quint8(storedIndex(CB_Cut_After, base.Cut_After));
  n.Enable_MS = CB_Manu_Spec_Data->isChecked();
  n.Manufacturer_Spec = platform::toIntOr(E_Manu_Spec_Data->text(), 0);
  n.MSD_Length = quint8(platform::toIntOr(E_MSD_Length->text(), 0));
  n.MSD_Offset = quint8(platform::toIntOr(E_MSD_Offset->text(), 0));
  n.Enable_AN = (wireless ? CB_wMBus_Access_Number : CB_Access_Number)->isChecked();
  n.Access_Number = platform::toIntOr((wireless ? E_wMBus_Access_Number : E_Access_Number)->text(), 0);
  n.MBus_Type = quint8(storedIndex(CB_MBus_Type, base.MBus_Type));
  n.wMBus_ManID = E_wMBus_ManID->text();
  n.wMBus_Add = E_wMBus_Add->text();
  n.wMBus_Ver = E_wMBus_Ver->text();
  n.wMBus_DevType = E_wMBus_DevType->text();
  n.wMBus_En_Key = CB_wMBus_EnKey->isChecked();
  for (int k = 0; k < 16; ++k) n.wMBus_Key[k] = E_wMBus_K[k]->text();
  if (wireless) n.Enable_RSSI = CB_wMBus_RSSI->isChecked();
  return n;
}

// The variable made of the page's fields over `base`: a list showing no item keeps the stored
// value. The fields the checks passed are numbers.
TVariabile TFMeter_Bus::variableFromPage(const TVariabile& base) const {
  // For a new variable the base holds the defaults of its type; for a change it is the present
  // variable, so members that have no field on the page survive.
  TVariabile v = base;
  v.Enable = CB_Var_En->isChecked();
  v.Description = E_New_Var_Desc->text();
  v.Type_Of_Data = storedIndex(CB_Var_ToD, base.Type_Of_Data);
  v.Function_Field = storedIndex(CB_Var_FF, base.Function_Field);
  v.Dimension = storedIndex(CB_Var_Dim, base.Dimension);
  v.Unita = storedIndex(CB_Var_Unit, base.Unita);
  v.VIFE = quint8(storedIndex(CB_VIFE, base.VIFE));
  v.Post_Operation = quint8(storedIndex(CB_PostOpe, base.Post_Operation));
  v.PositionData = platform::toIntOr(E_Var_MR->text(), 0);
  // Read as 64 bits because the stored number is unsigned: 4000000000 fits quint32 but not int,
  // and would be lost if read like the other fields.
  v.Storage_Number = quint32(platform::toInt64(E_Sto_Num->text()).value_or(0));
  v.Tariff = qint32(platform::toInt64(E_Tariff->text()).value_or(0));
  // The fallback is 1 here, the value resetVariable puts in the field, while the other numbers
  // fall back on 0.
  v.Position = quint16(platform::toIntOr(E_Position->text(), 1));
  v.Length = platform::toIntOr(E_Length->text(), 0);
  v.TP_Mod_Year = platform::toIntOr(E_TP_Year->text(), 0);
  v.VIF_ASCII = E_VIF_ASCII->text();
  v.BCDtoINT = CB_BCDtoINT->isChecked();
  v.Conv_Float = CB_Float->isChecked();
  v.Force_Int32 = CB_Force_Int32->isChecked();
  v.TP_Mod_Regs = CB_TP_MR->isChecked();
  return v;
}

// The tree text of a node added or changed on the page: the address as typed.
QString TFMeter_Bus::typedAddress() const {
  // Also called for wireless nodes, where the text has no effect on the tree because nodeText
  // shows wMBus_Add for them.
  return (RB_ID_Primary->isChecked() ? E_New_Node_ID_Pri : E_New_Node_ID_Sec)->text();
}

// --- adding, changing, deleting ---

void TFMeter_Bus::btn_Add_NodeClick() {
  // Two stages can refuse the node: the checks on the texts, then the number conversion in
  // nodeFromPage. The list is touched after both have passed.
  if (!nodeButtonModifies_) {
    if (checks().Controllo_Dati_New_Nodo(nodeTexts()))
      if (std::optional<TNodo> node = nodeFromPage(TNodo{})) {
        node->shownAddress = typedAddress();
        // Keeps the tree's reaction to the new row from reloading the page, so the typed values
        // stay for adding a similar node.
        const QSignalBlocker quiet(TW);
        // The row announced to the tree is the size before the insertion, which is where push_back
        // puts the node. The callback makes the change between the tree's notices, and row and
        // position must agree.
        tree_->insertRecords(NODE_ORIG, int(Nodi_List.size()), 1,
                             [&] { Nodi_List.push_back(std::move(*node)); });
      }
  } else if (TNodo* selected = nodeSelected() ? selectedNode() : nullptr) {
    if (checks().Controllo_Dati_New_Nodo(nodeTexts()))
      if (std::optional<TNodo> node = nodeFromPage(*selected)) {
        *selected = std::move(*node);
        // Set after the assignment, which would otherwise overwrite it with the former text. The
        // node is replaced in its place in the vector, so its address stays the same and the tree
        // just needs to redraw the row.
        selected->shownAddress = typedAddress();
        tree_->recordChanged(SELECT_NODE);
      }
  }
  TW->expand(NODE_ORIG);
  Is_Change = true;
}

void TFMeter_Bus::btn_Add_VarClick() {
  if (!variableButtonModifies_) {
    // A new variable needs a selected node to belong to. The flag tells the checks whether the
    // variable is new, true here and false when an existing one is changed.
    if (TNodo* node = selectedNode(); node && checks().Controllo_Dati_New_Var(variableTexts(), true)) {
      TVariabile variable = variableFromPage(TVariabile{});
      const QSignalBlocker quiet(TW);
      // The parent row is NODE_ID, the node itself, even when SELECT_NODE is a row below it.
      tree_->insertRecords(NODE_ID, int(node->Var_List.size()), 1,
                           [&] { node->Var_List.push_back(std::move(variable)); });
    }
  } else if (variableSelected() && checks().Controllo_Dati_New_Var(variableTexts(), false)) {
    TVariabile& variable = selectedNode()->Var_List.at(Selection.IND_VAR);
    // The present variable serves as the base and is overwritten just after the complete new value
    // has been returned.
    variable = variableFromPage(variable);
    tree_->recordChanged(SELECT_NODE);
  }
  TW->expand(NODE_ORIG);
  Is_Change = true;
}

// Deletes what is selected after a question of its own: a variable, a node with its variables, or,
// with neither selected, all nodes of the network.
void TFMeter_Bus::btn_Delete_ItemClick() {
  if (variableSelected()) {
    if (platform::askYesNo(Text(1895))) {
      TNodo& node = *selectedNode();
      {
        // Removing a row can make the view select another one before the record is erased. Without
        // the block TWClick would then change Selection.IND_VAR, and the callback would erase the
        // wrong variable.
        const QSignalBlocker quiet(TW);
        tree_->removeRecords(SELECT_NODE, 1,
                             [&] { node.Var_List.erase(node.Var_List.begin() + Selection.IND_VAR); });
      }
      // The selection signal was silenced, so the new current row is read here by hand; until then
      // Selection still names the erased record.
      TWClick();
      Is_Change = true;
    }
  } else if (nodeSelected()) {
    if (platform::askYesNo(Text(1894))) {
      {
        const QSignalBlocker quiet(TW);
        // Erasing moves the later nodes down by one, so pointers and positions taken before this
        // call no longer fit them. The same block as above keeps IND_NODO unchanged until the
        // erase.
        tree_->removeRecords(SELECT_NODE, 1,
                             [this] { Nodi_List.erase(Nodi_List.begin() + Selection.IND_NODO); });
      }
      TWClick();
      Is_Change = true;
    }
  } else if (platform::askYesNo(Text(1893))) {
    // The root stays visible with no nodes under it, because rebuildTree keeps treeShown_ set.
    rebuildTree([this] { Nodi_List.clear(); });
    TWClick();
    Is_Change = true;
  }
  TW->viewport()->update();
}

// --- OK and Cancel ---

void TFMeter_Bus::LbButton2Click() {
  // A failed write leaves the page open with the edited network intact, so the user can try again.
  if (const platform::Error error = Write_MBus_Network(File_M_Bus, Nodi_List)) {
    platform::showError(*error);
    return;
  }
  {
    const QSignalBlocker quiet(TW);
    // Emptying the list and hiding the root happen in one reset. rebuildTree cannot be used here
    // because it shows the root again.
    tree_->reset([this] {
      treeShown_ = false;
      Nodi_List.clear();
    });
  }
  NODE_ORIG = NODE_ID = SELECT_NODE = QPersistentModelIndex();
  Selection = {};
  closeWith(platform::ModalResult::Ok);
}

void TFMeter_Bus::LbButton4Click() {
  // The question appears just when something was changed; answering no returns to the page.
  // Nothing is written, and the next showing reads the file anew.
  if (Is_Change && !platform::askYesNo(Text(1896))) return;
  closeWith(platform::ModalResult::Cancel);
}

// --- copy, paste, import ---

void TFMeter_Bus::CopyVariable1Click() {
  const TNodo* node = selectedNode();
  // The two messages tell no node selected apart from a node selected without one of its
  // variables.
  if (!node) return platform::showError(Text(1898));
  if (!variableSelected()) return platform::showError(Text(1897));
  // The clipboard holds a copy of its own, so changing or deleting the original later does not
  // affect what is pasted.
  Copy_Var = node->Var_List.at(Selection.IND_VAR);
  updatePasteItems();
}

void TFMeter_Bus::CopyNode1Click() {
  // With a variable selected this position names its node, so the whole node is copied, including
  // its variables.
  if (Selection.IND_NODO < 0) return platform::showError(Text(1899));
  const TNodo* node = selectedNode();
  if (!node) return platform::showError(Text(1900));
  Copy_Node = *node;
  updatePasteItems();
}

void TFMeter_Bus::PasteVariable1Click() {
  if (!Copy_Var) return platform::showError(Text(1901));
  TNodo* node = selectedNode();
  if (!node) return platform::showError(Text(1905));
  if (!FNewIDNode) return;
  // The dialog is told its kind, the current network and the variables before it opens; it works
  // with the live list through the pointer.
  FNewIDNode->Form_Type = TFNewIDNode::Paste_Variable;
  FNewIDNode->Network = &Nodi_List;
  FNewIDNode->setVariables({*Copy_Var});
  // Up to here the network is unchanged, so leaving the dialog in any way but OK adds nothing.
  if (FNewIDNode->showModal() != platform::ModalResult::Ok) return;

  TVariabile variable = *Copy_Var;
  // One variable was handed over, so its values are in group 0. These two are taken from the
  // dialog and the rest from the clipboard, which stays as it was for another paste.
  variable.PositionData = FNewIDNode->groupRegister(0, TFNewIDNode::Register_Row);
  variable.TP_Mod_Year = FNewIDNode->groupRegister(0, TFNewIDNode::Time_Point_Row);
  {
    const QSignalBlocker quiet(TW);
    // The variable goes to the end of the selected node's list, also when another variable of that
    // node was selected.
    tree_->insertRecords(NODE_ID, int(node->Var_List.size()), 1,
                         [&] { node->Var_List.push_back(std::move(variable)); });
  }
  Is_Change = true;
}

void TFMeter_Bus::PasteNode1Click() {
  if (!Copy_Node || !FNewIDNode) return;
  const TNodo& copy = *Copy_Node;
  TFNewIDNode& dialog = *FNewIDNode;
  dialog.ensureBuilt();  // its fields are filled before it is shown
  dialog.Form_Type = copy.isWireless() ? TFNewIDNode::Paste_Wireless_Node : TFNewIDNode::Paste_Wired_Node;
  dialog.Network = &Nodi_List;
  // Every field the new node takes is filled from the copy, the hidden ones too, so that the
  // paste never stores a value that the user could not see.
  (copy.bySecondary() ? dialog.RB_ID_Secondary : dialog.RB_ID_Primary)->setChecked(true);
  dialog.E_New_Node_ID_Pri->setText(number(copy.Node_Pri));
  dialog.E_New_Node_ID_Sec->setText(number(copy.Node_Sec));
  dialog.E_wMBus_Add->setText(copy.wMBus_Add);
  dialog.E_MR_NodeState->setText(number(copy.Node_State));
  dialog.E_MR_IdentNum->setText(number(copy.Ident_Num));
  dialog.E_wMBus_RSSI->setText(number(copy.RSSI));
  dialog.setVariables(copy.Var_List);
  if (dialog.showModal() != platform::ModalResult::Ok) return;

  // The dialog's OK has made sure that every field taken here is a number.
  TNodo node = copy;
  // The same coding as in nodeFromPage: 0 for the primary address, 1 for the secondary.
  node.Node_ID_Type = dialog.RB_ID_Primary->isChecked() ? 0 : 1;
  // A wired node takes both addresses, not just the chosen one; a wireless node takes its address
  // text and keeps the two numbers of the copy.
  if (!copy.isWireless()) {
    node.Node_Pri = platform::toIntOr(dialog.E_New_Node_ID_Pri->text(), copy.Node_Pri);
    node.Node_Sec = platform::toIntOr(dialog.E_New_Node_ID_Sec->text(), copy.Node_Sec);
  } else {
    node.wMBus_Add = dialog.E_wMBus_Add->text();
  }
  node.Node_State = platform::toIntOr(dialog.E_MR_NodeState->text(), copy.Node_State);
  node.Ident_Num = platform::toIntOr(dialog.E_MR_IdentNum->text(), copy.Ident_Num);
  node.RSSI = platform::toIntOr(dialog.E_wMBus_RSSI->text(), copy.RSSI);
  // The dialog was given the variables in this order, so group i belongs to variable i. The list
  // must not be sorted or shortened between the two steps.
  for (int i = 0; i < int(node.Var_List.size()); ++i) {
    node.Var_List[i].PositionData = dialog.groupRegister(i, TFNewIDNode::Register_Row);
    node.Var_List[i].TP_Mod_Year = dialog.groupRegister(i, TFNewIDNode::Time_Point_Row);
  }
  // The copied text would show the old address in the tree, so a wired node gets the address typed
  // in the dialog, from the field that matches the chosen kind.
  if (!copy.isWireless())
    node.shownAddress = (node.bySecondary() ? dialog.E_New_Node_ID_Sec : dialog.E_New_Node_ID_Pri)->text();
  {
    const QSignalBlocker quiet(TW);
    // The new node goes to the end of the network whatever row is selected, so pasting a node
    // needs no selection.
    tree_->insertRecords(NODE_ORIG, int(Nodi_List.size()), 1, [&] { Nodi_List.push_back(std::move(node)); });
  }
  Is_Change = true;
}

// The chosen file must be a whole network before anything happens; the project's file is then
// replaced whole (written aside and renamed over it), so that a failure leaves it as it was.
void TFMeter_Bus::Btn_ImportNetClick() {
  const std::optional<QString> chosen = platform::openFileDialog(Project_Dir, Import_Filter);
  if (!chosen) return;
  const QFileInfo source(*chosen);
  const QFileInfo target(File_M_Bus);
  // Canonical paths resolve links and relative parts, so the project's own file is recognised
  // under another name and left alone. The path is empty for a file that does not exist; testing
  // the target first keeps two missing files from counting as the same.
  if (target.exists() && source.canonicalFilePath() == target.canonicalFilePath()) return;
  if (!source.exists())
    return platform::showError(platform::cannotReadText(*chosen, QStringLiteral("The file does not exist.")));
  // The file is read in full before the user is asked about replacing the present network, so an
  // unreadable one ends here with its own message.
  platform::Result<TNodi> network = Read_MBus_Network(*chosen);
  if (!network) return platform::showError(*network.error());
  // The question is skipped when the project has no network file yet, since nothing would be
  // replaced.
  if (target.exists() && !platform::askYesNo(Text(1906))) return;
  if (const platform::Error error = Write_MBus_Network(File_M_Bus, *network))
    return platform::showError(*error);
  // Loads the page from the file just written, so what is shown is what was stored. Edits not yet
  // saved are replaced by the imported network, and the page counts as unchanged.
  FormShow();
}
