#pragma once
// The about box: the configurator's identity, with the vendor's logo and home page link. Its
// texts are fixed; they do not follow the language.

#include <QLabel>
#include <QPushButton>
#include <QUrl>

#include "Form.h"

class TFAbout : public platform::Form {
  Q_OBJECT
 public:
  explicit TFAbout(QWidget* parent = nullptr);

  void FormShow() override;
  void Label4Click();  // the logo and the vendor link

  QLabel* Image2;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label6;
  QLabel* Label9;
  QLabel* Label3;
  QLabel* Label10;
  QLabel* Label8;
  QLabel* Label12;
  QLabel* Label4;
  QPushButton* LbButton1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// The vendor's home page, telling it which configurator sent the visitor.
QUrl vendorHomePageUrl();
void openVendorHomePage();
// The vendor's web address as a link label shows it.
QString vendorLinkText();
