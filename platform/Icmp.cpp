/*
 * Sends one ICMP echo request and waits for the matching reply, through the system's echo call on
 * Windows and through a datagram or raw ICMP socket elsewhere. On the socket path, echo() opens a
 * socket, settles the identifier, sends, then filters incoming packets until one matches or the
 * deadline passes. The functions in icmp only build and parse bytes. Setup and send failures leave
 * a text in lastError(), while a missing reply leaves it empty. Callers reach the implementation
 * in force through icmpEcho().
 */
#include "Icmp.h"

#include <QtEndian>
#include <utility>

#ifdef Q_OS_WIN
// In this order: each needs the one before.
#include <winsock2.h>

#include <iphlpapi.h>

#include <icmpapi.h>
#pragma comment(lib, "iphlpapi.lib")
#else
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <vector>
#endif

namespace platform {

namespace icmp {

namespace {
constexpr quint8 EchoReplyType = 0;
constexpr quint8 EchoRequestType = 8;
constexpr qsizetype HeaderSize = 8;
constexpr qsizetype MinIpHeaderSize = 20;
}  // namespace

// Adds the bytes as big-endian 16-bit words, folds the carries back into the low 16 bits and
// inverts the result. The bytes 08 00 00 00 00 01 00 02 sum to 0x0803 and give 0xF7FC. Folding
// repeats because it can carry again: 0x1FFFF becomes 0x10000, then 1.
quint16 checksum(QByteArrayView bytes) {
  quint32 sum = 0;
  for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
    sum += quint32(quint8(bytes[i])) << 8 | quint8(bytes[i + 1]);
  // An odd last byte counts as the high half of a word whose low half is zero.
  if (bytes.size() % 2) sum += quint32(quint8(bytes.back())) << 8;
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  return quint16(~sum);
}

QByteArray echoRequest(quint16 identifier, quint16 sequence, QByteArrayView data) {
  QByteArray message(HeaderSize, '\0');
  message[0] = char(EchoRequestType);
  qToBigEndian(identifier, message.data() + 4);
  qToBigEndian(sequence, message.data() + 6);
  message += data;
  // Comes last: the sum covers header and data, and its own field must still be zero while it is
  // computed.
  qToBigEndian(checksum(message), message.data() + 2);
  return message;
}

// Strips the IP header, whose length is the low four bits of the first byte in 4-byte units: 0x45
// means version 4 and 5 * 4 = 20 bytes. A malformed packet gives an empty view, which
// isEchoReply() rejects as too short.
QByteArrayView messageOfIpPacket(QByteArrayView packet) {
  if (packet.size() < MinIpHeaderSize) return {};
  const quint8 versionAndLength = quint8(packet[0]);
  const qsizetype headerSize = (versionAndLength & 0x0F) * 4;
  if (versionAndLength >> 4 != 4 || headerSize < MinIpHeaderSize || headerSize > packet.size()) return {};
  return packet.sliced(headerSize);
}

// Expects `source` in host byte order, like key.host. Our own request seen on loopback fails on
// its type, 8 instead of 0.
bool isEchoReply(QByteArrayView message, quint32 source, const EchoKey& key) {
  if (message.size() < HeaderSize || source != key.host) return false;
  return quint8(message[0]) == EchoReplyType && message[1] == 0 &&
         qFromBigEndian<quint16>(message.data() + 4) == key.identifier &&
         qFromBigEndian<quint16>(message.data() + 6) == key.sequence;
}

}  // namespace icmp

namespace {

QString notIPv4(const QHostAddress& host) {
  return QStringLiteral("Not an IPv4 address: \"%1\"").arg(host.toString());
}

#ifdef Q_OS_WIN

// IcmpSendEcho matches identifier and sequence itself; the source is checked here.
class SystemIcmpEcho : public IcmpEcho {
 public:
  bool echo(const QHostAddress& host, int timeoutMs, QByteArrayView echoData) override {
    error_.clear();
    bool isIPv4 = false;
    const quint32 target = host.toIPv4Address(&isIPv4);
    if (!isIPv4) {
      error_ = notIPv4(host);
      return false;
    }
    const HANDLE handle = IcmpCreateFile();
    if (handle == INVALID_HANDLE_VALUE) {
      error_ = QStringLiteral("IcmpCreateFile: ") + qt_error_string(int(GetLastError()));
      return false;
    }
    QByteArray data = echoData.toByteArray();
    // Room for one reply structure, the echoed data and the 8 bytes the call wants for an ICMP
    // error message.
    QByteArray reply(sizeof(ICMP_ECHO_REPLY) + data.size() + 8, '\0');
    const IPAddr destination = qToBigEndian(target);
    const DWORD replies = IcmpSendEcho(handle, destination, data.data(), WORD(data.size()), nullptr,
                                       reply.data(), DWORD(reply.size()), DWORD(timeoutMs));
    // Fetched before the handle is closed, since that call may overwrite the last error.
    const DWORD failure = GetLastError();
    IcmpCloseHandle(handle);
    if (replies == 0) {
      // IP statuses (timed out, unreachable) mean no reply; anything else is a failure of the call.
      if (failure < IP_STATUS_BASE) error_ = QStringLiteral("IcmpSendEcho: ") + qt_error_string(int(failure));
      return false;
    }
    // A counted reply can also be an error report from a router on the way, so status and sender
    // both have to match. Both addresses are in network byte order.
    const auto* first = reinterpret_cast<const ICMP_ECHO_REPLY*>(reply.constData());
    return first->Status == IP_SUCCESS && first->Address == destination;
  }
  QString lastError() const override { return error_; }

