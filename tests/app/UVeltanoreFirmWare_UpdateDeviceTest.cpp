// "Update Device UDP" in the main window: the uplink size check, the compile and save of the
// device images, and the update dialog.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "LoRaWAN_File.h"
#include "Modbus_File.h"
#include "ProgramRun.h"
#include "UBoot.h"
#include "UComon.h"

namespace {

// The payload text goes in unescaped and unchecked, so a case can pass a non-number such as "abc"
// and it reaches the reader as it stands.
QByteArray parGenWithPayload(const QByteArray& payload) {
  return "<Par_Gen><LoRa_Payload_Size>" + payload + "</LoRa_Payload_Size></Par_Gen><!--SW_VERSION = 1.008-->";
}

QByteArray uplinkRows(const QByteArray& rows) {
  return "<LoRaWAN_Set_Access><LoRaWAN_Uplink>" + rows +
         "</LoRaWAN_Uplink><LoRaWAN_Downlink/></LoRaWAN_Set_Access><!--SW_VERSION = 1.008-->";
}

// Googletest builds a new fixture for each test, so every test starts with its own ProgramRun and
// its own opened project. Tests write project files first, then press the button or call a check
// on the main window, and read the outcome from the return value, the recorded messages and the
// disk.
class UpdateDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    run.startInProject("Plant");
    // A fatal assert, because the tests write and delete files under Project_Dir. A wrong folder
    // must end the test before its body runs.
    ASSERT_EQ(Project_Dir, run.path("PROJECTS/Plant"));
  }

  void parGen(const QByteArray& bytes) { writeFileBytes(File_ParGen, bytes); }
  void loRa(const QByteArray& bytes) { writeFileBytes(File_LoRaWAN_SetAccess, bytes); }
  QString image(const char* name) const { return Project_Dir + "/bin/" + name; }
  // Presses "Update Device UDP"; true when the update dialog was shown.
  bool update() {
    // Dialogs from an earlier press are dropped, so the result speaks for this press alone even
    // when a test calls update() twice.
    run.shown.clear();
    w().Btn_Click(w().Btn_CreateBin);
    return !run.shown.empty();
  }
  TFVeltanoreFirmWare& w() { return run.main(); }

  ProgramRun run;
};

TEST_F(UpdateDevice, UplinkRulesMustFitThePayloadLimit) {
  struct Case {
    const char* payload;  // nullptr: no "ParGen.xml"
    const char* rows;
    bool fits;
  };
  // The cases put the limit two bytes below the payload size: with 51, a NumByte of 49 passes and
  // 50 fails. One enabled row that breaks the rule fails the whole file, while rows that are
  // disabled or lack Enable are ignored whatever their size. Subtracting 2 from -2147483648 in 32
  // bits would wrap to a large positive limit and let 100000 through, hence the last two cases.
  const Case cases[] = {
      {"51", "<row Enable='Y' NumByte='49'/>", true},
      {"51", "<row Enable='Y' NumByte='49'/><row Enable='Y' NumByte='50'/>", false},
      {"51", "<row Enable='N' NumByte='500'/><row NumByte='500'/>", true},
      {"51", "<row Enable=' y ' NumByte='50'/>", false},  // enabled as the compiler reads it
      {"51", "<row Enable='Y' NumByte=''/>", false},
      {"51", "<row Enable='Y'/>", false},
      {"51", "<row Enable='Y' NumByte='-1'/>", false},
      {"51", "<!-- a note -->text<row Enable='Y' NumByte='0'/>", true},
      {"abc", "<row Enable='Y' NumByte='0'/>", false},
      {nullptr, "<row Enable='Y' NumByte='0'/>", false},
      {nullptr, "<row Enable='N' NumByte='0'/>", true},
      {"-2147483648", "<row Enable='Y' NumByte='100000'/>", false},  // hand-edited: no overflow
      {"$80000000", "<row Enable='Y' NumByte='0'/>", false},
  };
  for (const Case& c : cases) {
    // Without this, a nullptr case would still find the file written by the case before it.
    QFile::remove(File_ParGen);
    if (c.payload) parGen(parGenWithPayload(c.payload));
    loRa(uplinkRows(c.rows));
    EXPECT_EQ(w().Check_Config_LoraWAN(), c.fits) << (c.payload ? c.payload : "no file") << " " << c.rows;
  }
  QFile::remove(File_LoRaWAN_SetAccess);
  EXPECT_TRUE(w().Check_Config_LoraWAN()) << "no rules file";
  loRa(
      "<LoRaWAN_Set_Access><LoRaWAN_Downlink><row Enable='Y' "
      "NumByte='500'/></LoRaWAN_Downlink></LoRaWAN_Set_Access>");
  EXPECT_TRUE(w().Check_Config_LoraWAN()) << "no uplink group, downlink rules are not examined";
}

