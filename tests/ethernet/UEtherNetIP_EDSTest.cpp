// The connection chooser: the grid of the connections of an EDS file, and the close timer when
// there is none.

#include "EthernetForms.h"
#include "UEtherNetIP_EDS.h"

#include <gtest/gtest.h>

#include <QFile>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

#include "Clock.h"
#include "ColumnGrid.h"
#include "EdsConnections.h"
#include "Error.h"
#include "RulePageTesting.h"

namespace {

QStringList gridRow(const platform::ColumnGrid& grid, int row) {
  QStringList cells;
  for (int c = 0; c < grid.columnCount(); ++c) cells << grid.cell(c, row);
  return cells;
}

// The manual clock is declared before the chooser, so it is already in force when the chooser and
// its timer are created; the tests then advance the time themselves, without waiting.
struct ChooserTest : ::testing::Test {
  DefaultTextTable texts{kEthernetForms};
  TempBaseDir dir;
  MessageRecorder messages;
  platform::ScopedManualClock clock;
  TFEtherNEtIP_EDS chooser;
};

TEST_F(ChooserTest, ListsTheSampleAdaptersConnectionsWithTheFirstSelected) {
  // Builds the form without reading a file, so the size, title and headings are checked even where
  // the corpora are absent.
  chooser.ensureBuilt();
  EXPECT_EQ(chooser.size(), QSize(1150, 337));
  EXPECT_EQ(chooser.windowTitle(), QStringLiteral("EtherNet/IP EDS Decode - Select the Connection to use"));
  EXPECT_EQ(
      gridRow(*chooser.ACG, 0),
      (QStringList{"Connection", "Connection Name", "Help String", "Instance O > T", "Conn. Point O > T",
                   "Instance T > O", "Conn. Point T > O", "Dim Header O > T", "Dim Header T > O"}));
  SKIP_WITHOUT_CORPORA();
  chooser.EDS_FileName = corporaPath(QStringLiteral("eds-ethernetip/opener_sample_app.eds"));
  chooser.FormShow();
  const platform::ColumnGrid& grid = *chooser.ACG;
  // One heading row and three connections.
  ASSERT_EQ(grid.rowCount(), 4);
  // The header formats of this connection are 4 for O > T and 0 for T > O, and both are shown as
  // "Default"; other numbers appear as they are.
  EXPECT_EQ(gridRow(grid, 1), (QStringList{"Connection1", "\"Exlusive Owner\"", "\"\"", "151", "150", "151",
                                           "100", "Default", "Default"}));
  EXPECT_EQ(grid.cell(0, 3), QStringLiteral("Connection3"));
  EXPECT_EQ(grid.cell(7, 2), QStringLiteral("3")) << "a header format other than the default";
  EXPECT_EQ(grid.cell(4, 3), QStringLiteral("153"));
  EXPECT_EQ(grid.currentRow(), 1);
  ASSERT_NE(chooser.selectedConnection(), nullptr);
  EXPECT_EQ(chooser.selectedConnection()->TargetConfFormat, QStringLiteral("Assem151"));
  EXPECT_EQ(chooser.Identity.ProdCode, 65001);
  EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers) << "read-only";
  EXPECT_EQ(grid.selectionBehavior(), QAbstractItemView::SelectRows);

  // Ten times the delay after which an empty list closes the dialog.
  clock.advance(100);
  EXPECT_TRUE(messages.messages().empty()) << "no close with connections";
}

