/*
 * Puts each message to the installed handler when there is one, else to a modal QMessageBox, and
 * hands back the answer as a MsgAnswer. The handler sits in one function-local static, which
 * messageBox reads on each call and setMessageHandler replaces.
 */
#include "Messages.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {
namespace {
MessageHandler& handler() {
  static MessageHandler h;
  return h;
}

MsgAnswer showRealBox(MsgKind kind, const QString& text, MsgButtons buttons) {
  QMessageBox box(QApplication::activeWindow());
  box.setWindowTitle(QApplication::applicationDisplayName());
  box.setText(text);
  switch (kind) {
    case MsgKind::Error:
      box.setIcon(QMessageBox::Critical);
      break;
    case MsgKind::Warning:
      box.setIcon(QMessageBox::Warning);
      break;
    case MsgKind::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case MsgKind::Confirmation:
      box.setIcon(QMessageBox::Question);
      break;
  }
  switch (buttons) {
    case MsgButtons::Ok:
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case MsgButtons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    case MsgButtons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
  }
  switch (box.exec()) {
    case QMessageBox::Yes:
      return MsgAnswer::Yes;
    case QMessageBox::No:
      return MsgAnswer::No;
    case QMessageBox::Cancel:
      return MsgAnswer::Cancel;
    // A box with only Ok answers Ok however it was closed. In a question, a result other than its
    // buttons counts as Cancel, which askYesNo takes as not Yes.
    default:
      return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Cancel;
  }
}
}  // namespace

MsgAnswer messageBox(MsgKind kind, const QString& text, MsgButtons buttons) {
  if (handler()) return handler()(kind, text, buttons);
  return showRealBox(kind, text, buttons);
}

MessageHandler setMessageHandler(MessageHandler h) {
  // Moved out before the new handler goes in, so that the caller can put the former one back
  // later.
  MessageHandler previous = std::move(handler());
  handler() = std::move(h);
  return previous;
}

}  // namespace platform
