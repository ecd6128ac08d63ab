/*
 * Finds or creates the working folders and keeps their paths in globals. The settings file's path
 * is built from Exe_Dir, so setUpProgramFolders must run before the settings are read or written.
 */
#include "ProgramFolders.h"

#include <QDir>
#include <QFileInfo>

#include "Paths.h"
#include "UComon.h"

namespace {
QString folderMadeIn(const QString& dir, const QString& name) {
  const QString existing = findFolder(dir, name);
  if (!existing.isEmpty()) return existing;
  QDir(dir).mkdir(name);
  return platform::joinPath(dir, name);
}
}  // namespace

void setUpProgramFolders() {
  Exe_Dir = platform::baseDir();
  Master_Dir = folderMadeIn(Exe_Dir, QStringLiteral("MASTER"));
  Projects_Dir = folderMadeIn(Exe_Dir, QStringLiteral("PROJECTS"));
  Language_Dir = folderMadeIn(Exe_Dir, QStringLiteral("LANGUAGE"));
}

QString findFolder(const QString& dir, const QString& name) {
  if (!platform::isPlainFileName(name)) return {};  // never a path that leads elsewhere
  const QString path = platform::findChild(dir, name);
  // A plain file of that name also gives an empty result, and folderMadeIn then tries mkdir.
  return !path.isEmpty() && QFileInfo(path).isDir() ? path : QString();
}
