#pragma once
// Runs an external program and waits for it, as the update tool is run. Below the pages, so
// that the update dialog can use it without reaching up to the main window.

#include <QString>
#include <QStringList>
#include <optional>

inline constexpr int Start_Program_Poll_Ms = 10;
inline constexpr int Start_Program_Timeout_Ms = 150000;

// Starts `NomeSW` with the arguments `Parameter` (no shell, no word splitting) and waits on the
// calling thread, polling every 10 ms, until it ends or 150 s have passed; a program still
// running then goes on by itself. Its exit code is not examined. Returns why the program could
// not be started, or nothing when it was.
std::optional<QString> Start_Program(const QString& NomeSW, const QStringList& Parameter = {});
