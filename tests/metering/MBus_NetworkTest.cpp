// "M_Bus.xml": the written shape, a round trip of every field, the read defaults and the scan's
// address form, and the files that cannot be read whole; the selection lists whose indexes the
// file stores.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "BoundedRead.h"
#include "MBus_File.h"
#include "MBus_Lists.h"
#include "MBus_Network.h"
#include "TestSupport.h"
#include "XmlFile.h"

namespace {

// A node on wires and a variable with every field away from its creation value.
TNodo fullNode() {
  // The numbers 10, 11, 20, 13 and 14 differ from one another, so a value written under one
  // attribute name and read back under another makes the round trip fail.
  TNodo n;
  n.Enable = true;
  // Angle brackets, an ampersand and quotes all have a meaning of their own in XML. The text comes
  // back equal only if the writer escapes it and the reader undoes that.
  n.Description = QStringLiteral("Heat <meter> & \"1\"");
  n.Node_Pri = 12;
  n.Node_Sec = 87654321;
  n.Send_SNK = true;
  n.Reset_App = true;
  n.Enable_NS = true;
  n.Node_State = 10;
  n.Enable_IN = true;
  n.Ident_Num = 11;
  n.BCDtoINT_IN = true;
  n.Swap_Ident = 1;
  n.Node_ID_Type = 1;
  n.Var_List_Type = 1;
  n.Cut_After = 2;
  n.Enable_MS = true;
  n.Manufacturer_Spec = 20;
  n.MSD_Length = 200;
  n.MSD_Offset = 41;
  n.MBus_Type = 0;
  n.wMBus_ManID = QStringLiteral("$2C2D");
  n.wMBus_Add = QStringLiteral("0x12345678");
  n.wMBus_Ver = QStringLiteral("1");
  n.wMBus_DevType = QStringLiteral("7");
  n.wMBus_En_Key = true;
  // Gives sixteen distinct decimal texts, "0", "16", "32" up to "240", so an entry that moves to a
  // neighbouring index shows up in the comparison.
  for (int k = 0; k < 16; ++k) n.wMBus_Key[k] = QString::number(k * 16);
  n.wMBus_Key[2] = QStringLiteral("0x1F");  // kept exactly as typed
  n.Enable_RSSI = true;
  n.RSSI = 13;
  n.Enable_AN = true;
  n.Access_Number = 14;

  TVariabile v;
  v.Enable = true;
  v.Description = QStringLiteral("Energy");
  v.Type_Of_Data = 21;
  v.Function_Field = 3;
  v.Dimension = 7;
  v.Unita = 10;
  v.PositionData = 100;
  // This is 2^32 - 1, the largest value of 32 bits. Passing through a signed 32-bit integer on the
  // way to the file would turn it into -1.
  v.Storage_Number = 4294967295u;
  v.Tariff = 0xFFFFF;
  v.VIFE = 151;
  v.BCDtoINT = true;
  v.Length = 191;
  v.VIF_ASCII = QStringLiteral("kWh");
  v.Conv_Float = true;
  v.Force_Int32 = true;
  v.TP_Mod_Regs = true;
  v.TP_Mod_Year = 59995;
  v.Position = 512;
  v.Post_Operation = 12;
  // The second variable keeps its creation values, so one round trip covers both a filled and an
  // untouched variable.
  n.Var_List = {v, TVariabile{}};
  return n;
}

// Keeps the order in which the element holds its attributes. QStringList equality depends on
// order, so an attribute that has moved fails a test just as a missing one does.
QStringList attributeNames(const platform::XmlNode& element) {
  QStringList names;
  for (const auto& [name, value] : element.attributes) names.append(name);
  return names;
}

class MBusFile : public ::testing::Test {
 protected:
  // The test framework builds a new fixture for each test, so the folder starts empty and the file
  // does not exist until the test writes it.
  QString path() const { return dir.filePath(QStringLiteral("M_Bus.xml")); }
  platform::Result<TNodi> parse(const char* xml) { return Parse_MBus_Network(QByteArray(xml)); }

