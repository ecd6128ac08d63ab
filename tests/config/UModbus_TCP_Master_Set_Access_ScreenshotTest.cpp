// Renders the Modbus TCP master page offscreen into a picture under the build folder, for a
// person to look at; the test checks only that the picture was made at the page's size.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>

#include "ConfigForms.h"
#include "Modbus_File.h"
#include "RulePageTesting.h"
#include "TestSupport.h"
#include "UComon.h"
#include "UModbus_TCP_Master_Set_Access.h"

// The texts are loaded before the page is created, and the file path points into an empty
// temporary folder, so the picture does not depend on settings of the machine.
TEST(RulePageScreenshot, ModbusTcpMasterPageRendersAtItsSize) {
  Set_Default_Texts(registeredTexts(kConfigForms));
  Load_Text_Table();
  TempBaseDir dir;
  MessageRecorder messages;
  File_ModbusTCPM_SetAccess = dir.file(QStringLiteral("ModbusTCPM_SetAccess.xml"));
  TFModbus_TCP_Master_Set_Access page;
  page.FormShow();
  // Bit is left out, as a register rule has no start bit; row 2 turns into a coil rule below and
  // gets one.
  const NamedCells rule{{"Enable", "Y"},
                        {"IP_Address", "192.168.1.10"},
                        {"Port", "502"},
                        {"Slave_ID", "1"},
                        {"Type", "Holding Register"},
                        {"Address", "0"},
                        {"NPoint", "10"},
                        {"PollTime", "1000"},
                        {"MaxError", "0"},
                        {"Position", "0"},
                        {"Swap", "N"},
                        {"SwapWord", "Y"},
                        {"Mnemonic", "Boiler temperatures"}};
  for (int r = 1; r <= 3; ++r) setRow(page.ACG_Modbus_Read, r, rule);
  setCell(page.ACG_Modbus_Read, "Enable", 3, QStringLiteral("N"));
  setCell(page.ACG_Modbus_Read, "Type", 2, QStringLiteral("Coil Status"));
  setCell(page.ACG_Modbus_Read, "Bit", 2, QStringLiteral("3"));
  page.show();
  // Lets Qt handle the pending show and layout events before the page is grabbed.
  QCoreApplication::processEvents();

  const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
  QDir().mkpath(folder);
  const QString file = folder + QStringLiteral("/ModbusTcpMasterPage.png");
  const QPixmap picture = page.grab();
  // Stops the test here on failure, since the check below reads the file back.
  ASSERT_TRUE(picture.save(file));
  const QImage saved(file);
  // A pixmap is measured in device pixels, so this size holds at a screen scale of 1.
  EXPECT_EQ(saved.size(), QSize(1150, 337));
  File_ModbusTCPM_SetAccess.clear();
}
