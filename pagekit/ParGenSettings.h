#pragma once
// The settings of the open project's "ParGen.xml", for every unit that reads one: the page of
// the general parameters, the pages that depend on them, the main window and the generators.
//
// Read once when made. A setting is the text of the root's first child element of its name; an
// element that holds elements is no setting, and neither is anything under a root that is not
// an element.

#include <QString>
#include <optional>

#include "Error.h"
#include "PageFile.h"
#include "PageFileRead.h"
#include "ParGenFile.h"
#include "XmlFile.h"

class ParGenSettings {
 public:
  // "ParGen.xml" of the open project: its name, path and root (its version comment is written
  // with the configurator's version, ParGen::Version_Comment).
  static const PageFile File;

  // Reads File_ParGen of the open project.
  ParGenSettings();
  explicit ParGenSettings(const QString& path);

  // The file is there (readable or not).
  bool exists() const { return read_.fileExists; }
  // The file was read as XML; its settings may still all be missing.
  bool isRead() const { return read_.document.has_value(); }
  // The error to show when the file exists but cannot be read as a page file (see
  // PageFileRead.h): it then holds no settings. Else success.
  platform::Error error() const { return pageFileError(path_, read_.failure()); }

  // The stored text, or nothing when the element is missing.
  std::optional<QString> stored(const ParGen::Setting& setting) const { return stored(setting.name); }
  std::optional<QString> stored(const ParGen::Element& element) const { return stored(element.name); }
  // The stored text; the setting's fallback when missing.
  QString text(const ParGen::Setting& setting) const;
  // The stored text; empty when missing.
  QString text(const ParGen::Element& element) const { return stored(element).value_or(QString()); }
  // The text as the old platform's integer; the fallback's number when missing or not a number.
  int integer(const ParGen::Setting& setting) const;
  // The stored text as the old platform's integer; `fallback` when missing or not a number.
  int integer(const ParGen::Element& element, int fallback) const;

 private:
  std::optional<QString> stored(QStringView name) const;

  QString path_;
  platform::XmlReadResult read_;
};
