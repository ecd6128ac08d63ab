// The scan's results into "M_Bus.xml", new or added after the nodes already there, with the
// names the network editor reads; and the scan report of SaveXMLFile.

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "BoundedRead.h"
#include "MBus_File_Names.h"
#include "MBus_Network.h"
#include "PageFileRead.h"
#include "UMBusScanThread.h"
#include "WholeFile.h"
#include "XmlFile.h"

namespace {
namespace N = MBus_File::Nodo;
namespace V = MBus_File::Variabile;

// The value of `dimension` for records whose size is not fixed by their type: they take it from
// nbyte, and Register_Size, Dim_Index and the Length attribute treat them apart.
constexpr quint8 Variable_Length = 13;
constexpr int BACnet_No_Units = 95;

// The 64-bit parameter holds signed and unsigned 32-bit values alike, so a large unsigned address
// keeps its value.
QString number(qint64 value) {
  return QString::number(value);
}
QString flag(bool set) {
  return set ? MBus_File::Set : MBus_File::Clear;
}
bool isOneOf(int code, std::initializer_list<int> codes) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}
// The members whose nodes carry their own node-state and identification registers.
bool hasNodeRegisters(const TSaveConfXML& d) {
  return d.StartModnode == 1 && isOneOf(d.XML_Code_Dev, {0, 1, 5, 9, 13, 14});
}

// The register counter of one save.
struct Registers {
  qint64 R = 0;
  // Returns the first register of the block and moves past it: with R at 100, take(2) gives 100
  // and leaves 102.
  qint64 take(int count) {
    const qint64 at = R;
    R += count;
    return at;
  }
};

// Writes one node at a time: startNode, then its attributes and nodeRegisters, then its variables,
// then endNode. The XML writer accepts attributes only straight after a start tag, so the node's
// own must all come before the first variable. It keeps references to the writer and the settings,
// which must outlive it.
class NodeWriter {
 public:
  NodeWriter(QXmlStreamWriter& xml, const TSaveConfXML& d, bool Check_BCD)
      : xml_(xml), d_(d), checkBCD_(Check_BCD) {
    // One counter runs through all nodes from here, unless each node has a start of its own.
    r_.R = d.Mod_Start;
  }

  void startNode(std::size_t index) {
    // A node beyond the end of SMN_Array gets no start of its own and carries on from the previous
    // node. With starts 100 and 200, a third node continues where the second one ended.
    if (d_.StartModnode == 1 && index < d_.SMN_Array.size()) r_.R = d_.SMN_Array[index];
    xml_.writeStartElement(MBus_File::Node);
  }
  void attribute(const QString& name, const QString& value) { xml_.writeAttribute(name, value); }

  // The node's own registers: node state and identification number, each `size` registers.
  void nodeRegisters(int nodeStateSize, int identSize) {
    // For this code the attributes are written with the cleared value and no register is taken, so
    // the counter stays where it was.
    if (d_.XML_Code_Dev == 12) {
      for (const QString* name :
           {&N::Node_State, &N::Ident_Num, &N::BCDtoINT_IN, &N::Swap_IN, &N::Var_List_Type})
        attribute(*name, MBus_File::Clear);
      attribute(QStringLiteral("NS_VarType"), MBus_File::Clear);
      attribute(QStringLiteral("IN_VarType"), MBus_File::Clear);
      return;
    }
    if (!hasNodeRegisters(d_)) return;
    attribute(N::Enable_Node_State, flag(d_.En_NodeState));
    // A register is taken only for what is enabled, in this order. With R at 10 and sizes 1 and 2,
    // node state gets 10, identification 11, and the first variable 13; with node state off,
    // identification gets 10.
    attribute(N::Node_State, d_.En_NodeState ? number(r_.take(nodeStateSize)) : MBus_File::Clear);
    attribute(N::Enable_Ident_Num, flag(d_.En_IdeNum));
    attribute(N::Ident_Num, d_.En_IdeNum ? number(r_.take(identSize)) : MBus_File::Clear);
  }

