/*
 * Shows the about box and builds the vendor link it uses. The constructor passes a frame with a
 * single button to FramedForm; buildContent then makes the logo and labels, and frameBuilt
 * connects the button. FormShow fills in the program's identity at each showing. Clicks on the
 * logo, caught by the event filter, and on the link label both end in Label4Click, which opens the
 * home page in the system's browser.
 */
#include "UAbout.h"

#include <QDesktopServices>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "Controls.h"
#include "UComon.h"

using platform::place;

namespace {
// The vendor's logo; a plain badge with the vendor's initial where no picture is supplied.
QPixmap vendorLogo() {
  // QPixmap is null when the picture cannot be loaded, which leads to the drawn badge below.
  QPixmap logo(Vendor_Identity().Logo);
  if (!logo.isNull()) return logo;
  // The same 81 by 81 as Image2, so the badge is shown unscaled.
  logo = QPixmap(81, 81);
  logo.fill(QColor(0x1F, 0x4E, 0x79));
  QPainter painter(&logo);
  painter.setPen(Qt::white);
  QFont font = painter.font();
  font.setPixelSize(52);
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(logo.rect(), Qt::AlignCenter, Vendor_Identity().Name.left(1));
  return logo;
}

// No title panel, and no numbered texts: the box speaks English in every language.
const FormFrame kFrame{nullptr, {425, 148}, {}, {0, {{"LbButton1", {32, 115, 81, 22}, nullptr, "OK"}}}, {}};
}  // namespace

// The box is rarely opened: its controls and the logo wait for its first showing.
TFAbout::TFAbout(QWidget* parent) : FramedForm(kFrame, parent) {
  // Set here because the frame has no text bindings that could give a title.
  setWindowTitle(QStringLiteral("About..."));
}

void TFAbout::buildContent() {
  Image2 = place<QLabel>(this, "Image2", QRect(32, 24, 81, 81));
  Image2->setScaledContents(true);
  Image2->setPixmap(vendorLogo());
  Image2->setCursor(Qt::PointingHandCursor);
  // QLabel has no clicked signal, so mouse events on the logo are watched in eventFilter.
  Image2->installEventFilter(this);
  Label1 = place<QLabel>(this, "Label1", QRect(128, 24, 290, 15));
  Label2 = place<QLabel>(this, "Label2", QRect(128, 39, 290, 15));
  Label6 = place<QLabel>(this, "Label6", QRect(128, 62, 110, 15));
  Label9 = place<QLabel>(this, "Label9", QRect(240, 62, 170, 15));
  Label3 = place<QLabel>(this, "Label3", QRect(128, 77, 110, 15));
  Label10 = place<QLabel>(this, "Label10", QRect(240, 77, 170, 15));
  Label8 = place<QLabel>(this, "Label8", QRect(128, 93, 110, 15));
  Label12 = place<QLabel>(this, "Label12", QRect(240, 93, 170, 15));
  Label4 = place<QLabel>(this, "Label4", QRect(316, 131, 109, 15));

  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);
  Label1->setText(QStringLiteral("Software ") + Vendor_Identity().Name + u' ');
  Label6->setText(QStringLiteral("Software Code : "));
  Label3->setText(QStringLiteral("Version :"));
  Label8->setText(QStringLiteral("Document Code :"));
  QFont small = Label4->font();
  small.setPixelSize(11);  // the address fits the corner it was designed for
  Label4->setFont(small);
  // As rich text the label treats the anchor as a link and emits linkActivated. It does not open
  // the address itself, since openExternalLinks is off by default.
  Label4->setTextFormat(Qt::RichText);
  Label4->setText(vendorLinkText());
  Label4->setCursor(Qt::PointingHandCursor);

  connect(Label4, &QLabel::linkActivated, this, [this] { Label4Click(); });
}

void TFAbout::frameBuilt() {
  LbButton1 = frameButton("LbButton1");
  // The frame gives closing behaviour only to Btn_OK and Btn_Cancel. This button has another name
  // and no handler, so without this connection a click would do nothing.
  connect(LbButton1, &QPushButton::clicked, this, [this] { closeWith(platform::ModalResult::Ok); });
}

void TFAbout::FormShow() {
  platform::Form::FormShow();
  // These values are read at every showing and not in buildContent, so a change between two
  // showings is picked up.
  Label2->setText(SW_Description);
  Label9->setText(SW_Code);
  Label10->setText(SW_Version);
  Label12->setText(SW_Document_Code);
  setClientSize(425, 148);
}

void TFAbout::Label4Click() {
  openVendorHomePage();
}

bool TFAbout::eventFilter(QObject* watched, QEvent* event) {
  // The event type is tested before the cast, because only a mouse event may be read as
  // QMouseEvent. Other buttons and other watched objects go on to the base class.
  if (watched == Image2 && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    Label4Click();
    return true;
  }
  return Form::eventFilter(watched, event);
}

QUrl vendorHomePageUrl() {
  // Appends the code as a query: a code of AB1 gives "?frompg=AB1". Home_Page must therefore not
  // carry a query of its own.
  return QUrl(Vendor_Identity().Home_Page + QStringLiteral("?frompg=") + SW_Code);
}

void openVendorHomePage() {
  QDesktopServices::openUrl(vendorHomePageUrl());
}

QString vendorLinkText() {
  // Both values go into one arg call, which replaces the two markers in a single pass; with
  // chained calls, a "%2" inside the address would be taken for a marker. Escaping turns "&" into
  // "&amp;", so neither value can break the markup.
  return QStringLiteral("<a href=\"%1\">%2</a>")
      .arg(vendorHomePageUrl().toString().toHtmlEscaped(), Vendor_Identity().Web_Text.toHtmlEscaped());
}
