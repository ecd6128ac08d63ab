// The wireless scan, one step per call: configuration mode, the radio module's type, its set-up
// into receive mode (Telit AT commands or RadioCrafts bytes), key loading, and configuration
// mode left again. Telegrams are decoded by the receive thread while the module receives.

#include "UMBusScanThread.h"

using namespace MBusLink;

namespace {
// Telit_Step ends at 133, so this waiting state lies just past it; the key states come back here
// through 132 and 133.
constexpr int Telit_Receiving = 134;
constexpr int RadioCrafts_Receiving = 320;
// Positions are handed out from 1, so the last one Insert_Wireless_Key can give is 64.
constexpr int RadioCrafts_Positions = 64;
constexpr int RadioCrafts_Erased = 63;

// Builds commands that contain zero bytes. A string literal such as "\0" would convert to an empty
// array, because the conversion stops at the first zero.
QByteArray bytes(std::initializer_list<quint8> list) {
  QByteArray b;
  for (quint8 v : list) b.append(char(v));
  return b;
}

// Both numbers go out as decimal text: at(401, 0) gives "ATS401=0" and a carriage return.
QByteArray at(int reg, int value) {
  return QByteArrayLiteral("ATS") + QByteArray::number(reg) + '=' + QByteArray::number(value) + '\r';
}

bool isNarrowMode(int mode) {
  return mode == 15 || mode == 17;  // N1, N2
}

// Gives the second byte of the configuration frame; a mode without its own case falls back to
// 0x03.
quint8 radioCraftsMode(int mode) {
  switch (mode) {
    case 5:
      return 0x01;
    case 15:
      return 0x11;
    case 17:
      return 0x10;
    case 11:
      return 0x0A;
    default:
      return 0x03;
  }
}

// Wants exactly one byte, so an answer with anything before or after the prompt is refused.
bool isPrompt(const QByteArray& answer) {
  return answer.size() == 1 && quint8(answer[0]) == RadioCrafts_Prompt;
}
bool beginsWithPrompt(const QByteArray& answer) {
  return isRadioCraftsPrompt(answer);
}
bool isOK(const QByteArray& answer) {
  return isReply(answer, Telit_OK);
}
}  // namespace

// Sixteen bytes, sent in state 306 after "M"; the mode changes the second one and the rest are
// fixed.
QByteArray Build_RadioCrafts_Config(int wMBusMode) {
  return bytes({0x03, radioCraftsMode(wMBusMode), 0x04, 0x00, 0x05, 0x01, 0x12, 0x01, 0x16, 0x17, 0x3A, 0x01,
                0x3D, 0x02, 0x37, 0x01});
}

// Eight bytes, low byte first: address 0x12345678 goes out as 78 56 34 12, then the two
// manufacturer bytes, version and device type. The erase pass overwrites a position with the same
// number of zeros.
QByteArray Build_RadioCrafts_Key_Address(quint32 ALA_Address, quint16 ALA_Manufacturer, quint8 ALA_Version,
                                         quint8 ALA_DeviceType) {
  return bytes({quint8(ALA_Address), quint8(ALA_Address >> 8), quint8(ALA_Address >> 16),
                quint8(ALA_Address >> 24), quint8(ALA_Manufacturer), quint8(ALA_Manufacturer >> 8),
                ALA_Version, ALA_DeviceType});
}

// Sends and moves to the state that waits for the answer. A negative timeOut selects the general
// command time-out. With a serial module Step_Scan stays put, so later calls come back to the same
// state until a stop or abort moves it to 500.
void TMBusScanDecode::Send_Wireless(const QByteArray& command, int next, int timeOut) {
  if (Select_Hardware == shSerial) return;  // nothing goes to a serial module: the scan waits here
  TimeOut_Calc = timeOut >= 0 ? timeOut : timeOutCommand(Add_TimeOut);
  Send_Command(command, Port_Wireless);
  Step_Scan = next;
}

// An error does not end the scan at once: state 500 still takes the converter out of configuration
// mode and closes the transport, and FResult keeps the 2 meanwhile.
void TMBusScanDecode::Wireless_Error() {
  FResult = 2;
  Step_Scan = 500;
}

