#pragma once
// The import of a BACnet device's EDE list (";"-separated text: a few header lines, a line of
// column titles, one line per object) for the BACnet client rules page: the objects of the file
// that the client can use, each with its Import, Read and Write ticks.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "Form.h"
#include "ULanguage.h"

class QLabel;
class QPushButton;
class QWidget;

namespace platform {
class ColumnGrid;
class Edit;
}  // namespace platform

// One object line of an EDE file; the sixteen fields in column order.
class TBACnet_Var {
 public:
  QString keyname;
  int device_obj_instance = -1;
  QString object_name;
  int object_type = -1;  // the BACnet object type number
  int object_instance = -1;
  QString description;
  QString present_value_default;
  QString min_present_value;
  QString max_present_value;
  bool commandable = false;  // "settable"
  bool support_COV = false;
  QString hi_limit;
  QString low_limit;
  QString stete_text_reference;
  QString unit_code;
  QString vendor_specific_address;
  bool import = false;
  bool read = false;
  bool write = false;
};

// The sixteen fields of one object line. Each of the first fifteen is the text before the next
// ";"; a quote is an ordinary character. Fields the line lacks are empty (or -1), and without a
// closing ";" the last value lands in vendor_specific_address. Texts equal to those of `previous`
// share its strings.
TBACnet_Var Split_EDE_Line(QStringView line, const TBACnet_Var* previous = nullptr);
// The objects of an EDE file's text whose type the client can use, in file order, ticked for
// import and read, and for write when settable. Lines end with CR, LF or CR LF.
std::vector<TBACnet_Var> Read_EDE_Text(QStringView text);
// The text of an EDE file: a byte-order mark says UTF-8 or UTF-16, else text that is valid UTF-8
// is UTF-8, else Windows-1252.
QString Decode_EDE_Text(QByteArrayView bytes);

// Object types the client can use, with what a rule of that type needs.
struct EDE_Object_Kind {
  int type;
  const char* objectType;  // the rule's Object Type text
  const char* dataType;    // the write rule's Data Type text
  int nByte;
};
// The kind of a kept type; null for any other type.
const EDE_Object_Kind* EDE_Kind(int object_type);

class TFImportEDEFile : public platform::Form {
  Q_OBJECT
 public:
  explicit TFImportEDEFile(QWidget* parent = nullptr);
  ~TFImportEDEFile() override;
  static DefaultTextBlock defaultTexts();

  void FormShow() override;
  void Set_Lang();
  void Cancel_EDE_List_Vars();
  // Reads EDE_File into List_EDE_Var; false (with the error shown) when the file cannot be read.
  bool Load_EDE_File();
  void Show_Data_in_Grid();
  void ACGCheckBoxClick(int column, int row, bool state);
  void Btn_Select_AllClick();
  void Btn_Unselect_AllClick();
  void Btn_OKClick();

  QString EDE_File;
  std::vector<TBACnet_Var> List_EDE_Var;
  int App_BACnet_Type = 0;  // 0 BACnet/IP, 1 BACnet MS/TP, other neither

  QWidget* P_Title;
  QLabel* L_SW_Code;
  QLabel* L_SW_Desc;
  QWidget* P_ID_IP;
  QLabel* LID_IP;
  platform::Edit* E_ID_IP;
  platform::ColumnGrid* ACG;
  QWidget* P_Button;
  QPushButton* Btn_OK;
  QPushButton* Btn_Cancel;
  QPushButton* Btn_Select_All;
  QPushButton* Btn_Unselect_All;

 private:
  std::optional<QByteArray> readEdeFile() const;
  void setAllImport(bool import);
};
