#pragma once
// One way a form applies its texts: it lists its bindings (control, what the text becomes, text
// number) and applyTexts puts them in place, at creation and at every language change.

#include <QStringList>
#include <span>

class QWidget;

enum class TextTarget {
  Title,         // the form's window caption (no control)
  Caption,       // a label's, button's or check box's text
  LabelCaption,  // a label's text where "&" marks a shortcut, as on a button: "&&" shows one "&"
  Hint,          // the control's tool tip
  Items,         // a drop-down list rebuilt from texts number .. lastItem, its first item chosen
  TabCaption,    // the caption of the tab that shows this page of a tab control
};

struct TextBinding {
  const char* control;  // object name of a child of the form; null for Title
  TextTarget target;
  int number;
  int lastItem = 0;  // Items: the last text number of the list
};

// Applies `bindings` in their order to the controls of `form`, found once by name, with the texts
// of `table` (a form that keeps the texts of an earlier language passes them; else the text
// table in force). A name that is not a child of the form is a fault of the form.
void applyTexts(QWidget& form, std::span<const TextBinding> bindings);
void applyTexts(QWidget& form, std::span<const TextBinding> bindings, const QStringList& table);
// Applies one binding to `control`, which the form found itself (the form for a Title).
void applyText(QWidget& form, QWidget* control, const TextBinding& binding);
void applyText(QWidget& form, QWidget* control, const TextBinding& binding, const QStringList& table);
