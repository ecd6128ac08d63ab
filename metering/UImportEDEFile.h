#pragma once
// The import of a BACnet device's EDE list (";"-separated text: a few header lines, a line of
// column titles, one line per object) for the BACnet client rules page: the objects of the file
// that the client can use, each with its Import, Read and Write ticks.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <optional>
#include <vector>

#include "FormFrame.h"
#include "GridTable.h"
#include "ULanguage.h"

class QLabel;
class QWidget;

namespace platform {
class Edit;
}  // namespace platform

// One object line of an EDE file; the sixteen fields in column order. The text fields are parts
// of the file's text, which every object of the file shares and nobody changes: an object is
// made without a string of its own and stays valid, copied or not, as long as it lives.
class TBACnet_Var {
 public:
  TBACnet_Var() = default;

  QStringView keyname() const { return field(Keyname); }
  int device_obj_instance = -1;
  QStringView object_name() const { return field(Object_name); }
  int object_type = -1;  // the BACnet object type number
  int object_instance = -1;
  QStringView description() const { return field(Description); }
  QStringView present_value_default() const { return field(Present_value_default); }
  QStringView min_present_value() const { return field(Min_present_value); }
  QStringView max_present_value() const { return field(Max_present_value); }
  bool commandable = false;  // "settable"
  bool support_COV = false;
  QStringView hi_limit() const { return field(Hi_limit); }
  QStringView low_limit() const { return field(Low_limit); }
  QStringView stete_text_reference() const { return field(Stete_text_reference); }
  QStringView unit_code() const { return field(Unit_code); }
  QStringView vendor_specific_address() const { return field(Vendor_specific_address); }
  bool import = false;
  bool read = false;
  bool write = false;

 private:
  friend TBACnet_Var Split_EDE_Line(const QString& line);
  friend std::vector<TBACnet_Var> Read_EDE_Text(const QString& text);
  enum TextField {
    Keyname,
    Object_name,
    Description,
    Present_value_default,
    Min_present_value,
    Max_present_value,
    Hi_limit,
    Low_limit,
    Stete_text_reference,
    Unit_code,
    Vendor_specific_address,
    TextFields
  };
  // Where a field lies in the text.
  struct Span {
    qint32 from = 0;
    qint32 size = 0;
  };
  QStringView field(TextField f) const { return QStringView(text_).sliced(spans_[f].from, spans_[f].size); }
  explicit TBACnet_Var(const QString& text) : text_(text) {}
  void setField(TextField f, QStringView view);  // a part of text_
  // The object of `line`, a line of `text`.
  static TBACnet_Var split(const QString& text, QStringView line);

  QString text_;
  std::array<Span, TextFields> spans_{};
};

// The sixteen fields of one object line. Each of the first fifteen is the text before the next
// ";"; a quote is an ordinary character. Fields the line lacks are empty (or -1), and without a
// closing ";" the last value lands in vendor_specific_address.
TBACnet_Var Split_EDE_Line(const QString& line);
// The objects of an EDE file's text whose type the client can use, in file order, ticked for
// import and read, and for write when settable. Lines end with CR, LF or CR LF.
std::vector<TBACnet_Var> Read_EDE_Text(const QString& text);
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

class TFImportEDEFile : public FramedForm {
  Q_OBJECT
 public:
  explicit TFImportEDEFile(QWidget* parent = nullptr);
  ~TFImportEDEFile() override;
  static DefaultTextBlock defaultTexts();

  void FormShow() override;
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

  QWidget* P_ID_IP = nullptr;
  QLabel* LID_IP = nullptr;
  platform::Edit* E_ID_IP = nullptr;
  TableGrid ACG;

 private:
  void buildContent() override;
  void textsApplied() override;
  // The column shows `text` of each object of the list.
  void showField(const char* column, QString (*text)(const TBACnet_Var& var));
  std::optional<QByteArray> readEdeFile() const;
  void setAllImport(bool import);
};
