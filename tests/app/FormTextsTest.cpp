// Every text of every form fits the control that shows it, in English, as a new user first meets
// the forms: labels, buttons, check boxes, radio buttons, group box titles and the headers of grids
// and trees, each measured with its own font and the room its style leaves it.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStyleOptionHeader>
#include <QTabWidget>
#include <QTextDocument>

#include "ColumnGrid.h"
#include "ProgramRun.h"

namespace {

// The styled option of a control, which its class makes in a protected member.
template <class Control, class Option>
Option styleOption(const Control& control) {
  struct Open : Control {
    using Control::initStyleOption;
  };
  Option option;
  (control.*&Open::initStyleOption)(&option);
  return option;
}

// What does not fit: the text's size against its room, or nothing.
QString overflow(const QString& text, const QRect& room, const QRect& needed) {
  if (needed.width() <= room.width() && needed.height() <= room.height()) return {};
  return QStringLiteral("\"%1\" needs %2 x %3, has %4 x %5")
      .arg(text)
      .arg(needed.width())
      .arg(needed.height())
      .arg(room.width())
      .arg(room.height());
}

// The size a label's text takes in `room`: a rich text (a link) as a document, a plain one laid
// out with the label's flags.
QRect labelText(const QLabel& label, const QRect& room, int flags) {
  const bool rich = label.textFormat() == Qt::RichText ||
                    (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
  if (!rich) return label.fontMetrics().boundingRect(room, flags, label.text());
  QTextDocument document;
  document.setDefaultFont(label.font());
  document.setDocumentMargin(0);
  document.setHtml(label.text());
  if (label.wordWrap()) document.setTextWidth(room.width());
  return QRect(room.topLeft(), document.size().toSize());
}

QString labelOverflow(const QLabel& label) {
  if (label.text().isEmpty()) return {};
  const int margin = label.margin();
  const QRect room = label.contentsRect().adjusted(margin, margin, -margin, -margin);
  int flags = int(label.alignment());
  if (label.wordWrap()) flags |= Qt::TextWordWrap;
  const QRect needed = labelText(label, room, flags);
  // A label of one line is measured across only: its box is often a few pixels lower than a line.
  const QRect across(room.topLeft(), QSize(room.width(), needed.height()));
  return overflow(label.text(), label.wordWrap() ? room : across, needed);
}

// Buttons and boxes show their caption on one line in the contents area the style gives them.
QString captionOverflow(const QAbstractButton& button, const QRect& room) {
  if (button.text().isEmpty()) return {};
  QSize needed = button.fontMetrics().size(Qt::TextShowMnemonic, button.text());
  if (!button.icon().isNull()) needed.rwidth() += button.iconSize().width() + 4;
  return overflow(button.text(), room, QRect(room.topLeft(), QSize(needed.width(), room.height())));
}

QString buttonOverflow(const QAbstractButton& button) {
  const QStyle& style = *button.style();
  if (const auto* push = qobject_cast<const QPushButton*>(&button)) {
    const auto option = styleOption<QPushButton, QStyleOptionButton>(*push);
    const int margin = style.pixelMetric(QStyle::PM_ButtonMargin, &option, push);
    return captionOverflow(
        button,
        style.subElementRect(QStyle::SE_PushButtonContents, &option, push).adjusted(margin, 0, -margin, 0));
  }
  if (const auto* check = qobject_cast<const QCheckBox*>(&button)) {
    const auto option = styleOption<QCheckBox, QStyleOptionButton>(*check);
    return captionOverflow(button, style.subElementRect(QStyle::SE_CheckBoxContents, &option, check));
  }
  if (const auto* radio = qobject_cast<const QRadioButton*>(&button)) {
    const auto option = styleOption<QRadioButton, QStyleOptionButton>(*radio);
    return captionOverflow(button, style.subElementRect(QStyle::SE_RadioButtonContents, &option, radio));
  }
  return {};
}

QString groupBoxOverflow(const QGroupBox& box) {
  if (box.title().isEmpty()) return {};
  const auto option = styleOption<QGroupBox, QStyleOptionGroupBox>(box);
  const QRect title =
      box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
  const QRect room = box.rect().adjusted(title.left(), 0, -title.left(), 0);
  return overflow(box.title(), QRect(room.left(), 0, room.width(), title.height()), title);
}

// Each shown section's text, laid out with the header's own alignment and flags (a header that
// wraps says so in them) in the section's label area.
QStringList headerOverflows(const QHeaderView& header) {
  QStringList found;
  const QAbstractItemModel* model = header.model();
  if (!model || header.isHidden()) return found;
  for (int logical = 0; logical < header.count(); ++logical) {
    if (header.isSectionHidden(logical) || header.sectionSize(logical) <= 0) continue;
    const QString text = model->headerData(logical, header.orientation()).toString();
    if (text.isEmpty()) continue;
    const QVariant aligned = model->headerData(logical, header.orientation(), Qt::TextAlignmentRole);
    const int flags = aligned.isValid() ? aligned.toInt() : int(header.defaultAlignment());
    QStyleOptionHeader option;
    option.initFrom(&header);
    option.rect = QRect(0, 0, header.sectionSize(logical), header.height());
    option.text = text;
    option.textAlignment = Qt::Alignment(flags);
    const auto* grid = qobject_cast<const platform::ColumnGrid*>(header.parentWidget());
    const QRect room = grid ? grid->headerTextRoom(logical)
                            : header.style()->subElementRect(QStyle::SE_HeaderLabel, &option, &header);
    const QString problem = overflow(text, room, header.fontMetrics().boundingRect(room, flags, text));
    if (!problem.isEmpty()) found << QStringLiteral("column %1 %2").arg(logical).arg(problem);
  }
  return found;
}

QString where(const QWidget& control) {
  const QString name = control.objectName();
  return name.isEmpty() ? QString::fromLatin1(control.metaObject()->className()) : name;
}

QStringList overflowsOf(const QWidget& form) {
  QStringList found;
  const auto note = [&](const QWidget& control, const QString& problem) {
    // A control that this showing leaves unplaced and hidden shows nothing.
    const bool unplaced = control.geometry().isEmpty() && !control.isVisibleTo(&form);
    if (!problem.isEmpty() && !unplaced) found << where(control) + QStringLiteral(": ") + problem;
  };
  for (const QLabel* label : form.findChildren<QLabel*>()) note(*label, labelOverflow(*label));
  for (const QAbstractButton* button : form.findChildren<QAbstractButton*>())
    note(*button, buttonOverflow(*button));
  for (const QGroupBox* box : form.findChildren<QGroupBox*>()) note(*box, groupBoxOverflow(*box));
  for (const QHeaderView* header : form.findChildren<QHeaderView*>())
    if (header->orientation() == Qt::Horizontal && header->parentWidget())
      for (const QString& problem : headerOverflows(*header)) note(*header->parentWidget(), problem);
  return found;
}

// Shown offscreen with every tab brought up once, so that the grids a tab makes when first shown
// are there and laid out.
void showWhole(QWidget& form) {
  if (auto* built = qobject_cast<platform::Form*>(&form)) built->ensureBuilt();
  form.show();
  QCoreApplication::processEvents();
  for (QTabWidget* tabs : form.findChildren<QTabWidget*>()) {
    for (int i = 0; i < tabs->count(); ++i) {
      tabs->setCurrentIndex(i);
      QCoreApplication::processEvents();
    }
    tabs->setCurrentIndex(0);
  }
  QCoreApplication::processEvents();
}

}  // namespace

TEST(FormTexts, EveryEnglishTextFitsTheRoomOfItsControl) {
  ProgramRun run;
  run.start();
  for (int i = 0; i < int(FormId::Count); ++i) {
    QWidget& form = run.form<QWidget>(FormId(i));
    showWhole(form);
    const QStringList found = overflowsOf(form);
    EXPECT_TRUE(found.isEmpty()) << form.metaObject()->className() << ":\n  "
                                 << found.join(QStringLiteral("\n  ")).toStdString();
    form.hide();
  }
}
