// The SCL decoder behind the IEC 61850 client page, which decodes every catalog file at each showing
// of the page: a large substation file and the largest public example, each against a plain
// QXmlStreamReader pass over the same file in the same run. Then the page's tree of the large
// file's device, shown when the device is chosen in the list.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QTemporaryDir>

#include "Default_Texts.h"
#include "Messages.h"
#include "PlainRead.h"
#include "UComon.h"
#include "UIEC_61850_Access.h"
#include "UIEC_Client_Decode.h"
#include "ULanguage.h"
#include "WholeFile.h"

namespace {

// Templates of a station-sized model: 100 logical node types of 12 data objects over 20 data
// object types, structured attributes two levels deep.
QByteArray templates() {
  QByteArray xml = "<DataTypeTemplates>";
  for (int t = 0; t < 100; ++t) {
    xml += "<LNodeType id=\"LN_T" + QByteArray::number(t) + "\" lnClass=\"GGIO\">";
    // Type t uses the 12 data object types from t on, wrapping at 20: LN_T15 takes DO_T15 to
    // DO_T19, then DO_T0 to DO_T6. So each reference names a type defined in the next loop.
    for (int d = 0; d < 12; ++d)
      xml += "<DO name=\"Do" + QByteArray::number(d) + "\" type=\"DO_T" + QByteArray::number((t + d) % 20) +
             "\"/>";
    xml += "</LNodeType>";
  }
  for (int t = 0; t < 20; ++t) {
    xml += "<DOType id=\"DO_T" + QByteArray::number(t) + "\" cdc=\"MV\">";
    // Types 0, 5, 10 and 15 contain a DO_T1 object. DO_T1 itself gets none, so the nesting ends
    // after one level and cannot loop.
    if (t % 5 == 0) xml += "<SDO name=\"phsA\" type=\"DO_T1\"/>";
    xml +=
        "<DA name=\"mag\" bType=\"Struct\" type=\"AV\" fc=\"MX\" dchg=\"true\"/>"
        "<DA name=\"cVal\" bType=\"Struct\" type=\"Vec\" fc=\"MX\"/>"
        "<DA name=\"q\" bType=\"Quality\" fc=\"MX\" qchg=\"true\"/>"
        "<DA name=\"t\" bType=\"Timestamp\" fc=\"MX\"/>"
        "<DA name=\"stVal\" bType=\"Enum\" type=\"Beh\" fc=\"ST\"/>"
        "<DA name=\"d\" bType=\"VisString255\" fc=\"DC\"/>"
        "</DOType>";
  }
  xml +=
      "<DAType id=\"AV\"><BDA name=\"f\" bType=\"FLOAT32\"/><BDA name=\"i\" bType=\"INT32\"/></DAType>"
      "<DAType id=\"Vec\"><BDA name=\"mag\" bType=\"Struct\" type=\"AV\"/><BDA name=\"ang\" bType=\"Struct\" "
      "type=\"AV\"/></DAType>"
      "<EnumType id=\"Beh\"><EnumVal ord=\"1\">on</EnumVal><EnumVal ord=\"5\">off</EnumVal></EnumType>"
      "</DataTypeTemplates>";
  return xml;
}

// One IED of `nodes` logical nodes in 10 logical devices, with instance values and datasets.
QByteArray ied(const QByteArray& name, int nodes) {
  // The nodes are spread evenly over the 10 devices with integer division: 1000 gives 100 per
  // device, and a remainder would be dropped. Each device's LN0 comes on top, so 1000 makes 1010
  // node elements.
  QByteArray xml = "<IED name=\"" + name +
                   "\"><Services><GetDirectory/><GOOSE max=\"8\"/></Services>"
                   "<AccessPoint name=\"AP1\"><Server><Authentication/>";
  for (int ld = 0; ld < 10; ++ld) {
    const QByteArray inst = "LD" + QByteArray::number(ld);
    xml += "<LDevice inst=\"" + inst + "\"><LN0 lnClass=\"LLN0\" lnType=\"LN_T0\" inst=\"\">";
    for (int ds = 0; ds < 5; ++ds) {
      xml += "<DataSet name=\"DS" + QByteArray::number(ds) + "\">";
      for (int m = 0; m < 20; ++m)
        xml += "<FCDA ldInst=\"" + inst + "\" lnClass=\"GGIO\" lnInst=\"1\" doName=\"Do" +
               QByteArray::number(m % 12) + "\" daName=\"mag\" fc=\"MX\"/>";
      xml += "</DataSet><GSEControl name=\"gcb" + QByteArray::number(ds) + "\" datSet=\"DS" +
             QByteArray::number(ds) + "\" appID=\"a\" confRev=\"1\"/>";
    }
    xml += "</LN0>";
    for (int n = 0; n < nodes / 10; ++n) {
      // With 100 nodes per device, n % 100 gives each logical node type once per device. The
      // instance numbers start at 1.
      xml += "<LN prefix=\"P\" lnClass=\"GGIO\" inst=\"" + QByteArray::number(n + 1) + "\" lnType=\"LN_T" +
             QByteArray::number(n % 100) + "\">";
      // The names match Do0 to Do11 of the templates. d is a plain attribute and gets a DAI
      // directly; f lies inside the structure mag and so needs the SDI around it.
      for (int d = 0; d < 12; ++d)
        xml += "<DOI name=\"Do" + QByteArray::number(d) +
               "\"><DAI name=\"d\"><Val>Measured value of a feeder bay</Val></DAI><SDI name=\"mag\"><DAI "
               "name=\"f\" sAddr=\"x\"><Val>0.0</Val></DAI></SDI></DOI>";
      xml += "</LN>";
    }
    xml += "</LDevice>";
  }
  return xml + "</Server></AccessPoint></IED>";
}

QByteArray communication(int ieds) {
  QByteArray xml = "<Communication><SubNetwork name=\"Station\" type=\"8-MMS\">";
  // Names the access point AP1 of IED0 up to IED(ieds - 1), so the count must equal the number of
  // IEDs written with those names.
  for (int i = 0; i < ieds; ++i)
    xml += "<ConnectedAP iedName=\"IED" + QByteArray::number(i) +
           "\" apName=\"AP1\"><Address><P type=\"IP\">10.0.0.1</P><P type=\"IP-SUBNET\">255.255.255.0</P>"
           "</Address></ConnectedAP>";
  return xml + "</SubNetwork></Communication>";
}

// A station file of 30 MB or more: the first IED of 1000 logical nodes, then further IEDs and the
// Communication section, the templates last.
struct StationFile {
  QTemporaryDir folder;
  QString path = folder.filePath(QStringLiteral("station.scd"));
  bool ready = false;

