/*
 * Loads a BACnet device's object list from a text file, lets the user tick what to import, and
 * closes with OK once the device's address has passed its check. FormShow starts the chain: the
 * file's bytes are decoded, split into lines and fields, filtered by object type and shown in the
 * grid. List_EDE_Var is the state shared by all steps: grid row r stands for entry r - 1, and
 * ticks are written back to it. EDE_File must be set before the dialog is shown, because the load
 * happens at that moment, and App_BACnet_Type before OK is clicked, because it selects the address
 * check.
 */
#include "UImportEDEFile.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>

#include "BoundedRead.h"
#include "ColumnGrid.h"
#include "Controls.h"
#include "Error.h"
#include "GridTable.h"
#include "Messages.h"
#include "OldText.h"
#include "TextFile.h"
#include "UComon.h"

using platform::place;

namespace {
constexpr DefaultText kTexts[] = {
    {1400, "Import BACnet EDE File"},
    {1401, "Import EDE File of a BACnet Slave"},
    {1402, "OK"},
    {1403, "Cancel"},
    {1404, "N"},
    {1405, "Import"},
    {1406, "Read"},
    {1407, "Write"},
    {1408, "Name"},
    {1409, "Object Type"},
    {1410, "Instance"},
    {1411, "Description"},
    {1412, "Commandable"},
    {1413, "Error line "},
    {1414, "!! The Variable is only in read"},
    {1415, "ID or IP address of the BACnet device"},
    {1416, "Error!! IP Address is not correct"},
    {1417, "Error!! Slave ID must be between 0 and 254"},
    {1418, "Error!! Not all the objects could be imported: no room left"},
    {1420, "Select All"},
    {1421, "Unselect All"},
};

// clang-format off
constexpr EDE_Object_Kind kKinds[] = {
    {0, "Analog Input", "Real", 4},
    {1, "Analog Output", "Real", 4},
    {2, "Analog Value", "Real", 4},
    {3, "Binary Input", "Enumerated", 1},
    {4, "Binary Output", "Enumerated", 1},
    {5, "Binary Value", "Enumerated", 1},
    {13, "Multi-State Input", "Unsigned Int", 4},
    {14, "Multi-State Output", "Unsigned Int", 4},
    {19, "Multi-State Value", "Unsigned Int", 4},
    {21, "Life Safety Point", "Enumerated", 2},
    {22, "Life Safety Zone", "Enumerated", 2},
    {23, "Accumulator", "Unsigned Int", 4},
    {45, "Integer Value", "Signed Int", 4},
    {46, "Large Analog Value", "Double", 8},
    {48, "Positive Integer Value", "Unsigned Int", 4},
};
// clang-format on

using enum platform::CellEditor;

// Keys of the three tick columns. The table below and the code that looks up or fills these
// columns share them, so a changed key stays in step.
constexpr char Import[] = "Import";
constexpr char Read[] = "Read";
constexpr char Write[] = "Write";

// The objects of the list, one per row: the user ticks Import, Read and Write; the other columns
// show the list's own texts.
const GridTable Objects{.name = "ACG",
                        .columns = {
                            {1404, Numbering, 40, "Number"},
                            {1405, CheckYN, 50, Import},
                            {1406, CheckYN, 50, Read},
                            {1407, CheckYN, 50, Write},
                            {1408, Plain, 200, "Name"},
                            {1409, Plain, 80, "ObjectType"},
                            {1410, Plain, 80, "Instance"},
                            {1411, Plain, 250, "Description"},
                            {1412, CheckYN, 80, "Commandable"},
                        }};

constexpr int Width = 863;
constexpr int Height = 337;

// EDE lists of the largest devices stay far below this.
constexpr qint64 kMaxEdeFileBytes = 16 * 1024 * 1024;
// Rows the grid is built with; Show_Data_in_Grid replaces the number with that of the loaded list.
constexpr int kShownRows = 512;

// The old platform's trim (characters of code 32 and below at both ends) on a view.
QStringView trimmed(QStringView text) {
  while (!text.isEmpty() && text.front().unicode() <= 32) text = text.sliced(1);
  while (!text.isEmpty() && text.back().unicode() <= 32) text.chop(1);
  return text;
}

// A header line: "#", then, after blanks, "mandatory".
bool isHeaderLine(QStringView line) {
  const QStringView text = trimmed(line);
  // The word is matched in lower case only, and blanks before or after the "#" do not matter.
  return text.startsWith(u'#') && trimmed(text.sliced(1)).startsWith(u"mandatory");
}

// The index of the first object line; -1 when the file has no header line.
qsizetype firstObjectLine(const std::vector<QStringView>& lines) {
  // A header at index 6 wins at once. Adding 2 skips the header and the column titles, so the
  // objects start at index 8, which may lie past the end of a short file.
  if (lines.size() >= 7 && isHeaderLine(lines[6])) return 8;
  // Searched from the end, so the last header line counts. In a list made by Write_EDE_Text it
  // stands at index 5, and the objects start at 7.
  for (qsizetype i = qsizetype(lines.size()) - 1; i >= 0; --i)
    if (isHeaderLine(lines[i])) return i + 2;
  return -1;
}

// The fields of an object line in turn, as views into it: a list of thousands of objects is split
// without copying its rest. Without a further ";" the fields left are empty and the rest goes to
// the last one.
class EdeFields {
 public:
  // Skips no blanks itself, so the line must come in trimmed. Only pointers are kept: the text
  // behind the line must outlive this object.
  explicit EdeFields(QStringView line) : rest_(line.data()), end_(line.data() + line.size()) {}

