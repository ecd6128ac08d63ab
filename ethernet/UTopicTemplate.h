#pragma once
// The template dialog of the MQTT topics page: one topic or template, edited in a larger plain
// text box, above the list of the keywords a template may hold. The page fills the box before
// each showing (making the controls first) and takes its text on OK.

#include "FormFrame.h"
#include "GridTable.h"
#include "ULanguage.h"

class QLabel;
class QPlainTextEdit;
class QSplitter;

namespace platform {
class ColumnGrid;
}

class TFTopicTemplate : public FramedForm {
  Q_OBJECT
 public:
  explicit TFTopicTemplate(QWidget* parent = nullptr);
  static DefaultTextBlock defaultTexts();

  void FormShow() override;
  // One row per keyword, keyword editable and description read-only; one empty row when there
  // is none.
  void Laod_Keywords();

  int TopicTemplate = 0;  // non-zero: a template is edited; zero: a topic
  int Working_Mode = 0;
  int Pub_Sub = 0;  // 0 opened from the publish grid, 1 from the subscribe grid
  QStringList Keywords;
  QStringList Keyword_Descriptions;

  QSplitter* Splitter1 = nullptr;
  // Plain text: a template is the message's text, and no formatting may reach it.
  QPlainTextEdit* RE_TopicTemplate = nullptr;
  QWidget* P_Keywords = nullptr;
  QLabel* L_List_Keywords = nullptr;
  TableGrid ASG_Keywords;

 private:
  void buildContent() override;
  void textsApplied() override;
};
