/*
 * Holds the conversions between a variable's fields and their texts, and turns the server list
 * into its XML file and back. Reading runs down from readDocument through readServer to
 * readVariable, and the first defect found at any level ends the whole read with an error instead
 * of a partial list. Writing walks the same tree in the same order, with the element and attribute
 * names both sides take from OPC_UA_Client_File. The variable's node and type are stored in the
 * file as names and texts, so the setters here must accept what the getters produce.
 */
#include "UOPC_UA_Client_Model.h"

#include <QXmlStreamWriter>
#include <algorithm>
#include <optional>
#include <utility>

#include "OPC_UA_Client_File.h"
#include "OPC_UA_Search.h"
#include "OldText.h"
#include "PageFileRead.h"
#include "UComon.h"
#include "XmlFile.h"

using platform::XmlNode;

namespace {

// Variables hold their three write triggers as "Y" or "N" while the file holds "1" or "0"; flagYN
// converts on the way out and AttributeReader::yn on the way in.
const QString Y = QStringLiteral("Y");
const QString N = QStringLiteral("N");
const QString One = QStringLiteral("1");
const QString Zero = QStringLiteral("0");

// The position in this table is the dataType code, so the order must not change: "Boolean" is 0,
// "Float" is 9 and "ByteString" is 14. A type added here also needs the upper bound in VarType
// raised.
constexpr const char* Var_Types[] = {"Boolean", "Int8",   "UInt8",    "Int16",  "UInt16",
                                     "Int32",   "UInt32", "Int64",    "UInt64", "Float",
                                     "Double",  "String", "DateTime", "Guid",   "ByteString"};

// A hexadecimal part of a GUID text: at most eight digits; anything else gives 0.
uint32_t hexPart(const QString& part) {
  // Eight hexadecimal digits fill the 32 bits of the result exactly; a ninth would push the first
  // one out.
  if (part.isEmpty() || part.size() > 8) return 0;
  uint32_t value = 0;
  for (QChar c : part) {
    // The position of the digit in the string is its value, and lowering the case first makes "A"
    // and "a" both 10.
    const int digit = QStringView(u"0123456789abcdef").indexOf(c.toLower());
    if (digit < 0) return 0;
    // Each digit moves the earlier ones up by four bits: "1F" gives 1, then 1 * 16 + 15 = 31.
    value = value << 4 | uint32_t(digit);
  }
  return value;
}

// Cuts a GUID text from the left, as the parts of its canonical form.
class GuidCutter {
 public:
  explicit GuidCutter(QString text) : rest_(std::move(text)) {}
  // Up to the next "-", which is dropped; all that remains when there is none.
  QString group() {
    const qsizetype dash = rest_.indexOf(u'-');
    if (dash < 0) return all();
    QString part = rest_.left(dash);
    rest_ = rest_.mid(dash + 1);
    return part;
  }
  // Two characters; all that remains when fewer than three do.
  QString byte() {
    // With exactly two characters left both branches would return the same pair, so the last byte
    // of a GUID empties the rest here.
    if (rest_.size() < 3) return all();
    QString part = rest_.left(2);
    rest_ = rest_.mid(2);
    return part;
  }
  // Skips one character, whatever it is; on an empty rest it does nothing.
  void drop() { rest_ = rest_.mid(1); }

 private:
  // Leaves the rest empty, so every later cut returns an empty part, which hexPart reads as 0. A
  // GUID text that ends early therefore gets zeros in its remaining fields.
  QString all() { return std::exchange(rest_, QString()); }
  QString rest_;
};

}  // namespace

// --- the variable ---

QString TOPC_UA_Variable::NodeType() const {
  return OPC_UA_Node_Type_To_Text(identifierType);
}

void TOPC_UA_Variable::setNodeType(const QString& text) {
  identifierType = uint16_t(OPC_UA_Text_To_Node_Type(text));
}

// String and byte string identifiers are kept as text and returned as they are. The other kinds
// are formatted from a record filled with the numeric and GUID fields, which is why those are
// copied first.
QString TOPC_UA_Variable::NodeID() const {
  opcua_structure node{};
  node.identifierType = identifierType;
  node.numeric = numeric;
  node.guide1 = guide1;
  node.guide2 = guide2;
  node.guide3 = guide3;
  std::copy(guide4.begin(), guide4.end(), node.guide4);
  switch (identifierType) {
    case 3:
      return stringname;
    case 5:
      return byteString;
    default:
      return OPC_UA_Node_Id_To_Text(node);
  }
}

