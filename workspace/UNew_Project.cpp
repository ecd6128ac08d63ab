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

TFNew_Project::TFNew_Project(QWidget* parent) : Form(parent) {
  L_SW_Code = place<QLabel>(this, "L_SW_Code", QRect(8, 6, 315, 20));
  L_SW_Desc = place<QLabel>(this, "L_SW_Desc", QRect(8, 28, 315, 20));
  Label1 = place<QLabel>(this, "Label1", QRect(16, 62, 299, 16));
  E_New_Proj = place<platform::Edit>(this, "E_New_Proj", QRect(16, 82, 299, 24));
  Btn_OK = place<QPushButton>(this, "Btn_OK", QRect(72, 122, 85, 28));
  Btn_Cancel = place<QPushButton>(this, "Btn_Cancel", QRect(174, 122, 85, 28));
  QFont title = L_SW_Code->font();
  title.setBold(true);
  L_SW_Code->setFont(title);
  L_SW_Desc->setFont(title);

  E_New_Proj->onKeyPress = [this](QChar& key) { E_New_ProjKeyPress(key); };
  connect(Btn_OK, &QPushButton::clicked, this, [this] { Btn_OKClick(); });
  connect(Btn_Cancel, &QPushButton::clicked, this, [this] { closeWith(platform::ModalResult::Cancel); });

  L_SW_Code->setText(SW_Code);
  setClientSize(331, 162);
  Set_Lang();
}

void TFNew_Project::Set_Lang() {
  setWindowTitle(Text(100));
  L_SW_Desc->setText(Text(101));
  Label1->setText(Text(102));
  Btn_OK->setText(Text(103));
  Btn_Cancel->setText(Text(104));
  E_New_Proj->setToolTip(Text(108));
  Btn_OK->setToolTip(Text(109));
  Btn_Cancel->setToolTip(Text(110));
}

void TFNew_Project::FormShow() {
  platform::Form::FormShow();
  E_New_Proj->clear();
  E_New_Proj->setFocus();
}

void TFNew_Project::E_New_ProjKeyPress(QChar& Key) {
  if (Key != QChar(13)) return;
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
  Project_Name = name;
  Project_Dir = folder;
  closeWith(platform::ModalResult::Ok);
}