  StationFile() {
    QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SCL xmlns=\"http://www.iec.ch/61850/2003/SCL\">"
        "<Header id=\"station\"/>";
    const QByteArray first = ied("IED0", 1000);
    xml += first;
    int ieds = 1;
    // Whole IEDs are added until the text reaches 31,457,280 bytes, so the last one may overshoot.
    // The counter starts at 1 for IED0 and rises after each addition, so it ends as the number of
    // IEDs.
    for (; xml.size() < 30 * 1024 * 1024; ++ieds) xml += ied("IED" + QByteArray::number(ieds), 1000);
    // With the templates last, every lnType is met before the type it names is defined.
    xml += communication(ieds) + templates() + "</SCL>";
    QFile file(path);
    ready = file.open(QIODevice::WriteOnly) && file.write(xml) == xml.size();
  }
};

void decodeAgainstPlainRead(benchmark::State& state, const QString& path) {
  qint64 decodeNs = 0;
  qint64 plainNs = 0;
  QElapsedTimer timer;
  for (auto _ : state) {
    timer.start();
    SclDecodeResult result = Decode_Device(path);
    decodeNs += timer.nsecsElapsed();

    state.PauseTiming();
    // A decode without a device, or with one that has no logical devices, ends the run as a
    // failure instead of counting as a fast result.
    if (!result.device || result.device->List_LDevice.empty()) {
      state.SkipWithError("not decoded");
      break;  // timing cannot resume after an error
    }
    // Frees the decoded model while the library's timing is paused and before the timer restarts,
    // so its destruction is in none of the measured times.
    result.device.reset();
    timer.start();
    plainRead({path});
    plainNs += timer.nsecsElapsed();
    state.ResumeTiming();
  }
  state.counters["plain_read_us"] = benchmark::Counter(double(plainNs) / 1000 / double(state.iterations()));
  state.counters["ratio_to_plain_read"] = double(decodeNs) / double(plainNs);
}

}  // namespace

