/*
 * Tests the page that edits a default value and a mnemonic for each DMX channel. The number of
 * rows is not in the page file: it comes from the general parameters file, which the page reads
 * again at each showing, so a test calls channels() first and then show() or checkRows(). Pressing
 * OK checks the rows and writes them, and the tests compare the written file byte for byte.
 */
#include <gtest/gtest.h>

#include <QPushButton>

#include "CanPageTesting.h"
#include "UComon.h"
#include "UDMXDefVal.h"

namespace {
struct DmxDefaults : CanPageTest<TFDMXDefVal, &TFDMXDefVal::ACG_DMX_Def_Val, &File_DMX_Default_Values> {
  void SetUp() override {
    // The base SetUp shows the page, which looks up the channel count at once, so this path must
    // be set first.
    File_ParGen = dir.file(QStringLiteral("ParGen.xml"));
    CanPageTest::SetUp();
  }
  // Both paths are globals that outlive the fixture; left set, they would lead the next test into
  // this test's temporary folder.
  void TearDown() override {
    File_ParGen.clear();
    CanPageTest::TearDown();
  }
  // The text goes into the file as given, so a test can also pass a count that is no number. It
  // takes effect at the next showing.
  void channels(const QByteArray& count) {
    writeFileBytes(File_ParGen, "<Par_Gen><DMX_Num_Channels>" + count + "</DMX_Num_Channels></Par_Gen>");
  }
};

QByteArray valuesFile(int rows) {
  QByteArray bytes = "<DMX_Default_Values>\n";
  // The remainder keeps each value between 0 and 255 for any row number: row 255 gets 255, row 256
  // gets 0 and row 257 gets 1.
  for (int r = 1; r <= rows; ++r)
    bytes += "  <Row Default_Value=\"" + QByteArray::number(r % 256) + "\" Mnemonic=\"ch" +
             QByteArray::number(r) + "\"/>\n";
  return bytes + "</DMX_Default_Values>\n<!--SW_VERSION = 1.000-->";
}
}  // namespace

TEST_F(DmxDefaults, TheChannelCountComesFromTheGeneralParametersAtEachShowing) {
  EXPECT_EQ(grid()->rowCount(), 513) << "no ParGen.xml";
  EXPECT_EQ(grid()->cell(0, 512), QStringLiteral("512"));
  EXPECT_TRUE(onlyCells(grid(), 512, {{"Default_Value", "0"}}));
  EXPECT_EQ(page.size(), QSize(475, 337));
  EXPECT_EQ(grid()->cell(0, 0), QStringLiteral("Channel"));
  EXPECT_FALSE(page.Btn_OK->isHidden());
  EXPECT_TRUE(page.Btn_DelRow->isHidden() && page.Btn_InsRow->isHidden() && page.Btn_CopyRow->isHidden() &&
              page.Btn_PasteRow->isHidden());
  // Only counts from 1 to 512 are taken, a leading blank included; anything else falls back to 512
  // rows.
  const std::pair<QByteArray, int> counts[] = {
      {"24", 24},   {" 1", 1},       {"512", 512}, {"0", 512}, {"-3", 512},
      {"513", 512}, {"100000", 512}, {"abc", 512}, {"", 512},
  };
  for (const auto& [count, rows] : counts) {
    channels(count);
    show();
    // Row 0 is the header, so 24 channels make 25 grid rows.
    EXPECT_EQ(grid()->rowCount(), rows + 1) << count.toStdString();
  }
  writeFileBytes(File_ParGen, "<Par_Gen><LoRa_Payload_Size>51</LoRa_Payload_Size></Par_Gen>");
  show();
  EXPECT_EQ(grid()->rowCount(), 513) << "no DMX_Num_Channels";
}

