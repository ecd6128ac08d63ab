// A guard for changes that must not change what the program shows or writes: it starts the whole
// program in a temporary folder, and writes into the folder given on its command line
// - every form's controls (kind, name, place, texts, items, cells, tree rows) and a hash of its
//   picture, when created, after its first showing, after OK on a filled page, at a second
//   showing, and after a language switch;
// - every message shown, and every file the pages, the generators and the bank compiler wrote.
// Two runs, before and after a change, are compared with `diff -r`; the pictures land beside
// the dumps for a look where the hashes differ.
//
//   GuardDump <output folder>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTextStream>
#include <QTreeView>
#include <QXmlStreamReader>
#include <functional>
#include <map>
#include <optional>

#include "CategoryPanelGroup.h"
#include "Clock.h"
#include "ColumnGrid.h"
#include "Controls.h"
#include "Default_Texts.h"
#include "FileDialogs.h"
#include "Form.h"
#include "Messages.h"
#include "Paths.h"
#include "UComon.h"
#include "UDefOffset.h"
#include "UEds.h"
#include "UIEC_61850_Access.h"
#include "ULanguage.h"
#include "UMeter_Bus.h"
#include "UParGen.h"
#include "USaveBincc.h"
#include "UScanDecode.h"
#include "UVeltanoreFirmWare.h"

namespace {

// Set once at the start of main and read by the writers below. It is an absolute path, so the
// dumps land in one folder even if the program changes its working directory while a page or a
// generator runs.
QString outDir;
QString baseDir;         // the temporary folder, which messages name as <base>
// The message, modal and file dialog handlers that main installs append here, and so do several
// steps themselves. flushMessages writes the list out and empties it, so a message with no flush
// after it is carried into the file of the next step that flushes. A new step therefore needs a
// flush of its own to be told apart.
QStringList messageLog;  // messages of the step under way

// Keeps a text on one line of the dump, so that a line of the diff points at one control. The
// backslash has to be doubled first: done last, it would also double the backslashes put in for
// line breaks. A line break becomes backslash and n, while a text that already holds backslash and
// n gets two backslashes, so the two stay apart.
QString quoted(const QString& text) {
  QString shown = text;
  shown.replace(u'\\', QStringLiteral("\\\\"))
      .replace(u'\n', QStringLiteral("\\n"))
      .replace(u'\r', QStringLiteral("\\r"));
  shown.replace(u'\t', QStringLiteral("\\t")).replace(u'"', QStringLiteral("\\\""));
  return u'"' + shown + u'"';
}

QString rect(const QRect& r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The relative name may hold folders, which are made here. Opening truncates, so two calls with
// the same name keep only the later text: a stage and a form name together have to be unique
// within a run. A file that cannot be opened ends the program, since a dump left out would look
// like a change in the diff.
void writeText(const QString& relative, const QString& text) {
  const QString path = outDir + u'/' + relative;
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(path));
  file.write(text.toUtf8());
}

// --- controls ---

QString kindOf(const QWidget* w) {
  // The first cast that fits gives the kind, so a derived class has to be asked before its base.
  // QRadioButton and QCheckBox are also QAbstractButtons, and labels, text edits, scroll areas and
  // item views are also QFrames: with the frame test moved up they would all read "Frame".
  if (qobject_cast<const platform::ColumnGrid*>(w)) return QStringLiteral("Grid");
  if (qobject_cast<const QAbstractItemView*>(w)) return QStringLiteral("ItemView");
  if (qobject_cast<const QRadioButton*>(w)) return QStringLiteral("Radio");
  if (qobject_cast<const QCheckBox*>(w)) return QStringLiteral("CheckBox");
  if (qobject_cast<const QAbstractButton*>(w)) return QStringLiteral("Button");
  if (qobject_cast<const QLabel*>(w)) return QStringLiteral("Label");
  if (qobject_cast<const QLineEdit*>(w)) return QStringLiteral("Edit");
  if (qobject_cast<const QComboBox*>(w)) return QStringLiteral("Combo");
  if (qobject_cast<const QTabWidget*>(w)) return QStringLiteral("Tabs");
  if (qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w))
    return QStringLiteral("Text");
  if (qobject_cast<const QScrollArea*>(w)) return QStringLiteral("ScrollArea");
  if (qobject_cast<const QGroupBox*>(w)) return QStringLiteral("Group");
  if (qobject_cast<const QFrame*>(w)) return QStringLiteral("Frame");
  return QStringLiteral("Widget");
}

// A picture by its pixels (an icon's cache key changes from run to run), a colour by its name.
QString pictureText(const QVariant& value) {
  // An icon, pixmap or image is brought to a QImage, and its size and the MD5 of its pixels stand
  // for it. An icon is drawn at 16 by 16, so a change that shows only at other sizes leaves this
  // text as it was. For a type not listed only the type's name is given, not the value.
  QImage image;
  switch (value.metaType().id()) {
    case QMetaType::QIcon:
      image = qvariant_cast<QIcon>(value).pixmap(16, 16).toImage();
      break;
    case QMetaType::QPixmap:
      image = qvariant_cast<QPixmap>(value).toImage();
      break;
    case QMetaType::QImage:
      image = qvariant_cast<QImage>(value);
      break;
    case QMetaType::QColor:
      return qvariant_cast<QColor>(value).name();
    default:
      return value.typeName();
  }
  if (image.isNull()) return QStringLiteral("null");
  const QByteArray bits(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
  return QStringLiteral("%1x%2 ").arg(image.width()).arg(image.height()) +
         QString::fromLatin1(QCryptographicHash::hash(bits, QCryptographicHash::Md5).toHex());
}

// A model may answer the foreground role with a brush or with a plain colour. Both end up as the
// same "#rrggbb" name, so going from one to the other makes no difference in the dump. The name
// leaves out the alpha channel and the brush's pattern.
QString brushText(const QVariant& value) {
  if (value.metaType().id() == QMetaType::QBrush) return qvariant_cast<QBrush>(value).color().name();
  if (value.metaType().id() == QMetaType::QColor) return qvariant_cast<QColor>(value).name();
  return value.typeName();
}

// The rows of a row index, from the top: "0/2/1"; "none" for no index.
QString indexPath(const QModelIndex& index) {
  // The walk goes from the index up through its parents, so each row is put in front of those
  // already found. Columns are left out: two cells of one row give the same path.
  QStringList rows;
  for (QModelIndex i = index; i.isValid(); i = i.parent()) rows.prepend(QString::number(i.row()));
  return rows.isEmpty() ? QStringLiteral("none") : rows.join(u'/');
}

// Writes the rows under `parent` and calls itself for the children of each row, two blanks further
// in; an invalid parent stands for the root. The limit holds for each level by itself, not for the
// tree as a whole. A level cut short ends with its true row count, so a change in the number of
// rows shows even past the limit.
void dumpModel(QTextStream& out, const QAbstractItemView* view, const QAbstractItemModel& model,
               const QModelIndex& parent, const QString& indent, int limit) {
  const auto* tree = qobject_cast<const QTreeView*>(view);
  const int rows = model.rowCount(parent);
  const int columns = model.columnCount(parent);
  for (int r = 0; r < rows && r < limit; ++r) {
    QStringList cells;
    for (int c = 0; c < columns; ++c) {
      const QModelIndex index = model.index(r, c, parent);
      QString cell = model.data(index, Qt::DisplayRole).toString();
      const QVariant check = model.data(index, Qt::CheckStateRole);
      // Only a cell with a check box gives a valid value here. Qt counts 0 as unchecked, 1 as
      // partly and 2 as checked, so a ticked box the user may change reads "[2]" and one he may
      // not reads "[2 fixed]".
      if (check.isValid())
        cell += QStringLiteral("[%1%2]")
                    .arg(check.toInt())
                    .arg(model.flags(index).testFlag(Qt::ItemIsUserCheckable) ? "" : " fixed");
      if (const QVariant picture = model.data(index, Qt::DecorationRole); picture.isValid())
        cell += QStringLiteral("[picture ") + pictureText(picture) + u']';
      if (const QVariant colour = model.data(index, Qt::ForegroundRole); colour.isValid())
        cell += QStringLiteral("[colour ") + brushText(colour) + u']';
      if (const QVariant tip = model.data(index, Qt::ToolTipRole); tip.isValid())
        cell += QStringLiteral("[tip ") + tip.toString() + u']';
      if (!model.flags(index).testFlag(Qt::ItemIsEnabled)) cell += QStringLiteral("[disabled]");
      if (model.flags(index).testFlag(Qt::ItemIsEditable)) cell += QStringLiteral("[editable]");
      if (view && view->selectionModel() && view->selectionModel()->isSelected(index))
        cell += QStringLiteral("[selected]");
      cells << quoted(cell);
    }
    // Children and the expanded state belong to the index in column 0, so that one is asked for
    // both. The children are written for a closed row too; the word "expanded" alone tells whether
    // the user would see them.
    const QModelIndex first = model.index(r, 0, parent);
    out << indent << "row " << r << (tree && tree->isExpanded(first) ? " expanded" : "") << ": "
        << cells.join(u' ') << '\n';
    if (model.hasChildren(first)) dumpModel(out, view, model, first, indent + QStringLiteral("  "), limit);
  }
  if (rows > limit) out << indent << "... " << rows << " rows\n";
}

// Rows are counted from 1 here, as in fillGrids, and the captions come from the model's header
// data. A column's list of items is given by its size, a hash of all items and the first four, so
// a change far down a long list still alters the line while the dump stays short.
void dumpGrid(QTextStream& out, const platform::ColumnGrid& g, const QString& indent) {
  out << indent << "grid " << g.columnCount() << "x" << g.rowCount() << " current " << g.currentColumn()
      << "," << g.currentRow() << " scroll " << g.horizontalScrollBar()->value() << ","
      << g.verticalScrollBar()->value() << " header height " << g.horizontalHeader()->height() << '\n';
  for (int c = 0; c < g.columnCount(); ++c) {
    out << indent << "  col " << c << " w" << g.columnWidth(c) << (g.isColumnHidden(c) ? " hidden" : "")
        << " ed" << int(g.columnEditor(c)) << " max" << g.columnMaxLength(c) << " dbl"
        << g.columnDoubleClickEdits(c) << " align" << int(g.columnAlignment(c)) << " color "
        << g.columnColor(c).name() << " header "
        << quoted(g.model()->headerData(c, Qt::Horizontal).toString()) << " hint " << quoted(g.headerHint(c));
    const QStringList items = g.columnItems(c);
    if (!items.isEmpty())
      out << " items " << items.size() << " "
          << QString::fromLatin1(
                 QCryptographicHash::hash(items.join(u'\n').toUtf8(), QCryptographicHash::Md5).toHex())
          << " " << quoted(items.mid(0, 4).join(u'|'));
    out << '\n';
  }
  // A row with nothing beyond column 0 is left out, which keeps large empty grids short. The marks
  // are added before the test, so a row that holds just an unticked box, a read-only mark or a
  // colour still counts as filled.
  for (int r = 1; r < g.rowCount(); ++r) {
    QStringList cells;
    bool any = false;
    for (int c = 0; c < g.columnCount(); ++c) {
      QString cell = g.cell(c, r);
      if (g.hasCellCheckBox(c, r))
        cell += g.isCellChecked(c, r) ? QStringLiteral("[x]") : QStringLiteral("[ ]");
      if (g.isCellReadOnly(c, r)) cell += QStringLiteral("[ro]");
      if (g.cellColor(c, r).isValid()) cell += QStringLiteral("[") + g.cellColor(c, r).name() + u']';
      if (c > 0 && !cell.isEmpty()) any = true;
      cells << quoted(cell);
    }
    if (any) out << indent << "  row " << r << " h" << g.rowHeight(r) << ": " << cells.join(u' ') << '\n';
  }
}

// Writes one line for the widget, then what is inside it, calling itself for the widgets it holds.
// `form` is the root whose coordinates every place is given in, so `w` has to be the form itself
// or lie within it, as mapTo demands. isVisibleTo answers as if the form were shown, so a form not
// on the screen still tells its hidden controls from the others.
void dumpWidget(QTextStream& out, const QWidget* form, const QWidget* w, int depth) {
  const QString indent(depth * 2, u' ');
  const QRect place(w->mapTo(form, QPoint(0, 0)), w->size());
  out << indent << kindOf(w) << ' ' << (w->objectName().isEmpty() ? QStringLiteral("-") : w->objectName())
      << ' ' << rect(place) << (w->isVisibleTo(form) ? "" : " hidden") << (w->isEnabled() ? "" : " disabled");
  if (!w->toolTip().isEmpty()) out << " tip " << quoted(w->toolTip());
  // A font is set either in points or in pixels, and Qt gives -1 for the other one. Both are
  // written, so that a change from one way to the other shows as well.
  const QFont font = w->font();
  out << " font " << font.family() << ' ' << font.pointSizeF() << '/' << font.pixelSize()
      << (font.bold() ? " bold" : "");
  if (!w->styleSheet().isEmpty()) out << " style " << quoted(w->styleSheet());
  if (const auto* l = qobject_cast<const QLabel*>(w))
    out << " text " << quoted(l->text()) << " align " << int(l->alignment())
        << (l->wordWrap() ? " wrap" : "");
  if (const auto* b = qobject_cast<const QAbstractButton*>(w))
    out << " text " << quoted(b->text())
        << (b->isCheckable() ? (b->isChecked() ? " checked" : " unchecked") : "");
  if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
    out << " text " << quoted(e->text()) << " max " << e->maxLength() << " echo " << int(e->echoMode())
        << (e->isReadOnly() ? " ro" : "");
    if (const auto* pe = qobject_cast<const platform::Edit*>(w)) out << " limit " << pe->typingLimit();
  }
  if (const auto* c = qobject_cast<const QComboBox*>(w)) {
    QStringList items;
    for (int i = 0; i < c->count(); ++i) items << c->itemText(i);
    out << " current " << c->currentIndex() << ' ' << quoted(c->currentText())
        << (c->isEditable() ? " editable" : "") << " items " << quoted(items.join(u'|'));
  }
  if (const auto* t = qobject_cast<const QPlainTextEdit*>(w)) out << " text " << quoted(t->toPlainText());
  if (const auto* t = qobject_cast<const QTextEdit*>(w)) out << " text " << quoted(t->toPlainText());
  if (const auto* p = qobject_cast<const platform::CategoryPanel*>(w))
    out << " panel " << quoted(p->caption()) << " height " << p->panelHeight()
        << (p->collapsed() ? " collapsed" : "");
  out << '\n';

  // Asked before the item view below, in the same order as in kindOf, so that a grid gets its
  // column and cell details and not the plain rows of its model.
  if (const auto* g = qobject_cast<const platform::ColumnGrid*>(w)) return dumpGrid(out, *g, indent);
  if (const auto* v = qobject_cast<const QAbstractItemView*>(w)) {
    if (const QAbstractItemModel* model = v->model()) {
      QStringList headers;
      for (int c = 0; c < model->columnCount(); ++c)
        headers << quoted(model->headerData(c, Qt::Horizontal).toString());
      out << indent << "  headers " << headers.join(u' ') << " current " << v->currentIndex().row() << " at "
          << indexPath(v->currentIndex()) << '\n';
      dumpModel(out, v, *model, {}, indent + QStringLiteral("  "), 2000);
    }
    return;
  }
  // The pages are taken from the tab widget and not from its child list, because Qt keeps them
  // inside a stacked widget of its own. Returning afterwards keeps that container and the tab bar
  // out of the dump. The pages behind the current one are written too.
  if (const auto* tabs = qobject_cast<const QTabWidget*>(w)) {
    out << indent << "  current tab " << tabs->currentIndex() << '\n';
    for (int i = 0; i < tabs->count(); ++i) {
      out << indent << "  tab " << quoted(tabs->tabText(i)) << (tabs->isTabEnabled(i) ? "" : " disabled")
          << '\n';
      dumpWidget(out, form, tabs->widget(i), depth + 2);
    }
    return;
  }
  if (const auto* area = qobject_cast<const QScrollArea*>(w)) {
    out << indent << "  scroll " << area->horizontalScrollBar()->value() << ","
        << area->verticalScrollBar()->value() << '\n';
    if (area->widget()) dumpWidget(out, form, area->widget(), depth + 1);
    return;
  }
  // These controls are described by their own line above. Their children are inner widgets such as
  // the line edit of an editable combo box, so the walk stops here.
  if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QLineEdit*>(w) ||
      qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
      qobject_cast<const QTextEdit*>(w))
    return;
  // children() also lists layouts and other objects that are not widgets, so the cast picks out
  // the widgets. A child that is a window of its own, such as a dialog owned by the form, is no
  // part of the form's area and is left out.
  for (const QObject* child : w->children())
    if (const auto* cw = qobject_cast<const QWidget*>(child); cw && !cw->isWindow())
      dumpWidget(out, form, cw, depth + 1);
}

