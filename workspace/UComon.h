#pragma once
// Program-wide state shared by every form, and the small helpers the pages share.
// The main window writes the state; the pages read it.

#include <QChar>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <vector>

#include "OPC_UA_Records.h"

// --- model identity, fixed per build ---------------------------------------------------------
inline const QString SW_Code = QStringLiteral("SW52R23");
inline const QString SW_Description = QStringLiteral("Modbus TCP Master / LoRaWAN - Converter");
inline const QString SW_Version = QStringLiteral("1.008");
inline const QString SW_Document_Code = QStringLiteral("MN52R23");
inline const QString SW_Device_Code = QStringLiteral("HD52R23");

// --- the vendor, wherever the program shows or writes it --------------------------------------
struct TVendor_Identity {
  QString Name;           // "Veltanor"
  QStringList Contact;    // contact text, one entry per line
  QString Web_Text;       // address text shown by the vendor link labels
  QString Home_Page;      // vendor link target, without query
  QString Download_Page;  // download page, without fragment
  QString Version_Page;   // version-check page, without query
  QString Logo;           // resource path of the about box's logo picture
  quint16 PROFIBUS_Ident = 0;
  quint16 PROFINET_Vendor_ID = 0;
  quint16 PROFINET_Device_ID = 0;
  quint32 SNMP_Enterprise = 0;
  QString SNMP_Enterprise_Node;  // identifier beginning with a lower-case letter
};
const TVendor_Identity& Vendor_Identity();

// --- program folders (no trailing "/") --------------------------------------------------------
extern QString Exe_Dir;
extern QString Master_Dir;
extern QString Projects_Dir;
extern QString Language_Dir;

// --- the open project ------------------------------------------------------------------------
extern QString Project_Name;  // kept from the settings file even when its folder is gone
extern QString Project_Dir;   // empty: no project is open

// The general parameters file of the open project, set by Set_Files with every page's file.
extern QString File_ParGen;

// --- settings and memory of the run ----------------------------------------------------------
extern QString Last_IP_Address;
extern int Last_Update_Option;  // 0 firmware and configuration, 1 firmware, 2 configuration
extern bool Update_Read_Back;
extern QString Language_Name;
extern bool Opt_Enable_Internet;
extern bool Opt_Enable_Update;
extern bool Opt_Jump_Field_Tables;
extern bool Opt_Double_Click_Auto_Size;
extern QString Last_EDE_Dir;

// --- the one-row clipboard shared by every grid page -----------------------------------------
extern QStringList Row_Clipboard;
extern std::vector<bool> Row_Clipboard_CheckBox;

// --- lists of the generators -----------------------------------------------------------------
extern QStringList MIB_Read_Desc;
extern QStringList MIB_Write_Desc;

// --- address and number helpers ---------------------------------------------------------------
// None of them shows a message: each returns its result and the calling page reports.

// True when the text (trimmed) has four "."-separated parts, each an integer 0 to 255. The
// parts are handed back trimmed; those found before a failure keep their values.
bool Parse_IP_Text(const QString& text, QString& o1, QString& o2, QString& o3, QString& o4);
// True on ERROR. Every byte is written (0 for a part that is not 0 to 255), except for an
// empty text, which writes none.
bool Parse_IP_Bytes(const QString& text, quint8& b1, quint8& b2, quint8& b3, quint8& b4);
// True for a.b.c.d:port; the outputs are written only then and are 0 otherwise.
bool Parse_IP_Port(const QString& text, quint8& b1, quint8& b2, quint8& b3, quint8& b4, quint16& port);

// The serial ports the system has, in increasing order. On Windows the port numbers without
// "COM" (COM1 to COM256, a port held by another program included); elsewhere the system's port
// names ("ttyS0", "ttyUSB0"), since those ports have no numbers.
QStringList Get_COM_Port_List();

// The user's decimal separator, "," or "."; "," when the setting is anything else.
QChar Get_Decimal_Separator();
QChar decimalSeparatorOf(const QLocale& locale);

// Reads a decimal number typed with either "," or "." as the separator `sep` (normally
// Get_Decimal_Separator()). On failure the value is 1.0 and the result false.
bool Text_To_Float(const QString& text, QChar sep, float& value);
// The same with the given locale standing for the system's number format.
bool textToFloat(const QString& text, QChar sep, const QLocale& systemLocale, float& value);

// 0 when the text is a valid KNX address, 1 when not. Group: main/sub or main/middle/sub;
// individual: area.line.device; either kind also as one number 1 to 65535.
int Check_KNX_Address(const QString& text, bool group, bool zeroAllowed);
bool Is_KNX_Group_Address(const QString& text);  // true when the text holds no "."

// --- per-build values -------------------------------------------------------------------------
int MBus_To_BACnet_Eng_Unit(quint16 typeData, int typeDataVife);  // BACnet engineering unit
int Get_XML_Code_Dev();    // family member code for the Scan & Decode window
int Get_Scan_Form_Type();  // mode of the Scan & Decode window

// --- OPC UA converters (records in OPC_UA_Records.h) ------------------------------------------
QString OPC_UA_Node_Type_To_Text(int identifierType);
int OPC_UA_Text_To_Node_Type(const QString& text);
QString OPC_UA_Node_Id_To_Text(const opcua_structure& node);
QString OPC_UA_Var_Type_To_Text(int dataType);
QString OPC_UA_Auth_To_Text(int code);
int OPC_UA_Text_To_Auth(const QString& text);
QString OPC_UA_Security_Type_To_Text(int code);
int OPC_UA_Text_To_Security_Type(const QString& text);
QString OPC_UA_Security_Policy_To_Text(int code);
int OPC_UA_Text_To_Security_Policy(const QString& text);

// --- SNMP -------------------------------------------------------------------------------------
// 0 for a valid dotted OID; 1 too long, 2 a character other than digits and ".", 3 starts with
// ".", 4 ends with ".", 5 two "." in a row, 6 a number above 4294967295. The empty text gives 2.
int Check_SNMP_OID(const QString& text);
// 1 "AUTH NOPRIV", 3 "AUTH PRIV" (any case, trimmed), -1 empty, 0 anything else.
int Get_SNMP_Security_Level(const QString& text);
