#pragma once
// Program-wide state shared by every form, and the small helpers the pages share.
// The main window writes the state; the pages read it.

#include <QString>
#include <QStringList>
#include <vector>

// --- model identity, fixed per build ---------------------------------------------------------
inline const QString SW_Code = QStringLiteral("SW52R23");
inline const QString SW_Description = QStringLiteral("Modbus TCP Master / LoRaWAN - Converter");
inline const QString SW_Version = QStringLiteral("1.008");
inline const QString SW_Document_Code = QStringLiteral("MN52R23");
inline const QString SW_Device_Code = QStringLiteral("HD52R23");

// --- the vendor, wherever the program shows or writes it --------------------------------------
struct TVendor_Identity {
  QString Name;                 // "Veltanor"
  QStringList Contact;          // contact text, one entry per line
  QString Web_Text;             // address text shown by the vendor link labels
  QString Home_Page;            // vendor link target, without query
  QString Download_Page;        // download page, without fragment
  QString Version_Page;         // version-check page, without query
  QString Logo;                 // resource path of the about box's logo picture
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

// Page files of the open project, set by Set_Files.
extern QString File_ParGen;
extern QString File_LoRaWAN_SetAccess;
extern QString File_BACnet_Master_Access;
extern QString File_BACnet_Slave_SetAccess;
extern QString File_M_Bus;
extern QString File_ModbusM_SetAccess;
extern QString File_ModbusTCPM_SetAccess;
extern QString File_CAN_Rec_Frames;
extern QString File_CAN_Send_Frames;
extern QString File_PDO_CANopen;
extern QString File_SDO_Client_CANopen;
extern QString File_SDO_Server_CANopen;
extern QString File_DNETM_Net;
extern QString File_DNETM_DefOff;
extern QString File_DMX_Default_Values;
extern QString File_EtherNetIP_Master_Rules;
extern QString File_J1939_Rec_Frames;
extern QString File_J1939_Send_Frames;
extern QString File_KNX_SetAccess;
extern QString File_NMEA_Rec_Frames;
extern QString File_NMEA_Send_Frames;
extern QString File_IEC_61850_Client;
extern QString File_TLS_Known_Cert;
extern QString File_IEC61850_Variables;
extern QString File_MQTT_Set_Topic;
extern QString File_OPC_UA_Client;
extern QString File_OPC_UA_Server;
extern QString File_S7_Protocol;
extern QString File_SNMP_Manager;
extern QString File_SNMP_Trap;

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
