#pragma once
// The OPC UA client page: the servers of "OPC_UA_Client.xml" in the upper table and, for the
// server selected there, its read and write variables in two tabbed tables below. The variables
// live in the server objects; the tables show the selected server's and are stored back into it
// before every action of the page (its buttons, a tab change, another server chosen, OK).

#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <memory>

#include "FormFrame.h"
#include "GridSheet.h"
#include "OPC_UA_Client_File.h"
#include "ULanguage.h"
#include "UOPC_UA_Client_Model.h"

class TFOPC_UA_Add_Server;
class TFOPC_UA_Scan_Server;

// The bytes a variable of the type takes in the exchange memory; 0 for a name that is no type.
int GetLenVarType(const QString& type);

class TFOPC_UA_Client_Access : public FramedForm {
  Q_OBJECT
 public:
  explicit TFOPC_UA_Client_Access(QWidget* parent = nullptr);
  ~TFOPC_UA_Client_Access() override;
  static DefaultTextBlock defaultTexts();

  void FormShow() override;

  void Show_OPC_UA_Server_List();
  void Show_OPC_UA_Var_List();
  void Erase_OPC_UA_Var_R_List();
  void Erase_OPC_UA_Var_W_List();
  void Save_Variable_in_Read(TOPC_UA_Server& server) const;
  void Save_Variable_in_Write(TOPC_UA_Server& server) const;
  void Add_Server();
  void Modify_Server();
  void Delete_Server();
  void Scan_Server();
  void Start_Position(int server, int& SP_Read, int& SP_Write) const;
  bool Controllo_Dati() const;

  void Btn_OKClick();
  void Btn_CancelClick();
  void Btn_DelRowClick();
  void Btn_InsRowClick();
  void Btn_CopyRowClick();
  void Btn_PasteRowClick();
  void Btn_AutoPositionClick();
  // A server row chosen (clicked, or reached with the keys).
  void ACG_OPC_UA_ServerClickCell(int column, int row);
  void ACG_OPC_UA_ServerDblClickCell(int column, int row);

  // The index of the server in the selected row of the server table; -1 when it holds none.
  int selectedServer() const;
  // The server table's selected row.
  void selectServerRow(int row);
  bool Do_Copy_Read() const { return read_->copied(); }
  bool Do_Copy_Write() const { return write_->copied(); }

  TOPC_UA_Server_List OPC_UA_Server_List;
  // The server whose variables the tables show, and into which they are stored; -1 for none.
  int Ind_Server = -1;

  // The page's dialogs, set by the main block.
  TFOPC_UA_Add_Server* FOPC_UA_Add_Server = nullptr;
  TFOPC_UA_Scan_Server* FOPC_UA_Scan_Server = nullptr;

  // The controls, made at the first showing.
  QSplitter* Splitter = nullptr;
  QLabel* L_Server_List_Title = nullptr;
  platform::ColumnGrid* ACG_OPC_UA_Server = nullptr;
  QPushButton* Btn_Add_Server = nullptr;
  QPushButton* Btn_Modify_Server = nullptr;
  QPushButton* Btn_Delete_Server = nullptr;
  QPushButton* Btn_Scan_Server = nullptr;
  QLabel* L_Variables_List_Title = nullptr;
  QTabWidget* PC_OPC_UA_Vars = nullptr;
  QWidget* TS_OPC_UA_Var_Read = nullptr;
  QWidget* TS_OPC_UA_Var_Write = nullptr;
  platform::ColumnGrid* ACG_OPC_UA_Var_R = nullptr;
  platform::ColumnGrid* ACG_OPC_UA_Var_W = nullptr;
  QPushButton* Btn_DelRow = nullptr;
  QPushButton* Btn_InsRow = nullptr;
  QPushButton* Btn_CopyRow = nullptr;
  QPushButton* Btn_PasteRow = nullptr;
  QPushButton* Btn_AutoPosition = nullptr;

 private:
  void buildContent() override;
  void frameBuilt() override;
  void textsApplied() override;
  // The tables into the server they show, when they were changed since they were filled.
  void storeTables();
  void showServers();  // the server table, then the variables of the selected server
  GridSheet& shownSheet() const;
  void rowButton(GridSheet::RowButton button);
  void addScanned(std::vector<TOPC_UA_Variable>& list, bool read, int question);

  std::unique_ptr<GridSheet> servers_;
  std::unique_ptr<GridSheet> read_;
  std::unique_ptr<GridSheet> write_;
  bool tablesEdited_ = false;
  bool filling_ = false;
};
