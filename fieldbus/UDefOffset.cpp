/*
 * Lets the user give each input and output byte of every DeviceNet slave a position in the
 * exchange memory. FormShow() reads the slave list, which fixes how many bytes each slave has,
 * then lays the offsets file over it by position. The byte grids show one slave at a time; its
 * edits stay in the grids until another slave is clicked or OK is pressed, when they are copied
 * back to List_Slaves_DN. OK then checks the output positions across all slaves and rewrites the
 * whole file. The free functions work on the slave vector alone and need no form.
 */
#include "UDefOffset.h"

#include "DNet_File.h"

#include <QSplitter>
#include <QTabWidget>
#include <QXmlStreamWriter>

#include "Controls.h"
#include "GridTable.h"
#include "Messages.h"
#include "OldText.h"
#include "PageFileRead.h"
#include "Paths.h"
#include "RuleTable.h"
#include "UComon.h"
#include "XmlFile.h"

using platform::CellEditor;
using platform::ColumnGrid;
using platform::XmlNode;

QString File_DNETM_DefOff;
const PageFile TFDefOffset::File{"DNETM_DefOff.xml", &File_DNETM_DefOff, "Define_Offset",
                                 "SW_VERSION = 1.000"};

namespace {
// The rest of the offsets file: under the root a node per slave of the slave list, in its order;
// in a node a group of its input bytes and one of its output bytes; every child element of the
// root a node, every child element of a group a byte; all values attributes.
constexpr char Node[] = "Nodo_DNET";
constexpr PageGroup InputBytes{"ByteIN"};
constexpr PageGroup OutputBytes{"ByteOUT"};
constexpr char Offset[] = "Offset";
constexpr char Mnemonic[] = "Mnemonic";

// The text of a byte without a position, in the lists, the grids and the file alike. It is not a
// number, which is how Check_Data() comes to pass over it.
const QString None = QStringLiteral("None");

// The slaves as the slave list holds them, read-only: the slave list page edits them.
const GridTable Slaves{.name = "ACG_DN_Slaves",
                       .columns = {
                           {3911, CellEditor::Fixed, 100, "ID"},
                           {3912, CellEditor::Fixed, 100, "ByteIN"},
                           {3913, CellEditor::Fixed, 100, "ByteOUT"},
                           {3914, CellEditor::Fixed, 160, Mnemonic},
                       }};
// One row per byte, numbered from 0: where it goes, and what it is; headers from `firstHeader` on.
GridTable bytesTable(const char* name, int firstHeader) {
  // The three columns take consecutive text numbers: 3915 to 3917 for the inputs, 3918 to 3920 for
  // the outputs. The numbering column has no attribute, so showBytes() fills it by column number
  // and the other two by name.
  return {
      name,
      {
          {firstHeader, Numbering, 60},
          RuleColumn{firstHeader + 1, CellEditor::ComboList, 90, Offset}.positions(MAX_BYTE_OFFSET, withNone),
          {firstHeader + 2, CellEditor::Plain, 300, Mnemonic},
      }};
}
const GridTable BytesIn = bytesTable("ACG_ByteIN", 3915);
const GridTable BytesOut = bytesTable("ACG_ByteOUT", 3918);

constexpr DefaultText kTexts[] = {
    {3900, "Define Offset"},
    {3901, "Define DeviceNet Offset"},
    {3902, "OK"},
    {3903, "Cancel"},
    {3904, "Confirm and save the Bytes Configuration"},
    {3905, "Exit without save the Bytes Configuration"},
    {3906, "Byte In"},
    {3907, "Byte Out"},
    {3908, "Select the Slave DeviceNet"},
    {3909, "Select the position in array of the DeviceNet bytes."},
    {3910, "Use \"None\" to not pass the byte from DeviceNet to LoRaWAN."},
    {3911, "ID Slave"},
    {3912, "Num Byte In"},
    {3913, "Num Byte Out"},
    {3914, "Mnemonic"},
    {3915, "Byte"},
    {3916, "Offset"},
    {3917, "Mnemonic"},
    {3918, "Byte"},
    {3919, "Offset"},
    {3920, "Mnemonic"},
    {3921, "Error in ByteOUT! The same byte of LoRaWAN is used in two bytes DeviceNet."},
    {3922, "First ID = "},
    {3923, " Byte = "},
    {3924, ", Second ID = "},
    {3925, " Byte = "},
};

using enum TextTarget;
// The control names repeat those given in buildContent(), so a control renamed in one place must
// be renamed in the other. The tab captions are set from here as well, as the tabs are added
// without one.
const FormFrame kFrame{nullptr,
                       {482, 610},
                       {0, {8, 6, 300, 20}, {8, 26, 466, 20}},
                       {0,
                        {{"Btn_OK", {8, 572, 110, 28}, clicked<&TFDefOffset::bitbtn1Click>},
                         {"Btn_Cancel", {126, 572, 110, 28}}},
                        false},
                       {{nullptr, Title, 3900},
                        {"L_SW_Desc", Caption, 3901},
                        {"Btn_OK", Caption, 3902},
                        {"Btn_Cancel", Caption, 3903},
                        {"Btn_OK", Hint, 3904},
                        {"Btn_Cancel", Hint, 3905},
                        {"TabSheet1", TabCaption, 3906},
                        {"TabSheet2", TabCaption, 3907},
                        {"Label1", Caption, 3908},
                        {"Label2", Caption, 3909},
                        {"Label3", Caption, 3910}}};

// Bytes j of `group` in `node` fill entry j of the lists they have.
void readBytes(const XmlNode& node, const PageGroup& group, QStringList& positions,
               QStringList& descriptions) {
  const XmlNode* bytes = node.child(QString::fromLatin1(group.element));
  // Without the group the lists keep what the constructor gave them: "None" and no description.
  if (!bytes) return;
  const QString offset = QString::fromLatin1(Offset), mnemonic = QString::fromLatin1(Mnemonic);
  qsizetype j = 0;
  for (const XmlNode* row : bytes->elements()) {
    // The slave list decides the number of bytes. If a slave went from 8 bytes to 4, the last four
    // rows of the file are dropped; if it grew to 10, bytes 8 and 9 stay "None". The descriptions
    // have the same length as the positions, so this one test covers both lists.
    if (j >= positions.size()) break;
    positions[j] = row->attributeOr(offset, None);
    descriptions[j] = row->attributeOr(mnemonic, {});
    ++j;
  }
}

// Writes a row for every byte, the unmapped ones included, because readBytes() finds a byte by
// counting rows. Leaving out a "None" row would move all later bytes down by one.
void writeBytes(QXmlStreamWriter& xml, const PageGroup& group, const QStringList& positions,
                const QStringList& descriptions) {
  xml.writeStartElement(QString::fromLatin1(group.element));
  const QString row = QString::fromLatin1(group.row), offset = QString::fromLatin1(Offset),
                mnemonic = QString::fromLatin1(Mnemonic);
  for (qsizetype j = 0; j < positions.size(); ++j) {
    xml.writeEmptyElement(row);
    xml.writeAttribute(offset, positions[j]);
    xml.writeAttribute(mnemonic, descriptions[j]);
  }
  xml.writeEndElement();
}

// The byte grid shows one row per byte, numbered from 0.
void showBytes(TableGrid& grid, const QStringList& positions, const QStringList& descriptions) {
  ColumnGrid::BulkUpdate bulk(*grid);
  // Data rows do not include the header in row 0, so byte j stands in row j + 1 here and in
  // keepBytes().
  grid.setDataRows(int(positions.size()));
  for (int j = 0; j < int(positions.size()); ++j) {
    grid->setCell(0, j + 1, QString::number(j));
    grid.setCell(Offset, j + 1, positions[j]);
    grid.setCell(Mnemonic, j + 1, descriptions[j]);
  }
}

// The loop runs over the slave's lists and not over the grid's rows, so the grid must still be
// showing this very slave. The lists keep their length.
void keepBytes(const TableGrid& grid, QStringList& positions, QStringList& descriptions) {
  for (int j = 0; j < int(positions.size()); ++j) {
    positions[j] = grid.cell(Offset, j + 1);
    descriptions[j] = grid.cell(Mnemonic, j + 1);
  }
}
}  // namespace

