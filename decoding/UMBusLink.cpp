/*
 * Builds the byte strings sent to the converter and to M-Bus slaves, judges the answers and works
 * out how long to wait for them. The frame builders take or choose a C field and hand it to
 * shortFrame or longFrame, which add start bytes, checksum and stop byte. Nothing is stored
 * between calls, so the caller has to keep the count of frames read and the tick at which it sent.
 */
#include "UMBusLink.h"

#include <cstring>

namespace MBusLink {

namespace {

quint8 sndUdC(CField c) {
  return c.Fix_C_Field && c.Fix_C_Field_Value == 0 ? 0x53 : 0x73;
}

// An even count sets the bit: with no frame read yet the C field is 0x7B, after one frame 0x5B,
// after two 0x7B again.
quint8 reqUd2C(int framesRead, CField c) {
  const bool fcb = c.Fix_C_Field ? c.Fix_C_Field_Value != 0 : framesRead % 2 == 0;
  return fcb ? 0x7B : 0x5B;
}

quint8 sum(const QByteArray& bytes, qsizetype from) {
  quint8 cs = 0;
  for (qsizetype i = from; i < bytes.size(); ++i) cs = quint8(cs + quint8(bytes[i]));
  return cs;
}

QByteArray shortFrame(quint8 C, quint8 A) {
  return QByteArray{"\x10", 1} + char(C) + char(A) + char(quint8(C + A)) + '\x16';
}

// 0x68 L L 0x68 then the body (C, A, CI, data), CS over the body, 0x16.
QByteArray longFrame(const QByteArray& body) {
  QByteArray frame;
  frame.reserve(body.size() + 6);
  frame += '\x68';
  // L is a single byte, so a body may hold at most 255 bytes. The longest one built here, the
  // secondary selection, has 11 and gives a frame of 17.
  frame += char(body.size());
  frame += char(body.size());
  frame += '\x68';
  frame += body;
  frame += char(sum(body, 0));
  frame += '\x16';
  return frame;
}

quint8 digit(int d) {
  return d >= 0 && d <= 9 ? quint8(d) : 0x0F;
}

}  // namespace

bool isReply(const QByteArray& answer, const char* expected) {
  return answer == QByteArray(expected);
}

bool isRadioCraftsPrompt(const QByteArray& answer) {
  return !answer.isEmpty() && quint8(answer[0]) == RadioCrafts_Prompt;
}

std::array<quint8, 17> Build_Serial_Parameters(quint32 Baudrate, int Parity) {
  std::array<quint8, 17> out{};
  std::memcpy(out.data(), "Tarvex_S_M:", 11);
  for (int i = 0; i < 4; ++i) out[11 + i] = quint8(Baudrate >> (24 - 8 * i));
  out[15] = ',';
  out[16] = Parity == 1 ? 2 : Parity == 2 ? 1 : 0;
  return out;
}

QByteArray Build_SND_NKE(quint8 A) {
  return shortFrame(0x40, A);
}

QByteArray Build_REQ_UD2(quint8 A, int framesRead, CField c) {
  return shortFrame(reqUd2C(framesRead, c), A);
}

QByteArray Build_Application_Reset(quint8 A, int App_Reset_Byte, CField c) {
  QByteArray body;
  body += char(sndUdC(c));
  body += char(A);
  body += '\x50';
  if (App_Reset_Byte >= 0 && App_Reset_Byte <= 255) body += char(App_Reset_Byte);
  return longFrame(body);
}

// Two digits share a byte, the higher one in the upper half: 1 2 3 4 5 6 7 8 goes out as 78 56 34
// 12. A wildcard fills its half with F.
QByteArray Build_Select_Secondary(const std::array<int, 8>& Index, CField c) {
  QByteArray body;
  body += char(sndUdC(c));
  body += char(Selected_Address);
  body += '\x52';
  for (int pair = 3; pair >= 0; --pair)  // least significant digit pair first
    body += char(quint8(digit(Index[2 * pair]) << 4 | digit(Index[2 * pair + 1])));
  body += QByteArray(4, char(0xFF));  // any manufacturer, version and medium
  return longFrame(body);
}

bool isRSP_UD(const quint8* Ans_Array, int Ans_Len) {
  const int n = Ans_Len;
  // Must come first, because the tests below index the header and count back from the end.
  if (n <= 21) return false;
  if (Ans_Array[0] != 0x68 || Ans_Array[3] != 0x68 || Ans_Array[1] != Ans_Array[2]) return false;
  if (Ans_Array[n - 1] != 0x16) return false;
  quint8 cs = 0;
  for (int i = 4; i <= n - 3; ++i) cs = quint8(cs + Ans_Array[i]);
  return Ans_Array[n - 2] == cs;
}

bool isAcknowledge(const QByteArray& answer) {
  return answer.size() == 1 && quint8(answer[0]) == 0xE5;
}

// At 2400 baud this gives 137 + 400 + 50 = 587 ms plus Add_TimeOut. qMax keeps a baud rate of 0
// from dividing by zero.
int timeOutShort(int Baudrate, int Add_TimeOut) {
  return 330000 / qMax(1, Baudrate) + 400 + Add_TimeOut + 50;
}
int timeOutLong(int Baudrate, int Add_TimeOut) {
  return 3245000 / qMax(1, Baudrate) + 400 + Add_TimeOut + 50;
}
int timeOutCommand(int Add_TimeOut) {
  return 1000 + Add_TimeOut;
}
int timeOutRadioCraftsStep(int Add_TimeOut) {
  return 100 + Add_TimeOut;
}
int timeOutRadioCraftsFrame(int Add_TimeOut) {
  return 500 + Add_TimeOut;
}

bool Time_Out_Expired(quint32 Start_Send, quint32 TimeOut_Calc, quint32 now) {
  return quint32(now - Start_Send) > TimeOut_Calc;
}

}  // namespace MBusLink
