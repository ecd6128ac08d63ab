// Every reader of a page file (the pages, the main window's checks, the bank compiler and the
// generators) reads by one rule: a file that is not what the program writes is reported in the
// same words by each, and nothing is shown from it, written over it or made from it. And each
// takes for rows what its file's layout says: every child element, or only the row elements.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QPushButton>
#include <functional>
#include <map>
#include <optional>

#include "BACnet_Slave_File.h"
#include "ColumnGrid.h"
#include "DNet_File.h"
#include "LoRaWAN_File.h"
#include "Modbus_File.h"
#include "PDO_File.h"
#include "Paths.h"
#include "ProgramRun.h"
#include "SDO_File.h"
#include "SNMP_Trap_File.h"
#include "UBACnetAccess.h"
#include "UComon.h"
#include "UDMXDefVal.h"
#include "UDefOffset.h"
#include "UEtherNetIP_Master_Access.h"
#include "UIEC61850_Variables.h"
#include "UIEC_61850_Access.h"
#include "UKNXAccess.h"
#include "UMQTT_Set_Topic.h"
#include "UMeter_Bus.h"
#include "UOPC_UA_Client_Access.h"
#include "UOPC_UA_Server_Access.h"
#include "UParGen.h"
#include "UProfinetFileName.h"
#include "UReceiveCAN.h"
#include "UReceiveJ1939.h"
#include "UReceiveNMEA.h"
#include "US7_Protocol_Set_Access.h"
#include "USNMPManagerAccess.h"
#include "USet_SDO_Client_Access.h"
#include "UTLS_Server_Known_Cert.h"
#include "UTransmitCAN.h"
#include "UTransmitJ1939.h"
#include "UTransmitNMEA.h"
#include "XmlFile.h"

namespace {

using Files = std::map<QString, QByteArray>;

// Every file of the project, with its bytes.
Files projectFiles() {
  // Keyed by path in a sorted map, so two snapshots compare equal whatever order the iterator
  // visits the files in. Comparing them notices a file that is new, gone or changed, hidden ones
  // and those in subfolders included. An empty folder leaves no trace here.
  Files files;
  QDirIterator it(Project_Dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    files[path] = readFileBytes(path);
  }
  return files;
}

// The settings that the pages ask for, so that a page shows no message of its own.
const QByteArray kParGen =
    "<Par_Gen><LoRa_Payload_Size>51</LoRa_Payload_Size><BACnet_Master_Type>0</BACnet_Master_Type>"
    "</Par_Gen><!--SW_VERSION = 1.008-->";

// One way a file can differ from what the program writes. The flag selects which of the two
// refusal texts the test expects; `what` only names the case in a failure.
struct Content {
  const char* what;
  QByteArray bytes;
  bool readAsXml;  // well-formed, but its first node is not the root element
};
// The first three parse as XML and are refused for what stands before the root; the last two fail
// in the parser itself. The hex escapes of the byte-order mark end at '<', which is no hex digit,
// so the mark is exactly three bytes. The "empty" case is a file that exists with no bytes, not an
// absent one.
const Content kContents[] = {
    {"a declaration first", "<?xml version=\"1.0\"?><Page><Group><row/></Group></Page>", true},
    {"a comment first", "<!-- saved by hand --><Page><Group><row/></Group></Page>", true},
    {"a byte-order mark and a declaration first", "\xEF\xBB\xBF<?xml version=\"1.0\"?><Page/>", true},
    {"not well-formed", "<Page><Group><row/>", false},
    {"empty", "", false},
};

// Each test gets its own program, opened in a project of a temporary folder. The tests then fill
// that project's folder themselves, and reach the readers through the main window's buttons or by
// showing a page.
class PageFileReading : public ::testing::Test {
 protected:
  // The tests delete Project_Dir with all it holds, so its place is checked first. A fatal failure
  // in SetUp keeps the test body from running, and so keeps the deletion from reaching another
  // folder.
  void SetUp() override {
    run.startInProject("Plant");
    ASSERT_EQ(Project_Dir, run.path("PROJECTS/Plant"));
  }