// Only the fields of the current identifierType are written; those of the other kinds keep their
// old values. A type other than the four handled here leaves the variable unchanged.
void TOPC_UA_Variable::setNodeID(const QString& text) {
  switch (identifierType) {
    case 0: {
      // The text is read as 64 bits so that the full unsigned 32-bit range can be checked:
      // "4294967295" is kept, while "4294967296", "-1" and a text that is no number give 0.
      const qint64 value = platform::toInt64(text).value_or(0);
      numeric = value >= 0 && value <= 0xFFFFFFFFll ? uint32_t(value) : 0;
      return;
    }
    case 3:
      stringname = text;
      return;
    case 5:
      byteString = text;
      return;
    case 4: {
      // The canonical form has groups of 8, 4, 4, 4 and 12 digits. For
      // "00000001-0002-0003-0405-060708090A0B" the three groups give 1, 2 and 3, the next two
      // bytes 4 and 5, and the last six 6 to 11.
      GuidCutter cut(platform::trim(text));
      guide1 = hexPart(cut.group());
      guide2 = uint16_t(hexPart(cut.group()));
      guide3 = uint16_t(hexPart(cut.group()));
      guide4[0] = uint8_t(hexPart(cut.byte()));
      guide4[1] = uint8_t(hexPart(cut.byte()));
      // The fourth dash stands between the second and third byte of guide4. Without this step the
      // next pair would be "-" with a digit, and all following bytes would be cut one character
      // off.
      cut.drop();
      for (int i = 2; i < 8; ++i) guide4[i] = uint8_t(hexPart(cut.byte()));
      return;
    }
    default:
      return;
  }
}

QString TOPC_UA_Variable::VarType() const {
  // The range check keeps the index inside the table; code 15 or -1 gives "Boolean" just as 0
  // does.
  return QLatin1StringView(dataType >= 1 && dataType <= 14 ? Var_Types[dataType] : Var_Types[0]);
}

void TOPC_UA_Variable::setVarType(const QString& text) {
  // Reset first, so that an unknown name does not leave the previous type in place.
  dataType = 0;
  for (int code = 0; code < int(std::size(Var_Types)); ++code)
    if (platform::sameTextAscii(text, QLatin1StringView(Var_Types[code]))) dataType = code;
}

// The page's own settings, such as Time, Position, OnChange and Mnemonic, have no source in a
// browse result and stay at their defaults. The data type is copied unchecked: a code outside 0 to
// 14 would later be named "Boolean", so the caller has to keep such results out.
TOPC_UA_Variable Variable_From_Browse(const OPC_UA_Browse_Result& result) {
  const opcua_structure& r = result.record;
  TOPC_UA_Variable v;
  v.Enable = true;
  v.DispalyName = result.displayName;
  v.nameSpaceIndex = r.nameSpaceIndex;
  v.identifierType = r.identifierType;
  v.numeric = r.numeric;
  v.guide1 = r.guide1;
  v.guide2 = r.guide2;
  v.guide3 = r.guide3;
  std::copy(std::begin(r.guide4), std::end(r.guide4), v.guide4.begin());
  v.dataType = r.dataType;
  v.stringname = result.stringName;
  v.byteString = result.byteString;
  return v;
}

// --- the page file ---

// The reader and the writer name the file's parts through its description.
using namespace OPC_UA_Client_File;

