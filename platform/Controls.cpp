#include "Controls.h"

#include <QKeyEvent>
#include <QWheelEvent>

namespace platform {
Edit::Edit(QWidget* parent) : QLineEdit(parent) {
  // textEdited comes only from the user, before textChanged, so `accepted_` still holds the
  // text before the edit; text set from code is never cut.
  connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (limit_ <= 0 || text.size() <= limit_ || text.size() <= accepted_.size()) return;
    const int cursor = cursorPosition() - int(text.size() - accepted_.size());
    setText(accepted_);
    setCursorPosition(cursor);
  });
  // After a revert Qt still reports the refused text here, so the edit's own text is what counts.
  connect(this, &QLineEdit::textChanged, this, [this] { accepted_ = text(); });
}

void Edit::setTypingLimit(int maxLength) {
  limit_ = maxLength;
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
  if (key == text.at(0))
    QLineEdit::keyPressEvent(event);
  else if (key.unicode() >= 32)
    insert(QString(key));
}

void ComboBox::wheelEvent(QWheelEvent* event) {
  event->ignore();
}

}  // namespace platform
