/*
 * Decodes substation description files, or XML held in memory, and checks the resulting tree of
 * logical devices, nodes, data objects and attributes. The helpers walk that tree depth first and
 * look up attributes and datasets by their full Reference text, so a wrongly built reference shows
 * up as a null pointer. They hand out plain pointers into the tree, which stay valid only while
 * the decoded device lives. The inputs are corpus examples, whose tests are skipped without the
 * corpora, small test data files for edge cases, and XML written in the tests for limits and
 * refusals.
 */
#include "UIEC_Client_Decode.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <functional>

#include "TestSupport.h"

// Readable failures.
void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}
// Both overloads stand outside the unnamed namespace, in the global namespace of the Qt types,
// where the test framework finds them by argument-dependent lookup.
void PrintTo(const QStringList& list, std::ostream* os) {
  *os << list.join(" | ").toStdString();
}

namespace {

// An empty name gives the folder itself, which the test over all example files lists.
QString corpus(const QString& name) {
  return corporaPath(QStringLiteral("scl/") + name);
}

// A function that returns a value cannot use the ASSERT macros, so a failure here is recorded and
// the caller still gets the pointer, possibly null. Callers therefore check it with ASSERT_TRUE
// before using it.
std::unique_ptr<TIEC_Device> decoded(const QString& path) {
  SclDecodeResult result = Decode_Device(path);
  EXPECT_EQ(result.error, QString()) << path.toStdString();
  EXPECT_TRUE(result.device) << path.toStdString();
  return std::move(result.device);
}

// Visits a parent before its children, so a structured attribute such as "mag" is reported as well
// as the leaf "mag.f".
void forEachDa(const std::vector<std::unique_ptr<TIEC_DA>>& list,
               const std::function<void(const TIEC_DA&)>& f) {
  for (const auto& da : list) {
    f(*da);
    forEachDa(da->List_DA, f);
  }
}

// Descends into nested data objects, without which the attributes below "PhV.phsA" would never be
// reached.
void forEachDo(const std::vector<std::unique_ptr<TIEC_DO>>& list,
               const std::function<void(const TIEC_DO&)>& f) {
  for (const auto& dobj : list) {
    f(*dobj);
    forEachDo(dobj->List_DO, f);
  }
}

void forEachLn(const TIEC_Device& device, const std::function<void(const TIEC_LN&)>& f) {
  for (const auto& ld : device.List_LDevice)
    for (const auto& ln : ld->List_LN) f(*ln);
}

// Every attribute of the device, as the tree holds it.
std::vector<const TIEC_DA*> allDas(const TIEC_Device& device) {
  // The pointers refer to objects owned by the device, so the list must not outlive it.
  std::vector<const TIEC_DA*> result;
  forEachLn(device, [&](const TIEC_LN& ln) {
    forEachDo(ln.List_DO, [&](const TIEC_DO& dobj) {
      forEachDa(dobj.List_DA, [&](const TIEC_DA& da) { result.push_back(&da); });
    });
  });
  return result;
}

// Compares the whole reference and returns the first match in tree order, or null. The list is
// rebuilt on each call, which is fine for tests but costs a full walk per lookup.
const TIEC_DA* da(const TIEC_Device& device, const QString& reference) {
  for (const TIEC_DA* a : allDas(device))
    if (a->Reference == reference) return a;
  return nullptr;
}

// The walk cannot be stopped early, so the test on `found` is what keeps the first dataset when
// two share a reference.
const TIEC_DataSet* dataSet(const TIEC_Device& device, const QString& reference) {
  const TIEC_DataSet* found = nullptr;
  forEachLn(device, [&](const TIEC_LN& ln) {
    for (const auto& ds : ln.List_DataSet)
      if (!found && ds->Reference == reference) found = ds.get();
  });
  return found;
}

// Keeps the order of List_DA, so comparing the result with a list checks the order of the members
// too.
QStringList members(const TIEC_DataSet& dataSet) {
  QStringList result;
  for (const TIEC_DA* member : dataSet.List_DA) result << member->Reference;
  return result;
}

QStringList names(const std::vector<std::unique_ptr<TIEC_LDevice>>& list) {
  QStringList result;
  for (const auto& item : list) result << item->Name;
  return result;
}

QStringList names(const std::vector<std::unique_ptr<TIEC_DA>>& list) {
  QStringList result;
  for (const auto& item : list) result << item->Name;
  return result;
}

}  // namespace

