#include <gtest/gtest.h>

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

#include "EthernetForms.h"
#include "RulePageTesting.h"
#include "UComon.h"
#include "UTLS_Server_Known_Cert.h"

using platform::MsgAnswer;

namespace {
const QString pem =
    QStringLiteral("  -----BEGIN CERTIFICATE-----\nMIIBszCCAVmgAwIBAgIU\r\n-----END CERTIFICATE-----");

struct TlsCertificates : ::testing::Test {
  DefaultTextTable texts{kEthernetForms};
  TempBaseDir dir;
  MessageRecorder messages;
  TFTLS_Server_Known_Cert page;

  void SetUp() override {
    File_TLS_Known_Cert = dir.file(QStringLiteral("TLS_Known_Cert.xml"));
    show();
  }
  void TearDown() override { File_TLS_Known_Cert.clear(); }

  void show() { showPage(page, messages); }
  QString pressOk() { return ::pressOk(page, messages); }
  QByteArray file() const { return readFileBytes(File_TLS_Known_Cert); }
  void setEntry(int row, const QString& certificate, const QString& mnemonic = {}) {
    setCell(page.ASG, "Certificate", row, certificate);
    setCell(page.ASG, "Mnemonic", row, mnemonic);
  }
};
}  // namespace

TEST_F(TlsCertificates, ShowingGivesTenEmptyEnabledRowsAndTheTextsOfTheBlock) {
  EXPECT_EQ(page.size(), QSize(800, 337));
  EXPECT_EQ(page.pageControl, nullptr);
  EXPECT_EQ(page.ASG->rowCount(), 11);
  EXPECT_EQ(page.ASG->columnCount(), 4);
  for (int r = 1; r <= 10; ++r) {
    EXPECT_EQ(page.ASG->cell(0, r), QString::number(r));
    EXPECT_TRUE(isChecked(page.ASG, "Enable", r));
  }
  const int widths[] = {40, 50, 500, 160};
  for (int c = 0; c < 4; ++c) EXPECT_EQ(page.ASG->columnWidth(c), widths[c]);
  EXPECT_EQ(page.ASG->rowHeight(5), 60);
  EXPECT_EQ(page.ASG->columnAlignment(1), Qt::AlignCenter);
  const QColor colors[] = {QColor(0xFF, 0xD8, 0xA8), QColor(0xE0, 0xFF, 0xFF), QColor(Qt::white)};
  for (int c = 1; c <= 3; ++c) EXPECT_EQ(page.ASG->columnColor(c), colors[c - 1]) << c;
  EXPECT_EQ(page.windowTitle(), QStringLiteral("Definition the list of Known Certificates"));
  EXPECT_EQ(cell(page.ASG, "Certificate", 0), QStringLiteral("Certificate"));
  EXPECT_EQ(page.ASG->headerHint(page.ASG.sheet().column("Enable")),
            QStringLiteral("Enable/Disable the Row with TLS Certificate"));
  EXPECT_EQ(page.Btn_DelRow->toolTip(), QStringLiteral("Delete the selected Row in the table"));
}

TEST_F(TlsCertificates, ACertificateKeepsItsLinesAndBlanksThroughTheFileByteForByte) {
  setEntry(1, pem, QStringLiteral("Broker & \"co\""));
  setChecked(page.ASG, "Enable", 1, false);
  setEntry(2, QStringLiteral("any text at all"));
  EXPECT_EQ(pressOk(), QString());
  const QByteArray saved = file();
  EXPECT_EQ(
      saved,
      "<TLS_Server_Known_Cert>\n"
      "  <row Enable=\"N\" Certificate=\"  -----BEGIN CERTIFICATE-----&#10;MIIBszCCAVmgAwIBAgIU&#13;&#10;"
      "-----END CERTIFICATE-----\" Mnemonic=\"Broker &amp; &quot;co&quot;\"/>\n"
      "  <row Enable=\"Y\" Certificate=\"any text at all\" Mnemonic=\"\"/>\n"
      "</TLS_Server_Known_Cert>\n"
      "<!--SW_VERSION = 1.000-->");
  show();
  EXPECT_EQ(cell(page.ASG, "Certificate", 1), pem);
  EXPECT_FALSE(isChecked(page.ASG, "Enable", 1));
  EXPECT_EQ(pressOk(), QString());
  EXPECT_EQ(file(), saved);
}

TEST_F(TlsCertificates, TheListEndsAtTheFirstBlankCertificate) {
  setEntry(1, QStringLiteral("one"));
  setEntry(2, QStringLiteral("  "), QStringLiteral("a mnemonic ends it too"));
  setEntry(3, QStringLiteral("three"));
  messages.answer(MsgAnswer::Yes);
  EXPECT_EQ(pressOk(), QStringLiteral("The first empty row is row 2.\n") + Text(1106));
  EXPECT_EQ(file().count("<row "), 1);
  show();
  EXPECT_TRUE(cell(page.ASG, "Certificate", 3).isEmpty());
}

