/*
 * Tests how the name of the PROFINET XML file is composed and how the dialog keeps it. Two fixed
 * parts enclose what the user types: the first carries the vendor, the second the date. The plain
 * functions are tested first, then the dialog that calls on them, with a manual clock so that the
 * date is known. The form takes its date when it is made, so the clock has to be set before that.
 */
#include "UProfinetFileName.h"

#include <gtest/gtest.h>

#include "Clock.h"
#include "EthernetForms.h"
#include "UComon.h"

namespace {

TEST(GsdmlFileName, UserPartJoinsWithOneUnderscoreAndOnlyWhenNotBlank) {
  const QString first = gsdmlFirstFixedPart(QStringLiteral("Veltanor"));
  const QString second = gsdmlSecondFixedPart(QDate(2026, 3, 7));
  EXPECT_EQ(first, QStringLiteral("GSDML-V2.25-Veltanor-"));
  EXPECT_EQ(second, QStringLiteral("-20260307.xml"));

  // The first part ends in a hyphen and the second starts with one, so a blank user part leaves
  // two in a row. "A" gets an underscore in front and "_A" keeps its own. Blanks decide only
  // whether there is a user part; those around " A " stay in the name.
  const struct {
    const char* user;
    const char* name;
  } cases[] = {
      {"", "GSDML-V2.25-Veltanor--20260307.xml"},
      {" \t ", "GSDML-V2.25-Veltanor--20260307.xml"},
      {"_A", "GSDML-V2.25-Veltanor-_A-20260307.xml"},
      {"A", "GSDML-V2.25-Veltanor-_A-20260307.xml"},
      {" A ", "GSDML-V2.25-Veltanor-_ A -20260307.xml"},
      {"Line4", "GSDML-V2.25-Veltanor-_Line4-20260307.xml"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(composeGsdmlFileName(first, QString::fromUtf8(c.user), second), QString::fromUtf8(c.name))
        << c.user;
}

// The forms are made inside the tests, after this constructor has loaded the texts and set the
// clock to the last minute of the year.
class ProfinetFileNameDialog : public testing::Test {
 protected:
  ProfinetFileNameDialog() {
    Set_Default_Texts(registeredTexts(kEthernetForms));
    Load_Text_Table();
    clock.setLocalNow(QDateTime(QDate(2026, 12, 31), QTime(23, 59)));
  }
  platform::ScopedManualClock clock;
};

TEST_F(ProfinetFileNameDialog, ShowsItsTextsAndTheFixedPartsOfTheName) {
  TFProfinetFileName form;
  form.ensureBuilt();
  EXPECT_EQ(form.windowTitle(), QStringLiteral("PROFINET XML File Name"));
  EXPECT_EQ(form.L_SW_Code->text(), QStringLiteral("SW52R23"));
  EXPECT_EQ(form.L_SW_Desc->text(), QStringLiteral("Create the PROFINET XML GSD File"));
  EXPECT_EQ(form.L_Select_Name->text(), QStringLiteral("Select the PROFINET XML File Name"));
  EXPECT_EQ(form.L_FixPart_1->text(), QStringLiteral("Fixed Part"));
  EXPECT_EQ(form.L_UsedPart->text(), QStringLiteral("User Part"));
  EXPECT_EQ(form.L_FixPart_2->text(), QStringLiteral("Fixed Part"));
  EXPECT_EQ(form.Btn_OK->text(), QStringLiteral("OK"));
  EXPECT_EQ(form.Btn_Cancel->text(), QStringLiteral("Cancel"));
  EXPECT_EQ(form.L_XML_Fix1->text(), QStringLiteral("GSDML-V2.25-Veltanor-"));
  EXPECT_EQ(form.L_XML_Fix2->text(), QStringLiteral("-20261231.xml"));
  EXPECT_EQ(form.size(), QSize(540, 205));
}

// The date is the creation date, the user part stays from one opening to the next, and Cancel
// keeps the last composed name.
TEST_F(ProfinetFileNameDialog, KeepsTheStartDateAndTheUserPartAndCancelChangesNoName) {
  TFProfinetFileName form;
  // Two minutes after 23:59 it is 1 January 2027, yet the name below still ends in 20261231.
  clock.advance(2 * 60 * 1000);  // past midnight
  form.FormShow();
  form.E_XML_User->setText(QStringLiteral("Line4"));
  form.Btn_OK->click();
  EXPECT_EQ(form.modalResult(), platform::ModalResult::Ok);
  EXPECT_EQ(form.Name_File_XML, QStringLiteral("GSDML-V2.25-Veltanor-_Line4-20261231.xml"));

  form.FormShow();
  EXPECT_EQ(form.E_XML_User->text(), QStringLiteral("Line4"));
  // Typed but not confirmed: only OK composes a name, so "Other" must not appear in it.
  form.E_XML_User->setText(QStringLiteral("Other"));
  form.Btn_Cancel->click();
  EXPECT_EQ(form.modalResult(), platform::ModalResult::Cancel);
  EXPECT_EQ(form.Name_File_XML, QStringLiteral("GSDML-V2.25-Veltanor-_Line4-20261231.xml"));
}

}  // namespace