  // The position is the caller's record number. The call order matters too, because each call may
  // advance the register counter.
  void variable(const TVariable_MBus& v, int position, bool enabled) {
    xml_.writeEmptyElement(MBus_File::Variable);
    attribute(V::Enable, flag(enabled));
    attribute(V::Position, number(position));
    attribute(V::Desc, QStringLiteral("%1 (U%2S%3T%4)")
                           .arg(v.Desc_Type_Data)
                           .arg(v.device)
                           .arg(v.storage_number)
                           .arg(v.tarif));
    attribute(V::Type, number(v.type_data));
    attribute(V::VIF_ASCII, v.type_data == 21 ? v.VIF_ASCII : QString());
    // The file counts maximum and minimum the other way round.
    const int function = v.function_fild == 1 ? 2 : v.function_fild == 2 ? 1 : v.function_fild;
    attribute(V::Fun_Field, number(function));
    // Only a variable-length record states its byte count; the others get 0, their size being
    // expressed by Dim.
    attribute(V::Length, number(v.dimension == Variable_Length ? v.nbyte : 0));
    // A disabled record of a per-node save takes no register.
    const bool advances = enabled || d_.StartModnode != 1;
    // In a per-node save a disabled record shows the current register without moving it. With R at
    // 20, a disabled record and the enabled one after it both get 20.
    const qint64 reg = advances ? r_.take(Register_Size(v)) : r_.R;
    if (d_.XML_Code_Dev != 12) attribute(V::PositionData, number(reg));
    attribute(V::Dim, number(Dim_Index(v)));
    attribute(V::Unit, number(v.device));
    attribute(V::StoNumber, number(v.storage_number));
    attribute(V::Tariff, number(v.tarif));
    attribute(V::VIFE, number(v.Type_Data_Vife));
    if (d_.XML_Code_Dev == 12) {
      attribute(QStringLiteral("BACnet_EngUnits"), number(BACnet_No_Units));
      attribute(QStringLiteral("BACnet_DataType"), MBus_File::Clear);
      attribute(V::Post_Operation, MBus_File::Clear);
    } else {
      attribute(QStringLiteral("ModScale"), MBus_File::Clear);
    }
    // Needs both a BCD record and the caller's wish, so Check_BCD has no effect on other records.
    attribute(V::BCDtoINT, flag(v.Is_BCD && checkBCD_));
    attribute(QStringLiteral("SWAP"), MBus_File::Clear);
  }

  void endNode() { xml_.writeEndElement(); }

  const TSaveConfXML& data() const { return d_; }

 private:
  QXmlStreamWriter& xml_;
  const TSaveConfXML& d_;
  bool checkBCD_;
  Registers r_;
};

// Where the new nodes go in the file to append to: before the root's end tag. The file must be
// well-formed and begin with its root element, or nothing is written.
struct Append_Target {
  QByteArray byteOrderMark;  // kept as it stands, before the text
  QString text;
  // An index into text, so it does not count the byte order mark, which is kept apart.
  qsizetype insertAt = 0;
  bool selfClosed = false;  // "<root/>": the end tag is still to be written
  // Needed to write the end tag that a self-closed root lacks.
  QString root;
};

