/*
 * Turns an SCL document into a device tree in two phases, because data objects can only be built
 * once both the IED and the type templates have been read. SclReader streams the XML once into
 * plain text records, then DeviceBuilder creates the tree from them and expands the types.
 * Datasets come last, since their members are pointers into the finished tree. Both public entry
 * points meet in decode(), which returns either a device or an error text. The builder keeps
 * pointers to type ids inside the reader's templates, so the reader has to outlive it.
 */
#include "UIEC_Client_Decode.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringBuilder>
#include <QXmlStreamReader>
#include <deque>
#include <optional>

// ---------------------------------------------------------------------------------------------
// Finders. The tree is at most kMaxSclTypeDepth deep, so the searches may recurse.

namespace {
// Depth first, in list order: an entry before the entries below it.
template <class T>
T* findDepthFirst(const std::vector<std::unique_ptr<T>>& list, QStringView name,
                  std::vector<std::unique_ptr<T>> T::*below) {
  // The first match wins, even when a later entry at a higher level has the same name: in the list
  // [A containing x, x], a search for x returns the one inside A. The member pointer `below` lets
  // one routine walk both the data object and the attribute trees.
  for (const auto& item : list) {
    if (item->Name == name) return item.get();
    if (T* found = findDepthFirst(item.get()->*below, name, below)) return found;
  }
  return nullptr;
}

TIEC_DA* firstLeaf(const std::vector<std::unique_ptr<TIEC_DA>>& list) {
  TIEC_DA* da = list.empty() ? nullptr : list.front().get();
  while (da && !da->List_DA.empty()) da = da->List_DA.front().get();
  return da;
}
}  // namespace

TIEC_DA* TIEC_DA::Find_DA(QStringView DA_Name) const {
  return findDepthFirst(List_DA, DA_Name, &TIEC_DA::List_DA);
}
TIEC_DA* TIEC_DA::Find_First_DA() const {
  return firstLeaf(List_DA);
}

TIEC_DO* TIEC_DO::Find_DO(QStringView DO_Name) const {
  return findDepthFirst(List_DO, DO_Name, &TIEC_DO::List_DO);
}
TIEC_DA* TIEC_DO::Find_DA(QStringView DA_Name) const {
  return findDepthFirst(List_DA, DA_Name, &TIEC_DA::List_DA);
}
TIEC_DA* TIEC_DO::Find_First_DA() const {
  return firstLeaf(List_DA);
}

TIEC_DO* TIEC_LN::Find_DO(QStringView DO_Name) const {
  return findDepthFirst(List_DO, DO_Name, &TIEC_DO::List_DO);
}

TIEC_LN* TIEC_LDevice::Find_LN(QStringView LN_Class) const {
  for (const auto& ln : List_LN)
    if (ln->lnClass == LN_Class) return ln.get();
  return nullptr;
}

TIEC_LDevice* TIEC_Device::Find_LDevice(QStringView LD_Name) const {
  for (const auto& ld : List_LDevice)
    if (ld->Name == LD_Name) return ld.get();
  return nullptr;
}

namespace {

// ---------------------------------------------------------------------------------------------
// What the streaming pass keeps of the file.

struct Fcda {
  // Kept as text because the attribute it names does not exist yet while the file is being read;
  // resolve() looks it up later.
  QString ldInst, lnClass, doName, daName;
};
struct DataSetRecord {
  QString name;
  std::vector<Fcda> members;
};
struct GseControl {
  QString name, datSet;
};
struct LnRecord {
  QString lnClass, lnType, prefix, inst;
  // Tells a missing lnType from an empty one: the dataset pass asks whether the attribute is
  // present, while building the data objects asks whether it has text.
  bool hasLnType = false;
  std::vector<DataSetRecord> dataSets;
  std::vector<GseControl> gseControls;
};
struct LDeviceRecord {
  QString inst;
  std::vector<LnRecord> lns;
};
struct IedRecord {
  QString name;
  std::vector<LDeviceRecord> lDevices;
};

// One child of a template: a DO of an LNodeType, an SDO or DA of a DOType, a BDA of a DAType.
struct TypeChild {
  bool isSdo = false;
  bool hasType = false;
  // Separates an absent fc, which inherits from the parent attribute, from one that is present but
  // empty, which is kept as it is.
  bool hasFc = false;
  QString name, type, bType, fc;
};
using Template = std::vector<TypeChild>;
// Every template of an id, in document order.
using TemplateIndex = QHash<QString, std::vector<Template>>;
struct Templates {
  TemplateIndex lnodeTypes, doTypes, daTypes;
};

// ---------------------------------------------------------------------------------------------
// The streaming pass. Each function reads one element kind of the fixed SCL structure, so the
// call depth does not depend on the file; skipped parts are stepped over in a loop.

class SclReader {
 public:
  explicit SclReader(QXmlStreamReader& xml) : xml_(xml) {}

