#pragma once
// Reading the project's page files by one rule, for every reader: the pages, the main window's
// checks, the bank compiler and the generators. A missing file holds nothing and is no error. A
// file that cannot be read whole as XML, or whose first node is not its root element (a
// declaration, a byte-order mark and a declaration, a comment: no file that this program
// writes), gives the error below and nothing else: its reader shows nothing of it, writes
// nothing over it and makes nothing from it.

#include <QLatin1StringView>
#include <QString>
#include <initializer_list>

#include "BoundedRead.h"
#include "Error.h"
#include "XmlFile.h"

// The message for a file that was read as XML but whose first node is not an element.
QString notAFileOfThisProgramText(const QString& path);
// The message for a reading that failed; success when it did not.
platform::Error pageFileError(const QString& path, const platform::XmlFailure& failure);

// A page file read by the rule.
class PageDocument {
 public:
  explicit PageDocument(platform::XmlReadResult read) : read_(std::move(read)) {}
  // The root element; null when there is no file.
  const platform::XmlNode* root() const { return read_.rootElement(); }
  // The whole document; null when there is no file.
  const platform::XmlDocument* document() const { return read_.document ? &*read_.document : nullptr; }

 private:
  platform::XmlReadResult read_;
};

platform::Result<PageDocument> readPageFile(const QString& path,
                                            qint64 maxBytes = platform::kMaxPageFileBytes);

// platform::forEachRow by the rule.
platform::Error forEachPageRow(const QString& path, std::span<const QLatin1StringView> groups,
                               QLatin1StringView rowElement, const platform::RowVisitor& onRow);
