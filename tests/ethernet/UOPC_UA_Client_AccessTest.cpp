/*
 * Runs the client access page from file to file: a server list is written, FormShow loads it into
 * a server grid and two variable tables, handlers change it, and OK checks and saves it. Edits
 * live in the tables until a tab change, server change or OK moves them into OPC_UA_Server_List,
 * so the tests compare both places. The add and scan dialogs are real forms answered by callbacks,
 * and messages are recorded along with the answers to their questions. Scans use a fake browse
 * library and a manual clock.
 */
#include "UOPC_UA_Client_Access.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "EthernetForms.h"
#include "OPC_UA_Fake.h"
#include "TestSupport.h"
#include "UComon.h"
#include "UOPC_UA_Add_Server.h"
#include "UOPC_UA_Scan_Server.h"

namespace {

using platform::ModalResult;
using platform::MsgAnswer;

// Gives a variable that passes the checks made at OK, so a test can spoil one field and know which
// one caused the error. StartBit is left at its default of 0.
TOPC_UA_Variable variable(const char* name, const char* type, const char* position = "0") {
  TOPC_UA_Variable v;
  v.Enable = true;
  v.DispalyName = QLatin1StringView(name);
  v.setVarType(QLatin1StringView(type));
  v.VarArray = QStringLiteral("Variable");
  v.Start = v.Len = QStringLiteral("0");
  v.OnChange = v.OnCMD = v.OnTimer = QStringLiteral("N");
  v.Time = QStringLiteral("100");
  v.Position = QLatin1StringView(position);
  return v;
}

// The server logs in by certificate and has a stored key, which the masking, modify and scan tests
// look for again by its text.
TOPC_UA_Server server(const char* address, std::vector<TOPC_UA_Variable> read = {},
                      std::vector<TOPC_UA_Variable> write = {}) {
  TOPC_UA_Server s;
  s.Enable = true;
  s.ServerAddress = QLatin1StringView(address);
  s.Authorization = QStringLiteral("Certificate");
  s.Certificate = QStringLiteral("CERT");
  s.PrivateKey = QStringLiteral("SECRET-KEY");
  s.SecurityType = QStringLiteral("None");
  s.SecurityPolicy = QStringLiteral("None");
  s.Var_List_R = std::move(read);
  s.Var_List_W = std::move(write);
  return s;
}

// The text table is loaded before the forms of the fixture are made.
struct DefaultTexts {
  DefaultTexts() {
    Set_Default_Texts(registeredTexts(kEthernetForms));
    Load_Text_Table();
  }
};

// Base classes are constructed before members, so DefaultTexts has done its work when add, scan
// and page are made. Loading the texts in the constructor body below would come after them.
class ClientPage : public testing::Test, DefaultTexts {
 protected:
  ClientPage() {
    // The path is a global shared with the page. Each test points it into its own temporary
    // directory, and the destructor clears it so that no later test inherits a path to a removed
    // directory.
    File_OPC_UA_Client = project.filePath(QStringLiteral("OPC_UA_Client.xml"));
    page.FOPC_UA_Add_Server = &add;
    page.FOPC_UA_Scan_Server = &scan;
  }
  ~ClientPage() override { File_OPC_UA_Client.clear(); }

  void show(const TOPC_UA_Server_List& servers) {
    // The write returns an error or nothing, so false means success. A failed assertion here
    // leaves only show(), and the calling test goes on.
    ASSERT_FALSE(Write_OPC_UA_Client(File_OPC_UA_Client, servers));
    page.FormShow();
  }
  QString read(int column, int row) const { return page.ACG_OPC_UA_Var_R->cell(column, row); }
  // Needs at least one server. It returns the page's own entry, so it shows what has been stored
  // and not what is merely typed into a table.
  TOPC_UA_Server& first() { return page.OPC_UA_Server_List.front(); }