TEST_F(DmxDefaults, EveryChannelIsCheckedAndWritten) {
  channels("3");
  // Each value goes into row 3, the last of the three channels, after two valid rows. $FF is
  // hexadecimal for 255; an empty text or a trailing blank is refused.
  const std::pair<const char*, const char*> cases[] = {
      {"0", ""},
      {"255", ""},
      {"$FF", ""},
      {"256", "Error row 3!! Default Value must be between 0 and 255"},
      {"-1", "Error row 3!! Default Value must be between 0 and 255"},
      {"", "Error row 3!! Default Value must be between 0 and 255"},
      {"7 ", "Error row 3!! Default Value must be between 0 and 255"},
  };
  for (const auto& [value, error] : cases)
    EXPECT_EQ(checkRows({{{"Default_Value", "1"}},
                         {{"Default_Value", "2"}},
                         {{"Default_Value", QString::fromUtf8(value)}}}),
              QString::fromUtf8(error))
        << value;
  // Only row 1 is filled, yet channels 2 and 3 are written too, with the value 0.
  EXPECT_EQ(checkRows({{{"Default_Value", "1"}, {"Mnemonic", "Dimmer"}}}), QString());
  EXPECT_EQ(file(),
            "<DMX_Default_Values>\n  <Row Default_Value=\"1\" Mnemonic=\"Dimmer\"/>\n"
            "  <Row Default_Value=\"0\" Mnemonic=\"\"/>\n  <Row Default_Value=\"0\" Mnemonic=\"\"/>\n"
            "</DMX_Default_Values>\n<!--SW_VERSION = 1.000-->");
}

TEST_F(DmxDefaults, ALoweredCountDropsTheChannelsAboveItAndARaisedOneShowsZero) {
  // Saving with 24 channels cuts the 512 stored rows down to 24. Raising the count again cannot
  // bring the rest back: channel 24 keeps its value, channel 25 starts at 0.
  writeFile(valuesFile(512));
  channels("24");
  show();
  EXPECT_EQ(pressOk(page, messages), QString());
  EXPECT_EQ(file(), valuesFile(24));

  channels("512");
  show();
  EXPECT_EQ(grid()->cell(0, 24), QStringLiteral("24"));
  EXPECT_TRUE(onlyCells(grid(), 24, {{"Default_Value", "24"}, {"Mnemonic", "ch24"}}));
  EXPECT_EQ(grid()->cell(0, 25), QStringLiteral("25"));
  EXPECT_TRUE(onlyCells(grid(), 25, {{"Default_Value", "0"}}));
  EXPECT_EQ(grid()->cell(0, 512), QStringLiteral("512"));
  EXPECT_TRUE(onlyCells(grid(), 512, {{"Default_Value", "0"}}));
}

TEST_F(DmxDefaults, AwkwardTextsComeBackByteForByteAndAMissingValueIsZero) {
  channels("2");
  const QByteArray rows =
      "<DMX_Default_Values>\n  <Row Default_Value=\" 0x10\" Mnemonic=\" &lt;None&gt; \"/>\n"
      "  <Row Default_Value=\"$ff\" Mnemonic=\"\"/>\n</DMX_Default_Values>\n<!--SW_VERSION = 1.000-->";
  writeFile(rows);
  show();
  EXPECT_EQ(pressOk(page, messages), QString());
  EXPECT_EQ(file(), rows);

  // The file holds one row for two channels, and that row has no Default_Value.
  writeFile("<DMX_Default_Values><Row Mnemonic=\"m\"/></DMX_Default_Values>");
  show();
  EXPECT_EQ(grid()->cell(0, 1), QStringLiteral("1"));
  EXPECT_TRUE(onlyCells(grid(), 1, {{"Default_Value", "0"}, {"Mnemonic", "m"}}));
}

TEST_F(DmxDefaults, ScreenshotAtThePageSize) {
  channels("16");
  show();
  setRow(grid(), 1, {{"Default_Value", "255"}, {"Mnemonic", "Master dimmer"}});
  EXPECT_EQ(savePageScreenshot(page, QStringLiteral("DmxDefaultValuesPage.png")).size(), QSize(475, 337));
}
