#pragma once
// The new-project dialog: asks for a name and makes the project's folder in "PROJECTS". Its
// controls are made at its first showing.

#include <QLabel>

#include "Controls.h"
#include "FormFrame.h"
#include "ULanguage.h"

class TFNew_Project : public FramedForm {
  Q_OBJECT
 public:
  explicit TFNew_Project(QWidget* parent = nullptr);
  static DefaultTextBlock defaultTexts();

  void FormShow() override;
  // Makes the project folder and its "bin"; sets Project_Name and Project_Dir; closes with OK
  // only on success.
  void Btn_OKClick();
  void E_New_ProjKeyPress(QChar& Key);

  QLabel* Label1 = nullptr;
  platform::Edit* E_New_Proj = nullptr;

 private:
  void buildContent() override;
};
