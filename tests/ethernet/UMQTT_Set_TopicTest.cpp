/*
 * Drives the MQTT topics page through its two grids, its row buttons and its template dialog, and
 * compares the messages it raises and the XML bytes it saves with expected values. Before each
 * test the fixture points the global file path into a temporary directory, hands the page its
 * dialog and shows the page once. A typical test then fills cells, presses OK and reads back the
 * message, which is empty when the page saved. Tests that start from a stored file write it first
 * and show the page again, because loading happens on show.
 */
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
// Valid rows.
const NamedCells publishRow{{"Topic", "plant/temp"},
                            {"Retained", "N"},
                            {"QoS", "1"},
                            {"DataType", "Int"},
                            {"Dimension", "2"},
                            {"Position", "0"},
                            {"IPAddress", ""},
                            {"InputTemplate", ""},
                            {"Template", "$VALUE$"},
                            {"OnChange", "Y"},
                            {"OnCMD", ""},
                            {"OnTimer", "N"},
                            {"Time", ""},
                            {"Channel", ""},
                            {"Swap", ""},
                            {"SwapWord", ""},
                            {"Mnemonic", "Boiler"}};
// The type is Float here, so the dimension has to be 4 or 8, while the Int row above may also use
// 2.
const NamedCells subscribeRow{{"Topic", "plant/set"},
                              {"Retained", ""},
                              {"QoS", "0"},
                              {"DataType", "Float"},
                              {"Dimension", "4"},
                              {"Position", "10"},
                              {"IPAddress", ""},
                              {"Port", ""},
                              {"EthType", ""},
                              {"InputTemplate", ""},
                              {"Template", "$VALUE$"},
                              {"Swap", ""},
                              {"SwapWord", ""},
                              {"Mnemonic", "Setpoint"}};

// The names of the grid's hidden columns, in their order.
QStringList hiddenColumns(const SheetGrid& grid) {
  // The table's column index is used directly as the grid's column index, so the names come out in
  // grid order.
  const std::vector<RuleColumn>& columns = grid.sheet().table().columns;
  QStringList names;
  // Starts at 1 because column 0 holds the row number and is no data column.
  for (int c = 1; c < int(columns.size()); ++c)
    if (grid->isColumnHidden(c)) names << QString::fromLatin1(columns[c].attribute);
  return names;
}

// Every test gets its own page, dialog, message recorder and directory, so cell contents and
// recorded messages don't carry over from one test to the next.
struct MqttTopics : ::testing::Test {
  // Members are constructed in this order and destroyed in reverse, so the texts exist before the
  // page and the dialog and outlive them.
  DefaultTextTable texts{kEthernetForms};
  TempBaseDir dir;
  MessageRecorder messages;
  TFMQTT_Set_Topic page;
  TFTopicTemplate dialog;

  void SetUp() override {
    // Must be set before show(), which loads from this path. No file has been written yet, so
    // tests begin with empty grids.
    File_MQTT_Set_Topic = dir.file(QStringLiteral("MQTT_Set_Topic.xml"));
    page.FTopicTemplate = &dialog;
    show();
  }
  // The path is a global that would otherwise still name this test's directory once the fixture is
  // gone.
  void TearDown() override { File_MQTT_Set_Topic.clear(); }

  void show() { showPage(page, messages); }
  // The leading :: reaches the free helper. Without it the name would resolve to this member,
  // which takes no arguments.
  QString pressOk() { return ::pressOk(page, messages); }
  QByteArray file() const { return readFileBytes(File_MQTT_Set_Topic); }
  void onTab(QWidget* tab) { page.PageControl1->setCurrentWidget(tab); }
};
}  // namespace