TEST(SclDecode, GooseExampleGivesItsAttributesDataSetsAndControlBlocks) {
  SKIP_WITHOUT_CORPORA();
  const auto device = decoded(corpus("simpleIO_goose.icd"));
  ASSERT_TRUE(device);
  EXPECT_EQ(device->Name, "simpleIO");
  EXPECT_EQ(device->FileName, "simpleIO_goose.icd");
  EXPECT_EQ(names(device->List_LDevice), QStringList{"GenericIO"});

  // A reference joins the IED name and the logical device without a separator: "simpleIO" and
  // "GenericIO" give "simpleIOGenericIO", followed by a slash, the node, and the object and
  // attribute names separated by dots.
  const TIEC_DA* f = da(*device, "simpleIOGenericIO/GGIO1.AnIn1.mag.f");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->bType, "FLOAT32");
  EXPECT_EQ(f->FC, "MX");  // from the DA "mag" above it

  // The control block's name is expected on the dataset itself, where GooseName links the two.
  const TIEC_DataSet* events = dataSet(*device, "simpleIOGenericIO/LLN0.Events");
  ASSERT_TRUE(events);
  EXPECT_EQ(events->GooseName, "gcbEvents");
  EXPECT_EQ(members(*events),
            (QStringList{"simpleIOGenericIO/GGIO1.SPCSO1.stVal", "simpleIOGenericIO/GGIO1.SPCSO2.stVal",
                         "simpleIOGenericIO/GGIO1.SPCSO3.stVal", "simpleIOGenericIO/GGIO1.SPCSO4.stVal"}));
  const TIEC_DataSet* analog = dataSet(*device, "simpleIOGenericIO/LLN0.AnalogValues");
  ASSERT_TRUE(analog);
  EXPECT_EQ(analog->GooseName, "gcbAnalogValues");
  EXPECT_EQ(members(*analog),
            (QStringList{"simpleIOGenericIO/GGIO1.AnIn1.mag.f", "simpleIOGenericIO/GGIO1.AnIn2.mag.f",
                         "simpleIOGenericIO/GGIO1.AnIn3.mag.f", "simpleIOGenericIO/GGIO1.AnIn4.mag.f"}));
  EXPECT_EQ(analog->List_DA.front(),
            da(*device, "simpleIOGenericIO/GGIO1.AnIn1.mag.f"));  // the tree's own object
}

// Members are looked up by the bare device name "Inverter", so those written with the IED name in
// front are not found. The dataset must stay all the same, and code that uses it has to expect an
// empty List_DA.
TEST(SclDecode, ComplexModelKeepsDataSetsWhoseMembersNameAnotherDevice) {
  SKIP_WITHOUT_CORPORA();
  const auto device = decoded(corpus("complexModel.icd"));
  ASSERT_TRUE(device);
  EXPECT_EQ(device->Name, "ied1");
  EXPECT_EQ(names(device->List_LDevice), (QStringList{"Inverter", "Battery", "Physical_Measurements"}));
  const TIEC_DA* f = da(*device, "ied1Inverter/MMXU1.PhV.phsA.cVal.mag.f");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->FC, "MX");
  const TIEC_DataSet* ds = dataSet(*device, "ied1Inverter/MMXU.dataset1");
  ASSERT_TRUE(ds);
  EXPECT_TRUE(ds->List_DA.empty());  // its FCDAs name the logical device "ied1Inverter"
}

TEST(SclDecode, EveryExampleFileDecodes) {
  SKIP_WITHOUT_CORPORA();
  const QStringList files = QDir(corpus("")).entryList({"*.icd", "*.cid", "*.scd"}, QDir::Files);
  // Without this check an empty folder would let the loop below pass without decoding anything.
  ASSERT_FALSE(files.isEmpty());
  for (const QString& file : files) {
    const auto device = decoded(corpus(file));
    ASSERT_TRUE(device) << file.toStdString();
    EXPECT_FALSE(device->Name.isEmpty()) << file.toStdString();
    EXPECT_FALSE(device->List_LDevice.empty()) << file.toStdString();
    const auto das = allDas(*device);
    EXPECT_FALSE(das.empty()) << file.toStdString();
    // ASSERT stops at the first wrong reference, so a single mistake is not reported again for all
    // the attributes of a large file.
    for (const TIEC_DA* a : das) ASSERT_TRUE(a->Reference.startsWith(device->Name)) << file.toStdString();
  }
}

