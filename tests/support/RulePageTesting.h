#pragma once
// Steps the rule-page tests share.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>

#include "ColumnGrid.h"
#include "Default_Texts.h"
#include "TestSupport.h"
#include "URule_Page.h"

// The default texts of every unit; a member before the page so the page's texts are there.
struct DefaultTextTable {
  DefaultTextTable() {
    Set_Default_Texts(All_Default_Texts());
    Load_Text_Table();
  }
};

// Cells of a row from column 1 on.
inline void setRow(platform::ColumnGrid* grid, int row, const QStringList& cells) {
  for (int c = 1; c <= cells.size(); ++c) grid->setCell(c, row, cells[c - 1]);
}

// Shows the page and expects no message.
inline void showPage(RulePage& page, MessageRecorder& messages) {
  messages.clear();
  page.FormShow();
  EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u'|').toStdString();
}

// Presses OK: the only message shown, or an empty text when the page saved and closed.
inline QString pressOk(RulePage& page, MessageRecorder& messages) {
  messages.clear();
  page.Btn_OKClick();
  if (!messages.messages().empty()) return messages.onlyText();
  EXPECT_EQ(page.modalResult(), platform::ModalResult::Ok);
  return {};
}

// Shows the page offscreen and renders it into "screenshots/<name>" under the build folder, for a
// person to look at; gives the picture as it was saved.
inline QImage savePageScreenshot(QWidget& page, const QString& name) {
  page.show();
  QCoreApplication::processEvents();
  const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
  QDir().mkpath(folder);
  const QString file = folder + u'/' + name;
  EXPECT_TRUE(page.grab().save(file)) << file.toStdString();
  return QImage(file);
}
