/*
 * Drives the OPC UA scan dialog from its showing to the filled result grid, with a fake browse
 * library and a manual clock, so nothing waits in real time. `browse` sets the server, shows the
 * form and moves the clock on by 100 ms, when the timer starts the scan; the tests then read the
 * grid, the ticks and the recorded messages. A fake has to exist before `browse` is called,
 * because without one the scan ends in the message that the library cannot be loaded.
 */
#include "UOPC_UA_Scan_Server.h"

#include <gtest/gtest.h>

#include "EthernetForms.h"
#include "OPC_UA_Fake.h"
#include "TestSupport.h"

namespace {

using platform::MsgKind;

// The text table is loaded before the forms of the fixture are made.
struct DefaultTexts {
  DefaultTexts() {
    Set_Default_Texts(registeredTexts(kEthernetForms));
    Load_Text_Table();
  }
};

class ScanServerDialog : public testing::Test, DefaultTexts {
 protected:
  // Shows the dialog for `address` and lets the timer run out.
  void browse(const char* address) {
    form.Server.set(QLatin1StringView(address), QStringLiteral("Anonymous"), {}, {}, {}, {},
                    QStringLiteral("None"), QStringLiteral("None"));
    form.FormShow();
    clock.advance(100);
  }
  // Column 0 holds the row number and is left out, so the list has eight cells for columns 1 to 8.
  // Row 0 gives the headings.
  QStringList row(int r) const {
    QStringList cells;
    for (int c = 1; c < form.ACG_OPC_UA_Scan_Var->columnCount(); ++c)
      cells << form.ACG_OPC_UA_Scan_Var->cell(c, r);
    return cells;
  }
  // The heading row is not counted. The grid keeps one blank row when there are no results, so an
  // empty list gives 1, not 0.
  int rows() const { return form.ACG_OPC_UA_Scan_Var->rowCount() - 1; }

