/*
 * Describes the MQTT topics page as two column tables, Publish and Subscribe, from which the
 * RulePage base supplies the tabs, sheets and grids. The constructor takes those from the base and
 * hooks two events of each sheet: a loaded row gets values for columns the file does not hold, and
 * a double click on a Template cell opens the template dialog. Before a showing, prepareShow sets
 * the memory sizes that Controllo_dati later uses as limits for Position. Controllo_dati runs the
 * same row checks over both grids, with the message numbers of each grid coming from a TopicRule.
 */
#include "UMQTT_Set_Topic.h"

#include <QPlainTextEdit>

#include "OldText.h"
#include "UComon.h"
#include "UTopicTemplate.h"

// File is given the address of this string, not its text, so a path assigned later is seen through
// the pointer.
QString File_MQTT_Set_Topic;
const PageFile TFMQTT_Set_Topic::File{"MQTT_Set_Topic.xml", &File_MQTT_Set_Topic, "MQTT_Set_Topic",
                                      "SW_VERSION = 1.003"};

namespace {
using enum platform::CellEditor;

constexpr int MqttMemory = 1500;  // bytes of the input and of the output memory

const QStringList QoS{"0", "1", "2"};
// The checks compare these names trimmed and upper-cased, so a renamed "Int" or "Float" would fall
// into the looser size rule that String and Base64 share.
const QStringList DataTypes{"Int", "Float", "String", "Base64"};
const QStringList Templates{"$VALUE$"};
const QStringList EthTypes{"TCP", "UDP"};
// "All" goes after the items of positionItems(64), so it does not shift their indexes.
const QStringList Channels = [] {
  QStringList channels = positionItems(64);
  channels << QStringLiteral("All");
  return channels;
}();

// clang-format off
const RuleGrid Publish{
    .name = "ACG_Pub",
    .tab = "TS_MQTT_Publish",
    .tabCaption = 5233,
    .group = {.element = "MQTT_Publish", .onlyRowElements = true},
    .key = "Topic",
    .rows = 1025,
    .enable = RuleEnable::NoEnable,
    .columns = {
        // header, editor, width, attribute, hint, when the attribute is missing, items
        {5214, Numbering, 35},
        {5215, Plain, 180, "Topic", 5219, required},
        {5216, CheckYN, 60, "Retained", 5220, required},
        {5217, ComboList, 40, "QoS", 5221, required, QoS},
        {5237, ComboList, 70, "DataType", 5240, {}, DataTypes},
        {5238, Plain, 70, "Dimension", 5241},
        {5239, Plain, 60, "Position", 5242},
        RuleColumn{5262, Plain, 100, "IPAddress", 5264}.hidden(),
        RuleColumn{5263, Plain, 150, "InputTemplate", 5265}.hidden(),
        RuleColumn{5235, ComboEdit, 180, "Template", 5236, {}, Templates}.noDoubleClickEdit(),
        {5281, CheckYN, 65, "OnChange", 5282, orDefault("N")},
        RuleColumn{5283, CheckYN, 60, "OnCMD", 5286}.notInFile().hidden(),
        {5284, CheckYN, 60, "OnTimer", 5287, orDefault("N")},
        {5285, Plain, 70, "Time", 5288},
        RuleColumn{5290, ComboList, 50, "Channel", 5291, {}, Channels}.notInFile().hidden(),
        RuleColumn{5293, CheckYN, 45, "Swap", 5295}.notInFile().hidden(),
        RuleColumn{5294, CheckYN, 65, "SwapWord", 5296}.notInFile().hidden(),
        {5218, Plain, 170, "Mnemonic", 5222, required},
    }};

// Differs from Publish in more than its captions: it has Port and EthType, but no Channel and no
// OnChange, OnCMD, OnTimer or Time. Code that handles both grids has to test for such a column
// before it names it. The column names must match the strings used in the constructor and in
// Controllo_dati.
const RuleGrid Subscribe{
    .name = "ACG_Sub",
    .tab = "TS_MQTT_Subscribe",
    .tabCaption = 5234,
    .group = {.element = "MQTT_Subscribe", .onlyRowElements = true},
    .key = "Topic",
    .rows = 1025,
    .enable = RuleEnable::NoEnable,
    .columns = {
        {5224, Numbering, 35},
        {5225, Plain, 200, "Topic", 5229, required},
        RuleColumn{5226, CheckYN, 60, "Retained", 5230, required}.hidden(),
        {5227, ComboList, 40, "QoS", 5231, required, QoS},
        {5243, ComboList, 70, "DataType", 5247, {}, DataTypes},
        {5244, Plain, 70, "Dimension", 5248},
        {5245, Plain, 60, "Position", 5249},
        RuleColumn{5266, Plain, 100, "IPAddress", 5270}.hidden(),
        RuleColumn{5267, Plain, 50, "Port", 5271}.hidden(),
        RuleColumn{5268, ComboList, 50, "EthType", 5272, {}, EthTypes}.hidden(),
        RuleColumn{5269, Plain, 150, "InputTemplate", 5273}.hidden(),
        RuleColumn{5246, ComboEdit, 250, "Template", 5250, {}, Templates}.noDoubleClickEdit(),
        RuleColumn{5293, CheckYN, 45, "Swap", 5297}.notInFile().hidden(),
        RuleColumn{5294, CheckYN, 65, "SwapWord", 5298}.notInFile().hidden(),
        {5228, Plain, 250, "Mnemonic", 5232, required},
    }};
// clang-format on

const RulePageSetup Page{
    .clientSize = {1100, 337},
    .pageControl = "PageControl1",
    .caption = 5200,
    .description = 5201,
    .buttons = {{{5202, 5208}, {5203, 5209}, {5204, 5210}, {5205, 5211}, {5206, 5212}, {5207, 5213}}},
    .deleteQuestion = 5223,
    .errorPrefix = 5251,
    .file = &TFMQTT_Set_Topic::File,
    .grids = {&Publish, &Subscribe},
};

// The messages of one grid's checks, in their order; 0 where the grid has no such check.
struct TopicRule {
  // Just port and time are tested for 0 in Controllo_dati. The other numbers are used without a
  // test, so both grids need a real message for each of them.
  int dataType, intDimension, floatDimension, otherDimension, position, ipAddress, port, inputTemplate,
      messageTemplate, time;
};
// The 0 stands in the place of port, because Publish has no Port column. The fields are filled by
// position, so a new field in TopicRule shifts the numbers after it in both rules.
constexpr TopicRule PublishRule{5252, 5253, 5254, 5255, 5256, 5274, 0, 5277, 5278, 5289};
// The closing 0 is time: Subscribe has neither OnTimer nor Time.
constexpr TopicRule SubscribeRule{5257, 5258, 5259, 5260, 5261, 5275, 5276, 5279, 5280, 0};

// The numbers tie these texts to the column tables, the page setup and the two rules above. Texts
// 5256 and 5261 end in "and " because the position check supplies the highest allowed position to
// complete them.
constexpr DefaultText kTexts[] = {
    {5200, "Set MQTT Topics"},
    {5201, "Set MQTT Topics"},
    {5202, "OK"},
    {5203, "Cancel"},
    {5204, "Delete Row"},
    {5205, "Insert Row"},
    {5206, "Copy Row"},
    {5207, "Paste Row"},
    {5208, "Confirm and save the MQTT Set Topics List"},
    {5209, "Exit without save the MQTT Set Topics List"},
    {5210, "Delete the Selected Row in the table"},
    {5211, "Insert a Row in the Table"},
    {5212, "Copy all Fields of the Selected Row"},
    {5213, "Paste the Copied Fields in the Selected Row"},
    {5214, "N"},
    {5215, "Topic"},
    {5216, "Retained"},
    {5217, "QoS"},
    {5218, "Mnemonic"},
    {5219, "Insert the MQTT Topic"},
    {5220, "Enable/Disabel the Retained value"},
    {5221, "Select the QoS value"},
    {5222, "Description of MQTT Topic"},
    {5223, "Are you sure to delete the Row number "},
    {5224, "N"},
    {5225, "Topic"},
    {5226, "Retained"},
    {5227, "QoS"},
    {5228, "Mnemonic"},
    {5229, "Insert the MQTT Topic"},
    {5230, "Enable/Disabel the Retained value"},
    {5231, "Select the QoS value"},
    {5232, "Description of MQTT Topic"},
    {5233, "MQTT Publish"},
    {5234, "MQTT Subscribe"},
    {5235, "Template"},
    {5236, "Insert the Template"},
    {5237, "Data Type"},
    {5238, "Dimension"},
    {5239, "Position"},
    {5240, "Select the Type Data of Value (Int or Float or String)"},
    {5241, "Insert the Dimension of Value"},
    {5242, "Insert the Index of Internal Data Array"},
    {5243, "Data Type"},
    {5244, "Dimension"},
    {5245, "Position"},
    {5246, "Template"},
    {5247, "Select the Type Data of Value (Int or Float or String)"},
    {5248, "Insert the Dimension of Value"},
    {5249, "Insert the Index of Internal Data Array"},
    {5250, "Insert the Template"},
    {5251, "Error row "},
    {5252, "!! [MQTT Publish] Data Type must be selected"},
    {5253, "!! [MQTT Publish] Dimension must be equal to 1 or 2 or 4 or 8"},
    {5254, "!! [MQTT Publish] Dimension must be equal to 4 or 8"},
    {5255, "!! [MQTT Publish] Dimension must be major of 0"},
    {5256, "!! [MQTT Publish] Position must be beetween 0 and "},
    {5257, "!! [MQTT Subscribe] Data Type must be selected"},
    {5258, "!! [MQTT Subscribe] Dimension must be equal to 1 or 2 or 4 or 8"},
    {5259, "!! [MQTT Subscribe] Dimension must be equal to 4 or 8"},
    {5260, "!! [MQTT Subscribe] Dimension must be major of 0"},
    {5261, "!! [MQTT Subscribe] Position must be beetween 0 and "},
    {5262, "IP Address"},
    {5263, "Input Template"},
    {5264, "Insert the IP Address of Device that Send the Message"},
    {5265, "Insert the Input Template of Ethernet Message"},
    {5266, "IP Address"},
    {5267, "Port"},
    {5268, "Type"},
    {5269, "Input Template"},
    {5270, "Insert the IP Address of Device Where to Send the Ethernet Message"},
    {5271, "Insert the Port of Device Where to Send the Ethernet Message"},
    {5272, "Select the Type of Ethernet Message (TCP or UDP)"},
    {5273, "Insert the Input Template of MQTT Message"},
    {5274, "!! [MQTT Publish] IP Address must be a Valid IP Address (Ex. 192.168.2.167)"},
    {5275, "!! [MQTT Subscribe] IP Address must be a Valid IP Address (Ex. 192.168.2.167)"},
    {5276, "!! [MQTT Subscribe] Port must be between 0 and 65535"},
    {5277, "!! [MQTT Publish] Input Template not Correct, Check the Keywords"},
    {5278, "!! [MQTT Publish] Template not Correct, Check the Keywords"},
    {5279, "!! [MQTT Subscribe] Input Template not Correct, Check the Keywords"},
    {5280, "!! [MQTT Subscribe] Template not Correct, Check the Keywords"},
    {5281, "OnChange"},
    {5282, "Enable/Disabel the Possibility to Publish the Data at the Exchange of Value"},
    {5283, "OnCMD"},
    {5284, "OnTimer"},
    {5285, "Time(ms)"},
    {5286, "Enable/Disabel the Possibility to Publish the Data at Command"},
    {5287, "Enable/Disabel the Possibility to Publish the Data at Timer"},
    {5288, "Insert then Timer in milliseconds between two Publish"},
    {5289, "!! [MQTT Publish] Time(ms) must be between 1 and 1000000000"},
    {5290, "Channel"},
    {5291, "Select the DALI Channel for the Topic"},
    {5292, "!! [MQTT Publish] Channel must be selected"},
    {5293, "Swap"},
    {5294, "Swap Word"},
    {5295, "Enable/Disabel the Possibility to Swap the byte in Modbus Register"},
    {5296, "Enable/Disabel the Possibility to Swap the Word for Modbus Register"},
    {5297, "Enable/Disabel the Possibility to Swap the byte in Modbus Register"},
    {5298, "Enable/Disabel the Possibility to Swap the Word for Modbus Register"},
};

// The size a value of the data type may have, the type trimmed and upper-cased.
bool dimensionFits(const QString& dataType, int dimension) {
  // An Int of 3 bytes is refused here, while a String of 3 bytes passes by the last line.
  if (dataType == u"INT") return dimension == 1 || dimension == 2 || dimension == 4 || dimension == 8;
  if (dataType == u"FLOAT") return dimension == 4 || dimension == 8;
  // Takes in String and Base64, and also an empty or unknown type. The missing type is reported by
  // a separate check on the row.
  return dimension >= 1;
}
// Branches on the same types as dimensionFits, so that the message states the rule that was
// applied. A type given its own sizes there needs its own branch here too.
int dimensionMessage(const QString& dataType, const TopicRule& rule) {
  if (dataType == u"INT") return rule.intDimension;
  if (dataType == u"FLOAT") return rule.floatDimension;
  return rule.otherDimension;
}
}  // namespace

