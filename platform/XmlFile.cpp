/*
 * Reads XML in two ways and writes it in one. parseXml builds a tree, keeping the path of open
 * elements as it goes, while forEachRow walks the tokens with a depth counter and hands over rows
 * without a tree. Both refuse nesting beyond kMaxXmlDepth and word reader errors through
 * xmlErrorText; readXmlFile and forEachRow take their bytes from readBounded. XmlFileWriter sends
 * its stream into a WholeFileWriter, whose commit decides whether the target is replaced.
 */
#include "XmlFile.h"

#include <QFile>
#include <QXmlStreamReader>

namespace platform {

const XmlNode* XmlNode::child(QStringView elementName) const {
  for (const XmlNode& node : children)
    if (node.isElement() && node.name == elementName) return &node;
  return nullptr;
}

std::vector<const XmlNode*> XmlNode::elements() const {
  std::vector<const XmlNode*> result;
  result.reserve(children.size());
  for (const XmlNode& node : children)
    if (node.isElement()) result.push_back(&node);
  return result;
}

std::optional<QString> XmlNode::attribute(QStringView attributeName) const {
  for (const auto& [key, val] : attributes)
    if (key == attributeName) return val;
  return std::nullopt;
}

QString XmlNode::attributeOr(QStringView attributeName, const QString& fallback) const {
  return attribute(attributeName).value_or(fallback);
}

QString XmlNode::text() const {
  QString result;
  // Text inside child elements is left out: x, an element holding y, then z gives "xz".
  for (const XmlNode& node : children)
    if (node.kind == Kind::Text) result += node.value;
  return result;
}

QString xmlErrorText(const QXmlStreamReader& reader) {
  return QStringLiteral("%1 (line %2, column %3)")
      .arg(reader.errorString())
      .arg(reader.lineNumber())
      .arg(reader.columnNumber());
}

namespace {

XmlNode leaf(XmlNode::Kind kind, QString name, QString value) {
  XmlNode node;
  node.kind = kind;
  node.name = std::move(name);
  node.value = std::move(value);
  return node;
}
}  // namespace

namespace {
// Element and attribute names repeat on every row: the tree holds one shared copy of each, so a
// page file costs memory for its values, not once more for every name.
class NameCache {
 public:
  QString get(QStringView name) {
    for (const QString& known : names_)
      if (known == name) return known;
    QString added = name.toString();
    // The search is linear, so the cache stops at 64 names; later ones get a copy of their own at
    // each use.
    if (names_.size() < 64) names_.push_back(added);
    return added;
  }

