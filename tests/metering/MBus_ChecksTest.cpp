// The M-Bus network checks: node page and variable page ranges and distinctness, address
// uniqueness as the page and the paste dialog see it, and the register clash walk.

#include <gtest/gtest.h>

#include "MBus_Checks.h"
#include "MeteringForms.h"
#include "TestSupport.h"
#include "ULanguage.h"

namespace {

// The node is enabled because the register clash walk skips disabled nodes. The address kind is
// left at its default, primary, so tests that need a secondary address set Node_ID_Type
// themselves. Node_Sec is 1 on each node built here, which must not count as a clash between
// primary nodes.
TNodo wiredNode(const char* description, int primary) {
  TNodo n;
  n.Enable = true;
  n.Description = QString::fromLatin1(description);
  n.MBus_Type = MBus_Lists::MBus_Type_Wired;
  n.Node_Pri = primary;
  n.Node_Sec = 1;
  return n;
}

// Gives an enabled variable with a Modbus register and no time point block. A test that needs a
// block sets TP_Mod_Regs and TP_Mod_Year before copying the variable into a node.
TVariabile variable(const char* description, int reg) {
  TVariabile v;
  v.Enable = true;
  v.Description = QString::fromLatin1(description);
  v.PositionData = reg;
  v.Position = 1;
  return v;
}

// A wireless node page whose fields all pass.
Node_Page_Texts wirelessPage() {
  Node_Page_Texts p;
  p.MBus_Type = MBus_Lists::MBus_Type_Wireless;
  // The manufacturer, address and version sit on their upper limits, so one more in any of them is
  // refused: 0xFFFF passes and 0x10000 does not. The texts also mix decimal, 0x and $ notation,
  // which the checks all accept.
  p.wMBus_ManID = QStringLiteral("0xFFFF");
  p.wMBus_Add = QStringLiteral("4294967295");
  p.wMBus_Ver = QStringLiteral("255");
  p.wMBus_DevType = QStringLiteral("0");
  for (QString& byte : p.Key) byte = QStringLiteral("$FF");
  // Register 0 means not mapped, so four equal zeros are no clash between the registers.
  p.wMBus_Node_State = p.wMBus_Ident = p.wMBus_RSSI = p.wMBus_Access_Number = QStringLiteral("0");
  return p;
}

// A wired node page whose fields all pass against an empty network.
Node_Page_Texts wiredPage() {
  Node_Page_Texts p;
  p.Node_ID_Pri = QStringLiteral("5");
  // This text is no number, so the page passes only while the primary address is the selected one
  // and the secondary field is left unread.
  p.Node_ID_Sec = QStringLiteral("not checked");
  // These registers and the manufacturer data register below all hold 1, yet the page passes
  // because their boxes are clear. Ticking two boxes is enough to produce a clash, which several
  // cases rely on.
  p.Node_State = p.Ident_Num = p.Access_Number = QStringLiteral("1");
  p.Manu_Spec_Data = p.MSD_Length = p.MSD_Offset = QStringLiteral("1");
  return p;
}

// Apart from the register, the fields hold values that pass. The register is left to the caller
// because it is also what the clash walk compares with the network.
Variable_Page_Texts variablePage(const char* reg) {
  Variable_Page_Texts p;
  p.Var_MR = QString::fromLatin1(reg);
  p.Sto_Num = p.Tariff = p.Length = QStringLiteral("0");
  p.TP_Year = p.Position = QStringLiteral("1");
  return p;
}

class MBusChecks : public ::testing::Test {
 protected:
  // The tests compare whole English messages, so the default texts are registered and the table
  // loaded once, before the first check runs.
  static void SetUpTestSuite() {
    Set_Default_Texts(registeredTexts(kMeteringForms));
    Load_Text_Table();
  }
  // The messages of one check, joined; empty when it passed silently.
  template <class Check>
  QString run(Check check, bool expected) {
    // One recorder serves the whole test, so what an earlier check reported has to be dropped
    // first. Otherwise the joined text would hold messages of both calls.
    messages.clear();
    EXPECT_EQ(check(), expected);
    return messages.texts().join(u'|');
  }
  // Expects the page to be refused and returns the messages joined by "|", so a test can see both
  // which checks failed and in what order.
  QString node(const Node_Page_Texts& page) {
    return run([&] { return checks.Controllo_Dati_New_Nodo(page); }, false);
  }
  // Ties the result to the messages: a pass must be silent and a refusal must say why. The caller
  // then needs to compare the text alone. New tells whether the page is for an added variable or
  // for a change to the selected one.
  QString variableCheck(const Variable_Page_Texts& page, bool New = true) {
    messages.clear();
    const bool passed = checks.Controllo_Dati_New_Var(page, New);
    EXPECT_EQ(passed, messages.messages().empty());
    return messages.texts().join(u'|');
  }
  // Check_Registers returns true when it finds a clash, the reverse of the page checks, so here
  // true must come with a message. R is the variable's register, S its scale register and T the
  // first register of its time point block; 0 leaves S or T out.
  QString registers(qint64 R, qint64 S, qint64 T, bool New = true) {
    messages.clear();
    const bool clash = checks.Check_Registers(R, S, T, New);
    EXPECT_EQ(clash, !messages.messages().empty());
    return messages.texts().join(u'|');
  }

