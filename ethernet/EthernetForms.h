/*
 * Ties each form class of the folder to its FormId in a compile-time table. Ten entries also name
 * a button with two numbers and the page file that goes with the form; the rest carry the id
 * alone. Three entries add a callback that receives the created form and a lookup, and stores
 * pointers to the other forms it works with. Those pointers are the only links between forms set
 * up here.
 */
#pragma once
// The forms of this folder, for the form table (app/FormTable.cpp), in FormId order.

#include "FormRegistration.h"
#include "IEC_61850_Client_File.h"
#include "OPC_UA_Client_File.h"
#include "SNMP_Trap_File.h"
#include "UEtherNetIP_Data_Seg.h"
#include "UEtherNetIP_EDS.h"
#include "UEtherNetIP_Master_Access.h"
#include "UIEC61850_Variables.h"
#include "UIEC_61850_Access.h"
#include "UMQTT_Set_Topic.h"
#include "UOPC_UA_Add_Server.h"
#include "UOPC_UA_Client_Access.h"
#include "UOPC_UA_Scan_Server.h"
#include "UOPC_UA_Server_Access.h"
#include "UProfinetFileName.h"
#include "US7_Protocol_Set_Access.h"
#include "USNMPManagerAccess.h"
#include "USNMP_Trap_Access.h"
#include "UTLS_Server_Known_Cert.h"
#include "UTopicTemplate.h"

// The button names are plain strings, so the compiler won't notice when a button is renamed
// elsewhere. The number pairs are distinct and rise with the entries. The page file comes either
// from the form class itself or from a separate scope such as OPC_UA_Client_File.
inline constexpr FormRegistration kEthernetForms[] = {
    registerForm<TFEtherNEtIP_EDS>(FormId::FEtherNEtIP_EDS),
    registerForm<TFEtherNetIP_Master_Access>(
        FormId::FEtherNetIP_Master_Access, {"Btn_EtherNetIP_Access", 60, 61},
        &TFEtherNetIP_Master_Access::File,
        [](QWidget& form, const FormLookup& forms) {
          // FEtherNetIP_Data_Seg is registered at the end of this table, so the lookup must also
          // cover forms behind the current entry. The type passed to get has to match the one
          // registered under the same id.
          auto& scanner = formAs<TFEtherNetIP_Master_Access>(form);
          scanner.FEtherNEtIP_EDS = forms.get<TFEtherNEtIP_EDS>(FormId::FEtherNEtIP_EDS);
          scanner.FEtherNetIP_Data_Seg = forms.get<TFEtherNetIP_Data_Seg>(FormId::FEtherNetIP_Data_Seg);
        }),
    registerForm<TFProfinetFileName>(FormId::FProfinetFileName),  // shown by "PROFINET XML"
    registerForm<TFIEC_61850_Access>(FormId::FIEC_61850_Access, {"Btn_IEC61850_Client", 66, 67},
                                     &IEC_61850_Client_File::File),
    registerForm<TFIEC61850_Variables>(FormId::FIEC61850_Variables, {"Btn_IEC61850_Access", 68, 69},
                                       &TFIEC61850_Variables::File),
    registerForm<TFTLS_Server_Known_Cert>(FormId::FTLS_Server_Known_Cert,
                                          {"Btn_TLS_List_Certificates", 70, 71},
                                          &TFTLS_Server_Known_Cert::File),
    registerForm<TFMQTT_Set_Topic>(
        FormId::FMQTT_Set_Topic, {"Btn_MQTT_Set_Topic", 72, 73}, &TFMQTT_Set_Topic::File,
        [](QWidget& form, const FormLookup& forms) {
          // TFTopicTemplate is registered without a button, so this pointer is the one link to it
          // that the table sets up.
          formAs<TFMQTT_Set_Topic>(form).FTopicTemplate = forms.get<TFTopicTemplate>(FormId::FTopicTemplate);
        }),
    registerForm<TFTopicTemplate>(FormId::FTopicTemplate),
    registerForm<TFOPC_UA_Add_Server>(FormId::FOPC_UA_Add_Server),
    registerForm<TFOPC_UA_Client_Access>(
        FormId::FOPC_UA_Client_Access, {"Btn_OPC_UA_Client_Access", 74, 75}, &OPC_UA_Client_File::File,
        [](QWidget& form, const FormLookup& forms) {
          // One of these two forms stands before the client in the table and the other behind it;
          // neither has a button or page file of its own.
          auto& client = formAs<TFOPC_UA_Client_Access>(form);
          client.FOPC_UA_Add_Server = forms.get<TFOPC_UA_Add_Server>(FormId::FOPC_UA_Add_Server);
          client.FOPC_UA_Scan_Server = forms.get<TFOPC_UA_Scan_Server>(FormId::FOPC_UA_Scan_Server);
        }),
    registerForm<TFOPC_UA_Scan_Server>(FormId::FOPC_UA_Scan_Server),
    registerForm<TFOPC_UA_Server_Access>(FormId::FOPC_UA_Server_Access, {"Btn_OPC_UA_Server_Access", 76, 77},
                                         &TFOPC_UA_Server_Access::File),
    registerForm<TFS7_Protocol_Set_Access>(
        FormId::FS7_Protocol_Set_Access, {"Btn_S7_Protocol_Access", 78, 79}, &TFS7_Protocol_Set_Access::File),
    registerForm<TFSNMPManagerAccess>(FormId::FSNMPManagerAccess, {"Btn_SNMP_Manager_Access", 80, 81},
                                      &TFSNMPManagerAccess::File),
    registerForm<TFSNMP_Trap_Access>(FormId::FSNMP_Trap_Access, {"Btn_SNMP_Trap", 82, 83},
                                     &SNMP_Trap_File::File),
    registerForm<TFEtherNetIP_Data_Seg>(FormId::FEtherNetIP_Data_Seg),
};
