// Wireless M-Bus telegrams: the meter's identity, security modes 5 and 7 inside the short
// extended link layer, and the classification that decides whether the records can be read.

#include "ByteReader.h"
#include "UMBusScanDecode.h"

namespace {

constexpr quint8 kCiShortHeader = 0x7A;
constexpr quint8 kCiLongHeader = 0x72;
constexpr quint8 kCiNoHeader = 0x78;
constexpr quint8 kCiShortEll = 0x8C;
constexpr quint8 kCiLongEll = 0x8D;
constexpr quint8 kCiAfl = 0x90;
constexpr quint8 kIdleFiller = 0x2F;

constexpr std::size_t kCiAt = 10;
constexpr std::size_t kLinkAddressAt = 2;
constexpr std::size_t kLongHeaderAddressAt = 11;

struct MeterAddress {
  quint16 manufacturer = 0;
  qint32 address = 0;
  quint8 version = 0;
  quint8 deviceType = 0;
};

// Manufacturer, identification, version, device type: the link layer's order.
MeterAddress linkAddress(const ByteReader& t) {
  return {quint16(*t.littleEndian(2, 2)), qint32(*t.littleEndian(4, 4)), *t.at(8), *t.at(9)};
}

// Identification, manufacturer, version, device type: a long transport header's order.
MeterAddress longHeaderAddress(const ByteReader& t) {
  return {quint16(*t.littleEndian(15, 2)), qint32(*t.littleEndian(11, 4)), *t.at(17), *t.at(18)};
}

bool usesLinkAddress(quint8 ci) {
  return ci == kCiShortHeader || ci == kCiShortEll || ci == kCiLongEll;
}

qint8 signalStrength(quint8 b, TRadioModule module) {
  if (module == rmTelit) return qint8(quint8(254 - b));  // -b - 2, modulo 256
  return qint8(qint8(b) / 2 + 1);
}

double daysSince1899(const QDateTime& when) {
  return double(QDate(1899, 12, 30).daysTo(when.date())) + when.time().msecsSinceStartOfDay() / 86400000.0;
}

bool idleFill(const ByteReader& t, std::size_t at) {
  return t.is(at, kIdleFiller) && t.is(at + 1, kIdleFiller);
}

// Configuration mode: the low nibble of the configuration word's high byte.
std::optional<int> mode(const ByteReader& t, std::size_t configHighAt) {
  const auto b = t.at(configHighAt);
  if (!b) return std::nullopt;
  return *b & 0x0F;
}

// Records after a transport header whose CI stands at `ciAt`, when they are plain: no
// encryption, or mode 5 already decrypted (it starts with the idle filler).
std::optional<std::size_t> plainAfterHeader(const ByteReader& t, std::size_t ciAt) {
  const auto ci = t.at(ciAt);
  if (!ci) return std::nullopt;
  if (*ci == kCiNoHeader) return ciAt + 1;
  std::size_t configHighAt;
  if (*ci == kCiShortHeader)
    configHighAt = ciAt + 4;
  else if (*ci == kCiLongHeader)
    configHighAt = ciAt + 12;
  else
    return std::nullopt;
  const std::size_t first = configHighAt + 1;
  const auto m = mode(t, configHighAt);
  if (m == 0 || (m == 5 && idleFill(t, first))) return first;
  return std::nullopt;
}

// The authentication and fragmentation layer behind CI 0x90 at 13, walked by its flags.
struct Afl {
  std::optional<std::size_t> messageControlAt;
  std::optional<std::size_t> messageCounterAt;
  std::optional<std::size_t> messageLengthAt;
  std::size_t macAt = 0;
  std::size_t macLength = 0;
  std::size_t transportCiAt = 0;
  std::size_t configLowAt = 0;
  std::size_t encryptedAt = 0;  // also the first record byte
};

std::size_t macLength(quint8 authenticationType) {
  switch (authenticationType) {
    case 3:
      return 2;
    case 4:
      return 4;
    case 5:
      return 8;
    case 6:
      return 12;
    case 7:
      return 16;
    case 8:
      return 12;
    default:
      return 0;
  }
}

std::optional<Afl> walkAfl(const ByteReader& t) {
  const auto length = t.at(14);
  const auto control = t.littleEndian(15, 2);
  if (!length || !control) return std::nullopt;
  Afl afl;
  ByteReader r(t.bytes(), 17);
  quint8 authenticationType = 0;
  if (*control & 0x2000) {
    afl.messageControlAt = r.position();
    const auto mcl = r.next();
    if (!mcl) return std::nullopt;
    authenticationType = *mcl & 0x0F;
  }
  if ((*control & 0x0200) && !r.skip(2)) return std::nullopt;  // key information
  if (*control & 0x0800) {
    afl.messageCounterAt = r.position();
    if (!r.skip(4)) return std::nullopt;
  }
  if (*control & 0x0400) {
    afl.macAt = r.position();
    afl.macLength = macLength(authenticationType);
    if (!r.skip(afl.macLength)) return std::nullopt;
  }
  if (*control & 0x1000) {
    afl.messageLengthAt = r.position();
    if (!r.skip(2)) return std::nullopt;
  }
  // The flags and the length byte must agree on where the transport layer starts.
  if (r.position() != 15 + std::size_t(*length)) return std::nullopt;

  afl.transportCiAt = r.position();
  const auto ci = t.at(afl.transportCiAt);
  std::size_t headerAt;
  if (ci == kCiShortHeader)
    headerAt = afl.transportCiAt + 1;
  else if (ci == kCiLongHeader)
    headerAt = afl.transportCiAt + 9;
  else
    return std::nullopt;
  // Access number, status, configuration low and high byte, configuration extension.
  if (!t.fits(headerAt, 5)) return std::nullopt;
  afl.configLowAt = headerAt + 2;
  afl.encryptedAt = headerAt + 5 + ((*t.at(headerAt + 3) & 0x20) ? 4 : 0);
  return afl;
}

// First record byte of a plain telegram, nothing for one that stays encrypted or unknown.
std::optional<std::size_t> plainRecordsAt(const ByteReader& t) {
  switch (*t.at(kCiAt)) {
    case kCiShortHeader:
      return plainAfterHeader(t, kCiAt);
    case kCiLongHeader:  // plain only with the idle filler, whatever its mode
      if (idleFill(t, 23)) return 23;
      return std::nullopt;
    case kCiShortEll:
      if (t.is(13, kCiAfl)) {
        const auto afl = walkAfl(t);
        if (afl && idleFill(t, afl->encryptedAt)) return afl->encryptedAt;
        return std::nullopt;
      }
      return plainAfterHeader(t, 13);
    case kCiLongEll:
      if (t.is(19, kCiAfl)) return std::nullopt;
      return plainAfterHeader(t, 19);
    default:
      return std::nullopt;
  }
}

TAESBlock cmacOf(std::span<const quint8> bytes, const TAESKey128& key) {
  MemoryStream stream(bytes);
  TAESBlock tag;
  AesCmacStreamWithKey(stream, quint32(bytes.size()), key, tag);
  return tag;
}

// Kenc (0x00) or Kmac (0x01): CMAC of the constant, message counter, link-layer identification
// and seven 0x07 under the meter's key.
TAESKey128 derivedKey(quint8 constant, std::span<const quint8> counter, std::span<const quint8> id,
                      const TAESKey128& key) {
  std::array<quint8, 16> block;
  block.fill(0x07);
  block[0] = constant;
  std::copy(counter.begin(), counter.end(), block.begin() + 1);
  std::copy(id.begin(), id.end(), block.begin() + 5);
  return cmacOf(block, key);
}

// The AFL's MAC: leading bytes of the CMAC under Kmac over MCL, MCR, ML when present, then the
// transport layer up to the trailer.
bool macVerifies(const ByteReader& t, const Afl& afl, TAESKey128 macKey) {
  std::vector<quint8> authenticated;
  const auto append = [&](std::span<const quint8> run) {
    authenticated.insert(authenticated.end(), run.begin(), run.end());
  };
  if (afl.messageControlAt) append(*t.span(*afl.messageControlAt, 1));
  append(*t.span(*afl.messageCounterAt, 4));
  if (afl.messageLengthAt) append(*t.span(*afl.messageLengthAt, 2));
  append(t.bytes().subspan(afl.transportCiAt));
  TAESBlock mac = cmacOf(authenticated, macKey);
  wipe(macKey);
  const std::span<const quint8> received = *t.span(afl.macAt, afl.macLength);
  const bool verified = std::equal(received.begin(), received.end(), mac.begin());
  wipe(mac);
  return verified;
}

bool cbcDecrypt(std::span<const quint8> cipher, const TAESKey128& key, const TAESBlock& iv,
                std::vector<quint8>& plain) {
  try {
    MemoryStream source(cipher), dest;
    AesCbcDecryptStreamWithKey(source, quint32(cipher.size()), key, iv, dest);
    plain = dest.bytes();
    return plain.size() == cipher.size();
  } catch (const std::exception&) {
    return false;  // the telegram stays as received
  }
}

}  // namespace

