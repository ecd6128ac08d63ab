/*
 * Runs one GET to its end inside a nested event loop: the read handler gathers the body while a
 * timer limits the wait, and the reply's finished signal ends the loop. The flags capped and
 * timedOut, shared by the handlers and the code after the loop, tell apart two aborts that the
 * reply itself reports alike.
 */
#include "Http.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace platform {

namespace {

QNetworkRequest makeRequest(const QUrl& url, const HttpHeaders& headers) {
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
  request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
  for (const auto& [name, value] : headers) request.setRawHeader(name, value);
  return request;
}

int statusOf(const QNetworkReply& reply) {
  return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

}  // namespace

HttpResult httpGet(const QUrl& url, int timeoutMs, qint64 maxBytes, const HttpHeaders& headers) {
  HttpResult result;
  QNetworkAccessManager manager;
  // Declared after the manager so that it is destroyed first; the manager, its parent, would
  // otherwise delete it too.
  std::unique_ptr<QNetworkReply> reply(manager.get(makeRequest(url, headers)));
  // Holds no more than the cap in memory, whatever the server sends.
  reply->setReadBufferSize(std::max<qint64>(maxBytes, 1));

  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  bool timedOut = false;
  bool capped = false;

  QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
    timedOut = true;
    reply->abort();
  });
  QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
    result.body += reply->read(maxBytes - result.body.size());
    if (result.body.size() < maxBytes || capped) return;
    capped = true;
    // Read before abort(), which also emits finished and so ends the loop.
    result.status = statusOf(*reply);
    reply->abort();
  });
  QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);

  // If the reply has already finished, its signal is past and the loop would have nothing to quit
  // it.
  if (!reply->isFinished()) {
    timer.start(timeoutMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  timer.stop();

  // Judged by status alone, because the abort has left a cancel error on the reply.
  if (capped) {
    result.ok = result.status == 200;
    if (!result.ok) result.error = QStringLiteral("HTTP status %1").arg(result.status);
    return result;
  }
  if (timedOut) {
    result.body.clear();
    result.error = QStringLiteral("No reply within %1 ms").arg(timeoutMs);
    return result;
  }
  // Takes what is still buffered, within the cap: with 65000 of 65536 bytes gathered, at most 536
  // more.
  result.body += reply->read(maxBytes - result.body.size());
  result.status = statusOf(*reply);
  result.ok = result.status == 200 && reply->error() == QNetworkReply::NoError;
  if (!result.ok)
    result.error = reply->error() != QNetworkReply::NoError
                       ? reply->errorString()
                       : QStringLiteral("HTTP status %1").arg(result.status);
  return result;
}

}  // namespace platform
