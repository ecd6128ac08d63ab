/*
 * Stacks collapsible panels in a scroll area, computing their geometry by hand. A change to a
 * panel's height, collapsed state, visibility or requested top ends in restack(), which sorts the
 * visible panels by stackTop_ and places each through arrange(). A left click on a header goes
 * through setCollapsed(), the same path that code takes. An event filter on the application sends
 * wheel events from inside the group to its scroll bar.
 */
#include "CategoryPanelGroup.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace platform {

// The clickable caption bar: bold grey caption on the left, a chevron on the right that turns
// red under the mouse and points up while the panel is expanded.
class CategoryPanel::Header : public QWidget {
 public:
  explicit Header(CategoryPanel* panel) : QWidget(panel), panel_(panel) {
    setCursor(Qt::PointingHandCursor);
    QFont f(QStringLiteral("Verdana"));
    f.setPixelSize(15);
    f.setBold(true);
    setFont(f);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QRect r = rect();
    QLinearGradient shade(r.topLeft(), r.bottomLeft());
    shade.setColorAt(0, QColor(0xF4, 0xF4, 0xF4));
    shade.setColorAt(1, QColor(0xDC, 0xDC, 0xDC));
    p.fillRect(r, shade);
    p.setPen(QColor(0xB0, 0xB0, 0xB0));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.setPen(Qt::gray);
    p.drawText(r.adjusted(6, 0, -28, 0), Qt::AlignVCenter | Qt::AlignLeft, panel_->caption());
    drawChevron(p, QPoint(r.right() - 14, r.center().y()));
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) panel_->setCollapsed(!panel_->collapsed());
  }
  void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
  void enterEvent(QEnterEvent*) override { setHot(true); }
  void leaveEvent(QEvent*) override { setHot(false); }

 private:
  void setHot(bool hot) {
    hot_ = hot;
    update();
  }
  void drawChevron(QPainter& p, QPoint c) {
    const int dy = panel_->collapsed() ? 2 : -2;  // points down to expand, up to collapse
    QPen pen(hot_ ? Qt::red : Qt::gray, 2);
    p.setPen(pen);
    p.setRenderHint(QPainter::Antialiasing);
    // Two strokes, five pixels apart. Expanded, dy is -2, so each tip lies 4 pixels above the
    // outer ends of its arms.
    for (int offset : {-3, 2}) {
      const QPoint mid = c + QPoint(0, offset + dy);
      p.drawLine(mid + QPoint(-4, -dy * 2), mid);
      p.drawLine(mid, mid + QPoint(4, -dy * 2));
    }
  }

  CategoryPanel* panel_;
  bool hot_ = false;
};

CategoryPanel::CategoryPanel(CategoryPanelGroup* group, QWidget* container)
    : QWidget(container), group_(group), header_(new Header(this)), client_(new QWidget(this)) {
  client_->setObjectName(QStringLiteral("client"));
}

void CategoryPanel::setCaption(const QString& caption) {
  caption_ = caption;
  header_->update();
}

void CategoryPanel::setPanelHeight(int height) {
  if (height == expandedHeight_) return;
  expandedHeight_ = height;
  if (group_) group_->restack();
}

void CategoryPanel::setCollapsed(bool collapsed) {
  if (collapsed == collapsed_) return;
  collapsed_ = collapsed;
  client_->setVisible(!collapsed);
  if (group_) group_->restack();
}

void CategoryPanel::setTop(int top) {
  // The request is kept apart from y(), which arrange() overwrites with the place the stack gives
  // the panel.
  stackTop_ = top;
  move(x(), top);
  if (group_) group_->restack();
}

void CategoryPanel::setTabIndex(int index) {
  tabIndex_ = index;
  if (group_) group_->applyTabOrder();
}

void CategoryPanel::setVisible(bool visible) {
  // isHidden() reads the panel's own flag, not whether it is on screen, so a change is noticed
  // even while the window is closed.
  const bool changed = visible == isHidden();
  QWidget::setVisible(visible);
  if (changed && group_) group_->restack();
}

