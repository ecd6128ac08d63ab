/*
 * Sends datagrams between UdpEndpoint objects on loopback addresses and checks what arrives, from
 * whom, and what happens after stop(). Each endpoint is bound first, with port 0 to let the system
 * choose, and the sender then asks it for its address and port. Handlers run outside the test's
 * thread, so Received guards its list with a mutex and the test waits for handledCount before
 * looking.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <mutex>
#include <thread>

#include "UdpEndpoint.h"

namespace {
// A loopback address of this process's own, so parallel tests never share a port.
QHostAddress ownLoopback(quint32 last) {
  const qint64 pid = QCoreApplication::applicationPid();
  // The converter simulator takes the last bytes 1 to 240 of the same range.
  return QHostAddress(127u << 24 | quint32(2 + pid % 250) << 16 | quint32((pid / 250) % 256) << 8 |
                      (240 + last));
}

struct Received {
  std::mutex lock;
  std::vector<std::tuple<QByteArray, QHostAddress, quint16>> datagrams;
  std::size_t size() {
    const std::lock_guard l(lock);
    return datagrams.size();
  }
};

// Sleeps without processing Qt events, so it suits only conditions that another thread brings
// about.
bool waitFor(const std::function<bool()>& done) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < 10000) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return done();
}
}  // namespace

TEST(UdpEndpoint, DatagramsSentFromAnyThreadArriveWholeWithTheirSender) {
  platform::UdpEndpoint a, b;
  Received got;
  ASSERT_TRUE(b.bind(ownLoopback(2), 0, [&](const QByteArray& bytes, const QHostAddress& from, quint16 port) {
    const std::lock_guard l(got.lock);
    got.datagrams.emplace_back(bytes, from, port);
  }));
  ASSERT_TRUE(a.bind(ownLoopback(1), 0, {}));
  // Larger than a usual Ethernet frame, yet it must arrive as one datagram.
  const QByteArray big(9000, 'x');
  std::thread other([&] {
    a.send("first", b.localAddress(), b.localPort());
    a.send(big, b.localAddress(), b.localPort());
  });
  other.join();
  ASSERT_TRUE(waitFor([&] { return b.handledCount() == 2; }));
  EXPECT_EQ(a.sentCount(), 2u);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(std::get<0>(got.datagrams[0]), "first");
  EXPECT_EQ(std::get<1>(got.datagrams[0]), ownLoopback(1));
  EXPECT_EQ(std::get<2>(got.datagrams[0]), a.localPort());
  EXPECT_EQ(std::get<0>(got.datagrams[1]), big);
}

TEST(UdpEndpoint, ATakenPortIsRefusedAndAStoppedEndpointHearsNothing) {
  platform::UdpEndpoint a, b, c;
  int calls = 0;
  ASSERT_TRUE(a.bind(ownLoopback(3), 0, [&](const QByteArray&, const QHostAddress&, quint16) { ++calls; }));
  EXPECT_FALSE(b.bind(ownLoopback(3), a.localPort(), {}));
  EXPECT_FALSE(b.isBound());
  // Noted while the endpoint is still bound, for use after stop().
  const QHostAddress to = a.localAddress();
  const quint16 port = a.localPort();
  a.stop();
  EXPECT_FALSE(a.isBound());
  ASSERT_TRUE(c.bind(ownLoopback(4), 0, {}));
  c.send("late", to, port);
  a.send("ignored", to, port);  // not bound: nothing goes
  EXPECT_EQ(a.sentCount(), 0u);
  EXPECT_EQ(calls, 0);
}