void MBusScanDecoding::Decode_wMBus_Frame(TRadioModule module) {
  const std::size_t length = std::size_t(std::clamp<qint32>(Ans_Len, 0, qint32(Ans_Array.size())));
  decodeWirelessTelegram(std::span<quint8>(Ans_Array.data(), length), module);
}

int MBusScanDecoding::Find_wMBus_Slave(quint16 manufacturer, qint32 address, quint8 version,
                                       quint8 deviceType) const {
  for (std::size_t i = 0; i < wirelessSlaves_.size(); ++i) {
    const TSlave_wMBus& s = *wirelessSlaves_[i];
    if (s.ALA_Manufacturer == manufacturer && s.ALA_Address == address && s.ALA_Version == version &&
        s.ALA_DeviceType == deviceType)
      return int(i);
  }
  return -1;
}

void MBusScanDecoding::decodeWirelessTelegram(std::span<quint8> block, TRadioModule module) {
  New_Frame_Wireless = true;
  const std::size_t trailer = module == rmTelit ? 2 : 1;
  if (block.size() <= trailer) return;
  const std::span<quint8> body = block.first(block.size() - trailer);
  const ByteReader t(body);
  const auto ci = t.at(kCiAt);
  if (!ci) return;
  const bool linkIdentifies = usesLinkAddress(*ci);
  if (!linkIdentifies && !t.fits(kLongHeaderAddressAt, 8)) return;

  const Stamp when = stamp(Now());
  const MeterAddress lla = linkAddress(t);
  const MeterAddress ala = linkIdentifies ? lla : longHeaderAddress(t);
  const qint8 rssi = signalStrength(block.back(), module);
  bool usable = true;

  int index = Find_wMBus_Slave(ala.manufacturer, ala.address, ala.version, ala.deviceType);
  if (index < 0) {
    auto slave = std::make_unique<TSlave_wMBus>();
    slave->Message_Type = *t.at(1);
    slave->LLA_Manufacturer = lla.manufacturer;
    slave->LLA_Manu_str = Trova_Man(lla.manufacturer);
    slave->LLA_Address = lla.address;
    slave->LLA_Version = lla.version;
    slave->LLA_DeviceType = lla.deviceType;
    slave->ALA_Manufacturer = ala.manufacturer;
    slave->ALA_Manu_str = Trova_Man(ala.manufacturer);
    slave->ALA_Address = ala.address;
    slave->ALA_Version = ala.version;
    slave->ALA_DeviceType = ala.deviceType;
    slave->RSSI = rssi;
    slave->RadioCrafts_Ind_Tab_Decript = -1;
    wirelessSlaves_.push_back(std::move(slave));
    index = int(wirelessSlaves_.size() - 1);
  } else if (const TSlave_wMBus& known = *wirelessSlaves_[std::size_t(index)]; known.Enable_Key) {
    if (!decryptMode5(body, known.Key)) decryptMode7(body, known.Key, usable);
  }

  TSlave_wMBus* slave = wirelessSlaves_[std::size_t(index)].get();
  if (usable) {
    slave->Cancel_Var();
    slave->DateTime = daysSince1899(when.now);
    slave->RSSI = rssi;
    const auto recordsAt = plainRecordsAt(t);
    slave->Cripted = !recordsAt;
    if (recordsAt) decodeRecords(slave->List_Var, body.subspan(*recordsAt), when);
  }
  Notify_wMBus_Slave(index, slave);
}

