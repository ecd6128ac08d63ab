#pragma once
// The bank compiler: turns the open project's page files into the two configuration images the
// converter loads, bank1.bin (parameter block) and bank2.bin (LoRaWAN settings and rule tables).
//
// The images and the working records are program-wide and owned here; every compile starts
// from the reset values. Errors come back as the text to show, never as exceptions.

#include <QByteArrayView>
#include <QString>

#include "Error.h"

#include "RuleTable.h"

namespace platform {
struct XmlNode;
}

inline constexpr int Bank1_Size = 2048;
inline constexpr int Bank2_Size = 40960;
inline constexpr quint32 Bank2_Base_Address = 0x80000;  // where the update tool writes bank2.bin
inline constexpr int LoRa_Uplink_Table_Size = 256;
inline constexpr int LoRa_Downlink_Table_Size = 256;
inline constexpr int Modbus_TCP_Table_Size = 1024;  // read and write rules together

// The text to show when a step fails; empty when it succeeded.
using BankError = platform::Error;

// Builds both images in memory from "ParGen.xml", "LoRaWAN_SetAccess.xml" and
// "ModbusTCPM_SetAccess.xml" of the open project. Missing files are no error. On an error the
// images are partly built and must be neither saved nor sent.
[[nodiscard]] BankError Compile_Banks();

// Writes the images to the project's "bin" folder (made when missing), each file whole or not
// at all.
[[nodiscard]] BankError Save_Bank_Files();

// The images as the last compile left them (their current lengths).
QByteArrayView bank1Image();
QByteArrayView bank2Image();

