/*
 * Checks how a filter string of alternating descriptions and patterns is split, turned into Qt
 * name filters and matched against real files, and then what the open and save functions ask for
 * and return. In the last test FileDialogRecorder stands in for the user: answers are queued
 * first, each dialog call takes the next one, and the requests are kept in call order for
 * inspection.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "FileDialogs.h"
#include "TestSupport.h"

using platform::FileDialogKind;

TEST(FileDialogs, OldFiltersBecomeEntriesOfDescriptionAndPatterns) {
  // The SCL case has the loosest spelling: "*.scd; *.icd;" gives two patterns, with the blank
  // trimmed and no empty third one after the last semicolon. An empty filter gives no entries at
  // all.
  struct Case {
    const char* filter;
    std::vector<std::pair<QString, QStringList>> entries;
  } cases[] = {
      {"Generic Station Description (*.gsd)|*.gsd", {{"Generic Station Description (*.gsd)", {"*.gsd"}}}},
      {"PROFINET XML (*.xml)|GSDML-V2.35-VEL-52R23-20260101.xml",
       {{"PROFINET XML (*.xml)", {"GSDML-V2.35-VEL-52R23-20260101.xml"}}}},
      {"SCL Files (*.scd, *.icd)|*.scd; *.icd;|Any File (*.*)|*.*",
       {{"SCL Files (*.scd, *.icd)", {"*.scd", "*.icd"}}, {"Any File (*.*)", {"*.*"}}}},
      {"", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<QString, QStringList>> entries;
    for (const platform::FileFilter& f : platform::parseFileFilter(QString::fromLatin1(c.filter)))
      entries.emplace_back(f.description, f.patterns);
    EXPECT_EQ(entries, c.entries) << c.filter;
  }
  // The description keeps its own "(*.gsd)"; the patterns for Qt follow in a second pair of
  // brackets, with each letter as a set of both cases.
  EXPECT_EQ(platform::qtNameFilters("Generic Station Description (*.gsd)|*.gsd"),
            QStringList{"Generic Station Description (*.gsd) (*.[gG][sS][dD])"});
}

// Matched case-sensitively, as Qt's dialogs do on Linux, the patterns still find every spelling.
TEST(FileDialogs, PatternsMatchNamesInAnyLetterCase) {
  QTemporaryDir dir;
  // The three spellings of plant.gsd are separate files only on a file system that tells case
  // apart. "plant.gsdx" shows that a pattern must match up to the end of the name.
  for (const char* name : {"PLANT.GSD", "plant.gsd", "Plant.Gsd", "plant.gsdx", "plant.xml", "README"})
    writeFileBytes(dir.filePath(name), "x");
  auto listed = [&](const QString& pattern) {
    // CaseSensitive stops QDir from matching both cases by itself, so the pattern has to do it.
    // Sorting by name without IgnoreCase puts capitals first, as the expected lists do.
    return QDir(dir.path())
        .entryList({platform::caseBlindPattern(pattern)}, QDir::Files | QDir::CaseSensitive, QDir::Name);
  };
  EXPECT_EQ(listed("*.gsd"), QStringList({"PLANT.GSD", "Plant.Gsd", "plant.gsd"}));
  EXPECT_EQ(listed("PLANT.gsd"), QStringList({"PLANT.GSD", "Plant.Gsd", "plant.gsd"}));
  EXPECT_EQ(listed("*.*").size(), 6) << "every file, also one without a dot";
  EXPECT_EQ(platform::caseBlindPattern("a b(1).xml"), "[aA]?[bB]?1?.[xX][mM][lL]")
      << "a blank or bracket would split or end Qt's pattern list";
}

TEST(FileDialogs, TestsSeeTheRequestAndAnswerIt) {
  FileDialogRecorder dialogs;
  dialogs.answer("/project/plant.eds");
  dialogs.cancel();
  dialogs.answer("/project/plant");
  dialogs.answer("/project/plant.txt");
  EXPECT_EQ(platform::saveFileDialog("/project", "Electronic Data Sheet (*.eds)|*.eds", {}, "*.eds"),
            QString("/project/plant.eds"));
  // The queued cancel comes back as nullopt, not as an empty path.
  EXPECT_EQ(platform::openFileDialog("/last", "BACnet EDE File (*.csv)|*.csv"), std::nullopt);

  EXPECT_EQ(platform::saveFileDialog("/project", "Electronic Data Sheet (*.eds)|*.eds", {}, "*.eds"),
            QString("/project/plant.eds"))
      << "a name typed without an extension gets the default one";
  // An extension that was typed stays, even though it differs from the default one.
  EXPECT_EQ(platform::saveFileDialog("/project", "Electronic Data Sheet (*.eds)|*.eds", {}, "*.eds"),
            QString("/project/plant.txt"));

  // ASSERT rather than EXPECT, because the lines below index into the list.
  ASSERT_EQ(dialogs.requests().size(), 4u);
  const platform::FileDialogRequest& save = dialogs.requests()[0];
  EXPECT_EQ(save.kind, FileDialogKind::Save);
  EXPECT_EQ(save.initialFolder, "/project");
  EXPECT_EQ(save.filter, "Electronic Data Sheet (*.eds)|*.eds");
  EXPECT_EQ(save.defaultSuffix, "eds") << "the suffix as the dialog adds it";
  EXPECT_EQ(dialogs.requests()[1].kind, FileDialogKind::Open);
  EXPECT_EQ(dialogs.requests()[1].defaultSuffix, "");
}
