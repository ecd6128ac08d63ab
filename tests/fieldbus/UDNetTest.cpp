#include <gtest/gtest.h>

#include "CanPageTesting.h"
#include "DNet_File.h"
#include "UComon.h"
#include "UDNet.h"

using platform::MsgAnswer;

namespace {
using DeviceNetSlaves = CanPageTest<TFDNet, &TFDNet::ASG, &File_DNETM_Net>;
}  // namespace

TEST_F(DeviceNetSlaves, ShowingClearsSixtyFourSlavesWithoutEnableOrDefaults) {
  EXPECT_EQ(grid()->rowCount(), 65);
  EXPECT_EQ(row(64), (QStringList{"64", "", "", "", ""}));
  EXPECT_EQ(page.size(), QSize(745, 337));
  EXPECT_EQ(grid()->cell(1, 0), QStringLiteral("ID Slave"));
  EXPECT_EQ(grid()->headerHint(3), QStringLiteral("Insert the Output Number of Bytes of DeviceNet Slave"));
  writeFile(pageFile("DNET_Net", "<row ID=\"3\"/>"));
  show();
  EXPECT_EQ(row(1), (QStringList{"1", "3", "", "", ""}));

  grid()->setCurrentCell(2, 1);
  page.Btn_InsRowClick();
  EXPECT_EQ(row(1), (QStringList{"1", "", "", "", ""})) << "an inserted slave is empty";
  EXPECT_EQ(grid()->cell(1, 2), QStringLiteral("3"));
  messages.answer(MsgAnswer::Yes);
  page.Btn_DelRow_Click();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Are you sure to delete the Row number 1"));
  EXPECT_EQ(grid()->cell(1, 1), QStringLiteral("3"));
}

TEST_F(DeviceNetSlaves, SlaveChecks) {
  checkCases(*this, {
                        {{{"0", "0", "0"}, {"63", "65535", "65535"}}, ""},
                        {{{"0", "0", "0"}, {"64", "0", "0"}}, "Error in row 2!! ID must be 0 or 63"},
                        {{{"-1", "0", "0"}}, "Error in row 1!! ID must be 0 or 63"},
                        {{{" ", "0", "0"}}, "Error in row 1!! ID must be 0 or 63"},
                        {{{"$3F", "65536", "0"}}, "Error in row 1!! Number Byte IN must be 0 or 65535"},
                        {{{"1", "", "0"}}, "Error in row 1!! Number Byte IN must be 0 or 65535"},
                        {{{"1", "1", "65536"}}, "Error in row 1!! Number Byte OUT must be 0 or 65535"},
                        {{{"7", "1", "1"}, {"7", "2", "2"}}, ""},  // the same ID twice
                    });
  std::vector<QStringList> full(64, QStringList{"1", "2", "3"});
  full.back()[0] = QStringLiteral("64");
  EXPECT_EQ(checkRows(full), QStringLiteral("Error in row 64!! ID must be 0 or 63"));
}

TEST_F(DeviceNetSlaves, AGapEndsTheCheckAndTheFile) {
  checkRows({});
  setRow(grid(), 1, {"1", "8", "4", "Drive"});
  setRow(grid(), 3, {"99", "x", "x"});
  messages.answer(MsgAnswer::Yes);  // save without the rows after the gap
  page.bitbtn1Click();
  EXPECT_EQ(page.modalResult(), platform::ModalResult::Ok);
  EXPECT_EQ(file(), pageFile("DNET_Net", "  <row ID=\"1\" NB_IN=\"8\" NB_OUT=\"4\" Mnemonic=\"Drive\"/>\n"));
}

TEST_F(DeviceNetSlaves, AwkwardTextsComeBackByteForByte) {
  const QByteArray rows =
      "  <row ID=\" 0x3f\" NB_IN=\"$FFFF\" NB_OUT=\"0\" Mnemonic=\"\"/>\n"
      "  <row ID=\"1\" NB_IN=\" 2\" NB_OUT=\"3\" Mnemonic=\" None &amp; &lt;x&gt; \"/>\n";
  writeFile(pageFile("DNET_Net", rows));
  show();
  EXPECT_EQ(pressOk(page, messages), QString());
  EXPECT_EQ(file(), pageFile("DNET_Net", rows));
}

TEST_F(DeviceNetSlaves, ScreenshotAtThePageSize) {
  setRow(grid(), 1, {"1", "8", "4", "Drive"});
  setRow(grid(), 2, {"2", "16", "0", "Sensor block"});
  EXPECT_EQ(savePageScreenshot(page, QStringLiteral("DeviceNetSlavesPage.png")).size(), QSize(745, 337));
}
