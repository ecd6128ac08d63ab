#pragma once
// The BACnet engineering units: the code-to-name table of the server objects page and the
// small dialog that picks a unit by category, whose controls are made at its first showing or
// when the page first fills them.

#include <QString>
#include <vector>

#include "FormFrame.h"
#include "ULanguage.h"

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace platform {
class Edit;
}

struct BACnet_Eng_Unit {
  int code;
  const char* name;  // as the dialog lists it
};
struct BACnet_Eng_Unit_Category {
  const char* name;
  std::vector<BACnet_Eng_Unit> units;  // in list order
};
// The 23 categories in list order; every code 0 to 236 in exactly one of them.
const std::vector<BACnet_Eng_Unit_Category>& BACnet_Eng_Unit_Categories();

// The name of a unit code; "unknown" for any integer outside the table.
QString Desc_Unit(int Num_Unit);

class TFBACnet_Eng_Unit : public FramedForm {
  Q_OBJECT
 public:
  explicit TFBACnet_Eng_Unit(QWidget* parent = nullptr);
  static DefaultTextBlock defaultTexts();

  void FormShow() override;
  void CB_Select_TypeSelect();
  void Btn_Select_Eng_UnitClick();

  QLabel* Label1 = nullptr;
  platform::Edit* E_Selected_EU = nullptr;
  QLabel* Label5 = nullptr;
  QFrame* Shape1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QComboBox* CB_Select_Type = nullptr;
  QLabel* Label4 = nullptr;
  QComboBox* CB_Select_Unit = nullptr;
  QPushButton* Btn_Select_Eng_Unit = nullptr;
  QFrame* Shape2 = nullptr;

 private:
  void buildContent() override;
  void frameBuilt() override;
};
