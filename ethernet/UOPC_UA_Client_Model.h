#pragma once
// The OPC UA client's servers and their read and write variables, and their page file
// "OPC_UA_Client.xml". The client page owns the list; nothing else reads the file.

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "Error.h"

struct OPC_UA_Browse_Result;

class TOPC_UA_Variable {
 public:
  bool Enable = false;
  QString DispalyName;  // spelled so; the file attribute is "DisplayName"
  QString ReadWrite;    // declared, never set or read
  QString OnChange;     // write variables: "Y" or "N"
  QString OnCMD;
  QString OnTimer;
  QString VarArray;  // read variables: "Variable" or "Array"
  QString Start;
  QString Len;
  QString Time;
  QString Position;
  QString StartBit = QStringLiteral("0");
  bool Swap = false;
  bool Swap_Word = false;
  bool Swap_All = false;
  QString Mnemonic;

  uint16_t nameSpaceIndex = 0;
  uint16_t identifierType = 0;  // 0 numeric, 3 string, 4 GUID, 5 byte string
  uint32_t numeric = 0;
  QString stringname;
  uint32_t guide1 = 0;
  uint16_t guide2 = 0;
  uint16_t guide3 = 0;
  std::array<uint8_t, 8> guide4{};
  QString byteString;
  int32_t dataType = 0;

  // "Numeric", "String", "Guid", "ByteString", or empty; set by name without regard to case,
  // any other name giving numeric.
  QString NodeType() const;
  void setNodeType(const QString& text);
  // The identifier as text; writing it depends on identifierType, so set NodeType first.
  QString NodeID() const;
  void setNodeID(const QString& text);
  // The type name; "Boolean" for every code outside 1 to 14. Set by name without regard to case,
  // any other name giving 0.
  QString VarType() const;
  void setVarType(const QString& text);
};

// A new enabled variable of the browsed node; its access level is not kept.
TOPC_UA_Variable Variable_From_Browse(const OPC_UA_Browse_Result& result);

class TOPC_UA_Server {
 public:
  bool Enable = false;
  QString ServerAddress;
  QString Authorization;  // as OPC_UA_Auth_To_Text
  QString UserName;
  QString Password;
  QString Certificate;
  QString PrivateKey;
  QString SecurityType;    // as OPC_UA_Security_Type_To_Text
  QString SecurityPolicy;  // as OPC_UA_Security_Policy_To_Text
  QString Mnemonic;
  std::vector<TOPC_UA_Variable> Var_List_R;
  std::vector<TOPC_UA_Variable> Var_List_W;
};

using TOPC_UA_Server_List = std::vector<TOPC_UA_Server>;

// The servers of the file at `path`: none when the file does not exist; the file error when it
// cannot be read whole (not well-formed, a group element, a required attribute or a
// NameSpaceIndex number missing), so that nothing half read is ever saved over it.
platform::Result<TOPC_UA_Server_List> Read_OPC_UA_Client(const QString& path);
// The same from the file's bytes; the error names the defect alone.
platform::Result<TOPC_UA_Server_List> Parse_OPC_UA_Client(const QByteArray& bytes);
// Writes the servers whole, or leaves the old file as it was; readable by its owner only, since
// it holds the servers' passwords and keys.
platform::Error Write_OPC_UA_Client(const QString& path, const TOPC_UA_Server_List& servers);