TEST_F(ChooserTest, EachShowingReadsTheFileAgainAndAnEmptyListClosesAfterTenMilliseconds) {
  const QString eds = dir.file(QStringLiteral("a.eds"));
  // In 0x00003200 the digit 2 is the O > T format and the digit 3 the T > O one. Neither is the
  // default of its direction, so the last two cells show 2 and 3.
  writeFileBytes(eds,
                 "[Device]\nVendCode = 7;\n[Connection Manager]\n"
                 "Connection1 = 0x0, 0x00003200,,,,,,,,,,,\"One\",\"\",\"20 04 24 66 2C 65 2C 64\";\n");
  chooser.EDS_FileName = eds;
  chooser.FormShow();
  EXPECT_EQ(gridRow(*chooser.ACG, 1),
            (QStringList{"Connection1", "\"One\"", "\"\"", "102", "101", "102", "100", "2", "3"}));
  EXPECT_EQ(chooser.Identity.VendCode, 7);

  // The entry has too few fields to decode and VendCode is gone, so both the old row and the old
  // identity must disappear on the next showing.
  writeFileBytes(eds, "[Device]\n[Connection Manager]\nConnection1 = 0x0,,,;\n");
  chooser.FormShow();
  EXPECT_EQ(chooser.ACG->rowCount(), 2);
  EXPECT_EQ(gridRow(*chooser.ACG, 1), QStringList(9, QString())) << "one cleared row";
  EXPECT_EQ(chooser.Identity.VendCode, 0);
  // Nine milliseconds are one short of the delay, so the message may appear with the next one and
  // not before. The timer then switches itself off and cannot report twice.
  clock.advance(9);
  EXPECT_TRUE(messages.messages().empty());
  clock.advance(1);
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Error!! No Valid Connection found"));
  EXPECT_EQ(chooser.modalResult(), platform::ModalResult::Cancel);
  EXPECT_FALSE(chooser.TClose->isEnabled());

  messages.clear();
  // A missing file counts as one without connections: it gives the timer's message and not the one
  // for a file that cannot be read.
  chooser.EDS_FileName = dir.file(QStringLiteral("missing.eds"));
  chooser.FormShow();
  clock.advance(10);
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Error!! No Valid Connection found"));
}

TEST_F(ChooserTest, AFileThatCannotBeReadIsReportedAndTheDialogEnds) {
#ifdef Q_OS_WIN
  GTEST_SKIP() << "pipes, devices and file rights as here are a POSIX case";
#else
  const QString fifo = dir.file(QStringLiteral("pipe.eds"));
  // Opening a pipe for reading waits until somebody writes to it, so the kind of file has to be
  // found out before it is opened.
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString zero = dir.file(QStringLiteral("zero.eds"));
  // The link leads to a device that has no end; the check has to follow it and judge the target.
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
  const QString big = dir.file(QStringLiteral("big.eds"));
  // The section line puts the file 9 bytes over the limit.
  writeFileBytes(big, "[Device]\n" + QByteArray(kMaxEdsFileBytes, ' '));
  std::vector<std::pair<QString, QString> > files = {
      {dir.path(), QStringLiteral("Not a regular file")},
      {fifo, QStringLiteral("Not a regular file")},
      {zero, QStringLiteral("Not a regular file")},
      {big, QStringLiteral("File too large (more than %1 bytes)").arg(kMaxEdsFileBytes)},
  };
  // Without read rights, where the rights hold (not for the superuser).
  const QString locked = dir.file(QStringLiteral("locked.eds"));
  writeFileBytes(locked, "[Device]\n");
  QFile::setPermissions(locked, QFileDevice::WriteOwner);
  // The reason is taken from a real attempt to open the file, so the expected text matches the
  // system's own wording.
  if (QFile file(locked); !file.open(QIODevice::ReadOnly)) files.emplace_back(locked, file.errorString());

  for (const auto& [path, reason] : files) {
    SCOPED_TRACE(path.toStdString());
    messages.clear();
    // One chooser goes through the files in turn, so a result or a running timer left over from
    // the file before would show here.
    chooser.EDS_FileName = path;
    chooser.FormShow();
    EXPECT_EQ(messages.onlyText(), platform::cannotReadText(path, reason));
    EXPECT_EQ(chooser.modalResult(), platform::ModalResult::Cancel);
    // Lets the delay for an empty list pass: if the timer had been started as well, a second
    // message would be counted.
    clock.advance(10);
    EXPECT_EQ(messages.messages().size(), 1u) << "not also the message of a file without connections";
  }
#endif
}

}  // namespace