// The answer first, the time-out after it; an unexpected answer or none in time is an error.
template <class Accept>
void TMBusScanDecode::Expect_Wireless(const std::optional<QByteArray>& answer, Accept accept, int next) {
  // With neither an answer nor a time-out Step_Scan is left alone and the next call checks again.
  // Callers that do more on success therefore compare Step_Scan with the target state afterwards.
  if (answer) {
    if (accept(*answer))
      Step_Scan = next;
    else
      Wireless_Error();
  } else if (Time_Out_Expired()) {
    Wireless_Error();
  }
}

void TMBusScanDecode::Scan_Decode_Wireless() {
  // Stop and abort both lead to the closing states. The test for 500 keeps a request that comes
  // during closing from throwing 501 to 503 back to 500, which would restart the count of tries.
  if (FAbortScan || FStopScan) {
    if (Step_Scan < 500) Step_Scan = 500;
  }
  const std::optional<QByteArray> answer = Answer();
  switch (int(Step_Scan)) {
    case 0:
      Wireless_Receive_Message = false;
      FResult = 1;
      Send_Wireless(Enable_Configuration_Mode, 1);
      return;
    case 1:
      Expect_Wireless(
          answer, [](const QByteArray& a) { return isReply(a, Configuration_Mode_Enabled); }, 2);
      return;
    case 2:
      FResult = 1;
      Send_Wireless(Type_Radio_Module, 3);
      return;
    case 3:
      // Two replies are valid here, so Expect_Wireless does not fit. The choice selects the state
      // range, and radio_ later tells Insert_Wireless_Key whether key-table positions are needed.
      if (answer && isReply(*answer, Radio_Telit)) {
        RadioModule = rmTelit;
        radio_ = rmTelit;
        Step_Scan = 100;
      } else if (answer && isReply(*answer, Radio_RadioCrafts)) {
        RadioModule = rmRadioCrafts;
        radio_ = rmRadioCrafts;
        Step_Scan = 300;
      } else if (answer || Time_Out_Expired()) {
        Wireless_Error();
      }
      return;
    // No time-out is checked, so reception lasts until a stop, an abort or Insert_Wireless_Key
    // changes the state. Without these cases the step would fall through to Wireless_Closing and
    // end the scan.
    case Telit_Receiving:
    case RadioCrafts_Receiving:
      return;  // telegrams are decoded as they arrive
    default:
      break;
  }
  // The ranges do not overlap, and a function returns false for a step outside its own. What none
  // of them takes goes to the closing, which sends an unknown state to 500.
  if (Telit_Step(answer) || Telit_Key_Step(answer) || RadioCrafts_Step(answer) ||
      RadioCrafts_Key_Step(answer))
    return;
  Wireless_Closing(answer);
}

// States 100 to 133: each even state sends a command, the odd one after it wants "OK\r".
bool TMBusScanDecode::Telit_Step(const std::optional<QByteArray>& answer) {
  const int step = Step_Scan;
  if (step < 100 || step > 133) return false;
  const bool narrow = isNarrowMode(wMBusMode);
  struct Command {
    QByteArray text;
    int next;
  };
  // One table serves both halves of a pair: the even state takes the text, the odd one looks up
  // its predecessor's next. In a narrow mode 110 leads to 114, 122 to 126 and 128 to 132, so
  // registers 421, 442 and 454 are not written.
  const auto command = [&](int state) -> Command {
    switch (state) {
      case 100:
        return {"+++", 102};
      case 102:
        return {"ATR\r", 104};
      case 104:
        return {at(400, wMBusMode), 106};
      case 106:
        return {at(401, 0), 108};
      case 108:
        return {at(402, 191), 110};
      case 110:
        return {at(420, wMBusRadioChannel), narrow ? 114 : 112};
      case 112:
        return {at(421, 0), 114};
      case 114:
        return {at(422, 3), 116};
      case 116:
        return {at(430, 5), 118};
      case 118:
        return {at(431, 5), 120};
      case 120:
        return {at(440, 0), 122};
      case 122:
        return {at(441, 0), narrow ? 126 : 124};
      case 124:
        return {at(442, 0), 126};
      case 126:
        return {at(452, 0), 128};
      case 128:
        return {at(453, 0), narrow ? 132 : 130};
      case 130:
        return {at(454, 0), 132};
      default:
        return {"ATO\r", Telit_Receiving};  // 132
    }
  };
  if (step % 2 == 0) {
    Send_Wireless(command(step).text, step + 1);
    return true;
  }
  const int next = command(step - 1).next;
  Expect_Wireless(answer, isOK, next);
  // Set only after the "OK" to "ATO" has been accepted, since until then what arrives must still
  // count as an answer.
  if (Step_Scan == Telit_Receiving) Wireless_Receive_Message = true;
  return true;
}