  QTemporaryDir project;
  TempBaseDir base;
  platform::ScopedManualClock clock;
  MessageRecorder messages;
  FormAnswerer dialogs;
  // The page points at both dialogs. Members are destroyed in reverse order, so declaring the page
  // last makes it go first, while the dialogs still exist.
  TFOPC_UA_Add_Server add;
  TFOPC_UA_Scan_Server scan;
  TFOPC_UA_Client_Access page;
};

// Both column numbers hold for the read and the write table. cell() and setCell() take the column
// first and then the row, and row 0 holds the headings.
constexpr int DisplayName = 2;
constexpr int Position = 11;

TEST_F(ClientPage, ShowsTheServersWithTheirSecretsMaskedAndTheFirstServersVariables) {
  page.ensureBuilt();
  EXPECT_EQ(page.windowTitle(), QStringLiteral("OCP UA Client Access"));
  EXPECT_EQ(page.size(), QSize(1150, 660));
  show({server("opc.tcp://127.0.0.1:4840", {variable("Speed", "Float", "4")}),
        server("opc.tcp://127.0.0.1:4841")});
  const platform::ColumnGrid& servers = *page.ACG_OPC_UA_Server;
  EXPECT_EQ(servers.columnCount(), 11);
  // One heading row and two servers make three rows.
  EXPECT_EQ(servers.rowCount(), 3);
  EXPECT_EQ(servers.cell(2, 1), QStringLiteral("opc.tcp://127.0.0.1:4840"));
  EXPECT_EQ(servers.cell(0, 0), QStringLiteral("N"));
  EXPECT_EQ(servers.headerHint(7), QStringLiteral("Private Key of OPC UA Server"));
  // The key is asked for through the model, where a view gets its text, so this checks what a user
  // would see. The real key stays in the server list.
  const QString shownKey = servers.model()->index(1, 7).data().toString();
  EXPECT_FALSE(shownKey.contains(QStringLiteral("SECRET"))) << shownKey.toStdString();
  EXPECT_TRUE(servers.isCellReadOnly(2, 1));

  // A table has a fixed size of one heading row and 1024 variable rows, however few variables the
  // server has.
  EXPECT_EQ(page.ACG_OPC_UA_Var_R->rowCount(), 1025);
  EXPECT_EQ(page.ACG_OPC_UA_Var_W->columnCount(), 17);
  EXPECT_EQ(read(DisplayName, 1), QStringLiteral("Speed"));
  EXPECT_EQ(read(5, 1), QStringLiteral("Float"));
  EXPECT_EQ(read(Position, 1), QStringLiteral("4"));
  // Rows past the last variable carry their number and an enable of Y, but no Display Name. The
  // empty name is what marks them as unused.
  EXPECT_EQ(read(0, 2), QStringLiteral("2"));
  EXPECT_EQ(read(1, 2), QStringLiteral("Y"));
  EXPECT_TRUE(read(DisplayName, 2).isEmpty());
  EXPECT_EQ(page.ACG_OPC_UA_Var_W->cell(7, 0), QStringLiteral("On Change"));
  EXPECT_EQ(page.ACG_OPC_UA_Var_R->cell(13, 0), QStringLiteral("Swap"));
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(ClientPage, AFileThatCannotBeReadWholeIsReportedAndThePageCloses) {
  writeFileBytes(File_OPC_UA_Client,
                 "<OPC_UA_Client><OPC_UA_Server_List><S/></OPC_UA_Server_List></OPC_UA_Client>");
  page.FormShow();
  EXPECT_EQ(page.modalResult(), ModalResult::Cancel);
  // Only the end of the message is compared, because the text before it is not fixed by this test.
  EXPECT_TRUE(
      messages.onlyText().endsWith(QStringLiteral("An element \"S\" has no attribute \"ServerAddress\".")));
}

TEST_F(ClientPage, AutoPosPlacesTheVariablesAfterThoseOfTheServerAbove) {
  show({server("a", {variable("a", "Int32", "10"), variable("b", "String", "0")}),
        server("b", {variable("c", "Boolean"), variable("d", "Int16")}, {variable("e", "Double", "99")})});
  page.Btn_AutoPositionClick();  // the first server
  EXPECT_EQ(messages.onlyText(),
            QStringLiteral("With this operation all the positions for this Server OPC UA will be "
                           "overwritten. Do you want to continue?"));
  // No server stands above the first one, so its positions start at 0 and the old 10 is
  // overwritten. The Int32 takes 4 bytes, which puts the String at 4.
  EXPECT_EQ(first().Var_List_R[0].Position, QStringLiteral("0"));
  EXPECT_EQ(first().Var_List_R[1].Position, QStringLiteral("4"));

  show({server("a", {variable("a", "Int32", "10"), variable("b", "String", "0")}),
        server("b",
               {variable("c", "Boolean"), variable("d", "Int16"), variable("e", "DateTime"),
                variable("f", "String")},
               {variable("g", "Double", "99"), variable("h", "Guid")})});
  // Selecting the row and calling the click handler together stand for a user's click on the
  // second server.
  page.selectServerRow(2);
  page.ACG_OPC_UA_ServerClickCell(1, 2);
  page.Btn_AutoPositionClick();
  const TOPC_UA_Server& second = page.OPC_UA_Server_List[1];
  QStringList positions;
  for (const auto& v : second.Var_List_R) positions << v.Position;
  // The start of 20 comes from the server above. From there Boolean takes 1 byte, Int16 takes 2
  // and DateTime takes 8, giving 21, 23 and 31.
  EXPECT_EQ(positions, QStringList({"20", "21", "23", "31"}));
  EXPECT_EQ(second.Var_List_W[0].Position, QStringLiteral("0"));  // nothing written above
  // Read and write positions are counted apart. The Double at 0 takes 8 bytes, so the Guid follows
  // at 8, and the old 99 has no effect.
  EXPECT_EQ(second.Var_List_W[1].Position, QStringLiteral("8"));
  EXPECT_EQ(read(Position, 4), QStringLiteral("31"));

  const struct {
    const char* type;
    int bytes;
  } lengths[] = {{"boolean", 1},  {"UINT8", 1}, {"Int16", 2},       {"Float", 4},
                 {"DateTime", 8}, {"Guid", 16}, {"ByteString", 20}, {"Real", 0}};
  // Type names are matched without regard to case, and an unknown name such as Real has length 0.
  for (const auto& l : lengths) EXPECT_EQ(GetLenVarType(QLatin1StringView(l.type)), l.bytes) << l.type;
}

TEST_F(ClientPage, OkChecksEveryEnabledVariableNamingServerAndVariable) {
  // Applies one change to an otherwise valid Int16 variable, so each case below breaks a single
  // rule.
  auto failing = [](auto change) {
    TOPC_UA_Variable v = variable("v", "Int16");
    change(v);
    return v;
  };
  // A disabled variable is not checked at all. On a write variable an empty Time matters only when
  // OnTimer is Y, so the case that clears Time and leaves OnTimer at N passes.
  const struct {
    bool write;
    TOPC_UA_Variable v;
    const char* error;
  } cases[] = {
      {false,
       failing([](auto& v) { v.VarArray = QStringLiteral("Array"), v.setVarType(QStringLiteral("String")); }),
       "Error in Server Number 2 in Read Variable 2!! A String or ByteString cannot be an Array"},
      {false, failing([](auto& v) { v.Position = QStringLiteral("1500"); }),
       "Error in Server Number 2 in Read Variable 2!! Position must be between 0 and 1499"},
      {false, failing([](auto& v) { v.VarArray = QStringLiteral(" "); }),
       "Error in Server Number 2 in Read Variable 2!! Var/Array cannot be empty"},
      {false,
       failing([](auto& v) { v.setVarType(QStringLiteral("ByteString")), v.Len = QStringLiteral("x"); }),
       "Error in Server Number 2 in Read Variable 2!! Length must be major or equal to 0"},
      {false, failing([](auto& v) { v.StartBit = QStringLiteral("8"); }),
       "Error in Server Number 2 in Read Variable 2!! Start Bit must be between 0 and 7"},
      {false, failing([](auto& v) { v.Enable = false, v.Time.clear(), v.Position.clear(); }), ""},
      {true, failing([](auto& v) { v.OnTimer = QStringLiteral("Y"), v.Time.clear(); }),
       "Error in Server Number 2 in Write Variable 2!! Time cannot be empty"},
      {true, failing([](auto& v) { v.Time.clear(); }), ""},
      {true, failing([](auto& v) { v.VarArray.clear(); }), ""},  // not checked on write variables
  };
  for (const auto& c : cases) {
    // The spoiled variable is second in the second server, while the page shows the first. The
    // check must therefore walk the whole list and not just the visible tables, and its numbers
    // count from 1.
    std::vector<TOPC_UA_Variable> list{variable("ok", "Int8"), c.v};
    show({server("a"), c.write ? server("b", {}, list) : server("b", list)});
    // Clearing after show() leaves only what OK itself reports.
    messages.clear();
    page.Btn_OKClick();
    if (*c.error) {
      EXPECT_EQ(messages.onlyText(), QLatin1StringView(c.error));
      EXPECT_EQ(page.modalResult(), ModalResult::None);
    } else {
      EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u'|').toStdString();
      EXPECT_EQ(page.modalResult(), ModalResult::Ok);
    }
  }
  // The file holds passwords and private keys, so neither the group nor others may have read
  // permission on it.
  EXPECT_EQ(QFile::permissions(File_OPC_UA_Client) & (QFile::ReadGroup | QFile::ReadOther),
            QFile::Permissions());
}

TEST_F(ClientPage, EditsAreStoredIntoTheServerShownBeforeATabOrServerChangeAndAtOk) {
  show({server("a", {variable("r1", "Int8"), variable("r2", "Int8"), variable("r3", "Int8")}), server("b")});
  page.ACG_OPC_UA_Var_R->setCell(DisplayName, 1, QStringLiteral("renamed"));
  // setCell alone changes just the table; the tab change is the step that moves the new name into
  // the list.
  page.PC_OPC_UA_Vars->setCurrentIndex(1);
  EXPECT_EQ(first().Var_List_R[0].DispalyName, QStringLiteral("renamed"));

  // An empty Display Name in the middle cuts the list there.
  page.PC_OPC_UA_Vars->setCurrentIndex(0);
  page.ACG_OPC_UA_Var_R->setCell(DisplayName, 2, QString());
  page.selectServerRow(2);
  page.ACG_OPC_UA_ServerClickCell(1, 2);
  // Row 1 is kept, the emptied row 2 ends the list, and r3 in row 3 goes with it, so three
  // variables become one.
  EXPECT_EQ(first().Var_List_R.size(), 1u);
  EXPECT_TRUE(read(DisplayName, 1).isEmpty());  // the second server's empty tables

  // Typed into the second server's tables, kept by OK.
  page.ACG_OPC_UA_Var_W->setCell(DisplayName, 1, QStringLiteral("w"));
  page.ACG_OPC_UA_Var_W->setCell(Position, 1, QStringLiteral("7"));
  page.Btn_OKClick();
  // A row typed into a blank table has no Start Bit yet, so OK refuses it. Filling column 12 is
  // then enough for the row to pass.
  EXPECT_EQ(messages.onlyText(),
            QStringLiteral("Error in Server Number 2 in Write Variable 1!! Start Bit cannot be empty"));
  page.ACG_OPC_UA_Var_W->setCell(12, 1, QStringLiteral("0"));
  page.Btn_OKClick();
  ASSERT_EQ(page.modalResult(), ModalResult::Ok) << messages.texts().join(u'|').toStdString();
  // Reading the file again proves that OK saved both servers, the one on show and the one left
  // earlier.
  platform::Result<TOPC_UA_Server_List> saved = Read_OPC_UA_Client(File_OPC_UA_Client);
  ASSERT_TRUE(saved);
  ASSERT_EQ((*saved)[1].Var_List_W.size(), 1u);
  EXPECT_EQ((*saved)[1].Var_List_W[0].Position, QStringLiteral("7"));
  EXPECT_EQ((*saved)[0].Var_List_R.size(), 1u);
}

TEST_F(ClientPage, ARowCopiedInOneTablePastesOnlyThere) {
  show({server("a", {variable("r1", "Int8")}, {variable("w1", "Int8")})});
  page.ACG_OPC_UA_Var_R->setCurrentCell(2, 1);
  page.Btn_CopyRowClick();
  EXPECT_TRUE(page.Do_Copy_Read());
  // The open tab decides which table copy and paste work on. The copied row belongs to the read
  // table, so pasting here must be refused and leave the row blank.
  page.PC_OPC_UA_Vars->setCurrentIndex(1);
  page.ACG_OPC_UA_Var_W->setCurrentCell(2, 2);
  page.Btn_PasteRowClick();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Error!!! Copy a valid row before Paste it"));
  EXPECT_TRUE(page.ACG_OPC_UA_Var_W->cell(DisplayName, 2).isEmpty());

  page.PC_OPC_UA_Vars->setCurrentIndex(0);
  // Row 2 is the first unused row, so pasting there makes the list two variables long.
  page.ACG_OPC_UA_Var_R->setCurrentCell(2, 2);
  page.Btn_PasteRowClick();
  EXPECT_EQ(first().Var_List_R.size(), 2u);  // stored at once
  EXPECT_EQ(first().Var_List_R[1].DispalyName, QStringLiteral("r1"));
}

TEST_F(ClientPage, DeletingTheOnlyServerLeavesABlankRowAndErasedTables) {
  show({server("a", {variable("r1", "Int8")})});
  // Answering No must leave the list as it was; the same call is then repeated with Yes.
  messages.answer(MsgAnswer::No);
  page.Delete_Server();
  EXPECT_EQ(page.OPC_UA_Server_List.size(), 1u);
  messages.answer(MsgAnswer::Yes);
  page.Delete_Server();
  EXPECT_EQ(messages.texts().back(),
            QStringLiteral("Do you really want to delete the selected OPC UA Server?"));
  EXPECT_TRUE(page.OPC_UA_Server_List.empty());
  // The grid keeps one blank row under its headings even when the list is empty. The row count
  // therefore says nothing about whether a server exists.
  EXPECT_EQ(page.ACG_OPC_UA_Server->rowCount(), 2);
  EXPECT_TRUE(page.ACG_OPC_UA_Server->cell(2, 1).isEmpty());
  EXPECT_TRUE(read(DisplayName, 1).isEmpty());
  EXPECT_EQ(read(1, 1), QStringLiteral("Y"));

  messages.clear();
  // The blank row can still be selected but has no server behind it, so the scan has to stop with
  // a message.
  page.Scan_Server();
  EXPECT_EQ(messages.onlyText(),
            QStringLiteral("Error!! Select one Server OPC UA before use the Scan operation"));
}

TEST_F(ClientPage, ModifyKeepsTheStoredKeyUnlessANewOneIsTyped) {
  show({server("opc.tcp://127.0.0.1:4840")});
  // The callback plays the user while the dialog is open. It returns the dialog's own result, so a
  // refused OK would not reach the page as an Ok.
  dialogs.answerAs<TFOPC_UA_Add_Server>([](TFOPC_UA_Add_Server& d) {
    EXPECT_TRUE(d.RE_Priv_Key->toPlainText().isEmpty());
    d.E_Mnemonic->setText(QStringLiteral("line"));
    d.Btn_OKClick();
    return d.modalResult();
  });
  page.Modify_Server();
  // The empty key box means no change, so the stored key survives while the mnemonic typed beside
  // it is taken over.
  EXPECT_EQ(first().PrivateKey, QStringLiteral("SECRET-KEY"));
  EXPECT_EQ(first().Mnemonic, QStringLiteral("line"));
  dialogs.answerAs<TFOPC_UA_Add_Server>([](TFOPC_UA_Add_Server& d) {
    d.RE_Priv_Key->setPlainText(QStringLiteral("NEW"));
    d.Btn_OKClick();
    return d.modalResult();
  });
  page.Modify_Server();
  EXPECT_EQ(first().PrivateKey, QStringLiteral("NEW"));
  EXPECT_TRUE(add.RE_Priv_Key->toPlainText().isEmpty());  // nothing of it stays in the dialog

  dialogs.answerAs<TFOPC_UA_Add_Server>([](TFOPC_UA_Add_Server& d) {
    d.E_Server_Add->setText(QStringLiteral("opc.tcp://127.0.0.1:4842"));
    // The type comes before the policy, since a type of None locks the policy. The authorization
    // is left alone and so arrives as Anonymous, which needs no certificate.
    d.CB_Sec_Type->setCurrentIndex(1);
    d.CB_Sec_Policy->setCurrentIndex(2);
    d.Btn_OKClick();
    return d.modalResult();
  });
  page.Add_Server();
  ASSERT_EQ(page.OPC_UA_Server_List.size(), 2u);
  EXPECT_EQ(page.OPC_UA_Server_List[1].Authorization, QStringLiteral("Anonymous"));
  EXPECT_EQ(page.OPC_UA_Server_List[1].SecurityPolicy, QStringLiteral("Basic 256"));
  EXPECT_EQ(page.ACG_OPC_UA_Server->cell(2, 2), QStringLiteral("opc.tcp://127.0.0.1:4842"));
}

class ClientPageScan : public ClientPage {
 protected:
  // Browses the selected server with the fake library, answering the browse dialog with OK.
  void scanned() {
    dialogs.answerAs<TFOPC_UA_Scan_Server>([this](TFOPC_UA_Scan_Server&) {
      // Time moves only when the test moves it, so the browse gets its time here, while the dialog
      // is still open.
      clock.advance(100);
      return ModalResult::Ok;
    });
    page.Scan_Server();
  }
  FakeBrowseLibrary fake;
};

TEST_F(ClientPageScan, TickedResultsBecomeVariablesOfTheSelectedServer) {
  show({server("opc.tcp://127.0.0.1:4840")});
  scanned();
  // The grid masks the key, but the library must receive it in full.
  EXPECT_EQ(fake.received("key"), "SECRET-KEY");
  EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u'|').toStdString();
  QStringList names;
  for (const auto& v : first().Var_List_R) names << v.DispalyName;
  // The callback ticks nothing, so the results come ticked from the start. Both lists were empty
  // before, which is why no append question appears.
  EXPECT_EQ(names, QStringList({"Counter", "Température", "Blob", "Short"}));
  EXPECT_EQ(first().Var_List_W.size(), 3u);
  EXPECT_EQ(first().Var_List_R[3].NodeID(), QStringLiteral("77"));  // a short numeric identifier
  EXPECT_EQ(read(DisplayName, 2), QStringLiteral("Température"));
}

