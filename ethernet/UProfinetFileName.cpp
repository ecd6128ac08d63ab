/*
 * Lets the user complete the name of a GSDML file between two fixed parts. The constructor
 * composes the fixed parts, buildContent shows them in labels around the edit field, and the OK
 * handler joins the three texts with composeGsdmlFileName. The result stays in Name_File_XML for
 * the caller; no file is touched here.
 */
#include "UProfinetFileName.h"

#include "Clock.h"
#include "OldText.h"
#include "UComon.h"

using platform::place;

namespace {
// Text 4808 is not used by this dialog but by Save_GSDML_File, when the target file already
// exists.
constexpr DefaultText kTexts[] = {
    {4800, "PROFINET XML File Name"},
    {4801, "Create the PROFINET XML GSD File"},
    {4802, "Select the PROFINET XML File Name"},
    {4803, "Fixed Part"},
    {4804, "User Part"},
    {4805, "Fixed Part"},
    {4806, "OK"},
    {4807, "Cancel"},
    {4808, "File already exists! Do you want to overwrite the file?"},
};
}  // namespace

QString gsdmlFirstFixedPart(const QString& vendorName) {
  return QStringLiteral("GSDML-V2.25-") + vendorName + u'-';
}

QString gsdmlSecondFixedPart(QDate date) {
  // Month and day are padded to two digits, so 7 March 2024 gives "-20240307.xml".
  return QStringLiteral("-%1%2%3.xml")
      .arg(date.year())
      .arg(date.month(), 2, 10, QLatin1Char('0'))
      .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString composeGsdmlFileName(const QString& firstFixed, const QString& user, const QString& secondFixed) {
  // Trimming serves this test alone: a part of blanks is dropped, but " a" goes in with its blank,
  // as "_ a".
  if (platform::trim(user).isEmpty()) return firstFixed + secondFixed;
  if (user.startsWith(u'_')) return firstFixed + user + secondFixed;
  // The first part already ends in "-", so the user part "line1" follows it as "-_line1".
  return firstFixed + u'_' + user + secondFixed;
}

DefaultTextBlock TFProfinetFileName::defaultTexts() {
  return kTexts;
}

namespace {
using enum TextTarget;
// Captions are tied to controls by name, so a label renamed in buildContent must be renamed here
// too. The two labels with the fixed parts have no entry, as their text is composed and not
// translated.
const FormFrame kFrame{"FProfinetFileName",
                       {540, 205},
                       {52, {12, 6, 516, 20}, {12, 28, 516, 20}, {}, {}},
                       {55,
                        {{"Btn_OK", {170, 14, 90, 28}, clicked<&TFProfinetFileName::Btn_OK_Click>},
                         {"Btn_Cancel", {280, 14, 90, 28}}}},
                       {{nullptr, Title, 4800},
                        {"L_SW_Desc", Caption, 4801},
                        {"L_Select_Name", Caption, 4802},
                        {"L_FixPart_1", Caption, 4803},
                        {"L_UsedPart", Caption, 4804},
                        {"L_FixPart_2", Caption, 4805},
                        {"Btn_OK", Caption, 4806},
                        {"Btn_Cancel", Caption, 4807}}};
}  // namespace

// Once: a program left running past midnight keeps the date it started with.
TFProfinetFileName::TFProfinetFileName(QWidget* parent)
    : FramedForm(kFrame, parent),
      firstFixed_(gsdmlFirstFixedPart(Vendor_Identity().Name)),
      secondFixed_(gsdmlSecondFixedPart(platform::clock().localNow().date())) {}

void TFProfinetFileName::buildContent() {
  L_Select_Name = place<QLabel>(this, "L_Select_Name", QRect(16, 62, 508, 18));
  L_FixPart_1 = place<QLabel>(this, "L_FixPart_1", QRect(16, 90, 200, 16));
  L_XML_Fix1 = place<QLabel>(this, "L_XML_Fix1", QRect(16, 110, 200, 24), firstFixed_);
  L_UsedPart = place<QLabel>(this, "L_UsedPart", QRect(222, 90, 170, 16));
  E_XML_User = place<platform::Edit>(this, "E_XML_User", QRect(222, 110, 170, 24));
  L_FixPart_2 = place<QLabel>(this, "L_FixPart_2", QRect(400, 90, 124, 16));
  L_XML_Fix2 = place<QLabel>(this, "L_XML_Fix2", QRect(400, 110, 124, 24), secondFixed_);
}

void TFProfinetFileName::Btn_OK_Click() {
  // Set before closing, so that the caller finds the name once the dialog has returned OK.
  Name_File_XML = composeGsdmlFileName(L_XML_Fix1->text(), E_XML_User->text(), L_XML_Fix2->text());
  closeWith(platform::ModalResult::Ok);
}