  QStringView next() {
    const QChar* const semicolon = std::find(rest_, end_, u';');
    // rest_ stays where it is, so later calls come back empty too and last() still finds the text.
    // From "AI1 ; 100;Temp" the calls give "AI1", "100" and then nothing, and last() gives "Temp".
    if (semicolon == end_) return {};
    const QChar* fieldEnd = semicolon;  // the blanks before the field were skipped
    while (fieldEnd != rest_ && fieldEnd[-1].unicode() <= 32) --fieldEnd;
    const QStringView field(rest_, fieldEnd);
    rest_ = semicolon + 1;
    while (rest_ != end_ && rest_->unicode() <= 32) ++rest_;
    return field;
  }
  // The rest of the line, without a closing ";".
  QStringView last() const {
    const QStringView rest(rest_, end_);
    return rest.endsWith(u';') ? trimmed(rest.chopped(1)) : rest;
  }

 private:
  const QChar* rest_;
  const QChar* const end_;
};

// Just the single letter counts: "Yes" or an empty field is false.
bool isY(QStringView field) {
  return field.size() == 1 && (field.front() == u'Y' || field.front() == u'y');
}

QString yn(bool ticked) {
  return ticked ? QStringLiteral("Y") : QStringLiteral("N");
}
}  // namespace

// The result points into a constant table, so it stays valid and is not to be freed.
const EDE_Object_Kind* EDE_Kind(int object_type) {
  for (const EDE_Object_Kind& kind : kKinds)
    if (kind.type == object_type) return &kind;
  return nullptr;
}

TBACnet_Var TBACnet_Var::split(const QString& text, QStringView line) {
  // Each call to next() uses up one field, so the statements below must keep the order of the
  // file's columns, with last() after the fifteen others.
  EdeFields fields(trimmed(line));
  // The copy shares its characters with `text`, which is what lets setField measure positions in
  // `line` from the start of text_.
  TBACnet_Var var(text);
  var.setField(Keyname, fields.next());
  // A missing or non-numeric value becomes -1; for the object type this later makes Read_EDE_Text
  // drop the line.
  var.device_obj_instance = platform::toIntOr(fields.next(), -1);
  var.setField(Object_name, fields.next());
  var.object_type = platform::toIntOr(fields.next(), -1);
  var.object_instance = platform::toIntOr(fields.next(), -1);
  var.setField(Description, fields.next());
  var.setField(Present_value_default, fields.next());
  var.setField(Min_present_value, fields.next());
  var.setField(Max_present_value, fields.next());
  var.commandable = isY(fields.next());
  var.support_COV = isY(fields.next());
  var.setField(Hi_limit, fields.next());
  var.setField(Low_limit, fields.next());
  var.setField(Stete_text_reference, fields.next());
  var.setField(Unit_code, fields.next());
  var.setField(Vendor_specific_address, fields.last());
  return var;
}

void TBACnet_Var::setField(TextField f, QStringView view) {
  // An empty view may point nowhere, so no offset is taken from it; the span stays at 0, 0 and
  // reads back as empty. A filled view must lie inside text_, or the offset is meaningless.
  if (!view.isEmpty()) spans_[f] = {qint32(view.data() - text_.constData()), qint32(view.size())};
}

TBACnet_Var Split_EDE_Line(const QString& line) {
  return TBACnet_Var::split(line, line);
}