// Reads the file whole, proves it is well-formed text and finds the insertion point in one pass.
// Each refusal comes back as an error before save has written anything.
platform::Result<Append_Target> readAppendTarget(const QString& path) {
  const platform::BoundedRead read = platform::readBounded(path, MBus_File::Max_File_Bytes);
  // Absent bytes cover both a missing file and one that could not be read within the limit;
  // `exists` chooses the wording.
  if (!read.bytes)
    return platform::cannotRead(path, read.exists ? read.error : QStringLiteral("No such file"));
  Append_Target target;
  const QByteArrayView mark("\xEF\xBB\xBF");
  if (read.bytes->startsWith(mark)) target.byteOrderMark = mark.toByteArray();
  const QByteArrayView bytes = QByteArrayView(*read.bytes).sliced(target.byteOrderMark.size());
  target.text = QString::fromUtf8(bytes);
  // Decoding replaces invalid bytes silently. Turning the text back and comparing shows this, so a
  // file in another encoding is refused rather than saved with altered characters.
  if (target.text.toUtf8() != bytes) return platform::cannotRead(path, QStringLiteral("Not UTF-8 text"));
  // The reader gets the text, not the bytes, because characterOffset is used below as an index
  // into that text.
  QXmlStreamReader xml(target.text);
  int depth = 0;
  bool firstNodeMet = false;
  bool rootFirst = false;
  while (!xml.atEnd()) {
    xml.readNext();
    // Decided once, at the first document node: if that is a start element it is the root,
    // otherwise the file is refused after the loop.
    if (depth == 0 && !firstNodeMet && platform::isDocumentNode(xml)) {
      firstNodeMet = true;
      rootFirst = xml.isStartElement();
      if (rootFirst) target.root = xml.name().toString();
    }
    if (!rootFirst) continue;  // read on only to tell a file that is no XML
    if (xml.isStartElement()) {
      // In "<r><n/></r>" the depth goes 1, 2, 1, 0. The empty element also reports an end, but
      // only the root's brings the depth back to zero.
      ++depth;
    } else if (xml.isEndElement() && --depth == 0) {
      // The root's end is just read: "/>" of an empty root, or its end tag "</root>".
      const qsizetype end = qsizetype(xml.characterOffset());
      // For "<r/>" the offset is 4, the two characters before it are "/>" and insertAt becomes 2.
      // For "<r></r>" it is 7, and the search backwards finds the end tag at 3. Searching also
      // copes with blanks inside the end tag.
      target.selfClosed = QStringView(target.text).mid(end - 2, 2) == u"/>";
      target.insertAt = target.selfClosed ? end - 2 : target.text.lastIndexOf(QStringLiteral("</"), end - 1);
    }
  }
  // Tested before the root, so a damaged file reports its XML error and only a well-formed one is
  // called foreign.
  if (xml.hasError()) return platform::cannotRead(path, platform::xmlErrorText(xml));
  if (!rootFirst) return platform::Error(notAFileOfThisProgramText(path));
  return target;
}

// The nodes that `writeNodes` makes, under a root of their own, as the file's text.
template <class WriteNodes>
QString documentText(WriteNodes writeNodes) {
  QString text;
  QXmlStreamWriter xml(&text);
  xml.writeStartElement(MBus_File::Root);
  // Switched on after the root's start tag, so the formatting applies to what stands inside the
  // root.
  xml.setAutoFormatting(true);
  xml.setAutoFormattingIndent(2);
  writeNodes(xml);
  xml.writeEndElement();
  xml.writeCharacters(QString());
  return text;
}

// Builds the nodes as a document of their own, splices them into the old file when appending, and
// writes the result. writeNodes runs during this call, so it may refer to the caller's locals and
// relies on the lock the caller holds.
template <class WriteNodes>
platform::Result<bool> save(const TSaveConfXML& d, WriteNodes writeNodes) {
  const QString whole = documentText(writeNodes);
  QString text = whole;
  QByteArray head;
  if (d.Append == 1) {
    platform::Result<Append_Target> target = readAppendTarget(d.File_Name);
    if (!target) return target.error();
    head = target->byteOrderMark;
    // Only the new nodes, between the new root's start and end tags.
    const qsizetype start = whole.indexOf(QLatin1Char('>')) + 1;
    // The new root has no attributes, so the first '>' in the text ends its start tag, and the
    // last "</" begins its end tag. What lies between is the formatted nodes.
    const qsizetype end = whole.lastIndexOf(QStringLiteral("</"));
    QString nodes = whole.mid(start, end - start);
    QString& old = target->text;
    if (target->selfClosed) {
      // Turns "<r/>" into "<r>", the nodes and "</r>". The old "/>" is skipped by the + 2, and
      // whatever followed it is kept.
      text = old.left(target->insertAt) + QLatin1Char('>') + nodes + QStringLiteral("</") + target->root +
             QLatin1Char('>') + old.mid(target->insertAt + 2);
    } else {
      // The old text before its end tag and the new nodes may both bring a line break at the seam;
      // one is dropped to avoid a blank line.
      if (old.left(target->insertAt).endsWith(QLatin1Char('\n')) && nodes.startsWith(QLatin1Char('\n')))
        nodes.remove(0, 1);
      text = old.left(target->insertAt) + nodes + old.mid(target->insertAt);
    }
  }
  // The complete bytes are parsed before the file is touched, so a result the editor would refuse
  // leaves the old file as it was. head is empty for a new file or an old one without a byte order
  // mark.
  const QByteArray bytes = head + text.toUtf8();
  // The network editor must be able to open what the scan saves.
  if (const platform::Result<TNodi> network = Parse_MBus_Network(bytes); !network)
    return platform::cannotWrite(d.File_Name, *network.error());
  // The wireless nodes carry their keys in clear: the file is its owner's alone.
  if (platform::Error error = platform::writeWholeFile(d.File_Name, bytes, true, MBus_File::Max_File_Bytes))
    return error;
  return true;
}
}  // namespace