DefaultTextBlock TFMQTT_Set_Topic::defaultTexts() {
  return kTexts;
}

// The base is constructed first, and has to be, since the tabs and grids stored in the members are
// asked from it.
TFMQTT_Set_Topic::TFMQTT_Set_Topic(QWidget* parent)
    : RulePage(Page, parent),
      PageControl1(pageControl),
      TS_MQTT_Publish(tab(Publish)),
      TS_MQTT_Subscribe(tab(Subscribe)),
      ACG_Pub(grid(Publish)),
      ACG_Sub(grid(Subscribe)) {
  // The handlers keep a reference to the sheet and a pointer to the column table, not copies, so
  // both must last as long as the handlers can be called.
  for (const RuleGrid* table : {&Publish, &Subscribe}) {
    RuleSheet& rows = sheet(*table);
    // What the file does not hold gets its loaded value.
    rows.rowLoaded = [&rows, table](int row, const platform::XmlNode&) {
      // Fetched at each call rather than captured, so the handler works on the grid the sheet has
      // at that moment.
      platform::ColumnGrid& grid = *rows.grid();
      // Subscribe has no Channel column, hence the test before the name is looked up.
      if (table == &Publish) grid.setCell(rows.column("Channel"), row, QString());
      // Swap and SwapWord are marked notInFile in both tables, so a loaded row takes its "N" from
      // here.
      grid.setCell(rows.column("Swap"), row, QStringLiteral("N"));
      grid.setCell(rows.column("SwapWord"), row, QStringLiteral("N"));
    };
    // Template is marked noDoubleClickEdit in both tables, which leaves the double click to this
    // handler. The test for row 1 and up keeps the header row from opening the dialog.
    rows.doubleClicked = [this, &rows](int column, int row) {
      if (row >= 1 && column == rows.column("Template")) Show_Form_Topic(rows.grid(), row, column);
    };
  }
}