  TempBaseDir base;
  platform::ScopedManualClock clock;
  MessageRecorder messages;
  TFOPC_UA_Scan_Server form;
};

TEST_F(ScanServerDialog, ShowsItsTextsAndStartsTheBrowse100MsAfterShowingOnce) {
  form.ensureBuilt();
  FakeBrowseLibrary fake;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Scan Server OPC UA"));
  EXPECT_EQ(form.size(), QSize(1035, 337));
  EXPECT_EQ(form.LWaiting->text(), QStringLiteral("WAITING FOR SCAN..."));
  EXPECT_EQ(row(0), QStringList({"Read", "Write", "Display Name", "Node Type", "Node Identifier", "Data Type",
                                 "Name Space Index", "Read/Write"}));
  form.Server.set(QStringLiteral("opc.tcp://127.0.0.1:4840"), QStringLiteral("Anonymous"), {}, {}, {}, {},
                  QStringLiteral("None"), QStringLiteral("None"));
  form.FormShow();
  EXPECT_TRUE(form.LWaiting->isVisibleTo(&form));
  // One millisecond short of the delay the library has not yet been given an address; the next
  // step reaches 100 ms and the whole browse runs inside that call.
  clock.advance(99);
  EXPECT_TRUE(fake.received("address").isEmpty());
  clock.advance(1);
  EXPECT_EQ(fake.received("address"), "opc.tcp://127.0.0.1:4840");
  EXPECT_FALSE(form.LWaiting->isVisibleTo(&form));
  EXPECT_FALSE(form.Timer_Scan->isEnabled());
  EXPECT_EQ(rows(), 7);
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(ScanServerDialog, EachResultShowsItsNodeAndTicksFromItsAccessLevel) {
  FakeBrowseLibrary fake;
  browse("opc.tcp://127.0.0.1:4840");
  ASSERT_EQ(rows(), 7);
  // The ticks need not agree with the text in the last column: row 5 says "Read/Write" but starts
  // with only Read ticked.
  const QStringList expected[] = {
      {"Y", "N", "Counter", "Numeric", "1001", "UInt32", "1", "Read"},
      {"Y", "Y", "Température", "String", "Line.Temp", "Float", "2", "Read/Write"},
      {"N", "Y", "", "Guid", "0A1B2C3D-0001-0002-0304-05060708090A", "Guid", "3", "Write"},
      {"Y", "Y", "Blob", "ByteString", "AQID", "ByteString", "4", "Read/Write"},
      {"Y", "N", "Short", "Numeric", "77", "UInt8", "5", "Read/Write"},
      // Types the page cannot name are listed, neither ticked nor to be ticked.
      {"N", "N", "Odd type", "String", "", "", "6", "Read/Write"},
      {"N", "N", "Wide", "Numeric", "65000", "", "7", "Read"},
  };
  for (int r = 1; r <= 7; ++r) EXPECT_EQ(row(r), expected[r - 1]) << r;
  EXPECT_EQ(form.ACG_OPC_UA_Scan_Var->cell(0, 7), QStringLiteral("7"));
  for (int c = 3; c <= 8; ++c) EXPECT_TRUE(form.ACG_OPC_UA_Scan_Var->isCellReadOnly(c, 1)) << c;
  EXPECT_FALSE(form.ACG_OPC_UA_Scan_Var->isCellReadOnly(1, 1));
  // Row 6 has no data type name, so its tick cell is locked, while the same cell of row 1 can be
  // changed.
  EXPECT_TRUE(form.ACG_OPC_UA_Scan_Var->isCellReadOnly(1, 6));

  form.Btn_SelectAllWriteClick();
  form.Btn_ClearAllReadClick();
  // The tick queries count from 0 and the grid from 1. Indexes 5 and 6 are therefore grid rows 6
  // and 7, the two without a type name, which selecting all leaves unticked.
  for (int i = 0; i < 7; ++i) {
    EXPECT_FALSE(form.isReadTicked(i)) << i;
    EXPECT_EQ(form.isWriteTicked(i), i < 5) << i;
  }
}

TEST_F(ScanServerDialog, ABrowseWithoutResultSaysSoAndSelectAllChangesNothing) {
  FakeBrowseLibrary fake;
  for (const char* address : {"opc.tcp://127.0.0.1:4840/none", "opc.tcp://127.0.0.1:4840/refused"}) {
    // Without this the second address would add to the first one's message and `onlyText` would no
    // longer see a single text.
    messages.clear();
    browse(address);
    EXPECT_EQ(
        messages.onlyText(),
        QStringLiteral("No variables found: the OPC UA server could not be browsed or has no variables"));
    EXPECT_EQ(messages.messages().front().kind, MsgKind::Warning);
    form.Btn_SelectAllWriteClick();
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(row(1), QStringList(8, QString()));
  }
}

TEST_F(ScanServerDialog, ALibraryThatIsMissingOrLacksAnExportIsReported) {
  browse("opc.tcp://127.0.0.1:4840");
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Error!! The OPC UA browse library cannot be loaded"));
  // A failed load leaves the waiting label up, unlike a finished browse, which hides it.
  EXPECT_TRUE(form.LWaiting->isVisibleTo(&form));
  EXPECT_EQ(rows(), 1);

  // Made only now, so that the browse above ran with no library at all and the next one finds a
  // library without its exports.
  FakeBrowseLibrary lacking(FakeBrowseLibrary::Lacking);
  messages.clear();
  browse("opc.tcp://127.0.0.1:4840");
  EXPECT_EQ(messages.onlyText(),
            QStringLiteral("Error!! The OPC UA browse library lacks the expected functions"));
  EXPECT_TRUE(form.List_Var.empty());
}

TEST_F(ScanServerDialog, EveryShowingStartsEmptyAlsoWithoutAnAddress) {
  FakeBrowseLibrary fake;
  browse("opc.tcp://127.0.0.1:4840");
  ASSERT_EQ(rows(), 7);
  // The second showing has to drop the seven results of the first, from the grid as well as from
  // `List_Var`.
  browse("");
  EXPECT_EQ(rows(), 1);
  EXPECT_TRUE(form.List_Var.empty());
  EXPECT_FALSE(form.LWaiting->isVisibleTo(&form));
  EXPECT_FALSE(form.Timer_Scan->isEnabled());
  EXPECT_TRUE(messages.messages().empty());
}

}  // namespace
