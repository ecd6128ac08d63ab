#include "MBus_Network.h"

#include <QBuffer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "BoundedRead.h"
#include "MBus_File.h"
#include "OldText.h"
#include "PageFileRead.h"
#include "XmlFile.h"

namespace {
namespace N = MBus_File::Nodo;
namespace V = MBus_File::Variabile;

const QString Not_Root_First = QStringLiteral("The file does not begin with its root element.");

QString tooLargeNetworkText() {
  return QStringLiteral("The network is too large: as a file it would be more than %1 bytes.")
      .arg(MBus_File::Max_File_Bytes);
}

// --- reading ---

// Attribute values of one element; a missing attribute or a non-number takes the fallback.
class Values {
 public:
  explicit Values(const QXmlStreamAttributes& attributes) : attributes_(attributes) {}

  std::optional<int> integer(const QString& name) const {
    const QXmlStreamAttribute* a = find(name);
    return a ? platform::toInt(a->value()) : std::nullopt;
  }
  int integerOr(const QString& name, int fallback) const { return integer(name).value_or(fallback); }
  bool isSet(const QString& name) const {
    const QXmlStreamAttribute* a = find(name);
    return a && a->value() == MBus_File::Set;
  }
  // Into `text` when there; a missing attribute leaves it as it is.
  void text(const QString& name, QString& text) const {
    if (const QXmlStreamAttribute* a = find(name)) text = a->value().toString();
  }
  quint32 unsignedOr(const QString& name, quint32 fallback) const {
    const QXmlStreamAttribute* a = find(name);
    const std::optional<qint64> number = a ? platform::toInt64(a->value()) : std::nullopt;
    return number && *number >= 0 && *number <= 0xFFFFFFFFLL ? quint32(*number) : fallback;
  }

 private:
  // The first attribute of the name, as the document object took it.
  const QXmlStreamAttribute* find(const QString& name) const {
    for (const QXmlStreamAttribute& a : attributes_)
      if (a.qualifiedName() == name) return &a;
    return nullptr;
  }

  const QXmlStreamAttributes& attributes_;
};

// Reads one attribute after the other into the record's members, by the form of each.
template <class Record>
struct Reader {
  const Values& values;
  Record& record;
  const QString* name = nullptr;  // of the attribute under way
  int fallback = 0;
  bool found = true;  // false once a required number is missing

  void operator()(const MBus_File::Flag<Record>& f) {
    record.*f.member = values.integerOr(*name, fallback) == 1;
  }
  void operator()(const MBus_File::Exact_Flag<Record>& f) { record.*f.member = values.isSet(*name); }
  void operator()(const MBus_File::Number<Record>& f) {
    record.*f.member = values.integerOr(*name, fallback);
  }
  void operator()(const MBus_File::Required<Record>& f) {
    const std::optional<int> value = values.integer(*name);
    found = value.has_value();
    if (found) record.*f.member = *value;
  }
  template <class Field>
  void operator()(const MBus_File::Low_Bits<Record, Field>& f) {
    record.*f.member = Field(values.integerOr(*name, fallback));
  }
  void operator()(const MBus_File::Unsigned<Record>& f) {
    record.*f.member = values.unsignedOr(*name, quint32(fallback));
  }
  // The record is new: a missing text stays empty.
  void operator()(const MBus_File::Text<Record>& f) { values.text(*name, record.*f.member); }
  void operator()(const MBus_File::Key_Bytes<Record>& f) {
    auto& keys = record.*f.member;
    for (std::size_t k = 0; k < keys.size(); ++k) values.text(name[k], keys[k]);
  }
};

// Fills `record` by its list of attributes: null, or the name of the first required number that
// is missing, with the record then only half filled.
template <class Entry, std::size_t Count, class Record>
const QString* readRecord(const QXmlStreamAttributes& attributes, const Entry (&list)[Count],
                          Record& record) {
  const Values values(attributes);
  Reader<Record> read{values, record};
  for (const Entry& attribute : list) {
    read.name = attribute.name;
    read.fallback = attribute.fallback;
    std::visit(read, attribute.form);
    if (!read.found) return attribute.name;
  }
  return nullptr;
}

TNodo readNode(const QXmlStreamAttributes& attributes) {
  TNodo n;
  readRecord(attributes, N::Attributes, n);  // a node has no required attribute
  if (const std::optional<int> id = Values(attributes).integer(N::ID)) {
    n.Node_Pri = n.bySecondary() ? N::Default_ID : *id;
    n.Node_Sec = n.bySecondary() ? *id : N::Default_ID;
  }
  return n;
}

// A variable without its type of data, function field or dimension is a defect of the file.
std::optional<TVariabile> readVariable(const QXmlStreamAttributes& attributes, QString* missing) {
  TVariabile v;
  if (const QString* absent = readRecord(attributes, V::Attributes, v)) {
    *missing = *absent;
    return std::nullopt;
  }
  return v;
}

qint64 writtenSize(const TNodi& nodes);

// The fewest bytes a network takes as the page writes it: every node and variable is written
// with all its attributes, however little the file gave of them.
struct Least_Written {
  qint64 file, node, variable;