// Overwrites whatever these members held, so a different memory size set before the showing does
// not last. With 1500 bytes the positions run from 0 to 1499.
void TFMQTT_Set_Topic::prepareShow() {
  Working_Mode = 1;
  Byte_IN = MqttMemory;
  Byte_OUT = MqttMemory;
}

// Counts the signs and does not look at the keywords between them. "$VALUE$" has two and passes,
// "$VALUE" has one and is an error, and a text without any "$" passes with a count of 0.
bool TFMQTT_Set_Topic::Error_In_Topic_Template(const QString& text) {
  return text.count(u'$') % 2 != 0;
}

void TFMQTT_Set_Topic::Show_Form_Topic(platform::ColumnGrid* grid, int row, int column) {
  // The dialog is assigned from outside after construction; until then a double click does
  // nothing.
  if (!FTopicTemplate) return;
  // Any grid other than ACG_Pub is taken for the subscribe grid.
  const bool publish = grid == ACG_Pub.get();
  // 1 tells the dialog that the cell is a Template, 0 that it belongs to another column. The
  // column is looked up in the sheet of the same grid, since Template stands at a different index
  // in each.
  FTopicTemplate->TopicTemplate = column == sheet(publish ? Publish : Subscribe).column("Template") ? 1 : 0;
  FTopicTemplate->Working_Mode = Working_Mode;
  FTopicTemplate->Pub_Sub = publish ? 0 : 1;
  // Has to come before the edit box is touched, because the next lines use the control directly.
  FTopicTemplate->ensureBuilt();
  FTopicTemplate->RE_TopicTemplate->clear();
  FTopicTemplate->RE_TopicTemplate->setPlainText(grid->cell(column, row));
  // The cell is written on OK alone; any other result leaves its old text.
  if (FTopicTemplate->showModal() == platform::ModalResult::Ok)
    grid->setCell(column, row, FTopicTemplate->RE_TopicTemplate->toPlainText());
}

