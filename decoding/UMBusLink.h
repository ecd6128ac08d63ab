#pragma once
// What the wired and wireless scans say to the converter over UDP: the analyzer and
// configuration commands with the replies they accept, the serial-parameter command, the
// M-Bus link frames (FT 1.2) with the tests on a slave's answer, and the request time-outs.
// Pure functions, Qt Core only.

#include <QByteArray>
#include <QtGlobal>

#include <array>

namespace MBusLink {

// Converter commands and the replies that confirm them.
inline constexpr char Enable_Analyzer_Mode[] = "Tarvex_Enable_Analyzer_Mode";
inline constexpr char Analyzer_Mode_Enabled[] = "\n\rAnalyzer_Mode Enabled!\n\r";
inline constexpr char Disable_Analyzer_Mode[] = "Tarvex_Disable_Analyzer_Mode";
inline constexpr char Analyzer_Mode_Disabled[] = "\n\rAnalyzer_Mode Disabled!\n\r";
inline constexpr char Serial_Parameters_Done[] = "\n\rDone!";
inline constexpr char No_Slave[] = "NO_SLAVE\n\r";
inline constexpr char Enable_Configuration_Mode[] = "Tarvex_Enable_Configuration_Mode";
inline constexpr char Configuration_Mode_Enabled[] = "\n\rConfiguration_Mode Enabled!\n\r";
inline constexpr char Disable_Configuration_Mode[] = "Tarvex_Disable_Configuration_Mode";
inline constexpr char Configuration_Mode_Disabled[] = "\n\rConfiguration_Mode Disabled!\n\r";
inline constexpr char Type_Radio_Module[] = "Tarvex_Type_Radio_Module";
inline constexpr char Radio_Telit[] = "\n\rTELIT\n\r";
inline constexpr char Radio_RadioCrafts[] = "\n\rRADIOCRAFTS\n\r";
inline constexpr char Telit_OK[] = "OK\r";
inline constexpr quint8 RadioCrafts_Prompt = 0x3E;
inline constexpr quint16 Analyzer_Port = 10000;
// Leaving analyzer or configuration mode is tried this often at most.
inline constexpr int Disable_Tries = 3;

// A reply is accepted only as the exact text.
bool isReply(const QByteArray& answer, const char* expected);
// A RadioCrafts answer is or begins with the module's prompt.
bool isRadioCraftsPrompt(const QByteArray& answer);

// 17 bytes: "Tarvex_S_M:", the baud rate most significant byte first, ",", the parity as the
// converter wants it. `Parity` is the window's index (0 none, 1 even, 2 odd); on the wire
// even is 2 and odd is 1.
std::array<quint8, 17> Build_Serial_Parameters(quint32 Baudrate, int Parity);

// The C field options of the scan thread.
struct CField {
  bool Fix_C_Field = false;
  quint8 Fix_C_Field_Value = 0;
};

inline constexpr quint8 Selected_Address = 0xFD;
inline constexpr quint8 Broadcast_Address = 0xFF;

QByteArray Build_SND_NKE(quint8 A);
// The frame-count bit alternates with the frames already read unless the C field is fixed.
QByteArray Build_REQ_UD2(quint8 A, int framesRead, CField c);
// `App_Reset_Byte` -1 (or any value outside 0..255) leaves the reset byte out.
QByteArray Build_Application_Reset(quint8 A, int App_Reset_Byte, CField c);
// Digits `Index_A` (most significant) to `Index_H`, each 0..9 or -1 for a wildcard.
QByteArray Build_Select_Secondary(const std::array<int, 8>& Index, CField c);

// The checks before a slave's long frame is decoded; the L field is not compared with the length.
bool isRSP_UD(const quint8* Ans_Array, int Ans_Len);
inline bool isRSP_UD(const QByteArray& answer) {
  return isRSP_UD(reinterpret_cast<const quint8*>(answer.constData()), int(answer.size()));
}
bool isAcknowledge(const QByteArray& answer);

// Request time-outs in ms; `Add_TimeOut` is 10000 with remote scan, else 0.
int timeOutShort(int Baudrate, int Add_TimeOut);
int timeOutLong(int Baudrate, int Add_TimeOut);  // REQ_UD2
int timeOutCommand(int Add_TimeOut);
int timeOutRadioCraftsStep(int Add_TimeOut);
int timeOutRadioCraftsFrame(int Add_TimeOut);
inline int remoteTimeOut(bool RemoteTimeout) {
  return RemoteTimeout ? 10000 : 0;
}

// Elapsed ticks are taken modulo 2^32, so a wrap of the tick counter is no early expiry and a
// deadline past the wrap still comes.
bool Time_Out_Expired(quint32 Start_Send, quint32 TimeOut_Calc, quint32 now);

}  // namespace MBusLink
