// The wired scan, one step per call: analyzer mode and line parameters, then primary addresses
// 0 to 250 or the secondary search digit by digit, each slave read up to Cut_After frames, then
// analyzer mode left again.

#include "UMBusScanThread.h"

using namespace MBusLink;

namespace {
constexpr int Primary_Wait = 500;    // before each send of the primary scan
constexpr int Secondary_Wait = 800;  // before each send of the secondary search
constexpr int Last_Primary = 250;

// Digit levels A to H of the secondary search: states 108, 110, ..., 122, each waiting in the
// state after it.
constexpr int Level_State(int level) {
  return 108 + 2 * level;
}
constexpr int Deepest_Level = 7;
}  // namespace

void TMBusScanDecode::Wired_Send(const QByteArray& frame, int timeOut, int wait, int next) {
  TimeOut_Calc = timeOut;
  if (wait > 0) Sleep(wait);
  Req_Array = frame;
  Send_Command(Analyzer_Port);
  Step_Scan = next;
}

void TMBusScanDecode::Scan_Decode() {
  if (FAbortScan) Step_Scan = 200;
  const CField c{Fix_C_Field, Fix_C_Field_Value};
  const int shortT = timeOutShort(Baudrate, Add_TimeOut);
  const int longT = timeOutLong(Baudrate, Add_TimeOut);
  const int commandT = timeOutCommand(Add_TimeOut);
  const bool serial = Select_Hardware == shSerial;
  const int scanStart = ScanType == saSecondaryAddress ? 100 : 2;
  const std::optional<QByteArray> answer = Answer();
  const bool acknowledged = answer && isAcknowledge(*answer);
  const int afterReset = SND_NKE ? 7 : 9;

  const int step = Step_Scan;
  switch (step) {
    case 0:
      Enable_Send_In_Last_Step = false;
      FResult = 1;
      if (serial)
        Step_Scan = scanStart;
      else
        Wired_Send(Enable_Analyzer_Mode, commandT, 0, 1);
      break;
    case 1:
    case 301:
      // The converter's own replies; a reply and a time-out in one step: the time-out wins.
      if (answer) {
        if (step == 1 && isReply(*answer, Analyzer_Mode_Enabled)) {
          Step_Scan = 300;
          ID_Dev_Primary = -1;
        } else if (step == 301 && isReply(*answer, Serial_Parameters_Done)) {
          Step_Scan = scanStart;
        } else {
          FResult = 2;
          Step_Scan = 200;
        }
      }
      if (Time_Out_Expired()) {
        FResult = 2;
        Step_Scan = 200;
      }
      break;
    case 300: {
      FResult = 1;
      if (serial) {
        Step_Scan = scanStart;
        break;
      }
      const auto parameters = Build_Serial_Parameters(quint32(Baudrate), Parity);
      Wired_Send(QByteArray(reinterpret_cast<const char*>(parameters.data()), int(parameters.size())),
                 commandT, 0, 301);
      break;
    }

    // Primary scan.
    case 2:
      ID_Dev_Primary = -1;
      Report(1, 0, 0, 1);
      Wired_Send(Build_SND_NKE(Broadcast_Address), shortT, Primary_Wait, 3);
      break;
    case 3:
      if (answer || Time_Out_Expired()) Step_Scan = 4;
      break;
    case 4:
      TimeOut_Calc = shortT;
      Num_Frame_Read = 0;
      ++ID_Dev_Primary;
      if (ID_Dev_Primary <= Last_Primary && !FStopScan) {
        Step_Scan = App_Reset ? 5 : afterReset;
      } else {
        Type_To_Send_In_Last_Step = 1;
        Enable_Send_In_Last_Step = true;
        FResult = 1;
        Step_Scan = 200;
      }
      break;
    case 5:
      Wired_Send(Build_Application_Reset(quint8(ID_Dev_Primary), App_Reset_Byte, c), shortT, Primary_Wait, 6);
      break;
    case 6:
      if (acknowledged || Time_Out_Expired()) Step_Scan = afterReset;
      break;
    case 7:
      Wired_Send(Build_SND_NKE(quint8(ID_Dev_Primary)), shortT, Primary_Wait, 8);
      break;
    case 8:
      if (acknowledged || Time_Out_Expired()) Step_Scan = 9;
      break;
    case 9:
      Wired_Send(Build_REQ_UD2(quint8(ID_Dev_Primary), Num_Frame_Read, c), longT, Primary_Wait, 10);
      break;
    case 10:
      Primary_Read(answer);
      break;

    // Secondary search.
    case 100:
      TimeOut_Calc = shortT;
      Report(1, 0, 0, 2);
      Step_Scan = SND_NKE ? 101 : App_Reset ? 103 : 105;
      break;
    case 101:
      Wired_Send(Build_SND_NKE(Selected_Address), shortT, Secondary_Wait, 102);
      break;
    case 102:
      if (acknowledged || Time_Out_Expired()) Step_Scan = App_Reset ? 103 : 105;
      break;
    case 103:
      Wired_Send(Build_Application_Reset(Broadcast_Address, App_Reset_Byte, c), shortT, Secondary_Wait, 104);
      break;
    case 104:
      if (acknowledged || Time_Out_Expired()) Step_Scan = 105;
      break;
    case 105:
      Wired_Send(Build_SND_NKE(Broadcast_Address), shortT, Secondary_Wait, 106);
      break;
    case 106:
      if (answer || Time_Out_Expired()) Step_Scan = 107;
      break;
    case 107:
      Index.fill(-1);
      Step_Scan = Level_State(0);
      break;
    case 108:
    case 110:
    case 112:
    case 114:
    case 116:
    case 118:
    case 120:
    case 122:
      Secondary_Level((step - Level_State(0)) / 2);
      break;
    case 109:
    case 111:
    case 113:
    case 115:
    case 117:
    case 119:
    case 121:
    case 123:
      Secondary_Select_Answer((step - Level_State(0) - 1) / 2, answer);
      break;
    case 124:
      Wired_Send(Build_REQ_UD2(Selected_Address, Num_Frame_Read, c), longT, Secondary_Wait, 125);
      break;
    case 125:
      Secondary_Read(answer);
      break;

    default:
      Wired_Closing(answer);
      break;
  }
}