bool TFMQTT_Set_Topic::Controllo_dati() {
  // Binds one grid's messages and memory size and returns the function that checks a single row.
  // The rule is held by reference down to that function, so it must outlive the check, as the two
  // constants do.
  const auto topics = [this](const RuleGrid& table, const TopicRule& rule, int memory) {
    const platform::ColumnGrid* grid = sheet(table).grid();
    const RuleSheet& rows = sheet(table);
    // A hidden column is not checked, since the user could not see or correct the cell at fault.
    // Showing a column again brings its check back with no change here.
    const auto shown = [grid, &rows](const char* column) {
      return !grid->isColumnHidden(rows.column(column));
    };
    return [&rule, memory, shown](RowCheck& r) {
      if (shown("DataType")) {
        const QString dataType = platform::asciiUpper(r.trimmed("DataType"));
        r.require(!dataType.isEmpty(), rule.dataType);
        r.require(dimensionFits(dataType, r.number("Dimension")), dimensionMessage(dataType, rule));
      }
      // The highest position is one less than the size, and the same number completes the message:
      // 1499 for 1500 bytes.
      if (shown("Position")) r.range("Position", 0, memory - 1, {rule.position, QString::number(memory - 1)});
      if (shown("IPAddress")) {
        // The four parts are discarded; what counts is whether the text could be parsed.
        QString part[4];
        r.require(Parse_IP_Text(r.trimmed("IPAddress"), part[0], part[1], part[2], part[3]), rule.ipAddress);
      }
      // The rule is tested first, so that Port is not looked up in a grid without that column.
      if (rule.port && shown("Port")) r.range("Port", 0, 65535, rule.port);
      if (shown("InputTemplate"))
        r.require(!Error_In_Topic_Template(r.trimmed("InputTemplate")), rule.inputTemplate);
      if (shown("Template")) r.require(!Error_In_Topic_Template(r.trimmed("Template")), rule.messageTemplate);
      // Time counts only for a row that publishes on a timer; with OnTimer at "N" its cell may
      // hold anything.
      if (rule.time && platform::asciiUpper(r.trimmed("OnTimer")) == u"Y")
        r.range("Time", 1, 1000000000, rule.time);
    };
  };
  // Subscribe is checked only once Publish has passed, so errors on both tabs come up in two
  // rounds.
  return checkRows(Publish, topics(Publish, PublishRule, Byte_IN)) &&
         checkRows(Subscribe, topics(Subscribe, SubscribeRule, Byte_OUT));
}
