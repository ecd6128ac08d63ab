#pragma once
// The settings file "Veltanor.xml" beside the executable: the last project, the last device
// address, the language and the four options, carried from one run to the next.

#include <QString>

// Where the settings file is (or will be) in Exe_Dir.
QString settingsFilePath();

// Reads Project_Name, Last_IP_Address, Language_Name and the four options. Each value that the
// file does not hold takes its default; so does every value of a file that is missing or not
// well-formed. A project or language name that could lead out of its folder counts as missing.
void readSettingsFile();

// Writes the file from the current values, whole or not at all; false when it was not written.
bool writeSettingsFile();
