#pragma once
// The open-project dialog: lists the project folders of "PROJECTS" and hands back the chosen
// name in Name_Conf. Its controls are made at its first showing.

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>

#include "Form.h"
#include "ULanguage.h"

class TFOpenConf : public platform::Form {
  Q_OBJECT
 public:
  explicit TFOpenConf(QWidget* parent = nullptr);
  static DefaultTextBlock defaultTexts();

  void FormShow() override;
  void Set_Lang();
  void Load_Existing_Configuration();
  // Index in SL of the first name equal to snc when letters a-z are compared without case; -1.
  int Search_Open_Conf(const QString& snc) const;
  void ListBox1Click();
  // OK, unless there is nothing to open: then the dialog closes with Cancel.
  void Btn_OKClick();

  QStringList SL;     // the project folders found
  QString Name_Conf;  // the chosen project

  QLabel* L_SW_Code = nullptr;
  QLabel* L_SW_Desc = nullptr;
  QLabel* Label1 = nullptr;
  QListWidget* ListBox1 = nullptr;
  QPushButton* Btn_OK = nullptr;
  QPushButton* Btn_Cancel = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildControls();
  void layOut();  // the list and the buttons follow the window's size
};