// States 200 to 221: the keyed slave's address into registers 461 to 468, the key into 470 to
// 485, then receive mode again through "ATO\r".
bool TMBusScanDecode::Telit_Key_Step(const std::optional<QByteArray>& answer) {
  const int step = Step_Scan;
  if (step < 200 || step > 221) return false;
  // Unsigned, so that address >> 24 stays within 0 to 255. For 0x12345678 registers 463 to 466 get
  // 120, 86, 52 and 18.
  const auto address = quint32(keyed_.ALA_Address);
  switch (step) {
    case 200:
      // Cleared before "+++" goes out, so that the module's "OK" is taken as an answer again and
      // not as a telegram.
      Wireless_Receive_Message = false;
      Send_Wireless("+++", 201);
      break;
    case 202:
      Send_Wireless(at(461, keyed_.ALA_Manufacturer & 0xFF), 203);
      break;
    case 204:
      Send_Wireless(at(462, keyed_.ALA_Manufacturer >> 8), 205);
      break;
    case 206:
      Send_Wireless(at(463, address & 0xFF), 207);
      break;
    case 208:
      Send_Wireless(at(464, (address >> 8) & 0xFF), 209);
      break;
    case 210:
      Send_Wireless(at(465, (address >> 16) & 0xFF), 211);
      break;
    case 212:
      Send_Wireless(at(466, address >> 24), 213);
      break;
    case 214:
      Send_Wireless(at(467, keyed_.ALA_Version), 215);
      break;
    case 216:
      Send_Wireless(at(468, keyed_.ALA_DeviceType), 217);
      break;
    case 218:
      // States 218 and 219 repeat for each key byte: index 0 goes to register 470, index 15 to
      // 485.
      Send_Wireless(at(470 + Index_Key_Send, Wireless_Key[std::size_t(Index_Key_Send)]), 219);
      break;
    case 220:
      Send_Wireless(at(460, 5), 221);
      break;
    case 217:
      Expect_Wireless(answer, isOK, 218);
      Index_Key_Send = 0;
      break;
    case 219:
      Expect_Wireless(answer, isOK, 218);
      // The index advances only when the "OK" has arrived. Without the state test it would also
      // advance on calls that are still waiting, and key bytes would be skipped. After byte 15 it
      // becomes 16 and the loop ends.
      if (Step_Scan == 218 && ++Index_Key_Send > 15) Step_Scan = 220;
      break;
    case 221:
      // Joins the set-up sequence at its last command, so Telit_Step sends "ATO" and switches
      // reception on again.
      Expect_Wireless(answer, isOK, 132);
      Index_Key_Send = 0;
      break;
    default:  // 201 to 215: on to the next register
      Expect_Wireless(answer, isOK, step + 1);
      break;
  }
  return true;
}

