#include "USNMP_MIB.h"

#include "SNMP_Trap_File.h"

#include <QFileInfo>
#include <QSet>

#include "CodePage.h"
#include "FileDialogs.h"
#include "Messages.h"
#include "OldText.h"
#include "ULanguage.h"
#include "WholeFile.h"

std::array<bool, MIB_Max_Entries> MIB_Read_Is_Int{};
std::array<bool, MIB_Max_Entries> MIB_Write_Is_Int{};

namespace {

const QString dq = QStringLiteral("\"");

QString syntaxOf(const TMIB_Entries& entries, qsizetype k) {
  const bool isInt = k < qsizetype(entries.Is_Int.size()) && entries.Is_Int[size_t(k)];
  return isInt ? QStringLiteral("SYNTAX INTEGER") : QStringLiteral("SYNTAX OCTET STRING");
}

// One OBJECT-TYPE line per entry; an empty description names the object after its number.
void appendVariables(QStringList& lines, const TMIB_Entries& entries, const QString& parent,
                     const QString& access) {
  for (qsizetype k = 0; k < entries.Desc.size(); ++k) {
    const QString n = QString::number(k + 1);
    const QString& d = entries.Desc[k];
    lines << (d.isEmpty() ? parent + n : d) + QStringLiteral(" OBJECT-TYPE ") + syntaxOf(entries, k) +
                 QStringLiteral(" MAX-ACCESS ") + access + QStringLiteral(" STATUS current DESCRIPTION ") +
                 dq + d + dq + QStringLiteral(" ::= { ") + parent + QStringLiteral(" ") + n +
                 QStringLiteral(" }");
  }
}

void appendBlocks(QStringList& lines, const QString& parent, const QString& access) {
  for (int b = 1; b <= 8; ++b) {
    const QString n = QString::number(b);
    lines << parent + QStringLiteral("blk") + n +
                 QStringLiteral(" OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS ") + access +
                 QStringLiteral(" STATUS current DESCRIPTION ") + dq + QStringLiteral("data block n.") + n +
                 dq + QStringLiteral(" ::= { ") + parent + QStringLiteral(" ") + n + QStringLiteral(" }");
  }
}

}  // namespace

QByteArray mibFileBytes(const TMIB_Entries& read, const TMIB_Entries& write, const TVendor_Identity& vendor) {
  const QString& node = vendor.SNMP_Enterprise_Node;
  QStringList lines;
  // NOTIFICATION-TYPE is imported so that the trap lines compile.
  lines << QStringLiteral("GATEWAY DEFINITIONS ::= BEGIN") << QStringLiteral("IMPORTS")
        << QStringLiteral("       MODULE-IDENTITY,OBJECT-TYPE,NOTIFICATION-TYPE")
        << QStringLiteral("         FROM SNMPv2-SMI") << QStringLiteral("         DisplayString, TimeStamp")
        << QStringLiteral("         FROM SNMPv2-TC") << QStringLiteral("         enterprises")
        << QStringLiteral("         FROM RFC1155-SMI;") << QString()
        << QStringLiteral("identity MODULE-IDENTITY") << QStringLiteral("    LAST-UPDATED \"201701310000Z\"")
        << QStringLiteral("    ORGANIZATION ") + dq + vendor.Name + dq << QStringLiteral("    CONTACT-INFO");
  const QStringList contact = vendor.Contact.isEmpty() ? QStringList{QString()} : vendor.Contact;
  for (qsizetype i = 0; i < contact.size(); ++i)
    lines << (i == 0 ? QStringLiteral("\t \"") : QStringLiteral("    ")) + contact[i] +
                 (i == contact.size() - 1 ? dq : QString());
  lines << QStringLiteral("    DESCRIPTION") << QStringLiteral("\t\"MIB objects for agent module \"")
        << QStringLiteral("    REVISION     \"201701310000Z\"") << QStringLiteral("    DESCRIPTION")
        << QStringLiteral("\t\"Corrected notification \"")
        << QStringLiteral("    REVISION     \"200202060000Z\"") << QStringLiteral("    DESCRIPTION")
        << QStringLiteral("\t\"First draft\"")
        << QStringLiteral("    ::= { ") + node + QStringLiteral(" 2 }");

  lines << node + QStringLiteral("          OBJECT IDENTIFIER ::= { enterprises ") +
               QString::number(vendor.SNMP_Enterprise) + QStringLiteral(" }")
        << QStringLiteral("gateway OBJECT IDENTIFIER::= { ") + node + QStringLiteral(" 1 }")
        << QStringLiteral("application OBJECT IDENTIFIER::= { gateway 1 }")
        << QStringLiteral("data OBJECT IDENTIFIER::= { application 1 }")
        << QStringLiteral(
               "hellostring OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only  STATUS current  "
               "DESCRIPTION \"\" ::= { data 1}")
        << QStringLiteral(
               "countin  OBJECT-TYPE SYNTAX INTEGER       MAX-ACCESS read-only  STATUS current  "
               "DESCRIPTION \"\" ::= { data 2}")
        << QStringLiteral(
               "countout  OBJECT-TYPE SYNTAX INTEGER       MAX-ACCESS read-write STATUS current  "
               "DESCRIPTION \"\" ::= { data 3}")
        << QStringLiteral("bufferin OBJECT IDENTIFIER::= { data 4 }");
  appendBlocks(lines, QStringLiteral("bufferin"), QStringLiteral("read-only"));
  lines << QStringLiteral(" bufferinval OBJECT IDENTIFIER::= { bufferin 9 }");
  appendVariables(lines, read, QStringLiteral("bufferinval"), QStringLiteral("read-only"));
  lines << QStringLiteral("bufferout OBJECT IDENTIFIER::= { data 5 }");
  appendBlocks(lines, QStringLiteral("bufferout"), QStringLiteral("read-write"));
  lines << QStringLiteral(" bufferoutval OBJECT IDENTIFIER::= { bufferout 9 }");
  appendVariables(lines, write, QStringLiteral("bufferoutval"), QStringLiteral("read-write"));
  lines << QStringLiteral("traps OBJECT IDENTIFIER::= { application 2 }")
        << QStringLiteral(" trapsval OBJECT IDENTIFIER::= { traps 1 }");
  // A notification carries no SYNTAX or MAX-ACCESS; those clauses would stop a MIB compiler.
  for (qsizetype k = 0; k < read.Desc.size(); ++k) {
    const QString n = QString::number(k + 1);
    lines << QStringLiteral("trapval") + n +
                 QStringLiteral(" NOTIFICATION-TYPE STATUS current DESCRIPTION ") + dq + read.Desc[k] + dq +
                 QStringLiteral(" ::= { trapsval ") + n + QStringLiteral(" }");
  }
  lines << QStringLiteral("END");

  QString text;
  for (const QString& line : lines) text += line + QStringLiteral("\r\n");
  return platform::encodeWindows1252(text);
}