  // Reads the whole document; false when the XML is refused (see error()).
  bool read() {
    // A root other than SCL is no error. It is stepped over, both optionals stay empty, and the
    // result is a device that holds just its file name.
    if (enterRoot() && xml_.name() == u"SCL")
      readScl();
    else if (!xml_.hasError())
      skip();
    while (!xml_.atEnd()) next();  // whatever follows the root must still be well-formed
    return !xml_.hasError();
  }
  QString error() const {
    return QStringLiteral("%1 (line %2, column %3)")
        .arg(xml_.errorString())
        .arg(xml_.lineNumber())
        .arg(xml_.columnNumber());
  }

  // Being set also serves as the "already seen" mark in readScl(), so a second IED or
  // DataTypeTemplates is skipped.
  std::optional<IedRecord> ied;
  std::optional<Templates> templates;

 private:
  QXmlStreamReader::TokenType next() {
    // All reading goes through here so that depth_ stays equal to the number of open elements,
    // which skip() relies on. The root counts as 1, so the 257th nested element raises the error.
    // A raised error makes atEnd() true, which ends the loops of the callers.
    const QXmlStreamReader::TokenType token = xml_.readNext();
    if (token == QXmlStreamReader::StartElement && ++depth_ > kMaxSclXmlDepth)
      xml_.raiseError(QStringLiteral("Elements nested too deeply"));
    else if (token == QXmlStreamReader::EndElement)
      --depth_;
    else if (token == QXmlStreamReader::DTD)
      xml_.raiseError(QStringLiteral("Document type declarations are not allowed"));
    return token;
  }

  bool enterRoot() {
    while (!xml_.atEnd())
      if (next() == QXmlStreamReader::StartElement) return true;
    return false;
  }

  // Steps to the next child element of the current element; false at its end or on an error.
  bool nextChild() {
    // Whoever receives a child must consume it up to its end tag, by reading its children to the
    // end or by skip(). Otherwise the child's end tag would be taken for the end of the parent,
    // and the parent's remaining children would be missed.
    while (!xml_.atEnd()) {
      switch (next()) {
        case QXmlStreamReader::StartElement:
          // next() still returns StartElement when it has just refused that element for its depth,
          // so the error has to be checked here as well.
          return !xml_.hasError();
        case QXmlStreamReader::EndElement:
          return false;
        default:
          break;
      }
    }
    return false;
  }

  // Steps over the rest of the current element, its end included.
  void skip() {
    // The current element is already counted in depth_. Starting at depth 3, a nested child raises
    // it to 4 and brings it back to 3, and the loop stops when the element's own end makes it 2.
    const int level = depth_;
    while (depth_ >= level && !xml_.atEnd()) next();
  }

  // An absent attribute gives an empty string. The text is copied, since the views from the reader
  // do not outlast its next step.
  QString attribute(const char* name) const {
    return xml_.attributes().value(QLatin1StringView(name)).toString();
  }
  bool hasAttribute(const char* name) const {
    return xml_.attributes().hasAttribute(QLatin1StringView(name));
  }

  void readScl() {
    while (nextChild()) {
      if (!ied && xml_.name() == u"IED") {
        readIed(ied.emplace());
      } else if (!templates && xml_.name() == u"DataTypeTemplates") {
        readTemplates(templates.emplace());
      } else {
        skip();
      }
    }
  }

