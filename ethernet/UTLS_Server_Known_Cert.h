#pragma once
// The known TLS server certificates page: up to 10 certificates, as the user pastes them, that
// the converter accepts when it connects to servers over TLS, kept in "TLS_Known_Cert.xml". The
// page stores the texts; it only refuses a private key, which has no place in this list.

#include "ULanguage.h"
#include "URule_Page.h"

// The open project's "TLS_Known_Cert.xml", this page's file.
extern QString File_TLS_Known_Cert;

class TFTLS_Server_Known_Cert : public RulePage {
  Q_OBJECT
 public:
  explicit TFTLS_Server_Known_Cert(QWidget* parent = nullptr);
  static DefaultTextBlock defaultTexts();
  static const PageFile File;

  // True unless a used row's certificate holds a private key.
  bool Controllo_dati();

  const SheetGrid ASG;

 protected:
  bool checkRules() override { return Controllo_dati(); }
};