int Register_Size(const TVariable_MBus& record) {
  switch (record.dimension) {
    case 1:
    case 2:
    case 9:
    case 10:
      return 1;
    case 3:
    case 4:
    case 5:
    case 11:
    case 12:
      return 2;
    case 6:
    case 14:
      return 3;
    case 7:
      return 4;
    case Variable_Length: {
      // (length + 1) / 2, halves to the even neighbour.
      const int twice = std::max(record.nbyte, 0) + 1;
      const int low = twice / 2;
      return twice % 2 == 0 || low % 2 == 0 ? low : low + 1;
    }
    // An unknown dimension takes no register, so the record after it is given the same one.
    default:
      return 0;
  }
}

// Finer than Register_Size: dimensions 3, 4 and 5 all take two registers but have the indexes 4, 2
// and 6. A dimension added to one switch needs its case in the other, or it falls to 255 here or
// to 0 registers there.
int Dim_Index(const TVariable_MBus& record) {
  switch (record.dimension) {
    case 1:
    case 9:
      return 0;
    case 2:
    case 10:
      return 1;
    case 3:
    case 11:
      return 4;
    case 4:
    case 12:
      return 2;
    case 5:
      return 6;
    case 6:
    case 14:
      return 5;
    case 7:
      return 3;
    case Variable_Length:
      return 7;
    default:
      return 255;
  }
}

// Holds Slaves_Lock from the empty test until the file is written, because the lambda reads the
// list while save builds the text. The calling thread must have released its own Locked_Slaves
// first.
platform::Result<bool> TMBusScanDecode::Save_XML_Conf_Wired(const TSaveConfXML& DataIn, bool Check_BCD) {
  const std::lock_guard lock(Slaves_Lock);
  if (wiredList_.empty()) return false;
  return save(DataIn, [&](QXmlStreamWriter& xml) {
    NodeWriter w(xml, DataIn, Check_BCD);
    const int code = DataIn.XML_Code_Dev;
    for (std::size_t i = 0; i < wiredList_.size(); ++i) {
      const TSlave_MBus& slave = *wiredList_[i];
      w.startNode(i);
      w.attribute(N::Node_Enable, flag(slave.Node.checked));
      // "ID" is the address that Node_ID_Type names.
      if (isOneOf(code, {2, 4, 5, 7, 8}))
        w.attribute(N::ID,
                    DataIn.Node_ID_Type == 0 ? number(slave.Primary_Addresss) : slave.Secondary_Addresss);
      // These codes carry the secondary address here whichever address Node_ID_Type has put into
      // "ID".
      if (isOneOf(code, {4, 7})) w.attribute(QStringLiteral("Secondary_address"), slave.Secondary_Addresss);
      w.attribute(N::ID_Primary, number(slave.Primary_Addresss));
      w.attribute(N::ID_Secondary, slave.Secondary_Addresss);
      w.attribute(N::Node_ID_Type, number(DataIn.Node_ID_Type));
      w.attribute(N::Descrizione, slave.descManufacture);
      w.attribute(N::Send_SND_NKE, flag(DataIn.SND_NKE == 1));
      w.attribute(N::Reset_App, flag(DataIn.Reset_App == 1));
      // The editor keeps the frames read less one.
      w.attribute(N::Cut_After, number(std::max(DataIn.Cut_After - 1, 0)));
      if (isOneOf(code, {12, 13, 14})) w.attribute(N::MBus_Type, MBus_File::Set);
      // One register for node state and two for the identification number; the wireless save
      // passes the sizes the other way round.
      w.nodeRegisters(1, 2);
      for (std::size_t k = 0; k < slave.List_Var.size(); ++k) {
        const TVariable_MBus& v = *slave.List_Var[k];
        // Unchecked records are written too, with Enable cleared, so positions run from 1 without
        // gaps.
        w.variable(v, int(k + 1), v.Node.checked);
      }
      w.endNode();
    }
  });
}