  // Asked of the run at each use and not kept, because a new start() replaces the main window.
  TFVeltanoreFirmWare& w() { return run.main(); }
  // Calls the window's handler directly with the button as sender, not through
  // QPushButton::click(), so Qt does not look at whether the button is enabled. The argument is a
  // pointer to member, which lets the tables below name a button before there is a window to take
  // it from.
  void press(QPushButton* TFVeltanoreFirmWare::*button) { w().Btn_Click(w().*button); }

  // Declared before the dialog recorder and so destroyed after it: the program is still there when
  // the recorder goes.
  ProgramRun run;
  std::optional<FileDialogRecorder> dialogs;  // anew for each reading
};

}  // namespace

// Pairs every content with every reader. For each pair the project folder is made anew with the
// bad file in it, the reader runs, and then its messages, the forms that went on and the bytes of
// the project's files are compared with what a refusal leaves.
TEST_F(PageFileReading, EveryReaderRefusesAFileItCannotReadAndLeavesItAsItIs) {
  using T = TFVeltanoreFirmWare;
  // A page is shown; a command is pressed in the main window, answering its dialogs.
  const auto page = [this](FormId id) { return [this, id] { run.form<platform::Form>(id).showModal(); }; };
  // The returned function uses `dialogs` when it is called, not when the table is built, so the
  // recorder must have been made by then. A null `output` prepares no file name, for a command
  // that should need none before it refuses.
  const auto command = [this](QPushButton* T::*button, const char* output) {
    return [this, button, output] {
      if (output) dialogs->answer(Project_Dir + u'/' + QLatin1String(output));
      press(button);
    };
  };
  // This command has its own run.user, which presses OK on the file name form. It takes the place
  // of the one the loop sets, so showing the name form is not counted as a form opened over the
  // bad file. The captured reference holds as long as the program is not started again.
  const auto gsdml = [this] {
    auto& names = run.form<TFProfinetFileName>(FormId::FProfinetFileName);
    run.user = [&names](platform::Form&) { names.Btn_OK->click(); };
    dialogs->answer(Project_Dir + QStringLiteral("/gsdml.xml"));
    press(&T::Btn_PROFINET_XML);
  };
  // `file` points to the program's own path variable and is read through at each use, so the test
  // writes exactly where the reader will look.
  struct Reader {
    QString* file;
    // Also a key: the loop below knows the general parameters page by this text, so a change here
    // must be made there too.
    const char* name;
    std::function<void()> read;
  };
  // A file stands here once for each of its readers. While one file is tested the other page files
  // are absent, apart from the general parameters. The single message expected therefore also
  // shows that a reader passes over an absent file without a word: the EDS command, for example,
  // is run with a bad PDO file and no SDO file, and then the other way round.
  const Reader readers[] = {
      {&File_ParGen, "general parameters page", page(FormId::FParGen)},
      {&File_ParGen, "Update Device", command(&T::Btn_CreateBin, nullptr)},
      {&File_ParGen, "GSD file", command(&T::Btn_PROFIBUS_GSD, "plant.gsd")},
      {&File_ParGen, "GSDML file", gsdml},
      {&File_ParGen, "EDE file", command(&T::Btn_BACnet_EDE_File, "plant.csv")},
      {&File_LoRaWAN_SetAccess, "LoRaWAN page", page(FormId::FLoRa_Set_Access)},
      {&File_LoRaWAN_SetAccess, "Update Device", command(&T::Btn_CreateBin, nullptr)},
      {&File_BACnet_Master_Access, "BACnet client page", page(FormId::FBACnetAccess)},
      {&File_BACnet_Slave_SetAccess, "BACnet server page", page(FormId::FBACnetSlaveSetAccess)},
      {&File_BACnet_Slave_SetAccess, "EDE file", command(&T::Btn_BACnet_EDE_File, "plant.csv")},
      {&File_M_Bus, "M-Bus page", page(FormId::FMeter_Bus)},
      {&File_ModbusM_SetAccess, "serial Modbus page", page(FormId::FSetAccess)},
      {&File_ModbusTCPM_SetAccess, "Modbus TCP page", page(FormId::FModbus_TCP_Master_Set_Access)},
      {&File_ModbusTCPM_SetAccess, "Update Device", command(&T::Btn_CreateBin, nullptr)},
      {&File_CAN_Rec_Frames, "CAN receive page", page(FormId::FReceiveCAN)},
      {&File_CAN_Send_Frames, "CAN send page", page(FormId::FTransmitCAN)},
      {&File_PDO_CANopen, "PDO page", page(FormId::FSet_PDO_Access)},
      {&File_PDO_CANopen, "EDS file", command(&T::Btn_CANopen_EDS, "plant.eds")},
      {&File_SDO_Client_CANopen, "SDO client page", page(FormId::FSet_SDO_Client_Access)},
      {&File_SDO_Server_CANopen, "SDO server page", page(FormId::FSet_SDO_Server_Access)},
      {&File_SDO_Server_CANopen, "EDS file", command(&T::Btn_CANopen_EDS, "plant.eds")},
      {&File_DNETM_Net, "DeviceNet slave page", page(FormId::FDNet)},
      {&File_DNETM_Net, "DeviceNet offsets page", page(FormId::FDefOffset)},
      {&File_DNETM_DefOff, "DeviceNet offsets page", page(FormId::FDefOffset)},
      {&File_DMX_Default_Values, "DMX page", page(FormId::FDMXDefVal)},
      {&File_EtherNetIP_Master_Rules, "EtherNet/IP scanner page", page(FormId::FEtherNetIP_Master_Access)},
      {&File_J1939_Rec_Frames, "J1939 receive page", page(FormId::FReceiveJ1939)},
      {&File_J1939_Send_Frames, "J1939 send page", page(FormId::FTransmitJ1939)},
      {&File_KNX_SetAccess, "KNX page", page(FormId::FKNXAccess)},
      {&File_NMEA_Rec_Frames, "NMEA receive page", page(FormId::FReceiveNMEA)},
      {&File_NMEA_Send_Frames, "NMEA send page", page(FormId::FTransmitNMEA)},
      {&File_IEC_61850_Client, "IEC 61850 client page", page(FormId::FIEC_61850_Access)},
      {&File_TLS_Known_Cert, "TLS certificates page", page(FormId::FTLS_Server_Known_Cert)},
      {&File_IEC61850_Variables, "IEC 61850 server page", page(FormId::FIEC61850_Variables)},
      {&File_MQTT_Set_Topic, "MQTT page", page(FormId::FMQTT_Set_Topic)},
      {&File_OPC_UA_Client, "OPC UA client page", page(FormId::FOPC_UA_Client_Access)},
      {&File_OPC_UA_Server, "OPC UA server page", page(FormId::FOPC_UA_Server_Access)},
      {&File_S7_Protocol, "S7 page", page(FormId::FS7_Protocol_Set_Access)},
      {&File_SNMP_Manager, "SNMP manager page", page(FormId::FSNMPManagerAccess)},
      {&File_SNMP_Trap, "SNMP agent page", page(FormId::FSNMP_Trap_Access)},
      {&File_SNMP_Trap, "MIB file", command(&T::Btn_SNMP_MIB, "plant.mib")},
  };

  for (const Content& content : kContents) {
    for (const Reader& reader : readers) {
      SCOPED_TRACE(QStringLiteral("%1, %2: %3")
                       .arg(QFileInfo(*reader.file).fileName(), QLatin1String(reader.name),
                            QLatin1String(content.what))
                       .toStdString());
      // Removes what the last pair left, so that the file under test and the general parameters
      // are the only files a reader can find. The "bin" folder goes with the rest and is made
      // again.
      QDir(Project_Dir).removeRecursively();
      ASSERT_TRUE(QDir().mkpath(Project_Dir + QStringLiteral("/bin")));
      // Good settings keep a reader from stopping at the general parameters before it comes to its
      // own file. Where these are the file under test, they hold only the bad content.
      if (reader.file != &File_ParGen) writeFileBytes(File_ParGen, kParGen);
      writeFileBytes(*reader.file, content.bytes);
      // Worked out after the file is written, because the second form reads it: the parser's own
      // error goes into the expected text, so the test does not repeat the parser's wording. The
      // first form is a fixed sentence with the path on a line of its own.
      const QString expected =
          content.readAsXml
              ? "Error!!! The file is not a settings file this program can read; it is left as it is.\n" +
                    platform::nativePath(*reader.file)
              : platform::cannotReadText(*reader.file, platform::readXmlFile(*reader.file).error);
      // Taken after the test's own writes and before the reader runs, so that any difference found
      // later comes from the reader.
      const Files before = projectFiles();

      // Must come before the reading, since the commands put their answers into this recorder.
      dialogs.emplace();
      MessageRecorder messages;
      // A form that goes on to its dialog loop was opened over the file: only the general
      // parameters page does so, and replaces the file only when the user agrees.
      std::vector<platform::Form*> opened;
      // Notes each form that reaches its modal loop. On the general parameters page it also
      // presses OK, with No made ready beforehand because the question comes up inside the click.
      // Other forms are left alone and their showModal returns at once.
      run.user = [&](platform::Form& form) {
        opened.push_back(&form);
        if (auto* parGen = dynamic_cast<TFParGen*>(&form)) {
          messages.answer(platform::MsgAnswer::No);
          parGen->Btn_OKClick();
        }
      };
      run.shown.clear();
      reader.read();
      // The function refers to `opened` and `messages`, which end with this pass of the loop, so
      // it must not outlive them.
      run.user = nullptr;

      // Told by the reader's name and not by its file: the commands that read the same file must
      // refuse it like any other reader.
      const bool parGenPage = QLatin1String(reader.name) == QLatin1String("general parameters page");
      // value(0) gives an empty string when there was no message, so a silent reader fails the
      // comparison instead of reading past the end of the list.
      EXPECT_EQ(messages.texts().value(0), expected);
      // The general parameters page gives two messages: the refusal, and the question answered
      // with No. Every other reader gives the refusal alone.
      EXPECT_EQ(messages.texts().size(), parGenPage ? 2 : 1) << messages.texts().join(u'|').toStdString();
      EXPECT_EQ(opened.size(), parGenPage ? 1u : 0u) << "a form went on over the file";
      EXPECT_EQ(projectFiles(), before) << "a file was written";
    }
  }
}

