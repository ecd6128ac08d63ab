#pragma once
// The program's working folders beside the executable. The file system the program was made
// for ignores letter case, so a folder found in another case is the folder asked for.

#include <QString>

// Exe_Dir := the executable's folder; Master_Dir, Projects_Dir and Language_Dir inside it,
// each created when it is missing (a failure shows up later, where the folder is used).
void setUpProgramFolders();

// Full path of the folder `name` directly inside `dir`, found regardless of ASCII letter case;
// empty when there is no such folder (a file of that name does not count).
QString findFolder(const QString& dir, const QString& name);