// Mode 5 behind CI 0x8C and a short header: AES-128-CBC from byte 18, IV of the link-layer
// address and eight times the access number. True when the telegram was of this kind.
bool MBusScanDecoding::decryptMode5(std::span<quint8> body, const TAESKey128& key) {
  const ByteReader t(body);
  const auto configHigh = t.at(17);
  if (!t.is(kCiAt, kCiShortEll) || !t.is(13, kCiShortHeader) || !configHigh || (*configHigh & 0x05) != 0x05 ||
      idleFill(t, 18))
    return false;
  const std::size_t length = 16 * std::size_t(*t.at(16) >> 4);
  const auto cipher = t.span(18, length);
  if (length == 0 || !cipher) return true;

  TAESBlock iv;
  const std::span<const quint8> address = *t.span(kLinkAddressAt, 8);
  std::copy(address.begin(), address.end(), iv.begin());
  std::fill(iv.begin() + 8, iv.end(), *t.at(14));
  std::vector<quint8> plain;
  if (cbcDecrypt(*cipher, key, iv, plain)) std::copy(plain.begin(), plain.end(), body.begin() + 18);
  return true;
}

// Mode 7 behind CI 0x8C and an AFL: message key derived from the counter, the MAC checked
// before anything is written back, AES-128-CBC with a zero IV. `usable` drops when the MAC or
// the plain text is wrong.
bool MBusScanDecoding::decryptMode7(std::span<quint8> body, const TAESKey128& key, bool& usable) {
  const ByteReader t(body);
  if (!t.is(kCiAt, kCiShortEll) || !t.is(13, kCiAfl) || !t.at(14)) return false;
  const std::size_t x = *t.at(14);
  const auto modeSeven = [&](std::size_t configHighAt, std::size_t fillAt) {
    const auto high = t.at(configHighAt);
    const auto a = t.at(fillAt), b = t.at(fillAt + 1);
    return high && (*high & 0x07) == 0x07 && a && b && *a != kIdleFiller && *b != kIdleFiller;
  };
  if (!((t.is(15 + x, kCiShortHeader) && modeSeven(19 + x, 21 + x)) ||
        (t.is(15 + x, kCiLongHeader) && modeSeven(27 + x, 29 + x))))
    return false;

  const auto afl = walkAfl(t);
  if (!afl || !afl->messageCounterAt || (*t.at(afl->configLowAt + 1) & 0x1F) != 0x07) return true;
  const std::size_t length = 16 * std::size_t(*t.at(afl->configLowAt) >> 4);
  const auto cipher = t.span(afl->encryptedAt, length);
  if (length == 0 || !cipher || (*cipher)[0] == kIdleFiller || (*cipher)[1] == kIdleFiller) return true;

  const std::span<const quint8> counter = *t.span(*afl->messageCounterAt, 4);
  const std::span<const quint8> id = *t.span(4, 4);
  if (afl->macLength > 0 && !macVerifies(t, *afl, derivedKey(0x01, counter, id, key))) {
    usable = false;
    return true;
  }

  TAESKey128 messageKey = derivedKey(0x00, counter, id, key);
  std::vector<quint8> plain;
  const bool decrypted = cbcDecrypt(*cipher, messageKey, TAESBlock{}, plain);
  wipe(messageKey);
  if (!decrypted) return true;
  if (plain[0] != kIdleFiller || plain[1] != kIdleFiller) {
    usable = false;
    return true;
  }
  std::copy(plain.begin(), plain.end(), body.begin() + afl->encryptedAt);
  return true;
}
