/*
 * Supplies the J1939 settings for the receive page shared with NMEA 2000. Tables gives the layout,
 * columns and text numbers, Rule gives the limits and the message for each broken limit, and the
 * constructor passes both to ReceiveFramePage, which does the work. The numbers in both tables
 * refer to entries of kTexts, so the three have to be changed together.
 */
#include "UReceiveJ1939.h"

#include "UComon.h"

QString File_J1939_Rec_Frames;
const PageFile TFReceiveJ1939::File{"J1939_Rec_Frames.xml", &File_J1939_Rec_Frames, "Receive_J1939",
                                    "SW_VERSION = 1.000"};

namespace {
// From firstText on, kTexts holds the caption, the description, six button captions and six button
// hints (4300 to 4313). Eleven column headers start at 4314 and ten column hints at 4325. The N
// column has no hint, so 4325 already belongs to Data Page.
const FramePageTables Tables{{
    .clientSize = {876, 337},
    .rows = 512,
    .key = "PGN",
    .columns = receiveColumns(FrameBus::J1939, 4314, 4325),
    .firstText = 4300,
    .errorPrefix = 4335,
    .deleteQuestion = 4347,
    .file = &TFReceiveJ1939::File,
}};

// pgnMax stops at 65535 (0xFFFF) because the bit above it is entered separately as Data Page. The
// fast packet entries are 0, as this page has no such column and kTexts no such message. The 1785
// in the transport messages is the protocol's largest transfer, 255 packets of 7 bytes.
const ReceiveRule Rule{
    .budget = 1440,
    .dataPage = 4336,
    .pgnMax = 65535,
    .pgn = 4337,
    .sourceAddress = 4338,
    .transportStart = 4339,
    .transportSpan = 4340,
    .fastPacketStart = 0,
    .fastPacketSpan = 0,
    .bothCompiled = 4341,
    .startByte = 4342,
    .numberBytes = 4343,
    .startPlusNumber = 4344,
    .tooManyBytes = 4345,
    .requestTime = 4346,
};

// Limits inside the messages, such as 0xFFFF in 4337, are plain text and do not follow Rule. Texts
// such as 4335 and 4347 end in a space because a row number comes after them.
constexpr DefaultText kTexts[] = {
    {4300, "Receive J1939 Frames"},
    {4301, "Receive J1939 Frames"},
    {4302, "OK"},
    {4303, "Cancel"},
    {4304, "Delete Row"},
    {4305, "Insert Row"},
    {4306, "Copy Row"},
    {4307, "Paste Row"},
    {4308, "Confirm and save the J1939 Receive Frames List"},
    {4309, "Exit without save the 1939 Receive Frames List"},
    {4310, "Delete the Selected Row in the table"},
    {4311, "Insert a Row in the Table"},
    {4312, "Copy all Fields of the Selected Row"},
    {4313, "Paste the Copied Fields in the Selected Row"},
    {4314, "N"},
    {4315, "Data Page"},
    {4316, "PGN"},
    {4317, "Source Address"},
    {4318, "Transport Protocol"},
    {4319, "Start Byte"},
    {4320, "N Byte"},
    {4321, "Cancel Data"},
    {4322, "On Request"},
    {4323, "Time(ms)"},
    {4324, "Mnemonic"},
    {4325, "Select the Data Page of J1939 Frame, 0 or 1"},
    {4326, "Insert the PGN of J1939 Frame"},
    {4327, "Insert the Source Address of J1939 Frame"},
    {4328, "Enable or Disable the Transport Protocol for the J1939 Frame"},
    {4329, "Insert the First byte of J1939 Frame to Capture"},
    {4330, "Insert the Number of bytes of J1939 Frame to Capture"},
    {4331, "Enable or Disable the Possibility to Cancel the Data if TimeOut is Elapsed"},
    {4332, "Enable or Disable the Possibility to Send the Request for the J1939 Frame"},
    {4333, "Insert the Time Between Two Request for the J1939 Frame"},
    {4334, "Insert a description of the CAN Frame"},
    {4335, "Error in row "},
    {4336, "!! Data Page must be 0 or 1"},
    {4337, "!! PGN must be between 0x0000 and 0xFFFF"},
    {4338, "!! Source Address must be between 0 and 239"},
    {4339, "!! Start Byte must be between 0 and 1785"},
    {4340, "!! Start Byte plus Number Bytes must be between 0 and 1785"},
    {4341, "!! Start Byte and Number Bytes must be both compiled"},
    {4342, "!! The Start Byte must be between 1 and 8"},
    {4343, "!! The Number Bytes must be between 1 and 8"},
    {4344, "!! The Number Bytes plus Start Byte must be minor of 9"},
    {4345, "Error!! Too many bytes of data, the max number is "},
    {4346, "!! Time(ms) must be between 0 and 10000000"},
    {4347, "Are you sure to delete the Row number "},
};
}  // namespace

DefaultTextBlock TFReceiveJ1939::defaultTexts() {
  return kTexts;
}

// Tables and Rule have static storage, so they outlive any page built from them.
TFReceiveJ1939::TFReceiveJ1939(QWidget* parent) : ReceiveFramePage(Tables, Rule, parent) {}
