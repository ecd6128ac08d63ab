#pragma once
// The program started as the main block starts it, in a temporary folder standing in for the
// executable's folder; and a local stand-in for the vendor's version page.

#include <QByteArray>
#include <QDir>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "Default_Texts.h"
#include "TestSupport.h"
#include "UVeltanoreFirmWare.h"

class ProgramRun {
 public:
  // What the user does in a dialog once it is shown; it ends by pressing a button that closes it.
  std::function<void(platform::Form&)> user;
  std::vector<platform::Form*> shown;  // every form shown modally, in order

  ProgramRun()
      : previousHandler_(platform::setModalHandler([this](platform::Form& form) {
          shown.push_back(&form);
          if (user) user(form);
          return form.modalResult();
        })) {
    Set_Default_Texts(All_Default_Texts());
  }
  ~ProgramRun() {
    forms_.reset();
    platform::setModalHandler(std::move(previousHandler_));
  }

  QString folder() const { return base_.path(); }  // beside the executable
  QString path(const QString& name) const { return base_.file(name); }

  // Starts the program (again): the forms of a previous run go first, as at a restart.
  TFVeltanoreFirmWare& start() {
    forms_.reset();
    forms_.emplace();
    main_ = createForms(*forms_);
    return *main_;
  }

  // Starts the program with the project `name` open, as a run that left it open does; the
  // project has its "bin" folder.
  TFVeltanoreFirmWare& startInProject(const QString& name) {
    writeFileBytes(path(QStringLiteral("Veltanor.xml")), "<Conf_Settings><lastproj><projectname>" +
                                                             name.toUtf8() +
                                                             "</projectname></lastproj></Conf_Settings>");
    QDir(folder()).mkpath(QStringLiteral("PROJECTS/") + name + QStringLiteral("/bin"));
    return start();
  }

  TFVeltanoreFirmWare& main() { return *main_; }
  template <class F>
  F& form(FormId id) {
    F* f = forms_->get<F>(id);
    if (!f) throw std::logic_error("form not created");
    return *f;
  }

 private:
  platform::ModalHandler previousHandler_;
  TempBaseDir base_;
  std::optional<FormRegistry> forms_;
  TFVeltanoreFirmWare* main_ = nullptr;
};

// Answers every HTTP request on 127.0.0.1 with one fixed reply and keeps the requests.
class VersionServer {
 public:
  explicit VersionServer(QByteArray body, QByteArray status = "200 OK") {
    setReply(std::move(body), std::move(status));
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] { accept(); });
  }

  void setReply(QByteArray body, QByteArray status = "200 OK") {
    reply_ = "HTTP/1.1 " + status +
             "\r\nContent-Type: text/html\r\nContent-Length: " + QByteArray::number(body.size()) +
             "\r\nConnection: close\r\n\r\n" + body;
  }
  void setRawReply(QByteArray reply) { reply_ = std::move(reply); }

  QString url() const { return QStringLiteral("http://127.0.0.1:%1/version").arg(server_.serverPort()); }
  const std::vector<QByteArray>& requests() const { return requests_; }

 private:
  void accept() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
      auto request = std::make_shared<QByteArray>();
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
        *request += socket->readAll();
        if (!request->contains("\r\n\r\n")) return;
        requests_.push_back(*request);
        socket->write(reply_);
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
  probe.close();
  return QStringLiteral("http://127.0.0.1:%1/version").arg(port);
}
