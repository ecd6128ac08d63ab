// Every form of the program, each registered once by the folder it lives in (ConfigForms.h,
// MeteringForms.h, FieldbusForms.h, EthernetForms.h) and here for the main window and its own
// dialogs: its slot, how it is made, its default texts, its language switch, its main-window
// button, its page file and the dialogs it shows. The main block makes forms from this table
// only, so no form of the program exists without its texts in the text table.

#include <algorithm>
#include <array>

#include "ConfigForms.h"
#include "Default_Texts.h"
#include "EthernetForms.h"
#include "FieldbusForms.h"
#include "MeteringForms.h"
#include "UAbout.h"
#include "UNew_Project.h"
#include "UOpenConf.h"
#include "USoftOptions.h"
#include "UVeltanoreFirmWare.h"

namespace {

// The main window is made apart: it is given the registry, and its creation builds the text
// table that the other forms read.
constexpr FormRegistration mainWindow() {
  return {FormId::FVeltanoreFirmWare,
          &TFVeltanoreFirmWare::defaultTexts,
          nullptr,
          [](QWidget& form) { formAs<TFVeltanoreFirmWare>(form).Set_Lang(); },
          {},
          nullptr,
          nullptr};
}

// A form that shows no text of the table and follows no language switch (the about box).
template <class F>
constexpr FormRegistration formWithFixedTexts(FormId id) {
  static_assert(
      !requires { F::defaultTexts(); } && !requires(F & f) { f.Set_Lang(); },
      "a form with texts of its own registers them with registerForm<F>");
  return {id, nullptr, []() -> QWidget* { return new F(); }, nullptr, {}, nullptr, nullptr};
}

constexpr FormRegistration kMainForms[] = {
    mainWindow(),
    registerForm<TFNew_Project>(FormId::FNew_Project),
    registerForm<TFOpenConf>(FormId::FOpenConf),
    formWithFixedTexts<TFAbout>(FormId::FAbout),
    registerForm<TFSoftOptions>(FormId::FSoftOptions),
};

// The registrations of every folder, in FormId order.
template <std::size_t... Sizes>
constexpr auto formTable(const FormRegistration (&... lists)[Sizes]) {
  std::array<FormRegistration, (Sizes + ...)> table{};
  std::size_t next = 0;
  const auto append = [&](const auto& list) {
    for (const FormRegistration& form : list) table[next++] = form;
  };
  (append(lists), ...);
  std::sort(table.begin(), table.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
  return table;
}

constexpr auto kForms = formTable(kMainForms, kConfigForms, kMeteringForms, kFieldbusForms, kEthernetForms);

constexpr bool everySlotOnce() {
  if (kForms.size() != std::size_t(FormId::Count)) return false;
  for (std::size_t i = 0; i < kForms.size(); ++i)
    if (kForms[i].id != FormId(i)) return false;
  return true;
}
static_assert(everySlotOnce(), "the folders register each form once, the main window first");

}  // namespace

std::span<const FormRegistration> Form_Registrations() {
  return kForms;
}

std::vector<DefaultTextBlock> All_Default_Texts() {
  return registeredTexts(kForms);
}

TFVeltanoreFirmWare* createForms(FormRegistry& forms) {
  TFVeltanoreFirmWare* main =
      forms.add(FormId::FVeltanoreFirmWare, new TFVeltanoreFirmWare(forms), kForms.front().setLang);
  for (const FormRegistration& form : kForms)
    if (form.create) forms.add(form.id, form.create(), form.setLang);
  for (const FormRegistration& form : kForms)
    if (form.connectDialogs) form.connectDialogs(*forms.widget(form.id), forms);
  forms.get<TFSoftOptions>(FormId::FSoftOptions)->changeLanguage = [main] { main->Change_Language(); };
  return main;
}

TFVeltanoreFirmWare* startProgram(FormRegistry& forms) {
  Set_Default_Texts(All_Default_Texts());
  TFVeltanoreFirmWare* main = createForms(forms);
  main->show();
  return main;
}