std::vector<TBACnet_Var> Read_EDE_Text(const QString& text) {
  const std::vector<QStringView> lines = platform::lineViews(text);
  std::vector<TBACnet_Var> objects;
  const qsizetype first = firstObjectLine(lines);
  if (first < 0) return objects;
  // With the header on the last of 7 lines, `first` is 8; the limit makes this 7 - 7 = 0 instead
  // of an unsigned wrap to a huge reservation.
  objects.reserve(lines.size() - std::min<size_t>(first, lines.size()));
  for (qsizetype i = first; i < qsizetype(lines.size()); ++i) {
    if (trimmed(lines[i]).isEmpty()) continue;
    TBACnet_Var var = TBACnet_Var::split(text, lines[i]);
    // Drops types without an entry in kKinds, so code that later looks up the kind of a listed
    // object finds one.
    if (!EDE_Kind(var.object_type)) continue;
    var.import = true;
    var.read = true;
    var.write = var.commandable;
    objects.push_back(std::move(var));
  }
  return objects;
}

QString Decode_EDE_Text(QByteArrayView bytes) {
  const bool bom =
      bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
  if (!bom) {
    // Stateless makes a character cut off at the end of the bytes count as an error as well. The
    // error can be asked for only after the conversion to QString has run.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError()) return text;
  }
  // Reached with a byte-order mark or after failed UTF-8. A Windows-1252 "é" followed by a plain
  // letter, for example, is not valid UTF-8 and ends up here.
  return platform::decodeText(bytes);
}

DefaultTextBlock TFImportEDEFile::defaultTexts() {
  return kTexts;
}

namespace {
using enum TextTarget;
// Texts find their controls by name, so "LID_IP" here must match the name given in buildContent.
const FormFrame kFrame{
    nullptr,
    {Width, Height},
    {69, {16, 4, 300, 38}, {16, 44, Width - 32, 20}, {}, {}},
    {40,
     {{"Btn_OK", {8, 6, 100, 28}, clicked<&TFImportEDEFile::Btn_OKClick>},
      {"Btn_Cancel", {116, 6, 100, 28}},
      {"Btn_Select_All", {224, 6, 100, 28}, clicked<&TFImportEDEFile::Btn_Select_AllClick>},
      {"Btn_Unselect_All", {332, 6, 100, 28}, clicked<&TFImportEDEFile::Btn_Unselect_AllClick>}},
     false},
    {{nullptr, Title, 1400},
     {"L_SW_Desc", Caption, 1401},
     {"Btn_OK", Caption, 1402},
     {"Btn_Cancel", Caption, 1403},
     {"LID_IP", Caption, 1415},
     {"Btn_Select_All", Caption, 1420},
     {"Btn_Unselect_All", Caption, 1421}}};
}  // namespace

// ACG knows only its columns at this point; its widget comes with take() in buildContent, and the
// grid cannot be used before that.
TFImportEDEFile::TFImportEDEFile(QWidget* parent) : FramedForm(kFrame, parent), ACG(Objects) {}

void TFImportEDEFile::buildContent() {
  P_ID_IP = place<QWidget>(this, "P_ID_IP", QRect(0, 69, Width, 22));
  LID_IP = place<QLabel>(P_ID_IP, "LID_IP", QRect(8, 3, 260, 16));
  E_ID_IP = place<platform::Edit>(P_ID_IP, "E_ID_IP", QRect(272, 0, 150, 22));
  // The grid starts below the 69 pixel header and the 22 pixel address strip, and leaves 40 for
  // the buttons: 337 - 91 - 40 = 206 high.
  ACG.take(place<platform::ColumnGrid>(this, "ACG", QRect(0, 91, Width, Height - 91 - 40)));

  ACG->setRowCount(kShownRows + 1);
  ACG->setColumnTexts(ACG.column("Number"), [](int row) { return QString::number(row); });
  showField("Name", [](const TBACnet_Var& var) { return var.object_name().toString(); });
  showField("ObjectType", [](const TBACnet_Var& var) { return QString::number(var.object_type); });
  showField("Instance", [](const TBACnet_Var& var) { return QString::number(var.object_instance); });
  showField("Description", [](const TBACnet_Var& var) { return var.description().toString(); });
  showField("Commandable", [](const TBACnet_Var& var) { return yn(var.commandable); });
  ACG->onCheckBoxClick = [this](int column, int row) {
    ACGCheckBoxClick(column, row, ACG->cell(column, row) == u"Y");
  };
}

void TFImportEDEFile::showField(const char* column, QString (*text)(const TBACnet_Var& var)) {
  // The texts are worked out from the list when asked for, not stored in cells. Rows past the end
  // of the list, such as those present before loading, show blank.
  ACG->setColumnTexts(ACG.column(column), [this, text](int row) {
    return row <= int(List_EDE_Var.size()) ? text(List_EDE_Var[row - 1]) : QString();
  });
}

TFImportEDEFile::~TFImportEDEFile() = default;

