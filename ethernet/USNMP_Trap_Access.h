#pragma once
// The SNMP agent variables page: read variables (a value of the input array that a manager reads
// and that the agent can send as a trap) and write variables (a value a manager sets into the
// output array), kept in "SNMP_Trap.xml". Column N numbers the enabled rows of each grid, the
// number under which the MIB module publishes the variable.

#include <QStringList>

#include "ULanguage.h"
#include "URule_Page.h"

class TFSNMP_Trap_Access : public RulePage {
  Q_OBJECT
 public:
  explicit TFSNMP_Trap_Access(QWidget* parent = nullptr);
  static DefaultTextBlock defaultTexts();

  bool Controllo_dati();
  // True when the text is wrong: mode 0 (community names) any character outside a-z, A-Z, 0-9;
  // mode 1 (descriptions) also a first character that is not a-z. The empty text is never wrong.
  static bool Check_Error_CommName_Desc(const QString& text, int mode);
  // The number column numbers the rows whose Enable, upper-cased, is "Y", as the MIB counts them;
  // other rows show none.
  static void Index_Row_Build(const GridSheet& sheet);

  QTabWidget* const PageControl1;
  QWidget* const TS_SNMP_Read;
  QWidget* const TS_SNMP_Write;
  const SheetGrid ACG_SNMP_Read;
  const SheetGrid ACG_SNMP_Write;

  int NByte_IN = 1440;        // bytes of the input array that read variables take from
  int NByte_OUT = 1440;       // bytes of the output array that write variables go to
  QStringList SL_Check_Desc;  // the descriptions of the enabled rows, for the check

 protected:
  void prepareShow() override;
  void loaded() override;
  bool checkRules() override { return Controllo_dati(); }
};