TEST_F(UpdateDevice, ARuleTooLargeStopsBeforeTheImages) {
  MessageRecorder messages;
  parGen(parGenWithPayload("51"));
  loRa(uplinkRows("<row Enable='Y' NumByte='50'/>"));
  EXPECT_FALSE(update());
  EXPECT_EQ(messages.onlyText(), "Error in configuration, Num. Byte not conformed with Max Payload Size");
  EXPECT_FALSE(QFile::exists(image("bank1.bin")));
}

TEST_F(UpdateDevice, ACompileErrorStopsBeforeSavingAndTheDialog) {
  MessageRecorder messages;
  // The root element M is never closed, so the XML is malformed although the row itself is
  // complete.
  writeFileBytes(File_ModbusTCPM_SetAccess, "<M><Modbus_Read><row Enable='Y' IP_Address='1.2.3.4'/>");
  EXPECT_FALSE(update());
  EXPECT_TRUE(messages.onlyText().startsWith("Error!!! Cannot read the file " +
                                             QDir::toNativeSeparators(File_ModbusTCPM_SetAccess) + "\n"))
      << messages.onlyText().toStdString();
  EXPECT_FALSE(QFile::exists(image("bank1.bin")));

  // The broken Modbus file stays on disk, so the second half also shows that the general
  // parameters are the ones reported when both files are unreadable.
  messages.clear();
  parGen("<Par_Gen><unclosed></Par_Gen>");
  // An enabled row makes the size check need the payload limit. With no parameters file that check
  // would fail, but with an unreadable one it has to pass, or the size message would appear
  // instead of the read error.
  loRa(uplinkRows("<row Enable='Y' NumByte='1'/>"));
  EXPECT_FALSE(update()) << "the check leaves an unreadable file to the compiler's message";
  EXPECT_TRUE(messages.onlyText().startsWith("Error!!! Cannot read the file " +
                                             QDir::toNativeSeparators(File_ParGen) + "\n"))
      << messages.onlyText().toStdString();
}

TEST_F(UpdateDevice, ImagesThatCannotBeWrittenStopBeforeTheDialog) {
  MessageRecorder messages;
  // QDir::rmdir removes only an empty folder, so this also asserts that the project starts with an
  // empty bin. The plain file then takes its name, and the folder cannot be created.
  ASSERT_TRUE(QDir(Project_Dir).rmdir("bin"));
  writeFileBytes(Project_Dir + "/bin", "a file where the folder should be");
  EXPECT_FALSE(update());
  EXPECT_TRUE(messages.onlyText().startsWith("Error!!! Cannot write the file "))
      << messages.onlyText().toStdString();
}

TEST_F(UpdateDevice, SavedImagesOpenTheUpdateDialogOverEthernet) {
  ASSERT_TRUE(QDir(Project_Dir).rmdir("bin"));  // made again when missing
  auto& boot = run.form<TFBoot>(FormId::FBoot);
  // Set to a value other than the expected 1, so the later check proves that the button press
  // changed it.
  boot.Form_Type = 0;
  ASSERT_TRUE(update());
  EXPECT_EQ(run.shown.front(), &boot);
  EXPECT_EQ(boot.Form_Type, 1);
  // The sizes are exact: 2 KiB for the first image and 40 KiB for the second.
  EXPECT_EQ(readFileBytes(image("bank1.bin")).size(), 2048);
  EXPECT_EQ(readFileBytes(image("bank2.bin")).size(), 40960);
}

TEST_F(UpdateDevice, AProjectFolderDeletedMeanwhileIsReportedAndNothingIsCompiledOrSent) {
  MessageRecorder messages;
  ASSERT_TRUE(QDir(Project_Dir).removeRecursively());
  EXPECT_FALSE(update());
  EXPECT_EQ(messages.onlyText(),
            "Error!!! The folder of the project is missing: nothing is compiled or sent.\n" +
                QDir::toNativeSeparators(Project_Dir));
  // Saving recreates a missing bin folder, so this guards against the same step bringing back a
  // deleted project.
  EXPECT_FALSE(QFileInfo::exists(Project_Dir)) << "the folder is not made again";
}

TEST_F(UpdateDevice, BACnetTypeOfTheGeneralParameters) {
  // Has to run before the loop, which writes the file for the first time.
  EXPECT_EQ(w().Get_Type_BACnet(), 0) << "no file";
  // A value that is not a number and a missing element both give 0, the same result as no file.
  const std::pair<const char*, int> cases[] = {
      {"<BACnet_Type>2</BACnet_Type>", 2}, {"<BACnet_Type>two</BACnet_Type>", 0}, {"<Other>5</Other>", 0}};
  for (const auto& [element, type] : cases) {
    parGen(QByteArray("<Par_Gen>") + element + "</Par_Gen>");
    EXPECT_EQ(w().Get_Type_BACnet(), type) << element;
  }
}

}  // namespace