void TFImportEDEFile::textsApplied() {
  ACG.applyTexts();
}

void TFImportEDEFile::FormShow() {
  platform::Form::FormShow();
  if (E_ID_IP->isEnabled()) E_ID_IP->setFocus();
  // The list is emptied and loaded before the grid is filled. The result of the load is not
  // needed: after a failure the list is empty and the grid shows one blank row.
  Cancel_EDE_List_Vars();
  Load_EDE_File();
  Show_Data_in_Grid();
}

void TFImportEDEFile::Cancel_EDE_List_Vars() {
  List_EDE_Var.clear();
}

bool TFImportEDEFile::Load_EDE_File() {
  List_EDE_Var.clear();
  const std::optional<QByteArray> bytes = readEdeFile();
  if (!bytes) return false;
  List_EDE_Var = Read_EDE_Text(Decode_EDE_Text(*bytes));
  return true;
}

// Only a regular file of a sensible size is read: a folder, a pipe or a huge file is no list and
// is reported. A missing file is an empty list, as the page finds it gone.
std::optional<QByteArray> TFImportEDEFile::readEdeFile() const {
  platform::BoundedRead file = platform::readBounded(EDE_File, kMaxEdeFileBytes);
  // A file that exists but gave no bytes is reported; a missing one returns nothing without a
  // message.
  if (file.exists && !file.bytes) platform::showError(platform::cannotReadText(EDE_File, file.error));
  return std::move(file.bytes);
}

void TFImportEDEFile::Show_Data_in_Grid() {
  const int count = int(List_EDE_Var.size());
  platform::ColumnGrid::BulkUpdate bulk(*ACG);
  // Row 0 holds the titles, and at least one row follows: 3 objects make 4 rows, none make 2.
  ACG->setRowCount(std::max(count, 1) + 1);
  // The columns set by showField must be told that the list behind them has changed; the tick
  // columns hold real cell texts and are filled below.
  ACG->columnTextsChanged();
  for (int r = 1; r < ACG->rowCount(); ++r) {
    const TBACnet_Var* var = r <= count ? &List_EDE_Var[r - 1] : nullptr;
    ACG.setCell(Import, r, var ? yn(var->import) : QString());
    ACG.setCell(Read, r, var ? yn(var->read) : QString());
    ACG.setCell(Write, r, var ? yn(var->write) : QString());
  }
}

void TFImportEDEFile::ACGCheckBoxClick(int column, int row, bool state) {
  // Keeps out the title row and the blank row of an empty list, which have no entry behind them.
  if (row < 1 || row > int(List_EDE_Var.size())) return;
  TBACnet_Var& var = List_EDE_Var[row - 1];
  const bool write = column == ACG.column(Write);
  // A refused tick goes back to N in the grid and the entry is left alone; its write flag is
  // already false, as Read_EDE_Text sets it from commandable.
  if (write && !var.commandable) {
    platform::showError(Text(1413) + QString::number(row) + Text(1414));
    ACG.setCell(Write, row, QStringLiteral("N"));
    return;
  }
  if (column == ACG.column(Import)) var.import = state;
  if (column == ACG.column(Read)) var.read = state;
  if (write) var.write = state;
}

void TFImportEDEFile::setAllImport(bool import) {
  platform::ColumnGrid::BulkUpdate bulk(*ACG);
  for (int r = 1; r < ACG->rowCount(); ++r) ACG.setCell(Import, r, yn(import));
  // The entries are set along with the cells so that both agree. Read and Write ticks keep their
  // state.
  for (TBACnet_Var& var : List_EDE_Var) var.import = import;
}

void TFImportEDEFile::Btn_Select_AllClick() {
  setAllImport(true);
}

void TFImportEDEFile::Btn_Unselect_AllClick() {
  setAllImport(false);
}

void TFImportEDEFile::Btn_OKClick() {
  const QString address = E_ID_IP->text();
  if (App_BACnet_Type == 0) {
    quint8 b1, b2, b3, b4;
    // A true result means the text is no IP address. The four bytes serve only this check.
    if (Parse_IP_Bytes(address, b1, b2, b3, b4)) {
      platform::showError(Text(1416));
      return;
    }
  } else if (App_BACnet_Type == 1) {
    // Text that is no number becomes -1 and fails the same range test as 255 does.
    const int id = platform::toIntOr(address, -1);
    if (id < 0 || id > 254) {
      platform::showError(Text(1417));
      return;
    }
  }
  // Reached at once, without an address check, when App_BACnet_Type is neither 0 nor 1. After a
  // refused address the dialog stays open with its ticks.
  closeWith(platform::ModalResult::Ok);
}
