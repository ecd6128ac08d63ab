/*
 * Asks for a project name and creates the project's folder with a "bin" folder inside it. The OK
 * button and the Enter key both lead to Btn_OKClick, which checks the name, creates the folders
 * and only then changes the shared Project_Name and Project_Dir. Each refusal shows a message and
 * leaves the dialog open, with the project that was open before untouched.
 */
#include "UNew_Project.h"

#include <QDir>

#include "Messages.h"
#include "Paths.h"
#include "ProgramFolders.h"
#include "UComon.h"

using platform::place;

namespace {
constexpr DefaultText kTexts[] = {
    {100, "Create New Configuration"},
    {101, "Create New Configuration"},
    {102, "Name of the new Configuration"},
    {103, "OK"},
    {104, "Cancel"},
    {105, "Error! Name project is not valid"},
    {106, "Error! Name project is not valid because directory already exists"},
    {107, "Error! Name Project is not valid"},
    {108, "Insert here the name of new configuration"},
    {109, "Confirm the Name of new Configuration"},
    {110, "Cancel the New Configuration"},
};
}  // namespace

DefaultTextBlock TFNew_Project::defaultTexts() {
  return kTexts;
}

namespace {
using enum TextTarget;
// The strings tie buttons, captions and hints to controls by object name, so they must match the
// names given in buildContent. The numbers are entries of kTexts.
const FormFrame kFrame{nullptr,
                       {331, 162},
                       {0, {8, 6, 315, 20}, {8, 28, 315, 20}},
                       {0,
                        {{"Btn_OK", {72, 122, 85, 28}, clicked<&TFNew_Project::Btn_OKClick>},
                         {"Btn_Cancel", {174, 122, 85, 28}}},
                        false},
                       {{nullptr, Title, 100},
                        {"L_SW_Desc", Caption, 101},
                        {"Label1", Caption, 102},
                        {"Btn_OK", Caption, 103},
                        {"Btn_Cancel", Caption, 104},
                        {"E_New_Proj", Hint, 108},
                        {"Btn_OK", Hint, 109},
                        {"Btn_Cancel", Hint, 110}}};
}  // namespace

TFNew_Project::TFNew_Project(QWidget* parent) : FramedForm(kFrame, parent) {}

void TFNew_Project::buildContent() {
  Label1 = place<QLabel>(this, "Label1", QRect(16, 62, 299, 16));
  E_New_Proj = place<platform::Edit>(this, "E_New_Proj", QRect(16, 82, 299, 24));
  E_New_Proj->onKeyPress = [this](QChar& key) { E_New_ProjKeyPress(key); };
}

void TFNew_Project::FormShow() {
  // Comes first because E_New_Proj is null until buildContent has run, which happens at the first
  // showing. Clearing the field afterwards removes the name left from an earlier showing.
  platform::Form::FormShow();
  E_New_Proj->clear();
  E_New_Proj->setFocus();
}

void TFNew_Project::E_New_ProjKeyPress(QChar& Key) {
  if (Key != QChar(13)) return;
  // Cleared before the click is handled, since Btn_OKClick may close the dialog.
  Key = QChar();  // Enter is OK, not a character of the name
  Btn_OKClick();
}

void TFNew_Project::Btn_OKClick() {
  const QString name = E_New_Proj->text();
  // The name becomes one folder inside "PROJECTS" and nothing else: no separators, no "..",
  // no characters a file name cannot hold.
  if (!platform::isPlainFileName(name)) {
    platform::showError(Text(107));
    return;
  }
  // An existing folder is tested separately from other obstacles so that it gets its own message,
  // 106 instead of 105.
  if (!findFolder(Projects_Dir, name).isEmpty()) {
    platform::showError(Text(106));
    return;
  }
  // A file of that name (in any letter case) stands where the folder would be.
  if (platform::childExists(Projects_Dir, name) || !QDir(Projects_Dir).mkdir(name)) {
    platform::showError(Text(105));
    return;
  }
  const QString folder = platform::joinPath(Projects_Dir, name);
  QDir(folder).mkpath(QStringLiteral("bin"));
  // The shared state is written only here, after every check has passed.
  Project_Name = name;
  Project_Dir = folder;
  closeWith(platform::ModalResult::Ok);
}
