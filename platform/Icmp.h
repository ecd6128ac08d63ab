#pragma once
// ICMP echo ("ping") to one IPv4 host. A reply counts only when it is an echo reply from that
// host carrying our identifier and sequence number.
// Linux: an unprivileged ICMP datagram socket, or a raw socket when running as root.
// Windows: the system's echo API.

#include <QHostAddress>
#include <QString>
#include <memory>

namespace platform {

class IcmpEcho {
 public:
  virtual ~IcmpEcho() = default;
  // Sends one echo request and waits at most `timeoutMs` for its reply; true when it came.
  virtual bool echo(const QHostAddress& host, int timeoutMs) = 0;
  // Why the last echo could not be sent (no socket, no rights); empty when it was sent.
  virtual QString lastError() const = 0;
};

// The system's echo.
std::unique_ptr<IcmpEcho> createSystemIcmpEcho();

// The echo in force: the system's unless a test installed a double. Returns the previous one.
IcmpEcho& icmpEcho();
IcmpEcho* setIcmpEcho(IcmpEcho* echo);

}  // namespace platform