// --- the slaves and their files ---

TSlave_DN::TSlave_DN(quint8 id, quint16 byteIn, quint16 byteOut)
    : ID(id),
      ByteIN(byteIn),
      ByteOUT(byteOut),
      SL_ByteIN(byteIn, None),
      SL_ByteIN_M(byteIn),
      SL_ByteOUT(byteOut, None),
      SL_ByteOUT_M(byteOut) {}

// On any error the slaves are left empty, never half read. The texts are appended without being
// cleared, so the caller passes an empty vector, and rows read before a failure remain in it.
platform::Error readSlaveList(std::vector<TSlave_DN>& slaves, std::vector<QStringList>* texts) {
  slaves.clear();
  const platform::Result<std::vector<DNet_File::Slave>> list = DNet_File::read();
  if (!list) return list.error();
  int number = 0;
  for (const DNet_File::Slave& slave : *list) {
    ++number;
    const struct {
      const char* name;
      int high;
      const DNet_File::Count& count;
    } counts[] = {{DNet_File::ID, 63, slave.id},
                  {DNet_File::NB_IN, 65535, slave.byteIn},
                  {DNet_File::NB_OUT, 65535, slave.byteOut}};
    for (const auto& count : counts) {
      // A value that is no number becomes -1 and fails the same test as one out of range.
      const int value = count.count.number.value_or(-1);
      if (value >= 0 && value <= count.high) continue;
      slaves.clear();
      return platform::cannotRead(*DNet_File::File.path,
                                  QStringLiteral("Row %1: %2 must be a whole number from 0 to %3.")
                                      .arg(number)
                                      .arg(QString::fromLatin1(count.name))
                                      .arg(count.high));
    }
    // The checks above make the casts lossless: 63 fits a quint8, and 65535 is the largest
    // quint16. The constructor sizes the byte lists from these counts.
    slaves.emplace_back(quint8(*slave.id.number), quint16(*slave.byteIn.number),
                        quint16(*slave.byteOut.number));
    if (texts) texts->push_back({slave.id.text, slave.byteIn.text, slave.byteOut.text, slave.mnemonic});
  }
  return {};
}

