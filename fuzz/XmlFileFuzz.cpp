// The XML reader: any bytes give a tree or an error, and the tree can be walked as the pages do.

#include "FuzzSupport.h"
#include "XmlFile.h"

namespace {
void walk(const platform::XmlNode& node, int& sum) {
  sum += int(node.text().size()) + int(node.elements().size());
  sum += node.attribute(u"Enable").has_value() ? 1 : 0;
  if (const platform::XmlNode* row = node.child(u"row")) sum += int(row->attributes.size());
  for (const platform::XmlNode& child : node.children) walk(child, sum);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QString error;
  if (const std::optional<platform::XmlDocument> document =
          platform::parseXml(fuzz::bytes(data, size), &error)) {
    int sum = 0;
    for (const platform::XmlNode& node : document->nodes) walk(node, sum);
  }
  return 0;
}
