/*
 * Shows the parameters held in TC as a grid and takes edited values back into TC. TC has to be set
 * before the form is shown, because FormShow fills the grid from it. A picked choice is written to
 * TC at once, while typed numbers stay in the grid until OK, when Check_Value tests them together
 * and then stores them. Grid row k belongs to ListParamObject[k - 1] throughout, so rows and
 * parameters must keep the same order. After a cancelled edit TC may already hold picked choices,
 * so the caller should take values from it only after OK.
 */
#include "UEtherNetIP_Data_Seg.h"

#include "ColumnGrid.h"
#include "Controls.h"
#include "GridTable.h"
#include "Messages.h"
#include "OldText.h"
#include "TextBindings.h"
#include "UComon.h"

using platform::CellEditor;
using platform::ColumnGrid;

namespace {
constexpr int Width = 800;
constexpr int Height = 337;
constexpr int PanelHeight = 41;

constexpr DefaultText kTexts[] = {
    {6300, "EtherNet/IP Data Segment Editor"},
    {6301, "EtherNet/IP Data Segment Editor"},
    {6302, "OK"},
    {6303, "Cancel"},
    {6304, "Confirm and save the Data Segment octet string"},
    {6305, "Exit without save the Data Segment"},
    {6306, "Param"},
    {6307, "Name"},
    {6308, "Num Bytes"},
    {6309, "Data Type"},
    {6310, "Value"},
    {6311, "Default"},
    {6312, "Min"},
    {6313, "Max"},
    {6314, "Value (int)"},
    {6315, "Param Number %d. The Value must be between %d and %d"},
};

using enum TextTarget;
const FormFrame kFrame{nullptr,
                       {Width, Height},
                       {PanelHeight, {8, 8, 120, 25}, {136, 8, Width - 144, 25}},
                       {PanelHeight,
                        {{"Btn_OK", {8, 8, 110, 25}, clicked<&TFEtherNetIP_Data_Seg::Btn_OKClick>},
                         {"Btn_Cancel", {126, 8, 110, 25}}},
                        false},
                       {{nullptr, Title, 6300},
                        {"L_SW_Desc", Caption, 6301},
                        {"Btn_OK", Caption, 6302},
                        {"Btn_Cancel", Caption, 6303},
                        {"Btn_OK", Hint, 6304},
                        {"Btn_Cancel", Hint, 6305}}};
constexpr char Value[] = "Value";
constexpr char ValueInt[] = "ValueInt";
// One row per parameter; only Value is typed, or picked from the parameter's choices, whose
// number Value (int) shows.
const GridTable Params{.name = "ASG_DataSeg",
                       .columns = {
                           {6306, Numbering, 45, "Param"},
                           {6307, CellEditor::Plain, 100, "Name"},
                           {6308, CellEditor::Plain, 60, "NumBytes"},
                           {6309, CellEditor::Plain, 60, "DataType"},
                           {6310, CellEditor::Plain, 200, Value},
                           {6311, CellEditor::Plain, 60, "Default"},
                           {6312, CellEditor::Plain, 60, "Min"},
                           {6313, CellEditor::Plain, 60, "Max"},
                           {6314, CellEditor::Plain, 60, ValueInt},
                       }};
const QColor EditableValue(0xE0, 0xFA, 0xFE);

// The message with each "%d" replaced, in order, by `numbers`.
QString filled(QString format, std::initializer_list<qint64> numbers) {
  // With {3, 0, 255} the text "Param Number %d. The Value must be between %d and %d" becomes
  // "Param Number 3. The Value must be between 0 and 255". Each search starts at the front again,
  // which works because an inserted number contains no "%d".
  for (qint64 n : numbers) {
    const qsizetype at = format.indexOf(QLatin1String("%d"));
    // A translated text with fewer placeholders simply leaves out the remaining numbers.
    if (at < 0) break;
    format.replace(at, 2, QString::number(n));
  }
  return format;
}
}  // namespace

DefaultTextBlock TFEtherNetIP_Data_Seg::defaultTexts() {
  return kTexts;
}

TFEtherNetIP_Data_Seg::TFEtherNetIP_Data_Seg(QWidget* parent)
    : FramedForm(kFrame, parent), ASG_DataSeg(Params) {}