  void readIed(IedRecord& record) {
    record.name = attribute("name");
    bool accessPointSeen = false;
    while (nextChild()) {
      if (!accessPointSeen && xml_.name() == u"AccessPoint") {
        // Set whether or not this access point has a Server, so a first access point without one
        // leaves the IED with no logical devices.
        accessPointSeen = true;
        readAccessPoint(record);
      } else {
        skip();
      }
    }
  }

  void readAccessPoint(IedRecord& record) {
    bool serverSeen = false;
    while (nextChild()) {
      if (!serverSeen && xml_.name() == u"Server") {
        serverSeen = true;
        // This loop uses up the Server's own end tag, so the outer loop carries on with the next
        // child of the AccessPoint.
        while (nextChild()) {
          if (xml_.name() == u"LDevice")
            readLDevice(record.lDevices.emplace_back());
          else
            skip();
        }
      } else {
        skip();
      }
    }
  }

  void readLDevice(LDeviceRecord& record) {
    record.inst = attribute("inst");
    while (nextChild()) {
      if (xml_.name() == u"LN0" || xml_.name() == u"LN")
        readLn(record.lns.emplace_back());
      else
        skip();
    }
  }

  void readLn(LnRecord& record) {
    record.lnClass = attribute("lnClass");
    record.lnType = attribute("lnType");
    record.hasLnType = hasAttribute("lnType");
    record.prefix = attribute("prefix");
    record.inst = attribute("inst");
    while (nextChild()) {
      if (xml_.name() == u"DataSet") {
        readDataSet(record.dataSets.emplace_back());
      } else if (xml_.name() == u"GSEControl") {
        // The attributes must be taken before skip(), which moves the reader off this element.
        record.gseControls.push_back({attribute("name"), attribute("datSet")});
        skip();
      } else {
        skip();
      }
    }
  }

  void readDataSet(DataSetRecord& record) {
    record.name = attribute("name");
    while (nextChild()) {
      if (xml_.name() == u"FCDA")
        record.members.push_back(
            {attribute("ldInst"), attribute("lnClass"), attribute("doName"), attribute("daName")});
      // Runs for an FCDA too: its attributes have been copied, but its end tag is still to be
      // consumed.
      skip();
    }
  }

  void readTemplates(Templates& index) {
    while (nextChild()) {
      // This view is used up before the reader moves on; `into` carries the choice through the
      // inner loop.
      const QStringView kind = xml_.name();
      TemplateIndex* into = kind == u"LNodeType" ? &index.lnodeTypes
                            : kind == u"DOType"  ? &index.doTypes
                            : kind == u"DAType"  ? &index.daTypes
                                                 : nullptr;
      if (!into) {
        skip();
        continue;
      }
      // Each occurrence adds its own template, so two DOType elements with the same id give that
      // id a list of two. The reference stays valid while the children are read, because nothing
      // else is inserted into the index until then.
      Template& type = (*into)[attribute("id")].emplace_back();
      while (nextChild()) {
        const QStringView child = xml_.name();
        const bool used = into == &index.lnodeTypes ? child == u"DO"
                          : into == &index.doTypes  ? child == u"SDO" || child == u"DA"
                                                    : child == u"BDA";
        if (used) type.push_back(readTypeChild(child == u"SDO"));
        skip();
      }
    }
  }

  TypeChild readTypeChild(bool isSdo) const {
    const QXmlStreamAttributes a = xml_.attributes();
    TypeChild child;
    child.isSdo = isSdo;
    child.name = a.value(QLatin1StringView("name")).toString();
    const QStringView type = a.value(QLatin1StringView("type"));
    // A null view means the attribute is absent. This must be noted before toString(), after which
    // absent and empty are handled alike.
    child.hasType = !type.isNull();
    child.type = type.toString();
    child.bType = a.value(QLatin1StringView("bType")).toString();
    const QStringView fc = a.value(QLatin1StringView("fc"));
    child.hasFc = !fc.isNull();
    child.fc = fc.toString();
    return child;
  }