TEST_F(TlsCertificates, EnableLoadsUntickedOnlyFromN) {
  writeFileBytes(File_TLS_Known_Cert,
                 "<TLS_Server_Known_Cert><row Enable=\"y\" Certificate=\"a\"/><row Certificate=\"b\"/>"
                 "<row Enable=\"N\" Certificate=\"c\" Mnemonic=\"m\"/></TLS_Server_Known_Cert>");
  show();
  EXPECT_TRUE(isChecked(page.ASG, "Enable", 1));
  EXPECT_TRUE(isChecked(page.ASG, "Enable", 2));
  EXPECT_FALSE(isChecked(page.ASG, "Enable", 3));
  EXPECT_TRUE(cell(page.ASG, "Mnemonic", 2).isEmpty());
  EXPECT_EQ(cell(page.ASG, "Mnemonic", 3), QStringLiteral("m"));
}

TEST_F(TlsCertificates, AFileOfTwelveRowsShowsTenAndSavesTen) {
  QByteArray rows;
  for (int i = 1; i <= 12; ++i) rows += "<row Enable=\"Y\" Certificate=\"c" + QByteArray::number(i) + "\"/>";
  writeFileBytes(File_TLS_Known_Cert, "<TLS_Server_Known_Cert>" + rows + "</TLS_Server_Known_Cert>");
  messages.clear();
  page.FormShow();
  EXPECT_EQ(messages.onlyText(), Text(1123));
  EXPECT_EQ(cell(page.ASG, "Certificate", 10), QStringLiteral("c10"));
  messages.answer(MsgAnswer::Yes);
  EXPECT_EQ(pressOk(), Text(1124));
  EXPECT_EQ(file().count("<row "), 10);
}

TEST_F(TlsCertificates, APrivateKeyIsRefused) {
  setEntry(1, pem);
  setEntry(2, QStringLiteral("-----BEGIN RSA PRIVATE KEY-----\nMIIE\n-----END RSA PRIVATE KEY-----"));
  setChecked(page.ASG, "Enable", 2, false);  // disabled rows are stored too, so refused too
  EXPECT_EQ(pressOk(),
            QStringLiteral("Error!! A private key cannot be stored in the Known Certificates list. Row 2"));
  EXPECT_FALSE(QFile::exists(File_TLS_Known_Cert));
  setEntry(2, QStringLiteral("-----BEGIN ENCRYPTED PRIVATE KEY-----"));
  EXPECT_NE(pressOk(), QString());
  setEntry(2, QStringLiteral("PRIVATE KEY----- alone, no block"));
  EXPECT_EQ(pressOk(), QString());
}

TEST_F(TlsCertificates, DeleteAndInsertKeepTenRowsThatCanBeTypedInto) {
  setEntry(1, QStringLiteral("one"));
  setEntry(2, QStringLiteral("two"));
  setChecked(page.ASG, "Enable", 2, false);
  page.ASG->setCurrentCell(2, 1);
  messages.answer(MsgAnswer::Yes);
  page.Btn_DelRowClick();
  EXPECT_EQ(messages.onlyText(), QStringLiteral("Are you sure to delete the Row number 1"));
  EXPECT_EQ(cell(page.ASG, "Certificate", 1), QStringLiteral("two"));
  EXPECT_FALSE(isChecked(page.ASG, "Enable", 1));
  EXPECT_TRUE(isChecked(page.ASG, "Enable", 10));
  for (int c = 1; c <= 3; ++c) EXPECT_FALSE(page.ASG->isCellReadOnly(c, 10)) << c;

  page.Btn_InsRowClick();
  EXPECT_TRUE(cell(page.ASG, "Certificate", 1).isEmpty());
  EXPECT_TRUE(isChecked(page.ASG, "Enable", 1));
  EXPECT_EQ(cell(page.ASG, "Certificate", 2), QStringLiteral("two"));
  EXPECT_EQ(page.ASG->rowCount(), 11);
  for (int r = 1; r <= 10; ++r)
    EXPECT_FALSE(page.ASG->isCellReadOnly(page.ASG.sheet().column("Certificate"), r)) << r;
}

TEST_F(TlsCertificates, CopyAndPasteCarryTheTick) {
  setEntry(1, pem);
  setChecked(page.ASG, "Enable", 1, false);
  page.ASG->setCurrentCell(2, 1);
  page.Btn_CopyRowClick();
  page.ASG->setCurrentCell(2, 4);
  messages.clear();
  page.Btn_PasteRowClick();
  EXPECT_TRUE(messages.messages().empty());
  EXPECT_EQ(cell(page.ASG, "Certificate", 4), pem);
  EXPECT_FALSE(isChecked(page.ASG, "Enable", 4));
}
