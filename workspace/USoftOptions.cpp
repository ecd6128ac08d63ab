/*
 * Runs the options dialog on working copies of the shared settings and asks a web page whether a
 * newer version exists. FormShow loads the globals into Language_In_Use and the check boxes, and
 * Btn_OKClick writes them back before closing. The language files are listed at each showing and
 * paged six at a time; a click on a slot reaches LangClick through the event filter, and slot and
 * Show_Page together give the list index. Check_Version fetches the page, turns both version
 * strings into numbers with Conv_Version and compares them.
 */
#include "USoftOptions.h"

#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPixmap>
#include <QUrl>

#include "Controls.h"
#include "Http.h"
#include "Messages.h"
#include "OldText.h"
#include "Paths.h"
#include "UComon.h"

using platform::place;

namespace {
// Some entries are fragments joined at run time, so their outer blanks matter: 305, a number, 306
// and a number give "Page 1 / 3".
constexpr DefaultText kTexts[] = {
    {300, "Software Options"},
    {301, "Software Options"},
    {302, "Language"},
    {303, "Connection Options"},
    {304, "Selected Language : "},
    {305, "Page "},
    {306, " / "},
    {307, "Previous"},
    {308, "Next"},
    {309, "Enable Internet Connection"},
    {310, "Check Software Update at Start of Program"},
    {311, "Check Available Update"},
    {312, "OK"},
    {313, "Cancel"},
    {314, "New Version Available. Click Here for more Details"},
    {315, "No Update Available"},
    {316, "Do you want to change the Language from "},
    {317, " to "},
    {318, "?"},
    {319, "Software Settings"},
    {320, "Jump into next field in the tables by pressing the Enter Key"},
    {321, "Enable Auto Size of Table Columns by Double Click"},
};

// Must agree with the sizes of I_L and L_L and with the 5 and 6 written out in pageCount().
constexpr int kSlots = 6;
const QString kLanguageExtension = QStringLiteral(".lng");

// The window blocks while the version page is asked, so the wait is kept short.
constexpr int kVersionTimeoutMs = 5000;
// A version reply is a few bytes; more is never needed.
constexpr qint64 kVersionReplyMaxBytes = 4096;

// Returned by reference so that setVersionPageForTests can assign to the one static string.
QString& versionPageOverride() {
  static QString page;
  return page;
}

QUrl versionRequestUrl() {
  const QString page =
      versionPageOverride().isEmpty() ? Vendor_Identity().Version_Page : versionPageOverride();
  // The query is appended as plain text, so the page address must not carry a query of its own.
  return QUrl(page + QStringLiteral("?nomesw=") + SW_Code);
}

// The language files, sorted: plain files, hidden and system ones included, but none that is
// write-protected (the file search of the old platform left those out with other special files).
QStringList languageFiles() {
  QDir::Filters kinds = QDir::Files | QDir::Hidden;
#ifdef Q_OS_WIN
  kinds |= QDir::System;  // elsewhere "system" entries are pipes, sockets and devices
#endif
  QStringList names = platform::listSorted(Language_Dir, kinds, {QLatin1Char('*') + kLanguageExtension});
  // The names come without their folder, which is put back for the permission test. Removal keeps
  // the sorted order.
  names.removeIf([](const QString& name) {
    return !QFileInfo(platform::joinPath(Language_Dir, name)).permission(QFileDevice::WriteOwner);
  });
  return names;
}

// The flag of a language, else the default flag; a null picture when neither can be loaded.
QPixmap flagOf(const QString& language) {
  // A picture that is found but does not load is treated like a missing one: the loop goes on to
  // the default flag.
  for (const QString& name : {language + QStringLiteral(".bmp"), QStringLiteral("DefaultFlag.bmp")}) {
    const QString path = platform::findChild(Language_Dir, name);
    if (path.isEmpty()) continue;
    QPixmap picture(path);
    if (!picture.isNull()) return picture;
  }
  return {};
}
}  // namespace

DefaultTextBlock TFSoftOptions::defaultTexts() {
  return kTexts;
}

