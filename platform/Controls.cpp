#include "Controls.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QTextOption>
#include <QWheelEvent>
#include <algorithm>

namespace platform {
QString labelCaption(const QString& caption) {
  QString shown;
  shown.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&' && ++i == caption.size()) break;
    shown += caption[i];
  }
  return shown;
}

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

int tabStopDistance(const QFontMetrics& metrics) {
  return 8 * metrics.averageCharWidth();
}

namespace {
constexpr int kTextFlags = Qt::TextSingleLine | Qt::TextExpandTabs;

int tabbedTextWidth(const QFontMetrics& metrics, const QString& text) {
  return metrics.size(kTextFlags, text, tabStopDistance(metrics)).width();
}

void drawTabbedText(QPainter& painter, const QRect& rect, const QString& text) {
  QTextOption option(Qt::AlignLeft | Qt::AlignVCenter);
  option.setWrapMode(QTextOption::NoWrap);
  option.setTabStopDistance(tabStopDistance(painter.fontMetrics()));
  painter.drawText(QRectF(rect), text, option);
}

}  // namespace

void ItemTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  QStyleOptionViewItem opt = option;
  initStyleOption(&opt, index);
  const QString text = opt.text;
  opt.text.clear();
  QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
  painter->save();
  paintText(*painter, opt, *style, text);
  painter->restore();
}

namespace {
// The items of the open list. Qt's own list of a combo box draws them as menu entries, where
// whatever follows a TAB is a shortcut set at the right edge, out of sight.
class TabStopItemDelegate : public ItemTextDelegate {
 public:
  using ItemTextDelegate::ItemTextDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const QString text = index.data(Qt::DisplayRole).toString();
    const QFontMetrics metrics(option.font);
    // The plain hint measured the text with its TAB as one narrow character.
    size.rwidth() += tabbedTextWidth(metrics, text) - metrics.horizontalAdvance(text);
    return size;
  }

 protected:
  void paintText(QPainter& painter, const QStyleOptionViewItem& item, const QStyle& style,
                 const QString& text) const override {
    painter.setFont(item.font);
    painter.setPen(
        item.palette.color(item.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled,
                           item.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    drawTabbedText(painter, style.subElementRect(QStyle::SE_ItemViewItemText, &item, item.widget), text);
  }
};
}  // namespace

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {}

// The open list is at least as wide as its widest item, so no item is cut at the right, and at
// least its own width where it has one; a list wider than the box then opens towards the left.
void ComboBox::showPopup() {
  // Set here, not at creation: setting it makes the list and its window, which a box that is
  // never opened does not need.
  if (!listDelegateSet_) setItemDelegate(new TabStopItemDelegate(this));
  listDelegateSet_ = true;
  int widest = 0;
  for (int i = 0; i < count(); ++i)
    widest = std::max(widest, view()->sizeHintForIndex(model()->index(i, modelColumn())).width());
  view()->setMinimumWidth(std::max(
      dropDownWidth_, widest + view()->frameWidth() * 2 + view()->verticalScrollBar()->sizeHint().width()));
  QComboBox::showPopup();
  QWidget* list = view()->window();
  if (dropDownWidth_ <= 0 || list == window()) return;
  const int right = mapToGlobal(QPoint(width(), 0)).x();
  const QRect shown = list->geometry();
  if (shown.x() + shown.width() != right) list->move(right - shown.width(), shown.y());
}

// The closed box draws its frame and arrow as usual, and its text with the TAB as a tab stop.
void ComboBox::paintEvent(QPaintEvent* event) {
  if (!currentText().contains(u'\t')) return QComboBox::paintEvent(event);
  QStylePainter painter(this);
  QStyleOptionComboBox opt;
  initStyleOption(&opt);
  painter.drawComplexControl(QStyle::CC_ComboBox, opt);
  const QString text = opt.currentText;
  opt.currentText.clear();
  painter.drawControl(QStyle::CE_ComboBoxLabel, opt);
  const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
  painter.setPen(
      opt.palette.color(isEnabled() ? QPalette::Normal : QPalette::Disabled, QPalette::ButtonText));
  drawTabbedText(painter, field.adjusted(2, 0, -2, 0), text);
}

void ComboBox::wheelEvent(QWheelEvent* event) {
  event->ignore();
}

void ComboBox::setDropDownWidth(int width) {
  dropDownWidth_ = width;
}

namespace {
class RevealWhileFocused : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
      static_cast<QLineEdit*>(watched)->setEchoMode(event->type() == QEvent::FocusIn ? QLineEdit::Normal
                                                                                     : QLineEdit::Password);
    return false;
  }
};
}  // namespace

void revealWhileFocused(QLineEdit* edit) {
  edit->setEchoMode(edit->hasFocus() ? QLineEdit::Normal : QLineEdit::Password);
  edit->installEventFilter(new RevealWhileFocused(edit));
}

}  // namespace platform