  static const Least_Written& sizes() {
    static const Least_Written least = [] {
      TNodo withOne, withTwo;
      withOne.Var_List.resize(1);
      withTwo.Var_List.resize(2);
      return Least_Written{writtenSize({}), writtenSize({TNodo(), TNodo()}) - writtenSize({TNodo()}),
                           writtenSize({withTwo}) - writtenSize({withOne})};
    }();
    return least;
  }
};

// The network of a document read as a stream: the nodes go straight into the list, so the
// memory follows the network, not the file's tree. A network that could not be saved again
// within the file's bound is refused as soon as it is seen to be one: tiny elements grow to
// whole nodes in memory.
platform::Result<TNodi> readNetwork(QXmlStreamReader& xml) {
  const Least_Written& least = Least_Written::sizes();
  qint64 leastBytes = least.file;
  TNodi nodes;
  QString defect;  // the first one; the parser's errors still come first
  bool rootSeen = false;
  int depth = 0;
  const auto note = [&](const QString& text) {
    if (defect.isEmpty()) defect = text;
  };
  const auto count = [&](qint64 bytes) {
    leastBytes += bytes;
    return leastBytes <= MBus_File::Max_File_Bytes;
  };
  while (!xml.atEnd()) {
    switch (xml.readNext()) {
      case QXmlStreamReader::StartDocument:
        // A declaration or a comment first would be taken for an empty network, and the next
        // save would replace the nodes that follow it.
        if (!xml.documentVersion().isEmpty()) note(Not_Root_First);
        break;
      case QXmlStreamReader::StartElement:
        if (++depth > platform::kMaxXmlDepth) {
          xml.raiseError(QStringLiteral("Elements nested too deeply"));
          break;
        }
        if (depth == 1) rootSeen = true;
        if (!defect.isEmpty() || depth == 1 || depth > 3) break;
        if (depth == 2) {
          if (!count(least.node)) return platform::Error(tooLargeNetworkText());
          nodes.push_back(readNode(xml.attributes()));
        } else {
          if (!count(least.variable)) return platform::Error(tooLargeNetworkText());
          TNodo& node = nodes.back();
          QString missing;
          if (std::optional<TVariabile> variable = readVariable(xml.attributes(), &missing))
            node.Var_List.push_back(std::move(*variable));
          else
            note(QStringLiteral("Variable %1 of node %2 has no number in \"%3\".")
                     .arg(node.Var_List.size() + 1)
                     .arg(nodes.size())
                     .arg(missing));
        }
        break;
      case QXmlStreamReader::EndElement:
        --depth;
        break;
      case QXmlStreamReader::Comment:
      case QXmlStreamReader::ProcessingInstruction:
      case QXmlStreamReader::DTD:
        if (!rootSeen) note(Not_Root_First);
        break;
      default:
        break;
    }
  }
  if (xml.hasError()) return platform::Error(platform::xmlErrorText(xml));
  if (!defect.isEmpty()) return platform::Error(defect);
  return nodes;
}

// --- writing ---

// Writes one attribute after the other from the record's members, by the form of each.
template <class Record>
struct Writer {
  QXmlStreamWriter& xml;
  const Record& record;
  const QString* name = nullptr;  // of the attribute under way