// Serves as the file name of a form's dumps. The meta object names the nearest class that has the
// Q_OBJECT macro, so a form class without it would carry its base's name and could overwrite the
// dump of another form.
QString formName(const QWidget* form) {
  return QString::fromLatin1(form->metaObject()->className());
}

// Writes the controls and the picture of one form for one stage. grab draws the form into an image
// whether or not it is on the screen. The hash goes into the text and the picture itself into a
// folder apart, so the text file alone already tells that the picture changed.
void dumpForm(const QString& stage, QWidget* form) {
  QString text;
  QTextStream out(&text);
  out << "window " << quoted(form->windowTitle()) << " size " << form->width() << "x" << form->height()
      << '\n';
  dumpWidget(out, form, form, 0);
  // The picture line is appended to the string directly, behind the stream's back, so whatever the
  // stream still holds has to be written out first.
  out.flush();
  const QImage picture = form->grab().toImage();
  const QByteArray bits(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes());
  const QString hash = QString::fromLatin1(QCryptographicHash::hash(bits, QCryptographicHash::Md5).toHex());
  text += QStringLiteral("picture %1x%2 %3\n").arg(picture.width()).arg(picture.height()).arg(hash);
  const QString name = stage + u'/' + formName(form);
  writeText(name + QStringLiteral(".txt"), text);
  QDir().mkpath(outDir + QStringLiteral("/pictures/") + stage);
  picture.save(outDir + QStringLiteral("/pictures/") + name + QStringLiteral(".png"));
}

// --- steps on the forms ---

// A deterministic value for every editable cell of a grid, so that a page saves full rows.
QString cellValue(const platform::ColumnGrid& g, int c, int r) {
  // The column's editor decides first, then the words in its caption. A list of items comes from
  // the column, unless the grid's cellItems hook gives one for this very cell. Taking (row +
  // column) modulo the list's size stays within the list and varies from cell to cell: row 3,
  // column 2 of a list of four gives item 1. With an empty list the caption decides.
  const QString header = g.model()->headerData(c, Qt::Horizontal).toString();
  QStringList items = g.columnItems(c);
  if (g.cellItems)
    if (const std::optional<QStringList> own = g.cellItems(c, r)) items = *own;
  switch (g.columnEditor(c)) {
    case platform::CellEditor::ComboList:
    case platform::CellEditor::ComboEdit:
      if (!items.isEmpty()) return items[(r + c) % items.size()];
      break;
    case platform::CellEditor::CheckYN:
      // Column 1 gets Y in every row. The other columns alternate: row 2 has N in column 2 and Y
      // in column 3.
      return c == 1 || (r + c) % 2 ? QStringLiteral("Y") : QStringLiteral("N");
    default:
      if (!items.isEmpty()) return items[(r + c) % items.size()];
      break;
  }
  const auto has = [&](const char* word) {
    return header.contains(QLatin1String(word), Qt::CaseInsensitive);
  };
  if (header.contains(QLatin1String("IP")) || has("PLC Address") || has("Server"))
    return QStringLiteral("192.168.1.%1").arg(r % 10 + 1);
  // Asked before "Index", which is part of this word. The values run from 1 to 200: row 9 gives
  // 10, written 0x0A. toUpper raises the x of the prefix along with the hex digits, so the x is
  // put back afterwards.
  if (has("SubIndex"))
    return QStringLiteral("0x%1").arg(r % 200 + 1, 2, 16, QLatin1Char('0')).toUpper().replace(u'X', u'x');
  if (has("Key")) return QStringLiteral("0001020304050607");
  if (has("Rack") || has("Start Bit")) return QString::number(has("Rack") ? r % 4 : 0);
  if (has("Byte") || has("Length") || has("Len.")) return QStringLiteral("1");
  // Each row gets an index of its own, so that no two rows of a grid describe the same object: row
  // 10 gives 0x200A.
  if (has("Index"))
    return QStringLiteral("0x%1").arg(0x2000 + r, 4, 16, QLatin1Char('0')).toUpper().replace(u'X', u'x');
  if (has("Dimension")) return QStringLiteral("4");
  if (has("Time")) return QStringLiteral("100");
  if (has("Description") || has("Mnemonic") || has("Name")) {
    QString letters;
    // The row number in base 26 with a as zero, which gives every row a different name made of
    // letters only: row 1 is "rowb", row 26 is "rowba".
    for (int n = r; n > 0; n /= 26) letters.prepend(QChar(u'a' + n % 26));
    return QStringLiteral("row") + letters;
  }
  return QString::number(r % 4 + 1);
}

// Fills the cells a user could fill: from row 1 and column 1 on, without hidden or fixed columns
// and read-only cells. A tick column is set through its check box and gets no text. Cells are
// filled row by row from the left, so a cellItems hook that looks at the row finds the cells to
// the left already filled.
void fillGrids(QWidget* form) {
  for (platform::ColumnGrid* g : form->findChildren<platform::ColumnGrid*>()) {
    for (int r = 1; r < g->rowCount(); ++r) {
      for (int c = 1; c < g->columnCount(); ++c) {
        if (g->isColumnHidden(c) || g->columnEditor(c) == platform::CellEditor::Fixed ||
            g->isCellReadOnly(c, r))
          continue;
        if (g->columnEditor(c) == platform::CellEditor::Tick) {
          if (g->hasCellCheckBox(c, r)) g->setCellChecked(c, r, (r + c) % 2);
          continue;
        }
        g->setCell(c, r, cellValue(*g, c, r));
      }
    }
  }
}

// Null if the form has no push button of that object name. main tests for this; the other callers
// count on the button being there. The object name is used because the text changes with the
// language.
QPushButton* button(QWidget* form, const char* name) {
  return form->findChild<QPushButton*>(QString::fromLatin1(name));
}

// Set in main before the forms are made: the folder of the project that the settings file names as
// the last one. The hand-written page files go in here, and dumpProjectFiles reads it back.
QString projectDir;

// Copies each file whole and lists it with its size and MD5 in an index. A directory walk gives
// the names in no fixed order, so they are sorted first; otherwise two equal runs could write
// different indexes. Files stay in the project between stages, so a later stage also holds those
// of earlier stages that nobody removed.
void dumpProjectFiles(const QString& stage) {
  QDirIterator it(projectDir, QDir::Files, QDirIterator::Subdirectories);
  QStringList files;
  while (it.hasNext()) files << it.next();
  files.sort();
  QString index;
  for (const QString& path : files) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    const QString relative = QDir(projectDir).relativeFilePath(path);
    index += QStringLiteral("%1 %2 %3\n")
                 .arg(relative)
                 .arg(bytes.size())
                 .arg(QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()));
    const QString target = outDir + QStringLiteral("/files/") + stage + u'/' + relative;
    QDir().mkpath(QFileInfo(target).path());
    QFile copy(target);
    copy.open(QIODevice::WriteOnly | QIODevice::Truncate);
    copy.write(bytes);
  }
  writeText(QStringLiteral("files/") + stage + QStringLiteral(".index"), index);
}

// Writes a file even when the log is empty, so a step without messages leaves a file with one line
// break. A first message then shows in the diff as a changed file and not as a new one.
void flushMessages(const QString& relative) {
  writeText(QStringLiteral("messages/") + relative + QStringLiteral(".txt"), messageLog.join(u'\n') + u'\n');
  messageLog.clear();
}

// OK pressed on a shown page, then the page shown again with what it saved.
void saveAndShowAgain(platform::Form& form, QPushButton& ok, const QString& okStage,
                      const QString& againStage) {
  // The modal result is logged because it tells whether the page accepted its content. The dump
  // right after OK shows what saving did to the controls; FormShow then loads the page anew, so
  // the dump after it shows what came back from the saved file. The messages are flushed apart for
  // the two halves.
  const QString name = formName(&form);
  ok.click();
  messageLog << QStringLiteral("result %1").arg(int(form.modalResult()));
  flushMessages(okStage + u'/' + name);
  dumpForm(okStage, &form);
  form.FormShow();
  flushMessages(againStage + u'/' + name);
  dumpForm(againStage, &form);
}

// Page files whose rows carry more than the grids show, or that a generator reads: each written
// with content, the page shown, saved as read and shown again, so that reading and writing them
// is guarded with content (OPC UA servers with variables of every node type, an EtherNet/IP row
// with a target configuration, an IEC 61850 catalog device with a mapped dataset, SNMP variables
// read by the MIB writer before and after the page saved them).
void writeProjectFile(const QString& relative, QByteArrayView bytes) {
  // Replaces the file whole and makes its folder if needed. The bytes go out as they are, so
  // callers can write broken XML on purpose and can put back files they read before.
  const QString path = projectDir + u'/' + relative;
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(path));
  file.write(bytes.data(), bytes.size());
}

// The pieces are joined without escaping, and `rest` holds ready-made attributes, so a caller has
// to pass text that is already valid inside an XML attribute.
QByteArray opcUaVariable(const char* enable, const char* name, const char* type, const char* id,
                         const char* rest) {
  return QByteArray("<Variable Enable=\"") + enable + "\" DisplayName=\"" + name + "\" NodeType=\"" + type +
         "\" NodeID=\"" + id + "\" " + rest + "/>";
}

