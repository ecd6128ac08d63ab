#pragma once
// The dialog that browses one OPC UA server through the external browse library and lets the
// user tick which of the variables found become read and which write variables of the server.

#include <QLabel>
#include <QPushButton>
#include <memory>
#include <vector>

#include "Clock.h"
#include "FormFrame.h"
#include "GridSheet.h"
#include "OPC_UA_Search.h"
#include "ULanguage.h"

class TFOPC_UA_Scan_Server : public FramedForm {
  Q_OBJECT
 public:
  explicit TFOPC_UA_Scan_Server(QWidget* parent = nullptr);
  ~TFOPC_UA_Scan_Server() override;
  static DefaultTextBlock defaultTexts();

  void FormShow() override;
  // The browse, 100 ms after showing, once.
  void Timer_ScanTimer();
  void Show_Variables_List();
  void Btn_SelectAllReadClick() { tickAll("Read", true); }
  void Btn_ClearAllReadClick() { tickAll("Read", false); }
  void Btn_SelectAllWriteClick() { tickAll("Write", true); }
  void Btn_ClearAllWriteClick() { tickAll("Write", false); }

  // Whether result `index` (from 0) is ticked to become a read or a write variable.
  bool isReadTicked(int index) const;
  bool isWriteTicked(int index) const;

  OPC_UA_Server_Request Server;                // filled by the page before each showing
  std::vector<OPC_UA_Browse_Result> List_Var;  // the results, in the library's order

  platform::Timer* Timer_Scan;

  // The controls, made at the first showing.
  QLabel* LWaiting = nullptr;
  platform::ColumnGrid* ACG_OPC_UA_Scan_Var = nullptr;
  QPushButton* Btn_SelectAllRead = nullptr;
  QPushButton* Btn_ClearAllRead = nullptr;
  QPushButton* Btn_SelectAllWrite = nullptr;
  QPushButton* Btn_ClearAllWrite = nullptr;

 private:
  void buildContent() override;
  void frameBuilt() override;
  void textsApplied() override;
  void tickAll(const char* column, bool ticked);
  std::unique_ptr<GridSheet> results_;
};
