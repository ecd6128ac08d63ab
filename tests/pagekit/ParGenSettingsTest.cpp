/*
 * Writes small XML files into a temporary directory and checks what ParGenSettings makes of them.
 * The path travels through the global File_ParGen, so a test writes the file first and then
 * constructs the settings that are to see it. The cases cover stored values, fallbacks for missing
 * or unusable ones, and files that cannot be read.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "ParGenSettings.h"
#include "TestSupport.h"
#include "UComon.h"

namespace {
class ParGenFile : public ::testing::Test {
 protected:
  void SetUp() override { File_ParGen = dir_.filePath("ParGen.xml"); }
  // The path is global and outlives the fixture, whose temporary directory is deleted with it, so
  // it must not stay set for later tests.
  void TearDown() override { File_ParGen.clear(); }
  void write(const QByteArray& xml) { writeFileBytes(File_ParGen, xml); }
  QTemporaryDir dir_;
};
}  // namespace

TEST_F(ParGenFile, SettingsAreTheTextsOfTheRootsFirstElementOfEachName) {
  write(
      "<Par_Gen><LoRa_Payload_Size>$33</LoRa_Payload_Size><LoRa_FPort> Variable </LoRa_FPort>"
      "<LoRa_FPort>Fixed</LoRa_FPort><Nested><x>1</x></Nested><Empty/></Par_Gen>");
  const ParGenSettings parGen;
  EXPECT_TRUE(parGen.exists() && parGen.isRead());
  EXPECT_FALSE(parGen.error());
  // A leading $ marks hexadecimal: $33 is 3 * 16 + 3 = 51, so the fallback 0 is not used.
  EXPECT_EQ(parGen.integer(ParGen::LoRa_Payload_Size, 0), 51);
  EXPECT_EQ(parGen.text(ParGen::LoRa_FPort), " Variable ") << "the first of a name, untrimmed";
  // An element without content is stored as an empty text, which differs from the nullopt of a
  // missing one.
  EXPECT_EQ(parGen.stored(ParGen::Element{u"Empty"}), QString());
  EXPECT_EQ(parGen.stored(ParGen::Element{u"Nested"}), std::nullopt)
      << "an element holding elements is no setting";
  EXPECT_EQ(parGen.stored(ParGen::Element{u"Missing"}), std::nullopt);
  EXPECT_EQ(parGen.integer(ParGen::Element{u"Missing"}, 7), 7);
}

// What the page shows for a missing element is what every reader takes.
TEST_F(ParGenFile, ASettingMissingOrNoNumberTakesItsDescribedFallback) {
  write(
      "<Par_Gen><LoRa_LNCHECK>abc</LoRa_LNCHECK><Modbus_TCP_Master_TimeOut>$10</Modbus_TCP_Master_TimeOut>"
      "<LoRa_FPort></LoRa_FPort></Par_Gen>");
  const ParGenSettings parGen;
  EXPECT_EQ(parGen.integer(ParGen::LoRa_LNCHECK), 5) << "not a number";
  EXPECT_EQ(parGen.integer(ParGen::Modbus_TCP_Master_TimeOut), 16);
  EXPECT_EQ(parGen.integer(ParGen::Modbus_TCP_Master_Cyclic), 100) << "missing";
  EXPECT_EQ(parGen.integer(ParGen::Eth_Conn_Secondary_DNS[2]), 4);
  EXPECT_EQ(parGen.text(ParGen::LoRa_RF_Band), "AS923");
  EXPECT_EQ(parGen.text(ParGen::LoRa_FPort), "") << "present but empty";
  EXPECT_EQ(parGen.text(ParGen::LoRa_Payload_Size), "") << "no described fallback";
}

TEST_F(ParGenFile, AFileThatIsNotReadHasNoSettings) {
  // Nothing has been written yet, so the path names a file that does not exist.
  EXPECT_FALSE(ParGenSettings().exists());
  EXPECT_FALSE(ParGenSettings().error()) << "a missing file is no error";

  write("<?xml version='1.0'?><Par_Gen><BACnet_Type>2</BACnet_Type></Par_Gen>");
  EXPECT_EQ(ParGenSettings().integer(ParGen::BACnet_Type), 0) << "the declaration is the root";

  // The root is never closed, so the file exists but does not parse.
  write("<Par_Gen><BACnet_Type>2</BACnet_Type>");
  const ParGenSettings broken;
  EXPECT_TRUE(broken.exists());
  EXPECT_FALSE(broken.isRead());
  // This has to be an ASSERT, because the next check dereferences the error.
  ASSERT_TRUE(broken.error());
  EXPECT_TRUE(broken.error()->startsWith("Error!!! Cannot read the file " +
                                         QDir::toNativeSeparators(File_ParGen) + "\n"))
      << broken.error()->toStdString();
  EXPECT_EQ(broken.integer(ParGen::BACnet_Type), 0);
}