// The values are uneven so that the page's reading of them is pinned down: numbers with a leading
// blank, switches given as 1, 0 or Y, a node type in lower case, attributes left out, and a second
// server whose element has another name and whose read list is empty. What the page makes of them
// shows in its dump and in the file it saves.
QByteArray opcUaClientFile() {
  const char* array =
      "VarType=\"Float\" NameSpaceIndex=\"2\" VarArray=\"Array\" Start=\"0\" Length=\"2\" OnChange=\"1\" "
      "OnCMD=\"0\" OnTimer=\"1\" Time=\"250\" Position=\"8\" StartBit=\"0\" Swap=\"1\" Swap_Word=\"0\" "
      "Swap_All=\"1\" Mnemonic=\"m &amp; n\"";
  const char* text =
      "VarType=\"String\" NameSpaceIndex=\" 7\" Time=\"100\" Position=\"40\" Mnemonic=\"\" Swap_Word=\"Y\"";
  const char* flag =
      "VarType=\"boolean\" NameSpaceIndex=\"0\" OnTimer=\"1\" Time=\"100\" Position=\"100\" StartBit=\"3\" "
      "Mnemonic=\"f\"";
  return "<OPC_UA_Client><OPC_UA_Server_List>"
         "<OPC_UA_Server Enable=\"1\" ServerAddress=\"opc.tcp://127.0.0.1:4840\" Authorization=\"Username "
         "and "
         "Password\" UserName=\"op\" Password=\"pw&lt;\" Certificate=\"-----BEGIN-----&#10;AAA\" "
         "PrivateKey=\"k\" SecurityType=\"Sign\" SecurityPolicy=\"Basic 256\" Mnemonic=\"Line 1\">"
         "<OPC_UA_Variables><OPC_UA_Read_Var>" +
         opcUaVariable("1", "Speed", "Guid", "0A1B2C3D-0001-0002-0304-05060708090A", array) +
         opcUaVariable("0", "Name", "String", "ns=2;s=a", text) +
         opcUaVariable("1", "Raw", "ByteString", "AQID", text) + "</OPC_UA_Read_Var><OPC_UA_Write_Var>" +
         opcUaVariable("1", "Set", "Numeric", "85", flag) +
         opcUaVariable("Y", "Other", "numeric", " 9", flag) +
         "</OPC_UA_Write_Var></OPC_UA_Variables></OPC_UA_Server>"
         "<Any Enable=\"0\" ServerAddress=\"opc.tcp://127.0.0.1:4841\" Authorization=\"Anonymous\" "
         "UserName=\"\" "
         "Password=\"\" Certificate=\"\" PrivateKey=\"\" SecurityType=\"None\" SecurityPolicy=\"None\" "
         "Mnemonic=\"\"><OPC_UA_Variables><OPC_UA_Read_Var/><OPC_UA_Write_Var>" +
         opcUaVariable("1", "Flag", "Numeric", "12", flag) +
         "</OPC_UA_Write_Var></OPC_UA_Variables></Any></OPC_UA_Server_List></OPC_UA_Client>";
}

// The two parameter objects take 8 and 24 bits, together the 32 bits, or 4 bytes, that the
// configuration around them states; changing one alone breaks that sum. The limits of the second
// try the reading of numbers: -5000000000 does not fit into 32 bits, and the maximum is written
// with a dollar sign. The last row has only a switch and an address, so the other attributes are
// missing.
QByteArray etherNetIpFile() {
  return "<EtherNetIP_Master_Access><row Enable=\"Y\" IP_Address=\"192.168.1.10\" Start_Input=\"0\" "
         "Num_Input=\"10\" Start_Output=\"0\" Num_Output=\"10\" Time_Poll=\"100\" Instance_T_O=\"1\" "
         "Connection_Point_T_O=\"100\" Instance_O_T=\"1\" Connection_Point_O_T=\"101\" "
         "Dim_Header_T_O=\"Default\" "
         "Dim_Header_O_T=\"4\" EnableElectronicKey=\"N\" ElectronicKey=\"\" EnableDataSegment=\"Y\" "
         "DataSegment=\"0x01,0x00,0x00,0x00\" ResetData=\"N\" Mnemonic=\"first\">"
         "<TargetCong FileName=\"/eds/a.eds\" Size=\"4\" Format=\"Assem100\" AO_Name=\"Config\" "
         "AO_SizeBit=\"32\">"
         "<ParamObjects><ParamObject BitSize=\"8\" ParamName=\"Param1\" Name=\"Mode\" DataSizeByte=\"1\" "
         "DataType=\"198\" Min=\"0\" Max=\"2\" Default=\"0\" Value=\"1\" Enum=\"1\"><EnumList>"
         "<Enum Value=\"0\" Description=\"Off\"/><Enum Value=\" 1\" Description=\"On &amp; "
         "fast\"/></EnumList>"
         "</ParamObject><ParamObject BitSize=\"24\" ParamName=\"Param2\" Name=\"Limit\" DataSizeByte=\"3\" "
         "DataType=\"200\" Min=\"-5000000000\" Max=\"$FF\" Default=\"0\" Value=\"0\" "
         "Enum=\"Y\"/></ParamObjects>"
         "</TargetCong></row><row Enable=\"N\" IP_Address=\"192.168.1.11\"/></EtherNetIP_Master_Access>";
}

// iecClientFile refers to the names given here: device IED and logical device LD make IEDLD, and
// class GGIO with instance 1 makes GGIO1, so the first member of the dataset is
// IEDLD/GGIO1.Ind1.stVal. A name changed here needs the same change there, or the two no longer
// match.
QByteArray sclFile() {
  const auto fcda = [](const QByteArray& dobj) {
    return "<FCDA ldInst=\"LD\" lnClass=\"GGIO\" lnInst=\"1\" doName=\"" + dobj +
           "\" daName=\"stVal\" fc=\"ST\"/>";
  };
  return "<SCL xmlns=\"http://www.iec.ch/61850/2003/SCL\"><IED name=\"IED\"><AccessPoint name=\"AP\"><Server>"
         "<LDevice inst=\"LD\"><LN0 lnClass=\"LLN0\" lnType=\"L0\" inst=\"\"><DataSet name=\"DS\">" +
         fcda("Ind1") + fcda("Ind2") +
         "</DataSet><GSEControl name=\"gcb\" datSet=\"DS\"/></LN0><LN lnClass=\"GGIO\" inst=\"1\" "
         "lnType=\"G\"/>"
         "</LDevice></Server></AccessPoint></IED><DataTypeTemplates><LNodeType id=\"L0\"/><LNodeType "
         "id=\"G\">"
         "<DO name=\"Ind1\" type=\"SPS\"/><DO name=\"Ind2\" type=\"SPS\"/><DO name=\"AnIn\" type=\"MV\"/>"
         "</LNodeType><DOType id=\"SPS\"><DA name=\"stVal\" bType=\"BOOLEAN\" fc=\"ST\"/></DOType>"
         "<DOType id=\"MV\"><DA name=\"mag\" bType=\"Struct\" type=\"AV\" fc=\"MX\"/></DOType>"
         "<DAType id=\"AV\"><BDA name=\"f\" bType=\"FLOAT32\"/></DAType></DataTypeTemplates></SCL>";
}

// Holds one float variable and a dataset of two booleans that match the description in sclFile.
// Beside them stand entries that match nothing in it: a variable with the reference "x", a dataset
// "none", and a catalog entry for "gone.icd", which contentPages does not write.
QByteArray iecClientFile() {
  const auto variable = [](const char* type, const char* reference, const char* position) {
    return QByteArray("<DA_Item Index=\"0\" bType=\"") + type + "\" fc=\"MX\" Reference=\"" + reference +
           "\" StartByte=\"2\" NumByte=\"4\" IPAddress=\"192.168.1.5\" Port=\"102\" OnChange=\"Y\" "
           "OnCMD=\"N\" "
           "OnTimer=\"Y\" Time=\"500\" Position=\"" +
           position +
           "\" StartBit=\"0\" ReadWrite=\"Read\" Convertion=\"None\" MoltFact=\"none\" Mnemonic=\"v\"/>";
  };
  const auto member = [](const char* dobj, const char* position) {
    return QByteArray("<DataSet_DA_Item bType=\"BOOLEAN\" Reference=\"IEDLD/GGIO1.") + dobj +
           ".stVal\" Position=\"" + position +
           "\" StartBit=\"1\" Convertion=\"None\" MoltFact=\"none\" Mnemonic=\"" + dobj + "\"/>";
  };
  return "<IEC_68850_Client><List_ICD_Files><ICD_File Name=\"IED\" FileName=\"ied.icd\"/>"
         "<ICD_File Name=\"Gone\" FileName=\"gone.icd\"/></List_ICD_Files><List_DA_Selected>" +
         variable("FLOAT32", "IEDLD/GGIO1.AnIn.mag.f", "10") + variable("VISSTRING255", "x", "20") +
         "</List_DA_Selected><List_DataSet_Selected><DataSet_Item Index=\"0\" Reference=\"IEDLD/LLN0.DS\" "
         "GooseName=\"gcb\" EnGoose=\"Y\" IPAddress=\"192.168.1.6\" Port=\"102\" Time=\"100\" "
         "Mnemonic=\"ds\">"
         "<DataSet_List_DAs>" +
         member("Ind1", "30") + member("Ind2", "31") +
         "</DataSet_List_DAs></DataSet_Item><DataSet_Item Index=\"1\" Reference=\"none\"/>"
         "</List_DataSet_Selected></IEC_68850_Client>";
}

// Only the rows of the read group carry the triggers, the time and the address, which `read`
// switches on. The rows differ in how they write the same thing: Y, y and n for the switch, Int
// and int for the type. One has an empty description, and a "note" element stands among them, so
// the results show what is taken as a row and as enabled.
QByteArray snmpTrapFile() {
  const auto variable = [](const char* enable, const char* type, const char* bits, const char* description,
                           bool read) {
    return QByteArray("<row Enable=\"") + enable + "\" Community_Name=\"Public\" Type=\"" + type + "\"" +
           (read ? " On_Change=\"Y\" On_Command=\"N\" On_Timer=\"Y\" Time=\"1000\"" : "") +
           " Position=\"4\" Bit=\"0\" NumBits=\"" + bits + "\" Description=\"" + description + "\"" +
           (read ? " IP_Address=\"192.168.1.9\"" : "") + " Conversion=\"None\" Mnemonic=\"m\"/>";
  };
  return "<SNMP_Trap><SNMP_Trap_Read>" + variable("Y", "Int", "16", "temp", true) +
         variable("n", "String", "8", "off", true) + variable("y", "int", "8", "", true) +
         variable("Y", "String", "4", "name", true) + "<note Enable=\"Y\" Description=\"stray\"/>" +
         "</SNMP_Trap_Read><SNMP_Trap_Write>" + variable("Y", "Int", "1", "set", false) +
         variable("Y", "String", "16", "text", false) +
         "</SNMP_Trap_Write></SNMP_Trap>\n<!--SW_VERSION = 1.000-->";
}

// For each page the file is written, the generator run if there is one, the page shown and OK
// pressed. The generator has to come before OK: afterwards it would read the page's own version of
// the file and not the hand-written one. The device description is written ahead of the loop
// because the IEC 61850 page's file names it.
void contentPages(FormRegistry& forms, TFVeltanoreFirmWare& main) {
  writeProjectFile(QStringLiteral("ICD_Catalog/ied.icd"), sclFile());
  const struct {
    FormId id;
    const char* file;
    QByteArray (*content)();
    const char* generator;  // run on the written file, before the page saves it
  } pages[] = {
      {FormId::FOPC_UA_Client_Access, "OPC_UA_Client.xml", opcUaClientFile, nullptr},
      {FormId::FEtherNetIP_Master_Access, "EtherNetIP_Master_Rules.xml", etherNetIpFile, nullptr},
      {FormId::FIEC_61850_Access, "IEC_61850_Client.xml", iecClientFile, nullptr},
      {FormId::FSNMP_Trap_Access, "SNMP_Trap.xml", snmpTrapFile, "Btn_SNMP_MIB"},
  };
  for (const auto& page : pages) {
    writeProjectFile(QString::fromLatin1(page.file), page.content());
    if (page.generator) {
      main.Btn_Click(main.findChild<QPushButton*>(QString::fromLatin1(page.generator)));
      flushMessages(QStringLiteral("9-content/") + QString::fromLatin1(page.generator));
    }
    auto* form = forms.get<platform::Form>(page.id);
    const QString name = formName(form);
    form->FormShow();
    flushMessages(QStringLiteral("9-content-shown/") + name);
    dumpForm(QStringLiteral("9-content-shown"), form);
    // Not every page names its OK button.
    QPushButton* ok = nullptr;
    // The first button with the right name or the text "OK" is taken. Since the text counts here,
    // this step belongs before main changes the table of texts.
    for (QPushButton* b : form->findChildren<QPushButton*>())
      if (!ok && (b->objectName() == QLatin1String("Btn_OK") || b->text() == QLatin1String("OK"))) ok = b;
    if (!ok) qFatal("no OK on %s", qPrintable(name));
    saveAndShowAgain(*form, *ok, QStringLiteral("9-content-ok"), QStringLiteral("9-content-again"));
  }
}

// Forms whose OK would leave the project or reach the outside world.
bool okIsSafe(FormId id) {
  // main presses OK, with filled grids, on the pages for which this gives true. A form added to
  // FormId falls into the default, so its OK will be pressed unless it is listed here.
  switch (id) {
    case FormId::FVeltanoreFirmWare:
    case FormId::FNew_Project:
    case FormId::FOpenConf:
    case FormId::FAbout:
    case FormId::FSoftOptions:
    case FormId::FBoot:
    case FormId::FScanDecode:
      return false;
    default:
      return true;
  }
}

