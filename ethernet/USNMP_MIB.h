#pragma once
// The SNMP MIB module that lets a manager address the converter's agent variables and traps.

#include <QByteArray>
#include <QStringList>
#include <vector>

#include "UComon.h"

// The enabled rows of one group of the agent page, in file order: entry k is the MIB's
// number k + 1. Is_Int runs parallel to Desc.
struct TMIB_Entries {
  QStringList Desc;
  std::vector<bool> Is_Int;
};

// The module's exact bytes: Windows-1252 text, CR LF after every line, "END" included.
QByteArray mibFileBytes(const TMIB_Entries& read, const TMIB_Entries& write, const TVendor_Identity& vendor);
