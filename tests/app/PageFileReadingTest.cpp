// Every reader of a page file (the pages, the main window's checks, the bank compiler and the
// generators) reads by one rule: a file that is not what the program writes is reported in the
// same words by each, and nothing is shown from it, written over it or made from it.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QPushButton>
#include <functional>
#include <map>
#include <optional>

#include "Paths.h"
#include "ProgramRun.h"
#include "UComon.h"
#include "UParGen.h"
#include "UProfinetFileName.h"
#include "XmlFile.h"

namespace {

using Files = std::map<QString, QByteArray>;

// Every file of the project, with its bytes.
Files projectFiles() {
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

struct Content {
  const char* what;
  QByteArray bytes;
  bool readAsXml;  // well-formed, but its first node is not the root element
};
const Content kContents[] = {
    {"a declaration first", "<?xml version=\"1.0\"?><Page><Group><row/></Group></Page>", true},
    {"a comment first", "<!-- saved by hand --><Page><Group><row/></Group></Page>", true},
    {"a byte-order mark and a declaration first", "\xEF\xBB\xBF<?xml version=\"1.0\"?><Page/>", true},
    {"not well-formed", "<Page><Group><row/>", false},
    {"empty", "", false},
};

class PageFileReading : public ::testing::Test {
 protected:
  void SetUp() override {
    run.startInProject("Plant");
    ASSERT_EQ(Project_Dir, run.path("PROJECTS/Plant"));
  }

  TFVeltanoreFirmWare& w() { return run.main(); }
  void press(QPushButton* TFVeltanoreFirmWare::*button) { w().Btn_Click(w().*button); }

  ProgramRun run;
  std::optional<FileDialogRecorder> dialogs;  // anew for each reading
};

}  // namespace

TEST_F(PageFileReading, EveryReaderRefusesAFileItCannotReadAndLeavesItAsItIs) {
  using T = TFVeltanoreFirmWare;
  // A page is shown; a command is pressed in the main window, answering its dialogs.
  const auto page = [this](FormId id) { return [this, id] { run.form<platform::Form>(id).showModal(); }; };
  const auto command = [this](QPushButton* T::*button, const char* output) {
    return [this, button, output] {
      if (output) dialogs->answer(Project_Dir + u'/' + QLatin1String(output));
      press(button);
    };
  };
  const auto gsdml = [this] {
    auto& names = run.form<TFProfinetFileName>(FormId::FProfinetFileName);
    run.user = [&names](platform::Form&) { names.Btn_OK->click(); };
    dialogs->answer(Project_Dir + QStringLiteral("/gsdml.xml"));
    press(&T::Btn_PROFINET_XML);
  };
  struct Reader {
    QString* file;
    const char* name;
    std::function<void()> read;
  };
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
      QDir(Project_Dir).removeRecursively();
      ASSERT_TRUE(QDir().mkpath(Project_Dir + QStringLiteral("/bin")));
      if (reader.file != &File_ParGen) writeFileBytes(File_ParGen, kParGen);
      writeFileBytes(*reader.file, content.bytes);
      const QString expected =
          content.readAsXml
              ? "Error!!! The file is not a settings file this program can read; it is left as it is.\n" +
                    platform::nativePath(*reader.file)
              : platform::cannotReadText(*reader.file, platform::readXmlFile(*reader.file).error);
      const Files before = projectFiles();

      dialogs.emplace();
      MessageRecorder messages;
      // A form that goes on to its dialog loop was opened over the file: only the general
      // parameters page does so, and replaces the file only when the user agrees.
      std::vector<platform::Form*> opened;
      run.user = [&](platform::Form& form) {
        opened.push_back(&form);
        if (auto* parGen = dynamic_cast<TFParGen*>(&form)) {
          messages.answer(platform::MsgAnswer::No);
          parGen->Btn_OKClick();
        }
      };
      run.shown.clear();
      reader.read();
      run.user = nullptr;

      const bool parGenPage = QLatin1String(reader.name) == QLatin1String("general parameters page");
      EXPECT_EQ(messages.texts().value(0), expected);
      EXPECT_EQ(messages.texts().size(), parGenPage ? 2 : 1) << messages.texts().join(u'|').toStdString();
      EXPECT_EQ(opened.size(), parGenPage ? 1u : 0u) << "a form went on over the file";
      EXPECT_EQ(projectFiles(), before) << "a file was written";
    }
  }
}
