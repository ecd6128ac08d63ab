#include "Form.h"

namespace platform {

Form::Form(QWidget* parent) : QDialog(parent) {
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

ModalResult Form::showModal() {
  result_ = ModalResult::None;
  FormShow();
  if (result_ != ModalResult::None) return result_;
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

void Form::setClientSize(int width, int height) {
  setFixedSize(width, height);
}

}  // namespace platform