// States 300 to 319: prompt, memory listing, configuration frame, the erase pass over key-table
// positions 1 to 63, then "X" into receive mode.
bool TMBusScanDecode::RadioCrafts_Step(const std::optional<QByteArray>& answer) {
  const int step = Step_Scan;
  if (step < 300 || step > 319) return false;
  const int stepT = timeOutRadioCraftsStep(Add_TimeOut);
  switch (step) {
    case 300:
      // A new set-up erases the key table, so handing out positions starts again from 1.
      Index_RadioCrafts_Position_Used = 1;
      Send_Wireless(bytes({0x00}), 301);
      break;
    case 301:
      Expect_Wireless(answer, isPrompt, 302);
      break;
    case 302:
      Send_Wireless("0", 303);
      break;
    // The listing must be exactly 256 bytes and a closing prompt; any other length is an error.
    case 303:
      Expect_Wireless(
          answer,
          [](const QByteArray& a) { return a.size() == 257 && quint8(a.back()) == RadioCrafts_Prompt; }, 304);
      break;
    case 304:
      Send_Wireless("M", 305);
      break;
    case 305:
      Expect_Wireless(answer, isPrompt, 306);
      break;
    case 306:
      Send_Wireless(Build_RadioCrafts_Config(wMBusMode), 307, timeOutRadioCraftsFrame(Add_TimeOut));
      break;
    // The content of the answer is not checked, and silence is accepted too: after the time-out
    // the sequence simply goes on.
    case 307:
    case 315:
      if (answer || Time_Out_Expired()) Step_Scan = step + 1;
      break;
    case 308:
      Send_Wireless(bytes({0xFF}), 309);
      break;
    case 309:
      Expect_Wireless(answer, isPrompt, 310);
      // Zero because state 313 increments before use, which makes 1 the first position erased.
      if (Step_Scan == 310) Index_RadioCrafts_Erase_Position = 0;
      break;
    case 310:
      // One round runs 310, 311, 313 to 317 and back here. The round entered with index 62 erases
      // position 63; the next entry sees 63 and goes on to "X".
      if (Index_RadioCrafts_Erase_Position >= RadioCrafts_Erased)
        Step_Scan = 318;
      else
        Send_Wireless("B", 311);
      break;
    case 311:
      Expect_Wireless(answer, isPrompt, 313);
      break;
    case 313:
      if (Index_RadioCrafts_Erase_Position >= RadioCrafts_Positions) {
        Step_Scan = 318;
      } else {
        ++Index_RadioCrafts_Erase_Position;
        Step_Scan = 314;
      }
      break;
    case 314:
      Send_Wireless(bytes({quint8(Index_RadioCrafts_Erase_Position)}), 315, stepT);
      break;
    case 316:
      Send_Wireless(QByteArray(8, '\0'), 317);
      break;
    case 317:
      Expect_Wireless(answer, beginsWithPrompt, 310);
      break;
    case 318:
      Send_Wireless("X", 319);
      break;
    // No reply to "X" is awaited: the next call already treats what arrives as telegrams.
    case 319:
      Wireless_Receive_Message = true;
      Step_Scan = RadioCrafts_Receiving;
      break;
    default:  // 312: no such state
      Wireless_Error();
      break;
  }
  return true;
}

// States 400 to 419: the keyed slave's address and key into its key-table position P.
bool TMBusScanDecode::RadioCrafts_Key_Step(const std::optional<QByteArray>& answer) {
  const int step = Step_Scan;
  if (step < 400 || step > 419) return false;
  const int stepT = timeOutRadioCraftsStep(Add_TimeOut);
  // The same position follows "B", "K" and "A", so address and key land in one entry. It cannot
  // change on the way, as Insert_Wireless_Key refuses outside the receiving states.
  const QByteArray position = bytes({keyed_.Position});
  switch (step) {
    case 400:
      Wireless_Receive_Message = false;
      Send_Wireless(bytes({0x00}), 401);
      break;
    case 401:
      Expect_Wireless(answer, isPrompt, 402);
      break;
    case 402:
      Send_Wireless("B", 403);
      break;
    case 403:
      Expect_Wireless(answer, isPrompt, 404);
      break;
    case 404:
      Send_Wireless(position, 405, stepT);
      break;
    case 405:
    case 411:
    case 417:
      if (answer || Time_Out_Expired()) Step_Scan = step + 1;
      break;
    case 406:
      Send_Wireless(Build_RadioCrafts_Key_Address(quint32(keyed_.ALA_Address), keyed_.ALA_Manufacturer,
                                                  keyed_.ALA_Version, keyed_.ALA_DeviceType),
                    407);
      break;
    case 407:
      Expect_Wireless(answer, beginsWithPrompt, 408);
      break;
    case 408:
      Send_Wireless("K", 409);
      break;
    case 409:
      Expect_Wireless(answer, isPrompt, 410);
      break;
    case 410:
      Send_Wireless(position, 411, stepT);
      break;
    case 412:
      // Passed with its size because the key is raw binary and may contain zero bytes.
      Send_Wireless(QByteArray(reinterpret_cast<const char*>(Wireless_Key.data()), int(Wireless_Key.size())),
                    413);
      break;
    case 413:
      Expect_Wireless(answer, beginsWithPrompt, 414);
      break;
    case 414:
      Send_Wireless("A", 415);
      break;
    case 415:
      Expect_Wireless(answer, isPrompt, 416);
      break;
    case 416:
      Send_Wireless(position, 417, stepT);
      break;
    case 418:
      Send_Wireless(bytes({0x00, 0x40}), 419);
      break;
    // Returns to "X" and not to 300, since a full set-up would erase the positions already keyed.
    case 419:
      Expect_Wireless(answer, isPrompt, 318);
      break;
  }
  return true;
}

