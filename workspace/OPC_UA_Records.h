#pragma once
/* Records exchanged with the external OPC UA browse library "OPC_UA_Search".
 *
 * Plain C, so that the library can be built from this header. Every field has its natural
 * alignment, which gives the byte layout of the original 32-bit library on 32-bit systems
 * (56 and 32 bytes, no gaps) and one fixed layout on 64-bit systems, where each pointer takes
 * 8 bytes and is aligned to 8:
 *
 *   opcua_structure (80 bytes):   0 nameSpaceIndex, 2 identifierType, 4 numeric, 8 stringname,
 *     16 stringLength, 20 guide1, 24 guide2, 26 guide3, 28 guide4[8], (36: 4 fill bytes),
 *     40 byteString, 48 byteStringLength, (52: 4 fill bytes), 56 displayName,
 *     64 displayNameLength, 68 dataType, 72 accessLevel, 73 spare[3], (76: 4 fill bytes).
 *   opcua_server_to_discover (56 bytes):   0 server_address, 8 user_pass_auth_flag,
 *     (12: 4 fill bytes), 16 username, 24 password, 32 cert, 40 priv_key, 48 security_type,
 *     52 security_policy.
 *
 * All numbers are in the machine's byte order (little-endian on every supported system).
 * Texts are zero-terminated and in the Windows "ANSI" code page (Windows-1252), in both
 * directions; a null text pointer stands for an empty text. The length fields and the spare
 * bytes are not read by the program.
 */

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* One node found by the browse; the library fills it, the program only reads it. */
struct opcua_structure {
  uint16_t nameSpaceIndex;
  uint16_t identifierType; /* 0 numeric, 3 string, 4 GUID, 5 byte string */
  uint32_t numeric;
  const char* stringname;
  uint32_t stringLength;
  uint32_t guide1;
  uint16_t guide2;
  uint16_t guide3;
  uint8_t guide4[8];
  const char* byteString;
  uint32_t byteStringLength;
  const char* displayName;
  uint32_t displayNameLength;
  int32_t dataType;    /* built-in type identifier minus 1, 0 to 14 */
  uint8_t accessLevel; /* bit 0: readable, bit 1: writable */
  uint8_t spare[3];
};

/* The server to browse; filled by the program and handed to the library by value. */
struct opcua_server_to_discover {
  const char* server_address;
  int32_t user_pass_auth_flag; /* 0 anonymous, 1 user name and password, 2 certificate */
  const char* username;
  const char* password;
  const char* cert;
  const char* priv_key;
  int32_t security_type;   /* 0 none, 1 sign, 2 sign and encrypt */
  int32_t security_policy; /* 0 to 5 */
};

/* The classic GUID layout; declared with the records, not used by the browse. */
struct TOPC_UA_Guid {
  uint32_t data1;
  uint16_t data2;
  uint16_t data3;
  uint8_t data4[8];
};

/* The library's exports, looked up by name, in the platform's C calling convention. */
typedef int32_t (*opcua_client_begin_fn)(struct opcua_server_to_discover server);
typedef int32_t (*opcua_return_variable_fn)(struct opcua_structure* variable, int32_t index);

#ifdef __cplusplus
}  // extern "C"

static_assert(sizeof(TOPC_UA_Guid) == 16);
static_assert(offsetof(opcua_structure, numeric) == 4);
static_assert(offsetof(opcua_structure, stringname) == 8);

#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(offsetof(opcua_structure, stringLength) == 12);
static_assert(offsetof(opcua_structure, guide1) == 16);
static_assert(offsetof(opcua_structure, guide4) == 24);
static_assert(offsetof(opcua_structure, byteString) == 32);
static_assert(offsetof(opcua_structure, byteStringLength) == 36);
static_assert(offsetof(opcua_structure, displayName) == 40);
static_assert(offsetof(opcua_structure, displayNameLength) == 44);
static_assert(offsetof(opcua_structure, dataType) == 48);
static_assert(offsetof(opcua_structure, accessLevel) == 52);
static_assert(sizeof(opcua_structure) == 56);
static_assert(offsetof(opcua_server_to_discover, username) == 8);
static_assert(offsetof(opcua_server_to_discover, priv_key) == 20);
static_assert(offsetof(opcua_server_to_discover, security_type) == 24);
static_assert(offsetof(opcua_server_to_discover, security_policy) == 28);
static_assert(sizeof(opcua_server_to_discover) == 32);
#else
static_assert(offsetof(opcua_structure, stringLength) == 16);
static_assert(offsetof(opcua_structure, guide1) == 20);
static_assert(offsetof(opcua_structure, guide2) == 24);
static_assert(offsetof(opcua_structure, guide3) == 26);
static_assert(offsetof(opcua_structure, guide4) == 28);
static_assert(offsetof(opcua_structure, byteString) == 40);
static_assert(offsetof(opcua_structure, byteStringLength) == 48);
static_assert(offsetof(opcua_structure, displayName) == 56);
static_assert(offsetof(opcua_structure, displayNameLength) == 64);
static_assert(offsetof(opcua_structure, dataType) == 68);
static_assert(offsetof(opcua_structure, accessLevel) == 72);
static_assert(offsetof(opcua_structure, spare) == 73);
static_assert(sizeof(opcua_structure) == 80);
static_assert(offsetof(opcua_server_to_discover, user_pass_auth_flag) == 8);
static_assert(offsetof(opcua_server_to_discover, username) == 16);
static_assert(offsetof(opcua_server_to_discover, priv_key) == 40);
static_assert(offsetof(opcua_server_to_discover, security_type) == 48);
static_assert(offsetof(opcua_server_to_discover, security_policy) == 52);
static_assert(sizeof(opcua_server_to_discover) == 56);
#endif
#endif
