/*
 * Connects a page file's description to the path-based readers: groups become element names, the
 * file becomes its path, and each row found is passed on as a PageRow.
 */
#include "PageFile.h"

#include <vector>

#include "OldText.h"

std::optional<int> PageRow::number(const char* name) const {
  const QStringView value = attributes_.value(QLatin1StringView(name));
  if (value.isNull()) return std::nullopt;
  return platform::toInt(value.toString());
}

platform::Error forEachPageRow(const PageFile& file, std::initializer_list<const PageGroup*> groups,
                               const std::function<void(int group, const PageRow& row)>& onRow) {
  std::vector<QLatin1StringView> elements;
  for (const PageGroup* group : groups) {
    Q_ASSERT(group->onlyRowElements == (*groups.begin())->onlyRowElements);
    elements.emplace_back(group->element);
  }
  // `groups` needs at least one entry, since the first one's flag and row name serve for all.
  const PageGroup& first = **groups.begin();
  const QLatin1StringView rowElement =
      first.onlyRowElements ? QLatin1StringView(first.row) : platform::kEveryChildElement;
  // PageRow only refers to the attributes, so onRow must not keep it after returning.
  return forEachPageRow(*file.path, elements, rowElement,
                        [&](int group, const QXmlStreamAttributes& attributes) { onRow(group, PageRow(attributes)); });
}

platform::Result<PageDocument> readPageFile(const PageFile& file, qint64 maxBytes) {
  return readPageFile(*file.path, maxBytes);
}
