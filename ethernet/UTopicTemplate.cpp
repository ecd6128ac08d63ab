/*
 * Lays out a text editor over a keyword grid in a splitter, between the title and button strips
 * that the frame table describes. The controls are made in buildContent and are null until then,
 * so the text box can be filled only afterwards. TopicTemplate, Keywords and Keyword_Descriptions
 * are read at each showing, when FormShow picks the captions and refills the grid; a change to the
 * lists while the dialog is open stays unseen until Laod_Keywords runs again.
 */
#include "UTopicTemplate.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QVBoxLayout>

#include "ColumnGrid.h"
#include "Controls.h"
#include "GridTable.h"
#include "TextBindings.h"

using platform::place;

namespace {
constexpr int ClientWidth = 635;
constexpr int ClientHeight = 396;
constexpr int TitleHeight = 41;
constexpr int ButtonPanelHeight = 41;
constexpr int Margin = 8;
constexpr int KeywordsHeight = 120;

constexpr int TopicCaption = 5300, TemplateCaption = 5301;
constexpr int TopicTitle = 5302, TemplateTitle = 5303;

constexpr char Keyword[] = "Keyword";
constexpr char Description[] = "Description";
// The keywords a template may hold, each with what it stands for; no number column.
const GridTable KeywordList{
    .name = "ASG_Keywords",
    .columns = {
        {5305, platform::CellEditor::Plain, 150, Keyword},
        {5306, platform::CellEditor::Plain, ClientWidth - 150 - 2 * Margin, Description},
    }};

constexpr DefaultText kTexts[] = {
    {5300, "Set Topic"},
    {5301, "Set Template"},
    {5302, "Set Topic"},
    {5303, "Set Template"},
    {5304, "List of keywords"},
    {5305, "Keyword"},
    {5306, "Description of Keyword"},
    {5307, "OK"},
    {5308, "Cancel"},
};

using enum TextTarget;
// With a client width of 635, OK starts at 635 - 2 * 108 = 419 and Cancel at 527, which leaves the
// 8 pixel margin at the right edge. The window title and L_SW_Desc are listed with their topic
// texts; FormShow replaces them when a template is edited.
const FormFrame kFrame{"FTopicTemplate",
                       {ClientWidth, ClientHeight},
                       {TitleHeight, {Margin, Margin, 120, 25}, {136, Margin, ClientWidth - 144, 25}},
                       {ButtonPanelHeight,
                        {{"Btn_OK", {ClientWidth - 2 * (100 + Margin), Margin, 100, 25}},
                         {"Btn_Cancel", {ClientWidth - 100 - Margin, Margin, 100, 25}}},
                        false},
                       {{nullptr, Title, TopicCaption},
                        {"L_SW_Desc", Caption, TopicTitle},
                        {"L_List_Keywords", Caption, 5304},
                        {"Btn_OK", Caption, 5307},
                        {"Btn_Cancel", Caption, 5308}}};
}  // namespace

DefaultTextBlock TFTopicTemplate::defaultTexts() {
  return kTexts;
}

TFTopicTemplate::TFTopicTemplate(QWidget* parent) : FramedForm(kFrame, parent), ASG_Keywords(KeywordList) {}

void TFTopicTemplate::buildContent() {
  // 396 - 41 - 41 = 314 pixels remain between the two strips; the sizes set below give the editor
  // 194 of them and the keywords 120.
  const int middle = ClientHeight - TitleHeight - ButtonPanelHeight;
  Splitter1 = place<QSplitter>(this, "Splitter1", QRect(0, TitleHeight, ClientWidth, middle));
  Splitter1->setOrientation(Qt::Vertical);
  Splitter1->setChildrenCollapsible(false);
  // Made without a parent: addWidget hands it to the splitter, which then owns it.
  RE_TopicTemplate = new QPlainTextEdit;
  RE_TopicTemplate->setObjectName(QStringLiteral("RE_TopicTemplate"));
  Splitter1->addWidget(RE_TopicTemplate);

  P_Keywords = new QWidget;
  P_Keywords->setObjectName(QStringLiteral("P_Keywords"));
  auto* keywords = new QVBoxLayout(P_Keywords);
  keywords->setContentsMargins(0, 0, 0, 0);
  L_List_Keywords = new QLabel(P_Keywords);
  L_List_Keywords->setObjectName(QStringLiteral("L_List_Keywords"));
  ASG_Keywords.take(new platform::ColumnGrid(P_Keywords));
  ASG_Keywords->setRowCount(2);
  keywords->addWidget(L_List_Keywords);
  keywords->addWidget(ASG_Keywords);
  Splitter1->addWidget(P_Keywords);
  Splitter1->setSizes({middle - KeywordsHeight, KeywordsHeight});
}

void TFTopicTemplate::textsApplied() {
  ASG_Keywords.applyTexts();
}

void TFTopicTemplate::FormShow() {
  platform::Form::FormShow();
  setWindowTitle(Text(TopicTemplate ? TemplateCaption : TopicCaption));
  L_SW_Desc->setText(Text(TopicTemplate ? TemplateTitle : TopicTitle));
  Laod_Keywords();
  RE_TopicTemplate->setFocus();
}

void TFTopicTemplate::Laod_Keywords() {
  const int count = int(Keywords.size());
  platform::ColumnGrid::BulkUpdate bulk(*ASG_Keywords);
  ASG_Keywords.setDataRows(std::max(count, 1));
  const int description = ASG_Keywords.column(Description);
  // Row 0 is the header, so row r shows entry r - 1: three keywords fill rows 1 to 3. Without
  // keywords the one remaining row is blanked, since r <= count fails there. A description list
  // shorter than the keywords leaves blank cells instead of being read past its end.
  for (int r = 1; r < ASG_Keywords->rowCount(); ++r) {
    ASG_Keywords.setCell(Keyword, r, r <= count ? Keywords[r - 1] : QString());
    ASG_Keywords.setCell(Description, r,
                         r - 1 < int(Keyword_Descriptions.size()) ? Keyword_Descriptions[r - 1] : QString());
    ASG_Keywords->setCellReadOnly(description, r, true);
  }
}