// Expects slaves fresh from readSlaveList(), since only the values found in the file are
// overwritten.
platform::Error readOffsets(std::vector<TSlave_DN>& slaves) {
  const platform::Result<PageDocument> read = readPageFile(TFDefOffset::File);
  if (!read) return read.error();
  // With no root there is nothing to lay over the slaves, and that is no error: the page opens
  // with every byte at "None".
  if (!read->root()) return {};
  size_t k = 0;
  for (const XmlNode* node : read->root()->elements()) {
    // Nodes past the last slave are ignored, and slaves past the last node keep their defaults. As
    // the match is by position, removing the first slave from the list hands its old offsets to
    // the one that follows.
    if (k >= slaves.size()) break;
    TSlave_DN& slave = slaves[k++];
    readBytes(*node, InputBytes, slave.SL_ByteIN, slave.SL_ByteIN_M);
    readBytes(*node, OutputBytes, slave.SL_ByteOUT, slave.SL_ByteOUT_M);
  }
  return {};
}

platform::Error writeOffsets(const std::vector<TSlave_DN>& slaves) {
  platform::XmlFileWriter file(*TFDefOffset::File.path);
  QXmlStreamWriter& xml = file.xml();
  xml.writeStartElement(
      QString::fromLatin1(TFDefOffset::File.root));  // first, so nothing stands before the root
  xml.setAutoFormatting(true);
  xml.setAutoFormattingIndent(2);
  for (const TSlave_DN& slave : slaves) {
    // A node is written even for a slave without bytes, so that the k-th node stays the k-th
    // slave's when the file is read back.
    xml.writeStartElement(QString::fromLatin1(Node));
    writeBytes(xml, InputBytes, slave.SL_ByteIN, slave.SL_ByteIN_M);
    writeBytes(xml, OutputBytes, slave.SL_ByteOUT, slave.SL_ByteOUT_M);
    xml.writeEndElement();
  }
  xml.writeEndElement();
  // The root is closed by now, so the comment stands after it.
  xml.writeComment(QString::fromLatin1(TFDefOffset::File.comment));
  // Only a successful commit counts as written; otherwise the writer's failure goes back to the
  // caller, which keeps the page open.
  if (file.commit()) return {};
  return file.failure();
}

void Reset_Array_Check(TCheck_Byte_Offset& check) {
  check.fill(TByte_Owner{});
}