// A file that is missing or cannot be opened gives empty bytes and no error, so the log of a step
// that wrote no file just shows nothing in its place.
QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString md5(QByteArrayView bytes) {
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// Marks the variant in which the whole element is taken out, and also names that variant's file.
// It is told from the others by its text, so this word cannot also serve as a value to try.
const QString kMissing = QStringLiteral("missing");

// The general parameters file with one setting changed: each setting the page saved, in turn set
// one higher, far out of range, empty, to a word and left out, then loaded, saved and compiled.
void generalParameterVariants(platform::Form& page) {
  // The file as the page saved it is kept in memory, and each variant starts from that copy, so
  // that only one setting differs at a time. At the end the copy is written back, because later
  // steps read the file again.
  const QString path = projectDir + QStringLiteral("/ParGen.xml");
  const QByteArray saved = readAll(path);
  std::vector<std::pair<QString, QString>> settings;
  QXmlStreamReader xml(saved);
  // Collects the name and text of each setting below the root. readElementText moves past the
  // setting's end tag and stops with an error on a nested element, so this counts on a flat file:
  // one root with simple settings in it.
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() != QLatin1String("Par_Gen"))
      settings.emplace_back(xml.name().toString(), xml.readElementText());
  for (const auto& [name, value] : settings) {
    bool number = false;
    const qint64 n = value.toLongLong(&number);
    QStringList variants{QStringLiteral("999999"), QString(), QStringLiteral("Word"), kMissing};
    // Only a whole number gets this variant: 1 becomes 0, which turns a switch off, 0 becomes 1,
    // and 100 becomes 101. An empty setting is no number and goes without.
    if (number) variants.prepend(QString::number(n == 1 ? 0 : n + 1));
    for (const QString& variant : variants) {
      const QString element = u'<' + name + u'>';
      const QString end = QStringLiteral("</") + name + u'>';
      QString text = QString::fromUtf8(saved);
      // `at` is the place just behind the opening tag. For an element A holding 5, eight
      // characters long at the start of the text, `at` is 3 and the closing tag begins at 4. The
      // replacement then takes 4 - 3 = 1 character, and the removal starts at 0 and takes 4 + 4 -
      // 3 + 3 = 8, the whole element.
      const qsizetype at = text.indexOf(element) + element.size();
      if (variant == kMissing)
        text.remove(at - element.size(), text.indexOf(end, at) + end.size() - at + element.size());
      else
        text.replace(at, text.indexOf(end, at) - at, variant);
      QFile file(path);
      file.open(QIODevice::WriteOnly | QIODevice::Truncate);
      file.write(text.toUtf8());
      // Closed before the page reads the file, because the bytes may still sit in the buffer of
      // QFile until then.
      file.close();
      page.FormShow();
      // The messages of the showing and of OK go into the one log of the variant and not through
      // flushMessages, so the list is emptied by hand after each of the two.
      QString log = QStringLiteral("shown: ") + messageLog.join(u'|') + u'\n';
      messageLog.clear();
      QString controls;
      QTextStream out(&controls);
      dumpWidget(out, &page, &page, 0);
      out.flush();
      log += QStringLiteral("controls ") + md5(controls.toUtf8()) + u'\n';
      button(&page, "Btn_OK")->click();
      log += QStringLiteral("ok: ") + messageLog.join(u'|') + u'\n';
      messageLog.clear();
      log += QStringLiteral("file ") + QString::fromUtf8(readAll(path)) + u'\n';
      // The compiler reads the project after OK was pressed, so it works on the file as the page
      // left it, which the line above has logged. The bank images are hashed only if no error came
      // back; otherwise the error's text takes their place.
      const BankError error = Compile_Banks();
      log += QStringLiteral("compiled ") + (error ? *error : md5(bank1Image()) + u' ' + md5(bank2Image())) +
             u'\n';
      writeText(QStringLiteral("8-pargen/%1=%2.txt")
                    .arg(name, variant.isEmpty() ? QStringLiteral("empty") : variant),
                log);
      writeText(QStringLiteral("8-pargen/%1=%2.controls")
                    .arg(name, variant.isEmpty() ? QStringLiteral("empty") : variant),
                controls);
    }
  }
  QFile file(path);
  file.open(QIODevice::WriteOnly | QIODevice::Truncate);
  file.write(saved);
}

// --- the general parameters page beyond the build's file: its choices, typed keys, the layouts
// of the family's models, and the elements of "ParGen.xml" that other pages read ---

// Every control, the focus chain and a picture hash of every panel shown.
void dumpParGen(const QString& stage, const QString& step, TFParGen& page) {
  // The panels are drawn one by one because a picture of the form shows only the part scrolled
  // into view, while grab draws a panel in full. The focus chain is a ring, so the walk ends when
  // it comes back to the page; widgets without a name are passed over.
  QString text;
  QTextStream out(&text);
  dumpWidget(out, &page, &page, 0);
  out << "focus chain:";
  for (QWidget* w = page.nextInFocusChain(); w && w != &page; w = w->nextInFocusChain())
    if (!w->objectName().isEmpty()) out << ' ' << w->objectName();
  out << '\n';
  for (platform::CategoryPanel* panel : page.CPG->panels()) {
    if (!panel->isVisibleTo(&page)) continue;
    const QImage picture = panel->grab().toImage();
    out << "picture " << panel->objectName() << ' ' << picture.width() << 'x' << picture.height() << ' '
        << md5(QByteArrayView(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes()))
        << '\n';
  }
  out.flush();
  writeText(stage + u'/' + step + QStringLiteral(".txt"), text);
}

// The control is used without a test, so the name has to be that of a combo box on the page.
// Choosing the item that is already current sends no signal, so the page's handler runs only on a
// real change.
void select(TFParGen& page, const char* name, int index) {
  page.findControl<QComboBox>(QLatin1String(name))->setCurrentIndex(index);
}
// The box has to exist on the page. Setting it to the state it already has sends no toggle signal,
// so a step that needs the page to react has to change the state.
void tick(TFParGen& page, const char* name, bool on) {
  page.findControl<QCheckBox>(QLatin1String(name))->setChecked(on);
}

// The user's choices that move, show, hide or enable rows of the build's panels.
void parGenChoices(TFParGen& page) {
  const QString stage = QStringLiteral("9-pargen-choices");
  page.FormShow();
  dumpParGen(stage, QStringLiteral("shown"), page);
  // Index -1 clears the choice, so the state with nothing chosen is dumped as well. The activation
  // method is not reset between bands: the "band1" dump is taken with the last method of band 0
  // still chosen, unless the page itself changes it.
  for (int band = -1; band < page.CB_LoRa_RF_Band->count(); ++band) {
    page.CB_LoRa_RF_Band->setCurrentIndex(band);
    dumpParGen(stage, QStringLiteral("band%1").arg(band), page);
    for (int method = -1; method < page.CB_LoRa_Activation_Method->count(); ++method) {
      page.CB_LoRa_Activation_Method->setCurrentIndex(method);
      dumpParGen(stage, QStringLiteral("band%1-activation%2").arg(band).arg(method), page);
    }
  }
  for (const char* box : {"CB_EthConn_En_DHCP_Cable", "CB_EthConn_En_DHCP_WiFi", "CB_EthConn_Enable_DNS",
                          "CB_ModbusTCPMaster_En_GAT", "CB_LoRa_Adaptive_DataRate"}) {
    // On and then off, so both states are dumped whatever the box was before, and each box is left
    // off for those that follow.
    for (bool on : {true, false}) {
      tick(page, box, on);
      dumpParGen(stage, QStringLiteral("%1-%2").arg(QLatin1String(box)).arg(on), page);
    }
  }
  flushMessages(stage);
}

// Each edit of the page typed into as a user does: the key goes to the edit that has the focus.
void parGenKeys(TFParGen& page) {
  // The page is really shown here, since widgets of a hidden window get the focus only once it is
  // shown, and the loop below follows the focus from edit to edit.
  page.FormShow();
  page.show();
  QString log;
  for (platform::Edit* edit : page.findChildren<platform::Edit*>()) {
    edit->setText(QString());
    edit->setFocus();
    QWidget* current = edit;
    // The keys mix decimal digits, hex and other letters, a minus sign, a blank and dots, so
    // filters for numbers, hex values and addresses each meet something to refuse. The event
    // carries only the text, with 0 as its key code.
    for (const QChar key : QStringLiteral("1a.G-f 9.0Z.")) {
      QWidget* before = page.focusWidget();
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
      QApplication::sendEvent(current, &press);
      QWidget* after = page.focusWidget();
      // Only a move of the focus made by this very key is followed, and only to another edit of
      // the same class. An edit that could not take the focus thus still gets all its keys, while
      // one that hands over to its neighbour sends the rest of the keys there.
      if (after != before && qobject_cast<platform::Edit*>(after)) current = after;
    }
    log += edit->objectName() + u' ' + quoted(edit->text()) + QStringLiteral(" ends in ") +
           current->objectName() + u' ' + quoted(static_cast<QLineEdit*>(current)->text()) + u'\n';
  }
  page.hide();
  writeText(QStringLiteral("9-pargen-keys.txt"), log);
  flushMessages(QStringLiteral("9-pargen-keys"));
}

using Routine = void (TFParGen::*)();

