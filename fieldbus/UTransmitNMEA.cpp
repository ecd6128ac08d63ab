/*
 * Describes the page for NMEA 2000 frames to be sent purely through tables: Tables gives the grid,
 * file and texts, Rule the limits and messages, and SendFramePage does the rest. It is built like
 * the J1939 page but has a Fast Packet column in place of the Data Page and hooks in no step of
 * its own for loaded rows.
 */
#include "UTransmitNMEA.h"

#include "UComon.h"

QString File_NMEA_Send_Frames;
const PageFile TFTransmitNMEA::File{"NMEA_Send_Frames.xml", &File_NMEA_Send_Frames, "Receive_NMEA_2000",
                                    "SW_VERSION = 1.000"};

namespace {
// The bus given to sendColumns has to fit the texts: headers 4714 to 4724 and hints 4725 to 4734
// follow the NMEA 2000 column order, with PGN directly after Priority.
const FramePageTables Tables{{
    .clientSize = {810, 337},
    .rows = 62,
    // the first row without a PGN ends the checks, the first without a Priority the file
    .key = "Priority",
    .checkKey = "PGN",
    .columns = sendColumns(FrameBus::Nmea2000, 4714, 4725),
    .firstText = 4700,
    .errorPrefix = 4735,
    .deleteQuestion = 4742,
    .file = &TFTransmitNMEA::File,
}};

// dataPage is 0 because this page has no such column or message; the 17-bit PGN already contains
// the data page bit, as in 0x1F801. Source addresses end at 239 here, and a byte count of 0 is
// accepted.
const SendRule Rule{
    .budget = 512,
    .priority = 4736,
    .dataPage = 0,
    .pgn = 4737,
    .sourceAddressMax = 239,
    .sourceAddress = 4738,
    .fewestBytes = 0,
    .numberBytes = 4739,
    .tooManyBytes = 4740,
    .sendTimer = 4741,
};

// The limits in messages 4736 to 4738 are plain text, so a new sourceAddressMax in Rule, for one,
// also needs a new text 4738.
constexpr DefaultText kTexts[] = {
    {4700, "Transmit NMEA 2000 Frames"},
    {4701, "Transmit NMEA 2000 Frames"},
    {4702, "OK"},
    {4703, "Cancel"},
    {4704, "Delete Row"},
    {4705, "Insert Row"},
    {4706, "Copy Row"},
    {4707, "Paste Row"},
    {4708, "Confirm and save the J1939 Receive Frames List"},
    {4709, "Exit without save the 1939 Receive Frames List"},
    {4710, "Delete the Selected Row in the table"},
    {4711, "Insert a Row in the Table"},
    {4712, "Copy all Fields of the Selected Row"},
    {4713, "Paste the Copied Fields in the Selected Row"},
    {4714, "N"},
    {4715, "Priority"},
    {4716, "PGN"},
    {4717, "Source Address"},
    {4718, "Fast Packet"},
    {4719, "Num Byte"},
    {4720, "Request"},
    {4721, "Data Change"},
    {4722, "On Timer"},
    {4723, "Send Timer"},
    {4724, "Mnemonic"},
    {4725, "Insert the Priority of NMEA 2000 Frame"},
    {4726, "Insert the PGN of NMEA 2000 Frame"},
    {4727, "Insert the Source Address of NMEA 2000 Frame"},
    {4728, "Enable or Disable the Fast Packet Protocol for the NMEA 2000 Frame"},
    {4729, "Insert the NMEA 2000 Frame Number of Bytes"},
    {4730, "Enable or Disable the Possibility to Send the NMEA 2000 Frame On Request"},
    {4731, "Enable or Disable the Possibility to Send the NMEA 2000 Frame On Data Change"},
    {4732, "Enable or Disable the Possibility to Send the NMEA 2000 Frame On Timer"},
    {4733, "Insert the Time in Milliseconds between the NMEA 2000 Frames"},
    {4734, "Insert a description of the NMEA 2000 Frame"},
    {4735, "Error in row "},
    {4736, "!! Priority must be between 0 and 7"},
    {4737, "!! PGN must be between 0x00000 and 0x1FFFF"},
    {4738, "!! Source Address must be between 0 and 239"},
    {4739, "!! Num Byte must be between 0 and "},
    {4740, "Error!! Too many bytes of data, the max number is "},
    {4741, "!! Send Timer must be between 1 and 65535 ms"},
    {4742, "Are you sure to delete the Row number "},
};
}  // namespace

DefaultTextBlock TFTransmitNMEA::defaultTexts() {
  return kTexts;
}

// Tables and Rule belong together: the numbers in both point into the same block from 4700 on, so
// neither can be exchanged for that of another page.
TFTransmitNMEA::TFTransmitNMEA(QWidget* parent) : SendFramePage(Tables, Rule, parent) {}
