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

TFOpenConf::TFOpenConf(QWidget* parent) : Form(parent) {
  L_SW_Code = place<QLabel>(this, "L_SW_Code", QRect(8, 6, 361, 20));
  L_SW_Desc = place<QLabel>(this, "L_SW_Desc", QRect(8, 28, 361, 20));
  Label1 = place<QLabel>(this, "Label1", QRect(16, 58, 345, 16));
  ListBox1 = place<QListWidget>(this, "ListBox1", QRect(16, 78, 345, 221));
  Btn_OK = place<QPushButton>(this, "Btn_OK", QRect(95, 311, 85, 28));
  Btn_Cancel = place<QPushButton>(this, "Btn_Cancel", QRect(197, 311, 85, 28));
  QFont title = L_SW_Code->font();
  title.setBold(true);
  L_SW_Code->setFont(title);
  L_SW_Desc->setFont(title);

  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
  connect(Btn_OK, &QPushButton::clicked, this, [this] { Btn_OKClick(); });
  connect(Btn_Cancel, &QPushButton::clicked, this, [this] { closeWith(platform::ModalResult::Cancel); });

  L_SW_Code->setText(SW_Code);
  resize(377, 351);  // the window can be resized; the list follows
  Set_Lang();
}

void TFOpenConf::Set_Lang() {
  setWindowTitle(Text(200));
  L_SW_Desc->setText(Text(201));
  Label1->setText(Text(202));
  Btn_OK->setText(Text(203));
  Btn_Cancel->setText(Text(204));
  ListBox1->setToolTip(Text(205));
  Btn_OK->setToolTip(Text(206));
  Btn_Cancel->setToolTip(Text(207));
}

void TFOpenConf::resizeEvent(QResizeEvent* event) {
  Form::resizeEvent(event);
  const int w = width();
  const int h = height();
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
  const QString prefix = Projects_Dir + u'/';
  const QString current = Project_Dir.startsWith(prefix) ? Project_Dir.mid(prefix.size()) : QString();
  int index = Search_Open_Conf(current);
  if (index < 0 && !SL.isEmpty()) index = 0;
  if (index < 0) return;  // nothing to choose; Name_Conf stays as it was
  ListBox1->setCurrentRow(index);
  Name_Conf = SL.at(index);
}

void TFOpenConf::ListBox1Click() {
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
