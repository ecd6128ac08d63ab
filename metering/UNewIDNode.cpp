/*
 * Asks for the address and registers of a pasted node or variable and lets OK through only when
 * they are in range and free in the network. Form_Type decides which address lines layOut shows
 * and which fields LbButton2Click checks, so the caller sets it, and Network, before the dialog is
 * shown. setVariables writes three grid rows per variable, and the checks and groupRegister find
 * them again by the same arithmetic. A range error ends the check at once, while a clash only
 * keeps the dialog open.
 */
#include "UNewIDNode.h"

#include "MBusFrame.h"
#include "MBus_Checks.h"
#include "Messages.h"
#include "OldText.h"
#include "UComon.h"

using platform::place;

namespace {
constexpr int Client_Width = 432;
constexpr int Client_Height = 536;
using MBusFrame::Title_Height;
constexpr int Button_Panel_Height = 48;
using MBusFrame::Margin;
constexpr int Line_Step = 26;
constexpr int Line_Height = 22;
constexpr int Label_Width = 300;
constexpr int Field_Left = 312;
constexpr int Field_Width = 112;  // wide enough for the longest address, 0xFFFFFFFF

constexpr char Name[] = "Name";
constexpr char Index[] = "Index";
constexpr char Description[] = "Description";
// Three rows per variable: the row's name, the number the user gives, the variable's description.
// Only the Index column can be edited. Its headers are the same in every language.
const GridTable Registers{
    .name = "ASG_MR_Var",
    .columns = {
        RuleColumn{0, platform::CellEditor::Fixed, 130, Name}.titled("Desc. Reg."),
        RuleColumn{0, platform::CellEditor::Plain, 80, Index}.titled("Index"),
        RuleColumn{0, platform::CellEditor::Fixed, 180, Description}.titled("Description Variable"),
    }};

constexpr DefaultText kTexts[] = {
    {2000, "New Node ID"},
    {2001, "New Variable"},
    {2002, "Select the ID of the New Node"},
    {2003, "Select the new Registers for the Variable"},
    {2004, "OK"},
    {2005, "Cancel"},
    {2006, "Primary ID Node"},
    {2007, "Secondary ID Node"},
    {2008, "Select the new Register for Node State"},
    {2009, "Select the new Register for Identification Number"},
    {2010, "Select the new  Registers for the Variables"},
    {2011, "Select the new Register for RSSI"},
    {2012, "wM-Bus Address"},
    {2013, "Error!! Primary ID Node M-Bus must be between 0 and 255"},
    {2014, "Error!! Secondary ID Node M-Bus must be between 0 and 99999999"},
    {2015, "Error!! Address for a Node wM-Bus must be between 0x00000000 and 0xFFFFFF"},
    {2016, "Error!! ModBus Register must be between 1 and 59999"},
    {2017, "Error!! ModBus Register Scale must be between 0 and 59999"},
    {2018, "Error!! Year Time Point Register must be between 0 and 59995"},
};

qint64 number(const QString& text) {
  // Text that is no number becomes -1. The ranges tested in LbButton2Click start at 0 or 1, so one
  // range test refuses both bad text and bad values.
  return platform::toInt(text).value_or(-1);
}

bool inRange(qint64 value, qint64 low, qint64 high) {
  return value >= low && value <= high;
}

void placeLine(QWidget* label, QWidget* field, int top) {
  // The label sits two pixels lower than its field, to bring its text level with the field's.
  label->move(Margin, top + 2);
  field->move(Field_Left, top);
  label->show();
  field->show();
}
}  // namespace

DefaultTextBlock TFNewIDNode::defaultTexts() {
  return kTexts;
}

namespace {
using enum TextTarget;
const FormFrame kFrame{
    "FNewIDNode",
    {Client_Width, Client_Height},
    MBusFrame::title(300, Client_Width - 2 * Margin),
    {Button_Panel_Height,
     {{"Btn_OK", {Client_Width - 2 * (100 + Margin), 9, 100, 30}, clicked<&TFNewIDNode::LbButton2Click>},
      {"Btn_Cancel", {Client_Width - 100 - Margin, 9, 100, 30}, clicked<&TFNewIDNode::Btn_CancelClick>}}},
    {{nullptr, Title, 2000},
     {"L_SW_Desc", Caption, 2002},
     {"Btn_OK", Caption, 2004},
     {"Btn_Cancel", Caption, 2005},
     {"RB_ID_Primary", Caption, 2006},
     {"RB_ID_Secondary", Caption, 2007},
     {"Label2", Caption, 2008},
     {"Label3", Caption, 2009},
     {"Label4", Caption, 2010},
     {"L_wMBus_RSSI", Caption, 2011}}};
}  // namespace