// Dirties the page first, so the expectations show that showing it again resets the rows and the
// tab rather than relying on a fresh object.
TEST_F(MqttTopics, ShowingGivesTwoGridsOf1024RowsWithTheirFixedHiddenColumns) {
  // Row 1024 is the last data row, so finding it empty later shows that clearing reaches the end
  // of the grid.
  setCell(page.ACG_Pub, "Topic", 1024, QStringLiteral("left over"));
  onTab(page.TS_MQTT_Subscribe);
  show();
  EXPECT_EQ(page.size(), QSize(1100, 337));
  EXPECT_EQ(page.PageControl1->currentWidget(), page.TS_MQTT_Publish);
  EXPECT_EQ(page.PageControl1->tabText(1), QStringLiteral("MQTT Subscribe"));
  // 1024 data rows plus the header row 0.
  EXPECT_EQ(page.ACG_Pub->rowCount(), 1025);
  EXPECT_EQ(page.ACG_Sub->rowCount(), 1025);
  // Column 0 plus the 17 cells named in publishRow. The Subscribe grid has 14 named cells, hence
  // 15.
  EXPECT_EQ(page.ACG_Pub->columnCount(), 18);
  EXPECT_EQ(page.ACG_Sub->columnCount(), 15);
  // Grid cells are addressed as column, then row.
  EXPECT_EQ(page.ACG_Pub->cell(0, 1024), QStringLiteral("1024"));
  EXPECT_TRUE(cell(page.ACG_Pub, "Topic", 1024).isEmpty());
  EXPECT_EQ(hiddenColumns(page.ACG_Pub),
            (QStringList{"IPAddress", "InputTemplate", "OnCMD", "Channel", "Swap", "SwapWord"}));
  EXPECT_EQ(hiddenColumns(page.ACG_Sub),
            (QStringList{"Retained", "IPAddress", "Port", "EthType", "InputTemplate", "Swap", "SwapWord"}));
  EXPECT_EQ(cell(page.ACG_Pub, "Time", 0), QStringLiteral("Time(ms)"));
  EXPECT_EQ(page.ACG_Sub->headerHint(page.ACG_Sub.sheet().column("Port")),
            QStringLiteral("Insert the Port of Device Where to Send the Ethernet Message"));
  // 64 entries followed by "All".
  EXPECT_EQ(page.ACG_Pub->columnItems(page.ACG_Pub.sheet().column("Channel")).size(), 65);
  EXPECT_EQ(page.ACG_Pub->columnItems(page.ACG_Pub.sheet().column("Channel")).last(), QStringLiteral("All"));
  // Agrees with the position limit checked below: with 1500 bytes the last valid position is 1499.
  EXPECT_EQ(page.Byte_IN, 1500);
  EXPECT_EQ(page.Working_Mode, 1);
}

// Each case changes a single cell of an otherwise valid pair of rows, so the message can only come
// from that cell. Values in hidden columns pass whatever they hold.
TEST_F(MqttTopics, ChecksRunInOrderOnTheShownColumnsOfEachGrid) {
  struct Case {
    bool publish;
    const char* column;
    const char* text;
    const char* message;  // empty: the page saves
  };
  // Limits are tried on both sides, such as position 1499 against 1500. A lone blank counts as no
  // data type, "$VALUE" fails for lack of its closing $, and an empty template is accepted.
  const Case cases[] = {
      {true, "DataType", " ", "Error row 1!! [MQTT Publish] Data Type must be selected"},
      {true, "Dimension", "3", "Error row 1!! [MQTT Publish] Dimension must be equal to 1 or 2 or 4 or 8"},
      {true, "Dimension", "8", ""},
      {true, "Position", "1499", ""},
      {true, "Position", "1500", "Error row 1!! [MQTT Publish] Position must be beetween 0 and 1499"},
      {true, "Position", "x", "Error row 1!! [MQTT Publish] Position must be beetween 0 and 1499"},
      {true, "IPAddress", "not shown", ""},
      {true, "InputTemplate", "$not shown", ""},
      {true, "Template", "$VALUE", "Error row 1!! [MQTT Publish] Template not Correct, Check the Keywords"},
      {true, "Template", "", ""},
      {true, "Template", "{\"t\": $VALUE$, \"u\": \"$UNIT$\"}", ""},
      {true, "Time", "0", ""},  // no timer
      {false, "DataType", "", "Error row 1!! [MQTT Subscribe] Data Type must be selected"},
      {false, "Dimension", "2", "Error row 1!! [MQTT Subscribe] Dimension must be equal to 4 or 8"},
      {false, "Position", "1500", "Error row 1!! [MQTT Subscribe] Position must be beetween 0 and 1499"},
      {false, "Port", "70000", ""},
      {false, "Template", "$VALUE",
       "Error row 1!! [MQTT Subscribe] Template not Correct, Check the Keywords"},
  };
  for (const Case& c : cases) {
    // Both rows are rewritten each time, otherwise the bad cell of the previous case would still
    // be there and raise its own message.
    setRow(page.ACG_Pub, 1, publishRow);
    setRow(page.ACG_Sub, 1, subscribeRow);
    setCell(c.publish ? page.ACG_Pub : page.ACG_Sub, c.column, 1, QString::fromUtf8(c.text));
    EXPECT_EQ(pressOk(), QString::fromUtf8(c.message)) << c.column << " " << c.text;
  }
}

