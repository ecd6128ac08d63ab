#pragma once
// The standard controls the forms are made of, with the behaviour of the platform the system
// was designed on. Forms place them at fixed positions and sizes (no layouts), as designed.

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QStyledItemDelegate>
#include <functional>
#include <type_traits>

namespace platform {

// Creates a child control named `objectName` at the given place. A label shows its text as it
// is, never as markup: a project folder or a translation that looks like HTML is still just text
// (a label that shows a link asks for rich text itself).
template <class Control, class... Args>
Control* place(QWidget* parent, const char* objectName, QRect geometry, Args&&... args) {
  auto* control = new Control(std::forward<Args>(args)..., parent);
  control->setObjectName(QString::fromLatin1(objectName));
  control->setGeometry(geometry);
  if constexpr (std::is_base_of_v<QLabel, Control>) control->setTextFormat(Qt::PlainText);
  return control;
}

// A label caption as the platform the system was designed on showed it: "&&" stands for one
// "&", and a lone "&" marks the next letter as the label's shortcut and is not shown.
QString labelCaption(const QString& caption);

// A one-line edit.
// - setTypingLimit() bounds what the user can type; text set from code is kept whole, and
//   an over-long text can still be shortened.
// - onKeyPress sees every typed character first and may change it, or drop it by setting
//   it to a null QChar (as a key-press handler that clears the key did).
class Edit : public QLineEdit {
  Q_OBJECT
 public:
  explicit Edit(QWidget* parent = nullptr);

  void setTypingLimit(int maxLength);  // 0: no limit
  int typingLimit() const { return limit_; }

  std::function<void(QChar& key)> onKeyPress;

  // Feeds one character as if typed (tests and key handlers).
  void typeChar(QChar key);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int limit_ = 0;
  QString accepted_;
};

// The distance between tab stops where an item text holds a TAB: eight average characters, as
// the platform the system was designed on expanded tabs.
int tabStopDistance(const QFontMetrics& metrics);

// A delegate that lets the style draw an item without its text (background, selection, focus,
// icon) and then draws the text its own way.
class ItemTextDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const final;

 protected:
  // `item` is the item's option as the style painted it, its text cleared; `style` that style.
  virtual void paintText(QPainter& painter, const QStyleOptionViewItem& item, const QStyle& style,
                         const QString& text) const = 0;
};

// A combo box
// - that never changes its value on the mouse wheel: the wheel scrolls whatever holds the box;
// - that shows a TAB in an item as a tab stop, in the open list and the closed box alike (the
//   item text stays as it is);
// - whose drop-down list may have a width of its own (setDropDownWidth): a list wider than the
//   box opens towards the left, its right edge on the box's right edge.
class ComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit ComboBox(QWidget* parent = nullptr);

  void showPopup() override;

  void setDropDownWidth(int width);  // 0: as wide as its widest item
  int dropDownWidth() const { return dropDownWidth_; }

 protected:
  void wheelEvent(QWheelEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  int dropDownWidth_ = 0;
  bool listDelegateSet_ = false;
};

// Shows the edit's text masked, and in clear only while the edit has the focus: for keys and
// passwords, which must not stand readable on a screen that someone else may see.
void revealWhileFocused(QLineEdit* edit);

}  // namespace platform
