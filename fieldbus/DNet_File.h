#pragma once
// "DNETM_Net.xml", the project's DeviceNet slave list: written by the slave list page, read by the
// byte offsets page.
//
// Shape: the root "DNET_Net", every child element of the root a slave (the page writes "row"),
// all values attributes, the comment "SW_VERSION = 1.000" after the root.

#include <optional>
#include <vector>

#include "PageFile.h"

// The open project's "DNETM_Net.xml".
extern QString File_DNETM_Net;

namespace DNet_File {

extern const PageFile File;
inline constexpr PageGroup Slaves{nullptr};

// The attributes of a slave, in the order the page writes them.
inline constexpr char ID[] = "ID";
inline constexpr char NB_IN[] = "NB_IN";
inline constexpr char NB_OUT[] = "NB_OUT";
inline constexpr char Mnemonic[] = "Mnemonic";

// A number as the file holds it, empty where missing, and as the old platform reads it: nothing
// where missing or no number.
struct Count {
  QString text;
  std::optional<int> number;
};

struct Slave {
  Count id, byteIn, byteOut;
  QString mnemonic;  // empty where missing
};

// The slaves of the open project's file, in file order; none where there is no file.
platform::Result<std::vector<Slave>> read();

}  // namespace DNet_File
