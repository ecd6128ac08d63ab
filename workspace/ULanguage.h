#pragma once
// The numbered text table and the language files that overlay it.
//
// Every text the user sees is Text_Table[number]. Each unit owns the default English texts of
// its blocks (a table of DefaultText); the main block hands all of them to
// Set_Default_Texts() before the main window is created.

#include <QString>
#include <QStringList>
#include <span>
#include <vector>

struct DefaultText {
  int number;
  const char* text;  // UTF-8
};
using DefaultTextBlock = std::span<const DefaultText>;

inline constexpr int Text_Table_Size = 6400;

extern QStringList Text_Table;
extern int Text_Count;

// The default texts of every unit, gathered by the main block.
void Set_Default_Texts(std::vector<DefaultTextBlock> blocks);
const std::vector<DefaultTextBlock>& Default_Texts();

// The shared block 1100: row paste and file messages of routines several pages use.
DefaultTextBlock Shared_Texts();

void Load_Text_Table();
// The built-in default texts as a language file (UTF-8 with its byte-order mark): the file
// "English.lng" that the build puts into "LANGUAGE", so English can be chosen again after another
// language. Each text is enclosed in "¶" to keep its blanks; texts no line can hold (a line
// break, "/#/" or "¶" inside) are left to the defaults, as are numbers with no text of their own.
QByteArray Default_Language_File();
void Load_Language_File(const QString& path);
void Select_Language();

// Text number `n`, or an empty text outside the table (never an out-of-range access).
inline QString Text(int n) {
  return n >= 0 && n < Text_Table.size() ? Text_Table.at(n) : QString();
}