namespace {
// Every attribute that some page requires of its rows, and the text `marker` in the attributes
// that pages show as they stand.
QByteArray rowAttributes(const QByteArray& marker) {
  // One set serves all pages, each finding in it the attributes it needs. A name may stand only
  // once, since XML does not allow an attribute twice in one element. The marker goes in
  // unescaped, so it must be plain text without quotes, '<' or '&'.
  return "Slave_ID=\"1\" Type=\"1\" Address=\"1\" NPoint=\"1\" PollTime=\"1\" MaxError=\"1\" Position=\"1\" "
         "Bit=\"1\" IP_Address=\"1\" Port=\"1\" Topic=\"t\" Retained=\"N\" QoS=\"0\" OnChange=\"N\" "
         "OnCMD=\"N\" Swap=\"N\" SwapWord=\"N\" PLC_Address=\"1\" PLC_Port=\"1\" PLC_Type=\"1\" "
         "Data_Type=\"1\" Data_Identifier=\"1\" DB_Number=\"1\" PLC_Area=\"1\" PLC_Add=\"1\" PLC_Bit=\"1\" "
         "ID=\"1\" NB_IN=\"1\" NB_OUT=\"1\" Mnemonic=\"" +
         marker + "\" Description=\"" + marker + "\" Name=\"" + marker + "\"";
}

// Looks for a cell equal to the whole text, leaving out column 0. cell() takes the column first
// and then the row.
bool rowHolds(const platform::ColumnGrid& grid, int row, const QString& text) {
  for (int c = 1; c < grid.columnCount(); ++c)
    if (grid.cell(c, row) == text) return true;
  return false;
}
}  // namespace

