/*
 * Serves one canned reply over a real local socket, so that code that fetches a page can be tested
 * without a network. Each connection gathers its request until the headers end, then the request
 * is stored, the current reply is sent and the connection closes. All of it runs on Qt signals, so
 * the test must keep an event loop running.
 */
#pragma once
// A local stand-in for the vendor's version page.

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>
#include <vector>

// Answers every HTTP request on 127.0.0.1 with one fixed reply and keeps the requests.
class VersionServer {
 public:
  explicit VersionServer(QByteArray body, QByteArray status = "200 OK") {
    setReply(std::move(body), std::move(status));
    // No port is given, so the system picks a free one; url() reads it back.
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] { accept(); });
  }

  void setReply(QByteArray body, QByteArray status = "200 OK") {
    // Content-Length counts the bytes of the body: "1.2" gives 3.
    reply_ = "HTTP/1.1 " + status +
             "\r\nContent-Type: text/html\r\nContent-Length: " + QByteArray::number(body.size()) +
             "\r\nConnection: close\r\n\r\n" + body;
  }
  void setRawReply(QByteArray reply) { reply_ = std::move(reply); }

  QString url() const { return QStringLiteral("http://127.0.0.1:%1/version").arg(server_.serverPort()); }
  const std::vector<QByteArray>& requests() const { return requests_; }

 private:
  void accept() {
    // One signal may stand for several waiting connections.
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
      // The headers may come in pieces; the handler's copy of the pointer keeps them between
      // reads.
      auto request = std::make_shared<QByteArray>();
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
        *request += socket->readAll();
        if (!request->contains("\r\n\r\n")) return;
        requests_.push_back(*request);
        socket->write(reply_);
        // Closes only after the pending reply bytes are written.
        socket->disconnectFromHost();
      });
      QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
  }

  QTcpServer server_;
  QByteArray reply_;
  std::vector<QByteArray> requests_;
};

// A port on 127.0.0.1 where nothing listens.
inline QString deadVersionPage() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost);
  const quint16 port = probe.serverPort();
  // Closing frees the port, so a connection to it finds no listener.
  probe.close();
  return QStringLiteral("http://127.0.0.1:%1/version").arg(port);
}