int CategoryPanel::currentHeight() const {
  const int header = group_ ? group_->headerHeight() : 24;
  // An expanded panel is never lower than its header: height 10 with a 24 pixel header gives 24,
  // and arrange() then gives the client area height 0.
  return collapsed_ ? header : std::max(expandedHeight_, header);
}

void CategoryPanel::arrange(int y, int width, int headerHeight) {
  setGeometry(0, y, width, currentHeight());
  header_->setGeometry(0, 0, width, headerHeight);
  // The client keeps its expanded size while collapsed: 100 with a 24 pixel header gives 76 either
  // way.
  client_->setGeometry(0, headerHeight, width, std::max(0, expandedHeight_ - headerHeight));
}

CategoryPanelGroup::CategoryPanelGroup(QWidget* parent) : QScrollArea(parent), container_(new QWidget) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // A permanent bar keeps the viewport's width the same whether or not the stack overflows, so
  // collapsing a panel does not change the panels' widths.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setWidgetResizable(false);
  setWidget(container_);
  verticalScrollBar()->setTracking(true);
  verticalScrollBar()->setSingleStep(8);  // one wheel line, as the group's scroll bar increment
  // Seen before any control: the wheel over a control scrolls the group instead.
  qApp->installEventFilter(this);
}

CategoryPanelGroup::~CategoryPanelGroup() {
  // The panels are children of container_ and outlive this destructor body. Clearing group_ keeps
  // their setters from calling into a group that is being destroyed.
  for (CategoryPanel* panel : panels_) panel->group_ = nullptr;
}

CategoryPanel* CategoryPanelGroup::addPanel(const char* objectName) {
  auto* panel = new CategoryPanel(this, container_);
  panel->setObjectName(QString::fromLatin1(objectName));
  // Starts at the requested bottom of the panel added last: top 100 and height 50 give 150.
  panel->stackTop_ = panels_.empty() ? 0 : panels_.back()->stackTop_ + panels_.back()->currentHeight();
  panels_.push_back(panel);
  restack();
  return panel;
}

void CategoryPanelGroup::setHeaderHeight(int height) {
  headerHeight_ = height;
  restack();
}

void CategoryPanelGroup::restack() {
  std::vector<CategoryPanel*> shown;
  for (CategoryPanel* panel : panels_)
    if (!panel->isHidden()) shown.push_back(panel);
  // Tops only rank the panels: tops 0 and 500 with heights of 100 end up at y 0 and 100. The
  // stable sort keeps panels with equal tops in the order they were added.
  std::stable_sort(shown.begin(), shown.end(), [](const CategoryPanel* a, const CategoryPanel* b) {
    return a->stackTop_ < b->stackTop_;
  });
  const int width = viewport()->width();
  int y = 0;
  for (CategoryPanel* panel : shown) {
    panel->arrange(y, width, headerHeight_);
    y += panel->currentHeight();
  }
  container_->resize(width, y);
}

void CategoryPanelGroup::applyTabOrder() {
  std::vector<CategoryPanel*> ordered;
  for (CategoryPanel* panel : panels_)
    if (panel->tabIndex_ >= 0) ordered.push_back(panel);
  std::stable_sort(ordered.begin(), ordered.end(), [](const CategoryPanel* a, const CategoryPanel* b) {
    return a->tabIndex_ < b->tabIndex_;
  });
  // Each call puts the second widget after the first, so the pairs must be linked in ascending
  // order.
  for (size_t i = 1; i < ordered.size(); ++i) QWidget::setTabOrder(ordered[i - 1], ordered[i]);
}

bool CategoryPanelGroup::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Wheel || !watched->isWidgetType()) return false;
  auto* target = static_cast<QWidget*>(watched);
  // The scroll bar lies outside container_, so the event sent to it below passes this filter
  // instead of being redirected again. Popups are separate windows, which isAncestorOf() excludes,
  // so an open combo list keeps its wheel.
  if (!container_->isAncestorOf(target)) return false;
  auto* wheel = static_cast<QWheelEvent*>(event);
  if (wheel->angleDelta().y() == 0) return false;
  // The scroll bar turns the wheel into the system's number of lines per notch.
  QCoreApplication::sendEvent(verticalScrollBar(), wheel);
  return true;
}

void CategoryPanelGroup::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  restack();
}

}  // namespace platform