namespace {
using enum TextTarget;
// Rows tie a control's object name to a text number, so a renamed control must be renamed here
// too. The row without a name holds the window title.
const FormFrame kFrame{nullptr,
                       {420, 356},
                       {0, {8, 6, 404, 20}, {8, 28, 404, 20}},
                       {0,
                        {{"Btn_OK", {232, 320, 85, 28}, clicked<&TFSoftOptions::Btn_OKClick>},
                         {"Btn_Cancel", {327, 320, 85, 28}}},
                        false},
                       {{nullptr, Title, 300},
                        {"L_SW_Desc", Caption, 301},
                        {"TS_Language", TabCaption, 302},
                        {"TS_Con_Options", TabCaption, 303},
                        {"TS_Soft_Settings", TabCaption, 319},
                        {"L_Sel_Lang", Caption, 304},
                        {"Btn_Prev", Caption, 307},
                        {"Btn_Next", Caption, 308},
                        {"CB_En_Con", Caption, 309},
                        {"CB_Update", Caption, 310},
                        {"Btn_Check_Update", Caption, 311},
                        {"Btn_OK", Caption, 312},
                        {"Btn_Cancel", Caption, 313},
                        {"CB_Soft_Set_Jump_Table", Caption, 320},
                        {"CB_DoubleClick_Auto_Size", Caption, 321}}};
}  // namespace

TFSoftOptions::TFSoftOptions(QWidget* parent) : FramedForm(kFrame, parent) {}

// The tab pages start without a parent; addTab hands them to PC_Options, which then owns them.
// Their captions stay empty here because the TabCaption rows of kFrame supply them.
void TFSoftOptions::buildContent() {
  PC_Options = place<QTabWidget>(this, "PC_Options", QRect(8, 56, 404, 256));
  TS_Language = new QWidget;
  TS_Language->setObjectName(QStringLiteral("TS_Language"));
  TS_Con_Options = new QWidget;
  TS_Con_Options->setObjectName(QStringLiteral("TS_Con_Options"));
  TS_Soft_Settings = new QWidget;
  TS_Soft_Settings->setObjectName(QStringLiteral("TS_Soft_Settings"));
  PC_Options->addTab(TS_Language, QString());
  PC_Options->addTab(TS_Con_Options, QString());
  PC_Options->addTab(TS_Soft_Settings, QString());

  L_Sel_Lang = place<QLabel>(TS_Language, "L_Sel_Lang", QRect(12, 10, 250, 16));
  L_Page_Lang = place<QLabel>(TS_Language, "L_Page_Lang", QRect(262, 10, 124, 16));
  L_Page_Lang->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  for (int i = 0; i < kSlots; ++i) {
    const int left = i < 3 ? 12 : 200;  // slots 1 to 3 on the left, 4 to 6 on the right
    // The row restarts in the second column: slot 5 (i = 4) gets left 200 and top 36 + 1 * 56 =
    // 92.
    const int top = 36 + (i % 3) * 56;
    const QByteArray picture = "I_L" + QByteArray::number(i + 1);
    const QByteArray label = "L_L" + QByteArray::number(i + 1);
    I_L[i] = place<QLabel>(TS_Language, picture.constData(), QRect(left, top, 48, 48));
    // Flags of any size are stretched to the 48 by 48 square.
    I_L[i]->setScaledContents(true);
    L_L[i] = place<QLabel>(TS_Language, label.constData(), QRect(left + 56, top + 16, 124, 16));
    for (QLabel* control : {I_L[i], L_L[i]}) {
      control->setCursor(Qt::PointingHandCursor);
      // A QLabel has no clicked signal, so mouse releases are caught in eventFilter.
      control->installEventFilter(this);
    }
  }
  Btn_Prev = place<QPushButton>(TS_Language, "Btn_Prev", QRect(12, 198, 85, 26));
  Btn_Next = place<QPushButton>(TS_Language, "Btn_Next", QRect(301, 198, 85, 26));

  CB_En_Con = place<QCheckBox>(TS_Con_Options, "CB_En_Con", QRect(16, 16, 370, 20));
  CB_Update = place<QCheckBox>(TS_Con_Options, "CB_Update", QRect(16, 44, 370, 20));
  Btn_Check_Update = place<QPushButton>(TS_Con_Options, "Btn_Check_Update", QRect(16, 80, 200, 28));
  LL_Check_Update = place<QLabel>(TS_Con_Options, "LL_Check_Update", QRect(16, 122, 370, 20));
  // The label shows either a link or plain words, and both are read as HTML; text put here must be
  // escaped first.
  LL_Check_Update->setTextFormat(Qt::RichText);
  CB_Soft_Set_Jump_Table =
      place<QCheckBox>(TS_Soft_Settings, "CB_Soft_Set_Jump_Table", QRect(16, 16, 376, 20));
  CB_DoubleClick_Auto_Size =
      place<QCheckBox>(TS_Soft_Settings, "CB_DoubleClick_Auto_Size", QRect(16, 44, 376, 20));

  connect(Btn_Prev, &QPushButton::clicked, this, [this] { Btn_NextClick(Btn_Prev); });
  connect(Btn_Next, &QPushButton::clicked, this, [this] { Btn_NextClick(Btn_Next); });
  // A tick set from code runs the same handler as a click.
  for (QCheckBox* box : {CB_En_Con, CB_Update, CB_Soft_Set_Jump_Table, CB_DoubleClick_Auto_Size})
    connect(box, &QCheckBox::toggled, this, [this] { CB_En_ConClick(); });
  connect(Btn_Check_Update, &QPushButton::clicked, this, [this] { Btn_Check_UpdateClick(); });
  // QLabel does not open external links by itself unless told to; it emits this signal instead.
  connect(LL_Check_Update, &QLabel::linkActivated, this, &openLink);

  PC_Options->setTabVisible(PC_Options->indexOf(TS_Con_Options), true);
}

