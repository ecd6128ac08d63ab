/*
 * Puts whole-file and row-by-row reading under one error rule, both passing their failure through
 * pageFileError, which tells success, an unreadable file and a missing root element apart.
 */
#include "PageFileRead.h"

#include "Paths.h"
#include "ULanguage.h"

QString notAFileOfThisProgramText(const QString& path) {
  return Text(1120) + u'\n' + platform::nativePath(path);
}

platform::Error pageFileError(const QString& path, const platform::XmlFailure& failure) {
  switch (failure.kind) {
    case platform::XmlFailure::Kind::None:
      return {};
    case platform::XmlFailure::Kind::CannotRead:
      return platform::cannotRead(path, failure.reason);
    case platform::XmlFailure::Kind::NoRootElement:
      return notAFileOfThisProgramText(path);
  }
  return {};
}

platform::Result<PageDocument> readPageFile(const QString& path, qint64 maxBytes) {
  platform::XmlReadResult read = platform::readXmlFile(path, maxBytes);
  // The failure is looked at before `read` is moved into the document; an error is returned
  // instead of a document, never with one.
  if (platform::Error error = pageFileError(path, read.failure())) return error;
  return PageDocument(std::move(read));
}

platform::Error forEachPageRow(const QString& path, std::span<const QLatin1StringView> groups,
                               QLatin1StringView rowElement, const platform::RowVisitor& onRow) {
  return pageFileError(path, platform::forEachRow(path, groups, rowElement, onRow));
}
