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

// OK pressed on a shown page, then the page shown again with what it saved.
void saveAndShowAgain(platform::Form& form, QPushButton& ok, const QString& okStage,
                      const QString& againStage) {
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
void writeProjectFile(const QString& relative, const QByteArray& bytes) {
  const QString path = projectDir + u'/' + relative;
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(path));
  file.write(bytes);
}

QByteArray opcUaVariable(const char* enable, const char* name, const char* type, const char* id,
                         const char* rest) {
  return QByteArray("<Variable Enable=\"") + enable + "\" DisplayName=\"" + name + "\" NodeType=\"" + type +
         "\" NodeID=\"" + id + "\" " + rest + "/>";
}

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
    for (QPushButton* b : form->findChildren<QPushButton*>())
      if (!ok && (b->objectName() == QLatin1String("Btn_OK") || b->text() == QLatin1String("OK"))) ok = b;
    if (!ok) qFatal("no OK on %s", qPrintable(name));
    saveAndShowAgain(*form, *ok, QStringLiteral("9-content-ok"), QStringLiteral("9-content-again"));
  }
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
    if (!request.fileName.isEmpty()) return projectDir + u'/' + request.fileName;
    const QString suffix = request.defaultSuffix.isEmpty() ? QStringLiteral("out") : request.defaultSuffix;
    return projectDir + QStringLiteral("/generated%1.%2").arg(++saved).arg(suffix);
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
    saveAndShowAgain(*form, *ok, QStringLiteral("3-ok"), QStringLiteral("4-again"));
  });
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

  generalParameterVariants(*forms.get<platform::Form>(FormId::FParGen));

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
