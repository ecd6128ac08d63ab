/*
 * Checks ICMP echo in two layers: functions that build and examine packets as byte arrays, and
 * IcmpEcho objects that do the sending. The packet tests work on made-up bytes and need no
 * network. The object that icmpEcho() returns is shared, so a test that installs a double must
 * restore the system one before the double goes out of scope. The loopback tests open real sockets
 * and skip themselves where that is not permitted.
 */
#include <gtest/gtest.h>

#include <QtEndian>

#include "Icmp.h"

using platform::icmp::EchoKey;

namespace {

constexpr quint32 localhost = 0x7F000001;
// The two bytes differ, so a swapped byte order would show.
constexpr quint16 id = 0x1234;
constexpr quint16 seq = 7;

// Builds a request and overwrites its type and code, by default with 0 and 0 for an echo reply.
// The checksum stays the one computed for the request, so these messages suit only checks that do
// not verify it.
QByteArray echoReply(quint16 identifier, quint16 sequence, quint8 type = 0, quint8 code = 0) {
  QByteArray message = platform::icmp::echoRequest(identifier, sequence, "payload");
  message[0] = char(type);
  message[1] = char(code);
  return message;
}

QByteArray ipPacket(const QByteArray& message, int headerWords = 5, int version = 4) {
  QByteArray header(headerWords * 4, '\0');
  // The first byte holds the version in its upper four bits and the header length in 32-bit words
  // in its lower four: 4 and 5 give 0x45, a header of 20 bytes.
  header[0] = char(version << 4 | headerWords);
  header[9] = 1;  // ICMP
  // The source address takes bytes 12 to 15, in network byte order.
  qToBigEndian(localhost, header.data() + 12);
  return header + message;
}

class FakeEcho : public platform::IcmpEcho {
 public:
  bool echo(const QHostAddress& host, int timeoutMs, QByteArrayView) override {
    lastHost = host;
    lastTimeoutMs = timeoutMs;
    return answers;
  }
  QString lastError() const override { return {}; }

  bool answers = true;
  QHostAddress lastHost;
  int lastTimeoutMs = 0;
};

// Echoes 127.0.0.1 twice (so the sequence moves on); skips when the machine permits no socket.
void expectLoopbackAnswers(platform::IcmpEcho& echo) {
  const QHostAddress host(QStringLiteral("127.0.0.1"));
  for (int i = 0; i < 2; ++i) {
    const bool answered = echo.echo(host, 2000, "data");
    // No answer with an error text means the socket could not be used; no answer without one fails
    // the test below. The skip returns from this helper only, so callers must do nothing after it.
    if (!answered && !echo.lastError().isEmpty())
      GTEST_SKIP() << "no ICMP socket of this kind permitted here (datagram sockets need the user's group "
                      "in net.ipv4.ping_group_range, raw sockets need root): "
                   << echo.lastError().toStdString();
    EXPECT_TRUE(answered);
    EXPECT_TRUE(echo.lastError().isEmpty());
  }
}

}  // namespace

TEST(IcmpPacket, ChecksumIsTheInternetChecksum) {
  // The 16-bit words add up to 0x2DDF0; folding the carry in gives 0xDDF2, whose complement is
  // 0x220D.
  EXPECT_EQ(platform::icmp::checksum(QByteArray::fromHex("0001f203f4f5f6f7")), 0x220d);
  for (const char* data : {"", "odd", "even"}) {
    const QByteArray request = platform::icmp::echoRequest(id, seq, data);
    // Summed over a message that already contains its checksum, the result is 0. "odd" makes the
    // message 11 bytes long and so covers the unpaired last byte.
    EXPECT_EQ(platform::icmp::checksum(request), 0) << data;
    EXPECT_EQ(request.left(2), QByteArray::fromHex("0800"));
    EXPECT_EQ(request.mid(4, 4), QByteArray::fromHex("12340007"));
    EXPECT_EQ(request.mid(8), QByteArray(data));
  }
}

