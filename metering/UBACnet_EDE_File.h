#pragma once
// The BACnet EDE export: the converter's BACnet server objects, as last saved on their page,
// written as an EDE list (";"-separated, Windows-1252, CR LF) for building management tools.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <array>
#include <vector>

#include "Error.h"

class ParGenSettings;

// One object line; the seven fields in file order.
class TBACnet_EDE_Obj {
 public:
  QString Keyname;
  QString DevObjInstance;
  QString ObjectName;
  QString ObjectType;
  QString ObjectInstance;
  QString Description;
  QString UnitCode;
};

// The BACnet object type number of a server object's Data Type text in upper case; 0 for a text
// that is no type.
int Get_BACnet_Object_Type(const QString& dataType);

// The current local time as "hh:mm:ss dd/mm/yyyy".
QString Get_EDE_Timestamp();

// One export, set up afresh each time.
class EDE_Export {
 public:
  void Reset_EDE_Instance_Counters() { counters_.fill(0); }
  void Read_EDE_Device_Data(const ParGenSettings& parGen);
  // Reads the open project's server objects, read objects first; a missing file has no objects.
  platform::Error Read_EDE_Objects();
  // The next instance of the type, counted from 0 per type across both groups.
  int Next_EDE_Object_Instance(int type);
  void Add_EDE_Object(const QString& dataType, const QString& unit, const QString& mnemonic);

  // The whole file; every written text free of ";" and line breaks so that each line keeps its
  // seven fields.
  QByteArray Write_EDE_Text(const QString& projectName, const QString& vendorName,
                            const QString& timestamp) const;

  std::vector<TBACnet_EDE_Obj> EDE_Object_List;
  QString EDE_Device_Instance;
  bool EDE_Name_32_Chars = false;

 private:
  std::array<int, 49> counters_{};  // by type number; the types in use go up to 48
};

// Builds the EDE list of the open project's saved files and writes it whole at `path`, replacing
// any file there.
platform::Error Create_EDE_File(const QString& path);