  QTemporaryDir dir;
};

TEST_F(MBusFile, EmptyNetworkIsTheRootFollowedByTheComment) {
  // The writer's result tests false on success, which is why the saves here are asserted with
  // ASSERT_FALSE.
  ASSERT_FALSE(Write_MBus_Network(path(), {}));
  // The exact comparison also fixes what is absent: no XML declaration before the root and no line
  // break after the closing comment.
  EXPECT_EQ(QString::fromUtf8(readFileBytes(path())),
            QStringLiteral("<M-Bus_Network/>\n<!--SW_VERSION = 1.002-->"));
  const platform::Result<TNodi> read = Read_MBus_Network(path());
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->empty());
}

TEST_F(MBusFile, EveryFieldSurvivesARoundTripInTheFixedAttributeOrder) {
  // The default node beside the full one shows that creation values are written and read back too,
  // not only values set by hand.
  const TNodi written{fullNode(), TNodo{}};
  ASSERT_FALSE(Write_MBus_Network(path(), written));

  const platform::Result<TNodi> read = Read_MBus_Network(path());
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, written);
  EXPECT_EQ(read->at(0).wMBus_Key[2], QStringLiteral("0x1F"));
  EXPECT_EQ(read->at(0).Var_List[0].Storage_Number, 4294967295u);

  // The file is read again as plain XML because a name misspelled in both the writer and the
  // reader would still pass the equality above.
  const platform::XmlReadResult file = platform::readXmlFile(path());
  ASSERT_TRUE(file.document);
  ASSERT_EQ(file.document->nodes.size(), 2u);  // the root, then the comment; no declaration
  const platform::XmlNode& node = *file.document->root()->elements()[0];
  QStringList nodeOrder{"Node_Enable",
                        "ID_Primary",
                        "ID_Secondary",
                        "Descrizione",
                        "Send_SND_NKE",
                        "Reset_App",
                        "Enable_Node_State",
                        "Node_State",
                        "Enable_Ident_Num",
                        "Ident_Num",
                        "BCDtoINT_IN",
                        "Swap_IN",
                        "Node_ID_Type",
                        "Var_List_Type",
                        "Cut_After",
                        "Enable_Manufacturer_Specific_Data",
                        "Manufacturer_Specific_Data",
                        "MSD_Length",
                        "MSD_Offset",
                        "Enable_Access_Number",
                        "Access_Number",
                        "MBus_Type",
                        "wMBus_ManID",
                        "wMBus_Add",
                        "wMBus_Ver",
                        "wMBus_DevType",
                        "wMBus_En_Key"};
  // The attribute names count from 1 to 16, while the array behind them is indexed from 0 to 15.
  for (int k = 1; k <= 16; ++k) nodeOrder.append(QStringLiteral("wMBus_Key_%1").arg(k));
  nodeOrder << "wMBus_Enable_RSSI"
            << "wMBus_RSSI";
  EXPECT_EQ(attributeNames(node), nodeOrder);
  // What is stored is the field's own number, an index into the selection list, and not the text
  // shown there: that list's entry 0 is "1".
  EXPECT_EQ(node.attribute(u"Cut_After"), QStringLiteral("2"));
  EXPECT_EQ(node.attribute(u"Node_Enable"), QStringLiteral("1"));
  const QStringList variableOrder{"Enable",      "Desc",         "Type",      "Fun_Field",     "Dim",
                                  "Unit",        "PositionData", "StoNumber", "Tariff",        "VIFE",
                                  "BCDtoINT",    "VIF_ASCII",    "Length",    "Conv_Float",    "Force_Int32",
                                  "TP_Mod_Regs", "TP_Mod_Year",  "Position",  "Post_Operation"};
  EXPECT_EQ(attributeNames(*node.elements()[0]), variableOrder);
  // Checks the text form: the number is written as unsigned and not as "-1".
  EXPECT_EQ(node.elements()[0]->attribute(u"StoNumber"), QStringLiteral("4294967295"));
  EXPECT_EQ(node.elements()[1]->attribute(u"Enable"), QStringLiteral("0"));
}

TEST_F(MBusFile, TheFileIsReadableByItsOwnerOnly) {
  ASSERT_FALSE(Write_MBus_Network(path(), {fullNode()}));
  const QFileDevice::Permissions others =
      QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
  // One read or write bit left for the group or for others makes the masked value non-zero and
  // fails the test. The node saved here carries its wMBus_Key texts, so the file holds key
  // material.
  EXPECT_FALSE(QFile::permissions(path()) & others);
}

