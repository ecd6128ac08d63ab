/*
 * Checks how the table of numbered interface texts is filled with defaults and then overlaid from
 * a language file. Load_Text_Table has to run before Load_Language_File, which replaces just the
 * entries it finds valid lines for. Select_Language does both for the language in Language_Name
 * and sets that name to English when it cannot use the file.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "LanguageTesting.h"

namespace {
// The shared texts, which this layer owns.
class Language : public LanguageFolder {
 protected:
  Language() : LanguageFolder({Shared_Texts()}) {}
};
}  // namespace

TEST_F(Language, TableHasAllNumbersWithBlankWhereNoTextIsAssigned) {
  Load_Text_Table();
  ASSERT_EQ(Text_Table.size(), 6400);
  EXPECT_EQ(Text_Count, 6400);
  EXPECT_EQ(Text(2592), QString());
  EXPECT_EQ(Text(1199), QStringLiteral(" "));
  EXPECT_EQ(Text(1100), QStringLiteral("Row Already used. Do you want to overwrite the values?"));
  // Numbers run from 0 to 6399, so 6400 is one past the end; it and -1 give empty text instead of
  // reaching outside the table.
  EXPECT_EQ(Text(6400), QString());
  EXPECT_EQ(Text(-1), QString());
}

// Pilcrows protect blanks at the ends of a text, and a second one ends it, so "after" is lost in
// 1107. The comment mark is cut first: 1106 loses its closing pilcrow and the blank before the
// mark, which leaves " a". Of two lines with one number, the later wins.
TEST_F(Language, LanguageFileLinesFollowTheFormat) {
  Load_Text_Table();
  const QString before1105 = Text(1105);
  const QString path = writeLanguage(QStringLiteral("Test"),
                                     "STR1100 = Information\r\n"
                                     "  \tSTR1101   =   Info two   /#/ hint of the info button\n"
                                     "STR1102 = \xC2\xB6Selected Language : \xC2\xB6\r"
                                     "STR11033=Cut\n"  // the character before "=" is dropped: number 1103
                                     "STR1104 = \xC2\xB6\xC2\xB6\n"
                                     "STR1106 = \xC2\xB6 a /#/ b\xC2\xB6\n"
                                     "STR1107 = before\xC2\xB6"
                                     "after\n"
                                     "STR1108 = first\nSTR1108 = second\n"
                                     "STR7000 = x\nSTR-1 = x\nSTRx = y\n/#/STR1109 = comment\nSTR1110 =\n"
                                     "STR1111 = /#/ only a comment\nSTR$45F = hex\nstr1112 = lower\n");
  // The file has no byte-order mark, so it is read as Windows-1252: write the pilcrows in UTF-8
  // with a mark instead.
  writeFileBytes(path, QByteArray("\xEF\xBB\xBF") + readFileBytes(path));
  Load_Language_File(path);
  EXPECT_EQ(Text(1100), QStringLiteral("Information"));
  EXPECT_EQ(Text(1101), QStringLiteral("Info two"));
  EXPECT_EQ(Text(1102), QStringLiteral("Selected Language : "));
  EXPECT_EQ(Text(1103), QStringLiteral("Cut"));
  EXPECT_EQ(Text(1104), QString());
  EXPECT_EQ(Text(1106), QStringLiteral(" a"));
  EXPECT_EQ(Text(1107), QStringLiteral("before"));
  EXPECT_EQ(Text(1108), QStringLiteral("second"));
  EXPECT_EQ(Text(1105), before1105);
  // These lines must have no effect. 1119 is $45F in decimal (4 * 256 + 5 * 16 + 15), so
  // hexadecimal numbers are not accepted, and 1112 fails on its lower-case "str".
  for (int n : {1109, 1110, 1111, 1112, 1119}) EXPECT_EQ(Text(n), QStringLiteral(" ")) << n;
}

TEST_F(Language, AnsiFilesAreWindows1252) {
  Load_Text_Table();
  // The literal is split because "e" is a hex digit and would otherwise join the escape before it.
  // Byte 80 is the euro sign in Windows-1252 but a control character in Latin-1, which tells the
  // two apart.
  Load_Language_File(writeLanguage(QStringLiteral("Ansi"),
                                   "STR1100 = Gr\xF6\xDF"
                                   "e \x80\n"));
  EXPECT_EQ(Text(1100), QString::fromUtf8("Gr\u00F6\u00DFe \u20AC"));
}

TEST_F(Language, SelectLanguageOverlaysFreshDefaultsAndFallsBackToEnglish) {
  writeLanguage(QStringLiteral("Deutsch"), "STR1100 = Zeile belegt\n");
  Language_Name = QStringLiteral("deutsch");  // the file system ignores letter case
  Select_Language();
  EXPECT_EQ(Text(1100), QStringLiteral("Zeile belegt"));

  Language_Name = QStringLiteral("Missing");
  Select_Language();
  EXPECT_EQ(Language_Name, QStringLiteral("English"));
  // The German text is gone although the table was not reloaded here: Select_Language starts from
  // the defaults each time.
  EXPECT_EQ(Text(1100), QStringLiteral("Row Already used. Do you want to overwrite the values?"));

  QDir(base.path()).mkdir(QStringLiteral("Folder.lng"));  // a folder is no language file
  Language_Name = QStringLiteral("Folder");
  Select_Language();
  EXPECT_EQ(Language_Name, QStringLiteral("English"));

  // With this file present, the fallback has to load English.lng too, not merely reset the name.
  writeLanguage(QStringLiteral("English"), "STR1101 = From English.lng\n");
  for (const char* unsafe : {"../Deutsch", "..", "a/b", "Deutsch\\x"}) {
    Language_Name = QString::fromLatin1(unsafe);
    Select_Language();
    EXPECT_EQ(Language_Name, QStringLiteral("English")) << unsafe;
    EXPECT_EQ(Text(1101), QStringLiteral("From English.lng")) << unsafe;
    // Deutsch.lng still lies in the folder, so its text would appear if one of these names were
    // shortened to "Deutsch".
    EXPECT_NE(Text(1100), QStringLiteral("Zeile belegt")) << unsafe;
  }
}

TEST_F(Language, UnreadableOrEmptyFilesKeepTheDefaults) {
  Load_Text_Table();
  const QStringList defaults = Text_Table;
  Load_Language_File(base.file(QStringLiteral("none.lng")));
  Load_Language_File(writeLanguage(QStringLiteral("Empty"), ""));
  // The length is given because the data contains a zero byte, at which a plain literal would end.
  // The bytes are a UTF-16 mark followed by half of a surrogate pair.
  Load_Language_File(writeLanguage(QStringLiteral("Binary"), QByteArray("\xFF\xFE\x00\xD8", 4)));
  QDir(base.path()).mkdir(QStringLiteral("Folder.lng"));
  Load_Language_File(base.file(QStringLiteral("Folder.lng")));
  // One comparison at the end is enough, as the loads work on the same table and a change made by
  // one of them would remain.
  EXPECT_EQ(Text_Table, defaults);
}