TEST(SclDecode, ReferencesAndInheritedFunctionalConstraints) {
  const auto device = decoded(testDataPath("iec61850/edges.scd"));
  ASSERT_TRUE(device);
  EXPECT_EQ(device->Name, "IED1");

  // "mag" is a structure, yet it is an attribute of its own with its own reference and constraint,
  // and its leaf is reached both through List_DA and by reference.
  const TIEC_DA* mag = da(*device, "IED1LD0/MMXU1.TotW.mag");
  ASSERT_TRUE(mag);
  EXPECT_EQ(mag->FC, "MX");
  EXPECT_EQ(mag->bType, "Struct");
  EXPECT_EQ(names(mag->List_DA), QStringList{"f"});
  const TIEC_DA* f = da(*device, "IED1LD0/MMXU1.TotW.mag.f");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->FC, "MX");
  EXPECT_EQ(f->bType, "FLOAT32");

  // A BDA's own fc replaces the inherited one, for it and below it.
  EXPECT_EQ(da(*device, "IED1LD0/MMXU1.PhV.phsA.cVal.mag.f")->FC, "MX");
  // "mag" and "ang" are siblings below the same cVal, so this pair shows that a replaced
  // constraint stays within its own branch.
  EXPECT_EQ(da(*device, "IED1LD0/MMXU1.PhV.phsA.cVal.ang.f")->FC, "XX");
  // Attribute references carry prefix, class and instance; dataset references the class alone.
  EXPECT_TRUE(da(*device, "IED1LD0/Q0XCBR1.Pos.stVal"));
  EXPECT_TRUE(dataSet(*device, "IED1LD0/LLN0.DS1"));
  EXPECT_TRUE(dataSet(*device, "IED1LD0/XCBR.DS2"));
}

TEST(SclDecode, DataSetMembersResolveByWholeNamesInTheFirstNodeOfAClass) {
  const auto device = decoded(testDataPath("iec61850/edges.scd"));
  ASSERT_TRUE(device);
  // One dataset collects the lookup cases: each member entry is matched by logical device, node
  // class, object and attribute name, and the comments in the list tell which entries find
  // nothing.
  const TIEC_DataSet* ds1 = dataSet(*device, "IED1LD0/LLN0.DS1");
  ASSERT_TRUE(ds1);
  // Entries that resolve to nothing leave no gap and no null pointer: five members are expected,
  // so a position in List_DA is not the position of the entry in the file.
  EXPECT_EQ(members(*ds1), (QStringList{
                               "IED1LD0/MMXU1.TotW.mag",
                               // daName "mag.f" resolves to nothing
                               "IED1LD0/MMXU1.TotW.mag.f",  // no daName: the first leaf
                               "IED1LD0/MMXU1.Hz.mag",      // lnInst 2 asked, inst 1 found first
                               "IED1LD1/GGIO1.Ind.stVal",   // another logical device
                               // doName "PhV.phsA" resolves to nothing, "phsA" finds the SDO
                               "IED1LD0/MMXU1.PhV.phsA.cVal",
                               // empty ldInst, lnClass or doName, or an unknown device: nothing
                           }));
  // Compares pointers, not text: a member must be the tree's own object and not a copy with an
  // equal reference.
  EXPECT_EQ(ds1->List_DA[0], da(*device, "IED1LD0/MMXU1.TotW.mag"));
  EXPECT_EQ(members(*dataSet(*device, "IED1LD0/XCBR.DS2")), QStringList{"IED1LD0/Q0XCBR1.Pos.stVal"});
}