QString Check_Data(const std::vector<TSlave_DN>& slaves, TCheck_Byte_Offset& check) {
  // Owners left from an earlier check would make each byte collide with itself.
  Reset_Array_Check(check);
  for (const TSlave_DN& slave : slaves) {
    // ByteOUT equals the length of SL_ByteOUT, as the constructor sizes the list from it and the
    // other code changes entries only.
    for (int j = 0; j < slave.ByteOUT; ++j) {
      const int p = platform::toIntOr(slave.SL_ByteOUT[j], -1);
      if (p < 0 || p >= MAX_BYTE_OFFSET) continue;
      TByte_Owner& owner = check[p];
      // IDs are unsigned, so a negative one can only mean a free position. Say slave 3 puts byte 0
      // at position 100: check[100] becomes (3, 0). When slave 5 names 100 for its byte 2, the
      // message gives ID 3 byte 0 and ID 5 byte 2. Two bytes of the same slave collide in the same
      // way.
      if (owner.ID < 0) {
        owner = {slave.ID, j};
        continue;
      }
      return Text(3921) + QStringLiteral("\n\r( ") + Text(3922) + QString::number(owner.ID) + Text(3923) +
             QString::number(owner.Byte) + Text(3924) + QString::number(slave.ID) + Text(3925) +
             QString::number(j) + u')';
    }
  }
  return {};
}

// --- the form ---

DefaultTextBlock TFDefOffset::defaultTexts() {
  return kTexts;
}

TFDefOffset::TFDefOffset(QWidget* parent)
    : FramedForm(kFrame, parent, platform::FormKind::Page),
      ACG_DN_Slaves(Slaves),
      ACG_ByteIN(BytesIn),
      ACG_ByteOUT(BytesOut) {}

// Makes the controls and leaves them empty: the grids get their header row only, and FormShow()
// brings the data.
void TFDefOffset::buildContent() {
  using platform::place;
  Splitter1 = place<QSplitter>(this, "Splitter1", {0, 50, 482, 510}, Qt::Vertical);
  auto* top = new QWidget;
  top->setObjectName(QStringLiteral("P_Slaves"));
  Label1 = place<QLabel>(top, "Label1", {8, 4, 466, 16});
  ACG_DN_Slaves.take(place<ColumnGrid>(top, "ACG_DN_Slaves", {8, 22, 466, 160}));
  auto* bottom = new QWidget;
  bottom->setObjectName(QStringLiteral("P_Bytes"));
  Label2 = place<QLabel>(bottom, "Label2", {8, 4, 466, 16});
  Label3 = place<QLabel>(bottom, "Label3", {8, 22, 466, 16});
  PageControl1 = place<QTabWidget>(bottom, "PageControl1", {8, 42, 466, 270});
  Splitter1->addWidget(top);
  Splitter1->addWidget(bottom);
  Splitter1->setSizes({190, 320});

  ACG_DN_Slaves->setRowCount(1);
  ACG_DN_Slaves->setSelectionBehavior(QAbstractItemView::SelectRows);
  // The column is ignored, so a click anywhere in a row chooses its slave.
  ACG_DN_Slaves->onClickCell = [this](int, int row) { ACG_DN_SlavesClick(row); };

  // Both tabs are built alike. The tuples hold addresses, so the loop fills the TabSheet1 and
  // TabSheet2 members themselves.
  for (auto [grid, tab, tabName] : {std::tuple{&ACG_ByteIN, &TabSheet1, "TabSheet1"},
                                    std::tuple{&ACG_ByteOUT, &TabSheet2, "TabSheet2"}}) {
    *tab = new QWidget;
    (*tab)->setObjectName(QString::fromLatin1(tabName));
    PageControl1->addTab(*tab, QString());
    grid->take(place<ColumnGrid>(*tab, "", {0, 0, 460, 240}));
    (*grid)->setRowCount(1);
  }
}

void TFDefOffset::frameBuilt() {
  PageControl1->setCurrentWidget(TabSheet1);
}

void TFDefOffset::textsApplied() {
  for (const TableGrid* grid : {&ACG_DN_Slaves, &ACG_ByteIN, &ACG_ByteOUT}) grid->applyTexts();
}

void TFDefOffset::showFileError(const QString& path, const QString& reason) const {
  platform::showError(QStringLiteral("%1\n%2").arg(platform::nativePath(path), reason));
}

// Loads everything afresh at each showing, so edits left by a cancelled showing are gone.
void TFDefOffset::FormShow() {
  platform::Form::FormShow();
  List_Slaves_DN.clear();
  MAX_BYTE_IN = MAX_BYTE_OFFSET;
  MAX_BYTE_OUT = MAX_BYTE_OFFSET;
  // Must come before Select_First(). With an old index still set, its click would first copy the
  // rows left in the byte grids into the newly read slaves.
  Slave_Before_Select = -1;
  // A file not understood is not opened: OK would rewrite the offsets from what was not read.
  if (!Load_Slave_DN() || !Load_Offset_Slave_DN()) {
    // The slave list may have been read and only the offsets refused, so the slaves are dropped
    // here too. Select_First() then finds none and empties the byte grids.
    List_Slaves_DN.clear();
    ACG_DN_Slaves->setRowCount(1);
    Select_First();
    return closeWith(platform::ModalResult::Cancel);
  }
  Select_First();
}

