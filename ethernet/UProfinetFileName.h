#pragma once
// The dialog in which the user composes the name of the PROFINET GSDML file: a fixed first part
// with the vendor name, the user's part and a fixed last part with the date the program started.

#include <QDate>
#include <QLabel>
#include <QString>

#include "Controls.h"
#include "FormFrame.h"
#include "ULanguage.h"

// "GSDML-V2.25-", the vendor name, "-".
QString gsdmlFirstFixedPart(const QString& vendorName);
// "-", the year, the month and the day in two digits each, ".xml".
QString gsdmlSecondFixedPart(QDate date);
// The user's part goes between the fixed parts after a "_" (none when it begins with one) and
// untrimmed; a part that is blank after trimming is left out.
QString composeGsdmlFileName(const QString& firstFixed, const QString& user, const QString& secondFixed);

class TFProfinetFileName : public FramedForm {
  Q_OBJECT
 public:
  // The fixed parts are composed here once, the date from the clock's local date; the controls
  // that show them are made at the first showing.
  explicit TFProfinetFileName(QWidget* parent = nullptr);
  static DefaultTextBlock defaultTexts();

  // Composes Name_File_XML and closes with OK.
  void Btn_OK_Click();

  QLabel* L_Select_Name = nullptr;
  QLabel* L_FixPart_1 = nullptr;
  QLabel* L_XML_Fix1 = nullptr;
  QLabel* L_UsedPart = nullptr;
  platform::Edit* E_XML_User = nullptr;  // kept between openings
  QLabel* L_FixPart_2 = nullptr;
  QLabel* L_XML_Fix2 = nullptr;

  QString Name_File_XML;  // set by OK, read by the main window after OK only

 private:
  void buildContent() override;

  const QString firstFixed_;
  const QString secondFixed_;
};