TEST(SclDecode, ControlBlockNamesOnlyTheDataSetItNames) {
  const auto device = decoded(testDataPath("iec61850/edges.scd"));
  ASSERT_TRUE(device);
  EXPECT_EQ(dataSet(*device, "IED1LD0/LLN0.DS1")->GooseName, "gcb1");
  // DS3 belongs to the same node as DS1, so this shows that the block is matched by dataset name
  // and not given to all datasets of its node.
  EXPECT_EQ(dataSet(*device, "IED1LD0/LLN0.DS3")->GooseName, "");
  EXPECT_EQ(dataSet(*device, "IED1LD0/XCBR.DS2")->GooseName, "");
}

TEST(SclDecode, TemplatesOfOneIdAreAllUsedAndMissingTypesGiveNoChildren) {
  const auto device = decoded(testDataPath("iec61850/edges.scd"));
  ASSERT_TRUE(device);
  // The lookup takes the device's own name, "LD0", without the IED name that its references begin
  // with.
  const TIEC_LDevice* ld0 = device->Find_LDevice(u"LD0");
  ASSERT_TRUE(ld0);
  // Find_LN is given a class alone and returns the first node of that class, here instance 1.
  const TIEC_LN* mmxu1 = ld0->Find_LN(u"MMXU");
  ASSERT_TRUE(mmxu1);
  EXPECT_EQ(mmxu1->Inst, "1");
  // Type definitions that share an id add up, in file order, instead of the first or last one
  // winning. ASSERT is needed because index 2 is read next.
  ASSERT_EQ(mmxu1->List_DO.size(), 3u);  // TotW and PhV of the first MMXU_T, Hz of the second
  EXPECT_EQ(mmxu1->List_DO[2]->Name, "Hz");

  // "Enum" exactly: no children; "enum" looks for a DAType "Beh" and finds none.
  for (const char* reference :
       {"IED1LD0/LLN0.Mod.stVal", "IED1LD0/LLN0.Mod.ctlModel", "IED1LD0/Q0XCBR1.Pos.stVal"}) {
    const TIEC_DA* a = da(*device, reference);
    ASSERT_TRUE(a) << reference;
    EXPECT_TRUE(a->List_DA.empty()) << reference;
  }
  EXPECT_EQ(names(da(*device, "IED1LD0/Q0XCBR1.Pos.Oper")->List_DA), QStringList{"ctlVal"});

  const TIEC_LN* ggio = ld0->Find_LN(u"GGIO");  // no lnType: no data objects, no datasets
  ASSERT_TRUE(ggio);
  EXPECT_TRUE(ggio->List_DO.empty());
  EXPECT_TRUE(ggio->List_DataSet.empty());
  // The node itself stays in the tree and can be found; only its children are missing. Code that
  // walks the nodes must therefore accept one without data objects.
  EXPECT_TRUE(ld0->Find_LN(u"LPHD")->List_DO.empty());
}

TEST(SclDecode, OnlyTheFirstIedAccessPointAndServerAreRead) {
  const auto device = decoded(testDataPath("iec61850/edges.scd"));
  ASSERT_TRUE(device);
  // An exact list: a logical device taken from a further IED, access point or server would appear
  // as an extra name.
  EXPECT_EQ(names(device->List_LDevice), (QStringList{"LD0", "LD1"}));
}

TEST(SclDecode, TypeCyclesEndOnTheirOwnPath) {
  const auto device = decoded(testDataPath("iec61850/cycles.icd"));
  ASSERT_TRUE(device);
  // at() throws on an empty list, so a decoder that drops the device or node fails the test
  // instead of reading out of bounds.
  const TIEC_LN& ln = *device->List_LDevice.at(0)->List_LN.at(0);
  ASSERT_EQ(ln.List_DO.size(), 2u);

  // A type already open on the path from the node is not expanded again. The object that names it
  // is still created, without children, so the data object has one nested object and that one is
  // empty.
  const TIEC_DO& self = *ln.List_DO[0];
  ASSERT_EQ(self.List_DO.size(), 1u);
  EXPECT_TRUE(self.List_DO[0]->List_DO.empty());  // SDO "again" names its own type
  EXPECT_TRUE(self.List_DO[0]->List_DA.empty());
  // The same rule for attribute types: "me" leads back to the type it stands in and stays empty,
  // while its sibling "leaf" is read normally.
  const TIEC_DA& a = *self.List_DA.at(0);
  EXPECT_EQ(names(a.List_DA), (QStringList{"me", "leaf"}));
  EXPECT_TRUE(a.List_DA[0]->List_DA.empty());

  // The cycle here needs two types: x contains toB, and toB contains toA, which names the type of
  // x again. toA is kept but empty, and "v" beside it shows that stopping there does not cut off
  // the rest of toB.
  const TIEC_DA& x = *ln.List_DO[1]->List_DA.at(0);
  ASSERT_EQ(names(x.List_DA), QStringList{"toB"});
  EXPECT_EQ(names(x.List_DA[0]->List_DA), (QStringList{"toA", "v"}));
  EXPECT_TRUE(x.List_DA[0]->List_DA[0]->List_DA.empty());  // back at DA_A, two steps round
  EXPECT_EQ(x.List_DA[0]->List_DA[1]->Reference, "CLD/GGIO1.Loop.x.toB.v");
}

