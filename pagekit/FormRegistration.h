#pragma once
// How a page folder gives the form table its forms, each registered once: its slot, how it is
// made, its texts, whether it follows the language switch, the main window's button that shows
// it, its page file and the dialogs it shows. The main block and the main window derive their
// lists from these registrations (app/FormTable.cpp), so adding a page touches its own folder's
// registration and FormId only.

#include <QWidget>
#include <span>
#include <type_traits>
#include <vector>

#include "PageFile.h"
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

// The forms made so far, by slot: how a registration reaches the dialogs its form shows.
class FormLookup {
 public:
  virtual QWidget* widget(FormId id) const = 0;
  template <class F>
  F* get(FormId id) const {
    return dynamic_cast<F*>(widget(id));
  }

 protected:
  ~FormLookup() = default;
};

// The main window's button that shows a page, once a project is open.
struct MainButton {
  const char* name = nullptr;  // the control ("Btn_..."); null: no button shows the form
  int caption = -1;            // text number; -1: `fixedCaption`
  int hint = -1;               // text number; -1: no hint
  const char* fixedCaption = nullptr;
};

enum class Language {
  Follows,          // its Set_Lang runs again at every language switch
  KeepsStartTexts,  // texted when made, then kept until the program ends
};

struct FormRegistration {
  FormId id;
  DefaultTextBlock (*texts)();  // null for a form whose texts are all fixed
  QWidget* (*create)();
  void (*setLang)(QWidget& form);  // null: the form keeps the texts it was made with
  MainButton button;
  const PageFile* file;  // the page file it loads and writes; null for none
  // Hands the form the dialogs it shows, once every form is made; null when it shows none.
  void (*connectDialogs)(QWidget& form, const FormLookup& forms);
};

// A form of the program: `F` with its default texts, made with no arguments.
template <class F, Language language = Language::Follows>
constexpr FormRegistration registerForm(FormId id, MainButton button = {}, const PageFile* file = nullptr,
                                        void (*connectDialogs)(QWidget&, const FormLookup&) = nullptr) {
  static_assert(
      requires { F::defaultTexts(); }, "every form registers its default texts");
  void (*setLang)(QWidget&) = nullptr;
  if constexpr (language == Language::Follows)
    setLang = [](QWidget& form) { static_cast<F&>(form).Set_Lang(); };
  return {id, &F::defaultTexts, []() -> QWidget* { return new F(); }, setLang, button, file, connectDialogs};
}

// The form that a registration's connectDialogs is handed, as what it is.
template <class F>
F& formAs(QWidget& form) {
  return static_cast<F&>(form);
}

// The shared texts, then those of each form of `forms` that has some: the text table of the
// program, or of one folder's forms.
inline std::vector<DefaultTextBlock> registeredTexts(std::span<const FormRegistration> forms) {
  std::vector<DefaultTextBlock> blocks{Shared_Texts()};
  for (const FormRegistration& form : forms)
    if (form.texts) blocks.push_back(form.texts());
  return blocks;
}
