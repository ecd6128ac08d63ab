#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "EthernetForms.h"
#include "Paths.h"
#include "RulePageTesting.h"
#include "UComon.h"
#include "UMQTT_Set_Topic.h"
#include "UTopicTemplate.h"

using platform::ModalResult;
using platform::MsgAnswer;

namespace {
// clang-format off
namespace Pub {
enum { Topic = 1, Retained, QoS, DataType, Dimension, Position, IPAddress, InputTemplate, Template, OnChange,
       OnCMD, OnTimer, Time, Channel, Swap, SwapWord, Mnemonic };
}
namespace Sub {
enum { Topic = 1, Retained, QoS, DataType, Dimension, Position, IPAddress, Port, EthType, InputTemplate,
       Template, Swap, SwapWord, Mnemonic };
}
// clang-format on

// Valid rows, from column 1.
const QStringList publishRow{"plant/temp", "N", "1", "Int", "2", "0", "", "",      "$VALUE$",
                             "Y",          "",  "N", "",    "",  "",  "", "Boiler"};
const QStringList subscribeRow{"plant/set", "", "0", "Float",   "4", "10", "",
                               "",          "", "",  "$VALUE$", "",  "",   "Setpoint"};

struct MqttTopics : ::testing::Test {
  DefaultTextTable texts{kEthernetForms};
  TempBaseDir dir;
  MessageRecorder messages;
  TFMQTT_Set_Topic page;
  TFTopicTemplate dialog;

  void SetUp() override {
    File_MQTT_Set_Topic = dir.file(QStringLiteral("MQTT_Set_Topic.xml"));
    page.FTopicTemplate = &dialog;
    show();
  }
  void TearDown() override { File_MQTT_Set_Topic.clear(); }

  void show() { showPage(page, messages); }
  QString pressOk() { return ::pressOk(page, messages); }
  QByteArray file() const { return readFileBytes(File_MQTT_Set_Topic); }
  void onTab(QWidget* tab) { page.PageControl1->setCurrentWidget(tab); }
};
}  // namespace

TEST_F(MqttTopics, ShowingGivesTwoGridsOf1024RowsWithTheirFixedHiddenColumns) {
  page.ACG_Pub->setCell(Pub::Topic, 1024, QStringLiteral("left over"));
  onTab(page.TS_MQTT_Subscribe);
  show();
  EXPECT_EQ(page.size(), QSize(1100, 337));
  EXPECT_EQ(page.PageControl1->currentWidget(), page.TS_MQTT_Publish);
  EXPECT_EQ(page.PageControl1->tabText(1), QStringLiteral("MQTT Subscribe"));
  EXPECT_EQ(page.ACG_Pub->rowCount(), 1025);
  EXPECT_EQ(page.ACG_Sub->rowCount(), 1025);
  EXPECT_EQ(page.ACG_Pub->columnCount(), 18);
  EXPECT_EQ(page.ACG_Sub->columnCount(), 15);
  EXPECT_EQ(page.ACG_Pub->cell(0, 1024), QStringLiteral("1024"));
  EXPECT_TRUE(page.ACG_Pub->cell(Pub::Topic, 1024).isEmpty());
  for (int c = 1; c < 18; ++c) {
    const bool hidden = c == Pub::IPAddress || c == Pub::InputTemplate || c == Pub::OnCMD ||
                        c == Pub::Channel || c == Pub::Swap || c == Pub::SwapWord;
    EXPECT_EQ(page.ACG_Pub->isColumnHidden(c), hidden) << c;
  }
  for (int c = 1; c < 15; ++c) {
    const bool hidden = c == Sub::Retained || c == Sub::IPAddress || c == Sub::Port || c == Sub::EthType ||
                        c == Sub::InputTemplate || c == Sub::Swap || c == Sub::SwapWord;
    EXPECT_EQ(page.ACG_Sub->isColumnHidden(c), hidden) << c;
  }
  EXPECT_EQ(page.ACG_Pub->cell(Pub::Time, 0), QStringLiteral("Time(ms)"));
  EXPECT_EQ(page.ACG_Sub->headerHint(Sub::Port),
            QStringLiteral("Insert the Port of Device Where to Send the Ethernet Message"));
  EXPECT_EQ(page.ACG_Pub->columnItems(Pub::Channel).size(), 65);
  EXPECT_EQ(page.ACG_Pub->columnItems(Pub::Channel).last(), QStringLiteral("All"));
  EXPECT_EQ(page.Byte_IN, 1500);
  EXPECT_EQ(page.Working_Mode, 1);
}

