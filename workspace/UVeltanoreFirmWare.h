/*
 * Declares a main window that adds only a constructor to QMainWindow.
 */
#pragma once

#include <QMainWindow>

class TFVeltanoreFirmWare : public QMainWindow {
  Q_OBJECT
 public:
  explicit TFVeltanoreFirmWare(QWidget* parent = nullptr);
};
