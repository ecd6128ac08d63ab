#pragma once
// The general parameters page described once, for the UParGen units: every control of the 36
// panels in the order the form builds them, with its place in its panel's row grid, its element
// of "ParGen.xml", its design text and items, its typing rule, its texts, its check before
// saving and what shows or enables it; every panel with its heading and layout; every model with
// its panels. The page builds its controls, loads, checks and saves the file, applies its texts,
// handles keys and lays itself out from these tables (UParGen_Table.cpp).

#include <QByteArray>
#include <array>
#include <span>

#include "ParGenFile.h"
#include "UParGen.h"

enum class ParGenKind { Label, Edit, Combo, Check, Octets, Multiline };

// A choice of the page that shows a line or makes a check apply.
using ParGenCondition = bool (*)(const TFParGen& form);

// The control's member of the form, where the form has one.
using ParGenBinder = void (*)(TFParGen& form, QWidget* control);
using ParGenOctetsBinder = void (*)(TFParGen& form, const std::array<platform::Edit*, 4>& octets);

// A control's name, and its member of the form where it has one (ParGenMember, ParGenOctetsMember).
struct ParGenName {
  constexpr ParGenName(const char* objectName) : name(objectName) {}
  constexpr ParGenName(const char* objectName, ParGenBinder binder) : name(objectName), bind(binder) {}
  constexpr ParGenName(const char* objectName, ParGenOctetsBinder binder)
      : name(objectName), bindOctets(binder) {}
  const char* name;
  ParGenBinder bind = nullptr;
  ParGenOctetsBinder bindOctets = nullptr;
};

struct ParGenControl {
  ParGenKind kind = ParGenKind::Label;
  // Octets: the stem of the edits E_<stem>1 .. E_<stem>4 and of their "." labels L_<stem>_Dot1 .. 3.
  ParGenName name = "";
  int row = 0;  // in its panel's grid

  // In "ParGen.xml": the control is loaded, checked and saved, and built showing the element's
  // fallback (an edit's text, the chosen item).
  const ParGen::Setting* setting = nullptr;
  const ParGen::Octets<ParGen::Setting>* octets = nullptr;
  const ParGen::Element* element = nullptr;  // loaded and saved; the page computes it
  bool neverLoaded = false;                  // always its fallback after loading

  // As the form builds it.
  const char* text = "";  // an edit's text (in no file), a check box's caption
  std::span<const char* const> items = {};
  int index = 0;  // the item chosen (in no file)
  int typingLimit = 0;

  // Place: the row's top in the grid, a box 3 above it (2 for edits beside a check box); what
  // the table gives instead.
  int left = 0;
  int width = 0;
  bool ownTop = false;
  int topFromRow = 0;

  // Texts by number, as the language has them.
  int caption = 0;
  int hint = 0;                     // octets: the first octet's; the next three follow
  int firstItem = 0, lastItem = 0;  // a list rebuilt from these texts

  // The check before saving; octets: the message of the first octet, the next three follow.
  enum Test { NoTest, Range, NotEmpty, PayloadLimit } test = NoTest;
  int low = 0, high = 0, message = 0;
  ParGenCondition checkedWhen = nullptr;

  // Behaviour.
  bool hexKeys = false;    // typing: hexadecimal digits only, letters in upper case
  bool upperCase = false;  // letters in upper case however the text arrives
  bool dotJumps = false;   // octets: "." moves on along the row and to the next such row
  bool masked = false;     // a key or password: readable only while being edited
  bool silent = false;     // a check box whose click changes nothing
  bool movesRows = false;  // a change lays the panels out again
  bool readOnly = false;
  bool disabled = false;
  bool spare = false;  // built hidden and left so: no line, no change handler

  // Layout of the line a label or check box heads.
  ParGenCondition shownWhen = nullptr;
  bool neverShown = false;
  bool offWithCableDhcp = false;  // disabled while the converter takes its address from DHCP

