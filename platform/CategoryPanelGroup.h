#pragma once
// A vertically scrolling stack of collapsible panels, each with a header and a client area in
// which a page places its controls at fixed positions (no layouts).
//
// - Visible panels are stacked in the order of the tops the page gives them (setTop), without
//   gaps; a hidden panel takes no room. A change of height, visibility or collapsing restacks.
// - A panel's height is its full height, header included; its client area starts below the
//   header, so a control at client y = 0 sits right under the header.
// - The mouse wheel over any control of the group scrolls the group and never reaches the
//   control (no combo box or text box changes or scrolls on the wheel).

#include <QScrollArea>
#include <QString>
#include <vector>

namespace platform {

class CategoryPanelGroup;

class CategoryPanel : public QWidget {
  Q_OBJECT
 public:
  // The area below the header; controls are placed here in client coordinates.
  QWidget* client() const { return client_; }

  QString caption() const { return caption_; }
  void setCaption(const QString& caption);

  // Full height while expanded, header included.
  int panelHeight() const { return expandedHeight_; }
  void setPanelHeight(int height);

  bool collapsed() const { return collapsed_; }
  void setCollapsed(bool collapsed);

  // Where the panel goes in the stack: visible panels are stacked in the order of these tops.
  // The panel's y() is where the stack put it.
  int stackTop() const { return stackTop_; }
  void setTop(int top);

  // Keyboard order of the panels in the group (-1: not ordered).
  int tabIndex() const { return tabIndex_; }
  void setTabIndex(int index);

  void setVisible(bool visible) override;

 private:
  friend class CategoryPanelGroup;
  class Header;
  CategoryPanel(CategoryPanelGroup* group, QWidget* container);
  int currentHeight() const;
  void arrange(int y, int width, int headerHeight);

  CategoryPanelGroup* group_;
  Header* header_;
  QWidget* client_;
  QString caption_;
  int expandedHeight_ = 100;
  int stackTop_ = 0;
  int tabIndex_ = -1;
  bool collapsed_ = false;
};

class CategoryPanelGroup : public QScrollArea {
  Q_OBJECT
 public:
  explicit CategoryPanelGroup(QWidget* parent = nullptr);
  ~CategoryPanelGroup() override;

  // A new panel at the end of the group, shown, not collapsed.
  CategoryPanel* addPanel(const char* objectName);
  const std::vector<CategoryPanel*>& panels() const { return panels_; }

  // Height of every panel header (24 unless set).
  int headerHeight() const { return headerHeight_; }
  void setHeaderHeight(int height);

  // Places the visible panels one below the other in the order of their tops.
  void restack();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  friend class CategoryPanel;
  void applyTabOrder();

  QWidget* container_;
  std::vector<CategoryPanel*> panels_;
  int headerHeight_ = 24;
};

}  // namespace platform
