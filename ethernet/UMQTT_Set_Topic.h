#pragma once
// The MQTT topics page: the topics the converter publishes, each carrying a value of its input
// memory, and the topics it subscribes to, each storing the value it receives into its output
// memory, kept in "MQTT_Set_Topic.xml". A message is a template in which keywords stand between
// two "$"; a double click on a Template cell edits it in a larger box.

#include "ULanguage.h"
#include "URule_Page.h"

class TFTopicTemplate;

// The open project's "MQTT_Set_Topic.xml", this page's file.
extern QString File_MQTT_Set_Topic;

class TFMQTT_Set_Topic : public RulePage {
  Q_OBJECT
 public:
  explicit TFMQTT_Set_Topic(QWidget* parent = nullptr);
  static DefaultTextBlock defaultTexts();
  static const PageFile File;

  bool Controllo_dati();
  // True when the text holds an odd number of "$": a keyword left open.
  static bool Error_In_Topic_Template(const QString& text);
  // Edits the cell in the template dialog; OK puts the dialog's text into the cell.
  void Show_Form_Topic(platform::ColumnGrid* grid, int row, int column);

  QTabWidget* const PageControl1;
  QWidget* const TS_MQTT_Publish;
  QWidget* const TS_MQTT_Subscribe;
  const SheetGrid ACG_Pub;
  const SheetGrid ACG_Sub;

  TFTopicTemplate* FTopicTemplate = nullptr;  // the page's dialog, set by the main block
  int Working_Mode = 1;
  int Byte_IN = 1500;   // bytes of the input memory that published values come from
  int Byte_OUT = 1500;  // bytes of the output memory that received values go to

 protected:
  void prepareShow() override;
  bool checkRules() override { return Controllo_dati(); }
};