  // --- chained on a control: edit("E_...", 3, 525).text("502").limit(15) ------------------------
  // Defined before its callers: clang 14 will not evaluate it in a constant otherwise.
  template <class T, class V>
  constexpr ParGenControl with(T ParGenControl::*field, V value) const {
    ParGenControl control = *this;
    control.*field = value;
    return control;
  }
  constexpr ParGenControl saves(const ParGen::Setting& s) const { return with(&ParGenControl::setting, &s); }
  constexpr ParGenControl saves(const ParGen::Octets<ParGen::Setting>& o) const {
    return with(&ParGenControl::octets, &o);
  }
  constexpr ParGenControl saves(const ParGen::Element& e) const { return with(&ParGenControl::element, &e); }
  constexpr ParGenControl notLoaded() const { return with(&ParGenControl::neverLoaded, true); }
  constexpr ParGenControl designText(const char* t) const { return with(&ParGenControl::text, t); }
  constexpr ParGenControl chosen(int i) const { return with(&ParGenControl::index, i); }
  constexpr ParGenControl limit(int characters) const {
    return with(&ParGenControl::typingLimit, characters);
  }
  constexpr ParGenControl at(int l, int w) const {
    return with(&ParGenControl::left, l).with(&ParGenControl::width, w);
  }
  constexpr ParGenControl wide(int w) const { return with(&ParGenControl::width, w); }
  // The top this many pixels from the row's.
  constexpr ParGenControl top(int fromRow) const {
    return with(&ParGenControl::ownTop, true).with(&ParGenControl::topFromRow, fromRow);
  }
  constexpr ParGenControl itemTexts(int first, int last) const {
    return with(&ParGenControl::firstItem, first).with(&ParGenControl::lastItem, last);
  }
  constexpr ParGenControl range(int l, int h, int textNumber) const {
    return with(&ParGenControl::test, Range)
        .with(&ParGenControl::low, l)
        .with(&ParGenControl::high, h)
        .with(&ParGenControl::message, textNumber);
  }
  constexpr ParGenControl notEmpty(int textNumber) const {
    return with(&ParGenControl::test, NotEmpty).with(&ParGenControl::message, textNumber);
  }
  // 1 to the payload limit of the band and data rate shown; the limit stands for "%d".
  constexpr ParGenControl withinPayloadLimit(int textNumber) const {
    return with(&ParGenControl::test, PayloadLimit).with(&ParGenControl::message, textNumber);
  }
  constexpr ParGenControl checkedOnlyWhen(ParGenCondition c) const {
    return with(&ParGenControl::checkedWhen, c);
  }
  constexpr ParGenControl hexTyped() const { return with(&ParGenControl::hexKeys, true); }
  // Hexadecimal as typed, and in upper case however the text arrives.
  constexpr ParGenControl hex() const { return hexTyped().with(&ParGenControl::upperCase, true); }
  constexpr ParGenControl jumps() const { return with(&ParGenControl::dotJumps, true); }
  constexpr ParGenControl secret() const { return with(&ParGenControl::masked, true); }
  constexpr ParGenControl quiet() const { return with(&ParGenControl::silent, true); }
  constexpr ParGenControl relayout() const { return with(&ParGenControl::movesRows, true); }
  constexpr ParGenControl readonly() const { return with(&ParGenControl::readOnly, true); }
  constexpr ParGenControl off() const { return with(&ParGenControl::disabled, true); }
  constexpr ParGenControl unused() const { return with(&ParGenControl::spare, true); }
  constexpr ParGenControl when(ParGenCondition c) const { return with(&ParGenControl::shownWhen, c); }
  constexpr ParGenControl never() const { return with(&ParGenControl::neverShown, true); }
  constexpr ParGenControl dhcp() const { return with(&ParGenControl::offWithCableDhcp, true); }

};

// A panel of the group: its heading, its controls as built, and its layout.
struct ParGenPanel {
  const char* name;
  platform::CategoryPanel* TFParGen::*member;
  int caption;  // text number of the heading; 0: none
  std::span<const ParGenControl> controls;
  void (TFParGen::*layout)();        // its RePosition_Object_ routine
  int secondRowTop = 40;             // row 0 lies at 12, row 1 here, each further row 28 lower
  int stackFrom = -1;                // the layout stacks the shown lines from this row on, 28 apart
  const char* heightFrom = nullptr;  // else the panel ends below its lowest control shown

  // Where a row lies in the panel's client area.
  constexpr int rowTop(int row) const { return row == 0 ? 12 : secondRowTop + 28 * (row - 1); }
};

// A model's panels after "1. Ethernet Connection" and "2. LoRaWAN". The Ethernet panel of the
// BACnet models is shown only for MS/TP.
struct ParGenModelLayout {
  const char* code;
  std::array<const ParGenPanel*, 4> panels;
  const char* ethernetOnlyUnless = nullptr;  // list whose item 0 hides CP_Ethernet
};

// The controls of an address: its octet edits E_<stem>1 .. E_<stem>4 (octet 0 .. 3) and the "."
// labels L_<stem>_Dot1 .. 3 between them (dot 0 .. 2).
inline QByteArray parGenOctetName(const char* stem, int octet) {
  return "E_" + QByteArray(stem) + char('1' + octet);
}
inline QByteArray parGenDotName(const char* stem, int dot) {
  return "L_" + QByteArray(stem) + "_Dot" + char('1' + dot);
}

namespace ParGenTable {
// In the order the form builds their controls.
std::span<const ParGenPanel* const> panels();
// In the order of the group, top to bottom before any model orders them.
std::span<const ParGenPanel* const> groupOrder();
const ParGenPanel& Ethernet_Connection();
const ParGenPanel& LoRa();
const ParGenPanel& Ethernet();
std::span<const ParGenModelLayout> models();
}  // namespace ParGenTable
