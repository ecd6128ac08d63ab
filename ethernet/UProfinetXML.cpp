/*
 * Generates the GSDML device description, an XML file, from a fixed list of lines in which a few
 * names in braces are replaced by values. Save_GSDML_File starts it: it checks the name, asks for
 * a folder and calls Write_GSDML_File, which reads the settings from ParGen.xml and writes the
 * bytes that gsdmlFileBytes composes. For each line, indentation produces the leading white space
 * and expand fills in the values. Text values are escaped before they enter the value table,
 * because expand inserts them unchanged.
 */
#include "UProfinetXML.h"

#include <QFileInfo>
#include <QHash>

#include "FileDialogs.h"
#include "Messages.h"
#include "OldText.h"
#include "ParGenSettings.h"
#include "Paths.h"
#include "ULanguage.h"
#include "WholeFile.h"

namespace {

// Stands in for either length when ParGen.xml has no such key or its value is no integer. The
// PROFIBUS file falls back to 0 in the same case, so the two exports differ for a project without
// these keys.
constexpr int kDefaultLength = 1438;

// One line of the file: its leading white space as counts of tabs (T) and blanks (S), in order
// ("3T 2S 2T": three tabs, two blanks, two tabs; "0": none), then its text, in which a name in
// braces stands for a value.
struct GsdmlLine {
  // Kept apart from the text because tabs and blanks are mixed within one line, and an editor or
  // formatter could alter them unnoticed.
  const char* indent;
  // Read as Latin-1, one character per byte, and encoded as UTF-8 at the end. Plain ASCII must
  // therefore be used here: a letter that takes two bytes in the source would come out as two
  // characters. A brace pair is taken as a name, so braces cannot serve as ordinary text unless
  // the name between them is unknown.
  const char* text;
};

// clang-format off
constexpr GsdmlLine kLines[] = {
    {"0", R"(<?xml version="1.0" encoding="UTF-8"?>)"},
    {"0", R"(<!-- A fieldbus integration example. -->)"},
    {"0", R"(<ISO15745Profile xmlns="{NS}" xmlns:xsi="{XSI}" xsi:schemaLocation="{NS} ..\xsd\GSDML-DeviceProfile-v2.31.xsd">)"},
    {"1T", R"(<ProfileHeader>)"},
    {"2T", R"(<ProfileIdentification>PROFINET Device Profile</ProfileIdentification>)"},
    {"2T", R"(<ProfileRevision>1.00</ProfileRevision>)"},
    {"2T", R"(<ProfileName>Device Profile for PROFINET Devices</ProfileName>)"},
    {"2T", R"(<ProfileSource>PROFIBUS Nutzerorganisation e. V. (PNO)</ProfileSource>)"},
    {"2T", R"(<ProfileClassID>Device</ProfileClassID>)"},
    {"2T", R"(<ISO15745Reference>)"},
    {"3T", R"(<ISO15745Part>4</ISO15745Part>)"},
    {"3T", R"(<ISO15745Edition>1</ISO15745Edition>)"},
    {"3T", R"(<ProfileTechnology>GSDML</ProfileTechnology>)"},
    {"2T", R"(</ISO15745Reference>)"},
    {"1T", R"(</ProfileHeader>)"},
    {"1T", R"(<ProfileBody>)"},
    {"2T", R"(<DeviceIdentity VendorID="{VendorID}" DeviceID="{DeviceID}">)"},
    {"3T", R"(<InfoText TextId="IDT_INFO_Device"/>)"},
    {"3T", R"(<VendorName Value="{VendorName}"/>)"},
    {"2T", R"(</DeviceIdentity>)"},
    {"2T", R"(<DeviceFunction>)"},
    {"3T", R"(<Family MainFamily="Gateway" ProductFamily="VA52Z53"/>)"},
    {"2T", R"(</DeviceFunction>)"},
    {"2T", R"(<ApplicationProcess>)"},
    {"3T", R"(<DeviceAccessPointList>)"},
    {"3T 2S", R"(<DeviceAccessPointItem PNIO_Version="V2.3" RequiredSchemaVersion="V2.25" ID="IDD_1" PhysicalSlots="0..4" ModuleIdentNumber="0x00000001" MinDeviceInterval="64" ImplementationType="{station}" DNS_CompatibleName="{station}" FixedInSlots="0" ObjectUUID_LocalIndex="1" MultipleWriteSupported="true" MaxSupportedRecordSize="8192" ParameterizationSpeedupSupported="true" PowerOnToCommReady="350" DeviceAccessSupported="true" SharedDeviceSupported="true" CheckDeviceID_Allowed="false" NameOfStationNotTransferable="true">)"},
    {"5T", R"(<ModuleInfo>)"},
    {"6T", R"(<Name TextId="IDT_NAME_DAP1"/>)"},
    {"6T", R"(<InfoText TextId="IDT_INFO_DAP1"/>)"},
    {"6T", R"(<VendorName Value="{VendorName}"/>)"},
    {"6T", R"(<OrderNumber Value="VA52Z53"/>)"},
    {"5T", R"(</ModuleInfo>)"},
    {"5T", R"(<SubslotList>)"},
    {"6T", R"(<SubslotItem SubslotNumber="0" TextId="IDT_SUBSLOT_1"/>)"},
    {"6T", R"(<SubslotItem SubslotNumber="32768" TextId="IDT_SUBSLOT_Interface"/>)"},
    {"6T", R"(<SubslotItem SubslotNumber="32769" TextId="IDT_SUBSLOT_Port1"/>)"},
    {"6T", R"(<SubslotItem SubslotNumber="32770" TextId="IDT_SUBSLOT_Port2"/>)"},
    {"5T", R"(</SubslotList>)"},
    {"5T", R"(<IOConfigData MaxInputLength="1440" MaxOutputLength="1440" MaxDataLength="2880"/>)"},
    {"5T", R"(<UseableModules>)"},
    {"6T", R"(<ModuleItemRef ModuleItemTarget="IDM_1" FixedInSlots="1"/>)"},
    {"5T", R"(</UseableModules>)"},
    {"5T", R"(<VirtualSubmoduleList>)"},
    {"6T", R"(<VirtualSubmoduleItem ID="IDS_V1" SubmoduleIdentNumber="0x00000000" >)"},
    {"5T 4S", R"(<IOData IOPS_Length="1" IOCS_Length="1"/>)"},
    {"7T", R"(<ModuleInfo>)"},
    {"8T", R"(<Name TextId="IDT_NAME_VS1"/>)"},
    {"8T", R"(<InfoText TextId="IDT_INFO_VS1"/>)"},
    {"7T", R"(</ModuleInfo>)"},
    {"6T", R"(</VirtualSubmoduleItem>)"},
    {"5T", R"(</VirtualSubmoduleList>)"},
    {"5T", R"(<SystemDefinedSubmoduleList>)"},
    {"6T", R"(<InterfaceSubmoduleItem ID="IDS_I" SubmoduleIdentNumber="0x00000001" SubslotNumber="32768" TextId="IDT_NAME_IS" SupportedRT_Classes="RT_CLASS_1" SupportedProtocols="SNMP;LLDP" SupportedMibs="MIB2">)"},
    {"7T", R"(<ApplicationRelations>)"},
    {"8T", R"(<TimingProperties SendClock="32" ReductionRatio="1 2 4 8 16 32 64 128 256 512"/>)"},
    {"7T", R"(</ApplicationRelations>)"},
    {"6T", R"(</InterfaceSubmoduleItem>)"},
    {"6T", R"(<PortSubmoduleItem ID="IDS_P1" SubmoduleIdentNumber="0x00000002" SubslotNumber="32769" TextId="IDT_NAME_PS1" MaxPortRxDelay="350" MaxPortTxDelay="160"/>)"},
    {"6T", R"(<PortSubmoduleItem ID="IDS_P2" SubmoduleIdentNumber="0x00000002" SubslotNumber="32770" TextId="IDT_NAME_PS2" MaxPortRxDelay="350" MaxPortTxDelay="160"/>)"},
    {"5T", R"(</SystemDefinedSubmoduleList>)"},
    {"5T", R"(<!-- This element tells the engineering tool that the DAP supports fieldbus integration (slot clusters). -->)"},
    {"5T", R"(<!-- FieldbusIntegrationSlots MaxSupported="127" Range="100..9999"/-->)"},
    {"4T", R"(</DeviceAccessPointItem>)"},
    {"3T", R"(</DeviceAccessPointList>)"},
    {"3T", R"(<ModuleList>)"},
    {"4T", R"(<!-- The "normal" module carrying the FAP. -->)"},
    {"4T", R"(<ModuleItem ID="IDM_1" ModuleIdentNumber="0x00000001">)"},
    {"5T", R"(<ModuleInfo>)"},
    {"6T", R"(<Name TextId="IDT_NAME_M1"/>)"},
    {"6T", R"(<InfoText TextId="IDT_INFO_M1"/>)"},
    {"6T", R"(<OrderNumber Value="12345-0040-M"/>)"},
    {"5T", R"(</ModuleInfo>)"},
    {"5T", R"(<VirtualSubmoduleList>)"},
    {"3T 2S 2T", R"(<VirtualSubmoduleItem ID="IDM_1" SubmoduleIdentNumber="0x00000001" >)"},
    {"3T 2S 2T 2S", R"(<IOData IOPS_Length="1" IOCS_Length="1" >)"},
    {"3S 3T 2S 2T 5S", R"(<Input> <DataItem DataType="OctetString" Length="{in}" TextId="IDT_Input_1"/> </Input>)"},
    {"3T 2S 2T 5S", R"(<Output><DataItem DataType="OctetString" Length="{out}" TextId="IDT_Output_1"/></Output>)"},
    {"3T 2S 2T 2S", R"(</IOData>)"},
    {"3T 2S 1T 3S 1T 2S", R"(<RecordDataList>)"},
    {"44S", R"(<ParameterRecordDataItem Index="128" Length="2" >)"},
    {"6T", R"(<Name TextId="IDT_NAME_M1_IDT_REF_channel"/>)"},
    {"48S", R"(<Const ByteOffset="0" Data="0x00,0x00"/>)"},
    {"48S", R"(<Ref TextId="IDT_REF_reaction_to_cpu_stop" Visible="true" DataType="BitArea" ByteOffset="0" BitOffset="0" BitLength="2" DefaultValue="2" AllowedValues="0..2" ValueItemTarget="IDV_reaction_to_cpu_stop" ID="IDT_REF_reaction_to_cpu_stop" />)"},
    {"47S", R"(<MenuList>)"},
    {"22S 3T 10S", R"(<MenuItem ID="IDT_NAME_M1_IDT_REF_channel">)"},
    {"7T", R"(<Name TextId="IDT_NAME_M1_IDT_REF_channel"/>)"},
    {"7T", R"(<MenuRef MenuTarget="IDT_NAME_M1_Base_Parameters"/>)"},
    {"6T 2S", R"(</MenuItem>)"},
    {"6T 2S", R"(<MenuItem ID="IDT_NAME_M1_Base_Parameters">)"},
    {"7T", R"(<Name TextId="IDT_NAME_M1_Base_Parameters"/>)"},
    {"7T", R"(<ParameterRef ParameterTarget="IDT_REF_reaction_to_cpu_stop"/>)"},
    {"6T 2S", R"(</MenuItem>)"},
    {"5T 7S", R"(</MenuList>)"},
    {"43S", R"(</ParameterRecordDataItem>)"},
    {"38S", R"(</RecordDataList>)"},
    {"3T 2S 1T 4S", R"(<ModuleInfo>)"},
    {"3T 2S 1T 2S 1T 2S", R"(<Name TextId="IDT_NAME_M1"/>)"},
    {"3T 2S 2T 4S", R"(<InfoText TextId="IDT_INFO_M1"/>)"},
    {"1T 3S 2T 2S 1T 2S", R"(</ModuleInfo>)"},
    {"2T 5S 2T", R"(</VirtualSubmoduleItem>)"},
    {"5T", R"(</VirtualSubmoduleList>)"},
    {"4T", R"(</ModuleItem>)"},
    {"3T", R"(</ModuleList>)"},
    {"9S", R"(<ValueList>)"},
    {"4T 1S", R"(<ValueItem ID="IDV_reaction_to_cpu_stop">)"},
    {"5T", R"(<Assignments>)"},
    {"6T", R"(<Assign TextId="IDT_ASSIGN_do_set_substitude_values" Content="0"/>)"},
    {"6T", R"(<Assign TextId="IDT_ASSIGN_do_values_will_hold" Content="1"/>)"},
    {"6T", R"(<Assign TextId="IDT_ASSIGN_do_continue_counting" Content="2"/>)"},
    {"5T", R"(</Assignments>)"},
    {"3T 8S", R"(</ValueItem>)"},
    {"9S", R"(</ValueList>)"},
    {"3T", R"(<CategoryList>)"},
    {"4T", R"(<CategoryItem ID="IDC_DI" TextId="IDT_CATEGORY_DI">)"},
    {"5T", R"(<InfoText TextId="IDT_INFO_DI"/>)"},
    {"4T", R"(</CategoryItem>)"},
    {"4T", R"(<CategoryItem ID="IDC_DO" TextId="IDT_CATEGORY_DO">)"},
    {"5T", R"(<InfoText TextId="IDT_INFO_DO"/>)"},
    {"4T", R"(</CategoryItem>)"},
    {"3T", R"(</CategoryList>)"},
    {"3T", R"(<ExternalTextList>)"},
    {"4T", R"(<PrimaryLanguage>)"},
    {"5T", R"(<Text TextId="IDT_INFO_Device" Value="{VendorName} Gateways"/>)"},
    {"5T", R"(<Text TextId="IDT_NAME_DAP1" Value="REZIVEZEZODDevice"/>)"},
    {"5T", R"(<Text TextId="IDT_INFO_DAP1" Value="Profinet LoRaWAN Adapter"/>)"},
    {"5T", R"(<Text TextId="IDT_SUBSLOT_1" Value="Subslot 1"/>)"},
    {"5T", R"(<Text TextId="IDT_SUBSLOT_Interface" Value="Interface"/>)"},
    {"5T", R"(<Text TextId="IDT_SUBSLOT_Port1" Value="Port 1"/>)"},
    {"5T", R"(<Text TextId="IDT_SUBSLOT_Port2" Value="Port 2"/>)"},
    {"5T", R"(<Text TextId="IDT_RECORD_NAME_Head" Value="Parameters of head module"/>)"},
    {"5T", R"(<Text TextId="IDT_REF_Power" Value="Percent power"/>)"},
    {"5T", R"(<Text TextId="IDT_NAME_VS1" Value="Submodule V1"/>)"},
    {"5T", R"(<Text TextId="IDT_INFO_VS1" Value="Description of submodule V1"/>)"},
    {"5T", R"(<Text TextId="IDT_NAME_IS" Value="I"/>)"},
    {"5T", R"(<Text TextId="IDT_NAME_PS1" Value="P1"/>)"},
    {"5T", R"(<Text TextId="IDT_NAME_PS2" Value="P2"/>)"},
    {"5T", R"(<Text TextId="IDT_NAME_M1" Value="Module"/>)"},
    {"5T", R"(<Text TextId="IDT_INFO_M1" Value="device REZIVEZEZOD"/>)"},
    {"5T", R"(<Text TextId="IDT_NAME_FAP" Value="FAP for REZIVEZEZOD"/>)"},
    {"5T", R"(<Text TextId="IDT_INFO_FAP" Value="Description of FAP for REZIVEZEZOD"/>)"},
    {"5T", R"(<Text TextId="IDT_RECORD_NAME_SlotCluster" Value="Parameters of the FAP"/>)"},
    {"5T", R"(<Text TextId="IDT_REF_SlotClusterBegin" Value="Beginning of slot cluster"/>)"},
    {"5T", R"(<Text TextId="IDT_NAME_M_PB1" Value="REZIVEZEZOD Device "/>)"},
    {"5T", R"(<Text TextId="IDT_INFO_M_PB1" Value="Description of REZIVEZEZOD"/>)"},
    {"5T", R"(<Text TextId="IDT_NAME_S_PB1" Value="Module of a REZIVEZEZOD"/>)"},
    {"5T", R"(<Text TextId="IDT_INFO_S_PB1" Value="Description of module of a REZIVEZEZOD"/>)"},
    {"5T", R"(<Text TextId="IDT_PB_Input" Value="Digital input REZIVEZEZOD"/>)"},
    {"5T", R"(<Text TextId="IDT_PB_InputBit0" Value="Digital input bit REZIVEZEZOD"/>)"},
    {"5T", R"(<Text TextId="IDT_NAME_S1" Value="Submodule 1"/>)"},
    {"5T", R"(<Text TextId="IDT_INFO_S1" Value="Description of submodule 1"/>)"},
    {"5T", R"(<Text TextId="IDT_Input_1" Value="Input byte"/>)"},
    {"5T", R"(<Text TextId="IDT_Output_1" Value="Output word"/>)"},
    {"5T", R"(<Text TextId="IDT_CATEGORY_DI" Value="Digital Input"/>)"},
    {"5T", R"(<Text TextId="IDT_INFO_DI" Value="Description of digital input"/>)"},
    {"5T", R"(<Text TextId="IDT_CATEGORY_DO" Value="Digital output"/>)"},
    {"5T", R"(<Text TextId="IDT_INFO_DO" Value="Description of digital output"/>)"},
    {"5T", R"(<Text TextId="IDT_NAME_M1_IDT_REF_channel" Value="Canale x"/>)"},
    {"20S", R"(<Text TextId="IDT_REF_reaction_to_cpu_stop" Value="Reaction to CPU STOP"/>)"},
    {"20S", R"(<Text TextId="IDT_NAME_M1_Base_Parameters" Value="Base Parameters"/>)"},
    {"20S", R"(<Text Value="Output substitute value" TextId="IDT_ASSIGN_do_set_substitude_values"/>)"},
    {"5T", R"(<Text Value="Keep last value" TextId="IDT_ASSIGN_do_values_will_hold"/>)"},
    {"5T", R"(<Text Value="Continue operation" TextId="IDT_ASSIGN_do_continue_counting"/>)"},
    {"4T", R"(</PrimaryLanguage>)"},
    {"3T", R"(</ExternalTextList>)"},
    {"2T", R"(</ApplicationProcess>)"},
    {"1T", R"(</ProfileBody>)"},
    {"0", R"(</ISO15745Profile>)"},
};
// clang-format on
static_assert(std::size(kLines) == 167);

// Turns the indent code of a line into white space by reading its groups from left to right. The
// order is kept, so "3T 2S 2T" gives three tabs, two blanks and two tabs, which differs from five
// tabs and two blanks.
QString indentation(QLatin1StringView code) {
  QString white;
  // "0" carries no letter for tab or blank, so it is answered before the groups are read.
  if (code == QLatin1StringView("0")) return white;
  for (const QLatin1StringView part : QStringTokenizer(code, QLatin1Char(' '))) {
    // The last character is the kind and what stands before it is the count, which may have
    // several digits: "44S" gives 44 blanks.
    const int count = part.chopped(1).toInt();
    // Whatever is not T counts as a blank, so a mistyped letter in the table would pass without an
    // error.
    white.append(QString(count, part.back() == QLatin1Char('T') ? u'\t' : u' '));
  }
  return white;
}

// Values go into attributes, so the five characters with a meaning there are escaped; any other
// text is written as it is.
QString attributeText(const QString& value) {
  QString escaped;
  // Room for the unescaped length; the string grows further when a character is replaced by its
  // longer form.
  escaped.reserve(value.size());
  for (const QChar c : value) {
    switch (c.unicode()) {
      // Each source character is looked at once and the result is not read again, so the "&" of an
      // inserted "&lt;" is not escaped a second time. The text A&B becomes A&amp;B.
      case u'&':
        escaped += u"&amp;";
        break;
      case u'<':
        escaped += u"&lt;";
        break;
      case u'>':
        escaped += u"&gt;";
        break;
      case u'"':
        escaped += u"&quot;";
        break;
      case u'\'':
        escaped += u"&apos;";
        break;
      // Letters outside ASCII stay as they are, since the file is written as UTF-8.
      default:
        escaped += c;
    }
  }
  return escaped;
}

// Gives "0x" and four upper-case digits: 42 becomes 0x002A. A 16-bit value has at most four
// digits, so the result is six characters long for the whole range.
QString hex4(quint16 id) {
  return QStringLiteral("0x") + QString::number(id, 16).toUpper().rightJustified(4, u'0');
}

// Replaces each {name} of `text` by its value in one pass, so a value is never read again.
QString expand(QLatin1StringView text, const QHash<QString, QString>& values) {
  QString line;
  // Start of the part of the text that has not been copied yet; it moves forward past each closing
  // brace.
  qsizetype at = 0;
  while (at < text.size()) {
    const qsizetype open = text.indexOf(QLatin1Char('{'), at);
    // The closing brace is searched from the opening one onwards, so a stray closing brace before
    // it is ordinary text.
    const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char('}'), open);
    // With no complete pair left, the rest of the line, an unclosed brace included, is copied by
    // the return below.
    if (close < 0) break;
    // For a{in}b with the value 100, open is 1 and close is 4: "a" is copied, the name is "in",
    // 100 is appended, and the search goes on at 5. The tail "b" then gives a100b.
    line += text.sliced(at, open - at);
    const QString name = text.sliced(open + 1, close - open - 1);
    // A name without a value falls back to its own text, braces included, so a misspelt name stays
    // visible in the file instead of vanishing.
    line += values.value(name, text.sliced(open, close - open + 1));
    at = close + 1;
  }
  // When the line ends with a brace pair, at equals the length and the tail is empty, which sliced
  // allows.
  return line + text.sliced(at);
}

}  // namespace

