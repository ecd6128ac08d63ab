#include "USNMP_MIB.h"

#include "CodePage.h"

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
