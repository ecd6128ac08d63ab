/*
 * Builds the text of a PROFIBUS GSD file in memory and saves it where the user chooses.
 * Create_GSD_File runs the command: it reads ParGen.xml, turns it into two byte counts with
 * gsdSizes, settles the target path and calls Write_GSD_File, which writes what gsdFileBytes
 * composed. The byte counts decide the number of modules, and module numbers, slots and the length
 * keywords all follow from them, so they must be changed together. The small helpers above keep
 * the comment box and the section banners at a fixed width.
 */
#include "UProfibus_GSD.h"

#include <QFileInfo>
#include <initializer_list>

#include "CodePage.h"
#include "CrLfLines.h"
#include "FileDialogs.h"
#include "Messages.h"
#include "OldText.h"
#include "ParGenSettings.h"
#include "ULanguage.h"
#include "WholeFile.h"

namespace {

// The header box is 85 characters wide: ";*", 82 characters inside, "*". A text line holds an
// 11-character lead, so 71 characters of its value.
constexpr qsizetype kBoxInner = 84;
constexpr qsizetype kBoxValueWidth = 71;
// Eleven blanks, as wide as the lead " Vendor:   ", so that continued lines and the contact lines
// start under the vendor name.
constexpr char kBlankLead[] = "           ";

constexpr int kModuleBytes = 64;

using GsdLines = platform::CrLfLines;

QByteArray boxRule() {
  return ";* " + QByteArray(80, '=') + " *";
}
QByteArray boxBlank() {
  return ";*" + QByteArray(82, ' ') + '*';
}
QByteArray boxBottom() {
  return ';' + QByteArray(84, '*');
}
QByteArray boxText(QByteArrayView lead, QByteArrayView value) {
  QByteArray line = ";*" + lead.toByteArray() + value.toByteArray();
  // Fills up to 84 characters, and the closing asterisk makes 85. With the 11-character lead and a
  // 5-character value, 18 are used and 66 blanks follow.
  line.append(kBoxInner - line.size(), ' ');
  return line + '*';
}
// A value longer than the box goes on over further lines with the blank lead, so that every
// line of the box keeps its width.
void boxTextLines(GsdLines& out, QByteArrayView lead, const QByteArray& value) {
  // The first line is written even for an empty value. A value of 100 bytes gives lines of 71 and
  // 29; cutting by bytes splits no character, because Windows-1252 uses one byte for each.
  out.add(boxText(lead, value.left(kBoxValueWidth)));
  for (qsizetype at = kBoxValueWidth; at < value.size(); at += kBoxValueWidth)
    out.add(boxText(kBlankLead, value.mid(at, kBoxValueWidth)));
}

void banner(GsdLines& out, QByteArrayView title, int width) {
  const QByteArray rule = ';' + QByteArray(width - 1, '=');
  QByteArray heading = ";==== " + title.toByteArray() + ' ';
  // The heading is filled up to the width of the rules. "Prm-Text-Def-List" at width 85 takes 24
  // characters with its lead and the blank after it, so 61 equals signs follow.
  heading.append(width - heading.size(), '=');
  out.add(rule);
  out.add(heading);
  out.add(rule);
}

QByteArray dec(qint64 n) {
  return QByteArray::number(n);
}
// Upper-case hexadecimal, padded to two digits: 63 gives "3F" and 9 gives "09".
QByteArray hex2(int n) {
  return QByteArray::number(n, 16).toUpper().rightJustified(2, '0');
}

int moduleCount(int bytes) {
  // Rounds up: 64 bytes need one module, 65 need two, and zero or less needs none. Adding the
  // remainder test instead of 63 to the bytes cannot overflow for a large count.
  return bytes <= 0 ? 0 : bytes / kModuleBytes + (bytes % kModuleBytes != 0);
}

// The modules of one direction, numbered from `first`: every module 64 bytes but the last,
// which holds what is left.
void moduleBlocks(GsdLines& out, QByteArrayView kind, QByteArrayView identifier, int bytes, int first) {
  const int count = moduleCount(bytes);
  for (int i = 0; i < count; ++i) {
    const int number = first + i;
    // For 100 bytes there are two modules, 64 bytes and then 100 - 64 = 36. For 128 bytes the last
    // one gets 128 - 64 = 64, so a full last module is not written as empty.
    const int length = i + 1 < count ? kModuleBytes : bytes - kModuleBytes * (count - 1);
    // The length byte holds the length minus one, so 64 bytes become 0x3F and 36 become 0x23. The
    // module number appears in the name, in the last identifier byte and on the line below, and
    // the three must agree.
    out.add("Module=\"" + kind.toByteArray() + "  (PORT" + dec(number) + ")    \" " +
            identifier.toByteArray() + ",0x" + hex2(length - 1) + ",0x00,0x" + hex2(number));
    out.add(dec(number));
    out.add("EndModule");
  }
}

}  // namespace

