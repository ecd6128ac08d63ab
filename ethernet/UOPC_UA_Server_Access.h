#pragma once
// The OPC UA server variables page: up to 250 variables that the converter offers as an OPC UA
// server, each with its type, its place in the exchange memory, its length, name and access,
// kept in "OPC_UA_Server.xml". The length of a fixed-size type follows the type and is locked.

#include "ULanguage.h"
#include "URule_Page.h"

// The open project's "OPC_UA_Server.xml", this page's file.
extern QString File_OPC_UA_Server;

class TFOPC_UA_Server_Access : public RulePage {
  Q_OBJECT
 public:
  explicit TFOPC_UA_Server_Access(QWidget* parent = nullptr);
  static DefaultTextBlock defaultTexts();
  static const PageFile File;

  // The Length cell of the row for the type named `type`: the type's size, locked, or "10",
  // editable, for the string types; any other text leaves it. An empty R/W cell becomes
  // "Read/Write".
  void VarSetLength(const QString& type, int column, int row);
  bool Controllo_dati();

  const SheetGrid ASG;
  const QStringList& VarType;
  const QStringList& RWType;

 protected:
  bool checkRules() override { return Controllo_dati(); }

 private:
  // VarSetLength for the row's own type, keeping the cells named in `kept` as they are.
  void takeTypeLock(int row, std::initializer_list<const char*> kept);
};