static void SclDecodeStationFile(benchmark::State& state) {
  // Built once, on the first call, and kept until the program ends: the library may call this
  // function several times while it settles the iteration count.
  static const StationFile file;
  if (!file.ready) return state.SkipWithError("cannot write the station file");
  decodeAgainstPlainRead(state, file.path);
}
BENCHMARK(SclDecodeStationFile)->Unit(benchmark::kMillisecond);

static void SclDecodeLargestExample(benchmark::State& state) {
  // Without the examples folder the benchmark is reported as skipped, with the reason.
  if (!QFileInfo(QStringLiteral(VELTANOR_CORPORA)).isDir())
    return state.SkipWithError(VELTANOR_CORPORA_ABSENT);
  decodeAgainstPlainRead(state, QStringLiteral(VELTANOR_CORPORA "/scl/simpleIO_ltrk_tests.icd"));
}
BENCHMARK(SclDecodeLargestExample)->Unit(benchmark::kMicrosecond);

// Choosing the station file's device in the list: the tree of its 1000 logical nodes.
static void IecPageShowsStationDevice(benchmark::State& state) {
  static const StationFile file;
  if (!file.ready) return state.SkipWithError("cannot write the station file");
  int messages = 0;
  platform::setMessageHandler([&messages](platform::MsgKind, const QString&, platform::MsgButtons) {
    ++messages;
    return platform::MsgAnswer::No;
  });
  Set_Default_Texts(All_Default_Texts());
  Load_Text_Table();
  QTemporaryDir project;
  Project_Dir = project.path();
  File_IEC_61850_Client = project.filePath(QStringLiteral("IEC_61850_Client.xml"));
  // The order matters: QFile::copy does not create folders, so the catalog folder comes first.
  // writeWholeFile returns an error or nothing, hence the negation.
  const bool copied =
      QDir().mkpath(project.filePath(QStringLiteral("ICD_Catalog"))) &&
      QFile::copy(file.path, project.filePath(QStringLiteral("ICD_Catalog/station.scd"))) &&
      !platform::writeWholeFile(File_IEC_61850_Client,
                                "<IEC_68850_Client><List_ICD_Files><ICD_File Name=\"IED0\" "
                                "FileName=\"station.scd\"/></List_ICD_Files></IEC_68850_Client>");
  {
    // The block destroys the page while the paths and the message handler are still set.
    TFIEC_61850_Access page;
    page.FormShow();
    if (!copied || messages || page.List_IEC_Dev.size() != 1) {
      state.SkipWithError("the catalog was not read");
    } else {
      // The row is selected once, outside the loop. The loop then calls the click handler
      // directly, so the work of FormShow is not timed.
      page.LB_IEC_Devices->setCurrentRow(0);
      for (auto _ : state) page.LB_IEC_DevicesClick();
    }
  }
  // The handler refers to the local count, so it must be replaced before the function returns.
  platform::setMessageHandler({});
  Project_Dir.clear();
  File_IEC_61850_Client.clear();
}
BENCHMARK(IecPageShowsStationDevice)->Unit(benchmark::kMillisecond);