// Float allows 4 or 8, while Base64 needs a dimension above 0 and treats an empty one like 0. "
// float " and "INT" are accepted, so neither case nor surrounding blanks matter.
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
    // Each case runs once per grid, with the other grid left valid.
    for (const bool publish : {true, false}) {
      setRow(page.ACG_Pub, 1, publishRow);
      setRow(page.ACG_Sub, 1, subscribeRow);
      const SheetGrid& grid = publish ? page.ACG_Pub : page.ACG_Sub;
      setCell(grid, "DataType", 1, QString::fromLatin1(c.dataType));
      setCell(grid, "Dimension", 1, QString::fromLatin1(c.dimension));
      const QString message = QString::fromLatin1(publish ? c.publish : c.subscribe);
      // Adds the row and grid prefix only when a message is expected: Float with 2 on Publish
      // becomes "Error row 1!! [MQTT Publish] Dimension must be equal to 4 or 8". A null QString
      // compares equal to an empty one.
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
  // A lower-case y after a blank still switches the timer on: time 0 is refused below, though it
  // passes when OnTimer is N.
  setCell(page.ACG_Pub, "OnTimer", 1, QStringLiteral(" y"));
  // Only the first entry spells out its type, and the others take theirs from it. 1000000000 is
  // the last value accepted.
  for (const auto& [time, message] :
       {std::pair{"0", "Error row 1!! [MQTT Publish] Time(ms) must be between 1 and 1000000000"},
        {"1000000001", "Error row 1!! [MQTT Publish] Time(ms) must be between 1 and 1000000000"},
        {"1000000000", ""}}) {
    setCell(page.ACG_Pub, "Time", 1, QString::fromLatin1(time));
    EXPECT_EQ(pressOk(), QString::fromLatin1(message)) << time;
  }
}

// Row 2 has a topic of blanks only and so ends the list. Row 3 has position 9999, which would be
// an error if it were checked, yet no position message appears.
TEST_F(MqttTopics, AnEmptyTopicEndsTheChecksAndTheFile) {
  setRow(page.ACG_Pub, 1, publishRow);
  setRow(page.ACG_Pub, 3, publishRow);
  setCell(page.ACG_Pub, "Position", 3, QStringLiteral("9999"));
  setCell(page.ACG_Pub, "Topic", 2, QStringLiteral("  "));
  // The answer has to be queued before OK is pressed, because the question is asked during that
  // call.
  messages.answer(MsgAnswer::Yes);
  EXPECT_EQ(pressOk(), QStringLiteral("The first empty row of \"MQTT Publish\" is row 2.\n") + Text(1106));
  // After Yes only row 1 is written, and the filled row 3 is left out.
  EXPECT_EQ(file().count("<row "), 1);
}

