/*
 * Supplies the NMEA 2000 settings for the shared receive page, in the same way as the J1939 page
 * but with other columns and limits. Tables and Rule go through the constructor to
 * ReceiveFramePage, and this class adds no state or checks of its own. What sets it apart is the
 * fast packet choice, a PGN that includes the data page bit, and the lack of periodic requests.
 */
#include "UReceiveNMEA.h"

#include "UComon.h"

QString File_NMEA_Rec_Frames;
const PageFile TFReceiveNMEA::File{"NMEA_Rec_Frames.xml", &File_NMEA_Rec_Frames, "Receive_NMEA_2000",
                                   "SW_VERSION = 1.000"};

namespace {
// Nine column headers start at 4614 and eight hints at 4623. N has no hint, so 4623 is the hint of
// PGN and 4630 that of Mnemonic.
const FramePageTables Tables{{
    .clientSize = {810, 337},
    .rows = 62,
    .key = "PGN",
    .columns = receiveColumns(FrameBus::Nmea2000, 4614, 4623),
    .firstText = 4600,
    .errorPrefix = 4631,
    .deleteQuestion = 4643,
    .file = &TFReceiveNMEA::File,
}};

// pgnMax is 131071 (0x1FFFF), 17 bits, since the data page is part of the PGN here. Hence dataPage
// is 0, and requestTime is 0 because there is no request column. The fast packet messages name 223
// bytes, which is 6 in the first frame plus 31 frames of 7.
const ReceiveRule Rule{
    .budget = 512,
    .dataPage = 0,
    .pgnMax = 131071,
    .pgn = 4632,
    .sourceAddress = 4633,
    .transportStart = 4634,
    .transportSpan = 4635,
    .fastPacketStart = 4636,
    .fastPacketSpan = 4637,
    .bothCompiled = 4638,
    .startByte = 4639,
    .numberBytes = 4640,
    .startPlusNumber = 4641,
    .tooManyBytes = 4642,
    .requestTime = 0,
};

// The order of the column texts must match what receiveColumns() produces for Nmea2000. Text 4642
// is left open at its end for the largest byte count.
constexpr DefaultText kTexts[] = {
    {4600, "Receive NMEA 2000 Frames"},
    {4601, "Receive NMEA 2000 Frames"},
    {4602, "OK"},
    {4603, "Cancel"},
    {4604, "Delete Row"},
    {4605, "Insert Row"},
    {4606, "Copy Row"},
    {4607, "Paste Row"},
    {4608, "Confirm and save the NMEA 2000 Receive Frames List"},
    {4609, "Exit without save the NMEA 2000 Receive Frames List"},
    {4610, "Delete the Selected Row in the table"},
    {4611, "Insert a Row in the Table"},
    {4612, "Copy all Fields of the Selected Row"},
    {4613, "Paste the Copied Fields in the Selected Row"},
    {4614, "N"},
    {4615, "PGN"},
    {4616, "Source Address"},
    {4617, "Transport Protocol"},
    {4618, "Fast Packet"},
    {4619, "Start Byte"},
    {4620, "N Byte"},
    {4621, "Cancel Data"},
    {4622, "Mnemonic"},
    {4623, "Insert the PGN of NMEA 2000 Frame"},
    {4624, "Insert the Source Address of NMEA 2000 Frame"},
    {4625, "Enable or Disable the Transport Protocol for the NMEA 2000 Frame"},
    {4626, "Enable or Disable the Fast Packet Protocol for the NMEA 2000 Frame"},
    {4627, "Insert the First byte of NMEA 2000 Frame to Capture"},
    {4628, "Insert the Number of bytes of NMEA 2000 Frame to Capture"},
    {4629, "Enable or Disable the Possibility to Cancel the Data if TimeOut is Elapsed"},
    {4630, "Insert a description of the NMEA 2000 Frame"},
    {4631, "Error in row "},
    {4632, "!! PGN must be between 0x00000 and 0x1FFFF"},
    {4633, "!! Source Address must be between 0 and 239"},
    {4634, "!! Start Byte must be between 0 and 1785"},
    {4635, "!! Start Byte plus Number Bytes must be between 0 and 1785"},
    {4636, "!! Start Byte must be between 0 and 223"},
    {4637, "!! Start Byte plus Number Bytes must be between 0 and 223"},
    {4638, "!! Start Byte and Number Bytes must be both compiled"},
    {4639, "!! The Start Byte must be between 1 and 8"},
    {4640, "!! The Number Bytes must be between 1 and 8"},
    {4641, "!! The Number Bytes plus Start Byte must be minor of 9"},
    {4642, "Error!! Too many bytes of data, the max number is "},
    {4643, "Are you sure to delete the Row number "},
};
}  // namespace

// kTexts has static storage, so the returned block stays valid even if it only refers to the
// array.
DefaultTextBlock TFReceiveNMEA::defaultTexts() {
  return kTexts;
}

TFReceiveNMEA::TFReceiveNMEA(QWidget* parent) : ReceiveFramePage(Tables, Rule, parent) {}
