#pragma once
// "OPC_UA_Client.xml", the OPC UA client's servers and their variables: read and written by the
// client page through its model (UOPC_UA_Client_Model.h), and by nothing else.
//
// Shape: the root "OPC_UA_Client" is the document's first node and is followed by no comment;
// under it "OPC_UA_Server_List", every child element of which is a server (written
// "OPC_UA_Server"); under a server "OPC_UA_Variables" with "OPC_UA_Read_Var" and
// "OPC_UA_Write_Var", every child element of which is a variable (written "Variable"). A reader
// needs every one of these groups. All values are attributes; the file is written indented and
// readable by its owner alone, since it holds the servers' passwords and keys.

#include <QString>

#include "PageFile.h"

// The open project's "OPC_UA_Client.xml".
extern QString File_OPC_UA_Client;

namespace OPC_UA_Client_File {

extern const PageFile File;

inline const QString Server_List = QStringLiteral("OPC_UA_Server_List");
inline const QString Server = QStringLiteral("OPC_UA_Server");
inline const QString Variables = QStringLiteral("OPC_UA_Variables");
inline const QString Read_Var = QStringLiteral("OPC_UA_Read_Var");
inline const QString Write_Var = QStringLiteral("OPC_UA_Write_Var");
inline const QString Variable = QStringLiteral("Variable");

// Value forms: a flag is written "1" or "0" and is on only for the exact text "1"; the other
// values are texts, kept as they stand unless said below.

// The attributes of a server, in the order they are written; a reader needs every one.
inline const QString Enable = QStringLiteral("Enable");  // a flag, of a variable too
inline const QString ServerAddress = QStringLiteral("ServerAddress");
inline const QString Authorization = QStringLiteral("Authorization");
inline const QString UserName = QStringLiteral("UserName");
inline const QString Password = QStringLiteral("Password");
inline const QString Certificate = QStringLiteral("Certificate");
inline const QString PrivateKey = QStringLiteral("PrivateKey");
inline const QString SecurityType = QStringLiteral("SecurityType");
inline const QString SecurityPolicy = QStringLiteral("SecurityPolicy");
inline const QString Mnemonic = QStringLiteral("Mnemonic");  // last of a variable too

// The attributes of a variable, in the order they are written, between Enable and Mnemonic. A
// reader needs those marked so; the others take their default when missing.
inline const QString DisplayName = QStringLiteral("DisplayName");        // needed
inline const QString NodeType = QStringLiteral("NodeType");              // needed
inline const QString NodeID = QStringLiteral("NodeID");                  // needed; as NodeType says
inline const QString VarType = QStringLiteral("VarType");                // needed
inline const QString NameSpaceIndex = QStringLiteral("NameSpaceIndex");  // needed; an integer
inline const QString VarArray = QStringLiteral("VarArray");              // "Var" for a write variable
inline const QString Start = QStringLiteral("Start");                    // "0" for a write variable
inline const QString Length = QStringLiteral("Length");                  // "0" for a write variable
inline const QString OnChange = QStringLiteral("OnChange");              // a flag
inline const QString OnCMD = QStringLiteral("OnCMD");                    // a flag
inline const QString OnTimer = QStringLiteral("OnTimer");                // a flag
inline const QString Time = QStringLiteral("Time");                      // needed
inline const QString Position = QStringLiteral("Position");              // needed
inline const QString StartBit = QStringLiteral("StartBit");
inline const QString Swap = QStringLiteral("Swap");            // a flag
inline const QString Swap_Word = QStringLiteral("Swap_Word");  // a flag
inline const QString Swap_All = QStringLiteral("Swap_All");    // a flag

// What a reader takes for a missing VarArray, and for a missing Start, Length or StartBit.
inline const QString Default_VarArray = QStringLiteral("Variable");
inline const QString Default_Number = QStringLiteral("0");
// What a write variable is written with in place of its own VarArray, Start and Length.
inline const QString Write_VarArray = QStringLiteral("Var");

}  // namespace OPC_UA_Client_File