  void operator()(const MBus_File::Flag<Record>& f) {
    xml.writeAttribute(*name, MBus_File::flag(record.*f.member));
  }
  void operator()(const MBus_File::Exact_Flag<Record>& f) {
    xml.writeAttribute(*name, MBus_File::flag(record.*f.member));
  }
  void operator()(const MBus_File::Text<Record>& f) { xml.writeAttribute(*name, record.*f.member); }
  void operator()(const MBus_File::Key_Bytes<Record>& f) {
    const auto& keys = record.*f.member;
    for (std::size_t k = 0; k < keys.size(); ++k) xml.writeAttribute(name[k], keys[k]);
  }
  // The numbers.
  template <class Form>
  void operator()(const Form& number) {
    xml.writeAttribute(*name, QString::number(record.*number.member));
  }
};

template <class Entry, std::size_t Count, class Record>
void writeRecord(QXmlStreamWriter& xml, const Entry (&list)[Count], const Record& record) {
  Writer<Record> write{xml, record};
  for (const Entry& attribute : list) {
    write.name = attribute.name;
    std::visit(write, attribute.form);
  }
}

void writeDocument(QXmlStreamWriter& xml, const TNodi& nodes) {
  xml.writeStartElement(QString::fromLatin1(MBus_File::File.root));  // first, so nothing stands before it
  xml.setAutoFormatting(true);
  xml.setAutoFormattingIndent(2);
  for (const TNodo& node : nodes) {
    if (xml.hasError()) return;  // past the bound: the rest would go nowhere
    xml.writeStartElement(MBus_File::Node);
    writeRecord(xml, N::Attributes, node);
    for (const TVariabile& variable : node.Var_List) {
      xml.writeEmptyElement(MBus_File::Variable);
      writeRecord(xml, V::Attributes, variable);
    }
    xml.writeEndElement();
  }
  xml.writeEndElement();
  xml.writeComment(QString::fromLatin1(MBus_File::File.comment));
}

qint64 writtenSize(const TNodi& nodes) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QXmlStreamWriter xml(&buffer);
  writeDocument(xml, nodes);
  return buffer.size();
}
}  // namespace

platform::Result<TNodi> Parse_MBus_Network(const QByteArray& bytes) {
  // Through a device the reader decodes the text piece by piece; given the bytes, it would
  // hold all of them once more as UTF-16.
  QBuffer device;
  device.setData(bytes);
  device.open(QIODevice::ReadOnly);
  QXmlStreamReader xml(&device);
  return readNetwork(xml);
}

platform::Result<TNodi> Read_MBus_Network(const QString& path) {
  const platform::BoundedRead read = platform::readBounded(path, MBus_File::Max_File_Bytes);
  if (!read.exists) return TNodi();
  if (!read.bytes) return platform::cannotRead(path, read.error);
  platform::Result<TNodi> nodes = Parse_MBus_Network(*read.bytes);
  if (nodes) return nodes;
  // Not a file of this program: the message every reader of a page file gives.
  if (*nodes.error() == Not_Root_First) return platform::Error(notAFileOfThisProgramText(path));
  return platform::cannotRead(path, *nodes.error());
}

platform::Error Write_MBus_Network(const QString& path, const TNodi& nodes) {
  using Access = platform::XmlFileWriter::Access;
  platform::XmlFileWriter file(path, MBus_File::File.ownerOnly ? Access::OwnerOnly : Access::Default,
                               MBus_File::Max_File_Bytes);
  writeDocument(file.xml(), nodes);
  if (!file.commit()) return file.failure();
  return {};
}
