// Every form of the program, each registered once: its slot, how it is made and its default
// texts. Adding a page is one line in kForms (and its include). The main block makes forms from
// this table only, and an entry takes its texts from the form class itself, so no form of the
// program exists without its texts in the text table.

#include "Default_Texts.h"
#include "UAbout.h"
#include "UBACnetAccess.h"
#include "UBACnetSlaveSetAccess.h"
#include "UBACnet_Eng_Unit.h"
#include "UBoot.h"
#include "UDMXDefVal.h"
#include "UDNet.h"
#include "UDefOffset.h"
#include "UEtherNetIP_Data_Seg.h"
#include "UEtherNetIP_EDS.h"
#include "UEtherNetIP_Master_Access.h"
#include "UIEC61850_Variables.h"
#include "UIEC_61850_Access.h"
#include "UImportEDEFile.h"
#include "UInsertKeyWireless.h"
#include "UKNXAccess.h"
#include "ULoRa_Set_Access.h"
#include "UMQTT_Set_Topic.h"
#include "UMeter_Bus.h"
#include "UModbusStartAdd_SD.h"
#include "UModbus_TCP_Master_Set_Access.h"
#include "UNewIDNode.h"
#include "UNew_Project.h"
#include "UOPC_UA_Add_Server.h"
#include "UOPC_UA_Client_Access.h"
#include "UOPC_UA_Scan_Server.h"
#include "UOPC_UA_Server_Access.h"
#include "UOpenConf.h"
#include "UParGen.h"
#include "UProfinetFileName.h"
#include "UReceiveCAN.h"
#include "UReceiveJ1939.h"
#include "UReceiveNMEA.h"
#include "US7_Protocol_Set_Access.h"
#include "USNMPManagerAccess.h"
#include "USNMP_Trap_Access.h"
#include "UScanDecode.h"
#include "UScanModbusStart.h"
#include "USetAccess.h"
#include "USet_PDO_Access.h"
#include "USet_SDO_Client_Access.h"
#include "USet_SDO_Server_Access.h"
#include "USoftOptions.h"
#include "UTLS_Server_Known_Cert.h"
#include "UTopicTemplate.h"
#include "UTransmitCAN.h"
#include "UTransmitJ1939.h"
#include "UTransmitNMEA.h"
#include "UVeltanoreFirmWare.h"

namespace {

struct FormEntry {
  FormId id;
  DefaultTextBlock (*texts)();  // null for a form whose texts are all fixed
  void (*create)(FormRegistry& forms, FormId id);
};

template <class F>
constexpr FormEntry form(FormId id) {
  return {id, &F::defaultTexts, [](FormRegistry& forms, FormId slot) { forms.create<F>(slot); }};
}

// A form that shows no text of the table and follows no language switch (the about box).
template <class F>
constexpr FormEntry formWithFixedTexts(FormId id) {
  static_assert(
      !requires { F::defaultTexts(); } && !requires(F & f) { f.Set_Lang(); },
      "a form with texts of its own registers them with form<F>");
  return {id, nullptr, [](FormRegistry& forms, FormId slot) { forms.create<F>(slot); }};
}

// In FormId order, the order the main block creates them; the main window comes first, since
// its creation builds the text table that the other forms read.
constexpr FormEntry kForms[] = {
    form<TFVeltanoreFirmWare>(FormId::FVeltanoreFirmWare),
    form<TFNew_Project>(FormId::FNew_Project),
    form<TFOpenConf>(FormId::FOpenConf),
    formWithFixedTexts<TFAbout>(FormId::FAbout),
    form<TFSoftOptions>(FormId::FSoftOptions),
    form<TFParGen>(FormId::FParGen),
    form<TFBoot>(FormId::FBoot),
    form<TFLoRa_Set_Access>(FormId::FLoRa_Set_Access),
    form<TFBACnetAccess>(FormId::FBACnetAccess),
    form<TFImportEDEFile>(FormId::FImportEDEFile),
    form<TFBACnet_Eng_Unit>(FormId::FBACnet_Eng_Unit),
    form<TFBACnetSlaveSetAccess>(FormId::FBACnetSlaveSetAccess),
    form<TFMeter_Bus>(FormId::FMeter_Bus),
    form<TFNewIDNode>(FormId::FNewIDNode),
    form<TFInsertKeyWireless>(FormId::FInsertKeyWireless),
    form<TFModbusStartAdd_SD>(FormId::FModbusStartAdd_SD),
    form<TFScanDecode>(FormId::FScanDecode),
    form<TFScanModbusStart>(FormId::FScanModbusStart),
    form<TFSetAccess>(FormId::FSetAccess),
    form<TFModbus_TCP_Master_Set_Access>(FormId::FModbus_TCP_Master_Set_Access),
    form<TFReceiveCAN>(FormId::FReceiveCAN),
    form<TFTransmitCAN>(FormId::FTransmitCAN),
    form<TFSet_PDO_Access>(FormId::FSet_PDO_Access),
    form<TFSet_SDO_Client_Access>(FormId::FSet_SDO_Client_Access),
    form<TFSet_SDO_Server_Access>(FormId::FSet_SDO_Server_Access),
    form<TFDefOffset>(FormId::FDefOffset),
    form<TFDNet>(FormId::FDNet),
    form<TFDMXDefVal>(FormId::FDMXDefVal),
    form<TFEtherNEtIP_EDS>(FormId::FEtherNEtIP_EDS),
    form<TFEtherNetIP_Master_Access>(FormId::FEtherNetIP_Master_Access),
    form<TFReceiveJ1939>(FormId::FReceiveJ1939),
    form<TFTransmitJ1939>(FormId::FTransmitJ1939),
    form<TFKNXAccess>(FormId::FKNXAccess),
    form<TFReceiveNMEA>(FormId::FReceiveNMEA),
    form<TFTransmitNMEA>(FormId::FTransmitNMEA),
    form<TFProfinetFileName>(FormId::FProfinetFileName),
    form<TFIEC_61850_Access>(FormId::FIEC_61850_Access),
    form<TFIEC61850_Variables>(FormId::FIEC61850_Variables),
    form<TFTLS_Server_Known_Cert>(FormId::FTLS_Server_Known_Cert),
    form<TFMQTT_Set_Topic>(FormId::FMQTT_Set_Topic),
    form<TFTopicTemplate>(FormId::FTopicTemplate),
    form<TFOPC_UA_Add_Server>(FormId::FOPC_UA_Add_Server),
    form<TFOPC_UA_Client_Access>(FormId::FOPC_UA_Client_Access),
    form<TFOPC_UA_Scan_Server>(FormId::FOPC_UA_Scan_Server),
    form<TFOPC_UA_Server_Access>(FormId::FOPC_UA_Server_Access),
    form<TFS7_Protocol_Set_Access>(FormId::FS7_Protocol_Set_Access),
    form<TFSNMPManagerAccess>(FormId::FSNMPManagerAccess),
    form<TFSNMP_Trap_Access>(FormId::FSNMP_Trap_Access),
    form<TFEtherNetIP_Data_Seg>(FormId::FEtherNetIP_Data_Seg),
};

constexpr bool inFormIdOrder() {
  for (std::size_t i = 1; i < std::size(kForms); ++i)
    if (!(kForms[i - 1].id < kForms[i].id)) return false;
  return kForms[0].id == FormId::FVeltanoreFirmWare;
}
static_assert(inFormIdOrder(), "kForms lists each slot once, in FormId order, the main window first");

}  // namespace