namespace {

// The objects of the module that no row names: the fixed ones, the import a name would hide.
QStringList fixedNames(const TVendor_Identity& vendor) {
  QStringList names{"identity",     "gateway",  "application", "data",        "hellostring",
                    "countin",      "countout", "bufferin",    "bufferinval", "bufferout",
                    "bufferoutval", "traps",    "trapsval",    "enterprises", vendor.SNMP_Enterprise_Node};
  for (int b = 1; b <= 8; ++b)
    names << QStringLiteral("bufferinblk%1").arg(b) << QStringLiteral("bufferoutblk%1").arg(b);
  return names;
}

bool isDescriptor(const QString& name) {
  if (name.isEmpty() || name.size() > 64 || name[0] < u'a' || name[0] > u'z') return false;
  return std::all_of(name.begin(), name.end(), [](QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
  });
}

TMIB_Entries entriesOf(const QStringList& desc, const std::array<bool, MIB_Max_Entries>& isInt) {
  return {desc, std::vector<bool>(isInt.begin(), isInt.begin() + desc.size())};
}

constexpr int UnusableName = 1107;  // "Error! This description cannot be used as a name ..."

// Names compare without letter case: a MIB compiler may take two such names for one.
QString nameKey(const QString& name) {
  return platform::asciiLower(name);
}

}  // namespace

std::optional<QString> unusableMibName(const TMIB_Entries& read, const TMIB_Entries& write,
                                       const TVendor_Identity& vendor) {
  QSet<QString> taken;
  for (const QString& name : fixedNames(vendor)) taken.insert(nameKey(name));
  for (qsizetype k = 0; k < read.Desc.size(); ++k) {
    taken.insert(QStringLiteral("trapval%1").arg(k + 1));
    if (read.Desc[k].isEmpty()) taken.insert(QStringLiteral("bufferinval%1").arg(k + 1));
  }
  for (qsizetype k = 0; k < write.Desc.size(); ++k)
    if (write.Desc[k].isEmpty()) taken.insert(QStringLiteral("bufferoutval%1").arg(k + 1));
  for (const QStringList* descriptions : {&read.Desc, &write.Desc})
    for (const QString& d : *descriptions) {
      if (d.isEmpty()) continue;
      if (!isDescriptor(d) || taken.contains(nameKey(d))) return d;
      taken.insert(nameKey(d));
    }
  return std::nullopt;
}

platform::Error Read_SNMP_Agent_Variables() {
  MIB_Read_Desc.clear();
  MIB_Write_Desc.clear();
  const platform::Result<SNMP_Trap_File::Variables> variables = SNMP_Trap_File::read();
  if (!variables) return variables.error();
  const auto take = [](const std::vector<SNMP_Trap_File::Variable>& rows, QStringList& desc,
                       std::array<bool, MIB_Max_Entries>& isInt) {
    for (const SNMP_Trap_File::Variable& v : rows) {
      if (desc.size() == MIB_Max_Entries) return;
      if (!v.enabled) continue;
      isInt[size_t(desc.size())] = v.isInt;
      desc << v.description;
    }
  };
  take(variables->read, MIB_Read_Desc, MIB_Read_Is_Int);
  take(variables->write, MIB_Write_Desc, MIB_Write_Is_Int);
  return {};
}

TMIB_Entries mibReadEntries() {
  return entriesOf(MIB_Read_Desc, MIB_Read_Is_Int);
}
TMIB_Entries mibWriteEntries() {
  return entriesOf(MIB_Write_Desc, MIB_Write_Is_Int);
}

platform::Error Write_MIB_File(const QString& path) {
  const TMIB_Entries read = mibReadEntries();
  const TMIB_Entries write = mibWriteEntries();
  if (const std::optional<QString> name = unusableMibName(read, write, Vendor_Identity()))
    return Text(UnusableName) + *name;
  return platform::writeWholeFile(path, mibFileBytes(read, write, Vendor_Identity()));
}

void Create_MIB_File() {
  const std::optional<QString> path = platform::saveFileDialog(
      Project_Dir, QStringLiteral("Management Information Base (*.mib)|*.mib"), {}, QStringLiteral("mib"));
  if (!path) return;
  if (QFileInfo::exists(*path) && !platform::askYesNo(Text(1105))) return;
  platform::Error error = Read_SNMP_Agent_Variables();
  if (!error) error = Write_MIB_File(*path);
  if (error) platform::showError(*error);
}
