/*
 * Browses through a fake library to check where the real one is looked for, what it is handed and
 * what is kept of its answer. A test needs its TempBaseDir before the FakeBrowseLibrary, which
 * copies itself to the search path in force at that moment. The fake writes what it receives into
 * a record file that the tests read back key by key, and the end of the address, such as "/none"
 * or "/many", selects how it answers.
 */
#include "OPC_UA_Search.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "OPC_UA_Fake.h"
#include "TestSupport.h"
#include "UComon.h"

namespace {

using Outcome = OPC_UA_Browse::Outcome;

// Anonymous and without security, for the tests in which the address alone matters.
OPC_UA_Browse browse(const char* address) {
  OPC_UA_Server_Request server;
  server.set(QLatin1StringView(address), QStringLiteral("Anonymous"), {}, {}, {}, {}, QStringLiteral("None"),
             QStringLiteral("None"));
  return Browse_OPC_UA_Server(server.record());
}

TEST(OPC_UA_Search, TheLibraryIsLookedForInTheProgramFolderOnly) {
  TempBaseDir base;
  EXPECT_EQ(OPC_UA_Search_Path(), base.file(QFileInfo(OPC_UA_Search_Path()).fileName()));
  EXPECT_TRUE(QFileInfo(OPC_UA_Search_Path()).fileName().startsWith(QStringLiteral("OPC_UA_Search.")));
  // A library of that name in the working folder is not taken.
  QTemporaryDir elsewhere;
  // The name is taken from the search path because the extension of a library differs between
  // platforms.
  const QString stray = elsewhere.filePath(QFileInfo(OPC_UA_Search_Path()).fileName());
  ASSERT_TRUE(
      QFile::copy(QStringLiteral(VELTANOR_OPC_UA_FAKE "/whole/") + QFileInfo(stray).fileName(), stray));
  const QString working = QDir::currentPath();
  // The working folder belongs to the whole process, so it is put back right after the browse,
  // before any expectation and before the temporary folder is removed.
  QDir::setCurrent(elsewhere.path());
  const OPC_UA_Browse none = browse("opc.tcp://127.0.0.1:4840");
  QDir::setCurrent(working);
  EXPECT_EQ(none.outcome, Outcome::NotLoaded);
  EXPECT_TRUE(none.results.empty());
}

TEST(OPC_UA_Search, ALibraryLackingAnExportBrowsesNothing) {
  TempBaseDir base;
  FakeBrowseLibrary fake(FakeBrowseLibrary::Lacking);
  const OPC_UA_Browse lacking = browse("opc.tcp://127.0.0.1:4840");
  EXPECT_EQ(lacking.outcome, Outcome::MissingExport);
  EXPECT_TRUE(fake.received("address").isEmpty());  // never begun
}

TEST(OPC_UA_Search, TheServerGoesOverInWindows1252WithItsCodes) {
  TempBaseDir base;
  FakeBrowseLibrary fake;
  OPC_UA_Server_Request server;
  // The euro sign tells Windows-1252 from Latin-1: it has the byte 0x80 there and no place in
  // Latin-1. The three choices go over as numbers, here 2, 2 and 4.
  server.set(QStringLiteral("opc.tcp://127.0.0.1:4840/none"), QStringLiteral("Certificate"),
             QStringLiteral("José"), QStringLiteral("pä€"), QStringLiteral("CERT"), {},
             QStringLiteral("Sign and Encrypt"), QStringLiteral("AES 128 SHA 256 RSA OAEP"));
  const OPC_UA_Browse none = Browse_OPC_UA_Server(server.record());
  EXPECT_EQ(none.outcome, Outcome::Browsed);
  EXPECT_TRUE(none.results.empty());
  EXPECT_EQ(fake.received("address"), "opc.tcp://127.0.0.1:4840/none");
  EXPECT_EQ(fake.received("auth"), "2");
  EXPECT_EQ(fake.received("user"), "Jos\xE9");
  EXPECT_EQ(fake.received("password"), "p\xE4\x80");
  EXPECT_EQ(fake.received("cert"), "CERT");
  EXPECT_EQ(fake.received("key"), "");  // an empty text is a text, never a null pointer
  EXPECT_EQ(fake.received("security_type"), "2");
  EXPECT_EQ(fake.received("security_policy"), "4");
  EXPECT_EQ(fake.received("returned"), "0");  // written as the library is released
}

TEST(OPC_UA_Search, ResultsAreCopiedOutOfTheLibraryAndShortNumericIdsAreNumeric) {
  TempBaseDir base;
  FakeBrowseLibrary fake;
  const OPC_UA_Browse found = browse("opc.tcp://127.0.0.1:4840");
  ASSERT_EQ(found.outcome, Outcome::Browsed);
  ASSERT_EQ(found.results.size(), 7u);
  EXPECT_EQ(fake.received("returned"), "7");

  // The texts are read from the QString members; the record keeps its numbers, but its text
  // pointers are cleared, since they would point into a released library.
  const OPC_UA_Browse_Result& temperature = found.results[1];
  EXPECT_EQ(temperature.displayName, QStringLiteral("Température"));
  EXPECT_EQ(temperature.stringName, QStringLiteral("Line.Temp"));
  EXPECT_EQ(temperature.record.stringname, nullptr);  // the library's texts are gone after the browse
  EXPECT_EQ(temperature.record.displayName, nullptr);
  EXPECT_EQ(temperature.record.accessLevel, 3);
  EXPECT_TRUE(found.results[2].displayName.isEmpty());  // a null text
  EXPECT_EQ(found.results[3].byteString, QStringLiteral("AQID"));
  // These two ids come back as type 0, numeric, and are written as plain decimal numbers.
  for (int i : {4, 6}) {
    EXPECT_EQ(found.results[i].record.identifierType, 0) << i;
    EXPECT_EQ(OPC_UA_Node_Id_To_Text(found.results[i].record),
              i == 4 ? QStringLiteral("77") : QStringLiteral("65000"));
  }
}

TEST(OPC_UA_Search, ACountOfNoneOrBelowGivesNoResultAndAtMost65536AreFetched) {
  TempBaseDir base;
  FakeBrowseLibrary fake;
  EXPECT_TRUE(browse("opc.tcp://127.0.0.1:4840/refused").results.empty());
  EXPECT_EQ(fake.received("returned"), "0");
  const OPC_UA_Browse many = browse("opc.tcp://127.0.0.1:4840/many");
  EXPECT_EQ(many.results.size(), size_t(OPC_UA_Max_Results));
  EXPECT_EQ(fake.received("returned"), "65536");
  // The count starts anew with each load, so 1 after two browses shows that the library was
  // unloaded between them.
  EXPECT_EQ(fake.received("begins_since_load"), "1");  // released after each browse
  // The last result kept is number 65535, so the first 65536 were fetched in their order.
  EXPECT_EQ(many.results.back().record.numeric, uint32_t(OPC_UA_Max_Results - 1));
}

}  // namespace