  QXmlStreamReader& xml_;
  int depth_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Building the object tree from what was kept. Data objects and attributes are expanded from a
// work list, not by recursion: each entry is one object whose type still has to be looked up.

class DeviceBuilder {
 public:
  // Holds references only, so both arguments must outlive the builder.
  DeviceBuilder(const Templates& templates, TIEC_Device& device) : templates_(templates), device_(device) {}

  // False when the data model grows beyond kMaxSclObjects.
  bool Decode(const IedRecord& ied) {
    device_.Name = ied.name;
    // Adds one device per record in the same order, which lets the second pass pair record k with
    // device k. The budget may already run out here, in which case expandTypes() does nothing and
    // the refusal follows.
    for (const LDeviceRecord& record : ied.lDevices) {
      device_.List_LDevice.push_back(std::make_unique<TIEC_LDevice>());
      Decode_LDevice(record, *device_.List_LDevice.back(), device_.Name, false);
    }
    expandTypes();
    if (overBudget_) return false;
    // Dataset members may lie in any logical device, so they are resolved once all exist.
    for (std::size_t k = 0; k < ied.lDevices.size(); ++k)
      Decode_LDevice(ied.lDevices[k], *device_.List_LDevice[k], device_.Name, true);
    return true;
  }

 private:
  // A type being expanded, linked to the types above it on the same path.
  struct PathStep {
    // Points into the templates, which do not change during the build.
    const QString* typeId;
    bool isDaType;
    const PathStep* parent;
    int depth;
  };
  struct Pending {
    // Stays valid while the owning list grows, because the list moves its unique_ptr entries and
    // not the objects.
    TIEC_DO* dataObject;  // one of the two is set
    TIEC_DA* attribute;
    // Filled for data objects only, as TIEC_DO has no reference of its own; an attribute already
    // carries one.
    QString reference;
    const QString* type;
    const PathStep* path;
  };

  void Decode_LDevice(const LDeviceRecord& record, TIEC_LDevice& ld, const QString& str_Reference,
                      bool DataSetSearch) {
    ld.Name = record.inst;
    // IED name and inst are joined without a separator: IED1 and LD0 give IED1LD0.
    const QString reference = str_Reference % ld.Name;
    if (!DataSetSearch) {
      for (const LnRecord& ln : record.lns) {
        ld.List_LN.push_back(std::make_unique<TIEC_LN>());
        Decode_LN(ln, *ld.List_LN.back(), reference);
      }
      return;
    }
    for (std::size_t k = 0; k < record.lns.size() && k < ld.List_LN.size(); ++k)
      Decode_LN_DataSet(record.lns[k], *ld.List_LN[k], reference);
  }

  void Decode_LN(const LnRecord& record, TIEC_LN& ln, const QString& str_Reference) {
    ln.lnClass = record.lnClass;
    ln.lnType = record.lnType;
    ln.Prefix = record.prefix;
    ln.Inst = record.inst;
    // The node is already in the list by now and stays there without data objects, so node k still
    // matches record k in the dataset pass.
    if (ln.lnType.isEmpty()) return;
    // With an empty prefix, class MMXU and inst 1 this gives IED1LD0/MMXU1, to which each data
    // object and attribute adds a dot and its name.
    const QString reference = str_Reference % u'/' % ln.Prefix % ln.lnClass % ln.Inst;
    const auto types = templates_.lnodeTypes.constFind(ln.lnType);
    if (types == templates_.lnodeTypes.constEnd()) return;
    for (const Template& type : *types)
      for (const TypeChild& dobj : type) ln.List_DO.push_back(Decode_DO(dobj, reference, nullptr));
  }

  std::unique_ptr<TIEC_DO> Decode_DO(const TypeChild& NDO, const QString& str_Reference,
                                     const PathStep* path) {
    auto dobj = std::make_unique<TIEC_DO>();
    count();
    dobj->Name = NDO.name;
    // Without a type the data object stays in the tree as a leaf. Otherwise its children are added
    // later by expandTypes().
    if (!NDO.type.isEmpty())
      pending_.push_back({dobj.get(), nullptr, str_Reference % u'.' % NDO.name, &NDO.type, path});
    return dobj;
  }