TEST_F(MBusFile, MissingAttributesTakeTheirDefaults) {
  // The root is called "Any" because its name is not checked. Type, Fun_Field and Dim have to be
  // present: a variable without one of them makes the whole parse fail, so they have no default to
  // test.
  const platform::Result<TNodi> read =
      parse(R"(<Any><Nodo><Variabile Type="1" Fun_Field="2" Dim="3"/></Nodo></Any>)");
  ASSERT_TRUE(read && read->size() == 1u);
  const TNodo& n = read->at(0);
  // The two enable flags default in opposite ways: a node without Node_Enable is on, while a
  // variable without Enable is off, as checked below.
  EXPECT_TRUE(n.Enable);
  EXPECT_EQ(n.MBus_Type, 1);  // a node on wires
  EXPECT_EQ(n.Node_Pri, 1);
  EXPECT_EQ(n.Node_Sec, 1);
  EXPECT_EQ(n.Description, QString());
  const TVariabile& v = n.Var_List.at(0);
  EXPECT_EQ(v.Position, 1);
  EXPECT_FALSE(v.Enable);
  EXPECT_EQ(v.Type_Of_Data, 1);
  EXPECT_EQ(v.Function_Field, 2);
  EXPECT_EQ(v.Dimension, 3);
}

TEST_F(MBusFile, ValuesAreReadInTheOldSyntax) {
  // A leading blank is accepted, and both "$" and "x" introduce hexadecimal: " $10" gives 1 * 16 +
  // 0 = 16 and "x15" gives 1 * 16 + 5 = 21. The first StoNumber is 2^32, one more than fits.
  const platform::Result<TNodi> read =
      parse(R"(<M-Bus_Network><Nodo Node_Enable="0" Node_State=" $10" Ident_Num="7 " wMBus_En_Key="01">)"
            R"(<Variabile Enable="01" BCDtoINT="1" Type="x15" Fun_Field="0" Dim="0" StoNumber="4294967296"/>)"
            R"(<Variabile Enable="1" Type="65535" Fun_Field="0" Dim="255" StoNumber="$FFFFFFFF" VIFE="255"/>)"
            R"(</Nodo></M-Bus_Network>)");
  ASSERT_TRUE(read);
  const TNodo& n = read->at(0);
  EXPECT_FALSE(n.Enable);
  EXPECT_EQ(n.Node_State, 16);
  EXPECT_EQ(n.Ident_Num, 0);           // a trailing blank makes a non-number
  EXPECT_TRUE(n.wMBus_En_Key);         // a node's flags are numbers
  EXPECT_FALSE(n.Var_List[0].Enable);  // a variable's are the text "1"
  EXPECT_TRUE(n.Var_List[0].BCDtoINT);
  EXPECT_EQ(n.Var_List[0].Type_Of_Data, 21);
  EXPECT_EQ(n.Var_List[0].Storage_Number, 0u);  // beyond 32 bits
  // Values a scan stores outside the lists are kept as they are.
  EXPECT_EQ(n.Var_List[1].Type_Of_Data, 65535);
  EXPECT_EQ(n.Var_List[1].Dimension, 255);
  EXPECT_EQ(n.Var_List[1].Storage_Number, 4294967295u);
  EXPECT_EQ(n.Var_List[1].VIFE, 255);
  // The list has 152 entries, so 255 has no place in it and is shown as entry 0, "Not Selected".
  // Only the index falls back; the field itself still holds 255.
  EXPECT_EQ(MBus_Lists::VIFE_Index(n.Var_List[1].VIFE), 0);
}

TEST_F(MBusFile, TheScansIdAttributeIsTheAddressOfItsKind) {
  // A numeric ID replaces the address that Node_ID_Type selects, and the other address falls back
  // to 1 even when its own attribute is present: ID 5 with type 0 gives 5 and 1, not 5 and 8. An
  // ID that is not a number is ignored, so ID_Primary and ID_Secondary count again. Without an ID
  // each address is read alone, and "bad" becomes 1.
  struct Case {
    const char* xml;
    int primary, secondary;
  } cases[] = {
      {R"(<N><Nodo ID="5" Node_ID_Type="0" ID_Primary="7" ID_Secondary="8"/></N>)", 5, 1},
      {R"(<N><Nodo ID="12345678" Node_ID_Type="1" ID_Primary="7" ID_Secondary="8"/></N>)", 1, 12345678},
      {R"(<N><Nodo ID="x" Node_ID_Type="1" ID_Primary="7" ID_Secondary="8"/></N>)", 7, 8},
      {R"(<N><Nodo ID_Primary="7" ID_Secondary="bad"/></N>)", 7, 1},
  };
  for (const Case& c : cases) {
    const platform::Result<TNodi> read = parse(c.xml);
    ASSERT_TRUE(read && read->size() == 1u) << c.xml;
    EXPECT_EQ(read->at(0).Node_Pri, c.primary) << c.xml;
    EXPECT_EQ(read->at(0).Node_Sec, c.secondary) << c.xml;
  }
}

