#include "MBus_Network.h"

#include "MBus_File_Names.h"
#include "OldText.h"
#include "PageFileRead.h"
#include "XmlFile.h"

using platform::XmlNode;

namespace {
namespace N = MBus_File::Nodo;
namespace V = MBus_File::Variabile;

// --- reading ---

// Attribute values of one element; a missing attribute or a non-number takes the fallback.
class Attributes {
 public:
  explicit Attributes(const XmlNode& element) : element_(element) {}

  std::optional<int> integer(const QString& name) const {
    const std::optional<QString> value = element_.attribute(name);
    return value ? platform::toInt(*value) : std::nullopt;
  }
  int integerOr(const QString& name, int fallback) const { return integer(name).value_or(fallback); }
  // Bytes and 16-bit fields keep the low bits of the number, as the old fields did.
  quint8 byteOr(const QString& name, int fallback) const { return quint8(integerOr(name, fallback)); }
  // A node's flags are numbers: set by 1.
  bool flagOr(const QString& name, int fallback) const { return integerOr(name, fallback) == 1; }
  // A variable's flags are texts: set by "1" only.
  bool isSet(const QString& name) const { return element_.attribute(name) == MBus_File::Set; }
  QString text(const QString& name) const { return element_.attributeOr(name, QString()); }
  quint32 unsignedOr(const QString& name, quint32 fallback) const {
    const std::optional<QString> value = element_.attribute(name);
    const std::optional<qint64> number = value ? platform::toInt64(*value) : std::nullopt;
    return number && *number >= 0 && *number <= 0xFFFFFFFFLL ? quint32(*number) : fallback;
  }

 private:
  const XmlNode& element_;
};

TNodo readNode(const XmlNode& element) {
  const Attributes a(element);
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
  for (int k = 1; k <= int(n.wMBus_Key.size()); ++k) n.wMBus_Key[k - 1] = a.text(N::wMBus_Key(k));
  n.Enable_RSSI = a.flagOr(N::wMBus_Enable_RSSI, 0);
  n.RSSI = a.integerOr(N::wMBus_RSSI, 0);
  return n;
}

// Type, Fun_Field and Dim have no default: a variable without them is a defect of the file.
std::optional<TVariabile> readVariable(const XmlNode& element, QString* missing) {
  const Attributes a(element);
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

platform::Result<TNodi> readNodes(const XmlNode& root) {
  TNodi nodes;
  for (const XmlNode* element : root.elements()) {
    TNodo node = readNode(*element);
    for (const XmlNode* child : element->elements()) {
      QString missing;
      std::optional<TVariabile> variable = readVariable(*child, &missing);
      if (!variable) {
        const QString where =
            QStringLiteral("Variable %1 of node %2").arg(node.Var_List.size() + 1).arg(nodes.size() + 1);
        return platform::Error(QStringLiteral("%1 has no number in \"%2\".").arg(where, missing));
      }
      node.Var_List.push_back(std::move(*variable));
    }
    nodes.push_back(std::move(node));
  }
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
  for (int k = 1; k <= int(n.wMBus_Key.size()); ++k) xml.writeAttribute(N::wMBus_Key(k), n.wMBus_Key[k - 1]);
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
}  // namespace

platform::Result<TNodi> Parse_MBus_Network(const QByteArray& bytes) {
  QString error;
  const std::optional<platform::XmlDocument> document = platform::parseXml(bytes, &error);
  if (!document) return platform::Error(error);
  const XmlNode* root = document->root();
  // A declaration or a comment first would be taken for an empty network, and the next save
  // would replace the nodes that follow it.
  if (!root || !root->isElement())
    return platform::Error(QStringLiteral("The file does not begin with its root element."));
  return readNodes(*root);
}

platform::Result<TNodi> Read_MBus_Network(const QString& path) {
  const platform::Result<PageDocument> read = readPageFile(path);
  if (!read) return read.error();
  if (!read->root()) return TNodi();
  platform::Result<TNodi> nodes = readNodes(*read->root());
  if (!nodes) return platform::cannotRead(path, *nodes.error());
  return nodes;
}

platform::Error Write_MBus_Network(const QString& path, const TNodi& nodes) {
  platform::XmlFileWriter file(path, platform::XmlFileWriter::Access::OwnerOnly);
  QXmlStreamWriter& xml = file.xml();
  xml.writeStartElement(MBus_File::Root);  // first, so nothing stands before the root
  xml.setAutoFormatting(true);
  xml.setAutoFormattingIndent(2);
  for (const TNodo& node : nodes) {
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
  if (!file.commit()) return file.failure();
  return {};
}
