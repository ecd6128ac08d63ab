#include "UComon.h"

const TVendor_Identity& Vendor_Identity() {
  static const TVendor_Identity identity = [] {
    TVendor_Identity v;
    v.Name = QStringLiteral("Veltanor");
    v.Contact = {QStringLiteral("Veltanor"), QStringLiteral("https://www.example.com")};
    v.Web_Text = QStringLiteral("www.example.com");
    v.Home_Page = QStringLiteral("https://www.example.com/");
    v.Download_Page = QStringLiteral("https://www.example.com/download");
    v.Version_Page = QStringLiteral("https://www.example.com/version");
    v.Logo = QStringLiteral(":/images/logo.png");
    v.PROFIBUS_Ident = 0x0E70;
    v.PROFINET_Vendor_ID = 0x0176;
    v.PROFINET_Device_ID = 0x0001;
    v.SNMP_Enterprise = 99999;
    v.SNMP_Enterprise_Node = QStringLiteral("veltanor");
    return v;
  }();
  return identity;
}

QString Exe_Dir;
QString Master_Dir;
QString Projects_Dir;
QString Language_Dir;

QString Project_Name;
QString Project_Dir;

QString File_ParGen;
QString File_LoRaWAN_SetAccess;
QString File_BACnet_Master_Access;
QString File_BACnet_Slave_SetAccess;
QString File_M_Bus;
QString File_ModbusM_SetAccess;
QString File_ModbusTCPM_SetAccess;
QString File_CAN_Rec_Frames;
QString File_CAN_Send_Frames;
QString File_PDO_CANopen;
QString File_SDO_Client_CANopen;
QString File_SDO_Server_CANopen;
QString File_DNETM_Net;
QString File_DNETM_DefOff;
QString File_DMX_Default_Values;
QString File_EtherNetIP_Master_Rules;
QString File_J1939_Rec_Frames;
QString File_J1939_Send_Frames;
QString File_KNX_SetAccess;
QString File_NMEA_Rec_Frames;
QString File_NMEA_Send_Frames;
QString File_IEC_61850_Client;
QString File_TLS_Known_Cert;
QString File_IEC61850_Variables;
QString File_MQTT_Set_Topic;
QString File_OPC_UA_Client;
QString File_OPC_UA_Server;
QString File_S7_Protocol;
QString File_SNMP_Manager;
QString File_SNMP_Trap;

QString Last_IP_Address = QStringLiteral("192.168.2.205");
int Last_Update_Option = 0;
bool Update_Read_Back = true;
QString Language_Name = QStringLiteral("English");
bool Opt_Enable_Internet = false;
bool Opt_Enable_Update = false;
bool Opt_Jump_Field_Tables = false;
bool Opt_Double_Click_Auto_Size = false;
QString Last_EDE_Dir;

QStringList Row_Clipboard;
std::vector<bool> Row_Clipboard_CheckBox;

QStringList MIB_Read_Desc;
QStringList MIB_Write_Desc;