// A load followed by a save must reproduce the file byte for byte, including hidden values,
// escaped characters and the closing version comment.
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
  // The file has no attribute for these two columns, so the values must be gone after loading
  // instead of surviving from the earlier grid contents.
  setCell(page.ACG_Pub, "OnCMD", 1, QStringLiteral("Y"));
  setCell(page.ACG_Pub, "Channel", 1, QStringLiteral("3"));
  show();
  EXPECT_TRUE(cell(page.ACG_Pub, "OnCMD", 1).isEmpty());
  EXPECT_TRUE(cell(page.ACG_Pub, "Channel", 1).isEmpty());
  // The file doesn't hold Swap or SwapWord either, but each loaded row gets N there, while rows
  // beyond the file stay empty.
  EXPECT_EQ(cell(page.ACG_Pub, "Swap", 1), QStringLiteral("N"));
  EXPECT_EQ(cell(page.ACG_Sub, "SwapWord", 1), QStringLiteral("N"));
  EXPECT_TRUE(cell(page.ACG_Pub, "Swap", 2).isEmpty()) << "a cleared row";
  EXPECT_EQ(cell(page.ACG_Sub, "Retained", 1), QStringLiteral("N"));
  // The Subscribe row has address "bad", port 70000 and input template "$", all in hidden columns,
  // and still saves.
  EXPECT_EQ(pressOk(), QString()) << "hidden columns are not checked";
  EXPECT_EQ(file(), original);
}

// Only Topic, Retained, QoS and Mnemonic are given. The two flags then load as N, other missing
// attributes load as empty text, and an empty MQTT_Subscribe element is enough for its group.
TEST_F(MqttTopics, OptionalAttributesLoadTheirDefaults) {
  writeFileBytes(File_MQTT_Set_Topic,
                 "<MQTT_Set_Topic><MQTT_Publish><row Topic=\"t\" Retained=\"N\" QoS=\"0\" Mnemonic=\"m\"/>"
                 "</MQTT_Publish><MQTT_Subscribe/></MQTT_Set_Topic>");
  show();
  EXPECT_EQ(cell(page.ACG_Pub, "OnChange", 1), QStringLiteral("N"));
  EXPECT_EQ(cell(page.ACG_Pub, "OnTimer", 1), QStringLiteral("N"));
  EXPECT_TRUE(cell(page.ACG_Pub, "DataType", 1).isEmpty());
  EXPECT_TRUE(cell(page.ACG_Pub, "Template", 1).isEmpty());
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
    // Drops the message of the previous file, so that onlyText() sees just the one raised by this
    // load.
    messages.clear();
    page.FormShow();
    EXPECT_EQ(messages.onlyText(), platform::cannotReadText(File_MQTT_Set_Topic, QLatin1String(reason)));
    EXPECT_EQ(page.modalResult(), ModalResult::Cancel);
    // A file that can't be read must be left as it was, not overwritten with empty grids.
    EXPECT_EQ(readFileBytes(File_MQTT_Set_Topic), bytes);
  }
}

// Both grids hold a row and a current cell, so a button acting on the wrong grid would show up in
// the other one.
TEST_F(MqttTopics, RowButtonsActOnTheShownTabsGrid) {
  setRow(page.ACG_Pub, 1, publishRow);
  setRow(page.ACG_Sub, 1, subscribeRow);
  page.ACG_Pub->setCurrentCell(page.ACG_Pub.sheet().column("Topic"), 1);
  page.ACG_Sub->setCurrentCell(page.ACG_Sub.sheet().column("Topic"), 1);
  // Inserts an empty row at the current row 1, which pushes the filled row down to row 2.
  page.Btn_InsRowClick();
  EXPECT_TRUE(cell(page.ACG_Pub, "Topic", 1).isEmpty());
  EXPECT_EQ(cell(page.ACG_Pub, "Topic", 2), QStringLiteral("plant/temp"));
  EXPECT_EQ(cell(page.ACG_Sub, "Topic", 1), QStringLiteral("plant/set"));

  page.ACG_Pub->setCurrentCell(page.ACG_Pub.sheet().column("Topic"), 2);
  page.Btn_CopyRowClick();
  onTab(page.TS_MQTT_Subscribe);
  page.ACG_Sub->setCurrentCell(page.ACG_Sub.sheet().column("Topic"), 2);
  messages.clear();
  // A row copied from one grid is refused by the other. The second half repeats this in the
  // opposite direction.
  page.Btn_PasteRowClick();
  EXPECT_EQ(messages.onlyText(), Text(1102));
  page.ACG_Sub->setCurrentCell(page.ACG_Sub.sheet().column("Topic"), 1);
  page.Btn_CopyRowClick();
  onTab(page.TS_MQTT_Publish);
  messages.clear();
  page.Btn_PasteRowClick();
  EXPECT_EQ(messages.onlyText(), Text(1102));

  messages.clear();
  messages.answer(MsgAnswer::Yes);
  // The current Publish row is still 2, the one selected before the copy, so the question names
  // row 2.
  page.Btn_DelRowClick();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Are you sure to delete the Row number 2"));
  EXPECT_TRUE(cell(page.ACG_Pub, "Topic", 2).isEmpty());
}