TEST_F(MqttTopics, ChecksRunInOrderOnTheShownColumnsOfEachGrid) {
  struct Case {
    bool publish;
    int column;
    const char* text;
    const char* message;  // empty: the page saves
  };
  const Case cases[] = {
      {true, Pub::DataType, " ", "Error row 1!! [MQTT Publish] Data Type must be selected"},
      {true, Pub::Dimension, "3", "Error row 1!! [MQTT Publish] Dimension must be equal to 1 or 2 or 4 or 8"},
      {true, Pub::Dimension, "8", ""},
      {true, Pub::Position, "1499", ""},
      {true, Pub::Position, "1500", "Error row 1!! [MQTT Publish] Position must be beetween 0 and 1499"},
      {true, Pub::Position, "x", "Error row 1!! [MQTT Publish] Position must be beetween 0 and 1499"},
      {true, Pub::IPAddress, "not shown", ""},
      {true, Pub::InputTemplate, "$not shown", ""},
      {true, Pub::Template, "$VALUE",
       "Error row 1!! [MQTT Publish] Template not Correct, Check the Keywords"},
      {true, Pub::Template, "", ""},
      {true, Pub::Template, "{\"t\": $VALUE$, \"u\": \"$UNIT$\"}", ""},
      {true, Pub::Time, "0", ""},  // no timer
      {false, Sub::DataType, "", "Error row 1!! [MQTT Subscribe] Data Type must be selected"},
      {false, Sub::Dimension, "2", "Error row 1!! [MQTT Subscribe] Dimension must be equal to 4 or 8"},
      {false, Sub::Position, "1500", "Error row 1!! [MQTT Subscribe] Position must be beetween 0 and 1499"},
      {false, Sub::Port, "70000", ""},
      {false, Sub::Template, "$VALUE",
       "Error row 1!! [MQTT Subscribe] Template not Correct, Check the Keywords"},
  };
  for (const Case& c : cases) {
    setRow(page.ACG_Pub, 1, publishRow);
    setRow(page.ACG_Sub, 1, subscribeRow);
    (c.publish ? page.ACG_Pub : page.ACG_Sub)->setCell(c.column, 1, QString::fromUtf8(c.text));
    EXPECT_EQ(pressOk(), QString::fromUtf8(c.message)) << c.column << " " << c.text;
  }
}

TEST_F(MqttTopics, TheDimensionFollowsTheDataTypeInEitherCase) {
  struct Case {
    const char* dataType;
    const char* dimension;
    const char* publish;
    const char* subscribe;
  };
  const Case cases[] = {
      {"Float", "2", "Dimension must be equal to 4 or 8", "Dimension must be equal to 4 or 8"},
      {" float ", "8", "", ""},
      {"INT", "4", "", ""},
      {"String", "1", "", ""},
      {"Base64", "0", "Dimension must be major of 0", "Dimension must be major of 0"},
      {"Base64", "", "Dimension must be major of 0", "Dimension must be major of 0"},
  };
  for (const Case& c : cases) {
    for (const bool publish : {true, false}) {
      setRow(page.ACG_Pub, 1, publishRow);
      setRow(page.ACG_Sub, 1, subscribeRow);
      platform::ColumnGrid* grid = publish ? page.ACG_Pub : page.ACG_Sub;
      grid->setCell(Pub::DataType, 1, QString::fromLatin1(c.dataType));
      grid->setCell(Pub::Dimension, 1, QString::fromLatin1(c.dimension));
      const QString message = QString::fromLatin1(publish ? c.publish : c.subscribe);
      const QString expected =
          message.isEmpty()
              ? QString()
              : QStringLiteral("Error row 1!! [MQTT %1] ").arg(publish ? "Publish" : "Subscribe") + message;
      EXPECT_EQ(pressOk(), expected) << c.dataType << " " << c.dimension;
    }
  }
}

TEST_F(MqttTopics, OnTimerNeedsATimeOfOneToAThousandMillionMilliseconds) {
  setRow(page.ACG_Pub, 1, publishRow);
  page.ACG_Pub->setCell(Pub::OnTimer, 1, QStringLiteral(" y"));
  for (const auto& [time, message] :
       {std::pair{"0", "Error row 1!! [MQTT Publish] Time(ms) must be between 1 and 1000000000"},
        {"1000000001", "Error row 1!! [MQTT Publish] Time(ms) must be between 1 and 1000000000"},
        {"1000000000", ""}}) {
    page.ACG_Pub->setCell(Pub::Time, 1, QString::fromLatin1(time));
    EXPECT_EQ(pressOk(), QString::fromLatin1(message)) << time;
  }
}