namespace {

QString flag(bool on) {
  return on ? One : Zero;
}
// An empty text, as a new variable has for its triggers, counts as off.
QString flagYN(const QString& yn) {
  return flag(yn == Y);
}

// QXmlStreamWriter takes attributes only directly after the start of an element, so this must run
// before the Variables element is opened.
void writeServer(QXmlStreamWriter& xml, const TOPC_UA_Server& s) {
  xml.writeAttribute(Enable, flag(s.Enable));
  xml.writeAttribute(ServerAddress, s.ServerAddress);
  xml.writeAttribute(Authorization, s.Authorization);
  xml.writeAttribute(UserName, s.UserName);
  xml.writeAttribute(Password, s.Password);
  xml.writeAttribute(Certificate, s.Certificate);
  xml.writeAttribute(PrivateKey, s.PrivateKey);
  xml.writeAttribute(SecurityType, s.SecurityType);
  xml.writeAttribute(SecurityPolicy, s.SecurityPolicy);
  xml.writeAttribute(Mnemonic, s.Mnemonic);
}

// With `write` set, the array kind, start and length are written as fixed values and the
// variable's own are ignored, since these three belong to read variables. The remaining attributes
// are the same for both groups.
void writeVariable(QXmlStreamWriter& xml, const TOPC_UA_Variable& v, bool write) {
  // An empty element has no matching end call; the attributes that follow still go into it.
  xml.writeEmptyElement(Variable);
  xml.writeAttribute(Enable, flag(v.Enable));
  xml.writeAttribute(DisplayName, v.DispalyName);
  xml.writeAttribute(NodeType, v.NodeType());
  xml.writeAttribute(NodeID, v.NodeID());
  xml.writeAttribute(VarType, v.VarType());
  xml.writeAttribute(NameSpaceIndex, QString::number(v.nameSpaceIndex));
  xml.writeAttribute(VarArray, write ? Write_VarArray : v.VarArray);
  xml.writeAttribute(Start, write ? Zero : v.Start);
  xml.writeAttribute(Length, write ? Zero : v.Len);
  xml.writeAttribute(OnChange, flagYN(v.OnChange));
  xml.writeAttribute(OnCMD, flagYN(v.OnCMD));
  xml.writeAttribute(OnTimer, flagYN(v.OnTimer));
  xml.writeAttribute(Time, v.Time);
  xml.writeAttribute(Position, v.Position);
  xml.writeAttribute(StartBit, v.StartBit);
  xml.writeAttribute(Swap, flag(v.Swap));
  xml.writeAttribute(Swap_Word, flag(v.Swap_Word));
  xml.writeAttribute(Swap_All, flag(v.Swap_All));
  xml.writeAttribute(Mnemonic, v.Mnemonic);
}

// Reads the attributes of one element; the first required one that is missing is named in the
// error.
class AttributeReader {
 public:
  // Both arguments are held by reference and must outlive the reader. The caller tests `missing`
  // once after all attributes are read, instead of after each one.
  AttributeReader(const XmlNode& element, QString& missing) : element_(element), missing_(missing) {}
  QString required(const QString& name) {
    const std::optional<QString> value = element_.attribute(name);
    // Only the first missing name is kept. An attribute that is present but empty is not missing.
    if (!value && missing_.isEmpty()) missing_ = name;
    return value.value_or(QString());
  }
  QString orDefault(const QString& name, const QString& fallback) const {
    return element_.attributeOr(name, fallback);
  }
  // An absent attribute and every value other than exactly "1" count as off, so flags are never
  // reported as missing.
  bool isOne(const QString& name) const { return element_.attribute(name) == One; }
  QString yn(const QString& name) const { return isOne(name) ? Y : N; }