TGSD_Sizes gsdSizes(const ParGenSettings& parGen) {
  TGSD_Sizes sizes;
  // The two keys are crossed on purpose: they count from the converter's side, while the GSD file
  // names its data from the master's side.
  sizes.Output_Bytes = parGen.integer(ParGen::PROFINET_NB_IN, 0);
  sizes.Input_Bytes = parGen.integer(ParGen::PROFINET_NB_OUT, 0);
  return sizes;
}

QByteArray gsdFileBytes(const TGSD_Sizes& sizes, const TVendor_Identity& vendor) {
  const QByteArray name = platform::encodeWindows1252(vendor.Name);
  const int inputModules = moduleCount(sizes.Input_Bytes);
  // Input modules take the first numbers and output modules follow. With 100 input and 64 output
  // bytes, modules 1 and 2 are inputs, module 3 is the output, and the total is 3.
  const int modules = inputModules + moduleCount(sizes.Output_Bytes);
  GsdLines out;

  out.add({";", ";********************* PROFIBUS Slave / LoRaWAN - Converter *************************"});
  out.add(boxRule());
  out.add(boxBlank());
  boxTextLines(out, " Vendor:   ", name);
  for (const QString& line : vendor.Contact) boxTextLines(out, kBlankLead, platform::encodeWindows1252(line));
  out.add(boxBlank());
  out.add(boxRule());
  out.add(boxBlank());
  out.add(";* Function:       PROFIBUS Slave / LoRaWAN - Converter                             *");
  out.add(boxBlank());
  out.add(boxBlank());
  out.add(";* Order Number : VE52D51                                                           *");
  out.add(boxBlank());
  out.add(boxBlank());
  out.add(boxBottom());
  out.add({"", "", "#Profibus_DP", "", ""});

  banner(out, "Prm-Text-Def-List", 85);
  out.blank(1);
  out.add({"PrmText=1", "Text(0)=\"disable\"", "Text(1)=\"enable\"", "EndPrmText"});
  out.blank(1);
  out.add({"PrmText  = 2", "Text(0)  = \"clock up\"", "Text(1)  = \"clock down\"", "EndPrmText"});
  out.blank(1);
  // The entries start at 1, not 0, because the counter timebase below that refers to this list has
  // the range 1-5; its default of 1 selects "10".
  out.add({"PrmText  = 3", "Text(1)  = \"10\"", "Text(2)  = \"20\"", "Text(3)  = \"30\"", "Text(4)  = \"40\"",
           "Text(5)  = \"50\"", "EndPrmText"});
  out.blank(2);

  banner(out, "Ext-User-Prm-Data-Def-List", 86);
  out.blank(1);
  out.add({"ExtUserPrmData=1 \"[SlotNumber]\"", "Unsigned8 0 0-32", "EndExtUserPrmData"});
  out.blank(1);
  // Prm_Text_Ref names a PrmText block by its number, so renumbering the blocks above means
  // changing these references as well. Parameters 2 and 3 share the disable/enable texts and
  // differ in the bit they use.
  out.add({"ExtUserPrmData=2 \"Diagnostic Alarm\"", "Bit(0) 0 0-1", "Prm_Text_Ref=1", "EndExtUserPrmData"});
  out.blank(1);
  out.add({"ExtUserPrmData=3 \"Process Alarm\"", "Bit(1) 0 0-1", "Prm_Text_Ref=1", "EndExtUserPrmData"});
  out.blank(1);
  out.add({"ExtUserPrmData=4 \"Counter mode\"", "Unsigned8 0 0-1", "Prm_Text_Ref=2", "EndExtUserPrmData"});
  out.blank(1);
  out.add({"ExtUserPrmData=5 \"Counter timebase (ms)\"", "Unsigned8 1 1-5", "Prm_Text_Ref=3",
           "EndExtUserPrmData"});
  out.blank(1);
  out.add({"ExtUserPrmData=6 \"Counter high-limit\"", "Unsigned16 65535 0-65535", "EndExtUserPrmData"});
  out.blank(1);
  out.add({"ExtUserPrmData=7 \"Counter low-limit\"", "Unsigned16 0 0-65535", "EndExtUserPrmData"});
  out.blank(2);

  banner(out, "General DP Keywords", 86);
  out.blank(1);
  out.add("GSD_Revision = 5");
  out.add("Vendor_Name = \"" + name + '"');
  out.add({"Model_Name = \"VE52D51\"", "Revision = \"1.00\""});
  // Four upper-case digits with leading zeros, so an identifier of 26 is written as 0x001A.
  out.add("Ident_Number = 0x" +
          QByteArray::number(vendor.PROFIBUS_Ident, 16).toUpper().rightJustified(4, '0'));
  out.add({"Protocol_Ident = 0", "Station_Type = 0", "FMS_supp = 0", "Hardware_Release = \"V1.00\"",
           "Software_Release = \"V1.00\"", "Redundancy = 0", "Repeater_Ctrl_Sig = 2", "24V_Pins = 0"});
  out.blank(2);

  banner(out, "Supported baudrates", 79);
  out.blank(1);
  out.add({"9.6_supp = 1", "19.2_supp = 1", "45.45_supp = 1", "93.75_supp = 1", "187.5_supp = 1",
           "500_supp = 1", "1.5M_supp = 1", "3M_supp = 1", "6M_supp = 1", "12M_supp = 1"});
  out.blank(1);
  out.add({"MaxTsdr_9.6=15", "MaxTsdr_19.2=15", "MaxTsdr_45.45=15", "MaxTsdr_93.75=15", "MaxTsdr_187.5=15",
           "MaxTsdr_500=15", "MaxTsdr_1.5M=20", "MaxTsdr_3M=35", "MaxTsdr_6M=50", "MaxTsdr_12M=95"});
  out.blank(2);

  banner(out, "Slave specific values", 79);
  out.blank(1);
  out.add("OrderNumber=\"VE52D51\"");
  out.add("Slave_Family = 9@" + name + "@VE52D51");
  out.add("Implementation_Type = \"VPC3+\"");
  out.add("Info_Text=\"" + name + ": PROFIBUS Slave / LoRaWAN - Converter\"");
  out.add({"Bitmap_Device = \"DPV0_1N\"", "Bitmap_SF=\"DPV0_1S\""});
  out.blank(1);
  out.add(
      {"Freeze_Mode_supp=1", "Sync_Mode_supp=1", "Fail_Safe=1", "Auto_Baud_supp=1", "Set_Slave_Add_supp=0"});
  out.add({"", "Min_Slave_Intervall=6", ""});
  out.add("Modular_Station=1");
  // The same count ends the slot loop below, so the file declares as many slots as modules.
  out.add("Max_Module=" + dec(modules));
  out.add("Modul_Offset=1");
  out.add("Max_Input_Len=" + dec(sizes.Input_Bytes));
  out.add("Max_Output_Len=" + dec(sizes.Output_Bytes));
  // Added in 64 bits, since the sum of two large int values could overflow.
  out.add("Max_Data_Len=" + dec(qint64(sizes.Input_Bytes) + sizes.Output_Bytes));
  out.add("Max_Diag_Data_Len=15");
  out.blank(1);
  out.add({"WD_Base_1ms_supp = 1", "Publisher_supp = 1"});
  out.blank(1);

  banner(out, "User-Prm-Data", 79);
  out.blank(1);
  out.add({"Max_User_Prm_Data_Len = 12", "Ext_User_Prm_Data_Const(0)= 0x00,0x00,0x00"});
  out.blank(1);

  banner(out, "Modulstatus", 79);
  out.blank(1);
  out.add({"Unit_Diag_Area = 24 - 25", "Value(1)= \"Slot 1: Module error\"",
           "Value(2)= \"Slot 1: Wrong module\"", "Value(3)= \"Slot 1: No module\"", "Unit_Diag_Area_End"});
  out.add({"Unit_Diag_Area = 26 - 27", "Value(1)= \"Slot 2: Module error\"",
           "Value(2)= \"Slot 2: Wrong module\"", "Value(3)= \"Slot 2: No module\"", "Unit_Diag_Area_End"});
  out.blank(2);

  banner(out, "Module-Definition-List", 79);
  out.blank(1);
  moduleBlocks(out, "DI", "0x42", sizes.Input_Bytes, 1);
  // Numbering continues after the last input module; starting at 1 again would give two modules
  // the same number and break the match with the slots.
  moduleBlocks(out, "DO", "0x82", sizes.Output_Bytes, inputModules + 1);
  out.add({"", "", "", "SlotDefinition"});
  // Each slot allows exactly one module, its own number, which is also its default.
  for (int s = 1; s <= modules; ++s)
    out.add("Slot(" + dec(s) + ") = \"Slot " + dec(s) + "\" " + dec(s) + ' ' + dec(s));
  out.add("EndSlotDefinition");
  out.blank(4);
  return out.take();
}

