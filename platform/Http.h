#pragma once
// A blocking HTTP GET with a time-out that does not follow redirects.

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace platform {

struct HttpResult {
  bool ok = false;   // a reply with status 200 arrived within the time-out
  int status = 0;    // HTTP status, 0 when no reply arrived
  QByteArray body;   // at most maxBytes of the reply's body
  QString error;     // why it failed, for a message
};

// Runs a local event loop until the reply, the time-out or maxBytes of body.
HttpResult httpGet(const QUrl& url, int timeoutMs, qint64 maxBytes = 64 * 1024);

}  // namespace platform