 private:
  const XmlNode& element_;
  QString& missing_;
};

platform::Error missingAttribute(const XmlNode& element, const QString& name) {
  return platform::Error(
      QStringLiteral("An element \"%1\" has no attribute \"%2\".").arg(element.name, name));
}

platform::Error missingElement(const QString& name) {
  return platform::Error(QStringLiteral("The element \"%1\" is missing.").arg(name));
}

platform::Result<TOPC_UA_Variable> readVariable(const XmlNode& element) {
  QString missing;
  AttributeReader a(element, missing);
  TOPC_UA_Variable v;
  v.Enable = a.isOne(Enable);
  v.DispalyName = a.required(DisplayName);
  // The type has to be set before the identifier, because setNodeID uses it to choose the field it
  // fills.
  v.setNodeType(a.required(NodeType));
  v.setNodeID(a.required(NodeID));
  v.setVarType(a.required(VarType));
  const QString index = a.required(NameSpaceIndex);
  v.VarArray = a.orDefault(VarArray, Default_VarArray);
  v.Start = a.orDefault(Start, Default_Number);
  v.Len = a.orDefault(Length, Default_Number);
  v.OnChange = a.yn(OnChange);
  v.OnCMD = a.yn(OnCMD);
  v.OnTimer = a.yn(OnTimer);
  v.Time = a.required(Time);
  v.Position = a.required(Position);
  v.StartBit = a.orDefault(StartBit, Default_Number);
  v.Swap = a.isOne(Swap);
  v.Swap_Word = a.isOne(Swap_Word);
  v.Swap_All = a.isOne(Swap_All);
  v.Mnemonic = a.required(Mnemonic);
  // Tested before the index is converted, so that a missing NameSpaceIndex is reported as missing
  // and not as an empty text that is no number.
  if (!missing.isEmpty()) return missingAttribute(element, missing);
  const std::optional<int> number = platform::toInt(index);
  if (!number) return platform::Error(QStringLiteral("The NameSpaceIndex \"%1\" is no number.").arg(index));
  v.nameSpaceIndex = uint16_t(*number);
  return v;
}

platform::Result<TOPC_UA_Server> readServer(const XmlNode& element) {
  QString missing;
  AttributeReader a(element, missing);
  TOPC_UA_Server s;
  s.Enable = a.isOne(Enable);
  s.ServerAddress = a.required(ServerAddress);
  s.Authorization = a.required(Authorization);
  s.UserName = a.required(UserName);
  s.Password = a.required(Password);
  s.Certificate = a.required(Certificate);
  s.PrivateKey = a.required(PrivateKey);
  s.SecurityType = a.required(SecurityType);
  s.SecurityPolicy = a.required(SecurityPolicy);
  s.Mnemonic = a.required(Mnemonic);
  if (!missing.isEmpty()) return missingAttribute(element, missing);

  const XmlNode* variables = element.child(Variables);
  if (!variables) return missingElement(Variables);
  // Both groups go through the same code, each with the list it fills. A group without variables
  // must still be there as an empty element, which is how the writer leaves it.
  for (const auto& [group, list] : {std::pair{&Read_Var, &s.Var_List_R}, {&Write_Var, &s.Var_List_W}}) {
    const XmlNode* vars = variables->child(*group);
    if (!vars) return missingElement(*group);
    // The children are taken in file order and their element names are not compared, so each one
    // must carry the attributes of a variable.
    for (const XmlNode* child : vars->elements()) {
      platform::Result<TOPC_UA_Variable> v = readVariable(*child);
      if (!v) return v.error();
      list->push_back(std::move(*v));
    }
  }
  return s;
}

platform::Result<TOPC_UA_Server_List> readDocument(const platform::XmlDocument& document) {
  const QString rootName = QString::fromLatin1(File.root);
  const XmlNode* root = nullptr;
  // The first element with the root's name is used; other nodes at the top level are passed over.
  for (const XmlNode& node : document.nodes)
    if (node.isElement() && node.name == rootName) {
      root = &node;
      break;
    }
  if (!root) return missingElement(rootName);
  const XmlNode* list = root->child(Server_List);
  if (!list) return missingElement(Server_List);
  TOPC_UA_Server_List servers;
  for (const XmlNode* child : list->elements()) {
    platform::Result<TOPC_UA_Server> server = readServer(*child);
    if (!server) return server.error();
    servers.push_back(std::move(*server));
  }
  return servers;
}

}  // namespace

platform::Result<TOPC_UA_Server_List> Parse_OPC_UA_Client(const QByteArray& bytes) {
  QString error;
  const std::optional<platform::XmlDocument> document = platform::parseXml(bytes, &error);
  if (!document) return platform::Error(error);
  return readDocument(*document);
}

platform::Result<TOPC_UA_Server_List> Read_OPC_UA_Client(const QString& path) {
  const platform::Result<PageDocument> read = readPageFile(path);
  if (!read) return read.error();
  // No document is not an error here: the page then starts with an empty list.
  if (!read->document()) return TOPC_UA_Server_List();
  platform::Result<TOPC_UA_Server_List> servers = readDocument(*read->document());
  // The defect found in the document is joined with the path here, which readDocument does not
  // know.
  if (!servers) return platform::cannotRead(path, *servers.error());
  return servers;
}

platform::Error Write_OPC_UA_Client(const QString& path, const TOPC_UA_Server_List& servers) {
  using Access = platform::XmlFileWriter::Access;
  platform::XmlFileWriter file(path, File.ownerOnly ? Access::OwnerOnly : Access::Default);
  QXmlStreamWriter& xml = file.xml();
  file.startIndentedRoot(QString::fromLatin1(File.root));
  xml.writeStartElement(Server_List);
  for (const TOPC_UA_Server& server : servers) {
    xml.writeStartElement(Server);
    // The server's attributes come first, then its child elements; the two groups are written even
    // when their lists are empty, because readServer requires both.
    writeServer(xml, server);
    xml.writeStartElement(Variables);
    xml.writeStartElement(Read_Var);
    for (const TOPC_UA_Variable& v : server.Var_List_R) writeVariable(xml, v, false);
    xml.writeEndElement();
    xml.writeStartElement(Write_Var);
    for (const TOPC_UA_Variable& v : server.Var_List_W) writeVariable(xml, v, true);
    // These three calls close Write_Var, Variables and the server, in that order.
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
  }
  // Closes the server list, and the next call the root opened by startIndentedRoot.
  xml.writeEndElement();
  xml.writeEndElement();
  // Nothing counts as saved before the commit succeeds; an empty error tells the caller that it
  // did.
  if (!file.commit()) return file.failure();
  return {};
}
