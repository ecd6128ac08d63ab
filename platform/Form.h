#pragma once
// Base of every form. Forms are created once and shown modally again and again: showModal()
// runs FormShow() first, then the dialog loop. Tests call FormShow() and the button handlers
// directly and read modalResult(); they never enter the loop: where a routine under test shows
// a form itself, a modal handler stands in for the loop.

#include <QDialog>
#include <functional>

namespace platform {

enum class ModalResult { None, Ok, Cancel };

// A dialog closes on Escape as Cancel. A page that writes a page file does not: Escape there
// would throw away the user's edits, and only its Cancel button discards them.
enum class FormKind { Dialog, Page };

class Form : public QDialog {
  Q_OBJECT
 public:
  explicit Form(QWidget* parent = nullptr, FormKind kind = FormKind::Dialog);

  // FormShow(), then the dialog loop until a handler closes the form (or the modal handler in
  // force, see setModalHandler). Every form a page or the main window shows goes through here.
  ModalResult showModal();

  // Loads what the form shows; runs at every showing, before the loop. A form's own FormShow
  // calls this one first, which makes the controls if not made yet and starts the showing with
  // no result, every scrolled area at its top and every grid at row 1.
  virtual void FormShow();

  // The result of the last closing (None while the form is open or was never closed).
  ModalResult modalResult() const { return result_; }

  // Makes the controls of a form that builds them at its first showing, if not made yet: for a
  // caller that reads or fills them before the form is shown.
  void ensureBuilt();
  bool isBuilt() const { return !build_; }

  void setVisible(bool visible) override;

 protected:
  // Closes the form with this result, as setting the modal result did.
  void closeWith(ModalResult result);
  // The fixed client area of the form, in pixels.
  void setClientSize(int width, int height);
  // Start-up creates every form, most never shown in a session: a form with many controls hands
  // their making (and its first Set_Lang) to `build`, which runs once, when the form is first
  // shown or its FormShow runs, or at ensureBuilt. Its language switch skips it until then.
  void buildAtFirstShowing(std::function<void()> build);

  void done(int r) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  ModalResult result_ = ModalResult::None;
  FormKind kind_;
  std::function<void()> build_;  // set until the controls are made
};

// Stands in for the dialog loop of every form shown with showModal() (tests): it runs after the
// form's FormShow, acts on the form as the user would and answers with the form's result; a
// result of None counts as the title bar's close, Cancel. Returns the handler that was in force;
// an empty handler restores the loop.
using ModalHandler = std::function<ModalResult(Form&)>;
ModalHandler setModalHandler(ModalHandler handler);

}  // namespace platform