 private:
  std::vector<QString> names_;
};
}  // namespace

std::optional<XmlDocument> parseXml(const QByteArray& bytes, QString* error) {
  QXmlStreamReader reader(bytes);
  XmlDocument document;
  NameCache names;
  // These pointers stay valid because append() adds to the innermost open element's children: the
  // vector that holds an open element does not grow until that element has closed.
  std::vector<XmlNode*> open;  // the element path from the top level down

  auto append = [&](XmlNode&& node) -> XmlNode* {
    std::vector<XmlNode>& siblings = open.empty() ? document.nodes : open.back()->children;
    siblings.push_back(std::move(node));
    return &siblings.back();
  };

  while (!reader.atEnd()) {
    switch (reader.readNext()) {
      case QXmlStreamReader::StartDocument:
        // StartDocument comes even without a declaration; the version is then empty and no node is
        // made, so the root element can be first.
        if (!reader.documentVersion().isEmpty())
          append(leaf(XmlNode::Kind::Declaration, QStringLiteral("xml"), {}));
        break;
      case QXmlStreamReader::StartElement: {
        // With 256 elements open, the 257th is refused. The raised error ends the loop through
        // atEnd(), and the tree is dropped below.
        if (open.size() >= std::size_t(kMaxXmlDepth)) {
          reader.raiseError(QStringLiteral("Elements nested too deeply"));
          break;
        }
        XmlNode node;
        // Elements go by their local name, attributes by the name with its prefix: p:row becomes
        // "row", p:id stays "p:id".
        node.name = names.get(reader.name());
        const QXmlStreamAttributes attributes = reader.attributes();
        node.attributes.reserve(attributes.size());
        for (const QXmlStreamAttribute& a : attributes)
          node.attributes.emplace_back(names.get(a.qualifiedName()), a.value().toString());
        open.push_back(append(std::move(node)));
        break;
      }
      case QXmlStreamReader::EndElement:
        open.pop_back();
        break;
      case QXmlStreamReader::Characters:
        // Drops the indentation between elements. A text cut by a comment becomes two Text nodes,
        // which text() joins again.
        if (!reader.isWhitespace() && !open.empty())
          append(leaf(XmlNode::Kind::Text, {}, reader.text().toString()));
        break;
      case QXmlStreamReader::Comment:
        append(leaf(XmlNode::Kind::Comment, {}, reader.text().toString()));
        break;
      case QXmlStreamReader::DTD:
        append(leaf(XmlNode::Kind::DocumentType, reader.dtdName().toString(), reader.text().toString()));
        break;
      case QXmlStreamReader::ProcessingInstruction:
        append(leaf(XmlNode::Kind::ProcessingInstruction, reader.processingInstructionTarget().toString(),
                    reader.processingInstructionData().toString()));
        break;
      default:
        break;
    }
  }
  if (reader.hasError()) {
    if (error) *error = xmlErrorText(reader);
    return std::nullopt;
  }
  return document;
}

namespace {
// Index of `name` in `groups` the first time it is met, else -1.
int firstOfGroup(QStringView name, std::span<const QLatin1StringView> groups, std::vector<bool>& seen) {
  int i = 0;
  for (QLatin1StringView group : groups) {
    // With groups {A, B}, root children B, A, B give 1, 0, -1: the second B is passed over along
    // with its rows.
    if (name == group && !seen[i]) {
      seen[i] = true;
      return i;
    }
    ++i;
  }
  return -1;
}
}  // namespace

XmlReadResult readXmlFile(const QString& path, qint64 maxBytes) {
  XmlReadResult result;
  BoundedRead file = readBounded(path, maxBytes);
  result.fileExists = file.exists;
  result.error = std::move(file.error);
  if (file.bytes) result.document = parseXml(*file.bytes, &result.error);
  return result;
}

const XmlNode* XmlReadResult::rootElement() const {
  const XmlNode* root = document ? document->root() : nullptr;
  return root && root->isElement() ? root : nullptr;
}

XmlFailure XmlReadResult::failure() const {
  // Tested first because a missing file has no document either and would otherwise count as
  // CannotRead.
  if (!fileExists) return {};
  if (!document) return {XmlFailure::Kind::CannotRead, error};
  if (!rootElement()) return {XmlFailure::Kind::NoRootElement, {}};
  return {};
}

bool isDocumentNode(const QXmlStreamReader& reader) {
  switch (reader.tokenType()) {
    case QXmlStreamReader::StartDocument:
      return !reader.documentVersion().isEmpty();  // the declaration
    case QXmlStreamReader::StartElement:
    case QXmlStreamReader::Comment:
    case QXmlStreamReader::ProcessingInstruction:
    case QXmlStreamReader::DTD:
      return true;
    default:
      return false;
  }
}

XmlFailure forEachRow(const QString& path, std::span<const QLatin1StringView> groups,
                      QLatin1StringView rowElement, const RowVisitor& onRow, qint64 maxBytes) {
  const BoundedRead file = readBounded(path, maxBytes);
  if (!file.exists) return {};
  if (!file.bytes) return {XmlFailure::Kind::CannotRead, file.error};
  QXmlStreamReader xml(*file.bytes);
  std::vector<bool> seen(groups.size(), false);
  int depth = 0;
  bool firstNodeMet = false;
  bool rootFirst = false;  // the first node is an element, the root
  int group = -1;
  while (!xml.atEnd()) {
    xml.readNext();
    // Runs before depth is raised, so the root itself is seen at depth 0. A declaration, when
    // present, comes first and leaves rootFirst false for the rest of the file.
    if (depth == 0 && !firstNodeMet && isDocumentNode(xml)) {
      firstNodeMet = true;
      rootFirst = xml.isStartElement();
    }
    switch (xml.tokenType()) {
      case QXmlStreamReader::StartElement:
        if (++depth > kMaxXmlDepth) {
          xml.raiseError(QStringLiteral("Elements nested too deeply"));
          break;
        }
        if (!rootFirst) break;
        // The root is depth 1, a group 2, a row 3; deeper elements are counted but not handed
        // over.
        if (depth == 2)
          group = firstOfGroup(xml.name(), groups, seen);
        else if (depth == 3 && group >= 0 && (rowElement.isEmpty() || xml.name() == rowElement))
          onRow(group, xml.attributes());
        break;
      case QXmlStreamReader::EndElement:
        if (depth == 2) group = -1;
        --depth;
        break;
      default:
        break;
    }
  }
  // Rows before the fault have already gone to onRow, so a caller that needs the file whole must
  // discard them on CannotRead.
  if (xml.hasError()) return {XmlFailure::Kind::CannotRead, xmlErrorText(xml)};
  if (!rootFirst) return {XmlFailure::Kind::NoRootElement, {}};
  return {};
}

XmlFileWriter::XmlFileWriter(const QString& path, Access access, qint64 maxBytes)
    : file_(path, access, maxBytes) {}

void XmlFileWriter::startIndentedRoot(const QString& name) {
  writer_.writeStartElement(name);
  writer_.setAutoFormatting(true);
  writer_.setAutoFormattingIndent(2);
}

void XmlFileWriter::textElement(const QString& name, const QString& text) {
  if (!text.contains(u'\r')) return writer_.writeTextElement(name, text);
  writer_.writeStartElement(name);
  // Two pieces meet where a carriage return stood: "a\r\nb" splits into "a" and "\nb", and the
  // reference goes between them.
  const QList<QStringView> pieces = QStringView(text).split(u'\r');
  for (qsizetype i = 0; i < pieces.size(); ++i) {
    if (i > 0) writer_.writeEntityReference(QStringLiteral("#13"));
    if (!pieces[i].isEmpty()) writer_.writeCharacters(pieces[i].toString());
  }
  writer_.writeEndElement();
}

// Writes no end tags: the caller closes its elements first. abandon() keeps the reason of an
// earlier failure, so a failed write is still reported as itself, and the commit below then
// returns false.
bool XmlFileWriter::commit() {
  // Besides failed writes, the stream refuses characters that XML cannot hold.
  if (writer_.hasError()) file_.abandon(QStringLiteral("A text holds a character that XML cannot hold"));
  return file_.commit();
}

}  // namespace platform
