#pragma once
// Page files and the other XML files of the system.
//
// Reading gives a small tree in document order. Like the document object the files were
// designed for, a document's first node is taken as its root without looking at its name, so an
// XML declaration or a comment before the root element is itself the first node.
// Whitespace-only text is dropped, as that object did.
//
// Writing makes the file whole or not at all, with no XML declaration and attributes in the
// order they were written.

#include <QLatin1StringView>
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "BoundedRead.h"
#include "Error.h"
#include "WholeFile.h"

namespace platform {

struct XmlNode {
  enum class Kind { Element, Text, Comment, ProcessingInstruction, Declaration, DocumentType };

  Kind kind = Kind::Element;
  QString name;                                         // element name or processing-instruction target
  QString value;                                        // text, comment or processing-instruction data
  std::vector<std::pair<QString, QString>> attributes;  // in file order
  std::vector<XmlNode> children;

  bool isElement() const { return kind == Kind::Element; }
  // First child element with this name (case-sensitive), or null.
  const XmlNode* child(QStringView elementName) const;
  // Child elements only, in order.
  std::vector<const XmlNode*> elements() const;
  // The attribute's value, or nothing when the element has no such attribute.
  std::optional<QString> attribute(QStringView attributeName) const;
  QString attributeOr(QStringView attributeName, const QString& fallback) const;
  // Concatenated text of the element's direct text children.
  QString text() const;
};

struct XmlDocument {
  std::vector<XmlNode> nodes;  // top-level nodes in document order

  // The document's first node, which the system takes as its root; null for an empty document.
  const XmlNode* root() const { return nodes.empty() ? nullptr : &nodes.front(); }
};

// Deeper nesting is refused: no file of the system comes near it, and the tree must stay
// shallow enough to be freed without exhausting the stack.
inline constexpr int kMaxXmlDepth = 256;

// Why a page file gives nothing to read. The platform tells the kinds apart; the program's words
// for them are made above it, where its texts are.
struct [[nodiscard]] XmlFailure {
  enum class Kind {
    None,
    CannotRead,     // not a regular file, too large, no rights, not well-formed XML, empty
    NoRootElement,  // XML, but its first node is no element: not a file the program writes
  };
  Kind kind = Kind::None;
  QString reason;  // why it cannot be read

  explicit operator bool() const { return kind != Kind::None; }
  friend bool operator==(const XmlFailure&, const XmlFailure&) = default;
};

struct XmlReadResult {
  std::optional<XmlDocument> document;  // empty when the file is missing, unreadable or not well-formed
  QString error;                        // why, for a message; empty when the file does not exist
  bool fileExists = false;

  // The document's first node when it is an element; null otherwise.
  const XmlNode* rootElement() const;
  // What keeps the file from being read as a page file; none for a missing file.
  XmlFailure failure() const;
};

// Reads a regular file of at most `maxBytes` (see BoundedRead.h); anything else is an error.
XmlReadResult readXmlFile(const QString& path, qint64 maxBytes = kMaxPageFileBytes);
std::optional<XmlDocument> parseXml(const QByteArray& bytes, QString* error = nullptr);
// The reader's error and where in the text it stands, for a message.
QString xmlErrorText(const QXmlStreamReader& reader);

// Whether the token the reader has just read is a node of the document, as the document object
// the files were designed for counts them: a declaration, a comment, a processing instruction,
// a document type or an element. At the top level, the first of them is the document's root.
bool isDocumentNode(const QXmlStreamReader& reader);

// Hands each row of the named groups of a page file to onRow(index of the group in `groups`,
// the row's attributes), in file order. The file is read as a stream, since a rule file holds
// up to a thousand rows and building its tree costs more than most uses of the rows, but by the
// rules of readXmlFile: the document's first node is the root, and a group is the root's first
// child element of its name. A group's rows are its child elements named `rowElement`, or all
// its child elements when `rowElement` is empty. A missing file has no rows and is no failure;
// one whose first node is no element hands over no row either, and says so.
using RowVisitor = std::function<void(int group, const QXmlStreamAttributes& row)>;
inline constexpr QLatin1StringView kEveryChildElement{};
XmlFailure forEachRow(const QString& path, std::span<const QLatin1StringView> groups,
                      QLatin1StringView rowElement, const RowVisitor& onRow,
                      qint64 maxBytes = kMaxPageFileBytes);

// Writes an XML file whole or not at all. Use the stream between the constructor and
// commit(); nothing reaches `path` until commit() succeeds, and the old file stays as it was when
// anything fails. A file that would pass `maxBytes`, the bound its reader keeps to, is refused.
class XmlFileWriter {
 public:
  using Access = WholeFileWriter::Access;
  // OwnerOnly: the file is readable and writable by its owner alone, from its first byte on
  // (where the platform has such rights).
  explicit XmlFileWriter(const QString& path, Access access = Access::Default,
                         qint64 maxBytes = kMaxPageFileBytes);
  XmlFileWriter(const XmlFileWriter&) = delete;
  XmlFileWriter& operator=(const XmlFileWriter&) = delete;

  QXmlStreamWriter& xml() { return writer_; }

  // Starts the root element at the file's first byte; the elements under it then go on lines of
  // their own, indented by two (the writer's own line breaks would put one before the root).
  void startIndentedRoot(const QString& name);

  // Element with only text, as the settings and general parameters files hold them. A carriage
  // return goes as a character reference: written raw, a reader would take it for a line feed.
  void textElement(const QString& name, const QString& text);

  // True when the file is now on disk; on false, errorString() says why.
  [[nodiscard]] bool commit();
  QString errorString() const { return file_.errorString(); }
  // The file error to show after a commit that failed.
  Error failure() const { return file_.failure(); }

 private:
  WholeFileWriter file_;
  QXmlStreamWriter writer_{&file_};
};

}  // namespace platform
