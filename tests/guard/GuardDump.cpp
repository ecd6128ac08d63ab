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
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTextStream>
#include <QXmlStreamReader>
#include <functional>
#include <map>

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
#include "ULanguage.h"
#include "UMBusScanThread.h"
#include "USaveBincc.h"
#include "UVeltanoreFirmWare.h"

namespace {

QString outDir;
QStringList messageLog;  // messages of the step under way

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

void writeText(const QString& relative, const QString& text) {
  const QString path = outDir + u'/' + relative;
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(path));
  file.write(text.toUtf8());
}

// --- controls ---

QString kindOf(const QWidget* w) {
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

void dumpModel(QTextStream& out, const QAbstractItemModel& model, const QModelIndex& parent,
               const QString& indent, int limit) {
  const int rows = model.rowCount(parent);
  const int columns = model.columnCount(parent);
  for (int r = 0; r < rows && r < limit; ++r) {
    QStringList cells;
    for (int c = 0; c < columns; ++c) {
      const QModelIndex index = model.index(r, c, parent);
      QString cell = model.data(index, Qt::DisplayRole).toString();
      const QVariant check = model.data(index, Qt::CheckStateRole);
      if (check.isValid()) cell += QStringLiteral("[%1]").arg(check.toInt());
      cells << quoted(cell);
    }
    out << indent << "row " << r << ": " << cells.join(u' ') << '\n';
    const QModelIndex first = model.index(r, 0, parent);
    if (model.hasChildren(first)) dumpModel(out, model, first, indent + QStringLiteral("  "), limit);
  }
  if (rows > limit) out << indent << "... " << rows << " rows\n";
}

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

void dumpWidget(QTextStream& out, const QWidget* form, const QWidget* w, int depth) {
  const QString indent(depth * 2, u' ');
  const QRect place(w->mapTo(form, QPoint(0, 0)), w->size());
  out << indent << kindOf(w) << ' ' << (w->objectName().isEmpty() ? QStringLiteral("-") : w->objectName())
      << ' ' << rect(place) << (w->isVisibleTo(form) ? "" : " hidden") << (w->isEnabled() ? "" : " disabled");
  if (!w->toolTip().isEmpty()) out << " tip " << quoted(w->toolTip());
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

  if (const auto* g = qobject_cast<const platform::ColumnGrid*>(w)) return dumpGrid(out, *g, indent);
  if (const auto* v = qobject_cast<const QAbstractItemView*>(w)) {
    if (const QAbstractItemModel* model = v->model()) {
      QStringList headers;
      for (int c = 0; c < model->columnCount(); ++c)
        headers << quoted(model->headerData(c, Qt::Horizontal).toString());
      out << indent << "  headers " << headers.join(u' ') << " current " << v->currentIndex().row() << '\n';
      dumpModel(out, *model, {}, indent + QStringLiteral("  "), 2000);
    }
    return;
  }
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
  if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QLineEdit*>(w) ||
      qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
      qobject_cast<const QTextEdit*>(w))
    return;
  for (const QObject* child : w->children())
    if (const auto* cw = qobject_cast<const QWidget*>(child); cw && !cw->isWindow())
      dumpWidget(out, form, cw, depth + 1);
}

QString formName(const QWidget* form) {
  return QString::fromLatin1(form->metaObject()->className());
}

void dumpForm(const QString& stage, QWidget* form) {
  QString text;
  QTextStream out(&text);
  out << "window " << quoted(form->windowTitle()) << " size " << form->width() << "x" << form->height()
      << '\n';
  dumpWidget(out, form, form, 0);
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
  if (has("SubIndex"))
    return QStringLiteral("0x%1").arg(r % 200 + 1, 2, 16, QLatin1Char('0')).toUpper().replace(u'X', u'x');
  if (has("Key")) return QStringLiteral("0001020304050607");
  if (has("Rack") || has("Start Bit")) return QString::number(has("Rack") ? r % 4 : 0);
  if (has("Byte") || has("Length") || has("Len.")) return QStringLiteral("1");
  if (has("Index"))
    return QStringLiteral("0x%1").arg(0x2000 + r, 4, 16, QLatin1Char('0')).toUpper().replace(u'X', u'x');
  if (has("Dimension")) return QStringLiteral("4");
  if (has("Time")) return QStringLiteral("100");
  if (has("Description") || has("Mnemonic") || has("Name")) {
    QString letters;
    for (int n = r; n > 0; n /= 26) letters.prepend(QChar(u'a' + n % 26));
    return QStringLiteral("row") + letters;
  }
  return QString::number(r % 4 + 1);
}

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

