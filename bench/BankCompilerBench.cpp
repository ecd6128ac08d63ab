// The bank compiler with full tables (256 uplink, 256 downlink and 1024 Modbus TCP rules): compile
// and save both images, against a plain QXmlStreamReader pass over the same three files in the
// same run.

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "Default_Texts.h"
#include "LoRaWAN_File.h"
#include "Modbus_File.h"
#include "PlainRead.h"
#include "UComon.h"
#include "ULanguage.h"
#include "USaveBincc.h"

namespace {

using Attributes = std::vector<std::pair<const char*, QString>>;

// False if the file cannot be opened or fewer bytes are taken than given. The QFile closes when it
// goes out of scope, which flushes the bytes before the caller goes on.
bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The files as the pages write them: every attribute, texts as typed.
QByteArray parGenFile() {
  QByteArray bytes;
  QXmlStreamWriter xml(&bytes);
  xml.writeStartElement(QStringLiteral("Par_Gen"));
  // Each pair becomes one child element of Par_Gen with its value as text, unlike the rule files,
  // which keep values in attributes.
  const Attributes elements = {{"Eth_Conn_Device_Name", "Converter"},
                               {"Eth_Conn_DHCP_Cable", "0"},
                               {"Eth_Conn_DHCP_WiFi", "0"},
                               {"Eth_Conn_Enable_DNS", "1"},
                               {"LoRa_RF_Band", "EU868"},
                               {"LoRa_Network_Type", "Public"},
                               {"LoRa_Adaptive_DataRate", "1"},
                               {"LoRa_DataRate", "5\t- LoRa: SF7/125kHz 5470 [bit/s]"},
                               {"LoRa_Transmission_Type", "Unconfirmed"},
                               {"LoRa_Payload_Size", "242"},
                               {"LoRa_Activation_Method", "Over-the-Air Activation [OTAA]"},
                               {"LoRa_JoinEUI", "70B3D57ED0000000"},
                               {"LoRa_Application_Key", "000102030405060708090A0B0C0D0E0F"},
                               {"LoRa_FPort", "Variable"},
                               {"LoRa_Frequency_SubBand", "1"},
                               {"LoRa_LNCHECK", "5"},
                               {"Modbus_TCP_Master_EN_GAT", "1"},
                               {"Modbus_TCP_Master_TimeOut", "1000"},
                               {"Modbus_TCP_Master_Cyclic", "100"}};
  for (const auto& [name, value] : elements) xml.writeTextElement(QString::fromLatin1(name), value);
  // Five stems with suffixes 1 to 4 give 20 more elements, from Eth_Conn_Primary_DNS1 to
  // Modbus_TCP_Master_GAT4, each holding 10.
  for (const char* stem : {"Eth_Conn_Primary_DNS", "Eth_Conn_Secondary_DNS", "Modbus_TCP_Master_IP",
                           "Modbus_TCP_Master_SM", "Modbus_TCP_Master_GAT"})
    for (int i = 1; i <= 4; ++i) xml.writeTextElement(QString::fromLatin1(stem) + QString::number(i), "10");
  xml.writeEndElement();
  // Written after the root element is closed, so it stands outside the root at the end of the
  // file, as in the rule files.
  xml.writeComment(QStringLiteral("SW_VERSION = 1.008"));
  return bytes;
}

// Adds one group of identical rows inside the element the caller has open. It closes just what it
// opened itself, so the caller can add the next group beside it.
void writeGroup(QXmlStreamWriter& xml, const char* group, int rows, const Attributes& row) {
  xml.writeStartElement(QString::fromLatin1(group));
  for (int n = 0; n < rows; ++n) {
    xml.writeStartElement(QStringLiteral("row"));
    for (const auto& [name, value] : row) xml.writeAttribute(QString::fromLatin1(name), value);
    xml.writeEndElement();
  }
  xml.writeEndElement();
}

// Common shape of both rule files: a root, two groups one after the other, then the version
// comment. The rows of a group are equal, so its size depends only on the count and the one row
// given.
QByteArray ruleFile(const char* root, const char* group1, int rows1, const Attributes& row1,
                    const char* group2, int rows2, const Attributes& row2) {
  QByteArray bytes;
  QXmlStreamWriter xml(&bytes);
  xml.writeStartElement(QString::fromLatin1(root));
  writeGroup(xml, group1, rows1, row1);
  writeGroup(xml, group2, rows2, row2);
  xml.writeEndElement();
  xml.writeComment(QStringLiteral("SW_VERSION = 1.008"));
  return bytes;
}

QByteArray loRaFile() {
  // All 256 uplink rules name the same 40 bytes, 100 to 139: the table is full in rows, not in
  // distinct areas.
  const Attributes uplink = {
      {"Enable", "Y"},   {"StartByte", "100"}, {"NumByte", "40"},
      {"OnChange", "Y"}, {"OnCMD", "N"},       {"OnTimer", "Y"},
      {"Time", "600"},   {"FPort", "10"},      {"Mnemonic", "Uplink of the meter data"}};
  const Attributes downlink = {
      {"Enable", "Y"}, {"StartByte", "0"}, {"NumByte", "20"}, {"FPort", "20"}, {"Mnemonic", "Set points"}};
  return ruleFile("LoRaWAN_Set_Access", "LoRaWAN_Uplink", 256, uplink, "LoRaWAN_Downlink", 256, downlink);
}

QByteArray modbusFile() {
  const Attributes read = {{"Enable", "Y"},
                           {"IP_Address", "192.168.1.125"},
                           {"Port", "502"},
                           {"Slave_ID", "1"},
                           {"Type", "Holding Register"},
                           {"Address", "40001"},
                           {"NPoint", "10"},
                           {"PollTime", "1000"},
                           {"MaxError", "0"},
                           {"Position", "10"},
                           {"Bit", "0"},
                           {"Swap", "N"},
                           {"SwapWord", "N"},
                           {"Index_Topic", "-1"},
                           {"Mnemonic", "Energy meter registers"}};
  // Write rules differ in shape from read rules: they carry OnChange and OnCMD and have no
  // Index_Topic.
  const Attributes write = {{"Enable", "Y"},
                            {"IP_Address", "192.168.1.126"},
                            {"Port", "502"},
                            {"Slave_ID", "2"},
                            {"Type", "Coil Status"},
                            {"Address", "12"},
                            {"NPoint", "8"},
                            {"PollTime", "0"},
                            {"OnChange", "Y"},
                            {"OnCMD", "N"},
                            {"MaxError", "0"},
                            {"Position", "20"},
                            {"Bit", "0"},
                            {"Swap", "N"},
                            {"SwapWord", "N"},
                            {"Mnemonic", "Relay outputs"}};
  return ruleFile("PROFINET_Master_to_Modbus_TCP_Master", "Modbus_Read", 512, read, "Modbus_Write", 512,
                  write);
}

}  // namespace