namespace {
// A logical node whose one data object is typed by a chain of `levels` DATypes, each with
// `width` BDAs of the next type.
QByteArray chainedTypes(int levels, int width) {
  QByteArray xml =
      "<SCL><IED name=\"B\"><AccessPoint><Server><LDevice inst=\"LD\"><LN lnClass=\"GGIO\" inst=\"1\" "
      "lnType=\"L\"/></LDevice></Server></AccessPoint></IED><DataTypeTemplates>"
      "<LNodeType id=\"L\"><DO name=\"d\" type=\"D\"/></LNodeType>"
      "<DOType id=\"D\"><DA name=\"a\" bType=\"Struct\" type=\"T0\" fc=\"ST\"/></DOType>";
  // The last type named, T followed by `levels`, is never defined, which ends the chain without a
  // cycle. With two levels and a width of 2 the attributes number 1 + 2 + 4 = 7.
  for (int level = 0; level < levels; ++level) {
    xml += "<DAType id=\"T" + QByteArray::number(level) + "\">";
    for (int i = 0; i < width; ++i)
      xml += "<BDA name=\"b" + QByteArray::number(i) + "\" bType=\"Struct\" type=\"T" +
             QByteArray::number(level + 1) + "\"/>";
    xml += "</DAType>";
  }
  return xml + "</DataTypeTemplates></SCL>";
}
}  // namespace

TEST(SclDecode, TypeNestingAndGrowthAreBounded) {
  // Excess depth cuts the tree off and still gives a device, whereas excess size, tested below,
  // refuses the whole file.
  SclDecodeResult deep = Decode_Device_Bytes(chainedTypes(200, 1), "deep.icd");
  ASSERT_TRUE(deep.device) << deep.error.toStdString();
  int levels = 0;
  // Follows the first child down from the data object's attribute, which counts as level 1. The
  // chain of 200 types would allow 201 levels, so reaching exactly the limit means it was cut
  // there.
  for (const TIEC_DA* a = deep.device->List_LDevice[0]->List_LN[0]->List_DO[0]->List_DA.at(0).get(); a;
       a = a->List_DA.empty() ? nullptr : a->List_DA.front().get())
    ++levels;
  EXPECT_EQ(levels, kMaxSclTypeDepth);

  // Two BDAs per level double the tree at each of 25 levels: refused, not built.
  SclDecodeResult wide = Decode_Device_Bytes(chainedTypes(25, 2), "wide.icd");
  EXPECT_FALSE(wide.device);
  // The attributes add up as 1 + 2 + 4 and so on: with 19 levels below the first they already
  // number 1048575, past the limit long before the 25th level.
  EXPECT_EQ(wide.error, "The data model has more than 1000000 objects");
}

TEST(SclDecode, NamespacePrefixesAreIgnoredOnElementsNotOnAttributes) {
  const auto device = decoded(testDataPath("iec61850/prefixed.icd"));
  ASSERT_TRUE(device);
  EXPECT_EQ(device->Name, "P1");
  // One lookup tests the whole chain, since an element missed at any level because of its prefix
  // would leave this pointer null.
  const TIEC_DA* stVal = da(*device, "P1LD/GGIO1.Ind.stVal");
  ASSERT_TRUE(stVal);
  EXPECT_EQ(stVal->FC, "ST");
}