  std::unique_ptr<TIEC_DA> Decode_DA(const TypeChild& DA, const QString& str_Reference,
                                     const QString& FC_Father, const PathStep* path) {
    auto da = std::make_unique<TIEC_DA>();
    count();
    da->Name = DA.name;
    da->Reference = str_Reference % u'.' % DA.name;
    da->bType = DA.bType;
    // With fc="MX" on the attribute mag, a sub-attribute f without fc also gets MX. Attributes
    // directly below a data object are given an empty string to inherit.
    da->FC = DA.hasFc ? DA.fc : FC_Father;
    // An Enum's type names an EnumType, whose values are not read.
    if (DA.hasType && DA.bType != u"Enum") pending_.push_back({nullptr, da.get(), {}, &DA.type, path});
    return da;
  }

  void expandTypes() {
    // Takes the newest entry first, yet the child lists keep document order, because all children
    // of one object are appended in a single turn. The budget is checked between objects, so the
    // count can pass the limit by the children of one of them.
    while (!pending_.empty() && !overBudget_) {
      // Moved out before the loop below, since Decode_DO() and Decode_DA() push to pending_ and
      // may reallocate it.
      const Pending item = std::move(pending_.back());
      pending_.pop_back();
      const bool isDaType = item.attribute != nullptr;
      const TemplateIndex& index = isDaType ? templates_.daTypes : templates_.doTypes;
      const auto types = index.constFind(*item.type);
      // An unknown type id is not an error; the object remains without children.
      if (types == index.constEnd() || !mayExpand(*item.type, isDaType, item.path)) continue;
      const PathStep* path = &steps_.emplace_back(
          PathStep{item.type, isDaType, item.path, item.path ? item.path->depth + 1 : 1});
      for (const Template& type : *types) {
        for (const TypeChild& child : type) {
          if (isDaType) {
            TIEC_DA& da = *item.attribute;
            da.List_DA.push_back(Decode_DA(child, da.Reference, da.FC, path));
          } else if (child.isSdo) {
            item.dataObject->List_DO.push_back(Decode_DO(child, item.reference, path));
          } else {
            item.dataObject->List_DA.push_back(Decode_DA(child, item.reference, QString(), path));
          }
        }
      }
    }
  }

  // A type met again on its own path, or one too deep, gives its object no children.
  static bool mayExpand(const QString& typeId, bool isDaType, const PathStep* path) {
    // The first type on a path has depth 1, so the one at depth 64 is still expanded and those
    // below it are not.
    if (path && path->depth >= kMaxSclTypeDepth) return false;
    // Looks only at the types above this one, so siblings may share a type: A, B, A on one path
    // stops at the second A, while two neighbours of type A are both expanded. The kind is
    // compared too, as a DOType and a DAType may have the same id.
    for (const PathStep* step = path; step; step = step->parent)
      if (step->isDaType == isDaType && *step->typeId == typeId) return false;
    return true;
  }

  void count() {
    // Only sets a flag, so the object being made is still completed and attached; expandTypes()
    // and Decode() act on it afterwards.
    if (++objects_ > kMaxSclObjects) overBudget_ = true;
  }

  void Decode_LN_DataSet(const LnRecord& record, TIEC_LN& ln, const QString& str_Reference) {
    ln.lnClass = record.lnClass;
    if (!record.hasLnType) return;
    // Unlike the references of data objects, this one leaves out prefix and inst: dataset ds1 in
    // LLN0 becomes IED1LD0/LLN0.ds1.
    const QString base = str_Reference % u'/' % ln.lnClass;
    for (const DataSetRecord& dataSet : record.dataSets) {
      ln.List_DataSet.push_back(std::make_unique<TIEC_DataSet>());
      Decode_DataSet(dataSet, *ln.List_DataSet.back(), base);
    }
    // Must follow the loop above, because the datasets are looked up by name in the list it fills.
    for (const GseControl& control : record.gseControls) Decode_LN_Goose(control, ln);
  }

