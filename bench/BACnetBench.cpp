// The BACnet pages: showing and saving the server objects page with 1000 read and 1000 write
// objects, and the EDE import of a list of 5000 objects, each against a plain read of the same
// file in the same run.

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "BACnet_Slave_File.h"
#include "Default_Texts.h"
#include "Messages.h"
#include "PlainRead.h"
#include "UBACnetSlaveSetAccess.h"
#include "UComon.h"
#include "UImportEDEFile.h"
#include "ULanguage.h"

namespace {
int messagesShown = 0;  // any message box spoils a measurement

// Replaces the message handler for its lifetime with one that counts each message and answers No,
// and loads the default texts. The count is not reset here, so one message also fails the checks
// of later benchmarks in the same run.
struct Quiet {
  platform::MessageHandler previousHandler;
  Quiet() {
    previousHandler =
        platform::setMessageHandler([](platform::MsgKind, const QString&, platform::MsgButtons) {
          ++messagesShown;
          return platform::MsgAnswer::No;
        });
    Set_Default_Texts(All_Default_Texts());
    Load_Text_Table();
  }
  ~Quiet() { platform::setMessageHandler(std::move(previousHandler)); }
};

// A project whose server objects file holds 1000 read and 1000 write objects, written by the page.
struct FullServerProject {
  // Declared first, so the counting handler and the texts are in place before the page is made and
  // outlive it.
  Quiet quiet;
  QTemporaryDir folder;
  std::unique_ptr<TFBACnetSlaveSetAccess> page;
  bool ready = false;

  FullServerProject() {
    File_ParGen = folder.filePath(QStringLiteral("ParGen.xml"));
    File_BACnet_Slave_SetAccess = folder.filePath(QStringLiteral("BACnet_Slave_SetAccess.xml"));
    page = std::make_unique<TFBACnetSlaveSetAccess>();
    page->FormShow();
    // Data cells start at column 1 and row 1, so cell c takes list entry c - 1. Row r stays below
    // 1400, so the remainder is r itself and each grid gets positions 1 to 1000 without a repeat.
    for (int r = 1; r <= 1000; ++r) {
      const QString position = QString::number(r % 1400);
      const QStringList read = {"Analog Input", "62", position, "", "4", "N", "Room temperature sensor"};
      const QStringList write = {"Multi State Output", "95", position, "", "2", "N", "Fan speed setting"};
      for (int c = 1; c <= 7; ++c) {
        page->ACG_BACnet_in_Read->setCell(c, r, read[c - 1]);
        page->ACG_BACnet_in_Write->setCell(c, r, write[c - 1]);
      }
    }
    page->bitbtn1Click();
    ready = messagesShown == 0 && page->modalResult() == platform::ModalResult::Ok;
  }
  // This body runs before the members are destroyed: the paths are emptied first, then the page,
  // the folder and the handler go, so later code finds no path into a deleted folder.
  ~FullServerProject() {
    File_ParGen.clear();
    File_BACnet_Slave_SetAccess.clear();
  }
};

// Baseline for a text file: it is read whole, decoded and split at line feeds. DoNotOptimize uses
// each line's size, so the compiler cannot drop the work.
void plainReadText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return;
  const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
  for (const QString& line : lines) benchmark::DoNotOptimize(line.size());
}

}  // namespace

static void BacnetServerPageShowFull(benchmark::State& state) {
  FullServerProject project;
  if (!project.ready) return state.SkipWithError("cannot write the full page file");
  TFBACnetSlaveSetAccess& page = *project.page;
  // Takes the step to time, a check that returns null on success or else the reason for failure,
  // and the plain read to compare with.
  measureAgainstPlain(
      state, [&] { page.FormShow(); },
      [&]() -> const char* {
        // Looks at the last of the 1000 write rows, so a load that stops early does not pass.
        return messagesShown == 0 && page.ACG_BACnet_in_Write->cell(7, 1000) == u"Fan speed setting"
                   ? nullptr
                   : "not loaded";
      },
      [] { plainRead({File_BACnet_Slave_SetAccess}); });
}
BENCHMARK(BacnetServerPageShowFull)->Unit(benchmark::kMicrosecond);

static void BacnetServerPageCheckAndSaveFull(benchmark::State& state) {
  FullServerProject project;
  if (!project.ready) return state.SkipWithError("cannot write the full page file");
  TFBACnetSlaveSetAccess& page = *project.page;
  measureAgainstPlain(
      state, [&] { page.bitbtn1Click(); }, [] { return messagesShown == 0 ? nullptr : "not saved"; },
      [] { plainRead({File_BACnet_Slave_SetAccess}); });
}
BENCHMARK(BacnetServerPageCheckAndSaveFull)->Unit(benchmark::kMicrosecond);

static void EdeImportOf5000Objects(benchmark::State& state) {
  Quiet quiet;
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("device.csv"));
  QByteArray text =
      "PROJECT_NAME;Plant\r\nVERSION_OF_REFERENCEFILE;1\r\nTIMESTAMP_OF_LAST_CHANGE;x\r\nAUTHOR_OF_LAST_"
      "CHANGE;x\r\n"
      "VERSION_OF_LAYOUT;2.2\r\n# comment\r\n#mandatory;mandatory;mandatory;mandatory;mandatory;optional\r\n"
      "# keyname;device obj.-instance;object-name;object-type;object-instance;description\r\n";
  // 5000 objects over ten types give 500 of each. The check below expects 4500 entries, nine
  // types' worth: the objects of one type are not expected in the list.
  const int types[] = {0, 1, 2, 3, 4, 5, 13, 14, 19, 8};
  for (int i = 0; i < 5000; ++i)
    text += "Building03Room" + QByteArray::number(i) + ";10;Object " + QByteArray::number(i) + ";" +
            QByteArray::number(types[i % 10]) + ";" + QByteArray::number(i) +
            ";Description of the object;20;0;100;Y;N;24;18;;62;T1.128." + QByteArray::number(i) + "\r\n";
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
    return state.SkipWithError("no list");
  // Flushes the buffered text, so the dialog and the plain read see the whole list.
  file.close();
  TFImportEDEFile dialog;
  dialog.EDE_File = path;
  measureAgainstPlain(
      state, [&] { dialog.FormShow(); },
      [&]() -> const char* {
        return messagesShown == 0 && dialog.List_EDE_Var.size() == 4500 ? nullptr : "not read";
      },
      [&] { plainReadText(path); });
}
BENCHMARK(EdeImportOf5000Objects)->Unit(benchmark::kMicrosecond);