platform::Result<bool> TMBusScanDecode::Save_XML_Conf_Wireless(const TSaveConfXML& DataIn, bool Check_BCD) {
  const std::lock_guard lock(Slaves_Lock);
  if (wirelessList_.empty()) return false;
  return save(DataIn, [&](QXmlStreamWriter& xml) {
    NodeWriter w(xml, DataIn, Check_BCD);
    const int code = DataIn.XML_Code_Dev;
    for (std::size_t i = 0; i < wirelessList_.size(); ++i) {
      const TSlave_wMBus& slave = *wirelessList_[i];
      w.startNode(i);
      w.attribute(N::Node_Enable, flag(slave.Enable));
      // The wired address attributes get fixed values here; the meter's identity stands in the
      // wMBus attributes further down.
      if (isOneOf(code, {2, 4, 5, 7, 8, 10})) w.attribute(N::ID, MBus_File::Set);
      if (isOneOf(code, {4, 7})) w.attribute(QStringLiteral("Secondary_address"), MBus_File::Set);
      w.attribute(N::ID_Primary, MBus_File::Set);
      w.attribute(N::ID_Secondary, MBus_File::Set);
      w.attribute(N::Node_ID_Type, MBus_File::Clear);
      w.attribute(N::Descrizione, slave.ALA_Manu_str);
      w.attribute(N::Send_SND_NKE, MBus_File::Clear);
      w.attribute(N::Reset_App, MBus_File::Clear);
      w.attribute(N::Cut_After, number(3));
      w.nodeRegisters(2, 1);
      w.attribute(N::MBus_Type, MBus_File::Clear);
      w.attribute(N::wMBus_ManID, number(slave.ALA_Manufacturer));
      // The unsigned cast keeps an address with its top bit set from being written as a negative
      // number.
      w.attribute(N::wMBus_Add, number(quint32(slave.ALA_Address)));
      w.attribute(N::wMBus_Ver, number(slave.ALA_Version));
      w.attribute(N::wMBus_DevType, number(slave.ALA_DeviceType));
      w.attribute(N::wMBus_En_Key, flag(slave.Enable_Key));
      // One attribute for each element of the key, with names numbered from 1.
      for (std::size_t k = 0; k < slave.Key.size(); ++k)
        w.attribute(N::wMBus_Key(int(k + 1)), number(slave.Key[k]));
      for (std::size_t k = 0; k < slave.List_Var.size(); ++k) {
        const TVariable_MBus& v = *slave.List_Var[k];
        // Other records are left out but still counted: if the first and third are real, they get
        // positions 1 and 3. A record left out takes no register either.
        if (v.Real_Wireless_Var) w.variable(v, int(k + 1), v.Enable);
      }
      w.endNode();
    }
  });
}

// --- scan report ----------------------------------------------------------------------------

