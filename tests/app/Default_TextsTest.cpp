// The default texts of every form of the program: each number claimed once, and the English file
// the build writes from them.

#include <gtest/gtest.h>

#include <map>

#include "Default_Texts.h"
#include "LanguageTesting.h"

namespace {
class Language : public LanguageFolder {
 protected:
  Language() : LanguageFolder(All_Default_Texts()) {}
};
}  // namespace

TEST_F(Language, NoTwoUnitsClaimTheSameNumber) {
  std::map<int, std::size_t> owner;
  const auto& blocks = Default_Texts();
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    for (const DefaultText& t : blocks[b]) {
      EXPECT_GE(t.number, 0);
      EXPECT_LT(t.number, Text_Table_Size);
      const auto [it, fresh] = owner.emplace(t.number, b);
      EXPECT_TRUE(fresh) << "text " << t.number << " is claimed by blocks " << it->second << " and " << b;
    }
  }
}

// "English.lng", as the build writes it, gives back every default text when read over a table
// that holds none of them.
TEST_F(Language, TheBuiltEnglishFileHoldsTheDefaultTexts) {
  const QByteArray built = readFileBytes(QStringLiteral(VELTANOR_ENGLISH_LNG));
  EXPECT_EQ(built, Default_Language_File()) << "the build wrote the file from the default texts";
  Load_Text_Table();
  const QStringList defaults = Text_Table;
  const QString path = writeLanguage(QStringLiteral("English"), built);
  Text_Table = QStringList(Text_Table_Size, QStringLiteral("?"));
  Load_Language_File(path);
  for (int n = 0; n < Text_Table_Size; ++n) {
    if (defaults[n] != u" " && !defaults[n].isEmpty()) {
      EXPECT_EQ(Text_Table[n], defaults[n]) << n;
    }
  }
}