 private:
  QString error_;
};

#else

QString systemError(const char* call) {
  return QStringLiteral("%1: %2").arg(QLatin1String(call), qt_error_string(errno));
}

// Sole owner of a descriptor. Moving leaves -1 behind, so the descriptor is closed once even
// though open() moves the socket into its result.
class Socket {
 public:
  explicit Socket(int fd) : fd_(fd) {}
  Socket(Socket&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Socket& operator=(Socket&&) = delete;
  ~Socket() {
    if (fd_ >= 0) ::close(fd_);
  }
  int fd() const { return fd_; }

 private:
  int fd_;
};

sockaddr_in socketAddress(quint32 host) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = qToBigEndian(host);
  return address;
}

// Raw sockets see every ICMP message of the machine: our identifier tells our replies apart.
quint16 ownIdentifier() {
  // Gives each instance in the process its own identifier, cut to 16 bits: process id 70000 gives
  // 4464 for the first instance and 4465 for the next.
  static quint16 instances = 0;
  return quint16(::getpid()) + instances++;
}

class SocketIcmpEcho : public IcmpEcho {
 public:
  explicit SocketIcmpEcho(std::vector<IcmpSocketKind> kinds) : kinds_(std::move(kinds)) {}

  bool echo(const QHostAddress& host, int timeoutMs, QByteArrayView echoData) override {
    error_.clear();
    bool isIPv4 = false;
    // The sequence advances with each call, so a late reply to the previous request is not taken
    // for this one; after 65535 it wraps to 0. The identifier stays 0 until identify() fills it
    // in.
    icmp::EchoKey key{host.toIPv4Address(&isIPv4), 0, ++sequence_};
    if (!isIPv4) {
      error_ = notIPv4(host);
      return false;
    }
    std::optional<Opened> opened = open();
    // The identifier must be settled before sending, as it goes into the request and is then
    // compared with the replies. The step that fails has already set error_.
    if (!opened || !identify(*opened, key.identifier) || !send(opened->socket, key, echoData)) return false;
    return awaitReply(*opened, key, timeoutMs);
  }
  QString lastError() const override { return error_; }

 private:
  struct Opened {
    Socket socket;
    IcmpSocketKind kind;
  };

  // The first kind of socket the system permits: datagram sockets need a group in
  // net.ipv4.ping_group_range, raw sockets need root.
  std::optional<Opened> open() {
    // Reported only when every kind is refused; if a later kind opens, error_ stays empty.
    QStringList failures;
    for (IcmpSocketKind kind : kinds_) {
      const int type = kind == IcmpSocketKind::Datagram ? SOCK_DGRAM : SOCK_RAW;
      const int fd = ::socket(AF_INET, type | SOCK_CLOEXEC, IPPROTO_ICMP);
      if (fd >= 0) return Opened{Socket(fd), kind};
      failures << systemError(kind == IcmpSocketKind::Datagram ? "ICMP datagram socket" : "ICMP raw socket");
    }
    error_ = failures.join(QStringLiteral("; "));
    return std::nullopt;
  }