bool TMBusScanDecode::Wired_Decode_Frame(const QByteArray& frame, bool& lastFrame) {
  lastFrame = true;
  if (Num_Frame_Read == 0) {
    // The same slave met again deeper in a secondary search is read once.
    const auto* f = reinterpret_cast<const quint8*>(frame.constData());
    const QString identification =
        QStringLiteral("%1")
            .arg(quint32(f[7] | f[8] << 8 | f[9] << 16 | quint32(f[10]) << 24), 2, 16, QLatin1Char('0'))
            .toUpper();
    const qint32 manufacturer = f[11] | f[12] << 8;
    if (ScanType == saSecondaryAddress) {
      const std::lock_guard lock(Slaves_Lock);
      for (const auto& slave : wiredList_)
        if (slave->Secondary_Addresss == identification && slave->Manufacture == manufacturer &&
            slave->Version == f[13] && slave->Medium == f[14])
          return false;
    }
    Index_Device = Add_Wired_Slave_Frame(frame, -1, lastFrame);
  } else {
    Add_Wired_Slave_Frame(frame, Index_Device, lastFrame);
  }
  ++Num_Frame_Read;
  return true;
}

// An answer handled in a step beats that step's time-out, so each address is reported once; a
// slave that gave a frame before falling silent is reported found, as it is listed.
void TMBusScanDecode::Primary_Read(const std::optional<QByteArray>& answer) {
  ID_Dev_Found = false;
  if (answer) {
    if (isRSP_UD(*answer)) {
      bool lastFrame = true;
      Wired_Decode_Frame(*answer, lastFrame);
      if (lastFrame || Num_Frame_Read >= Cut_After) {
        Report(2, ID_Dev_Primary, 1, 1);
        ID_Dev_Found = true;
        Step_Scan = 4;
      } else {
        Step_Scan = 9;
      }
    } else {
      Report(2, ID_Dev_Primary, Num_Frame_Read > 0 ? 1 : 0, 1);
      Step_Scan = 4;
    }
    return;
  }
  if (Time_Out_Expired()) {
    Report(2, ID_Dev_Primary, Num_Frame_Read > 0 ? 1 : 0, 1);
    Step_Scan = 4;
  }
}

void TMBusScanDecode::Secondary_Level(int level) {
  if (FStopScan) {
    Step_Scan = 200;
    return;
  }
  ++Index[std::size_t(level)];
  for (int deeper = level + 1; deeper <= Deepest_Level; ++deeper) Index[std::size_t(deeper)] = -1;
  if (Index[std::size_t(level)] > 9) {
    if (level > 0) {
      Step_Scan = Level_State(level - 1);
    } else {
      Type_To_Send_In_Last_Step = 2;
      Enable_Send_In_Last_Step = true;
      Step_Scan = 200;
    }
    return;
  }
  const CField c{Fix_C_Field, Fix_C_Field_Value};
  Wired_Send(Build_Select_Secondary(Index, c), timeOutShort(Baudrate, Add_TimeOut), Secondary_Wait,
             Level_State(level) + 1);
}

