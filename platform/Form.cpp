#include "Form.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

#include "ColumnGrid.h"

namespace platform {
namespace {
ModalHandler& modalHandler() {
  static ModalHandler h;
  return h;
}

// A form shown again starts as at its first showing, whatever was scrolled or moved to before:
// every scrolled area at its top and left, every grid at row 1.
void startAtTheTop(QWidget& form) {
  for (QAbstractScrollArea* area : form.findChildren<QAbstractScrollArea*>()) {
    if (qobject_cast<QHeaderView*>(area)) continue;  // follows its view
    for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
      bar->setValue(bar->minimum());
  }
  for (ColumnGrid* grid : form.findChildren<ColumnGrid*>()) grid->showFromTheStart();
}
}  // namespace

ModalHandler setModalHandler(ModalHandler h) {
  ModalHandler previous = std::move(modalHandler());
  modalHandler() = std::move(h);
  return previous;
}

Form::Form(QWidget* parent, FormKind kind) : QDialog(parent), kind_(kind) {
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

void Form::FormShow() {
  ensureBuilt();
  result_ = ModalResult::None;
  startAtTheTop(*this);
}

void Form::buildAtFirstShowing(std::function<void()> build) {
  build_ = std::move(build);
}

void Form::ensureBuilt() {
  if (!build_) return;
  // Cleared first: the build may call what asks for the controls again.
  const std::function<void()> build = std::move(build_);
  build_ = nullptr;
  build();
}

void Form::setVisible(bool visible) {
  // Made before Qt shows the children: controls made later would stay hidden.
  if (visible) ensureBuilt();
  QDialog::setVisible(visible);
}

ModalResult Form::showModal() {
  // Also when a form's FormShow does not start with Form::FormShow.
  ensureBuilt();
  result_ = ModalResult::None;
  FormShow();
  if (result_ != ModalResult::None) return result_;
  if (modalHandler())
    result_ = modalHandler()(*this);
  else
    exec();
  if (result_ == ModalResult::None) result_ = ModalResult::Cancel;
  return result_;
}

void Form::closeWith(ModalResult result) {
  result_ = result;
  QDialog::done(result == ModalResult::Ok ? Accepted : Rejected);
}

void Form::done(int r) {
  // Closing from the title bar or with Escape counts as Cancel.
  if (result_ == ModalResult::None) result_ = r == Accepted ? ModalResult::Ok : ModalResult::Cancel;
  QDialog::done(r);
}

// The forms were designed without a default button: Enter presses a button only when the button
// has the focus (it handles that itself), and never reaches one from an edit or a grid. Escape
// cancels a dialog and does nothing on a page.
void Form::keyPressEvent(QKeyEvent* event) {
  const bool escapeOnPage = kind_ == FormKind::Page && event->key() == Qt::Key_Escape;
  if (escapeOnPage || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void Form::setClientSize(int width, int height) {
  setFixedSize(width, height);
}

}  // namespace platform
