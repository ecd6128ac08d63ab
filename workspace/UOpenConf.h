#pragma once
// The open-project dialog: lists the project folders of "PROJECTS" and hands back the chosen
// name in Name_Conf. Its controls are made at its first showing.

#include <QLabel>
#include <QListWidget>
#include <QStringList>

#include "FormFrame.h"
#include "ULanguage.h"

class TFOpenConf : public FramedForm {
  Q_OBJECT
 public:
  explicit TFOpenConf(QWidget* parent = nullptr);
  static DefaultTextBlock defaultTexts();

  void FormShow() override;
  void Load_Existing_Configuration();
  // Index in SL of the first name equal to snc when letters a-z are compared without case; -1.
  int Search_Open_Conf(const QString& snc) const;
  void ListBox1Click();
  // OK, unless there is nothing to open: then the dialog closes with Cancel.
  void Btn_OKClick();

  QStringList SL;     // the project folders found
  QString Name_Conf;  // the chosen project

  QLabel* Label1 = nullptr;
  QListWidget* ListBox1 = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildContent() override;
  void frameBuilt() override { layOut(); }
  void layOut();  // the list and the buttons follow the window's size
};
