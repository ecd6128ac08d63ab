#include "TextBindings.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include "Controls.h"
#include "Form.h"
#include "UComon.h"
#include "ULanguage.h"

namespace {
QString textOf(const QStringList& table, int number) {
  return table.value(number);
}

void setCaption(QWidget* control, const QString& text) {
  if (auto* label = qobject_cast<QLabel*>(control))
    label->setText(text);
  else if (auto* button = qobject_cast<QAbstractButton*>(control))
    button->setText(text);
  else if (auto* box = qobject_cast<QGroupBox*>(control))
    box->setTitle(text);
  else
    qFatal("no caption on %s", qPrintable(control->objectName()));
}

// A list rebuilt in a new language starts at its first item; that is no choice of the user's.
void setItems(QWidget* control, const QStringList& table, int first, int last) {
  auto* box = qobject_cast<QComboBox*>(control);
  if (!box) qFatal("%s is no drop-down list", qPrintable(control->objectName()));
  const QSignalBlocker quiet(box);
  box->clear();
  for (int n = first; n <= last; ++n) box->addItem(textOf(table, n));
  box->setCurrentIndex(0);
}

void setTabCaption(QWidget* page, const QString& text) {
  for (QWidget* parent = page->parentWidget(); parent; parent = parent->parentWidget())
    if (auto* tabs = qobject_cast<QTabWidget*>(parent)) return tabs->setTabText(tabs->indexOf(page), text);
  qFatal("%s is no tab page", qPrintable(page->objectName()));
}
}  // namespace

void applyText(QWidget& form, QWidget* control, const TextBinding& b) {
  applyText(form, control, b, Text_Table);
}

void applyText(QWidget& form, QWidget* control, const TextBinding& b, const QStringList& table) {
  switch (b.target) {
    case TextTarget::Title:
      form.setWindowTitle(textOf(table, b.number));
      break;
    case TextTarget::Caption:
      setCaption(control, textOf(table, b.number));
      break;
    case TextTarget::LabelCaption:
      setCaption(control, platform::labelCaption(textOf(table, b.number)));
      break;
    case TextTarget::Hint:
      control->setToolTip(textOf(table, b.number));
      break;
    case TextTarget::Items:
      setItems(control, table, b.number, b.lastItem);
      break;
    case TextTarget::TabCaption:
      setTabCaption(control, textOf(table, b.number));
      break;
  }
}

void applyTexts(QWidget& form, std::span<const TextBinding> bindings) {
  applyTexts(form, bindings, Text_Table);
}

void applyTexts(QWidget& form, std::span<const TextBinding> bindings, const QStringList& table) {
  QHash<QString, QWidget*> controls;
  for (QWidget* child : form.findChildren<QWidget*>())
    if (!child->objectName().isEmpty()) controls.insert(child->objectName(), child);
  for (const TextBinding& b : bindings) {
    QWidget* control = b.target == TextTarget::Title ? &form : controls.value(QLatin1String(b.control));
    if (!control) qFatal("no control %s on form %s", b.control, qPrintable(form.objectName()));
    applyText(form, control, b, table);
  }
}

std::pair<QLabel*, QLabel*> placeTitleLabels(QWidget* parent, const QRect& code, const QRect& description) {
  auto* codeLabel = platform::place<QLabel>(parent, "L_SW_Code", code);
  auto* descriptionLabel = platform::place<QLabel>(parent, "L_SW_Desc", description);
  QFont bold = codeLabel->font();
  bold.setBold(true);
  codeLabel->setFont(bold);
  descriptionLabel->setFont(bold);
  codeLabel->setText(SW_Code);
  return {codeLabel, descriptionLabel};
}

std::pair<QPushButton*, QPushButton*> placeOkCancel(platform::Form* form, const QRect& ok,
                                                    const QRect& cancel, std::function<void()> onOk,
                                                    QWidget* panel) {
  QWidget* parent = panel ? panel : form;
  auto* okButton = platform::place<QPushButton>(parent, "Btn_OK", ok);
  auto* cancelButton = platform::place<QPushButton>(parent, "Btn_Cancel", cancel);
  for (QPushButton* button : {okButton, cancelButton}) button->setAutoDefault(false);
  QObject::connect(okButton, &QPushButton::clicked, form, std::move(onOk));
  // A showing starts with no result, so a rejection closes it with Cancel.
  QObject::connect(cancelButton, &QPushButton::clicked, form, &QDialog::reject);
  return {okButton, cancelButton};
}