  void Decode_DataSet(const DataSetRecord& record, TIEC_DataSet& dataSet, const QString& str_Reference) {
    dataSet.Name = record.name;
    dataSet.Reference = str_Reference % u'.' % dataSet.Name;
    // Members that resolve to nothing are dropped, so the list can be shorter than the record and
    // positions need not match the file.
    for (const Fcda& fcda : record.members)
      if (TIEC_DA* member = resolve(fcda)) dataSet.List_DA.push_back(member);
  }

  // Names are compared whole, so dotted doName or daName paths resolve to nothing.
  TIEC_DA* resolve(const Fcda& fcda) const {
    // Each step passes a null on, so an empty or unknown ldInst, lnClass or doName ends in no
    // member.
    const TIEC_LDevice* ld = fcda.ldInst.isEmpty() ? nullptr : device_.Find_LDevice(fcda.ldInst);
    const TIEC_LN* ln = !ld || fcda.lnClass.isEmpty() ? nullptr : ld->Find_LN(fcda.lnClass);
    const TIEC_DO* dobj = !ln || fcda.doName.isEmpty() ? nullptr : ln->Find_DO(fcda.doName);
    if (!dobj) return nullptr;
    // An entry without daName stands for one attribute here, not for the whole data object: TotW
    // with mag containing f gives f. A data object that has only sub-data objects gives null.
    return fcda.daName.isEmpty() ? dobj->Find_First_DA() : dobj->Find_DA(fcda.daName);
  }

  static void Decode_LN_Goose(const GseControl& control, TIEC_LN& ln) {
    if (control.name.isEmpty() || control.datSet.isEmpty()) return;
    for (const auto& dataSet : ln.List_DataSet) {
      if (dataSet->Name == control.datSet) {
        // When several control blocks name the same dataset, the last one read stays.
        dataSet->GooseName = control.name;
        return;
      }
    }
  }

  const Templates& templates_;
  TIEC_Device& device_;
  std::vector<Pending> pending_;
  // A deque, because entries of pending_ and later steps point at its elements, and adding at its
  // end leaves those in place. Steps are kept until the builder is gone.
  std::deque<PathStep> steps_;
  int objects_ = 0;
  bool overBudget_ = false;
};

SclDecodeResult decode(QXmlStreamReader& xml, const QString& fileName) {
  SclDecodeResult result;
  SclReader reader(xml);
  if (!reader.read()) {
    result.error = reader.error();
    return result;
  }
  result.device = std::make_unique<TIEC_Device>();
  result.device->FileName = fileName;
  // Either part missing is treated as a file without a usable model: the device has its file name,
  // no error and no logical devices.
  if (!reader.ied || !reader.templates) return result;
  if (!DeviceBuilder(*reader.templates, *result.device).Decode(*reader.ied)) {
    // Drops the partly built tree, so a caller never gets a device together with an error.
    result.device.reset();
    result.error = QStringLiteral("The data model has more than %1 objects").arg(kMaxSclObjects);
  }
  return result;
}

}  // namespace

SclDecodeResult Decode_Device(const QString& FileName_icd) {
  const QFileInfo info(FileName_icd);
  SclDecodeResult result;
  if (!info.exists()) {
    result.device = std::make_unique<TIEC_Device>();
    result.device->FileName = info.fileName();
    return result;
  }
  // Catches a folder, for example, which exists but cannot be read as a document.
  if (!info.isFile()) {
    result.error = QStringLiteral("Not a regular file");
    return result;
  }
  // A file of exactly the limit is still accepted.
  if (info.size() > kMaxSclFileBytes) {
    result.error = QStringLiteral("File too large");
    return result;
  }
  QFile file(FileName_icd);
  if (!file.open(QIODevice::ReadOnly)) {
    result.error = file.errorString();
    return result;
  }
  // Reads from `file` while parsing, so the file must stay open until decode() returns; the result
  // holds no reference to either.
  QXmlStreamReader xml(&file);
  return decode(xml, info.fileName());
}

// The name is stored as given, so a caller with a full path has to strip the folder first.
SclDecodeResult Decode_Device_Bytes(const QByteArray& bytes, const QString& fileName) {
  QXmlStreamReader xml(bytes);
  return decode(xml, fileName);
}
