// Decoding a security mode 7 telegram with the meter's key (AFL walk, MAC check, CBC, records into
// the slave), against the AES work it contains done alone in the same run: the two key
// derivations, the MAC's CMAC and the CBC decryption on the same bytes. Reported once with the
// record texts and once without them.

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include "ElAES.h"
#include "UMBusScanDecode.h"

namespace {

std::vector<quint8> fromHex(const char* hex) {
  const QByteArray bytes = QByteArray::fromHex(hex);
  return std::vector<quint8>(bytes.begin(), bytes.end());
}

// The OMS mode 7 example with a Telit trailer.
const std::vector<quint8> kTelegram = fromHex(
    "434493157856341233038C2075900F002C25B30A000021924D4F2FB66E017A75002007109058475F4BC91DF878B80A1B0F98B6"
    "29024AAC727942BFC549233C0140829B93"
    "0050");
const TAESKey128 kKey = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                         0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F};
constexpr std::size_t kCounterAt = 18, kTransportAt = 30, kEncryptedAt = 36, kEncryptedLength = 32;
constexpr std::size_t kBodyLength = 68;
constexpr int kBatch = 200;

TAESBlock cmac(std::span<const quint8> bytes, const TAESKey128& key) {
  MemoryStream stream(bytes);
  TAESBlock tag;
  AesCmacStreamWithKey(stream, quint32(bytes.size()), key, tag);
  return tag;
}

// The cipher work of one decode, on the telegram's own bytes.
void aesWorkAlone(const std::vector<quint8>& t) {
  std::array<quint8, 16> derivation;
  derivation.fill(0x07);
  std::copy_n(t.begin() + kCounterAt, 4, derivation.begin() + 1);
  std::copy_n(t.begin() + 4, 4, derivation.begin() + 5);
  derivation[0] = 0x01;
  const TAESKey128 macKey = cmac(derivation, kKey);
  derivation[0] = 0x00;
  const TAESKey128 messageKey = cmac(derivation, kKey);

  std::vector<quint8> authenticated = {t[17]};
  authenticated.insert(authenticated.end(), t.begin() + kCounterAt, t.begin() + kCounterAt + 4);
  authenticated.insert(authenticated.end(), t.begin() + kTransportAt, t.begin() + kBodyLength);
  benchmark::DoNotOptimize(cmac(authenticated, macKey));

  MemoryStream source(std::span<const quint8>(t).subspan(kEncryptedAt, kEncryptedLength)), plain;
  AesCbcDecryptStreamWithKey(source, kEncryptedLength, messageKey, TAESBlock{}, plain);
  benchmark::DoNotOptimize(plain.bytes().data());
}

void DecodeMode7Telegram(benchmark::State& state, bool recordTexts) {
  TSlave_MBus_List wired;
  TSlave_wMBus_List wireless;
  MBusScanDecoding decoder(wired, wireless);
  decoder.Record_Texts = recordTexts;
  std::vector<quint8> first = kTelegram;
  decoder.decodeWirelessTelegram(first, rmTelit);
  wireless[0]->Key = kKey;
  wireless[0]->Enable_Key = true;

  qint64 decodeNs = 0, aesNs = 0;
  QElapsedTimer timer;
  std::vector<quint8> block;
  for (auto _ : state) {
    timer.start();
    for (int i = 0; i < kBatch; ++i) {
      block = kTelegram;
      decoder.decodeWirelessTelegram(block, rmTelit);
    }
    decodeNs += timer.nsecsElapsed();
    timer.start();
    for (int i = 0; i < kBatch; ++i) aesWorkAlone(kTelegram);
    aesNs += timer.nsecsElapsed();
  }
  if (wireless[0]->Cripted || wireless[0]->List_Var.empty()) state.SkipWithError("telegram not decoded");
  const double decodes = double(state.iterations()) * kBatch;
  state.counters["decode_us"] = benchmark::Counter(double(decodeNs) / 1000 / decodes);
  state.counters["aes_alone_us"] = benchmark::Counter(double(aesNs) / 1000 / decodes);
  state.counters["ratio_to_aes"] = double(decodeNs) / double(aesNs);
}

}  // namespace

// Goals: under 8 times the AES work with record texts, under 3 without.
BENCHMARK_CAPTURE(DecodeMode7Telegram, with_record_texts, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DecodeMode7Telegram, without_record_texts, false)->Unit(benchmark::kMicrosecond);
