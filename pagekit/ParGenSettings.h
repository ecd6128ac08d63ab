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
#include "XmlFile.h"

class ParGenSettings {
 public:
  // "ParGen.xml" of the open project.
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

  // The stored text, or nothing when the setting is missing.
  std::optional<QString> stored(QStringView name) const;
  // The stored text; empty when missing.
  QString text(QStringView name) const { return stored(name).value_or(QString()); }
  // The stored text as the old platform's integer; `fallback` when missing or not a number.
  int integer(QStringView name, int fallback) const;

 private:
  QString path_;
  platform::XmlReadResult read_;
};