  // The order of these members matters: checks is built from nodes and selection, so both must be
  // declared before it. It works on the fixture's own objects, which is why a test can assign
  // nodes or selection later and the next check sees the change.
  MessageRecorder messages;
  TNodi nodes;
  MBus_Selection selection;
  MBus_Checks checks{nodes, selection};
};

// Each limit is tried with the first value beyond it, such as 4294967296 for the address, or with
// text that is no plain number, such as "1 " or "59999a". The equal register cases use nonzero
// values, since zeros do not clash.
TEST_F(MBusChecks, WirelessNodeFieldsAndRegisters) {
  struct Case {
    const char* what;
    void (*change)(Node_Page_Texts&);
    const char* message;  // empty: passes
  } cases[] = {
      {"all registers 0", [](Node_Page_Texts&) {}, ""},
      {"manufacturer", [](Node_Page_Texts& p) { p.wMBus_ManID = "0x10000"; },
       "Error!! Manufacturer Id must be between 0x0000 and 0xFFFF"},
      {"address", [](Node_Page_Texts& p) { p.wMBus_Add = "4294967296"; },
       "Error!! Address must be between 0x00000000 and 0xFFFFFF"},
      {"address -1", [](Node_Page_Texts& p) { p.wMBus_Add = "-1"; },
       "Error!! Address must be between 0x00000000 and 0xFFFFFF"},
      {"version", [](Node_Page_Texts& p) { p.wMBus_Ver = ""; },
       "Error!! Version must be between 0x00 and 0xFF"},
      {"device type", [](Node_Page_Texts& p) { p.wMBus_DevType = "256"; },
       "Error!! Device Type must be between 0x00 and 0xFF"},
      {"key byte off", [](Node_Page_Texts& p) { p.Key[2] = "256"; }, ""},
      {"key byte 3",
       [](Node_Page_Texts& p) {
         // Key bytes count from 1 in the message and from 0 in the array, so Key[2] is reported as
         // byte 3. The case before this one sets the same bad byte with the key disabled and
         // passes.
         p.Key_Enabled = true;
         p.Key[2] = "256";
       },
       "Error!! Key (Byte 3) must be between 0x00 and 0xFF"},
      {"key byte 16",
       [](Node_Page_Texts& p) {
         p.Key_Enabled = true;
         // Text that is no number gets the same range message as a number that is too large. This
         // is the last byte, so the whole key is covered.
         p.Key[15] = "x";
       },
       "Error!! Key (Byte 16) must be between 0x00 and 0xFF"},
      {"node state range", [](Node_Page_Texts& p) { p.wMBus_Node_State = "60000"; },
       "Error!! Modbus Node State must be between 0 and 59999"},
      {"ident range", [](Node_Page_Texts& p) { p.wMBus_Ident = "1 "; },
       "Error!! Modbus Identification Number must be between 0 and 59999"},
      {"rssi range", [](Node_Page_Texts& p) { p.wMBus_RSSI = "-1"; },
       "Error!! Modbus RSSI must be between 0 and 59999"},
      {"access range", [](Node_Page_Texts& p) { p.wMBus_Access_Number = "59999a"; },
       "Error!! Modbus Access Number must be between 0 and 59999"},
      {"node state = ident",
       [](Node_Page_Texts& p) {
         // All four registers are equal, so every pair clashes, yet one message is expected: the
         // comparison ends at the first clash, node state against identification number.
         p.wMBus_Node_State = p.wMBus_Ident = p.wMBus_RSSI = p.wMBus_Access_Number = "100";
       },
       "Error!! Node State Register must be different from the Identification Number Register"},
      {"ident = rssi", [](Node_Page_Texts& p) { p.wMBus_Ident = p.wMBus_RSSI = "100"; },
       "Error!! RSSI Register must be different from the Identification Number Register"},
      {"node state = access", [](Node_Page_Texts& p) { p.wMBus_Node_State = p.wMBus_Access_Number = "100"; },
       "Error!! Access Number Register must be different from the Node State Register"},
      {"rssi = access", [](Node_Page_Texts& p) { p.wMBus_RSSI = p.wMBus_Access_Number = "59999"; },
       "Error!! Access Number Register must be different from the RSSI Register"},
  };
  // Each case starts from a fresh passing page and changes it, so a message can come only from
  // that change. An empty expected message also stands for an expected result of true.
  for (const Case& c : cases) {
    Node_Page_Texts page = wirelessPage();
    c.change(page);
    messages.clear();
    EXPECT_EQ(checks.Controllo_Dati_New_Nodo(page), !*c.message) << c.what;
    EXPECT_EQ(messages.texts().join(u'|'), QString::fromUtf8(c.message)) << c.what;
  }
}

// A wired page has a box for each register, and a register whose box is clear is neither range
// checked nor compared. The registers end at 1536 here, against 59999 on a wireless page.
TEST_F(MBusChecks, WiredNodeFieldsAndManufacturerData) {
  struct Case {
    const char* what;
    void (*change)(Node_Page_Texts&);
    const char* message;
  } cases[] = {
      {"defaults", [](Node_Page_Texts&) {}, ""},
      {"primary", [](Node_Page_Texts& p) { p.Node_ID_Pri = "256"; },
       "Error!! Primary ID Node M-Bus must be between 0 and 255"},
      {"secondary only when selected",
       [](Node_Page_Texts& p) {
         // Clearing the primary choice switches the check to the secondary field. 100000000 is one
         // more than the largest eight digit address.
         p.Primary_Selected = false;
         p.Node_ID_Sec = "100000000";
       },
       "Error!! Secondary ID Node M-Bus must be between 0 and 99999999"},
      {"node state unchecked is no register",
       [](Node_Page_Texts& p) {
         p.Ident_Num_Checked = true;
         // 9999 is far above 1536, but the node state box is clear, so the value is ignored while
         // the ticked identification number is still checked.
         p.Node_State = "9999";
       },
       ""},
      {"node state range",
       [](Node_Page_Texts& p) {
         p.Node_State_Checked = true;
         p.Node_State = "1537";
       },
       "Error!! Modbus Node State must be between 0 and 1536"},
      {"ident range",
       [](Node_Page_Texts& p) {
         p.Ident_Num_Checked = true;
         // An empty text is refused like a number out of range; it is not read as 0, which would
         // mean not mapped.
         p.Ident_Num = "";
       },
       "Error!! Modbus Identification Number must be between 0 and 1536"},
      {"ident = node state", [](Node_Page_Texts& p) { p.Node_State_Checked = p.Ident_Num_Checked = true; },
       "Error!! Node State Register must be different from the Identification Number Register"},
      {"msd range",
       [](Node_Page_Texts& p) {
         p.Manu_Spec_Checked = true;
         p.Manu_Spec_Data = "1537";
       },
       "Error!! Manufacturer Specific Data must be between 0 and 1536"},
      {"msd = ident", [](Node_Page_Texts& p) { p.Manu_Spec_Checked = p.Ident_Num_Checked = true; },
       "Error!! Manufacturer Specific Data must be different from the Identification Number Register"},
      {"msd 200 + 41",
       [](Node_Page_Texts& p) {
         p.Manu_Spec_Checked = true;
         p.Manu_Spec_Data = "7";
         // Length and offset are limited together: 200 + 41 = 241 is the largest sum that passes,
         // and the next case with 42 gives 242 and is refused.
         p.MSD_Length = "200";
         p.MSD_Offset = "41";
       },
       ""},
      {"msd 200 + 42",
       [](Node_Page_Texts& p) {
         p.Manu_Spec_Checked = true;
         p.Manu_Spec_Data = "7";
         p.MSD_Length = "200";
         p.MSD_Offset = "42";
       },
       "Error!! Length plus Offset of Manufacturer Specific Data must be less than or equal to 241"},
      {"msd length",
       [](Node_Page_Texts& p) {
         p.Manu_Spec_Checked = true;
         // The sum 0 + 1 would be within 241, so this shows that the length has its own lower
         // limit of 1.
         p.MSD_Length = "0";
       },
       "Error!! Length of Manufacturer Specific Data must be between 1 and 241"},
      {"msd register 0 skips length and offset",
       [](Node_Page_Texts& p) {
         p.Manu_Spec_Checked = true;
         // Register 0 switches the manufacturer data off even with its box ticked, so a length of
         // 0 and an offset of 999 go unread.
         p.Manu_Spec_Data = "0";
         p.MSD_Length = "0";
         p.MSD_Offset = "999";
       },
       ""},
      {"access range",
       [](Node_Page_Texts& p) {
         p.Access_Number_Checked = true;
         p.Access_Number = "1537";
       },
       "Error!! Access Number Register must be between 0 and 1536"},
      {"access = msd", [](Node_Page_Texts& p) { p.Access_Number_Checked = p.Manu_Spec_Checked = true; },
       "Error!! Access Number Register must be different from the Manufacturer Specific Data Register"},
      {"access = msd whose box is clear", [](Node_Page_Texts& p) { p.Access_Number_Checked = true; }, ""},
  };
  for (const Case& c : cases) {
    Node_Page_Texts page = wiredPage();
    c.change(page);
    messages.clear();
    EXPECT_EQ(checks.Controllo_Dati_New_Nodo(page), !*c.message) << c.what;
    EXPECT_EQ(messages.texts().join(u'|'), QString::fromUtf8(c.message)) << c.what;
  }
}

// An address clash makes the result false but does not end the check, so a later range error is
// reported in the same run. The messages keep the order in which the checks are made.
TEST_F(MBusChecks, AWiredAddressClashRefusesTheNodeButTheChecksGoOn) {
  nodes = {wiredNode("A", 5)};
  Node_Page_Texts page = wiredPage();
  EXPECT_EQ(node(page), QStringLiteral("Error!! ID Node is already used"));
  // The page still has primary address 5, so the clash with node A stays and the register error is
  // added behind it.
  page.Access_Number_Checked = true;
  page.Access_Number = QStringLiteral("2000");
  EXPECT_EQ(node(page),
            QStringLiteral(
                "Error!! ID Node is already used|Error!! Access Number Register must be between 0 and 1536"));
}

// The second argument is the address kind, 0 for primary and 1 for secondary. An address is
// compared with nodes of the same kind, so equal numbers of different kinds may stand side by
// side.
TEST_F(MBusChecks, AddressUniquenessOfThePageAndOfThePasteDialog) {
  TNodo wireless = wiredNode("W", 7);
  wireless.MBus_Type = MBus_Lists::MBus_Type_Wireless;
  // The variable is there so that selection {1, 0} below points at something real.
  wireless.Var_List = {variable("v", 10)};
  TNodo secondary = wiredNode("S", 1);
  secondary.Node_ID_Type = 1;
  // This node also has primary number 1, which is not its address because its kind is secondary.
  secondary.Node_Sec = 12345678;
  nodes = {wiredNode("A", 5), wireless, secondary};

  // Nothing selected: wired nodes of the same kind are compared, wireless ones are not.
  EXPECT_EQ(run([&] { return checks.Check_Node_ID(5, 0); }, false),
            QStringLiteral("Error!! ID Node is already used"));
  EXPECT_EQ(run([&] { return checks.Check_Node_ID(7, 0); }, true), QString());
  // The number is in use as a secondary address, but here it is asked for as a primary one, so it
  // is free.
  EXPECT_EQ(run([&] { return checks.Check_Node_ID(12345678, 0); }, true), QString());
  EXPECT_EQ(run([&] { return checks.Check_Node_ID(12345678, 1); }, false),
            QStringLiteral("Error!! ID Node is already used"));
  // The selected node is the one being changed.
  selection = {0, -1};
  EXPECT_EQ(run([&] { return checks.Check_Node_ID(5, 0); }, true), QString());
  // With a variable selected its node is compared, also when it is wireless.
  selection = {1, 0};
  EXPECT_EQ(run([&] { return checks.Check_Node_ID(7, 0); }, false),
            QStringLiteral("Error!! ID Node is already used"));
  // The paste dialog compares every node.
  selection = {};
  EXPECT_EQ(run([&] { return checks.Check_Node_ID2(7, 0); }, false),
            QStringLiteral("Error!! ID Node is already used"));
  // Nodes A and W hold 1 as their secondary number, but both are primary nodes, so secondary
  // address 1 is still free.
  EXPECT_EQ(run([&] { return checks.Check_Node_ID2(1, 1); }, true), QString());
}

// The network is empty here, so the messages come from the page alone and not from a clash with
// another variable. The limits are tried one step outside, for example $100000 for a tariff that
// ends at 0xFFFFF.
TEST_F(MBusChecks, VariablePageRangesInTheirOrder) {
  struct Case {
    const char* what;
    void (*change)(Variable_Page_Texts&);
    const char* message;
  } cases[] = {
      {"defaults", [](Variable_Page_Texts&) {}, ""},
      {"register 0", [](Variable_Page_Texts& p) { p.Var_MR = "0"; },
       "Error!! Position Data must be between 1 and 1536"},
      {"register 1537", [](Variable_Page_Texts& p) { p.Var_MR = "1537"; },
       "Error!! Position Data must be between 1 and 1536"},
      {"storage 4294967295", [](Variable_Page_Texts& p) { p.Sto_Num = "4294967295"; }, ""},
      {"storage 4294967296", [](Variable_Page_Texts& p) { p.Sto_Num = "4294967296"; },
       "Error!! Storage Number must be between 0x00000000 and 0xFFFFFFFF"},
      {"storage -1", [](Variable_Page_Texts& p) { p.Sto_Num = "-1"; },
       "Error!! Storage Number must be between 0x00000000 and 0xFFFFFFFF"},
      {"tariff", [](Variable_Page_Texts& p) { p.Tariff = "$100000"; },
       "Error!! Tariff must be between 0x00000 and 0xFFFFF"},
      {"length ignored", [](Variable_Page_Texts& p) { p.Length = "192"; }, ""},
      {"variable length",
       [](Variable_Page_Texts& p) {
         // The length counts only with this dimension. The case before it has the same 192 with
         // the default dimension and passes.
         p.Dimension = MBus_Lists::Dimension_Variable_Length;
         p.Length = "192";
       },
       "Error!! Length (Variable Len) must be between 0 and 191"},
      {"year ignored without time point",
       [](Variable_Page_Texts& p) {
         // The box alone is not enough: the data type must also be a time point before the year
         // register is checked, so 0 passes here.
         p.TP_Checked = true;
         p.TP_Year = "0";
       },
       ""},
      {"year",
       [](Variable_Page_Texts& p) {
         p.Type_Of_Data = MBus_Lists::Type_Time_Point;
         p.TP_Checked = true;
         p.TP_Year = "59996";
       },
       "Error!! Year Time Point Register must be between 1 and 59995"},
      {"register in its own block",
       [](Variable_Page_Texts& p) {
         p.Type_Of_Data = MBus_Lists::Type_Time_Point;
         p.TP_Checked = true;
         // A time point takes six registers, so year register 5 covers 5 to 10. Register 10 is the
         // last of them and is refused; 11 would be the first one outside.
         p.TP_Year = "5";
         p.Var_MR = "10";
       },
       "Error!! ModBus Register and Time Point Registers must be different"},
      {"position", [](Variable_Page_Texts& p) { p.Position = "513"; },
       "Error!! Variable position must be between 1 and 512"},
  };
  for (const Case& c : cases) {
    Variable_Page_Texts page = variablePage("10");
    c.change(page);
    EXPECT_EQ(variableCheck(page), QString::fromUtf8(c.message)) << c.what;
  }
}

TEST_F(MBusChecks, NodeRegistersOfEnabledNodesClash) {
  TNodo meter = wiredNode("Meter A", 5);
  // The clash walk goes by the register number and not by the box, so 10 counts as used although
  // the page check would ignore it.
  meter.Node_State = 10;  // not mapped: Enable_NS clear
  meter.Ident_Num = 20;
  TNodo radio = wiredNode("Radio", 6);
  radio.MBus_Type = MBus_Lists::MBus_Type_Wireless;
  radio.RSSI = 30;
  nodes = {meter, radio};

  EXPECT_EQ(registers(10, 0, 0),
            QStringLiteral("Error!! ModBus Register already use in the Node \"Meter A\" (Node State)"));
  EXPECT_EQ(
      registers(20, 0, 0),
      QStringLiteral("Error!! ModBus Register already use in the Node \"Meter A\" (Identification Number)"));
  EXPECT_EQ(registers(30, 0, 0),
            QStringLiteral("Error!! ModBus Register already use in the Node \"Radio\" (RSSI)"));
  EXPECT_EQ(registers(100, 10, 0),
            QStringLiteral("Error!! ModBus Register Scale already use in the Node \"Meter A\" (Node State)"));
  // A block that starts at 26 covers 26 to 31 and so takes in RSSI register 30. Starting at 31 it
  // covers 31 to 36 and passes, as the next check shows.
  EXPECT_EQ(registers(100, 0, 26),
            QStringLiteral("Error!! Time Point Registers already use in the Node \"Radio\" (RSSI)"));
  EXPECT_EQ(registers(100, 0, 31), QString());

  // Disabling the node frees its registers, so the same call that clashed above now passes.
  nodes[0].Enable = false;
  EXPECT_EQ(registers(10, 0, 0), QString());
}

TEST_F(MBusChecks, TimePointBlocksClashWithRegistersAndOverlappingBlocks) {
  TNodo meter = wiredNode("M", 5);
  TVariabile clock = variable("Clock", 50);
  clock.TP_Mod_Regs = true;
  // The block covers registers 100 to 105. Both copies below are made after this point, since a
  // later change to clock or meter would not reach nodes.
  clock.TP_Mod_Year = 100;
  meter.Var_List = {clock};
  nodes = {meter};

  const QString inBlock = QStringLiteral(
      "Error!! ModBus Register already use in the Node \"M\", Variable \"Clock\" (Time Point)");
  for (int reg = 100; reg <= 105; ++reg) EXPECT_EQ(registers(reg, 0, 0), inBlock) << reg;
  // 106 and 99 are the direct neighbours of the block, so an error of one at either end would show
  // here.
  EXPECT_EQ(registers(106, 0, 0), QString());
  EXPECT_EQ(registers(99, 0, 0), QString());
  EXPECT_EQ(
      registers(200, 105, 0),
      QStringLiteral(
          "Error!! ModBus Register Scale already use in the Node \"M\", Variable \"Clock\" (Time Point)"));

  const QString overlap = QStringLiteral(
      "Error!! Time Point Registers already use in the Node \"M\", Variable \"Clock\" (Time Point)");
  // Two blocks clash when they share a single register: 95 to 100 meets the stored block at 100,
  // and 105 to 110 meets it at 105. Starting at 94 or 106 they touch without sharing one.
  EXPECT_EQ(registers(200, 0, 95), overlap);
  EXPECT_EQ(registers(200, 0, 105), overlap);
  EXPECT_EQ(registers(200, 0, 94), QString());
  EXPECT_EQ(registers(200, 0, 106), QString());
  // The new block covers 45 to 50 and reaches the clock's own register 50, so the message names
  // the Modbus register and not the time point.
  EXPECT_EQ(registers(200, 0, 45), QStringLiteral("Error!! Time Point Registers already use in the Node "
                                                  "\"M\", Variable \"Clock\" (Modbus Register)"));
}

TEST_F(MBusChecks, AChangedVariableDoesNotClashWithItselfButACopyDoes) {
  TNodo meter = wiredNode("M", 5);
  meter.Var_List = {variable("Energy", 10), variable("Off", 11)};
  meter.Var_List[1].Enable = false;
  nodes = {meter};
  // Selects the variable "Energy", which is the one left out of the comparison when New is false.
  selection = {0, 0};

  EXPECT_EQ(variableCheck(variablePage("10"), false), QString());
  // With New true the selected variable is compared too, because a copy would stand beside it with
  // the same register 10.
  EXPECT_EQ(
      variableCheck(variablePage("10"), true),
      QStringLiteral(
          "Error!! ModBus Register already use in the Node \"M\", Variable \"Energy\" (Modbus Register)"));
  EXPECT_EQ(variableCheck(variablePage("11"), true), QString());  // a disabled variable takes no part
}

}  // namespace