// The frame's text list has no entry for L_wMBus_Add, so the caption read here and handed over in
// buildContent is the one that label shows.
TFNewIDNode::TFNewIDNode(QWidget* parent)
    : FramedForm(kFrame, parent), ASG_MR_Var(Registers), addressCaption_(Text(2012)) {}

void TFNewIDNode::buildContent() {
  // Both node forms need four lines, wired 2 + 2 and wireless 1 + 2 + 1, so this is the tallest
  // the panel gets; layOut sets the real height.
  Panel1 = place<QWidget>(this, "Panel1", QRect(0, Title_Height, Client_Width, 4 * Line_Step + Margin));
  // The lines are all built at the top left corner and mean nothing until layOut places them.
  const QRect label(0, 0, Label_Width, Line_Height);
  const QRect field(0, 0, Field_Width, Line_Height);
  RB_ID_Primary = place<QRadioButton>(Panel1, "RB_ID_Primary", label);
  RB_ID_Primary->setChecked(true);
  E_New_Node_ID_Pri = place<platform::Edit>(Panel1, "E_New_Node_ID_Pri", field);
  RB_ID_Secondary = place<QRadioButton>(Panel1, "RB_ID_Secondary", label);
  E_New_Node_ID_Sec = place<platform::Edit>(Panel1, "E_New_Node_ID_Sec", field);
  L_wMBus_Add = place<QLabel>(Panel1, "L_wMBus_Add", label, addressCaption_);
  E_wMBus_Add = place<platform::Edit>(Panel1, "E_wMBus_Add", field);
  Label2 = place<QLabel>(Panel1, "Label2", label);
  E_MR_NodeState = place<platform::Edit>(Panel1, "E_MR_NodeState", field);
  Label3 = place<QLabel>(Panel1, "Label3", label);
  E_MR_IdentNum = place<platform::Edit>(Panel1, "E_MR_IdentNum", field);
  L_wMBus_RSSI = place<QLabel>(Panel1, "L_wMBus_RSSI", label);
  E_wMBus_RSSI = place<platform::Edit>(Panel1, "E_wMBus_RSSI", field);

  Label4 = place<QLabel>(this, "Label4", QRect(Margin, 0, Client_Width - 2 * Margin, Line_Height));
  ASG_MR_Var.take(
      place<platform::ColumnGrid>(this, "ASG_MR_Var", QRect(Margin, 0, Client_Width - 2 * Margin, 0)));
  // A header and one empty row, which groupCount takes as (2 - 1) / 3 = 0 groups.
  ASG_MR_Var->setRowCount(2);
  ASG_MR_Var.applyTexts();
}

void TFNewIDNode::frameBuilt() {
  layOut();
}

void TFNewIDNode::setVariables(const std::vector<TVariabile>& variables) {
  // The page may fill the grid before the first showing, when the controls do not exist yet.
  ensureBuilt();
  const int n = int(variables.size());
  platform::ColumnGrid::BulkUpdate bulk(*ASG_MR_Var);
  // Two variables give 6 data rows, with their groups starting at rows 1 and 4. With no variables
  // one row stays, too few for a group, so OK checks no registers.
  ASG_MR_Var.setDataRows(n == 0 ? 1 : 3 * n);
  // The remaining row may still hold the first row of an earlier copy.
  if (n == 0)
    for (int c = 0; c < ASG_MR_Var->columnCount(); ++c) ASG_MR_Var->setCell(c, 1, QString());
  for (int i = 0; i < n; ++i) {
    const int first = 3 * i + 1;
    const TVariabile& v = variables[i];
    for (int row = 0; row < 3; ++row) {
      ASG_MR_Var.setCell(Name, first + row, Text(1902 + row));
      ASG_MR_Var.setCell(Description, first + row, v.Description);
    }
    // The row between these two is left alone; if its cell holds no number, OK refuses it with
    // 2017.
    ASG_MR_Var.setCell(Index, first + Register_Row, QString::number(v.PositionData));
    ASG_MR_Var.setCell(Index, first + Time_Point_Row, QString::number(v.TP_Mod_Year));
  }
}

int TFNewIDNode::groupRegister(int group, int row) const {
  // The time point row of the second variable is group 1, row 2: 3 * 1 + 1 + 2 = 6.
  return platform::toIntOr(ASG_MR_Var.cell(Index, 3 * group + 1 + row), 0);
}

// --- showing ---

void TFNewIDNode::FormShow() {
  Form::FormShow();
  // The controls may have been built and laid out under another Form_Type, so the layout and texts
  // are brought up to date at each showing.
  layOut();
  const bool variable = Form_Type == Paste_Variable;
  setWindowTitle(Text(variable ? 2001 : 2000));
  L_SW_Desc->setText(Text(variable ? 2003 : 2002));
}