TEST_F(MBusFile, EveryChildElementIsANodeAndUnknownAttributesAreDroppedOnSave) {
  // Two nodes are expected from three children of the root: "Group" counts although it has another
  // name, and the XML comment is skipped.
  writeFileBytes(
      path(),
      R"(<M-Bus_Network><Group Baudrate="2"><Variabile Type="0" Fun_Field="0" Dim="0" ModReg="9"/></Group>)"
      R"(<!--c--><Nodo Secondary_address="1"/></M-Bus_Network>)");
  const platform::Result<TNodi> read = Read_MBus_Network(path());
  ASSERT_TRUE(read && read->size() == 2u);
  EXPECT_EQ(read->at(0).Var_List.size(), 1u);

  // Saving writes only the known attributes under the fixed element name, so reading a foreign
  // file and saving it loses the rest, "Group" included.
  ASSERT_FALSE(Write_MBus_Network(path(), *read));
  const QByteArray saved = readFileBytes(path());
  for (const char* dropped : {"Baudrate", "ModReg", "Secondary_address", "Group"})
    EXPECT_FALSE(saved.contains(dropped)) << dropped;
}

TEST_F(MBusFile, AFileThatCannotBeReadWholeGivesNoNodes) {
  // The messages count nodes and variables from 1, and a node without variables counts as well,
  // which makes the fourth case "Variable 2 of node 2". One bad variable rejects the whole
  // network, including the good node before it.
  struct Case {
    const char* xml;
    const char* error;  // empty: the parser's own words
  } cases[] = {
      {R"(<?xml version="1.0"?><M-Bus_Network><Nodo/></M-Bus_Network>)",
       "The file does not begin with its root element."},
      {R"(<!--c--><M-Bus_Network><Nodo/></M-Bus_Network>)", "The file does not begin with its root element."},
      {R"(<M-Bus_Network><Nodo></M-Bus_Network>)", ""},
      {R"(<M-Bus_Network><Nodo/><Nodo><Variabile Type="0" Fun_Field="0" Dim="0"/><Variabile Type="0" Fun_Field="0"/></Nodo></M-Bus_Network>)",
       "Variable 2 of node 2 has no number in \"Dim\"."},
      {R"(<M-Bus_Network><Nodo><Variabile Type="a" Fun_Field="0" Dim="0"/></Nodo></M-Bus_Network>)",
       "Variable 1 of node 1 has no number in \"Type\"."},
      {R"(<M-Bus_Network><Nodo><Variabile Type="0" Dim="0"/></Nodo></M-Bus_Network>)",
       "Variable 1 of node 1 has no number in \"Fun_Field\"."},
  };
  for (const Case& c : cases) {
    const platform::Result<TNodi> read = parse(c.xml);
    ASSERT_FALSE(read) << c.xml;
    // Only the messages worded by the network reader are compared exactly. For the unclosed tag it
    // is enough that some text arrives.
    if (*c.error)
      EXPECT_EQ(*read.error(), QString::fromLatin1(c.error)) << c.xml;
    else
      EXPECT_FALSE(read.error()->isEmpty()) << c.xml;
  }
}

// 7,920 nodes as the page writes them are more than a rule page's file may be; the network's
// file has a bound of its own, and what the page saves opens again.
TEST_F(MBusFile, ALargeNetworkIsSavedAndOpenedAgain) {
  TNodo node = fullNode();
  node.Description = QString(256, u'D');
  node.Var_List.clear();
  const TNodi written(7920, node);
  ASSERT_FALSE(Write_MBus_Network(path(), written));
  // Guards the test itself: if the page bound grew beyond this file's size, reading the file back
  // would no longer prove that the network has a separate bound.
  ASSERT_GT(QFileInfo(path()).size(), platform::kMaxPageFileBytes);
  const platform::Result<TNodi> read = Read_MBus_Network(path());
  ASSERT_TRUE(read) << read.error()->toStdString();
  EXPECT_EQ(*read, written);
}

