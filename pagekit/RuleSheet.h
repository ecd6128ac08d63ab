#pragma once
// One grid of a rule page and its part of the page file, run as its table says.

#include <QString>
#include <functional>
#include <vector>

#include "GridSheet.h"

class QXmlStreamWriter;

namespace platform {
struct XmlNode;
}

class RuleSheet : public GridSheet {
 public:
  RuleSheet(RulePage& page, const RulePageSetup& setup, const RuleGrid& table);

  RulePage& page() const { return page_; }

  // Hook of the page on the file; may be empty. What the page keeps per row as the row
  // element's children is read and written through keepRowChildren.
  std::function<void(int row, const platform::XmlNode& element)> rowLoaded;  // after its cells

 protected:
  void rowCopied() override;

 private:
  friend class RulePage;

  void prepare();  // before the page's own settings
  // False, after saying why in `error`, when the group or a required attribute is missing.
  bool load(const platform::XmlNode& root, QString& error);
  bool loadRow(const platform::XmlNode& element, int row, QString& error);
  int droppedRows() const { return droppedRows_; }

  void write(QXmlStreamWriter& xml) const;
  void writeRow(QXmlStreamWriter& xml, int row) const;

  RulePage& page_;
  QString group_;  // or the root, where the rows are
  QString rowElement_;
  std::vector<QString> attributes_;  // per column; empty where the file has none
  int droppedRows_ = 0;              // file rows the grid could not hold
};
