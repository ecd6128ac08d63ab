#pragma once
// The main window with the steps of the build's model, the registry of every form of the
// program, and the creation of all forms by the main block.

#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <array>
#include <functional>
#include <span>
#include <vector>

#include "Clock.h"
#include "Form.h"
#include "ULanguage.h"

// Every form of the program, in the order the main block creates them.
enum class FormId {
  FVeltanoreFirmWare,
  FNew_Project,
  FOpenConf,
  FAbout,
  FSoftOptions,
  FParGen,
  FBoot,
  FLoRa_Set_Access,
  FBACnetAccess,
  FImportEDEFile,
  FBACnet_Eng_Unit,
  FBACnetSlaveSetAccess,
  FMeter_Bus,
  FNewIDNode,
  FInsertKeyWireless,
  FModbusStartAdd_SD,
  FScanDecode,
  FScanModbusStart,
  FSetAccess,
  FModbus_TCP_Master_Set_Access,
  FReceiveCAN,
  FTransmitCAN,
  FSet_PDO_Access,
  FSet_SDO_Client_Access,
  FSet_SDO_Server_Access,
  FDefOffset,
  FDNet,
  FDMXDefVal,
  FEtherNEtIP_EDS,
  FEtherNetIP_Master_Access,
  FReceiveJ1939,
  FTransmitJ1939,
  FKNXAccess,
  FReceiveNMEA,
  FTransmitNMEA,
  FProfinetFileName,
  FIEC_61850_Access,
  FIEC61850_Variables,
  FTLS_Server_Known_Cert,
  FMQTT_Set_Topic,
  FTopicTemplate,
  FOPC_UA_Add_Server,
  FOPC_UA_Client_Access,
  FOPC_UA_Scan_Server,
  FOPC_UA_Server_Access,
  FS7_Protocol_Set_Access,
  FSNMPManagerAccess,
  FSNMP_Trap_Access,
  FEtherNetIP_Data_Seg,
  Count
};

// The forms of the program: each created once, in FormId order, and kept until the registry
// ends (the end of the program). A form that was never created is simply absent; whatever would
// show it or re-text it then does nothing.
class FormRegistry {
 public:
  FormRegistry();
  ~FormRegistry();  // the forms go, the last created first
  FormRegistry(const FormRegistry&) = delete;
  FormRegistry& operator=(const FormRegistry&) = delete;

  // Creates the form of slot `id`; its Set_Lang, when it has one, joins the language switch. A
  // form that shows other forms (the main window) is given the registry.
  template <class F>
  F* create(FormId id) {
    F* form = nullptr;
    if constexpr (std::is_constructible_v<F, FormRegistry&>)
      form = new F(*this);
    else
      form = new F();
    std::function<void()> setLang;
    if constexpr (requires { form->Set_Lang(); }) setLang = [form] { form->Set_Lang(); };
    add(id, form, std::move(setLang));
    return form;
  }

  QWidget* widget(FormId id) const { return entries_[index(id)].widget; }
  template <class F>
  F* get(FormId id) const {
    return dynamic_cast<F*>(widget(id));
  }
  bool has(FormId id) const { return widget(id) != nullptr; }

  // Runs the form's Set_Lang; nothing for an absent form, one without texts or one whose controls
  // are left for its first showing.
  void setLang(FormId id) const;
  // Shows the form modally; an absent form gives ModalResult::None.
  platform::ModalResult showModal(FormId id) const;

 private:
  struct Entry {
    QWidget* widget = nullptr;
    std::function<void()> setLang;
  };
  static std::size_t index(FormId id) { return static_cast<std::size_t>(id); }
  void add(FormId id, QWidget* form, std::function<void()> setLang);

  std::array<Entry, static_cast<std::size_t>(FormId::Count)> entries_;
  std::vector<FormId> created_;
};

class TFVeltanoreFirmWare : public QMainWindow {
  Q_OBJECT
 public:
  explicit TFVeltanoreFirmWare(FormRegistry& forms, QWidget* parent = nullptr);
  static DefaultTextBlock defaultTexts();