// Writes the same three elements for every page, marked "first", "stray" and "second", and tells
// from the grid row in which each marker appears whether the page took the stray one.
TEST_F(PageFileReading, EachPageTakesEveryChildElementOrOnlyItsRowElementsForRows) {
  // The rows of a group, or of the root where there is none: a row, an element of another name
  // and a row, with a comment between them that is no row anywhere.
  struct Page {
    FormId form;
    QString* file;
    // Written into the file exactly as given, like the group and row names. XML names are
    // case-sensitive, so "Row" for the DMX page is not the "row" of the others.
    const char* root;
    const char* group;  // null: the rows stand under the root
    const char* rowElement;
    const char* otherGroups;  // the page's other groups, empty
    // The object name by which the grid is found in the form.
    const char* grid;
    bool everyChild;  // every child element is a row; else only the row elements
  };
  // The IEC 61850 client file stands twice because its two groups follow different rules: any
  // child of List_DA_Selected is a row, but in List_DataSet_Selected only DataSet_Item is. The
  // DeviceNet network file also stands twice, for the two pages that show it.
  const Page pages[] = {
      {FormId::FLoRa_Set_Access, &File_LoRaWAN_SetAccess, "LoRaWAN_Set_Access", "LoRaWAN_Uplink", "row",
       "<LoRaWAN_Downlink/>", "ACG_LoRa_Uplink", true},
      {FormId::FBACnetAccess, &File_BACnet_Master_Access, "BACnet_Master_Access", "BACnet_Read", "row",
       "<BACnet_Write/>", "ACG1", true},
      {FormId::FBACnetSlaveSetAccess, &File_BACnet_Slave_SetAccess, "BACnet_to_Modbus", "BACnet_in_Read",
       "row", "<BACnet_in_Write/>", "ACG_BACnet_in_Read", true},
      {FormId::FSetAccess, &File_ModbusM_SetAccess, "M", "Modbus_Read", "row", "<Modbus_Write/>",
       "ACG_Modbus_Read", true},
      {FormId::FModbus_TCP_Master_Set_Access, &File_ModbusTCPM_SetAccess, "M", "Modbus_Read", "row",
       "<Modbus_Write/>", "ACG_Modbus_Read", true},
      {FormId::FReceiveCAN, &File_CAN_Rec_Frames, "Receive_Frames", nullptr, "row", "", "ACG_CAN_Receive",
       true},
      {FormId::FTransmitCAN, &File_CAN_Send_Frames, "Transmit_Frames", nullptr, "row", "", "ACG_CAN_Transmit",
       true},
      {FormId::FSet_PDO_Access, &File_PDO_CANopen, "PDO_CANopen", "Receive_PDO", "row", "<Transmit_PDO/>",
       "sga", false},
      {FormId::FSet_SDO_Client_Access, &File_SDO_Client_CANopen, "SDO_Client_CANopen", "SDO_Read", "row",
       "<SDO_Write/>", "sga", false},
      {FormId::FSet_SDO_Server_Access, &File_SDO_Server_CANopen, "SDO_Server_CANopen", "SDO_Read", "row",
       "<SDO_Write/>", "sga", false},
      {FormId::FDNet, &File_DNETM_Net, "DNET_Net", nullptr, "row", "", "ASG", true},
      {FormId::FDefOffset, &File_DNETM_Net, "DNET_Net", nullptr, "row", "", "ACG_DN_Slaves", true},
      {FormId::FDMXDefVal, &File_DMX_Default_Values, "DMX_Default_Values", nullptr, "Row", "",
       "ACG_DMX_Def_Val", true},
      {FormId::FEtherNetIP_Master_Access, &File_EtherNetIP_Master_Rules, "EtherNetIP_Master_Access", nullptr,
       "row", "", "ACG", true},
      {FormId::FReceiveJ1939, &File_J1939_Rec_Frames, "Receive_J1939", nullptr, "row", "", "sga", true},
      {FormId::FTransmitJ1939, &File_J1939_Send_Frames, "Transmit_J1939", nullptr, "row", "", "sga", true},
      {FormId::FKNXAccess, &File_KNX_SetAccess, "BACnet_to_KNX", "KNX_in_Write", "row", "",
       "ACG_KNX_in_Write", true},
      {FormId::FReceiveNMEA, &File_NMEA_Rec_Frames, "Receive_NMEA_2000", nullptr, "row", "", "sga", true},
      {FormId::FTransmitNMEA, &File_NMEA_Send_Frames, "Receive_NMEA_2000", nullptr, "row", "", "sga", true},
      {FormId::FIEC_61850_Access, &File_IEC_61850_Client, "IEC_68850_Client", "List_DA_Selected", "DA_Item",
       "", "ACG_DA", true},
      {FormId::FIEC_61850_Access, &File_IEC_61850_Client, "IEC_68850_Client", "List_DataSet_Selected",
       "DataSet_Item", "", "ACG_DataSet", false},
      {FormId::FTLS_Server_Known_Cert, &File_TLS_Known_Cert, "TLS_Server_Known_Cert", nullptr, "row", "",
       "ASG", true},
      {FormId::FIEC61850_Variables, &File_IEC61850_Variables, "IEC61850_Variables", nullptr, "row", "", "ACG",
       true},
      {FormId::FMQTT_Set_Topic, &File_MQTT_Set_Topic, "MQTT_Set_Topic", "MQTT_Publish", "row",
       "<MQTT_Subscribe/>", "ACG_Pub", false},
      {FormId::FOPC_UA_Server_Access, &File_OPC_UA_Server, "OPC_UA_Server", "OPC_UA_Server_Variables", "row",
       "", "ASG", true},
      {FormId::FS7_Protocol_Set_Access, &File_S7_Protocol, "S7_Protocol", "S7_Protocol_Read", "row", "",
       "ACG_S7_Read", true},
      {FormId::FSNMPManagerAccess, &File_SNMP_Manager, "SNMP_Manager_Access", nullptr, "row", "", "ACG_SNMP",
       true},
      {FormId::FSNMP_Trap_Access, &File_SNMP_Trap, "SNMP_Trap", "SNMP_Trap_Read", "row", "", "ACG_SNMP_Read",
       false},
  };
  for (const Page& p : pages) {
    SCOPED_TRACE(
        QStringLiteral("%1 %2").arg(QFileInfo(*p.file).fileName(), QLatin1String(p.grid)).toStdString());
    writeFileBytes(File_ParGen, kParGen);
    const QByteArray row(p.rowElement);
    // For the row name "row" this gives a row marked first, a note marked stray, a comment, and a
    // row marked second. The note carries the same attributes as the rows, so only its name can
    // keep it out of a grid.
    QByteArray rows = '<' + row + ' ' + rowAttributes("first") + "/><note " + rowAttributes("stray") +
                      "/><!-- no row -->\n<" + row + ' ' + rowAttributes("second") + "/>";
    // With a group the rows are wrapped in it, and the page's other groups follow beside it, not
    // inside.
    if (p.group) rows = "<" + QByteArray(p.group) + '>' + rows + "</" + p.group + '>';
    writeFileBytes(*p.file, '<' + QByteArray(p.root) + '>' + rows + p.otherGroups + "</" + p.root + '>');

    MessageRecorder messages;
    // No run.user is set here, so the form's modal loop ends at once with nothing pressed. The
    // form itself lives on in the program, and its grid can still be read.
    run.form<platform::Form>(p.form).showModal();
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u'|').toStdString();
    const auto* grid = run.form<platform::Form>(p.form).findChild<platform::ColumnGrid*>(p.grid);
    ASSERT_TRUE(grid);
    EXPECT_TRUE(rowHolds(*grid, 1, "first"));
    // Grid rows count from 1 here. Where every child is a row, the markers stand in rows 1, 2 and
    // 3; where only row elements are, "second" moves up to row 2 and "stray" is not found there.
    EXPECT_EQ(rowHolds(*grid, 2, "stray"), p.everyChild);
    EXPECT_TRUE(rowHolds(*grid, p.everyChild ? 3 : 2, "second"));
    // The folder is not cleared between pages in this test, so each page's file is taken away
    // before the next one is shown.
    QFile::remove(*p.file);
  }
}