QPushButton* button(QWidget* form, const char* name) {
  return form->findChild<QPushButton*>(QString::fromLatin1(name));
}

QString projectDir;
QString lastChosen;  // the file the last save dialog gave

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

void flushMessages(const QString& relative) {
  writeText(QStringLiteral("messages/") + relative + QStringLiteral(".txt"), messageLog.join(u'\n') + u'\n');
  messageLog.clear();
}

// Forms whose OK would leave the project or reach the outside world.
bool okIsSafe(FormId id) {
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

QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString md5(QByteArrayView bytes) {
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// The general parameters file with one setting changed: each setting the page saved, in turn set
// one higher, far out of range, empty and to a word, then loaded, saved and compiled.
void generalParameterVariants(platform::Form& page) {
  const QString path = projectDir + QStringLiteral("/ParGen.xml");
  const QByteArray saved = readAll(path);
  std::vector<std::pair<QString, QString>> settings;
  QXmlStreamReader xml(saved);
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() != QLatin1String("Par_Gen"))
      settings.emplace_back(xml.name().toString(), xml.readElementText());
  for (const auto& [name, value] : settings) {
    bool number = false;
    const qint64 n = value.toLongLong(&number);
    QStringList variants{QStringLiteral("999999"), QString(), QStringLiteral("Word")};
    if (number) variants.prepend(QString::number(n == 1 ? 0 : n + 1));
    for (const QString& variant : variants) {
      const QString element = u'<' + name + u'>';
      const QString end = QStringLiteral("</") + name + u'>';
      QString text = QString::fromUtf8(saved);
      const qsizetype at = text.indexOf(element) + element.size();
      text.replace(at, text.indexOf(end, at) - at, variant);
      QFile file(path);
      file.open(QIODevice::WriteOnly | QIODevice::Truncate);
      file.write(text.toUtf8());
      file.close();
      page.FormShow();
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

// --- the metering pages' files with full content ---

void copyOut(const QString& from, const QString& relative) {
  QFile copy(outDir + u'/' + relative);
  QDir().mkpath(QFileInfo(copy).path());
  copy.open(QIODevice::WriteOnly | QIODevice::Truncate);
  copy.write(readAll(from));
}

void writeProjectFile(const char* name, const QByteArray& bytes) {
  QFile file(projectDir + u'/' + QLatin1String(name));
  file.open(QIODevice::WriteOnly | QIODevice::Truncate);
  file.write(bytes);
}

// The EDE list of the project as it stands, from the main window's button.
void edeExport(TFVeltanoreFirmWare& main, const QString& stage) {
  main.Btn_Click(main.findChild<QPushButton*>(QStringLiteral("Btn_BACnet_EDE_File")));
  flushMessages(stage);
  copyOut(lastChosen + QStringLiteral(".csv"), stage + QStringLiteral(".csv"));  // the suffix it adds
}

// Shows a page on its file, saves it with OK and shows it again; the file is kept after each step.
void showAndSave(platform::Form& form, const char* file, const QString& stage) {
  const QString path = projectDir + u'/' + QLatin1String(file);
  copyOut(path, stage + QStringLiteral("/given.xml"));
  form.FormShow();
  flushMessages(stage + QStringLiteral("/shown"));
  dumpForm(stage + QStringLiteral("/shown"), &form);
  button(&form, "Btn_OK")->click();
  messageLog << QStringLiteral("result %1").arg(int(form.modalResult()));
  flushMessages(stage + QStringLiteral("/ok"));
  copyOut(path, stage + QStringLiteral("/saved.xml"));
  form.FormShow();
  flushMessages(stage + QStringLiteral("/again"));
  dumpForm(stage + QStringLiteral("/again"), &form);
}

// BACnet server objects that pass the page's checks: every type of each group, a row without
// attributes and a group child that is no "row".
QByteArray bacnetServerObjects() {
  const auto group = [](const char* name, std::initializer_list<const char*> types) {
    QByteArray xml = QByteArray("<") + name + '>';
    int n = 0;
    for (const char* type : types) {
      const QByteArray t(type);
      const bool binary = t.startsWith("Binary");
      const int length = t == "Large Analog Value" ? 8
                         : t.startsWith("Life")    ? 2
                         : t == "Access Door"      ? 1
                                                   : 4;
      xml += QStringLiteral(
                 "<row Data_Type=\"%1\" Eng_Unit=\"%2\" Position=\"%3\" Bit=\"%4\" Length=\"%5\" Swap=\"%6\" "
                 "Mnemonic=\"%7 object %8 with a name longer than thirty-two\"/>")
                 .arg(QLatin1String(type))
                 .arg(n * 7 % 256)
                 .arg(n * 9)
                 .arg(binary ? QString::number(n % 8) : QString())
                 .arg(binary ? QString() : QString::number(length))
                 .arg(n % 2 ? u'Y' : u'N')
                 .arg(QLatin1String(type))
                 .arg(n)
                 .toUtf8();
      ++n;
    }
    return xml + "<row/><Object Data_Type=\"Analog Value\" Eng_Unit=\"1\" Mnemonic=\"not a row\"/></" + name +
           '>';
  };
  return "<BACnet_to_Modbus>" +
         group("BACnet_in_Read",
               {"Analog Input", "Analog Value", "Binary Input", "Binary Value", "Positive Integer Value",
                "Large Analog Value", "Integer Value", "Multi State Input", "Multi State Value",
                "Life Safety Point", "Life Safety Zone", "Access Door", "Accumulator"}) +
         group("BACnet_in_Write", {"Analog Out", "Analog Value", "Binary Out", "Binary Value",
                                   "Positive Integer Value", "Large Analog Value", "Integer Value",
                                   "Multi State Output", "Multi State Value", "Access Door"}) +
         "</BACnet_to_Modbus>\n<!--SW_VERSION = 1.000-->";
}

// An M-Bus network with every attribute set, values in every syntax the reader takes, missing
// attributes, the scan's address form and attributes the editor does not know.
const QByteArray kMBusNetwork = R"(<M-Bus_Network>
  <Nodo Node_Enable="1" ID_Primary="12" ID_Secondary="12345678" Descrizione="Heat &amp; cold" Send_SND_NKE="1" Reset_App="1" Enable_Node_State="1" Node_State="100" Enable_Ident_Num="1" Ident_Num="101" BCDtoINT_IN="1" Swap_IN="2" Node_ID_Type="1" Var_List_Type="1" Cut_After="3" Enable_Manufacturer_Specific_Data="1" Manufacturer_Specific_Data="110" MSD_Length="4" MSD_Offset="2" Enable_Access_Number="1" Access_Number="120" MBus_Type="1" wMBus_ManID="a" wMBus_Add="b" wMBus_Ver="c" wMBus_DevType="d" wMBus_En_Key="1" wMBus_Key_1="k1" wMBus_Key_16="k16" wMBus_Enable_RSSI="1" wMBus_RSSI="130">
    <Variabile Enable="1" Desc="Energy" Type="3" Fun_Field="1" Dim="2" Unit="5" PositionData="200" StoNumber="4294967295" Tariff="2" VIFE="255" BCDtoINT="1" VIF_ASCII="x" Length="6" Conv_Float="1" Force_Int32="1" TP_Mod_Regs="1" TP_Mod_Year="300" Position="7" Post_Operation="3"/>
    <Variabile Type=" $1F" Fun_Field="0x2" Dim="x3" Enable=" 1" BCDtoINT="2" Conv_Float="true" Force_Int32="1 " StoNumber="-1" Position="70000" VIFE="300" Post_Operation="-1" Unit="+7" Tariff="  9  " PositionData="-4" TP_Mod_Year="1e3" Length="$FFFFFFFF"/>
    <Variabile Type="1" Fun_Field="1" Dim="1" StoNumber="4294967296"/>
  </Nodo>
  <Nodo/>
  <Nodo ID="5" Node_ID_Type="0" ID_Primary="9" ID_Secondary="9" Node_Enable="0" Send_SND_NKE="01" Reset_App=" 1 " Enable_Node_State="2" Cut_After="257" MSD_Length="-1" MBus_Type="256"/>
  <Nodo ID="87654321" Node_ID_Type="3" Node_Enable="x" NS_VarType="0" SWAP="0" Secondary_address="1"/>
  <Nodo ID="word" Node_ID_Type="1" ID_Primary="$10" ID_Secondary="0x20"/>
  <Nodo Node_Enable="1" Descrizione="Water" MBus_Type="0" wMBus_ManID="0x2C2D" wMBus_Add="12345678" wMBus_Ver="1" wMBus_DevType="7" wMBus_En_Key="1" wMBus_Key_1="1" wMBus_Key_2="2" wMBus_Key_3="3" wMBus_Key_4="4" wMBus_Key_5="5" wMBus_Key_6="6" wMBus_Key_7="7" wMBus_Key_8="8" wMBus_Key_9="9" wMBus_Key_10="10" wMBus_Key_11="11" wMBus_Key_12="12" wMBus_Key_13="13" wMBus_Key_14="14" wMBus_Key_15="15" wMBus_Key_16="16" wMBus_Enable_RSSI="1" wMBus_RSSI="130">
    <Variabile Enable="1" Desc="Volume" Type="21" Fun_Field="0" Dim="7" VIF_ASCII="abc" Length="12" BACnet_EngUnits="95" ModScale="0"/>
    <Other Type="2" Fun_Field="3" Dim="4"><Deeper Type="9"/></Other>
  </Nodo>
  <Item Node_Enable="1" Descrizione="every child of the root is a node"/>
</M-Bus_Network>
<!--SW_VERSION = 1.002-->)";

std::unique_ptr<TVariable_MBus> scanRecord(int n, quint8 dimension) {
  auto v = std::make_unique<TVariable_MBus>();
  v->dimension = dimension;
  v->nbyte = n + 3;
  v->function_fild = quint16(n % 4);
  v->type_data = n % 3 ? quint16(n) : 21;
  v->VIF_ASCII = QStringLiteral("ascii%1").arg(n);
  v->Desc_Type_Data = QStringLiteral("Type %1").arg(n);
  v->device = quint16(n % 2);
  v->storage_number = n * 1000;
  v->tarif = quint16(n % 3);
  v->Type_Data_Vife = n * 5;
  v->Is_BCD = n % 2;
  v->Enable = n % 3 != 1;
  v->Real_Wireless_Var = n % 4 != 3;
  return v;
}

// The scan's save of wired and wireless slaves, for every kind of converter, new and appended.
void scanSaves() {
  TSlave_MBus_List wired;
  TSlave_wMBus_List wireless;
  const quint8 dimensions[] = {1, 2, 3, 4, 5, 6, 7, 9, 13, 14, 0};
  for (int s = 0; s < 3; ++s) {
    auto slave = std::make_unique<TSlave_MBus>();
    slave->Primary_Addresss = quint16(s * 40 + 1);
    slave->Secondary_Addresss = QStringLiteral("1234567%1").arg(s);
    slave->descManufacture = QStringLiteral("KAM %1").arg(s);
    for (int n = 0; n < 6; ++n) slave->List_Var.push_back(scanRecord(s + n, dimensions[(s * 6 + n) % 11]));
    wired.push_back(std::move(slave));
    auto radio = std::make_unique<TSlave_wMBus>();
    radio->Enable = s != 1;
    radio->ALA_Manu_str = QStringLiteral("ZRI %1").arg(s);
    radio->ALA_Manufacturer = quint16(0x6A00 + s);
    radio->ALA_Address = -1 - s;
    radio->ALA_Version = quint8(s + 1);
    radio->ALA_DeviceType = quint8(s + 7);
    radio->Enable_Key = s != 2;
    for (std::size_t k = 0; k < radio->Key.size(); ++k) radio->Key[k] = quint8(k * 17 + s);
    for (int n = 0; n < 5; ++n) radio->List_Var.push_back(scanRecord(s + n, dimensions[(s * 5 + n) % 11]));
    wireless.push_back(std::move(radio));
  }
  TMBusScanDecode scan{wired, wireless};
  for (const int code : {0, 1, 2, 4, 5, 7, 8, 9, 10, 12, 13, 14}) {
    for (const int perNode : {0, 1}) {
      TSaveConfXML data;
      data.XML_Code_Dev = code;
      data.Mod_Start = 10;
      data.Node_ID_Type = code % 2;
      data.SND_NKE = 1;
      data.Reset_App = code % 3 == 0;
      data.Cut_After = code % 4;
      data.StartModnode = perNode;
      data.SMN_Array = {100, 200};
      data.En_NodeState = true;
      data.En_IdeNum = code % 2 == 0;
      data.File_Name = projectDir + QStringLiteral("/scan.xml");
      for (const bool wirelessSave : {false, true}) {
        QFile::remove(data.File_Name);
        const QString name = QStringLiteral("9-metering/scan/%1-%2-%3")
                                 .arg(wirelessSave ? QStringLiteral("wireless") : QStringLiteral("wired"))
                                 .arg(code)
                                 .arg(perNode);
        const auto save = [&] {
          const platform::Result<bool> done = wirelessSave ? scan.Save_XML_Conf_Wireless(data, code % 2)
                                                           : scan.Save_XML_Conf_Wired(data, code % 2);
          return done ? QStringLiteral("saved %1").arg(*done) : *done.error();
        };
        QString log = save() + u'\n';
        copyOut(data.File_Name, name + QStringLiteral(".xml"));
        data.Append = 1;
        QFile::remove(data.File_Name);
        QFile::copy(projectDir + QStringLiteral("/M_Bus.xml"), data.File_Name);
        log += save() + u'\n';
        copyOut(data.File_Name, name + QStringLiteral("-appended.xml"));
        data.Append = 0;
        writeText(name + QStringLiteral(".txt"), log);
      }
    }
  }
  QFile::remove(projectDir + QStringLiteral("/scan.xml"));
}

void meteringFiles(TFVeltanoreFirmWare& main, FormRegistry& forms) {
  writeProjectFile("BACnet_Slave_SetAccess.xml", bacnetServerObjects());
  edeExport(main, QStringLiteral("9-metering/ede-given"));
  showAndSave(*forms.get<platform::Form>(FormId::FBACnetSlaveSetAccess), "BACnet_Slave_SetAccess.xml",
              QStringLiteral("9-metering/bacnet-server"));
  edeExport(main, QStringLiteral("9-metering/ede-saved"));
  writeProjectFile("M_Bus.xml", kMBusNetwork);
  showAndSave(*forms.get<platform::Form>(FormId::FMeter_Bus), "M_Bus.xml",
              QStringLiteral("9-metering/m-bus"));
  scanSaves();
}
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc != 2) {
    QTextStream(stderr) << "usage: GuardDump <output folder>\n";
    return 2;
  }
  outDir = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  QDir(outDir).removeRecursively();
  QDir().mkpath(outDir);

  platform::ScopedManualClock clock;  // dates written into files stay the same from run to run
  clock.setLocalNow(QDateTime(QDate(2026, 12, 27), QTime(12, 0)));
  QTemporaryDir base;
  platform::setBaseDirForTests(base.path());
  QDir(base.path()).mkpath(QStringLiteral("PROJECTS/Guard"));
  projectDir = base.path() + QStringLiteral("/PROJECTS/Guard");
  QFile settings(base.path() + QStringLiteral("/Veltanor.xml"));
  settings.open(QIODevice::WriteOnly);
  settings.write("<Conf_Settings><lastproj><projectname>Guard</projectname></lastproj></Conf_Settings>");
  settings.close();

  platform::setMessageHandler([](platform::MsgKind kind, const QString& text, platform::MsgButtons buttons) {
    messageLog << QStringLiteral("message %1 %2 %3").arg(int(kind)).arg(int(buttons)).arg(quoted(text));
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
    if (request.kind == platform::FileDialogKind::Open) return std::nullopt;
    if (!request.fileName.isEmpty()) return lastChosen = projectDir + u'/' + request.fileName;
    const QString suffix = request.defaultSuffix.isEmpty() ? QStringLiteral("out") : request.defaultSuffix;
    lastChosen = projectDir + QStringLiteral("/generated%1.%2").arg(++saved).arg(suffix);
    return lastChosen;
  });

  Set_Default_Texts(All_Default_Texts());
  FormRegistry forms;
  TFVeltanoreFirmWare* main = createForms(forms);
  flushMessages(QStringLiteral("start"));

  const auto eachForm = [&](const std::function<void(FormId, QWidget*)>& step) {
    for (int i = 0; i < int(FormId::Count); ++i)
      if (QWidget* w = forms.widget(FormId(i))) step(FormId(i), w);
  };

  eachForm([](FormId, QWidget* w) {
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
    if (!okIsSafe(id)) return;
    QPushButton* ok = button(w, "Btn_OK");
    if (!ok) return;
    fillGrids(w);
    ok->click();
    messageLog << QStringLiteral("result %1").arg(int(form->modalResult()));
    flushMessages(QStringLiteral("3-ok/") + name);
    dumpForm(QStringLiteral("3-ok"), w);
    form->FormShow();
    flushMessages(QStringLiteral("4-again/") + name);
    dumpForm(QStringLiteral("4-again"), w);
  });
  dumpProjectFiles(QStringLiteral("pages"));

  // The generators and the bank compiler, from the main window's buttons.
  for (const char* name : {"Btn_BACnet_EDE_File", "Btn_CANopen_EDS", "Btn_PROFIBUS_GSD", "Btn_PROFINET_XML",
                           "Btn_SNMP_MIB", "Btn_CreateBin"}) {
    main->Btn_Click(main->findChild<QPushButton*>(QString::fromLatin1(name)));
    flushMessages(QStringLiteral("5-generators/") + QString::fromLatin1(name));
  }
  dumpProjectFiles(QStringLiteral("generated"));

  generalParameterVariants(*forms.get<platform::Form>(FormId::FParGen));
  meteringFiles(*main, forms);

  // A language switch: every text of the table changed.
  for (int n = 0; n < Text_Table.size(); ++n)
    if (!Text_Table[n].trimmed().isEmpty()) Text_Table[n] = QStringLiteral("~") + Text_Table[n] + u'~';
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
  platform::setBaseDirForTests({});
  return 0;
}
