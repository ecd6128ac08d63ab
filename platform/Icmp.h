#pragma once
// ICMP echo ("ping") to one IPv4 host. A reply counts only when it is an echo reply from that
// host carrying our identifier and sequence number.
// Linux: an unprivileged ICMP datagram socket, or a raw socket when running as root.
// Windows: the system's echo API.

#include <QByteArray>
#include <QByteArrayView>
#include <QHostAddress>
#include <QString>
#include <memory>

namespace platform {

class IcmpEcho {
 public:
  virtual ~IcmpEcho() = default;
  // Sends one echo request carrying `data` and waits at most `timeoutMs` for its reply; true
  // when it came.
  virtual bool echo(const QHostAddress& host, int timeoutMs, QByteArrayView data) = 0;
  // Why the last echo could not be sent (no socket, no rights); empty when it was sent.
  virtual QString lastError() const = 0;
};

// The system's echo.
std::unique_ptr<IcmpEcho> createSystemIcmpEcho();

#ifndef Q_OS_WIN
// The echo over one kind of socket only; the system's echo tries Datagram, then Raw.
enum class IcmpSocketKind { Datagram, Raw };
std::unique_ptr<IcmpEcho> createSocketIcmpEcho(IcmpSocketKind kind);
#endif

// The echo in force: the system's unless a test installed a double. Returns the previous one.
IcmpEcho& icmpEcho();
IcmpEcho* setIcmpEcho(IcmpEcho* echo);

// The messages on the wire.
namespace icmp {

// What identifies our reply: the host asked (IPv4 in host byte order), identifier, sequence.
struct EchoKey {
  quint32 host = 0;
  quint16 identifier = 0;
  quint16 sequence = 0;
};

quint16 checksum(QByteArrayView bytes);
// An echo request message (type 8) with its checksum.
QByteArray echoRequest(quint16 identifier, quint16 sequence, QByteArrayView data);
// The ICMP message inside an IPv4 packet (as a raw socket receives it); empty when the packet
// is too short or its header is not a valid one.
QByteArrayView messageOfIpPacket(QByteArrayView packet);
// True when `message`, received from `source`, is the echo reply that `key` expects.
bool isEchoReply(QByteArrayView message, quint32 source, const EchoKey& key);

}  // namespace icmp

}  // namespace platform
