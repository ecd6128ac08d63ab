/*
 * Carries the last project, address, language and option flags between the globals and an XML file
 * in Exe_Dir. Reading turns each group and leaf into an optional text and replaces a missing one
 * by its default; writing produces the same groups from the current globals. Both directions find
 * the file through settingsFilePath and share the kFlags table, so Exe_Dir must be set first.
 */
#include "SettingsFile.h"

#include <optional>

#include "Paths.h"
#include "UComon.h"
#include "XmlFile.h"

namespace {
const QString kFileName = QStringLiteral("Veltanor.xml");
const QString kDefaultIpAddress = QStringLiteral("192.168.2.205");
const QString kDefaultLanguage = QStringLiteral("English");

struct Flag {
  const char* leaf;
  bool* option;
};
// Each row ties a leaf name to its global for reading and writing alike. Renaming a leaf makes the
// value in existing files count as missing, which turns that option off.
const Flag kFlags[] = {
    {"enable_internet", &Opt_Enable_Internet},
    {"enable_update", &Opt_Enable_Update},
    {"enable_jump_field_tables", &Opt_Jump_Field_Tables},
    {"Double_Click_Auto_Size", &Opt_Double_Click_Auto_Size},
};

// The text of root/group/leaf; nothing when the group or the leaf is missing.
std::optional<QString> valueOf(const platform::XmlNode* root, const char* group, const char* leaf) {
  const platform::XmlNode* g = root ? root->child(QString::fromLatin1(group)) : nullptr;
  const platform::XmlNode* l = g ? g->child(QString::fromLatin1(leaf)) : nullptr;
  if (!l) return std::nullopt;
  return l->text();
}

// A name that is joined into a path: an empty value stays empty, one that is not a plain file
// name counts as missing.
QString nameOr(const std::optional<QString>& value, const QString& fallback) {
  // Missing and empty differ: without a language leaf the result is "English", with an empty one
  // it is an empty name.
  if (!value) return fallback;
  if (!value->isEmpty() && !platform::isPlainFileName(*value)) return fallback;
  return *value;
}

void writeGroup(QXmlStreamWriter& xml, const char* group, const char* leaf, const QString& value) {
  xml.writeStartElement(QString::fromLatin1(group));
  xml.writeTextElement(QString::fromLatin1(leaf), value);
  xml.writeEndElement();
}
}  // namespace

QString settingsFilePath() {
  // Prefers the name as it is found on disk, so that saving replaces that file and does not add a
  // second one beside it.
  const QString existing = platform::findChild(Exe_Dir, kFileName);
  return existing.isEmpty() ? platform::joinPath(Exe_Dir, kFileName) : existing;
}

void readSettingsFile() {
  const platform::XmlReadResult file =
      platform::readXmlFile(settingsFilePath(), platform::kMaxSettingsFileBytes);
  // A file that cannot be read as XML gives the defaults, like a missing one.
  const platform::XmlNode* root = file.document ? file.document->root() : nullptr;
  Project_Name = nameOr(valueOf(root, "lastproj", "projectname"), QString());
  // The default stands in only for a missing element; an empty or malformed address is taken as it
  // is.
  Last_IP_Address = valueOf(root, "lastipadd", "ipaddress").value_or(kDefaultIpAddress);
  Language_Name = nameOr(valueOf(root, "lastlang", "language"), kDefaultLanguage);
  // An empty optional never equals "1", so a missing flag becomes false, and so does any other
  // text, such as "true". Options are overwritten either way, whatever they held before.
  for (const Flag& flag : kFlags)
    *flag.option = valueOf(root, "lastinternet", flag.leaf) == QStringLiteral("1");
}

bool writeSettingsFile() {
  platform::XmlFileWriter file(settingsFilePath(), platform::XmlFileWriter::Access::Default,
                               platform::kMaxSettingsFileBytes);
  QXmlStreamWriter& xml = file.xml();
  // The reader does not compare the root's name, but it does look for the groups directly below
  // the root.
  xml.writeStartElement(QStringLiteral("Conf_Settings"));
  writeGroup(xml, "lastproj", "projectname", Project_Name);
  writeGroup(xml, "lastipadd", "ipaddress", Last_IP_Address);
  writeGroup(xml, "lastlang", "language", Language_Name);
  xml.writeStartElement(QStringLiteral("lastinternet"));
  for (const Flag& flag : kFlags)
    xml.writeTextElement(QString::fromLatin1(flag.leaf),
                         *flag.option ? QStringLiteral("1") : QStringLiteral("0"));
  xml.writeEndElement();
  xml.writeEndElement();
  // The result of commit is the only report of a failed save, so callers need to look at it.
  return file.commit();
}