TEST_F(ClientPageScan, NoToTheAppendQuestionEmptiesTheListEvenWithNothingTicked) {
  show({server("opc.tcp://127.0.0.1:4840", {variable("old", "Int8")}, {variable("old", "Int8")})});
  // The answers are used up in the order of the questions, read before write.
  messages.answer(MsgAnswer::No);      // read: replace
  messages.answer(MsgAnswer::Cancel);  // write: keep
  dialogs.answerAs<TFOPC_UA_Scan_Server>([this](TFOPC_UA_Scan_Server& d) {
    clock.advance(100);
    d.Btn_ClearAllReadClick();
    return ModalResult::Ok;
  });
  page.Scan_Server();
  EXPECT_EQ(messages.texts(), QStringList({"Do you want to append the new variables in Read?",
                                           "Do you want to append the new variables in Write?"}));
  // Clearing the ticks leaves nothing to add, yet No still discards the old read variable. Cancel
  // keeps the write list as it was, although its results were still ticked.
  EXPECT_TRUE(first().Var_List_R.empty());
  ASSERT_EQ(first().Var_List_W.size(), 1u);
  EXPECT_EQ(first().Var_List_W[0].DispalyName, QStringLiteral("old"));
}

TEST_F(ClientPageScan, AListHoldsAtMost1024VariablesAndTheRestIsToldOf) {
  // 1022 stored and 4 found would make 1026, so the first two results fit and two are reported.
  // The second one, Température, lands in the last row, 1024.
  std::vector<TOPC_UA_Variable> full(1022, variable("v", "Int8"));
  show({server("opc.tcp://127.0.0.1:4840", full)});
  messages.answer(MsgAnswer::Yes);
  scanned();
  EXPECT_EQ(messages.texts().last(), QStringLiteral("Variables not added, the list holds at most 1024: 2"));
  EXPECT_EQ(first().Var_List_R.size(), 1024u);
  EXPECT_EQ(read(DisplayName, 1024), QStringLiteral("Température"));
}

}  // namespace
