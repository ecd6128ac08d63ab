#include "UdpEndpoint.h"

#include <QNetworkDatagram>
#include <QThread>
#include <QUdpSocket>

namespace platform {

UdpEndpoint::UdpEndpoint() = default;

UdpEndpoint::~UdpEndpoint() {
  stop();
}

bool UdpEndpoint::bind(const QHostAddress& address, quint16 port, Handler handler) {
  stop();
  thread_ = std::make_unique<QThread>();
  thread_->start();

  // The socket is made, bound and read on the receive thread, which owns it; sends reach it
  // through that thread's event queue, so no two threads ever touch the socket.
  bool bound = false;
  auto* socket = new QUdpSocket;
  socket->moveToThread(thread_.get());
  QMetaObject::invokeMethod(
      socket,
      [this, socket, address, port, &bound, handler = std::move(handler)] {
        bound = socket->bind(address, port);
        if (!bound) return;
        localAddress_ = socket->localAddress();
        localPort_ = socket->localPort();
        QObject::connect(socket, &QUdpSocket::readyRead, socket, [this, socket, handler] {
          while (socket->hasPendingDatagrams()) {
            const QNetworkDatagram datagram = socket->receiveDatagram(Receive_Buffer);
            if (handler) handler(datagram.data(), datagram.senderAddress(), quint16(datagram.senderPort()));
            ++handled_;
          }
        });
      },
      Qt::BlockingQueuedConnection);
  {
    const std::lock_guard lock(sendLock_);
    socket_ = socket;
  }
  if (!bound) stop();
  bound_ = bound;
  return bound;
}

void UdpEndpoint::stop() {
  bound_ = false;
  if (!thread_) return;
  QUdpSocket* socket = nullptr;
  {
    const std::lock_guard lock(sendLock_);
    std::swap(socket, socket_);
  }
  // Deleting the socket on its thread drops the sends still queued for it.
  if (socket)
    QMetaObject::invokeMethod(
        socket, [socket] { delete socket; }, Qt::BlockingQueuedConnection);
  thread_->quit();
  thread_->wait();
  thread_.reset();
  localAddress_.clear();
  localPort_ = 0;
}

void UdpEndpoint::send(const QByteArray& bytes, const QHostAddress& address, quint16 port) {
  const std::lock_guard lock(sendLock_);
  QUdpSocket* socket = socket_;
  if (!socket) return;
  ++sent_;
  QMetaObject::invokeMethod(
      socket, [socket, bytes, address, port] { socket->writeDatagram(bytes, address, port); },
      Qt::QueuedConnection);
}

}  // namespace platform