// The layouts of the family's models, and of each panel for its choices.
void parGenFamily(TFParGen& page) {
  const QString stage = QStringLiteral("10-pargen-family");
  page.FormShow();
  // A model is covered only if it stands in this list. Its two routines are called in the order
  // given, the panel order before the placing of the controls.
  const std::pair<const char*, std::pair<Routine, Routine>> models[] = {
      {"52R21", {&TFParGen::Order_TAB_Panels_52R21, &TFParGen::RePosition_Objects_52R21}},
      {"52R22", {&TFParGen::Order_TAB_Panels_52R22, &TFParGen::RePosition_Objects_52R22}},
      {"52R23", {&TFParGen::Order_TAB_Panels_52R23, &TFParGen::RePosition_Objects_52R23}},
      {"52R24", {&TFParGen::Order_TAB_Panels_52R24, &TFParGen::RePosition_Objects_52R24}},
      {"52R25", {&TFParGen::Order_TAB_Panels_52R25, &TFParGen::RePosition_Objects_52R25}},
      {"52R35", {&TFParGen::Order_TAB_Panels_52R35, &TFParGen::RePosition_Objects_52R35}},
      {"52R36", {&TFParGen::Order_TAB_Panels_52R36, &TFParGen::RePosition_Objects_52R36}},
      {"52R37", {&TFParGen::Order_TAB_Panels_52R37, &TFParGen::RePosition_Objects_52R37}},
      {"52R38", {&TFParGen::Order_TAB_Panels_52R38, &TFParGen::RePosition_Objects_52R38}},
      {"52R39", {&TFParGen::Order_TAB_Panels_52R39, &TFParGen::RePosition_Objects_52R39}},
      {"52R40", {&TFParGen::Order_TAB_Panels_52R40, &TFParGen::RePosition_Objects_52R40}},
      {"52R41", {&TFParGen::Order_TAB_Panels_52R41, &TFParGen::RePosition_Objects_52R41}},
      {"52R42", {&TFParGen::Order_TAB_Panels_52R42, &TFParGen::RePosition_Objects_52R42}},
      {"52R43", {&TFParGen::Order_TAB_Panels_52R43, &TFParGen::RePosition_Objects_52R43}},
      {"52R44", {&TFParGen::Order_TAB_Panels_52R44, &TFParGen::RePosition_Objects_52R44}},
      {"52R45", {&TFParGen::Order_TAB_Panels_52R45, &TFParGen::RePosition_Objects_52R45}},
      {"52R46", {&TFParGen::Order_TAB_Panels_52R46, &TFParGen::RePosition_Objects_52R46}},
      {"52R47", {&TFParGen::Order_TAB_Panels_52R47, &TFParGen::RePosition_Objects_52R47}},
      {"52R49", {&TFParGen::Order_TAB_Panels_52R49, &TFParGen::RePosition_Objects_52R49}},
      {"52R51", {&TFParGen::Order_TAB_Panels_52R51, &TFParGen::RePosition_Objects_52R51}},
      {"52R53", {&TFParGen::Order_TAB_Panels_52R53, &TFParGen::RePosition_Objects_52R53}},
      {"52R54", {&TFParGen::Order_TAB_Panels_52R54, &TFParGen::RePosition_Objects_52R54}},
      {"52R55", {&TFParGen::Order_TAB_Panels_52R55, &TFParGen::RePosition_Objects_52R55}},
      {"52R56", {&TFParGen::Order_TAB_Panels_52R56, &TFParGen::RePosition_Objects_52R56}},
      {"52R57", {&TFParGen::Order_TAB_Panels_52R57, &TFParGen::RePosition_Objects_52R57}},
      {"52R58", {&TFParGen::Order_TAB_Panels_52R58, &TFParGen::RePosition_Objects_52R58}},
      {"52R59", {&TFParGen::Order_TAB_Panels_52R59, &TFParGen::RePosition_Objects_52R59}},
      {"52R60", {&TFParGen::Order_TAB_Panels_52R60, &TFParGen::RePosition_Objects_52R60}},
      {"52R61", {&TFParGen::Order_TAB_Panels_52R61, &TFParGen::RePosition_Objects_52R61}},
  };
  for (const auto& [code, routines] : models) {
    // Each model starts with all panels hidden; otherwise the panels of the model before would
    // remain in its dump.
    for (platform::CategoryPanel* panel : page.CPG->panels()) panel->hide();
    (page.*routines.first)();
    (page.*routines.second)();
    dumpParGen(stage, QStringLiteral("model-%1").arg(QLatin1String(code)), page);
    for (const char* type : {"CB_BACnet_Master_Type", "CB_BACnet_Slave_Type"}) {
      // The placing routine is called again after each choice, so the dump shows the layout for
      // the new type. The type then goes back to item 0 and the routine runs once more, so that
      // the next type and the next model do not start from a layout changed here.
      select(page, type, 1);
      (page.*routines.second)();
      dumpParGen(stage, QStringLiteral("model-%1-%2-1").arg(QLatin1String(code), QLatin1String(type)), page);
      select(page, type, 0);
      (page.*routines.second)();
    }
  }

  // From here on every panel is shown, so that each is drawn as its choices lay it out.
  for (platform::CategoryPanel* panel : page.CPG->panels()) panel->show();
  const std::pair<const char*, Routine> panels[] = {
      {"Ethernet_Connection", &TFParGen::RePosition_Object_Ethernet_Connection},
      {"LoRa", &TFParGen::RePosition_Object_LoRa},
      {"Modbus_TCP_Master", &TFParGen::RePosition_Object_Modbus_TCP_Master},
      {"Modbus_Slave", &TFParGen::RePosition_Object_Modbus_Slave},
      {"Modbus_Master", &TFParGen::RePosition_Object_Modbus_Master},
      {"Modbus_TCP_Slave", &TFParGen::RePosition_Object_Modbus_TCP_Slave},
      {"Ethernet", &TFParGen::RePosition_Object_Ethernet},
      {"Serial", &TFParGen::RePosition_Object_Serial},
      {"MBus", &TFParGen::RePosition_Object_MBus},
      {"wMBus", &TFParGen::RePosition_Object_wMBus},
      {"BACnet_Master", &TFParGen::RePosition_Object_BACnet_Master},
      {"BACnet_Slave", &TFParGen::RePosition_Object_BACnet_Slave},
      {"CAN", &TFParGen::RePosition_Object_CAN},
      {"CANopen", &TFParGen::RePosition_Object_CANopen},
      {"DeviceNet_Master", &TFParGen::RePosition_Object_DeviceNet_Master},
      {"DeviceNet_Slave", &TFParGen::RePosition_Object_DeviceNet_Slave},
      {"DMX", &TFParGen::RePosition_Object_DMX},
      {"EtherNetIP_Master", &TFParGen::RePosition_Object_EtherNetIP_Master},
      {"EtherNetIP", &TFParGen::RePosition_Object_EtherNetIP},
      {"J1939", &TFParGen::RePosition_Object_J1939},
      {"KNX", &TFParGen::RePosition_Object_KNX},
      {"NMEA2000", &TFParGen::RePosition_Object_NMEA2000},
      {"PROFIBUS", &TFParGen::RePosition_Object_PROFIBUS},
      {"PROFINET", &TFParGen::RePosition_Object_PROFINET},
      {"IEC61850_Client", &TFParGen::RePosition_Object_IEC61850_Client},
      {"IEC61850_Server", &TFParGen::RePosition_Object_IEC61850_Server},
      {"TLS_Server", &TFParGen::RePosition_Object_TLS_Server},
      {"NTP", &TFParGen::RePosition_Object_NTP},
      {"MQTT", &TFParGen::RePosition_Object_MQTT},
      {"TLS", &TFParGen::RePosition_Object_TLS},
      {"WiFi", &TFParGen::RePosition_Object_WiFi},
      {"OPC_UA_Client", &TFParGen::RePosition_Object_OPC_UA_Client},
      {"OPC_UA_Server", &TFParGen::RePosition_Object_OPC_UA_Server},
      {"S7_Protocol", &TFParGen::RePosition_Object_S7_Protocol},
      {"SNMP_Manager", &TFParGen::RePosition_Object_SNMP_Manager},
      {"SNMP_Agent", &TFParGen::RePosition_Object_SNMP_Agent},
  };
  // All routines run, in the order of the list, before one dump is taken. A control that two of
  // them place therefore stands where the later one put it.
  for (bool dhcp : {true, false}) {
    tick(page, "CB_EthConn_En_DHCP_Cable", dhcp);
    for (const auto& [name, routine] : panels) (page.*routine)();
    dumpParGen(stage, QStringLiteral("every-panel-dhcp%1").arg(dhcp), page);
  }

  // Each choice of a family panel, one after the other, with the panel's routine after it.
  struct Choice {
    const char* control;
    int value;  // item index, or 1/0 for a check box
    Routine layout;
  };
  // The choices build on each other, as a control keeps its value until a later row changes it.
  // For MQTT the will flag goes on, then the connection topic, then the flag goes off while the
  // topic stays on, so both are seen alone and together. A row put in between changes the state
  // for the rows after it and the numbers in their file names.
  const Choice choices[] = {
      {"CB_MBus_OnWire_Present", 1, &TFParGen::RePosition_Object_MBus},
      {"CB_MBus_OnWire_Present", 0, &TFParGen::RePosition_Object_MBus},
      {"CB_wMBus_Wireless_Present", 1, &TFParGen::RePosition_Object_wMBus},
      {"CB_wMBus_Wireless_Present", 0, &TFParGen::RePosition_Object_wMBus},
      {"CB_BACnet_Master_Type", 1, &TFParGen::RePosition_Object_BACnet_Master},
      {"CB_EthConn_En_DHCP_Cable", 1, &TFParGen::RePosition_Object_BACnet_Master},
      {"CB_BACnet_Master_Type", 0, &TFParGen::RePosition_Object_BACnet_Master},
      {"CB_EthConn_En_DHCP_Cable", 0, &TFParGen::RePosition_Object_BACnet_Master},
      {"CB_BACnet_Slave_Type", 1, &TFParGen::RePosition_Object_BACnet_Slave},
      {"CB_BACnet_Slave_Type", 0, &TFParGen::RePosition_Object_BACnet_Slave},
      {"CB_TLS_Server_Enable", 1, &TFParGen::RePosition_Object_TLS_Server},
      {"CB_TLS_Server_Enable", 0, &TFParGen::RePosition_Object_TLS_Server},
      {"CB_MQTT_WillFlag", 1, &TFParGen::RePosition_Object_MQTT},
      {"CB_MQTT_PublishTopicConnection", 1, &TFParGen::RePosition_Object_MQTT},
      {"CB_MQTT_WillFlag", 0, &TFParGen::RePosition_Object_MQTT},
      {"CB_MQTT_PublishTopicConnection", 0, &TFParGen::RePosition_Object_MQTT},
      {"CB_TLS_En_Server_Auth", 1, &TFParGen::RePosition_Object_TLS},
      {"CB_TLS_Enable", 1, &TFParGen::RePosition_Object_TLS},
      {"CB_TLS_En_Client_Auth", 1, &TFParGen::RePosition_Object_TLS},
      {"CB_TLS_En_Server_Auth", 0, &TFParGen::RePosition_Object_TLS},
      {"CB_TLS_En_Client_Auth", 0, &TFParGen::RePosition_Object_TLS},
      {"CB_TLS_Enable", 0, &TFParGen::RePosition_Object_TLS},
      {"CB_SNMP_Agent_Version3", 1, &TFParGen::RePosition_Object_SNMP_Agent},
      {"CB_SNMP_Agent_SecurityLevel", 1, &TFParGen::RePosition_Object_SNMP_Agent},
      {"CB_SNMP_Agent_SecurityLevel", 2, &TFParGen::RePosition_Object_SNMP_Agent},
      {"CB_SNMP_Agent_Version3", 0, &TFParGen::RePosition_Object_SNMP_Agent},
      {"CB_SNMP_Agent_SecurityLevel", 0, &TFParGen::RePosition_Object_SNMP_Agent},
      {"CB_EthConn_En_DHCP_Cable", 1, &TFParGen::RePosition_Object_SNMP_Agent},
      {"CB_EthConn_En_DHCP_Cable", 0, &TFParGen::RePosition_Object_SNMP_Agent},
  };
  int step = 0;
  for (const Choice& choice : choices) {
    QWidget* control = page.findControl(QLatin1String(choice.control));
    // What is not a combo box is taken for a check box without a further test, so the list above
    // may name controls of these two kinds only.
    if (auto* box = qobject_cast<QComboBox*>(control))
      box->setCurrentIndex(choice.value);
    else
      static_cast<QCheckBox*>(control)->setChecked(choice.value != 0);
    (page.*choice.layout)();
    // The step number keeps the names apart: CB_EthConn_En_DHCP_Cable is set to 1 once for the
    // BACnet master and once more for the SNMP agent, and without the number the second dump would
    // overwrite the first.
    dumpParGen(
        stage,
        QStringLiteral("choice%1-%2=%3").arg(++step).arg(QLatin1String(choice.control)).arg(choice.value),
        page);
  }
  // The Wi-Fi panel for every mix of its choices; WiFi Direct keeps the layout before it.
  for (int type : {0, 1, 2})
    for (int secure : {0, 2})
      for (bool dhcp : {false, true})
        for (bool automatic : {false, true}) {
          // Three types, two kinds of security and two check boxes make 3 * 2 * 2 * 2 = 24 dumps.
          // The order of the loops counts: the type that keeps the layout before it shows what the
          // last mix of another type left behind, so swapping the loops would change its dumps.
          select(page, "CB_WiFi_Type", type);
          select(page, "CB_WiFi_Secure_Type", secure);
          tick(page, "CB_WiFi_En_DHCP", dhcp);
          tick(page, "CB_WiFi_IP_Auto", automatic);
          page.RePosition_Object_WiFi();
          dumpParGen(stage, QStringLiteral("wifi-%1-%2-%3-%4").arg(type).arg(secure).arg(dhcp).arg(automatic),
                     page);
        }
  flushMessages(stage);
}

// What the pages, the main window's checks, the generators and the bank compiler make of the
// elements of "ParGen.xml" that this build does not write: with numbers, with words, and
// without the file.
void parGenReaders(TFVeltanoreFirmWare& main, FormRegistry& forms) {
  const QString path = projectDir + QStringLiteral("/ParGen.xml");
  const QByteArray saved = readAll(path);
  const QStringList family = {"LoRa_Transmit_Interval",
                              "BACnet_Master_Type",
                              "BACnet_Desc_Chars_Limit",
                              "BACnet_Type",
                              "BACnet_DEV_IDE",
                              "BACnet_Ser_DEV_IDE",
                              "Sel_Dev",
                              "DMX_Num_Channels",
                              "PROFINET_NB_IN",
                              "PROFINET_NB_OUT",
                              "PROFINET_NAME_STA"};
  const QStringList stems = {"Modbus_TCP_Slave_IP", "PROFINET_IP", "Eth_IP",
                             "BACnet_IP",           "Ethernet_IP", "IP_"};
  for (const QString& variant :
       {QStringLiteral("numbers"), QStringLiteral("words"), QStringLiteral("nofile")}) {
    // Removed first in every round, so that "nofile" really runs without a file and the other two
    // start from the saved text, not from what the round before left.
    QFile::remove(path);
    if (variant != u"nofile") {
      QByteArray extra;
      int n = 1;
      for (const QString& name : family) {
        // With "numbers" the family settings get 1 to 11 and the counter runs on into the address
        // parts: the first is 10 * 12 = 120, and the modulo keeps them below 250, so 25 gives 0.
        // With "words" the counter is not moved here, so the address parts start at 10. They are
        // numbers in both variants.
        const QString value = variant == u"words" ? QStringLiteral("Word") : QString::number(n++);
        extra += "<" + name.toUtf8() + ">" + value.toUtf8() + "</" + name.toUtf8() + ">";
      }
      for (const QString& stem : stems)
        for (int i = 1; i <= 4; ++i)
          extra += "<" + stem.toUtf8() + QByteArray::number(i) + ">" + QByteArray::number(10 * n++ % 250) +
                   "</" + stem.toUtf8() + QByteArray::number(i) + ">";
      QByteArray text = saved;
      text.insert(text.indexOf("</Par_Gen>"), extra);
      QFile file(path);
      file.open(QIODevice::WriteOnly);
      file.write(text);
    }
    const QString stage = QStringLiteral("11-pargen-readers-") + variant;
    // The pages are shown but OK is not pressed: saving would rewrite the file, and the elements
    // added above could be gone before the checks and generators below read them.
    for (int i = 0; i < int(FormId::Count); ++i) {
      auto* form = qobject_cast<platform::Form*>(forms.widget(FormId(i)));
      if (!form) continue;
      form->FormShow();
      flushMessages(stage + u'/' + formName(form));
      QString text;
      QTextStream out(&text);
      dumpWidget(out, form, form, 0);
      out.flush();
      writeText(stage + u'/' + formName(form) + QStringLiteral(".txt"), text);
    }
    messageLog << QStringLiteral("Check_Config_LoraWAN %1").arg(main.Check_Config_LoraWAN());
    messageLog << QStringLiteral("Get_Type_BACnet %1").arg(main.Get_Type_BACnet());
    for (const char* name : {"Btn_BACnet_EDE_File", "Btn_PROFIBUS_GSD", "Btn_PROFINET_XML", "Btn_CreateBin"})
      main.Btn_Click(main.findChild<QPushButton*>(QString::fromLatin1(name)));
    const BankError error = Compile_Banks();
    messageLog << QStringLiteral("compiled ") +
                      (error ? *error : md5(bank1Image()) + u' ' + md5(bank2Image()));
    flushMessages(stage);
    dumpProjectFiles(stage);
  }
  // Puts back the file as it was on entry, since the steps after this one work in the same
  // project.
  QFile file(path);
  file.open(QIODevice::WriteOnly | QIODevice::Truncate);
  file.write(saved);
}