// The page label names the first of one page until the languages are listed.
void TFSoftOptions::textsApplied() {
  L_Page_Lang->setText(Text(305) + u'1' + Text(306) + u'1');
}

void TFSoftOptions::FormShow() {
  platform::Form::FormShow();
  // Set before the list is made, because Update_Lang_Page prints it in the "Selected Language"
  // line.
  Language_In_Use = Language_Name;
  Create_Lang_List();
  // toggled fires only when a tick changes, so the enabled states are set once here in case none
  // of the setChecked calls below changes anything.
  Update_CheckBox();
  LL_Check_Update->hide();
  PC_Options->setCurrentWidget(TS_Language);
  CB_En_Con->setChecked(Opt_Enable_Internet);
  CB_Update->setChecked(Opt_Enable_Update);
  CB_Soft_Set_Jump_Table->setChecked(Opt_Jump_Field_Tables);
  CB_DoubleClick_Auto_Size->setChecked(Opt_Double_Click_Auto_Size);
}

void TFSoftOptions::Create_Lang_List() {
  SL_Languages = languageFiles();
  Show_Page = 1;
  Update_Lang_Page(Show_Page);
}

QString TFSoftOptions::pageLabel(int page) const {
  return Text(305) + QString::number(page) + Text(306) + QString::number(pageCount());
}

void TFSoftOptions::Update_Lang_Page(int Num_Page) {
  L_Sel_Lang->setText(Text(304) + Language_In_Use);
  L_Page_Lang->setText(pageLabel(Num_Page));
  Btn_Prev->setVisible(Num_Page != 1);
  Btn_Next->setVisible(Num_Page != pageCount());
  // With 8 languages, page 2 has first = 6 and shown = 2: slots 1 and 2 are filled and slots 3 to
  // 6 hidden.
  const int first = (Num_Page - 1) * kSlots;
  const int shown = std::clamp(static_cast<int>(SL_Languages.size()) - first, 0, kSlots);
  for (int i = 0; i < kSlots; ++i) {
    if (i < shown) {
      showSlot(i + 1, SL_Languages.at(first + i));
    } else {
      I_L[i]->hide();
      L_L[i]->hide();
    }
  }
}

void TFSoftOptions::showSlot(int slot, const QString& fileName) {
  // The extension is cut by length, so "English.lng" becomes "English"; the names in the list all
  // matched that extension.
  const QString language = fileName.left(fileName.size() - kLanguageExtension.size());
  QLabel* label = L_L[slot - 1];
  QLabel* picture = I_L[slot - 1];
  label->setText(language);
  label->show();
  const QPixmap flag = flagOf(language);
  picture->setPixmap(flag);
  // Without a flag the picture is hidden, but the label stays and can still be clicked.
  picture->setVisible(!flag.isNull());
}

void TFSoftOptions::Btn_NextClick(QObject* Sender) {
  // The limits are tested here as well as by hiding the buttons, so a call at either end leaves
  // Show_Page alone and just redraws the page.
  if (Sender == Btn_Next && Show_Page + 1 <= pageCount()) ++Show_Page;
  if (Sender == Btn_Prev && Show_Page - 1 > 0) --Show_Page;
  Update_Lang_Page(Show_Page);
}

int TFSoftOptions::slotOf(QObject* control) const {
  for (int i = 0; i < kSlots; ++i)
    if (control == I_L[i] || control == L_L[i]) return i + 1;
  return 0;
}

// Acts on the release of the left button over a slot and consumes it; everything else goes on to
// the base class.
bool TFSoftOptions::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && slotOf(watched) != 0) {
    LangClick(watched);
    return true;
  }
  return Form::eventFilter(watched, event);
}

