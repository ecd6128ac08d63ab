/*
 * Edits the table of EtherNet/IP slaves, whose columns, texts and file are described by `Slaves`
 * and `Page` and handled by the base class RulePage. Added here are the checks of a row and of the
 * byte totals, the import of a slave from an EDS file and the editing of its data segment. Beside
 * the grid, ArrTargetConf holds an optional target configuration per row, stored as a subtree of
 * that row in the XML file. The import creates this configuration, and a double click on the
 * DataSegment cell edits it. Both then rebuild the cell's text from the configuration, so the two
 * must be changed together.
 */
#include "UEtherNetIP_Master_Access.h"

#include <QPushButton>
#include <type_traits>
#include <variant>

#include "FileDialogs.h"
#include "Messages.h"
#include "OldText.h"
#include "UComon.h"
#include "UEtherNetIP_Data_Seg.h"
#include "UEtherNetIP_EDS.h"

using platform::XmlNode;

QString File_EtherNetIP_Master_Rules;
const PageFile TFEtherNetIP_Master_Access::File{"EtherNetIP_Master_Rules.xml", &File_EtherNetIP_Master_Rules,
                                                "EtherNetIP_Master_Access", "SW_VERSION = 1.000"};

namespace {
using enum platform::CellEditor;

// Data rows only: the grid is created with Rows + 1 because row 0 is the header, and loops over
// slaves run from 1 to Rows.
constexpr int Rows = 10;
constexpr int ByteArea = 1438;  // bytes of the input and of the output area
constexpr int NoFreeRow = 4177;

// clang-format off
const RuleGrid Slaves{
    .name = "ACG",
    .tab = nullptr,
    .tabCaption = 0,
    .group = {nullptr},
    .key = "IP_Address",
    .checks = RuleChecks::UpToEnabledBlank,
    .rows = Rows + 1,
    .enable = RuleEnable::UpperY,
    .columns = {
        // header, editor, width, attribute, hint, when the attribute is missing, items
        {4114, Numbering, 28},
        {4115, CheckYN, 45, "Enable", 4123, orDefault("N")},
        {4116, Plain, 100, "IP_Address", 4124},
        {4117, Plain, 60, "Start_Input", 4125},
        {4118, Plain, 60, "Num_Input", 4126},
        {4119, Plain, 60, "Start_Output", 4127},
        {4120, Plain, 60, "Num_Output", 4128},
        {4121, Plain, 60, "Time_Poll", 4129},
        {4141, Plain, 75, "Instance_T_O", 4143},
        {4147, Plain, 75, "Connection_Point_T_O", 4149},
        {4142, Plain, 75, "Instance_O_T", 4144},
        {4148, Plain, 75, "Connection_Point_O_T", 4150},
        {4153, ComboEdit, 80, "Dim_Header_T_O", 4155, orDefault("Default"), {"Default"}},
        {4154, ComboEdit, 80, "Dim_Header_O_T", 4156, orDefault("Default"), {"Default"}},
        {4161, CheckYN, 45, "EnableElectronicKey", 4163, orDefault("N")},
        {4162, Plain, 150, "ElectronicKey", 4164},
        {4165, CheckYN, 45, "EnableDataSegment", 4167, orDefault("N")},
        {4166, Plain, 150, "DataSegment", 4168},
        {4175, CheckYN, 60, "ResetData", 4176, orDefault("N")},
        {4122, Plain, 120, "Mnemonic", 4130},
    }};
// clang-format on

const RulePageSetup Page{
    .clientSize = {1180, 337},
    .pageControl = nullptr,
    .caption = 4100,
    .description = 4101,
    .buttons = {{{4102, 4108}, {4103, 4109}, {4104, 4110}, {4105, 4111}, {4106, 4112}, {4107, 4113}}},
    .deleteQuestion = 4140,
    .errorPrefix = 4131,
    .file = &TFEtherNetIP_Master_Access::File,
    .grids = {&Slaves},
    .extraButtons = {{"Btn_Import_EDS", "Import EDS", 4159, 4160}},
};

constexpr DefaultText kTexts[] = {
    {4100, "Set EtherNet/IP Slaves Access"},
    {4101, "Set EtherNet/IP Slaves Access"},
    {4102, "OK"},
    {4103, "Cancel"},
    {4104, "Delete Row"},
    {4105, "Insert Row"},
    {4106, "Copy Row"},
    {4107, "Paste Row"},
    {4108, "Confirm and save the EtherNet/IP Slaves List"},
    {4109, "Exit without save the EtherNet/IP Slaves List"},
    {4110, "Delete the Selected Row in the table"},
    {4111, "Insert a Row in the Table"},
    {4112, "Copy all Fields of the Selected Row"},
    {4113, "Paste the Copied Fields in the Selected Row"},
    {4114, "N"},
    {4115, "Enable"},
    {4116, "IP Address"},
    {4117, "Start Input"},
    {4118, "Num Input"},
    {4119, "Start Output"},
    {4120, "Num Output"},
    {4121, "Time Poll"},
    {4122, "Mnemonic"},
    {4123, "Enable or Disable the Row"},
    {4124, "Insert the IP Address of EtherNet/IP Slave"},
    {4125, "Insert the Index of First Input Byte of Slave to Save"},
    {4126, "Insert the Number of Input Bytes to Save"},
    {4127, "Insert the Index of First Output Byte of Slave to Write"},
    {4128, "Insert the Number of Output Bytes to Write"},
    {4129, "Insert the Time between the Data Request of Slave. expressed in milliseconds"},
    {4130, "Description of Slave EtherNet/IP"},
    {4131, "Error row "},
    {4132, "!! IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
    {4133, "!! Start Input must be major or equal to 0"},
    {4134, "!! Num Input must be major or equal to 0"},
    {4135, "!! Start Output must be major or equal to 0"},
    {4136, "!! Num Output must be major or equal to 0"},
    {4137, "!! Poll Time must be between 1 and 100000000"},
    {4138, "Error!! The Total Number of Input Bytes must be between 0 and "},
    {4139, "Error!! The Total Number of Output Bytes must be between 0 and "},
    {4140, "Are you sure to delete the Row number "},
    {4141, "Instance T > O"},
    {4142, "Instance O > T"},
    {4143, "Insert the Instance Target To Oginator (T > O). Default Value 1"},
    {4144, "Insert the Instance Oginator To Target (O > T). Default Value 1"},
    {4145, "!! Instance T > O must be between 0 and 65535. Default Value 1"},
    {4146, "!! Instance O > T must be between 0 and 65535. Default Value 1"},
    {4147, "Conn. Point T > O"},
    {4148, "Conn. Point O > T"},
    {4149, "Insert the Connection Point Target To Oginator (T > O). Default Value 100"},
    {4150, "Insert the Connection Point Oginator To Target (O > T). Default Value 101"},
    {4151, "!! Connection Point T > O must be between 0 and 65535. Default Value 100"},
    {4152, "!! Connection Point O > T must be between 0 and 65535. Default Value 101"},
    {4153, "Dim Header T > O"},
    {4154, "Dim Header O > T"},
    {4155, "Insert the Dimension Header Target To Oginator (T > O). Default Value 0"},
    {4156, "Insert the Dimension Header Oginator To Target (O > T). Default Value 4"},
    {4157, "!! Dimension Header T > O must be between 0 and 7. Default Value 0"},
    {4158, "!! Dimension Header O > T must be between 0 and 7. Default Value 4"},
    {4159, "Import EDS"},
    {4160, "Import a slave EtherNet/IP from EDS File"},
    {4161, "Enable"},
    {4162, "Electronic Key"},
    {4163, "Enable Elctronic Key"},
    {4164, "Insert Elctronic Key bytes. 8 bytes"},
    {4165, "Enable"},
    {4166, "Data Segment"},
    {4167, "Enable Data Segment"},
    {4168, "Insert Data Segment bytes. Max 510 bytes"},
    {4169, "!! Eletronic Key one or more bytes are wrong. Bytes must have a value between 0 and 255"},
    {4170, "!! Eletronic Key must contain 8 bytes"},
    {4171, "!! Eletronic Key must contain 8 bytes"},
    {4172, "!! Data Segment one or more bytes are wrong. Bytes must have a value between 0 and 255"},
    {4173, "!! Data Segment must at max 510 bytes"},
    {4174, "!! Data Segment must contain at least one byte"},
    {4175, "Reset Data"},
    {4176, "Enable or Disable the Reset Data if EtherNet/IP Slave fails"},
    {NoFreeRow, "Error!! No free row in the table for the imported EtherNet/IP Slave"},
};

// --- the TargetCong subtree of a row ---

// A row with a target configuration holds it as "TargetCong" with the configuration's
// attributes, under it "ParamObjects" with a "ParamObject" per member, and under each member
// "EnumList" with an "Enum" per choice. Every attribute below must be there: a number is the old
// platform's integer, a flag is written "1" or "0" and is on only for "1".
const QString TargetCong = QStringLiteral("TargetCong");
const QString ParamObjects = QStringLiteral("ParamObjects");
const QString ParamObject = QStringLiteral("ParamObject");
const QString EnumList = QStringLiteral("EnumList");
const QString Enum = QStringLiteral("Enum");

// An attribute of an element of the subtree and the member it holds, in the order written.
template <class T>
struct Field {
  const char* name;
  // The type of the member pointer decides how the attribute is converted. A further type needs
  // its own branch in both readFields and writeFields, because the last branch of the first treats
  // what is left as a flag and the last branch of the second prints it as a number.
  std::variant<QString T::*, int T::*, qint64 T::*, bool T::*> member;
};

// These lists serve reading and writing alike. Since reading requires each listed attribute,
// adding an entry makes files saved without it fail to load.
const Field<TTargetConfig> ConfigFields[] = {
    {"FileName", &TTargetConfig::FileName},     {"Size", &TTargetConfig::Size},
    {"Format", &TTargetConfig::Format},         {"AO_Name", &TTargetConfig::AO_Name},
    {"AO_SizeBit", &TTargetConfig::AO_SizeBit},
};
// The attribute "Enum" is the flag that the parameter has choices; the choices themselves are the
// elements "Enum" under "EnumList".
const Field<TTC_ParamObj> MemberFields[] = {
    {"BitSize", &TTC_ParamObj::BitSize},   {"ParamName", &TTC_ParamObj::ParamName},
    {"Name", &TTC_ParamObj::Name},         {"DataSizeByte", &TTC_ParamObj::DataSizeByte},
    {"DataType", &TTC_ParamObj::DataType}, {"Min", &TTC_ParamObj::Min},
    {"Max", &TTC_ParamObj::Max},           {"Default", &TTC_ParamObj::Default},
    {"Value", &TTC_ParamObj::Value},       {"Enum", &TTC_ParamObj::Enum},
};
const Field<TTC_EnumObj> ChoiceFields[] = {
    {"Value", &TTC_EnumObj::Value},
    {"Description", &TTC_EnumObj::Description},
};

// Fills `target` from the attributes of one element of the subtree; the first one missing, or
// not a number where a number is expected, is the reason the subtree cannot be read.
template <class T, size_t N>
std::optional<QString> readFields(const XmlNode& element, T& target, const Field<T> (&list)[N]) {
  // The loop goes on after a failure, so `target` may be partly filled with zeros and empty texts;
  // callers have to discard it when a reason is returned.
  std::optional<QString> error;
  for (const Field<T>& f : list) {
    const auto fail = [&](const char* what) {
      // Only the first failure is kept. A missing number fails twice, first as missing and then
      // because the empty text is not a number, and the user should read the first: The attribute
      // "BitSize" of "ParamObject" is missing.
      if (!error)
        error = QStringLiteral("The attribute \"%1\" of \"%2\" %3.")
                    .arg(QLatin1String(f.name), element.name, QLatin1String(what));
    };
    const std::optional<QString> value = element.attribute(QString::fromLatin1(f.name));
    if (!value) fail("is missing");
    const QString text = value.value_or(QString());
    const auto number = [&](const auto& parsed) {
      if (!parsed) fail("is not a number");
      return parsed.value_or(0);
    };
    std::visit(
        [&](auto member) {
          using V = std::remove_reference_t<decltype(target.*member)>;
          // The choice is made at compile time because the lambda is instantiated for each member
          // type, and assigning the text to an int, for example, would not compile.
          if constexpr (std::is_same_v<V, QString>)
            target.*member = text;
          else if constexpr (std::is_same_v<V, int>)
            target.*member = number(platform::toInt(text));
          else if constexpr (std::is_same_v<V, qint64>)
            target.*member = number(platform::toInt64(text));
          else
            target.*member = text == u"1";
        },
        f.member);
  }
  return error;
}

// The counterpart of readFields: using the same list keeps names and conversions in step with what
// is read back.
template <class T, size_t N>
void writeFields(QXmlStreamWriter& xml, const T& source, const Field<T> (&list)[N]) {
  for (const Field<T>& f : list)
    std::visit(
        [&](auto member) {
          const auto& value = source.*member;
          using V = std::remove_cvref_t<decltype(value)>;
          QString text;
          if constexpr (std::is_same_v<V, QString>)
            text = value;
          else if constexpr (std::is_same_v<V, bool>)
            text = value ? QStringLiteral("1") : QStringLiteral("0");
          else
            text = QString::number(value);
          // The XML writer accepts attributes only directly after the start of an element, so
          // writeFields has to be called before any child element is written.
          xml.writeAttribute(QLatin1StringView(f.name), text);
        },
        f.member);
}

// Reads one parameter with its choices. A missing "EnumList" is accepted and leaves the parameter
// without choices, whereas a missing attribute is a failure.
std::optional<QString> readParam(const XmlNode& element, TTC_ParamObj& param) {
  if (std::optional<QString> error = readFields(element, param, MemberFields)) return error;
  if (const XmlNode* choices = element.child(EnumList))
    for (const XmlNode* choice : choices->elements()) {
      TTC_EnumObj e;
      if (std::optional<QString> error = readFields(*choice, e, ChoiceFields)) return error;
      // EnumString and ListEnum grow together, so the same index means the same choice in both.
      // The description must be copied before the next line moves `e` away.
      param.EnumString.append(e.Description);
      param.ListEnum.push_back(std::move(e));
    }
  return std::nullopt;
}

// A row without "TargetCong" is valid and leaves `slot` as it was. Otherwise the subtree is built
// up in a local configuration and moved into `slot` only when all of it could be read, so a
// failure never leaves half a configuration behind.
bool readTargetCong(const XmlNode& row, std::optional<TTargetConfig>& slot, QString& error) {
  const XmlNode* element = row.child(TargetCong);
  if (!element) return true;
  TTargetConfig config;
  std::optional<QString> failure = readFields(*element, config, ConfigFields);
  if (const XmlNode* params = element->child(ParamObjects))
    for (const XmlNode* p : params->elements()) {
      // Stopping here keeps the first reason, which the next assignment would otherwise overwrite,
      // possibly with success.
      if (failure) break;
      // The parameter is appended first and filled in place; if that fails, it disappears together
      // with the local configuration.
      failure = readParam(*p, config.ListParamObject.emplace_back());
    }
  if (failure) {
    error = *failure;
    return false;
  }
  slot = std::move(config);
  return true;
}

// Writes the nesting that readTargetCong expects, with the attributes of each element ahead of its
// children. "ParamObjects" and "EnumList" are written even when they have nothing in them.
void writeTargetCong(QXmlStreamWriter& xml, const TTargetConfig& config) {
  xml.writeStartElement(TargetCong);
  writeFields(xml, config, ConfigFields);
  xml.writeStartElement(ParamObjects);
  for (const TTC_ParamObj& p : config.ListParamObject) {
    xml.writeStartElement(ParamObject);
    writeFields(xml, p, MemberFields);
    xml.writeStartElement(EnumList);
    for (const TTC_EnumObj& e : p.ListEnum) {
      // An empty element still takes the attributes written right after it and closes itself, so
      // it has no writeEndElement of its own.
      xml.writeEmptyElement(Enum);
      writeFields(xml, e, ChoiceFields);
    }
    xml.writeEndElement();  // EnumList
    xml.writeEndElement();  // ParamObject
  }
  xml.writeEndElement();  // ParamObjects
  xml.writeEndElement();  // TargetCong
}

// --- the byte lists ---

// 1 when an item is not 0 to 255; otherwise the number of items (a final "," adds none).
std::pair<int, int> byteItems(const QString& text) {
  // Examples: "1, 2," gives {0, 2}; "1,300,2" gives {1, 1}, as counting stops at the wrong item;
  // blank text gives {0, 0}, which is no error here. An empty item between two commas counts as
  // wrong, because it is not a number.
  QString rest = platform::trim(text);
  int count = 0;
  while (!rest.isEmpty()) {
    const qsizetype comma = rest.indexOf(u',');
    const QString item = platform::trim(comma < 0 ? rest : rest.left(comma));
    rest = comma < 0 ? QString() : platform::trim(rest.mid(comma + 1));
    // The fallback -1 lies outside 0 to 255, so text that is not a number fails the same test as a
    // number out of range.
    const int value = platform::toIntOr(item, -1);
    if (value < 0 || value > 255) return {1, count};
    ++count;
  }
  return {0, count};
}

// A header format: "Default" in any letter case with blanks around it, or 0 to 7.
bool isHeaderFormat(const RowCheck& r, const char* column) {
  if (platform::asciiUpper(r.trimmed(column)) == u"DEFAULT") return true;
  const int n = r.number(column);
  return n >= 0 && n <= 7;
}
}  // namespace

DefaultTextBlock TFEtherNetIP_Master_Access::defaultTexts() {
  return kTexts;
}

// ArrTargetConf receives the two functions that read and write the subtree of a row, and is then
// registered with the sheet as the extra content of its rows.
TFEtherNetIP_Master_Access::TFEtherNetIP_Master_Access(QWidget* parent)
    : RulePage(Page, parent),
      ACG(grid(Slaves)),
      Btn_Import_EDS(button("Btn_Import_EDS")),
      ArrTargetConf(readTargetCong, writeTargetCong) {
  RuleSheet& slaves = sheet(Slaves);
  slaves.keepRowChildren(ArrTargetConf);
  slaves.doubleClicked = [this](int column, int row) { DblClickCell(column, row); };
  connect(Btn_Import_EDS, &QPushButton::clicked, this, &TFEtherNetIP_Master_Access::Btn_Import_EDSClick);
}

// Sets the limits that Controllo_dati compares the byte totals with, so it has to run before that
// check.
void TFEtherNetIP_Master_Access::prepareShow() {
  Num_Byte_In = ByteArea;
  Num_Byte_Out = ByteArea;
}

// Returns -1 when the key is valid, 1 when an item is not a byte and 2 when there are not exactly
// 8 items. "1,2,3" gives 2 and "1,2,256" gives 1; blank text has 0 items and gives 2.
int TFEtherNetIP_Master_Access::CheckBytesElectronicKey(const QString& text) {
  const auto [wrong, count] = byteItems(text);
  if (wrong) return 1;
  return count == 8 ? -1 : 2;
}

// Uses the same result codes as CheckBytesElectronicKey, but with an upper limit only. Blank text
// has 0 items and gives -1, so a caller that needs at least one byte must test for that itself.
int TFEtherNetIP_Master_Access::CheckBytesDataSegment(const QString& text) {
  const auto [wrong, count] = byteItems(text);
  if (wrong) return 1;
  return count <= 510 ? -1 : 2;
}

// Checks the rows first and the byte totals afterwards, so a total is reported only when the rows
// themselves pass. The sums are gathered during the row check and cover just the rows that
// checkRows hands over.
bool TFEtherNetIP_Master_Access::Controllo_dati() {
  int inputs = 0;
  int outputs = 0;
  const bool rowsPass = checkRows(Slaves, [&](RowCheck& r) {
    // The four parts of the address are needed only as arguments; what counts here is whether the
    // text could be parsed.
    QString o1, o2, o3, o4;
    r.require(Parse_IP_Text(r.text("IP_Address"), o1, o2, o3, o4), 4132);
    r.range("Start_Input", 0, 65535, 4133);
    r.range("Num_Input", 0, 65535, 4134);
    r.range("Start_Output", 0, 65535, 4135);
    r.range("Num_Output", 0, 65535, 4136);
    r.range("Time_Poll", 1, 100000000, 4137);
    r.range("Instance_T_O", 0, 65535, 4145);
    r.range("Connection_Point_T_O", 0, 65535, 4151);
    r.range("Instance_O_T", 0, 65535, 4146);
    r.range("Connection_Point_O_T", 0, 65535, 4152);
    r.require(isHeaderFormat(r, "Dim_Header_T_O"), 4157);
    r.require(isHeaderFormat(r, "Dim_Header_O_T"), 4158);
    // The key is checked only while its flag is on, so a row may keep an incomplete key as long as
    // it is switched off. The data segment below follows the same rule.
    if (isEnabledRule(r.text("EnableElectronicKey"))) {
      r.require(!r.trimmed("ElectronicKey").isEmpty(), 4171);
      const int key = CheckBytesElectronicKey(r.text("ElectronicKey"));
      r.require(key != 1, 4169);
      r.require(key != 2, 4170);
    }
    if (isEnabledRule(r.text("EnableDataSegment"))) {
      // This test cannot be dropped, because CheckBytesDataSegment accepts an empty list.
      r.require(!r.trimmed("DataSegment").isEmpty(), 4174);
      const int segment = CheckBytesDataSegment(r.text("DataSegment"));
      r.require(segment != 1, 4172);
      r.require(segment != 2, 4173);
    }
    // A negative number counts as 0, so it cannot lower the total and make room for other rows.
    // Ten rows at the upper limit of 65535 add up to 655350, well within an int.
    inputs += std::max(r.number("Num_Input"), 0);
    outputs += std::max(r.number("Num_Output"), 0);
  });
  if (!rowsPass) return false;
  // The limit itself is allowed: with 1438 bytes, two slaves of 719 input bytes pass, while two of
  // 800 make 1600 and are refused.
  if (inputs > Num_Byte_In) {
    platform::showError(Text(4138) + QString::number(Num_Byte_In));
    return false;
  }
  if (outputs > Num_Byte_Out) {
    platform::showError(Text(4139) + QString::number(Num_Byte_Out));
    return false;
  }
  return true;
}

// Takes a connection from an EDS file into a free row. Nothing in the table changes until the file
// and the connection are chosen and a free row is found, so leaving earlier has no effect on it.
// If the target configuration cannot be decoded after that, the row keeps the connection's values,
// with an empty data segment and no configuration.
void TFEtherNetIP_Master_Access::Btn_Import_EDSClick() {
  const std::optional<QString> chosen =
      platform::openFileDialog(QString(), QStringLiteral("EtherNet/IP EDS (*.eds)|*.eds"));
  if (!chosen || !FEtherNEtIP_EDS) return;
  FEtherNEtIP_EDS->EDS_FileName = *chosen;
  if (FEtherNEtIP_EDS->showModal() != platform::ModalResult::Ok) return;
  // The record belongs to the chooser and stays valid only until the chooser is shown again, so it
  // is used within this call and not kept.
  const TConnData* connection = FEtherNEtIP_EDS->selectedConnection();
  if (!connection) return;

  RuleSheet& slaves = sheet(Slaves);
  const int ip = slaves.column("IP_Address");
  const int instanceTO = slaves.column("Instance_T_O");
  // A row is free when both its address and its Instance T > O are blank. The import fills in no
  // address, so testing the address alone would let a second import overwrite the first one before
  // the user has typed it.
  int row = 1;
  while (row <= Rows && !(platform::trim(ACG->cell(ip, row)).isEmpty() &&
                          platform::trim(ACG->cell(instanceTO, row)).isEmpty()))
    ++row;
  // The search ends at Rows + 1, here 11, when no row is free.
  if (row > Rows) return platform::showError(Text(NoFreeRow));

  // The chooser names its connection columns as this grid does.
  const TableGrid& connections = FEtherNEtIP_EDS->ACG;
  // The same row that selectedConnection used above; as that returned a record, this is a data row
  // and not the header.
  const int chosenRow = connections->currentRow();
  // The texts are copied as shown, so a default header format arrives as "Default", which
  // isHeaderFormat accepts. Each name must exist as a column in both grids.
  for (const char* column : {"Instance_O_T", "Connection_Point_O_T", "Instance_T_O", "Connection_Point_T_O",
                             "Dim_Header_T_O", "Dim_Header_O_T"})
    ACG->setCell(slaves.column(column), row, connections.cell(column, chosenRow));
  // Only the bytes of the key are filled in; EnableElectronicKey is left as it stands, and the key
  // is not checked until that flag is on.
  if (!FEtherNEtIP_EDS->Identity.isEmpty())
    ACG->setCell(slaves.column("ElectronicKey"), row, Electronic_Key_Text(FEtherNEtIP_EDS->Identity));

  const int segment = slaves.column("DataSegment");
  // Cell and configuration are cleared together before anything is decoded, so the early returns
  // below leave them agreeing, and no configuration from earlier use of the row remains.
  ACG->setCell(segment, row, QString());
  ArrTargetConf[row].reset();
  // An empty size leaves the assembly's own size.
  if (connection->TargetConfFormat.isEmpty()) return;
  TTargetConfig config;
  // File, size and format have to be set before DecodeTargetConf, which receives nothing but this
  // object.
  config.FileName = *chosen;
  config.Size = connection->TargetConfSize;
  config.Format = connection->TargetConfFormat;
  if (const std::optional<QString> error = DecodeTargetConf(config)) return platform::showError(*error);
  // The text must be taken before the next line moves the configuration into the row's slot.
  ACG->setCell(segment, row, config.GetConfigStrData());
  ArrTargetConf[row] = std::move(config);
}

// Opens the data segment editor for the row's configuration. A row without one, for example with a
// data segment typed by hand, has no parameters to show, so the double click does nothing.
void TFEtherNetIP_Master_Access::DblClickCell(int column, int row) {
  if (row < 1 || row > Rows || column != sheet(Slaves).column("DataSegment")) return;
  std::optional<TTargetConfig>& config = ArrTargetConf[row];
  if (!config || !FEtherNetIP_Data_Seg) return;
  // The editor works on a copy because it stores picked choices at once; after Cancel the row's
  // own configuration is still unchanged.
  FEtherNetIP_Data_Seg->TC = CopyTargetConf(*config);
  if (FEtherNetIP_Data_Seg->showModal() == platform::ModalResult::Ok) {
    const std::vector<TTC_ParamObj>& edited = FEtherNetIP_Data_Seg->TC.ListParamObject;
    // Only the values are taken back, matched by position, as the copy has the parameters in the
    // same order. Both sizes are tested so that neither list is read past its end.
    for (size_t i = 0; i < config->ListParamObject.size() && i < edited.size(); ++i)
      config->ListParamObject[i].Value = edited[i].Value;
    // The text is rebuilt from the whole configuration after the values are in, replacing whatever
    // the cell held before.
    ACG->setCell(column, row, config->GetConfigStrData());
  }
  // Empties the editor's copy after OK and Cancel alike. It must stay below the block above, where
  // `edited` still refers into that copy.
  FEtherNetIP_Data_Seg->TC = {};
}