void TFEtherNetIP_Data_Seg::buildContent() {
  ASG_DataSeg.take(platform::place<ColumnGrid>(this, "ASG_DataSeg",
                                               QRect(0, PanelHeight, Width, Height - 2 * PanelHeight)));
  ASG_DataSeg->setRowCount(2);
  // ASG_DataSegGetEditorType: a parameter with choices offers only their descriptions.
  ASG_DataSeg->cellItems = [this](int column, int row) -> std::optional<QStringList> {
    // TC is looked up when the cell is asked for, not when this function is made, so the choices
    // follow the parameters of the current showing. Row 1 can exist without a parameter, hence the
    // upper bound.
    if (column != ASG_DataSeg.column(Value) || row < 1 || row > int(TC.ListParamObject.size()))
      return std::nullopt;
    const TTC_ParamObj& param = TC.ListParamObject[row - 1];
    if (!param.Enum) return std::nullopt;
    return param.EnumString;
  };
  ASG_DataSeg->onComboChange = [this](int, int row, int item) { ASG_DataSegComboChange(row, item); };
}

void TFEtherNetIP_Data_Seg::textsApplied() {
  ASG_DataSeg.applyTexts();
}

void TFEtherNetIP_Data_Seg::FormShow() {
  platform::Form::FormShow();
  ColumnGrid& grid = *ASG_DataSeg;
  ColumnGrid::BulkUpdate bulk(grid);
  const int params = int(TC.ListParamObject.size());
  // One data row remains even when there are no parameters; it is then blank and read-only,
  // because `typed` is false for all its cells.
  ASG_DataSeg.setDataRows(std::max(params, 1));
  const int value = ASG_DataSeg.column(Value);
  for (int c = 0; c < grid.columnCount(); ++c) {
    // Without parameters the filling loop below writes nothing, so row 1 would keep the texts of
    // an earlier showing.
    grid.setCell(c, 1, QString());
    for (int r = 1; r < grid.rowCount(); ++r) {
      const bool typed = c == value && params > 0;
      grid.setCellReadOnly(c, r, !typed);
      grid.setCellColor(c, r, typed ? EditableValue : QColor());
    }
  }
  for (int k = 1; k <= params; ++k) {
    const TTC_ParamObj& p = TC.ListParamObject[k - 1];
    // A parameter with choices shows the description in Value and its number in Value (int); one
    // without shows the number in Value and leaves Value (int) blank.
    const std::pair<const char*, QString> cells[] = {
        {"Param", QString::number(k)},
        {"Name", p.Name},
        {"NumBytes", QString::number(p.DataSizeByte)},
        {"DataType", QString::number(p.DataType)},
        {Value, p.Enum ? p.GetEnumString() : QString::number(p.Value)},
        {"Default", QString::number(p.Default)},
        {"Min", QString::number(p.Min)},
        {"Max", QString::number(p.Max)},
        {ValueInt, p.Enum ? QString::number(p.Value) : QString()},
    };
    for (const auto& [column, text] : cells) ASG_DataSeg.setCell(column, k, text);
  }
}

void TFEtherNetIP_Data_Seg::ASG_DataSegComboChange(int row, int item) {
  if (row < 1 || row > int(TC.ListParamObject.size())) return;
  TTC_ParamObj& param = TC.ListParamObject[row - 1];
  // `item` is a position in EnumString, the list that cellItems offered for this cell.
  if (item < 0 || item >= param.EnumString.size()) return;
  param.Value = param.SetValueFromEnum(param.EnumString[item]);
  ASG_DataSeg.setCell(ValueInt, row, QString::number(param.Value));
}

bool TFEtherNetIP_Data_Seg::Check_Value() {
  // New values are collected here and stored only once all rows have passed. If the second of
  // three parameters is out of range, the first one's new value is not stored either.
  std::vector<qint64> typed(TC.ListParamObject.size());
  for (int k = 1; k <= int(TC.ListParamObject.size()); ++k) {
    const TTC_ParamObj& p = TC.ListParamObject[k - 1];
    // The Value cell of such a parameter holds a description, not a number, and
    // ASG_DataSegComboChange has already stored its choice.
    if (p.Enum) continue;
    const std::optional<qint64> value = platform::toInt64(ASG_DataSeg.cell(Value, k));
    // Text that is not a number is refused with the same message as a number out of range. Both
    // limits are themselves allowed.
    if (!value || *value < p.Min || *value > p.Max) {
      platform::showError(filled(Text(6315), {k, p.Min, p.Max}));
      return false;
    }
    typed[k - 1] = *value;
  }
  for (size_t i = 0; i < typed.size(); ++i)
    if (!TC.ListParamObject[i].Enum) TC.ListParamObject[i].Value = typed[i];
  return true;
}

void TFEtherNetIP_Data_Seg::Btn_OKClick() {
  // When the check fails the form stays open, with the typed texts still in the grid for
  // correction.
  if (Check_Value()) closeWith(platform::ModalResult::Ok);
}
