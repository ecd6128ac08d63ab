#pragma once
// The frame every form shares: a title panel with the model's code and the form's description,
// the form's own content, and a button bar with OK, Cancel and the form's other buttons. A form
// describes its frame once as data (FormFrame) and supplies only its content, what its buttons
// do and its texts:
//
//   const FormFrame kFrame{"FProfinetFileName", {540, 205},
//                          {52, {12, 6, 516, 20}, {12, 28, 516, 20}},
//                          {55, {{"Btn_OK", {170, 14, 90, 28}, clicked<&TFProfinetFileName::Btn_OK_Click>},
//                                {"Btn_Cancel", {280, 14, 90, 28}}}},
//                          kTexts};
//
// The controls are made at the first showing (ensureBuilt makes them earlier) in the order
// title, content, buttons, so that the focus runs from the title through the content to the
// buttons; then the texts apply, and again at every language change.

#include <QRect>
#include <QSize>
#include <vector>

#include "Form.h"
#include "TextBindings.h"

class QLabel;
class QPushButton;
class FramedForm;

// What a click on a frame button runs: a member of the form, as clicked<&TFForm::Routine>.
using FrameHandler = void (FramedForm::*)();
template <auto handler>
inline constexpr FrameHandler clicked = static_cast<FrameHandler>(handler);

struct TitleFont {
  bool bold = true;
  int pixelSize = 0;  // 0: the form's
  int pointSize = 0;  // 0: the form's
};

struct FrameTitle {
  int height = 0;     // of P_Title across the top; 0: no panel, the labels lie on the form itself
  QRect code;         // L_SW_Code, showing the model's code
  QRect description;  // L_SW_Desc
  TitleFont codeFont = {};
  TitleFont descriptionFont = {};
};

struct FrameButton {
  const char* name;
  QRect place;
  // Null: Btn_OK closes with OK, Btn_Cancel with Cancel, any other does nothing of the frame's.
  FrameHandler handler = nullptr;
  const char* designed = nullptr;  // the caption until the texts apply
  bool hidden = false;             // made, and hidden for good
};

struct FrameButtons {
  int height = 0;  // of P_Button across the bottom; 0: no panel, the buttons lie on the form
  std::vector<FrameButton> buttons;
  bool autoDefault = true;  // Enter clicks the focused button (the dialog's way), else none
};

struct FormFrame {
  const char* name;  // the form's object name; null: none
  QSize client;
  FrameTitle title;
  FrameButtons buttons;
  std::vector<TextBinding> texts;  // the form's texts, its frame's among them
};

class FramedForm : public platform::Form {
  Q_OBJECT
 public:
  // The texts of the frame, then what the form applies itself (textsApplied).
  void Set_Lang();

  QWidget* P_Title = nullptr;  // null on a form whose title lies on the form itself
  QLabel* L_SW_Code = nullptr;
  QLabel* L_SW_Desc = nullptr;
  QWidget* P_Button = nullptr;  // null on a form whose buttons lie on the form itself
  QPushButton* Btn_OK = nullptr;
  QPushButton* Btn_Cancel = nullptr;

 protected:
  FramedForm(FormFrame frame, QWidget* parent, platform::FormKind kind = platform::FormKind::Dialog);

  // Makes the form's own controls, between the title and the buttons.
  virtual void buildContent() {}
  // After the buttons, before the first texts: what the frame's data does not say.
  virtual void frameBuilt() {}
  // After the frame's texts, at every language change: the texts no binding gives.
  virtual void textsApplied() {}

  // One of the frame's buttons, by name.
  QPushButton* frameButton(const char* name) const;
  const FormFrame& frame() const { return frame_; }

 private:
  void build();
  void buildTitle();
  void buildButtons();

  const FormFrame frame_;
  std::vector<QPushButton*> buttons_;
};