platform::Error Write_GSD_File(const QString& path, const TGSD_Sizes& sizes) {
  // The content is complete in memory before the target is touched.
  return platform::writeWholeFile(path, gsdFileBytes(sizes, Vendor_Identity()));
}

void Create_GSD_File() {
  const ParGenSettings parGen;
  // The missing file is handled first, with its own message, before errors of reading are
  // reported. Both tests come before the dialog, so the user is not asked for a target that could
  // not be filled.
  if (!parGen.exists()) {
    platform::showError(Text(1104));
    return;
  }
  if (const platform::Error error = parGen.error()) {
    platform::showError(*error);
    return;
  }
  const TGSD_Sizes sizes = gsdSizes(parGen);

  const std::optional<QString> chosen =
      platform::saveFileDialog(Project_Dir, QStringLiteral("Generic Station Description (*.gsd)|*.gsd"));
  if (!chosen) return;
  QString path = *chosen;
  // The comparison ignores case, so "plant.GSD" stays as typed, while "plant" becomes "plant.gsd".
  if (platform::asciiLower(path.right(4)) != u".gsd") path += QStringLiteral(".gsd");
  // Asked after the extension is added, because only then is it known which file would be
  // replaced: "plant" may be free while "plant.gsd" exists.
  if (QFileInfo::exists(path) && !platform::askYesNo(Text(1103))) return;
  if (const platform::Error error = Write_GSD_File(path, sizes)) platform::showError(*error);
}