TPROFINET_Settings profinetSettings(const ParGenSettings& parGen) {
  TPROFINET_Settings settings;
  // The keys are crossed as in gsdSizes: what the converter takes in is the output of the
  // controller, and what it sends out is the input.
  settings.Output_Length = parGen.integer(ParGen::PROFINET_NB_IN, kDefaultLength);
  settings.Input_Length = parGen.integer(ParGen::PROFINET_NB_OUT, kDefaultLength);
  const QString station = parGen.text(ParGen::PROFINET_NAME_STA);
  // A blank name leaves the Station_Name that TPROFINET_Settings starts with. A name that is not
  // blank is stored as read, with blanks at its ends, since trimming serves the test alone.
  if (!platform::trim(station).isEmpty()) settings.Station_Name = station;
  return settings;
}

// Opens ParGen.xml anew at each call, so the settings are those on disk at that moment. An error
// of reading is returned in place of settings, and the caller must test the result before using
// it.
platform::Result<TPROFINET_Settings> Read_PROFINET_Settings() {
  const ParGenSettings parGen;
  if (platform::Error error = parGen.error()) return error;
  return profinetSettings(parGen);
}

// Composes the whole file without reading or writing anything, so the result depends on the two
// arguments and the fixed lines alone.
QByteArray gsdmlFileBytes(const TPROFINET_Settings& settings, const TVendor_Identity& vendor) {
  // The keys must match the names in braces in kLines, including their case. The vendor name and
  // the station name come from outside and are escaped here; the two addresses and the numbers
  // contain none of the five special characters.
  const QHash<QString, QString> values = {
      {QStringLiteral("NS"), QStringLiteral("http://www.profibus.com/GSDML/2003/11/DeviceProfile")},
      {QStringLiteral("XSI"), QStringLiteral("http://www.w3.org/2001/XMLSchema-instance")},
      {QStringLiteral("VendorID"), hex4(vendor.PROFINET_Vendor_ID)},
      {QStringLiteral("DeviceID"), hex4(vendor.PROFINET_Device_ID)},
      {QStringLiteral("VendorName"), attributeText(vendor.Name)},
      {QStringLiteral("station"), attributeText(settings.Station_Name)},
      {QStringLiteral("in"), QString::number(settings.Input_Length)},
      {QStringLiteral("out"), QString::number(settings.Output_Length)},
  };
  QString text;
  // The white space is built separately and does not pass through expand. A line break follows the
  // last line as well, and the breaks are written as CR LF here because the text is handed on as
  // finished bytes.
  for (const GsdmlLine& line : kLines)
    text += indentation(QLatin1StringView(line.indent)) + expand(QLatin1StringView(line.text), values) +
            QStringLiteral("\r\n");
  // The three bytes are the UTF-8 byte-order mark, which agrees with the encoding named in the XML
  // declaration. They are put in front after the conversion, since they are already encoded.
  return "\xEF\xBB\xBF" + text.toUtf8();
}

