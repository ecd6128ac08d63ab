#include "Controls.h"

#include <QKeyEvent>
#include <QValidator>
#include <QWheelEvent>

namespace platform {
namespace {
// Refuses edits that make the text longer than the limit; shorter or equal is always fine,
// so a longer text set from code can still be edited down.
class TypingLimit : public QValidator {
 public:
  TypingLimit(QLineEdit* edit, int limit) : QValidator(edit), edit_(edit), limit_(limit) {}
  State validate(QString& input, int&) const override {
    if (input.size() > limit_ && input.size() > edit_->text().size()) return Invalid;
    return Acceptable;
  }

 private:
  QLineEdit* edit_;
  int limit_;
};
}  // namespace

Edit::Edit(QWidget* parent) : QLineEdit(parent) {}

void Edit::setTypingLimit(int maxLength) {
  limit_ = maxLength;
  delete validator();
  setValidator(maxLength > 0 ? new TypingLimit(this, maxLength) : nullptr);
}

void Edit::typeChar(QChar key) {
  if (onKeyPress) onKeyPress(key);
  if (key.isNull()) return;
  if (key.unicode() >= 32) insert(QString(key));  // control keys do nothing here
}

void Edit::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  if (!onKeyPress || text.size() != 1 || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  QChar key = text.at(0);
  onKeyPress(key);
  if (key.isNull()) return;
  if (key == text.at(0)) QLineEdit::keyPressEvent(event);
  else if (key.unicode() >= 32) insert(QString(key));
}

void ComboBox::wheelEvent(QWheelEvent* event) { event->ignore(); }

}  // namespace platform