// The DeviceNet offsets page over a slave list of its own: slaves of several byte counts, an
// offsets file that fits them only in part, the bytes edited and saved, saved again after a
// clash of two outputs, and files the page cannot take. The slave list page shows the same list.
void offsetsWithSlaves(TFDefOffset& page, platform::Form& slaveList) {
  const QString stage = QStringLiteral("9-offsets/");
  // Shows a form, logs its modal result and dumps it. The result is logged because some steps hand
  // the page files it cannot take, and a refusal while showing can be seen there.
  const auto shown = [&](const QString& step, platform::Form& form) {
    form.FormShow();
    messageLog << QStringLiteral("result %1").arg(int(form.modalResult()));
    flushMessages(stage + step);
    dumpForm(stage + step, &form);
  };
  // Copies the offsets file after OK whether or not the page wrote it. If the page refuses to
  // save, the copy shows the file as it was before.
  const auto saved = [&](const QString& step) {
    page.bitbtn1Click();
    messageLog << QStringLiteral("result %1").arg(int(page.modalResult()));
    flushMessages(stage + step);
    writeText(QStringLiteral("files/") + stage + step + QStringLiteral(".xml"),
              QString::fromUtf8(readAll(projectDir + QStringLiteral("/DNETM_DefOff.xml"))));
  };
  // The slaves have 3, 0, 2 and 1 input bytes and 2, 4, 1 and 1 output bytes. The third has its
  // attributes in another order, a leading blank, a dollar sign and another element name. 63 is
  // the highest node address in DeviceNet, so it still belongs to a list that can be shown.
  writeProjectFile(QStringLiteral("DNETM_Net.xml"),
                   "<DNET_Net>\n"
                   "  <row ID=\"5\" NB_IN=\"3\" NB_OUT=\"2\" Mnemonic=\"first &amp; one\"/>\n"
                   "  <row ID=\"0x0A\" NB_IN=\"0\" NB_OUT=\"4\"/>\n"
                   "  <slave NB_OUT=\" 1\" ID=\"63\" NB_IN=\"$2\" Mnemonic=\"any element\" Extra=\"x\"/>\n"
                   "  <row ID=\"0\" NB_IN=\"1\" NB_OUT=\"1\" Mnemonic=\"fourth\"/>\n"
                   "</DNET_Net>\n<!--SW_VERSION = 1.000-->");
  // Fits the list above only in part: the first node has its output before its inputs, one output
  // for two bytes, four inputs for three, and a second input group; the second node has five
  // outputs for a slave with four; the third has none. The dumps show which offsets the page keeps
  // for each slave.
  writeProjectFile(QStringLiteral("DNETM_DefOff.xml"),
                   "<Define_Offset>\n"
                   "  <Nodo_DNET><ByteOUT><row Offset=\"7\" Mnemonic=\"before its inputs\"/></ByteOUT>\n"
                   "    <ByteIN><row Offset=\"10\" Mnemonic=\"a\"/><row Mnemonic=\"no offset\"/>"
                   "<x Offset=\"12\"/><row Offset=\"13\"/></ByteIN>\n"
                   "    <ByteIN><row Offset=\"99\" Mnemonic=\"a second ByteIN\"/></ByteIN></Nodo_DNET>\n"
                   "  <Other><ByteOUT><row Offset=\"20\"/><row Offset=\"21\"/><row Offset=\"22\"/>"
                   "<row Offset=\"23\"/><row Offset=\"24\"/></ByteOUT></Other>\n"
                   "  <Nodo_DNET/>\n"
                   "  <Nodo_DNET><ByteIN><row Offset=\"1\"/></ByteIN><ByteOUT><row Offset=\"None\"/>"
                   "</ByteOUT></Nodo_DNET>\n"
                   "  <Nodo_DNET><ByteIN><row Offset=\"2\"/></ByteIN></Nodo_DNET>\n"
                   "</Define_Offset>\n<!--SW_VERSION = 1.000-->");
  shown(QStringLiteral("slave-list"), slaveList);
  shown(QStringLiteral("shown"), page);
  // Each slave is dumped as it was loaded, and then its cells are changed. Nothing is saved
  // between the slaves, so the save after the loop shows whether the page kept the edits of each
  // one when the next was clicked.
  for (int row = 1; row <= int(page.List_Slaves_DN.size()); ++row) {
    page.ACG_DN_SlavesClick(row);
    dumpForm(stage + QStringLiteral("slave%1").arg(row), &page);
    for (auto [grid, base] : {std::pair{page.ACG_ByteIN, 100}, std::pair{page.ACG_ByteOUT, 200}})
      for (int r = 1; r < grid->rowCount(); ++r) {
        // The offset is made of the base, ten times the slave and the byte: input 2 of slave 1
        // gets 112, output 2 of slave 2 gets 222. With four slaves of at most four bytes no two
        // are equal, so the "ok" save meets no clash. The mnemonic holds angle brackets, which
        // have to be escaped in XML.
        grid->setCell(1, r, QString::number(base + 10 * row + r));
        grid->setCell(2, r, QStringLiteral("s%1 b%2 <%3>").arg(row).arg(r).arg(base));
      }
  }
  saved(QStringLiteral("ok"));
  shown(QStringLiteral("again"), page);
  // Slave 2 is chosen because it has several outputs: the first is given the offset of the second,
  // so two bytes of one slave ask for the same place.
  page.ACG_DN_SlavesClick(2);
  page.ACG_ByteOUT->setCell(1, 1, page.ACG_ByteOUT->cell(1, 2));
  saved(QStringLiteral("clash"));
  dumpForm(stage + QStringLiteral("clash"), &page);

  writeProjectFile(QStringLiteral("DNETM_DefOff.xml"), "<Define_Offset><Nodo_DNET>");
  shown(QStringLiteral("offsets-not-xml"), page);
  // Three lists the page cannot take: a node one above the highest address 63, a row without its
  // number of outputs, and broken XML. The broken offsets file of the step before is still in
  // place during all three.
  for (const auto& [step, list] :
       {std::pair{"id-64", "<DNET_Net><row ID=\"1\" NB_IN=\"1\" NB_OUT=\"1\"/><row ID=\"64\"/></DNET_Net>"},
        std::pair{"no-nb-out", "<DNET_Net><row ID=\"1\" NB_IN=\"65535\"/></DNET_Net>"},
        std::pair{"not-xml", "<DNET_Net><row"}}) {
    writeProjectFile(QStringLiteral("DNETM_Net.xml"), list);
    shown(QStringLiteral("list-") + QString::fromLatin1(step), page);
  }
  QFile::remove(projectDir + QStringLiteral("/DNETM_Net.xml"));
  QFile::remove(projectDir + QStringLiteral("/DNETM_DefOff.xml"));
}

// The EDS from page files written by hand: groups in either order, a group given twice, rows
// missing attributes or not named "row", a file missing, and rows the EDS cannot describe in
// both groups, so that the message shows which one is met first.
void edsFromHandWrittenFiles() {
  // The cases below replace both files, so what the pages saved is read first and written back at
  // the end.
  const QString pdoPath = projectDir + QStringLiteral("/PDO_CANopen.xml");
  const QString sdoPath = projectDir + QStringLiteral("/SDO_Server_CANopen.xml");
  const QByteArray pdos = readAll(pdoPath);
  const QByteArray objects = readAll(sdoPath);
  QByteArray thirtyOne;
  // Thirty-one rows, each with a COB-ID of its own: 0x200 + n written in decimal, from 512 to 542.
  for (int n = 0; n < 31; ++n) thirtyOne += "<row COB-ID=\"" + QByteArray::number(0x200 + n) + "\"/>";
  struct Case {
    const char* name;
    QByteArray pdos;
    QByteArray objects;
  };
  // An empty text means that the file is not written at all, so it is missing for that case. Some
  // cases have a fault in both groups, and the message tells which is met first:
  // "pdo-transmit-first" has a transmit dimension of 9, one more than the eight data bytes of a
  // CAN frame, and a receive dimension of 0.
  const Case cases[] = {
      {"either-order",
       "<PDO_CANopen><Transmit_PDO><row COB-ID=\"0x181\" Dimension=\"2\"/><pdo COB-ID=\"1\"/>"
       "<row><deeper COB-ID=\"5\"/></row><row COB-ID=\" 7\" Dimension=\"$3\"/></Transmit_PDO>"
       "<Receive_PDO><row COB-ID=\"-1\" Dimension=\"x\"/></Receive_PDO>"
       "<Receive_PDO><row COB-ID=\"9\"/></Receive_PDO></PDO_CANopen>",
       "<SDO_Server_CANopen><SDO_Write><row Index=\"0x3000\" SubIndex=\"2\" NByte=\"2\"/>"
       "<row Index=\"$2000\" SubIndex=\"0\" NByte=\"1\"/></SDO_Write>"
       "<SDO_Read><row Index=\"0x3000\" SubIndex=\"2\" NByte=\"2\"/><row Index=\"0x3000\" SubIndex=\"1\" "
       "NByte=\"4\"/><other Index=\"1\"/></SDO_Read><SDO_Read><row Index=\"0x2FFF\" SubIndex=\"1\" "
       "NByte=\"1\"/></SDO_Read></SDO_Server_CANopen>"},
      {"pdo-transmit-first",
       "<PDO_CANopen><Transmit_PDO><row/><row Dimension=\"9\"/></Transmit_PDO>"
       "<Receive_PDO><row Dimension=\"0\"/></Receive_PDO></PDO_CANopen>",
       ""},
      {"pdo-thirty-one", "<PDO_CANopen><Receive_PDO>" + thirtyOne + "</Receive_PDO></PDO_CANopen>",
       "<SDO_Server_CANopen><SDO_Read><row Index=\"1\"/></SDO_Read></SDO_Server_CANopen>"},
      {"sdo-write-first", "",
       "<SDO_Server_CANopen><SDO_Write><row Index=\"0x2000\" SubIndex=\"1\" NByte=\"1\"/>"
       "<row Index=\"0x2000\" SubIndex=\"1\" NByte=\"2\"/></SDO_Write>"
       "<SDO_Read><row Index=\"0x6000\" SubIndex=\"1\" NByte=\"1\"/></SDO_Read></SDO_Server_CANopen>"},
      {"sdo-missing", "",
       "<SDO_Server_CANopen><SDO_Read><row Index=\"0x2000\" NByte=\"1\"/></SDO_Read></SDO_Server_CANopen>"},
      {"sdo-sub-zero", "",
       "<SDO_Server_CANopen><SDO_Read><row Index=\"0x2000\" SubIndex=\"0\" NByte=\"4\"/><row "
       "Index=\"0x2000\" SubIndex=\"255\" NByte=\"1\"/></SDO_Read></SDO_Server_CANopen>"},
      {"pdo-not-xml", "<PDO_CANopen><Receive_PDO>", ""},
  };
  const QString eds = projectDir + QStringLiteral("/guard.eds");
  for (const Case& c : cases) {
    QFile::remove(pdoPath);
    QFile::remove(sdoPath);
    if (!c.pdos.isEmpty()) writeProjectFile(QStringLiteral("PDO_CANopen.xml"), c.pdos);
    if (!c.objects.isEmpty()) writeProjectFile(QStringLiteral("SDO_Server_CANopen.xml"), c.objects);
    // The writer is called directly, so its error comes back as a value and does not pass through
    // the message handler of main. The name of the temporary folder, which changes from run to
    // run, therefore has to be replaced here.
    const platform::Error error = Write_EDS_File(eds);
    if (error) messageLog << quoted(QString(error.message()).replace(baseDir, QStringLiteral("<base>")));
    flushMessages(QStringLiteral("10-eds/") + QString::fromLatin1(c.name));
    // Latin-1 turns each byte into one character, so no byte is lost to decoding. If no file was
    // written the text is empty, and removing the file afterwards keeps the result of one case out
    // of the next.
    writeText(QStringLiteral("files/10-eds/%1.eds").arg(QString::fromLatin1(c.name)),
              QString::fromLatin1(readAll(eds)));
    QFile::remove(eds);
  }
  writeProjectFile(QStringLiteral("PDO_CANopen.xml"), pdos);
  writeProjectFile(QStringLiteral("SDO_Server_CANopen.xml"), objects);
}

// --- the trees: the M-Bus network page, the Scan & Decode window, the IEC 61850 client page ---

int treeStep = 0;

// One dump of the form and its messages per step, numbered in order.
void dumpTreeStep(QWidget* form, const char* what) {
  // The counter goes up over all three tree functions and their file copies, so the names sort in
  // the order of the steps, and a name used in a loop, such as "iec-device", does not overwrite
  // itself. A step added in between renumbers those after it.
  const QString step = QStringLiteral("9-trees/%1-%2").arg(++treeStep, 2, 10, QLatin1Char('0')).arg(what);
  flushMessages(step);
  dumpForm(step, form);
}

// Takes its number from the same counter, so the copy sorts right behind the dump of the step that
// saved the file.
void writeFileCopy(const char* what, const QString& path) {
  writeText(QStringLiteral("9-trees/%1-%2.file").arg(++treeStep, 2, 10, QLatin1Char('0')).arg(what),
            QString::fromUtf8(readAll(path)));
}

// Finds a tree, list or table alike by its object name. A name that fits nothing ends the program
// here, so the callers use the result without a test.
QAbstractItemView* viewOf(QWidget* form, const char* name) {
  auto* view = form->findChild<QAbstractItemView*>(QString::fromLatin1(name));
  if (!view) qFatal("no view %s", name);
  return view;
}

// The row of these rows from the top.
QModelIndex rowOf(const QAbstractItemView* view, std::initializer_list<int> rows) {
  // Each number picks a row below the one before: {0, 2} is the third child of the first top row.
  // The rows have to exist, because an invalid index stands for the root, and the next number
  // would then count from the top again.
  QModelIndex index;
  for (int r : rows) index = view->model()->index(r, 0, index);
  return index;
}

// As a click on the row does: it becomes current and alone selected.
void selectRow(QAbstractItemView* view, const QModelIndex& index) {
  // The page learns of this through the signals of the selection model; no mouse event is sent.
  // Steps meant to go through the view's own handling of a click use clickRow.
  view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

// The events go straight to the view and carry no text, so the view need not have the focus to
// receive them.
void pressKey(QWidget* view, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(view, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(view, &release);
}

// A mouse click in the middle of the row, or at `at` within it; a row out of sight gets none.
void clickRow(QAbstractItemView* view, const QModelIndex& index, std::optional<QPoint> at = {}) {
  const QRect place = view->visualRect(index);
  if (!place.isValid() || !view->viewport()->rect().intersects(place)) {
    messageLog << QStringLiteral("row %1 out of sight").arg(indexPath(index));
    return;
  }
  // Points are in the coordinates of the viewport, and the events are sent to it, because that is
  // where an item view receives the mouse. The release names the left button as the cause but none
  // as still held down.
  const QPoint point = at ? place.topLeft() + *at : place.center();
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, point, view->viewport()->mapToGlobal(point), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &event);
  }
}

