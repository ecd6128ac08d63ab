/*
 * Lets the user pick one of the project folders in Projects_Dir. Each showing reads the folders
 * again into SL, fills the list from it and preselects the open project. The selection is kept in
 * Name_Conf, and OK only confirms it: this code does not change Project_Name or Project_Dir.
 */
#include "UOpenConf.h"

#include <QDir>

#include "Controls.h"
#include "OldText.h"
#include "Paths.h"
#include "ProgramFolders.h"
#include "UComon.h"

using platform::place;

namespace {
constexpr DefaultText kTexts[] = {
    {200, "Open Configuration"},
    {201, "Open an Existing Configuration"},
    {202, "List of Avaliable Configurations"},
    {203, "OK"},
    {204, "Cancel"},
    {205, "Select from this list the configuration to open"},
    {206, "Open the Selected Configuration"},
    {207, "Cancel open of Configuration"},
};
}  // namespace

DefaultTextBlock TFOpenConf::defaultTexts() {
  return kTexts;
}

namespace {
using enum TextTarget;
// The window can be resized; the list follows.
const FormFrame kFrame{
    nullptr,
    {377, 351},
    {0, {8, 6, 361, 20}, {8, 28, 361, 20}},
    {0,
     {{"Btn_OK", {95, 311, 85, 28}, clicked<&TFOpenConf::Btn_OKClick>}, {"Btn_Cancel", {197, 311, 85, 28}}},
     false},
    {{nullptr, Title, 200},
     {"L_SW_Desc", Caption, 201},
     {"Label1", Caption, 202},
     {"Btn_OK", Caption, 203},
     {"Btn_Cancel", Caption, 204},
     {"ListBox1", Hint, 205},
     {"Btn_OK", Hint, 206},
     {"Btn_Cancel", Hint, 207}},
    FrameSizing::Free};
}  // namespace

TFOpenConf::TFOpenConf(QWidget* parent) : FramedForm(kFrame, parent) {}

void TFOpenConf::buildContent() {
  Label1 = place<QLabel>(this, "Label1", QRect(16, 58, 345, 16));
  ListBox1 = place<QListWidget>(this, "ListBox1", QRect(16, 78, 345, 221));
  // Bound to the change of row, not to the mouse, so moving with the arrow keys updates Name_Conf
  // too.
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
}

void TFOpenConf::resizeEvent(QResizeEvent* event) {
  Form::resizeEvent(event);
  // A resize can arrive before buildContent has run, while the pointers used by layOut are still
  // null.
  if (isBuilt()) layOut();
}

void TFOpenConf::layOut() {
  const int w = width();
  const int h = height();
  // The offsets reproduce the designed layout: at 377 by 351 the list is 345 by 221 and the
  // buttons stand at x 95 and 197, y 311.
  ListBox1->setGeometry(16, 78, w - 32, h - 130);
  Btn_OK->move(w / 2 - 93, h - 40);
  Btn_Cancel->move(w / 2 + 9, h - 40);
}

void TFOpenConf::Load_Existing_Configuration() {
  SL = platform::listSorted(Projects_Dir, QDir::Dirs | QDir::Hidden | QDir::System);
}

int TFOpenConf::Search_Open_Conf(const QString& snc) const {
  for (int i = 0; i < SL.size(); ++i)
    if (platform::sameTextAscii(SL.at(i), snc)) return i;
  return -1;
}

void TFOpenConf::FormShow() {
  platform::Form::FormShow();
  Load_Existing_Configuration();
  ListBox1->clear();
  ListBox1->addItems(SL);
  // The "/" keeps a sibling folder such as "PROJECTS2" from matching. With Projects_Dir
  // "/a/PROJECTS", the project "/a/PROJECTS/Demo" gives "Demo"; a project elsewhere gives an empty
  // name, and the first row is chosen.
  const QString prefix = Projects_Dir + u'/';
  const QString current = Project_Dir.startsWith(prefix) ? Project_Dir.mid(prefix.size()) : QString();
  int index = Search_Open_Conf(current);
  if (index < 0 && !SL.isEmpty()) index = 0;
  if (index < 0) return;  // nothing to choose; Name_Conf stays as it was
  // Row numbers and SL indexes are interchangeable because the list is filled from SL in the same
  // order.
  ListBox1->setCurrentRow(index);
  Name_Conf = SL.at(index);
}

void TFOpenConf::ListBox1Click() {
  // There is no current item while the list is being cleared; Name_Conf then keeps its value.
  if (const QListWidgetItem* item = ListBox1->currentItem()) Name_Conf = item->text();
}

void TFOpenConf::Btn_OKClick() {
  // An empty list, or a folder removed since the list was made: nothing to open, and the
  // project open now stays open.
  if (SL.isEmpty() || findFolder(Projects_Dir, Name_Conf).isEmpty()) {
    closeWith(platform::ModalResult::Cancel);
    return;
  }
  closeWith(platform::ModalResult::Ok);
}