  // A datagram socket's identifier is its port, which the kernel writes into every request.
  bool identify(const Opened& opened, quint16& identifier) {
    if (opened.kind == IcmpSocketKind::Raw) {
      identifier = identifier_;
      return true;
    }
    // Binding to port 0 lets the kernel pick the identifier, and getsockname() then reads back
    // which one it chose.
    sockaddr_in address = socketAddress(0);
    socklen_t size = sizeof address;
    if (::bind(opened.socket.fd(), reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::getsockname(opened.socket.fd(), reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      error_ = systemError("ICMP datagram socket identifier");
      return false;
    }
    identifier = qFromBigEndian(address.sin_port);
    return true;
  }

  bool send(const Socket& socket, const icmp::EchoKey& key, QByteArrayView data) {
    const QByteArray request = icmp::echoRequest(key.identifier, key.sequence, data);
    const sockaddr_in to = socketAddress(key.host);
    if (::sendto(socket.fd(), request.constData(), size_t(request.size()), 0,
                 reinterpret_cast<const sockaddr*>(&to), sizeof to) >= 0)
      return true;
    error_ = systemError("sendto");
    return false;
  }

  // Skips whatever else arrives (our own request on loopback, other programs' echoes) until
  // the reply or the time-out.
  static bool awaitReply(const Opened& opened, const icmp::EchoKey& key, int timeoutMs) {
    using namespace std::chrono;
    // One fixed deadline for the whole wait, so unrelated packets cannot prolong it. The steady
    // clock ignores changes to the system time.
    const auto deadline = steady_clock::now() + milliseconds(timeoutMs);
    char buffer[4096];
    for (;;) {
      // Rounded up so that a remaining 0.4 ms still polls for 1 ms instead of counting as expired.
      const auto left = ceil<milliseconds>(deadline - steady_clock::now()).count();
      if (left <= 0) return false;
      pollfd readable{opened.socket.fd(), POLLIN, 0};
      const int ready = ::poll(&readable, 1, int(left));
      // A signal is not a failure: the loop starts over with the time that is left.
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) return false;
      sockaddr_in from{};
      socklen_t fromSize = sizeof from;
      const ssize_t received = ::recvfrom(opened.socket.fd(), buffer, sizeof buffer, 0,
                                          reinterpret_cast<sockaddr*>(&from), &fromSize);
      if (received < 0) {
        if (errno == EINTR || errno == EAGAIN) continue;
        return false;
      }
      // Raw sockets deliver the IP header as well, while datagram sockets start at the ICMP
      // message.
      const QByteArrayView packet(buffer, received);
      const QByteArrayView message =
          opened.kind == IcmpSocketKind::Raw ? icmp::messageOfIpPacket(packet) : packet;
      if (icmp::isEchoReply(message, qFromBigEndian(from.sin_addr.s_addr), key)) return true;
    }
  }

  std::vector<IcmpSocketKind> kinds_;
  quint16 identifier_ = ownIdentifier();
  quint16 sequence_ = 0;
  QString error_;
};

#endif

// Holds the replacement set by setIcmpEcho(), without owning it; null means the system
// implementation is used.
IcmpEcho*& installed() {
  static IcmpEcho* echo = nullptr;
  return echo;
}

}  // namespace

std::unique_ptr<IcmpEcho> createSystemIcmpEcho() {
#ifdef Q_OS_WIN
  return std::make_unique<SystemIcmpEcho>();
#else
  return std::make_unique<SocketIcmpEcho>(std::vector{IcmpSocketKind::Datagram, IcmpSocketKind::Raw});
#endif
}

#ifndef Q_OS_WIN
// Without a second kind there is no fallback: if the system refuses this one, echo() fails with
// its error.
std::unique_ptr<IcmpEcho> createSocketIcmpEcho(IcmpSocketKind kind) {
  return std::make_unique<SocketIcmpEcho>(std::vector{kind});
}
#endif

IcmpEcho& icmpEcho() {
  // Created at the first call and kept, even while a replacement is installed.
  static const std::unique_ptr<IcmpEcho> system = createSystemIcmpEcho();
  return installed() ? *installed() : *system;
}

// Returns the previous replacement so the caller can put it back; null restores the system one.
// The object must outlive its time in force.
IcmpEcho* setIcmpEcho(IcmpEcho* echo) {
  return std::exchange(installed(), echo);
}

}  // namespace platform
