/*
 * Describes the page for J1939 frames to be sent and adapts rows from older files as they are
 * loaded. Tables holds the grid, file and text numbers and Rule the limits and messages of the
 * checks; SendFramePage works from both. The constructor hooks rowLoaded into the sheet, where it
 * fills in a missing byte count and turns the single send type of an older file into the three
 * flags.
 */
#include "UTransmitJ1939.h"

#include "OldText.h"
#include "UComon.h"
#include "XmlFile.h"

QString File_J1939_Send_Frames;
const PageFile TFTransmitJ1939::File{"J1939_Send_Frames.xml", &File_J1939_Send_Frames, "Transmit_J1939",
                                     "SW_VERSION = 1.000"};

namespace {
// firstText stands for the whole block from 4400: title, description, six buttons and their hints,
// up to 4413. The column headers then start at 4414 and the column hints at 4425, ten columns with
// a hint after the numbering one.
const FramePageTables Tables{{
    .clientSize = {800, 337},
    .rows = 512,
    // the first row without a PGN ends the checks, the first without a Priority the file
    .key = "Priority",
    .checkKey = "PGN",
    .columns = sendColumns(FrameBus::J1939, 4414, 4425),
    .firstText = 4400,
    .errorPrefix = 4435,
    .deleteQuestion = 4443,
    .file = &TFTransmitJ1939::File,
}};

// Unlike the NMEA 2000 page, this one has a Data Page message and lets source addresses go up to
// 255.
const SendRule Rule{
    .budget = 512,
    .priority = 4436,
    .dataPage = 4437,
    .pgn = 4438,
    .sourceAddressMax = 255,
    .sourceAddress = 4439,
    .fewestBytes = 1,
    .numberBytes = 4440,
    .tooManyBytes = 4441,
    .sendTimer = 4442,
};

constexpr DefaultText kTexts[] = {
    {4400, "Transmit J1939 Frames"},
    {4401, "Transmit J1939 Frames"},
    {4402, "OK"},
    {4403, "Cancel"},
    {4404, "Delete Row"},
    {4405, "Insert Row"},
    {4406, "Copy Row"},
    {4407, "Paste Row"},
    {4408, "Confirm and save the J1939 Transmit Frames List"},
    {4409, "Exit without save the 1939 Transmit Frames List"},
    {4410, "Delete the Selected Row in the table"},
    {4411, "Insert a Row in the Table"},
    {4412, "Copy all Fields of the Selected Row"},
    {4413, "Paste the Copied Fields in the Selected Row"},
    {4414, "N"},
    {4415, "Priority"},
    {4416, "Data Page"},
    {4417, "PGN"},
    {4418, "Source Address"},
    {4419, "N Bytes"},
    {4420, "Request"},
    {4421, "Data Change"},
    {4422, "On Timer"},
    {4423, "Send Timer"},
    {4424, "Mnemonic"},
    {4425, "Select the Priority of J1939 Frame, from 0 to 7"},
    {4426, "Select the Data Page of J1939 Frame, 0 or 1"},
    {4427, "Insert the PGN of J1939 Frame"},
    {4428, "Insert the Source Address of J1939 Frame"},
    {4429, "Insert the Number of Bytes for the J1939 Frame"},
    {4430, "Enable or Disable the Possibility to Send the J1939 Frame When Arrive a Request Frame"},
    {4431, "Enable or Disable the Possibility to Send the J1939 Frame on Data Change"},
    {4432, "Enable or Disable the Possibility to Send the J1939 Frame on Timer"},
    {4433, "Insert the Time between two J1939 Frame, expressed in milliseconds"},
    {4434, "Insert a description of the CAN Frame"},
    {4435, "Error in row "},
    {4436, "!! Priority must be between 0 and 7"},
    {4437, "!! Data Page must be 0 or 1"},
    {4438, "!! PGN must be between 0x00000 and 0x1FFFF"},
    {4439, "!! Source Address must be between 0 and 255"},
    {4440, "!! Num Byte must be between 0 and "},
    {4441, "Error!! Too many bytes of data, the max number is "},
    {4442, "!! Send Timer must be between 1 and 65535 ms"},
    {4443, "Are you sure to delete the Row number "},
};

// Both are QString objects, so either branch of the conditionals in rowLoaded gives setCell the
// same type.
const QString Y = QStringLiteral("Y");
const QString N = QStringLiteral("N");
}  // namespace

DefaultTextBlock TFTransmitJ1939::defaultTexts() {
  return kTexts;
}

TFTransmitJ1939::TFTransmitJ1939(QWidget* parent) : SendFramePage(Tables, Rule, parent) {
  // Hooked in after the base is built, because the sheet belongs to it. The old attribute has no
  // column of its own, so it is taken from the element here.
  sheet(Tables.grid).rowLoaded = [this](int row, const platform::XmlNode& element) {
    rowLoaded(row, element.attribute(u"T_Type"));
  };
}

// N Bytes missing or empty is a whole frame. Older files name one way of sending in "T_Type"
// instead of the three flags; where it stands, it alone decides them.
void TFTransmitJ1939::rowLoaded(int row, const std::optional<QString>& oldSendType) {
  const RuleSheet& rules = sheet(Tables.grid);
  const int bytes = rules.column("TP_NByte");
  // The cell is empty both for a missing and for an empty attribute, so one test covers the two
  // cases.
  if (sga->cell(bytes, row).isEmpty()) sga->setCell(bytes, row, QStringLiteral("8"));
  // Without the old attribute the flags stay as loaded. An attribute that is present but empty
  // goes on and clears all three.
  if (!oldSendType) return;
  // Upper-casing makes the match independent of case: "On Timer" gives request N, data change N,
  // timer Y. A value that matches neither name leaves all three at N.
  const QString type = platform::asciiUpper(*oldSendType);
  sga->setCell(rules.column("On_Request"), row, N);
  sga->setCell(rules.column("On_Data_Change"), row, type == u"ON DATA CHANGE" ? Y : N);
  sga->setCell(rules.column("On_Timer"), row, type == u"ON TIMER" ? Y : N);
}
