#pragma once
// A blocking HTTP GET with a time-out that does not follow redirects.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <utility>

namespace platform {

struct HttpResult {
  bool ok = false;  // a reply with status 200 arrived within the time-out
  int status = 0;   // HTTP status, 0 when no reply arrived
  QByteArray body;  // at most maxBytes of the reply's body
  QString error;    // why it failed, for a message
};

// Request header fields (name, value) sent in the order given.
using HttpHeaders = QList<std::pair<QByteArray, QByteArray>>;

// Runs a local event loop (user input held back) until the reply, the time-out or maxBytes of
// body. A reply cut at maxBytes still counts as ok when its status is 200.
HttpResult httpGet(const QUrl& url, int timeoutMs, qint64 maxBytes = 64 * 1024,
                   const HttpHeaders& headers = {});

}  // namespace platform
