// The scan's results written into "M_Bus.xml" and read back by the network editor's reader.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Error.h"
#include "MBus_Network.h"
#include "PageFileRead.h"
#include "TestSupport.h"
#include "UMBusScanThread.h"

namespace {
// Builds a decoded record. dimension takes the data code, not the index later written as "Dim".
// Unit, storage number and tariff are 1, 2 and 3, so two of them swapped in the output would be
// visible.
std::unique_ptr<TVariable_MBus> record(quint8 dataCode, int nbyte = 0, quint16 function = 0,
                                       bool real = true) {
  auto v = std::make_unique<TVariable_MBus>();
  v->dimension = dataCode;
  v->nbyte = nbyte;
  v->function_fild = function;
  v->type_data = 3;
  v->Desc_Type_Data = "Energy Wh";
  v->device = 1;
  v->storage_number = 2;
  v->tarif = 3;
  v->Real_Wireless_Var = real;
  return v;
}

// Each pair is a data code and a byte length. The length matters for code 13, where it decides how
// many registers the record takes.
void addWired(TSlave_MBus_List& list, quint16 primary, const QString& secondary,
              std::initializer_list<std::pair<quint8, int>> records) {
  auto s = std::make_unique<TSlave_MBus>();
  s->Primary_Addresss = primary;
  s->Secondary_Addresss = secondary;
  s->descManufacture = "KAM";
  for (const auto& [code, length] : records) s->List_Var.push_back(record(code, length));
  list.push_back(std::move(s));
}

// The scan object is given the two lists at construction and sees what the tests add later, so it
// works on these very members. They must stay declared before it. Each test gets a fresh fixture,
// with empty lists and its own folder.
class ScanSave : public ::testing::Test {
 protected:
  ScanSave() { data.File_Name = dir.filePath("M_Bus.xml"); }