// Gives each generator a small file with a stray element among its rows, and judges from the bytes
// it makes whether the stray one was counted.
TEST_F(PageFileReading, EachGeneratorTakesEveryChildElementOrOnlyTheRowElementsForRows) {
  using T = TFVeltanoreFirmWare;
  // The returned check keeps only the pointer, so the text must outlive it, as the string literals
  // in the table do.
  const auto holds = [](const char* text) {
    return [text](const QByteArray& made) { return made.contains(text); };
  };
  const auto lacks = [](const char* text) {
    return [text](const QByteArray& made) { return !made.contains(text); };
  };
  struct Generator {
    const char* name;
    QPushButton* T::*button;
    QString* file;
    QByteArray content;
    // Used twice: as the answer prepared for the file dialog and as the place the result is read
    // from.
    const char* made;  // in the project folder
    std::function<bool(const QByteArray&)> check;
  };
  // In the first entry two row elements, a note and a comment must give NrOfRXPDO=2, and a lone
  // note NrOfTXPDO=0; counting notes would give 3 and 1. The EDE file leaves out the stray element
  // although the page of the same file shows it as a row. The bank compiler counts both elements,
  // so its two bytes are 02 00, low byte first. Their length is given because the second is a
  // zero, at which a plain C string would end.
  const Generator generators[] = {
      {"EDS file, PDOs", &T::Btn_CANopen_EDS, &File_PDO_CANopen,
       "<PDO_CANopen><Receive_PDO><row COB-ID='1'/><note COB-ID='2'/><!-- no row --><row COB-ID='3'/>"
       "</Receive_PDO><Transmit_PDO><note/></Transmit_PDO></PDO_CANopen>",
       "plant.eds", holds("\r\nNrOfRXPDO=2\r\nNrOfTXPDO=0\r\n")},
      {"EDS file, objects", &T::Btn_CANopen_EDS, &File_SDO_Server_CANopen,
       "<SDO_Server_CANopen><SDO_Read><row Index='0x2000' SubIndex='1' NByte='1'/>"
       "<note Index='0x2001' SubIndex='1' NByte='1'/></SDO_Read><SDO_Write/></SDO_Server_CANopen>",
       "plant.eds", holds("\r\n[ManufacturerObjects]\r\nSupportedObjects=1\r\n1=0x2000\r\n\r\n")},
      {"EDE file", &T::Btn_BACnet_EDE_File, &File_BACnet_Slave_SetAccess,
       "<BACnet_to_Modbus><BACnet_in_Read><row Data_Type='Analog Input' Mnemonic='first'/>"
       "<note Data_Type='Analog Input' Mnemonic='stray'/></BACnet_in_Read><BACnet_in_Write/>"
       "</BACnet_to_Modbus>",
       "plant.csv", lacks("stray")},
      {"MIB file", &T::Btn_SNMP_MIB, &File_SNMP_Trap,
       "<SNMP_Trap><SNMP_Trap_Read><row Enable='Y' Description='first'/>"
       "<note Enable='Y' Description='stray'/></SNMP_Trap_Read></SNMP_Trap>",
       "plant.mib", lacks("stray OBJECT-TYPE")},
      // The compiler takes every child element of a group; the uplink count is at byte 80.
      {"Update Device", &T::Btn_CreateBin, &File_LoRaWAN_SetAccess,
       "<LoRaWAN_Set_Access><LoRaWAN_Uplink><row Enable='Y' NumByte='1'/><note Enable='Y' NumByte='1'/>"
       "</LoRaWAN_Uplink></LoRaWAN_Set_Access>",
       "bin/bank2.bin", [](const QByteArray& made) { return made.mid(80, 2) == QByteArray("\x02\x00", 2); }},
  };
  for (const Generator& g : generators) {
    SCOPED_TRACE(g.name);
    // Two entries make "plant.eds", so the earlier result must be gone: otherwise it could be read
    // in place of one that was not made.
    QDir(Project_Dir).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(Project_Dir + QStringLiteral("/bin")));
    writeFileBytes(File_ParGen, kParGen);
    writeFileBytes(*g.file, g.content);
    dialogs.emplace();
    dialogs->answer(Project_Dir + u'/' + QLatin1String(g.made));
    MessageRecorder messages;
    run.user = [](platform::Form&) {};  // the update dialog, after the images
    press(g.button);
    run.user = nullptr;
    // A refusal or a warning would show up here, before the content of the result is judged.
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u'|').toStdString();
    const QByteArray made = readFileBytes(Project_Dir + u'/' + QLatin1String(g.made));
    // On failure only the first 2000 bytes are printed, to keep the report readable.
    EXPECT_TRUE(g.check(made)) << made.left(2000).toStdString();
  }
}
