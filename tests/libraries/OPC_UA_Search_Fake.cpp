// A stand-in for the OPC UA browse library, built from its C contract alone. It browses nothing:
// the server address picks a scripted answer, and the server record it was handed is written to
// a file for the tests to read.
//
//   address ending in "/none": count 0; "/refused": count -1; "/many": 70000 numeric nodes;
//   any other address: the seven nodes of Scripted below.

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "OPC_UA_Records.h"

#if defined(_WIN32)
#define FAKE_EXPORT extern "C" __declspec(dllexport)
#else
#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {

struct Node {
  uint16_t nameSpaceIndex;
  uint16_t identifierType;
  uint32_t numeric;
  const char* stringname;
  const char* byteString;
  const char* displayName;
  int32_t dataType;
  uint8_t accessLevel;
};

// Texts in Windows-1252: "\xE9" is e acute. The build that lacks the export only counts them.
[[maybe_unused]] const Node Scripted[] = {
    {1, 0, 1001, nullptr, nullptr, "Counter", 6, 1}, {2, 3, 0, "Line.Temp", nullptr, "Temp\xE9rature", 9, 3},
    {3, 4, 0, nullptr, nullptr, nullptr, 13, 2},     {4, 5, 0, nullptr, "AQID", "Blob", 14, 0},
    {5, 1, 77, nullptr, nullptr, "Short", 2, 5},     {6, 3, 0, nullptr, nullptr, "Odd type", 15, 3},
    {7, 2, 65000, nullptr, nullptr, "Wide", -1, 1},
};
constexpr int ScriptedCount = sizeof(Scripted) / sizeof(Scripted[0]);
constexpr int ManyCount = 70000;

// What the fake was handed goes to the file named by OPC_UA_FAKE_RECORD, one "key=value" line
// each, texts as their bytes; the number of results asked for is added when the library is
// unloaded, so a record without it tells of a library still loaded.
int beginsSinceLoad;
int returned;
int answered;

struct UnloadRecord {
  ~UnloadRecord() {
    if (FILE* file = record("a")) {
      std::fprintf(file, "returned=%d\n", returned);
      std::fclose(file);
    }
  }
  static FILE* record(const char* mode) {
    const char* path = std::getenv("OPC_UA_FAKE_RECORD");
    return path ? std::fopen(path, mode) : nullptr;
  }
} unloadRecord;

void line(FILE* file, const char* key, const char* text) {
  std::fprintf(file, "%s=%s\n", key, text ? text : "(null)");
}

bool endsWith(const char* text, const char* tail) {
  const size_t n = std::strlen(text), t = std::strlen(tail);
  return n >= t && std::strcmp(text + n - t, tail) == 0;
}

}  // namespace

FAKE_EXPORT int32_t opcua_client_begin(struct opcua_server_to_discover server) {
  ++beginsSinceLoad;
  if (FILE* file = UnloadRecord::record("w")) {
    std::fprintf(file, "begins_since_load=%d\n", beginsSinceLoad);
    line(file, "address", server.server_address);
    std::fprintf(file, "auth=%d\n", int(server.user_pass_auth_flag));
    line(file, "user", server.username);
    line(file, "password", server.password);
    line(file, "cert", server.cert);
    line(file, "key", server.priv_key);
    std::fprintf(file, "security_type=%d\nsecurity_policy=%d\n", int(server.security_type),
                 int(server.security_policy));
    std::fclose(file);
  }
  const char* address = server.server_address ? server.server_address : "";
  answered = endsWith(address, "/none")      ? 0
             : endsWith(address, "/refused") ? -1
             : endsWith(address, "/many")    ? ManyCount
                                             : ScriptedCount;
  return answered;
}

#ifndef FAKE_LACKS_RETURN_VARIABLE
FAKE_EXPORT int32_t opcua_return_variable(struct opcua_structure* variable, int32_t index) {
  ++returned;
  std::memset(variable, 0xA5, sizeof *variable);  // the library owns every byte of the record
  if (index < 0 || index >= answered) return -1;
  if (answered == ManyCount) {
    *variable = opcua_structure{};
    variable->numeric = uint32_t(index);
    variable->displayName = "n";
    return 0;
  }
  const Node& n = Scripted[index];
  variable->nameSpaceIndex = n.nameSpaceIndex;
  variable->identifierType = n.identifierType;
  variable->numeric = n.numeric;
  variable->stringname = n.stringname;
  variable->stringLength = n.stringname ? uint32_t(std::strlen(n.stringname)) : 0;
  variable->guide1 = 0x0A1B2C3D;
  variable->guide2 = 0x0001;
  variable->guide3 = 0x0002;
  for (int i = 0; i < 8; ++i) variable->guide4[i] = uint8_t(i + 3);
  variable->byteString = n.byteString;
  variable->displayName = n.displayName;
  variable->dataType = n.dataType;
  variable->accessLevel = n.accessLevel;
  return 0;
}
#endif
