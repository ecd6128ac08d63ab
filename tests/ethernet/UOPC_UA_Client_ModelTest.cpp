/*
 * Checks the data behind the client page without any form. The first tests cover a variable, which
 * stores node identifiers and type names as numbers or parts and turns them back into text on
 * request. The others cover the server list as XML: it is written, compared with the fixed text
 * TwoVariableFile, read back and written again. Copies of that text are then damaged to reach the
 * reader's errors. A file that does not exist reads as no servers, while one that cannot be read
 * whole is an error.
 */
#include "UOPC_UA_Client_Model.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "OPC_UA_Search.h"
#include "TestSupport.h"

namespace {

// The type is set before the identifier, because it decides how the text is read: 1234 is a
// decimal number for Numeric but the hexadecimal first part of a Guid.
TOPC_UA_Variable node(const char* type, const char* id) {
  TOPC_UA_Variable v;
  v.setNodeType(QString::fromLatin1(type));
  v.setNodeID(QString::fromLatin1(id));
  return v;
}

TEST(OPC_UA_Variable, NodeIdsReadBackInTheirOwnForm) {
  // Text that does not fit its type gives zeros, not an error. A Numeric outside 0 to 4294967295
  // becomes 0, and a first Guid part that is too long or not hexadecimal becomes 00000000. Blanks
  // around a Guid are dropped, while those of a String are part of the identifier and stay.
  const struct {
    const char* type;
    const char* written;
    const char* readBack;
  } cases[] = {
      {"Guid", "0A1B2C3D-0001-0002-0304-05060708090A", "0A1B2C3D-0001-0002-0304-05060708090A"},
      {"guid", " 0a1b2c3d-0001-0002-0304-05060708090a ", "0A1B2C3D-0001-0002-0304-05060708090A"},
      {"Guid", "1234", "00001234-0000-0000-0000-000000000000"},
      {"Guid", "123456789-1-2-3-4", "00000000-0001-0002-0004-000000000000"},  // a part of nine digits
      {"Guid", "G1-2-3-4-5", "00000000-0002-0003-0005-000000000000"},
      {"Numeric", "4294967295", "4294967295"},
      {"Numeric", "4294967296", "0"},
      {"Numeric", "-5", "0"},
      {"Numeric", "abc", "0"},
      {"String", " ns text ", " ns text "},
      {"BYTESTRING", "AQID", "AQID"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(node(c.type, c.written).NodeID(), QLatin1StringView(c.readBack)) << c.written;

  const TOPC_UA_Variable guid = node("Guid", "1234");
  EXPECT_EQ(guid.guide1, 0x1234u);
  EXPECT_EQ(guid.guide2, 0);
  const TOPC_UA_Variable full = node("Guid", "0A1B2C3D-0001-0002-0304-05060708090A");
  // guide4 holds the last two groups as eight bytes: 0304 fills the first two and 05060708090A the
  // other six, so index 0 is 0x03 and index 7 is 0x0A.
  EXPECT_EQ(full.guide4[0], 0x03);
  EXPECT_EQ(full.guide4[7], 0x0A);
}

TEST(OPC_UA_Variable, TypeNamesAreFoldedAndUnknownNamesFallBack) {
  TOPC_UA_Variable v;
  v.setVarType(QStringLiteral("uint16"));
  EXPECT_EQ(v.dataType, 4);
  EXPECT_EQ(v.VarType(), QStringLiteral("UInt16"));
  // An unknown name is stored as index 0, so it reads back as Boolean and the original text is
  // gone.
  v.setVarType(QStringLiteral("Real"));
  EXPECT_EQ(v.dataType, 0);
  EXPECT_EQ(v.VarType(), QStringLiteral("Boolean"));
  // ByteString at 14 is the last known type. The getter must cope with a number past it, since
  // dataType can be set directly.
  v.dataType = 15;
  EXPECT_EQ(v.VarType(), QStringLiteral("Boolean"));
  v.dataType = 14;
  EXPECT_EQ(v.VarType(), QStringLiteral("ByteString"));

  v.setNodeType(QStringLiteral("guid"));
  EXPECT_EQ(v.identifierType, 4);
  EXPECT_EQ(v.NodeType(), QStringLiteral("Guid"));
  v.setNodeType(QStringLiteral("Opaque"));
  EXPECT_EQ(v.identifierType, 0);
  EXPECT_EQ(v.NodeType(), QStringLiteral("Numeric"));
}

TEST(OPC_UA_Variable, ABrowseResultGivesAnEnabledVariableWithItsNodeAndNothingElse) {
  // Identifier type 3 is String, so the node takes its identifier from stringName. Data type 11
  // also reads back as String, but the two numbers belong to separate lists of names.
  OPC_UA_Browse_Result result;
  result.record.nameSpaceIndex = 7;
  result.record.identifierType = 3;
  result.record.dataType = 11;
  result.record.accessLevel = 2;
  result.displayName = QStringLiteral("Température");
  result.stringName = QStringLiteral("Line.Temp");
  const TOPC_UA_Variable v = Variable_From_Browse(result);
  EXPECT_TRUE(v.Enable);
  EXPECT_EQ(v.DispalyName, QStringLiteral("Température"));
  EXPECT_EQ(v.NodeType(), QStringLiteral("String"));
  EXPECT_EQ(v.NodeID(), QStringLiteral("Line.Temp"));
  EXPECT_EQ(v.VarType(), QStringLiteral("String"));
  EXPECT_EQ(v.nameSpaceIndex, 7);
  EXPECT_EQ(v.StartBit, QStringLiteral("0"));
  // Position and VarArray cannot be known from browsing, so they stay empty, while StartBit has
  // its default of 0.
  EXPECT_TRUE(v.Position.isEmpty());
  EXPECT_TRUE(v.VarArray.isEmpty());
  EXPECT_FALSE(v.Swap);
}

// The values are picked so that each conversion leaves a trace in the file. There is a Guid and a
// Numeric node, an enabled and a disabled variable, and only one of the three swap flags is set,
// so mixing them up would show.
TOPC_UA_Server twoVariableServer() {
  TOPC_UA_Server s;
  s.Enable = true;
  s.ServerAddress = QStringLiteral("opc.tcp://127.0.0.1:4840");
  s.Authorization = QStringLiteral("Username and Password");
  s.UserName = QStringLiteral("op");
  // The ampersand, the less-than sign and the quote would break an attribute if they were written
  // as they are, so they test the escaping.
  s.Password = QStringLiteral("pw&<\"");
  // An XML reader turns a raw line break inside an attribute into a space. The breaks must
  // therefore be written as character references, or the certificate would come back on one line.
  s.Certificate = QStringLiteral("-----BEGIN-----\nAAA\n-----END-----");
  s.SecurityType = QStringLiteral("Sign");
  s.SecurityPolicy = QStringLiteral("Basic 256");
  s.Mnemonic = QStringLiteral("Line 1");
  TOPC_UA_Variable r = node("Guid", "0A1B2C3D-0001-0002-0304-05060708090A");
  r.Enable = true;
  r.DispalyName = QStringLiteral("Speed");
  r.setVarType(QStringLiteral("Float"));
  r.nameSpaceIndex = 2;
  r.VarArray = QStringLiteral("Variable");
  r.Start = QStringLiteral("0");
  r.Len = QStringLiteral("0");
  r.OnChange = r.OnCMD = r.OnTimer = QStringLiteral("N");
  r.Time = QStringLiteral("100");
  r.Position = QStringLiteral("4");
  r.Swap_Word = true;
  s.Var_List_R.push_back(r);
  TOPC_UA_Variable w = node("Numeric", "85");
  w.DispalyName = QStringLiteral("Set");
  w.setVarType(QStringLiteral("Int16"));
  w.VarArray = QStringLiteral("Array");  // a write variable never writes its own
  w.Start = w.Len = QStringLiteral("9");
  w.OnChange = QStringLiteral("Y");
  w.OnCMD = QStringLiteral("N");
  w.OnTimer = QStringLiteral("Y");
  w.Time = QStringLiteral("1000");
  w.Position = QStringLiteral("0");
  w.StartBit = QStringLiteral("3");
  w.Mnemonic = QStringLiteral("set point");
  s.Var_List_W.push_back(w);
  return s;
}

// The exact text the writer must produce: two blanks per level, no XML declaration and no line
// break at the end. Flags held as Y and N in memory are 1 and 0 here. The write variable appears
// with Var, 0 and 0 in place of the Array, 9 and 9 it was given.
constexpr char TwoVariableFile[] =
    "<OPC_UA_Client>\n"
    "  <OPC_UA_Server_List>\n"
    "    <OPC_UA_Server Enable=\"1\" ServerAddress=\"opc.tcp://127.0.0.1:4840\" Authorization=\"Username and "
    "Password\" UserName=\"op\" Password=\"pw&amp;&lt;&quot;\" "
    "Certificate=\"-----BEGIN-----&#10;AAA&#10;-----END-----\" "
    "PrivateKey=\"\" SecurityType=\"Sign\" SecurityPolicy=\"Basic 256\" Mnemonic=\"Line 1\">\n"
    "      <OPC_UA_Variables>\n"
    "        <OPC_UA_Read_Var>\n"
    "          <Variable Enable=\"1\" DisplayName=\"Speed\" NodeType=\"Guid\" "
    "NodeID=\"0A1B2C3D-0001-0002-0304-05060708090A\" VarType=\"Float\" NameSpaceIndex=\"2\" "
    "VarArray=\"Variable\" "
    "Start=\"0\" Length=\"0\" OnChange=\"0\" OnCMD=\"0\" OnTimer=\"0\" Time=\"100\" Position=\"4\" "
    "StartBit=\"0\" "
    "Swap=\"0\" Swap_Word=\"1\" Swap_All=\"0\" Mnemonic=\"\"/>\n"
    "        </OPC_UA_Read_Var>\n"
    "        <OPC_UA_Write_Var>\n"
    "          <Variable Enable=\"0\" DisplayName=\"Set\" NodeType=\"Numeric\" NodeID=\"85\" "
    "VarType=\"Int16\" "
    "NameSpaceIndex=\"0\" VarArray=\"Var\" Start=\"0\" Length=\"0\" OnChange=\"1\" OnCMD=\"0\" OnTimer=\"1\" "
    "Time=\"1000\" Position=\"0\" StartBit=\"3\" Swap=\"0\" Swap_Word=\"0\" Swap_All=\"0\" Mnemonic=\"set "
    "point\"/>\n"
    "        </OPC_UA_Write_Var>\n"
    "      </OPC_UA_Variables>\n"
    "    </OPC_UA_Server>\n"
    "  </OPC_UA_Server_List>\n"
    "</OPC_UA_Client>";

class OPC_UA_Client_File : public testing::Test {
 protected:
  QString path() const { return dir.filePath(QStringLiteral("OPC_UA_Client.xml")); }
  QTemporaryDir dir;
};

TEST_F(OPC_UA_Client_File, IsWrittenInItsLayoutOwnerOnlyAndReadsBackByteForByte) {
  ASSERT_FALSE(Write_OPC_UA_Client(path(), {twoVariableServer()}));
  const QByteArray written = readFileBytes(path());
  EXPECT_EQ(written.toStdString(), std::string(TwoVariableFile));
  // None of these four permission bits may be set; only the owner may read or write the file.
  EXPECT_EQ(QFile::permissions(path()) &
                (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
            QFile::Permissions());

  platform::Result<TOPC_UA_Server_List> read = Read_OPC_UA_Client(path());
  ASSERT_TRUE(read) << read.error()->toStdString();
  ASSERT_EQ(read->size(), 1u);
  const TOPC_UA_Server& s = read->front();
  EXPECT_EQ(s.Password, QStringLiteral("pw&<\""));
  EXPECT_EQ(s.Certificate, QStringLiteral("-----BEGIN-----\nAAA\n-----END-----"));
  const TOPC_UA_Variable& w = s.Var_List_W.front();
  // The values 9 and Array never reached the file, so a list that has been saved and read differs
  // here from the one in memory.
  EXPECT_EQ(w.VarArray, QStringLiteral("Var"));
  EXPECT_EQ(w.Start, QStringLiteral("0"));
  EXPECT_EQ(w.Len, QStringLiteral("0"));
  EXPECT_EQ(w.OnChange, QStringLiteral("Y"));
  EXPECT_EQ(w.OnCMD, QStringLiteral("N"));
  EXPECT_EQ(s.Var_List_R.front().NodeID(), QStringLiteral("0A1B2C3D-0001-0002-0304-05060708090A"));

  const QString again = dir.filePath(QStringLiteral("again.xml"));
  // Writing what was read must give the same bytes, which shows that reading loses nothing the
  // file holds.
  ASSERT_FALSE(Write_OPC_UA_Client(again, *read));
  EXPECT_EQ(readFileBytes(again), written);
}

TEST_F(OPC_UA_Client_File, NoServersIsARootWithAnEmptyListAndNoFileIsNoServers) {
  // Nothing has been written to this path yet. The missing file gives an empty list and not an
  // error, so a new project can start without one.
  platform::Result<TOPC_UA_Server_List> none = Read_OPC_UA_Client(path());
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
  // The empty list element is written all the same, because the reader treats a file without it as
  // damaged.
  ASSERT_FALSE(Write_OPC_UA_Client(path(), {}));
  EXPECT_EQ(readFileBytes(path()).toStdString(),
            "<OPC_UA_Client>\n  <OPC_UA_Server_List/>\n</OPC_UA_Client>");
}

TEST_F(OPC_UA_Client_File, FlagsAreOnOnlyForOneAndOptionalAttributesTakeTheirDefaults) {
  // The entries are named Any and V and are still read, so servers and variables are found by
  // their place. The elements around them must have their proper names, as the next test shows.
  const QByteArray file =
      "<OPC_UA_Client><OPC_UA_Server_List><Any Enable=\"Y\" ServerAddress=\"a\" Authorization=\"Anonymous\" "
      "UserName=\"\" Password=\"\" Certificate=\"\" PrivateKey=\"\" SecurityType=\"None\" "
      "SecurityPolicy=\"None\" "
      "Mnemonic=\"\"><OPC_UA_Variables><OPC_UA_Read_Var><V DisplayName=\"d\" NodeType=\"String\" "
      "NodeID=\"s\" "
      "VarType=\"Double\" NameSpaceIndex=\"65537\" Time=\"\" Position=\"\" Mnemonic=\"\" "
      "Swap=\"Y\"/></OPC_UA_Read_Var>"
      "<OPC_UA_Write_Var/></OPC_UA_Variables></Any></OPC_UA_Server_List></OPC_UA_Client>";
  platform::Result<TOPC_UA_Server_List> read = Parse_OPC_UA_Client(file);
  ASSERT_TRUE(read) << read.error()->toStdString();
  const TOPC_UA_Server& s = read->front();
  // Only the text 1 switches a flag on. Y is off here, and so is the Enable that the variable
  // lacks altogether.
  EXPECT_FALSE(s.Enable);
  ASSERT_EQ(s.Var_List_R.size(), 1u);
  const TOPC_UA_Variable& v = s.Var_List_R.front();
  EXPECT_FALSE(v.Enable);
  EXPECT_FALSE(v.Swap);
  // 65537 is 65536 + 1, so only the 1 is left.
  EXPECT_EQ(v.nameSpaceIndex, 1);  // stored in 16 bits
  EXPECT_EQ(v.VarArray, QStringLiteral("Variable"));
  EXPECT_EQ(v.Start, QStringLiteral("0"));
  EXPECT_EQ(v.Len, QStringLiteral("0"));
  EXPECT_EQ(v.OnTimer, QStringLiteral("N"));
  EXPECT_EQ(v.StartBit, QStringLiteral("0"));
  EXPECT_EQ(v.NodeID(), QStringLiteral("s"));
}

TEST_F(OPC_UA_Client_File, AFileThatCannotBeReadWholeIsAnError) {
  // Each case cuts one thing out of a good file, so the error can come from nothing else. The text
  // Time="100" with its closing quote fits only the read variable, as the write variable has 1000.
  QByteArray whole = TwoVariableFile;
  const struct {
    const char* cut;
    const char* replacement;
    const char* error;
  } cases[] = {
      {" Mnemonic=\"Line 1\"", "", "An element \"OPC_UA_Server\" has no attribute \"Mnemonic\"."},
      {" Time=\"100\"", "", "An element \"Variable\" has no attribute \"Time\"."},
      {"NameSpaceIndex=\"2\"", "NameSpaceIndex=\"two\"", "The NameSpaceIndex \"two\" is no number."},
      {"OPC_UA_Write_Var>", "Other>", "The element \"OPC_UA_Write_Var\" is missing."},
      {"OPC_UA_Variables>", "Vars>", "The element \"OPC_UA_Variables\" is missing."},
      {"OPC_UA_Server_List", "List", "The element \"OPC_UA_Server_List\" is missing."},
      {"OPC_UA_Client>", "Client>", "The element \"OPC_UA_Client\" is missing."},
  };
  for (const auto& c : cases) {
    QByteArray damaged = whole;
    // replace() changes every occurrence, so the opening and closing tags are renamed together.
    // The XML stays well formed, and the reader gets as far as noticing the missing element.
    damaged.replace(c.cut, c.replacement);
    platform::Result<TOPC_UA_Server_List> read = Parse_OPC_UA_Client(damaged);
    // The assertion has to come first, since there is an error text to read only when parsing
    // failed.
    ASSERT_FALSE(read) << c.cut;
    EXPECT_EQ(read.error()->toStdString(), c.error) << c.cut;
  }

  // Half a file breaks off inside the XML. Here the message must also name the file, in the
  // platform's own path style, which Parse_OPC_UA_Client cannot do because it is given only the
  // bytes.
  writeFileBytes(path(), whole.left(whole.size() / 2));
  platform::Result<TOPC_UA_Server_List> cut = Read_OPC_UA_Client(path());
  ASSERT_FALSE(cut);
  EXPECT_TRUE(cut.error()->contains(QDir::toNativeSeparators(path()))) << cut.error()->toStdString();
}

}  // namespace
