#include "ParGenSettings.h"

#include "OldText.h"
#include "UComon.h"

const PageFile ParGenSettings::File{"ParGen.xml", &File_ParGen, "Par_Gen", "SW_VERSION = 1.008", true};

ParGenSettings::ParGenSettings() : ParGenSettings(File_ParGen) {}

ParGenSettings::ParGenSettings(const QString& path)
    : path_(path), read_(platform::readXmlFile(path, platform::kMaxSettingsFileBytes)) {}

std::optional<QString> ParGenSettings::stored(QStringView name) const {
  const platform::XmlNode* root = read_.rootElement();
  const platform::XmlNode* node = root ? root->child(name) : nullptr;
  if (!node || !node->elements().empty()) return std::nullopt;
  return node->text();
}

int ParGenSettings::integer(QStringView name, int fallback) const {
  return platform::toIntOr(text(name), fallback);
}
