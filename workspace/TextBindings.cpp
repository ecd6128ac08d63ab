/*
 * Puts numbered texts from a string table onto a form's controls. applyTexts indexes the form's
 * named children once, looks up each binding's control and hands it to applyText, which picks the
 * setter for the binding's target. The overloads without a table use Text_Table. A binding that
 * does not fit its form ends the program through qFatal, so such a mistake shows at the first use.
 */
#include "TextBindings.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabWidget>

#include "Controls.h"
#include "ULanguage.h"

namespace {
// QStringList::value gives an empty string for a number outside the table, so a short table blanks
// a caption and does not crash.
QString textOf(const QStringList& table, int number) {
  return table.value(number);
}

// Check boxes and radio buttons are covered by the QAbstractButton case.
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
  // Holds back the combo box's signals until the function returns; otherwise clear, addItem and
  // setCurrentIndex would run the form's change handlers.
  const QSignalBlocker quiet(box);
  box->clear();
  // Both ends count: first 10 and last 12 give three items. A lastItem left at 0 with a higher
  // first number gives an empty list.
  for (int n = first; n <= last; ++n) box->addItem(textOf(table, n));
  box->setCurrentIndex(0);
}

void setTabCaption(QWidget* page, const QString& text) {
  // Climbs the parents because QTabWidget keeps its pages in an inner stacked widget, so the
  // page's direct parent is not the tab control.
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
  if (bindings.empty()) return;  // a rule page binds its texts itself
  QHash<QString, QWidget*> controls;
  // The search goes through all levels, so controls inside panels are found too. Names must be
  // unique within the form: with duplicates, the child inserted last gets the texts.
  for (QWidget* child : form.findChildren<QWidget*>())
    if (!child->objectName().isEmpty()) controls.insert(child->objectName(), child);
  for (const TextBinding& b : bindings) {
    // A Title binding has a null control name, so the form itself is used and no lookup is made.
    QWidget* control = b.target == TextTarget::Title ? &form : controls.value(QLatin1String(b.control));
    if (!control) qFatal("no control %s on form %s", b.control, qPrintable(form.objectName()));
    applyText(form, control, b, table);
  }
}
