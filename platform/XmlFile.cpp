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
  for (const XmlNode& node : children)
    if (node.kind == Kind::Text) result += node.value;
  return result;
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

std::optional<XmlDocument> parseXml(const QByteArray& bytes, QString* error) {
  QXmlStreamReader reader(bytes);
  XmlDocument document;
  std::vector<XmlNode*> open;  // the element path from the top level down

  auto append = [&](XmlNode&& node) -> XmlNode* {
    std::vector<XmlNode>& siblings = open.empty() ? document.nodes : open.back()->children;
    siblings.push_back(std::move(node));
    return &siblings.back();
  };

  while (!reader.atEnd()) {
    switch (reader.readNext()) {
      case QXmlStreamReader::StartDocument:
        if (!reader.documentVersion().isEmpty())
          append(leaf(XmlNode::Kind::Declaration, QStringLiteral("xml"), {}));
        break;
      case QXmlStreamReader::StartElement: {
        if (open.size() >= std::size_t(kMaxXmlDepth)) {
          reader.raiseError(QStringLiteral("Elements nested too deeply"));
          break;
        }
        XmlNode node;
        node.name = reader.name().toString();
        const QXmlStreamAttributes attributes = reader.attributes();
        node.attributes.reserve(attributes.size());
        for (const QXmlStreamAttribute& a : attributes)
          node.attributes.emplace_back(a.qualifiedName().toString(), a.value().toString());
        open.push_back(append(std::move(node)));
        break;
      }
      case QXmlStreamReader::EndElement:
        open.pop_back();
        break;
      case QXmlStreamReader::Characters:
        if (!reader.isWhitespace() && !open.empty())
          append(leaf(XmlNode::Kind::Text, {}, reader.text().toString()));
        break;
      case QXmlStreamReader::Comment:
        append(leaf(XmlNode::Kind::Comment, {}, reader.text().toString()));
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
    if (error)
      *error = QStringLiteral("%1 (line %2, column %3)")
                   .arg(reader.errorString())
                   .arg(reader.lineNumber())
                   .arg(reader.columnNumber());
    return std::nullopt;
  }
  return document;
}

XmlReadResult readXmlFile(const QString& path) {
  XmlReadResult result;
  QFile file(path);
  result.fileExists = file.exists();
  if (!result.fileExists) return result;
  if (!file.open(QIODevice::ReadOnly)) {
    result.error = file.errorString();
    return result;
  }
  if (file.size() > kMaxXmlFileBytes) {
    result.error = QStringLiteral("File too large");
    return result;
  }
  result.document = parseXml(file.readAll(), &result.error);
  return result;
}

XmlFileWriter::XmlFileWriter(const QString& path, Access access) : file_(path) {
  if (!file_.open(QIODevice::WriteOnly)) {
    error_ = file_.errorString();
    return;
  }
  // The rights go on the temporary file, which the commit renames into place.
  if (access == Access::OwnerOnly) file_.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  writer_.setDevice(&file_);
}

XmlFileWriter::~XmlFileWriter() {
  if (file_.isOpen()) file_.cancelWriting();
}

bool XmlFileWriter::commit() {
  if (!error_.isEmpty()) return false;
  if (writer_.hasError() || !file_.commit()) {
    error_ = file_.errorString();
    if (error_.isEmpty()) error_ = QStringLiteral("Write error");
    return false;
  }
  return true;
}

}  // namespace platform
