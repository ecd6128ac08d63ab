#pragma once
// The BACnet client rules page: the objects the converter, as a BACnet client, reads from other
// BACnet devices and writes into them, each tied to bytes of the exchange memory; kept in
// "BACnet_Master_Access.xml". Its rules can be filled from a device's EDE list.

#include "ULanguage.h"
#include "URule_Page.h"

class QPushButton;
class TFImportEDEFile;

// The open project's "BACnet_Master_Access.xml", this page's file.
extern QString File_BACnet_Master_Access;

class TFBACnetAccess : public RulePage {
  Q_OBJECT
 public:
  explicit TFBACnetAccess(QWidget* parent = nullptr);
  static DefaultTextBlock defaultTexts();
  static const PageFile File;

  bool Controllo_dati();
  void Btn_Import_CSVClick();
  // The hint of a grid cell: the expected NByte of a read rule.
  QString ACG1GridHint(const platform::ColumnGrid* sender, int ARow, int ACol) const;
  QString Str_Hint_Read(int ARow, int ACol) const;
  QString Str_Hint_Write(int ARow, int ACol) const;

  // The BACnet knowledge behind the checks. Object type and property codes are internal: -1 is
  // "not one", a proprietary object type or property is its own number.
  static int Check_Object_Type(const QString& text, int read_write);
  static int Check_Property(const QString& text, int read_write, int objectType);
  static int Check_Data_Type(const QString& text, int objectType, int property);
  static QString Aspected_Data_Type_Value(int objectType, int property);
  static int Check_Num_Byte_Max(const QString& text);
  // What is wrong with an optional routing to another BACnet network (0: nothing).
  enum DestFault {
    DestOk,
    DestNet,
    DestLength,
    DestAdd1,
    DestAdd2,
    DestAdd6,
    DestForm,
    DestByte,
    DestTooMany,
    DestTooFew
  };
  static DestFault Check_Destination(const QString& dNet, const QString& dLen, const QString& dAdd);
  // An address typed byte by byte ("M1" to "M8"): exactly n values 0 to 255 separated by ",".
  static DestFault Check_Dest_Add(const QString& text, int n);

  static QString Get_ObjType_EDE(int objectType);
  static QString Get_DataType_EDE(int objectType);
  static int Get_NumByte_EDE(int objectType);

  QTabWidget* const PageControl1;
  QWidget* const TS_BACnet_Read;
  QWidget* const TS_BACnet_Write;
  const SheetGrid ACG1;
  const SheetGrid ACG2;
  QPushButton* const Btn_Import_CSV;

  TFImportEDEFile* FImportEDEFile = nullptr;  // this page's EDE import dialog
  int App_BACnet_Type = 0;                    // 0 BACnet/IP, 1 BACnet MS/TP, other neither

 protected:
  void prepareShow() override;
  bool checkRules() override { return Controllo_dati(); }

 private:
  void importObjects();
};
