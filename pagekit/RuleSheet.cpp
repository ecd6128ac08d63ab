/*
 * Moves the rows of one grid between the page file's XML and the cells, as the column table says.
 * load() takes the group element or the root and hands each accepted child to loadRow(); write()
 * goes the other way over ruleRows(). Both walk attributes_, built once in the constructor.
 * prepare() resets the count of dropped rows, so it has to run before each load.
 */
#include "RuleSheet.h"

#include <QXmlStreamWriter>

#include "URule_Page.h"
#include "XmlFile.h"

using platform::ColumnGrid;
using platform::XmlNode;

namespace {
const QString Y = QStringLiteral("Y");
const QString N = QStringLiteral("N");

// The attribute `name` of `element`, looked up first where the page itself writes it.
std::optional<QString> attributeNear(const XmlNode& element, qsizetype expected, const QString& name) {
  // Attributes in the order the page writes them are found at once; in another order the search by
  // name finds them, so order costs time but changes no result.
  if (expected < qsizetype(element.attributes.size()) && element.attributes[expected].first == name)
    return element.attributes[expected].second;
  return element.attribute(name);
}

QString latin1(const char* text) {
  return text ? QString::fromLatin1(text) : QString();
}
}  // namespace

// --- the sheet ---

RuleSheet::RuleSheet(RulePage& page, const RulePageSetup& setup, const RuleGrid& table)
    : GridSheet(table, setup.numberClickSelectsRow),
      page_(page),
      group_(latin1(table.group.element ? table.group.element : setup.file->root)),
      rowElement_(latin1(table.group.row)) {
  // Columns without a file attribute get an empty entry, which keeps the indexes here equal to
  // those of table().columns.
  for (const RuleColumn& column : table.columns)
    attributes_.push_back(column.inFile ? latin1(column.attribute) : QString());
}

void RuleSheet::rowCopied() {
  page_.rowCopied(*this);
}

void RuleSheet::prepare() {
  GridSheet::prepare();
  droppedRows_ = 0;
}

// --- loading ---

bool RuleSheet::load(const XmlNode& root, QString& error) {
  const XmlNode* rows = &root;
  if (table().group.element) {
    rows = root.child(group_);
    if (!rows) {
      if (table().group.optional) return true;
      error = QStringLiteral("The element \"%1\" is missing.").arg(group_);
      return false;
    }
  }
  ColumnGrid::BulkUpdate bulk(*grid());
  int row = 1;
  for (const XmlNode& node : rows->children) {
    if (!node.isElement()) continue;  // comments and texts are no rules
    if (table().group.onlyRowElements && node.name != rowElement_) continue;
    // Row 0 is the header: with a rowCount of 4, file rows 1 to 3 are loaded and a fourth is
    // counted as dropped, or ends the loop when rowsBeyondIgnored is set.
    if (row >= grid()->rowCount()) {
      if (table().rowsBeyondIgnored) break;
      ++droppedRows_;  // rows beyond the grid are not loaded
      continue;
    }
    // A row that fails stops the load, with the rows before it already in the grid.
    if (!loadRow(node, row, error)) return false;
    ++row;
  }
  return true;
}

bool RuleSheet::loadRow(const XmlNode& element, int row, QString& error) {
  qsizetype expected = 0;
  for (int c = 1; c < int(table().columns.size()); ++c) {
    const QString& name = attributes_[c];
    if (name.isEmpty()) continue;
    // `expected` counts only columns that have an attribute: if column 2 has none, column 3 is
    // looked for at position 1, not 2.
    const std::optional<QString> value = attributeNear(element, expected++, name);
    const RuleColumn& column = table().columns[c];
    if (!value && column.load.kind == LoadRule::Required) {
      error = QStringLiteral("Row %1 of \"%2\" has no attribute \"%3\".").arg(row).arg(group_, name);
      return false;
    }
    if (column.cellCodec) {
      // A codec receives a missing value as nothing and decides for itself; the column's default
      // text is not applied.
      grid()->setCell(c, row, column.cellCodec->toCell({page_, *this, c, row}, value));
      continue;
    }
    const QString text = value                                   ? *value
                         : column.load.kind == LoadRule::Default ? QString::fromUtf8(column.load.text)
                                                                 : QString();
    // A missing attribute loads as ticked unless the column's default is "N".
    if (hasTicks(c))
      grid()->setCellChecked(c, row, text != N);  // unticked only by "N"
    else
      grid()->setCell(c, row, text);
  }
  if (RowChildren* children = rowChildren(); children && !children->read(row, element, error)) return false;
  // Called last, so the hook finds the row's cells and children already filled.
  if (rowLoaded) rowLoaded(row, element);
  return true;
}

// --- saving ---

void RuleSheet::write(QXmlStreamWriter& xml) const {
  if (table().group.element) xml.writeStartElement(group_);
  for (int r : ruleRows()) writeRow(xml, r);
  if (table().group.element) xml.writeEndElement();
}

void RuleSheet::writeRow(QXmlStreamWriter& xml, int row) const {
  // An element without children still ends as "<row .../>".
  xml.writeStartElement(rowElement_);
  for (int c = 1; c < int(attributes_.size()); ++c) {
    if (attributes_[c].isEmpty()) continue;
    const RuleColumn& column = table().columns[c];
    if (column.cellCodec)
      xml.writeAttribute(attributes_[c], column.cellCodec->toFile({page_, *this, c, row}));
    else if (hasTicks(c))
      xml.writeAttribute(attributes_[c], grid()->isCellChecked(c, row) ? Y : N);
    else
      xml.writeAttribute(attributes_[c], grid()->cell(c, row));
  }
  // The children follow all attributes, because QXmlStreamWriter takes attributes only directly
  // after the start element.
  if (const RowChildren* children = rowChildren()) children->write(xml, row);
  xml.writeEndElement();
}
