#pragma once
// A rule page over a project whose page file holds a full grid, every row the same rule (made
// its own by `ownRow` where the page refuses two equal rules), written by the page itself; and
// its show and save measured against a plain read of that file.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "ColumnGrid.h"
#include "Default_Texts.h"
#include "Form.h"
#include "Messages.h"
#include "PlainRead.h"
#include "ULanguage.h"

template <class Page>
struct FullRulePage {
  QTemporaryDir folder;
  QString& path;  // the page's file variable of UComon
  std::unique_ptr<Page> page;
  int messagesShown = 0;  // any message box spoils a measurement
  bool ready = false;

  // `grid`: the page member holding the grid (a SheetGrid or a pointer).
  template <class Grid>
  FullRulePage(QString& file, const char* name, Grid Page::*grid, const QStringList& rule,
               const std::function<void(platform::ColumnGrid& cells, int row)>& ownRow = {})
      : path(file) {
    platform::setMessageHandler([this](platform::MsgKind, const QString&, platform::MsgButtons) {
      ++messagesShown;
      return platform::MsgAnswer::No;
    });
    Set_Default_Texts(All_Default_Texts());
    Load_Text_Table();
    path = folder.filePath(QString::fromLatin1(name));
    page = std::make_unique<Page>();
    page->FormShow();
    platform::ColumnGrid& cells = *(page.get()->*grid);
    {
      platform::ColumnGrid::BulkUpdate bulk(cells);
      for (int r = 1; r < cells.rowCount(); ++r) {
        for (int c = 1; c <= rule.size(); ++c) cells.setCell(c, r, rule[c - 1]);
        if (ownRow) ownRow(cells, r);
      }
    }
    page->Btn_OKClick();
    ready = messagesShown == 0 && page->modalResult() == platform::ModalResult::Ok;
  }
  ~FullRulePage() {
    platform::setMessageHandler({});
    path.clear();
  }

  // Times `step` on the page against the plain read; `done` gives what went wrong, or null.
  template <class Step, class Done>
  void measure(benchmark::State& state, Step step, Done done) {
    if (!ready) return state.SkipWithError("cannot write the full page file");
    measureAgainstPlain(
        state, [&] { step(*page); }, [&] { return done(*this); }, [this] { plainRead({path}); });
  }
  // Showing the page: done when the last row's last cell came back from the file.
  template <class Grid>
  void measureShow(benchmark::State& state, Grid Page::*grid, const QString& lastCell) {
    measure(
        state, [](Page& p) { p.FormShow(); },
        [&](FullRulePage& full) -> const char* {
          const platform::ColumnGrid& cells = *(full.page.get()->*grid);
          const bool loaded = full.messagesShown == 0 &&
                              cells.cell(cells.columnCount() - 1, cells.rowCount() - 1) == lastCell;
          return loaded ? nullptr : "not loaded";
        });
  }
  // Pressing OK: the checks and the save.
  void measureSave(benchmark::State& state) {
    measure(
        state, [](Page& p) { p.Btn_OKClick(); },
        [](FullRulePage& full) -> const char* { return full.messagesShown == 0 ? nullptr : "not saved"; });
  }
};