void TFSoftOptions::LangClick(QObject* Sender) {
  const int slot = slotOf(Sender);
  // Slot 3 on page 2 gives (2 - 1) * 6 + 3 - 1 = 8, the ninth name. For slot 0 the result is
  // meaningless, and the next line returns before using it.
  const int entry = (Show_Page - 1) * kSlots + slot - 1;
  if (slot == 0 || entry >= SL_Languages.size()) return;
  const QString fileName = SL_Languages.at(entry);
  const QString chosen = fileName.left(fileName.size() - kLanguageExtension.size());
  if (!platform::askYesNo(Text(316) + Language_In_Use + Text(317) + chosen + Text(318))) return;

  // The new language is in force at once, but recorded only when the dialog ends with OK.
  Language_In_Use = chosen;
  // Language_Name holds the choice only while Select_Language runs and has its recorded value back
  // before the forms are re-texted.
  const QString recorded = Language_Name;
  Language_Name = chosen;
  Select_Language();
  Language_Name = recorded;
  if (changeLanguage)
    changeLanguage();
  else
    Set_Lang();
  // Re-texting can leave the bare text 304 and the "1 / 1" of textsApplied in these labels, so
  // both are composed again, after it and not before.
  L_Sel_Lang->setText(Text(304) + Language_In_Use);
  L_Page_Lang->setText(pageLabel(Show_Page));
}

void TFSoftOptions::CB_En_ConClick() {
  Update_CheckBox();
}

// The boxes form a chain: the check button needs CB_Update ticked and enabled, and that needs
// CB_En_Con ticked. The second line reads the state set by the first, so their order matters.
void TFSoftOptions::Update_CheckBox() {
  CB_Update->setEnabled(CB_En_Con->isChecked());
  Btn_Check_Update->setEnabled(CB_Update->isEnabled() && CB_Update->isChecked());
}

void TFSoftOptions::Btn_Check_UpdateClick() {
  // The request runs on this thread, so the window waits until the answer or the timeout.
  LL_Check_Update->setText(Check_Version() ? newVersionLink(Text(314)) : Text(315).toHtmlEscaped());
  LL_Check_Update->show();
}

// The globals are written before the dialog closes, so whoever resumes after it finds the new
// values in place.
void TFSoftOptions::Btn_OKClick() {
  Language_Name = Language_In_Use;
  Opt_Enable_Internet = CB_En_Con->isChecked();
  Opt_Enable_Update = CB_Update->isChecked();  // kept while the box is disabled
  Opt_Jump_Field_Tables = CB_Soft_Set_Jump_Table->isChecked();
  Opt_Double_Click_Auto_Size = CB_DoubleClick_Auto_Size->isChecked();
  closeWith(platform::ModalResult::Ok);
}

bool Check_Version() {
  const platform::HttpHeaders headers = {
      {"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"},
      {"User-Agent", "Mozilla/3.0 (compatible; Indy Library)"},
  };
  const platform::HttpResult result =
      platform::httpGet(versionRequestUrl(), kVersionTimeoutMs, kVersionReplyMaxBytes, headers);
  // Only the version number is taken from the reply; nothing of it is shown.
  const QString reply = result.ok ? platform::trim(QString::fromUtf8(result.body)) : QString();
  // Compared in capitals, so "ver. 0.000" also counts as no version on offer.
  const QString upper = platform::asciiUpper(reply);
  if (upper.isEmpty() || upper == u"VER. 0.000") return false;
  const int local = Conv_Version(SW_Version);
  const int remote = Conv_Version(reply);
  // Both sides must convert, since -1 would otherwise rank below every version: own 1.009 against
  // "VER. 1.010" compares 1009 with 1010 and gives true.
  return local != -1 && remote != -1 && local < remote;
}

// Text without a blank is taken whole, so "1.009" and "VER. 1.009" both give 1009.
int Conv_Version(const QString& Ver_str) {
  const qsizetype blank = Ver_str.indexOf(u' ');
  const QString version = platform::trim(blank < 0 ? Ver_str : Ver_str.mid(blank + 1));
  if (version.size() < 5) return -1;  // not a version such as 1.009
  int number = 0;
  // Index 1, the separator, is skipped unchecked, and characters after the fifth are ignored:
  // "1.0095" also gives 1009.
  for (const qsizetype i : {0, 2, 3, 4}) {
    const QChar c = version.at(i);
    if (c < u'0' || c > u'9') return -1;
    number = number * 10 + (c.unicode() - u'0');
  }
  return number;
}

QString newVersionLink(const QString& text) {
  const QString target = Vendor_Identity().Download_Page + u'#' + SW_Device_Code;
  // Both values go in with one arg call, so a "%1" inside the target or the text is not replaced
  // in turn.
  return QStringLiteral("<a href=\"%1\">%2</a>").arg(target.toHtmlEscaped(), text.toHtmlEscaped());
}

void openLink(const QString& link) {
  QDesktopServices::openUrl(QUrl(link));
}

void setVersionPageForTests(const QString& url) {
  versionPageOverride() = url;
}