std::vector<DefaultTextBlock> All_Default_Texts() {
  std::vector<DefaultTextBlock> blocks{Shared_Texts()};
  for (const FormEntry& entry : kForms)
    if (entry.texts) blocks.push_back(entry.texts());
  return blocks;
}

TFVeltanoreFirmWare* createForms(FormRegistry& forms) {
  for (const FormEntry& entry : kForms) entry.create(forms, entry.id);
  auto* main = forms.get<TFVeltanoreFirmWare>(FormId::FVeltanoreFirmWare);
  forms.get<TFBACnetAccess>(FormId::FBACnetAccess)->FImportEDEFile =
      forms.get<TFImportEDEFile>(FormId::FImportEDEFile);
  forms.get<TFBACnetSlaveSetAccess>(FormId::FBACnetSlaveSetAccess)->FBACnet_Eng_Unit =
      forms.get<TFBACnet_Eng_Unit>(FormId::FBACnet_Eng_Unit);
  forms.get<TFSoftOptions>(FormId::FSoftOptions)->changeLanguage = [main] { main->Change_Language(); };
  forms.get<TFMQTT_Set_Topic>(FormId::FMQTT_Set_Topic)->FTopicTemplate =
      forms.get<TFTopicTemplate>(FormId::FTopicTemplate);
  forms.get<TFMeter_Bus>(FormId::FMeter_Bus)->FNewIDNode = forms.get<TFNewIDNode>(FormId::FNewIDNode);
  auto* opcUaClient = forms.get<TFOPC_UA_Client_Access>(FormId::FOPC_UA_Client_Access);
  opcUaClient->FOPC_UA_Add_Server = forms.get<TFOPC_UA_Add_Server>(FormId::FOPC_UA_Add_Server);
  opcUaClient->FOPC_UA_Scan_Server = forms.get<TFOPC_UA_Scan_Server>(FormId::FOPC_UA_Scan_Server);
  auto* scan = forms.get<TFScanDecode>(FormId::FScanDecode);
  scan->FInsertKeyWireless = forms.get<TFInsertKeyWireless>(FormId::FInsertKeyWireless);
  scan->FScanModbusStart = forms.get<TFScanModbusStart>(FormId::FScanModbusStart);
  scan->FModbusStartAdd_SD = forms.get<TFModbusStartAdd_SD>(FormId::FModbusStartAdd_SD);
  auto* scanner = forms.get<TFEtherNetIP_Master_Access>(FormId::FEtherNetIP_Master_Access);
  scanner->FEtherNEtIP_EDS = forms.get<TFEtherNEtIP_EDS>(FormId::FEtherNEtIP_EDS);
  scanner->FEtherNetIP_Data_Seg = forms.get<TFEtherNetIP_Data_Seg>(FormId::FEtherNetIP_Data_Seg);
  return main;
}

TFVeltanoreFirmWare* startProgram(FormRegistry& forms) {
  Set_Default_Texts(All_Default_Texts());
  TFVeltanoreFirmWare* main = createForms(forms);
  main->show();
  return main;
}