TEST(IcmpPacket, OnlyOurEchoReplyFromTheHostCounts) {
  // Each case after the first departs from the matching reply. Our own request is among them
  // because a raw socket on loopback can receive it too; left(7) is one byte short of the ICMP
  // header.
  const EchoKey key{localhost, id, seq};
  struct Case {
    const char* name;
    QByteArray message;
    quint32 source;
    bool isReply;
  } cases[] = {
      {"our reply", echoReply(id, seq), localhost, true},
      {"our own request", echoReply(id, seq, 8), localhost, false},
      {"unreachable", echoReply(id, seq, 3, 1), localhost, false},
      {"other code", echoReply(id, seq, 0, 1), localhost, false},
      {"other identifier", echoReply(id + 1, seq), localhost, false},
      {"other sequence", echoReply(id, seq - 1), localhost, false},
      {"other source", echoReply(id, seq), localhost + 1, false},
      {"header cut short", echoReply(id, seq).left(7), localhost, false},
      {"empty", {}, localhost, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::icmp::isEchoReply(c.message, c.source, key), c.isReply) << c.name;
}

TEST(IcmpPacket, RawPacketsLoseTheirIpHeader) {
  const QByteArray message = echoReply(id, seq);
  EXPECT_EQ(platform::icmp::messageOfIpPacket(ipPacket(message)), message);
  EXPECT_EQ(platform::icmp::messageOfIpPacket(ipPacket(message, 6)), message) << "header with options";
  EXPECT_TRUE(platform::icmp::messageOfIpPacket(ipPacket(message, 4)).isEmpty()) << "header too short";
  EXPECT_TRUE(platform::icmp::messageOfIpPacket(ipPacket(message, 5, 6)).isEmpty()) << "not IPv4";
  // The header claims 15 words, 60 bytes, but only 40 are there.
  EXPECT_TRUE(platform::icmp::messageOfIpPacket(ipPacket({}, 15).left(40)).isEmpty())
      << "header beyond the packet";
  EXPECT_TRUE(platform::icmp::messageOfIpPacket(ipPacket({}).left(19)).isEmpty()) << "packet too short";
}

TEST(IcmpEcho, InstalledDoubleIsUsedUntilRestored) {
  // Taken before a double is installed, so the last check can tell that the same object is back.
  platform::IcmpEcho& system = platform::icmpEcho();
  FakeEcho fake;
  fake.answers = false;
  // setIcmpEcho returns the double installed before, or null when the system echo was in use.
  EXPECT_EQ(platform::setIcmpEcho(&fake), nullptr);
  EXPECT_FALSE(platform::icmpEcho().echo(QHostAddress(QStringLiteral("192.168.0.7")), 400, "data"));
  EXPECT_EQ(fake.lastHost, QHostAddress(QStringLiteral("192.168.0.7")));
  EXPECT_EQ(fake.lastTimeoutMs, 400);

  FakeEcho inner;
  EXPECT_EQ(platform::setIcmpEcho(&inner), &fake);
  EXPECT_EQ(&platform::icmpEcho(), &inner);
  EXPECT_EQ(platform::setIcmpEcho(&fake), &inner);

  EXPECT_EQ(platform::setIcmpEcho(nullptr), &fake);
  EXPECT_EQ(&platform::icmpEcho(), &system);
}

TEST(IcmpEcho, AddressThatIsNotIPv4IsRefused) {
  for (const QHostAddress& host : {QHostAddress(QStringLiteral("::1")), QHostAddress()}) {
    // A new object for each address, so an error left by the first cannot satisfy the check for
    // the second.
    auto echo = platform::createSystemIcmpEcho();
    EXPECT_FALSE(echo->echo(host, 100, "data"));
    EXPECT_FALSE(echo->lastError().isEmpty());
  }
}

TEST(IcmpEcho, LoopbackAnswersTheSystemEcho) {
  expectLoopbackAnswers(*platform::createSystemIcmpEcho());
}

TEST(IcmpEcho, LoopbackAnswersOnADatagramSocket) {
  expectLoopbackAnswers(*platform::createSocketIcmpEcho(platform::IcmpSocketKind::Datagram));
}

TEST(IcmpEcho, LoopbackAnswersOnARawSocket) {
  expectLoopbackAnswers(*platform::createSocketIcmpEcho(platform::IcmpSocketKind::Raw));
}
