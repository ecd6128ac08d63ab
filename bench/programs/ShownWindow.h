#pragma once
// What the start-up benchmark's two programs share: a window counts as shown once it is exposed
// and painted whole.

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

inline void waitUntilShown(QWidget& window) {
  while (!window.windowHandle() || !window.windowHandle()->isExposed())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  window.repaint();
  QCoreApplication::processEvents();
}
