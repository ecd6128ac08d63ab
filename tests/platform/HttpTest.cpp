/*
 * Runs platform::httpGet against a small TCP server in the same process and checks the result's
 * ok, status, body and error along with the request bytes that arrived. A test builds a
 * CannedServer, which listens as soon as it is constructed, and passes its url() to httpGet. The
 * server's handlers run in the test's own thread, so they can answer only while httpGet is
 * processing events. The last two tests cover calls that get no reply: a server that stays silent
 * and a port where nobody listens.
 */
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>

#include "Http.h"

namespace {

// Answers every request on 127.0.0.1 with one canned reply and closes; with no reply it
// accepts and stays silent.
class CannedServer {
 public:
  explicit CannedServer(QByteArray reply) : reply_(std::move(reply)) {
    // No port is given, so the system picks a free one and url() reads it back; tests running side
    // by side do not collide.
    EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] { accept(); });
  }
  QUrl url(const QString& path = QStringLiteral("/")) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
  }
  int requests() const { return requests_; }
  // The blank after the path marks the end of the request target, so "/else" is not found in "GET
  // /elsewhere HTTP/1.1".
  bool sawPath(const QByteArray& path) const { return allRequests_.contains("GET " + path + " "); }
  const QByteArray& lastRequest() const { return lastRequest_; }

 private:
  void accept() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
      // A request can arrive in several pieces, so each connection gathers its bytes in a buffer
      // of its own, which lives as long as the socket.
      auto* received = new QByteArray;
      QObject::connect(socket, &QObject::destroyed, [received] { delete received; });
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
        *received += socket->readAll();
        // The empty line ends the request header. Until it has arrived, the handler waits for the
        // next readyRead.
        if (!received->contains("\r\n\r\n")) return;
        ++requests_;
        lastRequest_ = *received;
        allRequests_ += *received;
        received->clear();
        // The request is already counted here, so a test can tell a silent server from one that
        // was never reached.
        if (reply_.isEmpty()) return;
        socket->write(reply_);
        // Closes only after the pending bytes are written. The close also marks the end of a body
        // sent without Content-Length.
        socket->disconnectFromHost();
      });
    }
  }

  QTcpServer server_;
  QByteArray reply_;
  int requests_ = 0;
  QByteArray lastRequest_;
  QByteArray allRequests_;
};

// Content-Length is computed from the body, 10 for "VER. 1.009". Lines in extra must each bring
// their own "\r\n".
QByteArray reply(const QByteArray& statusLine, const QByteArray& body, const QByteArray& extra = {}) {
  return "HTTP/1.1 " + statusLine + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n" +
         extra + "Connection: close\r\n\r\n" + body;
}

}  // namespace

TEST(Http, OnlyStatus200CountsAndRedirectsAreNotFollowed) {
  struct Case {
    const char* name;
    QByteArray reply;
    bool ok;
    int status;
    QByteArray body;
  } cases[] = {
      {"200", reply("200 OK", "VER. 1.009"), true, 200, "VER. 1.009"},
      {"200 until close", "HTTP/1.0 200 OK\r\n\r\nVER. 1.009", true, 200, "VER. 1.009"},
      {"302", reply("302 Found", "", "Location: /elsewhere\r\n"), false, 302, ""},
      {"404", reply("404 Not Found", "<html>gone</html>"), false, 404, {}},
      {"500", reply("500 Internal Server Error", ""), false, 500, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CannedServer server(c.reply);
    const platform::HttpResult r =
        platform::httpGet(server.url(QStringLiteral("/version?nomesw=SW52R23")), 5000);
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(r.status, c.status);
    // The body is compared for successes only, so the page sent with the 404 is not checked.
    if (c.ok) {
      EXPECT_EQ(r.body, c.body);
    }
    EXPECT_EQ(r.error.isEmpty(), c.ok) << r.error.toStdString();
    // Qt may send a request again when the server closed early; a redirect must never be
    // followed, so every request asks for the page itself.
    EXPECT_GE(server.requests(), 1);
    EXPECT_FALSE(server.sawPath("/elsewhere"));
    EXPECT_TRUE(server.lastRequest().startsWith("GET /version?nomesw=SW52R23 HTTP/1."))
        << server.lastRequest().data();
  }
}

TEST(Http, SendsTheGivenHeaderFields) {
  CannedServer server(reply("200 OK", "x"));
  const platform::HttpHeaders headers{
      {"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"},
      {"User-Agent", "Mozilla/3.0 (compatible; Indy Library)"}};
  ASSERT_TRUE(platform::httpGet(server.url(), 5000, 1024, headers).ok);
  // The line ends on both sides pin the whole field: nothing may be added before the name or after
  // the value.
  EXPECT_TRUE(server.lastRequest().contains(
      "\r\nAccept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"));
  EXPECT_TRUE(server.lastRequest().contains("\r\nUser-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"));
  EXPECT_FALSE(server.lastRequest().contains("Cookie"));
}

TEST(Http, BodyIsCutAtTheLimit) {
  const QByteArray body(100000, 'v');
  CannedServer server(reply("200 OK", body));
  // The limit of 100 shortens the body but does not turn the call into a failure.
  const platform::HttpResult r = platform::httpGet(server.url(), 5000, 100);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, body.left(100));
}

TEST(Http, SilentServerTimesOut) {
  CannedServer server({});
  const platform::HttpResult r = platform::httpGet(server.url(), 100);
  EXPECT_FALSE(r.ok);
  // Status 0 means that no HTTP status was received.
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.body.isEmpty());
  EXPECT_FALSE(r.error.isEmpty());
  EXPECT_EQ(server.requests(), 1);
}

TEST(Http, ClosedPortFails) {
  quint16 port = 0;
  {
    // The probe finds a free port and gives it up at the closing brace, so the request meets a
    // port without a listener.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    port = probe.serverPort();
  }
  const platform::HttpResult r =
      platform::httpGet(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)), 5000);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(r.error.isEmpty());
}