TEST_F(MqttTopics, AnEmptyTopicEndsTheChecksAndTheFile) {
  setRow(page.ACG_Pub, 1, publishRow);
  setRow(page.ACG_Pub, 3, publishRow);
  page.ACG_Pub->setCell(Pub::Position, 3, QStringLiteral("9999"));
  page.ACG_Pub->setCell(Pub::Topic, 2, QStringLiteral("  "));
  messages.answer(MsgAnswer::Yes);
  EXPECT_EQ(pressOk(), QStringLiteral("The first empty row of \"MQTT Publish\" is row 2.\n") + Text(1106));
  EXPECT_EQ(file().count("<row "), 1);
}

TEST_F(MqttTopics, TheFileKeepsTheHiddenColumnsAndNotTheOnesItDoesNotHold) {
  const QByteArray original =
      "<MQTT_Set_Topic>\n"
      "  <MQTT_Publish>\n"
      "    <row Topic=\"a/b\" Retained=\"Y\" QoS=\"2\" DataType=\"Int\" Dimension=\"4\" Position=\"1499\" "
      "IPAddress=\"10.0.0.1\" InputTemplate=\"$IN$\" Template=\"{&quot;v&quot;: $VALUE$}\" OnChange=\"N\" "
      "OnTimer=\"Y\" Time=\"500\" Mnemonic=\"A &amp; B\"/>\n"
      "  </MQTT_Publish>\n"
      "  <MQTT_Subscribe>\n"
      "    <row Topic=\"c\" Retained=\"N\" QoS=\"0\" DataType=\"String\" Dimension=\"10\" Position=\"0\" "
      "IPAddress=\"bad\" Port=\"70000\" EthType=\"UDP\" InputTemplate=\"$\" Template=\"\" Mnemonic=\"\"/>\n"
      "  </MQTT_Subscribe>\n"
      "</MQTT_Set_Topic>\n"
      "<!--SW_VERSION = 1.003-->";
  writeFileBytes(File_MQTT_Set_Topic, original);
  page.ACG_Pub->setCell(Pub::OnCMD, 1, QStringLiteral("Y"));
  page.ACG_Pub->setCell(Pub::Channel, 1, QStringLiteral("3"));
  show();
  EXPECT_TRUE(page.ACG_Pub->cell(Pub::OnCMD, 1).isEmpty());
  EXPECT_TRUE(page.ACG_Pub->cell(Pub::Channel, 1).isEmpty());
  EXPECT_EQ(page.ACG_Pub->cell(Pub::Swap, 1), QStringLiteral("N"));
  EXPECT_EQ(page.ACG_Sub->cell(Sub::SwapWord, 1), QStringLiteral("N"));
  EXPECT_TRUE(page.ACG_Pub->cell(Pub::Swap, 2).isEmpty()) << "a cleared row";
  EXPECT_EQ(page.ACG_Sub->cell(Sub::Retained, 1), QStringLiteral("N"));
  EXPECT_EQ(pressOk(), QString()) << "hidden columns are not checked";
  EXPECT_EQ(file(), original);
}

TEST_F(MqttTopics, OptionalAttributesLoadTheirDefaults) {
  writeFileBytes(File_MQTT_Set_Topic,
                 "<MQTT_Set_Topic><MQTT_Publish><row Topic=\"t\" Retained=\"N\" QoS=\"0\" Mnemonic=\"m\"/>"
                 "</MQTT_Publish><MQTT_Subscribe/></MQTT_Set_Topic>");
  show();
  EXPECT_EQ(page.ACG_Pub->cell(Pub::OnChange, 1), QStringLiteral("N"));
  EXPECT_EQ(page.ACG_Pub->cell(Pub::OnTimer, 1), QStringLiteral("N"));
  EXPECT_TRUE(page.ACG_Pub->cell(Pub::DataType, 1).isEmpty());
  EXPECT_TRUE(page.ACG_Pub->cell(Pub::Template, 1).isEmpty());
}

TEST_F(MqttTopics, AFileWithoutARequiredAttributeOrGroupIsReportedAndThePageCloses) {
  const std::pair<QByteArray, const char*> files[] = {
      {"<MQTT_Set_Topic><MQTT_Publish><row Retained=\"N\" QoS=\"0\" Mnemonic=\"m\"/></MQTT_Publish>"
       "<MQTT_Subscribe/></MQTT_Set_Topic>",
       "Row 1 of \"MQTT_Publish\" has no attribute \"Topic\"."},
      {"<MQTT_Set_Topic><MQTT_Publish/></MQTT_Set_Topic>", "The element \"MQTT_Subscribe\" is missing."},
  };
  for (const auto& [bytes, reason] : files) {
    writeFileBytes(File_MQTT_Set_Topic, bytes);
    messages.clear();
    page.FormShow();
    EXPECT_EQ(messages.onlyText(), platform::cannotReadText(File_MQTT_Set_Topic, QLatin1String(reason)));
    EXPECT_EQ(page.modalResult(), ModalResult::Cancel);
    EXPECT_EQ(readFileBytes(File_MQTT_Set_Topic), bytes);
  }
}

