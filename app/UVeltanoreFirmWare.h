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
#include "FormRegistration.h"
#include "ULanguage.h"

// The forms of the program: each created once, in FormId order, and kept until the registry
// ends (the end of the program). A form that was never created is simply absent; whatever would
// show it or re-text it then does nothing.
class FormRegistry : public FormLookup {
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
    std::function<void()> retext;
    if constexpr (requires { form->Set_Lang(); }) retext = [form] { form->Set_Lang(); };
    add(id, form, std::move(retext));
    return form;
  }
  // Takes the form made for slot `id`; `retext` re-texts it at a language switch (none: it keeps
  // its texts).
  template <class F>
  F* add(FormId id, F* form, void (*retext)(QWidget&)) {
    add(id, form, retext ? std::function<void()>([form, retext] { retext(*form); }) : nullptr);
    return form;
  }

  QWidget* widget(FormId id) const override { return entries_[index(id)].widget; }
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
  void add(FormId id, QWidget* form, std::function<void()> retext);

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
  // The buttons of the commands; each page's button comes from its registration (pageButton).
  QPushButton* Btn_BACnet_EDE_File;
  QPushButton* Btn_ScanDecode;
  QPushButton* Btn_CANopen_EDS;
  QPushButton* Btn_PROFIBUS_GSD;
  QPushButton* Btn_PROFINET_XML;
  QPushButton* Btn_SNMP_MIB;
  QPushButton* Btn_CreateBin;

  platform::Timer* Timer_Update;

  // The button that shows the page of slot `page`; null for a page that no button shows.
  QPushButton* pageButton(FormId page) const;

 protected:
  void closeEvent(QCloseEvent* event) override;  // FormClose

 private:
  struct CommandButton;
  static std::span<const CommandButton> commandButtons();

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
  std::array<QPushButton*, std::size_t(FormId::Count)> pageButtons_{};
};

// The registrations of every form of the program, in FormId order (FormTable.cpp).
std::span<const FormRegistration> Form_Registrations();

// Creates every form of the form table once, in FormId order, the main window first (its
// creation builds the text table that the other forms read). Returns the main window.
TFVeltanoreFirmWare* createForms(FormRegistry& forms);

// The main block's start-up: the default texts, every form, the main window shown.
TFVeltanoreFirmWare* startProgram(FormRegistry& forms);
