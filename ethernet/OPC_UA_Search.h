#pragma once
// Our side of the external OPC UA browse library "OPC_UA_Search", whose C contract is
// OPC_UA_Records.h: the server record handed over with the texts it points to, the results
// copied out of the library, and one browse that loads the library, calls it and releases it.

#include <QByteArray>
#include <QString>
#include <vector>

#include "OPC_UA_Records.h"

// The server to browse, as the library receives it: the record and the Windows-1252 texts it
// points to, which live as long as this object. Copying would leave the copy's record pointing
// into the original, so it is not copyable.
class OPC_UA_Server_Request {
 public:
  OPC_UA_Server_Request();
  OPC_UA_Server_Request(const OPC_UA_Server_Request&) = delete;
  OPC_UA_Server_Request& operator=(const OPC_UA_Server_Request&) = delete;

  // The texts of a server of the page (as typed), the three codes by the converters of UComon.
  void set(const QString& address, const QString& authorization, const QString& user, const QString& password,
           const QString& certificate, const QString& privateKey, const QString& securityType,
           const QString& securityPolicy);
  const opcua_server_to_discover& record() const { return record_; }
  bool hasAddress() const { return !address_.isEmpty(); }

 private:
  void point();
  QByteArray address_, user_, password_, certificate_, privateKey_;
  opcua_server_to_discover record_{};
};

// One browse result: the record's numbers, and its three texts copied when it was returned. The
// record's text pointers are cleared, since they point into the library, which is gone after the
// browse.
struct OPC_UA_Browse_Result {
  opcua_structure record{};
  QString displayName;
  QString stringName;
  QString byteString;
};

// At most this many results are fetched, whatever count the library gives.
inline constexpr int OPC_UA_Max_Results = 65536;

// The library file in the program's folder (platform::baseDir()), with the platform's suffix.
// It is loaded by this full path only: a library found elsewhere through the loader's search
// path would receive the servers' passwords and keys.
QString OPC_UA_Search_Path();

struct OPC_UA_Browse {
  enum class Outcome { Browsed, NotLoaded, MissingExport };
  Outcome outcome = Outcome::Browsed;
  std::vector<OPC_UA_Browse_Result> results;  // empty unless browsed with a count above 0
};

// Loads the library, looks up both exports by name, browses the server and releases the library
// again. Blocks until the library returns.
OPC_UA_Browse Browse_OPC_UA_Server(const opcua_server_to_discover& server);

// The result's identifier as text: its number or GUID from the record, its texts from the copies.
QString nodeIdText(const OPC_UA_Browse_Result& result);
