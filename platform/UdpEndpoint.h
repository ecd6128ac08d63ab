#pragma once
// A UDP socket with its own receive thread, as the scan worker needs it: bound once, sending
// from any thread, each datagram handed whole to a handler on the receive thread.

#include <QByteArray>
#include <QHostAddress>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class QThread;
class QUdpSocket;

namespace platform {

class UdpEndpoint {
 public:
  // Runs on the receive thread, one datagram at a time, in arrival order.
  using Handler = std::function<void(const QByteArray& bytes, const QHostAddress& sender, quint16 port)>;

  // Datagrams longer than this are read and handed over whole up to this size; the receiver
  // decides what to keep.
  static constexpr int Receive_Buffer = 65535;

  UdpEndpoint();
  ~UdpEndpoint();  // stops
  UdpEndpoint(const UdpEndpoint&) = delete;
  UdpEndpoint& operator=(const UdpEndpoint&) = delete;

  // Binds `address`:`port` (0: any free port) and starts the receive thread. False, with the
  // endpoint stopped, when the address cannot be bound. An endpoint already running is stopped
  // first.
  bool bind(const QHostAddress& address, quint16 port, Handler handler);
  // Ends the receive thread and closes the socket; the handler is not called afterwards.
  void stop();
  bool isBound() const { return bound_; }
  QHostAddress localAddress() const { return localAddress_; }
  quint16 localPort() const { return localPort_; }

  // Queues the datagram; it leaves from the bound port. Ignored when not bound.
  void send(const QByteArray& bytes, const QHostAddress& address, quint16 port);

  // Datagrams queued by send() and datagrams whose handler has returned, over the endpoint's
  // life.
  quint64 sentCount() const { return sent_.load(); }
  quint64 handledCount() const { return handled_.load(); }

 private:
  std::unique_ptr<QThread> thread_;
  std::mutex sendLock_;           // guards socket_ against a send racing stop()
  QUdpSocket* socket_ = nullptr;  // lives on thread_
  QHostAddress localAddress_;
  quint16 localPort_ = 0;
  std::atomic<bool> bound_{false};
  std::atomic<quint64> sent_{0};
  std::atomic<quint64> handled_{0};
};

}  // namespace platform
