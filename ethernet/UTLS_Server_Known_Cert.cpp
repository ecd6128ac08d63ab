#include "UTLS_Server_Known_Cert.h"

#include "Messages.h"
#include "UComon.h"

QString File_TLS_Known_Cert;
const PageFile TFTLS_Server_Known_Cert::File{"TLS_Known_Cert.xml", &File_TLS_Known_Cert,
                                             "TLS_Server_Known_Cert", "SW_VERSION = 1.000"};

namespace {
using enum platform::CellEditor;

constexpr int RowHeight = 60;  // room for a few lines of a certificate
const QColor LightOrange(0xFF, 0xD8, 0xA8);
const QColor LightCyan(0xE0, 0xFF, 0xFF);

// clang-format off
const RuleGrid Certificates{
    .name = "ASG",
    .tab = nullptr,
    .tabCaption = 0,
    .group = {nullptr},
    .key = "Certificate",
    .rows = 11,
    .checkBoxRows = true,
    .rowHeight = RowHeight,
    .columns = {
        // header, editor, width, attribute, hint
        {5114, Numbering, 40},
        RuleColumn{5115, Tick, 50, "Enable", 5118}.centred().colored(LightOrange),
        RuleColumn{5116, MultiLine, 500, "Certificate", 5119}.colored(LightCyan),
        RuleColumn{5117, Plain, 160, "Mnemonic", 5120}.colored(Qt::white),
    }};
// clang-format on

const RulePageSetup Page{
    .clientSize = {800, 337},
    .pageControl = nullptr,
    .caption = 5100,
    .description = 5101,
    .buttons = {{{5102, 5108}, {5103, 5109}, {5104, 5110}, {5105, 5111}, {5106, 5112}, {5107, 5113}}},
    .deleteQuestion = 5121,
    .errorPrefix = 0,
    .file = &TFTLS_Server_Known_Cert::File,
    .grids = {&Certificates},
};

constexpr int PrivateKeyRefused = 5122;

constexpr DefaultText kTexts[] = {
    {5100, "Definition the list of Known Certificates"},
    {5101, "Definition the list of Known Certificates"},
    {5102, "OK"},
    {5103, "Cancel"},
    {5104, "Delete Row"},
    {5105, "Insert Row"},
    {5106, "Copy Row"},
    {5107, "Paste Row"},
    {5108, "Confirm and save the TLS Certificates List"},
    {5109, "Exit without save the TLS Certificates List"},
    {5110, "Delete the selected Row in the table"},
    {5111, "Insert a Row in the Table"},
    {5112, "Copy all Fields of the Selected Row"},
    {5113, "Paste the Copied Fields in the Selected Row"},
    {5114, "N"},
    {5115, "Enable"},
    {5116, "Certificate"},
    {5117, "Mnemonic"},
    {5118, "Enable/Disable the Row with TLS Certificate"},
    {5119, "Insert the TLS Certificate"},
    {5120, "Insert a Description of TLS Certificate"},
    {5121, "Are you sure to delete the Row number "},
    {PrivateKeyRefused, "Error!! A private key cannot be stored in the Known Certificates list. Row "},
};

// A PEM block of a private key ("-----BEGIN PRIVATE KEY-----", "-----BEGIN RSA PRIVATE KEY-----", ...).
bool holdsPrivateKey(const QString& text) {
  const qsizetype begin = text.indexOf(u"-----BEGIN");
  return begin >= 0 && text.indexOf(u"PRIVATE KEY-----", begin) >= 0;
}
}  // namespace

DefaultTextBlock TFTLS_Server_Known_Cert::defaultTexts() {
  return kTexts;
}

TFTLS_Server_Known_Cert::TFTLS_Server_Known_Cert(QWidget* parent)
    : RulePage(Page, parent), ASG(grid(Certificates)) {}

bool TFTLS_Server_Known_Cert::Controllo_dati() {
  const int certificate = sheet(Certificates).column("Certificate");
  for (int row : sheet(Certificates).ruleRows()) {
    if (!holdsPrivateKey(ASG->cell(certificate, row))) continue;
    platform::showError(Text(PrivateKeyRefused) + QString::number(row));
    return false;
  }
  return true;
}
