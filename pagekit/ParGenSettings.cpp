/*
 * Answers lookups from the one XML reading made in the constructor; they all end in the private
 * stored(), and the text and number forms add their fallbacks on top.
 */
#include "ParGenSettings.h"

#include "OldText.h"
#include "UComon.h"

const PageFile ParGenSettings::File{"ParGen.xml", &File_ParGen, "Par_Gen", nullptr, true};

ParGenSettings::ParGenSettings() : ParGenSettings(File_ParGen) {}

ParGenSettings::ParGenSettings(const QString& path)
    : path_(path), read_(platform::readXmlFile(path, platform::kMaxSettingsFileBytes)) {}

std::optional<QString> ParGenSettings::stored(QStringView name) const {
  const platform::XmlNode* root = read_.rootElement();
  const platform::XmlNode* node = root ? root->child(name) : nullptr;
  // An element that is present without text still counts as stored, so text() does not use the
  // fallback.
  if (!node || !node->elements().empty()) return std::nullopt;
  return node->text();
}

QString ParGenSettings::text(const ParGen::Setting& setting) const {
  return stored(setting).value_or(setting.fallback.toString());
}

int ParGenSettings::integer(const ParGen::Setting& setting) const {
  // A stored "abc" for Modbus_TCP_Master_TimeOut is no number, so its fallback "1000" is parsed
  // and gives 1000.
  return platform::toIntOr(text(setting), platform::toIntOr(setting.fallback, 0));
}

int ParGenSettings::integer(const ParGen::Element& element, int fallback) const {
  return platform::toIntOr(text(element), fallback);
}
