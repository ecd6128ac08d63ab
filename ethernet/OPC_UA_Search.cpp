/*
 * Browses an OPC UA server through a separate library that is loaded for one call and unloaded
 * again. OPC_UA_Server_Request keeps the encoded texts alive behind the raw pointers of the record
 * that the library reads. Browse_OPC_UA_Server starts the browse, fetches the results by index and
 * copies them into Qt strings, which nodeIdText later turns into a displayable identifier.
 */
#include "OPC_UA_Search.h"

#include <QFileInfo>
#include <QLibrary>
#include <algorithm>

#include "CodePage.h"
#include "Paths.h"
#include "UComon.h"

namespace {

#if defined(Q_OS_WIN)
constexpr auto Library_Suffix = ".dll";
#elif defined(Q_OS_MACOS)
constexpr auto Library_Suffix = ".dylib";
#else
constexpr auto Library_Suffix = ".so";
#endif

QString libraryText(const char* text) {
  return text ? platform::decodeWindows1252(text) : QString();
}

// Takes over the texts while the library is still loaded, then clears the pointers so that the
// kept record never refers to its memory.
OPC_UA_Browse_Result copied(opcua_structure record) {
  OPC_UA_Browse_Result result;
  result.displayName = libraryText(record.displayName);
  result.stringName = libraryText(record.stringname);
  result.byteString = libraryText(record.byteString);
  record.displayName = record.stringname = record.byteString = nullptr;
  // Identifier types 1 and 2 are the short encodings of a numeric identifier.
  if (record.identifierType == 1 || record.identifierType == 2) record.identifierType = 0;
  result.record = record;
  return result;
}

}  // namespace

// Makes a request that was never set point at empty strings instead of null.
OPC_UA_Server_Request::OPC_UA_Server_Request() {
  point();
}

void OPC_UA_Server_Request::set(const QString& address, const QString& authorization, const QString& user,
                                const QString& password, const QString& certificate,
                                const QString& privateKey, const QString& securityType,
                                const QString& securityPolicy) {
  address_ = platform::encodeWindows1252(address);
  user_ = platform::encodeWindows1252(user);
  password_ = platform::encodeWindows1252(password);
  certificate_ = platform::encodeWindows1252(certificate);
  privateKey_ = platform::encodeWindows1252(privateKey);
  record_.user_pass_auth_flag = OPC_UA_Text_To_Auth(authorization);
  record_.security_type = OPC_UA_Text_To_Security_Type(securityType);
  record_.security_policy = OPC_UA_Text_To_Security_Policy(securityPolicy);
  // The assignments above replace the byte arrays' buffers, so the record's pointers must be taken
  // anew.
  point();
}

// A QByteArray's data is zero-terminated, an empty one's too.
void OPC_UA_Server_Request::point() {
  record_.server_address = address_.constData();
  record_.username = user_.constData();
  record_.password = password_.constData();
  record_.cert = certificate_.constData();
  record_.priv_key = privateKey_.constData();
}

QString OPC_UA_Search_Path() {
  return platform::joinPath(platform::baseDir(),
                            QStringLiteral("OPC_UA_Search") + QLatin1StringView(Library_Suffix));
}

OPC_UA_Browse Browse_OPC_UA_Server(const opcua_server_to_discover& server) {
  using Outcome = OPC_UA_Browse::Outcome;
  const QString path = OPC_UA_Search_Path();
  if (!QFileInfo(path).isFile()) return {Outcome::NotLoaded, {}};
  QLibrary library(path);
  if (!library.load()) return {Outcome::NotLoaded, {}};
  const auto begin = reinterpret_cast<opcua_client_begin_fn>(library.resolve("opcua_client_begin"));
  const auto next = reinterpret_cast<opcua_return_variable_fn>(library.resolve("opcua_return_variable"));
  if (!begin || !next) {
    library.unload();
    return {Outcome::MissingExport, {}};
  }
  OPC_UA_Browse browse;
  // Caps the list at OPC_UA_Max_Results. A negative count, say -1, reserves nothing and skips the
  // loop, leaving an empty list.
  const int count = std::min(begin(server), int32_t(OPC_UA_Max_Results));
  browse.results.reserve(size_t(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    // Zeroed for each result, so a text the library leaves unset is null and becomes an empty
    // string.
    opcua_structure record{};
    next(&record, i);
    browse.results.push_back(copied(record));
  }
  // Must come after the last copy, since the record's texts belong to the library.
  library.unload();
  return browse;
}

QString nodeIdText(const OPC_UA_Browse_Result& result) {
  // Types 3 and 5 use the copied strings because the record's own text pointers were cleared in
  // copied.
  switch (result.record.identifierType) {
    case 3:
      return result.stringName;
    case 5:
      return result.byteString;
    default:
      return OPC_UA_Node_Id_To_Text(result.record);
  }
}