void TFNewIDNode::layOut() {
  // Everything is hidden first and placeLine shows what the form needs, so no line of an earlier
  // Form_Type stays visible.
  for (QWidget* c : Panel1->findChildren<QWidget*>()) c->hide();
  int top = 0;
  // A pasted variable needs no address: the upper panel is collapsed and only the grid is shown.
  if (Form_Type != Paste_Variable) {
    top = Margin;
    if (Form_Type == Paste_Wireless_Node) {
      placeLine(L_wMBus_Add, E_wMBus_Add, top);
      top += Line_Step;
    } else {
      placeLine(RB_ID_Primary, E_New_Node_ID_Pri, top);
      placeLine(RB_ID_Secondary, E_New_Node_ID_Sec, top + Line_Step);
      top += 2 * Line_Step;
    }
    placeLine(Label2, E_MR_NodeState, top);
    placeLine(Label3, E_MR_IdentNum, top + Line_Step);
    top += 2 * Line_Step;
    if (Form_Type == Paste_Wireless_Node) {
      placeLine(L_wMBus_RSSI, E_wMBus_RSSI, top);
      top += Line_Step;
    }
  }
  Panel1->setVisible(top > 0);
  Panel1->resize(Client_Width, top);
  // The grid takes what is left: its bottom edge always ends one Margin above the button panel,
  // however many lines stand above it.
  const int gridTop = Title_Height + top + Margin;
  Label4->move(Margin, gridTop);
  ASG_MR_Var->setGeometry(Margin, gridTop + Line_Step, Client_Width - 2 * Margin,
                          Client_Height - Button_Panel_Height - Margin - gridTop - Line_Step);
}

// --- OK and Cancel ---

// The node registers are not checked here, but the page stores them: each must be a number.
bool TFNewIDNode::nodeFieldsAreNumbers() const {
  struct Field {
    const QLineEdit* edit;
    int message;
  };
  std::vector<Field> fields{{E_MR_NodeState, 1865}, {E_MR_IdentNum, 1866}};
  // The RSSI field is hidden in the wired form, so its text must not block OK there.
  if (Form_Type == Paste_Wireless_Node) fields.push_back({E_wMBus_RSSI, 1867});
  for (const Field& f : fields)
    if (!platform::toInt(f.edit->text())) {
      platform::showError(Text(f.message));
      return false;
    }
  return true;
}

void TFNewIDNode::LbButton2Click() {
  static const TNodi none;
  const MBus_Selection noSelection;
  // Without a network the checks run against a default TNodi.
  const MBus_Checks checks(Network ? *Network : none, noSelection);
  auto fail = [](int text) { platform::showError(Text(text)); };
  bool passed = true;

  if (Form_Type == Paste_Wired_Node) {
    const int kind = RB_ID_Primary->isChecked() ? 0 : 1;
    const qint64 primary = number(E_New_Node_ID_Pri->text());
    const qint64 secondary = number(E_New_Node_ID_Sec->text());
    // The address not selected is stored too, so it must be a number as well.
    if ((kind == 0 && !inRange(primary, 0, 255)) || primary == -1) return fail(2013);
    if ((kind == 1 && !inRange(secondary, 0, 99999999)) || secondary == -1) return fail(2014);
    // True means the address is free, the opposite of Check_Registers below, where true means a
    // clash. There is no return here, so the register clashes are reported in the same pass.
    if (!checks.Check_Node_ID2(kind == 0 ? primary : secondary, kind)) passed = false;
  } else if (Form_Type == Paste_Wireless_Node) {
    // The upper limit does not fit a signed 32-bit number, hence the 64-bit conversion.
    if (!inRange(platform::toInt64(E_wMBus_Add->text()).value_or(-1), 0, 0xFFFFFFFFLL)) return fail(2015);
  }
  if (Form_Type != Paste_Variable && !nodeFieldsAreNumbers()) return;

  for (int group = 0; group < groupCount(); ++group) {
    const int first = 3 * group + 1;
    const qint64 R = number(ASG_MR_Var.cell(Index, first + Register_Row));
    const qint64 S = number(ASG_MR_Var.cell(Index, first + Re_Scale_Row));
    const qint64 T = number(ASG_MR_Var.cell(Index, first + Time_Point_Row));
    if (!inRange(R, 1, 59999)) return fail(2016);
    if (!inRange(S, 0, 59999)) return fail(2017);
    if (!inRange(T, 0, 59995)) return fail(2018);
    // A clash is reported and the next group is still checked.
    if (checks.Check_Registers(R, S, T, true)) passed = false;
  }
  if (passed) closeWith(platform::ModalResult::Ok);
}

void TFNewIDNode::Btn_CancelClick() {
  closeWith(platform::ModalResult::Cancel);
}
