#pragma once
// The options dialog: the language, the four options and the version check on demand; and the
// version check itself, which the main window's update timer runs as well. The dialog's
// controls are made at its first showing.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>
#include <array>
#include <functional>

#include "FormFrame.h"
#include "ULanguage.h"

class TFSoftOptions : public FramedForm {
  Q_OBJECT
 public:
  explicit TFSoftOptions(QWidget* parent = nullptr);
  static DefaultTextBlock defaultTexts();

  void FormShow() override;
  void Create_Lang_List();
  void Update_Lang_Page(int Num_Page);
  void Btn_NextClick(QObject* Sender);  // Btn_Prev and Btn_Next
  void LangClick(QObject* Sender);      // a picture or a label of a language slot
  void CB_En_ConClick();                // every check box
  void Update_CheckBox();
  void Btn_Check_UpdateClick();
  void Btn_OKClick();

  // Re-texts every form after a language switch (the main window's Change_Language).
  std::function<void()> changeLanguage;

  QStringList SL_Languages;  // language file names, sorted
  int Show_Page = 1;
  QString Language_In_Use;

  QTabWidget* PC_Options = nullptr;
  QWidget* TS_Language = nullptr;
  QWidget* TS_Con_Options = nullptr;
  QWidget* TS_Soft_Settings = nullptr;
  QLabel* L_Sel_Lang = nullptr;
  QLabel* L_Page_Lang = nullptr;
  std::array<QLabel*, 6> I_L{};  // slot pictures I_L1 ... I_L6
  std::array<QLabel*, 6> L_L{};  // slot labels L_L1 ... L_L6
  QPushButton* Btn_Prev = nullptr;
  QPushButton* Btn_Next = nullptr;
  QCheckBox* CB_En_Con = nullptr;
  QCheckBox* CB_Update = nullptr;
  QPushButton* Btn_Check_Update = nullptr;
  QLabel* LL_Check_Update = nullptr;
  QCheckBox* CB_Soft_Set_Jump_Table = nullptr;
  QCheckBox* CB_DoubleClick_Auto_Size = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildContent() override;
  void textsApplied() override;
  int pageCount() const { return (static_cast<int>(SL_Languages.size()) + 5) / 6; }
  QString pageLabel(int page) const;
  int slotOf(QObject* control) const;  // 1..6, 0 for none
  void showSlot(int slot, const QString& fileName);
};

// True when the vendor's version page names a newer version than this configurator's.
// Any failure of the request counts as no newer version.
bool Check_Version();
// The number made of the 1st, 3rd, 4th and 5th characters of the version after the first
// blank ("VER. 1.009" gives 1009); -1 when they are not four digits.
int Conv_Version(const QString& Ver_str);

// A link to the vendor's download page of this model with the given text.
QString newVersionLink(const QString& text);
// Opens a link target with the desktop's handler.
void openLink(const QString& link);

// Tests point the version check at a local server; empty restores the vendor's page.
void setVersionPageForTests(const QString& url);