platform::Error Write_GSDML_File(const QString& path) {
  // The settings are read before the target is touched, so an unreadable ParGen.xml returns its
  // error and leaves an existing file as it was.
  const platform::Result<TPROFINET_Settings> settings = Read_PROFINET_Settings();
  if (!settings) return settings.error();
  return platform::writeWholeFile(path, gsdmlFileBytes(*settings, Vendor_Identity()));
}

void Save_GSDML_File(const QString& name) {
  // The user's part of the name must not lead the file out of the chosen folder.
  if (!platform::isPlainFileName(name)) {
    platform::showError(
        platform::cannotWriteText(platform::joinPath(Project_Dir, name),
                                  QStringLiteral("The name holds characters a file name cannot hold")));
    return;
  }
  const std::optional<QString> chosen =
      platform::saveFileDialog(Project_Dir, QStringLiteral("PROFINET XML (*.xml)|") + name, name);
  // Cancelling ends the command without a message.
  if (!chosen) return;
  // Only the folder counts: another name typed there is not taken.
  const QString path = platform::joinPath(QFileInfo(*chosen).absolutePath(), name);
  // The question concerns the recomposed path, which may differ from the one picked in the dialog.
  // Its text is defined with the file name dialog. Answering no ends the command with nothing
  // written.
  if (QFileInfo::exists(path) && !platform::askYesNo(Text(4808))) return;
  // Failures of reading the settings and of writing the file both arrive here and are shown in the
  // same way.
  if (const platform::Error error = Write_GSDML_File(path)) platform::showError(*error);
}