// Covers accepting, cancelling and the double clicks that must not open the dialog.
TEST_F(MqttTopics, ADoubleClickOnATemplateEditsItInTheDialog) {
  FormAnswerer forms;
  // The keyword lacks its closing $, and the line breaks must survive the trip back into the cell.
  const QString typed = QStringLiteral("{\n  \"value\": $VALUE\n}");
  // The callback stands in for the user: it runs when the page opens the dialog, and what it
  // returns is taken as the dialog's result.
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
  page.ACG_Sub->onDblClickCell(page.ACG_Sub.sheet().column("Template"), 1);
  // Stops here if no dialog opened, since the checks after it would then mean nothing.
  ASSERT_EQ(forms.shown().size(), 1u);
  EXPECT_EQ(cell(page.ACG_Sub, "Template", 1), typed);
  // The dialog took the text without complaint. The keyword check happens only when the page is
  // confirmed.
  EXPECT_EQ(pressOk(),
            QStringLiteral("Error row 1!! [MQTT Subscribe] Template not Correct, Check the Keywords"));

  forms.answerAs<TFTopicTemplate>([](TFTopicTemplate& d) {
    d.RE_TopicTemplate->setPlainText(QStringLiteral("dropped"));
    d.Btn_Cancel->click();
    return d.modalResult();
  });
  page.ACG_Sub->onDblClickCell(page.ACG_Sub.sheet().column("Template"), 1);
  // Cancel leaves the cell with the text accepted the first time.
  EXPECT_EQ(cell(page.ACG_Sub, "Template", 1), typed);

  page.ACG_Pub->onDblClickCell(page.ACG_Pub.sheet().column("Mnemonic"),
                               1);  // only the Template column opens it
  page.ACG_Pub->onDblClickCell(page.ACG_Pub.sheet().column("Template"), 0);  // nor does its header
  // Still the two dialogs from above, so neither of the last double clicks opened one.
  EXPECT_EQ(forms.shown().size(), 2u);
}

TEST_F(MqttTopics, TheTemplateDialogShowsOneEmptyKeywordRow) {
  EXPECT_EQ(dialog.size(), QSize(635, 396));
  // Set before FormShow(), which picks the captions from it: 0 gives "Set Topic", and 1 gave "Set
  // Template" in the test above.
  dialog.TopicTemplate = 0;
  dialog.FormShow();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Set Topic"));
  EXPECT_EQ(dialog.L_SW_Desc->text(), QStringLiteral("Set Topic"));
  EXPECT_EQ(dialog.L_List_Keywords->text(), QStringLiteral("List of keywords"));
  EXPECT_EQ(dialog.ASG_Keywords->cell(1, 0), QStringLiteral("Description of Keyword"));
  // The header and a single row for keywords.
  EXPECT_EQ(dialog.ASG_Keywords->rowCount(), 2);
  // The model takes row then column, unlike cell(), so this is the keyword column of row 1. The
  // description beside it is read-only.
  EXPECT_TRUE(dialog.ASG_Keywords->model()->flags(dialog.ASG_Keywords->model()->index(1, 0)) &
              Qt::ItemIsEditable);
  EXPECT_TRUE(dialog.ASG_Keywords->isCellReadOnly(1, 1));
}