  // The one click handler of every button; the sender tells the button.
  void Btn_Click(QObject* Sender);
  void Set_Lang();
  // Re-texts the main window and every page and dialog that follows the language.
  void Change_Language();
  void Timer_UpdateTimer();
  void Save_Setting();
  void Create_New_Project();
  void Open_Project();
  // The page-file paths of the open project; empty while none is open.
  void Set_Files();

  // True when every enabled uplink rule fits the LoRaWAN payload limit of "ParGen.xml".
  bool Check_Config_LoraWAN();
  void Update_Device();  // "Update Device UDP"
  // BACnet_Type of "ParGen.xml"; 0 when missing. No command of this build asks for it.
  int Get_Type_BACnet();
  // The EDE and EDS commands: a save dialog in the project folder, then the file.
  void BACnet_EDE_File();
  void Build_EDS_File();
  // Asks for the GSDML file name, then writes the file (Save_GSDML_File).
  void PROFINET_XML();

  QLabel* L_SW_Code;
  QLabel* L_SW_Desc;
  QLabel* L_Begin;
  QFrame* Shape2;
  QLabel* L_Name_Conf;
  QLabel* L_Name_Conf_L2;
  QPushButton* Btn_Info;
  QPushButton* Btn_Opz;
  QPushButton* Btn_Close;
  std::array<QLabel*, 8> L_Step;  // L_Step_1 ... L_Step_8
  QLabel* vendorLink;             // the vendor's home page
  QLabel* LL_Update;              // link to a newer version
  QFrame* Shape1;

  QPushButton* Btn_New;
  QPushButton* Btn_Open;
  QPushButton* Btn_Prm_Gen;
  QPushButton* Btn_LoRaWAN_Access;
  QPushButton* Btn_BACnet_SetAccess;
  QPushButton* Btn_BACnet_EDE_File;
  QPushButton* Btn_MBus;
  QPushButton* Btn_ScanDecode;
  QPushButton* Btn_Modbus_Set_Access;
  QPushButton* Btn_CAN_Rec_Frame;
  QPushButton* Btn_CAN_Send_Frame;
  QPushButton* Btn_SDO_Server_CANopen;
  QPushButton* Btn_SDO_Client_CANopen;
  QPushButton* Btn_PDO_CANopen;
  QPushButton* Btn_CANopen_EDS;
  QPushButton* Btn_DNet_Net;
  QPushButton* Btn_DNet_Offset;
  QPushButton* Btn_DMX_Default;
  QPushButton* Btn_EtherNetIP_Access;
  QPushButton* Btn_KNX_Access;
  QPushButton* Btn_PROFIBUS_GSD;
  QPushButton* Btn_PROFINET_XML;
  QPushButton* Btn_IEC61850_Client;
  QPushButton* Btn_IEC61850_Access;
  QPushButton* Btn_TLS_List_Certificates;
  QPushButton* Btn_MQTT_Set_Topic;
  QPushButton* Btn_OPC_UA_Client_Access;
  QPushButton* Btn_OPC_UA_Server_Access;
  QPushButton* Btn_S7_Protocol_Access;
  QPushButton* Btn_SNMP_Manager_Access;
  QPushButton* Btn_SNMP_Trap;
  QPushButton* Btn_SNMP_MIB;
  QPushButton* Btn_CreateBin;

  platform::Timer* Timer_Update;

 protected:
  void closeEvent(QCloseEvent* event) override;  // FormClose

 private:
  struct PageButton;
  static std::span<const PageButton> pageButtons();

  void createControls();
  void placeFixedControls();
  void placeModelSteps();
  void fitClientArea();
  void openLastProject();
  void showProjectState();
  void updateTimerEnabled();
  void softOptions();
  void scanDecode();
  void profibusGsd();  // Create_GSD_File
  void snmpMib();      // Create_MIB_File

  FormRegistry& forms_;
};

// Creates every form of the form table once, in FormId order, the main window first (its
// creation builds the text table that the other forms read). Returns the main window.
TFVeltanoreFirmWare* createForms(FormRegistry& forms);

// The main block's start-up: the default texts, every form, the main window shown.
TFVeltanoreFirmWare* startProgram(FormRegistry& forms);