// Sets the check state through the model, without a mouse event, and leaves the current row and
// the selection as they are.
void tick(QAbstractItemView* view, const QModelIndex& index, bool on) {
  view->model()->setData(index, on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

// Nodes on wires by primary and by secondary address, a wireless node with its key, a node whose
// variables are found by position and one without variables.
const char* const Guard_Network = R"(<M-Bus_Network>
  <Nodo Node_Enable="1" ID_Primary="5" ID_Secondary="1" Descrizione="Heat" Node_ID_Type="0" Cut_After="2" Enable_Node_State="1" Node_State="10" MBus_Type="1">
    <Variabile Enable="1" Desc="Energy" Type="2" Fun_Field="0" Dim="2" Unit="1" PositionData="20" VIFE="255"/>
    <Variabile Enable="0" Desc="Time" Type="20" Fun_Field="0" Dim="5" PositionData="22" TP_Mod_Regs="1" TP_Mod_Year="100"/>
    <Variabile Enable="1" Desc="Volume" Type="8" Fun_Field="1" Dim="2" PositionData="30"/>
  </Nodo>
  <Nodo ID="12345678" Node_ID_Type="1" Descrizione="Water" MBus_Type="1">
    <Variabile Enable="1" Desc="Flow" Type="8" Fun_Field="0" Dim="2" PositionData="40"/>
  </Nodo>
  <Nodo MBus_Type="0" Descrizione="Radio" wMBus_ManID="0x4CAE" wMBus_Add="0x33225544" wMBus_Ver="104" wMBus_DevType="7" wMBus_En_Key="1" wMBus_Key_1="0x1F" wMBus_Key_16="255" wMBus_Enable_RSSI="1" wMBus_RSSI="50">
    <Variabile Enable="1" Desc="Radio volume" Type="2" Fun_Field="0" Dim="2" PositionData="60"/>
    <Variabile Enable="1" Desc="Radio time" Type="20" Fun_Field="0" Dim="5" PositionData="62"/>
  </Nodo>
  <Nodo Descrizione="Positional" ID_Primary="3" Var_List_Type="1">
    <Variabile Enable="1" Desc="First" Type="8" Fun_Field="1" Dim="2" PositionData="70" Position="4"/>
  </Nodo>
  <Nodo Descrizione="Empty" ID_Primary="9"/>
</M-Bus_Network>
<!--SW_VERSION = 1.002-->
)";

// The nodes of Guard_Network are rows 0 to 4 under the one top row: Heat, Water, Radio, Positional
// and Empty. So {0, 2} is the wireless node and {0, 0, 1} the second variable of Heat. The steps
// change the tree as they go and later paths count on it, so a step added or moved can make the
// paths after it point at other rows.
void mbusNetworkTrees(QWidget* form) {
  auto& page = *qobject_cast<TFMeter_Bus*>(form);
  const QString file = projectDir + QStringLiteral("/M_Bus.xml");
  QFile network(file);
  network.open(QIODevice::WriteOnly | QIODevice::Truncate);
  network.write(Guard_Network);
  // Closed before FormShow, which is to read this file; until then bytes may still wait in the
  // buffer.
  network.close();
  QAbstractItemView* tree = viewOf(form, "TW");
  page.FormShow();
  dumpTreeStep(form, "mbus-shown");
  selectRow(tree, rowOf(tree, {0, 0}));
  dumpTreeStep(form, "mbus-node");
  selectRow(tree, rowOf(tree, {0, 0, 1}));
  dumpTreeStep(form, "mbus-variable");
  selectRow(tree, rowOf(tree, {0, 2}));
  pressKey(tree, Qt::Key_Right);  // opens the wireless node
  pressKey(tree, Qt::Key_Down);
  dumpTreeStep(form, "mbus-keys");
  pressKey(tree, Qt::Key_Down);
  pressKey(tree, Qt::Key_Down);
  pressKey(tree, Qt::Key_Up);
  dumpTreeStep(form, "mbus-keys-again");
  clickRow(tree, rowOf(tree, {0, 1}));
  dumpTreeStep(form, "mbus-click");
  clickRow(tree, rowOf(tree, {0, 1}), QPoint(2, 2));
  pressKey(tree, Qt::Key_Right);
  pressKey(tree, Qt::Key_Right);
  dumpTreeStep(form, "mbus-click-open");

  selectRow(tree, rowOf(tree, {0, 0, 2}));
  page.E_New_Var_Desc->setText(QStringLiteral("Volume changed"));
  page.btn_Add_VarClick();
  dumpTreeStep(form, "mbus-variable-changed");
  selectRow(tree, rowOf(tree, {0, 1}));
  // This is 12345678 in hex, the ID the node already has in the file. The step thus changes the
  // description and the way the ID is written, but not the number.
  page.E_New_Node_ID_Sec->setText(QStringLiteral("0x00BC614E"));
  page.E_New_Node_Desc->setText(QStringLiteral("Water changed"));
  page.btn_Add_NodeClick();
  dumpTreeStep(form, "mbus-node-changed");
  // The top row is selected so that no node is: the step before changed the node that was
  // selected, while this one is to add a sixth, which the next step expects at {0, 5}.
  selectRow(tree, rowOf(tree, {0}));
  page.CB_MBus_Type->setCurrentIndex(1);
  page.RB_ID_Primary->setChecked(true);
  page.E_New_Node_ID_Pri->setText(QStringLiteral("$21"));
  page.E_New_Node_Desc->setText(QStringLiteral("Added"));
  page.btn_Add_NodeClick();
  dumpTreeStep(form, "mbus-node-added");
  selectRow(tree, rowOf(tree, {0, 5}));
  page.E_New_Var_Desc->setText(QStringLiteral("Added variable"));
  page.E_Var_MR->setText(QStringLiteral("200"));
  page.btn_Add_VarClick();
  page.E_New_Var_Desc->setText(QStringLiteral("Second added"));
  page.E_Var_MR->setText(QStringLiteral("202"));
  page.btn_Add_VarClick();
  dumpTreeStep(form, "mbus-variables-added");
  selectRow(tree, rowOf(tree, {0, 0, 1}));
  page.btn_Delete_ItemClick();
  dumpTreeStep(form, "mbus-variable-deleted");
  selectRow(tree, rowOf(tree, {0, 5, 0}));
  page.btn_Delete_ItemClick();
  dumpTreeStep(form, "mbus-last-variable-deleted");
  // Node 2 is deleted after the work on node 5, since taking it out moves the nodes behind it up
  // by one and {0, 5} would no longer be the added node.
  selectRow(tree, rowOf(tree, {0, 2}));
  page.btn_Delete_ItemClick();
  dumpTreeStep(form, "mbus-node-deleted");
  button(form, "Btn_OK")->click();
  messageLog << QStringLiteral("result %1").arg(int(page.modalResult()));
  dumpTreeStep(form, "mbus-ok");
  writeFileCopy("mbus-ok", file);
  page.FormShow();
  dumpTreeStep(form, "mbus-again");
  selectRow(tree, rowOf(tree, {0}));
  page.btn_Delete_ItemClick();
  dumpTreeStep(form, "mbus-all-deleted");
  button(form, "Btn_Cancel")->click();
  messageLog << QStringLiteral("result %1").arg(int(page.modalResult()));
  flushMessages(QStringLiteral("9-trees/mbus-cancel"));
}

std::vector<quint8> hexBytes(const char* text) {
  const QByteArray bytes = QByteArray::fromHex(text);
  return {bytes.begin(), bytes.end()};
}

// A long frame RSP_UD of a meter on wires with these data records; `more` announces a next frame.
std::vector<quint8> longFrame(quint8 primary, quint32 id, const char* records, bool more = false) {
  // The two length bytes start as zeros and are filled in once the data is complete. The checksum
  // and the stop byte come last.
  std::vector<quint8> frame{0x68, 0, 0, 0x68, 0x08, primary, 0x72};
  // The ID goes out low byte first: 0x31234567 becomes 67 45 23 31.
  for (int i = 0; i < 4; ++i) frame.push_back(quint8(id >> (8 * i)));
  for (quint8 b : {0x43, 0x04, 0x01, 0x07, 0x2A, 0x00, 0x00, 0x00}) frame.push_back(b);
  for (quint8 b : hexBytes(records)) frame.push_back(b);
  if (more) frame.push_back(0x1F);
  // The length counts from the byte behind the second 0x68 to the end of the data, so it has to be
  // set before the checksum and the stop byte are added. Six record bytes make 25 bytes up to here
  // and a length of 21. As it has to fit into one byte, the records may take at most 240 bytes, or
  // 239 with `more`.
  frame[1] = frame[2] = quint8(frame.size() - 4);
  // Adds up the same bytes that the length counts. The sum wraps at 256 in its quint8, which is
  // the checksum the frame calls for.
  quint8 sum = 0;
  for (std::size_t i = 4; i < frame.size(); ++i) sum += frame[i];
  frame.push_back(sum);
  frame.push_back(0x16);
  return frame;
}

// As a telegram arrives from the Telit module: the radio's two bytes after it.
std::vector<quint8> telitBlock(const char* telegram, qint8 rssi) {
  // The cast keeps the bits of the negative level: -60 is stored as 0xC4 and -70 as 0xBA.
  std::vector<quint8> block = hexBytes(telegram);
  block.push_back(0);
  block.push_back(quint8(rssi));
  return block;
}

// Runs both kinds of scan without any hardware: the telegrams are handed to the decoder, and the
// window's timer method is called as if the scan had just ended. The wired half comes first; the
// wireless half then uses the same window and the same file, so it starts from what the wired one
// saved.
void scanTrees(QWidget* form) {
  auto& window = *qobject_cast<TFScanDecode*>(form);
  const QString file = projectDir + QStringLiteral("/M_Bus.xml");
  window.FileName_MBus = file;
  window.XML_Code_Dev = 2;
  window.Form_Type = 0;
  window.FormShow();
  std::vector<std::pair<int, TwMBus_Slave_Snapshot>> heard;
  const auto decode = [&](const std::function<void(MBusScanDecoding&)>& step) {
    // The lock lasts as long as `locked`, that is for the whole step, and the decoder works
    // directly on the lists inside it. The window's own methods are called only after `decode` has
    // returned and the lock is gone.
    auto locked = window.TR_ScanDecode->Lock_Slaves();
    MBusScanDecoding decoder(locked.wired(), locked.wireless());
    // A fixed locale and time keep the decoded texts independent of the machine and the day, as a
    // comparison of two runs needs.
    decoder.Locale = QLocale::c();
    decoder.Now = [] { return QDateTime(QDate(2026, 12, 27), QTime(12, 0)); };
    decoder.UpdateListWirelessSlave = [&](int index, TSlave_wMBus* slave) {
      // The slave belongs to the locked lists, so it is copied before the lock goes. The
      // assignment takes over the data of the common base, and the records are copied one by one
      // because the slave holds them through pointers.
      TwMBus_Slave_Snapshot copy;
      static_cast<TwMBus_Slave_Data&>(copy) = *slave;
      for (const auto& record : slave->List_Var) copy.List_Var.push_back(*record);
      heard.emplace_back(index, std::move(copy));
    };
    step(decoder);
  };
  decode([](MBusScanDecoding& d) {
    bool last = false;
    // The index that comes back for the first frame is passed with the next two, which belong to
    // the same meter; -1 goes with the first frame of each meter.
    const int first = d.addWiredFrame(longFrame(7, 0x31234567,
                                                "0403D2040000046D3237"
                                                "1F15"),
                                      -1, last);
    d.addWiredFrame(longFrame(7, 0x31234567, "0413D20400000C7821436587", true), first, last);
    d.addWiredFrame(longFrame(7, 0x31234567, "02FD1710000259C409"), first, last);
    d.addWiredFrame(longFrame(9, 0x35555555, "0C1378563412"), -1, last);
    d.addWiredFrame(longFrame(12, 0x12345678, "04833C0A000000"), -1, last);
  });
  window.T_InScanTimer();  // the scan has ended: the wired results
  dumpTreeStep(form, "scan-wired");
  QAbstractItemView* wired = viewOf(form, "VST");
  qobject_cast<QTreeView*>(wired)->expandAll();
  dumpTreeStep(form, "scan-wired-open");
  tick(wired, rowOf(wired, {1}), false);
  tick(wired, rowOf(wired, {0, 1}), false);
  tick(wired, rowOf(wired, {0, 3}), false);
  tick(wired, rowOf(wired, {0, 3}), true);
  selectRow(wired, rowOf(wired, {2}));
  pressKey(wired, Qt::Key_Space);
  pressKey(wired, Qt::Key_Up);
  pressKey(wired, Qt::Key_Left);
  dumpTreeStep(form, "scan-wired-ticked");
  window.BtnClick(window.Btn_SaveConf);
  dumpTreeStep(form, "scan-wired-saved");
  writeFileCopy("scan-wired-saved", file);

  window.Form_Type = 1;
  window.FormShow();
  window.CB_ScanMethod->setCurrentIndex(1);
  decode([](MBusScanDecoding& d) {
    std::vector<quint8> plain = telitBlock("1844AE4C4455223368077A55000000041389E20100023B0000", -60);
    d.decodeWirelessTelegram(plain, rmTelit);
    std::vector<quint8> mode5 = telitBlock(
        "314493157856341233038C202A7A2A0020255923C95AAA26D1B2E7493B013EC4A6F6D3529B520EDFF0EA6DEFC99D6D6"
        "9EBF3",
        -70);
    d.decodeWirelessTelegram(mode5, rmTelit);
  });
  // Brings the copies into the window now that the lock is gone. The list is emptied afterwards,
  // so that the second hearing further down updates only the row it concerns.
  for (const auto& [index, slave] : heard) window.Update_Wireless_Slave_Row(index, slave);
  heard.clear();
  window.T_InScanTimer();  // the wireless scan has ended
  dumpTreeStep(form, "scan-wireless");
  QAbstractItemView* records = viewOf(form, "VST_Wireless");
  window.ASG_WirelessClickCell(1, 1);
  dumpTreeStep(form, "scan-wireless-first");
  qobject_cast<QTreeView*>(records)->expandAll();
  tick(records, rowOf(records, {0, 1}), false);
  selectRow(records, rowOf(records, {0, 0}));
  pressKey(records, Qt::Key_Space);
  dumpTreeStep(form, "scan-wireless-first-ticked");
  window.ASG_WirelessClickCell(1, 2);
  tick(records, rowOf(records, {0}), false);
  dumpTreeStep(form, "scan-wireless-second-ticked");
  window.ASG_WirelessClickCell(1, 1);
  dumpTreeStep(form, "scan-wireless-first-again");
  decode([](MBusScanDecoding& d) {
    // The same telegram as the first one, now with a level of -50 instead of -60: a known device
    // heard again, so its row is to be updated after the user has already changed ticks.
    std::vector<quint8> plain = telitBlock("1844AE4C4455223368077A55000000041389E20100023B0000", -50);
    d.decodeWirelessTelegram(plain, rmTelit);
  });
  for (const auto& [index, slave] : heard) window.Update_Wireless_Slave_Row(index, slave);
  dumpTreeStep(form, "scan-wireless-heard-again");
  window.BtnClick(window.Btn_SaveConf);
  dumpTreeStep(form, "scan-wireless-saved");
  writeFileCopy("scan-wireless-saved", file);
  window.BtnClick(window.Btn_NewScan);
  dumpTreeStep(form, "scan-new");
}

// Every row of the tree in turn, as the user clicks it and presses Add Var.
void pickEveryRow(TFIEC_61850_Access& page, QAbstractItemView* tree, const QModelIndex& parent) {
  // Goes depth first, a row before its children. The button is pressed on rows that are no
  // variables too, so whatever messages that brings gather in the log until the next dumpTreeStep
  // writes them.
  for (int r = 0; r < tree->model()->rowCount(parent); ++r) {
    const QModelIndex index = tree->model()->index(r, 0, parent);
    tree->setCurrentIndex(index);
    page.TV_IEC_DeviceClick();
    page.Btn_AddVarClick();
    pickEveryRow(page, tree, index);
  }
}

void iecTrees(QWidget* form) {
  auto& page = *qobject_cast<TFIEC_61850_Access*>(form);
  // entryList sorts by name, so the order of the files is the same in each run. The two larger
  // files are added only where they exist, which changes all that follows. The number of sources
  // is therefore logged first: two runs compare only if it is equal.
  QStringList sources;
  for (const QString& name : QDir(QStringLiteral(VELTANOR_TEST_DATA "/iec61850")).entryList(QDir::Files))
    sources << QStringLiteral(VELTANOR_TEST_DATA "/iec61850/") + name;
  for (const char* name : {"sampleModel_with_dataset.cid", "simpleIO_direct_control_goose.cid"})
    if (const QString path = QStringLiteral(VELTANOR_CORPORA "/scl/") + QLatin1String(name);
        QFile::exists(path))
      sources << path;
  messageLog << QStringLiteral("sources %1").arg(sources.size());
  page.FormShow();
  for (const QString& path : sources) {
    // The button asks for a file through the dialog handler, so a handler that answers with this
    // one path is put in for each file.
    platform::setFileDialogHandler([path](const platform::FileDialogRequest&) { return path; });
    page.Btn_Add_IEC_DeviceClick();
  }
  // The handler of main is not put back here, so a step that needs its answers has to run before
  // this function.
  platform::setFileDialogHandler({});
  dumpTreeStep(form, "iec-added");
  auto* devices = form->findChild<QListWidget*>(QStringLiteral("LB_IEC_Devices"));
  QAbstractItemView* tree = viewOf(form, "TV_IEC_Device");
  for (int k = 0; k < devices->count(); ++k) {
    devices->setCurrentRow(k);
    dumpTreeStep(form, "iec-device");
    pickEveryRow(page, tree, {});
  }
  devices->setCurrentRow(0);
  clickRow(tree, rowOf(tree, {0, 0, 0}));
  dumpTreeStep(form, "iec-click");
  pressKey(tree, Qt::Key_Down);
  pressKey(tree, Qt::Key_Right);
  pressKey(tree, Qt::Key_Down);
  page.Btn_AddVarClick();
  dumpTreeStep(form, "iec-keys");
  fillGrids(form);
  page.Btn_OK->click();
  messageLog << QStringLiteral("result %1").arg(int(page.modalResult()));
  dumpTreeStep(form, "iec-ok");
  writeFileCopy("iec-ok", projectDir + QStringLiteral("/IEC_61850_Client.xml"));
  page.FormShow();
  dumpTreeStep(form, "iec-again");
}

}  // namespace