// The grid is cut to its header first, so a list that cannot be read leaves no old slaves on show.
bool TFDefOffset::Load_Slave_DN() {
  ACG_DN_Slaves->setRowCount(1);
  std::vector<QStringList> texts;  // the grid shows them as the file holds them
  if (const platform::Error error = readSlaveList(List_Slaves_DN, &texts)) {
    platform::showError(*error);
    return false;
  }
  ColumnGrid::BulkUpdate bulk(*ACG_DN_Slaves);
  // The four texts of a row match the four columns of Slaves, and the loops below index one by the
  // other. A column added there needs a text in readSlaveList() as well.
  ACG_DN_Slaves.setDataRows(int(texts.size()));
  // Each slave's texts in the slave list's order: ID, bytes in, bytes out, mnemonic.
  for (int r = 1; r <= int(texts.size()); ++r)
    for (int c = 0; c < int(Slaves.columns.size()); ++c)
      ACG_DN_Slaves->setCell(c, r, texts[size_t(r - 1)][c]);
  return true;
}

bool TFDefOffset::Load_Offset_Slave_DN() {
  const platform::Error error = readOffsets(List_Slaves_DN);
  if (error) platform::showError(*error);
  return !error;
}

void TFDefOffset::Select_First() {
  // No slave means no bytes: both grids shrink to their header.
  if (List_Slaves_DN.empty()) {
    ACG_ByteIN->setRowCount(1);
    ACG_ByteOUT->setRowCount(1);
    return;
  }
  ACG_DN_Slaves->setCurrentCell(0, 1);
  ACG_DN_SlavesClick(1);
}

void TFDefOffset::ACG_DN_SlavesClick(int row) {
  if (row < 1 || row > int(List_Slaves_DN.size())) return;  // the header, or no slave
  // Has to run while Slave_Before_Select still names the slave on show; after the change below,
  // its edits would land in the newly chosen slave. Clicking the same row again just stores its
  // bytes and shows them once more.
  if (Slave_Before_Select >= 0) Save_Data_ByteIN_ByteOUT();
  ACG_DN_Slaves->selectRow(row);
  Slave_Before_Select = row - 1;
  Update_Slave_DN();
}

// Needs a valid Slave_Before_Select, which the click handler sets just before.
void TFDefOffset::Update_Slave_DN() {
  const TSlave_DN& slave = List_Slaves_DN[size_t(Slave_Before_Select)];
  showBytes(ACG_ByteIN, slave.SL_ByteIN, slave.SL_ByteIN_M);
  showBytes(ACG_ByteOUT, slave.SL_ByteOUT, slave.SL_ByteOUT_M);
}

bool TFDefOffset::Save_Data_ByteIN_ByteOUT() {
  // With no slave chosen the grids hold nothing to keep, and that counts as success.
  if (Slave_Before_Select < 0) return true;
  TSlave_DN& slave = List_Slaves_DN[size_t(Slave_Before_Select)];
  keepBytes(ACG_ByteIN, slave.SL_ByteIN, slave.SL_ByteIN_M);
  keepBytes(ACG_ByteOUT, slave.SL_ByteOUT, slave.SL_ByteOUT_M);
  return true;
}

bool TFDefOffset::Check_Data() {
  // The leading colons are needed: the member of the same name hides the free function.
  const QString error = ::Check_Data(List_Slaves_DN, Check_Byte_Offset);
  if (error.isEmpty()) return true;
  platform::showError(error);
  return false;
}

void TFDefOffset::bitbtn1Click() {
  // The slave on show has its latest edits only in the grids, so without this step they would be
  // neither checked nor written. When the check or the write fails, the page stays open with
  // everything still in List_Slaves_DN.
  Save_Data_ByteIN_ByteOUT();
  if (!Check_Data()) return;
  if (const platform::Error error = writeOffsets(List_Slaves_DN)) return platform::showError(*error);
  closeWith(platform::ModalResult::Ok);
}
