#pragma once
// Every message box of the program goes through here, so tests can record each message
// and answer the questions.

#include <QString>
#include <functional>

namespace platform {

enum class MsgKind { Error, Warning, Information, Confirmation };
enum class MsgButtons { Ok, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Yes, No, Cancel };

MsgAnswer messageBox(MsgKind kind, const QString& text, MsgButtons buttons = MsgButtons::Ok);

inline void showError(const QString& text) {
  messageBox(MsgKind::Error, text);
}
inline void showWarning(const QString& text) {
  messageBox(MsgKind::Warning, text);
}
inline void showInformation(const QString& text) {
  messageBox(MsgKind::Information, text);
}
// A confirmation with Yes and No; true on Yes.
inline bool askYesNo(const QString& text) {
  return messageBox(MsgKind::Confirmation, text, MsgButtons::YesNo) == MsgAnswer::Yes;
}

// Replaces the real boxes (tests); returns the handler that was in force. An empty handler
// restores the real boxes.
using MessageHandler = std::function<MsgAnswer(MsgKind, const QString&, MsgButtons)>;
MessageHandler setMessageHandler(MessageHandler handler);

}  // namespace platform