TEST_F(MqttTopics, RowButtonsActOnTheShownTabsGrid) {
  setRow(page.ACG_Pub, 1, publishRow);
  setRow(page.ACG_Sub, 1, subscribeRow);
  page.ACG_Pub->setCurrentCell(Pub::Topic, 1);
  page.ACG_Sub->setCurrentCell(Sub::Topic, 1);
  page.Btn_InsRowClick();
  EXPECT_TRUE(page.ACG_Pub->cell(Pub::Topic, 1).isEmpty());
  EXPECT_EQ(page.ACG_Pub->cell(Pub::Topic, 2), publishRow[0]);
  EXPECT_EQ(page.ACG_Sub->cell(Sub::Topic, 1), subscribeRow[0]);

  page.ACG_Pub->setCurrentCell(Pub::Topic, 2);
  page.Btn_CopyRowClick();
  onTab(page.TS_MQTT_Subscribe);
  page.ACG_Sub->setCurrentCell(Sub::Topic, 2);
  messages.clear();
  page.Btn_PasteRowClick();
  EXPECT_EQ(messages.onlyText(), Text(1102));
  page.ACG_Sub->setCurrentCell(Sub::Topic, 1);
  page.Btn_CopyRowClick();
  onTab(page.TS_MQTT_Publish);
  messages.clear();
  page.Btn_PasteRowClick();
  EXPECT_EQ(messages.onlyText(), Text(1102));

  messages.clear();
  messages.answer(MsgAnswer::Yes);
  page.Btn_DelRowClick();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Are you sure to delete the Row number 2"));
  EXPECT_TRUE(page.ACG_Pub->cell(Pub::Topic, 2).isEmpty());
}

TEST_F(MqttTopics, ADoubleClickOnATemplateEditsItInTheDialog) {
  FormAnswerer forms;
  const QString typed = QStringLiteral("{\n  \"value\": $VALUE\n}");
  forms.answerAs<TFTopicTemplate>([&](TFTopicTemplate& d) {
    EXPECT_EQ(d.RE_TopicTemplate->toPlainText(), QStringLiteral("$VALUE$"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Set Template"));
    EXPECT_EQ(d.L_SW_Desc->text(), QStringLiteral("Set Template"));
    EXPECT_EQ(d.Pub_Sub, 1);
    EXPECT_EQ(d.TopicTemplate, 1);
    d.RE_TopicTemplate->setPlainText(typed);
    d.Btn_OK->click();
    return d.modalResult();
  });
  setRow(page.ACG_Sub, 1, subscribeRow);
  onTab(page.TS_MQTT_Subscribe);
  page.ACG_Sub->onDblClickCell(Sub::Template, 1);
  ASSERT_EQ(forms.shown().size(), 1u);
  EXPECT_EQ(page.ACG_Sub->cell(Sub::Template, 1), typed);
  EXPECT_EQ(pressOk(),
            QStringLiteral("Error row 1!! [MQTT Subscribe] Template not Correct, Check the Keywords"));

  forms.answerAs<TFTopicTemplate>([](TFTopicTemplate& d) {
    d.RE_TopicTemplate->setPlainText(QStringLiteral("dropped"));
    d.Btn_Cancel->click();
    return d.modalResult();
  });
  page.ACG_Sub->onDblClickCell(Sub::Template, 1);
  EXPECT_EQ(page.ACG_Sub->cell(Sub::Template, 1), typed);

  page.ACG_Pub->onDblClickCell(Pub::Mnemonic, 1);  // only the Template column opens it
  page.ACG_Pub->onDblClickCell(Pub::Template, 0);  // nor does its header
  EXPECT_EQ(forms.shown().size(), 2u);
}

TEST_F(MqttTopics, TheTemplateDialogShowsOneEmptyKeywordRow) {
  EXPECT_EQ(dialog.size(), QSize(635, 396));
  dialog.TopicTemplate = 0;
  dialog.FormShow();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Set Topic"));
  EXPECT_EQ(dialog.L_SW_Desc->text(), QStringLiteral("Set Topic"));
  EXPECT_EQ(dialog.L_List_Keywords->text(), QStringLiteral("List of keywords"));
  EXPECT_EQ(dialog.ASG_Keywords->cell(1, 0), QStringLiteral("Description of Keyword"));
  EXPECT_EQ(dialog.ASG_Keywords->rowCount(), 2);
  EXPECT_TRUE(dialog.ASG_Keywords->model()->flags(dialog.ASG_Keywords->model()->index(1, 0)) &
              Qt::ItemIsEditable);
  EXPECT_TRUE(dialog.ASG_Keywords->isCellReadOnly(1, 1));
}