void TMBusScanDecode::Wireless_Closing(const std::optional<QByteArray>& answer) {
  if (Step_Scan == 500) {
    // The module no longer receives: the converter's reply is an answer again.
    Wireless_Receive_Message = false;
    // Left set, the flag would send any later step below 500 straight back to the closing.
    FStopScan = false;
  }
  Closing_Step(answer, 500, Disable_Configuration_Mode, Configuration_Mode_Disabled, Port_Wireless);
}

// Hands a key to the state machine, which loads it step by step. True means that loading has
// started, not that the module has accepted the key; false leaves the slave, the pending key and
// the position counter as they were.
bool TMBusScanDecode::Insert_Wireless_Key(int slaveIndex, const TAESKey128& Key) {
  const std::lock_guard lock(Slaves_Lock);
  int step = Step_Scan;
  if (step != Telit_Receiving && step != RadioCrafts_Receiving) return false;
  if (slaveIndex < 0 || std::size_t(slaveIndex) >= wirelessList_.size()) return false;
  TSlave_wMBus& slave = *wirelessList_[std::size_t(slaveIndex)];
  const bool radioCrafts = radio_ == rmRadioCrafts;
  // Zero or less means that the slave has no position yet. A slave that has one keeps it when it
  // gets another key, so this still works when the table is full.
  const bool newPosition = radioCrafts && slave.RadioCrafts_Ind_Tab_Decript <= 0;
  if (newPosition && Index_RadioCrafts_Position_Used > RadioCrafts_Positions) return false;

  // The machine reads these only once it has left receive mode for the key states.
  const Keyed_Slave before = keyed_;
  const TAESKey128 keyBefore = Wireless_Key;
  const qint32 position = newPosition ? Index_RadioCrafts_Position_Used : slave.RadioCrafts_Ind_Tab_Decript;
  // The key data must be complete before the state changes, as the machine may read it right
  // afterwards. The lower bound of 0 keeps a negative position from wrapping, -1 to 255 for
  // example.
  keyed_ = {slave.ALA_Manufacturer, slave.ALA_Address, slave.ALA_Version, slave.ALA_DeviceType,
            quint8(std::max(position, 0))};
  Wireless_Key = Key;
  // Changes the state only if it is still the receiving state read above. A plain store could
  // overwrite a 500 set meanwhile by a stop and pull the closing scan back into the key states.
  if (!Step_Scan.compare_exchange_strong(step, step == Telit_Receiving ? 200 : 400)) {
    keyed_ = before;  // stopped meanwhile
    Wireless_Key = keyBefore;
    return false;
  }
  Wireless_Key_Index = slaveIndex;
  // The position is used up only now, after the state change has succeeded, so a refused attempt
  // costs none.
  if (newPosition) slave.RadioCrafts_Ind_Tab_Decript = Index_RadioCrafts_Position_Used++;
  slave.Enable_Key = true;
  slave.Key = Key;
  return true;
}
