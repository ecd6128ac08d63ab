#pragma once
// One way a form applies its texts: it lists its bindings (control, what the text becomes, text
// number) and applyTexts puts them in place, at creation and at every language change. The
// title labels and the OK/Cancel pair that most forms share come from here too.

#include <QRect>
#include <QStringList>
#include <functional>
#include <span>
#include <utility>

class QLabel;
class QPushButton;
class QWidget;

namespace platform {
class Form;
}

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

// The two bold labels of a form's title: L_SW_Code, showing the model's code, and L_SW_Desc.
//   std::tie(L_SW_Code, L_SW_Desc) = placeTitleLabels(this, {8, 6, 315, 20}, {8, 28, 315, 20});
std::pair<QLabel*, QLabel*> placeTitleLabels(QWidget* parent, const QRect& code, const QRect& description);

// Btn_OK, which runs `onOk`, and Btn_Cancel, which closes the form with the Cancel result; on
// `panel` where given, else on the form.
std::pair<QPushButton*, QPushButton*> placeOkCancel(platform::Form* form, const QRect& ok,
                                                    const QRect& cancel, std::function<void()> onOk,
                                                    QWidget* panel = nullptr);