int main(int argc, char** argv) {
  // Has to come before QApplication, whose constructor picks the platform plugin. With "offscreen"
  // the forms are drawn without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc != 2) {
    QTextStream(stderr) << "usage: GuardDump <output folder>\n";
    return 2;
  }
  outDir = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  // The folder named on the command line is deleted with everything in it. Files left from an
  // earlier run would otherwise show up in the comparison although this run did not write them.
  QDir(outDir).removeRecursively();
  QDir().mkpath(outDir);

  platform::ScopedManualClock clock;  // dates written into files stay the same from run to run
  clock.setLocalNow(QDateTime(QDate(2026, 12, 27), QTime(12, 0)));
  // Gets another name in each run and is deleted with its content when main ends. That is why
  // messages have the path replaced before they are logged.
  QTemporaryDir base;
  baseDir = base.path();
  platform::setBaseDirForTests(base.path());
  QDir(base.path()).mkpath(QStringLiteral("PROJECTS/Guard"));
  projectDir = base.path() + QStringLiteral("/PROJECTS/Guard");
  // Names Guard, whose folder was made just above, as the last project. Both have to be in place
  // before the forms are made, so that the program starts with a project to work in.
  QFile settings(base.path() + QStringLiteral("/Veltanor.xml"));
  settings.open(QIODevice::WriteOnly);
  settings.write("<Conf_Settings><lastproj><projectname>Guard</projectname></lastproj></Conf_Settings>");
  settings.close();

  // No message box opens: the text is logged and answered at once. A message with only an OK
  // button gets Ok, every other one Yes, so questions are confirmed and the step goes on.
  platform::setMessageHandler([](platform::MsgKind kind, const QString& text, platform::MsgButtons buttons) {
    QString shown = text;
    shown.replace(baseDir, QStringLiteral("<base>"));
    messageLog << QStringLiteral("message %1 %2 %3").arg(int(kind)).arg(int(buttons)).arg(quoted(shown));
    return buttons == platform::MsgButtons::Ok ? platform::MsgAnswer::Ok : platform::MsgAnswer::Yes;
  });
  // Dialogs a command shows are cancelled, but for the GSDML name, which the generator needs.
  platform::setModalHandler([](platform::Form& form) {
    messageLog << QStringLiteral("shown %1").arg(formName(&form));
    if (formName(&form) != QLatin1String("TFProfinetFileName")) return platform::ModalResult::Cancel;
    button(&form, "Btn_OK")->click();
    return form.modalResult();
  });
  int saved = 0;
  platform::setFileDialogHandler([&saved](
                                     const platform::FileDialogRequest& request) -> std::optional<QString> {
    messageLog << QStringLiteral("file dialog %1 %2 %3 %4")
                      .arg(int(request.kind))
                      .arg(quoted(request.filter), quoted(request.fileName), quoted(request.defaultSuffix));
    // Opening a file is cancelled here; iecTrees puts in its own handler for that. A file to save
    // goes into the project folder, where dumpProjectFiles finds it. Without a suggested name the
    // files are numbered, so the first one without a suffix becomes generated1.out.
    if (request.kind == platform::FileDialogKind::Open) return std::nullopt;
    if (!request.fileName.isEmpty()) return projectDir + u'/' + request.fileName;
    const QString suffix = request.defaultSuffix.isEmpty() ? QStringLiteral("out") : request.defaultSuffix;
    return projectDir + QStringLiteral("/generated%1.%2").arg(++saved).arg(suffix);
  });

  Set_Default_Texts(All_Default_Texts());
  FormRegistry forms;
  TFVeltanoreFirmWare* main = createForms(forms);
  flushMessages(QStringLiteral("start"));

  // Runs a step for every form that has a widget, in the order of FormId. That order also decides
  // which page saves first, and so which files the later pages find.
  const auto eachForm = [&](const std::function<void(FormId, QWidget*)>& step) {
    for (int i = 0; i < int(FormId::Count); ++i)
      if (QWidget* w = forms.widget(FormId(i))) step(FormId(i), w);
  };

  eachForm([](FormId, QWidget* w) {
    // Builds the controls without showing the page, so that the first dump holds them as they are
    // before any file is loaded.
    if (auto* form = qobject_cast<platform::Form*>(w)) form->ensureBuilt();
    dumpForm(QStringLiteral("1-created"), w);
  });

  // Each page shown, filled and saved, then shown again with what it saved.
  eachForm([&](FormId id, QWidget* w) {
    auto* form = qobject_cast<platform::Form*>(w);
    if (!form) return;
    const QString name = formName(w);
    form->FormShow();
    flushMessages(QStringLiteral("2-shown/") + name);
    dumpForm(QStringLiteral("2-shown"), w);
    // Pages whose OK is not to be pressed, or which have no button named Btn_OK, end with the dump
    // of their first showing. contentPages finds such a button by its text for the pages it
    // covers.
    if (!okIsSafe(id)) return;
    QPushButton* ok = button(w, "Btn_OK");
    if (!ok) return;
    fillGrids(w);
    saveAndShowAgain(*form, *ok, QStringLiteral("3-ok"), QStringLiteral("4-again"));
  });
  // Taken before contentPages replaces some of these files, so that what the pages saved from
  // their filled grids is kept apart.
  dumpProjectFiles(QStringLiteral("pages"));
  contentPages(forms, *main);
  dumpProjectFiles(QStringLiteral("content"));

  // The generators and the bank compiler, from the main window's buttons.
  for (const char* name : {"Btn_BACnet_EDE_File", "Btn_CANopen_EDS", "Btn_PROFIBUS_GSD", "Btn_PROFINET_XML",
                           "Btn_SNMP_MIB", "Btn_CreateBin"}) {
    main->Btn_Click(main->findChild<QPushButton*>(QString::fromLatin1(name)));
    flushMessages(QStringLiteral("5-generators/") + QString::fromLatin1(name));
  }
  dumpProjectFiles(QStringLiteral("generated"));
  edsFromHandWrittenFiles();

  generalParameterVariants(*forms.get<platform::Form>(FormId::FParGen));
  {
    // A page of its own, apart from the one in `forms`, so the many choices made on it vanish with
    // it at the end of the block and the registered page keeps its state for the language stages.
    TFParGen page;
    page.ensureBuilt();
    parGenChoices(page);
    parGenKeys(page);
    parGenFamily(page);
  }
  {
    // Back to the files the pages saved, for the language switch below.
    const QByteArray list = readAll(projectDir + QStringLiteral("/DNETM_Net.xml"));
    const QByteArray offsets = readAll(projectDir + QStringLiteral("/DNETM_DefOff.xml"));
    offsetsWithSlaves(*forms.get<TFDefOffset>(FormId::FDefOffset), *forms.get<platform::Form>(FormId::FDNet));
    writeProjectFile(QStringLiteral("DNETM_Net.xml"), list);
    writeProjectFile(QStringLiteral("DNETM_DefOff.xml"), offsets);
    // Both pages are loaded again from the restored files. Otherwise the language dump below would
    // still show them with the hand-written slave lists.
    for (FormId id : {FormId::FDefOffset, FormId::FDNet}) forms.get<platform::Form>(id)->FormShow();
    flushMessages(QStringLiteral("9-offsets/restored"));
  }

  // A language switch: every text of the table changed.
  for (int n = 0; n < Text_Table.size(); ++n)
    if (!Text_Table[n].trimmed().isEmpty()) Text_Table[n] = QStringLiteral("~") + Text_Table[n] + u'~';
  // Every text of the table that is not blank now stands between tildes. A text without them in
  // the dumps does not come from the table or was not set anew, and one that lacks only the last
  // is cut off in the picture.
  main->Change_Language();
  flushMessages(QStringLiteral("6-language"));
  eachForm([](FormId, QWidget* w) { dumpForm(QStringLiteral("6-language"), w); });
  eachForm([](FormId id, QWidget* w) {
    auto* form = qobject_cast<platform::Form*>(w);
    if (!form || id == FormId::FScanDecode) return;
    form->FormShow();
    flushMessages(QStringLiteral("7-language-shown/") + formName(w));
    dumpForm(QStringLiteral("7-language-shown"), w);
  });
  // The order of these steps counts. mbusNetworkTrees writes the network file that scanTrees then
  // saves into, the step numbers run on through all three tree functions, and iecTrees comes last
  // because it drops the file dialog handler set above.
  parGenReaders(*main, forms);
  mbusNetworkTrees(forms.widget(FormId::FMeter_Bus));
  scanTrees(forms.widget(FormId::FScanDecode));
  iecTrees(forms.widget(FormId::FIEC_61850_Access));
  dumpProjectFiles(QStringLiteral("trees"));
  // The override is taken back while the temporary folder still exists; `base` deletes it when
  // main returns.
  platform::setBaseDirForTests({});
  return 0;
}