TEST(SclDecode, FilesWithoutAUsableIedGiveAnEmptyDevice) {
  // These inputs are well-formed, so the result is an empty device and not an error. The name
  // stays empty if the root is not SCL, if the IED is missing or sits inside Private, or if there
  // are no DataTypeTemplates, even with a complete IED. Otherwise the IED's name is kept, and what
  // is missing is a server in the first access point; one in the second is not looked for.
  struct Case {
    const char* xml;
    const char* name;
  } cases[] = {
      {"<Other><IED name=\"X\"/><DataTypeTemplates/></Other>", ""},
      {"<SCL><DataTypeTemplates/></SCL>", ""},
      {"<SCL><IED name=\"X\"><AccessPoint><Server><LDevice inst=\"L\"/></Server></AccessPoint></IED></SCL>",
       ""},
      {"<SCL><Private><IED name=\"X\"/><DataTypeTemplates/></Private></SCL>", ""},
      {"<SCL><IED name=\"X\"/><DataTypeTemplates/></SCL>", "X"},
      {"<SCL><IED name=\"X\"><AccessPoint/><AccessPoint><Server><LDevice "
       "inst=\"L\"/></Server></AccessPoint></IED>"
       "<DataTypeTemplates/></SCL>",
       "X"},
      {"<SCL><IED name=\"X\"><AccessPoint><Other/></AccessPoint></IED><DataTypeTemplates/></SCL>", "X"},
  };
  for (const Case& c : cases) {
    SclDecodeResult r = Decode_Device_Bytes(c.xml, "f.icd");
    ASSERT_TRUE(r.device) << c.xml << r.error.toStdString();
    EXPECT_EQ(r.device->Name, c.name) << c.xml;
    EXPECT_TRUE(r.device->List_LDevice.empty()) << c.xml;
  }

  QTemporaryDir dir;
  // A file that does not exist counts as one without an IED: a device comes back with only its
  // file name filled in. A caller cannot tell the two apart by the null check alone.
  SclDecodeResult missing = Decode_Device(dir.filePath("gone.icd"));
  ASSERT_TRUE(missing.device);
  EXPECT_EQ(missing.device->FileName, "gone.icd");
  EXPECT_EQ(missing.device->Name, "");
}

TEST(SclDecode, RefusedFilesGiveNoDeviceAndAMessageWithTheLine) {
  // The first case is cut from a corpus example, so the whole test is skipped without the corpora.
  SKIP_WITHOUT_CORPORA();
  QTemporaryDir dir;
  const QByteArray example = readFileBytes(corpus("simpleIO_goose.icd"));
  // The expected column shows where the limit lies: 5 characters for the root and 3 for each
  // opening tag give 5 + 256 * 3 = 773, so the 256th nested element is refused.
  const QByteArray deep =
      "<SCL>" + QByteArray("<a>").repeated(300) + QByteArray("</a>").repeated(300) + "</SCL>";
  // The messages are compared in full. The column is the number of characters read when the error
  // is noticed: the two empty roots are refused at 12, the end of the second one.
  struct Case {
    QByteArray bytes;
    const char* error;
  } cases[] = {
      {example.left(example.indexOf("<DataTypeTemplates>")),
       "Premature end of document. (line 120, column 2)"},
      {"", "Premature end of document. (line 1, column 0)"},
      {"<SCL/><SCL/>", "Extra content at end of document. (line 1, column 12)"},
      {"<!DOCTYPE SCL [<!ENTITY x \"y\">]><SCL/>",
       "Document type declarations are not allowed (line 1, column 32)"},
      {deep, "Elements nested too deeply (line 1, column 773)"},
      {"<SCL><x:IED/></SCL>", "Namespace prefix 'x' not declared (line 1, column 13)"},
  };
  const QString path = dir.filePath("bad.icd");
  for (const Case& c : cases) {
    writeFileBytes(path, c.bytes);
    SclDecodeResult r = Decode_Device(path);
    EXPECT_FALSE(r.device) << c.error;
    EXPECT_EQ(r.error, c.error);
  }

  // A folder is refused before any XML is read, so its message has no line or column. Unlike a
  // missing file, it gives no device.
  SclDecodeResult folder = Decode_Device(dir.path());
  EXPECT_FALSE(folder.device);
  EXPECT_EQ(folder.error, "Not a regular file");
}