// Each element, however short, becomes a whole node in memory: a file of more nodes than a
// network file within the bound can hold is refused, not read.
TEST_F(MBusFile, ANetworkThatCouldNotBeSavedAgainIsNotRead) {
  // The text is only 200,000 * 7 + 31 = 1,400,031 bytes. What counts against the bound is the file
  // a save would produce, where each short element is written out with its full set of attributes.
  const QByteArray tooMany = "<M-Bus_Network>" + QByteArray("<Nodo/>").repeated(200000) + "</M-Bus_Network>";
  const platform::Result<TNodi> read = Parse_MBus_Network(tooMany);
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error()->toStdString(),
            QStringLiteral("The network is too large: as a file it would be more "
                           "than %1 bytes.")
                .arg(MBus_File::Max_File_Bytes)
                .toStdString());
}

TEST_F(MBusFile, AMissingFileIsAnEmptyNetwork) {
  // Nothing has been written at this path. A missing file counts as success with no nodes, unlike
  // a file that exists but cannot be parsed.
  const platform::Result<TNodi> read = Read_MBus_Network(path());
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->empty());
}

TEST(MBusLists, ListsAreVerbatimAndTheirIndexesAreTheStoredValues) {
  using namespace MBus_Lists;
  // A list's size limits the indexes a file can usefully store: 26 entries mean 0 to 25. The
  // variable in fullNode uses the last index of several lists, such as 7 for the dimension and 151
  // for the VIFE.
  EXPECT_EQ(Type_Of_Data_Items().size(), 26);
  EXPECT_EQ(Function_Field_Items(), QStringList({"Instantaneous Value", "Minimun Value", "Maximum Value",
                                                 "Value During Error State"}));
  EXPECT_EQ(Dimension_Items(),
            QStringList({"8", "16", "32", "64", "24", "48", "32 Real", "Variable Length"}));
  EXPECT_EQ(Unit_Items().size(), 11);
  EXPECT_EQ(Unit_Items().at(10), QStringLiteral("10"));
  EXPECT_EQ(Post_Operation_Items().size(), 13);
  EXPECT_EQ(VIFE_Items().size(), 152);
  // The index and the text differ here: stored value 0 stands for the entry "1".
  EXPECT_EQ(Cut_After_Items().size(), 250);
  EXPECT_EQ(Cut_After_Items().front(), QStringLiteral("1"));

  EXPECT_EQ(Type_Of_Data_Items().at(2), QString::fromUtf8("Volume (m³)"));
  EXPECT_EQ(Type_Of_Data_Items().at(12), QString::fromUtf8("Flow Temperature (°C)"));
  // Trailing and doubled blanks belong to the entries and are compared as they stand.
  EXPECT_EQ(Type_Of_Data_Items().at(17), QStringLiteral("Averaging Duration "));
  EXPECT_EQ(Type_Of_Data_Items().at(19), QStringLiteral("Type of  Data in VIFE"));
  // The named constants are positions in this same list, so an entry inserted before them would
  // shift the texts away from the constants and from the values in existing files.
  EXPECT_EQ(Type_Of_Data_Items().at(Type_Time_Point), QStringLiteral("Time Point"));
  EXPECT_EQ(Type_Of_Data_Items().at(Type_VIF_ASCII), QStringLiteral("VIF is in ASCII"));
  EXPECT_EQ(Type_Of_Data_Items().at(25), QStringLiteral("Bus Address"));
  EXPECT_EQ(Post_Operation_Items().at(1), QStringLiteral(" : 10"));
  EXPECT_EQ(Post_Operation_Items().at(12), QStringLiteral(" * 1000000"));
  EXPECT_EQ(VIFE_Items().at(0), QStringLiteral("Not Selected"));
  EXPECT_EQ(VIFE_Items().at(38), QStringLiteral("Volts "));
  EXPECT_EQ(VIFE_Items().at(68), QString::fromUtf8("Cold/Worm Temperature Limit °C"));
  EXPECT_EQ(VIFE_Items().at(151), QStringLiteral("Overflow values"));
}

}  // namespace