namespace {
// Value, type and the unit, storage and tariff triple stand as attributes of each element, and
// again among the child elements with the finer detail.
void reportVariables(QXmlStreamWriter& xml, const TVariable_MBus_List& records) {
  for (const auto& v : records) {
    xml.writeStartElement(QStringLiteral("Variable"));
    const QString ust = QStringLiteral("(U%1S%2T%3)").arg(v->device).arg(v->storage_number).arg(v->tarif);
    xml.writeAttribute(QStringLiteral("Value"), v->ValueStr);
    xml.writeAttribute(QStringLiteral("Type"), v->Desc_Type_Data);
    xml.writeAttribute(QStringLiteral("UST"), ust);
    const auto text = [&](const char* name, const QString& value) {
      xml.writeTextElement(QLatin1StringView(name), value);
    };
    text("Storage_Number", number(v->storage_number));
    text("Tariff", number(v->tarif));
    text("Unit", number(v->device));
    text("Data_Field", v->DataFieldStr);
    text("Function_Field", v->FunctionFieldStr);
    text("Type", v->Desc_Type_Data);
    text("Value", v->ValueStr);
    text("DIF", v->DIF);
    // Two hexadecimal digits at least, filled with a zero: 5 becomes "$05" and 253 becomes "$FD".
    text("VIF", QStringLiteral("$%1").arg(v->VIF, 2, 16, QLatin1Char('0')).toUpper());
    text("DIFE", v->DIFE);
    text("VIFE", v->VIFE);
    text("DATA", QStringLiteral("$") + v->totdati);
    xml.writeEndElement();
  }
}
}  // namespace

void TMBusScanDecode::Write_Scan_Report() {
  platform::XmlFileWriter file(SaveXMLFile);
  QXmlStreamWriter& xml = file.xml();
  // Taken before the first list access and held to the end of the method, so no telegram can
  // change a list while it is being reported.
  const std::lock_guard lock(Slaves_Lock);
  // scanKind_ keeps the kind given by the latest start, so the report covers the list that scan
  // filled.
  if (scanKind_ == mtWired) {
    file.startIndentedRoot(QStringLiteral("SCAN_M-Bus_Wired"));
    for (const auto& s : wiredList_) {
      xml.writeStartElement(QStringLiteral("Node"));
      xml.writeAttribute(QStringLiteral("Primary_Address"), number(s->Primary_Addresss));
      xml.writeAttribute(QStringLiteral("Secondary_Address"), s->Secondary_Addresss);
      xml.writeAttribute(QStringLiteral("Manufacturer"),
                         QStringLiteral("%1 (%2)").arg(s->descManufacture).arg(s->Manufacture));
      xml.writeAttribute(QStringLiteral("Version"), number(s->Version));
      xml.writeAttribute(QStringLiteral("Type"), s->descmedium);
      reportVariables(xml, s->List_Var);
      xml.writeEndElement();
    }
  } else {
    file.startIndentedRoot(QStringLiteral("SCAN_M-Bus_Wireless"));
    for (const auto& s : wirelessList_) {
      xml.writeStartElement(QStringLiteral("Node"));
      xml.writeAttribute(QStringLiteral("Manufacturer"), s->ALA_Manu_str);
      // Eight upper-case hexadecimal digits, filled with zeros, whereas the configuration file
      // holds the same address in decimal: 305419896 there is "12345678" here.
      xml.writeAttribute(
          QStringLiteral("Address"),
          QStringLiteral("%1").arg(quint32(s->ALA_Address), 8, 16, QLatin1Char('0')).toUpper());
      xml.writeAttribute(QStringLiteral("Version"), number(s->ALA_Version));
      xml.writeAttribute(QStringLiteral("Device_Type"), number(s->ALA_DeviceType));
      xml.writeAttribute(QStringLiteral("Cripted"),
                         s->Cripted ? QStringLiteral("True") : QStringLiteral("False"));
      reportVariables(xml, s->List_Var);
      xml.writeEndElement();
    }
  }
  // Closes the root that startIndentedRoot opened in either branch; it must come before the
  // commit.
  xml.writeEndElement();
  // The report is a convenience: a failed write leaves the old file and ends nothing.
  (void)file.commit();
}
