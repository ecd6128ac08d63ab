#pragma once
// The SNMP MIB module that lets a manager address the converter's agent variables and traps.

#include <QByteArray>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "Error.h"
#include "UComon.h"

// The most entries of one group: the agent page has 256 rows per grid.
inline constexpr int MIB_Max_Entries = 256;

// The Int flags of the enabled rows, parallel to MIB_Read_Desc and MIB_Write_Desc (UComon);
// flags past a list's length mean nothing.
extern std::array<bool, MIB_Max_Entries> MIB_Read_Is_Int;
extern std::array<bool, MIB_Max_Entries> MIB_Write_Is_Int;

// The enabled rows of one group of the agent page, in file order: entry k is the MIB's
// number k + 1. Is_Int runs parallel to Desc.
struct TMIB_Entries {
  QStringList Desc;
  std::vector<bool> Is_Int;
};

// The module's exact bytes: Windows-1252 text, CR LF after every line, "END" included.
QByteArray mibFileBytes(const TMIB_Entries& read, const TMIB_Entries& write, const TVendor_Identity& vendor);

// The first description that cannot name its object in the module: one that is no SMI
// descriptor (a lower-case letter, then letters and digits, at most 64) or that another object
// of the module is named by, letter case aside (the fixed objects, the enterprise node, the
// names made for empty descriptions and for the traps, other rows). Nothing when all can.
std::optional<QString> unusableMibName(const TMIB_Entries& read, const TMIB_Entries& write,
                                       const TVendor_Identity& vendor);

// Fills MIB_Read_Desc, MIB_Write_Desc and their Int flags from the enabled rows of
// "SNMP_Trap.xml" (File_SNMP_Trap): Enable upper-cased "Y", the Description as it stands, Type
// upper-cased "INT". A missing file or group gives no entries, a group's rows past the 256th are
// left out. A file that cannot be read gives its error and empty lists.
platform::Error Read_SNMP_Agent_Variables();

// The two lists with their flags, as mibFileBytes takes them.
TMIB_Entries mibReadEntries();
TMIB_Entries mibWriteEntries();

// Writes the module of the two lists whole at `path`, replacing an old file, or nothing at all:
// a description that cannot be a name in it gives text 1107 with the description.
platform::Error Write_MIB_File(const QString& path);

// The command: a save dialog in the project folder, text 1105 before an existing file is
// replaced, then the agent variables read and the module written; every failure is shown.
void Create_MIB_File();