// The answer wins over the time-out: E5 one slave selected, NO_SLAVE none, anything else several
// (at the deepest level several slaves share all eight digits and cannot be told apart).
void TMBusScanDecode::Secondary_Select_Answer(int level, const std::optional<QByteArray>& answer) {
  const int here = Level_State(level);
  if (answer) {
    if (isAcknowledge(*answer)) {
      Num_Frame_Read = 0;
      Sec_Add_Next_Step = here;
      Step_Scan = 124;
    } else if (isReply(*answer, No_Slave) || level == Deepest_Level) {
      Step_Scan = here;
    } else {
      Step_Scan = Level_State(level + 1);
    }
    return;
  }
  if (Time_Out_Expired()) Step_Scan = here;
}

void TMBusScanDecode::Secondary_Read(const std::optional<QByteArray>& answer) {
  ID_Dev_Found = false;
  const int shortT = timeOutShort(Baudrate, Add_TimeOut);
  const auto slaveRead = [&] {
    TimeOut_Calc = shortT;
    Step_Scan = Sec_Add_Next_Step;
    ID_Dev_Found = true;
    qint32 value = 0;
    {
      const std::lock_guard lock(Slaves_Lock);
      if (Index_Device >= 0 && std::size_t(Index_Device) < wiredList_.size())
        value = qint32(wiredList_[std::size_t(Index_Device)]->Secondary_Addresss.toUInt(nullptr, 16));
    }
    Report(2, value, 1, 2);
  };
  if (answer) {
    if (isRSP_UD(*answer)) {
      bool lastFrame = true;
      if (!Wired_Decode_Frame(*answer, lastFrame)) {
        TimeOut_Calc = shortT;
        Step_Scan = Sec_Add_Next_Step;  // already listed
      } else if (lastFrame || Num_Frame_Read >= Cut_After) {
        slaveRead();
      } else {
        Step_Scan = 124;
      }
    } else {
      // Several slaves answered the read: search deeper.
      TimeOut_Calc = shortT;
      Sec_Add_Next_Step = std::min(Sec_Add_Next_Step + 2, Level_State(Deepest_Level));
      Step_Scan = Sec_Add_Next_Step;
    }
    return;
  }
  if (Time_Out_Expired()) {
    if (Num_Frame_Read > 0) {
      slaveRead();
    } else {
      TimeOut_Calc = shortT;
      Step_Scan = Sec_Add_Next_Step;
    }
  }
}

void TMBusScanDecode::Wired_Closing(const std::optional<QByteArray>& answer) {
  if (Step_Scan == 203 && Enable_Send_In_Last_Step) {
    // Reported before the scan drops, so the window has the end before it sees the scan idle.
    Report(3, 0, 0, qint32(Type_To_Send_In_Last_Step));
    Enable_Send_In_Last_Step = false;
  }
  Closing_Step(answer, 200, Disable_Analyzer_Mode, Analyzer_Mode_Disabled, Analyzer_Port);
}

// States base to base + 3 (200-203 wired, 500-503 wireless): the converter is asked at most three
// times to leave its mode, then the transport is closed and the scan ends.
void TMBusScanDecode::Closing_Step(const std::optional<QByteArray>& answer, int base, const char* command,
                                   const char* reply, quint16 port) {
  const int step = Step_Scan;
  if (step == base) {
    Count_Disable_Analyzer = 0;
    FAbortScan = false;
    Step_Scan = base + 1;
  } else if (step == base + 1) {
    if (Select_Hardware == shSerial || Count_Disable_Analyzer >= Disable_Tries) {
      Step_Scan = base + 3;
    } else {
      ++Count_Disable_Analyzer;
      TimeOut_Calc = timeOutCommand(Add_TimeOut);
      Send_Command(command, port);
      Step_Scan = base + 2;
    }
  } else if (step == base + 2) {
    // A reply and a time-out in one step: the time-out wins.
    if (answer) Step_Scan = isReply(*answer, reply) ? base + 3 : base + 1;
    if (Time_Out_Expired()) Step_Scan = base + 1;
  } else if (step == base + 3) {
    Scan_Ended();
  } else {  // no such state: close
    Step_Scan = base;
  }
}

// The report is written before the scan drops, so whoever sees the scan idle finds it complete.
void TMBusScanDecode::Scan_Ended() {
  Close_Transport();
  if (!SaveXMLFile.isEmpty()) Write_Scan_Report();
  FInScan = false;
}
