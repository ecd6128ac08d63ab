/*
 * Drives the page that edits BACnet objects in two grids, one for the read area and one for the
 * write area, the way a user would. The fixture points two global file names into a temporary
 * directory, shows the page so that it loads from them, and presses OK, which yields the error
 * text or an empty string when the rows are accepted. The tests cover row checks, the object limit
 * shared by both grids, length presets, the saved XML and the unit picker. Settings and saved rows
 * live in files, so a file must be written or removed before the page is shown.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>

#include "BACnet_Slave_File.h"
#include "Controls.h"
#include "MeteringForms.h"
#include "RulePageTesting.h"
#include "UBACnetSlaveSetAccess.h"
#include "UBACnet_Eng_Unit.h"
#include "UComon.h"

namespace {
// Both file names are globals, so SetUp sets them before a test shows the page and TearDown clears
// them, which keeps one test's paths from leaking into the next.
struct ServerObjects : ::testing::Test {
  DefaultTextTable texts{kMeteringForms};
  TempBaseDir dir;
  MessageRecorder messages;
  TFBACnetSlaveSetAccess page;

  void SetUp() override {
    File_ParGen = dir.file(QStringLiteral("ParGen.xml"));
    File_BACnet_Slave_SetAccess = dir.file(QStringLiteral("BACnet_Slave_SetAccess.xml"));
  }
  void TearDown() override {
    File_ParGen.clear();
    File_BACnet_Slave_SetAccess.clear();
  }
  // Writes the settings file only when chars32 is true and never removes one. A test that has
  // called show(true) must delete File_ParGen itself before show() can present the page without
  // the option.
  void show(bool chars32 = false) {
    if (chars32)
      writeFileBytes(File_ParGen, "<Par_Gen><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit></Par_Gen>");
    showPage(page, messages);
  }
  // The leading :: is required, because this member hides the free helper of the same name.
  QString pressOk() { return ::pressOk(page, messages); }
  // Data rows are numbered from 1, so the loop runs up to and including rows.
  void fill(const SheetGrid& grid, int rows, const NamedCells& cells) {
    for (int r = 1; r <= rows; ++r) setRow(grid, r, cells);
  }
};
}  // namespace

// An area holds 1500 bytes, positions 0 to 1499, and an object must end inside it. Four bytes at
// 1496 end exactly at 1500 and pass, while at 1497 they need 1501 and fail; likewise eight bytes
// fit at 1492 but not at 1493. Binary types are checked by Bit, and a Length of "x" does not
// matter to them. Other types leave Bit empty and have their own length range. An Integer Value
// with an empty Length passes, but "0" is refused.
TEST_F(ServerObjects, ChecksEachObjectAgainstItsAreaAndItsTypesLength) {
  const struct {
    // Picks the grid to fill, and with it the area named in the expected message.
    bool write;
    NamedCells cells;
    // Holds the part of the message after the row number; an empty string means the row must be
    // accepted.
    const char* error;
  } cases[] = {
      {false,
       {{"Data_Type", "Analog Input"},
        {"Eng_Unit", "62"},
        {"Position", "1496"},
        {"Bit", ""},
        {"Length", "4"}},
       ""},
      {false,
       {{"Data_Type", "Analog Input"},
        {"Eng_Unit", "62"},
        {"Position", "1497"},
        {"Bit", ""},
        {"Length", "4"}},
       "!! [BACnet in Read] Too many bytes to save starting from the Position indicate"},
      {false,
       {{"Data_Type", "Analog Input"}, {"Eng_Unit", "62"}, {"Position", "0"}, {"Bit", ""}, {"Length", "5"}},
       "!! [BACnet in Read] Length with variable \"Analog Input\" must be between 1 and 4"},
      {false,
       {{"Data_Type", "Binary Input"},
        {"Eng_Unit", "95"},
        {"Position", "1499"},
        {"Bit", ""},
        {"Length", "x"}},
       "!! [BACnet in Read] Bit must be between 0 and 7"},
      {false,
       {{"Data_Type", "Binary Value"},
        {"Eng_Unit", "95"},
        {"Position", "1499"},
        {"Bit", "7"},
        {"Length", "x"}},
       ""},
      {false,
       {{"Data_Type", "Integer Value"}, {"Eng_Unit", "95"}, {"Position", "10"}, {"Bit", ""}, {"Length", ""}},
       ""},
      {false,
       {{"Data_Type", "Integer Value"},
        {"Eng_Unit", "95"},
        {"Position", "1499"},
        {"Bit", ""},
        {"Length", "2"}},
       "!! [BACnet in Read] Too many bytes to save starting from the Position indicate"},
      {false,
       {{"Data_Type", "Life Safety Point"},
        {"Eng_Unit", "95"},
        {"Position", "0"},
        {"Bit", ""},
        {"Length", "3"}},
       "!! [BACnet in Read] Length with variable \"Life Safety Point\" must be 1 or 2"},
      {false,
       {{"Data_Type", "Access Door"}, {"Eng_Unit", "95"}, {"Position", "0"}, {"Bit", ""}, {"Length", "1"}},
       ""},
      {false,
       {{"Data_Type", "Analog Input"}, {"Eng_Unit", ""}, {"Position", "0"}, {"Bit", ""}, {"Length", "4"}},
       "!! [BACnet in Read] Eng. Unit must be between 0 and 65535"},
      {false,
       {{"Data_Type", "Analog Input"},
        {"Eng_Unit", "65536"},
        {"Position", "0"},
        {"Bit", ""},
        {"Length", "4"}},
       "!! [BACnet in Read] Eng. Unit must be between 0 and 65535"},
      {false,
       {{"Data_Type", "Analog Input"},
        {"Eng_Unit", "62"},
        {"Position", "1500"},
        {"Bit", ""},
        {"Length", "4"}},
       "!! [BACnet in Read] Position must be between 0 and 1499"},
      {true,
       {{"Data_Type", "Analog Out"}, {"Eng_Unit", ""}, {"Position", "0"}, {"Bit", ""}, {"Length", "4"}},
       "!! [BACnet in Write] Eng. Unit must be between 0 and 65535"},
      {true,
       {{"Data_Type", "Binary Out"}, {"Eng_Unit", "95"}, {"Position", "3"}, {"Bit", ""}, {"Length", "1"}},
       "!! [BACnet in Write] Bit must be between 0 and 7"},
      {true,
       {{"Data_Type", "Access Door"}, {"Eng_Unit", "95"}, {"Position", "0"}, {"Bit", ""}, {"Length", "2"}},
       "!! [BACnet in Write] Length with variable \"Access Door\" must be equal to 1"},
      {true,
       {{"Data_Type", "Integer Value"}, {"Eng_Unit", "95"}, {"Position", "0"}, {"Bit", ""}, {"Length", "0"}},
       "!! [BACnet in Write] Length with variable \"Integer Value\" must be between 1 and 4"},
      {true,
       {{"Data_Type", "Large Analog Value"},
        {"Eng_Unit", "95"},
        {"Position", "1492"},
        {"Bit", ""},
        {"Length", "8"}},
       ""},
      {true,
       {{"Data_Type", "Large Analog Value"},
        {"Eng_Unit", "95"},
        {"Position", "1493"},
        {"Bit", ""},
        {"Length", "8"}},
       "!! [BACnet in Write] Too many bytes to save starting from the Position indicate"},
  };
  // The page is shown again for each case so that a refused row does not carry over. The last read
  // case leaves Position 1500 in the read grid, yet the write cases after it expect a write error
  // or none. Each case names the same five cells, so values saved by an earlier accepted case are
  // overwritten.
  for (const auto& c : cases) {
    show();
    setRow(c.write ? page.ACG_BACnet_in_Write : page.ACG_BACnet_in_Read, 1, c.cells);
    // The row number is always 1 because setRow fills row 1, giving for example "Error row 1!!
    // [BACnet in Read] Bit must be between 0 and 7".
    const QString expected =
        *c.error ? QStringLiteral("Error row 1") + QString::fromUtf8(c.error) : QString();
    EXPECT_EQ(pressOk(), expected) << c.cells.text();
  }
}

TEST_F(ServerObjects, ObjectLimitCountsBothGridsAndHalvesWithTheLongNames) {
  // With the 32 character option on, the grid has 1001 rows, one more than the 1000 objects
  // allowed.
  show(true);
  EXPECT_EQ(page.ACG_BACnet_in_Read->rowCount(), 1001);
  const NamedCells object = {
      {"Data_Type", "Analog Value"}, {"Eng_Unit", "95"}, {"Position", "0"}, {"Length", "1"}};
  // Neither grid exceeds the limit alone, but 600 + 401 = 1001 objects do, which shows that the
  // two are added together.
  fill(page.ACG_BACnet_in_Read, 600, object);
  fill(page.ACG_BACnet_in_Write, 401, object);
  EXPECT_EQ(pressOk(), QStringLiteral("Error!! Too many Requests. Max requests 1000"));
  // Emptying these cells makes the row stop counting as an object, so the total drops to 600 + 400
  // = 1000, which is still allowed.
  setRow(page.ACG_BACnet_in_Write, 401,
         {{"Data_Type", ""}, {"Eng_Unit", ""}, {"Position", ""}, {"Bit", ""}, {"Length", ""}});
  EXPECT_EQ(pressOk(), QString());

  // The option has to go from disk before the page is shown again, since show() would otherwise
  // find the old file. The same page then offers 2001 rows and clears its flag.
  QFile::remove(File_ParGen);
  show();
  EXPECT_EQ(page.ACG_BACnet_in_Write->rowCount(), 2001);
  EXPECT_FALSE(page.Desc_Lenght);
}

// The preset belongs to the write grid only; the read grid must keep the length already entered.
TEST_F(ServerObjects, ChoosingAWriteDataTypePresetsItsLength) {
  show();
  const struct {
    const char* type;
    const char* length;
  } cases[] = {
      {"Large Analog Value", "8"}, {"Binary Out", "1"}, {"Access Door", "1"}, {"Multi State Output", "4"}};
  for (const auto& c : cases) {
    setCell(page.ACG_BACnet_in_Write, "Data_Type", 2, QString::fromLatin1(c.type));
    // The test raises the change event itself after setting the cell, passing the column, row 2
    // and a final argument of 0. The cell must be set first, as the expected length follows from
    // the new type.
    page.ACG_BACnet_in_Write->onComboChange(page.ACG_BACnet_in_Write.sheet().column("Data_Type"), 2, 0);
    EXPECT_EQ(cell(page.ACG_BACnet_in_Write, "Length", 2), QString::fromLatin1(c.length)) << c.type;
  }
  setCell(page.ACG_BACnet_in_Read, "Data_Type", 2, QStringLiteral("Large Analog Value"));
  // The same type presets 8 in the write grid, so a Length that stays 3 proves that the read grid
  // leaves it alone.
  setCell(page.ACG_BACnet_in_Read, "Length", 2, QStringLiteral("3"));
  page.ACG_BACnet_in_Read->onComboChange(page.ACG_BACnet_in_Read.sheet().column("Data_Type"), 2, 0);
  EXPECT_EQ(cell(page.ACG_BACnet_in_Read, "Length", 2), QStringLiteral("3"));
}

TEST_F(ServerObjects, LoadsAndSavesTheObjectsWithTheHiddenSwap) {
  // The write group is left out altogether, and the rows lack different attributes: the first has
  // no Swap, the second no Eng_Unit, Length or Mnemonic.
  writeFileBytes(
      File_BACnet_Slave_SetAccess,
      "<BACnet_to_Modbus><BACnet_in_Read>"
      "<row Data_Type=\"Analog Input\" Eng_Unit=\"62\" Position=\"0\" Bit=\"\" Length=\"4\" Mnemonic=\"T\"/>"
      "<row Data_Type=\"Binary Input\" Position=\"4\" Bit=\"1\" Swap=\"Y\"/>"
      "</BACnet_in_Read></BACnet_to_Modbus>");
  show();
  EXPECT_TRUE(page.ACG_BACnet_in_Read->isColumnHidden(page.ACG_BACnet_in_Read.sheet().column("Swap")));
  EXPECT_EQ(cell(page.ACG_BACnet_in_Read, "Swap", 1), QStringLiteral("N")) << "a missing Swap loads as N";
  EXPECT_EQ(cell(page.ACG_BACnet_in_Read, "Swap", 2), QStringLiteral("Y"));
  EXPECT_TRUE(cell(page.ACG_BACnet_in_Read, "Eng_Unit", 2).isEmpty())
      << "other missing attributes load empty";
  // An empty unit would be refused when OK is pressed, so it is filled in before saving.
  setCell(page.ACG_BACnet_in_Read, "Eng_Unit", 2, QStringLiteral("95"));
  // Bit and Swap are not named here. The row is saved with Swap empty, which shows that the N
  // default applies to loaded rows and not to rows typed into the grid.
  setRow(page.ACG_BACnet_in_Write, 1,
         {{"Data_Type", "Analog Out"},
          {"Eng_Unit", "98"},
          {"Position", "10"},
          {"Length", "4"},
          {"Mnemonic", "V"}});
  EXPECT_EQ(pressOk(), QString());
  // Line breaks and pairs of spaces are stripped so that indentation does not affect the
  // comparison; none of the values contains either. Attributes come out in one fixed order, so the
  // second row's Swap moves behind Length, and attributes missing on load are written as empty
  // ones.
  EXPECT_EQ(readFileBytes(File_BACnet_Slave_SetAccess).replace("\n", "").replace("  ", ""),
            QByteArray("<BACnet_to_Modbus><BACnet_in_Read>"
                       "<row Data_Type=\"Analog Input\" Eng_Unit=\"62\" Position=\"0\" Bit=\"\" Length=\"4\" "
                       "Swap=\"N\" Mnemonic=\"T\"/>"
                       "<row Data_Type=\"Binary Input\" Eng_Unit=\"95\" Position=\"4\" Bit=\"1\" Length=\"\" "
                       "Swap=\"Y\" Mnemonic=\"\"/>"
                       "</BACnet_in_Read><BACnet_in_Write>"
                       "<row Data_Type=\"Analog Out\" Eng_Unit=\"98\" Position=\"10\" Bit=\"\" Length=\"4\" "
                       "Swap=\"\" Mnemonic=\"V\"/>"
                       "</BACnet_in_Write></BACnet_to_Modbus><!--SW_VERSION = 1.000-->"));
}

TEST_F(ServerObjects, DoubleClickOnEngUnitOpensThePickerForTheCellsCode) {
  TFBACnet_Eng_Unit picker;
  // The page reaches the picker through this pointer, so it must be set before the first double
  // click.
  page.FBACnet_Eng_Unit = &picker;
  FormAnswerer answers;
  show();
  setCell(page.ACG_BACnet_in_Write, "Eng_Unit", 3, QStringLiteral("62"));
  // Answers are queued before the double click that opens the form. The picker starts from the
  // cell's 62, and the type handler runs before the unit is looked up in its list. Returning Ok
  // puts the chosen unit's code, 207, into the cell.
  answers.answerAs<TFBACnet_Eng_Unit>([](TFBACnet_Eng_Unit& p) {
    EXPECT_EQ(p.E_Selected_EU->text(), QStringLiteral("62"));
    EXPECT_EQ(p.Label5->text(), QStringLiteral("-> degrees-Celsius"));
    p.CB_Select_Type->setCurrentIndex(p.CB_Select_Type->findText(QStringLiteral("Other")));
    p.CB_Select_TypeSelect();
    p.CB_Select_Unit->setCurrentIndex(p.CB_Select_Unit->findText(QStringLiteral("per-mille")));
    p.Btn_Select_Eng_UnitClick();
    return platform::ModalResult::Ok;
  });
  page.ACG_BACnet_in_Write->onDblClickCell(page.ACG_BACnet_in_Write.sheet().column("Eng_Unit"), 3);
  EXPECT_EQ(cell(page.ACG_BACnet_in_Write, "Eng_Unit", 3), QStringLiteral("207"));

  setCell(page.ACG_BACnet_in_Read, "Eng_Unit", 1, QStringLiteral("abc"));
  // A cell that is not a number still opens the picker, with an unknown unit. The edit to 5 is
  // followed by Cancel, so the cell must keep "abc".
  answers.answerAs<TFBACnet_Eng_Unit>([](TFBACnet_Eng_Unit& p) {
    EXPECT_EQ(p.Label5->text(), QStringLiteral("-> unknown"));
    p.E_Selected_EU->setText(QStringLiteral("5"));
    return platform::ModalResult::Cancel;
  });
  page.ACG_BACnet_in_Read->onDblClickCell(page.ACG_BACnet_in_Read.sheet().column("Eng_Unit"), 1);
  EXPECT_EQ(cell(page.ACG_BACnet_in_Read, "Eng_Unit", 1), QStringLiteral("abc"));
  // another column opens nothing
  page.ACG_BACnet_in_Read->onDblClickCell(page.ACG_BACnet_in_Read.sheet().column("Position"), 1);
  EXPECT_EQ(answers.shown().size(), 2u);
}
