/*
 * Builds the numbered text table in two layers: default texts registered as blocks of number and
 * text, then the lines of one language file written over them. Set_Default_Texts has to run first,
 * since both Load_Text_Table and Default_Language_File read the registered blocks. Select_Language
 * drives the rest: it resets the table, finds the file for Language_Name and overlays it, falling
 * back to English. A text the file lacks therefore keeps its default.
 */
#include "ULanguage.h"

#include <QFileInfo>

#include "BoundedRead.h"
#include "OldText.h"
#include "Paths.h"
#include "TextFile.h"
#include "UComon.h"

QStringList Text_Table;
int Text_Count = 0;

namespace {
// The list lives inside the function, so it is constructed at first use and does not depend on the
// initialisation order of other units. Its spans only view the tables of the units, which must
// stay alive as long as the list.
std::vector<DefaultTextBlock>& blocks() {
  static std::vector<DefaultTextBlock> b;
  return b;
}

constexpr DefaultText kSharedTexts[] = {
    {1100, "Row Already used. Do you want to overwrite the values?"},
    {1101, "Error in the Copy values!!! Copy a valid row before Paste it"},
    {1102, "Error!!! Copy a valid row before Paste it"},
    {1103, "File already exists! Do you want to overwrite the file?"},
    {1104, "Error! Please set the Set Communication Parameter before to create the GSD file"},
    {1105, "File already exists. Do you want to overwrite?"},
    {1106, "The rows after the first empty row will not be saved. Do you want to save without them?"},
    {1107, "Error! This description cannot be used as a name in the MIB file: "},
    {1120, "Error!!! The file is not a settings file this program can read; it is left as it is."},
    {1121, "The file could not be read. Do you want to replace it with the values shown?"},
    {1122, "Error!!! The folder of the project is missing: nothing is compiled or sent."},
    {1123, "The file holds more rows than the table: the rows beyond the table are not shown."},
    {1124, "The rows of the file beyond the table will not be saved. Do you want to save without them?"},
    {1125, "The first empty row of \"%s\" is row %d."},
    {1126, "The first empty row is row %d."},
};

const QChar kPilcrow(0x00B6);

// One line of a language file; false when the line sets nothing.
bool parseLine(const QString& raw, int& number, QString& text) {
  const QString line = platform::trim(raw);
  if (!line.startsWith(u"STR")) return false;
  const qsizetype eq = line.indexOf(u'=');
  if (eq < 0) return false;
  // The number runs from after "STR" to the character before the one preceding "=".
  const QString numberText = platform::trim(line.mid(3, qMax<qsizetype>(eq - 1 - 3, 0)));
  // For "STR1100 = Hello" the "=" is at index 8, so four characters from index 3 are taken:
  // "1100". The one character before "=" is always left out of the number.
  bool decimal = false;
  const int parsed = numberText.toInt(&decimal, 10);  // plain decimal digits with an optional sign
  // Text_Count is 0 until Load_Text_Table has run, so before that every line is refused. This
  // check is what keeps the caller's index inside Text_Table.
  if (!decimal || parsed < 0 || parsed >= Text_Count) return false;

  text = platform::trim(line.mid(eq + 1));
  if (text.isEmpty()) return false;
  const qsizetype comment = text.indexOf(u"/#/");
  if (comment >= 0) {
    text = platform::trim(text.left(comment));
    if (text.isEmpty()) return false;
  }
  // The pilcrows protect blanks from the trimming above: "¶ OK ¶" gives " OK ". A closing pilcrow
  // ends the text even when there was no opening one, and "¶¶" sets an empty text.
  if (text.startsWith(kPilcrow)) text.remove(0, 1);
  const qsizetype close = text.indexOf(kPilcrow);
  if (close >= 0) text.truncate(close);
  number = parsed;
  return true;
}
}  // namespace

void Set_Default_Texts(std::vector<DefaultTextBlock> b) {
  blocks() = std::move(b);
}
const std::vector<DefaultTextBlock>& Default_Texts() {
  return blocks();
}
DefaultTextBlock Shared_Texts() {
  return kSharedTexts;
}

void Load_Text_Table() {
  Text_Table = QStringList(Text_Table_Size, QStringLiteral(" "));
  // Blocks are applied in list order, so a number that occurs twice keeps the text of the later
  // block.
  for (const DefaultTextBlock& block : blocks())
    for (const DefaultText& t : block)
      if (t.number >= 0 && t.number < Text_Table_Size) Text_Table[t.number] = QString::fromUtf8(t.text);
  // Set after the blocks, so this entry is empty rather than a blank, whatever a block gave it. A
  // language file can still fill it.
  Text_Table[2592] = QString();
  Text_Count = Text_Table_Size;
}

QByteArray Default_Language_File() {
  QByteArray file("\xEF\xBB\xBF");
  for (const DefaultTextBlock& block : blocks())
    for (const DefaultText& t : block) {
      const QString text = QString::fromUtf8(t.text);
      const bool unassigned = text.isEmpty() || text == u" ";
      const bool fitsALine = !text.contains(u'\r') && !text.contains(u'\n') && !text.contains(u"/#/") &&
                             !text.contains(kPilcrow);
      if (t.number < 0 || t.number >= Text_Table_Size || unassigned || !fitsALine) continue;
      // The text is inserted last so that a "%1" inside it is not taken for a placeholder by a
      // later arg(). Text 1107 ends in a blank, which survives reloading only because of the
      // enclosing pilcrows.
      file += QStringLiteral("STR%1 = %2%3%2\r\n").arg(t.number).arg(kPilcrow).arg(text).toUtf8();
    }
  return file;
}

void Load_Language_File(const QString& path) {
  // Line by line over the decoded text, so memory follows the file's size, not its line count.
  const std::optional<QString> content = platform::readText(path, platform::kMaxLanguageFileBytes);
  if (!content) return;  // unreadable: the defaults stay
  int number = 0;
  QString text;
  // When a number occurs on several lines, the last valid line wins.
  platform::forEachLine(*content, [&](QStringView line) {
    if (parseLine(line.toString(), number, text)) Text_Table[number] = text;
  });
}

namespace {
// The language file of `language` in Language_Dir, in any letter case; empty when there is none.
// A folder, pipe or device of that name is no language file.
QString languageFile(const QString& language) {
  if (!platform::isPlainFileName(language)) return {};
  const QString path = platform::findChild(Language_Dir, language + QStringLiteral(".lng"));
  return !path.isEmpty() && QFileInfo(path).isFile() ? path : QString();
}
}  // namespace

void Select_Language() {
  // The reset comes before any overlay; otherwise texts missing from the new file would stay in
  // the language chosen before.
  Load_Text_Table();
  if (const QString file = languageFile(Language_Name); !file.isEmpty()) {
    Load_Language_File(file);
    return;
  }
  // The name changes even when no English file is found; the table then simply holds the built-in
  // defaults.
  Language_Name = QStringLiteral("English");
  if (const QString english = languageFile(Language_Name); !english.isEmpty()) Load_Language_File(english);
}