  // A failed read marks the test as failed and returns an empty list. Callers that index into the
  // result should check its size first.
  TNodi readBack() {
    platform::Result<TNodi> nodes = Read_MBus_Network(data.File_Name);
    EXPECT_TRUE(nodes.ok()) << nodes.error().message().toStdString();
    return nodes.ok() ? *nodes : TNodi();
  }
  static std::vector<qint32> registers(const TNodo& node) {
    std::vector<qint32> r;
    for (const TVariabile& v : node.Var_List) r.push_back(v.PositionData);
    return r;
  }
  // Returns empty bytes for a file that cannot be opened as well as for an empty one, so tests
  // that need to tell them apart ask QFile::exists.
  QByteArray file() {
    QFile f(data.File_Name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QTemporaryDir dir;
  TSlave_MBus_List wired;
  TSlave_wMBus_List wireless;
  TMBusScanDecode scan{wired, wireless};
  TSaveConfXML data;
};
}  // namespace

TEST_F(ScanSave, RegistersFollowEachRecordsSizeAcrossSlaves) {
  addWired(wired, 4, "31234567", {{2, 0}, {4, 0}, {13, 5}});
  addWired(wired, 9, "35555555", {{2, 0}, {4, 0}, {13, 4}, {7, 0}});
  // One running counter serves all slaves. Codes 2, 4 and 13 with length 5 take 1, 2 and 3
  // registers, so the first slave has 1, 2-3 and 4-6. The second goes on at 7 and then has 8-9,
  // 10-11 and 12.
  data.Mod_Start = 1;
  data.Cut_After = 3;
  data.SND_NKE = 1;
  data.Node_ID_Type = 1;
  data.XML_Code_Dev = 5;
  // The star takes the value out of the result: true means that a file was written. An error is
  // something else, and the tests of refused files look at that.
  ASSERT_TRUE(*scan.Save_XML_Conf_Wired(data, false));
  const TNodi nodes = readBack();
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_EQ(registers(nodes[0]), (std::vector<qint32>{1, 2, 4}));
  EXPECT_EQ(registers(nodes[1]), (std::vector<qint32>{7, 8, 10, 12}));  // length 4 takes 2
  // "Dim" has its own numbering: data code 13 becomes 7 and code 7 becomes 3.
  EXPECT_EQ(nodes[0].Var_List[2].Dimension, 7);
  EXPECT_EQ(nodes[0].Var_List[2].Length, 5);
  EXPECT_EQ(nodes[1].Var_List[3].Dimension, 3);
  // Positions count from 1 in the order of the scanned records.
  EXPECT_EQ(nodes[0].Var_List[1].Position, 2);
  EXPECT_EQ(nodes[0].Var_List[1].Description, "Energy Wh (U1S2T3)");
  // "ID" carries the secondary address, as Node_ID_Type says.
  EXPECT_EQ(nodes[1].Node_Sec, 35555555);
  // With addressing by secondary address this field holds 1, not the slave's primary address,
  // which is 9.
  EXPECT_EQ(nodes[1].Node_Pri, 1);
  EXPECT_TRUE(nodes[1].bySecondary());
  // The file stores one less than the number of frames: 3 is written as 2.
  EXPECT_EQ(nodes[0].Cut_After, 2);  // three frames
  EXPECT_TRUE(nodes[0].Send_SNK);
  EXPECT_FALSE(nodes[0].Reset_App);
  EXPECT_TRUE(nodes[0].Enable);
  EXPECT_TRUE(nodes[0].Var_List[0].Enable);
  EXPECT_EQ(nodes[0].MBus_Type, 1);
  EXPECT_EQ(nodes[0].Description, "KAM");
  // Neither the group nor others may read the saved file.
  EXPECT_FALSE(QFile::permissions(data.File_Name) & (QFileDevice::ReadOther | QFileDevice::ReadGroup));
}

TEST_F(ScanSave, PerNodeStartsReserveTheNodesOwnRegistersFirst) {
  struct Case {
    int code;
    bool reserved;
  };
  // Codes 0 and 14 place the node's own values ahead of its records; code 2 ignores both requests
  // even though they are switched on.
  for (const Case c : {Case{0, true}, Case{14, true}, Case{2, false}}) {
    SCOPED_TRACE(c.code);
    // The fixture lives through all rounds of the loop, so the slaves of the round before have to
    // go.
    wired.clear();
    addWired(wired, 1, "11", {{2, 0}, {4, 0}});
    addWired(wired, 2, "22", {{2, 0}});
    addWired(wired, 3, "33", {{2, 0}});  // no start of its own: goes on
    data.XML_Code_Dev = c.code;
    data.StartModnode = 1;
    // Two starts for three nodes: the third has none and continues where the second ended.
    data.SMN_Array = {100, 200};
    data.En_NodeState = true;
    data.En_IdeNum = true;
    ASSERT_TRUE(*scan.Save_XML_Conf_Wired(data, false));
    const TNodi nodes = readBack();
    // Three nodes in every round also shows that a save without appending replaces the earlier
    // file.
    ASSERT_EQ(nodes.size(), 3u);
    if (c.reserved) {
      EXPECT_TRUE(nodes[0].Enable_NS);
      EXPECT_EQ(nodes[0].Node_State, 100);
      EXPECT_TRUE(nodes[0].Enable_IN);
      EXPECT_EQ(nodes[0].Ident_Num, 101);
      // The state takes 100 and the identification 101-102, so the records start at 103. The first
      // needs one register and the second follows at 104.
      EXPECT_EQ(registers(nodes[0]), (std::vector<qint32>{103, 104}));
      EXPECT_EQ(nodes[1].Node_State, 200);
      EXPECT_EQ(nodes[1].Ident_Num, 201);
      EXPECT_EQ(registers(nodes[1]), (std::vector<qint32>{203}));
      EXPECT_EQ(registers(nodes[2]), (std::vector<qint32>{207}));  // 204, 205-206, then its record
    } else {
      EXPECT_FALSE(nodes[0].Enable_NS);
      EXPECT_EQ(registers(nodes[0]), (std::vector<qint32>{100, 101}));
      EXPECT_EQ(registers(nodes[1]), (std::vector<qint32>{200}));
      // With nothing reserved, the second node uses only 200 and the third goes on at 201.
      EXPECT_EQ(registers(nodes[2]), (std::vector<qint32>{201}));
    }
  }
}

TEST_F(ScanSave, UntickedRecordsOfAPerNodeSaveTakeNoRegister) {
  addWired(wired, 1, "11", {{4, 0}, {4, 0}, {4, 0}});
  // The tick is kept on the record itself, so it can be taken away after the slave has been
  // listed.
  wired[0]->List_Var[1]->Node.checked = false;
  data.StartModnode = 1;
  data.SMN_Array = {10};
  data.XML_Code_Dev = 2;
  ASSERT_TRUE(*scan.Save_XML_Conf_Wired(data, false));
  const TNodi nodes = readBack();
  EXPECT_FALSE(nodes[0].Var_List[1].Enable);
  // The first record takes 10-11. The unticked one is written with the next free number, 12, but
  // does not use it up, so the third record gets 12 as well. Two equal numbers are therefore
  // expected when one of the two is disabled.
  EXPECT_EQ(registers(nodes[0]), (std::vector<qint32>{10, 12, 12}));
  EXPECT_EQ(nodes[0].Var_List[1].Dimension, 2);
}

TEST_F(ScanSave, WirelessNodesCarryTheirIdentityKeyAndOnlyRecordsWithData) {
  auto s = std::make_unique<TSlave_wMBus>();
  s->ALA_Manu_str = "EGG";
  s->ALA_Manufacturer = 0x1593;
  // The top bit is set, so the number is negative as a qint32. The file has to show it unsigned,
  // as 2452903544.
  s->ALA_Address = qint32(0x92345678);
  s->ALA_Version = 0x33;
  s->ALA_DeviceType = 3;
  s->Enable_Key = true;
  // Key bytes of 200 to 215 are all above 127, so a byte written as a signed number would show.
  for (int k = 0; k < 16; ++k) s->Key[std::size_t(k)] = quint8(k + 200);
  s->List_Var.push_back(record(4, 0, 1));
  // The filler stands between two real records, to show that leaving it out neither takes a
  // register nor renumbers the record after it.
  s->List_Var.push_back(record(0, 0, 0, false));  // idle filler
  s->List_Var.push_back(record(2, 0, 2));
  wireless.push_back(std::move(s));
  data.XML_Code_Dev = 0;
  data.StartModnode = 1;
  data.SMN_Array = {100};
  data.En_NodeState = true;
  data.En_IdeNum = true;
  ASSERT_TRUE(*scan.Save_XML_Conf_Wireless(data, true));
  const TNodi nodes = readBack();
  ASSERT_EQ(nodes.size(), 1u);
  const TNodo& n = nodes[0];
  EXPECT_TRUE(n.isWireless());
  EXPECT_EQ(n.Node_State, 100);
  // The identification sits two registers after the state here, while a wired node has it right
  // after. The records begin three after the start in both.
  EXPECT_EQ(n.Ident_Num, 102);
  // The first record holds 103-104, so the next one starts at 105; the filler between them takes
  // nothing.
  EXPECT_EQ(registers(n), (std::vector<qint32>{103, 105}));
  ASSERT_EQ(n.Var_List.size(), 2u);
  // The position is the record's place in the scanned list, filler counted. It is 3 although only
  // two variables are written.
  EXPECT_EQ(n.Var_List[1].Position, 3);
  EXPECT_EQ(n.Var_List[0].Function_Field, 2);  // maximum is written 2, minimum 1
  EXPECT_EQ(n.Var_List[1].Function_Field, 1);
  EXPECT_EQ(n.wMBus_ManID, "5523");
  EXPECT_EQ(n.wMBus_Add, "2452903544");
  EXPECT_EQ(n.wMBus_Ver, "51");
  EXPECT_EQ(n.wMBus_DevType, "3");
  EXPECT_TRUE(n.wMBus_En_Key);
  EXPECT_EQ(n.wMBus_Key[0], "200");
  EXPECT_EQ(n.wMBus_Key[15], "215");
}

TEST_F(ScanSave, AnEmptyListWritesNothing) {
  // Having nothing to save is not an error: the result holds the value false, and no file is
  // created.
  EXPECT_FALSE(*scan.Save_XML_Conf_Wired(data, false));
  EXPECT_FALSE(*scan.Save_XML_Conf_Wireless(data, false));
  EXPECT_FALSE(QFile::exists(data.File_Name));
}

TEST_F(ScanSave, AppendingKeepsTheOldNodesByteForByte) {
  TNodo old;
  old.Enable = true;
  old.Description = "old";
  old.Var_List.push_back(TVariabile{});
  // The function returns an error or nothing, so false here means that the file was written.
  ASSERT_FALSE(Write_MBus_Network(data.File_Name, {old}));
  const QByteArray before = file();
  // New nodes go in just before the closing tag. Everything in front of this offset and everything
  // from the tag on must come through unchanged, which is checked as bytes because parsing would
  // hide changed spacing or quoting.
  const qsizetype end = before.indexOf("</M-Bus_Network>");
  addWired(wired, 4, "31234567", {{2, 0}});
  data.Append = 1;
  ASSERT_TRUE(*scan.Save_XML_Conf_Wired(data, false));
  const QByteArray after = file();
  EXPECT_EQ(after.left(end), before.left(end));
  EXPECT_EQ(after.mid(after.indexOf("</M-Bus_Network>")), before.mid(end));
  const TNodi nodes = readBack();
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_EQ(nodes[0], old);
  // Node_ID_Type is left alone here, and the node then carries its primary address.
  EXPECT_EQ(nodes[1].Node_Pri, 4);
}

TEST_F(ScanSave, AnAppendTargetThatCannotBeReadWholeIsLeftAsItWas) {
  addWired(wired, 4, "31234567", {{2, 0}});
  data.Append = 1;
  const QString notOurs = notAFileOfThisProgramText(data.File_Name);
  // The first three are well-formed XML but have a comment or a declaration ahead of the root, and
  // are refused for that. The other two break off early. The unfinished text is 21 characters
  // long, which is the column named in its message.
  const std::pair<QByteArray, QString> contents[] = {
      {"<!-- first --><M-Bus_Network/>", notOurs},
      {"<?xml version=\"1.0\"?><M-Bus_Network/>", notOurs},
      {"\xEF\xBB\xBF<?xml version=\"1.0\"?><M-Bus_Network/>", notOurs},
      {"<M-Bus_Network><Nodo>",
       platform::cannotReadText(data.File_Name, "Premature end of document. (line 1, column 21)")},
      {"", platform::cannotReadText(data.File_Name, "Premature end of document. (line 1, column 0)")},
  };
  for (const auto& [content, message] : contents) {
    SCOPED_TRACE(content.toStdString());
    QFile f(data.File_Name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    const platform::Result<bool> saved = scan.Save_XML_Conf_Wired(data, false);
    EXPECT_EQ(saved.error(), platform::Error(message)) << saved.error()->toStdString();
    // The file is compared after every refusal: a failed append must not have truncated or
    // rewritten it.
    EXPECT_EQ(file(), content);
  }
  // Appending needs a file to add to. A missing one is an error, and it is not created on the way.
  QFile::remove(data.File_Name);
  EXPECT_FALSE(scan.Save_XML_Conf_Wired(data, false).ok());
  EXPECT_FALSE(QFile::exists(data.File_Name));
}

// What the scan adds to must give a network the editor can open, or nothing is written.
TEST_F(ScanSave, AScanNeverSavesANetworkTheEditorCouldNotOpen) {
  addWired(wired, 4, "31234567", {{2, 0}});
  data.Append = 1;
  // Both files can be parsed, but the network they would give breaks a rule of the editor: one is
  // too large with 200000 nodes, the other has a variable without "Dim". The check covers the old
  // nodes too, not only those the scan adds.
  const struct {
    QByteArray content;
    const char* reason;
  } cases[] = {
      {"<M-Bus_Network>" + QByteArray("<Nodo/>").repeated(200000) + "</M-Bus_Network>",
       "The network is too large: as a file it would be more than "},
      {R"(<M-Bus_Network><Nodo><Variabile Type="0" Fun_Field="0"/></Nodo></M-Bus_Network>)",
       "Variable 1 of node 1 has no number in \"Dim\"."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    QFile f(data.File_Name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.content);
    f.close();
    const platform::Result<bool> saved = scan.Save_XML_Conf_Wired(data, false);
    ASSERT_FALSE(saved.ok());
    // Only the beginning is compared, because the message about the size goes on with the limit.
    EXPECT_TRUE(saved.error()->startsWith(platform::cannotWriteText(data.File_Name, c.reason)))
        << saved.error()->toStdString();
    EXPECT_EQ(file(), c.content);
  }
}

TEST_F(ScanSave, AnEmptyRootTakesTheNewNodes) {
  QFile f(data.File_Name);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // A self-closing root has no end tag to insert before, so it has to be opened into a pair. The
  // comment after the root stays behind it; only something ahead of the root makes a file
  // unacceptable.
  f.write("<M-Bus_Network/><!--SW_VERSION = 1.002-->");
  f.close();
  addWired(wired, 4, "31234567", {{2, 0}});
  data.Append = 1;
  ASSERT_TRUE(*scan.Save_XML_Conf_Wired(data, false));
  EXPECT_EQ(readBack().size(), 1u);
  EXPECT_TRUE(file().endsWith("</M-Bus_Network><!--SW_VERSION = 1.002-->"));
}

TEST_F(ScanSave, AByteOrderMarkBeforeTheRootStaysWhereItIs) {
  // The mark alone is accepted. The refused file that also starts with it has an XML declaration
  // behind it.
  writeFileBytes(data.File_Name, "\xEF\xBB\xBF<M-Bus_Network/>");
  addWired(wired, 4, "31234567", {{2, 0}});
  data.Append = 1;
  ASSERT_TRUE(*scan.Save_XML_Conf_Wired(data, false));
  EXPECT_TRUE(file().startsWith("\xEF\xBB\xBF<M-Bus_Network>")) << file().left(40).toStdString();
  EXPECT_EQ(readBack().size(), 1u);
}

TEST_F(ScanSave, TheBACnetMemberWritesNoRegistersButItsOwnAttributes) {
  addWired(wired, 4, "31234567", {{2, 0}});
  // Code 12 changes the set of attributes: the register fields disappear and the BACnet ones take
  // their place.
  data.XML_Code_Dev = 12;
  ASSERT_TRUE(*scan.Save_XML_Conf_Wired(data, false));
  const QByteArray text = file();
  EXPECT_FALSE(text.contains("PositionData"));
  EXPECT_TRUE(text.contains("BACnet_EngUnits=\"95\""));
  EXPECT_TRUE(text.contains("NS_VarType=\"0\""));
  EXPECT_FALSE(text.contains("ModScale"));
}

TEST(ScanRegisters, SizeAndDimOfEachDataCode) {
  struct Case {
    quint8 code;
    int nbyte, registers, dim;
  };
  // Codes 9 to 12 and 14 give the same results as 1 to 4 and 6. Only code 13 looks at the length,
  // and not as plain halves: 5 bytes take 3 registers and 4 take 2, but 2 bytes also take 2, and 0
  // takes none. Codes 0 and 8 have no size and give 255 as "Dim".
  for (const Case c :
       {Case{1, 0, 1, 0}, Case{2, 0, 1, 1}, Case{3, 0, 2, 4}, Case{4, 0, 2, 2}, Case{5, 0, 2, 6},
        Case{6, 0, 3, 5}, Case{7, 0, 4, 3}, Case{9, 0, 1, 0}, Case{10, 0, 1, 1}, Case{11, 0, 2, 4},
        Case{12, 0, 2, 2}, Case{13, 5, 3, 7}, Case{13, 4, 2, 7}, Case{13, 1, 1, 7}, Case{13, 2, 2, 7},
        Case{13, 0, 0, 7}, Case{14, 0, 3, 5}, Case{8, 0, 0, 255}, Case{0, 0, 0, 255}}) {
    TVariable_MBus v;
    v.dimension = c.code;
    v.nbyte = c.nbyte;
    EXPECT_EQ(Register_Size(v), c.registers) << int(c.code) << "/" << c.nbyte;
    EXPECT_EQ(Dim_Index(v), c.dim) << int(c.code);
  }
}
