#pragma once
// The about box: the configurator's identity, with the vendor's logo and home page link. Its
// texts are fixed; they do not follow the language. Its controls are made at its first showing.

#include <QLabel>
#include <QUrl>

#include "FormFrame.h"

class TFAbout : public FramedForm {
  Q_OBJECT
 public:
  explicit TFAbout(QWidget* parent = nullptr);

  void FormShow() override;
  void Label4Click();  // the logo and the vendor link

  QLabel* Image2 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label9 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label10 = nullptr;
  QLabel* Label8 = nullptr;
  QLabel* Label12 = nullptr;
  QLabel* Label4 = nullptr;
  QPushButton* LbButton1 = nullptr;  // closes with OK

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildContent() override;
  void frameBuilt() override;
};

// The vendor's home page, telling it which configurator sent the visitor.
QUrl vendorHomePageUrl();
void openVendorHomePage();
// The vendor's web address as a link label shows it.
QString vendorLinkText();
