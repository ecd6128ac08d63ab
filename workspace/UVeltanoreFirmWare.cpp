/*
 * Sets up a fixed 694 by 440 window titled with SW_Code.
 */
#include "UVeltanoreFirmWare.h"

#include "UComon.h"

TFVeltanoreFirmWare::TFVeltanoreFirmWare(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(SW_Code);
  setFixedSize(694, 440);
}
