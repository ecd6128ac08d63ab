// The CANopen EDS file of a full project (30 receive and 30 transmit PDOs of 8 bytes, 500 read
// and 500 write objects of the SDO server): one generation against a plain QXmlStreamReader pass
// over the same two page files in the same run.

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "PDO_File.h"
#include "PlainRead.h"
#include "SDO_File.h"
#include "UComon.h"
#include "UEds.h"

namespace {

bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray rows(int count, const std::function<QByteArray(int)>& row) {
  QByteArray text;
  for (int n = 0; n < count; ++n) text += "    " + row(n) + '\n';
  return text;
}

// A project whose two page files are as full as their pages allow, laid out as the pages write them.
struct FullProject {
  QTemporaryDir folder;
  QString eds = folder.filePath(QStringLiteral("plant.eds"));
  bool ready = false;

  FullProject() {
    File_PDO_CANopen = folder.filePath(QStringLiteral("PDO_CANopen.xml"));
    File_SDO_Server_CANopen = folder.filePath(QStringLiteral("SDO_Server_CANopen.xml"));
    const auto pdo = [](int base) {
      return [base](int n) {
        return "<row COB-ID=\"" + QByteArray::number(base + n) +
               "\" Dimension=\"8\" Address_B1=\"0\" Address_B2=\"1\" Address_B3=\"2\" Address_B4=\"3\" "
               "Address_B5=\"4\" Address_B6=\"5\" Address_B7=\"6\" Address_B8=\"7\" TimeOut=\"0\" "
               "Mnemonic=\"PDO\"/>";
      };
    };
    // 500 objects per group over 5 indexes of 100 sub-indexes each, the write ones beside the read.
    const auto object = [](int firstIndex) {
      return [firstIndex](int n) {
        return "<row Index=\"" + QByteArray::number(firstIndex + n / 100) + "\" SubIndex=\"" +
               QByteArray::number(n % 100 + 1) +
               "\" NByte=\"4\" Address_B1=\"0\" Address_B2=\"1\" Address_B3=\"2\" Address_B4=\"3\" "
               "Mnemonic=\"Object\"/>";
      };
    };
    ready =
        writeFile(File_PDO_CANopen, "<PDO_CANopen>\n  <Receive_PDO>\n" + rows(kMaxPdos, pdo(0x200)) +
                                        "  </Receive_PDO>\n  <Transmit_PDO>\n" + rows(kMaxPdos, pdo(0x180)) +
                                        "  </Transmit_PDO>\n</PDO_CANopen>\n<!--SW_VERSION = 1.000-->") &&
        writeFile(File_SDO_Server_CANopen,
                  "<SDO_Server_CANopen>\n  <SDO_Read>\n" + rows(500, object(0x2000)) +
                      "  </SDO_Read>\n  <SDO_Write>\n" + rows(500, object(0x3000)) +
                      "  </SDO_Write>\n</SDO_Server_CANopen>\n<!--SW_VERSION = 1.000-->");
  }
  ~FullProject() {
    File_PDO_CANopen.clear();
    File_SDO_Server_CANopen.clear();
  }
};

void BM_EdsOfAFullProject(benchmark::State& state) {
  FullProject project;
  if (!project.ready) return state.SkipWithError("cannot write the page files");
  platform::Error error;
  measureAgainstPlain(
      state, [&] { error = Write_EDS_File(project.eds); },
      [&]() -> const char* { return error ? "the generation failed" : nullptr; },
      [] {
        plainRead({File_PDO_CANopen, File_SDO_Server_CANopen});
      });
}
BENCHMARK(BM_EdsOfAFullProject)->Unit(benchmark::kMillisecond);

}  // namespace
