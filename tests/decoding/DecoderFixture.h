#pragma once
// A decoder over lists of its own, with a fixed clock and a chosen locale.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>

#include "HexBytes.h"
#include "UMBusScanDecode.h"

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

class DecoderTest : public ::testing::Test {
 protected:
  DecoderTest() : decoder(wired, wireless) {
    decoder.Now = [this] { return now; };
    decoder.Locale = QLocale(QLocale::English, QLocale::UnitedKingdom);
  }

  // A telegram as the Telit module delivers it: two trailer bytes, the signal strength last.
  static std::vector<quint8> telit(const char* hex, quint8 rssi = 80) {
    std::vector<quint8> block = hexBytes(hex);
    block.push_back(0x00);
    block.push_back(rssi);
    return block;
  }

  // Decodes a heap copy of exactly the block, so that a read past it is caught by the sanitizers.
  void receive(std::vector<quint8> block, TRadioModule module = rmTelit) {
    decoder.decodeWirelessTelegram(std::span<quint8>(block), module);
  }

  TSlave_wMBus& slave(std::size_t index = 0) { return *wireless.at(index); }

  TSlave_MBus_List wired;
  TSlave_wMBus_List wireless;
  QDateTime now{QDate(2026, 3, 14), QTime(9, 26, 53)};
  MBusScanDecoding decoder;
};
