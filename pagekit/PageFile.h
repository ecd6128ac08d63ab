#pragma once
// A page file described once: its name in the project folder and the program-wide path of it in
// the open project, its root and version comment, and where its rows stand. A page's grids name
// their groups and attributes through it; a file that other units read as well (the bank
// compiler, the main window's checks, a generator) has a typed reader beside its description,
// and those units name nothing of the file themselves.

#include <QString>
#include <QXmlStreamAttributes>
#include <functional>
#include <initializer_list>
#include <optional>

#include "Error.h"
#include "PageFileRead.h"

struct PageFile {
  const char* name;        // in the project folder
  QString* path;           // in the open project; empty while none is open
  const char* root;        // the root element
  const char* comment;     // the version comment after the root; null for none
  bool ownerOnly = false;  // it holds secrets: readable by its owner alone

  QString fileName() const { return QString::fromLatin1(name); }
};

// Where the rows of one grid or list stand in its file.
struct PageGroup {
  const char* element;           // the group element; null: the rows stand under the root
  const char* row = "row";       // the element a row is written as
  bool onlyRowElements = false;  // read: only the elements named `row`; else every child element
  bool optional = false;         // a file without the group has no rows and is no error
};

// A row of a page file as a reader other than its page sees it; attributes are named by the
// file's description.
class PageRow {
 public:
  explicit PageRow(const QXmlStreamAttributes& attributes) : attributes_(attributes) {}

  bool has(const char* name) const { return attributes_.hasAttribute(QLatin1StringView(name)); }
  // Empty when missing.
  QString text(const char* name) const { return attributes_.value(QLatin1StringView(name)).toString(); }
  // The old platform's integer; nothing when missing or no number.
  std::optional<int> number(const char* name) const;
  int numberOr(const char* name, int fallback) const { return number(name).value_or(fallback); }

 private:
  const QXmlStreamAttributes& attributes_;
};

// Hands each row of `groups` of the open project's `file` to onRow(index of its group, row), in
// file order, by the rule of PageFileRead.h. The groups must agree on which elements are rows.
platform::Error forEachPageRow(const PageFile& file, std::initializer_list<const PageGroup*> groups,
                               const std::function<void(int group, const PageRow& row)>& onRow);

// The open project's `file` read whole, by the rule of PageFileRead.h.
platform::Result<PageDocument> readPageFile(const PageFile& file,
                                            qint64 maxBytes = platform::kMaxPageFileBytes);