static void CompileAndSaveFullBanks(benchmark::State& state) {
  // Compile_Banks and Save_Bank_Files take no arguments, so the texts, the project folder and the
  // file paths are set as globals before the loop.
  Set_Default_Texts(All_Default_Texts());
  Load_Text_Table();
  QTemporaryDir project;
  Project_Dir = project.path();
  File_ParGen = project.filePath(QStringLiteral("ParGen.xml"));
  File_LoRaWAN_SetAccess = project.filePath(QStringLiteral("LoRaWAN_SetAccess.xml"));
  File_ModbusTCPM_SetAccess = project.filePath(QStringLiteral("ModbusTCPM_SetAccess.xml"));
  // The first failed write stops the chain, and the benchmark ends before a compile is timed.
  if (!writeFile(File_ParGen, parGenFile()) || !writeFile(File_LoRaWAN_SetAccess, loRaFile()) ||
      !writeFile(File_ModbusTCPM_SetAccess, modbusFile())) {
    state.SkipWithError("cannot write the page files");
    return;
  }
  const QStringList files = {File_ParGen, File_LoRaWAN_SetAccess, File_ModbusTCPM_SetAccess};

  qint64 compileNs = 0;
  qint64 plainNs = 0;
  QElapsedTimer timer;
  for (auto _ : state) {
    timer.start();
    // A true result from either call means failure. Save_Bank_Files runs only after a compile that
    // reported none, so the two calls are timed as one job.
    if (Compile_Banks() || Save_Bank_Files()) state.SkipWithError("compile or save failed");
    compileNs += timer.nsecsElapsed();

    // The plain read runs once per iteration but outside the library's own timing. It is measured
    // with the same timer, restarted, so both totals cover equally many passes.
    state.PauseTiming();
    timer.start();
    plainRead(files);
    plainNs += timer.nsecsElapsed();
    state.ResumeTiming();
  }
  // Average per iteration, turned from nanoseconds into microseconds: 6,000,000 ns over 3
  // iterations gives 2000.
  state.counters["plain_read_us"] = benchmark::Counter(double(plainNs) / 1000 / double(state.iterations()));
  // The totals can be divided directly, because both were added up over the same iterations: 9 ms
  // of compiling and saving against 3 ms of reading gives 3.
  state.counters["ratio_to_plain_read"] = double(compileNs) / double(plainNs);
}
BENCHMARK(CompileAndSaveFullBanks)->Unit(benchmark::kMicrosecond);
