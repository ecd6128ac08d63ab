#pragma once
// The SNMP manager requests page: what the converter, as an SNMP manager, asks of SNMP agents
// (address, version, community or SNMPv3 user and security, object, when, and where the value
// lies in its array), kept in "SNMP_Manager.xml". The file holds the SNMPv3 passwords, so only
// its owner may read it, and the page shows them masked.

#include "ULanguage.h"
#include "URule_Page.h"

// The open project's "SNMP_Manager.xml", this page's file.
extern QString File_SNMP_Manager;

class TFSNMPManagerAccess : public RulePage {
  Q_OBJECT
 public:
  explicit TFSNMPManagerAccess(QWidget* parent = nullptr);
  static DefaultTextBlock defaultTexts();
  static const PageFile File;

  bool Controllo_dati();

  const SheetGrid ACG_SNMP;
  int app_NB_IN = 0;   // not used
  int app_NB_OUT = 0;  // not used

 protected:
  bool checkRules() override { return Controllo_dati(); }

 private:
  bool checkRequests(int& budget);
  bool checkSameRequests() const;
};
