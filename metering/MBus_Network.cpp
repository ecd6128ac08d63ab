#include "MBus_Network.h"

#include <QBuffer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "BoundedRead.h"
#include "MBus_File_Names.h"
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

// The names of the key bytes, made once: a node has sixteen of them.
const std::array<QString, 16>& keyNames() {
  static const std::array<QString, 16> names = [] {
    std::array<QString, 16> made;
    for (int k = 1; k <= int(made.size()); ++k) made[k - 1] = N::wMBus_Key(k);
    return made;
  }();
  return names;
}

// Attribute values of one element; a missing attribute or a non-number takes the fallback.
class Attributes {
 public:
  explicit Attributes(const QXmlStreamAttributes& attributes) : attributes_(attributes) {}

  std::optional<int> integer(const QString& name) const {
    const QXmlStreamAttribute* a = find(name);
    return a ? platform::toInt(a->value()) : std::nullopt;
  }
  int integerOr(const QString& name, int fallback) const { return integer(name).value_or(fallback); }
  // Bytes and 16-bit fields keep the low bits of the number, as the old fields did.
  quint8 byteOr(const QString& name, int fallback) const { return quint8(integerOr(name, fallback)); }
  // A node's flags are numbers: set by 1.
  bool flagOr(const QString& name, int fallback) const { return integerOr(name, fallback) == 1; }
  // A variable's flags are texts: set by "1" only.
  bool isSet(const QString& name) const {
    const QXmlStreamAttribute* a = find(name);
    return a && a->value() == MBus_File::Set;
  }
  QString text(const QString& name) const {
    const QXmlStreamAttribute* a = find(name);
    return a ? a->value().toString() : QString();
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

TNodo readNode(const QXmlStreamAttributes& attributes) {
  const Attributes a(attributes);
  TNodo n;
  n.Enable = a.flagOr(N::Node_Enable, N::Default_Enable);
  n.Description = a.text(N::Descrizione);
  n.Send_SNK = a.flagOr(N::Send_SND_NKE, 0);
  n.Reset_App = a.flagOr(N::Reset_App, 0);
  n.Enable_NS = a.flagOr(N::Enable_Node_State, 0);
  n.Node_State = a.integerOr(N::Node_State, 0);
  n.Enable_IN = a.flagOr(N::Enable_Ident_Num, 0);
  n.Ident_Num = a.integerOr(N::Ident_Num, 0);
  n.BCDtoINT_IN = a.flagOr(N::BCDtoINT_IN, 0);
  n.Swap_Ident = a.integerOr(N::Swap_IN, 0);
  n.Node_ID_Type = a.byteOr(N::Node_ID_Type, 0);
  if (const std::optional<int> id = a.integer(N::ID)) {
    n.Node_Pri = n.bySecondary() ? N::Default_ID : *id;
    n.Node_Sec = n.bySecondary() ? *id : N::Default_ID;
  } else {
    n.Node_Pri = a.integerOr(N::ID_Primary, N::Default_ID);
    n.Node_Sec = a.integerOr(N::ID_Secondary, N::Default_ID);
  }
  n.Var_List_Type = a.byteOr(N::Var_List_Type, 0);
  n.Cut_After = a.byteOr(N::Cut_After, 0);
  n.Enable_MS = a.flagOr(N::Enable_Manufacturer_Specific_Data, 0);
  n.Manufacturer_Spec = a.integerOr(N::Manufacturer_Specific_Data, 0);
  n.MSD_Length = a.byteOr(N::MSD_Length, 0);
  n.MSD_Offset = a.byteOr(N::MSD_Offset, 0);
  n.Enable_AN = a.flagOr(N::Enable_Access_Number, 0);
  n.Access_Number = a.integerOr(N::Access_Number, 0);
  n.MBus_Type = a.byteOr(N::MBus_Type, N::Default_MBus_Type);
  n.wMBus_ManID = a.text(N::wMBus_ManID);
  n.wMBus_Add = a.text(N::wMBus_Add);
  n.wMBus_Ver = a.text(N::wMBus_Ver);
  n.wMBus_DevType = a.text(N::wMBus_DevType);
  n.wMBus_En_Key = a.flagOr(N::wMBus_En_Key, 0);
  for (std::size_t k = 0; k < n.wMBus_Key.size(); ++k) n.wMBus_Key[k] = a.text(keyNames()[k]);
  n.Enable_RSSI = a.flagOr(N::wMBus_Enable_RSSI, 0);
  n.RSSI = a.integerOr(N::wMBus_RSSI, 0);
  return n;
}

// Type, Fun_Field and Dim have no default: a variable without them is a defect of the file.
std::optional<TVariabile> readVariable(const QXmlStreamAttributes& attributes, QString* missing) {
  const Attributes a(attributes);
  TVariabile v;
  for (const auto& [name, field] :
       {std::pair{&V::Type, &v.Type_Of_Data}, std::pair{&V::Fun_Field, &v.Function_Field},
        std::pair{&V::Dim, &v.Dimension}}) {
    const std::optional<int> value = a.integer(*name);
    if (!value) {
      *missing = *name;
      return std::nullopt;
    }
    *field = *value;
  }
  v.Enable = a.isSet(V::Enable);
  v.Description = a.text(V::Desc);
  v.Unita = a.integerOr(V::Unit, 0);
  v.PositionData = a.integerOr(V::PositionData, 0);
  v.Storage_Number = a.unsignedOr(V::StoNumber, 0);
  v.Tariff = a.integerOr(V::Tariff, 0);
  v.VIFE = a.byteOr(V::VIFE, 0);
  v.BCDtoINT = a.isSet(V::BCDtoINT);
  v.VIF_ASCII = a.text(V::VIF_ASCII);
  v.Length = a.integerOr(V::Length, 0);
  v.Conv_Float = a.isSet(V::Conv_Float);
  v.Force_Int32 = a.isSet(V::Force_Int32);
  v.TP_Mod_Regs = a.isSet(V::TP_Mod_Regs);
  v.TP_Mod_Year = a.integerOr(V::TP_Mod_Year, 0);
  v.Position = quint16(a.integerOr(V::Position, V::Default_Position));
  v.Post_Operation = a.byteOr(V::Post_Operation, 0);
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

const QString& flag(bool set) {
  return set ? MBus_File::Set : MBus_File::Clear;
}

void writeNode(QXmlStreamWriter& xml, const TNodo& n) {
  xml.writeAttribute(N::Node_Enable, flag(n.Enable));
  xml.writeAttribute(N::ID_Primary, QString::number(n.Node_Pri));
  xml.writeAttribute(N::ID_Secondary, QString::number(n.Node_Sec));
  xml.writeAttribute(N::Descrizione, n.Description);
  xml.writeAttribute(N::Send_SND_NKE, flag(n.Send_SNK));
  xml.writeAttribute(N::Reset_App, flag(n.Reset_App));
  xml.writeAttribute(N::Enable_Node_State, flag(n.Enable_NS));
  xml.writeAttribute(N::Node_State, QString::number(n.Node_State));
  xml.writeAttribute(N::Enable_Ident_Num, flag(n.Enable_IN));
  xml.writeAttribute(N::Ident_Num, QString::number(n.Ident_Num));
  xml.writeAttribute(N::BCDtoINT_IN, flag(n.BCDtoINT_IN));
  xml.writeAttribute(N::Swap_IN, QString::number(n.Swap_Ident));
  xml.writeAttribute(N::Node_ID_Type, QString::number(n.Node_ID_Type));
  xml.writeAttribute(N::Var_List_Type, QString::number(n.Var_List_Type));
  xml.writeAttribute(N::Cut_After, QString::number(n.Cut_After));
  xml.writeAttribute(N::Enable_Manufacturer_Specific_Data, flag(n.Enable_MS));
  xml.writeAttribute(N::Manufacturer_Specific_Data, QString::number(n.Manufacturer_Spec));
  xml.writeAttribute(N::MSD_Length, QString::number(n.MSD_Length));
  xml.writeAttribute(N::MSD_Offset, QString::number(n.MSD_Offset));
  xml.writeAttribute(N::Enable_Access_Number, flag(n.Enable_AN));
  xml.writeAttribute(N::Access_Number, QString::number(n.Access_Number));
  xml.writeAttribute(N::MBus_Type, QString::number(n.MBus_Type));
  xml.writeAttribute(N::wMBus_ManID, n.wMBus_ManID);
  xml.writeAttribute(N::wMBus_Add, n.wMBus_Add);
  xml.writeAttribute(N::wMBus_Ver, n.wMBus_Ver);
  xml.writeAttribute(N::wMBus_DevType, n.wMBus_DevType);
  xml.writeAttribute(N::wMBus_En_Key, flag(n.wMBus_En_Key));
  for (std::size_t k = 0; k < n.wMBus_Key.size(); ++k) xml.writeAttribute(keyNames()[k], n.wMBus_Key[k]);
  xml.writeAttribute(N::wMBus_Enable_RSSI, flag(n.Enable_RSSI));
  xml.writeAttribute(N::wMBus_RSSI, QString::number(n.RSSI));
}

void writeVariable(QXmlStreamWriter& xml, const TVariabile& v) {
  xml.writeAttribute(V::Enable, flag(v.Enable));
  xml.writeAttribute(V::Desc, v.Description);
  xml.writeAttribute(V::Type, QString::number(v.Type_Of_Data));
  xml.writeAttribute(V::Fun_Field, QString::number(v.Function_Field));
  xml.writeAttribute(V::Dim, QString::number(v.Dimension));
  xml.writeAttribute(V::Unit, QString::number(v.Unita));
  xml.writeAttribute(V::PositionData, QString::number(v.PositionData));
  xml.writeAttribute(V::StoNumber, QString::number(v.Storage_Number));
  xml.writeAttribute(V::Tariff, QString::number(v.Tariff));
  xml.writeAttribute(V::VIFE, QString::number(v.VIFE));
  xml.writeAttribute(V::BCDtoINT, flag(v.BCDtoINT));
  xml.writeAttribute(V::VIF_ASCII, v.VIF_ASCII);
  xml.writeAttribute(V::Length, QString::number(v.Length));
  xml.writeAttribute(V::Conv_Float, flag(v.Conv_Float));
  xml.writeAttribute(V::Force_Int32, flag(v.Force_Int32));
  xml.writeAttribute(V::TP_Mod_Regs, flag(v.TP_Mod_Regs));
  xml.writeAttribute(V::TP_Mod_Year, QString::number(v.TP_Mod_Year));
  xml.writeAttribute(V::Position, QString::number(v.Position));
  xml.writeAttribute(V::Post_Operation, QString::number(v.Post_Operation));
}

void writeDocument(QXmlStreamWriter& xml, const TNodi& nodes) {
  xml.writeStartElement(MBus_File::Root);  // first, so nothing stands before the root
  xml.setAutoFormatting(true);
  xml.setAutoFormattingIndent(2);
  for (const TNodo& node : nodes) {
    if (xml.hasError()) return;  // past the bound: the rest would go nowhere
    xml.writeStartElement(MBus_File::Node);
    writeNode(xml, node);
    for (const TVariabile& variable : node.Var_List) {
      xml.writeEmptyElement(MBus_File::Variable);
      writeVariable(xml, variable);
    }
    xml.writeEndElement();
  }
  xml.writeEndElement();
  xml.writeComment(MBus_File::Version_Comment);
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
  platform::XmlFileWriter file(path, platform::XmlFileWriter::Access::OwnerOnly, MBus_File::Max_File_Bytes);
  writeDocument(file.xml(), nodes);
  if (!file.commit()) return file.failure();
  return {};
}
